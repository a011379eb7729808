// The battle pets' clips and moves through the real play scene: the boss event's jumps and its
// finisher, the mash charge's rise and burst with the charged trail, and the dual pet's burst
// and exit, each stepped by the headless frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/specials/QTEController.h"
#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "clan/ui/ClanMemberListPanel.h"
#include "pets/PetController.h"
#include "pets/PetHooks.h"
#include "pets/PetLightning.h"
#include "pets/PetModel.h"
#include "pets/PetObject.h"
#include "pets/PetOrb.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "player/bonus/BonusModel.h"
#include "presentation/audio/AudioMixer.h"
#include "profile/ChallengeTournamentClanMemberInfoPanel.h"
#include "profile/ClanMemberInfoPanel.h"
#include "server/ServerVarsModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "skilltree/SkillTreeModel.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"

namespace {

// Shared fixture for the battle pet tests. It loads the real play scene and keeps the pet model,
// the controller and the object that shows the pet. Tests drive the controller or fire the same
// delegates the game uses, let frames run through Seconds, and then read the Body of the visible
// or the dual pet: its clip, movement, position and effects. Since results are read at chosen
// moments inside running clips, the step lengths in the tests depend on the clip lengths and have
// to change with them.
class PetBattleObjectsTest : public startup_test::StartupTest {
 protected:
  // The scenes are loaded before the three instances are fetched, since the tests use the objects
  // that live in them. One frame then runs before the shown pet is read, and a missing pet fails
  // here instead of in each test.
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    pets = PetModel::instance();
    controller = PetController::instance();
    object = PetObject::instance();
    ASSERT_TRUE(pets && controller && object);
    engine.Step();
    ASSERT_NE(object->ShownPet(), PetID::None) << "a new game stands with its first pet";
  }
  // Turns seconds into whole frames at sixty a second, rounded to the nearest: 0.25 gives 15
  // frames, 0.05 gives 3, and 0.0 gives none, so a check after Seconds(0.0) sees the state just as
  // the action left it.
  void Seconds(double s) { engine.Step(static_cast<int>(s * 60 + 0.5), 1.0 / 60); }
  // False for an empty handle as well as for an inactive object, so effects that are made on
  // demand can be asked about before they exist.
  static bool Shown(const platform::Handle<platform::GameObject>& go) {
    return go.Get() && go.Get()->activeSelf();
  }
  // Reads through the handle without a check, so the body must have its object; the fixture's
  // SetUp makes sure of that for the visible pet.
  static platform::Vector3 At(const PetObject::Body& body) {
    return body.go.Get()->transform()->position();
  }
  // Compares x and y only, within 1e-4. Depth is left out here because Walk checks it apart for
  // each row.
  static bool AtHome(const PetObject::Body& body) {
    const platform::Vector3 p = At(body);
    return std::abs(p.x - body.home.x) < 1e-4f && std::abs(p.y - body.home.y) < 1e-4f;
  }

  // One step of a scene: what is done, how long the frame then runs, and what the pet shows.
  struct Row {
    const char* what;
    // May be null: the row then only lets time pass.
    std::function<void()> act;
    double seconds;
    PetAnimations clip;
    bool moving;
    bool indicator;
    // May be null when the row does not care where the pet stands, for instance in the middle of a
    // jump.
    std::function<bool()> where;
  };
  // Plays the rows in order on one running scene, so each row starts from what the one before left
  // and the times add up. The checks are all EXPECTs, so a failed row does not stop the later ones
  // and the caller's own clean-up after Walk still runs.
  void Walk(const PetObject::Body& body, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      if (row.act) row.act();
      Seconds(row.seconds);
      // Compares the clips by name so that a failure prints readable text; the std::string makes
      // it a comparison of contents and not of pointers.
      EXPECT_EQ(PetAnimationName(body.clip.current()), std::string(PetAnimationName(row.clip)));
      EXPECT_EQ(body.isMoving, row.moving);
      EXPECT_EQ(Shown(body.indicator), row.indicator);
      const platform::Vector3 p = At(body);
      if (row.where) {
        EXPECT_TRUE(row.where()) << "at (" << p.x << ", " << p.y << ")";
      }
      EXPECT_FLOAT_EQ(p.z, PetObject::kDepth) << "the pet keeps the battle's depth";
    }
  }

  // The tests assign into these two hook tables and do not put the entries back by hand. A test
  // that replaces hooks of another table needs that table listed here too.
  testing_support::HookSnapshot<PetHooks, PlayerControllerHooks> talents_;
  // The server's mash taps, put back whatever a test sets.
  struct KeepMashTaps {
    // Read when the fixture object is built, before a test body can change the value, and written
    // back by the destructor even when a failed ASSERT leaves the test early.
    int taps = ServerVarsModel::mashQTENumTaps;
    ~KeepMashTaps() { ServerVarsModel::mashQTENumTaps = taps; }
  } mashTaps_;
  PetModel* pets = nullptr;
  PetController* controller = nullptr;
  PetObject* object = nullptr;
};

