// The holiday events' server side on small documents of its own: currency the server alone
// credits at a prestige, claims checked against its currency, pass and claims, the bonus bank in
// the collect phase only, and the ranks and badges it gives once an event is finalised.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "localserver/events/HolidayServer.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/RefusedRowsTestSupport.h"
#include "localserver/core/ServerTestFixture.h"
#include "platform/services/TestStoreBilling.h"

namespace {

using Json = platform::Json;

// A day into the first scheduled event (a Prestige one, two weeks long, two days to collect).
constexpr long long kEventStart = 1767571200;
// The start is a whole multiple of this (20458 days since the epoch), so the event begins at
// midnight UTC. Advancing the clock by this amount moves a test exactly one UTC day on, which is
// the unit of the prestige limit.
constexpr long long kDaySeconds = 86400;

// Each test starts one day into the event with one registered player and small documents, so every
// expected amount below can be worked out from the rows written in SetUp.
class HolidayServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    frozenAt_ = kEventStart + kDaySeconds;
    // The columns are event types, so the running Prestige event pays 10 for each of two prestiges
    // a day, 20 at most. The Tournament column pays 5, a different amount, so a test can tell
    // which type's column was used.
    WriteDocument("HolidayEventTypeInfo.csv",
                  "EventConstant,Prestige,Tournament\n"
                  "holiday_event_prestige_reward_limit,2,1\n"
                  "holiday_currency_farming_reward_amount,10,5\n");
    // Path tier 1 is written before tier 0 on purpose, since a test expects the reply to list tier
    // 0 first. The costs fit the daily 20: one prestige reaches tier 0, two reach tier 1, and the
    // bank's 30 and 40 need a second day.
    WriteDocument("HolidayEventRewardInfo.csv",
                  "Track,Index,CurrencyRequired,Reward,SeasonPassReward,SuperSeasonPassReward\n"
                  "Path,1,20,SkillPoint:1,Diamonds:20,Diamonds:40\n"
                  "Path,0,10,Diamonds:5,Diamonds:10,\n"
                  "BonusBank,0,30,Diamonds:50,,\n"
                  "BonusBank,1,40,Diamonds:60,,\n");
    // Each position asks for both a percentile and a minimum currency. With two players the better
    // one stands at 0.5, which meets position 1 but not position 2's 0.25, even though 20 currency
    // would be enough for it.
    WriteDocument("SeasonRankingsInfo.csv",
                  "PositionID,FinalPercentile,MinHolidayCurrency,BadgeBonusType,BadgeAmount,"
                  "RankString,RankBonuses,RankTitle\n"
                  "0,1,0,AllDamage,1,None,,0\n1,0.5,10,AllDamage,1.1,Bronze,,0\n"
                  "2,0.25,20,AllDamage,1.2,Silver,,0\n");
    WriteDocument("ServerVarsInfo.csv", "ServerVarsKey,Google,Amazon\nusdToVIPPoints,25,25\n");
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }
  // The keys of extra are written last, so a test can replace ad_id or player_id as well as add
  // fields.
  ProtocolReply Post(ProtocolTestClient& client, const std::string& playerId,
                     const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", client.adId}, {"player_id", playerId}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return client.Post(path, body);
  }
  ProtocolReply Post(const std::string& path, Json extra = Json::object()) {
    return Post(*client_, playerId_, path, std::move(extra));
  }
  // Prestiges from stage 100, `count` earlier prestiges made, after ten minutes of play (the
  // server believes no faster climb).
  ProtocolReply Prestige(ProtocolTestClient& client, const std::string& playerId, int count) {
    // The clock is shared by the whole server, so every call also moves the event 600 seconds on
    // for the other players. Tests that work near the event's end have to count these steps in.
    AdvanceClock(std::chrono::seconds(600));
    // The stage is reported by the sync first and then named again in the prestige's body. The
    // override is blanked afterwards so that later requests of this client do not go on reporting
    // stage 100.
    client.headerOverrides["X-Skr-Current-Stage"] = "100";
    Post(client, playerId, "/player/sync");
    ProtocolReply reply =
        Post(client, playerId, "/prestige/prestige", {{"stage", 100}, {"prestige_count", count}});
    client.headerOverrides["X-Skr-Current-Stage"] = "";
    return reply;
  }
  // The types go into the body exactly as given, which lets a test send a bare text or a list with
  // a wrong element as well as a proper list of tracks.
  ProtocolReply Claim(int index, Json types) {
    return Post("/holiday_event/claim_reward",
                {{"holiday_event_reward_index", index}, {"reward_types", types}});
  }
  ProtocolReply BuyPass(IAPItem item, const std::string& transaction) {
    const std::string product = ShopFormulas::ProductIdentifier(item);
    const Json outer = Json::parse(
        platform::TestStoreBilling::MakeReceipt(product, transaction, "test-identity-key"));
    // Payload is itself a JSON text inside the receipt's JSON, so it takes a second parse to reach
    // the signed text and its signature. The transaction is what makes two purchases the same one:
    // calling again with the same value is expected to be a replay.
    const Json payload = Json::parse(outer["Payload"].get<std::string>());
    return Post("/purchase/validate", {{"store", "android"},
                                       {"product", product},
                                       {"receipt", payload["json"]},
                                       {"data", payload["json"]},
                                       {"signature", payload["signature"]},
                                       {"item_id", ""}});
  }
  // Read straight from the server's store and not from a reply, so a test sees what was really
  // credited and not merely what was announced.
  double Counter(const std::string& key) { return server_->Players().Currencies(playerId_)[key]; }

  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(HolidayServerTest);

