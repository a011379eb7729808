// The player's save entries in the loaded scenes: its parts and the owners that keep some of its
// entries (the prestige, the options, the HUD and the account) write them in the file's layout
// and read them back, with no stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/SaveDict.h"
#include "platform/net/Json.h"
#include "player/model/PlayerModel.h"
#include "player/model/PlayerSaveSections.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"
#include "ui/HUD.h"
#include "ui/OptionsController.h"

namespace {

using Dict = SaveDict<ISavableGlobal>;

// Runs the player's save and load against the loaded scenes and checks both the JSON and the
// objects that keep the values. The fixture loads the scenes and looks up five singletons; the
// tests then set fields on the owners, call PlayerModel, and read the fields or the JSON again.
// Keys lists an object's key names in iteration order, which lets a test compare their order as
// well as their presence. The last test goes round PlayerModel and calls the account reader of
// PlayerSaveSections directly.
std::vector<std::string> Keys(const platform::Json& dict) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : dict.items()) keys.push_back(key);
  return keys;
}

class PlayerSaveLayoutWiringTest : public startup_test::StartupTest {
 protected:
  // A fatal assertion ends SetUp, and GoogleTest then skips the test body, so the tests use the
  // five pointers without checking them again.
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    player = PlayerModel::instance();
    prestige = PrestigeModel::instance();
    options = OptionsController::instance();
    hud = HUD::instance();
    account = AccountModel::instance();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(prestige, nullptr);
    ASSERT_NE(options, nullptr);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(account, nullptr);
  }

  // Borrowed from the instance() calls in SetUp; the fixture does not delete them.
  PlayerModel* player = nullptr;
  PrestigeModel* prestige = nullptr;
  OptionsController* options = nullptr;
  HUD* hud = nullptr;
  AccountModel* account = nullptr;
};

TEST_F(PlayerSaveLayoutWiringTest, TheFileKeepsItsLayoutWhoeverKeepsTheEntries) {
  Dict saved;
  player->SaveToSaveDict(saved);
  // The vectors are compared element by element, so a missing, an extra and a moved key each fail.
  // The list is not alphabetical: it matches only while the JSON gives its entries back in the
  // order they were written.
  const std::vector<std::string> layout = {"gold",
                                           "relicsSpentServer",
                                           "relicsReceivedServer",
                                           "relicsServer",
                                           "seasonalRelicsSpentServer",
                                           "seasonalRelicsReceivedServer",
                                           "seasonalRelicsServer",
                                           "level",
                                           "baseDamage",
                                           "currentMana",
                                           "shardsSpentServer",
                                           "shardsReceivedServer",
                                           "dsLo",
                                           "dsSe",
                                           "drLo",
                                           "drAc",
                                           "drFa",
                                           "drSe",
                                           "skillPointsReceivedServer",
                                           "skillPointsSpentServer",
                                           "lastSkillPointsCollectedStage",
                                           "skillTreeResetTokens",
                                           "dpsLostToPrestige",
                                           "goldLostToPrestige",
                                           "goldSincePrestige",
                                           "gorakPoints",
                                           "hasRatedGame",
                                           "ratedGameVersion",
                                           "hasUnlockedBackgroundLocking",
                                           "reportedPlayers",
                                           "holidayBundleEmail",
                                           "shopDialogueCurrentIndex",
                                           "lastViewedDialogue",
                                           "chestTokensSpentServer",
                                           "chestTokensReceivedServer",
                                           "wildcardCurrencySpentServer",
                                           "wildcardCurrencyReceivedServer",
                                           "current_currency",
                                           "challenge_points",
                                           "gorakResearchPointsReceivedServer",
                                           "gorakResearchPointsSpentServer",
                                           "raidCardResearchPointsSpentServer"};
  EXPECT_EQ(Keys(saved.AsJson()), layout);

  // Starts as an empty object, so the keys found below are the ones SaveToServer added.
  platform::Json up = platform::Json::object();
  player->SaveToServer(up);
  // The upload has an order of its own: lastViewedDialogue leads here, while in the file it comes
  // after the prestige and rating entries.
  EXPECT_EQ(Keys(up),
            (std::vector<std::string>{"lastViewedDialogue", "dpsLostToPrestige",
                                      "goldLostToPrestige", "hasRatedGame", "ratedGameVersion"}));
}

