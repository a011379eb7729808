#pragma once
// The pool of floating number texts over the battlefield (damage, collected gold, special gold)
// and the maker of the count badges a splash kill or a family monster's death shows. A full
// pool takes over its oldest label in use.
#include <string>
#include <string_view>

#include "battle/drops/FadingText.h"
#include "battle/drops/SceneInstance.h"
#include "data/ZVBitmapFont.h"
#include "foundation/HookSlots.h"
#include "foundation/RecycleQueue.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

namespace platform {
class Label;
class Sprite;
}  // namespace platform

class FadingTextQueue : public RecycleQueue<FadingText>, public SceneInstance<FadingTextQueue> {
 public:
  static constexpr const char* kTextTemplate = "Prefabs/Battle/FadingText";
  static constexpr const char* kBadgeTemplate = "Prefabs/Battle/FadeTextMultiMonster";

  // Template of the count badge.
  std::string fadeTextMultiMonsterGO = kBadgeTemplate;

  // The value in the short number notation, tinted, rising straight up.
  FadingText* ShowText(const ZVDouble& value, ZVBitmapFont font, const platform::Vector3& position,
                       const platform::Color& tint, float size, float fadeTime, float upVelocity);
  // A white text that rises and grows by scaleVelocity per second in x and y.
  FadingText* ShowText(std::string_view displayStr, const platform::Vector3& position,
                       ZVBitmapFont font, float textSize, float riseVelocity, float scaleVelocity,
                       float fadetime);
  // "x" and the count, with the monster icon: the monsters a splash overkill killed.
  void ShowMultiMonsterText(int count);
  // "+" and the count, with the family icon: the monsters one death stood for.
  void ShowFamilyCountText(int count);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<SlotFill> battleFills_;

 protected:
};

// The count badge: an icon and a short text that drift, fade at a fixed rate and are destroyed.
class FadeTextMultiMonster : public platform::Component {
 public:
  static constexpr float MOVE_TIME = 0.5f;
  static constexpr float FADE_TIME = 2.0f;

  platform::Sprite* sprite = nullptr;
  platform::Label* text = nullptr;
  platform::Vector3 velocity{0, 0.5f, 0};
  float moveTimer = 0, fadeTimer = 0;
  ZVBitmapFont font = ZVBitmapFont::GorakOrange;

  void ShowText(const std::string& displayStr, ZVBitmapFont textFont, bool isMultiMonster,
                const platform::Vector3& position, const platform::Vector3& moveVelocity,
                float size, float moveTime, float fadeTime, float imageScale);
  void Step(float deltaTime);

 protected:
  void Update() override;
};
