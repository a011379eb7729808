// What the folders below ask of the holiday event, answered while the model lives.
#include "achievements/AchievementEventHooks.h"
#include "battle/drops/DropsHooks.h"
#include "data/ResourceOverrideData.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/alchemy/AlchemyEventModel.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "raid/RaidFightHooks.h"
#include "raid/modes/global/GlobalRaidHooks.h"
#include "prestige/ui/welcome/WelcomeBackHooks.h"
#include "rewards/ui/RewardListItem.h"
#include "tournaments/TournamentHooks.h"
#include "ui/DeepLinkHooks.h"
#include "ui/HudHooks.h"

namespace {

// Looked up again on every call and never captured, so each hook has to cope with null and picks
// its own neutral answer for it.
HolidayEventModel* Model() {
  return HolidayEventModel::instance();
}

// Takes the delegate as a pointer to member, so one helper serves every event of the model that
// hands over no arguments. The caller owns the returned connection. Without a model it is an empty
// one, and nothing connects it later when a model appears. The action is called unchecked, so it
// must not be empty.
template <typename Event>
platform::Connection ConnectTo(Event HolidayEventModel::*event, std::function<void()> action) {
  HolidayEventModel* model = Model();
  if (!model) return {};
  return (model->*event).Connect([action = std::move(action)] { action(); });
}

}  // namespace

