// Hero weapons and scrolls on the server: the lists and sync sums come from its own records, the
// ids it accepts, and what a client cannot do.
#include <gtest/gtest.h>

#include "localserver/economy/HeroCollection.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

class HeroCollectionTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    // The base set-up has to run first; the client and the registration below rely on what it
    // prepares.
    ServerTestFixture::SetUp();
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }
  ProtocolReply Post(const std::string& path, const platform::Json& extra = platform::Json::object()) {
    platform::Json body = {{"ad_id", client_->adId}, {"player_id", playerId_}};
    // Extra keys are copied over the standard ones, so a test can add fields or replace "ad_id"
    // and "player_id".
    for (const auto& [key, value] : extra.items()) body[key] = value;
    return client_->Post(path, body);
  }
  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(HeroCollectionTest);

TEST_P(HeroCollectionTest, OnlyHeroAndScrollNamesAreAccepted) {
  // Each refused id breaks a different rule: H38 and ScrollId19 are past the last number, H00 is
  // below the first, H1 lacks a digit, and ScrollId01 has a leading zero. The quoted SQL text
  // fails because more than two characters follow the H.
  struct Case { const char* id; bool hero, scroll; } cases[] = {
      {"H01", true, false}, {"H37", true, false}, {"H38", false, false}, {"H00", false, false},
      {"H1", false, false}, {"ScrollId1", false, true}, {"ScrollId18", false, true},
      {"ScrollId19", false, false}, {"ScrollId01", false, false}, {"H01'; DROP TABLE x;--", false, false},
      {"", false, false}};
  for (const Case& c : cases) {
    // Names the id in a failure message. The EXPECT checks don't stop the loop, so one run reports
    // every id that fails.
    SCOPED_TRACE(c.id);
    EXPECT_EQ(HeroCollection::IsHelperId(c.id), c.hero);
    EXPECT_EQ(HeroCollection::IsScrollId(c.id), c.scroll);
  }
}

TEST_P(HeroCollectionTest, ANewPlayerHasEmptyListsAndZeroSums) {
  ProtocolReply synced = Post("/player/sync");
  ASSERT_EQ(synced.status, 200) << synced.body.dump();
  EXPECT_EQ(synced.body["helper_weapon_sync_sum"], 0);
  EXPECT_EQ(synced.body["total_clan_scrolls"], 0);
  // Compares with an empty array, so a null or an absent key would fail the test too.
  EXPECT_EQ(Post("/helper_weapons/list").body["helper_weapons"], platform::Json::array());
  EXPECT_EQ(Post("/clan_scrolls/list").body["clan_scrolls"], platform::Json::array());
}

TEST_P(HeroCollectionTest, GrantsAreSummedListedAndSurviveARestart) {
  // Writes through the store itself, without the id checks of the Grant functions. The reference
  // is used only before the restart; the later checks go through the endpoints.
  PlayerStore& store = server_->Players();
  store.AddToCollection(playerId_, PlayerStore::Collection::HelperWeapons, "H02", 2);
  // A second grant for the same hero must add to the first, not replace it: 2 + 1 = 3, the level
  // the list shows further down. With H10 at 4 the weapons sum to 7, and with 6 scrolls the total
  // is 13.
  store.AddToCollection(playerId_, PlayerStore::Collection::HelperWeapons, "H02", 1);
  store.AddToCollection(playerId_, PlayerStore::Collection::HelperWeapons, "H10", 4);
  store.AddToCollection(playerId_, PlayerStore::Collection::ClanScrolls, "ScrollId5", 6);
  // The ship's leap is paid by the weapon and scroll levels together, as on the device.
  EXPECT_EQ(store.PassiveSkillTotals(playerId_, 1).at("TotalHelperMasteries"), 13);
  RestartServer();
  // The token is saved before the old client is destroyed and handed to the new one, so the
  // requests after the restart still act for the same player.
  std::string token = client_->token;
  client_ = std::make_unique<ProtocolTestClient>(Client());
  client_->token = token;
  ProtocolReply synced = Post("/player/sync");
  EXPECT_EQ(synced.body["helper_weapon_sync_sum"], 7);
  EXPECT_EQ(synced.body["total_clan_scrolls"], 6);
  // The arrays are compared in order, so this also pins that H02 is listed before H10.
  EXPECT_EQ(Post("/helper_weapons/list").body["helper_weapons"],
            (platform::Json{{{"HelperID", "H02"}, {"Level", 3}}, {{"HelperID", "H10"}, {"Level", 4}}}));
  EXPECT_EQ(Post("/clan_scrolls/list").body["clan_scrolls"],
            (platform::Json{{{"ScrollId", "ScrollId5"}, {"Level", 6}}}));
}

TEST_P(HeroCollectionTest, TheListsNeedTheTokenAndIgnoreCountsTheClientSends) {
  server_->Players().AddToCollection(playerId_, PlayerStore::Collection::HelperWeapons, "H01", 1);
  // The body claims 500 and a level of 99 while the store holds one weapon; the reply must show 1,
  // the server's own count.
  ProtocolReply claimed = Post("/player/sync", {{"helper_weapon_sync_sum", 500},
                                                 {"helper_weapons", {{{"HelperID", "H01"}, {"Level", 99}}}}});
  EXPECT_EQ(claimed.body["helper_weapon_sync_sum"], 1);
  // A fresh client that never registered. The check asks only that the status is not 200, so it
  // doesn't tie the test to one refusal code.
  ProtocolTestClient stranger = Client();
  ProtocolReply refused = stranger.Post("/helper_weapons/list", {{"ad_id", stranger.adId}});
  EXPECT_NE(refused.status, 200);
}

}  // namespace
