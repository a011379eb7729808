// Each server keeps a player's own reads between the player's syncs, under the player's
// generation in the database: a change made through another server, or by hand beside them,
// shows in the very next sync, and a sync of a player whose rows did not change reads none of
// them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "localserver/core/ServerTestFixture.h"

namespace {

class SyncAcrossServersTest : public BackendTestFixture {
 protected:
  SyncAcrossServersTest() { twoServers_ = true; }

  // The player signed in on server `port`.
  static ProtocolTestClient On(int port, const ProtocolTestClient& signedIn) {
    ProtocolTestClient client("127.0.0.1", port);
    client.adId = signedIn.adId;
    client.token = signedIn.token;
    return client;
  }

  static ProtocolReply Sync(ProtocolTestClient& client, const std::string& playerId) {
    return client.Post("/player/sync", {{"ad_id", client.adId}, {"player_id", playerId}});
  }

  void ByHand(const char* sql, const std::string& playerId) {
    std::unique_ptr<StoreDatabase> db = OpenStoreDatabase(database_);
    db->Run([&](SqlSession& session) { session.Prepare(sql).Bind(1, playerId).Run(); });
  }
  void ByHand(const char* sql) {
    std::unique_ptr<StoreDatabase> db = OpenStoreDatabase(database_);
    db->Run([&](SqlSession& session) { session.Prepare(sql).Run(); });
  }

  // What `body` shows at the JSON pointer `at`; null when nothing.
  static platform::Json Shown(const platform::Json& body, const char* at) {
    const platform::Json::json_pointer pointer(at);
    return body.contains(pointer) ? body.at(pointer) : platform::Json();
  }

