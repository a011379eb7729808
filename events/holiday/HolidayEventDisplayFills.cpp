// How the holiday event looks to the folders below it: its currency's sprite and name in reward
// lists, reveals, tournaments and the HUD, its prestige sticker, the alchemy ingredients' texts
// and colours, the bomb game's key currency, the season pass's VIP and the alchemy end warning.
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/alchemy/AlchemyEventModel.h"
#include "events/holiday/alchemy/AlchemyIngredientVisualData.h"
#include "events/holiday/bomb_board/BombGameEventModel.h"
#include "fairies/AdChestHooks.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/ui/Button.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "rewards/RewardRevealHooks.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerVarsModel.h"
#include "shop/ShopHooks.h"
#include "skills/ui/PerkListItemScript.h"
#include "telemetry/notifications/LocalNotificationController.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/TournamentHooks.h"
#include "tournaments/TournamentModel.h"
#include "ui/AdsHooks.h"
#include "ui/HudHooks.h"
#include "ui/PanelKit.h"

namespace {

// The hooks below ask for the model at each call and test it for null, so none of them keeps a
// pointer to it.
HolidayEventModel* Model() {
  return HolidayEventModel::instance();
}

// An ingredient named by its member name ("Ingredient3") or its server number ("3").
std::optional<AlchemyIngredientID> Ingredient(const std::string& name) {
  // The member name is tried first. Unknown and None do not count as a match, so such a name goes
  // on to the lookup by server number, which may also find nothing.
  const AlchemyIngredientID byName =
      ZVTool::GetEnum<AlchemyIngredientID>(name, false, false, AlchemyIngredientID::Unknown);
  if (byName != AlchemyIngredientID::Unknown && byName != AlchemyIngredientID::None) return byName;
  return AlchemyEventModel::TryGetIngredientID(name);
}

// The tournament must start no earlier than the event: with an event from day 10, one from day 9
// to 11 is out and one from day 10 to 12 is in. With no current tournament there is nothing to
// rule out, so the answer is true.
bool TournamentInEvent(DateTime eventStart) {
  TournamentModel* tournaments = TournamentModel::instance();
  if (!tournaments || !tournaments->currentTournament) return true;
  const TournamentInfo& t = *tournaments->currentTournament;
  return t.startTime >= eventStart && t.endTime > eventStart;
}

bool ChallengeInEvent(DateTime eventStart) {
  ChallengeTournamentModel* challenge = ChallengeTournamentModel::instance();
  if (!challenge) return true;
  // A finished challenge whose prizes are still uncollected goes before the current one.
  const auto& info = challenge->UncollectedInfo ? challenge->UncollectedInfo : challenge->CurrentInfo;
  const bool joined = challenge->HasJoinedTournament();
  // Without a joined challenge there are no dates to compare, so only the game mode decides: the
  // prizes are covered unless the player is in challenge mode.
  if (!joined) return !GameFacts::Get().isInChallengeMode();
  if (!info) return false;
  const DateTime end = info->TournamentEndDate();
  // The start is worked out as the end minus the participation time. With an event from day 10 and
  // a challenge ending on day 12, a duration of one day gives day 11 and counts, while three days
  // give day 9 and do not.
  return end.AddSeconds(-ServerVarsModel::challengeTournamentParticipationDuration().TotalSeconds()) >=
             eventStart &&
         end > eventStart;
}

// A tournament's holiday-currency prizes count only while the event runs and the tournament
// falls into it.
bool HolidayCoversPrizes(PrizeSource source) {
  HolidayEventModel* m = Model();
  if (!m || !m->IsEventRunning()) return false;
  switch (source) {
    case PrizeSource::TournamentReward: return TournamentInEvent(m->StartDate);
    case PrizeSource::ChallengeTournamentReward: return ChallengeInEvent(m->StartDate);
    case PrizeSource::Other: return true;
  }
  // The switch handles each source by name; this return is for a value outside them, which C++
  // allows in an enum.
  return true;
}

}  // namespace

