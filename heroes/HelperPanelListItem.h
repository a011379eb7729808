#pragma once
// One row of the hero tab: one hero at one ascension level, with its portrait, name, level,
// damage and share, its skills as small slots, the bar towards the next damage improvement, and
// one buy button whose meaning follows the hero's state. It buys only through the roster, draws
// itself again from the roster's events (a burst of them gives one redraw), and opens the hero's
// info panel when tapped.
#include <string>
#include <vector>

#include "data/KeptLocalizedString.h"
#include "foundation/ZVDouble.h"
#include "foundation/KeptShortText.h"
#include "heroes/HelperTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
class SpriteCollection;
}  // namespace platform
class HelperInfo;
class HelperSkillInfo;
class RichTextLabel;

// One skill of a hero row: its small icon, greyed with the level it needs until it is unlocked.
class HelperSkillSlot : public platform::Component {
 public:
  HelperSkillInfo* info = nullptr;
  int ascensionLevel = 0;
  platform::Handle<RichTextLabel> lvlText;
  platform::Handle<platform::Sprite> sprite;
  platform::Handle<platform::Sprite> ascensionBorder;

  void Initialize(int skillId, int ascensionLevel);
  void Show();
  void Hide();
  void Reformat();
  void Unlock() { Reformat(); }
  void SetAscensionBorder(bool show);
  void SetAscensionUISkill();

 private:
  int skillId_ = -1;
};

class HelperPanelListItem : public platform::Component {
 public:
  enum class UpgradeButtonState {
    Hire = 0,
    UnlockSkill = 1,
    LevelUp = 2,
    Evolve = 3,
    MaxLevelRequired = 4,
    Ascend = 5,
    MaxLevel = 6,
    Locked = 7,
  };

  // ---- scene objects (set by the row's builder) ----
  platform::Handle<RichTextLabel> nameText, levelText, dpsText, buttonPromptText, costButtonText,
      improvementAmountText, improvementDPSLabel, overlayTextDescription;
  platform::Handle<platform::Sprite> helperSprite, buttonSprite, slicedSprite, ascensionBorder,
      arrowSprite, blinkSprite, buttonBlinkSprite, iconBlinkSprite, overlayBlinkSprite, overlayBG;
  platform::Handle<platform::Button> listItemButton, buyButton;
  platform::Handle<platform::GameObject> newIcon, storyNewIcon, improvementProgressBar,
      improvementContainer, overlayGO;
  std::vector<platform::Handle<HelperSkillSlot>> helperSkillSlots;

  // ---- state ----
  HelperInfo* info = nullptr;
  int ascensionLevel = -1;
  bool isAscensionUI = false;
  bool newStatus = false;
  bool forceDelayFormatFlag = false;

  void Initialize(HelperID helperID, int ascensionLevel);
  void OnUpgraded();
  void OnSkillsUpdated();
  UpgradeButtonState GetState() const;
  void FormatBuyButton();
  void SetHelperStats();
  void SetHelperIcon();
  void UpdateImprovement();
  void SetNewStatus(bool newStatus);
  void OnBuyButtonPressed();
  void SpawnHelperInfoPanel();
  void TryUnlockHelperSkills(bool forceTryBuyAllSkills, bool playAnimation);
  void PlayBackgroundBlinkAnimation(bool isBlinkWhole);
  void PlaySkillUnlockedAnimation(HelperSkillInfo* skillInfo);
  void PlayEvolveAnimation(int stage);
  void DelayedFormatBuyButton();
  void ForceDelayedFormatBuyButton();
  void UpdateButtonColour(bool condition, const char* enabledSprite, const char* disabledSprite);
  void HelperImprovementChanged(HelperID id, const ZVDouble& amount);
  void LanguageChanged();

  HelperID helperID() const { return helperID_; }
  // The offer the gold allows: the button is enabled and not drawn grey.
  bool IsBuyEnabled() const { return buyEnabled_; }
  // The button's background sprite, as last drawn.
  const std::string& ButtonSpriteName() const { return buttonSpriteName_; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::Routine ImprovementPopUp(ZVDouble amount);
  platform::Routine Blink(bool isBlinkWhole);
  platform::Routine Overlay(HelperSkillInfo* skill, int evolveStage);
  void ApplyFonts();
  HelperInfo* Fresh() const;
  void SetButtonInteractable(bool interactable);

  HelperID helperID_ = HelperID::None;
  bool buyEnabled_ = false;
  std::string buttonSpriteName_;
  // The face this row last set on the button, and where it landed.
  std::string shownFace_;
  int shownFaceId_ = -1;
  const platform::SpriteCollection* shownFaceCollection_ = nullptr;
  // The button's texts are built in kept storage: gold changes reformat them many times a second.
  std::string promptText_;
  std::string costText_;
  // The buy button's fixed texts, looked up once per language: the button is written again at
  // every change of gold.
  KeptLocalizedString hireText_{"HIRE"}, ascendText_{"Ascend"}, levelShortText_{"LEVEL_SHORT"},
      unlockSkillText_{"UNLOCK_SKILL"}, evolveText_{"EVOLVE"}, levelUpText_{"LEVEL_UP"},
      levelUpMultipleText_{"LEVEL_UP_MULTIPLE"}, maxLevelRequiredText_{"MAX_LEVEL_REQUIRED"},
      maxLevelText_{"MAX_LEVEL"}, dpsText_{"DPS"};
  ZVTool::KeptShortText costShort_, damageShort_;
  std::vector<platform::Connection> connections_;
};

// A row built from the row template under `parent` (the tab's list), not yet initialised.
HelperPanelListItem* BuildHelperPanelListItem(platform::GameObject* parent);
