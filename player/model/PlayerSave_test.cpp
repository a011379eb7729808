// The save dictionary and the server dictionaries of the player model.
#include <gtest/gtest.h>

#include "data/SaveModel.h"
#include "player/model/PlayerModelTestFixture.h"

namespace {

using player_test::PlayerFixture;

class PlayerSaveTest : public PlayerFixture {
 protected:
  PlayerModel* Reload(SaveDict<ISavableGlobal>& dict) {
    platform::GameObject::DestroyImmediate(player->gameObject());
    player = platform::GameObject::Create("PlayerModel")->AddComponent<PlayerModel>();
    player->LoadFromSaveDict(dict);
    return player;
  }
};

TEST_F(PlayerSaveTest, EverySavedValueComesBack) {
  UseTable();
  player->SetGold(ZVDouble(1.5e30));
  player->AddRelics(ZVDouble(2.5e40));
  player->SpendRelics(ZVDouble(1e40));
  player->AddSeasonalRelics(ZVDouble(77));
  player->UpgradeToLevel(25);
  player->currentMana = 12.5f;
  player->AddDiamonds(5, DiamondTransactionType::Local);
  player->AddDiamonds(6, DiamondTransactionType::Achievement);
  player->AddDiamonds(7, DiamondTransactionType::Fairy);
  player->AddDiamonds(8, DiamondTransactionType::Server);
  player->SpendDiamonds(2, DiamondTransactionType::Server);
  player->SpendDiamonds(3, DiamondTransactionType::Local);
  player->AddShards(40);
  player->AddSkillPoints(9);
  player->lastSkillPointsCollectedStage = 551;
  player->AddSkillTreeResetTokens(2);
  player->AddGorakPoints(4);
  player->AddChestToken(3);
  player->AddWildcardCurrency(11);
  player->SetChallengeCurrency(13);
  player->SetChallengePoints(14);
  player->OffsetGorakResearchPointsRecievedServer(21);
  player->OffsetGorakResearchPointsSpentServer(1);
  player->hasRatedGame = true;
  player->RatedGameVersion = "6.3";
  player->reportedPlayers = {"abc"};
  player->shopDialogueCurrentIndex = 4;

  SaveDict<ISavableGlobal> saved;
  player->SaveToSaveDict(saved);
  EXPECT_TRUE(saved.AsJson()["gold"].is_string());
  PlayerModel* p = Reload(saved);
  EXPECT_EQ(p->gold, ZVDouble(1.5e30));
  EXPECT_EQ(p->relicsServer, ZVDouble(1.5e40));
  EXPECT_EQ(p->seasonalRelicsServer, ZVDouble(77));
  EXPECT_EQ(p->level, 25);
  EXPECT_EQ(p->baseDamage, ZVDouble(25));
  EXPECT_FLOAT_EQ(p->currentMana, 12.5f);
  EXPECT_EQ(p->Diamonds(), 5 + 6 + 7 + 8 - 2 - 3);
  EXPECT_EQ(p->shards(), 40);
  EXPECT_EQ(p->skillPoints(), 9);
  EXPECT_EQ(p->lastSkillPointsCollectedStage, 551);
  EXPECT_EQ(p->skillTreeResetTokens, 2);
  EXPECT_EQ(p->gorakPoints, 4);
  EXPECT_EQ(p->chestTokens(), 3);
  EXPECT_EQ(p->wildcardCurrency(), 11);
  EXPECT_EQ(p->ChallengeCurrency, 13);
  EXPECT_EQ(p->ChallengePoints, 14);
  EXPECT_EQ(p->gorakResearchPoints(), 20);
  EXPECT_TRUE(p->hasRatedGame);
  EXPECT_EQ(p->RatedGameVersion, "6.3");
  EXPECT_EQ(p->reportedPlayers, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(p->shopDialogueCurrentIndex, 4);
}

TEST_F(PlayerSaveTest, MissingOrDamagedEntriesGiveTheDefaults) {
  SaveDict<ISavableGlobal> empty;
  PlayerModel* p = Reload(empty);
  EXPECT_EQ(p->level, 1);
  EXPECT_EQ(p->baseDamage, ZVDouble(1));
  EXPECT_EQ(p->gold, ZVDouble(0));

  SaveDict<ISavableGlobal> damaged(platform::Json{
      {"gold", "lots"}, {"level", -7}, {"dsLo", "x"}, {"reportedPlayers", 5}, {"currentMana", {}}});
  p = Reload(damaged);
  EXPECT_EQ(p->level, 1);
  EXPECT_EQ(p->gold, ZVDouble(0));
  EXPECT_EQ(p->diamondSpentLocal, 0);
  EXPECT_TRUE(p->reportedPlayers.empty());
}

TEST_F(PlayerSaveTest, RatedVersionsCompareByMajorThenMinor) {
  struct Case {
    const char* rated;
    const char* running;
    bool current;
  };
  const Case cases[] = {{"6.3", "6.3.1", true},  {"6.2", "6.3", false}, {"7.0", "6.9", true},
                        {"", "6.3", false},      {"6.x", "6.3", false}, {"6.3", "junk", false},
                        {"6.3.1.2.9", "6.3", false}, {"6", "6.3", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rated << " vs " << c.running);
    ServerRequestIdentity::Get().appVersion = [&c] { return std::string(c.running); };
    player->RatedGameVersion = c.rated;
    EXPECT_EQ(player->HasRatedCurrentGameVersion(), c.current);
  }
}

TEST_F(PlayerSaveTest, TheServerDictionariesCarryTheirKeys) {
  platform::Json up = platform::Json::object();
  player->RatedGameVersion = "6.1";
  player->SaveToServer(up);
  for (const char* key :
       {"lastViewedDialogue", "dpsLostToPrestige", "goldLostToPrestige", "hasRatedGame",
        "ratedGameVersion"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(up.contains(key));
  }
  int synced = 0;
  auto c = player->PlayerSyncedToServerDelegate.Connect([&] { ++synced; });
  platform::Json reply = {{"relics_received_server", 10}, {"relics_spent", 4}, {"relics", 6},
                          {"gorak_points", 3}, {"equipment_shards_received", 8},
                          {"highest_seasonal_stage", 900}, {"max_skill_point_stage", 551},
                          {"raid_wildcards_received", 5}, {"raid_wildcards_spent", 1}};
  player->SyncToServer(reply);
  EXPECT_EQ(synced, 1);
  EXPECT_EQ(player->relicsServer, ZVDouble(6));
  EXPECT_EQ(player->gorakPoints, 3);
  EXPECT_EQ(player->shardsReceivedServer, 8);
  EXPECT_EQ(player->highestSeasonalStage, 900);
  EXPECT_EQ(player->lastSkillPointsCollectedStage, 551);
  EXPECT_EQ(player->wildcardCurrency(), 4);
  EXPECT_EQ(player->GetLifetimeMaxStageReached(), 900);
}

}  // namespace

namespace {

// Local and achievement diamonds belong to the main account, also while a challenge game runs.
TEST_F(PlayerSaveTest, AChallengeGameTakesTheLocalDiamondsFromTheRegularSave) {
  SaveModel::ResetRunStateForTesting();
  SaveModel* saves = platform::GameObject::Create("SaveModel")->AddComponent<SaveModel>();
  saves->LoadMethod();
  player->diamondSpentLocal = 3;
  player->diamondReceivedLocal = 30;
  player->diamondReceivedAchievement = 8;
  player->diamondReceivedServer = 100;
  player->reportedPlayers = {"a", "b"};
  saves->Save(true);  // the regular file

  player_test::g_challenge = true;
  SaveDict<ISavableGlobal> challenge(platform::Json{{"dsLo", 1}, {"drLo", 1}, {"drAc", 1},
                                                    {"drSe", 5}, {"reportedPlayers", {"b", "c"}}});
  PlayerModel* p = Reload(challenge);
  EXPECT_EQ(p->diamondSpentLocal, 3);
  EXPECT_EQ(p->diamondReceivedLocal, 30);
  EXPECT_EQ(p->diamondReceivedAchievement, 8);
  EXPECT_EQ(p->diamondReceivedServer, 5);  // the server counters are the file's own
  EXPECT_EQ(p->reportedPlayers, (std::vector<std::string>{"b", "c", "a"}));
  platform::GameObject::DestroyImmediate(saves->gameObject());
  SaveModel::ResetRunStateForTesting();
}

}  // namespace
