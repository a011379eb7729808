// The clan on the battlefield of the real play scene, as a member meets it: a clanmate's crate
// waiting on the ship's deck is pressed, confirmed, spent on the server, fired from the cannon,
// falls onto the ground and bursts there by itself into coins, naming its sharer; the
// coordinated offensive's invitation, once its arrow has come down, is pressed where it stands
// and brings the ship's tapped shot and the summoned clanmate, and the offensive cools down.
#include <gtest/gtest.h>

#include <string>

#include "battle/drops/CoinDroppedItem.h"
#include "battle/specials/QTEController.h"
#include "battle/stage/StageLogicController.h"
#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "clan/battlefield/ClanMateView.h"
#include "clan/battlefield/ClanPlayer.h"
#include "clan/battlefield/ClanShipController.h"
#include "clan/battlefield/CrateButtonScript.h"
#include "clan/ui/ClanCratePanel.h"
#include "clan/ui/ClanShipView.h"
#include "clan/ui/CrateDropNotification.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiEventSystem.h"
#include "skills/perks/PerkModel.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"
#include "ui/PlayfieldLayout.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;

// Fixture for a plain clan member on the real play scene. SetUp puts the player in a three-person
// clan and returns once the ship has finished entering, so both tests start with the ship in
// place. A fatal failure in SetUp keeps the test body from running, which is why the bodies use
// the ship without a null check.
class ClanBattlefieldWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    widgets_ = platform::UiEventSystem::Attach(engine.engine());
    ASSERT_TRUE(LoadRealScenes());
    ScreenBlocker::Reset();
    // The code has to match an entry in the clan list below: P0 makes the player Ann, a Member,
    // with Bo as the Leader.
    ClanHooks::Get().playerCode = [] { return std::string("P0"); };
    ClanModel* model = ClanModel::instance();
    ASSERT_NE(model, nullptr);
    model->SetMyClan(Clan(Json{{"clan_code", "CLAN01"},
                               {"name", "Skyriders"},
                               {"clanMembers", Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"role", "Member"}},
                                                            {{"player_code", "P1"}, {"name", "Bo"}, {"role", "Leader"}},
                                                            {{"player_code", "P2"}, {"name", "Cy"}}})}}));
    model->hasSeenRaidWelcomePanel = true;
    ship = ClanShipController::instance();
    ASSERT_NE(ship, nullptr);
    // The wait is bounded, so the state is asserted afterwards instead of being taken for granted
    // when the wait ends.
    engine.RunUntil([this] { return ship->state == ClanShipStates::ENTERED; }, 200);
    ASSERT_EQ(ship->state, ClanShipStates::ENTERED);
  }

  // The first open panel of type P, or null. A panel marked for destruction can still be listed,
  // so it is passed over and counts as closed; an empty handle fails the cast and is passed over
  // too.
  template <typename P>
  static P* OpenOf() {
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* panel = dynamic_cast<P*>(handle.Get()); panel && !panel->markForDestroy) return panel;
    }
    return nullptr;
  }
  // Lets 0.3 seconds go by so that a panel just opened can settle, then hands the engine back,
  // which lets the wait stand as the first argument of a press.
  testing_support::HeadlessEngine& Calm() {
    engine.RunFor(0.3);
    return engine;
  }
  // Counts only coins active in the hierarchy, so an inactive coin object does not pass for one
  // lying on the field.
  static int CoinsOnTheField() {
    int n = 0;
    for (CoinDroppedItem* coin : platform::GameObject::FindObjectsOfType<CoinDroppedItem>()) {
      if (coin->gameObject()->activeInHierarchy()) ++n;
    }
    return n;
  }

  ClanShipController* ship = nullptr;
  // Constructed with the fixture, before SetUp replaces playerCode, so it sees the hooks as they
  // were.
  testing_support::HookSnapshot<ClanHooks> clanHooks_;
  // Held for the whole test, since the presses reach the buttons through it. As a member of the
  // derived class it is destroyed before the base's engine.
  platform::Connection widgets_;
};

