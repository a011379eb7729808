/*
 * Runs the screen where the player edits the skill tree. Edits from tabs, loadouts and imports go
 * into uiModel_, which holds them as a pending build until they are applied or reverted, and the
 * refresh methods redraw points and buttons from it. Applying sends the pending build together
 * with a matching spell selection, and the outcome comes back through SkillTreeFinalizedDelegate.
 * Init must build uiModel_ before the point and button refreshes, because they return early
 * without it. Callbacks that can outlive the screen hold a Handle and check it before use.
 */
#include "skilltree/ui/SkillTreePanelScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/monsters/MonsterModel.h"
#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "player/model/PlayerModel.h"
#include "player/screens/StatsPanelScript.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "server/ServerVarsModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/ui/SpellSelectPanelScript.h"
#include "skilltree/SkillTreeController.h"
#include "skilltree/SkillTreeModel.h"
#include "skilltree/SkillTreeStringReader.h"
#include "skilltree/ui/SkillTreeDescriptionBoxScript.h"
#include "skilltree/ui/SkillTreeLoadoutScreens.h"
#include "skilltree/ui/SkillTreeOverviewPanelScript.h"
#include "skilltree/ui/SkillTreeSharePopups.h"
#include "skilltree/ui/SkillTreeUiKit.h"
#include "skilltree/ui/SkillTreeViews.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelFactory.h"
#include "ui/PanelModel.h"

namespace Kit = SkillTreeUiKit;

namespace {

constexpr const char* kLog = "skilltree";

// One handle shared by the factory functions and OnDestroy. As a function-local static it is
// constructed on first use, so it does not depend on the initialisation order of other globals.
platform::Handle<SkillTreePanelScript>& OpenPanel() {
  static platform::Handle<SkillTreePanelScript> open;
  return open;
}

// Lists the button spells selectable right now, or nothing without a skill model.
// CreateSkillTreePanel takes this list before and after the screen is used and compares the two.
std::vector<ActiveSkillID> SelectableSpells() {
  std::vector<ActiveSkillID> selectable;
  const ActiveSkillModel* skills = ActiveSkillModel::instance();
  if (!skills) return selectable;
  for (ActiveSkillID id : ActiveSkillModel::ButtonActiveSkillIDs) {
    if (skills->IsSkillSelectable(id)) selectable.push_back(id);
  }
  return selectable;
}

}  // namespace

// Returns null when no live tab shows the branch, so callers must check the result.
SkillTreeTabScript* SkillTreePanelScript::TabOf(SkillTreeBranchType branch) const {
  for (const auto& tab : skillTreeTabs) {
    if (SkillTreeTabScript* t = tab.Get(); t && t->Branch() == branch) return t;
  }
  return nullptr;
}

