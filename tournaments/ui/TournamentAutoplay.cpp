#include "tournaments/ui/TournamentAutoplay.h"

#include "artifacts/ui/PrestigeAutoplay.h"
#include "battle/stage/StageLogicController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/HonourModel.h"
#include "tournaments/TournamentModel.h"
#include "tournaments/ui/TournamentScreens.h"
#include "ui/HUD.h"
#include "ui/autoplay/ScriptedPlayerHooks.h"

SKYREND_SCRIPTED_STRATEGY(TournamentAutoplay);

namespace {

const bool kTournamentInfoClosed = [] {
  ScriptedPlayerHooks::Get().closeTournamentInfo = [](ScriptedPlayer& player) {
    auto* info = ScriptedPlayer::OpenPanel<TournamentInfoPanelScript>();
    if (info == nullptr) return false;
    player.PressPanelButton(info->smallCloseButton.Get());
    return true;
  };
  return true;
}();

}  // namespace

std::vector<ScriptedStrategy::Turn> TournamentAutoplay::Turns() {
  return {
      {1000, "tournament", [this] { return TournamentTurn(); }},
  };
}

std::vector<ScriptedStrategy::Fields> TournamentAutoplay::ResultFields() const {
  return {
      {2300, "tournament", [this] { return TournamentFields(); }},
  };
}

PrestigeAutoplay& TournamentAutoplay::Prestige() const { return *player().Strategy<PrestigeAutoplay>(); }

bool TournamentAutoplay::TournamentTurn() {
  TournamentModel* model = TournamentModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  if (!model || !stages || ChallengeTournamentModel::IsInChallengeMode) return false;
  if (!tournamentCollected_.IsConnected()) {
    tournamentCollected_ = model->CollectRewardDelegate.Connect([this] {
      tournamentRank_ = tournamentCollectRank_;
      platform::LogInfo("autoplay", "tournament prize of rank " + std::to_string(tournamentRank_) +
                                        " collected at " + std::to_string(Now() - StartTime()) + " s");
    });
  }
  // A join is counted once the server has seated the player, whoever pressed for it (the
  // tournament's tutorial leads through the same screens).
  if (model->IsTournamentParticipant() && model->currentTournament &&
      model->currentTournament->tournamentID != tournamentJoinedId_) {
    tournamentJoinedId_ = model->currentTournament->tournamentID;
    ++tournamentsJoined_;
    tournamentJoinTries_ = 0;
    tournamentCollectVisits_ = 0;
    platform::LogInfo("autoplay", "tournament " + tournamentJoinedId_ + " joined at " +
                                      std::to_string(Now() - StartTime()) + " s");
  }
  const bool wantsJoin = model->CanJoin() && TournamentButton::IsFeatureUnlocked() &&
                         stages->currentStage >= kTournamentJoinFromStage &&
                         Prestige().prestigeStep_ == PrestigeStep::Idle;
  const bool ended = model->currentTournament && model->tournamentStatus == TournamentStatus::Ended;
  // The prestige screen of the join: its yes is the join.
  if (auto* prestige = OpenPanel<PrestigePanelScript>();
      prestige && prestige->panelType == PrestigePanelType::JoinTournament) {
    if (Blocked() && ++tournamentWaitTurns_ <= kMaxWaitTurns) return true;
    tournamentWaitTurns_ = 0;
    // A refused join leaves the screen open: a few tries, then it goes.
    const bool tryJoin = wantsJoin && tournamentJoinTries_++ < 3;
    PressPanelButton(tryJoin ? prestige->yesButton.Get() : prestige->smallCloseButton.Get());
    return true;
  }
  if (auto* join = OpenPanel<TournamentJoinPanelScript>()) {
    platform::Button* button = join->joinButton.Get();
    const bool shown = button && button->gameObject()->activeInHierarchy();
    PressPanelButton(wantsJoin && shown ? button : join->smallCloseButton.Get());
    return true;
  }
  if (auto* board = OpenPanel<TournamentLeaderboardPanelScript>()) {
    // The forced report and the board's download hold the screen; a reply that never comes
    // lets go.
    if (Blocked() && ++tournamentWaitTurns_ <= kMaxWaitTurns) return true;
    tournamentWaitTurns_ = 0;
    platform::Button* collect = board->collectButton.Get();
    if (ended && collect && collect->interactable && collect->gameObject()->activeInHierarchy()) {
      tournamentCollectRank_ = model->GetCurrentRank();
      PressPanelButton(collect);
      return true;
    }
    PressPanelButton(board->smallCloseButton.Get());
    return true;
  }
  // After the end the board is visited now and then until the results are in and the prize is
  // paid; a prize that cannot be collected lets go.
  const bool wantsCollect =
      ended && model->IsTournamentParticipant() && tournamentCollectVisits_ < kMaxCollectVisits;
  if ((!wantsJoin && !wantsCollect) || Now() < tournamentVisitAt_) return false;
  // The tournament's entry in the event side bar; folded behind another, it takes no press, and
  // the bar's arrow is pressed to open the bar first.
  HUD* hud = HUD::instance();
  platform::GameObject* go = hud ? hud->tournamentButton.Get() : nullptr;
  platform::Button* button = go && go->activeInHierarchy() ? go->GetComponent<platform::Button>() : nullptr;
  if (!button) return false;
  if (!button->enabled()) return ScriptedPlayerHooks::Get().pressSideBarEntry(player(), *go, button);
  // A screen over the button takes the press: the other turns close theirs first.
  if (!PressButton(HudCamera(), button)) return false;
  tournamentVisitAt_ = Now() + 30;
  if (wantsCollect) ++tournamentCollectVisits_;
  return true;
}

std::string TournamentAutoplay::TournamentFields() const {
  const HonourModel* honour = HonourModel::instance();
  return "\"tournamentsJoined\":" + std::to_string(tournamentsJoined_) + ",\"tournamentRank\":" +
         std::to_string(tournamentRank_) + ",\"honour\":" + std::to_string(honour ? honour->HonourAmount : 0) +
         ",";
}
