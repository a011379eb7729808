// The save dictionary and the server dictionaries of the player model.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/SaveModel.h"
#include "player/model/PlayerModelTestFixture.h"

namespace {

using player_test::PlayerFixture;

// Takes the player's values through the save file and the server dictionaries and back: they are
// set through the parts, written out, and read again by a model that has not seen them. The base
// fixture supplies the running player and puts the hooks back afterwards, so a test may fill slots
// and leave them filled.
class PlayerSaveTest : public PlayerFixture {
 protected:
  // Acts out a restart. The old model is destroyed before the new one is created, so what is read
  // afterwards comes from the dictionary or from a default. The fixture's player pointer moves to
  // the new model, which TearDown then destroys; a pointer kept from before the call dangles.
  PlayerModel* Reload(SaveDict<ISavableGlobal>& dict) {
    platform::GameObject::DestroyImmediate(player->gameObject());
    player = platform::GameObject::Create("PlayerModel")->AddComponent<PlayerModel>();
    player->LoadFromSaveDict(dict);
    return player;
  }
};

TEST_F(PlayerSaveTest, EverySavedValueComesBack) {
  UseTable();
  player->wallet().SetGold(ZVDouble(1.5e30));
  // Adding 2.5e40 and spending 1e40 leaves the 1.5e40 expected after the reload.
  player->wallet().AddRelics(ZVDouble(2.5e40));
  player->wallet().SpendRelics(ZVDouble(1e40));
  player->wallet().AddSeasonalRelics(ZVDouble(77));
  player->levels().UpgradeToLevel(25);
  player->mana().currentMana = 12.5f;
  // The type alone decides which counter moves. The balance checked below is 5 + 6 + 7 + 8 - 2 - 3
  // = 21, so losing any one of these entries on the way through the file changes it.
  player->wallet().AddDiamonds(5, DiamondTransactionType::Local);
  player->wallet().AddDiamonds(6, DiamondTransactionType::Achievement);
  player->wallet().AddDiamonds(7, DiamondTransactionType::Fairy);
  player->wallet().AddDiamonds(8, DiamondTransactionType::Server);
  player->wallet().SpendDiamonds(2, DiamondTransactionType::Server);
  player->wallet().SpendDiamonds(3, DiamondTransactionType::Local);
  player->currencies().AddShards(40);
  player->currencies().AddSkillPoints(9);
  player->currencies().lastSkillPointsCollectedStage = 551;
  player->currencies().AddSkillTreeResetTokens(2);
  player->currencies().AddGorakPoints(4);
  player->currencies().AddChestToken(3);
  player->currencies().AddWildcardCurrency(11);
  player->currencies().SetChallengeCurrency(13);
  player->currencies().SetChallengePoints(14);
  player->currencies().OffsetGorakResearchPointsRecievedServer(21);
  player->currencies().OffsetGorakResearchPointsSpentServer(1);

  SaveDict<ISavableGlobal> saved;
  player->SaveToSaveDict(saved);
  // Gold is stored as text, not as a JSON number.
  EXPECT_TRUE(saved.AsJson()["gold"].is_string());
  PlayerModel* p = Reload(saved);
  EXPECT_EQ(p->wallet().gold, ZVDouble(1.5e30));
  EXPECT_EQ(p->wallet().relicsServer, ZVDouble(1.5e40));
  EXPECT_EQ(p->wallet().seasonalRelicsServer, ZVDouble(77));
  EXPECT_EQ(p->levels().level, 25);
  // The base damage equals the level, although this test gives the reloaded model no improvement
  // table.
  EXPECT_EQ(p->levels().baseDamage, ZVDouble(25));
  EXPECT_FLOAT_EQ(p->mana().currentMana, 12.5f);
  EXPECT_EQ(p->wallet().Diamonds(), 5 + 6 + 7 + 8 - 2 - 3);
  EXPECT_EQ(p->currencies().shards(), 40);
  EXPECT_EQ(p->currencies().skillPoints(), 9);
  EXPECT_EQ(p->currencies().lastSkillPointsCollectedStage, 551);
  EXPECT_EQ(p->currencies().skillTreeResetTokens, 2);
  EXPECT_EQ(p->currencies().gorakPoints, 4);
  EXPECT_EQ(p->currencies().chestTokens(), 3);
  EXPECT_EQ(p->currencies().wildcardCurrency(), 11);
  EXPECT_EQ(p->currencies().ChallengeCurrency, 13);
  EXPECT_EQ(p->currencies().ChallengePoints, 14);
  // 21 received less 1 spent.
  EXPECT_EQ(p->currencies().gorakResearchPoints(), 20);
}

TEST_F(PlayerSaveTest, MissingOrDamagedEntriesGiveTheDefaults) {
  SaveDict<ISavableGlobal> empty;
  PlayerModel* p = Reload(empty);
  EXPECT_EQ(p->levels().level, 1);
  EXPECT_EQ(p->levels().baseDamage, ZVDouble(1));
  EXPECT_EQ(p->wallet().gold, ZVDouble(0));

  // These entries hold values their fields cannot take, such as text for a number or a level below
  // 1. The load has to get through all of them, and the fields checked below end at their
  // defaults: level 1 for -7, no gold for "lots".
  SaveDict<ISavableGlobal> damaged(platform::Json{
      {"gold", "lots"}, {"level", -7}, {"dsLo", "x"}, {"reportedPlayers", 5}, {"currentMana", {}}});
  p = Reload(damaged);
  EXPECT_EQ(p->levels().level, 1);
  EXPECT_EQ(p->wallet().gold, ZVDouble(0));
  EXPECT_EQ(p->wallet().diamondSpentLocal, 0);
}

// Entries that other folders keep sit among the player's own, where the file has always had them.
TEST_F(PlayerSaveTest, EntriesOfOtherOwnersGoWhereTheLayoutHasThem) {
  PlayerSaveSections& sections = PlayerSaveSections::Get();
  sections.writePrestigeLosses = [](platform::Json& dict) {
    dict["dpsLostToPrestige"] = "1";
    dict["goldLostToPrestige"] = "2";
  };
  sections.writeAccountRecords = [](platform::Json& dict, bool toServer) {
    // The reported players go to the file only, which is why the server dictionary compared below
    // has no such key.
    if (!toServer) dict["reportedPlayers"] = platform::Json::array();
    dict["lastViewedDialogue"] = 0;
  };
  // One flag is added per call, so the final comparison shows how many reads there were, in which
  // order, and where each came from.
  std::vector<bool> prestigeReads, accountReads;
  sections.readPrestigeLosses = [&](const platform::Json& dict, bool fromServer) {
    EXPECT_EQ(dict.value("goldLostToPrestige", ""), "2");
    prestigeReads.push_back(fromServer);
  };
  sections.readAccountRecords = [&](const platform::Json&, const platform::Json*, bool fromServer) {
    accountReads.push_back(fromServer);
  };

  SaveDict<ISavableGlobal> saved;
  player->SaveToSaveDict(saved);
  std::vector<std::string> keys;
  // The walk follows the order in which the entries were written, which the neighbour check
  // depends on.
  for (const auto& [key, value] : saved.AsJson().items()) keys.push_back(key);
  // A missing key gives the number of keys, a position the assertion in the loop turns away for
  // the first key of a pair.
  auto at = [&keys](const char* key) {
    return static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin());
  };
  // The two keys of a pair must be direct neighbours, so an entry slipped in between fails just as
  // one moved away does.
  const std::pair<const char*, const char*> neighbours[] = {
      {"skillTreeResetTokens", "dpsLostToPrestige"},
      {"dpsLostToPrestige", "goldLostToPrestige"},
      {"goldLostToPrestige", "goldSincePrestige"},
      // Neither the HUD nor the options are here: their entries are left out.
      {"gorakPoints", "reportedPlayers"},
      {"reportedPlayers", "lastViewedDialogue"},
      {"lastViewedDialogue", "chestTokensSpentServer"}};
  for (const auto& [before, after] : neighbours) {
    SCOPED_TRACE(testing::Message() << before << " then " << after);
    ASSERT_LT(at(before), static_cast<int>(keys.size()));
    EXPECT_EQ(at(after), at(before) + 1);
  }
  // This read from the file accounts for the false in both lists at the end; the server read below
  // adds the true.
  player->LoadFromSaveDict(saved);