void SkillTreePanelScript::Init(TalentID talentId) {
  // isInit is set on the last line, so a repeated call for an already built screen connects no
  // handler twice and leaves the chosen tab as it is.
  if (isInit) return;
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(texts->LanguageChangedDelegate.Connect(
        [this](Language language) { UpdateLanguage(language); }));
  }
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    // A prestige closes the screen directly, without the confirmation that the close buttons ask
    // for when changes are pending.
    connections_.push_back(prestige->prePrestigeDelegate.Connect([this](int) { DestroyPanel(); }));
  }
  // Connects one button to a member function and keeps the connection in connections_, so that
  // OnDestroy can drop it. A button absent from the prefab is skipped.
  auto click = [this](const platform::Handle<platform::Button>& button,
                      void (SkillTreePanelScript::*handler)()) {
    if (platform::Button* b = button.Get()) {
      connections_.push_back(b->onClick.Connect([this, handler] { (this->*handler)(); }));
    }
  };
  click(statsButton, &SkillTreePanelScript::StatsButtonClick);
  click(overviewButton, &SkillTreePanelScript::OverviewButtonClick);
  click(loadoutsButton, &SkillTreePanelScript::LoadoutsButtonClick);
  click(importButton, &SkillTreePanelScript::ImportButtonClick);
  click(clearButton, &SkillTreePanelScript::ClearButtonClicked);
  click(applyButton, &SkillTreePanelScript::ApplyButtonClicked);
  click(revertButton, &SkillTreePanelScript::RevertButtonClicked);
  if (StageLogicController* stages = StageLogicController::instance()) {
    // Reaching a new highest stage can unlock the branch on show, so the description box is
    // checked again.
    connections_.push_back(
        stages->MaxStageChangedDelegate.Connect([this](int) { UpdateLockedDisplay(); }));
  }
  if (SkillTreeController* controller = SkillTreeController::instance()) {
    connections_.push_back(controller->SkillTreeLoadoutLoadedDelegate.Connect(
        [this](int slot, const SkillTreeLevelBuild& build) {
          SkillTreeLoadoutLoadedHandler(slot, build);
        }));
  }
  // The callback may only reach UpdateBottomPanelButtons usefully once this assignment is done;
  // during construction uiModel_ is still empty and the method returns at once.
  uiModel_ = std::make_unique<SkillTreeUIModel>([this] { UpdateBottomPanelButtons(); });
  // Each level change alters the points left, and with them whether the build can be paid for, so
  // the counter, the apply button and the bottom row are all redrawn.
  connections_.push_back(
      uiModel_->SkillTreeTalentLevelChangedDelegate.Connect([this](const Talent&, int, int) {
        SkillPointDisplayUpdate();
        RefreshApplyButton();
        UpdateBottomPanelButtons();
      }));
  connections_.push_back(uiModel_->SkillTreeFinalizedDelegate.Connect(
      [this](bool success) { SkillTreeFinalizeHandler(success); }));
  InitComponents(talentId);
  // InitComponents destroys the panel when it has no tabs. Stopping here keeps the rest from
  // working on a dying object and leaves isInit false.
  if (!gameObject() || gameObject()->IsDestroyPending()) return;
  UpdateBottomPanelButtons();
  const bool challenge = ZVConst::IsInChallengeMode();
  // Loadouts and import exclude each other: challenge mode offers import, normal play offers
  // loadouts.
  if (platform::Button* b = loadoutsButton.Get()) b->gameObject()->SetActive(!challenge);
  if (platform::Button* b = importButton.Get()) b->gameObject()->SetActive(challenge);
  SkillPointDisplayUpdate();
  UpdateLanguage(LocalizationModel::currentLanguage);
  if (challenge) Kit::SetText(headerIcon, "<sprite name=skillTreeIconBadgeCT>");
  if (const ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    prePanelCurrentSkills = skills->CurrentActiveSkills();
  }
  isInit = true;
}

// Prepares every tab hidden and then opens one: the tab of the requested talent's branch, or the
// first tab when no talent was given, it is unknown, or no tab shows its branch.
void SkillTreePanelScript::InitComponents(TalentID talentId) {
  const SkillTreeModel* model = SkillTreeModel::instance();
  const std::optional<Talent> talent =
      model && talentId != TalentID::None ? model->GetTalent(talentId) : std::nullopt;
  if (skillTreeTabs.empty()) {
    platform::LogError(kLog, kNoTabsError);
    DestroyPanel(true);
    return;
  }
  SkillTreeTabScript* chosen = nullptr;
  for (const auto& handle : skillTreeTabs) {
    SkillTreeTabScript* tab = handle.Get();
    if (!tab) continue;
    tab->Init(this, talentId);
    tab->SetObjectsActive(false);
    if (platform::Button* b = tab->button.Get()) {
      // The click handler keeps a handle instead of the raw pointer. If the tab is gone,
      // SkillTreeTabClicked receives null and ignores it.
      platform::Handle<SkillTreeTabScript> target(tab);
      connections_.push_back(b->onClick.Connect([this, target] {
        Kit::PlayTap();
        SkillTreeTabClicked(target.Get());
      }));
    }
    if (talent && tab->Branch() == talent->skillTreeBranchType) chosen = tab;
  }
  if (!chosen) chosen = skillTreeTabs.front().Get();
  // The box is initialised before a tab is chosen, because choosing one runs UpdateLockedDisplay,
  // which switches the box on or off.
  if (SkillTreeDescriptionBoxScript* box = descriptionBox.Get()) box->Init(this);
  SkillTreeTabClicked(chosen);
}

void SkillTreePanelScript::SkillTreeTabClicked(SkillTreeTabScript* tab) {
  if (!tab) return;
  SkillTreeTabScript* current = currentTab.Get();
  // Tabs are compared by branch, so a click on the tab already open changes nothing.
  if (current && current->Branch() == tab->Branch()) return;
  if (current) current->SetObjectsActive(false);
  currentTab = tab;
  tab->SetObjectsActive(true);
  UpdateLockedDisplay();
}

