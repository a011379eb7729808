// What the tournaments answer the folders below them: the tournament status and the honour the
// battle and its HUD follow, the stage logic of the tournament, the progress the offline walk
// and the welcome-back message cap by, the join through the prestige panel, the HUD's reconnect
// report, the device notifications and the challenge mode's process-wide flags.
#include <memory>
#include <optional>
#include <vector>

#include "artifacts/ArtifactHooks.h"
#include "battle/BackgroundHooks.h"
#include "battle/hud/BattleHudHooks.h"
#include "battle/monsters/MonsterModelHooks.h"
#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "data/SaveModel.h"
#include "equipment/EquipmentHooks.h"
#include "foundation/HookSlots.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "heroes/HelperHooks.h"
#include "platform/core/Component.h"
#include "player/model/PlayerHooks.h"
#include "player/screens/PlayerScreensHooks.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "skills/SkillHooks.h"
#include "telemetry/datawarehouse/TelemetrySources.h"
#include "telemetry/notifications/LocalNotificationController.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ChallengeTournamentStageLogic.h"
#include "tournaments/HonourModel.h"
#include "tournaments/TournamentHooks.h"
#include "tournaments/TournamentModel.h"
#include "tournaments/TournamentStageLogic.h"
#include "ui/HudHooks.h"