TEST_F(ClanBattlefieldWiringTest, ASharedCrateIsPressedConfirmedFiredAndBurstsWhereItLands) {
  PerkModel* perks = PerkModel::instance();
  ASSERT_NE(perks, nullptr);
  // Two received and none spent leaves two crates. The names are used in list order: Bo's crate is
  // offered first, Cy's after it.
  perks->SyncShipCrates(Json{{"ship_crate_received", 2}, {"ship_crate_spent", 0}, {"ship_crate_names", Json::array({"Bo", "Cy"})}});
  engine.Step();
  ASSERT_EQ(ship->GetCrateCount(), 2);
  ClanShipView* view = ClanShipView::AttachToHud();
  ASSERT_NE(view, nullptr);
  platform::Button* deck = view->crateButton.Get();
  ASSERT_NE(deck, nullptr);
  EXPECT_EQ(view->crateCount.Get()->GetText(), "x2");
  EXPECT_PRESS(Calm(), deck);
  ClanCrateConfirmationScript* confirm = OpenOf<ClanCrateConfirmationScript>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->crateName, "Bo");
  // Compared as a difference, so earlier requests to the same path do not matter.
  const int spends = transport->Count("/perks/activate");
  EXPECT_PRESS(Calm(), confirm->yesButton.Get());
  ASSERT_EQ(transport->Count("/perks/activate"), spends + 1);
  EXPECT_FALSE(ship->HasLaunchedCrate()) << "nothing falls before the server spends it";
  // The reply carries no counts, yet the deck goes from 2 crates to 1 and the launch follows from
  // the success alone.
  ASSERT_TRUE(transport->Answer("/perks/activate", 200, Json::object().dump()));
  engine.Step();
  CrateButtonScript* crate = ship->launchedCrate.Get();
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(ship->GetCrateCount(), 1);
  EXPECT_EQ(crate->crate.userName, "Bo");
  // The falling is measured on the picture's transform, which is separate from the crate object's
  // own; the two are compared once it has landed.
  platform::Transform* picture = crate->lwf.Get()->transform();
  // It leaves from the cannon at the ship's bow, over the ground.
  const platform::Vector3 cannon = ship->GetCannonPos();
  const float ground = PlayfieldLayout::Get().groundTop();
  EXPECT_GT(cannon.y, ground + 3);
  EXPECT_NEAR(picture->position().y, cannon.y, 0.3);
  // Taken before the burst, because the battle may have left coins of its own on the field.
  const int coinsBefore = CoinsOnTheField();
  engine.RunFor(CrateButtonScript::kFallSeconds / 2);
  EXPECT_EQ(crate->phase(), CrateButtonScript::Phase::Falling);
  EXPECT_LT(picture->position().y, cannon.y);
  // While it is out, the deck's next crate waits: a press asks nothing.
  ASSERT_TRUE(deck->gameObject()->activeInHierarchy());
  // Pressed without the settling wait, which would use up part of the fall this check depends on.
  EXPECT_PRESS(engine, deck);
  engine.Step();
  EXPECT_EQ(OpenOf<ClanCrateConfirmationScript>(), nullptr);
  engine.RunUntil([crate] { return crate->phase() != CrateButtonScript::Phase::Falling; }, 200);
  ASSERT_EQ(crate->phase(), CrateButtonScript::Phase::Landed);
  // The position is the picture's middle, so a crate resting on the ground sits half its size
  // above it.
  EXPECT_NEAR(picture->position().y, ground + CrateButtonScript::kSize / 2, 0.05) << "on the ground";
  EXPECT_NEAR(picture->position().x, crate->transform()->position().x, 0.05);
  EXPECT_EQ(ship->cratesOpened, 0) << "it bursts a moment after it lands";
  // The extra 0.05 seconds carries the run just past the opening delay.
  engine.RunFor(CrateButtonScript::kOpenDelay + 0.05);
  EXPECT_EQ(ship->cratesOpened, 1);
  EXPECT_GT(CoinsOnTheField(), coinsBefore) << "its gold lies on the field as coins";
  CrateDropNotification* notice = platform::GameObject::FindObjectOfType<CrateDropNotification>();
  ASSERT_NE(notice, nullptr);
  std::string line;
  // The label holds rich text, so its runs are joined into plain text first; markup around the
  // name would otherwise break up the phrase searched for.
  for (const platform::RichTextRun& run : platform::RichText::Parse(notice->message.Get()->GetText(), 1.0f)) line += run.text;
  EXPECT_NE(line.find("Bo shared a crate!"), std::string::npos) << line;
  // The ship lets go of the crate only after the burst has played out, and the deck answers a
  // press again from then on.
  engine.RunFor(CrateButtonScript::kBurstSeconds + 0.1);
  EXPECT_FALSE(ship->HasLaunchedCrate());
  // The sky clear, Cy's crate is asked for.
  EXPECT_PRESS(Calm(), deck);
  confirm = OpenOf<ClanCrateConfirmationScript>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->crateName, "Cy");
}

