#pragma once
// A part's health bar over its button: the outermost living layer's share of its health, in the
// colours of armour, enchanted armour or body. A hit shows it; it fades three seconds after the
// last hit. Under it, while the player has them on, the icons of the afflictions on the part.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "raid/RaidEnemyTypes.h"

class GorakLordInfo;
class RaidSkillScript;
namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

// The icons of a part's afflictions: one per equipped debuff card, made by the card effects'
// display, which registers its maker with the bar (none without it).
class RaidPartDebuffList : public platform::Component {
 public:
  // The fight's card scripts in deck order.
  virtual void Init(const std::vector<RaidSkillScript*>& raidSkills) = 0;
  virtual void ClearDebuffIcons() = 0;
};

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
  platform::Handle<RaidPartDebuffList> debuffList;

  // Makes the list of a bar (its object under the bar's own, the bar's part); empty: no list.
  using DebuffListMaker = std::function<RaidPartDebuffList*(platform::GameObject& bar, RaidEnemyPart part)>;
  static DebuffListMaker& DebuffListFactory();

  void Awake() override;
  void Update() override;

  void SetGorakLord(const GorakLordInfo* lord);
  void UpdateHealth();
  void SetActive(bool isActive, bool shouldFade, bool showZeroHealth);
  void Toggle(bool shouldFade);
  void FadeOut();
  void ToggleHighlight(bool isEnabled);
  void DisableHealthBar();
  // Clears the list, then gives it the fight's card scripts; it shows only while the player's
  // option to show affliction stacks is on.
  void SetDebuffList(const std::vector<RaidSkillScript*>& equippedSkills);
  void ClearDebuffList();
  bool IsShown() const;
  float FillAlpha() const { return fillAlpha_; }

 private:
  void SetAlphas(float fill, float background);

  float fillAlpha_ = 1;
  float fadeTime_ = -1;  // seconds into a running fade, negative when none runs
};
