#include "events/seasons/ui/SeasonsAutoplay.h"

#include <algorithm>

#include "events/seasons/EndgameModel.h"
#include "events/seasons/QuestsMinigameModel.h"
#include "events/seasons/ScheduledEventModel.h"
#include "events/seasons/ui/EndgameScreens.h"
#include "events/seasons/ui/MinigameScreens.h"
#include "events/seasons/ui/SeasonScreens.h"
#include "events/seasons/ui/SideBar.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "ui/autoplay/ScriptedPlayerHooks.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "ui/PanelModel.h"

SKYREND_SCRIPTED_STRATEGY(SeasonsAutoplay);

namespace {

// An ended season's rewards still wait: the run prestiges anyway, as it set out to.
const bool kPrestigeQuestionAnswered = [] {
  ScriptedPlayerHooks::Get().answerPrestigeQuestion = [](ScriptedPlayer& player) {
    auto* ask = ScriptedPlayer::OpenPanel<EndgamePrestigeConfirmationPanel>();
    if (ask == nullptr) return false;
    player.PressPanelButton(ask->yesButton.Get());
    return true;
  };
  return true;
}();

}  // namespace

std::vector<ScriptedStrategy::Turn> SeasonsAutoplay::Turns() {
  return {
      {1900, "seasons", [this] { return SeasonsTurn(); }},
  };
}

std::vector<ScriptedStrategy::Fields> SeasonsAutoplay::ResultFields() const {
  return {
      {1000, "seasons", [this] { return SeasonFields(); }},
  };
}

void SeasonsAutoplay::NewFrame() { raceScoreSeen_ = std::max(raceScoreSeen_, RaceScoreShown()); }

int SeasonsAutoplay::RaceScoreShown() {
  int race = 0;
  for (MinigameType type : {MinigameType::ClanPrestigeRace, MinigameType::SoloPrestigeRace}) {
    const PrestigeRaceRules* rules = RaceRules(type);
    if (rules && rules->MyLeaderboardInfo) race = std::max(race, rules->MyLeaderboardInfo->Score);
  }
  return race;
}

bool SeasonsAutoplay::SeasonsTurn() {
  if (!seasonScoreReported_.IsConnected()) {
    if (EndgameModel* endgame = EndgameModel::instance()) {
      seasonScoreReported_ =
          endgame->OnProgressReported.Connect([this](int) { ++seasonScoresSubmitted_; });
    }
  }
  auto* bar = platform::GameObject::FindObjectOfType<PrescheduledSideBarScript>(false);
  if (bar == nullptr || bar->GetActiveButtonsCount() == 0) return false;
  // The bar and its panels stand on the HUD, away from the screen while a raid fight is on.
  if (!HudInSight()) return false;
  if (auto* open = platform::GameObject::FindObjectOfType<ScheduledBonusEventPanel>(false)) {
    bonusPanelSeen_ = true;
    PressPanelButton(open->smallCloseButton.Get());
    return true;
  }
  // A slide under way ends before the arrow is pressed again.
  if (bar->IsSliding()) return true;
  // Opened once, by a press that lands (another panel may cover the arrow).
  if (!sideBarOpened_ && bar->GetActiveButtonsCount() > 1) {
    sideBarOpened_ = PressButton(HudCamera(), bar->sliderButton.Get());
    return true;
  }
  if (MinigamesTurn()) return true;
  ScheduledEventModel* scheduled = ScheduledEventModel::instance();
  if (bonusPanelSeen_ || !scheduled || !scheduled->IsEventActiveAndRunning()) return false;
  auto* button = platform::GameObject::FindObjectOfType<ScheduledEventButtonScript>(false);
  if (button == nullptr || button->Collapsed) return false;
  PressPanelButton(button->button.Get());
  bonusPanelSeen_ = true;
  return true;
}

// The quests panel: one collect at a time, then the exchange grid, where the first deal the
// balance covers is opened; closed when neither is left.
bool SeasonsAutoplay::QuestsPanelTurn(QuestsMinigamePanel* panel) {
  if (questCollectPending_ && ++minigameWaitTurns_ < kMaxWaitTurns) return true;
  questCollectPending_ = false;
  QuestsMinigameModel* quests = QuestsMinigameModel::instance();
  for (const auto& handle : panel->rows) {
    QuestListItem* row = handle.Get();
    if (row == nullptr || quests == nullptr) continue;
    auto it = quests->ActiveQuestsByID.find(row->questId);
    if (it == quests->ActiveQuestsByID.end() || !it->second.CanCollect()) continue;
    // One try a quest a visit: the server may count less than the device and refuse it.
    if (!questsTried_.insert(row->questId).second) continue;
    questCollectPending_ = true;
    minigameWaitTurns_ = 0;
    PressPanelButton(row->collectButton.Get());
    return true;
  }
  MinigameShopSubpanel* grid = panel->shop.Get();
  if (grid && !grid->gameObject()->activeSelf() && !shopVisited_) {
    // A collect's reward screen may take the press: it is tapped away, and the tab pressed again.
    if (PressButton(HudCamera(), panel->shopTabButton.Get()) ||
        ++minigameWaitTurns_ >= kMaxWaitTurns) {
      shopVisited_ = true;
      minigameWaitTurns_ = 0;
    }
    return true;
  }
  MinigamesModel* minigames = MinigamesModel::instance();
  if (grid && grid->gameObject()->activeSelf() && minigames) {
    if (!grid->shown && ++minigameWaitTurns_ < kMaxWaitTurns) return true;  // the refresh
    for (const auto& handle : grid->cells) {
      MinigameShopListItem* cell = handle.Get();
      if (cell && !cell->empty && minigames->CanPurchase(MinigameType::Quest, cell->itemInfo)) {
        PressPanelButton(cell->button.Get());
        return true;
      }
    }
  }
  shopVisited_ = false;
  questsTried_.clear();
  questsVisitedAt_ = ZVTime::currentTimeUTC();
  PressPanelButton(panel->smallCloseButton.Get());
  return true;
}