// Shows the description box only if the stage requirement of the branch's first talent is met.
// That talent, the front of the ascending list, stands for the whole branch. With no tab, model or
// talents the box keeps its state.
void SkillTreePanelScript::UpdateLockedDisplay() {
  const SkillTreeTabScript* tab = currentTab.Get();
  SkillTreeModel* model = SkillTreeModel::instance();
  const std::vector<Talent>* list =
      tab && model ? model->GetTalentListAscending(tab->Branch()) : nullptr;
  if (!list || list->empty()) return;
  if (SkillTreeDescriptionBoxScript* box = descriptionBox.Get()) {
    box->gameObject()->SetActive(model->GetStageReqMet(list->front().thisID, 0));
  }
}

void SkillTreePanelScript::TryUpgrade(SkillTreeBranchType branch, TalentID id) {
  if (uiModel_) uiModel_->TryUpgrade(branch, id);
}

void SkillTreePanelScript::TryDowngrade(TalentID id) {
  if (uiModel_) uiModel_->TryDowngrade(id);
}

// Switches the bottom row between two states. With pending changes, revert and apply are shown and
// clear is hidden; without them it is the other way round. Apply stays visible but cannot be
// pressed while the points are below zero.
void SkillTreePanelScript::UpdateBottomPanelButtons() {
  if (!uiModel_) return;
  const bool pending = uiModel_->HasPendingChanges();
  const int points = uiModel_->GetPlayerSkillPoints();
  const PlayerModel* player = PlayerModel::instance();
  const int spent = player ? player->currencies().skillPointsSpentServer : 0;
  if (platform::Button* b = revertButton.Get()) b->gameObject()->SetActive(pending);
  if (platform::Button* b = applyButton.Get()) {
    b->gameObject()->SetActive(pending);
    b->interactable = points >= 0;
  }
  clearButtonSprite = spent > 0 ? "buttonOrangeSmall" : "buttonDisable-9slice";
  if (platform::Button* b = clearButton.Get()) {
    b->gameObject()->SetActive(!pending);
    // Clear needs both no pending changes and points already spent according to the player's
    // currencies. With nothing spent it stays visible in its disabled look.
    Kit::StyleButton(b, clearButtonSprite, !pending && spent > 0);
  }
}

// Sets the label and look of the apply button. The label depends on the pending build as well as
// the language, so it has to be refreshed after each change to the build.
void SkillTreePanelScript::RefreshApplyButton() {
  if (!uiModel_) return;
  Kit::SetText(applyButtonText,
               Kit::L(NeedsPrestigeBeforeReset() ? "PRESTIGE_AND_APPLY" : "APPLY"));
  const int points = uiModel_->GetPlayerSkillPoints();
  applyButtonSprite = points < 0 ? "buttonLightGrayDisabled" : "buttonBlue-9slice";
  Kit::StyleButton(applyButton.Get(), applyButtonSprite, points >= 0);
}

void SkillTreePanelScript::SkillPointDisplayUpdate() {
  if (!uiModel_) return;
  const int points = uiModel_->GetPlayerSkillPoints();
  const PlayerModel* player = PlayerModel::instance();
  const int received = player ? player->currencies().skillPointsReceivedServer : 0;
  std::string available = std::to_string(points);
  // The pending build may cost more than the player has. With -2 points left of 10 received, the
  // text reads -2/10 with the -2 in red.
  if (points < 0) available = "<color=#EB5D5D>" + available + "</color>";
  Kit::SetText(currentSkillPoints, std::string("<size=120%>") + ZVConst::TEXT_SPRITE_SKILL_POINT() +
                                       "</size>" + available + "/" + std::to_string(received));
}