TEST_P(HolidayServerTest, CurrencyComesOnlyFromPrestigesUpToTheDailyLimit) {
  // The request claims a balance of 99999 and the reply must still say 0, because the player has
  // made no prestige yet.
  ProtocolReply get = Post("/holiday_event/get", {{"holiday_currency", 99999}});
  ASSERT_EQ(get.status, 200) << get.body.dump();
  EXPECT_EQ(get.body["holiday_currency"], 0);
  EXPECT_EQ(get.body["event"]["holiday_event_id"], "Holiday0");
  EXPECT_EQ(get.body["event"]["holiday_event_type_id"], "Prestige");
  // Two, although the document has four rows: the BonusBank rows are not among the event's path
  // rewards.
  ASSERT_EQ(get.body["event"]["rewards"].size(), 2u);
  EXPECT_EQ(get.body["event"]["rewards"][0]["holiday_reward_index"], 0);
  // The third prestige is over the day's limit of two. It must still succeed with status 200 and
  // just pay no currency.
  const int expected[] = {10, 10, 0};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ProtocolReply reply = Prestige(*client_, playerId_, i);
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    EXPECT_EQ(reply.body["holiday_currency_received"], expected[i]);
  }
  EXPECT_EQ(Post("/holiday_event/get").body["holiday_currency"], 20);
  // The next UTC day the limit starts again; the sync tells the device when.
  AdvanceClock(std::chrono::seconds(kDaySeconds));
  ProtocolReply sync = Post("/player/sync");
  EXPECT_EQ(sync.body["holiday_currency_received_prestige_count"], 0);
  EXPECT_TRUE(sync.body.contains("holiday_currency_limits_expires_at"));
  // The count sent is 3 because the prestige that paid no currency was a real one and moved the
  // player's count too.
  EXPECT_EQ(Prestige(*client_, playerId_, 3).body["holiday_currency_received"], 10);
}

TEST_P(HolidayServerTest, ClaimsCheckCurrencyPassAndWhatWasCollected) {
  // Tier 0 costs 10 and the player has 0. The prestige on the next line brings exactly 10, which
  // is enough for tier 0 and still short of tier 1.
  EXPECT_EQ(StatusOf(Claim(0, {"Free"})), 403);
  Prestige(*client_, playerId_, 0);
  const double diamonds = Counter("diamond_received_server");
  // Tracks the player has no pass for are passed over when another one in the same claim can be
  // paid, so only the free 5 diamonds arrive. Asked for alone, such a track is refused with 406
  // further down.
  ProtocolReply free = Claim(0, {"Free", "SeasonPass", "SuperSeasonPass"});
  ASSERT_EQ(free.status, 200) << free.body.dump();
  EXPECT_EQ(Counter("diamond_received_server"), diamonds + 5);
  ASSERT_EQ(free.body["rewards"].size(), 1u);
  EXPECT_EQ(StatusOf(Claim(0, {"Free"})), 400);
  EXPECT_EQ(StatusOf(Claim(0, {"SeasonPass"})), 406);
  EXPECT_EQ(StatusOf(Claim(7, {"Free"})), 404);
  EXPECT_EQ(StatusOf(Claim(0, "Free")), 422);
  // A validated pass purchase opens the pass track, once.
  ProtocolReply bought = BuyPass(IAPItem::seasonpass, "order-1");
  ASSERT_EQ(bought.status, 200) << bought.body.dump();
  ASSERT_TRUE(bought.body.value("purchase_valid", false)) << bought.body.dump();
  ProtocolReply get = Post("/holiday_event/get");
  EXPECT_EQ(get.body["season_pass_vip"], true);
  EXPECT_EQ(get.body["season_pass_vip_type"], "SeasonPass");
  EXPECT_EQ(get.body["event"]["rewards"][0]["collected"], true);
  // The earlier claim named SeasonPass before the pass was bought. It must not have marked that
  // track as collected, or the bought pass could no longer collect it.
  EXPECT_EQ(get.body["event"]["rewards"][0]["season_pass_collected"], false);
  ASSERT_EQ(Claim(0, {"SeasonPass"}).status, 200);
  // 5 from the free track and 10 from the pass track, both counted from the balance before the
  // first claim.
  EXPECT_EQ(Counter("diamond_received_server"), diamonds + 15);
  EXPECT_EQ(StatusOf(Claim(0, {"SeasonPass"})), 400);
  // The super track needs the super pass; tier 1 is not reached yet.
  EXPECT_EQ(StatusOf(Claim(0, {"SuperSeasonPass"})), 406);
  EXPECT_EQ(StatusOf(Claim(1, {"Free"})), 403);
}

