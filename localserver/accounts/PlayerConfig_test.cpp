// The player's configuration flags: kept with the player, given back on sync and progress
// download, bad requests refused without touching what is stored, and older database files
// brought forward.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "localserver/core/ServerCrypto.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using platform::Json;

// Serves as the key inside the sent dictionary and also as a top-level key of the sync and
// progress replies.
constexpr const char* kFlag = "salvage_all_common_equipment";

class PlayerConfigTest : public BackendTestFixture {
 protected:
  // Both values are Json, not a map and a string, so that tests can send the wrong type. The
  // player id is separate from the client, which lets one player's token go out with another
  // player's id.
  ProtocolReply SetConfig(ProtocolTestClient& client, const std::string& playerId,
                          const Json& config, const Json& saveString = "") {
    return client.Post("/player/player_game_configuration",
                       {{"ad_id", client.adId},
                        {"player_id", playerId},
                        {"save_string", saveString},
                        {"player_server_game_configuration", config}});
  }
  ProtocolReply Sync(ProtocolTestClient& client, const std::string& playerId) {
    return client.Post("/player/sync", {{"ad_id", client.adId}, {"player_id", playerId}});
  }
};

SKYREND_TEST_ON_BOTH_BACKENDS(PlayerConfigTest);
using PlayerConfigTestOnSqlite = SqliteOnly<PlayerConfigTest>;

TEST_P(PlayerConfigTest, FlagsAreStoredAndComeBackOnSyncAfterARestart) {
  ProtocolTestClient client = Client();
  std::string playerId = Register(client);
  // A flag never set is missing from the sync, not false. After it is switched off it must be
  // there as false: a missing key would read as null and fail that comparison.
  EXPECT_FALSE(Sync(client, playerId).body.contains(kFlag)) << "nothing set yet";

  ProtocolReply set = SetConfig(client, playerId, {{kFlag, true}});
  ASSERT_EQ(set.status, 200) << set.body.dump();
  EXPECT_EQ(set.body["player_server_game_configuration"], Json({{kFlag, true}}));

  RestartServer();
  ProtocolTestClient again = Client();
  // The new client takes over the old token, which is what ties it to the registered player after
  // the restart.
  again.token = client.token;
  ProtocolReply sync = Sync(again, playerId);
  ASSERT_EQ(sync.status, 200);
  EXPECT_EQ(sync.body[kFlag], true);

  // Switching it off is stored too.
  ASSERT_EQ(SetConfig(again, playerId, {{kFlag, false}}).status, 200);
  EXPECT_EQ(Sync(again, playerId).body[kFlag], false);
}

TEST_P(PlayerConfigTest, TheServerSaveSentAlongIsKeptForTheProgressDownload) {
  ProtocolTestClient client = Client();
  std::string playerId = Register(client);
  std::string save = Json({{"OptionsController", {{"screenShakeOff", true}}}}).dump();
  ASSERT_EQ(SetConfig(client, playerId, {{kFlag, true}}, save).status, 200);
  // A later request without a save keeps the one stored.
  ASSERT_EQ(SetConfig(client, playerId, {{kFlag, true}}).status, 200);

  ProtocolReply progress =
      client.Post("/player/download_progress",
                  {{"ad_id", client.adId}, {"player_id", playerId}, {"events", "[]"}});
  ASSERT_EQ(progress.status, 200);
  // Compared as text, so the save has to come back character for character, not just as equal
  // JSON.
  EXPECT_EQ(progress.body["save_string"], save);
  EXPECT_EQ(progress.body[kFlag], true);
}

