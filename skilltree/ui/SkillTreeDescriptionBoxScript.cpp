/*
 * Redraws the details of one selected talent from the panel's pending edits, and passes button
 * presses back to that panel. Selection, level, finalize, revert, clear and language events lead
 * to DisplayTalent, which reads the current state afresh instead of applying a change step by
 * step. The state shared between methods is the selected item and the panel handle, and drawing
 * stops early when the talent or the edits are absent. Init supplies the panel and its events,
 * while Start wires the buttons and the language event.
 */
#include "skilltree/ui/SkillTreeDescriptionBoxScript.h"

#include <algorithm>

#include "battle/specials/QTEController.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "player/bonus/BonusModel.h"
#include "skilltree/SkillTreeController.h"
#include "skilltree/SkillTreeModel.h"
#include "skilltree/SkillTreeUIModel.h"
#include "skilltree/ui/SkillTreeBookPanelScript.h"
#include "skilltree/ui/SkillTreePanelScript.h"
#include "skilltree/ui/SkillTreeUiKit.h"
#include "skilltree/ui/SkillTreeViews.h"

namespace Kit = SkillTreeUiKit;

namespace {

// Gives null both when the panel is gone and when it has no edits object, so callers need a single
// check.
SkillTreeUIModel* EditsOf(const platform::Handle<SkillTreePanelScript>& panel) {
  const SkillTreePanelScript* p = panel.Get();
  return p ? p->SkillTreeUIObject() : nullptr;
}

// Changes the alpha alone, so the label keeps its red, green and blue.
void LabelAlpha(const platform::Handle<RichTextLabel>& label, float alpha) {
  if (RichTextLabel* t = label.Get()) t->label()->color.a = alpha;
}

// Finds the plain Button on the same game object as the holdable one, because StyleButton is given
// that component.
platform::Button* ButtonOf(const platform::Handle<HoldableButton>& holdable) {
  HoldableButton* h = holdable.Get();
  return h ? h->gameObject()->GetComponent<platform::Button>() : nullptr;
}

}  // namespace

// Call it once per box: each call adds another set of subscriptions without removing the earlier
// ones. A null panel is stored, but nothing is subscribed.
void SkillTreeDescriptionBoxScript::Init(SkillTreePanelScript* panel) {
  skillTreePanel = panel;
  if (!panel) return;
  connections_.push_back(panel->SkillTreeTalentSelectedDelegate.Connect(
      [this](SkillTreeTalentItemScript* item) { SkillTreeTalentSelectedHandler(item); }));
  // The delegates carry different arguments, which the wrappers drop, since a redraw reads
  // everything it needs from the edits.
  auto redraw = [this] { DisplayTalent(); };
  if (SkillTreeUIModel* edits = panel->SkillTreeUIObject()) {
    connections_.push_back(edits->SkillTreeTalentLevelChangedDelegate.Connect(
        [redraw](const Talent&, int, int) { redraw(); }));
    connections_.push_back(edits->SkillTreeFinalizedDelegate.Connect([redraw](bool) { redraw(); }));
  }
  connections_.push_back(panel->SkillTreeRevertedDelegate.Connect(redraw));
  connections_.push_back(panel->SkillTreeClearedDelegate.Connect(redraw));
}

void SkillTreeDescriptionBoxScript::Start() {
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(
        texts->LanguageChangedDelegate.Connect([this](Language) { UpdateLanguage(); }));
  }
  // Also makes the first draw, which does nothing if no talent has been selected yet.
  UpdateLanguage();
  if (HoldableButton* up = upgradeButton.Get()) {
    up->SetButtonAction([this] { UpgradeButtonPressed(); });
    connections_.push_back(up->AddLimitReachedListener([this] { return UpgradeLimitReached(); }));
  }
  if (HoldableButton* down = downgradeButton.Get()) {
    down->SetButtonAction([this] { DowngradeButtonPressed(); });
    connections_.push_back(
        down->AddLimitReachedListener([this] { return DowngradeLimitReached(); }));
  }
  if (platform::Button* b = descriptionButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { DescriptionButtonPressed(); }));
  }
}

void SkillTreeDescriptionBoxScript::OnDestroy() {
  // The callbacks capture this box, so their connections must not outlive it.
  connections_.clear();
}

void SkillTreeDescriptionBoxScript::UpdateLanguage() {
  if (RichTextLabel* first = currentSkillAmountText.Get()) first->SetLineSpacing(-12);
  DisplayTalent();
}

