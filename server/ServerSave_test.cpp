// The server save exchange over registered participants.
#include "platform/net/Json.h"
#include "server/ServerSave.h"

#include <gtest/gtest.h>

#include "testing/LogCapture.h"

namespace {

// Records what it is handed; writes `toWrite` when asked for its server state.
class RecordingParticipant : public IServerSave {
 public:
  std::vector<platform::Json> synced, loaded;
  // Addresses of the handed objects, kept to be compared and not read through; the copies in
  // synced hold the contents.
  std::vector<const platform::Json*> syncedObjects;
  platform::Json toWrite = platform::Json::object();
  void SyncToServer(const platform::Json& d) override {
    synced.push_back(d);
    syncedObjects.push_back(&d);
  }
  void SaveToServer(platform::Json& d) override { d = toWrite; }
  void LoadFromServer(const platform::Json& d) override { loaded.push_back(d); }
};

// Globals, so the accessors registered in SetUp reach them without a capture. Their records
// outlive a test, which is why SetUp resets them.
RecordingParticipant g_player, g_account, g_missing;
bool g_missingAlive = false;

class ServerSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ServerSaveParticipants::All();
    // The loop walks the saved copy, since unregistering changes the registry itself.
    for (const auto& entry : saved_) ServerSaveParticipants::Unregister(entry.className);
    for (auto* p : {&g_player, &g_account, &g_missing}) *p = RecordingParticipant();
    g_missingAlive = false;
    // Registered in the opposite of their visit order on purpose.
    ServerSaveParticipants::Replace("VIPModel", [] {
      return g_missingAlive ? static_cast<IServerSave*>(&g_missing) : nullptr;
    });
    ServerSaveParticipants::Replace("PlayerModel", [] { return &g_player; });
    ServerSaveParticipants::Replace("AccountModel", [] { return &g_account; });
    // Runs last, because Init takes only what is registered and has an instance now; VIPModel
    // returns null here and is left out.
    ServerSave::Init();
  }
  void TearDown() override {
    for (const char* name : {"VIPModel", "PlayerModel", "AccountModel"}) {
      ServerSaveParticipants::Unregister(name);
    }
    // Puts the earlier entries back with their places, so tests that run later in the same program
    // find them again. The Init below then drops this fixture's accessors from the static list.
    for (const auto& entry : saved_) {
      ServerSaveParticipants::Register(entry.className, entry.instance, entry.place);
    }
    ServerSave::Init();
  }
  std::vector<ServerSaveParticipants::Entry> saved_;
};

TEST_F(ServerSaveTest, ParticipantsComeInTheServersOrderAndMissingOnesAreSkipped) {
  std::vector<std::string> names;
  for (const auto& entry : ServerSaveParticipants::All()) names.push_back(entry.className);
  EXPECT_EQ(names, (std::vector<std::string>{"AccountModel", "PlayerModel", "VIPModel"}));

  g_account.toWrite = platform::Json::object({{"a", 1}});
  g_player.toWrite = platform::Json::object({{"p", 2}});
  // VIPModel is registered but absent from the text, because it had no instance at Init.
  EXPECT_EQ(ServerSave::GetServerSave(), R"({"AccountModel":{"a":1},"PlayerModel":{"p":2}})");

  g_missingAlive = true;  // alive now, but only the next Init sees it
  // The null call must return before it reaches a participant, so only the second call counts
  // towards the single sync expected below.
  ServerSave::SyncToServer(nullptr);
  platform::Json reply = platform::Json::object({{"k", 1}});
  ServerSave::SyncToServer(&reply);
  EXPECT_TRUE(g_missing.synced.empty());
  ASSERT_EQ(g_player.synced.size(), 1u);
  EXPECT_EQ(g_account.syncedObjects[0], g_player.syncedObjects[0]) << "one shared dictionary";
}

