// The challenge points shop on both backends: a look is sold at the document's price in the main
// player's challenge points, paid and granted once; refused without the points, for a look owned
// already (granted or by its unlock rule) and outside its offer; a challenge run buys for its
// main player.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;
using Player = TestPlayer;

// This is exactly midnight UTC, 20455 whole days of 86400 seconds. Adding a multiple of 86400
// lands on a later midnight, so the tests can reach an offer's start or end date to the second.
constexpr long long kEpoch = 1767312000;  // 2026-01-02T00:00:00

// The tests put points straight into the player store, buy through the endpoint and read the
// points and granted looks back from the store, so a reply that only claims a purchase would not
// pass. SetUp supplies the documents and the starting clock, and a test moves time by assigning
// frozenAt_.
class ChallengePointsShopServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    WriteDocument("ServerVarsInfo.csv",
                  "ServerVarsKey,Google,Amazon\n"
                  "challengeScheduleEpoch," + std::to_string(kEpoch) + "," + std::to_string(kEpoch) +
                      "\nchallengePeriodSeconds,86400,86400\nchallengeJoinSeconds,3600,3600\n"
                      "challengeDurationSeconds,7200,7200\n");
    WriteDocument("ChallengeTournamentStartingInfo.csv",
                  "TourneyID,ServerVarOverrides,DiscoveryPool\nSpeedrun,,PoolA\n");
    // Avatar1 unlocks by itself, so a new player owns it without any grant. AvatarAbyss1 has a
    // rule that a new player has not met, which leaves it open to purchase.
    WriteDocument("AvatarInfo.csv",
                  "AvatarID,AvatarUnlockType,UnlockValue,IncrementBgColor,CollectionName,"
                  "HasAchievement,IncrementFromReward\n"
                  "Avatar1,Auto,,,Starter,false,false\n"
                  "AvatarAbyss1,SuperAbyssalTournamentParticipation,,,Abyss,true,false\n");
    WriteDocument("AvatarFrameInfo.csv", "AvatarFrameID,UnlockType,UnlockValue\nFrameA,DungeonQuest,1\n");
    WriteDocument("PlayerTitleInfo.csv",
                  "TitleID,TitleString,TextColor,TitleUnlockType,UnlockValue,"
                  "ShowUnlockDescriptionWhenUnowned\n10,PLAYER_TITLE_10,#FFFFFF,Custom,TITLE,true\n");
    WriteDocument("ProfileBackgroundInfo.csv", "ProfileBackgroundID,ProfileBackgroundType\nP5,Player\nR5,Raid\n");
    // Each row serves one case: a look for sale, one owned already, one absent from AvatarInfo,
    // one whose offer ends, one whose offer starts later and one priced at 90. An empty date sets
    // no bound on that side.
    WriteDocument("ChallengeTournamentPointsShopInfo.csv",
                  "SectionId,ItemType,ItemId,CostAmount,StartDate,EndDate\n"
                  "section_avatars,avatar,AvatarAbyss1,60,,\n"
                  "section_avatars,avatar,Avatar1,10,,\n"
                  "section_avatars,avatar,NoSuchAvatar,10,,\n"
                  "section_avatar_frames,avatar_frame,FrameA,80,,2026-01-03T00:00:00\n"
                  "section_profile_backgrounds,raid_profile_background,R5,100,2026-01-05T00:00:00,\n"
                  "section_titles,title,10,90,,\n");
    // The clock stands 100 seconds into the first challenge period, well within the 3600 seconds
    // for joining, which the challenge run test needs.
    frozenAt_ = kEpoch + 100;
  }
  double Points(const Player& p) { return server_->Players().Currencies(p.id)["challenge_points"]; }
  // Adds to the balance and writes the whole counter map back, so the player's other counters keep
  // their values.
  void GivePoints(const Player& p, double amount) {
    auto counters = server_->Players().Currencies(p.id);
    counters["challenge_points"] += amount;
    server_->Players().SetCurrencies(p.id, counters);
  }
  // The kind is the store's name for the look, which can differ from the shop's item type: a
  // raid_profile_background is found under "background".
  std::vector<std::string> Granted(const Player& p, const char* kind) {
    return server_->Players().Looks(p.id).granted[kind];
  }
  // Gives null both when the section is missing and when it lacks the product.
  static Json Product(const Json& reply, const std::string& section, const std::string& id) {
    if (!reply.contains(section)) return nullptr;
    for (const Json& p : reply[section]["products"]) {
      if (p.value("item_id", "") == id) return p;
    }
    return nullptr;
  }
  // Only the section and the product are sent. The price has to come from the server's document.
  static ProtocolReply Buy(Player& p, const std::string& section, const std::string& id) {
    return Post(p, "/challenge_tournament/shop/points/purchase", {{"section_id", section}, {"product_id", id}});
  }
};

