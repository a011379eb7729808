/*
 * Exercises the targeting panel against a transport that holds requests, so a test decides when
 * and how the server answers. The fixture builds the panel, clan and raid models and stores the
 * marks 00001100 for Enemy1; a test then picks the player's rank, opens the panel, taps its
 * buttons and presses yes on the panel and on the confirmation above it. The engine is stepped
 * after opening, confirming, answering and closing, before the outcome is checked. The last test
 * opens the two sister panels as well and compares how all three draw the same lord.
 */
#include "raid/modes/master/ui/ClanGorakTargetingPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidTestFixture.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyPartHealthBar.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/battle/DungeonMonsterLWFSprite.h"
#include "raid/battle/ui/GorakLordView.h"
#include "raid/modes/clan/ui/GorakInfoPanels.h"
#include "server/ServerAPI.h"
#include "server/ServerRequest.h"
#include "server/ServerTestSupport.h"
#include "testing/HookSnapshot.h"
#include "ui/PanelModel.h"

namespace {

using raid_test::Json;
using Part = RaidEnemyTargetPart;
using Mark = RaidEnemyTargetType;

// The models are raw pointers to components owned by their game objects, while the lord is owned
// here and may be replaced by a test before it opens a panel. The hooks_ member is constructed
// before SetUp runs, so it exists by the time SetUp replaces the player code hook.
class TargetingPanelTest : public raid_test::RaidFixture {
 protected:
  // The transport has to be in place before a panel can send, and the player code must equal the
  // playerID that Role gives its one member, or the rank would belong to somebody else.
  void SetUp() override {
    RaidFixture::SetUp();
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    ClanHooks::Get().playerCode = [] { return std::string("ME"); };
    panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    clans = platform::GameObject::Create("ClanModel")->AddComponent<ClanModel>();
    raidModel = platform::GameObject::Create("ClanRaidModel")->AddComponent<ClanRaidModel>();
    raidModel->ClanRaidData->MonsterTargetInfo[RaidEnemy::Enemy1] =
        std::make_shared<RaidData::TargetMap>(*ClanRaidModel::ParseTargetInfo("00001100"));
    lord = std::make_unique<GorakLordInfo>(Blueprint(100, 10, 0, "Enemy1"), 1.0);
  }
  // One more step lets pending work finish while the fixture still stands. The panel list is
  // reached without an instance, so it outlasts the test and is emptied by hand; the client state
  // goes before the base fixture is torn down.
  void TearDown() override {
    engine_.Step();
    PanelModel::allPanels().clear();
    guard_.reset();
    RaidFixture::TearDown();
  }
  // Replaces the whole clan with one whose single member is the player. It must run before Open
  // for the new rank to decide how the panel is shown.
  void Role(const std::string& role) {
    ClanMember me;
    me.playerID = "ME";
    me.clanRole = role;
    Clan clan;
    clan.SetMembers({me});
    clans->myClan = clan;
  }
  ClanGorakTargetingPanelScript* Open() {
    ClanGorakTargetingPanelScript* panel = PanelFactory::CreateGorakTargetingPanel(*lord);
    engine_.Step();
    return panel;
  }
  // Presses the yes of the newest confirmation.
  void Confirm() {
    // A fatal assertion in a helper leaves the helper but not the test, so after a failure here
    // the caller's own check on the request count is what stops it.
    ASSERT_FALSE(PanelModel::allPanels().empty());
    PanelScript* top = PanelModel::allPanels().back().Get();
    ASSERT_NE(top, nullptr);
    top->YesButtonHandler();
    engine_.Step();
  }

  testing_support::HookSnapshot<ClanHooks> hooks_;
  std::shared_ptr<server_test::HeldTransport> transport = std::make_shared<server_test::HeldTransport>();
  PanelModel* panels = nullptr;
  ClanModel* clans = nullptr;
  ClanRaidModel* raidModel = nullptr;
  std::unique_ptr<GorakLordInfo> lord;