// The pointer leads into the selected item's own talent, so it is fetched anew for each use and
// not stored.
const Talent* SkillTreeDescriptionBoxScript::Shown() const {
  const SkillTreeTalentItemScript* item = currentTalentScript.Get();
  return item && item->HasTalent() ? &item->talent : nullptr;
}

void SkillTreeDescriptionBoxScript::SkillTreeTalentSelectedHandler(
    SkillTreeTalentItemScript* item) {
  // Selecting the shown item again costs no redraw and leaves previousBranch alone.
  if (item == currentTalentScript.Get()) return;
  // Must run before the handle is replaced, because Shown reads the talent through that handle.
  // When nothing was shown, previousBranch keeps its earlier value.
  if (const Talent* shown = Shown()) previousBranch = shown->skillTreeBranchType;
  currentTalentScript = item;
  DisplayTalent();
}

// Evaluates the talent state once and hands it to the helpers, so the level text, the requirements
// and the buttons agree within one draw. With no talent or no edits, the box keeps what it last
// showed.
void SkillTreeDescriptionBoxScript::DisplayTalent() {
  const Talent* shown = Shown();
  const SkillTreeUIModel* edits = EditsOf(skillTreePanel);
  if (!shown || !edits) return;
  const Talent talent = *shown;
  const TalentState state = edits->GetCurrentTalentState(talent.thisID);
  Kit::SetText(talentNameText, SkillTreeController::GetColorHex(talent.skillTreeBranchType) +
                                   Kit::L(talent.localizationName) + "</color>  " +
                                   ZVConst::COLORHEX_WHITE_ALPHA_70 +
                                   GetLevelString(talent, state) + "</color>");
  if (const SkillTreeTalentItemScript* item = currentTalentScript.Get()) {
    const platform::Sprite* from = item->mainIcon.Get();
    // An item whose sprite has no name yet leaves the current icon in place.
    if (platform::Sprite* to = currentIcon.Get(); from && to && !from->spriteName().empty()) {
      Kit::SetLook(to, from->spriteName());
    }
  }
  UpdateCurrentDescription(talent);
  UpdateLockedDescription(talent, state);
  UpdateUpgradableGroup(talent, state);
  // previousBranch starts as None, so the first talent of a real branch gets its colour; moving
  // between two talents of one branch skips the recolouring.
  if (previousBranch != talent.skillTreeBranchType) ChangeColors();
}

std::string SkillTreeDescriptionBoxScript::GetLevelString(const Talent& talent,
                                                          TalentState state) const {
  // A locked talent whose requirements are both met falls through and shows its level, for example
  // 0/5, to match the buttons displayed for it.
  if (state == TalentState::Locked && !ShouldShowUnlockedUI(talent, state)) return Kit::L("LOCKED");
  const SkillTreeUIModel* edits = EditsOf(skillTreePanel);
  const SkillTreeModel* model = SkillTreeModel::instance();
  const int pending = edits ? edits->GetSkillPanelTalentLevel(talent.thisID) : 0;
  const int max = model ? model->GetTalentMaxLevel(talent.thisID) : 0;
  return LocalizationModel::GetLocalizedStringFormat(
      "LEVEL_SHORT", std::to_string(pending) + "/" + std::to_string(max));
}

// Decides which of the two groups is visible: the requirements group uses the negated result and
// the upgrades group the plain one, so they do not appear together. A Locked state alone is not
// enough to hide the buttons; the stage or the points requirement must also be unmet.
bool SkillTreeDescriptionBoxScript::ShouldShowUnlockedUI(const Talent& talent,
                                                         TalentState state) const {
  if (state != TalentState::Locked) return true;
  const SkillTreeUIModel* edits = EditsOf(skillTreePanel);
  return edits && edits->IsStageReqMet(talent.thisID) &&
         edits->IsPointsReqMet(talent.skillTreeBranchType, talent.thisID);
}

