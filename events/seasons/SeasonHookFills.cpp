// What the endgame season and the scheduled bonus events answer the folders below them: the
// stage cap, the season's number and days, its join and leave events, the running event's type
// and windows, and the bonus panel the HUD opens.
#include <vector>

#include "artifacts/ArtifactHooks.h"
#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "data/ResourceOverrideData.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/seasons/EndgameModel.h"
#include "events/seasons/MinigamesModel.h"
#include "events/seasons/QuestsMinigameModel.h"
#include "events/seasons/ScheduledEventModel.h"
#include "foundation/GameFacts.h"
#include "foundation/HookSlots.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "pets/PetHooks.h"
#include "platform/core/Component.h"
#include "player/bonus/BonusHooks.h"
#include "player/model/PlayerHooks.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerGameState.h"
#include "shop/ShopHooks.h"
#include "telemetry/notifications/LocalNotificationController.h"
#include "tournaments/TournamentHooks.h"
#include "ui/HudHooks.h"

namespace {

// The race of a prestige reward kind; none for the other kinds.
const PrestigeRaceRules* RaceOf(PrestigeRewardType type) {
  // The model is looked up on every call, so a null result covers two cases: the kind is no race,
  // or its minigame model does not exist right now. The returned pointer points into that model
  // and is good only as long as the model lives, so use it at once and do not store it.
  if (type == PrestigeRewardType::ClanPrestigeMinigameCurrency) {
    auto* m = ClanPrestigeRaceMinigameModel::instance();
    return m ? &m->rules : nullptr;
  }
  if (type == PrestigeRewardType::SoloPrestigeMinigameCurrency) {
    auto* m = SoloPrestigeRaceMinigameModel::instance();
    return m ? &m->rules : nullptr;
  }
  return nullptr;
}

// Kept apart from RaceOf because a null race cannot tell "not a race kind" from "race model
// absent". The reward fills ask this first: a false passes the question to the previous owner,
// while a race kind without a model gets an empty answer of their own.
bool IsRaceKind(PrestigeRewardType type) {
  return type == PrestigeRewardType::ClanPrestigeMinigameCurrency ||
         type == PrestigeRewardType::SoloPrestigeMinigameCurrency;
}

// Asked for again at each use, so the fills never hold on to a model from an earlier moment. It
// can be null, and each caller picks its own answer for that.
EndgameModel* Season() {
  return EndgameModel::instance();
}

ScheduledEventModel* Scheduled() {
  return ScheduledEventModel::instance();
}

// One function fills both the stage logic slot and the game facts slot, so the two can't disagree
// about the season.
bool PlayerSeasonActive() {
  EndgameModel* m = Season();
  return m && m->IsPlayerSeasonActive();
}

bool ScheduledRunning() {
  ScheduledEventModel* m = Scheduled();
  return m && m->IsEventActiveAndRunning();
}

using Action = std::function<void()>;

// Serves the season delegates whose handlers take no argument; the delegate is picked by a pointer
// to member. It connects to the model that exists at the time of the call. With no model the
// caller gets an empty connection and is not attached later, when a model appears.
template <typename Event>
platform::Connection ConnectTo(Event EndgameModel::*event, Action h) {
  EndgameModel* m = Season();
  return m ? (m->*event).Connect(std::move(h)) : platform::Connection();
}

// Which kinds are endgame rewards holds for the whole process.
const bool kEndgameKindsFilled = [] {
  // Runs during static initialization, before any component wakes, and the bool exists only to
  // give the initializer something to set. This slot is not among fills_, so destroying the
  // component leaves it in place.
  RewardListHooks::Get().isEndgameReward = EndgameModel::IsEndgameReward;
  return true;
}();

// Fills the hook slots through which lower folders ask about the season and the bonus events
// without including their models. Awake installs all the fills, each answers from the models
// present when it is called, and the handles are held until OnDestroy. A fill therefore needs a
// defined answer for the time when its model is null.
class SeasonHookFills : public platform::Component {
 public:
  void Awake() override {
    // The stage cap and the season facts.
    fills_.push_back(FillSlot(&StageLogicHooks::isPlayerSeasonActive, PlayerSeasonActive));
    fills_.push_back(FillSlot(&GameFacts::isPlayerSeasonActive, PlayerSeasonActive));
    fills_.push_back(FillSlot(&GameFacts::isInEndgame, [] {
      EndgameModel* m = Season();
      return m && m->IsInEndgame();
    }));
    // -1 means no season, as in the server's replies for a player who has not joined one. The
    // player hook below gives the same answer.
    fills_.push_back(FillSlot(&PrestigeHooks::activeSeasonID, [] {
      EndgameModel* m = Season();
      return m ? m->ActiveSeasonID : -1;
    }));
    // Days are counted from 1, so 0 is free to mean that there is no season for the player, with
    // or without a model.
    fills_.push_back(FillSlot(&PrestigeHooks::daysInSeason, [] {
      EndgameModel* m = Season();
      return m ? m->DaysInSeason() : 0;
    }));
    fills_.push_back(FillSlot(&PlayerHooks::activeSeasonId, [] {
      EndgameModel* m = Season();
      return m ? m->ActiveSeasonID : -1;
    }));
    fills_.push_back(FillSlot(&PlayerHooks::seasonMaxStageReached, [] {
      EndgameModel* m = Season();
      return m ? m->GetMaxStageReached() : 0;
    }));
    // Outside a season the start is the latest possible date, so any real date compares as before
    // it. The condition groups as (m && active) ? start : MaxValue, which keeps StartDate from
    // being read through a null model.
    fills_.push_back(FillSlot(&BonusHooks::seasonStart, [] {
      EndgameModel* m = Season();
      return m && m->IsPlayerSeasonActive() ? m->StartDate : DateTime::MaxValue;
    }));
    // The season's events.
    fills_.push_back(FillSlot(&ArtifactHooks::connectSeasonJoined, [](Action h) {
      return ConnectTo(&EndgameModel::EndgameSeasonJoinDelegate, std::move(h));
    }));
    fills_.push_back(FillSlot(&ArtifactHooks::connectSeasonLeft, [](Action h) {
      return ConnectTo(&EndgameModel::EndgameSeasonLeaveDelegate, std::move(h));
    }));
    fills_.push_back(FillSlot(&PetHooks::connectSeasonLeft, [](Action h) {
      return ConnectTo(&EndgameModel::EndgameSeasonLeaveDelegate, std::move(h));
    }));
    // The join delegate carries no date, so the wrapper adds it. StartDate is read when the event
    // fires, not when the listener connects, so the listener gets the start of the season just
    // joined. Capturing the raw model pointer works because the handler sits in that same model's
    // delegate.
    fills_.push_back(
        FillSlot(&PetHooks::connectSeasonJoined, [](std::function<void(const DateTime&)> h) {
          EndgameModel* m = Season();
          if (!m) return platform::Connection();
          return m->EndgameSeasonJoinDelegate.Connect([m, h] { h(m->StartDate); });
        }));
    // Connecting to the leave event as well would run the handler twice for one change: a move
    // from season 3 to 4 raises both.
    fills_.push_back(FillSlot(&BonusHooks::connectSeasonJoinedOrLeft, [](Action h) {
      EndgameModel* m = Season();
      if (!m) return platform::Connection();
      // One connection for both: the join event covers a leave too, as it is raised on every
      // change of the player's season.
      return m->EndgameSeasonJoinDelegate.Connect(std::move(h));
    }));
    // The delegate passes a stage, but this slot's listeners take no argument, so the wrapper
    // drops it. They can read the new value through seasonMaxStageReached.
    fills_.push_back(FillSlot(&BonusHooks::connectSeasonMaxStageChanged, [](Action h) {
      EndgameModel* m = Season();
      if (!m) return platform::Connection();
      return m->SeasonMaxStageChangedDelegate.Connect([h](int) { h(); });
    }));
    // The changed event is raised even by loads that are told not to raise join and leave, so the
    // screen also hears of those.
    fills_.push_back(FillSlot(&PrestigeScreenHooks::connectEndgameSeasonChanged, [](Action h) {
      return ConnectTo(&EndgameModel::EndgameSeasonChangedDelegate, std::move(h));
    }));
    // The handler is copied into three connections, so it must not be moved here. A load that
    // takes the player from season 3 to 4 raises all three events and runs it three times, so the
    // handler has to bear repeated calls. Without a model the list still holds three entries, each
    // an empty connection.
    fills_.push_back(FillSlot(&ShopHooks::connectEndgameSeasonChanged, [](Action h) {
      std::vector<platform::Connection> heard;
      heard.push_back(ConnectTo(&EndgameModel::EndgameSeasonChangedDelegate, h));
      heard.push_back(ConnectTo(&EndgameModel::EndgameSeasonJoinDelegate, h));
      heard.push_back(ConnectTo(&EndgameModel::EndgameSeasonLeaveDelegate, h));
      return heard;
    }));

    // The scheduled bonus events.
    fills_.push_back(FillSlot(&ResourceOverrideHooks::currentScheduledEventType, [] {
      ScheduledEventModel* m = Scheduled();
      if (!m) return -1;
      const ParsedScheduledEventInfo info = m->GetCurrentEventInfo();
      return info.HasValidInfo() ? static_cast<int>(info.EventType) : -1;
    }));
    fills_.push_back(FillSlot(&ResourceOverrideHooks::isScheduledEventInPreview, [] {
      ScheduledEventModel* m = Scheduled();
      return m && m->IsInPreview();
    }));
    fills_.push_back(
        FillSlot(&ResourceOverrideHooks::isScheduledEventActiveAndRunning, ScheduledRunning));
    fills_.push_back(
        FillSlot(&PrestigeScreenHooks::isScheduledEventActiveAndRunning, ScheduledRunning));
    fills_.push_back(FillSlot(&PrestigeScreenHooks::connectScheduledEventsUpdated, [](Action h) {
      ScheduledEventModel* m = Scheduled();
      return m ? m->ScheduledEventUpdatedDelegate.Connect([h](bool) { h(); })
               : platform::Connection();
    }));
    // The event type alone is not enough. The answer can turn false while the event is still the
    // active one, once IsUnderMaxPrestiges no longer holds.
    fills_.push_back(FillSlot(&PrestigeHooks::isAdditiveRelicMultiplierEventActive, [] {
      ScheduledEventModel* m = Scheduled();
      return m && m->GetActiveEventType() == ScheduledEventType::BonusAdditiveRelicMultiplier &&
             m->IsUnderMaxPrestiges();
    }));
    // Both returns spell out the optional type because a lambda without a declared return type
    // needs them to match.
    fills_.push_back(FillSlot(&PrestigeScreenHooks::bonusRelicsEventText, [] {
      ScheduledEventModel* m = Scheduled();
      if (!m || m->GetActiveEventType() != ScheduledEventType::BonusRelics ||
          !m->IsUnderMaxPrestiges()) {
        return std::optional<std::string>();
      }
      return std::optional<std::string>(m->GetBonusDisplayString(BonusType::OnlyPrestigeRelic));
    }));
    // No event type is checked here; an empty display string is what says there is nothing to
    // show, and it becomes an empty optional.
    fills_.push_back(FillSlot(&PrestigeScreenHooks::seasonalRelicsEventText, [] {
      ScheduledEventModel* m = Scheduled();
      std::string text = m ? m->GetBonusDisplayString(BonusType::SeasonalRelicsFromPrestige) : "";
      return text.empty() ? std::optional<std::string>() : std::optional<std::string>(text);
    }));
    // A null model reads as type None and leaves at the first return, which is why the model can
    // be used below without another check. The prestige cap plays no part, so the picture can stay
    // when the bonus text has gone.
    fills_.push_back(FillSlot(&PrestigeScreenHooks::prestigePanelPicture, [] {
      ScheduledEventModel* m = Scheduled();
      const ScheduledEventType type = m ? m->GetActiveEventType() : ScheduledEventType::None;
      if (type != ScheduledEventType::BonusRelics &&
          type != ScheduledEventType::BonusAdditiveRelicMultiplier) {
        return std::optional<std::string>();
      }
      const ScheduledEventVisualData* data = m->LoadVisualData(false);
      return data && !data->prestigePanelSpriteRef.empty()
                 ? std::optional<std::string>(data->prestigePanelSpriteRef)
                 : std::optional<std::string>();
    }));
    fills_.push_back(FillSlot(&PrestigeHooks::additiveRelicMultiplierEventText, [] {
      ScheduledEventModel* m = Scheduled();
      return m ? m->GetBonusDisplayString(BonusType::AdditiveRelicMultiplierBoost) : std::string();
    }));
    // The notice of the next holiday event: its start, or once that has passed, the next one's.
    fills_.push_back(FillSlot(&NotificationSources::secondsToEventStart,
                              []() -> std::optional<double> {
                                // The current time is read once so both differences share it. A
                                // start up to two seconds past is still reported, as a small
                                // negative number: 1.5 seconds ago gives -1.5, while 10 seconds
                                // ago switches to the next event's start.
                                HolidayEventModel* m = HolidayEventModel::instance();
                                if (!m) return std::nullopt;
                                const DateTime now = ZVTime::currentTimeUTC();
                                double seconds = (m->StartDate - now).TotalSeconds();
                                if (seconds <= -2) seconds = (m->NextEventStartDate - now).TotalSeconds();
                                return seconds;
                              }));
    // The two dates are written only when the answer is true; on false they keep what the caller
    // put in them.
    fills_.push_back(FillSlot(&TournamentHooks::superTournamentEventWindow,
                              [](DateTime& start, DateTime& end) {
                                ScheduledEventModel* m = Scheduled();
                                if (!m || m->GetActiveEventType() !=
                                              ScheduledEventType::BonusSuperTournament) {
                                  return false;
                                }
                                const ParsedScheduledEventInfo info = m->GetCurrentEventInfo();
                                start = info.StartDate;
                                end = info.EndDate;
                                return true;
                              }));
    // What a prestige pays in race currency, and how the prestige screens show it; the other
    // event kinds keep the answer their owner gave before.
    auto otherKinds = PrestigeHooks::Get().eventPrestigeReward;
    // The previous answer is copied before this fill replaces it. Reading the slot inside the
    // lambda instead would find the lambda itself and recurse without end. The owner of the other
    // kinds must have filled the slot before this Awake runs, or those kinds get a default value.
    fills_.push_back(FillSlot(&PrestigeHooks::eventPrestigeReward,
                              [otherKinds](PrestigeRewardType type) {
                                if (!IsRaceKind(type)) return otherKinds ? otherKinds(type) : ZVDouble();
                                const PrestigeRaceRules* race = RaceOf(type);
                                StageLogicController* stage = StageLogicController::instance();
                                // The stage bound is inclusive: with a farm stage of 50, a
                                // prestige at stage 49 pays nothing and one at 50 pays the full
                                // amount.
                                if (!race || !stage || !race->CanReceivePrestigeCurrency() ||
                                    stage->currentStage < race->GetCurrencyFarmStage()) {
                                  return ZVDouble();
                                }
                                return ZVDouble(race->GetPrestigeCurrencyAmount());
                              }));
    auto otherRewards = PrestigeScreenHooks::Get().eventReward;
    // Chained like the slot above, with the earlier answer copied before the replacement.
    fills_.push_back(FillSlot(&PrestigeScreenHooks::eventReward,
                              [otherRewards](PrestigeRewardType type) {
                                if (!IsRaceKind(type)) {
                                  return otherRewards ? otherRewards(type)
                                                      : std::optional<PrestigeEventReward>();
                                }
                                // The current stage is not asked here, so the screen can show the
                                // race currency and its daily count at a stage where a prestige
                                // would not pay any yet.
                                const PrestigeRaceRules* race = RaceOf(type);
                                if (!race || !race->CanReceivePrestigeCurrency()) {
                                  return std::optional<PrestigeEventReward>();
                                }
                                PrestigeEventReward reward;
                                // IsRaceKind has already let through just the two race kinds, so
                                // anything but the clan kind is the solo one.
                                const MinigameType kind =
                                    type == PrestigeRewardType::ClanPrestigeMinigameCurrency
                                        ? MinigameType::ClanPrestigeRace
                                        : MinigameType::SoloPrestigeRace;
                                reward.textIcon = MinigamesModel::GetCurrencyTextSprite(kind);
                                // These are copies taken at the moment of the call; a screen that
                                // stays open across a prestige has to ask again.
                                reward.dailyCount = race->GameCurrencyPrestigeCount;
                                reward.dailyLimit = race->GetPrestigeLimit();
                                reward.limitReached = race->HasReachedCurrencyLimit();
                                return std::optional<PrestigeEventReward>(reward);
                              }));
    // Without a model the answer is an empty JSON object, not a JSON null, so the value keeps its
    // shape.
    fills_.push_back(FillSlot(&ServerGameState::questClientProgressDict, [] {
      QuestsMinigameModel* m = QuestsMinigameModel::instance();
      return m ? m->GetClientProgressDict() : platform::Json::object();
    }));
    // Visual data is loaded only while the event runs; in preview or after the end the HUD gets no
    // panel.
    fills_.push_back(FillSlot(&HudHooks::scheduledBonusPanelResource, [] {
      ScheduledEventModel* m = Scheduled();
      const ScheduledEventVisualData* data =
          m && m->IsEventActiveAndRunning() ? m->LoadVisualData(false) : nullptr;
      return data ? std::optional<std::string>(data->bonusEventPanelResourceRef) : std::nullopt;
    }));
  }
  void OnDestroy() override { fills_.clear(); }

 private:
  std::vector<SlotFill> fills_;
};

}  // namespace

// The order puts the two models the fills use most ahead of this component. The race, quest and
// holiday models are not named in it, so their fills rely on the null checks alone.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("EndgameModel", "ScheduledEventModel"),
                        SeasonHookFills);
