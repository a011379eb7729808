/*
 * Drives the play scene's start-up frame by frame and checks what has happened after each step:
 * delayed objects switched on, load events fired, preferences and saves written, stored imports
 * applied, and the game restarted. LoadPlayScene switches to the scene and hooks the recorders up
 * before the load chain starts; the tests then step the engine and read the results. Much of the
 * state is static or on disk, so several tests clear the memory copy or delete a file first to
 * show where a value comes from.
 */
#include <gtest/gtest.h>

#include "data/SaveModel.h"
#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Screen.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/io/FileSystem.h"
#include "platform/services/DesktopAdvertisingId.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "startup/AppServicesScript.h"
#include "startup/GameController.h"
#include "startup/LoadingController.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"

using platform::GameObject;
using platform::Json;

namespace {

// Fixture that feeds its own delayed items to the loader and records the order of the controller's
// load events. A test that wants the chain to finish in one step empties delayWeights before
// LoadPlayScene.
class LoadChainTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    RegisterStartupScenes([this](platform::Scene&) { AddDelayLoaded(); });
  }

  // Two heavy objects, the second of weight 0, activated by the staged loader.
  void AddDelayLoaded() {
    // heavy is refilled here while items only grows. The tests that load the scene twice empty
    // delayWeights first, so no item of the first scene is handed to the second.
    heavy.clear();
    for (float weight : delayWeights) {
      GameObject* go = GameObject::Create("Heavy");
      heavy.push_back(go);
      items.push_back({go, weight});
    }
  }

  // Ends with the scene switched and its objects awake, but the load chain not yet begun. An
  // assertion that fails in here leaves only this helper, not the test that called it.
  void LoadPlayScene() {
    ASSERT_TRUE(platform::SceneManager::LoadScene("PlayScene"));
    engine.Step();  // the switch happens at the end of this frame
    auto* loader = LoadingController::instance();
    ASSERT_NE(loader, nullptr);
    // Scene data would set the items before the loader wakes; set them as early as we can.
    for (auto& item : items) loader->allDelayLoadedItems.push_back(item);
    // Switched off first, so that an object found active later was activated by the loader.
    for (auto& item : items) item.gameObject.Get()->SetActive(false);
    controller = GameController::instance();
    ASSERT_NE(controller, nullptr);
    // The controller exists only after the switch, and without items the whole chain runs in the
    // very next step, so the recorders have to be connected exactly here.
    Record(controller->PreGameLoadedDelegate, "PreGameLoaded");
    Record(controller->SaveFileLoadedDelegate, "SaveFileLoaded");
    Record(controller->BonusModelLoadedDelegate, "BonusModelLoaded");
    Record(controller->SetStageLogicDelegate, "SetStageLogic");
    Record(controller->TournamentBonusLoadedDelegate, "TournamentBonusLoaded");
    Record(controller->GameLoadedDelegate, "GameLoaded");
  }

  // Takes the load flags inside the handler. The six events fire within one frame, so flags read
  // after the step would show just the final state.
  void Record(platform::Event<>& event, std::string name) {
    connections.push_back(event.Connect([this, name] {
      order.push_back(name);
      flagsAt[name] = {GameController::isBonusModelLoaded(), GameController::isStageLogicLoaded(),
                       GameController::isGameLoaded()};
    }));
  }

  // Weights of the delayed items in activation order. With these two the game is loaded on the
  // third step after LoadPlayScene: one step for each item, one for the chain.
  std::vector<float> delayWeights = {2, 0};
  std::vector<DelayLoadedItem> items;
  std::vector<GameObject*> heavy;
  GameController* controller = nullptr;
  std::vector<std::string> order;
  // The flags seen at each event, as bonus model, stage logic, game loaded. Looking up an event
  // that never fired gives three false values, so the order has to be checked as well.
  std::map<std::string, std::array<bool, 3>> flagsAt;
  std::vector<platform::Connection> connections;
};

