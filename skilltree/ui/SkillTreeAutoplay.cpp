/*
 * Plays the skill tree for a scripted player, one small step per turn. SkillTreeTurn tries its
 * jobs in a fixed order: tap the pickup, act on an open tree, open the tree when a planned talent
 * is affordable, then see to the build guides. A turn that returns true has claimed its time,
 * while false leaves it to other turns. Because a job spans several turns, its progress lives in
 * members such as confirming_ and guidePending_, and the wait counters and rest times keep an
 * unreachable button from holding up the other turns.
 */
#include "skilltree/ui/SkillTreeAutoplay.h"

#include <algorithm>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerTabScript.h"
#include "skilltree/BuildGuideModel.h"
#include "skilltree/SkillPointDroppedItem.h"
#include "skilltree/SkillTreeController.h"
#include "skilltree/SkillTreeModel.h"
#include "skilltree/SkillTreeUIModel.h"
#include "skilltree/ui/BuildGuideScreens.h"
#include "skilltree/ui/SkillTreeDescriptionBoxScript.h"
#include "skilltree/ui/SkillTreePanelScript.h"
#include "skilltree/ui/SkillTreeViews.h"
#include "ui/HoldableButton.h"
#include "ui/MenuBar.h"
#include "ui/PageSwitcher.h"

SKYREND_SCRIPTED_STRATEGY(SkillTreeAutoplay);

// The callbacks capture this, so the strategy has to outlive the turns it hands out.
std::vector<ScriptedStrategy::Turn> SkillTreeAutoplay::Turns() {
  return {
      {1200, "skill tree", [this] { return SkillTreeTurn(); }},
  };
}

std::vector<ScriptedStrategy::Fields> SkillTreeAutoplay::ResultFields() const {
  return {
      {200, "skill tree", [this] { return SkillTreeFields(); }},
  };
}

void SkillTreeAutoplay::Start() {
  // Points count as collected when they arrive while the pickup's collection is in flight.
  if (PlayerModel* player = PlayerModel::instance()) {
    skillPoints_ =
        player->currencies().SkillPointChangedDelegate.Connect([this](int, int delta, bool) {
          // Spending gives a negative delta and is left out. A gain counts only while serverLock
          // is set, so points from other sources in quiet times are not taken for the pickup's.
          if (delta > 0 && SkillPointDroppedItem::serverLock) skillPointsCollected_ += delta;
        });
  }
}

namespace {

// The talents the player buys, each as far as it goes before the next: the daggers first.
constexpr TalentID kTalentPlan[] = {TalentID::UltraDagger,   TalentID::TapDmg,
                                    TalentID::Transmutation, TalentID::AllHelperDmg,
                                    TalentID::PetDmg,        TalentID::CloneDmg,
                                    TalentID::PetGoldQTE,    TalentID::PetQTE};

}  // namespace

bool SkillTreeAutoplay::SkillTreeTurn() {
  constexpr double kPickupRetrySeconds = 5;
  const double now = Now();
  SkillPointDroppedItem* pickup = SkillPointDroppedItem::instance();
  const platform::Camera* camera = pickup ? CameraDrawing(*pickup->gameObject()) : nullptr;
  // The pickup is tapped when it is idle, no collection is running and it is on screen. The time
  // is stored before the press, so a tap that misses also waits five seconds before the next try.
  if (pickup && pickup->lwfSprite.Current() == SkillPointAnimations::Idle &&
      !SkillPointDroppedItem::serverLock && now - lastPickupTap_ >= kPickupRetrySeconds &&
      OnScreen(camera, pickup->transform()->position())) {
    lastPickupTap_ = now;
    return PressOnScreen(camera, pickup->transform()->position());
  }
  // An open tree comes before the check for points, because it still has to be applied and closed
  // after the last point is spent.
  if (SkillTreePanelScript* panel = PanelFactory::OpenSkillTreePanel()) return TreeScreenTurn(panel);
  SkillTreeModel* tree = SkillTreeModel::instance();
  PlayerModel* player = PlayerModel::instance();
  if (tree && player && player->currencies().skillPoints() > 0) {
    // The tree opens only when a talent of the plan is affordable.
    const SkillTreeUIModel edits;
    // A local edit model answers whether a talent is affordable without the panel being open. One
    // affordable talent is enough; which one to buy is decided again on the open tree.
    for (TalentID id : kTalentPlan) {
      if (edits.CanUpgrade(id)) return OpenSkillTreeTurn();
    }
  }
  // While an applied build still waits for its answer, the guides are left alone.
  if (confirming_) return false;
  return BuildGuideTurn();
}

