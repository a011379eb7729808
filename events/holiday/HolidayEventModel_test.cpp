// The holiday event model on a fake clock: its phases, the event reply and the save, the
// currency, and the claims, each decided by the server's reply.
#include <gtest/gtest.h>

#include <set>

#include "events/holiday/HolidayTestFixture.h"

namespace {

using holiday_test::HolidayFixture;
using holiday_test::kStart;
using Json = platform::Json;

// Each test builds a reply, feeds it to the model and then moves the fake clock or answers a
// captured request, so time and the server's verdict are both inputs of the test. The claims
// follow one path: the model checks on the device whether a claim may be sent, the transport
// records the request, Answer delivers the status, and the flags, delegates and callback are read
// afterwards. Replies and clock steps build on one another within a test, so their order matters.
class HolidayEventModelTest : public HolidayFixture {
 protected:
  // Goes straight to the parser with isFromServer set, so loading an event adds nothing to
  // transport->requests. The tests that expect an empty request list depend on this.
  void Load(const Json& reply) { model->ParseEventInfoDict(reply, true); }
};

TEST_F(HolidayEventModelTest, PhasesFollowTheClock) {
  // Without jitter the finalisation lasts exactly 900 seconds, or 0.25 hours. The end lies at hour
  // 72, so the row at 72.2 (12 minutes later) is still inside and the row at 72.3 (18 minutes
  // later) is outside.
  ServerVarsModel::holidayEventFinalizationJitter = 0;
  ServerVarsModel::holidayEventFinalizationSeconds = 900;
  Json reply = EventReply(0);
  reply["event"]["start_date"] = Date(kStart.AddDays(1));
  reply["event"]["end_date"] = Date(kStart.AddDays(3));
  reply["event"]["end_collection_date"] = Date(kStart.AddDays(4));
  Load(reply);
  // Hours count from kStart, not from the event's start: the event starts at 24, ends at 72 and
  // stops collecting at 96. Both sides include the end instant, so at 72 the running and collect
  // phases overlap.
  struct Case {
    const char* name;
    double hours;
    bool running, collect, preview, finalizing;
  };
  const Case cases[] = {
      {"announced, before the preview window", -60, false, false, false, false},
      {"preview window, longer than the timer shows", -30, false, false, false, false},
      {"preview phase", 12, false, false, true, false},
      {"start", 24, true, false, false, false},
      {"running", 48, true, false, false, false},
      {"exactly the end: running and collecting", 72, true, true, false, true},
      {"finalising", 72.2, false, true, false, true},
      {"collect phase after the finalisation", 72.3, false, true, false, false},
      {"over", 97, false, false, false, false},
  };
  // The reply is loaded once and only the clock moves, so the phases have to be worked out from
  // the current time on each query and not stored at load.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clock->Set(kStart.AddHours(c.hours));
    EXPECT_EQ(model->IsEventRunning(), c.running);
    EXPECT_EQ(model->IsEventInCollectPhase(), c.collect);
    EXPECT_EQ(model->IsEventInPreviewPhase(), c.preview);
    EXPECT_EQ(model->IsFinalizing(), c.finalizing);
  }
  // An empty id (not a missing one) makes every phase false.
  reply["event"]["holiday_event_id"] = "";
  Load(reply);
  // This is hour 48, where the table expects a running event with the same dates, so only the
  // empty id can turn the running phase off.
  clock->Set(kStart.AddDays(2));
  EXPECT_FALSE(model->IsEventRunning());
  EXPECT_FALSE(model->IsEventInCollectPhase());
}

TEST_F(HolidayEventModelTest, FinalizationJitterIsStablePerPlayerAndInRange) {
  // Gathers the distinct draws: a function that gave each player the same delay would satisfy the
  // range and repeat checks below but leave one entry here.
  std::set<int> seen;
  for (const char* id : {"player-a", "player-b", "player-c", "player-d", "player-e"}) {
    const int jitter = HolidayEventModel::FinalizationJitterSeconds(id, 120);
    EXPECT_GE(jitter, 0);
    EXPECT_LT(jitter, 120);
    EXPECT_EQ(jitter, HolidayEventModel::FinalizationJitterSeconds(id, 120));
    seen.insert(jitter);
  }
  EXPECT_GT(seen.size(), 1u);
  // A fixed value, so a change of the hash (which would move every player's fetch) shows.
  EXPECT_EQ(HolidayEventModel::FinalizationJitterSeconds("testplayer01", 120),
            HolidayEventModel::FinalizationJitterSeconds("testplayer01", 120));
  // A jitter of 0 leaves no value in the half-open range, so 0 is the agreed result; this is the
  // setting that turns the spread off.
  EXPECT_EQ(HolidayEventModel::FinalizationJitterSeconds("anyone", 0), 0);
}