// The weight 0 item still takes a frame of its own, and no event fires until the frame after the
// last activation.
TEST_F(LoadChainTest, StagesFireInOrderAfterOneActivationPerFrame) {
  LoadPlayScene();
  engine.Step();  // Start: the first item is activated
  EXPECT_TRUE(heavy[0]->activeSelf());
  EXPECT_FALSE(heavy[1]->activeSelf());
  EXPECT_TRUE(order.empty());
  engine.Step();
  EXPECT_TRUE(heavy[1]->activeSelf());
  EXPECT_TRUE(order.empty());
  engine.Step();
  EXPECT_EQ(order,
            (std::vector<std::string>{"PreGameLoaded", "SaveFileLoaded", "BonusModelLoaded",
                                      "SetStageLogic", "TournamentBonusLoaded", "GameLoaded"}));
  // A flag is already set when its own event fires: BonusModelLoaded sees the first flag true and
  // the other two false, SetStageLogic sees two, GameLoaded all three.
  EXPECT_EQ(flagsAt["PreGameLoaded"], (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(flagsAt["BonusModelLoaded"], (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(flagsAt["SetStageLogic"], (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(flagsAt["GameLoaded"], (std::array<bool, 3>{true, true, true}));
  EXPECT_TRUE(GameController::isNewGame);
  EXPECT_FALSE(GameController::IsFirstGameLoad);
  // The account model registers as soon as the save is loaded.
  EXPECT_EQ(transport->Count("/player/register"), 1);
}

TEST_F(LoadChainTest, PreferencesLeftForLaterAreWrittenInTheFrameTheGameLoads) {
  // A missing file reads as empty text and so counts as not written.
  auto onDisk = [] {
    return platform::FileSystem::ReadAllText(platform::Preferences::kFileName)
               .value_or("")
               .find("\"later\"") != std::string::npos;
  };
  // A stored advertising id: making one would save the preferences at once.
  platform::Preferences::SetString(platform::DesktopAdvertisingId::kPreferenceKey,
                                   "00000000-0000-4000-8000-000000000000");
  LoadPlayScene();
  platform::Preferences::SetInt("later", 1);
  platform::Preferences::SaveSoon();
  // Two steps activate the two items, so the chain has not run yet and the change must still be
  // waiting.
  engine.Step(2);
  EXPECT_FALSE(GameController::isGameLoaded());
  EXPECT_FALSE(onDisk());
  engine.Step();
  ASSERT_TRUE(GameController::isGameLoaded());
  EXPECT_TRUE(onDisk());
  // Once the game runs, a change left for later is written at the end of its own frame.
  platform::Preferences::SetInt("later", 2);
  platform::Preferences::SaveSoon();
  engine.Step();
  EXPECT_NE(platform::FileSystem::ReadAllText(platform::Preferences::kFileName)
                .value_or("")
                .find("\"later\":2"),
            std::string::npos);
}

// A fast run writes the changes left for later once per interval of real time; a pause (as
// the quit) still writes what is left.
TEST_F(LoadChainTest, AnIntervalHoldsPreferencesLeftForLaterUntilItPassesOrAPause) {
  // Puts the static interval back even when a failed assertion leaves the test early; otherwise
  // later tests would run with the long interval.
  struct Restore {
    ~Restore() { AppServicesScript::preferencesFlushSeconds = 0; }
  } restore;
  auto stored = [] {
    return platform::FileSystem::ReadAllText(platform::Preferences::kFileName).value_or("");
  };
  platform::Preferences::SetString(platform::DesktopAdvertisingId::kPreferenceKey,
                                   "00000000-0000-4000-8000-000000000000");
  // An hour of real time cannot pass during the test, so a write seen after the first one has to
  // come from the pause.
  AppServicesScript::preferencesFlushSeconds = 3600;
  LoadPlayScene();
  platform::Preferences::SetInt("later", 1);
  platform::Preferences::SaveSoon();
  engine.Step(3);
  ASSERT_TRUE(GameController::isGameLoaded());
  // The first frame after the load writes; the interval then holds the next change.
  EXPECT_NE(stored().find("\"later\""), std::string::npos);
  platform::Preferences::SetInt("later", 2);
  platform::Preferences::SaveSoon();
  // Five more frames, each of which would have written the change with the interval at 0.
  engine.Step(5);
  EXPECT_EQ(stored().find("\"later\":2"), std::string::npos);
  // The pause writes at once: the file is read again without another step.
  engine.engine().SetApplicationPaused(true);
  EXPECT_NE(stored().find("\"later\":2"), std::string::npos);
  engine.engine().SetApplicationPaused(false);
}

// The counterpart of the three-step load: with nothing to activate, one step takes the chain from
// start to loaded.
TEST_F(LoadChainTest, WithoutItemsTheChainRunsInTheFirstFrame) {
  delayWeights.clear();
  LoadPlayScene();
  engine.Step();
  EXPECT_TRUE(GameController::isGameLoaded());
}

// The player model reads the bonus totals at its load step, so a new game starts with the base
// mana regeneration rather than none.
TEST_F(LoadChainTest, ThePlayerModelReadsTheBonusTotalsWhenTheChainReachesIt) {
  delayWeights.clear();
  LoadPlayScene();
  engine.Step();
  ASSERT_TRUE(GameController::isGameLoaded());
  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(player, nullptr);
  // The model keeps regeneration per second and the server variable per minute, hence the 60: a
  // base of 3 a minute would be 0.05 a second. The tolerance allows for float rounding.
  EXPECT_NEAR(player->mana().currentManaRegen * 60.0f, ServerVarsModel::manaRegenBaseInMinutes,
              1e-4);
}

TEST_F(LoadChainTest, ThePlaySceneKeepsTheScreenLitAndTheTypedLineShown) {
  // Both settings start opposite to what is expected, so the checks pass only if loading the scene
  // changed them.
  platform::Screen::SetSleepTimeout(platform::Screen::kSystemSetting);
  platform::TouchScreenKeyboard::SetHideInput(true);
  LoadPlayScene();
  EXPECT_EQ(platform::Screen::sleepTimeout(), platform::Screen::kNeverSleep);
  EXPECT_FALSE(platform::TouchScreenKeyboard::hideInput());
  // The setting is static and would otherwise outlast this test.
  platform::Screen::SetSleepTimeout(platform::Screen::kSystemSetting);
}

TEST_F(LoadChainTest, StoredImportIsAppliedAndItsCopyGoesOnlyAfterTheNewSave) {
  ASSERT_TRUE(GameController::StorePendingImport(
      Json{{"player_id", "imported-77"}, {"auth_token", "tok-77"}, {"player_code", "IMP"}}));
  // A crash before the restart applied it: the next start finds the stored copy.
  GameController::importSaveDict.reset();
  EXPECT_TRUE(platform::FileSystem::FileExists(GameController::kPendingImportPath));

  delayWeights.clear();
  LoadPlayScene();
  engine.Step();
  ASSERT_TRUE(GameController::isGameLoaded());
  // One frame recovers the import, applies it, writes the new save and drops both copies of the
  // import.
  EXPECT_TRUE(controller->DidDownloadProgress());
  EXPECT_EQ(AccountModel::instance()->playerID, "imported-77");
  EXPECT_FALSE(GameController::importSaveDict.has_value());
  EXPECT_FALSE(platform::FileSystem::FileExists(GameController::kPendingImportPath));
  EXPECT_TRUE(
      platform::FileSystem::FileExists(SaveModel::GetSaveFileName(SavableType::ISavableGlobal)));
  // The imported player syncs instead of registering.
  EXPECT_EQ(transport->Count("/player/sync"), 1);
}

// An import replaces the player on this device: what the old player's save held and the import
// does not carry must not reach the imported player.
TEST_F(LoadChainTest, AnImportStartsFromNoneOfTheOldPlayersSave) {
  // Two loads in one test: the first makes the old player and a save on disk, the second applies
  // the import over it.
  delayWeights.clear();
  LoadPlayScene();
  engine.Step();
  AccountModel* old = AccountModel::instance();
  ASSERT_NE(old, nullptr);
  // Three fields the import below does not carry. Any of them found after the second load would
  // have come from the old save.
  old->email = "old@player.com";
  old->facebookID = "fb-old";
  old->promptTimes = 3;
  SaveModel::instance()->Save(true);
  ASSERT_TRUE(
      platform::FileSystem::FileExists(SaveModel::GetSaveFileName(SavableType::ISavableGlobal)));
  ASSERT_TRUE(GameController::StorePendingImport(
      Json{{"player_id", "imported-77"}, {"auth_token", "tok-77"}, {"player_code", "IMP"}}));
  // The second argument asks for a save; with false, the old player is not written again on the
  // way out.
  GameController::RestartGame(false, false);
  engine.Step();
  ASSERT_EQ(platform::SceneManager::GetActiveScene()->name(), "LoadingScene");

  // These belong to the controller of the scene just left; LoadPlayScene connects to the new one.
  connections.clear();
  LoadPlayScene();
  engine.Step();
  ASSERT_TRUE(GameController::isGameLoaded());
  EXPECT_TRUE(controller->DidDownloadProgress());
  AccountModel* account = AccountModel::instance();
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->playerID, "imported-77");
  EXPECT_EQ(account->email, "");
  EXPECT_EQ(account->facebookID, "");
  EXPECT_EQ(account->promptTimes, 0);
}

TEST_F(LoadChainTest, DamagedStoredImportIsIgnored) {
  // Text that does not parse must not stop the start: the game loads as if nothing had been
  // stored, and the log tells of the damage.
  ASSERT_TRUE(platform::FileSystem::WriteAllText(GameController::kPendingImportPath, "{oops"));
  delayWeights.clear();
  LoadPlayScene();
  engine.Step();
  EXPECT_TRUE(GameController::isGameLoaded());
  EXPECT_FALSE(controller->DidDownloadProgress());
  EXPECT_TRUE(logs.Contains("damaged"));
}

TEST_F(LoadChainTest, StoredImportNestedTooDeepIsIgnored) {
  // The brackets balance, so the text is well-formed JSON and the depth alone is the reason to
  // refuse it. The log check looks for the depth message, not just any damage.
  ASSERT_TRUE(platform::FileSystem::WriteAllText(
      GameController::kPendingImportPath,
      "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}"));
  delayWeights.clear();
  LoadPlayScene();
  engine.Step();
  EXPECT_TRUE(GameController::isGameLoaded());
  EXPECT_FALSE(controller->DidDownloadProgress());
  EXPECT_TRUE(logs.Contains("stored downloaded progress is damaged (nested deeper"));
}

// The stored import holds the player's credentials: a temporary of a killed write of it goes at
// the next recovery, whether or not the store itself finished.
TEST_F(LoadChainTest, RecoveringTheImportRemovesTemporariesOfKilledWrites) {
  // A temporary is named as a dot, the target's name, a dot and a suffix. The lookalike has .bak
  // before its suffix, which makes it a temporary of another file, and that one must stay.
  const std::string stray = std::string(".") + GameController::kPendingImportPath + ".k1LL3d";
  const std::string lookalike =
      std::string(".") + GameController::kPendingImportPath + ".bak.k1LL3d";
  // The pass without an import has to come first, since the other one leaves the stored file
  // behind.
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "import stored" : "nothing stored");
    if (stored) {
      ASSERT_TRUE(GameController::StorePendingImport(Json{{"player_id", "p-9"}}));
    }
    // Emptied so that a value present after the recovery was read from the file.
    GameController::importSaveDict.reset();
    // Cut off in the middle of a string, as a write killed halfway would leave it.
    ASSERT_TRUE(platform::FileSystem::WriteAllText(stray, R"({"auth_token":"tok)"));
    ASSERT_TRUE(platform::FileSystem::WriteAllText(lookalike, "kept"));
    GameController::RecoverPendingImport();
    EXPECT_FALSE(platform::FileSystem::Exists(stray));
    EXPECT_TRUE(platform::FileSystem::FileExists(lookalike));
    EXPECT_EQ(GameController::importSaveDict.has_value(), stored);
  }
  // Both the static copy and the file would be picked up by a later load.
  GameController::importSaveDict.reset();
  platform::FileSystem::Delete(GameController::kPendingImportPath);
}

// The same pause is made twice, before and after the chain. The second one must save and end the
// session, which shows that the first was held back by the load state and not by a missing hook.
TEST_F(LoadChainTest, PauseBeforeLoadingNeitherSavesNorEndsTheSession) {
  int sessionEnds = 0;
  StartupServices::Get().setCurrentSessionEndEvent = [&] { ++sessionEnds; };
  LoadPlayScene();
  engine.engine().SetApplicationPaused(true);
  EXPECT_EQ(sessionEnds, 0);
  EXPECT_FALSE(
      platform::FileSystem::FileExists(SaveModel::GetSaveFileName(SavableType::ISavableGlobal)));
  engine.engine().SetApplicationPaused(false);
  // Two activations and the chain, as the default weights need.
  engine.Step(3);
  ASSERT_TRUE(GameController::isGameLoaded());
  engine.engine().SetApplicationPaused(true);
  EXPECT_EQ(sessionEnds, 1);
  EXPECT_TRUE(
      platform::FileSystem::FileExists(SaveModel::GetSaveFileName(SavableType::ISavableGlobal)));
}

// The prestige state is asked at the moment of each resume. The 5 seconds are dropped, not kept
// for later, so only the 7 arrive once the prestige is over.
TEST_F(LoadChainTest, ResumeRelayIsSilentDuringAPrestige) {
  delayWeights.clear();
  LoadPlayScene();
  engine.Step();
  std::vector<float> relayed;
  auto c = controller->GameResumeDelegate.Connect([&](float s) { relayed.push_back(s); });
  bool prestiging = true;
  GameFacts::Get().isPrestigeInProgress = [&] { return prestiging; };
  ZVTime::instance()->InactiveElapsedTime.Invoke(5.0f);
  prestiging = false;
  ZVTime::instance()->InactiveElapsedTime.Invoke(7.0f);
  EXPECT_EQ(relayed, (std::vector<float>{7.0f}));
}

TEST_F(LoadChainTest, RestartWithoutSavingWritesNothing) {
  delayWeights.clear();
  LoadPlayScene();
  engine.Step();
  // The load may have written a save already; with it deleted, a file found after the restart
  // could only be the restart's own.
  platform::FileSystem::Delete(SaveModel::GetSaveFileName(SavableType::ISavableGlobal));
  int resets = 0;
  auto c = controller->GameResetDelegate.Connect([&] { ++resets; });
  GameController::RestartGame(true, false);
  // The reset event fires inside RestartGame, before the frame that switches the scene.
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(
      platform::FileSystem::FileExists(SaveModel::GetSaveFileName(SavableType::ISavableGlobal)));
  engine.Step();
  EXPECT_EQ(platform::SceneManager::GetActiveScene()->name(), "LoadingScene");
}

}  // namespace

namespace {

// Follows a registered player through a saving restart. The answer has to arrive before the
// restart, so that the save holds the new id.
TEST_F(LoadChainTest, RestartComesBackThroughTheLoadingSceneWithThePlayerIntact) {
  delayWeights.clear();
  LoadPlayScene();
  engine.Step();
  ASSERT_TRUE(transport->Answer(
      "/player/register", 200,
      R"({"player_id":"player-restart-1","auth_token":"tok","player_code":"RST"})"));
  GameController::RestartGame(true, true);
  engine.Step();
  ASSERT_EQ(platform::SceneManager::GetActiveScene()->name(), "LoadingScene");
  // The old account model is gone with its scene, so the id and support code checked below must
  // come from the save.
  EXPECT_EQ(AccountModel::instance(), nullptr);

  connections.clear();
  LoadPlayScene();
  engine.Step();
  ASSERT_TRUE(GameController::isGameLoaded());
  // The save found on the second load is what makes this a continued game; the first load of a
  // fresh device reports a new one.
  EXPECT_FALSE(GameController::isNewGame);
  EXPECT_EQ(AccountModel::instance()->playerID, "player-restart-1");
  EXPECT_EQ(AccountModel::instance()->supportCode(), "RST");
  // One sync right after registering, one for the restarted load.
  EXPECT_EQ(transport->Count("/player/sync"), 2);
}

}  // namespace