TEST_F(PetBattleObjectsTest, TheBossEventJumpsSideToSideThenTheFinisherBlastsAndTeleportsHome) {
  StageLogicController* stage = StageLogicController::instance();
  ASSERT_NE(stage, nullptr);
  // The unlock is forced by a hook, so the event can start without the player owning the talent
  // for it.
  PetHooks::Get().isBossDmgQTEUnlocked = [] { return true; };
  const bool wasBoss = stage->isBossBattle;
  stage->isBossBattle = true;
  const PetObject::Body& pet = object->Pet();
  const platform::Vector2 w = object->WidthBound();
  const platform::Vector2 h = object->HeightBound();
  // WidthBound holds the left edge in x and the right edge in y. A jump may land anywhere in the
  // outer part of its side: with a left edge of -2 the pet must stand between -2 and -1.2. The
  // test therefore fixes the side and not the exact spot.
  auto left = [&] {
    const float x = At(pet).x;
    return x >= w.x - 1e-4f && x <= 0.6f * w.x + 1e-4f;
  };
  auto right = [&] {
    const float x = At(pet).x;
    return x >= 0.6f * w.y - 1e-4f && x <= w.y + 1e-4f;
  };
  auto inHeight = [&] { return At(pet).y >= h.x - 1e-4f && At(pet).y <= h.y + 1e-4f; };
  // Goes straight to the controller. Three taps move the pet (right, left, over the boss) and the
  // fourth starts the finisher, so the order of the rows below is tied to this count.
  auto tap = [&] { controller->PetTapped(); };
  // Declared before the rows because one of their lambdas stores into it by reference and the same
  // lambda's checks read it.
  platform::Vector3 blowAt{};
  const std::vector<Row> rows = {
      {"resting before the event", nullptr, 0.1, PetAnimations::Idle, false, false,
       [&] { return AtHome(pet); }},
      {"the event begins: it teleports out and flies to the left",
       [&] {
         // Starts the event through the stage's own hook and not through StartBossQTE, so the
         // wiring between the two is covered as well. The wait is capped at 480 frames: an event
         // that never comes fails the check after the loop instead of hanging the test.
         StageLogicHooks::Get().bossStarted();
         for (int i = 0; i < 60 * 8 && controller->currentPetState != PetState::BossQTE; ++i)
           engine.Step();
         // An ASSERT inside a lambda returns from the lambda only; Walk still goes on to check
         // this row and the following ones.
         ASSERT_EQ(controller->currentPetState, PetState::BossQTE);
       },
       0.0, PetAnimations::TeleportOut, true, false, nullptr},
      {"it lands on the left and waits with its burst looping", nullptr, 0.25,
       PetAnimations::FinalBurstAttack, false, true, [&] { return left() && inHeight(); }},
      {"the first zip takes it to the right", tap, 0.25, PetAnimations::FinalBurstAttack, false,
       true, [&] { return right() && inHeight(); }},
      {"the second back to the left", tap, 0.25, PetAnimations::FinalBurstAttack, false, true,
       [&] { return left() && inHeight(); }},
      {"the last zip takes it over the boss", tap, 0.25, PetAnimations::FinalBurstAttack, false,
       true, [&] { return std::abs(At(pet).x) < 1e-4f && std::abs(At(pet).y - h.y) < 1e-4f; }},
      {"the finisher starts its burst and takes the marker off", tap, 0.05,
       PetAnimations::FinalBurst, false, false, nullptr},
      {"its blow lands where the pet stands", nullptr, 0.2, PetAnimations::FinalBurstAttack, false,
       false,
       [&] {
         // The blow has the pet's x but stands one unit less in z than the battle's depth, which
         // keeps the two apart in the draw order along z.
         blowAt = pet.finalBlow.Get()->transform()->position();
         return Shown(pet.finalBlow) && std::abs(blowAt.x - At(pet).x) < 1e-4f &&
                std::abs(blowAt.z - (PetObject::kDepth - 1)) < 1e-4f;
       }},
      {"the burst ends over the boss", nullptr, 0.3, PetAnimations::FinalBurstEnd, false, false,
       [&] { return Shown(pet.finalBlow) && !AtHome(pet); }},
      {"it teleports in at home", nullptr, 1.2, PetAnimations::TeleportIn, false, false,
       [&] { return AtHome(pet); }},
      {"the blow is gone and it rests again", nullptr, 0.3, PetAnimations::Idle, false, false,
       [&] { return AtHome(pet) && !Shown(pet.finalBlow); }},
  };
  // From the finisher's tap to the last row 123 frames pass (3 + 12 + 18 + 72 + 18), a little over
  // two seconds. Lengthening one row shifts the moment at which all later rows look at the pet.
  Walk(pet, rows);
  EXPECT_EQ(controller->currentPetState, PetState::Idle);
  stage->isBossBattle = wasBoss;
}