// Tells whether a pending reset comes so late in the run that it has to go along with a prestige.
// The current stage must reach both a fixed minimum and a threshold computed from the top prestige
// stage. Missing models count as no.
bool SkillTreePanelScript::NeedsPrestigeBeforeReset() const {
  if (!uiModel_ || !uiModel_->HasPendingReset()) return false;
  const StageLogicController* stages = StageLogicController::instance();
  const PrestigeModel* prestige = PrestigeModel::instance();
  if (!stages || !prestige) return false;
  const int current = stages->currentStage;
  bool capped = false;
  const int next = prestige->GetNextPrestigeStartingStage(capped);
  const int top = prestige->maxPrestigeStageCount;
  // In normal play the percentage applies to the distance between the next starting stage and the
  // top one. For example, with 0.5, a top of 1000 and a start of 200, it is 0.5 * 800 + 200 = 600.
  // In challenge mode the start is left out, which gives 0.5 * 1000 = 500.
  float product =
      ZVConst::IsInChallengeMode()
          ? ServerVarsModel::challengeTournamentSkillTreeResetPercentMS * static_cast<float>(top)
          : ServerVarsModel::skillTreeResetPercentMS * static_cast<float>(top - next) +
                static_cast<float>(next);
  int threshold;
  if (!std::isfinite(product)) {
    // An infinite or NaN product gives the lowest threshold, so the minimum stage alone decides.
    threshold = std::numeric_limits<int>::min();
  } else {
    product = std::floor(product);
    // Converting a float outside the int range is undefined behaviour, so both ends are clamped
    // first. INT_MAX rounds up to 2147483648 as a float, hence >= and not >.
    threshold = product >= static_cast<float>(std::numeric_limits<int>::max())
                    ? std::numeric_limits<int>::max()
                : product <= static_cast<float>(std::numeric_limits<int>::min())
                    ? std::numeric_limits<int>::min()
                    : static_cast<int>(product);
  }
  return current >= ServerVarsModel::skillTreeMinRestrictStage && current >= threshold;
}

// Builds the spell selection to send with the pending build. Selected spells keep their order if
// they need no talent or their talent is unlocked in that build; the gaps are then filled with
// spells that need none.
std::vector<ActiveSkillID> SkillTreePanelScript::ProcessUnlockedSkills() const {
  std::vector<ActiveSkillID> list;
  const ActiveSkillModel* skills = ActiveSkillModel::instance();
  if (!skills || !uiModel_) return list;
  const SkillTreeLevelBuild& pending = uiModel_->GetModifiedSkillTree();
  // The live selection, which may have changed since the screen opened.
  for (ActiveSkillID id : skills->CurrentActiveSkills()) {
    const SkillParsedInfo* info = skills->GetSkillParsedInfo(id);
    if (!info) continue;
    if (info->requiredTalent != "None") {
      const TalentID talent =
          ParseEnum<TalentID>(info->requiredTalent, false, false, TalentID::None);
      // A talent name that parses to None cannot be checked against the build, so its spell is
      // dropped.
      if (talent == TalentID::None || !pending.IsTalentUnlocked(talent)) continue;
    }
    list.push_back(id);
  }
  const size_t wanted = skills->CurrentActiveSkills().size();
  for (ActiveSkillID id : ActiveSkillModel::ButtonActiveSkillIDs) {
    // The list grows back to the old selection size at most. If two of four spells were dropped,
    // up to two others are appended, fewer if not enough talent-free spells remain. The search
    // below prevents duplicates.
    if (list.size() >= wanted) break;
    const SkillParsedInfo* info = skills->GetSkillParsedInfo(id);
    if (!info || info->requiredTalent != "None") continue;
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
  }
  return list;
}

// Applies the pending build directly, or hands over to the prestige panel when a reset is due
// together with a prestige that is possible now. In that case nothing is sent until the panel
// calls back.
void SkillTreePanelScript::ApplyButtonClicked() {
  Kit::PlayTap();
  if (!uiModel_) return;
  PrestigeModel* prestige = PrestigeModel::instance();
  if (uiModel_->HasPendingReset() && NeedsPrestigeBeforeReset() && prestige &&
      prestige->CanPrestige()) {
    platform::Handle<SkillTreePanelScript> self(this);
    PanelFactory::CreatePrestigePanel(PrestigePanelType::SkillTreeReset, {}, [self] {
      SkillTreePanelScript* panel = self.Get();
      if (!panel || !panel->uiModel_) return;
      // The spell selection is worked out here, not at the click, so it reflects the state when
      // the prestige panel calls back. It has to come before DestroyPanel, since it reads
      // uiModel_.
      panel->uiModel_->SkillTreeDelayedReset(panel->ProcessUnlockedSkills());
      panel->DestroyPanel(true);
    });
    return;
  }
  ApplyChanges();
}

// Only starts the request; SkillTreeFinalizeHandler deals with the result.
void SkillTreePanelScript::ApplyChanges() {
  if (uiModel_) uiModel_->FinalizeUpgrades(ProcessUnlockedSkills());
}

