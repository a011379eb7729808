#include "events/challenge/ui/ChallengeAutoplay.h"

#include "battle/stage/StageLogicController.h"
#include "events/challenge/ui/ChallengeTournamentButton.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ui/ChallengePointsStore.h"
#include "tournaments/ui/ChallengeTournamentScreens.h"
#include "ui/PanelModel.h"

SKYREND_SCRIPTED_STRATEGY(ChallengeAutoplay);

std::vector<ScriptedStrategy::Turn> ChallengeAutoplay::Turns() {
  return {
      {900, "challenge", [this] { return ChallengeTurn(); }},
  };
}

std::vector<ScriptedStrategy::Fields> ChallengeAutoplay::ResultFields() const {
  return {
      {2200, "challenge", [this] { return ChallengeFields(); }},
  };
}

bool ChallengeAutoplay::HoldsBattleTaps() const {
  return PanelModel::FindOpenPanel<ChallengeTournamentPanel>() != nullptr;
}

bool ChallengeAutoplay::ChallengeTurn() {
  StageLogicController* stages = StageLogicController::instance();
  ChallengeTournamentModel* model = ChallengeTournamentModel::instance();
  if (!stages || !model) return false;
  const bool inRun = ChallengeTournamentModel::IsInChallengeMode;
  if (inRun) {
    if (challengeEnteredAt_ < 0) {
      challengeEnteredAt_ = Now();
      ++challengeJoins_;
    }
    challengeStage_ = std::max(challengeStage_, stages->currentStage);
  } else if (challengeEnteredAt_ >= 0 && !challengeLeft_) {
    challengeLeft_ = true;
    mainStageAfterChallenge_ = stages->currentStage;
  }
  if (auto* tutorial = OpenPanel<ChallengeTournamentTutorialPanel>()) {
    PressPanelButton(tutorial->button.Get());
    return true;
  }
  if (auto* warning = OpenPanel<ChallengeTournamentEndWarningPanel>()) {
    PressPanelButton(warning->okayButton.Get());
    return true;
  }
  // A refresh, a report or a join under way holds the screen; a reply that never comes lets go.
  if (Blocked() && ++challengeWaitTurns_ <= kMaxWaitTurns) return true;
  challengeWaitTurns_ = 0;
  const bool runDone = inRun && Now() > challengeEnteredAt_ + kChallengeRunSeconds;
  if (auto* panel = OpenPanel<ChallengeTournamentPanel>()) {
    ChallengeTournamentJoinSubPanel* join = panel->joinSubPanel.Get();
    ChallengeTournamentLeaderboardSubPanel* board = panel->leaderboardSubPanel.Get();
    platform::Button* joinButton = join ? join->joinButton.Get() : nullptr;
    platform::Button* warp = board ? board->button.Get() : nullptr;
    // The panel may open after a prestige took the main stage back below the join stage.
    if (!inRun && challengeJoins_ == 0 && stages->currentStage >= kChallengeJoinFromStage && joinButton &&
        joinButton->gameObject()->activeInHierarchy()) {
      mainStageBeforeChallenge_ = stages->currentStage;
      PressPanelButton(joinButton);
      return true;
    }
    if (runDone && warp && warp->gameObject()->activeInHierarchy() &&
        board->buttonState == ChallengeTournamentLeaderboardSubPanel::ButtonState::Warp) {
      PressPanelButton(warp);
      return true;
    }
    // Back in the main game after the end: the prize (with the progression reward) is collected
    // from the leaderboard page, and its points buy a look in the points store.
    if (!inRun && challengeLeft_ && warp && warp->gameObject()->activeInHierarchy() &&
        board->buttonState == ChallengeTournamentLeaderboardSubPanel::ButtonState::Collect) {
      PressPanelButton(warp);
      return true;
    }
    if (!inRun && challengeLeft_ && ChallengeStoreTurn(*panel)) return true;
    PressPanelButton(panel->smallCloseButton.Get());
    return true;
  }
  auto* button = platform::GameObject::FindObjectOfType<ChallengeTournamentButton>(false);
  if (!button || !button->gameObject()->activeInHierarchy()) return false;
  // Joined from a main stage of some height, so the stage the main game comes back to tells.
  const bool wantsJoin = !inRun && challengeJoins_ == 0 && stages->currentStage >= kChallengeJoinFromStage &&
                         ChallengeTournamentButton::IsNewTournament() &&
                         !ChallengeTournamentButton::IsTournamentLocked();
  if (!wantsJoin && !runDone && !WantsChallengeVisitAfterRun(*model)) return false;
  if (!wantsJoin && Now() < challengeVisitAt_) return false;
  challengeVisitAt_ = Now() + 30;
  if (!wantsJoin && !runDone) ++challengeCollectVisits_;
  return PressSideBarButton(*button, button->button.Get());
}