TEST_P(PlayerConfigTest, BadRequestsAreRefusedAndLeaveTheStoredFlagsAlone) {
  ProtocolTestClient client = Client();
  std::string playerId = Register(client);
  // The flag starts as true and the bad requests that carry a usable value try to make it false,
  // so a refusal that still stored something would show.
  ASSERT_EQ(SetConfig(client, playerId, {{kFlag, true}}).status, 200);

  struct Case {
    const char* name;
    Json config;
    Json saveString;
    int status;
  };
  // The three save cases send a valid flag with a bad save, which proves the flag is not stored
  // before the save is checked. The list "[]" is valid JSON and still refused, because only a
  // dictionary counts as a save.
  const Case cases[] = {
      {"flags not a dictionary", Json::array({true}), "", 400},
      {"flags as a text", "{\"salvage_all_common_equipment\":false}", "", 400},
      {"flag not a bool", {{kFlag, "false"}}, "", 400},
      {"flag as a number", {{kFlag, 0}}, "", 400},
      {"save not a text", {{kFlag, false}}, Json::object(), 400},
      {"save not JSON", {{kFlag, false}}, "{broken", 400},
      {"save a list", {{kFlag, false}}, "[]", 400},
      // Unknown keys are not kept, and do not make the request fail.
      {"unknown flag only", {{"free_diamonds", true}}, "", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProtocolReply reply = SetConfig(client, playerId, c.config, c.saveString);
    EXPECT_EQ(reply.status, c.status) << reply.body.dump();
    ProtocolReply sync = Sync(client, playerId);
    // Checked after the accepted case too: a request with only an unknown flag must not clear the
    // known one.
    EXPECT_EQ(sync.body[kFlag], true);
    EXPECT_FALSE(sync.body.contains("free_diamonds"));
  }

  // Another player's flags are out of reach: the token decides who is changed.
  ProtocolTestClient other = Client();
  std::string otherId = Register(other);
  // The token belongs to one player and the id to another, which gives 401. The syncs after it
  // check that the flag changed neither for the player named nor for the sender.
  EXPECT_EQ(SetConfig(other, playerId, {{kFlag, false}}).status, 401);
  EXPECT_EQ(Sync(client, playerId).body[kFlag], true);
  EXPECT_FALSE(Sync(other, otherId).body.contains(kFlag));
}

TEST_F(PlayerConfigTestOnSqlite, ADatabaseOfTheFirstSchemaMigratesAndKeepsItsPlayers) {
  // The server is shut down first so that it no longer holds the file that is about to be
  // replaced.
  server_.reset();
  std::filesystem::path db = root_ / "players.db";
  // The -wal and -shm files are SQLite's companions to the database. Left behind, they would
  // belong to the removed file and not to the one built below. Removing a file that does not exist
  // is no error here.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
  {
    // The players table as the first schema made it, with one player in it.
    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open(db.string().c_str(), &old), SQLITE_OK);
    // Only the hash of the token goes into the table, while the client later sends the plain text.
    // Both places must therefore use the same 64 letters, or the sync finds no player.
    std::string token(64, 'c');
    std::string sql =
        "CREATE TABLE players (player_id TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE, "
        "ad_id TEXT NOT NULL, player_code TEXT NOT NULL, player_group TEXT NOT NULL DEFAULT '', "
        "created_at TEXT NOT NULL, country_code TEXT NOT NULL DEFAULT '', display_name TEXT NOT "
        "NULL DEFAULT '', prestige_count INTEGER NOT NULL DEFAULT 0, save_string TEXT NOT NULL "
        "DEFAULT '', last_sync TEXT NOT NULL DEFAULT '');"
        "INSERT INTO players (player_id, token_hash, ad_id, player_code, created_at, "
        "prestige_count) VALUES ('oldplayer', '" +
        ServerCrypto::Sha256Hex(token) + "', 'no_ad_id', 'CODE', 'then', 7);";
    // The script sets no user_version, so the file keeps SQLite's default of 0 when the server
    // opens it.
    ASSERT_EQ(sqlite3_exec(old, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(old);
  }
  StartServer();
  EXPECT_EQ(server_->Players().SchemaVersion(), PlayerStore::kSchemaVersion);

  ProtocolTestClient client = Client();
  client.token = std::string(64, 'c');
  ProtocolReply sync = Sync(client, "oldplayer");
  ASSERT_EQ(sync.status, 200) << sync.body.dump();
  // The 7 comes from the hand-written row, so it shows that the migration carried the player over
  // and did not make a new one.
  EXPECT_EQ(sync.body["prestige_count"], 7);
  EXPECT_FALSE(sync.body.contains(kFlag));
  ASSERT_EQ(SetConfig(client, "oldplayer", {{kFlag, true}}).status, 200);

  // Opening the migrated file again runs no step twice.
  RestartServer();
  EXPECT_EQ(server_->Players().SchemaVersion(), PlayerStore::kSchemaVersion);
  ProtocolTestClient again = Client();
  again.token = client.token;
  EXPECT_EQ(Sync(again, "oldplayer").body[kFlag], true);
}

TEST_F(PlayerConfigTestOnSqlite, AFileOfANewerSchemaIsNotOpened) {
  server_.reset();
  std::filesystem::path db = root_ / "players.db";
  {
    sqlite3* newer = nullptr;
    ASSERT_EQ(sqlite3_open(db.string().c_str(), &newer), SQLITE_OK);
    std::string sql = "PRAGMA user_version = " + std::to_string(PlayerStore::kSchemaVersion + 1);
    ASSERT_EQ(sqlite3_exec(newer, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(newer);
  }
  // The store is built directly, so the exception from its constructor reaches the test without a
  // server in between.
  EXPECT_THROW(PlayerStore store(db.string()), std::runtime_error);
}

}  // namespace