TEST_F(PlayerSaveLayoutWiringTest, TheOwnersEntriesComeBackFromTheFile) {
  // These values differ from the ones the fields are reset to further down, so a load that did
  // nothing would fail the test.
  prestige->goldLostToPrestige = ZVDouble(5e20);
  prestige->dpsLostToPrestige = ZVDouble(3);
  hud->hasRatedGame = true;
  hud->ratedGameVersion = "6.3";
  options->hasUnlockedBackgroundLocking = true;
  account->reportedPlayers = {"abc"};
  account->holidayBundleEmail = "someone@example.com";
  account->shopDialogueCurrentIndex = 4;
  Dict saved;
  player->SaveToSaveDict(saved);
  // The test sets no dialogue itself; it keeps whatever was saved and compares the account with it
  // after the load.
  const platform::Json viewed = saved.AsJson()["lastViewedDialogue"];

  // Wipes the fields set above once the save is taken, so their values can come back only from the
  // dictionary. The shop index, for example, goes from 4 to 0 and has to be 4 again.
  prestige->goldLostToPrestige = prestige->dpsLostToPrestige = ZVDouble(0);
  hud->hasRatedGame = false;
  hud->ratedGameVersion.clear();
  options->hasUnlockedBackgroundLocking = false;
  account->reportedPlayers.clear();
  account->holidayBundleEmail.clear();
  account->shopDialogueCurrentIndex = 0;
  player->LoadFromSaveDict(saved);
  EXPECT_EQ(prestige->goldLostToPrestige, ZVDouble(5e20));
  EXPECT_EQ(prestige->dpsLostToPrestige, ZVDouble(3));
  EXPECT_TRUE(hud->hasRatedGame);
  EXPECT_EQ(hud->ratedGameVersion, "6.3");
  EXPECT_TRUE(options->hasUnlockedBackgroundLocking);
  EXPECT_EQ(account->reportedPlayers, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(account->holidayBundleEmail, "someone@example.com");
  EXPECT_EQ(account->shopDialogueCurrentIndex, 4);
  EXPECT_EQ(platform::Json(account->lastViewedDialogue), viewed);
}

TEST_F(PlayerSaveLayoutWiringTest, DamagedOrMissingOwnerEntriesGiveTheDefaults) {
  // Starting from 9 and 4 rather than zero shows that the load really writes the defaults and does
  // not just leave the fields alone.
  prestige->goldLostToPrestige = ZVDouble(9);
  account->reportedPlayers.clear();
  account->shopDialogueCurrentIndex = 4;
  // Three entries have the wrong type: a number for a list, a word for an amount and a string for
  // a flag. The shop index is absent altogether, which covers the missing case.
  Dict damaged(platform::Json{
      {"reportedPlayers", 5}, {"goldLostToPrestige", "lots"}, {"hasRatedGame", "x"}});
  player->LoadFromSaveDict(damaged);
  EXPECT_TRUE(account->reportedPlayers.empty());
  EXPECT_EQ(account->shopDialogueCurrentIndex, 0);
  EXPECT_EQ(prestige->goldLostToPrestige, ZVDouble(0));
  EXPECT_FALSE(hud->hasRatedGame);
}

TEST_F(PlayerSaveLayoutWiringTest, AServerReplyChangesOnlyTheEntriesItCarries) {
  // The reply below carries no dpsLostToPrestige, so its 4 has to survive, unlike a load from the
  // file, where an absent shop index falls back to 0.
  prestige->goldLostToPrestige = ZVDouble(9);
  prestige->dpsLostToPrestige = ZVDouble(4);
  hud->ratedGameVersion = "6.1";
  // The gold comes as text and has to be read as the number 12.
  player->LoadFromServer(platform::Json{
      {"goldLostToPrestige", "12"}, {"hasRatedGame", true}, {"ratedGameVersion", "7.1"}});
  EXPECT_EQ(prestige->goldLostToPrestige, ZVDouble(12));
  EXPECT_EQ(prestige->dpsLostToPrestige, ZVDouble(4));
  EXPECT_TRUE(hud->hasRatedGame);
  EXPECT_EQ(hud->ratedGameVersion, "7.1");

  platform::Json up = platform::Json::object();
  player->SaveToServer(up);
  // Compared with ZVDouble's own text, so the test does not depend on how that type writes a
  // number.
  EXPECT_EQ(up["goldLostToPrestige"], ZVDouble(12).ToString());
  EXPECT_EQ(up["ratedGameVersion"], "7.1");
}

// The HUD keeps the rating prompt's stages: those above the best stage when the game loaded.
TEST_F(PlayerSaveLayoutWiringTest, TheRatingPromptWaitsForTheStagesAboveTheBestOne) {
  // Builds the expected list from the server's stages in their order. With stages 10, 20 and 30
  // and a best stage of 20, only 30 stays: a stage equal to the best is left out.
  std::vector<int> expected;
  for (int stage : ServerVarsModel::rateGamePopupStages) {
    if (stage > player->GetMaxStageReached()) expected.push_back(stage);
  }
  // Two empty lists would compare equal and prove nothing.
  ASSERT_FALSE(expected.empty()) << "a new game has prompt stages ahead";
  EXPECT_EQ(hud->rateGameStages, expected);
}

// Players reported in either save file stay reported, when the file read names its own.
TEST_F(PlayerSaveLayoutWiringTest, ReportedPlayersOfTheOtherFileJoinTheFilesOwn) {
  struct Case {
    const char* name;
    platform::Json dict;
    bool withOther;
    std::vector<std::string> reported;
  };
  const platform::Json other = {{"reportedPlayers", {"a", "b"}}};
  // With a and b in the other file, the file's own b and c come first in their order, b is not
  // repeated, and a is added at the end. A file without the entry takes nothing from the other
  // one.
  const Case cases[] = {
      {"both lists", {{"reportedPlayers", {"b", "c"}}}, true, {"b", "c", "a"}},
      {"no other file", {{"reportedPlayers", {"b", "c"}}}, false, {"b", "c"}},
      {"the file names none", platform::Json::object(), true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The account lives on through the loop, so names from one case would otherwise leak into the
    // next.
    account->reportedPlayers.clear();
    // A null pointer stands for having no other file.
    PlayerSaveSections::Get().readAccountRecords(c.dict, c.withOther ? &other : nullptr, false);
    EXPECT_EQ(account->reportedPlayers, c.reported);
  }
}

}  // namespace