namespace {

// The pieces of a guide's section the player has collected.
int CollectedPieces(const BuildGuideModel& guides, BuildGuideType type,
                    BuildGuideModel::Section section) {
  // Any section other than Talents is counted as artifacts, so callers may pass only these two.
  return section == BuildGuideModel::Section::Talents ? guides.GetNumCollectedTalentReward(type)
                                                      : guides.GetNumCollectedArtifactReward(type);
}

bool WaitsForCollection(const BuildGuideModel& guides, BuildGuideType type) {
  return guides.GetNumUncollectedTalentReward(type) > 0 ||
         guides.GetNumUncollectedArtifactReward(type) > 0;
}

// An interactable button can still sit under a hidden parent, so the whole hierarchy has to be
// active too.
bool Pressable(const platform::Button* button) {
  return button && button->interactable && button->gameObject()->activeInHierarchy();
}

}  // namespace

// The guides' new talent and artifact sections, collected as a person does: the HUD's guide
// button opens the guides, a guide's tab shows its page, its section's collect button pays.
bool SkillTreeAutoplay::BuildGuideTurn() {
  BuildGuideModel* guides = BuildGuideModel::instance();
  if (guides == nullptr) return false;
  // A collect is settled when the model is no longer collecting that section. Success is read from
  // the piece count: 2 before and 4 after adds one reward, while an unchanged count adds none and
  // leaves the button free for another try.
  if (guidePending_ && !guides->IsCollecting(guidePendingType_, guidePendingSection_)) {
    guidePending_ = false;
    if (CollectedPieces(*guides, guidePendingType_, guidePendingSection_) > guidePendingBefore_) {
      ++buildGuideRewards_;
    }
  }
  if (auto* panel = OpenPanel<BuildGuidePanelScript>()) {
    guideOpenTries_ = 0;
    if (guidePending_) return true;  // its reply comes first
    const BuildGuideType shown = panel->GetBuildGuideTypeFromPageSwitcher();
    const PageSwitcher* switcher = panel->pageSwitcher.Get();
    const platform::GameObject* page = switcher ? switcher->ActivePage() : nullptr;
    const auto* group = page ? page->GetComponent<BuildGuideGroupScript>() : nullptr;
    // Counts the turns spent on open guides without a pending reply. Past the limit the search is
    // skipped and the panel is closed, so a button that does not react cannot keep it open.
    if (group && ++guidePanelTurns_ <= kMaxWaitTurns) {
      for (const auto& handle : {group->talentSection, group->artifactSection}) {
        const BuildGuideSectionScript* section = handle.Get();
        using Type = BuildGuideSectionScript::BuildGuideSectionType;
        const Type type = section ? section->buildGuideSection : Type::None;
        // Equipment and None map to no model section and are skipped below, so equipment rewards
        // are not collected here.
        const std::optional<BuildGuideModel::Section> modelSection =
            type == Type::Talent     ? std::optional(BuildGuideModel::Section::Talents)
            : type == Type::Artifact ? std::optional(BuildGuideModel::Section::Artifacts)
                                     : std::nullopt;
        platform::Button* collect = section ? section->collectButton.Get() : nullptr;
        if (!modelSection || !Pressable(collect)) continue;
        // The guide, section and old count are stored before the press, so the later comparison
        // does not see pieces that this press has already added.
        guidePending_ = true;
        guidePendingType_ = shown;
        guidePendingSection_ = *modelSection;
        guidePendingBefore_ = CollectedPieces(*guides, shown, *modelSection);
        PressPanelButton(collect);
        return true;
      }
      // Reached when the shown page has nothing to press. A tab is pressed only if its guide still
      // has talents or artifacts to collect; the next turn then finds that page active.
      for (const BuildGuideTabScript* tab : panel->gameObject()->GetComponentsInChildren<BuildGuideTabScript>()) {
        if (tab->buildGuideType == shown || !WaitsForCollection(*guides, tab->buildGuideType)) continue;
        auto* button = tab->gameObject()->GetComponent<platform::Button>();
        if (!Pressable(button)) continue;
        PressPanelButton(button);
        return true;
      }
    }
    guidePanelTurns_ = 0;
    // The big close button is tried only when the press on the small one reports failure.
    PressButton(HudCamera(), panel->smallCloseButton.Get()) ||
        PressButton(HudCamera(), panel->bigCloseButton.Get());
    return true;
  }
  if (Now() < guideRestUntil_) return false;
  const std::vector<BuildGuideInfo>& all = guides->BuildGuides();
  if (std::none_of(all.begin(), all.end(), [&](const BuildGuideInfo& guide) {
        return WaitsForCollection(*guides, guide.buildGuideType);
      })) {
    return false;
  }
  auto* hudButton = platform::GameObject::FindObjectOfType<BuildGuideButtonScript>();
  platform::Button* button = hudButton ? hudButton->guideButton.Get() : nullptr;
  if (button == nullptr || !hudButton->shown) return false;
  if (++guideOpenTries_ > kMaxWaitTurns) {
    // The button stayed out of reach, or the guides never came: the other turns go first.
    constexpr double kGuideRestSeconds = 60;
    guideOpenTries_ = 0;
    guideRestUntil_ = Now() + kGuideRestSeconds;
    return false;
  }
  // The guides open on the server's answer; the turns between wait for it.
  if (guideOpenTries_ == 1) PressButton(HudCamera(), button);
  return true;
}