TEST_F(PetBattleObjectsTest, TheDualPetMirrorsTheBossJumpsThenBurstsAndLeavesWithItsExit) {
  StageLogicController* stage = StageLogicController::instance();
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  ASSERT_TRUE(stage && skills);
  pets->AddPetLevels(PetID::Pet2, 3);
  pets->AddPetLevels(PetID::Pet3, 3);
  // Invoking the delegate tells the listeners that the skill became active without going through
  // its purchase, cost or cooldown. The controller must have reacted by the time the call returns,
  // as the next line checks with no frame in between.
  skills->skillStatusChangedDelegate.Invoke(ActiveSkillID::DualPet, SkillStatus::Active, false);
  ASSERT_TRUE(controller->IsDualPetSkillActive());
  Seconds(0.5);
  const PetObject::Body& dual = object->Dual();
  ASSERT_TRUE(Shown(dual.go));
  EXPECT_TRUE(Shown(dual.trail)) << "the dual pet always wears its trail";
  EXPECT_EQ(dual.clip.current(), PetAnimations::Idle);
  PetHooks::Get().isBossDmgQTEUnlocked = [] { return true; };
  const bool wasBoss = stage->isBossBattle;
  stage->isBossBattle = true;
  // The dual pet's own attacks wait for the boss event.
  controller->dualPetAutoAttackTimer = 1000;
  controller->StartBossQTE();
  ASSERT_EQ(controller->currentPetState, PetState::BossQTE);
  const PetObject::Body& pet = object->Pet();
  // Four looks but only three taps: the loop leaves before tapping in its last round, and the tap
  // after the loop is the fourth one, which starts the finisher.
  for (int zip = 0; zip < 4; ++zip) {
    SCOPED_TRACE("zip " + std::to_string(zip));
    Seconds(0.25);
    const platform::Vector3 a = At(pet), b = At(dual);
    // The bodies mirror each other about x = 0 at the same height, so this holds for whichever
    // spot the visible pet jumped to.
    EXPECT_NEAR(b.x, -a.x, 1e-4f) << "across the boss from the visible pet";
    EXPECT_NEAR(b.y, a.y, 1e-4f);
    EXPECT_EQ(dual.clip.current(), PetAnimations::FinalBurstAttack);
    if (zip == 3) {
      // With two pets, neither stands in the middle: the visible one is at 0.65 and the mirror
      // check puts the dual one at -0.65. A pet without a partner goes to x = 0 instead.
      EXPECT_NEAR(a.x, 0.65f, 1e-4f) << "side by side over the boss for the finisher";
      break;
    }
    controller->PetTapped();
  }
  controller->PetTapped();
  Seconds(2.0);
  EXPECT_TRUE(AtHome(pet) && AtHome(dual)) << "both come home after the finisher";
  stage->isBossBattle = wasBoss;
  // A burst of its own: the figure is blown away and comes back.
  controller->dualPetState = PetState::Idle;
  PetHooks::Get().isPetQTEUnlocked = [] { return true; };
  struct BurstRow {
    double seconds;
    bool figureShown, blastShown;
  };
  // The times follow on each other: the figure is still shown after 3 frames, replaced by the
  // blast after 15, and back with the blast gone after 45.
  const BurstRow burstRows[] = {{0.05, true, false}, {0.2, false, true}, {0.5, true, false}};
  object->DualBurstAttack();
  for (const BurstRow& row : burstRows) {
    SCOPED_TRACE(row.seconds);
    Seconds(row.seconds);
    EXPECT_EQ(dual.figure.Get()->gameObject()->activeSelf(), row.figureShown);
    EXPECT_EQ(Shown(dual.burst), row.blastShown);
  }
  // The controller counts the skill as over at once, while the object on the field outlives it to
  // play its exit. The checks after this line keep the two apart: inactive now, still shown one
  // frame later, hidden after 12 more.
  skills->skillStatusChangedDelegate.Invoke(ActiveSkillID::DualPet, SkillStatus::OnCooldown, false);
  ASSERT_FALSE(controller->IsDualPetSkillActive());
  engine.Step();
  EXPECT_TRUE(Shown(dual.go)) << "it stays for its exit";
  EXPECT_EQ(dual.clip.current(), PetAnimations::TeleportOut);
  EXPECT_FALSE(Shown(dual.trail));
  Seconds(0.2);
  EXPECT_FALSE(Shown(dual.go)) << "and is gone after it";
}