TEST_F(ServerSaveTest, EachCallReachesTheLiveInstanceAfterAReload) {
  // A scene reload destroys the models Init saw and builds new ones.
  RecordingParticipant reloaded;
  RecordingParticipant* current = &g_player;
  // The accessor reads current through a reference, so assigning the variable later acts as a
  // reload without another Init.
  ServerSaveParticipants::Replace("PlayerModel", [&current] { return current; });
  ServerSave::Init();
  current = &reloaded;
  platform::Json reply = platform::Json::object({{"k", 1}});
  ServerSave::SyncToServer(&reply);
  EXPECT_TRUE(g_player.synced.empty());
  EXPECT_EQ(reloaded.synced.size(), 1u);
  current = nullptr;  // gone between two loads: skipped, not dereferenced
  ServerSave::SyncToServer(&reply);
  // The player model has no instance and the account model has nothing to write, so no class gets
  // a key.
  EXPECT_EQ(ServerSave::GetServerSave(), "{}");
  // The accessor refers to the local current, so it is replaced and Init drops the stored one
  // before that variable goes out of scope.
  ServerSaveParticipants::Replace("PlayerModel", [] { return &g_player; });
  ServerSave::Init();
}

TEST_F(ServerSaveTest, NothingWrittenGivesAnEmptyObject) {
  g_player.toWrite = platform::Json::object();
  g_account.toWrite = platform::Json::object();
  EXPECT_EQ(ServerSave::GetServerSave(), "{}");
}

TEST_F(ServerSaveTest, ReplyKeysWinAndTheClassObjectFillsTheRest) {
  platform::Json reply = platform::Json::parse(
      R"({"gold":5,"save_string":"{\"PlayerModel\":{\"gold\":1,\"level\":7},\"AccountModel\":3}"})");
  ServerSave::LoadServerSave(&reply);
  EXPECT_FALSE(reply.contains("save_string"));
  ASSERT_EQ(g_player.loaded.size(), 1u);
  EXPECT_EQ(g_player.loaded[0], platform::Json::parse(R"({"gold":5,"level":7})"));
  ASSERT_EQ(g_account.loaded.size(), 1u);
  // AccountModel's part is the number 3, not a dictionary, so that model loads the reply as it is,
  // without PlayerModel's level.
  EXPECT_EQ(g_account.loaded[0], platform::Json::parse(R"({"gold":5})"));
}

TEST_F(ServerSaveTest, UnusableSaveStringsAreIgnoredAndAMissingValueIsLogged) {
  struct Case {
    const char* reply;
    // True only for the null value, which returns before the key is erased. The last case is false
    // because its reply never had the key.
    bool keepsSaveString;
  };
  // A class part nested past the limit would be copied into the merged dictionary.
  const std::string tooDeep = R"({"x":1,"save_string":"{\"PlayerModel\":{\"a\":)" +
                              std::string(100000, '[') + std::string(100000, ']') + R"(}}"})";
  for (Case c : {Case{R"({"x":1,"save_string":""})", false},
                 Case{R"({"x":1,"save_string":"not json"})", false}, Case{tooDeep.c_str(), false},
                 Case{R"({"x":1,"save_string":"[1]"})", false},
                 Case{R"({"x":1,"save_string":null})", true}, Case{R"({"x":1})", false}}) {
    // The cases share one participant, so its earlier loads are cleared for the count of one
    // below.
    g_player.loaded.clear();
    testing_support::LogCapture log;
    platform::Json reply = platform::Json::parse(c.reply);
    ServerSave::LoadServerSave(&reply);
    EXPECT_EQ(reply.contains("save_string"), c.keepsSaveString) << c.reply;
    ASSERT_EQ(g_player.loaded.size(), 1u);
    EXPECT_EQ(g_player.loaded[0]["x"], 1);
    // The same flag serves here, as only the null value is logged as an error; unreadable or
    // non-dictionary text gives a warning.
    EXPECT_EQ(log.Count(platform::LogLevel::Error) > 0, c.keepsSaveString) << c.reply;
  }
  // A null reply must return at once; getting past this call without a crash is the whole check.
  ServerSave::LoadServerSave(nullptr);
}

}  // namespace
