// The profile statistics in the loaded scenes: what the player, perk, prestige, raid, pet and
// achievement models raise reaches the account's record through the scenes' own wiring, with
// no stand-ins; a rebuilt record takes the values of the models that own them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "achievements/AchievementModel.h"
#include "artifacts/ArtifactModel.h"
#include "artifacts/SeasonalArtifactModel.h"
#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/PlayerProfileSources.h"
#include "foundation/ZVToolNumber.h"
#include "heroes/ClanScrollModel.h"
#include "heroes/HelperModel.h"
#include "pets/PetModel.h"
#include "platform/net/Json.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "skills/perks/PerkModel.h"
#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "raid/modes/solo/SoloRaidModel.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"
#include "tome/GorakGachaModel.h"

namespace {

// Loads the real scenes for each test, so an event raised on one model reaches the account through
// the scenes' own connections. A fatal failure in SetUp keeps the test body from running, so the
// bodies use account and player without checking them again.
class ProfileStatisticsWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    account = AccountModel::instance();
    player = PlayerModel::instance();
    ASSERT_NE(account, nullptr);
    ASSERT_NE(player, nullptr);
  }

  // Borrowed from the models' singletons and not owned here; both are null until SetUp has loaded
  // the scenes.
  AccountModel* account = nullptr;
  PlayerModel* player = nullptr;
};