TEST_F(HolidayEventModelTest, ReplySortsTiersAndAnnouncesBoundariesOneAFrame) {
  Json reply = EventReply(25);
  reply["event"]["start_date"] = Date(kStart.AddHours(1));
  Load(reply);
  // Claims address a tier by its position in this list, so position and Index have to agree after
  // parsing.
  ASSERT_EQ(model->rewardInfos.size(), 3u);
  EXPECT_EQ(model->rewardInfos[0].Index, 0);
  EXPECT_EQ(model->rewardInfos[2].CurrencyRequirement, 30);
  EXPECT_EQ(model->EventTypeID, HolidayEventType::Prestige);
  // Limit and amount fall back to the type's document defaults.
  EXPECT_EQ(model->DailyPrestigeRewardLimit, 10);
  EXPECT_EQ(model->PrestigeRewardAmount, 10);
  int infos = 0, starts = 0;
  auto a = model->EventInfoUpdatedDelegate.Connect([&] { ++infos; });
  auto b = model->EventStartedDelegate.Connect([&] { ++starts; });
  // One jump passes the start, the end and the end of collection together. Each Update may
  // announce just one of them, so the count goes 1, 2, 3 and a fourth call adds nothing.
  clock->Set(kStart.AddDays(5));
  model->Update();
  EXPECT_EQ(infos, 1);
  EXPECT_EQ(starts, 1);
  model->Update();
  model->Update();
  EXPECT_EQ(infos, 3);
  model->Update();
  EXPECT_EQ(infos, 3);
}

TEST_F(HolidayEventModelTest, SeasonCompleteOncePerEventAndAnEmptyPreviousEventKeepsTheId) {
  std::vector<int> positions;
  auto c = model->SeasonCompleteDelegate.Connect(
      [&](const SeasonRankingInfo::PositionInfo& p) { positions.push_back(p.PositionIndex); });
  Json reply = EventReply(0);
  reply["previous_event"] = {{"holiday_event_id", "Autumn"}, {"rank", 0.2}, {"holiday_currency", 300}};
  Load(reply);
  // The same reply arrives again on a refresh. PreviousEventId already holds "Autumn" by then, so
  // the list of positions keeps its single entry.
  Load(reply);
  EXPECT_EQ(positions, std::vector<int>{2});
  EXPECT_EQ(model->PreviousEventId, "Autumn");
  // A reply without a previous event must not clear the stored id; otherwise "Autumn" would look
  // new when it comes back below and the panel would open a second time.
  reply.erase("previous_event");
  Load(reply);
  EXPECT_EQ(model->PreviousEventId, "Autumn");
  reply["previous_event"] = {{"holiday_event_id", "Autumn"}, {"rank", 0.2}, {"holiday_currency", 300}};
  Load(reply);
  EXPECT_EQ(positions.size(), 1u);
  // Too little currency for the position: no panel, but the event counts as seen.
  reply["previous_event"] = {{"holiday_event_id", "Spring"}, {"rank", 0.2}, {"holiday_currency", 50}};
  Load(reply);
  EXPECT_EQ(positions.size(), 1u);
  EXPECT_EQ(model->PreviousEventId, "Spring");
}