 private:
  std::unique_ptr<server_test::ClientStateGuard> guard_;
};

// Opens the panel once per rank. A plain CoLeader is refused while a CoLeaderAdmin is let in, so
// the rank name has to match in full and not by its beginning.
TEST_F(TargetingPanelTest, OnlyTheLeaderAndACoLeaderAdminMayChangeMarks) {
  struct Case { const char* role; bool leader; };
  for (const Case& c : {Case{"Member", false}, Case{"Elder", false}, Case{"CoLeader", false},
                        Case{"CoLeaderAdmin", true}, Case{"Leader", true}}) {
    SCOPED_TRACE(c.role);
    Role(c.role);
    ClanGorakTargetingPanelScript* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ClanGorakTargetingPanelScript::IsLeader(), c.leader);
    // Checked for all five ranks: a member who may not change the marks still sees the stored one.
    EXPECT_EQ(panel->TargetButton(Part::RightLeg)->CurrentTargetType, Mark::Avoid);
    EXPECT_EQ(panel->TargetButton(Part::Head)->targetButton->interactable, c.leader);
    EXPECT_EQ(panel->yesButton->gameObject()->activeSelf(), c.leader);
    // The panel is gone before the next rank opens its own, so no case looks at an earlier panel.
    panel->DestroyPanel(true);
    engine_.Step();
  }
}

// The marks form a ring of four, so the fourth tap is back at None. The check for changes compares
// marks rather than counting taps, and yes then finds nothing to send.
TEST_F(TargetingPanelTest, FourTapsComeBackAndAnUndoneChangeSendsNothing) {
  Role("Leader");
  ClanGorakTargetingPanelScript* panel = Open();
  ClanGorakTargetButtonScript* head = panel->TargetButton(Part::Head);
  const Mark order[] = {Mark::Avoid, Mark::Target, Mark::Warn, Mark::None};
  for (Mark expected : order) {
    head->Cycle();
    EXPECT_EQ(head->CurrentTargetType, expected);
    EXPECT_EQ(head->targetIcon->activeSelf(), expected == Mark::Target);
  }
  EXPECT_FALSE(panel->CheckForChanges());
  panel->YesButtonHandler();
  engine_.Step();
  EXPECT_TRUE(transport->requests.empty());
}

// The same change is sent twice, first refused and then accepted, with the stored marks read after
// each answer.
TEST_F(TargetingPanelTest, AnAcceptedMarkIsStoredAndARefusedOneIsKeptOnTheButtonsOnly) {
  Role("Leader");
  ClanGorakTargetingPanelScript* panel = Open();
  // The Head starts at None, so two taps pass Avoid and stop at Target.
  panel->TargetButton(Part::Head)->Cycle();
  panel->TargetButton(Part::Head)->Cycle();  // Target
  panel->YesButtonHandler();
  engine_.Step();
  Confirm();
  ASSERT_EQ(transport->requests.size(), 1u);
  const Json body = Json::parse(transport->requests[0].body.value_or(""), nullptr, false);
  EXPECT_EQ(body["enemy_id"], "Enemy1");
  // One digit per region: the Head is the first, and Target is written as 2, so 00001100 becomes
  // 20001100. The other seven digits go out unchanged.
  EXPECT_EQ(body["target_states"], "20001100");
  transport->AnswerAll({403, "Forbidden", Json{{"_error", {{"http_code", 403}, {"message", "role"}}}}.dump()});
  engine_.Step();
  EXPECT_EQ(ClanRaidModel::TargetDict2String(*raidModel->ClanRaidData->MonsterTargetInfo[RaidEnemy::Enemy1]),
            "00001100");
  EXPECT_EQ(panel->TargetButton(Part::Head)->CurrentTargetType, Mark::Target);

  // No new tap is needed: the refused mark still stands on the button and differs from the stored
  // one, so yes asks for confirmation again.
  panel->YesButtonHandler();
  engine_.Step();
  Confirm();
  ASSERT_EQ(transport->requests.size(), 2u);
  transport->AnswerAll({200, "OK", Json::object().dump()});
  engine_.Step();
  EXPECT_EQ(ClanRaidModel::TargetDict2String(*raidModel->ClanRaidData->MonsterTargetInfo[RaidEnemy::Enemy1]),
            "20001100");
}

