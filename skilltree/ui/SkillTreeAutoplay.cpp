#include "skilltree/ui/SkillTreeAutoplay.h"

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
#include "skilltree/ui/SkillTreeDescriptionBoxScript.h"
#include "skilltree/ui/SkillTreePanelScript.h"
#include "skilltree/ui/SkillTreeViews.h"
#include "ui/HoldableButton.h"
#include "ui/MenuBar.h"

SKYREND_SCRIPTED_STRATEGY(SkillTreeAutoplay);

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
  if (pickup && pickup->lwfSprite.Current() == SkillPointAnimations::Idle &&
      !SkillPointDroppedItem::serverLock && now - lastPickupTap_ >= kPickupRetrySeconds) {
    lastPickupTap_ = now;
    return PressOnScreen(platform::Camera::main(), pickup->transform()->position());
  }
  if (SkillTreePanelScript* panel = PanelFactory::OpenSkillTreePanel()) return TreeScreenTurn(panel);
  SkillTreeModel* tree = SkillTreeModel::instance();
  PlayerModel* player = PlayerModel::instance();
  if (tree && player && player->currencies().skillPoints() > 0) {
    // The tree opens only when a talent of the plan is affordable.
    const SkillTreeUIModel edits;
    for (TalentID id : kTalentPlan) {
      if (edits.CanUpgrade(id)) return OpenSkillTreeTurn();
    }
  }
  BuildGuideModel* guides = BuildGuideModel::instance();
  if (guides == nullptr || confirming_) return false;
  for (const BuildGuideInfo& guide : guides->BuildGuides()) {
    for (BuildGuideModel::Section section :
         {BuildGuideModel::Section::Talents, BuildGuideModel::Section::Artifacts}) {
      if (guides->CollectSection(guide.buildGuideType, section, [this](bool paid) {
            if (paid) ++buildGuideRewards_;
          })) {
        return true;
      }
    }
  }
  return false;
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
  treeOpenTries_ = 0;
  SkillTreeUIModel* edits = panel->SkillTreeUIObject();
  SkillTreeModel* tree = SkillTreeModel::instance();
  if (edits == nullptr || tree == nullptr || !panel->isLoadComplete()) return true;
  if (confirming_) {
    if (++applyWaitTurns_ > kMaxWaitTurns) confirming_ = false;
    return true;
  }
  for (TalentID id : kTalentPlan) {
    if (!edits->CanUpgrade(id)) continue;
    SkillTreeTabScript* tab = panel->TabOf(tree->GetBranchType(id));
    SkillTreeBranchScript* branch = tab ? tab->branchScript.Get() : nullptr;
    SkillTreeTalentItemScript* item = branch ? branch->ItemOf(id) : nullptr;
    SkillTreeDescriptionBoxScript* box = panel->descriptionBox.Get();
    if (item == nullptr || box == nullptr) continue;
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
      unlocked += tree->IsTalentUnlocked(id);
    }
  }
  return "\"skillPointsCollected\":" + std::to_string(skillPointsCollected_) +
         ",\"talentLevels\":" + std::to_string(levels) +
         ",\"talentsUnlocked\":" + std::to_string(unlocked) +
         ",\"buildGuideRewards\":" + std::to_string(buildGuideRewards_) + ",";
}
