/*
 * Checks what the startup code logs, how it formats debug text, and how it reads versions,
 * languages and save marks. The fixture tests build real components on fresh game objects and then
 * look at the captured log, the fake transport or the list of open panels. The plain tests need no
 * fixture, because they only call static functions and compare the results with tables. Several
 * cases write static state, such as the production flag or the stored language, right before the
 * call that is checked.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/io/Preferences.h"
#include "server/ServerAPI.h"
#include "server/api/AccountAPI.h"
#include "startup/GameController.h"
#include "startup/GameModel.h"
#include "startup/LoadingTextScript.h"
#include "startup/StartupScenes.h"
#include "startup/StartupServices.h"
#include "startup/StartupTestSupport.h"
#include "startup/ZVDebug.h"
#include "startup/ZVDebugExtensions.h"

using platform::Json;

namespace {

class StartupDebugTest : public startup_test::StartupTest {};

TEST_F(StartupDebugTest, NothingIsLoggedOnceTheGameControllerExists) {
  ZVDebug::Log("before");
  EXPECT_TRUE(logs.Contains("before"));
  platform::GameObject::Create("GameController")->AddComponent<GameController>();
  // Clearing after the component is added drops "before" and whatever its creation logged, so the
  // final check sees only the three calls below.
  logs.Clear();
  ZVDebug::Log("info");
  ZVDebug::LogWarning(std::string("warning"));
  ZVDebug::LogError(42);
  EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(StartupDebugTest, LoggedRequestsAndRepliesShowNoSecrets) {
  InstallStartupHooks();
  ServerAPI::Init("ad", "player-123456", "auth-secret-token");
  ServerAPI::ImportAccountEmail("a@b.c", "hunter2-password", [](const ServerResponse&) {}, {});
  ASSERT_TRUE(transport->Answer("/account/import", 200,
                                R"({"auth_token":"reply-secret-token","player_id":"p"})"));
  // This has to hold first: if nothing had been logged, the three absence checks below would pass
  // without proving anything.
  ASSERT_TRUE(logs.Contains("/account/import"));
  EXPECT_FALSE(logs.Contains("hunter2-password"));
  EXPECT_FALSE(logs.Contains("reply-secret-token"));
  EXPECT_FALSE(logs.Contains("auth-secret-token"));
}

struct DebugTextCase {
  const char* name;
  Json value;
  std::string text;
};

TEST(ZVDebugExtensions, DebugTextTable) {
  // Nested values are indented four spaces per level below a line of compact JSON. In the last
  // case the list under "k" is at level one, so its element 3 gets eight spaces, and a blank line
  // closes the entry.
  const std::vector<DebugTextCase> cases = {
      {"text is itself", "abc", "abc"},
      {"list steps in", Json::array({1, 2}), "[1,2]\n    1\n    2\n"},
      {"empty dictionary", Json::object(), "{}\nIs Empty Dictionary\n"},
      {"dictionary of lists", Json{{"k", Json::array({3})}},
       "{\"k\":[3]}\n    k : [3]\n        3\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZVDebugExtensions::DebugObject(c.value), c.text);
  }
  EXPECT_EQ(ZVDebugExtensions::DebugDictionary(nullptr), "Is Null\n");
  EXPECT_EQ(ZVDebugExtensions::DebugEnumerable(nullptr), "Is Null\n");
  Json empty = Json::array();
  EXPECT_EQ(ZVDebugExtensions::DebugEnumerable(&empty), "Is Empty IEnumerable\n");
}

TEST(GameModelVersions, BundleVersionAndWipeTable) {
  // Each part after the first takes two decimal digits: 7 * 10000 + 10 * 100 + 2 = 71002. A part
  // that is not a number makes the result 0.
  EXPECT_EQ(GameModel::BundleVersionOf("7.10.2"), 71002);
  EXPECT_EQ(GameModel::BundleVersionOf("10.1.12"), 100112);
  EXPECT_EQ(GameModel::BundleVersionOf("x.1"), 0);
  struct Case {
    std::string saved, server;
    int compare;
  };
  // -1 means the saved version is older, 1 newer, and -2 that the two cannot be compared, as with
  // one part, five parts or a letter. Parts compare as numbers, so 7.10.2 is above 7.9 although
  // "1" sorts before "9".
  const std::vector<Case> cases = {
      {"6.9.9", "7.0.0", -1}, {"7.0.0", "7.0.0", 0}, {"7.10.2", "7.9", 1},
      {"7", "7.0.0", -2},     {"7.a", "7.0", -2},    {"7.0.0.0.1", "7.0", -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved + " vs " + c.server);
    EXPECT_EQ(GameModel::CompareVersions(c.saved, c.server), c.compare);
  }
  // A malformed saved version must not cost the player a save, even against a higher server
  // version.
  EXPECT_FALSE(GameModel::CheckIfNeedToWipeSaveFiles("7", "9.0.0"));
  EXPECT_FALSE(GameModel::CheckIfNeedToWipeSaveFiles("7.0.0", "7.0.0"));
}

TEST_F(StartupDebugTest, GameModelSaveMarksAndMessages) {
  auto* model = platform::GameObject::Create("GameModel")->AddComponent<GameModel>();
  model->AddIgnoredStartupMessage("m1");
  model->AddIgnoredStartupMessage("m1");
  EXPECT_EQ(model->ignoredStartUpMessageIds.size(), 1u);
  EXPECT_TRUE(model->StartupMessageIgnored("m1"));

  SaveDict<ISavableGlobal> dict;
  // The flag is false here, yet the written mark must be true, so the mark does not simply copy
  // the flag.
  GameModel::saveFileIsProduction = false;
  model->SaveToSaveDict(dict);
  EXPECT_EQ(dict.AsJson()["production"], true);

  std::string text = GameModel::CorruptedSaveText("SUP42");
  EXPECT_NE(text.find("\nNAME:  staging\n"), std::string::npos);
  // Taking the text after the last newline also proves that the support line comes last, with no
  // newline behind it.
  EXPECT_EQ(text.substr(text.rfind('\n') + 1), "SUPPORT: SUP42");
}

}  // namespace

namespace {

TEST_F(StartupDebugTest, LoadingWordFollowsTheStoredLanguage) {
  platform::Preferences::SetString("current_language", "Swedish");
  EXPECT_EQ(LoadingTextScript::LoadingWord(LoadingTextScript::StoredLanguage()),
            "SPELET\nLASTNING...");
  // The stored name is matched with its case, so "swedish" falls back to the English word.
  platform::Preferences::SetString("current_language", "swedish");
  EXPECT_EQ(LoadingTextScript::LoadingWord(LoadingTextScript::StoredLanguage()), "LOADING...");
  EXPECT_EQ(LoadingTextScript::LoadingWord(Language::German), "LADEN...");
}

}  // namespace

namespace {

TEST_F(StartupDebugTest, NonProductionSaveStopsAtTheUnrecoverablePanel) {
  platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
  auto* model = platform::GameObject::Create("GameModel")->AddComponent<GameModel>();
  SaveDict<ISavableGlobal> production(Json{{"production", true}, {"savedAppVersion", "7.0.0"}});
  model->LoadFromSaveDict(production);
  EXPECT_TRUE(PanelModel::allPanels().empty());
  // A save without the mark counts as production: no panel opens and the flag ends up true.
  SaveDict<ISavableGlobal> missing(Json{{"savedAppVersion", "7.0.0"}});
  model->LoadFromSaveDict(missing);
  EXPECT_TRUE(PanelModel::allPanels().empty());
  EXPECT_TRUE(GameModel::saveFileIsProduction);

  // The message names the account's support code, for the support team.
  SlotFill code = FillSlot(&StartupServices::supportCode, [] { return std::string("SUP42"); });
  SaveDict<ISavableGlobal> staging(Json{{"production", false}});
  model->LoadFromSaveDict(staging);
  // Stops the test on a wrong count, since the lines below index the first panel.
  ASSERT_EQ(PanelModel::allPanels().size(), 1u);
  EXPECT_EQ(PanelModel::allPanels()[0].Get()->titleString, "Error");
  EXPECT_EQ(PanelModel::allPanels()[0].Get()->descString, GameModel::CorruptedSaveText("SUP42"));
}

}  // namespace