namespace {

// Fills the hook slots of the battle, HUD, prestige, skill, artifact, player and notification code
// with callbacks that ask the tournament, challenge and honour models. Awake installs the fills
// and then connects the models' own events to the stage logic, so control runs both ways: other
// code pulls answers through the slots, and the models push changes into the battle. The callbacks
// look their model up when called and give a neutral answer if there is none. Two vectors hold the
// fills and connections until OnDestroy.
TournamentModel* Model() {
  return TournamentModel::instance();
}

// A missing model counts as no active tournament, so a caller that got true may dereference
// Model() straight away, as the two optional-progress fills do.
bool Active() {
  TournamentModel* m = Model();
  return m && m->IsActiveTournament();
}

// Reads a static flag, so it answers even when no ChallengeTournamentModel instance exists.
bool InChallenge() {
  return ChallengeTournamentModel::IsInChallengeMode;
}

// Turns a time difference into a countdown: 90 stays 90, while 0 and -5 become none, so a moment
// already past yields no value.
std::optional<double> Positive(double seconds) {
  return seconds > 0 ? std::optional<double>(seconds) : std::nullopt;
}

// None of the callbacks captures this object; they reach everything through singletons and
// statics, so its only state is the handles it keeps.
class TournamentHookFills : public platform::Component {
 public:
  // The slot callbacks find their model at each call, but the event connections at the end are
  // made once: a model that has no instance at that moment stays unconnected to the battle for
  // this component's life.
  void Awake() override {
    // The caller receives the connection and owns it; without a model it is an empty one and the
    // handler is dropped.
    fills_.push_back(FillSlot(&BattleHudHooks::connectHonourChanged, [](std::function<void()> h) {
      HonourModel* honour = HonourModel::instance();
      return honour ? honour->HonourAmountChangedDelegate.Connect(std::move(h))
                    : platform::Connection();
    }));
    fills_.push_back(
        FillSlot(&BattleHudHooks::connectTournamentStatusChanged, [](std::function<void()> h) {
          // The event passes a status but the slot's handler takes no argument, so a wrapper
          // holding its own copy of the handler discards it.
          TournamentModel* m = Model();
          return m ? m->onStatusUpdate.Connect([h](TournamentStatus) { h(); })
                   : platform::Connection();
        }));
    fills_.push_back(FillSlot(&MonsterModelHooks::tournamentHonour, [] {
      HonourModel* honour = HonourModel::instance();
      return honour ? static_cast<double>(honour->ActiveHonourAmount()) : 0.0;
    }));
    fills_.push_back(FillSlot(&MonsterModelHooks::isTournamentActive, Active));
    // Not gated by an active tournament, unlike the prestige and player screen fills below; 0 only
    // stands in for a missing model.
    fills_.push_back(FillSlot(&MonsterModelHooks::tournamentProgressReported, [] {
      TournamentModel* m = Model();
      return m ? m->GetTournamentProgressReported() : 0;
    }));
    fills_.push_back(FillSlot(&StageLogicHooks::isTournamentActive, Active));
    // Returns null for every stage type but the two tournament ones; otherwise the caller takes
    // ownership of a new logic object.
    fills_.push_back(FillSlot(&StageLogicHooks::makeModeLogic, [](StageType type) {
      std::unique_ptr<StageLogic> logic;
      if (type == StageType::Tournament) logic = std::make_unique<TournamentStageLogic>();
      if (type == StageType::ChallengeTournament) {
        logic = std::make_unique<ChallengeTournamentStageLogic>();
      }
      return logic;
    }));
    // None means no active tournament, which a plain 0 could not tell apart from a progress value.
    fills_.push_back(FillSlot(&PrestigeHooks::activeTournamentProgress, [] {
      std::optional<int> out;
      if (Active()) out = Model()->GetTournamentProgressReported();
      return out;
    }));
    fills_.push_back(FillSlot(&PlayerScreensHooks::tournamentProgressReported, [] {
      std::optional<double> out;
      // The same int progress as for the prestige hook, widened to double because this slot's
      // optional holds one.
      if (Active()) out = Model()->GetTournamentProgressReported();
      return out;
    }));
    fills_.push_back(FillSlot(&PrestigeScreenHooks::joinTournament, [](std::function<void()> done) {
      TournamentModel* m = Model();
      // On false the join was not attempted and `done` is dropped uncalled. True says only that
      // JoinTournament was called, not how the join ended.
      if (!m || !m->CanJoin()) return false;
      m->JoinTournament(std::move(done), {});
      return true;
    }));
    fills_.push_back(FillSlot(&HudHooks::updateTournamentProgress,
                              [](bool force, bool showError, std::function<void()> onSuccess,
                                 std::function<void()> onFail) {
                                TournamentModel* m = Model();
                                // Without a model the failure callback still runs, so a caller
                                // waiting for either outcome gets one. It is tested first because
                                // calling an empty std::function throws.
                                if (!m) {
                                  if (onFail) onFail();
                                  return;
                                }
                                m->UpdateProgress(force, showError, std::move(onSuccess),
                                                  std::move(onFail));
                              }));
    fills_.push_back(FillSlot(&NotificationSources::secondsToTournamentStart, [] {
      TournamentModel* m = Model();
      // Needs a next tournament before its preview time is asked for; 3600 seconds ahead gives
      // 3600, a passed start gives none.
      return m && m->nextTournament ? Positive(m->GetPreviewTime().TotalSeconds())
                                    : std::optional<double>();
    }));
    fills_.push_back(FillSlot(&NotificationSources::secondsToTournamentJoinEnd, [] {
      TournamentModel* m = Model();
      // A participant has nothing left to join, so no deadline is given. The empty optional is
      // spelled out because a lambda with a deduced return type needs the same type from each
      // return; std::nullopt would not match.
      if (!m || m->IsTournamentParticipant()) return std::optional<double>();
      return Positive(m->GetRemainingJoinTime().TotalSeconds());
    }));
    // The challenge mode's flags, process-wide.
    fills_.push_back(FillSlot(&MonsterModelHooks::isChallengeMode, InChallenge));
    fills_.push_back(FillSlot(&PlayerControllerHooks::isChallengeMode, InChallenge));
    fills_.push_back(FillSlot(&BackgroundHooks::isChallengeTournament, InChallenge));
    fills_.push_back(FillSlot(&ArtifactHooks::challengeTournamentTypeId,
                              [] { return ChallengeTournamentModel::TournamentTypeId; }));
    // The challenge run: its score report, its passive start levels, its notifications.
    fills_.push_back(FillSlot(&HudHooks::submitChallengeScore,
                              [](bool force, bool showError, std::function<void()> onSuccess,
                                 std::function<void()> onFail) {
                                ChallengeTournamentModel* m = ChallengeTournamentModel::instance();
                                // Keeps the contract of updateTournamentProgress: no model means
                                // an immediate onFail, if one was passed.
                                if (!m) {
                                  if (onFail) onFail();
                                  return;
                                }
                                m->TrySubmitScore(force, showError, std::move(onSuccess),
                                                  std::move(onFail));
                              }));
    fills_.push_back(
        FillSlot(&SkillHooks::challengePassiveStartingLevel, [](std::string_view passive) {
          ChallengeTournamentModel* m = ChallengeTournamentModel::instance();
          // Level 0 means no head start; it is the answer without a model, without current info or
          // outside challenge mode, and CurrentInfo must be checked before the lookup below.
          if (!m || !m->CurrentInfo || !InChallenge()) return 0;
          // A name that does not parse becomes None and goes through the same lookup as a real
          // skill.
          const PassiveSkillID id = ParseEnum<PassiveSkillID>(passive, false, false, PassiveSkillID::None);
          // Uses find rather than indexing so that asking for an unlisted passive inserts nothing;
          // a skill listed with StartingLevel 5 gives 5, an unlisted one 0.
          auto it = m->CurrentInfo->PassiveSkillStartingLevels.find(id);
          return it == m->CurrentInfo->PassiveSkillStartingLevels.end() ? 0 : it->second.StartingLevel;
        }));
    fills_.push_back(
        FillSlot(&SkillHooks::connectChallengeInfoUpdated, [](std::function<void()> h) {
          ChallengeTournamentModel* m = ChallengeTournamentModel::instance();
          // The info pointer is dropped; handlers learn only that something changed and must query
          // again.
          return m ? m->InfoUpdatedDelegate.Connect([h](const ChallengeTournamentInfo*) { h(); })
                   : platform::Connection();
        }));
    // The data-warehouse records a finished challenge run leaves behind.
    fills_.push_back(FillSlot(&TelemetrySources::isChallengeTournamentOngoing, [] {
      ChallengeTournamentModel* m = ChallengeTournamentModel::instance();
      return m != nullptr && m->IsTournamentOngoing();
    }));
    fills_.push_back(FillSlot(&TelemetrySources::deleteChallengeSaveFiles, [] {
      // The deletion happens either way: through the model when there is one, otherwise directly
      // through the static SaveModel function.
      if (ChallengeTournamentModel* m = ChallengeTournamentModel::instance()) {
        m->DeleteChallengeSaveFiles();
      } else {
        SaveModel::DeleteChallengeSaveFiles();
      }
    }));
    fills_.push_back(FillSlot(&NotificationSources::secondsToChallengeStart, [] {
      ChallengeTournamentModel* m = ChallengeTournamentModel::instance();
      if (!m || !m->NextInfo || m->IsATLocked()) return std::optional<double>();
      // Measured on ZVTime's UTC clock: a start ten minutes ahead gives 600, one already reached
      // gives none.
      return Positive((m->NextInfo->StartDate - ZVTime::currentTimeUTC()).TotalSeconds());
    }));
    fills_.push_back(FillSlot(&NotificationSources::secondsToChallengeJoinEnd, [] {
      ChallengeTournamentModel* m = ChallengeTournamentModel::instance();
      // These checks must come before CurrentInfo is read below; a missing model, a closed join or
      // the lock all give none.
      if (!m || !m->IsJoinable() || m->IsATLocked()) return std::optional<double>();
      return Positive(m->CurrentInfo->JoinTimeLeft().TotalSeconds());
    }));
    // Passes one hook on to another. TournamentHooks is read at call time, so a fill installed
    // there later is still reached; its default answers 0.
    fills_.push_back(FillSlot(&PlayerHooks::ctParticipationCount,
                              [] { return TournamentHooks::Get().ctParticipationCount(); }));
    fills_.push_back(
        FillSlot(&PlayerHooks::connectCTParticipationChanged, [](std::function<void()> h) {
          return TournamentHooks::Get().connectCTParticipationChanged(std::move(h));
        }));
    fills_.push_back(FillSlot(&ArtifactHooks::wasInChallengeModeBefore,
                              [] { return ChallengeTournamentModel::PrevWasInChallengeMode; }));
    fills_.push_back(FillSlot(&HelperHooks::isChallengeJoin,
                              [] { return ChallengeTournamentModel::IsChallengeJoin; }));
    fills_.push_back(FillSlot(&EquipmentHooks::isChallengeJoin,
                              [] { return ChallengeTournamentModel::IsChallengeJoin; }));
    // The lambda returns by value, so callers get no reference to the static itself.
    fills_.push_back(FillSlot(&EquipmentHooks::challengeAutoEquipList,
                              [] { return ChallengeTournamentModel::AutoEquipList; }));
    fills_.push_back(FillSlot(&PlayerHooks::isAccountSwitching,
                              [] { return ChallengeTournamentModel::IsDoingAccountSwitch; }));
    fills_.push_back(FillSlot(&PlayerControllerHooks::isAccountSwitching,
                              [] { return ChallengeTournamentModel::IsDoingAccountSwitch; }));

    // The battle follows the status and the accepted stage; a challenge run its accepted score.
    if (ChallengeTournamentModel* challenge = ChallengeTournamentModel::instance()) {
      // The stage controller is looked up when the event fires, not captured, so a score accepted
      // while none exists is ignored.
      connections_.push_back(challenge->ScoreSubmittedDelegate.Connect([](int accepted) {
        if (StageLogicController* stage = StageLogicController::instance()) {
          stage->ChallengeScoreSubmittedHandler(accepted);
        }
      }));
    }
    if (TournamentModel* m = Model()) {
      // Reduces the status to a yes or no: Active gives true; None, Available, Ended and Retired
      // all give false.
      connections_.push_back(m->onStatusUpdate.Connect([](TournamentStatus status) {
        if (StageLogicController* stage = StageLogicController::instance()) {
          stage->TournamentStatusUpdateHandler(status == TournamentStatus::Active);
        }
      }));
      connections_.push_back(m->onProgressReported.Connect([](int reported) {
        if (StageLogicController* stage = StageLogicController::instance()) {
          stage->TournamentProgressUpdateHandler(reported);
        }
      }));
    }
  }
  // Lets go of everything Awake collected, the event connections before the slot fills.
  void OnDestroy() override {
    connections_.clear();
    fills_.clear();
  }

 private:
  std::vector<SlotFill> fills_;
  std::vector<platform::Connection> connections_;
};

}  // namespace

// Awake reads the tournament and challenge instances directly and skips the connections when they
// are null, so this component has to come after them in the scene order.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("TournamentModel", "HonourModel", "ChallengeTournamentModel",
                                          "StageLogicController"),
                        TournamentHookFills);
