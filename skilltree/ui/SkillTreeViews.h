#pragma once
// The views inside the tree screen: a tab and a branch view per branch, the talent items of a
// branch's grid and the labels of the tier stages still out of reach. They keep no tree state of
// their own: they read the screen's pending copy, the applied build and the talent table, and
// redraw on the screen's events.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "skilltree/SkillTreeTypes.h"
#include "ui/RichTextLabel.h"

class SkillTreePanelScript;
class SkillTreeUIModel;

// Whether a branch is open: its first talent by tier has its level-0 stage met (always in a
// challenge tournament). A branch without talents counts as open.
bool IsSkillTreeBranchUnlocked(SkillTreeBranchType branch);

class SkillTreeTierUnlockLevelScript : public platform::Component {
 public:
  platform::Handle<RichTextLabel> unlockText;
  platform::Handle<platform::GameObject> displayHolder;
  int UnlockStage = 0;
  bool Inited = false;

  void Init(int stage);
  void UpdateText();
  void UpdateDisplay(bool show);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection language_;
};

class SkillTreeTalentItemScript : public platform::Component {
 public:
  static constexpr const char* NONE_ICON = "None";

  std::vector<platform::Handle<platform::Sprite>> unlockBranches;
  platform::Handle<platform::GameObject> upgradeIcon;
  platform::Handle<platform::Sprite> mainIcon;
  platform::Handle<platform::GameObject> highlightItem;
  platform::Handle<platform::Sprite> borderImage;
  platform::Handle<platform::Sprite> upgradeEffectImage;
  platform::Handle<platform::Sprite> upgradedBorderImage;
  platform::Handle<RichTextLabel> levelText;
  platform::Handle<platform::Sprite> appliedBorder;
  platform::Handle<platform::Sprite> downgradeBorder;
  platform::Handle<platform::Sprite> lockIcon;
  platform::Handle<platform::Button> button;
  platform::Color originalBorderColor{1, 1, 1, 1};
  platform::Color lockedBorderColor{0.4f, 0.4f, 0.4f, 1};
  platform::Color lockedMainIconColor{0.35f, 0.35f, 0.35f, 1};
  platform::Handle<SkillTreePanelScript> skillTreePanel;
  bool isInit = false;
  TalentState prereqState = TalentState::Locked;
  bool isTweening = false;
  Talent talent;
  // The state last drawn (for tests and the scripted player).
  TalentState shownState = TalentState::None;

  bool HasTalent() const { return talent.thisID != TalentID::None; }
  void Init(SkillTreePanelScript* panel, const Talent& talent);
  void UpdateDisplay();
  void UpdateLevelText();
  void SetState(TalentState state);
  void UpdateLockedStateSettings();
  void SetBranchColorsUnlocked(bool unlocked);
  void SetBranchesActive(bool active);
  void TweenUpgrade();
  void StopTweenUpgrade();
  void BlinkUpgrade();
  void ButtonClickedHandler();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Routine TweenUpgradeIcon();
  platform::Routine BlinkBackground();
  SkillTreeUIModel* Edits() const;
  void FindParts();

  bool started_ = false;
  platform::RoutineHandle pulse_{};
  platform::RoutineHandle blink_{};
  std::vector<platform::Connection> connections_;
  platform::Connection click_;
  platform::Connection language_;
};

class SkillTreeBranchScript : public platform::Component {
 public:
  platform::Handle<platform::GameObject> lockedBannerHolder;
  platform::Handle<RichTextLabel> lockedBannerText;
  platform::Handle<platform::GameObject> lockedDescriptionHolder;
  platform::Handle<RichTextLabel> lockedDescriptionText;
  std::vector<platform::Handle<SkillTreeTierUnlockLevelScript>> lockedTiersDisplayList;
  platform::Handle<RichTextLabel> branchNameText;
  platform::Handle<RichTextLabel> branchLevelText;
  platform::Handle<SkillTreePanelScript> skillTreePanel;
  SkillTreeBranchType branchType = SkillTreeBranchType::None;
  std::vector<platform::Handle<platform::Button>> skillTreeButtons;
  platform::Handle<platform::GameObject> borderHighlight;
  platform::Handle<SkillTreeTalentItemScript> currentSelectedSkill;
  bool isInit = false;

  void Init(SkillTreePanelScript* panel, TalentID talentId);
  void Enable();
  void UpdateLockedBanner();
  void UpdateBranchLabelInfo();
  // The item of grid slot `slot`, or null.
  SkillTreeTalentItemScript* Item(size_t slot) const;
  // The item showing `id`, or null.
  SkillTreeTalentItemScript* ItemOf(TalentID id) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Select(SkillTreeTalentItemScript* item);
  std::vector<platform::Connection> connections_;
};

class SkillTreeTabScript : public platform::Component {
 public:
  platform::Handle<SkillTreePanelScript> skillTreePanel;
  platform::Handle<SkillTreeBranchScript> branchScript;
  platform::Handle<platform::GameObject> unsavedChanges;
  platform::Handle<platform::GameObject> disabledTabLayer;
  platform::Handle<platform::GameObject> lockedIcon;
  platform::Handle<platform::Button> button;

  SkillTreeBranchType Branch() const;
  void Init(SkillTreePanelScript* panel, TalentID talentId);
  void SetObjectsActive(bool active);
  void UpdateLockedDisplay();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void MarkUnsaved(bool shown);
  platform::Connection maxStage_;
  std::vector<platform::Connection> connections_;
};
