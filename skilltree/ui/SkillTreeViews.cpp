/*
 * Draws the skill tree's tabs, branches, talent buttons and tier labels, and keeps them in step
 * with the edits a player has pending. A tab initialises its branch, which hands talents to its
 * buttons by slot number. Clicks travel through the panel's selection delegate back to the
 * branches, while level changes, finalising, reverting and clearing arrive through delegates of
 * the edit model and the panel. Handlers capture their object, so the connections are dropped in
 * OnDestroy. Views reread the models on each redraw instead of storing levels themselves.
 */
#include "skilltree/ui/SkillTreeViews.h"

#include <algorithm>

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/Time.h"
#include "player/model/PlayerModel.h"
#include "skilltree/SkillTreeController.h"
#include "skilltree/SkillTreeModel.h"
#include "skilltree/SkillTreeUIModel.h"
#include "skilltree/ui/SkillTreePanelScript.h"
#include "skilltree/ui/SkillTreeUiKit.h"

namespace Kit = SkillTreeUiKit;

namespace {

// Mixes all four channels, alpha included. With t held to 0..1, a value outside the range gives an
// end colour: alpha 0.1 to 0.6 at t = 0.5 gives 0.35.
platform::Color Blend(const platform::Color& a, const platform::Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

void Tint(const platform::Handle<platform::Sprite>& sprite, const platform::Color& color) {
  if (platform::Sprite* s = sprite.Get()) s->color = color;
}

void ShowSprite(const platform::Handle<platform::Sprite>& sprite, bool shown) {
  if (platform::Sprite* s = sprite.Get()) s->gameObject()->SetActive(shown);
}

// The new stage number is dropped, so handlers must read progress from the models. Without a stage
// controller the result is an empty connection, and nothing subscribes again later.
platform::Connection OnMaxStage(std::function<void()> handler) {
  StageLogicController* stages = StageLogicController::instance();
  if (!stages) return {};
  return stages->MaxStageChangedDelegate.Connect(
      [handler = std::move(handler)](int) { handler(); });
}

platform::Connection OnLanguage(std::function<void()> handler) {
  LocalizationModel* texts = LocalizationModel::instance;
  if (!texts) return {};
  return texts->LanguageChangedDelegate.Connect(
      [handler = std::move(handler)](Language) { handler(); });
}

}  // namespace

// A branch is judged by the first talent of its ascending list: once that talent's first stage
// requirement is met, the whole branch is open. With no model or no talents the answer is true, so
// missing data does not lock a branch.
bool IsSkillTreeBranchUnlocked(SkillTreeBranchType branch) {
  SkillTreeModel* model = SkillTreeModel::instance();
  const std::vector<Talent>* list = model ? model->GetTalentListAscending(branch) : nullptr;
  if (!list || list->empty()) return true;
  return model->GetStageReqMet(list->front().thisID, 0);
}

// ---- tier label --------------------------------------------------------------------------------

void SkillTreeTierUnlockLevelScript::Awake() {
  language_ = OnLanguage([this] { UpdateText(); });
}

void SkillTreeTierUnlockLevelScript::OnDestroy() {
  language_.Disconnect();
}

// The stage is stored before the text is built because UpdateText formats from it, also after a
// later language change. Inited tells the branch that this label already has its stage, so later
// talents of the same tier leave it alone.
void SkillTreeTierUnlockLevelScript::Init(int stage) {
  UnlockStage = stage;
  UpdateText();
  Inited = true;
}

void SkillTreeTierUnlockLevelScript::UpdateText() {
  Kit::SetText(unlockText,
               LocalizationModel::GetLocalizedStringFormat("REACH_STAGE_TO_UNLOCK", UnlockStage));
}

void SkillTreeTierUnlockLevelScript::UpdateDisplay(bool show) {
  Kit::Show(displayHolder, show);
}

// ---- talent item -------------------------------------------------------------------------------

SkillTreeUIModel* SkillTreeTalentItemScript::Edits() const {
  const SkillTreePanelScript* panel = skillTreePanel.Get();
  return panel ? panel->SkillTreeUIObject() : nullptr;
}

void SkillTreeTalentItemScript::Awake() {}

// Fills only the references that are still empty, by child name, so parts assigned beforehand win
// over the lookup. A child that is not found leaves its reference empty, which the drawing helpers
// tolerate.
void SkillTreeTalentItemScript::FindParts() {
  platform::Transform* self = transform();
  auto child = [&](const char* name) -> platform::GameObject* {
    platform::Transform* t = self->Find(name);
    return t ? t->gameObject() : nullptr;
  };
  auto sprite = [&](const char* name) -> platform::Sprite* {
    platform::GameObject* go = child(name);
    return go ? go->GetComponent<platform::Sprite>() : nullptr;
  };
  if (!highlightItem.Get()) highlightItem = child("HighlightBorder");
  if (!upgradeIcon.Get()) upgradeIcon = child("UpgradeIcon");
  if (!mainIcon.Get()) mainIcon = sprite("SkillIcon");
  if (!levelText.Get()) {
    if (platform::GameObject* go = child("LevelText"))
      levelText = go->GetComponent<RichTextLabel>();
  }
  if (!upgradeEffectImage.Get()) upgradeEffectImage = sprite("UpgradeEffectImage");
  if (!upgradedBorderImage.Get()) upgradedBorderImage = sprite("UpgradedBorder");
  if (!button.Get()) button = gameObject()->GetComponent<platform::Button>();
}

// Binds the item to one talent for good: a second call returns at once, even with a different
// talent, and so can't double the subscriptions.
void SkillTreeTalentItemScript::Init(SkillTreePanelScript* panel, const Talent& t) {
  if (isInit) return;
  isInit = true;
  talent = t;
  skillTreePanel = panel;
  if (SkillTreeUIModel* edits = panel ? panel->SkillTreeUIObject() : nullptr) {
    // Every item redraws on any level change, because its connecting lines depend on the state of
    // its prerequisite as well as its own level. Only the item whose talent changed blinks, and
    // only while it is visible in the hierarchy.
    connections_.push_back(
        edits->SkillTreeTalentLevelChangedDelegate.Connect([this](const Talent& changed, int, int) {
          if (!skillTreePanel.Get()) return;
          UpdateDisplay();
          if (changed.thisID == talent.thisID && gameObject()->activeInHierarchy()) BlinkUpgrade();
        }));
    // A failed finalise is ignored, leaving the pending levels on display.
    connections_.push_back(edits->SkillTreeFinalizedDelegate.Connect([this](bool success) {
      if (success && skillTreePanel.Get()) UpdateDisplay();
    }));
  }
  if (panel) {
    auto redraw = [this] {
      if (skillTreePanel.Get()) UpdateDisplay();
    };
    connections_.push_back(panel->SkillTreeRevertedDelegate.Connect(redraw));
    connections_.push_back(panel->SkillTreeClearedDelegate.Connect(redraw));
  }
  FindParts();
  if (platform::Button* b = button.Get()) {
    click_ = b->onClick.Connect([this] { ButtonClickedHandler(); });
  }
  if (platform::GameObject* h = highlightItem.Get())
    borderImage = h->GetComponent<platform::Sprite>();
  Tint(borderImage, lockedBorderColor);
  Tint(upgradeEffectImage, platform::Color::Clear());
  Kit::SetLook(mainIcon.Get(), EnumName(talent.thisID));
  originalBorderColor = SkillTreeController::GetColor(talent.skillTreeBranchType, false, 1);
  lockedBorderColor = SkillTreeController::GetColor(talent.skillTreeBranchType, true, 1);
  lockedMainIconColor = SkillTreeController::lockedColor;
}

// Items that never received a talent hide themselves and their connecting lines here.
void SkillTreeTalentItemScript::Start() {
  // Set before anything else so that OnEnable restarts the pulse only once the item has been
  // started.
  started_ = true;
  language_ = OnLanguage([this] { UpdateLevelText(); });
  if (HasTalent()) {
    UpdateDisplay();
    // UpdateDisplay returns early when the edit model or the skill tree model is missing; this
    // call sets the level text in that case too.
    UpdateLevelText();
  } else {
    SetBranchesActive(false);
    gameObject()->SetActive(false);
  }
}

// Resumes a pulse that was requested while the item was inactive or was cut off by disabling.
// Stopping first clears isTweening and the old routine, so TweenUpgrade does not take the pulse
// for one already running.
void SkillTreeTalentItemScript::OnEnable() {
  if (started_ && isTweening) {
    StopTweenUpgrade();
    TweenUpgrade();
  }
}

void SkillTreeTalentItemScript::OnDestroy() {
  connections_.clear();
  click_.Disconnect();
  language_.Disconnect();
}

// Shows the pending level from the edit model, not the applied one. Level 0 is shown as blank.
void SkillTreeTalentItemScript::UpdateLevelText() {
  const SkillTreeUIModel* edits = Edits();
  const int level = edits ? edits->GetSkillPanelTalentLevel(talent.thisID) : 0;
  Kit::SetText(levelText, level >= 1 ? std::to_string(level) : std::string());
}

// Redraws the whole item from the current models and can be called at any time after Init; it
// leaves the item untouched while a model or the talent is missing.
void SkillTreeTalentItemScript::UpdateDisplay() {
  const SkillTreeUIModel* edits = Edits();
  const SkillTreeModel* model = SkillTreeModel::instance();
  if (!edits || !model || !HasTalent()) return;
  const TalentState state = edits->GetCurrentTalentState(talent.thisID);
  SetState(state);
  UpdateLevelText();
  const int pending = edits->GetSkillPanelTalentLevel(talent.thisID);
  const int applied = model->GetTalentLevel(talent.thisID);
  // At most one of the three borders is visible. With 2 levels applied, a pending 3 shows the
  // upgraded border, 2 the applied one and 1 the downgrade one; 0 pending with 0 applied shows
  // none.
  ShowSprite(upgradedBorderImage, pending > applied);
  ShowSprite(appliedBorder, pending == applied && pending > 0);
  ShowSprite(downgradeBorder, pending < applied);
  if (state == TalentState::CanUpgradeLocked) {
    if (gameObject()->activeInHierarchy()) {
      TweenUpgrade();
    } else {
      // While inactive the item only records that it should pulse; OnEnable starts the routine.
      isTweening = true;
    }
  } else {
    StopTweenUpgrade();
  }
}

// Colours the item for a state, then sets the parts that depend on something else: the icon and
// button on the branch being open, the lines on the prerequisite, the lock icon on the stage
// requirement.
void SkillTreeTalentItemScript::SetState(TalentState state) {
  shownState = state;
  platform::Sprite* icon = mainIcon.Get();
  auto marker = [&](bool shown) { Kit::Show(upgradeIcon, shown); };
  switch (state) {
    case TalentState::Locked:
    case TalentState::CanUpgradeLocked:
      if (icon) icon->color = lockedMainIconColor;
      Tint(borderImage, lockedBorderColor);
      marker(state == TalentState::CanUpgradeLocked);
      Tint(lockIcon, lockedBorderColor);
      break;
    case TalentState::Unlocked:
    case TalentState::CanUpgradeUnlocked:
    case TalentState::MaxedOut:
      if (icon) icon->color = platform::Color::White();
      Tint(borderImage, originalBorderColor);
      marker(state == TalentState::CanUpgradeUnlocked);
      break;
    default: break;
  }
  Tint(appliedBorder, originalBorderColor);
  UpdateLockedStateSettings();
  const SkillTreeUIModel* edits = Edits();
  // A talent without a prerequisite keeps the prereqState it already had, and the lines are
  // coloured from that.
  if (talent.requirement != TalentID::None && edits) {
    prereqState = edits->GetCurrentTalentState(talent.requirement);
  }
  // The lines take the open colour from the prerequisite's state, not this talent's: a locked
  // talent behind an unlocked one still has lit lines.
  SetBranchColorsUnlocked(prereqState != TalentState::Locked &&
                          prereqState != TalentState::CanUpgradeLocked);
  // The lock icon follows the stage requirement alone, so a talent that is locked for another
  // reason shows none.
  ShowSprite(lockIcon, edits && !edits->IsStageReqMet(talent.thisID, 0));
}

// In a locked branch the talent's picture is replaced by the neutral icon and the button stops
// taking clicks. Both are set again on each redraw, so they recover once the branch opens.
void SkillTreeTalentItemScript::UpdateLockedStateSettings() {
  const bool open = IsSkillTreeBranchUnlocked(talent.skillTreeBranchType);
  Kit::SetLook(mainIcon.Get(), open ? std::string(EnumName(talent.thisID)) : NONE_ICON);
  if (platform::Button* b = button.Get()) b->interactable = open;
}

void SkillTreeTalentItemScript::SetBranchColorsUnlocked(bool unlocked) {
  for (const auto& line : unlockBranches)
    Tint(line, unlocked ? originalBorderColor : lockedBorderColor);
}

void SkillTreeTalentItemScript::SetBranchesActive(bool active) {
  for (const auto& line : unlockBranches) ShowSprite(line, active);
}

// Repeated redraws call this again and again; the check lets a running pulse go on instead of
// jumping back to its start.
void SkillTreeTalentItemScript::TweenUpgrade() {
  if (isTweening && IsRoutineRunning(pulse_)) return;
  isTweening = true;
  pulse_ = StartRoutine("TweenUpgradeIcon", TweenUpgradeIcon());
}

// Clears the effect image as well, since a routine stopped halfway would leave its last tint
// visible.
void SkillTreeTalentItemScript::StopTweenUpgrade() {
  StopRoutine(pulse_);
  pulse_ = {};
  isTweening = false;
  Tint(upgradeEffectImage, platform::Color::Clear());
}

void SkillTreeTalentItemScript::BlinkUpgrade() {
  isTweening = false;
  // A second level change within the quarter-second fade restarts the fade, so two of them never
  // write to the image together.
  StopRoutine(blink_);
  blink_ = StartRoutine("BlinkBackground", BlinkBackground());
}

// Passes the item itself to the panel's delegate; the branches listening there decide from its
// talent whether the selection is theirs.
void SkillTreeTalentItemScript::ButtonClickedHandler() {
  Kit::PlayTap();
  if (SkillTreePanelScript* panel = skillTreePanel.Get()) {
    panel->SkillTreeTalentSelectedDelegate(this);
  }
}

// Repeats a four second cycle, 1.5 seconds brightening and 2.5 fading, until the routine is
// stopped from outside. At 0.75 seconds the alpha is halfway between 0.1 and 0.6, which is 0.35.
platform::Routine SkillTreeTalentItemScript::TweenUpgradeIcon() {
  const platform::Color low{1, 1, 1, 0.1f}, high{1, 1, 1, 0.6f};
  Tint(upgradeEffectImage, low);
  co_await platform::EndOfFrame{};
  while (true) {
    for (float elapsed = 0; elapsed < 1.5f; elapsed += platform::Time::deltaTime()) {
      Tint(upgradeEffectImage, Blend(low, high, elapsed / 1.5f));
      co_await platform::NextFrame{};
    }
    for (float elapsed = 0; elapsed < 2.5f; elapsed += platform::Time::deltaTime()) {
      Tint(upgradeEffectImage, Blend(high, low, elapsed / 2.5f));
      co_await platform::NextFrame{};
    }
    // The loop ends before drawing its final value, so the low point is set explicitly.
    Tint(upgradeEffectImage, low);
  }
}

// A single flash that fades from alpha 0.7 to nothing in 0.25 seconds; halfway through, the alpha
// is 0.35.
platform::Routine SkillTreeTalentItemScript::BlinkBackground() {
  const platform::Color start{1, 1, 1, 0.7f}, end{1, 1, 1, 0};
  Tint(upgradeEffectImage, start);
  for (float elapsed = 0; elapsed < 0.25f; elapsed += platform::Time::deltaTime()) {
    Tint(upgradeEffectImage, Blend(start, end, elapsed / 0.25f));
    co_await platform::NextFrame{};
  }
  Tint(upgradeEffectImage, platform::Color::Clear());
}

// ---- branch ------------------------------------------------------------------------------------

void SkillTreeBranchScript::Awake() {
  // Stage and language subscriptions don't need a panel, so they are made before the check below.
  // The panel ones are made only if skillTreePanel is already set when Awake runs.
  connections_.push_back(OnMaxStage([this] { UpdateLockedBanner(); }));
  connections_.push_back(OnLanguage([this] { UpdateBranchLabelInfo(); }));
  SkillTreePanelScript* panel = skillTreePanel.Get();
  if (!panel) return;
  auto label = [this] { UpdateBranchLabelInfo(); };
  connections_.push_back(panel->SkillTreeClearedDelegate.Connect(label));
  connections_.push_back(panel->SkillTreeRevertedDelegate.Connect(label));
  connections_.push_back(panel->SkillTreeLoadoudAppliedDelegate.Connect(label));
}

void SkillTreeBranchScript::OnDestroy() {
  connections_.clear();
}

// Gives null for a slot out of range, an empty button reference or a button without an item
// script, so callers test the result instead of the index.
SkillTreeTalentItemScript* SkillTreeBranchScript::Item(size_t slot) const {
  if (slot >= skillTreeButtons.size()) return nullptr;
  platform::Button* b = skillTreeButtons[slot].Get();
  return b ? b->gameObject()->GetComponent<SkillTreeTalentItemScript>() : nullptr;
}

// Searches the buttons in slot order and skips those without a talent, which still hold a default
// one. Null means the branch doesn't show that id.
SkillTreeTalentItemScript* SkillTreeBranchScript::ItemOf(TalentID id) const {
  for (size_t i = 0; i < skillTreeButtons.size(); ++i) {
    SkillTreeTalentItemScript* item = Item(i);
    if (item && item->HasTalent() && item->talent.thisID == id) return item;
  }
  return nullptr;
}

// Places the branch's talents on its buttons once; later calls return at once. talentId is the
// talent to preselect, and if it isn't found here the selection stays on the earlier item or the
// first button.
void SkillTreeBranchScript::Init(SkillTreePanelScript* panel, TalentID talentId) {
  if (isInit) return;
  skillTreePanel = panel;
  if (panel) {
    connections_.push_back(panel->SkillTreeTalentSelectedDelegate.Connect(
        [this](SkillTreeTalentItemScript* item) { Select(item); }));
    if (SkillTreeUIModel* edits = panel->SkillTreeUIObject()) {
      connections_.push_back(edits->SkillTreeTalentLevelChangedDelegate.Connect(
          [this](const Talent& changed, int, int) {
            // The edit model reports changes of all branches, so those of other branches are
            // filtered out.
            if (changed.skillTreeBranchType == branchType) UpdateBranchLabelInfo();
          }));
    }
  }
  // Everything is hidden first, so slots that no talent claims stay hidden after the loop below.
  for (size_t i = 0; i < skillTreeButtons.size(); ++i) {
    if (SkillTreeTalentItemScript* item = Item(i)) {
      item->SetBranchesActive(false);
      item->gameObject()->SetActive(false);
    }
  }
  SkillTreeModel* model = SkillTreeModel::instance();
  const std::vector<Talent>* list = model ? model->GetTalentList(branchType) : nullptr;
  if (list) {
    if (!skillTreeButtons.empty() && !currentSelectedSkill.Get()) currentSelectedSkill = Item(0);
    const bool challenge = ZVConst::IsInChallengeMode();
    for (size_t i = 0; i < list->size(); ++i) {
      const Talent& talent = (*list)[i];
      // Clamping keeps a negative slot from wrapping to a huge unsigned value. A slot of -1
      // becomes 0 here, but the slotNum test below still rejects it, so it can't take over the
      // first button.
      const size_t slot = static_cast<size_t>(std::max(talent.slotNum, 0));
      if (i < skillTreeButtons.size() && talent.slotNum >= 0 && slot < skillTreeButtons.size() &&
          talent.thisID != TalentID::None) {
        if (SkillTreeTalentItemScript* item = Item(slot)) {
          item->gameObject()->SetActive(true);
          item->SetBranchesActive(true);
          item->Init(panel, talent);
          if (talent.thisID == talentId) currentSelectedSkill = item;
        }
      }
      // Tier 2 uses label 1, tier 3 label 2; tier 1 would give 0 and is skipped, so entry 0 is
      // never filled here. The first talent listed for a tier sets the label's stage, and
      // challenge mode stores 0 instead.
      const int k = talent.tierNum - 1;
      if (k >= 1 && k < static_cast<int>(lockedTiersDisplayList.size())) {
        SkillTreeTierUnlockLevelScript* label = lockedTiersDisplayList[k].Get();
        if (label && !label->Inited) {
          label->Init(challenge ? 0 : model->GetStageRequirement(talent.thisID, 0));
        }
      }
    }
  }
  UpdateLockedBanner();
  UpdateBranchLabelInfo();
  isInit = true;
}

// Shows either the locked banner or, in an open branch, the next tier still to be reached. Without
// talents it returns before touching anything, leaving the display as it was.
void SkillTreeBranchScript::UpdateLockedBanner() {
  SkillTreeModel* model = SkillTreeModel::instance();
  const std::vector<Talent>* list = model ? model->GetTalentListAscending(branchType) : nullptr;
  if (!list || list->empty()) return;
  const TalentID first = list->front().thisID;
  const bool unlocked = model->GetStageReqMet(first, 0);
  const int stage = model->GetStageRequirement(first, 0);
  Kit::Show(lockedBannerHolder, !unlocked);
  Kit::Show(lockedDescriptionHolder, !unlocked);
  Kit::Show(borderHighlight, unlocked);
  Kit::SetText(lockedBannerText,
               "<sprite name=white_lock>" + LocalizationModel::GetLocalizedStringFormat(
                                                "SKILL_TREE_STAGE_LOCKED_TEXT", stage));
  Kit::SetText(
      lockedDescriptionText,
      LocalizationModel::GetLocalizedStringFormat(
          "SKILL_TREE_STAGE_LOCKED_" + std::string(EnumName(branchType)) + "_DESCR_TEXT", stage));
  // All tier labels are hidden before one is chosen, so the label of a tier reached since the last
  // update disappears.
  for (const auto& label : lockedTiersDisplayList) {
    if (SkillTreeTierUnlockLevelScript* l = label.Get()) l->UpdateDisplay(false);
  }
  if (!unlocked || ZVConst::IsInChallengeMode()) return;
  const PlayerModel* player = PlayerModel::instance();
  const int reached = player ? player->GetMaxStageReached() : 0;
  // Only the first label above the reached stage is shown, which relies on the list running from
  // low to high stages. With labels at 10, 20 and 30 and stage 15 reached, only 20 appears. A
  // label without a stage counts as 0 and is passed over.
  for (const auto& label : lockedTiersDisplayList) {
    SkillTreeTierUnlockLevelScript* l = label.Get();
    if (!l) continue;
    if ((l->Inited ? l->UnlockStage : 0) > reached) {
      l->UpdateDisplay(true);
      break;
    }
  }
}

// The points come from the panel's edit model, or are 0 without one. The level is hidden while the
// branch is locked, but the name stays.
void SkillTreeBranchScript::UpdateBranchLabelInfo() {
  if (RichTextLabel* name = branchNameText.Get()) {
    name->SetText(Kit::BranchName(branchType));
    name->label()->color = SkillTreeController::GetColor(branchType, false, 1);
  }
  if (RichTextLabel* level = branchLevelText.Get()) {
    const SkillTreePanelScript* panel = skillTreePanel.Get();
    const SkillTreeUIModel* edits = panel ? panel->SkillTreeUIObject() : nullptr;
    level->SetText(LocalizationModel::GetLocalizedStringFormat(
        "LEVEL_SHORT", edits ? edits->GetDisplayBranchPoints(branchType) : 0));
    level->gameObject()->SetActive(IsSkillTreeBranchUnlocked(branchType));
  }
}

// Announces the branch's remembered selection again when its tab opens, falling back to the first
// button. The item passed may be null if that button has no item script, so listeners must accept
// null.
void SkillTreeBranchScript::Enable() {
  if (skillTreeButtons.empty()) return;
  if (!currentSelectedSkill.Get()) currentSelectedSkill = Item(0);
  if (SkillTreePanelScript* panel = skillTreePanel.Get()) {
    panel->SkillTreeTalentSelectedDelegate(currentSelectedSkill.Get());
  }
}

// Each branch hears every selection made on the panel and keeps only items of its own type, so a
// click elsewhere doesn't disturb its remembered one.
void SkillTreeBranchScript::Select(SkillTreeTalentItemScript* item) {
  if (!item || !item->HasTalent() || item->talent.skillTreeBranchType != branchType) return;
  currentSelectedSkill = item;
  if (platform::GameObject* border = borderHighlight.Get()) {
    // Copies a local position, so the highlight lines up only if it and the buttons share the same
    // parent space.
    border->transform()->SetLocalPosition(item->transform()->localPosition());
  }
}

// ---- tab ---------------------------------------------------------------------------------------

SkillTreeBranchType SkillTreeTabScript::Branch() const {
  const SkillTreeBranchScript* branch = branchScript.Get();
  return branch ? branch->branchType : SkillTreeBranchType::None;
}

void SkillTreeTabScript::Awake() {
  maxStage_ = OnMaxStage([this] { UpdateLockedDisplay(); });
}

void SkillTreeTabScript::OnDestroy() {
  maxStage_.Disconnect();
  connections_.clear();
}

// Meant to be called once: the branch ignores repeated calls, but the tab would add a second set
// of connections.
void SkillTreeTabScript::Init(SkillTreePanelScript* panel, TalentID talentId) {
  skillTreePanel = panel;
  if (SkillTreeBranchScript* branch = branchScript.Get()) branch->Init(panel, talentId);
  if (panel) {
    if (SkillTreeUIModel* edits = panel->SkillTreeUIObject()) {
      connections_.push_back(edits->SkillTreeTalentLevelChangedDelegate.Connect(
          [this](const Talent& changed, int, int) {
            const SkillTreePanelScript* p = skillTreePanel.Get();
            if (!p || changed.skillTreeBranchType != Branch()) return;
            MarkUnsaved(p->SkillTreeUIObject()->HasChangesInBranch(Branch()));
          }));
      // The marker goes away only after a successful finalise; after a failure the edits are still
      // pending.
      connections_.push_back(edits->SkillTreeFinalizedDelegate.Connect([this](bool success) {
        if (success) MarkUnsaved(false);
      }));
    }
    connections_.push_back(
        panel->SkillTreeRevertedDelegate.Connect([this] { MarkUnsaved(false); }));
    connections_.push_back(panel->SkillTreeClearedDelegate.Connect([this] {
      const SkillTreeModel* model = SkillTreeModel::instance();
      // Clearing counts as a change only if the main build has points in this branch: with 5
      // points there the marker appears, with 0 it goes away.
      MarkUnsaved(model && model->MainSkillTreeBuild().GetBranchPoints(Branch()) > 0);
    }));
  }
  MarkUnsaved(false);
  UpdateLockedDisplay();
}

void SkillTreeTabScript::MarkUnsaved(bool shown) {
  Kit::Show(unsavedChanges, shown);
}

// Uses the same first-talent test as the branch banner, but with no talents the icon keeps its
// current state.
void SkillTreeTabScript::UpdateLockedDisplay() {
  SkillTreeModel* model = SkillTreeModel::instance();
  const std::vector<Talent>* list = model ? model->GetTalentListAscending(Branch()) : nullptr;
  if (!list || list->empty()) return;
  Kit::Show(lockedIcon, !model->GetStageReqMet(list->front().thisID, 0));
}

// The branch is activated before Enable announces its selection, so listeners find it already
// active. The disabled layer is the opposite of the branch: shown exactly when the tab is off.
void SkillTreeTabScript::SetObjectsActive(bool active) {
  if (SkillTreeBranchScript* branch = branchScript.Get()) {
    branch->gameObject()->SetActive(active);
    if (active) branch->Enable();
  }
  Kit::Show(disabledTabLayer, !active);
}
