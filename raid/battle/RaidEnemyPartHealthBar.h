#pragma once
// A part's health bar over its button: the outermost living layer's share of its health, in the
// colours of armour, enchanted armour or body. A hit shows it; it fades three seconds after the
// last hit.
#include <string>

#include "platform/core/Component.h"
#include "platform/gfx/Color.h"
#include "raid/RaidEnemyTypes.h"

class GorakLordInfo;
namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class RaidEnemyPartHealthBar final : public platform::Component {
 public:
  static constexpr float healthBarFadeDelaySecs = 3.0f;
  static constexpr float healthBarFadeTime = 0.2f;
  static constexpr float kBackgroundAlpha = 0.8f;

  std::string healthText;
  platform::Color textColor;
  platform::GameObject* highlight = nullptr;
  RaidEnemyPart part = RaidEnemyPart::None;
  platform::GameObject* healthBarGO = nullptr;
  platform::Sprite* healthBarFill = nullptr;
  platform::Sprite* healthBarBG = nullptr;
  float percent = 1;
  const GorakLordInfo* gorakLord = nullptr;
  bool alwaysDisabled = false;

  void Awake() override;
  void Update() override;

  void SetGorakLord(const GorakLordInfo* lord);
  void UpdateHealth();
  void SetActive(bool isActive, bool shouldFade, bool showZeroHealth);
  void Toggle(bool shouldFade);
  void FadeOut();
  void ToggleHighlight(bool isEnabled);
  void DisableHealthBar();
  bool IsShown() const;
  float FillAlpha() const { return fillAlpha_; }

 private:
  void SetAlphas(float fill, float background);

  float fillAlpha_ = 1;
  float fadeTime_ = -1;  // seconds into a running fade, negative when none runs
};
