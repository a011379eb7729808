// The challenge run's shop on both backends: only a run has it; coin packs are paid in diamonds
// and deals and chests in coins, each price the document's, each purchase paid once with its buy
// count; a deal sells only while on offer and up to its limit; a reroll is paid once and moves the
// deals on; a refused purchase leaves every balance as it was.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;
using Player = TestPlayer;

// The start of a UTC day, number 20455. The daily window depends on that number, so another date
// could change which deals the tests see.
constexpr long long kShopEpoch = 1767312000;

// Balances are set up and checked in the player store, while purchases and rerolls go through the
// endpoints. The clock stays 100 seconds into one UTC day, so neither the offer nor the daily
// limits change unless a test makes them.
class ChallengeShopServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    WriteDocument(
        "ServerVarsInfo.csv",
        "ServerVarsKey,Google,Amazon\n"
        "challengeScheduleEpoch," +
            std::to_string(kShopEpoch) + "," + std::to_string(kShopEpoch) +
            "\nchallengePeriodSeconds,86400,86400\nchallengeJoinSeconds,3600,3600\n"
            "challengeDurationSeconds,7200,7200\nchallengeTournamentShopRefreshCost,25,25\n");
    WriteDocument("ChallengeTournamentStartingInfo.csv",
                  "TourneyID,ServerVarOverrides,DiscoveryPool\nSpeedrun,,PoolA\n");
    // Six daily deals make two separate windows of three, so one reroll swaps the whole offer. The
    // deals have a limit of 1, while the chest and the coin pack have 0 and sell without limit.
    WriteDocument("ChallengeTournamentShopInfo.csv",
                  "SectionId,ProductId,ProductType,ItemType,ItemId,ItemCount,CostType,CostAmount,"
                  "MaxBuyCount,RewardString\n"
                  "section_daily_deals,d1,challenge_daily_deal,diamonds,,20,challenge_currency,60,1,Diamonds:20\n"
                  "section_daily_deals,d2,challenge_daily_deal,skill_point,,1,challenge_currency,80,1,SkillPoint:1\n"
                  "section_daily_deals,d3,challenge_daily_deal,diamonds,,5,challenge_currency,10,1,Diamonds:5\n"
                  "section_daily_deals,d4,challenge_daily_deal,diamonds,,6,challenge_currency,12,1,Diamonds:6\n"
                  "section_daily_deals,d5,challenge_daily_deal,diamonds,,7,challenge_currency,14,1,Diamonds:7\n"
                  "section_daily_deals,d6,challenge_daily_deal,diamonds,,8,challenge_currency,16,1,Diamonds:8\n"
                  "section_chests,c1,challenge_product,chest,c1,1,challenge_currency,120,0,Diamonds:30\n"
                  "section_currency,p1,challenge_product,challenge_currency,,300,diamonds,50,0,ChallengeCurrency:300\n");
    frozenAt_ = kShopEpoch + 100;
  }
  // Makes a new main player, joins the challenge and returns the run, which acts through its own
  // token and id. The status check is an EXPECT because ASSERT macros return without a value and
  // cannot be used in a function that returns one.
  Player Run() {
    Player main = Make();
    const ProtocolReply joined = Post(main, "/challenge_tournament/join");
    EXPECT_EQ(joined.status, 200) << joined.body.dump();
    Player run;
    run.client = std::make_unique<ProtocolTestClient>(Client());
    run.client->token = joined.body.value("auth_token", "");
    run.id = joined.body.value("player_id", "");
    return run;
  }
  // A counter the player never had reads as 0.
  double Counter(const Player& p, const std::string& name) {
    return server_->Players().Currencies(p.id)[name];
  }
  // Raises a received counter, since the server works out the diamonds held from what was received
  // and spent.
  void GiveDiamonds(const Player& p, double amount) {
    auto counters = server_->Players().Currencies(p.id);
    counters["diamond_received_server"] += amount;
    server_->Players().SetCurrencies(p.id, counters);
  }
  // A set ignores the order of the deals, so two offers compare equal when they hold the same
  // products.
  static std::set<std::string> Deals(const Json& reply) {
    std::set<std::string> ids;
    for (const Json& p : reply["section_daily_deals"]["products"]) ids.insert(p.value("uuid", ""));
    return ids;
  }
  // A missing balance gives -1, which cannot be mistaken for a run without coins.
  static long long Coins(const Json& reply) {
    return reply["challenge_tournament_sync_data"].value("current_currency", -1LL);
  }
};

SKYREND_TEST_ON_BOTH_BACKENDS(ChallengeShopServerTest);