SKYREND_TEST_ON_BOTH_BACKENDS(ChallengePointsShopServerTest);

TEST_P(ChallengePointsShopServerTest, ALookIsPaidOnceAndGrantedOnce) {
  Player main = Make();
  GivePoints(main, 100);
  const ProtocolReply shop = Post(main, "/challenge_tournament/shop/points");
  ASSERT_EQ(shop.status, 200) << shop.body.dump();
  EXPECT_EQ(Product(shop.body, "section_avatars", "AvatarAbyss1").value("cost_amount", 0), 60);
  EXPECT_EQ(Product(shop.body, "section_avatars", "AvatarAbyss1").value("buy_count", -1), 0);
  EXPECT_EQ(Product(shop.body, "section_avatars", "AvatarAbyss1").value("cost_type", ""), "challenge_points");
  EXPECT_TRUE(Product(shop.body, "section_avatars", "NoSuchAvatar").is_null()) << "a look no document knows";
  EXPECT_EQ(shop.body["challenge_tournament_main_account_data"].value("current_challenge_points", -1LL), 100);

  const ProtocolReply bought = Buy(main, "section_avatars", "AvatarAbyss1");
  ASSERT_EQ(bought.status, 200) << bought.body.dump();
  // 100 points less the price of 60.
  EXPECT_EQ(Points(main), 40) << "the document's price, whatever the device thinks";
  EXPECT_EQ(Granted(main, "avatar"), std::vector<std::string>{"AvatarAbyss1"});
  ASSERT_EQ(bought.body["rewards"].size(), 1u);
  EXPECT_EQ(bought.body["rewards"][0].value("item_type", ""), "avatar");
  EXPECT_EQ(bought.body["rewards"][0]["data"].value("avatar_id", ""), "AvatarAbyss1");
  EXPECT_EQ(Product(bought.body, "section_avatars", "AvatarAbyss1").value("buy_count", -1), 1)
      << "the reply's sections show it bought";
  EXPECT_EQ(bought.body["challenge_tournament_main_account_data"].value("current_challenge_points", -1LL), 40);

  // The balance rises to 140, more than enough for a second purchase at 60, so the refusal that
  // follows can only come from owning the look.
  GivePoints(main, 100);
  EXPECT_EQ(Buy(main, "section_avatars", "AvatarAbyss1").status, 409) << "owned already";
  EXPECT_EQ(Points(main), 140);
  EXPECT_EQ(Granted(main, "avatar").size(), 1u);
}