void SkillTreePanelScript::SkillTreeFinalizeHandler(bool success) {
  if (success) {
    Kit::PlaySound("Upgrade");
    SkillPointDisplayUpdate();
    UpdateBottomPanelButtons();
    RefreshApplyButton();
    blink_ = StartRoutine(ResetBlinkAnim());
    return;
  }
  SkillTreeModel* model = SkillTreeModel::instance();
  if (!model) return;
  platform::Handle<SkillTreePanelScript> self(this);
  // After a failure the model is synced first and the pending changes are dropped in the callback,
  // so the screen is redrawn from synced data. The player may have closed the screen by then,
  // hence the handle.
  model->SyncSkillTree([self] {
    if (SkillTreePanelScript* panel = self.Get()) panel->CancelUpgrading(true);
  });
}

// Drops the pending changes, then redraws. The revert comes first because the refreshes read
// uiModel_, and the delegate fires last so that its listeners find the reverted state.
void SkillTreePanelScript::CancelUpgrading(bool blink) {
  if (!uiModel_) return;
  uiModel_->RevertPendingUpgrades();
  UpdateBottomPanelButtons();
  SkillPointDisplayUpdate();
  RefreshApplyButton();
  SkillTreeRevertedDelegate();
  if (blink) RestartBlink();
}

void SkillTreePanelScript::RevertButtonClicked() {
  Kit::PlayTap();
  CancelUpgrading(true);
}

void SkillTreePanelScript::ClearButtonClicked() {
  Kit::PlayTap();
  // With no points invested there is nothing to clear, so the click is answered by the blink alone
  // and SkillTreeClearedDelegate does not fire.
  if (!uiModel_ || !uiModel_->HasPointsInvested()) {
    RestartBlink();
    return;
  }
  uiModel_->ClearSkillTree();
  UpdateBottomPanelButtons();
  SkillPointDisplayUpdate();
  RefreshApplyButton();
  RestartBlink();
  SkillTreeClearedDelegate();
}

// Serves both the controller's loadout event and a confirmed import. The slot number is ignored,
// which is why the import can pass 0.
void SkillTreePanelScript::SkillTreeLoadoutLoadedHandler(int, const SkillTreeLevelBuild& build) {
  if (!uiModel_) return;
  // The event's build may belong to a screen that closes now: the copy is taken first.
  const SkillTreeLevelBuild loaded = build;
  // Earlier pending edits are dropped before the loaded build goes in, so the two do not mix.
  CancelUpgrading(true);
  uiModel_->ApplyLoadout(&loaded);
  UpdateBottomPanelButtons();
  UpdateLockedDisplay();
  SkillPointDisplayUpdate();
  RefreshApplyButton();
  SkillTreeLoadoudAppliedDelegate();
}

// Opens the stats panel after a 0.3 second delay. Monsters cannot be damaged in the meantime, and
// the bonus preview is off while the stats panel is created; both are switched back right after.
void SkillTreePanelScript::StatsButtonClick() {
  Kit::PlayTap();
  if (!uiModel_) return;
  MonsterModel* monsters = MonsterModel::instance();
  if (monsters) monsters->canBeDamaged = false;
  uiModel_->PreviewBonusUpgrades(false);
  platform::Handle<SkillTreePanelScript> self(this);
  Invoke("InitStatsPanel", 0.3f, [self] {
    SkillTreePanelScript* panel = self.Get();
    PanelFactory::CreateStatsPanel("SKILLTREE_STATSPANEL_DESC");
    if (panel && panel->uiModel_) panel->uiModel_->PreviewBonusUpgrades(true);
    if (MonsterModel* m = MonsterModel::instance()) m->canBeDamaged = true;
  });
}

void SkillTreePanelScript::OverviewButtonClick() {
  PlayClickSound();
  const SkillTreeModel* model = SkillTreeModel::instance();
  if (!model) return;
  // The build is taken from SkillTreeModel and not from the modified build in uiModel_. It travels
  // as text because the overview also accepts builds in that form from elsewhere.
  PanelFactory::CreateSkillTreeOverviewPanel(
      SkillTreeStringReader(model->MainSkillTreeBuild().GetSkillTreeLevelBuildString(), false), "",
      true);
}

