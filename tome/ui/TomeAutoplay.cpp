#include "tome/ui/TomeAutoplay.h"

#include <algorithm>

#include "heroes/HelperTabScript.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "server/ServerVarsModel.h"
#include "tome/GorakCardModel.h"
#include "tome/GorakGachaModel.h"
#include "tome/GorakResearchModel.h"
#include "tome/GorakSoulsModel.h"
#include "tome/ui/TomeScreens.h"
#include "tutorials/TutorialModel.h"
#include "ui/MenuBar.h"

SKYREND_SCRIPTED_STRATEGY(TomeAutoplay);

std::vector<ScriptedStrategy::Turn> TomeAutoplay::Turns() {
  return {
      {1500, "tome", [this] { return TomeTurn(); }},
  };
}

std::vector<ScriptedStrategy::Fields> TomeAutoplay::ResultFields() const {
  return {
      {600, "tome", [this] { return TomeFields(); }},
  };
}

namespace {

// The largest summon amount the souls pay, or 0.
int LargestSoulSummon() {
  int best = 0;
  for (int i = 0; i < static_cast<int>(ServerVarsModel::summonAmounts.size()); ++i) {
    const int amount = GorakGachaSubPanel::GetSummonAmount(i);
    const GorakSoulsModel* souls = GorakSoulsModel::instance();
    if (souls && static_cast<long long>(souls->GorakSouls()) >=
                     static_cast<long long>(amount) * ServerVarsModel::gorakCardSoulsCost) {
      best = std::max(best, amount);
    }
  }
  return best;
}

int SummonButtonOf(int amount) {
  for (int i = 0; i < static_cast<int>(ServerVarsModel::summonAmounts.size()); ++i) {
    if (GorakGachaSubPanel::GetSummonAmount(i) == amount) return i;
  }
  return -1;
}

// Whether `points` raise a research node a level: one below its top level, costing no more than
// the points, whose prerequisites are all at their top, as the research page tells it.
bool PointsRaiseANode(int points) {
  const GorakResearchModel* tree = GorakResearchModel::instance();
  if (tree == nullptr || points <= 0) return false;
  for (int id : tree->researchOrder) {
    const GorakResearchInfo* info = tree->GetResearchInfo(id);
    if (!info || tree->GetResearchLevel(id) >= info->MaxLevel) continue;
    if (points < info->ResearchPointsPerLevel) continue;
    const std::vector<int>& needs = info->RequiredResearchID;
    const bool open = std::all_of(needs.begin(), needs.end(), [tree](int need) {
      const GorakResearchInfo* required = tree->GetResearchInfo(need);
      return required && tree->GetResearchLevel(need) >= required->MaxLevel;
    });
    if (open) return true;
  }
  return false;
}

}  // namespace