TEST_F(PetBattleObjectsTest, AMashChargeRisesCompletesAndBurstsThenTheChargedPetWearsItsTrail) {
  PlayerController* player = PlayerController::instance();
  QTEController* qte = QTEController::instance();
  BonusModel* bonuses = BonusModel::instance();
  ASSERT_TRUE(player && qte && bonuses);
  PetHooks::Get().isPetQTEUnlocked = [] { return true; };
  pets->RefreshCurrentDamage();
  // The charged damage lasts a while after the burst.
  bonuses->ModifyBonus(BonusType::PetBossQTEDuration, ZVDouble(30), "PetBattleObjectsTest", true);
  const PetObject::Body& pet = object->Pet();
  EXPECT_FALSE(Shown(pet.trail)) << "no trail before a charge";
  // Announces the event as the QTE controller does when it is ready, so the pet controller enters
  // the mash state through its own listener.
  qte->OnQTEReady.Invoke(QTEType::PetAttack);
  ASSERT_EQ(controller->currentPetState, PetState::MashQTE);
  Seconds(0.6);
  const platform::Vector3 high = At(pet);
  EXPECT_GT(high.y, pet.home.y + 1) << "the pet rises to charge";
  EXPECT_EQ(pet.clip.current(), PetAnimations::Idle);
  // All the taps arrive within one frame, so the charge completes on their count alone and not on
  // the time between them.
  for (int i = 0; i < controller->mashQTENumTaps; ++i) player->PlayerTapDelegate.Invoke({0, 0, 0});
  ASSERT_TRUE(controller->mashQTEburstReady);
  EXPECT_TRUE(pet.isMoving) << "the charge's completion moves the pet";
  // The full charge plays a start clip and then a lasting one: at 0.2 seconds the pet is in the
  // first, at 0.4 in the second and standing still, which is when it can be tapped.
  Seconds(0.2);
  EXPECT_EQ(pet.clip.current(), PetAnimations::FillOrb_CompleteStart);
  Seconds(0.2);
  EXPECT_EQ(pet.clip.current(), PetAnimations::FillOrb_Complete);
  EXPECT_FALSE(pet.isMoving);
  EXPECT_EQ(object->LitOrbs(), object->NumOrbs());
  // A tap on the pet itself, unlike the player taps that filled the charge. Only this one sets off
  // the burst, and the charged state is there at once, before a frame has run.
  object->PetFigureTapped();
  EXPECT_TRUE(object->IsCharged());
  Seconds(0.25);
  EXPECT_FALSE(pet.figure.Get()->gameObject()->activeSelf()) << "blown away with the burst";
  EXPECT_TRUE(Shown(pet.burst));
  // The body goes home while its figure is hidden, so the pet is not seen walking back when the
  // figure returns.
  EXPECT_TRUE(AtHome(pet)) << "and already home behind the blast";
  EXPECT_EQ(object->LitOrbs(), 0);
  Seconds(1.0);
  EXPECT_TRUE(pet.figure.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(pet.isMoving);
  EXPECT_TRUE(Shown(pet.trail)) << "the charged pet wears its trail";
  Seconds(0.5);
  EXPECT_EQ(pet.clip.current(), PetAnimations::Idle);
  EXPECT_FALSE(Shown(pet.burst));
  // Removes by source key what was added above, as the bonus model is shared and is not rebuilt by
  // this test.
  bonuses->RemoveBonus("PetBattleObjectsTest", true);
}

TEST_F(PetBattleObjectsTest, ATeleportPlaysOutAndInAndAReturnHomeWaitsForAMovingPet) {
  const PetObject::Body& pet = object->Pet();
  struct Case {
    const char* what;
    bool instantly;
    PetAnimations first;
  };
  // The first clip tells the cases apart: an instant teleport breaks into the idle clip, a queued
  // one lets it finish first. Both mark the pet as moving at once, so a queued teleport already
  // blocks other moves.
  const Case cases[] = {{"played at once", true, PetAnimations::TeleportOut},
                        {"queued after the idle round", false, PetAnimations::Idle}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    object->Teleport({1.5f, 2.5f}, c.instantly);
    EXPECT_TRUE(pet.isMoving);
    EXPECT_EQ(pet.clip.current(), c.first);
    // Asked while the teleport runs, this must do nothing. If it were kept for later, the pet
    // would be on its way home, and no longer at x = 1.5, when the next checks look.
    object->ReturnHome(false);
    Seconds(0.3);
    EXPECT_NEAR(At(pet).x, 1.5f, 1e-4f) << "a return asked while moving is dropped";
    Seconds(0.3);
    EXPECT_FALSE(pet.isMoving);
    // The same call now works because the pet stands still. The loop ends with the pet at home and
    // idle, which the next case needs as its start.
    object->ReturnHome(false);
    EXPECT_TRUE(pet.isMoving) << "walking home";
    Seconds(0.4);
    EXPECT_TRUE(AtHome(pet));
    EXPECT_FALSE(pet.isMoving);
    EXPECT_EQ(pet.clip.current(), PetAnimations::Idle);
  }
  // With no way to go, the movement must end within the call; a moving flag left set would make
  // the pet refuse taps.
  object->ReturnHome(false);
  EXPECT_FALSE(pet.isMoving) << "a pet at home ends its return at once";
  EXPECT_EQ(pet.clip.current(), PetAnimations::Idle);
}

TEST_F(PetBattleObjectsTest, TapsReachThePetOnlyWhileItStandsStill) {
  StageLogicController* stage = StageLogicController::instance();
  PlayerController* player = PlayerController::instance();
  QTEController* qte = QTEController::instance();
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  ASSERT_TRUE(stage && player && qte && skills);
  PetHooks::Get().isBossDmgQTEUnlocked = [] { return true; };
  PetHooks::Get().isPetQTEUnlocked = [] { return true; };
  pets->AddPetLevels(PetID::Pet2, 3);
  pets->RefreshCurrentDamage();
  const bool wasBoss = stage->isBossBattle;
  const PetObject::Body& pet = object->Pet();
  const PetObject::Body& dual = object->Dual();
  auto playerTap = [&] { player->PlayerTapDelegate.Invoke({0, 0, 0}); };
  auto petTap = [&] { object->PetFigureTapped(); };
  auto bossEvent = [&] {
    stage->isBossBattle = true;
    controller->StartBossQTE();
    ASSERT_EQ(controller->currentPetState, PetState::BossQTE);
  };
  struct Case {
    const char* what;
    std::function<void()> start;  // leaves a pet moving
    // Points at the body that has to move in this case; the loop also compares the address to tell
    // the visible pet from the dual one.
    const PetObject::Body* mover;
    std::function<void()> tap;
    // Reads the counter that a tap which got through raises by one. It differs by case because a
    // tap means something else in each state: a plain tap, a step of the event, or an attack.
    std::function<int()> counted;
    double stillAfter;
  };
  const Case cases[] = {
      {"a player tap while the pet teleports",
       [&] {
         object->Teleport({1.5f, 2.5f}, true);
       },
       &pet, playerTap, [&] { return controller->tapCount; }, 0.6},
      {"a tap on the pet while it jumps round the boss", bossEvent, &pet, petTap,
       [&] { return controller->currentQTETapCount; }, 0.25},
      {"a tap on the pet while its full charge settles",
       [&] {
         qte->OnQTEReady.Invoke(QTEType::PetAttack);
         ASSERT_EQ(controller->currentPetState, PetState::MashQTE);
         // The taps that fill the charge come while the pet is still rising or settling, and here
         // they are what makes it move: the completed charge pulls it to its place.
         for (int i = 0; i < controller->mashQTENumTaps; ++i) playerTap();
         ASSERT_TRUE(controller->mashQTEburstReady);
       },
       &pet, petTap, [&] { return controller->petAttacks; }, 0.35},
      {"a tap on the dual pet while it jumps with the visible pet",
       [&] {
         skills->skillStatusChangedDelegate.Invoke(ActiveSkillID::DualPet, SkillStatus::Active,
                                                   false);
         ASSERT_TRUE(controller->IsDualPetSkillActive());
         // Puts the dual pet's next attack of its own far beyond the few seconds this case runs.
         controller->dualPetAutoAttackTimer = 1000;
         engine.Step();
         bossEvent();
       },
       &dual, [&] { controller->DualPetTapped(); }, [&] { return controller->currentQTETapCount; },
       0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    controller->tapCount = 0;
    c.start();
    ASSERT_TRUE(c.mover->isMoving);
    if (c.mover == &pet) {
      EXPECT_FALSE(controller->IsValidPet());
    }
    // Taken after the start, whose own taps may already have moved the counter. The same baseline
    // serves both taps: refused while moving it stays, accepted at rest it is exactly one higher,
    // so a tap stored and replayed later would show as two.
    const int before = c.counted();
    c.tap();
    EXPECT_EQ(c.counted(), before) << "a moving pet is not hit";
    Seconds(c.stillAfter);
    ASSERT_FALSE(c.mover->isMoving);
    EXPECT_TRUE(controller->IsValidPet());
    c.tap();
    EXPECT_EQ(c.counted(), before + 1) << "standing still, it is";
    // Back to rest for the next case.
    stage->isBossBattle = false;
    skills->skillStatusChangedDelegate.Invoke(ActiveSkillID::DualPet, SkillStatus::Ready, false);
    // The boss flag and the dual pet are taken away first, then the event is ended. The 2.5
    // seconds let a burst or finisher set off by the last tap play out, since the pet stays in its
    // event until then; only after that is it reset.
    controller->EndBossQTE();
    Seconds(2.5);
    controller->PetReset();
    Seconds(0.5);
    ASSERT_EQ(controller->currentPetState, PetState::Idle);
    ASSERT_FALSE(pet.isMoving);
  }
  stage->isBossBattle = wasBoss;
}

TEST_F(PetBattleObjectsTest, TheChargeFillsOrbByOrbAndEachFullOneSendsItsBoltToTheNext) {
  PlayerController* player = PlayerController::instance();
  QTEController* qte = QTEController::instance();
  ASSERT_TRUE(player && qte);
  PetHooks::Get().isPetQTEUnlocked = [] { return true; };
  // The charge talent at level 8 puts five orbs round the pet; thirty taps fill them.
  PlayerControllerHooks::Get().talentLevel = [](TalentID id) {
    // Answers for the charge talent alone; all other talents read as level 0.
    return id == TalentID::PetQTE ? 8 : 0;
  };
  ServerVarsModel::mashQTENumTaps = 30;
  // The controller keeps its own copy of the tap count, so the changed server value has no effect
  // on the charge until this call.
  controller->RefreshMashTaps();
  ASSERT_EQ(controller->mashQTENumTaps, 30);
  qte->OnQTEReady.Invoke(QTEType::PetAttack);
  ASSERT_EQ(controller->currentPetState, PetState::MashQTE);
  ASSERT_EQ(object->NumOrbs(), 5);
  struct Row {
    int taps;  // counted so far
    int full;
    float nextFill;    // of the first orb not yet full
    int lastLinkedTo;  // the orb the last full one's bolt reaches (-1: none full)
  };
  // Thirty taps over five orbs make six taps an orb. After 15 taps two are full and the third
  // holds 3/6 = 0.5; after 29 four are full and the last holds 5/6 = 0.8333. At 30 the fifth orb's
  // bolt goes back to orb 0 and closes the ring.
  const Row rows[] = {{0, 0, 0, -1},    {3, 0, 0.5f, -1},    {6, 1, 0, 1},
                      {15, 2, 0.5f, 2}, {29, 4, 0.8333f, 4}, {30, 5, 1, 0}};
  int tapped = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.taps << " taps");
    // The taps are counted across rows, so each row adds only the difference: the row for 15 sends
    // 9 after the 6 before it. The rows must therefore be in rising order.
    for (; tapped < row.taps; ++tapped) player->PlayerTapDelegate.Invoke({0, 0, 0});
    Seconds(0.05);
    EXPECT_EQ(object->LitOrbs(), row.full);
    for (int i = 0; i < row.full; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(object->Orb(i)->IsFull());
      EXPECT_FLOAT_EQ(object->Orb(i)->Fill(), 1.0f);
      EXPECT_TRUE(object->Orb(i)->IsLinked());
    }
    // With all five full there is no next orb to read, so the last row skips this and its fill
    // value is not used.
    if (row.full < object->NumOrbs()) {
      EXPECT_NEAR(object->Orb(row.full)->Fill(), row.nextFill, 1e-3f);
      EXPECT_FALSE(object->Orb(row.full)->IsLinked());
    }
    if (row.lastLinkedTo >= 0) {
      // The index cannot fall below zero, because a link target is given only in rows with at
      // least one full orb.
      const PetLightning* bolt = object->Orb(row.full - 1)->lightningPS.Get();
      ASSERT_NE(bolt, nullptr);
      EXPECT_EQ(bolt->EndObject(), object->orbs[static_cast<std::size_t>(row.lastLinkedTo)].Get());
      // The bolt stands between the two orbs, as long as the gap.
      const platform::Vector3 a = bolt->StartObject()->transform()->position();
      const platform::Vector3 b = bolt->EndObject()->transform()->position();
      const platform::Vector3 mid = bolt->transform()->position();
      EXPECT_NEAR(mid.x, (a.x + b.x) / 2, 1e-3f);
      EXPECT_NEAR(mid.y, (a.y + b.y) / 2, 1e-3f);
      // The bolt is stretched along x to the straight distance between the two orbs; an orb moved
      // without its bolt would break this or the midpoint checks above.
      EXPECT_NEAR(bolt->transform()->localScale().x, std::hypot(b.x - a.x, b.y - a.y), 1e-3f);
    }
  }
  Seconds(0.3);
  const platform::GameObject* glow = object->Orb(0)->completedGlow.Get();
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_FLOAT_EQ(glow->transform()->localScale().x, 1.0f) << "a full orb's glow has grown";
  controller->PetReset();
  Seconds(0.5);
  EXPECT_EQ(object->LitOrbs(), 0);
  EXPECT_EQ(object->Orb(0)->Fill(), 0.0f) << "the orbs are emptied on the way home";
  // A new level of the charge talent rebuilds the orbs at once.
  SkillTreeModel* tree = SkillTreeModel::instance();
  ASSERT_NE(tree, nullptr);
  PlayerControllerHooks::Get().talentLevel = [](TalentID id) {
    return id == TalentID::PetQTE ? 20 : 0;
  };
  // Changing the hook alone does not touch the orbs; the change notice does. The new count, 8 at
  // level 20, is read with no frame in between.
  tree->SkillTreeSkillChangedDelegate.Invoke(TalentID::PetQTE);
  EXPECT_EQ(object->NumOrbs(), 8);
  // One call completes one orb at most, and the next starts empty.
  object->MashStarted();
  // The amount is enough to fill the first orb, and nothing beyond that is carried over: the
  // second is shown but still at zero.
  object->PetQTECharge(0.5f);
  EXPECT_EQ(object->LitOrbs(), 1);
  EXPECT_NEAR(object->Orb(1)->Fill(), 0.0f, 1e-6f);
  EXPECT_TRUE(object->orbs[1].Get()->activeSelf());
}