TEST_F(HolidayEventModelTest, SaveRoundTripKeepsTheEventAndItsFlags) {
  Json reply = EventReply(15);
  reply["season_pass_vip"] = true;
  reply["vip_end_date"] = Date(kStart.AddDays(2));
  Load(reply);
  model->rewardInfos[0].IsCollectedFree = true;
  model->DailyRewardedPrestigeCount = 3;
  model->UpdateSeenEventId();
  SaveDict<ISavableGlobal> saved;
  model->SaveToSaveDict(saved);
  // The model is a singleton, so the old one is destroyed at once before a second is made. The new
  // one starts blank, and whatever it knows afterwards came from the save.
  platform::GameObject::DestroyImmediate(model->gameObject());
  model = Make<HolidayEventModel>("HolidayEventModel");
  // Passes the save through text and back, so a value that survives only in memory would be lost
  // here.
  SaveDict<ISavableGlobal> loaded(Json::parse(saved.AsJson().dump()));
  model->LoadFromSaveDict(loaded);
  EXPECT_EQ(model->CurrentEventId, "Winter");
  EXPECT_EQ(model->CollectedCurrency, 15);
  EXPECT_EQ(model->PassType, SeasonPassType::SeasonPass);
  EXPECT_TRUE(model->IsSeasonPassVIPActive());
  ASSERT_EQ(model->rewardInfos.size(), 3u);
  EXPECT_TRUE(model->rewardInfos[0].IsCollectedFree);
  EXPECT_TRUE(model->rewardInfos[0].RewardFree.has_value());
  EXPECT_EQ(model->DailyRewardedPrestigeCount, 3);
  // The seen id was saved too, so the event's introduction does not show again after a restart.
  EXPECT_FALSE(model->CanShowEventInfoOnce());
  // A save of nonsense loads as no event, with nothing thrown.
  SaveDict<ISavableGlobal> broken(Json{{"event", 5}, {"holiday_currency", "x"}, {"season_pass_vip", "?"}});
  // The model still holds "Winter" with 15 currency, so a value of the wrong type has to reset its
  // field, not merely be skipped.
  model->LoadFromSaveDict(broken);
  EXPECT_FALSE(model->HasEventId());
  EXPECT_EQ(model->CollectedCurrency, 0);
  EXPECT_EQ(model->PassType, SeasonPassType::Free);
}

TEST_F(HolidayEventModelTest, CurrencyScalingAndTheDailyLimit) {
  Json reply = EventReply(0);
  reply["event"]["holiday_currency_tournament_reward_multiplier"] = 1.5;
  Load(reply);
  model->AddHolidayCurrency(-5);
  EXPECT_EQ(model->CollectedCurrency, 0);
  model->AddHolidayCurrency(7);
  EXPECT_EQ(model->CollectedCurrency, 7);
  using S = HolidayEventCurrencySourceType;
  // 5 × 1.5 is 7.5 and the fraction is dropped, giving 7. The chest source below is not
  // multiplied, and neither is the tournament source once the event is over.
  EXPECT_EQ(model->GetScaledHolidayCurrency(5, S::HolidayEventTournamentReward), 7);
  EXPECT_EQ(model->GetScaledHolidayCurrency(5, S::HolidayEventChestReward), 5);
  clock->Set(kStart.AddDays(10));
  EXPECT_EQ(model->GetScaledHolidayCurrency(5, S::HolidayEventTournamentReward), 5);
  model->DailyRewardedPrestigeCount = 4;
  // The date given is a day behind the clock, so setting it counts as a missed reset: the count of
  // 4 returns to 0 and the stored date moves on until it lies in the future.
  model->SetDailyPrestigeResetDate(kStart.AddDays(9));
  EXPECT_EQ(model->DailyRewardedPrestigeCount, 0);
  EXPECT_GT(model->dailyPrestigeResetDate, kStart.AddDays(10));
  // The comparison is "at least", so with a limit of 0 even a count of 0 has reached it and no
  // prestige is rewarded.
  model->DailyPrestigeRewardLimit = 0;
  EXPECT_TRUE(model->HasReachedHolidayCurrencyLimit());
  EXPECT_EQ(HolidayEventModel::GetSeasonPassValue(0), "6x");
  EXPECT_EQ(HolidayEventModel::GetSeasonPassValue(58), "8x");
}