  platform::Json up = platform::Json::object();
  player->SaveToServer(up);
  // The comparison covers the whole dictionary, so one key too many fails as well.
  EXPECT_EQ(
      up, (platform::Json{
              {"lastViewedDialogue", 0}, {"dpsLostToPrestige", "1"}, {"goldLostToPrestige", "2"}}));
  player->LoadFromServer(up);
  EXPECT_EQ(prestigeReads, (std::vector<bool>{false, true}));
  EXPECT_EQ(accountReads, (std::vector<bool>{false, true}));
}

TEST_F(PlayerSaveTest, TheServerDictionariesCarryTheirKeys) {
  int synced = 0;
  auto c = player->PlayerSyncedToServerDelegate.Connect([&] { ++synced; });
  // The figures agree with each other: 10 relics received less 4 spent is the 6 sent as the
  // balance, and 5 wildcards less 1 spent is the 4 expected below.
  platform::Json reply = {{"relics_received_server", 10}, {"relics_spent", 4}, {"relics", 6},
                          {"gorak_points", 3}, {"equipment_shards_received", 8},
                          {"highest_seasonal_stage", 900}, {"max_skill_point_stage", 551},
                          {"raid_wildcards_received", 5}, {"raid_wildcards_spent", 1}};
  player->SyncToServer(reply);
  EXPECT_EQ(synced, 1);
  EXPECT_EQ(player->wallet().relicsServer, ZVDouble(6));
  EXPECT_EQ(player->currencies().gorakPoints, 3);
  EXPECT_EQ(player->currencies().shardsReceivedServer, 8);
  EXPECT_EQ(player->highestSeasonalStage, 900);
  EXPECT_EQ(player->currencies().lastSkillPointsCollectedStage, 551);
  EXPECT_EQ(player->currencies().wildcardCurrency(), 4);
  // The lifetime best takes in the earlier seasons' stage that the reply has just set.
  EXPECT_EQ(player->GetLifetimeMaxStageReached(), 900);
}

}  // namespace