bool TomeAutoplay::TomeTurn() {
  GorakSoulsModel* souls = GorakSoulsModel::instance();
  GorakCardModel* cards = GorakCardModel::instance();
  PlayerModel* player = PlayerModel::instance();
  if (!souls || !cards || !player || !souls->IsFeatureEnabled()) return false;
  // The tome's tutorials lead through it by their fingers, the tutorials' turn. While one runs
  // in the open tome the later turns wait as well, as a player watching its summon would: a
  // press of theirs elsewhere closed the tome mid-way and ended the tutorial.
  if (TutorialModel* tutorials = TutorialModel::instance()) {
    for (TutorialID id : {TutorialID::GorakGacha, TutorialID::GorakResearch}) {
      if (tutorials->GetTutorialStatus(id) != TutorialStatus::Active) continue;
      if (GorakCardPanel::OpenPanel() == nullptr) return false;
      // The summoned cards go on with a tap on their screen, as a person taps to continue; so
      // do the tutorial's words over the tome. Both are drawn over it and take the touch.
      if (auto* cards = platform::GameObject::FindObjectOfType<MultiAnimationScreen>(false);
          cards && !cards->HasEnded()) {
        PressButton(HudCamera(), cards->darkScreen.Get());
      } else if (platform::GameObject* dark = tutorials->darkScreen.Get();
                 dark && dark->activeInHierarchy() && tutorials->IsTapToContinueArmed()) {
        platform::Button* tap = tutorials->darkScreenFocusButton.Get();
        PressButton(HudCamera(), tap ? tap : tutorials->darkScreenButton.Get());
      }
      return ++tomeTutorialTurns_ <= kMaxWaitTurns * 4;
    }
  }
  tomeTutorialTurns_ = 0;
  // A card's info, opened by a tutorial: read, and closed.
  if (auto* info = OpenPanel<GorakCardInfoPanel>()) {
    PressPanelButton(info->smallCloseButton.Get());
    return true;
  }
  const int researchPoints = player->currencies().gorakResearchPoints();
  GorakCardPanel* tome = GorakCardPanel::OpenPanel();
  if (tome == nullptr) {
    if (OpenPanel<GorakCardUpgradeSummaryPanel>() || cards->isPullingFromServer) return false;
    // Research points bring the tome up only when they raise a node, as for a person saving for
    // a level: one point with every open node costing two opened and closed it every other turn
    // for hours.
    const bool wanted =
        LargestSoulSummon() > 0 || cards->CanUpgradeAny() || PointsRaiseANode(researchPoints);
    const double now = Now();
    if (!wanted || now < tomeRestUntil_) return false;
    // The tome button sits on the heroes tab.
    MenuBar* menu = MenuBar::instance();
    if (menu == nullptr || !OpenTab(Tab::TabHelper, menu->tab2TabButton.Get())) return menu != nullptr;
    HelperTabScript* heroes = HelperTabScript::instance();
    platform::GameObject* slot = heroes ? heroes->GorakTomeButton() : nullptr;
    auto* button = slot ? slot->GetComponentInChildren<GorakCardPanelButton>(true) : nullptr;
    if (button == nullptr) return false;
    // The button heads the heroes' list, which buying heroes scrolls away from.
    if (!BringIntoView(TabList(Tab::TabHelper), button->transform())) return true;
    tomeWaitTurns_ = 0;
    tomeUpgradeAsked_ = false;
    if (PressButton(HudCamera(), button->button.Get())) {
      ++tomeOpens_;
      return true;
    }
    // Left to rest, so that the spells' turn closing the list and this one opening it again
    // do not take every turn between them.
    constexpr double kTomeRestSeconds = 60;
    tomeRestUntil_ = now + kTomeRestSeconds;
    return false;
  }
  // One press a turn, each step waiting for the server's answer.
  GorakGachaSubPanel* summon = tome->GachaSubPanel();
  GorakResearchSubPanel* research = tome->ResearchSubPanel();
  if ((summon && summon->summoning) || (research && research->isApplying)) {
    if (++tomeWaitTurns_ <= kMaxWaitTurns) return true;
  }
  tomeWaitTurns_ = 0;
  if (PanelScript* ask = research ? research->applyConfirm.Get() : nullptr; ask && !ask->markForDestroy) {
    PressPanelButton(ask->yesButton.Get());
    return true;
  }
  if (GorakCardUpgradeSummaryPanel* summary = OpenPanel<GorakCardUpgradeSummaryPanel>()) {
    PressPanelButton(summary->smallCloseButton.Get());
    return true;
  }
  GorakGachaModel* gacha = GorakGachaModel::instance();
  if (const int amount = LargestSoulSummon(); amount > 0 && summon && gacha) {
    if (tome->SelectedIndex() != GorakCardPanel::GORAK_GACHA_TAB) {
      PressPanelButton(tome->GetTabButton(GorakCardPanel::GORAK_GACHA_TAB));
      return true;
    }
    // One fast automatic chain: it repeats by itself while the souls pay.
    if (!gacha->UseFastSummon) gacha->SetFastSummon(true);
    if (!gacha->IsAutoSummon) gacha->SetAutoSummon(true);
    const int index = SummonButtonOf(amount);
    if (index >= 0 && index < static_cast<int>(summon->summonButtons.size())) {
      PressPanelButton(summon->summonButtons[static_cast<size_t>(index)].Get());
    }
    return true;
  }
  if (cards->CanUpgradeAny() && !tomeUpgradeAsked_) {
    if (tome->SelectedIndex() != GorakCardPanel::GORAK_COLLECTION_TAB) {
      PressPanelButton(tome->GetTabButton(GorakCardPanel::GORAK_COLLECTION_TAB));
      return true;
    }
    GorakCardCollectionSubpanel* collection = tome->CollectionSubPanel();
    if (collection) PressPanelButton(collection->upgradeAllButton.Get());
    tomeUpgradeAsked_ = true;
    return true;
  }
  if (research && (researchPoints > 0 || research->HasUncommittedLevels())) {
    if (tome->SelectedIndex() != GorakCardPanel::GORAK_RESEARCH_TAB) {
      PressPanelButton(tome->GetTabButton(GorakCardPanel::GORAK_RESEARCH_TAB));
      return true;
    }
    // The first node the points raise, in the tree's order. Each selection refreshes the whole
    // tree, and the last one decides what it shows: only the node raised is selected, or the
    // last of the order when none is (as a walk through the order leaves it). A last one
    // without info keeps the texts of the one before, so the walk is made then.
    if (GorakResearchModel* tree = GorakResearchModel::instance(); tree && !tree->researchOrder.empty()) {
      const std::vector<int>& order = tree->researchOrder;
      const auto raised = std::find_if(order.begin(), order.end(), [research](int id) {
        return !research->IsIncreaseLimitReachedFor(id);
      });
      if (raised != order.end()) {
        research->SetSelectedNode(*raised);
        PressPanelButton(research->incrementButton.Get());
        return true;
      }
      if (research->Node(order.back()) && tree->GetResearchInfo(order.back())) {
        research->SetSelectedNode(order.back());
      } else {
        for (int id : order) research->SetSelectedNode(id);
      }
    }
    if (research->HasUncommittedLevels()) {
      PressPanelButton(research->applyButton.Get());
      return true;
    }
  }
  if (gacha && gacha->IsAutoSummon) gacha->SetAutoSummon(false);
  PressPanelButton(tome->smallCloseButton.Get());
  return true;
}

std::string TomeAutoplay::TomeFields() const {
  const GorakSoulsModel* souls = GorakSoulsModel::instance();
  const GorakGachaModel* gacha = GorakGachaModel::instance();
  const GorakCardModel* cards = GorakCardModel::instance();
  const GorakResearchModel* research = GorakResearchModel::instance();
  return "\"gorakSouls\":" + std::to_string(souls ? souls->GorakSouls() : 0) +
         ",\"summons\":" + std::to_string(gacha ? gacha->NumSummons : 0) +
         ",\"summonLevel\":" + std::to_string(gacha ? gacha->SummonLevel : 0) +
         ",\"cardsDiscovered\":" + std::to_string(cards ? cards->GetDiscoveredCount() : 0) +
         ",\"cardLevels\":" + std::to_string(cards ? cards->GetTotalCardsLevel() : 0) +
         ",\"researchLevels\":" + std::to_string(research ? research->GetTotalResearchLevels() : 0) +
         ",\"tomeOpens\":" + std::to_string(tomeOpens_) + ",";
}