TEST_P(ChallengePointsShopServerTest, RefusalsLeaveThePointsAndLooksAsTheyWere) {
  Player main = Make();
  // 85 points fall short of the title's 90 but cover Avatar1 at 10 and AvatarAbyss1 at 60, so the
  // refusals of those two cannot be blamed on the balance. R5 costs 100, yet 404 is expected and
  // not 406: the offer dates are judged before the points.
  GivePoints(main, 85);
  const struct {
    const char* name;
    const char* section;
    const char* id;
    int status;
  } cases[] = {
      {"short of points", "section_titles", "10", 406},
      {"owned by its unlock rule", "section_avatars", "Avatar1", 409},
      {"another section's look", "section_titles", "AvatarAbyss1", 404},
      {"not in the catalogue", "section_avatars", "NoSuchAvatar", 404},
      {"before its start", "section_profile_backgrounds", "R5", 404},
      {"no section", "", "10", 404},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Buy(main, c.section, c.id).status, c.status);
    EXPECT_EQ(Points(main), 85);
  }
  // Avatar1 counts as owned through its unlock rule, but that ownership is not stored as a grant,
  // so the map stays empty.
  EXPECT_TRUE(server_->Players().Looks(main.id).granted.empty());

  // The frame's offer ends on 2026-01-03; then it is neither listed nor sold.
  frozenAt_ = kEpoch + 86400 + 1;
  // The clock is one second past the end date. The frame costs 80 and the player still holds 85,
  // so only the date can refuse the sale.
  EXPECT_TRUE(Product(Post(main, "/challenge_tournament/shop/points").body, "section_avatar_frames", "FrameA").is_null());
  EXPECT_EQ(Buy(main, "section_avatar_frames", "FrameA").status, 404);
  // The background's starts on 2026-01-05.
  frozenAt_ = kEpoch + 3 * 86400;
  // The clock is now exactly at the start date, which already counts as on offer. The balance goes
  // from 85 to 185 and back to 85 after the price of 100.
  GivePoints(main, 100);
  ASSERT_EQ(Buy(main, "section_profile_backgrounds", "R5").status, 200);
  EXPECT_EQ(Points(main), 85);
  EXPECT_EQ(Granted(main, "background"), std::vector<std::string>{"R5"});
}

TEST_P(ChallengePointsShopServerTest, TwoPurchasesAtOncePayOnce) {
  Player main = Make();
  // 200 points would pay for the title twice at 90 each, so the balance cannot be what stops the
  // second purchase.
  GivePoints(main, 200);
  // A second client with the same token acts as the same player, so each thread has a client of
  // its own.
  Player other;
  other.client = std::make_unique<ProtocolTestClient>(Client());
  other.client->token = main.client->token;
  other.client->adId = main.client->adId;
  other.id = main.id;
  // Sized before the threads start, so each one writes its own element and the vector never grows
  // while both run.
  std::vector<int> statuses(2);
  std::thread a([&] { statuses[0] = Buy(main, "section_titles", "10").status; });
  std::thread b([&] { statuses[1] = Buy(other, "section_titles", "10").status; });
  a.join();
  b.join();
  // Either thread may win, so the statuses are sorted before they are compared.
  std::sort(statuses.begin(), statuses.end());
  EXPECT_EQ(statuses, (std::vector<int>{200, 409}));
  EXPECT_EQ(Points(main), 110);
  EXPECT_EQ(Granted(main, "title"), std::vector<std::string>{"10"});
}

TEST_P(ChallengePointsShopServerTest, AChallengeRunBuysForItsMainPlayer) {
  Player main = Make();
  GivePoints(main, 100);
  const ProtocolReply joined = Post(main, "/challenge_tournament/join");
  ASSERT_EQ(joined.status, 200) << joined.body.dump();
  // The run has its own token and player id from the join reply, so its requests arrive as a
  // different player from main.
  Player run;
  run.client = std::make_unique<ProtocolTestClient>(Client());
  run.client->token = joined.body.value("auth_token", "");
  run.id = joined.body.value("player_id", "");
  run.client->adId = main.client->adId;
  ASSERT_EQ(Buy(run, "section_titles", "10").status, 200);
  // The run's purchase took the title's 90 points from main's 100.
  EXPECT_EQ(Points(main), 10);
  EXPECT_EQ(Granted(main, "title"), std::vector<std::string>{"10"});
  EXPECT_TRUE(server_->Players().Looks(run.id).granted.empty());
  // Main has 10 points left for a title priced at 90, yet the answer is 409 and not 406: ownership
  // is checked before the balance.
  EXPECT_EQ(Buy(main, "section_titles", "10").status, 409) << "the run's purchase is the main player's";
}

}  // namespace