  // The statements and writes the last sync's log line counts.
  std::pair<int, int> LastSyncCounts() {
    std::string line;
    for (const std::string& logged : Logs()) {
      if (logged.rfind("POST /player/sync 200", 0) == 0) line = logged;
    }
    std::smatch counts;
    if (!std::regex_search(line, counts,
                           std::regex("(\\d+) statements, \\d+ read ahead, (\\d+) writes\\)"))) {
      ADD_FAILURE() << line;
      return {-1, -1};
    }
    return {std::stoi(counts[1]), std::stoi(counts[2])};
  }
};

TEST_P(SyncAcrossServersTest, AChangeThroughOneServerOrByHandShowsInTheOthersNextSync) {
  FreezeClock();
  // The milestone shows the stage the server believes; the season the player's prestiges.
  WriteShippedDocument("MilestoneInfo.csv");
  ProtocolTestClient registered = On(server_->Port(), ProtocolTestClient("127.0.0.1", 0));
  const std::string playerId = Register(registered);
  ByHand(
      "INSERT INTO player_prestige_log (player_id, prestiged_at, stage, max_prestige_stage) "
      "VALUES (?1, 1000, 200000, 200000)",
      playerId);
  ProtocolTestClient first = On(server_->Port(), registered);
  ProtocolTestClient second = On(second_->Port(), registered);
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* at;  // a JSON pointer into the reply
    platform::Json shown;
  };
  const Case cases[] = {
      {"spells equipped through the first server",
       [&] {
         ASSERT_EQ(first
                       .Post("/spells/equip", {{"ad_id", first.adId},
                                               {"player_id", playerId},
                                               {"spells", {{"TapBoost", 0}, {"CritBoost", 1}}}})
                       .status,
                   200);
       },
       "/equipped_spells",
       {{"TapBoost", 0}, {"CritBoost", 1}}},
      {"a counter raised by hand",
       [&] {
         ByHand(
             "INSERT INTO player_currencies (player_id, name, amount) VALUES (?1, "
             "'gorak_points', 77) ON CONFLICT (player_id, name) DO UPDATE SET amount = 77",
             playerId);
       },
       "/gorak_points", 77},
      // Read with the player's row of the players' table, which holds the prestige count.
      {"the stage of the run raised by hand",
       [&] {
         ByHand("UPDATE player_prestige SET max_reported_stage = 40 WHERE player_id = ?1",
                playerId);
       },
       "/main_game_milestones/current_milestone/objectives/ReachStageX/accomplished", 40},
      // Read with the player's prestiges, under the shared tables' generation as well.
      {"a season begun by hand over the player's prestige",
       [&] {
         ByHand("INSERT INTO seasons (season_id, start_at, end_at) VALUES (7, 0, 4102444800)");
       },
       "/player_active_season_display_id", 7},
      {"the spells' row removed by hand",
       [&] { ByHand("DELETE FROM player_spells WHERE player_id = ?1", playerId); },
       "/equipped_spells",
       {{"BurstDamage", 0},
        {"TapBoost", 1},
        {"HelperBoost", 2},
        {"CritBoost", 3},
        {"ShadowClone", 4},
        {"HandOfMidas", 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The second server holds the player's reads from its last syncs.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Sync(second, playerId).status, 200);
    ASSERT_NE(Shown(Sync(second, playerId).body, c.at), c.shown);
    c.change();
    ProtocolReply synced = Sync(second, playerId);
    ASSERT_EQ(synced.status, 200);
    EXPECT_EQ(Shown(synced.body, c.at), c.shown);
    EXPECT_EQ(Shown(Sync(first, playerId).body, c.at), c.shown) << "and through the first";
  }
}

// While one server takes change after change of a player's spells, syncs through the other,
// sent alongside, never show a list older than the last change acknowledged before they began.
TEST_P(SyncAcrossServersTest, SyncsBesideChangesThroughTheOtherServerAreNeverBehind) {
  ProtocolTestClient registered = On(server_->Port(), ProtocolTestClient("127.0.0.1", 0));
  const std::string playerId = Register(registered);
  ProtocolTestClient writer = On(server_->Port(), registered);
  ProtocolTestClient reader = On(second_->Port(), registered);
  const char* const spells[] = {"BurstDamage", "TapBoost",    "HelperBoost",
                                "CritBoost",   "ShadowClone", "HandOfMidas"};
  // The nth change equips two spells in an order of its own.
  std::vector<platform::Json> changes;
  for (const char* first : spells) {
    for (const char* second : spells) {
      if (std::string_view(first) != second) changes.push_back({{first, 0}, {second, 1}});
    }
  }
  std::atomic<int> acknowledged{-1};
  std::atomic<bool> done{false};
  std::atomic<int> syncs{0};
  std::thread writing([&] {
    for (size_t n = 0; n < changes.size(); ++n) {
      // A few syncs between changes, the last of them perhaps still under way.
      const int seen = syncs.load();
      while (syncs.load() < seen + 2) std::this_thread::yield();
      ProtocolReply reply = writer.Post(
          "/spells/equip",
          {{"ad_id", writer.adId}, {"player_id", playerId}, {"spells", changes[n]}});
      if (reply.status != 200) break;
      acknowledged = static_cast<int>(n);
    }
    done = true;
  });
  int behind = 0;
  while (!done) {
    const int before = acknowledged.load();
    ProtocolReply synced = Sync(reader, playerId);
    EXPECT_EQ(synced.status, 200);
    const auto shown = std::find(changes.begin(), changes.end(), synced.body["equipped_spells"]);
    const int index = shown == changes.end() ? -1 : static_cast<int>(shown - changes.begin());
    if (index < before) ++behind;
    ++syncs;
  }
  writing.join();
  EXPECT_EQ(acknowledged.load(), static_cast<int>(changes.size()) - 1);
  EXPECT_EQ(behind, 0) << "of " << syncs.load() << " syncs";
  EXPECT_EQ(Sync(reader, playerId).body["equipped_spells"], changes.back());
}

// Once a player's rows have stood still, a sync sends its token lookup and the two generations,
// and no read of the player's own rows, nor of them beside the shared schedules.
TEST_P(SyncAcrossServersTest, ASyncOfAPlayerWhoseRowsStoodStillReadsNoneOfThemAgain) {
  FreezeClock();
  ProtocolTestClient client = On(server_->Port(), ProtocolTestClient("127.0.0.1", 0));
  const std::string playerId = Register(client);
  ProtocolTestClient other = On(server_->Port(), ProtocolTestClient("127.0.0.1", 0));
  const std::string otherId = Register(other);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Sync(other, otherId).status, 200);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Sync(client, playerId).status, 200);
  const auto [readAgain, readAgainWrites] = LastSyncCounts();
  ASSERT_EQ(readAgainWrites, 0);
  const ProtocolReply before = Sync(client, playerId);
  const auto [kept, keptWrites] = LastSyncCounts();
  EXPECT_EQ(keptWrites, 0);
  // A save uploaded is written where no request reads it back: the reads stay kept.
  ASSERT_EQ(client
                .Post("/report/upload_save", {{"ad_id", client.adId},
                                              {"player_id", playerId},
                                              {"description", "between syncs"},
                                              {"all_save", "{}"}})
                .status,
            200);
  EXPECT_EQ(Sync(client, playerId).body, before.body);
  EXPECT_EQ(LastSyncCounts().first, kept) << "after a save uploaded";
  ByHand("UPDATE players SET display_name = display_name WHERE player_id = ?1", playerId);
  const ProtocolReply after = Sync(client, playerId);
  const auto [moved, movedWrites] = LastSyncCounts();
  EXPECT_EQ(movedWrites, 0);
  EXPECT_EQ(after.body, before.body) << "the same rows read again";
  EXPECT_GT(moved, kept + 10) << "a change of the player's rows reads them again";
  EXPECT_LE(kept, readAgain);
  EXPECT_EQ(kept, 3) << "the token lookup and the two generations";
}

SKYREND_TEST_ON_BOTH_BACKENDS(SyncAcrossServersTest);

}  // namespace