void SkillTreePanelScript::LoadoutsButtonClick() {
  Kit::PlayTap();
  // The button is already hidden in challenge mode; this check covers a click that arrives anyway.
  if (ZVConst::IsInChallengeMode()) return;
  SkillTreeController* controller = SkillTreeController::instance();
  if (!controller) return;
  platform::Handle<SkillTreePanelScript> self(this);
  controller->ListSkillTreeLoadouts([self](bool success, SkillTreeController::Loadouts loadouts) {
    SkillTreePanelScript* panel = self.Get();
    // The list arrives later, so the screen may be closed by now. The pending build is passed by
    // address and belongs to uiModel_, which is why both are checked first.
    if (!success || !panel || !panel->uiModel_) return;
    PanelFactory::CreateSkillTreeLoadoutsPanel(loadouts, &panel->uiModel_->GetModifiedSkillTree());
  });
}

// Reads a build from the clipboard. Invalid text leads to an error popup and leaves the pending
// build alone; a valid one replaces it only after the player confirms.
void SkillTreePanelScript::ImportButtonClick() {
  SkillTreeStringReader::Import result =
      SkillTreeStringReader::ValidateAndParseJSONFormat(ZVTool::GetClipboardContent());
  if (!result.success || !result.build) {
    PanelFactory::CreateImportSkillTreeBuildErrorPopupPanelScript("SKILLTREE_IMPORT_PANEL_TITLE",
                                                                  result.error);
    return;
  }
  Kit::PlayTap();
  platform::Handle<SkillTreePanelScript> self(this);
  // The popup answers after this function has returned, so its callback carries its own copy of
  // the build.
  const SkillTreeLevelBuild build = *result.build;
  ImportSkillTreeBuildPopupPanelScript* popup = PanelFactory::CreateImportSkillTreeBuildPopupPanel(
      build, Kit::L("SKILLTREE_OVERWRITE_BUILD_MESSAGE"), result.warnings);
  if (!popup) return;
  popup->yesButtonDelegate.ConnectForever([self, build](PanelScript*) {
    if (SkillTreePanelScript* panel = self.Get()) panel->SkillTreeLoadoutLoadedHandler(0, build);
  });
}

void SkillTreePanelScript::SmallCloseButtonHandler() {
  CloseButtonHandler();
}

void SkillTreePanelScript::BigCloseButtonHandler() {
  CloseButtonHandler();
}

void SkillTreePanelScript::CloseButtonHandler() {
  PlayClickSound();
  CreateCloseConfirmationPanel();
}

// Closes at once when nothing would be lost. Otherwise a confirmation is shown, and the screen is
// destroyed from its callback.
void SkillTreePanelScript::CreateCloseConfirmationPanel() {
  if (!uiModel_ || !uiModel_->HasPendingChanges()) {
    DestroyPanel();
  } else if (PanelModel* panels = PanelModel::instance()) {
    platform::Handle<SkillTreePanelScript> self(this);
    AlertPanelScript* confirm = panels->CreateConfirmationPanel(
        "WARNING", "SKILL_TREE_CONFIRM_WARNING", [self](PanelScript*) {
          if (SkillTreePanelScript* panel = self.Get()) panel->DestroyPanel();
        });
    if (confirm) {
      confirm->bigCloseButtonNeedToDestroyPanel = false;
      confirm->ShowSmallCloseButton(false);
    }
  }
  closeButtonDelegate.Invoke(this);
}

// Rewrites the fixed labels, then the point counter and apply label, whose texts also depend on
// the build. The base class gets the call last.
void SkillTreePanelScript::UpdateLanguage(Language language) {
  Kit::SetText(overviewButtonText, Kit::L("SKILL_OVERVIEW_BUTTON"));
  Kit::SetText(statsButtonText, Kit::L("SKILL_STATS_BUTTON"));
  Kit::SetText(loadoutsButtonText, Kit::L("SKILL_LOADOUTS_BUTTON"));
  Kit::SetText(importButtonText, Kit::L("IMPORT"));
  Kit::SetText(clearButtonText, Kit::L("SKILL_CLEAR_BUTTON"));
  Kit::SetText(revertButtonText, Kit::L("SKILL_REVERT_BUTTON"));
  SkillPointDisplayUpdate();
  RefreshApplyButton();
  PanelScript::UpdateLanguage(language);
}

void SkillTreePanelScript::RestartBlink() {
  // Stops a blink still running; otherwise two routines would write the same sprite's colour, and
  // the older one would hide it too early.
  StopRoutine(blink_);
  blink_ = StartRoutine(ResetBlinkAnim());
}

