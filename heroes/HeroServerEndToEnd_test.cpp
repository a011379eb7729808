// The roster and the scrolls against the built skyrend-server: the sync sums make the client
// fetch the lists, and what the server recorded replaces what the device holds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

#include "heroes/HelperTestFixture.h"
#include "platform/net/HttpClient.h"
#include "server/ServerAPI.h"
#include "server/LocalServerTestSupport.h"
#include "server/ServerSettings.h"
#include "server/ServerTestSupport.h"
#include "server/api/SessionAPI.h"
#include "testing/TempDir.h"

namespace {

// Runs the roster and scroll models of one simulated device against a local server process with
// its own database. A test registers first, changes the server's tables through ServerGrants, then
// syncs and pumps until the model has taken over the new state.
class HeroServerEndToEndTest : public heroes_test::HelperFixture {
 protected:
  void SetUp() override {
    HelperFixture::SetUp();
    scrolls = platform::GameObject::Create("ClanScrollModel")->AddComponent<ClanScrollModel>();
    SaveDict<ISavableGlobal> newGame;
    // An empty save starts the scroll model as a new game.
    scrolls->LoadFromSaveDict(newGame);
    server_ = std::make_unique<server_test::LocalServer>(db_);
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    // Starts without a player id or token; Register fills in both from the server's reply.
    ServerAPI::Init("no_ad_id", "", "");
  }
  void TearDown() override {
    // The server stops before the models and the base fixture are taken down.
    server_.reset();
    if (scrolls) platform::GameObject::DestroyImmediate(scrolls->gameObject());
    HelperFixture::TearDown();
  }

  ServerResponse Call(const std::function<void(ServerAPI::Callback)>& builder) {
    return server_test::Call(engine_, builder);
  }
  void Pump(const std::function<bool()>& done) { server_test::Pump(engine_, done); }
  void Register() {
    // ASSERT leaves just this helper, not the calling test, so a failed registration is reported
    // here and the test runs on.
    ServerResponse registered = Call([](auto cb) { ServerAPI::Register(cb); });
    ASSERT_TRUE(registered.IsSuccess) << registered.ToString();
    playerId_ = registered.GetString("player_id", "");
    // Initialises the API again with the issued id and token, so later calls are made as this
    // player.
    ServerAPI::Init("no_ad_id", playerId_, registered.GetString("auth_token", ""));
  }
  // Returns the sync data without applying it; the test hands it to a model's SyncToServer. It
  // uses EXPECT because ASSERT cannot be used in a function that returns a value.
  platform::Json Sync() {
    ServerResponse synced = Call([](auto cb) { ServerAPI::Sync(cb); });
    EXPECT_TRUE(synced.IsSuccess) << synced.ToString();
    return synced.data;
  }
  // What the server's reward path does: one more row or a higher level, in its own tables.
  void ServerGrants(const char* table, const char* column, const std::string& item, int count) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(db_.string().c_str(), &db), SQLITE_OK);
    // The running server has the same database file open, so a locked database is retried for up
    // to two seconds instead of failing at once.
    sqlite3_busy_timeout(db, 2000);
    // Table and column names cannot be bound as SQL parameters, so they are joined into the text
    // while the values are bound. Granting the same item again adds to its level: 2 and then 1
    // would store 3.
    std::string sql = std::string("INSERT INTO ") + table + " (player_id, " + column +
                      ", level) VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET level = level + ?3";
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_bind_text(statement, 1, playerId_.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, item.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 3, count);
    // EXPECT lets the test go on to finalize the statement and close the connection after a failed
    // step.
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    sqlite3_close(db);
  }

  ClanScrollModel* scrolls = nullptr;
  testing_support::TempDir serverFolder_;
  // Declared after serverFolder_ because its initialiser reads that path. Members are destroyed in
  // reverse order, so the server goes before the folder that holds its database.
  std::filesystem::path db_ = serverFolder_.path() / "server.db";
  server_test::ClientStateGuard client_;
  std::unique_ptr<server_test::LocalServer> server_;
  std::string playerId_;
};

TEST_F(HeroServerEndToEndTest, WeaponsComeFromTheServersRecordsAndLocalClaimsAreReplaced) {
  // Registration comes first because ServerGrants writes rows under playerId_.
  Register();
  // A device that claims weapons the server never granted.
  roster->SetHelperWeaponLevel(HelperID::H01, 6, false);
  roster->SyncToServer(Sync());
  // The list arrives through a later callback, so the test pumps until the claimed six weapons are
  // gone.
  Pump([&] { return roster->GetTotalHelperWeaponLevels() == 0; });
  EXPECT_EQ(roster->GetHelperWeaponLevel(HelperID::H01), 0);

  ServerGrants("helper_weapons", "helper_id", "H03", 2);
  ServerGrants("helper_weapons", "helper_id", "H12", 1);
  platform::Json synced = Sync();
  // The sum adds levels over all heroes: 2 for H03 and 1 for H12. The device holds 0, and that
  // difference is what triggers the fetch.
  EXPECT_EQ(synced["helper_weapon_sync_sum"], 3);
  roster->SyncToServer(synced);
  Pump([&] { return roster->GetTotalHelperWeaponLevels() == 3; });
  EXPECT_EQ(roster->GetHelperWeaponLevel(HelperID::H03), 2);
  EXPECT_EQ(roster->GetHelperWeaponLevel(HelperID::H12), 1);
  // Levels taken from the server also update the damage factor: 1.5 squared is 2.25.
  EXPECT_EQ(Hero(HelperID::H03).weaponIndividualDamage, ZVDouble(2.25));
}

TEST_F(HeroServerEndToEndTest, ScrollsComeFromTheServersRecordsAndPostTheirBonuses) {
  Register();
  // A scroll's level counts through this total; without a source of it only sets count.
  Post(BonusType::ClanScrollBoost, 1.0, "TestScrollBoost");
  ServerGrants("clan_scrolls", "scroll_id", "ScrollId4", 3);
  platform::Json synced = Sync();
  EXPECT_EQ(synced["total_clan_scrolls"], 3);
  scrolls->SyncToServer(synced);
  Pump([&] { return scrolls->GetTotalScrollLevels() == 3; });
  EXPECT_EQ(scrolls->GetScrollLevel(ScrollID::ScrollId4), 3);
  // Checks that the fetched level reached the bonus model under the scroll's own modifier id, and
  // not just the scroll list.
  EXPECT_TRUE(bonuses->HasBonus(ClanScrollModel::GetBonusModID(ScrollID::ScrollId4),
                                scrolls->GetAssociatedBonusType(ScrollID::ScrollId4)));
}

}  // namespace