// Once the run is over and the main game is back: a visit while its prize waits, and one more
// for the points store while the points it paid buy a look not bought yet.
bool ChallengeAutoplay::WantsChallengeVisitAfterRun(const ChallengeTournamentModel& model) const {
  if (!challengeLeft_ || ChallengeTournamentModel::IsInChallengeMode || challengeDealBought_) return false;
  const PlayerModel* player = PlayerModel::instance();
  if (player && player->currencies().ChallengePoints > 0) return challengeStoreVisits_ < 3;
  const bool ended = model.UncollectedInfo ||
                     (model.CurrentInfo && model.HasJoinedTournament() && model.CurrentInfo->IsTournamentOver());
  return ended && challengeCollectVisits_ < kMaxCollectVisits;
}

// On the open challenge panel: brings up the points store, buys the cheapest look on offer that
// the points pay for from its panel, and leaves once one is bought or none can be.
bool ChallengeAutoplay::ChallengeStoreTurn(ChallengeTournamentPanel& panel) {
  const PlayerModel* player = PlayerModel::instance();
  const int points = player ? static_cast<int>(player->currencies().ChallengePoints) : 0;
  if (challengeDealBought_ || points <= 0) return false;
  if (auto* product = OpenPanel<ChallengeTournamentPointsProductPanel>()) {
    const bool affordable = product->productInfo && product->productInfo->costAmount <= points;
    if (!affordable) {
      PressPanelButton(product->smallCloseButton.Get());
      return true;
    }
    challengeDealCost_ = product->productInfo->costAmount;
    challengePointsBeforeDeal_ = points;
    PressPanelButton(product->itemBuyButton.Get());
    return true;
  }
  if (challengePointsBeforeDeal_ > 0) {
    // The purchase took the price from the server's balance: the look is the player's.
    if (points <= challengePointsBeforeDeal_ - challengeDealCost_) challengeDealBought_ = true;
    challengePointsBeforeDeal_ = 0;
    return false;
  }
  if (panel.shownPage != ChallengeTournamentPanel::Page::Store) {
    if (challengeStoreVisits_++ >= 3) return false;  // a store that never fills lets go
    PressPanelButton(panel.shopButton.Get());
    return true;
  }
  auto* store = platform::GameObject::FindObjectOfType<ChallengePointsStorePanel>(false);
  ChallengeTournamentPointsProduct* cheapest = nullptr;
  for (size_t i = 0; store && i < store->sections.size(); ++i) {
    ChallengeTournamentPointsProductSection* section = store->sections[i].Get();
    if (!section) continue;
    for (const auto& tileHandle : section->products) {
      ChallengeTournamentPointsProduct* tile = tileHandle.Get();
      if (!tile || !tile->gameObject()->activeInHierarchy() || tile->IsBoughtOut() ||
          !tile->shopProductInfo || tile->shopProductInfo->costAmount > points || !tile->button.Get()) {
        continue;
      }
      if (!cheapest || tile->shopProductInfo->costAmount < cheapest->shopProductInfo->costAmount) cheapest = tile;
    }
  }
  if (!cheapest) {
    // The page fills when the shop's reply comes; a page that stays empty lets go.
    return ++challengeWaitTurns_ <= kMaxWaitTurns;
  }
  challengeWaitTurns_ = 0;
  PressPanelButton(cheapest->button.Get());
  return true;
}

std::string ChallengeAutoplay::ChallengeFields() const {
  return "\"challengeJoins\":" + std::to_string(challengeJoins_) + ",\"challengeStage\":" +
         std::to_string(challengeStage_) + ",\"mainStageBeforeChallenge\":" +
         std::to_string(mainStageBeforeChallenge_) + ",\"mainStageAfterChallenge\":" +
         std::to_string(mainStageAfterChallenge_) + ",";
}
