#pragma once
// The tree screen: a tab per branch, the selected branch's talent grid, the description box of
// the selected talent, the player's points and the apply, revert and clear buttons, with the
// statistics preview, the overview of the own build, the loadouts and (in a challenge
// tournament) the import. Every edit is made on a pending copy that the screen owns while open;
// nothing reaches the server until the player applies.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "player/SkillIds.h"
#include "skilltree/SkillTreeLevelBuild.h"
#include "skilltree/SkillTreeTypes.h"
#include "skilltree/SkillTreeUIModel.h"
#include "ui/PanelScript.h"

class SkillTreeTabScript;
class SkillTreeTalentItemScript;
class SkillTreeDescriptionBoxScript;

class SkillTreePanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/SkillTreePanel";
  static constexpr const char* kNoTabsError =
      "No tab script in the skill tree panel links, incorrect behaviour, closing panel.";

  platform::Event<SkillTreeTalentItemScript*> SkillTreeTalentSelectedDelegate;
  platform::Event<> SkillTreeRevertedDelegate;
  platform::Event<> SkillTreeClearedDelegate;
  platform::Event<> SkillTreeLoadoudAppliedDelegate;

  platform::Handle<RichTextLabel> headerIcon;
  platform::Handle<platform::GameObject> mainContainer;
  platform::Handle<platform::Sprite> resetBlinkSprite;
  platform::Handle<platform::Button> statsButton, overviewButton, loadoutsButton, importButton;
  platform::Handle<RichTextLabel> statsButtonText, overviewButtonText, loadoutsButtonText,
      importButtonText;
  platform::Handle<RichTextLabel> currentSkillPoints;
  platform::Handle<RichTextLabel> applyButtonText;
  platform::Handle<platform::Button> applyButton;
  platform::Handle<platform::Button> clearButton;
  platform::Handle<RichTextLabel> clearButtonText;
  platform::Handle<platform::Button> revertButton;
  platform::Handle<RichTextLabel> revertButtonText;
  std::vector<platform::Handle<SkillTreeTabScript>> skillTreeTabs;
  platform::Handle<SkillTreeDescriptionBoxScript> descriptionBox;
  std::vector<ActiveSkillID> prePanelCurrentSkills;
  platform::Handle<SkillTreeTabScript> currentTab;
  platform::Color whiteWithAlpha{1, 1, 1, 0.7f};
  platform::Color whiteNoAlpha{1, 1, 1, 0};
  bool isInit = false;
  // The sprite names of the two styled buttons, as last drawn.
  std::string applyButtonSprite;
  std::string clearButtonSprite;

  SkillTreeUIModel* SkillTreeUIObject() const { return uiModel_.get(); }

  void Init(TalentID talentId);
  void TryUpgrade(SkillTreeBranchType branch, TalentID id);
  void TryDowngrade(TalentID id);
  void RefreshApplyButton();
  void UpdateBottomPanelButtons();
  void SkillPointDisplayUpdate();
  bool NeedsPrestigeBeforeReset() const;
  void SkillTreeTabClicked(SkillTreeTabScript* tab);
  void UpdateLockedDisplay();
  void CancelUpgrading(bool blink);
  void ApplyChanges();
  std::vector<ActiveSkillID> ProcessUnlockedSkills() const;

  void StatsButtonClick();
  void OverviewButtonClick();
  void LoadoutsButtonClick();
  void ImportButtonClick();
  void ApplyButtonClicked();
  void RevertButtonClicked();
  void ClearButtonClicked();
  void SmallCloseButtonHandler() override;
  void BigCloseButtonHandler() override;
  void CreateCloseConfirmationPanel();

  void SkillTreeLoadoutLoadedHandler(int slotId, const SkillTreeLevelBuild& build);
  void SkillTreeFinalizeHandler(bool success);
  void UpdateLanguage(Language language) override;

  // The tab showing `branch`, or null.
  SkillTreeTabScript* TabOf(SkillTreeBranchType branch) const;

 protected:
  void OnDestroy() override;

 private:
  void InitComponents(TalentID talentId);
  void CloseButtonHandler();
  void RestartBlink();
  platform::Routine ResetBlinkAnim();

  std::unique_ptr<SkillTreeUIModel> uiModel_;
  std::vector<platform::Connection> connections_;
  platform::RoutineHandle blink_{};
  std::vector<ActiveSkillID> liveCurrentSkillsAtInit_;
};

namespace PanelFactory {
// The one open tree screen (a second call while it is open brings it back and adds `close`
// once more). `close` runs when its close buttons are pressed.
SkillTreePanelScript* CreateSkillTreePanel(TalentID talentId,
                                           std::function<void(PanelScript*)> close = {});
// The open tree screen, or null.
SkillTreePanelScript* OpenSkillTreePanel();
}  // namespace PanelFactory
