#include "raid/battle/ui/RaidAttackSummaryPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "clan/ClanModel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidTestFixture.h"
#include "raid/battle/RaidAttackSubmission.h"
#include "server/ServerAPI.h"
#include "server/ServerRequest.h"
#include "server/ServerTestSupport.h"
#include "ui/PanelModel.h"

namespace {

using raid_test::Json;

class RaidAttackSummaryPanelTest : public raid_test::RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    clans = platform::GameObject::Create("ClanModel")->AddComponent<ClanModel>();
    clans->myClan = Clan{};
    raidModel = platform::GameObject::Create("ClanRaidModel")->AddComponent<ClanRaidModel>();
    existence_ = ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Connect(
        [this](bool exists, const RaidDeckCards&, RaidType) { existence.push_back(exists); });
  }
  void TearDown() override {
    if (ClanDungeonScript* live = ClanDungeonModel::currentDungeon()) live->DestroyDungeon();
    engine_.Step();
    PanelModel::allPanels().clear();
    guard_.reset();
    RaidFixture::TearDown();
  }

  // A fight of `taps` taps, ended and given the second its summary waits.
  RaidAttackSummaryPanel* Fight(RaidType type, int taps) {
    Json lord = Blueprint(1e9, 1e9, 0, "Enemy1");
    const Json dict{{"area_id", "Area1"}, {"blueprints", Json::array({lord})},
                    {"sequence", Json::array({"Enemy1"})}, {"current", lord}};
    ClanDungeonScript* scene = ClanDungeonModel::CreateClanDungeon(*RaidData::TryParse(dict, type), {}, -1);
    engine_.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1);
    for (int i = 0; i < taps; ++i) {
      scene->OnPlayerTappedMonsterPart({0, 0}, RaidEnemyPart::BodyHead);
      engine_.Step();
    }
    scene->EndGame();
    engine_.RunFor(ClanDungeonScript::kEndPanelDelay + 0.1);
    return platform::GameObject::FindObjectOfType<RaidAttackSummaryPanel>();
  }

  std::shared_ptr<server_test::HeldTransport> transport = std::make_shared<server_test::HeldTransport>();
  PanelModel* panels = nullptr;
  ClanModel* clans = nullptr;
  ClanRaidModel* raidModel = nullptr;
  std::vector<bool> existence;

 private:
  platform::Connection existence_;
  std::unique_ptr<server_test::ClientStateGuard> guard_;
};

TEST_F(RaidAttackSummaryPanelTest, APracticeFightEndsInItsSummaryAndExitClosesIt) {
  RaidAttackSummaryPanel* panel = Fight(RaidType::Practice, 5);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Record().TapCount, 5);
  EXPECT_DOUBLE_EQ(panel->Record().DamageFromTaps, panel->Record().TotalDamage);
  EXPECT_GT(panel->Record().TotalDamage, 0);
  EXPECT_TRUE(transport->requests.empty());
  ASSERT_TRUE(panel->Submission()->ResultShown());
  // Nothing to wait for: exit leaves beside continue, and closes the fight.
  EXPECT_TRUE(panel->yesButton->gameObject()->activeSelf());
  EXPECT_TRUE(panel->noButton->gameObject()->activeSelf());
  panel->NoButtonHandler();
  engine_.Step();
  EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
  EXPECT_EQ(existence, (std::vector<bool>{true, false}));
}

TEST_F(RaidAttackSummaryPanelTest, AClanAttackIsSubmittedAndTheFightWaitsForTheAnswer) {
  RaidAttackSummaryPanel* panel = Fight(RaidType::Clan, 3);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_NE(transport->requests[0].url.find("/raid/log_attack"), std::string::npos);
  // A submitted attack offers no way out but continue, which waits for the answer.
  EXPECT_FALSE(panel->noButton->gameObject()->activeSelf());
  const Json body = Json::parse(transport->requests[0].body.value_or(""), nullptr, false);
  EXPECT_EQ(body["attacks"].size(), 1u);
  panel->YesButtonHandler();
  engine_.Step();
  EXPECT_NE(ClanDungeonModel::currentDungeon(), nullptr) << "the answer is still awaited";
  transport->AnswerAll({200, "OK", Json{{"clan_raid", {{"raid_id", 9}, {"state", "closed"}}}}.dump()});
  engine_.Step();
  EXPECT_TRUE(panel->Submission()->didSubmitAttack);
  EXPECT_EQ(raidModel->RaidID(), 9);
  panel->YesButtonHandler();
  engine_.Step();
  EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
}

TEST_F(RaidAttackSummaryPanelTest, ASharedAttackFromChatIsShownOnlyAndClosesNothingElse) {
  RaidAttackSummaryData shared;
  shared.Type = RaidType::Clan;
  shared.TapCount = 42;
  shared.PlayerName = "Clanmate";
  RaidAttackSummaryPanel* panel = PanelFactory::CreateRaidAttackSummaryChatPanel(shared);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsFromChat());
  EXPECT_EQ(panel->Submission(), nullptr);
  EXPECT_EQ(panel->Record().TapCount, 42);
  EXPECT_NE(panel->tapCountText->GetText().find("42"), std::string::npos);
  panel->YesButtonHandler();
  engine_.RunFor(1.0);
  EXPECT_TRUE(transport->requests.empty());
  EXPECT_TRUE(existence.empty());
}

}  // namespace
