#pragma once
// The box under the talent grid: the selected talent's name and level, icon, description, bonus
// lines and either its unlock requirements or the buy and sell buttons with the price. Its two
// buttons are the only way to change a pending level; a tap on the description opens the
// branch's talent book.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "skilltree/SkillTreeTypes.h"
#include "ui/CheckBoxScript.h"
#include "ui/HoldableButton.h"
#include "ui/RichTextLabel.h"

class SkillTreePanelScript;
class SkillTreeTalentItemScript;

class SkillTreeDescriptionBoxScript : public platform::Component {
 public:
  platform::Handle<RichTextLabel> talentNameText;
  platform::Handle<RichTextLabel> currentSkillDescText;
  platform::Handle<RichTextLabel> currentSkillAmountText, currentSkillAmountText2,
      currentSkillAmountText3;
  platform::Handle<platform::Button> descriptionButton;
  platform::Handle<platform::GameObject> unlockRequirementsGroup;
  platform::Handle<CheckBoxScript> stageLevelRequirementCheckbox, pointsRequirementCheckbox;
  platform::Handle<RichTextLabel> unlockRequirementText;
  platform::Handle<RichTextLabel> stageLevelRequirementText, pointsRequirementText;
  platform::Handle<platform::GameObject> upgradesGroup;
  platform::Handle<RichTextLabel> upgradeButtonText;
  platform::Handle<HoldableButton> upgradeButton;
  platform::Handle<HoldableButton> downgradeButton;
  platform::Handle<RichTextLabel> downgradeButtonText;
  platform::Handle<RichTextLabel> spCostText;
  float disableButtonAlpha = 0.4f;
  float enabledButtonAlpha = 1.0f;
  platform::Handle<platform::Sprite> currentIcon;
  SkillTreeBranchType previousBranch = SkillTreeBranchType::None;
  platform::Handle<SkillTreeTalentItemScript> currentTalentScript;
  platform::Handle<SkillTreePanelScript> skillTreePanel;
  // The sprite names of the two buttons, as last drawn.
  std::string upgradeButtonSprite, downgradeButtonSprite;
  bool stageRequirementMet = false, pointsRequirementMet = false;

  void Init(SkillTreePanelScript* panel);
  void DisplayTalent();
  std::string GetLevelString(const Talent& talent, TalentState state) const;
  void UpdateCurrentDescription(const Talent& talent);
  void UpdateLockedDescription(const Talent& talent, TalentState state);
  void UpdateUpgradableGroup(const Talent& talent, TalentState state);
  bool ShouldShowUnlockedUI(const Talent& talent, TalentState state) const;
  void UpdateUpgradeButton(const Talent& talent);
  void UpdateDowngradeButton(const Talent& talent);
  void ChangeColors();
  void UpgradeButtonPressed();
  void DowngradeButtonPressed();
  void DescriptionButtonPressed();
  bool UpgradeLimitReached() const;
  bool DowngradeLimitReached() const;
  void SkillTreeTalentSelectedHandler(SkillTreeTalentItemScript* item);
  void UpdateLanguage();
  // The talent shown, or null.
  const Talent* Shown() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
