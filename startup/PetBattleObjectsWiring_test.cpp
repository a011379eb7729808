// The battle pets' clips and moves through the real play scene: the boss event's jumps and its
// finisher, the mash charge's rise and burst with the charged trail, and the dual pet's burst
// and exit, each stepped by the headless frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/specials/QTEController.h"
#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerController.h"
#include "pets/PetController.h"
#include "pets/PetHooks.h"
#include "pets/PetModel.h"
#include "pets/PetObject.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "player/bonus/BonusModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"

namespace {

class PetBattleObjectsTest : public startup_test::StartupTest {
 protected:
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
  void Seconds(double s) { engine.Step(static_cast<int>(s * 60 + 0.5), 1.0 / 60); }
  static bool Shown(const platform::Handle<platform::GameObject>& go) {
    return go.Get() && go.Get()->activeSelf();
  }
  static platform::Vector3 At(const PetObject::Body& body) {
    return body.go.Get()->transform()->position();
  }
  static bool AtHome(const PetObject::Body& body) {
    const platform::Vector3 p = At(body);
    return std::abs(p.x - body.home.x) < 1e-4f && std::abs(p.y - body.home.y) < 1e-4f;
  }

  // One step of a scene: what is done, how long the frame then runs, and what the pet shows.
  struct Row {
    const char* what;
    std::function<void()> act;
    double seconds;
    PetAnimations clip;
    bool moving;
    bool indicator;
    std::function<bool()> where;
  };
  void Walk(const PetObject::Body& body, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      if (row.act) row.act();
      Seconds(row.seconds);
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

  testing_support::HookSnapshot<PetHooks> talents_;
  PetModel* pets = nullptr;
  PetController* controller = nullptr;
  PetObject* object = nullptr;
};

TEST_F(PetBattleObjectsTest, TheBossEventJumpsSideToSideThenTheFinisherBlastsAndTeleportsHome) {
  StageLogicController* stage = StageLogicController::instance();
  ASSERT_NE(stage, nullptr);
  PetHooks::Get().isBossDmgQTEUnlocked = [] { return true; };
  const bool wasBoss = stage->isBossBattle;
  stage->isBossBattle = true;
  const PetObject::Body& pet = object->Pet();
  const platform::Vector2 w = object->WidthBound();
  const platform::Vector2 h = object->HeightBound();
  auto left = [&] {
    const float x = At(pet).x;
    return x >= w.x - 1e-4f && x <= 0.6f * w.x + 1e-4f;
  };
  auto right = [&] {
    const float x = At(pet).x;
    return x >= 0.6f * w.y - 1e-4f && x <= w.y + 1e-4f;
  };
  auto inHeight = [&] { return At(pet).y >= h.x - 1e-4f && At(pet).y <= h.y + 1e-4f; };
  auto tap = [&] { controller->PetTapped(); };
  platform::Vector3 blowAt{};
  const std::vector<Row> rows = {
      {"resting before the event", nullptr, 0.1, PetAnimations::Idle, false, false,
       [&] { return AtHome(pet); }},
      {"the event begins: it teleports out and flies to the left",
       [&] {
         StageLogicHooks::Get().bossStarted();
         for (int i = 0; i < 60 * 8 && controller->currentPetState != PetState::BossQTE; ++i)
           engine.Step();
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
  for (int zip = 0; zip < 4; ++zip) {
    SCOPED_TRACE("zip " + std::to_string(zip));
    Seconds(0.25);
    const platform::Vector3 a = At(pet), b = At(dual);
    EXPECT_NEAR(b.x, -a.x, 1e-4f) << "across the boss from the visible pet";
    EXPECT_NEAR(b.y, a.y, 1e-4f);
    EXPECT_EQ(dual.clip.current(), PetAnimations::FinalBurstAttack);
    if (zip == 3) {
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
  const BurstRow burstRows[] = {{0.05, true, false}, {0.2, false, true}, {0.5, true, false}};
  object->DualBurstAttack();
  for (const BurstRow& row : burstRows) {
    SCOPED_TRACE(row.seconds);
    Seconds(row.seconds);
    EXPECT_EQ(dual.figure.Get()->gameObject()->activeSelf(), row.figureShown);
    EXPECT_EQ(Shown(dual.burst), row.blastShown);
  }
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
  qte->OnQTEReady.Invoke(QTEType::PetAttack);
  ASSERT_EQ(controller->currentPetState, PetState::MashQTE);
  Seconds(0.6);
  const platform::Vector3 high = At(pet);
  EXPECT_GT(high.y, pet.home.y + 1) << "the pet rises to charge";
  EXPECT_EQ(pet.clip.current(), PetAnimations::Idle);
  for (int i = 0; i < controller->mashQTENumTaps; ++i) player->PlayerTapDelegate.Invoke({0, 0, 0});
  ASSERT_TRUE(controller->mashQTEburstReady);
  EXPECT_TRUE(pet.isMoving) << "the charge's completion moves the pet";
  Seconds(0.2);
  EXPECT_EQ(pet.clip.current(), PetAnimations::FillOrb_CompleteStart);
  Seconds(0.2);
  EXPECT_EQ(pet.clip.current(), PetAnimations::FillOrb_Complete);
  EXPECT_FALSE(pet.isMoving);
  EXPECT_EQ(object->LitOrbs(), object->NumOrbs());
  object->PetFigureTapped();
  EXPECT_TRUE(object->IsCharged());
  Seconds(0.25);
  EXPECT_FALSE(pet.figure.Get()->gameObject()->activeSelf()) << "blown away with the burst";
  EXPECT_TRUE(Shown(pet.burst));
  EXPECT_TRUE(AtHome(pet)) << "and already home behind the blast";
  EXPECT_EQ(object->LitOrbs(), 0);
  Seconds(1.0);
  EXPECT_TRUE(pet.figure.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(pet.isMoving);
  EXPECT_TRUE(Shown(pet.trail)) << "the charged pet wears its trail";
  Seconds(0.5);
  EXPECT_EQ(pet.clip.current(), PetAnimations::Idle);
  EXPECT_FALSE(Shown(pet.burst));
  bonuses->RemoveBonus("PetBattleObjectsTest", true);
}

TEST_F(PetBattleObjectsTest, ATeleportPlaysOutAndInAndAReturnHomeWaitsForAMovingPet) {
  const PetObject::Body& pet = object->Pet();
  struct Case {
    const char* what;
    bool instantly;
    PetAnimations first;
  };
  const Case cases[] = {{"played at once", true, PetAnimations::TeleportOut},
                        {"queued after the idle round", false, PetAnimations::Idle}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    object->Teleport({1.5f, 2.5f}, c.instantly);
    EXPECT_TRUE(pet.isMoving);
    EXPECT_EQ(pet.clip.current(), c.first);
    object->ReturnHome(false);
    Seconds(0.3);
    EXPECT_NEAR(At(pet).x, 1.5f, 1e-4f) << "a return asked while moving is dropped";
    Seconds(0.3);
    EXPECT_FALSE(pet.isMoving);
    object->ReturnHome(false);
    EXPECT_TRUE(pet.isMoving) << "walking home";
    Seconds(0.4);
    EXPECT_TRUE(AtHome(pet));
    EXPECT_FALSE(pet.isMoving);
    EXPECT_EQ(pet.clip.current(), PetAnimations::Idle);
  }
  object->ReturnHome(false);
  EXPECT_FALSE(pet.isMoving) << "a pet at home ends its return at once";
  EXPECT_EQ(pet.clip.current(), PetAnimations::Idle);
}

}  // namespace