// A pass purchase is one transaction with the pass it grants: when the event's row is refused,
// nothing of the purchase is kept, and the store's next validation of it grants the pass once.
TEST_P(HolidayServerTest, APassPurchaseThatFailsAtThePassKeepsNothingAndGrantsItOnceAgain) {
  auto pass = [&] { return Post("/holiday_event/get").body["season_pass_vip"]; };
  // From here a new row in holiday_players is refused, so the purchase fails at the step that
  // grants the pass.
  testing_support::RefuseNewRows(database_, "holiday_players", true);
  EXPECT_GE(BuyPass(IAPItem::seasonpass, "order-9").status, 500);
  testing_support::RefuseNewRows(database_, "holiday_players", false);
  EXPECT_EQ(pass(), false);
  EXPECT_EQ(server_->Players().Shop(playerId_).purchaseCount, 0);
  const ProtocolReply bought = BuyPass(IAPItem::seasonpass, "order-9");
  ASSERT_TRUE(bought.body.value("purchase_valid", false)) << bought.body.dump();
  // The failed attempt used the same transaction. Had any record of it stayed behind, this
  // purchase would be answered as a replay and the pass would not be granted.
  EXPECT_FALSE(bought.body.value("replayed", false));
  EXPECT_EQ(pass(), true);
  EXPECT_TRUE(BuyPass(IAPItem::seasonpass, "order-9").body.value("replayed", false));
  EXPECT_EQ(server_->Players().Shop(playerId_).purchaseCount, 1);
}

// A prestige's event currency is credited in the prestige's own transaction: when the event's
// row is refused, the prestige pays and counts nothing, and made again it pays once, currency
// and all.
TEST_P(HolidayServerTest, APrestigeThatFailsAtItsEventCurrencyPaysNothingAndPaysOnceAgain) {
  testing_support::RefuseNewRows(database_, "holiday_players", true);
  EXPECT_GE(Prestige(*client_, playerId_, 0).status, 500);
  testing_support::RefuseNewRows(database_, "holiday_players", false);
  EXPECT_EQ(server_->Players().Prestige(playerId_).prestigeCount, 0);
  EXPECT_EQ(Counter("relics_received_server"), 0);
  EXPECT_EQ(Post("/holiday_event/get").body["holiday_currency"], 0);
  // The same count of 0 is accepted again because the failed attempt did not raise it. Sent a
  // third time, after this success, it is stale and gets 403.
  const ProtocolReply paid = Prestige(*client_, playerId_, 0);
  ASSERT_EQ(paid.status, 200) << paid.body.dump();
  EXPECT_EQ(paid.body["holiday_currency_received"], 10);
  EXPECT_EQ(Prestige(*client_, playerId_, 0).status, 403) << "the count moved on";
  EXPECT_GT(Counter("relics_received_server"), 0);
  EXPECT_EQ(Post("/holiday_event/get").body["holiday_currency"], 10);
}

TEST_P(HolidayServerTest, BulkClaimTakesEveryOwnedTrackOfReachedTiersOnce) {
  Prestige(*client_, playerId_, 0);
  Prestige(*client_, playerId_, 1);
  ProtocolReply all = Post("/holiday_event/bulk_claim_reward");
  ASSERT_EQ(all.status, 200) << all.body.dump();
  // Two prestiges give 20 currency, which reaches both tiers. Without a pass each tier yields its
  // free reward alone, and the entries come in tier order.
  ASSERT_EQ(all.body["rewards"].size(), 2u);
  EXPECT_EQ(all.body["rewards"][0]["reward_index"], 0);
  EXPECT_EQ(all.body["rewards"][1]["reward_list"][0]["item_type"], "skill_point");
  EXPECT_EQ(StatusOf(Post("/holiday_event/bulk_claim_reward")), 400);
}