// Each panel shows the fight's view of its lord: the scars and targeting panels every standing
// position's bar, the enchantment panel only the part its enchantment shields; the enchanted
// armour glows on all three, a position broken to the bone shows no bar, and no part takes a tap.
TEST_F(TargetingPanelTest, EachPanelShowsTheLordsPartsAsItsPartAsks) {
  Role("Leader");
  Json blueprint = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy1, true, 1000, 1.0f);
  // The blueprint is edited before the lord is built from it. The search by substring empties each
  // layer at the upper left leg, which is what breaks that position to the bone, while the
  // enchantment goes on the head's armour alone.
  for (Json& part : blueprint["parts"]) {
    const std::string id = part["part_id"];
    if (id == "ArmorHead") part["enchanted"] = true;
    if (id.find("LegUpperLeft") != std::string::npos) part["current_hp"] = 0;
  }
  lord = std::make_unique<GorakLordInfo>(blueprint, 1.0);
  ASSERT_TRUE(lord->FindPart(RaidEnemyPart::ArmorHead)->IsEnchanted);
  using P = RaidEnemyPart;
  struct Shown { P button; bool bar; bool glow; };
  struct Case {
    const char* panel;
    std::function<PanelScript*()> open;
    std::function<GorakLordView*(PanelScript*)> view;
    std::vector<Shown> parts;
  };
  const std::vector<Shown> standing = {{P::SkeletonHead, true, true},
                                       {P::SkeletonChestUpper, true, false},
                                       {P::SkeletonLegUpperLeft, false, false}};
  // The open functions capture by reference and read the lord when called, so they use the one
  // built above from the edited blueprint.
  const Case cases[] = {
      {"targeting", [&] { return PanelFactory::CreateGorakTargetingPanel(*lord); },
       [](PanelScript* p) { return static_cast<ClanGorakTargetingPanelScript*>(p)->lordView.Get(); }, standing},
      {"battle scars", [&] { return PanelFactory::CreateGorakBattleScarsPanel(*lord); },
       [](PanelScript* p) { return static_cast<ClanGorakBattleScarsPanelScript*>(p)->lordView.Get(); }, standing},
      {"enchantment", [&] { return PanelFactory::CreateGorakEnchantmentPanel(*lord); },
       [](PanelScript* p) { return static_cast<GorakEnchantmentPanel*>(p)->raidEnemyScript.Get(); },
       {{P::SkeletonHead, true, true}, {P::SkeletonChestUpper, false, false}, {P::SkeletonLegUpperLeft, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    PanelScript* panel = c.open();
    ASSERT_NE(panel, nullptr);
    GorakLordView* view = c.view(panel);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->raidEnemyScript.Get(), nullptr);
    EXPECT_NE(view->Lord(), lord.get()) << "the panel shows its own copy";
    EXPECT_EQ(view->gameObject()->layer(), panel->gameObject()->layer());
    // The spinner is up straight after opening and the view is ready one step later, so the parts
    // can't be checked before that step.
    EXPECT_TRUE(view->loadingSpinner.Get()->activeSelf());
    engine_.Step();
    EXPECT_TRUE(view->IsReady());
    EXPECT_FALSE(view->loadingSpinner.Get()->activeSelf());
    for (const Shown& part : c.parts) {
      SCOPED_TRACE(EnumName(part.button));
      RaidEnemyPartButton* button = view->raidEnemyScript->Button(part.button);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->healthBar->IsShown(), part.bar);
      EXPECT_EQ(button->enchantedArmor->activeSelf(), part.glow);
    }
    for (RaidEnemyPartButton* button : view->raidEnemyScript->partButtons) EXPECT_FALSE(button->IsButtonEnabled());
    // The body: a standing position drawn in its outer layers, a broken one down to the bone.
    ASSERT_NE(view->monsterLWF.Get(), nullptr);
    EXPECT_GT(view->Body(P::SkeletonHead)->GetColor().a, 0.5f);
    // The body drawn for a standing position is a different sprite from its bone; for the broken
    // leg below, the two are the same sprite.
    EXPECT_NE(view->Body(P::SkeletonHead), view->monsterLWF->PartSprite(P::SkeletonHead));
    EXPECT_TRUE(view->monsterLWF->IsErased(P::BodyLegUpperLeft));
    EXPECT_EQ(view->Body(P::SkeletonLegUpperLeft), view->monsterLWF->PartSprite(P::SkeletonLegUpperLeft));
    panel->DestroyPanel(true);
    engine_.Step();
  }
}

}  // namespace