// Shows the flash sprite at its start colour and fades it linearly to whiteNoAlpha over half a
// second. At 0.25 seconds t is 0.5, so each channel is halfway. Without a sprite the routine ends
// immediately.
platform::Routine SkillTreePanelScript::ResetBlinkAnim() {
  platform::Sprite* flash = resetBlinkSprite.Get();
  if (!flash) co_return;
  flash->gameObject()->SetActive(true);
  flash->color = whiteWithAlpha;
  co_await platform::EndOfFrame{};
  for (float elapsed = 0; elapsed < 0.5f; elapsed += platform::Time::deltaTime()) {
    // The sprite is fetched again after every wait, because it may have been destroyed while the
    // routine was suspended.
    if (platform::Sprite* s = resetBlinkSprite.Get()) {
      const float t = std::clamp(elapsed / 0.5f, 0.0f, 1.0f);
      s->color = {whiteWithAlpha.r + (whiteNoAlpha.r - whiteWithAlpha.r) * t,
                  whiteWithAlpha.g + (whiteNoAlpha.g - whiteWithAlpha.g) * t,
                  whiteWithAlpha.b + (whiteNoAlpha.b - whiteWithAlpha.b) * t,
                  whiteWithAlpha.a + (whiteNoAlpha.a - whiteWithAlpha.a) * t};
    }
    co_await platform::NextFrame{};
  }
  if (platform::Sprite* s = resetBlinkSprite.Get()) {
    s->color = platform::Color::Clear();
    s->gameObject()->SetActive(false);
  }
}

void SkillTreePanelScript::OnDestroy() {
  // The connected lambdas capture this, so they are dropped before the panel goes away.
  connections_.clear();
  // The shared handle is cleared only if it still names this panel; a newer panel may have taken
  // its place.
  if (OpenPanel().Get() == this) OpenPanel() = {};
  PanelScript::OnDestroy();
}

SkillTreePanelScript* PanelFactory::OpenSkillTreePanel() {
  SkillTreePanelScript* panel = OpenPanel().Get();
  // A panel marked for destruction counts as closed even while its object still exists, so the
  // caller creates a fresh one.
  return panel && !panel->markForDestroy ? panel : nullptr;
}

// Brings back the open screen or creates a new one, and returns null if creation fails. Both paths
// attach the spell check to the close delegate.
SkillTreePanelScript* PanelFactory::CreateSkillTreePanel(TalentID talentId,
                                                         std::function<void(PanelScript*)> close) {
  // The spells that a new build makes selectable are offered once the screen closes.
  std::vector<ActiveSkillID> before = SelectableSpells();
  // Captures the earlier list by value, since it runs long after this function returns. If A was
  // selectable before and A and B are now, only B is reported as new; with no difference nothing
  // happens.
  auto spellCheck = [before](PanelScript*) {
    ActiveSkillModel* skills = ActiveSkillModel::instance();
    if (!skills) return;
    std::vector<ActiveSkillID> unlocked;
    for (ActiveSkillID id : SelectableSpells()) {
      if (std::find(before.begin(), before.end(), id) == before.end()) unlocked.push_back(id);
    }
    if (unlocked.empty()) return;
    skills->SetNewUnlockedSpells(unlocked);
    if (skills->GetSpellSelectState() == SpellSelectState::Usable)
      PanelFactory::CreateActiveSkillSelectPanel();
  };
  if (SkillTreePanelScript* open = OpenSkillTreePanel()) {
    // The open screen may have its container hidden, so it is made visible again before use.
    if (platform::GameObject* container = open->mainContainer.Get()) container->SetActive(true);
    open->Init(talentId);
    if (close) open->closeButtonDelegate.ConnectForever(std::move(close));
    open->closeButtonDelegate.ConnectForever(spellCheck);
    return open;
  }
  SkillTreePanelScript* panel =
      Open<SkillTreePanelScript>({.path = SkillTreePanelScript::kTemplatePath,
                                  .title = "SKILL_TREE",
                                  .close = std::move(close)},
                                 [&](SkillTreePanelScript& p) { p.Init(talentId); });
  if (!panel) return nullptr;
  platform::LogInfo(kLog, "Skill tree panel opened");
  // Registered after Open has returned a panel, so a failed creation leaves the shared handle
  // untouched.
  OpenPanel() = panel;
  panel->closeButtonDelegate.ConnectForever(spellCheck);
  return panel;
}