// Loads the look once per event id and then serves it from the model's own copy. The returned
// pointer stays valid only until a look is loaded for another event, so callers read it at once
// and don't store it.
const HolidayEventVisualData* HolidayEventModel::LoadVisualData() {
  if (!HasEventId()) return nullptr;
  if (visualData_ && visualDataId_ == *CurrentEventId) return &*visualData_;
  visualData_ = HolidayEventVisualData::Load(*CurrentEventId);
  // A failed load stores an empty id and no data, so the next call tries again and does not
  // remember the failure.
  visualDataId_ = visualData_ ? *CurrentEventId : std::string();
  return visualData_ ? &*visualData_ : nullptr;
}

std::string HolidayEventModel::CurrencyNameKey() {
  const HolidayEventVisualData* look = LoadVisualData();
  return look ? look->localizationCurrencyNameKey : std::string();
}

std::string HolidayEventModel::CurrencySpriteName() {
  const HolidayEventVisualData* look = LoadVisualData();
  return look ? look->currencySpriteName : std::string();
}

// Hands each hook a function that looks up its model when called. The hooks thus follow the
// current event without being filled again when it changes, and each has its own answer for the
// time when a model or look is absent.
void HolidayEventModel::FillDisplayHooks() {
  hookFills_.push_back(FillSlot(&RewardRevealHooks::holidayVisuals, [] {
    HolidayEventModel* m = Model();
    const HolidayEventVisualData* look = m ? m->LoadVisualData() : nullptr;
    // The empty optional is written with its full type because the lambda's return type is
    // deduced: std::nullopt here would not match the other return and would not compile.
    if (!look) return std::optional<RewardRevealHooks::HolidayVisuals>();
    RewardRevealHooks::HolidayVisuals v;
    v.currencyNameKey = look->localizationCurrencyNameKey;
    v.rewardImage = look->currencySpriteName;
    v.backgroundGlowColor = look->backgroundGlowColor;
    v.outwardRayColor = look->outwardRayColor;
    v.silhouetteImageName = look->silhouetteImageName;
    v.rewardImageScale = look->rewardImageScale;
    return std::optional(v);
  }));
  hookFills_.push_back(FillSlot(&RewardRevealHooks::alchemyStringId, [](const std::string& name) {
    const auto id = Ingredient(name);
    // A name that matches no ingredient still gives a key: "X" becomes "ALCHEMY_X".
    return id ? AlchemyEventModel::GetStringID(*id) : "ALCHEMY_" + name;
  }));
  hookFills_.push_back(FillSlot(&RewardRevealHooks::alchemyParticleColor, [](const std::string& name) {
    const auto id = Ingredient(name);
    const auto look = id ? AlchemyIngredientVisualData::ForArt(*id) : std::nullopt;
    // The colour of a default AlchemyIngredientVisualData stands in both for a name that matches
    // no ingredient and for an ingredient without a look.
    return look ? look->color : AlchemyIngredientVisualData().color;
  }));
  hookFills_.push_back(
      FillSlot(&RewardRevealHooks::alchemyRewardTextColor, [](const std::string& name) {
        const auto id = Ingredient(name);
        const auto look = id ? AlchemyIngredientVisualData::ForArt(*id) : std::nullopt;
        return look ? look->rewardTextColor : AlchemyIngredientVisualData().rewardTextColor;
      }));
  hookFills_.push_back(FillSlot(&RewardRevealHooks::bombGameCurrencyNameKey, [] {
    BombGameEventModel* bomb = BombGameEventModel::instance();
    return bomb ? bomb->GetVisualData().locCurrencyKey : std::string();
  }));
  hookFills_.push_back(FillSlot(&RewardListHooks::holidayCurrencySprite, [] {
    HolidayEventModel* m = Model();
    return m ? m->CurrencySpriteName() : std::string();
  }));
  hookFills_.push_back(FillSlot(&RewardListHooks::bombGameCollection, [] {
    BombGameEventModel* bomb = BombGameEventModel::instance();
    return bomb ? bomb->GetVisualData().collection : std::string();
  }));
  hookFills_.push_back(FillSlot(&TournamentHooks::holidayCurrencySprite, [] {
    HolidayEventModel* m = Model();
    const HolidayEventVisualData* look = m ? m->LoadVisualData() : nullptr;
    // Tournaments get currencyTextSprite, a different field from the currencySpriteName that the
    // reward lists use.
    return look ? look->currencyTextSprite : std::string();
  }));
  hookFills_.push_back(FillSlot(&TournamentHooks::holidayCurrencyName, [] {
    HolidayEventModel* m = Model();
    const std::string key = m ? m->CurrencyNameKey() : std::string();
    // An empty key is returned as empty text and not passed to the localization.
    return key.empty() ? std::string() : PanelKit::L(key);
  }));
  hookFills_.push_back(FillSlot(&TournamentHooks::holidayCoversPrizes, &HolidayCoversPrizes));
  hookFills_.push_back(FillSlot(&HudHooks::loadEventCurrencyIcon, [] {
    HolidayEventModel* m = Model();
    const HolidayEventVisualData* look = m ? m->LoadVisualData() : nullptr;
    // An event can have a look and still use no currency; the HUD then gets no icon, just as
    // without an event.
    if (!look || !look->usesCurrency) return std::optional<HudHooks::EventCurrencyIcon>();
    return std::optional(HudHooks::EventCurrencyIcon{look->spriteCollection,
                                                     look->currencySpriteName,
                                                     look->eventCurrencyCounterSpriteScale});
  }));
  hookFills_.push_back(FillSlot(&PrestigeScreenHooks::holidayPrestigeSticker, [] {
    HolidayEventModel* m = Model();
    // The collect phase is tested separately from the running event: no sticker is shown once only
    // collecting is left, nor when prestige pays no currency.
    if (!m || !m->IsEventRunning() || m->IsEventInCollectPhase() || !m->DoesPrestigeGrantCurrency()) {
      return std::optional<PrestigeScreenHooks::HolidaySticker>();
    }
    // The amount is scaled for the player before it is shown, while the day's count and limit are
    // passed as the model holds them.
    return std::optional(PrestigeScreenHooks::HolidaySticker{
        m->GetScaledHolidayCurrency(m->PrestigeRewardAmount,
                                    HolidayEventCurrencySourceType::HolidayEventPrestigeReward),
        m->DailyRewardedPrestigeCount, m->DailyPrestigeRewardLimit});
  }));
  hookFills_.push_back(FillSlot(&PerkScreenHooks::connectHolidayProgress, [](std::function<void()> a) {
    HolidayEventModel* m = Model();
    // The caller gets the connection and decides how long it listens. Without a model it gets an
    // empty connection and hears nothing, so it must ask again later to be told of progress.
    return m ? m->EventProgressUpdatedDelegate.Connect([a = std::move(a)] { a(); })
             : platform::Connection();
  }));
  hookFills_.push_back(FillSlot(&ShopHooks::isSeasonPassVIPActive, [] {
    HolidayEventModel* m = Model();
    return m && m->IsSeasonPassVIPActive();
  }));
  hookFills_.push_back(FillSlot(&ShopHooks::seasonPassEvent, [] {
    SeasonPassEvent event;
    HolidayEventModel* m = Model();
    // Without a model the shop gets the event's default values.
    if (m == nullptr) return event;
    const HolidayEventVisualData* look = m->LoadVisualData();
    // The look and the event state are filled independently: a running event whose look did not
    // load is still reported as running, with hasVisualData false and the title left at its
    // default.
    event.hasVisualData = look != nullptr;
    if (look) event.titleKey = look->eventPanelTitleKey;
    event.running = m->IsEventRunning();
    event.eventId = m->CurrentEventId.value_or("");
    event.endDate = m->EndDate;
    event.ownsPass = m->OwnsSeasonPass;
    event.passType = static_cast<int>(m->PassType);
    return event;
  }));
  hookFills_.push_back(FillSlot(&ShopHooks::setSeasonPassOwned, [](IAPItem item) {
    if (HolidayEventModel* m = Model()) m->SetSeasonPassOwned(item);
  }));
  hookFills_.push_back(FillSlot(&ShopHooks::openSeasonPassPanel, [](IAPItem item) {
    // Requests the panel directly with an empty text key, so the milestone texts of
    // CreateSeasonPassPanel play no part when the shop opens it.
    if (HolidayEventModel* m = Model()) m->SeasonPassPanelRequestedDelegate.Invoke(item, "", false);
  }));
  hookFills_.push_back(FillSlot(&ShopHooks::seasonPassValue, [](IAPItem item) {
    return HolidayEventModel::GetSeasonPassValue(static_cast<int>(item));
  }));
  hookFills_.push_back(
      FillSlot(&ShopHooks::connectEventInfoUpdated, [](std::function<void()> heard) {
        HolidayEventModel* m = Model();
        return m ? m->EventInfoUpdatedDelegate.Connect(std::move(heard)) : platform::Connection();
      }));
  hookFills_.push_back(
      FillSlot(&ShopHooks::connectEventProgressUpdated, [](std::function<void()> heard) {
        HolidayEventModel* m = Model();
        return m ? m->EventProgressUpdatedDelegate.Connect(std::move(heard))
                 : platform::Connection();
      }));
  // Uses the same test as the shop's VIP hook, so skipping ads and the pass's VIP start and end
  // together.
  hookFills_.push_back(FillSlot(&AdsHooks::isSeasonPassSkip, [] {
    HolidayEventModel* m = Model();
    return m && m->IsSeasonPassVIPActive();
  }));
  // The bundle shop of the running event is asked for by the event type's name.
  hookFills_.push_back(FillSlot(&ShopHooks::runningHolidayEventType, [] {
    HolidayEventModel* m = Model();
    // A running event of type None also gives an empty name, so the shop is never asked for a
    // bundle named after None.
    if (!m || !m->IsEventRunning() || m->EventTypeID == HolidayEventType::None) return std::string();
    return std::string(EnumName(m->EventTypeID));
  }));
  hookFills_.push_back(FillSlot(&AdChestHooks::isAlchemyEventRunning,
                                [] { return AlchemyEventModel::IsEventRunning(); }));
  hookFills_.push_back(FillSlot(&AdChestHooks::syncAlchemyState, [](const platform::Json& state) {
    if (AlchemyEventModel* alchemy = AlchemyEventModel::instance()) alchemy->ParseSyncResponse(state);
  }));
  hookFills_.push_back(FillSlot(&AdChestHooks::holidayCurrencyLook, [] {
    HolidayCurrencyLook look;
    HolidayEventModel* m = Model();
    if (m == nullptr) return look;
    // Both flags are set before the look is read, so a running event without a look still reports
    // them and only the sprite and name fields keep their defaults.
    look.running = m->IsEventRunning();
    look.usesCurrency = m->UsesCurrency();
    if (const HolidayEventVisualData* data = m->LoadVisualData()) {
      look.collection = data->spriteCollection;
      look.shopSprite = data->currencyShopSpriteName;
      look.nameKey = data->localizationCurrencyNameKey;
    }
    return look;
  }));
  hookFills_.push_back(
      FillSlot(&AdChestHooks::connectEventInfoUpdated, [](std::function<void()> heard) {
        HolidayEventModel* m = Model();
        return m ? m->EventInfoUpdatedDelegate.Connect(std::move(heard)) : platform::Connection();
      }));
  hookFills_.push_back(FillSlot(&ShopHooks::invalidateEventInfoCache, [] {
    if (HolidayEventModel* m = Model()) m->InvalidateEventInfoCache();
  }));
  hookFills_.push_back(FillSlot(&NotificationSources::secondsToAlchemyEnd,
                                []() -> std::optional<double> {
    HolidayEventModel* m = Model();
    PrestigeModel* prestige = PrestigeModel::instance();
    // The warning is only for players who have prestiged at least once, and only while the alchemy
    // event runs; otherwise there is no time to give.
    if (!m || !AlchemyEventModel::IsEventRunning() || !prestige ||
        prestige->GetPrestigeCount() < 1) {
      return std::nullopt;
    }
    // The result counts down to the warning, not to the end of the event. With an end at midnight
    // on day 20 and a setting of 2, the warning falls on day 18, so noon on day 17 gives 43200
    // seconds. After that moment the value is negative, which the caller must expect.
    const DateTime warnAt =
        m->EndDate.AddDays(-ServerVarsModel::daysRemainingBeforeAlchemyEndingNotification);
    return (warnAt - ZVTime::currentTimeUTC()).TotalSeconds();
  }));
}