TEST_F(PetBattleObjectsTest, EachPetIsDressedInItsOwnColoursAndItsAttackEffectLastsItsClip) {
  // Looks the trail up anew on each call, because changing the pet gives the body a new trail and
  // a pointer kept from before would be of the old one.
  auto trailColour = [&] {
    return object->Pet().trail.Get()->GetComponent<platform::Sprite>()->color;
  };
  struct Case {
    PetID id;
  };
  std::vector<platform::Color> seen;
  for (const Case& c : {Case{PetID::Pet1}, Case{PetID::Pet6}, Case{PetID::Pet12}}) {
    SCOPED_TRACE(EnumName(c.id));
    pets->AddPetLevels(c.id, 2);
    controller->SetPet(c.id);
    engine.Step();
    ASSERT_EQ(object->ShownPet(), c.id);
    const platform::Color trail = trailColour();
    // Compares with all earlier pets and not just the last, so two equal colours are found even
    // when they are not neighbours. Alpha is ignored: trails that differ only in opacity count as
    // the same.
    for (const platform::Color& other : seen) {
      EXPECT_FALSE(other.r == trail.r && other.g == trail.g && other.b == trail.b)
          << "a trail of its own colour";
    }
    seen.push_back(trail);
    EXPECT_EQ(object->Pet().trail.Get()->activeSelf(), object->IsCharged())
        << "the new trail shows only while charged";
    EXPECT_EQ(object->Pet().trail.Get()->parent(), object->petGO.Get());
  }
  // The attack's effect is one copy on the field, shown while the attack clip plays.
  const PetObject::Body& pet = object->Pet();
  // Kept as a plain pointer to compare identities: after each attack the body must still hold this
  // very object, so an effect made anew per attack would fail.
  platform::GameObject* effect = pet.attack.Get();
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->activeSelf());
  for (int attack = 0; attack < 3; ++attack) {
    SCOPED_TRACE(attack);
    // Clip and effect must start inside the call; no frame runs before they are checked. Half a
    // second later the clip is over and has taken the effect with it.
    controller->Attack();
    EXPECT_EQ(pet.clip.current(), PetAnimations::Attack);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_NEAR(effect->transform()->position().z, PetObject::kDepth - 1, 1e-4f);
    Seconds(0.5);
    EXPECT_FALSE(effect->activeSelf()) << "gone with its clip";
    EXPECT_EQ(pet.attack.Get(), effect) << "and the same copy comes back next time";
  }
}