// The tree opens with the player tab's button.
bool SkillTreeAutoplay::OpenSkillTreeTurn() {
  MenuBar* menu = MenuBar::instance();
  if (menu == nullptr) return false;
  if (Now() < treeRestUntil_) return false;
  if (++treeOpenTries_ > kMaxWaitTurns) {
    // The button stayed out of reach: the other turns go first for a while.
    constexpr double kTreeRestSeconds = 60;
    treeOpenTries_ = 0;
    treeRestUntil_ = Now() + kTreeRestSeconds;
    return false;
  }
  // Until the player tab is open the turn is claimed without touching the tree's button.
  // BringIntoView may also need several turns to scroll, and the press waits until it reports
  // true.
  if (!OpenTab(Tab::TabPlayer, menu->tab1TabButton.Get())) return true;
  auto* tab = platform::GameObject::FindObjectOfType<PlayerTabScript>();
  platform::Button* button = tab ? tab->skillTreeButton.Get() : nullptr;
  if (button != nullptr && BringIntoView(TabList(Tab::TabPlayer), button->transform())) {
    PressOnScreen(HudCamera(), button->transform()->position());
  }
  return true;
}

// One press per turn on the open tree: the plan's next affordable talent is selected (its tab
// first) and upgraded; then the build is applied and, once the server has answered, the screen
// closed.
bool SkillTreeAutoplay::TreeScreenTurn(SkillTreePanelScript* panel) {
  // The tree is open, so the count of failed openings starts afresh for the next visit.
  treeOpenTries_ = 0;
  SkillTreeUIModel* edits = panel->SkillTreeUIObject();
  SkillTreeModel* tree = SkillTreeModel::instance();
  if (edits == nullptr || tree == nullptr || !panel->isLoadComplete()) return true;
  if (confirming_) {
    // When the answer does not come in time the wait is dropped. Changes that are still pending
    // are then applied again on a later turn.
    if (++applyWaitTurns_ > kMaxWaitTurns) confirming_ = false;
    return true;
  }
  for (TalentID id : kTalentPlan) {
    if (!edits->CanUpgrade(id)) continue;
    SkillTreeTabScript* tab = panel->TabOf(tree->GetBranchType(id));
    SkillTreeBranchScript* branch = tab ? tab->branchScript.Get() : nullptr;
    SkillTreeTalentItemScript* item = branch ? branch->ItemOf(id) : nullptr;
    SkillTreeDescriptionBoxScript* box = panel->descriptionBox.Get();
    // A talent whose item cannot be found is passed over, so it does not block the rest of the
    // plan.
    if (item == nullptr || box == nullptr) continue;
    // Buying takes up to three turns: open the branch's tab, select the talent, press upgrade.
    // Each turn starts over from what is on screen, so after an upgrade the same talent is raised
    // again while it stays affordable.
    if (panel->currentTab.Get() != tab) {
      PressPanelButton(tab->button.Get());
    } else if (box->Shown() == nullptr || box->Shown()->thisID != id) {
      PressPanelButton(item->button.Get());
    } else if (HoldableButton* upgrade = box->upgradeButton.Get()) {
      PressPanelButton(upgrade->gameObject()->GetComponent<platform::Button>());
    }
    return true;
  }
  if (edits->HasPendingChanges()) {
    confirming_ = true;
    applyWaitTurns_ = 0;
    // The listener is connected before apply is pressed, so an immediate answer is not missed. Its
    // flag is ignored: success and failure both end the wait.
    treeFinalized_ = edits->SkillTreeFinalizedDelegate.Connect([this](bool) { confirming_ = false; });
    PressPanelButton(panel->applyButton.Get());
    return true;
  }
  treeFinalized_.Disconnect();
  PressPanelButton(panel->smallCloseButton.Get());
  return true;
}

std::string SkillTreeAutoplay::SkillTreeFields() const {
  int levels = 0;
  int unlocked = 0;
  if (const SkillTreeModel* tree = SkillTreeModel::instance()) {
    for (TalentID id : tree->GetParsedActiveTalentIds()) {
      levels += tree->GetTalentLevel(id);
      // The bool adds 1 for an unlocked talent and 0 otherwise.
      unlocked += tree->IsTalentUnlocked(id);
    }
  }
  // A fragment of a JSON object, not a whole one: the trailing comma lets further fields follow it
  // directly.
  return "\"skillPointsCollected\":" + std::to_string(skillPointsCollected_) +
         ",\"talentLevels\":" + std::to_string(levels) +
         ",\"talentsUnlocked\":" + std::to_string(unlocked) +
         ",\"buildGuideRewards\":" + std::to_string(buildGuideRewards_) + ",";
}