void SkillTreeDescriptionBoxScript::UpdateCurrentDescription(const Talent& talent) {
  const SkillTreeUIModel* edits = EditsOf(skillTreePanel);
  if (!edits) return;
  // The list is indexed by level, and level 0 previews level 1. Pending levels 0 and 1 therefore
  // both read entry 1, and level 3 reads entry 3, which needs a list of at least four entries.
  // Beyond the end, the texts stay unchanged.
  const int i = std::max(1, edits->GetSkillPanelTalentLevel(talent.thisID));
  if (i >= static_cast<int>(talent.upgradeInfoList.size())) return;
  const TalentInfoItem& entry = talent.upgradeInfoList[static_cast<size_t>(i)];
  const BonusModel* bonuses = BonusModel::instance();
  std::string extra;
  // For this talent the value placed in the description is the helper event's current active
  // duration, not the fixed bonusAmountD that other talents use.
  if (talent.thisID == TalentID::HelperDmgQTE) {
    const QTEController* qte = QTEController::instance();
    const double duration = qte ? qte->GetActiveDuration(QTEType::Helper) : 0;
    if (bonuses) {
      extra = bonuses->GetBonusDisplayStringPrefix(ZVDouble(duration), BonusType::HelperQTEDuration,
                                                   "", false);
    }
  } else if (bonuses) {
    extra = bonuses->GetBonusDisplayStringPrefix(ZVDouble(talent.bonusAmountD), talent.bonusTypeD,
                                                 "", false);
  }
  Kit::SetText(currentSkillDescText, ZVTool::Format(Kit::L(talent.localizationDesc), extra));
  auto line = [&](double amount, BonusType type) {
    return bonuses ? bonuses->GetBonusDisplayString(ZVDouble(amount), type, "") : std::string();
  };
  Kit::SetText(currentSkillAmountText, line(entry.amount, talent.bonusTypeA));
  double b = entry.secondaryAmount;
  // The boss timer amount is displayed as its reciprocal: a stored 0.25 becomes 4. The test for a
  // positive value prevents a division by zero.
  if (talent.bonusTypeB == BonusType::BossTimer && b > 0) b = 1 / b;
  // Zero means the talent has no second bonus at this level, so the line is blanked, which also
  // clears text left by the previous talent. The stored amount is tested, not the inverted one.
  Kit::SetText(currentSkillAmountText2,
               entry.secondaryAmount == 0 ? "" : line(b, talent.bonusTypeB));
  Kit::SetText(currentSkillAmountText3,
               entry.tertiaryAmount == 0 ? "" : line(entry.tertiaryAmount, talent.bonusTypeC));
}

void SkillTreeDescriptionBoxScript::UpdateLockedDescription(const Talent& talent,
                                                            TalentState state) {
  const SkillTreeUIModel* edits = EditsOf(skillTreePanel);
  const SkillTreeModel* model = SkillTreeModel::instance();
  if (!edits || !model) return;
  Kit::Show(unlockRequirementsGroup, !ShouldShowUnlockedUI(talent, state));
  // The stage requirement is looked up for the pending level, so the number shown can change as
  // points are assigned or taken back.
  const int pending = edits->GetSkillPanelTalentLevel(talent.thisID);
  Kit::SetText(stageLevelRequirementText,
               LocalizationModel::GetLocalizedStringFormat(
                   "STAGE_REACHED", model->GetStageRequirement(talent.thisID, pending)));
  stageRequirementMet = edits->IsStageReqMet(talent.thisID);
  if (CheckBoxScript* box = stageLevelRequirementCheckbox.Get())
    box->SetChecked(stageRequirementMet);
  // A talent without a points requirement hides both the check box and its text, leaving only the
  // stage row.
  const bool needsPoints = talent.sameTreePointRequirement > 0;
  pointsRequirementMet = edits->IsPointsReqMet(talent.skillTreeBranchType, talent.thisID);
  if (CheckBoxScript* box = pointsRequirementCheckbox.Get()) {
    box->gameObject()->SetActive(needsPoints);
    box->SetChecked(pointsRequirementMet);
  }
  if (RichTextLabel* text = pointsRequirementText.Get()) {
    text->gameObject()->SetActive(needsPoints);
    text->SetText(LocalizationModel::GetLocalizedStringFormat(
        "SKILLTREE_POINTS_REQUIRED", Kit::BranchName(talent.skillTreeBranchType),
        talent.sameTreePointRequirement));
  }
}