namespace {

// Local and achievement diamonds belong to the main account, also while a challenge game runs.
TEST_F(PlayerSaveTest, AChallengeGameTakesTheLocalDiamondsFromTheRegularSave) {
  // The reset runs at both ends, so this test neither inherits the save model's run state nor
  // leaves its own behind.
  SaveModel::ResetRunStateForTesting();
  SaveModel* saves = platform::GameObject::Create("SaveModel")->AddComponent<SaveModel>();
  saves->LoadMethod();
  player->wallet().diamondSpentLocal = 3;
  player->wallet().diamondReceivedLocal = 30;
  player->wallet().diamondReceivedAchievement = 8;
  player->wallet().diamondReceivedServer = 100;
  saves->Save(true);  // the regular file

  // The mode changes only after the save, which had to run with the flag off to land in the
  // regular file.
  player_test::g_challenge = true;
  // The numbers differ from the regular file's on purpose (1 against 3, 30 and 8, and 5 against
  // 100), so each expectation tells which file the value came from.
  SaveDict<ISavableGlobal> challenge(platform::Json{{"dsLo", 1}, {"drLo", 1}, {"drAc", 1},
                                                    {"drSe", 5}, {"reportedPlayers", {"b", "c"}}});
  // Stays empty if the reader is handed no other file. The entries are copied because the pointer
  // is only known to be good during the call.
  std::optional<platform::Json> otherFile;
  PlayerSaveSections::Get().readAccountRecords = [&otherFile](const platform::Json&,
                                                              const platform::Json* other, bool) {
    if (other) otherFile = *other;
  };
  PlayerModel* p = Reload(challenge);
  EXPECT_EQ(p->wallet().diamondSpentLocal, 3);
  EXPECT_EQ(p->wallet().diamondReceivedLocal, 30);
  EXPECT_EQ(p->wallet().diamondReceivedAchievement, 8);
  EXPECT_EQ(p->wallet().diamondReceivedServer, 5);  // the server counters are the file's own
  // The account's records are read with the regular file's entries beside them.
  ASSERT_TRUE(otherFile.has_value());
  // A 3 proves these are the regular file's entries; the challenge dictionary has 1 here.
  EXPECT_EQ(otherFile->value("dsLo", 0), 3);
  platform::GameObject::DestroyImmediate(saves->gameObject());
  SaveModel::ResetRunStateForTesting();
}

}  // namespace