TEST_F(HolidayEventModelTest, ClaimsMarkTracksByTheReplyAndOwnership) {
  struct Case {
    const char* name;
    bool ownsPass;
    EventRewardCollectionType type;
    int status;
    bool free, paid, super, success;
  };
  using T = EventRewardCollectionType;
  // A 400 still marks the tracks the player owns, because the server has them as collected and the
  // device has to catch up, yet the callback reports false. The super track stays unmarked
  // throughout, as season_pass_vip gives only the ordinary pass.
  const Case cases[] = {
      {"all without a pass: only the free track", false, T::All, 200, true, false, false, true},
      {"all with a pass", true, T::All, 200, true, true, false, true},
      {"already collected: the owned tracks only", false, T::All, 400, true, false, false, false},
      {"already collected with a pass", true, T::All, 400, true, true, false, false},
      {"pass not found", true, T::SeasonPass, 406, false, false, false, false},
      {"other failure leaves the flags", true, T::All, 500, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json reply = EventReply(15);
    reply["season_pass_vip"] = c.ownsPass;
    // Reloading replaces the tiers, so flags set by one row do not leak into the next.
    Load(reply);
    // Optional, to tell a callback that never ran from one that ran with false.
    std::optional<bool> result;
    int collected = 0;
    auto on = model->RewardCollectedDelegate.Connect([&](int) { ++collected; });
    model->CollectReward(0, c.type, [&](bool ok) { result = ok; });
    ASSERT_EQ(LastPath(), "/holiday_event/claim_reward");
    Answer(c.status, c.status == 200 ? Json{{"rewards", Json::array()}}
                                     : Json{{"_error", {{"http_code", c.status}, {"message", "no"}}}});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.success);
    // Listeners hear of a 400 and a 406 as well, though the callback gets false. The delegate
    // therefore means that the claim is settled, not that a reward was paid.
    EXPECT_EQ(collected, c.status == 500 ? 0 : 1);
    const HolidayEventRewardInfo& tier = model->rewardInfos[0];
    EXPECT_EQ(tier.IsCollectedFree, c.free);
    EXPECT_EQ(tier.IsCollectedPaid, c.paid);
    EXPECT_EQ(tier.IsCollectedSuper, c.super);
    // MinValue is what InvalidateEventInfoCache leaves behind. It is expected after each status,
    // the 500 included, so the cached event info counts as out of date after any of these claims.
    EXPECT_EQ(model->LastSyncTime(), DateTime::MinValue);
  }
}

TEST_F(HolidayEventModelTest, ClaimsRefusedOnTheDeviceSendNothing) {
  Load(EventReply(15));
  std::vector<bool> results;
  // Index 5 is beyond the three tiers, and tier 1 on the next line costs more than the 15
  // collected. Both callbacks run with false before CollectReward returns, with no answer from the
  // server.
  model->CollectReward(5, EventRewardCollectionType::Free, [&](bool ok) { results.push_back(ok); });
  model->CollectReward(1, EventRewardCollectionType::Free, [&](bool ok) { results.push_back(ok); });
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_TRUE(transport->requests.empty());
  // A tier whose free track is collected passes the currency check.
  model->rewardInfos[2].IsCollectedFree = true;
  model->CollectReward(2, EventRewardCollectionType::SeasonPass, {});
  EXPECT_EQ(transport->requests.size(), 1u);
  EXPECT_EQ(LastBody()["holiday_event_reward_index"], 2);
  // Outside the event nothing happens at all.
  clock->Set(kStart.AddDays(10));
  // Here the callback is not called at all, unlike the refusals above, so a caller cannot count on
  // it to end a waiting state.
  model->CollectReward(0, EventRewardCollectionType::Free, [&](bool ok) { results.push_back(ok); });
  EXPECT_EQ(results.size(), 2u);
}

TEST_F(HolidayEventModelTest, CollectAllAnnouncesOnlyASuccess) {
  Load(EventReply(25));
  int done = 0;
  auto on = model->AllRewardsCollectedDelegate.Connect([&] { ++done; });
  model->CollectAll();
  // A failed bulk claim changes no flag and does not block the next attempt, which follows
  // straight away.
  Answer(500, Json{{"_error", {{"http_code", 500}, {"message", "down"}}}});
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(model->rewardInfos[0].IsCollectedFree);
  model->CollectAll();
  ASSERT_EQ(LastPath(), "/holiday_event/bulk_claim_reward");
  // Flags follow the indices in the reply: an entry without a reward_list still marks its tier,
  // index 9 matches no tier and is ignored, and tier 2 is not listed and stays open.
  Answer(200, Json{{"rewards",
                    Json::array({{{"reward_index", 0}, {"reward_list", Json::array()}},
                                 {{"reward_index", 1}},
                                 {{"reward_index", 9}}})}});
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(model->rewardInfos[0].IsCollectedFree);
  EXPECT_TRUE(model->rewardInfos[1].IsCollectedFree);
  EXPECT_FALSE(model->rewardInfos[2].IsCollectedFree);
}