TEST_P(HolidayServerTest, AClaimOfMalformedTracksIsRefusedAndPaysNothing) {
  // Tier 0 is reached before the malformed claims are sent, so a refusal can come only from the
  // tracks named and not from missing currency.
  Prestige(*client_, playerId_, 0);
  const double diamonds = Counter("diamond_received_server");
  const struct {
    const char* name;
    Json types;
  } cases[] = {
      {"a track named twice", {"Free", "Free"}},
      {"a track named twice among others", {"Free", "SeasonPass", "Free"}},
      {"an unknown track", {"Free", "Gold"}},
      {"no track", Json::array()},
      {"a number", {"Free", 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StatusOf(Claim(0, c.types)), 422);
    EXPECT_EQ(Counter("diamond_received_server"), diamonds);
  }
  // A proper claim still pays afterwards, which shows that none of the refused ones marked the
  // free track as collected.
  ASSERT_EQ(Claim(0, {"Free"}).status, 200);
  EXPECT_EQ(Counter("diamond_received_server"), diamonds + 5);
}

TEST_P(HolidayServerTest, BonusBankPaysOnceInTheCollectPhaseForTheHighestTier) {
  // The bank's top tier costs 40 and a day pays at most 20, so the four prestiges are split over
  // two UTC days.
  for (int i = 0; i < 2; ++i) Prestige(*client_, playerId_, i);
  AdvanceClock(std::chrono::seconds(kDaySeconds));
  for (int i = 2; i < 4; ++i) Prestige(*client_, playerId_, i);
  EXPECT_EQ(Post("/holiday_event/get").body["holiday_currency"], 40);
  // The currency is enough for tier 1, but the event is still running, hence 409.
  EXPECT_EQ(StatusOf(Post("/holiday_event/claim_bonus_bank_reward", {{"holiday_event_reward_index", 1}})),
            409);
  // The clock now stands 15 days and 40 minutes after the start: past the end at 14 days, and
  // before the collecting closes at 16.
  AdvanceClock(std::chrono::seconds(13 * kDaySeconds));
  // Tier 0 costs 30 and is reached with 40, yet it is refused because a higher tier is reached as
  // well. The bank pays one tier, not the sum of them.
  EXPECT_EQ(StatusOf(Post("/holiday_event/claim_bonus_bank_reward", {{"holiday_event_reward_index", 0}})),
            403);
  const double diamonds = Counter("diamond_received_server");
  ASSERT_EQ(Post("/holiday_event/claim_bonus_bank_reward", {{"holiday_event_reward_index", 1}}).status,
            200);
  EXPECT_EQ(Counter("diamond_received_server"), diamonds + 60);
  EXPECT_EQ(StatusOf(Post("/holiday_event/claim_bonus_bank_reward", {{"holiday_event_reward_index", 1}})),
            400);
}

TEST_P(HolidayServerTest, AnEndedEventRanksItsPlayersAndGivesBadges) {
  ProtocolTestClient other = Client();
  const std::string otherId = Register(other);
  // This player ends with 20 currency and the other with 10, which settles their order.
  for (int i = 0; i < 2; ++i) Prestige(*client_, playerId_, i);
  Prestige(other, otherId, 0);
  EXPECT_EQ(Post("/season_badge/list").body["badge_list"].size(), 0u);
  // Past the end and its finalisation.
  AdvanceClock(std::chrono::seconds(13 * kDaySeconds + 1000));
  ProtocolReply mine = Post("/holiday_event/get");
  ASSERT_EQ(mine.status, 200) << mine.body.dump();
  EXPECT_EQ(mine.body["previous_event"]["holiday_event_id"], "Holiday0");
  // First of two players gives 1 / 2 = 0.5. The second stands at 1.0, which is position 0, and is
  // expected to hold no badge.
  EXPECT_DOUBLE_EQ(mine.body["previous_event"]["rank"].get<double>(), 0.5);
  EXPECT_EQ(mine.body["previous_currency"], 20);
  ASSERT_EQ(mine.body["badge_list"].size(), 1u);
  EXPECT_EQ(mine.body["badge_list"][0]["badge_id"], 1);
  ProtocolReply theirs = Post(other, otherId, "/season_badge/list");
  EXPECT_EQ(theirs.body["badge_list"].size(), 0u);
  // Asked again, nothing is ranked twice.
  EXPECT_EQ(Post("/season_badge/list").body["badge_list"].size(), 1u);
}

TEST_P(HolidayServerTest, AStartedEventTakesThePlaceOfTheScheduledOne) {
  // The time passed is the fixture's current clock, so the new event is already the current one at
  // the next request.
  const std::string id =
      HolidayServer::StartEventNow(server_->Players(), "Tournament", kEventStart + kDaySeconds);
  ProtocolReply get = Post("/holiday_event/get");
  EXPECT_EQ(get.body["event"]["holiday_event_id"], id);
  EXPECT_EQ(get.body["event"]["holiday_event_type_id"], "Tournament");
  // 5 is the Tournament column's amount; 10 would mean the scheduled Prestige event still decides
  // the pay.
  EXPECT_EQ(Prestige(*client_, playerId_, 0).body["holiday_currency_received"], 5);
}

}  // namespace