// The burst and the finisher belong to their event: the pet stays in it, and takes no other
// event and plays no normal attack, until its figure has played them out.
TEST_F(PetBattleObjectsTest, EachPetStaysInItsEventUntilItsFigureHasPlayedItsBurstOrFinisher) {
  PlayerController* player = PlayerController::instance();
  QTEController* qte = QTEController::instance();
  StageLogicController* stage = StageLogicController::instance();
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  ASSERT_TRUE(player && qte && stage && skills);
  PetHooks::Get().isPetQTEUnlocked = [] { return true; };
  PetHooks::Get().isBossDmgQTEUnlocked = [] { return true; };
  pets->RefreshCurrentDamage();
  pets->AddPetLevels(PetID::Pet2, 3);
  pets->AddPetLevels(PetID::Pet3, 3);
  const bool wasBoss = stage->isBossBattle;
  const PetObject::Body& pet = object->Pet();
  struct Case {
    const char* what;
    // Must end with the burst or finisher just begun, because the time in seconds is counted from
    // there.
    std::function<void()> fire;  // runs the event up to its burst or finisher
    std::function<PetState()> state;
    PetState during;
    double seconds;               // how long the figure plays it
    std::function<void()> check;  // while it plays
  };
  auto bringDual = [&] {
    skills->skillStatusChangedDelegate.Invoke(ActiveSkillID::DualPet, SkillStatus::Active, false);
    ASSERT_TRUE(controller->IsDualPetSkillActive());
    Seconds(0.5);
  };
  // Serves two cases that differ only in whose state they watch, the visible pet's or the dual
  // one's, as one finisher holds both of them in the event.
  auto bossFinisher = [&] {
    stage->isBossBattle = true;
    bringDual();
    controller->dualPetAutoAttackTimer = 1000;
    controller->StartBossQTE();
    ASSERT_EQ(controller->currentPetState, PetState::BossQTE);
    for (int tap = 0; tap < 4; ++tap) {
      Seconds(0.25);
      // Set again before each tap, so that whatever the frames in between did to the flag cannot
      // decide the result.
      stage->isBossBattle = true;
      controller->PetTapped();
    }
    ASSERT_TRUE(controller->bossQTEbursting) << "three zips, then the finisher";
  };
  const std::vector<Case> cases = {
      {"the mash burst",
       [&] {
         qte->OnQTEReady.Invoke(QTEType::PetAttack);
         ASSERT_EQ(controller->currentPetState, PetState::MashQTE);
         Seconds(0.6);
         for (int i = 0; i < controller->mashQTENumTaps; ++i) {
           player->PlayerTapDelegate.Invoke({0, 0, 0});
         }
         Seconds(0.4);
         object->PetFigureTapped();
         ASSERT_TRUE(controller->mashQTEbursting);
       },
       [&] { return controller->currentPetState; }, PetState::MashQTE, 1.3,
       [&] {
         EXPECT_TRUE(controller->mashQTEburstReady);
         // The attack is asked for during the burst and a few frames are given to it, so a clip
         // that was merely delayed would show as well.
         controller->Attack();
         Seconds(0.05);
         EXPECT_NE(pet.clip.current(), PetAnimations::Attack) << "no normal attack's clip";
         // With a boss battle on and the talent unlocked, the running mash event is what is left
         // to hold the boss event back. The flag is put back afterwards for the rest of the case.
         stage->isBossBattle = true;
         controller->StartBossQTE();
         EXPECT_EQ(controller->currentPetState, PetState::MashQTE) << "the boss event waits";
         stage->isBossBattle = wasBoss;
       }},
      {"the boss finisher", bossFinisher, [&] { return controller->currentPetState; },
       PetState::BossQTE, 1.8,
       [&] {
         controller->EndBossQTE();
         EXPECT_EQ(controller->currentPetState, PetState::BossQTE) << "the window's end waits";
       }},
      {"the dual pet's finisher", bossFinisher, [&] { return controller->dualPetState; },
       PetState::BossQTE, 1.8, nullptr},
      {"the dual pet's burst",
       [&] {
         stage->isBossBattle = wasBoss;
         bringDual();
         controller->dualPetState = PetState::Idle;
         // One attack short of the burst, with the timer run out: the next frame makes the attack
         // that reaches the count and starts the burst.
         controller->dualPetAttackCount = controller->GetDualPetCountToBurst() - 1;
         controller->dualPetAutoAttackTimer = 0;
         engine.Step();
         ASSERT_EQ(controller->dualPetState, PetState::DualBurst);
       },
       [&] { return controller->dualPetState; }, PetState::DualBurst, 0.95,
       [&] {
         controller->RemoveDualPet();
         EXPECT_TRUE(controller->IsDualPetSkillActive()) << "it leaves after its burst";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.fire();
    // A failed ASSERT in one of the lambdas ends only that lambda, so the test has to ask and stop
    // here; otherwise the checks below would run on an event that never began.
    if (HasFatalFailure()) return;
    EXPECT_EQ(c.state(), c.during);
    if (c.check) c.check();
    // Brackets the end of the animation: the state must hold until 0.2 seconds before the given
    // length and be idle 0.15 after it. For the boss finisher that means still busy at 1.6 and
    // done at 1.95. Frames run by the case's own check come on top.
    Seconds(c.seconds - 0.2);
    EXPECT_EQ(c.state(), c.during) << "still playing";
    Seconds(0.35);
    EXPECT_EQ(c.state(), PetState::Idle) << "done once it has played";
    EXPECT_FALSE(controller->mashQTEbursting || controller->bossQTEbursting);
    stage->isBossBattle = wasBoss;
    Seconds(0.5);
  }
}

// The full charge's sound lasts until the burst, which cuts it short; a kept sound whose player
// has gone on to another clip is left alone.
TEST_F(PetBattleObjectsTest, TheFullChargesSoundIsCutShortByTheBurst) {
  PlayerController* player = PlayerController::instance();
  QTEController* qte = QTEController::instance();
  ASSERT_TRUE(player && qte);
  PetHooks::Get().isPetQTEUnlocked = [] { return true; };
  // Finds the first source that is playing a clip whose name ends with the given text, so a name
  // with a folder in front matches too.
  auto playing = [](std::string_view clip) {
    for (AudioSource* source : platform::GameObject::FindObjectsOfType<AudioSource>()) {
      if (source->isPlaying() && source->clip && source->clip->name.ends_with(clip)) return source;
    }
    // The cast gives both returns the same type; a bare nullptr would not let the lambda's return
    // type be deduced.
    return static_cast<AudioSource*>(nullptr);
  };
  qte->OnQTEReady.Invoke(QTEType::PetAttack);
  ASSERT_EQ(controller->currentPetState, PetState::MashQTE);
  Seconds(0.6);
  for (int i = 0; i < controller->mashQTENumTaps; ++i) player->PlayerTapDelegate.Invoke({0, 0, 0});
  ASSERT_TRUE(controller->mashQTEburstReady);
  // Zero stands for no kept sound, here and in the hooks' return values.
  EXPECT_NE(controller->mashFinisherAudioSource, 0) << "the charge's sound is kept";
  Seconds(0.05);
  ASSERT_NE(playing("PetTapQTEComplete"), nullptr);
  // Lets the pet come to rest before the tap, as a moving pet does not take one and the burst
  // would not start.
  Seconds(0.35);
  object->PetFigureTapped();
  ASSERT_TRUE(controller->mashQTEbursting);
  EXPECT_EQ(controller->mashFinisherAudioSource, 0);
  EXPECT_EQ(playing("PetTapQTEComplete"), nullptr) << "cut at the burst";
  EXPECT_NE(playing("PetQTEMashFinisher"), nullptr);

  const PlayerControllerHooks& hooks = PlayerControllerHooks::Get();
  ASSERT_TRUE(hooks.playHeldSound);
  // A handle to this one playing of the sound, not to the player behind it. The rest of the test
  // shows the difference by giving that player a new clip while the handle is still held.
  const int kept = hooks.playHeldSound("PetTapQTEComplete", 1.0f);
  ASSERT_NE(kept, 0);
  AudioSource* source = playing("PetTapQTEComplete");
  ASSERT_NE(source, nullptr);
  // It ended, and its pooled player now plays another clip.
  source->Stop();
  // No frame has run since the burst began, so its sound is still playing and can lend its clip.
  AudioSource* other = playing("PetQTEMashFinisher");
  ASSERT_NE(other, nullptr);
  source->clip = other->clip;
  source->Play();
  // With a fade of zero a sound that still belonged to the handle would stop at once, so a player
  // that goes on playing shows that the stale handle was recognised.
  hooks.fadeOutSound(kept, 0);
  EXPECT_TRUE(source->isPlaying()) << "another sound's player is not cut";
  EXPECT_EQ(hooks.playHeldSound("NoSuchSound", 1.0f), 0);
}

// The battle pet may be dressed as another pet without the model changing; closing a member's
// profile or the member list dresses it as the player's own again.
TEST_F(PetBattleObjectsTest, ClosingAMembersProfileDressesThePlayersOwnPetAgain) {
  pets->AddPetLevels(PetID::Pet2, 3);
  const PetID own = pets->ActiveVisiblePet;
  // If the player's own pet were Pet2, dressing as Pet2 and back would look the same and the
  // checks would prove nothing.
  ASSERT_NE(own, PetID::Pet2);
  ClanMember member;
  member.playerID = "P1";
  member.highestPetID = "Pet2";
  struct Case {
    const char* what;
    std::function<PanelScript*()> open;
  };
  const Case cases[] = {
      {"a member's profile",
       [&] { return PanelFactory::CreateMemberInfoPanel(member, nullptr, nullptr, false, false); }},
      {"a tournament member's profile",
       [&] { return PanelFactory::CreateMemberInfoPanelCT(member, nullptr); }},
      {"the member list",
       [&] { return PanelFactory::CreateClanMemberListPanel("", false, false, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Done again for each case, because closing the panel before has already brought the player's
    // own pet back.
    controller->LoadPetCustomization(PetID::Pet2);
    Seconds(0.1);
    EXPECT_EQ(object->ShownPet(), PetID::Pet2) << "dressed as another pet";
    EXPECT_EQ(pets->ActiveVisiblePet, own) << "the model keeps its pet";
    // Held weakly: a panel may close itself within the step.
    const platform::Handle<PanelScript> panel = c.open();
    ASSERT_NE(panel.Get(), nullptr);
    engine.Step();
    // Closes the panel only if it still exists and is not on its way out already, so a panel that
    // closed itself is not destroyed twice; either way the pet must be its own again.
    if (PanelScript* open = panel.Get(); open && !open->markForDestroy) open->DestroyPanel();
    Seconds(0.1);
    EXPECT_EQ(object->ShownPet(), own);
  }
  // A pet sent off the field is left as it is.
  controller->Hide();
  // The order matters: the other pet is asked for while the battle pet is off the field, and the
  // request must leave no trace, so after Restore the player's own pet stands there and not Pet2.
  Seconds(0.1);
  controller->LoadPetCustomization(PetID::Pet2);
  controller->Restore();
  Seconds(0.1);
  EXPECT_EQ(object->ShownPet(), own);
}

}  // namespace