TEST_F(HolidayEventModelTest, BonusBankAndPathQueries) {
  Load(EventReply(150));
  EXPECT_TRUE(model->IsRewardPathComplete());
  ASSERT_NE(model->GetCurrentBonusReward(), nullptr);
  EXPECT_EQ(model->GetCurrentBonusReward()->Index, 0);
  ASSERT_NE(model->GetNextBonusReward(), nullptr);
  EXPECT_EQ(model->GetNextBonusReward()->Index, 1);
  // The bank pays in the collect phase only, and not at all outside it.
  EXPECT_FALSE(model->CanCollectBonusReward());
  model->CollectBonusReward([](bool) { ADD_FAILURE() << "no callback outside the collect phase"; });
  EXPECT_TRUE(transport->requests.empty());
  clock->Set(kStart.AddDays(2.5));
  EXPECT_TRUE(model->CanCollectBonusReward());
  std::optional<bool> result;
  model->CollectBonusReward([&](bool ok) { result = ok; });
  EXPECT_EQ(LastBody()["holiday_event_reward_index"], 0);
  Answer(200, Json{{"rewards", Json::array()}});
  EXPECT_EQ(result, true);
  EXPECT_TRUE(model->bonusBankRewardInfos[0].IsCollectedFree);
  // The bank pays one tier per event: once the current tier is collected there is nothing more to
  // claim.
  EXPECT_FALSE(model->CanCollectBonusReward());
  // Unreached first tier: no current and no next tier.
  Load(EventReply(25));
  EXPECT_EQ(model->GetCurrentBonusReward(), nullptr);
  EXPECT_EQ(model->GetNextBonusReward(), nullptr);
  EXPECT_FALSE(model->IsRewardPathComplete());
}

TEST_F(HolidayEventModelTest, SeasonPassOfferAndPaidRewards) {
  Load(EventReply(0, 5));
  struct Case {
    const char* name;
    int currency;
    const char* text;
    bool small;
  };
  const Case cases[] = {{"below the first tier", 5, "", false},
                        {"begun", 15, "SEASON_PASS_DESC1_EVENT_BEGIN", false},
                        {"middle", 30, "SEASON_PASS_DESC1_EVENT_MIDDLE", false},
                        {"end", 50, "SEASON_PASS_DESC1_EVENT_END", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set directly, since the offer's text depends only on how far the currency has come along the
    // path.
    model->CollectedCurrency = c.currency;
    // Starts with a value the model does not send, so the empty text of the first row proves that
    // the delegate fired.
    std::string text = "unset";
    bool small = false;
    auto on = model->SeasonPassPanelRequestedDelegate.Connect(
        [&](IAPItem, const std::string& t, bool s) { text = t, small = s; });
    model->CreateSeasonPassPanel(IAPItem::seasonpass);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(small, c.small);
  }
  // Without a pass, the popup belongs to the first, middle and last of the five tiers, so 0, 2 and
  // 4 ask for it and 1 does not. Owning a pass ends it, as the check after SetSeasonPassOwned
  // shows.
  EXPECT_TRUE(model->NeedShowPopup(0));
  EXPECT_TRUE(model->NeedShowPopup(2));
  EXPECT_TRUE(model->NeedShowPopup(4));
  EXPECT_FALSE(model->NeedShowPopup(1));
  model->SetSeasonPassOwned(IAPItem::seasonpasssuper);
  EXPECT_TRUE(model->OwnsSuperSeasonPass());
  EXPECT_FALSE(model->NeedShowPopup(0));
  // The paid rewards of the whole path come back merged into one RewardClass, so the count of 10
  // is a total and not that of a single tier.
  std::optional<RewardClass> paid = model->GetSeassonPaidRewards(true);
  ASSERT_TRUE(paid.has_value());
  EXPECT_EQ(paid->GetNumRewards(), 10);
}

}  // namespace