bool SeasonsAutoplay::MinigamesTurn() {
  if (!questsUpdated_.IsConnected()) {
    if (QuestsMinigameModel* quests = QuestsMinigameModel::instance()) {
      questsUpdated_ = quests->QuestsUpdatedEvent.Connect([this] { questCollectPending_ = false; });
    }
  }
  MinigamesModel* minigames = MinigamesModel::instance();
  if (auto* info = OpenPanel<MinigameShopInfoPanel>()) {
    // The purchase's reply closes the panel, whatever it says.
    if (shopBuyPending_ && ++minigameWaitTurns_ < kMaxWaitTurns) return true;
    const int most = minigames ? minigames->GetMaxPurchaseable(info->minigameType, info->itemInfo) : 0;
    if (shopBuyPending_ || most < 1) {
      PressPanelButton(info->smallCloseButton.Get());
    } else if (info->buyAmount < most) {
      PressPanelButton(info->maxButton.Get());
    } else {
      shopBuyPending_ = true;
      minigameWaitTurns_ = 0;
      PressPanelButton(info->buyButton.Get());
    }
    return true;
  }
  shopBuyPending_ = false;
  if (auto* panel = OpenPanel<QuestsMinigamePanel>()) return QuestsPanelTurn(panel);
  if (auto* race = OpenPanel<PrestigeRaceMinigamePanel>()) {
    racesVisitedAt_ = ZVTime::currentTimeUTC();
    PressPanelButton(race->smallCloseButton.Get());
    return true;
  }
  // A visit every ten minutes, each through its side-bar button; the quests also a few seconds
  // after the last visit once one can be collected, as the button's badge shows. The server
  // bounds a report by the minigame's running time, so a run faster than the clock must come
  // back: a visit at the start alone may find nothing done.
  const DateTime now = ZVTime::currentTimeUTC();
  auto due = [now](DateTime last) { return last == DateTime::MinValue || now > last.AddMinutes(10); };
  const QuestsMinigameModel* quests = QuestsMinigameModel::instance();
  const bool questReady = quests && quests->CanCollectAnyQuest() &&
                          now > questsVisitedAt_.AddSeconds(3);
  auto press = [this](MinigameButton* button) {
    if (button == nullptr || button->Collapsed) return false;
    PressPanelButton(button->button.Get());
    return true;
  };
  if ((due(questsVisitedAt_) || questReady) &&
      press(platform::GameObject::FindObjectOfType<QuestMinigamesButton>(false))) {
    questsVisitedAt_ = now;
    return true;
  }
  if (due(racesVisitedAt_) &&
      (press(platform::GameObject::FindObjectOfType<SoloPrestigeRaceMinigameButton>(false)) ||
       press(platform::GameObject::FindObjectOfType<ClanPrestigeRaceMinigameButton>(false)))) {
    racesVisitedAt_ = now;
    return true;
  }
  return false;
}

std::string SeasonsAutoplay::SeasonFields() const {
  const ScheduledEventModel* scheduled = ScheduledEventModel::instance();
  const EndgameModel* endgame = EndgameModel::instance();
  const QuestsMinigameModel* quests = QuestsMinigameModel::instance();
  const MinigamesModel* minigames = MinigamesModel::instance();
  const int race = std::max(raceScoreSeen_, RaceScoreShown());
  return "\"scheduledEventUses\":" + std::to_string(scheduled ? scheduled->CurrentEventUses : 0) +
         ",\"endgameSeason\":" + std::to_string(endgame ? endgame->ActiveSeasonID : -1) +
         ",\"seasonScoresSubmitted\":" + std::to_string(seasonScoresSubmitted_) +
         ",\"questsCollected\":" + std::to_string(quests ? quests->questsCollected : 0) +
         ",\"questKindsCollected\":" +
         std::to_string(quests ? quests->kindsCollected.size() : 0) +
         ",\"questCurrencySpent\":" + std::to_string(minigames ? minigames->questCurrencySpent : 0) +
         ",\"raceCurrency\":" + std::to_string(race) + ",";
}
