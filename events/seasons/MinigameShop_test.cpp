// The exchange shop and the minigames' screens' rules: the grid's cells, what the balance buys,
// a refusal for the balance that corrects it from the server's figures, the quests' order and
// markers, the ships' speeds by prize bucket and the rewards panel's rank captions.
#include <gtest/gtest.h>

#include "data/InfoDocs.h"
#include "events/seasons/MinigamesModel.h"
#include "events/seasons/QuestsMinigameModel.h"
#include "events/seasons/ui/MinigameScreens.h"
#include "events/seasons/ui/ScheduledEventWidgets.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RichText.h"
#include "server/ServerAPI.h"
#include "server/ServerRequest.h"
#include "server/ServerTestSupport.h"
#include "testing/HeadlessEngine.h"

namespace {

using Json = platform::Json;

// Writes a date in the string form that Json's own DateTime conversion produces, so the dates the
// tests build have the form that conversion gives.
std::string When(DateTime t) {
  return Json(t).get<std::string>();
}

// Lists one Quest minigame that started yesterday and ends tomorrow, so its status is Active
// whatever the hour of the run. The tests call this before SyncCurrency, because the model ignores
// currency for a type that is not in its list.
void ListQuestMinigame(MinigamesModel& minigames) {
  const DateTime now = ZVTime::currentTimeUTC();
  minigames.ParseMinigamesDict({{"minigames",
                                 {{{"minigame_event_id", "M1"}, {"minigame_event_type", "Quest"},
                                   {"preview_date", When(now.AddDays(-2))},
                                   {"start_date", When(now.AddDays(-1))},
                                   {"end_date", When(now.AddDays(1))},
                                   {"review_date", When(now.AddDays(2))}}}}});
}

// Builds the deal through TryParse instead of setting fields, so the reward string is parsed as a
// server reply's would be. The id is fixed at 7, which the purchase test looks up again in the
// shop.
MinigameShopItemInfo Deal(int cost, int max, int bought, const char* reward = "Diamonds:25") {
  MinigameShopItemInfo item;
  EXPECT_TRUE(item.TryParse({{"deal_id", 7}, {"deal_reward_string", reward},
                             {"max_purchase_amount", max}, {"currency_cost", cost},
                             {"buy_count", bought}}));
  // A reward string that did not parse would already have failed the test inside this helper, with
  // the record reset.
  return item;
}

// Cells come in rows of four with a floor of sixteen, except that an empty shop draws none. So 5
// deals still give 16 cells, 17 round up to 20 and 21 to 24.
TEST(MinigameShopTest, TheGridShowsWholeRowsAndAtLeastSixteenCells) {
  struct Case {
    int deals;
    int cells;
  } cases[] = {{0, 0}, {1, 16}, {5, 16}, {15, 16}, {16, 16}, {17, 20}, {20, 20}, {21, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deals);
    EXPECT_EQ(MinigameShopSubpanel::CellCount(c.deals), c.cells);
  }
}

TEST(MinigameShopTest, DealsParseAndTheBalanceBoundsWhatCanBeBought) {
  MinigameShopItemInfo none;
  EXPECT_FALSE(none.TryParse({{"deal_id", 1}, {"currency_cost", 10}})) << "a deal without a reward";
  // An array is valid Json but has no keys to read, so it must be refused and not read as a deal
  // of defaults.
  EXPECT_FALSE(none.TryParse(Json::array())) << "not a dictionary";
  const MinigameShopItemInfo diamonds = Deal(100, 5, 1);
  EXPECT_EQ(diamonds.GetRewardID(), RewardID::Diamonds);
  EXPECT_EQ(diamonds.GetRewardCount(), 25);
  EXPECT_EQ(diamonds.RemainingPurchases(), 4);
  // The plain difference would be 3 - 5 = -2. A buy count above the limit must read as nothing
  // left.
  EXPECT_EQ(Deal(10, 3, 5).RemainingPurchases(), 0) << "never below 0";

  testing_support::HeadlessEngine engine;
  server_test::ClientStateGuard guard;
  auto* minigames = platform::GameObject::Create("MinigamesModel")->AddComponent<MinigamesModel>();
  ListQuestMinigame(*minigames);
  // The most that can be bought is the smaller of balance / cost and the remaining purchases. With
  // 250 at a cost of 100 that is 2; with 1000 the balance allows 10, but 5 - 3 leaves 2. A free
  // deal reports 0 and can still be bought, so CanPurchase cannot be replaced by a test for a most
  // above 0.
  struct Case {
    const char* name;
    int balance;
    MinigameShopItemInfo deal;
    int most;
    bool canBuy;
  } cases[] = {
      {"two of a hundred with 250", 250, Deal(100, 5, 0), 2, true},
      {"none with 50", 50, Deal(100, 5, 0), 0, false},
      {"the remaining purchases bound it", 1000, Deal(100, 5, 3), 2, true},
      {"sold out", 1000, Deal(100, 5, 5), 0, false},
      {"a free deal divides by nothing", 1000, Deal(0, 5, 0), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing is spent, so the received total alone is the balance of the case.
    minigames->SyncCurrency(MinigameType::Quest, c.balance, 0);
    EXPECT_EQ(minigames->GetMaxPurchaseable(MinigameType::Quest, c.deal), c.most);
    EXPECT_EQ(minigames->CanPurchase(MinigameType::Quest, c.deal), c.canBuy);
  }
}

TEST(MinigameShopTest, ARefusalForTheBalanceCorrectsItFromTheServersFigures) {
  testing_support::HeadlessEngine engine;
  server_test::ClientStateGuard guard;
  // The transport hands out the queued replies and records the requests, so a test can script the
  // server and then check the address that was called.
  auto transport = std::make_shared<server_test::RecordingTransport>();
  ServerRequest::SetTransport(transport);
  ServerAPI::Init("no_ad_id", "player123", "token");
  auto* minigames = platform::GameObject::Create("MinigamesModel")->AddComponent<MinigamesModel>();
  platform::GameObject::Create("QuestsMinigameModel")->AddComponent<QuestsMinigameModel>();
  ListQuestMinigame(*minigames);
  // 500 covers two deals at 100 each by the client's own figures, so the request goes out and the
  // refusal comes from the server, not from a local check.
  minigames->SyncCurrency(MinigameType::Quest, 500, 0);
  // The refusal travels in the body under "_error" while the transport itself answers 200. Its
  // extra figures give the true balance: 300 received less 280 spent is 20.
  const Json refusal = {{"_error",
                         {{"http_code", 409},
                          {"message", "NotEnoughCurrencyException"},
                          {"extra",
                           {{"quest_shop_currency_received", 300},
                            {"quest_shop_currency_spent", 280},
                            {"quest_progress", Json::array()}}}}}};
  transport->replies.push_back(ServerHttpResponse{200, "OK", refusal.dump()});
  bool called = false;
  minigames->PurchaseItem(MinigameType::Quest, Deal(100, 5, 0), 2, [&] { called = true; });
  // The reply is handled during this step, so the callback and the corrected balance can only be
  // checked after it.
  engine.Step();
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_NE(transport->requests[0].url.find("/minigames_quest/exchange/purchase"), std::string::npos);
  EXPECT_TRUE(called) << "the caller hears of every outcome";
  EXPECT_EQ(minigames->GetCurrency(MinigameType::Quest), 20) << "the server's balance, not 500";
  // This counter is separate from the minigame's own spent total, which the refusal has just set
  // to 280. It counts purchases that went through.
  EXPECT_EQ(minigames->questCurrencySpent, 0) << "nothing was bought";

  // A purchase the server accepts spends the price and takes its deals' counts.
  const Json bought = {{"rewards", Json::array()},
                       {"products",
                        {{{"deal_id", 7}, {"deal_reward_string", "Diamonds:25"},
                          {"max_purchase_amount", 5}, {"currency_cost", 10}, {"buy_count", 1}}}}};
  transport->replies.push_back(ServerHttpResponse{200, "OK", bought.dump()});
  // Passes no callback, which a purchase has to accept.
  minigames->PurchaseItem(MinigameType::Quest, Deal(10, 5, 0), 1);
  engine.Step();
  // The refusal left 20 and one deal at 10 was bought, so 10 remain.
  EXPECT_EQ(minigames->GetCurrency(MinigameType::Quest), 10);
  EXPECT_EQ(minigames->questCurrencySpent, 10);
  // The shop is optional, and here it is filled from the reply's "products". The checks below are
  // fatal ones because the last line dereferences what Find returns.
  const auto& shop = minigames->ActiveMinigames.at(MinigameType::Quest).minigameShop;
  ASSERT_TRUE(shop.has_value());
  ASSERT_NE(shop->Find(7), nullptr);
  EXPECT_EQ(shop->Find(7)->buyCount, 1);
}

// Three groups are expected: quests with a reward to collect, then unfinished ones, then those
// with every rung done.
TEST(MinigameScreensTest, QuestsSortCollectableFirstAndFinishedLast) {
  testing_support::HeadlessEngine engine;
  server_test::ClientStateGuard guard;
  auto* minigames = platform::GameObject::Create("MinigamesModel")->AddComponent<MinigamesModel>();
  auto* quests = platform::GameObject::Create("QuestsMinigameModel")->AddComponent<QuestsMinigameModel>();
  ListQuestMinigame(*minigames);
  // The index counts the rungs already collected, while progress and requirement belong to the
  // current rung.
  auto quest = [](const char* id, int index, double progress, double requirement) {
    return Json{{"quest_id", id}, {"reward_index", index}, {"accomplished", progress},
                {"completion_requirement", requirement}};
  };
  // Q02 (prestiges, four rungs) finished; Q01 unfinished; Q04 collectable.
  quests->ParseServerDict({{"quest_progress",
                            {quest("Q02", 4, 10, 10), quest("Q01", 1, 5, 2000),
                             quest("Q04", 0, 9, 5)}}});
  // Q04 has 9 of 5 and can be collected, so it leads. Q02 also meets its requirement with 10 of
  // 10, but its four rungs are done, which sends it to the end.
  EXPECT_EQ(QuestsMinigamePanel::OrderedQuestIds(), (std::vector<std::string>{"Q04", "Q01", "Q02"}));
  const ActiveQuestInfo& killing = quests->ActiveQuestsByID.at("Q01");
  // An index of 1 on a ladder of four gives one complete marker followed by three incomplete ones.
  EXPECT_EQ(QuestListItem::Markers(killing),
            "<sprite name=QuestLevelComplete><sprite name=QuestLevelIncomplete>"
            "<sprite name=QuestLevelIncomplete><sprite name=QuestLevelIncomplete>");
  EXPECT_TRUE(quests->ActiveQuestsByID.at("Q02").IsComplete());
  // The three names have different prefixes, so an icon's name cannot be built from the quest type
  // by one common rule.
  EXPECT_EQ(QuestListItem::IconName(QuestType::CollectXDiamondFairies), "dailyAchievementDiamondFairies");
  EXPECT_EQ(QuestListItem::IconName(QuestType::TapXTimes), "milestoneTapXTimes");
  EXPECT_EQ(QuestListItem::IconName(QuestType::UseXCraftingShards), "achievementUseXCraftingShards");
}

// Speed runs from -360 without a prize to -1440 for the best bucket, and the particle rate from
// 0.5 to 4. Bucket 2 of 4 lies halfway: -360 - 0.5 * 1080 = -900 and 0.5 + 0.5 * 3.5 = 2.25.
// Bucket -1 would overshoot and is held at the best values.
TEST(MinigameScreensTest, ShipsRunFasterTheBetterTheirBucketAndNeverDivideByNothing) {
  using Row = PrestigeRaceMinigameLeaderboardListItem;
  struct Case {
    const char* name;
    int bucket;
    int noPrize;
    float speed;
    float rate;
  } cases[] = {
      {"the best bucket", 0, 4, -1440, 4},
      {"halfway", 2, 4, -900, 2.25f},
      {"no prize", 4, 4, -360, 0.5f},
      {"a rank outside every bracket", -1, 4, -1440, 4},
      {"a no-prize bucket of 0", 1, 0, -1440, 4},
      {"a no-prize bucket of -1", 1, -1, -1440, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(Row::PropellerSpeed(c.bucket, c.noPrize), c.speed);
    EXPECT_FLOAT_EQ(Row::ParticleRate(c.bucket, c.noPrize), c.rate);
  }
  // A bracket whose first and last rank are equal shows one number; a wider one shows both ends.
  PrestigeRaceMinigameRewardInfo one;
  one.startRank = one.endRank = 1;
  PrestigeRaceMinigameRewardInfo range;
  range.startRank = 4;
  range.endRank = 10;
  EXPECT_EQ(PrestigeRaceMinigameRewardsPanel::RankRange(one), "#1");
  EXPECT_EQ(PrestigeRaceMinigameRewardsPanel::RankRange(range), "#4-10");
}

TEST(MinigameScreensTest, ARaceRowShowsANameAsWrittenAndTheChestOfAPrizeBucketOnly) {
  testing_support::HeadlessEngine engine;
  server_test::ClientStateGuard guard;
  auto* solo = platform::GameObject::Create("Solo")->AddComponent<SoloPrestigeRaceMinigameModel>();
  // ReadRewards replaces the whole table, so only these rows count. Bucket 3 has the highest
  // number and is therefore the no-prize bucket; its reward cell is blank.
  solo->rules.ReadRewards(InfoDocs::ParseInfoDoc(
      "MinigameSoloPrestigeGameRewardInfo",
      "PrizeBucket,StartRank,EndRank,RankReward\n1,1,1,Diamonds:10\n2,2,5,Diamonds:5\n"
      "3,6,99999,\n"));
  platform::GameObject* parent = platform::GameObject::Create("Board");
  struct Case {
    const char* name;
    const char* written;
    int rank;
    int bucket;
    bool chest;
  } cases[] = {
      {"markup in a name stays text", "<color=#ff0000>Bo</color>", 2, 2, true},
      {"a plain name", "Ann", 1, 1, true},
      {"the no-prize bucket shows no chest", "Cy", 40, 3, false},
      {"a rank outside every bracket", "Di", 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* row = PrestigeRaceMinigameLeaderboardListItem::Create(parent, {0, 0, 0});
    // The row finds its bucket from the rank: 2 falls in 2 to 5, 40 in 6 to 99999, and 0 in no
    // bracket, which gives -1.
    row->Init(MinigameType::SoloPrestigeRace,
              PlayerLeaderboardInfo(Json{{"name", c.written}, {"score", 7}, {"rank", c.rank}}));
    EXPECT_EQ(row->nameText->GetText(), platform::RichText::Escape(c.written));
    std::string drawn;
    bool coloured = false;
    // Parses the escaped name as the renderer would and joins its text runs. Without the escape
    // the colour tag would be taken as markup, so the joined text would lose it and a run would
    // carry a colour.
    for (const platform::RichTextRun& run : platform::RichText::Parse(row->nameText->GetText(), 1)) {
      if (run.kind == platform::RichTextRun::Kind::Text) drawn += run.text;
      coloured = coloured || run.color.has_value();
    }
    EXPECT_EQ(drawn, c.written) << "drawn exactly as the player wrote it";
    EXPECT_FALSE(coloured);
    EXPECT_EQ(row->prizeBucket, c.bucket);
    // The chest needs a real prize, so both the no-prize bucket and -1 hide it.
    EXPECT_EQ(row->rewardButton->gameObject()->activeSelf(), c.chest);
  }
}

TEST(MinigameScreensTest, TheClanRaceBoardAndContributionsComeFromTheServersReplies) {
  testing_support::HeadlessEngine engine;
  server_test::ClientStateGuard guard;
  auto transport = std::make_shared<server_test::RecordingTransport>();
  ServerRequest::SetTransport(transport);
  ServerAPI::Init("no_ad_id", "player123", "token");
  auto* clan = platform::GameObject::Create("Clan")->AddComponent<ClanPrestigeRaceMinigameModel>();
  // The list holds one row and the bare number 7, which has no fields to read. The player's own
  // clan comes apart from the list, under "clan_rank".
  transport->replies.push_back(ServerHttpResponse{
      200, "OK",
      Json{{"leaderboard", {{{"clan_code", "C1"}, {"name", "Sky"}, {"score", 9}, {"rank", 1}}, 7}},
           {"clan_rank", {{"clan_code", "C2"}, {"name", "Mine"}, {"score", 4}, {"rank", 3}}}}
          .dump()});
  // The empty callback is allowed; the handler tests it before calling.
  clan->rules.PullLeaderboardFromServer(false, {});
  engine.Step();
  ASSERT_EQ(clan->rules.Leaderboard.size(), 1u) << "an element that is no row is skipped";
  // The rows are held by their base type, so the cast shows that the clan race built clan rows and
  // not player rows.
  EXPECT_NE(dynamic_cast<ClanLeaderboardInfo*>(clan->rules.Leaderboard[0].get()), nullptr);
  ASSERT_NE(clan->rules.MyLeaderboardInfo, nullptr);
  EXPECT_EQ(clan->rules.MyLeaderboardInfo->Rank, 3);
  // A reply without the own row keeps the one before; a failed one changes nothing.
  transport->replies.push_back(ServerHttpResponse{200, "OK", Json{{"leaderboard", Json::array()}}.dump()});
  clan->rules.PullLeaderboardFromServer(false, {});
  engine.Step();
  // An empty list is still a list and replaces the old rows. A missing own row is no news, so rank
  // 3 stays.
  EXPECT_TRUE(clan->rules.Leaderboard.empty());
  EXPECT_EQ(clan->rules.MyLeaderboardInfo->Rank, 3);

  transport->replies.push_back(ServerHttpResponse{
      200, "OK",
      Json{{"leaderboard", {{{"player_code", "P1"}, {"name", "Ann"}, {"score", 3}}, "x"}}}.dump()});
  bool answered = false;
  // The contributions are kept in a list of their own and come from a different address than the
  // race board.
  clan->rules.PullContributionLeaderboardFromServer(false, [&](const ServerResponse&) { answered = true; });
  engine.Step();
  EXPECT_TRUE(answered);
  ASSERT_EQ(clan->rules.ContributionLeaderboard.size(), 1u);
  EXPECT_EQ(clan->rules.ContributionLeaderboard[0].Score, 3);
  EXPECT_NE(transport->requests.back().url.find("/minigames_clan_prestige_race/leaderboard/clan"),
            std::string::npos);
}

// Both fractions are measured against the VIP cap, so a free player with 2 of 3 sees 2/8 filled
// and 3/8 unlocked. Without a cap the bar is full and nothing is unlocked. 9 of 8 is held at a
// full bar, while the counter still shows the true 9/8.
TEST(ScheduledEventWidgetsTest, TheBarSpansTheVipCapAndLocksWhatThePlayersTierLacks) {
  using Progress = ScheduledEventPrestigeProgress;
  struct Case {
    const char* name;
    int uses, playerCap, vipCap;
    double filled, unlocked;
    const char* counter;
  } cases[] = {
      {"a free player's two of three", 2, 3, 8, 2.0 / 8, 3.0 / 8, "2/3"},
      {"a VIP's whole bar unlocked", 2, 8, 8, 2.0 / 8, 1, "2/8"},
      {"no caps", 4, -1, -1, 1, 0, "4/-1"},
      {"past the cap stays full", 9, 8, 8, 1, 1, "9/8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Progress::Bar bar = Progress::Fractions(c.uses, c.playerCap, c.vipCap);
    EXPECT_DOUBLE_EQ(bar.filled, c.filled);
    EXPECT_DOUBLE_EQ(bar.unlocked, c.unlocked);
    EXPECT_EQ(Progress::Counter(c.uses, c.playerCap), c.counter);
  }
  // Only the two relic events promote a bonus; the others' icon goes away.
  using Promo = ScheduledEventBonusPromoIcon;
  EXPECT_EQ(Promo::GetPromoBonusType(ScheduledEventType::BonusRelics), BonusType::OnlyPrestigeRelic);
  EXPECT_EQ(Promo::GetPromoBonusType(ScheduledEventType::BonusAdditiveRelicMultiplier),
            BonusType::AdditiveRelicMultiplierBoost);
  EXPECT_EQ(Promo::GetPromoBonusType(ScheduledEventType::ScavengerHunt), BonusType::None);
}

}  // namespace