// Runs a table of cases against one loaded scene: act triggers an owner's change, and moved tells
// whether the account's record followed. State carries over from case to case, so a case either
// sets its own starting value or compares with the owner's current one.
TEST_F(ProfileStatisticsWiringTest, TheOwnersEventsMoveTheStatisticsAndMarkTheProfileStale) {
  struct Case {
    const char* name;
    std::function<void(AccountModel&, PlayerModel&)> act;
    std::function<bool(const ClanMember&, const PlayerModel&)> moved;
  };
  const std::vector<Case> cases = {
      {"a skill-point gain",
       [](AccountModel&, PlayerModel& p) { p.currencies().AddSkillPoints(3); },
       [](const ClanMember& m, const PlayerModel& p) {
         // The check above zero keeps the comparison from passing when neither the model nor the
         // record has moved.
         return p.currencies().skillPointsReceivedServer > 0 &&
                m.totalSkillPoints == p.currencies().skillPointsReceivedServer;
       }},
      {"a wildcard gain",
       [](AccountModel&, PlayerModel& p) { p.currencies().AddWildcardCurrency(7); },
       [](const ClanMember& m, const PlayerModel& p) {
         return p.currencies().wildcardCurrency() > 0 &&
                m.raidWildCardCount == p.currencies().wildcardCurrency();
       }},
      {"a crafting-power step from the server's shard counts",
       [](AccountModel&, PlayerModel& p) {
         // Goes two whole deltas past the current count. If the delta were 50 and nothing had been
         // spent, the server would report 100 spent and 110 received; received stays 10 above
         // spent.
         const int spent =
             p.currencies().shardsSpentServer + 2 * ServerVarsModel::craftingPowerDelta;
         p.currencies().SyncShards(ServerResponse(platform::Json{
             {"equipment_shards_received", spent + 10}, {"equipment_shards_spent", spent}}));
       },
       [](const ClanMember& m, const PlayerModel& p) {
         return p.currencies().shardsSpentServer > 0 &&
                m.craftingShardsSpent == p.currencies().shardsSpentServer;
       }},
      {"a shared clan crate",
       [](AccountModel& a, PlayerModel&) {
         // A failed ASSERT leaves only this lambda. The loop still goes on to moved, which then
         // reports the missing change as well.
         ASSERT_NE(PerkModel::instance(), nullptr);
         // Starting from 4 makes the expected 5 prove an increase by one, not a count that was
         // merely set.
         a.playerProfileData.clanCratesShared = 4;
         PerkModel::instance()->UseClanMakeItRain();
       },
       [](const ClanMember& m, const PlayerModel&) { return m.clanCratesShared == 5; }},
      // The raid requests report the record's raid experience, which the server checks.
      {"a reward's raid experience",
       [](AccountModel&, PlayerModel&) {
         ASSERT_NE(RaidTraitModel::instance(), nullptr);
         // The check compares with PlayerExp() and not with 100, so experience the model already
         // held does not matter.
         RaidTraitModel::instance()->AddPlayerExp(100);
       },
       [](const ClanMember& m, const PlayerModel&) {
         return m.raidTotalXP > 0 && m.raidTotalXP == RaidTraitModel::instance()->PlayerExp();
       }},
      {"the server's raid experience total",
       [](AccountModel&, PlayerModel&) {
         // Runs after the reward case, which requires a total above zero. Adding 340 to that would
         // overshoot, so exactly 340 in the record shows that the server's total replaces the old
         // one.
         RaidTraitModel::instance()->SyncPlayerData(platform::Json{{"total_raid_player_xp", 340.0}});
       },
       [](const ClanMember& m, const PlayerModel&) { return m.raidTotalXP == 340.0; }},
      {"daily raid tickets",
       [](AccountModel& a, PlayerModel&) {
         ASSERT_NE(AchievementModel::instance(), nullptr);
         // 2 collected before plus 3 new ones give the 5 that the check expects.
         a.playerProfileData.raidTicketsCollected = 2;
         AchievementModel::instance()->IncrementRaidTicketsCollected(3);
       },
       [](const ClanMember& m, const PlayerModel&) { return m.raidTicketsCollected == 5; }},
      {"the pets' total level",
       [](AccountModel&, PlayerModel&) {
         ASSERT_NE(PetModel::instance(), nullptr);
         // Raises the event by hand with an arbitrary total, so the case covers the path from the
         // delegate to the record and not how the model sums up levels.
         PetModel::instance()->TotalPetLevelsChangedDelegate.Invoke(23);
       },
       [](const ClanMember& m, const PlayerModel&) { return m.totalPetLevels == 23; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, because the case before leaves it true and the last expectation would
    // then pass without any new mark.
    account->playerProfileDataCacheInvalid = false;
    c.act(*account, *player);
    // No frame is stepped after act, so the record has to be updated within the call itself.
    EXPECT_TRUE(c.moved(account->playerProfileData, *player));
    EXPECT_TRUE(account->playerProfileDataCacheInvalid);
  }
}

// The counterpart to the table above: the record's stage goes from 10 to 250, yet the stale flag
// has to stay false.
TEST_F(ProfileStatisticsWiringTest, APrestigeRaisesTheRecordedStageWithoutMarkingTheProfileStale) {
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(prestige, nullptr);
  account->playerProfileData.stageCount = 10;
  account->playerProfileDataCacheInvalid = false;
  // The event carries no argument, so the new maximum must be in place before it is raised.
  prestige->maxPrestigeStageCount = 250;
  prestige->prestigeDelegate.Invoke();
  EXPECT_EQ(account->playerProfileData.stageCount, 250);
  EXPECT_FALSE(account->playerProfileDataCacheInvalid);
}

// Gives each owner a known value, overwrites the record with conflicting ones and rebuilds it. The
// fields checked must then show the owners' values, first outside the endgame and then inside it.
TEST_F(ProfileStatisticsWiringTest, ARebuiltRecordTakesTheOwnersValuesAndKeepsTheRest) {
  ArtifactModel* artifacts = ArtifactModel::instance();
  SeasonalArtifactModel* monuments = SeasonalArtifactModel::instance();
  HelperModel* heroes = HelperModel::instance();
  ClanScrollModel* scrolls = ClanScrollModel::instance();
  ASSERT_NE(artifacts, nullptr);
  ASSERT_NE(monuments, nullptr);
  ASSERT_NE(heroes, nullptr);
  ASSERT_NE(scrolls, nullptr);
  // The first scroll ID is used below, and front() on an empty container is undefined.
  ASSERT_FALSE(scrolls->ParsedScrollIDs().empty());

  // Builds one entry in the server's list format; artifacts and monuments share the same fields.
  auto entry = [](const char* id, double level) {
    return platform::Json{{"artifact_id", id}, {"level", level}, {"relics_spent", 0},
                          {"enchantment_level", 0}, {"disenchantment_date", nullptr},
                          {"is_favourite", false}};
  };
  const platform::Json owned = {
      {"artifact_list", platform::Json::array({entry("Artifact1", 3), entry("Artifact2", 1)})}};
  artifacts->ReadArtifactServerListAndUpdate(&owned, "artifact_list");
  monuments->LoadFromServer({{"seasonal_artifact_list",
                              platform::Json::array({entry("SeasonalArtifact1", 2)})}});
  // Confirms that both lists were really read, so the counts of 2 and 1 expected later rest on
  // loaded entries.
  ASSERT_EQ(artifacts->unlockedArtifactCount(), 2);
  ASSERT_EQ(monuments->unlockedArtifactCount(), 1);
  heroes->SetHelperWeaponLevel(HelperID::H07, 4, false);
  scrolls->AddScroll(scrolls->ParsedScrollIDs().front(), 3);
  player->currencies().gorakPoints = 12;
  player->highestSeasonalStage = 340;
  ASSERT_NE(GorakGachaModel::instance(), nullptr);
  GorakGachaModel::instance()->SummonLevel = 4;
  ASSERT_NE(SoloRaidModel::instance(), nullptr);
  SoloRaidModel::instance()->SetHighestCompletedWorldId(5);

  // The server's copy, with values that no built owner gives.
  ClanMember fromServer;
  fromServer.artifactCount = 99;
  fromServer.totalHelperWeapons = 99;
  fromServer.totalScrolls = 99;
  fromServer.numOfSeasonalArtifacts = 99;
  fromServer.avatarID = "ServerAvatar";
  fromServer.summonLevel = 7;
  fromServer.soloRaidHighestCompletedWorldId = 3;
  // Replaces the whole record, so a field that shows an owner's value afterwards got it from the
  // rebuild and not from the events raised during the setup.
  account->playerProfileData = fromServer;
  account->UpdateLocalPlayerProfileData();
  // A reference, not a copy: the expectation after the second rebuild reads the new values through
  // it.
  const ClanMember& record = account->playerProfileData;
  EXPECT_EQ(record.artifactCount, 2);
  EXPECT_EQ(record.totalHelperWeapons, heroes->GetTotalHelperWeaponLevels());
  // The comparison with the model's sum would also hold if both were zero; the lower bound shows
  // that the level 4 set above is counted.
  EXPECT_GE(record.totalHelperWeapons, 4);
  EXPECT_EQ(record.totalScrolls, scrolls->GetTotalScrollLevels());
  EXPECT_GE(record.totalScrolls, 3);
  EXPECT_EQ(record.gorakPoints, 12);
  EXPECT_EQ(record.highestSeasonalStage, 340);
  // Monuments count only inside the endgame.
  EXPECT_EQ(record.numOfSeasonalArtifacts, 0);
  // The avatar has its owner in the scene: the record takes the current one.
  EXPECT_EQ(record.avatarID, PlayerProfileSources::Get().avatarID());
  // The literal rules out that the source and the record merely agree on the server's avatar.
  EXPECT_EQ(record.avatarID, "Avatar1");
  EXPECT_EQ(record.summonLevel, 4) << "the summon level is the tome's";
  EXPECT_EQ(record.soloRaidHighestCompletedWorldId, 5) << "the completed worlds are the solo tower's";

  // Switches the endgame on and rebuilds again, since the monument count is worked out during the
  // rebuild: the same single monument now gives 1 where it gave 0 before.
  GameFacts::Get().isInEndgame = [] { return true; };
  account->UpdateLocalPlayerProfileData();
  EXPECT_EQ(record.numOfSeasonalArtifacts, 1);

  // The support export's entries that only the owners can give.
  platform::Json dict = platform::Json::object();
  account->ExportToDict(dict);
  const platform::Json& stats = dict["playerStats"];
  // The export is keyed by the English display text, so the ID is translated first. A missing
  // entry comes back as a null value, which fails the comparison instead of reading an absent key.
  auto shown = [&stats](const char* id) {
    const std::string key = LocalizationModel::GetLocalizedString(id, Language::English);
    return stats.contains(key) ? stats[key] : platform::Json();
  };
  EXPECT_EQ(shown("ARTIFACTS_COLLECTED"), "2");
  EXPECT_EQ(shown("CRAFTING_POWER"),
            std::to_string(player->currencies().GetCraftingPower(record.craftingShardsSpent)));
  // The expected text goes through the formatter with the same argument of 3, as the strings must
  // match exactly.
  EXPECT_EQ(shown("LIFETIME_RELICS"),
            ZVTool::ShowDoubleInScientific(artifacts->GetLifetimeRelics(), 3));
  EXPECT_EQ(shown("SEASONAL_RELICS"),
            ZVTool::ShowDoubleInScientific(monuments->GetLifetimeRelics(), 3));
}

}  // namespace
