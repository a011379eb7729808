// The profile statistics in the loaded scenes: what the player, perk and prestige models raise
// reaches the account's record through the scenes' own wiring, with no stand-ins.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/net/Json.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "skills/perks/PerkModel.h"
#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"

namespace {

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

  AccountModel* account = nullptr;
  PlayerModel* player = nullptr;
};

TEST_F(ProfileStatisticsWiringTest, TheOwnersEventsMoveTheStatisticsAndMarkTheProfileStale) {
  struct Case {
    const char* name;
    std::function<void(AccountModel&, PlayerModel&)> act;
    std::function<bool(const ClanMember&, const PlayerModel&)> moved;
  };
  const std::vector<Case> cases = {
      {"a skill-point gain", [](AccountModel&, PlayerModel& p) { p.AddSkillPoints(3); },
       [](const ClanMember& m, const PlayerModel& p) {
         return p.skillPointsReceivedServer > 0 &&
                m.totalSkillPoints == p.skillPointsReceivedServer;
       }},
      {"a wildcard gain", [](AccountModel&, PlayerModel& p) { p.AddWildcardCurrency(7); },
       [](const ClanMember& m, const PlayerModel& p) {
         return p.wildcardCurrency() > 0 && m.raidWildCardCount == p.wildcardCurrency();
       }},
      {"a crafting-power step from the server's shard counts",
       [](AccountModel&, PlayerModel& p) {
         const int spent = p.shardsSpentServer + 2 * ServerVarsModel::craftingPowerDelta;
         p.SyncShards(ServerResponse(platform::Json{{"equipment_shards_received", spent + 10},
                                                    {"equipment_shards_spent", spent}}));
       },
       [](const ClanMember& m, const PlayerModel& p) {
         return p.shardsSpentServer > 0 && m.craftingShardsSpent == p.shardsSpentServer;
       }},
      {"a shared clan crate",
       [](AccountModel& a, PlayerModel&) {
         ASSERT_NE(PerkModel::instance(), nullptr);
         a.playerProfileData.clanCratesShared = 4;
         PerkModel::instance()->UseClanMakeItRain();
       },
       [](const ClanMember& m, const PlayerModel&) { return m.clanCratesShared == 5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    account->playerProfileDataCacheInvalid = false;
    c.act(*account, *player);
    EXPECT_TRUE(c.moved(account->playerProfileData, *player));
    EXPECT_TRUE(account->playerProfileDataCacheInvalid);
  }
}

TEST_F(ProfileStatisticsWiringTest, APrestigeRaisesTheRecordedStageWithoutMarkingTheProfileStale) {
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(prestige, nullptr);
  account->playerProfileData.stageCount = 10;
  account->playerProfileDataCacheInvalid = false;
  prestige->maxPrestigeStageCount = 250;
  prestige->prestigeDelegate.Invoke();
  EXPECT_EQ(account->playerProfileData.stageCount, 250);
  EXPECT_FALSE(account->playerProfileDataCacheInvalid);
}

}  // namespace