// Runs in the constructor. Each fill is kept in hookFills_, which OnDestroy clears, so the hooks
// are filled for as long as the model is in use. A new hook has to be pushed there too, or its
// fill is not held.
void HolidayEventModel::FillHooks() {
  // Asks the alchemy model's own static check; it is the one answer here that does not go through
  // Model().
  hookFills_.push_back(FillSlot(&AchievementEventHooks::isAlchemyEventRunning,
                                [] { return AlchemyEventModel::IsEventRunning(); }));
  hookFills_.push_back(FillSlot(&AchievementEventHooks::connectEventInfoUpdated,
                                [](std::function<void()> action) {
                                  return ConnectTo(&HolidayEventModel::EventInfoUpdatedDelegate,
                                                   std::move(action));
                                }));
  // Without a model the drop is ignored. With one, AddHolidayCurrency refuses negative amounts and
  // tells the progress listeners.
  hookFills_.push_back(FillSlot(&DropsHooks::addHolidayCurrency, [](int amount) {
    if (HolidayEventModel* model = Model()) model->AddHolidayCurrency(amount);
  }));
  hookFills_.push_back(FillSlot(&HudHooks::holidayCollectedCurrency, [] {
    HolidayEventModel* model = Model();
    return model ? model->CollectedCurrency : 0;
  }));
  hookFills_.push_back(FillSlot(&WelcomeBackHooks::isHolidayEventRunning, [] {
    HolidayEventModel* model = Model();
    return model && model->IsEventRunning();
  }));
  hookFills_.push_back(FillSlot(&WelcomeBackHooks::connectEventProgressUpdated,
                                [](std::function<void()> action) {
                                  return ConnectTo(&HolidayEventModel::EventProgressUpdatedDelegate,
                                                   std::move(action));
                                }));
  hookFills_.push_back(FillSlot(&PrestigeScreenHooks::connectHolidayInfoUpdated,
                                [](std::function<void()> action) {
                                  return ConnectTo(&HolidayEventModel::EventInfoUpdatedDelegate,
                                                   std::move(action));
                                }));
  hookFills_.push_back(FillSlot(&PrestigeScreenHooks::connectHolidayProgressUpdated,
                                [](std::function<void()> action) {
                                  return ConnectTo(&HolidayEventModel::EventProgressUpdatedDelegate,
                                                   std::move(action));
                                }));
  hookFills_.push_back(FillSlot(&DeepLinkHooks::isUpdatingHolidayEventInfo, [] {
    HolidayEventModel* model = Model();
    return model && model->IsUpdatingEventInfo();
  }));
  // The hook takes the force flag first and the callback second, while UpdateEventInfo takes them
  // the other way round.
  hookFills_.push_back(FillSlot(&DeepLinkHooks::updateHolidayEventInfo,
                                [](bool force, std::function<void(bool)> done) {
                                  HolidayEventModel* model = Model();
                                  if (!model) {
                                    // The caller still gets its answer when there is no model;
                                    // otherwise it would wait for a reply that never comes.
                                    if (done) done(false);
                                    return;
                                  }
                                  model->UpdateEventInfo(std::move(done), force);
                                }));
  // An empty string stands both for no model and for a model without an event id, so callers
  // cannot tell the two apart.
  hookFills_.push_back(FillSlot(&ResourceOverrideHooks::currentHolidayEventId, [] {
    HolidayEventModel* model = Model();
    return model ? model->CurrentEventId.value_or("") : std::string();
  }));
  hookFills_.push_back(FillSlot(&ResourceOverrideHooks::isHolidayEventRunning, [] {
    HolidayEventModel* model = Model();
    return model && model->IsEventRunning();
  }));
  // At the exact end date this and isHolidayEventRunning can both be true, because both ranges
  // include that moment.
  hookFills_.push_back(FillSlot(&ResourceOverrideHooks::isHolidayEventInCollectPhase, [] {
    HolidayEventModel* model = Model();
    return model && model->IsEventInCollectPhase();
  }));
  hookFills_.push_back(FillSlot(&RaidFightHooks::isHolidayEventRunning, [] {
    HolidayEventModel* model = Model();
    return model && model->IsEventRunning();
  }));
  hookFills_.push_back(FillSlot(&RaidFightHooks::invalidateHolidayInfoCache, [] {
    if (HolidayEventModel* model = Model()) model->InvalidateEventInfoCache();
  }));
  hookFills_.push_back(FillSlot(&TournamentHooks::invalidateHolidayInfoCache, [] {
    if (HolidayEventModel* model = Model()) model->InvalidateEventInfoCache();
  }));
  // The source arrives as a plain int and must hold a HolidayEventCurrencySourceType value.
  // Sources other than the two tournament ones come back unscaled, and so does everything when no
  // model lives or no event runs.
  hookFills_.push_back(FillSlot(&RewardListHooks::scaledHolidayCurrency, [](int value, int source) {
    HolidayEventModel* model = Model();
    return model ? model->GetScaledHolidayCurrency(
                       value, static_cast<HolidayEventCurrencySourceType>(source))
                 : value;
  }));
  // Unlike the ResourceOverrideHooks answer of the same name, a missing event is an empty optional
  // here and not an empty string.
  hookFills_.push_back(FillSlot(&GlobalRaidHooks::currentHolidayEventId, [] {
    HolidayEventModel* model = Model();
    return model && model->HasEventId() ? model->CurrentEventId : std::optional<std::string>();
  }));
  // Looks at the type alone and not at the dates, so it stays true before the start and in the
  // collect phase as long as that event is loaded.
  hookFills_.push_back(FillSlot(&GlobalRaidHooks::isGlobalRaidEvent, [] {
    HolidayEventModel* model = Model();
    return model && model->EventTypeID == HolidayEventType::GlobalRaid;
  }));
  hookFills_.push_back(FillSlot(&GlobalRaidHooks::globalRaidCurrencyAmount, [] {
    HolidayEventModel* model = Model();
    int amount = 0;
    if (!model || !model->EventCurrencyAmountInfo.TryGetAmount(
                      HolidayEventCurrencySourceType::HolidayEventGlobalRaidRewards, amount)) {
      // Returns a plain 0 when the lookup fails, so the result does not depend on what
      // TryGetAmount left in amount.
      return 0;
    }
    return amount;
  }));
  hookFills_.push_back(FillSlot(&GlobalRaidHooks::holidayCurrencyPanelIcon, [] {
    HolidayEventModel* model = Model();
    // Two things can be absent, the model and its look; both end as a null pointer, so one test
    // below covers them.
    const HolidayEventVisualData* look = model ? model->LoadVisualData() : nullptr;
    return look ? std::optional<GlobalRaidHooks::SpriteRef>({look->spriteCollection, look->panelIconSpriteName})
                : std::optional<GlobalRaidHooks::SpriteRef>();
  }));
  hookFills_.push_back(FillSlot(&GlobalRaidHooks::connectHolidayInfoUpdated,
                                [](std::function<void()> action) {
                                  return ConnectTo(&HolidayEventModel::EventInfoUpdatedDelegate,
                                                   std::move(action));
                                }));
}
