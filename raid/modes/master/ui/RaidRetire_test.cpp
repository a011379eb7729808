/*
 * Tests the two steps of giving up a raid: the last-chance dialog's tick box and surrender button,
 * and the retire button's visibility. The dialog test presses real buttons through the engine and
 * counts how often the delegate runs. The retire test changes the clan role and the raid state and
 * reads whether the button's object is active.
 */
#include <gtest/gtest.h>

#include <memory>

#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "platform/core/GameObject.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidTestFixture.h"
#include "raid/modes/master/ui/ClanRaidRetireButton.h"
#include "raid/modes/master/ui/RaidRetireLastChancePanelScript.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

namespace {

// Creates the models the retire button depends on and names the player "ME" through a hook. The
// static panel list is emptied afterwards, so that no dialog carries over to another test.
class RaidRetireTest : public raid_test::RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    ClanHooks::Get().playerCode = [] { return std::string("ME"); };
    panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    clans = platform::GameObject::Create("ClanModel")->AddComponent<ClanModel>();
    raidModel = platform::GameObject::Create("ClanRaidModel")->AddComponent<ClanRaidModel>();
  }
  void TearDown() override {
    engine_.Step();
    PanelModel::allPanels().clear();
    RaidFixture::TearDown();
  }
  // Replaces the player's clan with one that has a single member. The member's id must equal the
  // hook's "ME", or the role would belong to somebody else; the delegate is raised last, once the
  // new role can be read.
  void Role(const std::string& role) {
    ClanMember me;
    me.playerID = "ME";
    me.clanRole = role;
    Clan clan;
    clan.SetMembers({me});
    clans->myClan = clan;
    clans->ClanRoleChangedDelegate.Invoke();
  }
  testing_support::HookSnapshot<ClanHooks> hooks_;
  PanelModel* panels = nullptr;
  ClanModel* clans = nullptr;
  ClanRaidModel* raidModel = nullptr;
  testing_support::TouchScreen screen_{engine_};
};

TEST_F(RaidRetireTest, TheSurrenderButtonFollowsTheTickAndNeverSurrendersUnticked) {
  int surrendered = 0;
  RaidRetireLastChancePanelScript* panel =
      PanelFactory::CreateLastChanceRaidRetireConfirmationPanel("LAST_CHANCE", "desc", [&] { ++surrendered; });
  ASSERT_NE(panel, nullptr);
  engine_.RunFor(0.5);  // past the opening, as a player waits
  struct Step { bool tick; bool enabled; };
  // The first step looks without pressing, then three presses give on, off, on. The loop therefore
  // ends ticked, and the next press unticks.
  for (const Step& s : {Step{false, false}, Step{true, true}, Step{true, false}, Step{true, true}}) {
    if (s.tick) EXPECT_PRESS(engine_, panel->checkboxSelection.Get());
    EXPECT_EQ(panel->noButton->interactable, s.enabled);
    EXPECT_EQ(panel->checkmark->activeSelf(), s.enabled);
  }
  EXPECT_PRESS(engine_, panel->checkboxSelection.Get());  // unticked again
  // The button is probed instead of pressed, since a disabled one cannot take a press.
  EXPECT_FALSE(testing_support::Pressable(panel->noButton.Get())) << "no surrender unticked";
  EXPECT_EQ(surrendered, 0);
  EXPECT_PRESS(engine_, panel->checkboxSelection.Get());
  EXPECT_PRESS(engine_, panel->noButton.Get());
  EXPECT_EQ(surrendered, 1);
}

// A member sees no button, a promotion shows it at once, and finalisation hides it from the leader
// too.
TEST_F(RaidRetireTest, TheRetireButtonShowsForLeadersOutsideTheFinalisation) {
  Role("Member");
  raidModel->SetRaidState(RaidState::Active);
  platform::GameObject* go = PanelTemplates::AddButton(nullptr, "Retire", {0, 0, 0}, {1, 1}, {1, 1, 1, 1});
  platform::GameObject* holder = platform::GameObject::Create("Holder");
  // The script sits on its own object, so hiding the button's object does not deactivate the
  // script.
  auto* retire = holder->AddComponent<ClanRaidRetireButton>();
  retire->button = platform::Handle<platform::Button>(go->GetComponent<platform::Button>());
  // The button handle is set before this first step, so the script finds it when it starts.
  engine_.Step();
  EXPECT_FALSE(go->activeSelf());
  Role("CoLeaderAdmin");  // promoted while the screen is open
  EXPECT_TRUE(go->activeSelf());
  raidModel->SetRaidState(RaidState::Finalization);
  EXPECT_FALSE(go->activeSelf());
  raidModel->SetRaidState(RaidState::Inactive);
  EXPECT_FALSE(go->activeSelf()) << "Inactive is not re-evaluated";
  platform::GameObject::DestroyImmediate(holder);
  platform::GameObject::DestroyImmediate(go);
}

}  // namespace