TEST_P(ChallengeShopServerTest, PurchasesArePaidOnceAtTheDocumentsPrice) {
  Player main = Make();
  EXPECT_EQ(Post(main, "/challenge_tournament/shop/currency").status, 403) << "only a run has the shop";
  Player run = Run();
  // 120 diamonds buy two packs at 50 and leave 20, which is too little for a third.
  GiveDiamonds(run, 120);
  const ProtocolReply shop = Post(run, "/challenge_tournament/shop/currency");
  ASSERT_EQ(shop.status, 200) << shop.body.dump();
  EXPECT_EQ(Deals(shop.body).size(), 3u);
  EXPECT_EQ(shop.body["section_chests"]["products"].size(), 1u);
  EXPECT_FALSE(shop.body["section_chests"]["products"][0].contains("max_buy_count")) << "no limit";
  EXPECT_EQ(Coins(shop.body), 0);

  // A coin pack for diamonds; what the client says it costs is never read.
  const ProtocolReply pack = Post(run, "/challenge_tournament/shop/currency/purchase",
                                  {{"section_id", "section_currency"}, {"product_id", "p1"}, {"cost", 1}});
  // The request named a cost of 1, but the spent counter has to rise by the document's 50 and the
  // pack has to bring its 300 coins.
  ASSERT_EQ(pack.status, 200) << pack.body.dump();
  EXPECT_EQ(Coins(pack.body), 300);
  EXPECT_EQ(Counter(run, "diamond_spent_server"), 50);
  ASSERT_EQ(pack.body["rewards"].size(), 1u);
  EXPECT_EQ(pack.body["rewards"][0].value("item_type", ""), "challenge_currency");

  // Refusals leave every balance as it was.
  struct Case {
    const char* section;
    const char* product;
    int status;
  };
  // The offer on this day is d4, d5 and d6, and the set is sorted, so this is d4. It is copied
  // into a string because the temporary set is gone after the statement.
  const std::string offered = *Deals(shop.body).begin();
  std::string notOffered;
  // Keeps the last id that is not on offer, which is d3 here.
  for (const char* id : {"d1", "d2", "d3", "d4", "d5", "d6"}) {
    if (!Deals(shop.body).contains(id)) notOffered = id;
  }
  // The table keeps the pointer from notOffered.c_str(), so that string must not change while the
  // cases run.
  const Case refused[] = {{"section_chests", "nope", 404},
                          {"section_daily_deals", notOffered.c_str(), 404},
                          {"section_currency", "p1", 406},  // 70 diamonds left: one more costs 50, then 20
                          {"", "", 404}};
  // The second pack has to be bought before the loop: it leaves 20 diamonds, which makes the third
  // purchase of p1 a refusal, and brings the coins to 600.
  ASSERT_EQ(Post(run, "/challenge_tournament/shop/currency/purchase",
                 {{"section_id", "section_currency"}, {"product_id", "p1"}}).status, 200);
  for (const Case& c : refused) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.product);
    // Both balances are read again for each case, so a change is pinned on the case that caused
    // it.
    const double coins = Counter(run, "challenge_currency"), spent = Counter(run, "diamond_spent_server");
    EXPECT_EQ(Post(run, "/challenge_tournament/shop/currency/purchase",
                   {{"section_id", c.section}, {"product_id", c.product}}).status, c.status);
    EXPECT_EQ(Counter(run, "challenge_currency"), coins);
    EXPECT_EQ(Counter(run, "diamond_spent_server"), spent);
  }

  // A deal on offer sells once a day at its listed price; a chest without a limit sells again.
  long long dealCost = 0;
  // The price comes from the listing, 12 coins for d4, so the test also holds the listed price to
  // the one charged.
  for (const Json& p : shop.body["section_daily_deals"]["products"]) {
    if (p.value("uuid", "") == offered) dealCost = p.value("cost_amount", 0LL);
  }
  const double before = Counter(run, "challenge_currency");
  ASSERT_EQ(before, 600);
  const ProtocolReply deal = Post(run, "/challenge_tournament/shop/currency/purchase",
                                  {{"section_id", "section_daily_deals"}, {"product_id", offered}});
  ASSERT_EQ(deal.status, 200) << deal.body.dump();
  // 600 less 12 leaves 588. The deal's reward is diamonds, so the coin balance moves by the price
  // alone.
  EXPECT_EQ(Counter(run, "challenge_currency"), before - static_cast<double>(dealCost));
  // 588 coins would easily pay for the deal again, so the refusal comes from its limit of 1 for
  // the day.
  EXPECT_EQ(Post(run, "/challenge_tournament/shop/currency/purchase",
                 {{"section_id", "section_daily_deals"}, {"product_id", offered}}).status, 409);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Post(run, "/challenge_tournament/shop/currency/purchase",
                   {{"section_id", "section_chests"}, {"product_id", "c1"}}).status, 200);
  }
  // Two chests at 120 each take 240 more, from 588 down to 348.
  EXPECT_EQ(Counter(run, "challenge_currency"), before - static_cast<double>(dealCost) - 240);
}

TEST_P(ChallengeShopServerTest, ARerollIsPaidOnceAndMovesTheDealsOn) {
  Player run = Run();
  EXPECT_EQ(Post(run, "/challenge_tournament/shop/currency/refresh").status, 406) << "no coins yet";
  // Exactly one pack's price, which turns into 300 coins.
  GiveDiamonds(run, 50);
  ASSERT_EQ(Post(run, "/challenge_tournament/shop/currency/purchase",
                 {{"section_id", "section_currency"}, {"product_id", "p1"}}).status, 200);
  const ProtocolReply shop = Post(run, "/challenge_tournament/shop/currency");
  const ProtocolReply rerolled = Post(run, "/challenge_tournament/shop/currency/refresh");
  ASSERT_EQ(rerolled.status, 200) << rerolled.body.dump();
  // 300 coins less the reroll cost of 25.
  EXPECT_EQ(Coins(rerolled.body), 275);
  // The window moves from d4, d5 and d6 to d1, d2 and d3.
  EXPECT_NE(Deals(rerolled.body), Deals(shop.body));
  // Loading the shop again works the offer out from the stored reroll count, so it has to match
  // the reroll's own reply.
  EXPECT_EQ(Deals(Post(run, "/challenge_tournament/shop/currency").body), Deals(rerolled.body))
      << "the reroll holds for the day";
}

}  // namespace