void SkillTreeDescriptionBoxScript::UpdateUpgradableGroup(const Talent& talent, TalentState state) {
  const SkillTreeUIModel* edits = EditsOf(skillTreePanel);
  if (!edits) return;
  Kit::Show(upgradesGroup, ShouldShowUnlockedUI(talent, state));
  // Both buttons are refreshed before the maxed-out return below, because a talent at its top
  // level still needs its buttons drawn for the new state.
  UpdateDowngradeButton(talent);
  UpdateUpgradeButton(talent);
  if (state == TalentState::MaxedOut) {
    Kit::SetText(spCostText, Kit::L("MAXED_OUT"));
    return;
  }
  const int cost = edits->GetUnlockCost(talent.thisID);
  std::string price = std::to_string(cost);
  // Having exactly the cost counts as enough: 3 points against a cost of 3 stays plain, while 2
  // points turns the price red.
  if (edits->GetPlayerSkillPoints() < cost) {
    price = std::string(ZVConst::COLORHEX_TEXT_RED) + price + "</color>";
  }
  Kit::SetText(spCostText, LocalizationModel::GetLocalizedStringFormat(
                               "ASSIGN_ST_POINTS", ZVConst::TEXT_SPRITE_SKILL_POINT() + price));
}

// Missing edits count as not upgradable, which gives the disabled sprite and the faded label.
// UpgradeLimitReached applies the same CanUpgrade test, so keep the two in step.
void SkillTreeDescriptionBoxScript::UpdateUpgradeButton(const Talent& talent) {
  const SkillTreeUIModel* edits = EditsOf(skillTreePanel);
  const bool enabled = edits && edits->CanUpgrade(talent.thisID);
  upgradeButtonSprite = enabled ? "buttonGrayEnabled" : "buttonLightGrayDisabled";
  Kit::StyleButton(ButtonOf(upgradeButton), upgradeButtonSprite, enabled);
  LabelAlpha(upgradeButtonText, enabled ? enabledButtonAlpha : disableButtonAlpha);
}

void SkillTreeDescriptionBoxScript::UpdateDowngradeButton(const Talent& talent) {
  const SkillTreeUIModel* edits = EditsOf(skillTreePanel);
  const bool enabled = edits && edits->CanDowngrade(talent.thisID);
  downgradeButtonSprite = enabled ? "buttonGrayEnabled" : "buttonLightGrayDisabled";
  Kit::StyleButton(ButtonOf(downgradeButton), downgradeButtonSprite, enabled);
  LabelAlpha(downgradeButtonText, enabled ? enabledButtonAlpha : disableButtonAlpha);
}

// Only the requirement heading is coloured here; the talent name gets its branch colour from
// markup on every draw.
void SkillTreeDescriptionBoxScript::ChangeColors() {
  const Talent* shown = Shown();
  if (RichTextLabel* t = unlockRequirementText.Get(); t && shown) {
    t->label()->color = SkillTreeController::GetColor(shown->skillTreeBranchType, false, 1);
  }
}

// Asked through the listener added in Start, and reads live edits at each call. It reports the
// limit as reached when no talent or no edits exist.
bool SkillTreeDescriptionBoxScript::UpgradeLimitReached() const {
  const Talent* shown = Shown();
  const SkillTreeUIModel* edits = EditsOf(skillTreePanel);
  return !shown || !edits || !edits->CanUpgrade(shown->thisID);
}

bool SkillTreeDescriptionBoxScript::DowngradeLimitReached() const {
  const Talent* shown = Shown();
  const SkillTreeUIModel* edits = EditsOf(skillTreePanel);
  return !shown || !edits || !edits->CanDowngrade(shown->thisID);
}

// Changes no level and redraws nothing itself: the panel gets the request, and the box is drawn
// again when the level-changed delegate fires.
void SkillTreeDescriptionBoxScript::UpgradeButtonPressed() {
  const Talent* shown = Shown();
  SkillTreePanelScript* panel = skillTreePanel.Get();
  if (!shown || !panel) return;
  Kit::PlayTap();
  panel->TryUpgrade(shown->skillTreeBranchType, shown->thisID);
}

// Works like the upgrade press, but the panel needs only the talent's id here, not its branch.
void SkillTreeDescriptionBoxScript::DowngradeButtonPressed() {
  const Talent* shown = Shown();
  SkillTreePanelScript* panel = skillTreePanel.Get();
  if (!shown || !panel) return;
  Kit::PlayTap();
  panel->TryDowngrade(shown->thisID);
}

// Needs a shown talent but no panel, since the book is created from the branch and the talent id
// alone.
void SkillTreeDescriptionBoxScript::DescriptionButtonPressed() {
  const Talent* shown = Shown();
  if (!shown) return;
  Kit::PlayTap();
  PanelFactory::CreateSkillTreeBookPanel(shown->skillTreeBranchType, shown->thisID);
}