TEST_F(ClanBattlefieldWiringTest, TheOffensivesInvitationIsPressedWhereItStandsAndSummonsAClanmate) {
  QTEController* qte = QTEController::instance();
  ClanPlayer* mate = ClanPlayer::instance();
  ASSERT_NE(qte, nullptr);
  ASSERT_NE(mate, nullptr);
  // Only P0 and P1 are listed, and the player cannot be summoned, so the clanmate must be P1; Cy
  // is left out.
  ClanModel::instance()->myClan->SetTopTenClanMemberIDsForEquipmentLooks({"P0", "P1"});
  // The offensive's own clock makes it ready, sooner than it would.
  qte->CancelCooldown(QTEType::ClanShip);
  qte->ScheduleCooldown(QTEType::ClanShip, 0.1f);
  ASSERT_TRUE(qte->IsCoolingDown(QTEType::ClanShip)) << "the clan's offensive is open to a member";
  engine.RunUntil([qte] { return qte->IsOpen(QTEType::ClanShip); }, 200);
  ASSERT_TRUE(qte->IsOpen(QTEType::ClanShip));
  ClanMateView* view = platform::GameObject::FindObjectOfType<ClanMateView>();
  ASSERT_NE(view, nullptr);
  // The invitation can be pressed only where it comes to rest, so the arrow's arrival is awaited
  // first.
  engine.RunUntil([view] { return view->arrowArrived(); }, 60);
  platform::Button* invite = view->inviteButton.Get();
  ASSERT_NE(invite, nullptr);
  ASSERT_TRUE(invite->gameObject()->activeInHierarchy());
  const int shots = ship->shipShots;
  EXPECT_PRESS(engine, invite);
  engine.Step();
  EXPECT_FALSE(invite->gameObject()->activeInHierarchy()) << "answered, the invitation goes";
  // One answer both closes the offensive and starts its next cooldown, so the two states are
  // checked together.
  EXPECT_FALSE(qte->IsOpen(QTEType::ClanShip));
  EXPECT_TRUE(qte->IsCoolingDown(QTEType::ClanShip)) << "the next offensive is on its way";
  EXPECT_TRUE(mate->active());
  EXPECT_EQ(mate->member().playerID, "P1") << "the player never summons himself";
  // The shot and the clanmate's figure come a little after the press, not in the same step.
  engine.RunFor(0.6);
  EXPECT_GT(ship->shipShots, shots) << "the ship's tapped shot follows the answer";
  EXPECT_TRUE(view->FigureShown());
  // P1's name as given in the clan list from SetUp.
  EXPECT_EQ(view->nameLabel.Get()->GetText(), "Bo");
}

}  // namespace
