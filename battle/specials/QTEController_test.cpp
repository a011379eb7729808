// The quick-time event scheduler on the manual clock: cooling down, ready, expiry, completion,
// talents that lock and unlock a type, and the computed cooldowns.
#include "battle/specials/QTEController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "player/bonus/BonusTestFixture.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"
#include "ui/OptionsController.h"
#include "ui/UiGameState.h"

namespace {

// Rows in the tests follow this column order. "Fairy,,,10,5,3,0" is a Fairy with no talent and no
// cooldown bonus, 10 s of cooldown, 5 s ready before it expires, 3 s active and no random spread.
constexpr const char* kHeader =
    "QTEType,TalentID,CooldownBonusType,CooldownTime,ExpireTime,ActiveTime,Randomness\n";

class QTEControllerTest : public bonus_test::BonusFixture {
 protected:
  void SetUp() override {
    BonusFixture::SetUp();
    QTEHooks& hooks = QTEHooks::Get();
    // Reads the list at call time, so a test may lock or unlock a talent halfway through. Changing
    // the list tells nobody; talentChanged has to be invoked afterwards.
    GameFacts::Get().isTalentUnlocked = [this](std::string_view talent) {
      return std::find(unlocked.begin(), unlocked.end(), talent) != unlocked.end();
    };
    // The event carries a std::string while the hook's handler takes a string_view, so a small
    // lambda sits between them. The view points into that lambda's argument and is valid only
    // during the call.
    hooks.connectSkillTreeSkillChanged = [this](std::function<void(std::string_view)> handler) {
      return talentChanged.Connect(
          [handler = std::move(handler)](std::string talent) { handler(talent); });
    };
    hooks.connectHelperQTEEnd = [this](std::function<void()> handler) {
      return helperEnd.Connect(std::move(handler));
    };
    hooks.numberOfReadyDaggers = [this] { return readyDaggers; };
    // A game controller runs the load chain.
    UiGameState::Get().gameControllerExists = [] { return true; };
    // The load chain is shared by the whole process, so it is restarted both before and after each
    // test.
    LoadChain::Restart();
  }
  void TearDown() override {
    LoadChain::Restart();
    // The multiplier is a static server value. One test sets it to 1.5, which would otherwise
    // stretch the dagger cooldown in later tests.
    ServerVarsModel::daggerCooldownAutoThrowMult = daggerMult_;
    hooks_.Restore();
    BonusFixture::TearDown();
  }

  // Writes the definitions, makes the model and the controller, and lets the game load.
  QTEController* Make(const std::string& rows, bool loadGame = true) {
    platform::FileSystem::CreateDirectory("gamedata");
    // The document must be on disk before the model is added, because QTEModel reads it in its
    // constructor.
    EXPECT_TRUE(platform::FileSystem::WriteAllText(InfoDocs::DownloadedPath("QTEInfo"),
                                                   ZVEncryption::SimpleEncrypt(kHeader + rows)));
    platform::GameObject* go = platform::GameObject::Create("QTE");
    go->AddComponent<QTEModel>();
    controller = go->AddComponent<QTEController>();
    // Both listeners are attached before the first frame and before GameLoaded, so the log holds
    // every announcement from the start.
    ready_ = controller->OnQTEReady.Connect([this](QTEType type) { log.push_back("ready " + Name(type)); });
    expired_ = controller->OnQTEExpired.Connect(
        [this](QTEType type) { log.push_back("expired " + Name(type)); });
    engine_.Step();
    // Cooldowns start with this step. Tests that only ask for durations pass false and so have no
    // timers running.
    if (loadGame) LoadChain::Raise(LoadStep::GameLoaded);
    return controller;
  }
  static std::string Name(QTEType type) { return std::string(EnumName(type)); }
  // Runs the clock on in frames of 0.1 s.
  void Run(double seconds) { engine_.RunFor(seconds, 0.1); }

  std::vector<std::string> unlocked;
  // What the numberOfReadyDaggers hook answers; it is read at each call, so a test can change it
  // between two questions.
  int readyDaggers = 0;
  platform::Event<std::string> talentChanged;
  platform::Event<> helperEnd;
  QTEController* controller = nullptr;
  std::vector<std::string> log;

 private:
  testing_support::HookSnapshot<QTEHooks, UiGameState, GameFacts> hooks_;
  // Copied when the fixture is constructed, before a test body can change the static value.
  float daggerMult_ = ServerVarsModel::daggerCooldownAutoThrowMult;
  platform::Connection ready_;
  platform::Connection expired_;
};

using Log = std::vector<std::string>;

// With a 10 s cooldown and 5 s to expire, Fairy is ready at about 10 s, expires at about 15 s and
// is ready again at about 25 s. The checks fall at 9.5, 10.5, 14.5, 15.5 and 25.7 s, clear of the
// exact moments because the clock moves in 0.1 s frames.
TEST_F(QTEControllerTest, ATypeCoolsDownTurnsReadyExpiresAndCoolsDownAgain) {
  Make("Fairy,,,10,5,3,0\n");
  EXPECT_TRUE(controller->IsCoolingDown(QTEType::Fairy));
  Run(9.5);
  EXPECT_EQ(log, Log{});
  Run(1.0);
  EXPECT_EQ(log, Log{"ready Fairy"});
  EXPECT_TRUE(controller->IsOpen(QTEType::Fairy));
  EXPECT_FALSE(controller->IsCoolingDown(QTEType::Fairy));
  Run(4.0);
  EXPECT_EQ(log, Log{"ready Fairy"});
  Run(1.0);
  EXPECT_EQ(log, (Log{"ready Fairy", "expired Fairy"}));
  EXPECT_FALSE(controller->IsOpen(QTEType::Fairy));
  EXPECT_TRUE(controller->IsCoolingDown(QTEType::Fairy));
  Run(10.2);
  EXPECT_EQ(log.back(), "ready Fairy");
}

// Twice the cooldown passes without the load step and nothing happens. The 10 s are then counted
// from GameLoaded, not from the creation of the controller.
TEST_F(QTEControllerTest, NothingIsScheduledBeforeTheGameHasLoaded) {
  Make("Fairy,,,10,5,3,0\n", false);
  Run(20);
  EXPECT_EQ(log, Log{});
  LoadChain::Raise(LoadStep::GameLoaded);
  Run(10.5);
  EXPECT_EQ(log, Log{"ready Fairy"});
}

TEST_F(QTEControllerTest, CompletingClosesTheEventOnceAndStartsTheNextCooldown) {
  Make("PetGold,,,10,5,0,0\n");
  Run(10.5);
  // A completed event is announced through OnQTEExpired as well, so listeners see one closing
  // signal however the event ended.
  controller->HandleQTEFinished(QTEType::PetGold);
  EXPECT_EQ(log, (Log{"ready PetGold", "expired PetGold"}));
  controller->HandleQTEFinished(QTEType::PetGold);  // already closed: nothing
  Run(6);                                            // the old expiry never fires
  EXPECT_EQ(log.size(), 2u);
  // The new cooldown began with the completion at 10.5 s, so the next ready is due at about 20.5
  // s. The clock now stands at 16.5 s, past the old expiry at 15 s, and goes on to 21 s.
  Run(4.5);
  EXPECT_EQ(log.back(), "ready PetGold");
}

// At 6 s the running cooldown has 4 s left. If the 1 s request replaced it, Fairy would be ready
// at 7 s; the log is still empty at 9 s and the event arrives at 10 s as first planned.
TEST_F(QTEControllerTest, ASecondScheduleLeavesTheRunningCooldownAlone) {
  Make("Fairy,,,10,5,0,0\n");
  Run(6);
  controller->ScheduleCooldown(QTEType::Fairy, 1);
  Run(3);
  EXPECT_EQ(log, Log{});
  Run(1.5);
  EXPECT_EQ(log, Log{"ready Fairy"});
}

TEST_F(QTEControllerTest, OverrideTimesAboveZeroReplaceTheComputedOnes) {
  Make("Fairy,,,10,5,0,0\n");
  // Cancelling comes first because scheduling over a running cooldown has no effect. The same
  // pairing is used for the expiry below.
  controller->CancelCooldown(QTEType::Fairy);
  controller->ScheduleCooldown(QTEType::Fairy, 2);
  Run(2.5);
  EXPECT_EQ(log, Log{"ready Fairy"});
  controller->CancelExpire(QTEType::Fairy);
  controller->ScheduleExpire(QTEType::Fairy, 1);
  Run(1.5);
  EXPECT_EQ(log.back(), "expired Fairy");
  // The expiry has already started a cooldown of its own, which must be cancelled before the next
  // request can count.
  controller->CancelCooldown(QTEType::Fairy);
  controller->ScheduleCooldown(QTEType::Fairy, 0);  // 0: the computed 10 s
  Run(9.5);
  EXPECT_EQ(log.size(), 2u);
}

// Ready at 10 s, the event would expire at 15 s. The refresh at 14.5 s moves that to 19.5 s, so it
// is still open at 18.5 s and has expired by 20 s.
TEST_F(QTEControllerTest, RefreshingTheExpiryRestartsItsFullTime) {
  Make("Helper,,,10,5,0,0\n");
  Run(10.5);
  Run(4);
  controller->RefreshExpire(QTEType::Helper);
  Run(4);
  EXPECT_EQ(log, Log{"ready Helper"});
  Run(1.5);
  EXPECT_EQ(log.back(), "expired Helper");
}

TEST_F(QTEControllerTest, TheHeroesEndingTheirOrbsExpiresTheHelperEvent) {
  Make("Helper,,,10,5,0,0\n");
  helperEnd.Invoke();  // not open yet: nothing
  EXPECT_EQ(log, Log{});
  Run(10.5);
  // The expiry is announced inside this call; the clock does not move between it and the check.
  helperEnd.Invoke();
  EXPECT_EQ(log, (Log{"ready Helper", "expired Helper"}));
}

// A listener may push a new cooldown while the ready event is still being delivered. The type is
// then open and cooling down at once, which the controller has to allow.
TEST_F(QTEControllerTest, RescheduleInsideReadyLeavesOneCooldownAfterTheExpiry) {
  Make("PetAttack,,,10,5,0,0\n");
  platform::Connection push = controller->OnQTEReady.Connect([this](QTEType type) {
    controller->RescheduleCooldown(type, 3);
  });
  Run(10.5);
  EXPECT_TRUE(controller->IsOpen(QTEType::PetAttack));
  EXPECT_TRUE(controller->IsCoolingDown(QTEType::PetAttack));
  // Without this the second ready would push yet another 3 s cooldown, and the log would keep
  // growing.
  push.Disconnect();
  Run(3);  // the pushed cooldown: ready again, while the first event is still open
  EXPECT_EQ(log, (Log{"ready PetAttack", "ready PetAttack"}));
  // The clock reaches 16 s. The event has expired at its first deadline of 15 s; had the second
  // ready at 13 s restarted the expiry, it would be open until 18 s.
  Run(2.5);
  EXPECT_EQ(log.back(), "expired PetAttack");
  EXPECT_TRUE(controller->IsCoolingDown(QTEType::PetAttack));
}

TEST_F(QTEControllerTest, TalentsUnlockAndLockTheirTypes) {
  Make("UltraDagger,UltraDagger,,10,5,0,0\nFairy,,,10,5,0,0\n");
  EXPECT_FALSE(controller->IsCoolingDown(QTEType::UltraDagger));
  // A talent that no row names maps to QTEType::None and must disturb nothing.
  talentChanged.Invoke("NotMapped");
  unlocked = {"UltraDagger"};
  talentChanged.Invoke("UltraDagger");
  EXPECT_TRUE(controller->IsCoolingDown(QTEType::UltraDagger));
  Run(10.5);
  ASSERT_TRUE(controller->IsOpen(QTEType::UltraDagger));
  unlocked.clear();
  // Locking closes the open event and announces it as expired, but unlike an ordinary expiry it
  // starts no new cooldown.
  talentChanged.Invoke("UltraDagger");
  EXPECT_FALSE(controller->IsOpen(QTEType::UltraDagger));
  EXPECT_FALSE(controller->IsCoolingDown(QTEType::UltraDagger));
  EXPECT_EQ(log.back(), "expired UltraDagger");
  Run(30);
  // Counts UltraDagger's own entries instead of the log's size, since Fairy keeps cycling and
  // logging during these 30 s.
  EXPECT_EQ(std::count(log.begin(), log.end(), "ready UltraDagger"), 1);
}

// Explicit times do not help a type that has no row: both requests are ignored. Its durations are
// 0, not the one-second minimum that applies to the cooldown of a defined type.
TEST_F(QTEControllerTest, ATypeWithoutADefinitionIsNeverScheduledAndHasNoDurations) {
  Make("Fairy,,,10,5,3,0\n");
  controller->ScheduleCooldown(QTEType::ClanShip, 1);
  controller->ScheduleExpire(QTEType::ClanShip, 1);
  EXPECT_FALSE(controller->IsCoolingDown(QTEType::ClanShip));
  EXPECT_FALSE(controller->IsOpen(QTEType::ClanShip));
  EXPECT_EQ(controller->GetCooldownDuration(QTEType::ClanShip), 0);
  EXPECT_EQ(controller->GetExpirationDuration(QTEType::ClanShip), 0);
  EXPECT_EQ(controller->GetActiveDuration(QTEType::ClanShip), 0);
  EXPECT_EQ(controller->GetExpirationDuration(QTEType::Fairy), 5);
  EXPECT_EQ(controller->GetActiveDuration(QTEType::Fairy), 3);
}

// A randomness of 0.5 spreads 60 s over 30 to 90 s. The many draws must stay inside that range and
// also come near both ends, so a spread that is too narrow fails as well.
TEST_F(QTEControllerTest, CooldownsSpreadByTheirRandomnessAndNeverFallBelowOneSecond) {
  MakeModel();
  Make("Fairy,,,60,5,0,0.5\nHelper,,,60,5,0,0\nClanShip,,ClanQTECooldown,60,5,0,0\n"
       "PetGold,,,0.5,5,0,0\n",
       false);
  float low = 1e9f, high = 0;
  for (int i = 0; i < 2000; ++i) {
    float c = controller->GetCooldownDuration(QTEType::Fairy);
    low = std::min(low, c);
    high = std::max(high, c);
  }
  EXPECT_GE(low, 30);
  EXPECT_LE(high, 90);
  EXPECT_LT(low, 35);
  EXPECT_GT(high, 85);
  EXPECT_FLOAT_EQ(controller->GetCooldownDuration(QTEType::Helper), 60);
  // The cooldown bonus is taken off in seconds: 60 - 20 = 40. The 500 below replaces the 20 and
  // would give -440, which is raised to 1, just as PetGold's 0.5 s is.
  BonusModel::instance()->ModifyBonus(BonusType::ClanQTECooldown, ZVDouble(20), "Test");
  EXPECT_FLOAT_EQ(controller->GetCooldownDuration(QTEType::ClanShip), 40);
  BonusModel::instance()->ModifyBonus(BonusType::ClanQTECooldown, ZVDouble(500), "Test");
  EXPECT_FLOAT_EQ(controller->GetCooldownDuration(QTEType::ClanShip), 1);
  EXPECT_FLOAT_EQ(controller->GetCooldownDuration(QTEType::PetGold), 1);
}

// The multiplier applies when at least one whole dagger is owned and the ready ones are no fewer
// than the owned: 10 s becomes 15 s. A count of 0.9 is no whole dagger, so four ready ones change
// nothing.
TEST_F(QTEControllerTest, TheUltraDaggerCooldownGrowsOnlyWhenEveryDaggerIsReady) {
  BonusModel* bonuses = MakeModel();
  unlocked = {"UltraDagger"};
  Make("UltraDagger,UltraDagger,,10,5,0,0\n", false);
  ServerVarsModel::daggerCooldownAutoThrowMult = 1.5f;
  struct Case {
    const char* name;
    double count;
    int ready;
    float cooldown;
  };
  const std::vector<Case> cases = {
      {"no daggers", 0, 0, 10},        {"no daggers, some ready", 0, 3, 10},
      {"two, one ready", 2, 1, 10},    {"two, both ready", 2, 2, 15},
      {"two, more ready", 2, 5, 15},   {"a fraction below one", 0.9, 4, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same source name makes each value replace the last. If they added up, "two, both ready"
    // would own four daggers with two ready and stay at 10 s.
    bonuses->ModifyBonus(BonusType::UltraDaggerCount, ZVDouble(c.count), "Test");
    readyDaggers = c.ready;
    EXPECT_FLOAT_EQ(controller->GetCooldownDuration(QTEType::UltraDagger), c.cooldown);
  }
}

TEST_F(QTEControllerTest, AutomaticCompletionNeedsTheOptionAndItsUnlockingBonus) {
  BonusModel* bonuses = MakeModel();
  auto* options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
  struct Case {
    AutoQTEEvent event;
    // A pointer to member lets each row name the option flag it switches, so one loop covers all
    // the events.
    bool OptionsController::*option;
    BonusType bonus;
  };
  const std::vector<Case> cases = {
      {AutoQTEEvent::ClanShip, &OptionsController::autoClanPlayerQTE,
       BonusType::AutoActivateWarlordQTE},
      {AutoQTEEvent::HelperOrbs, &OptionsController::autoHelperOrbQTE,
       BonusType::AutoActivateWarlordQTE},
      {AutoQTEEvent::PetGold, &OptionsController::autoPetGoldQTE,
       BonusType::AutoActivatePetGoldQTE},
      {AutoQTEEvent::PetBossEvent, &OptionsController::autoPetFlashZipQTE,
       BonusType::AutoActivatePetBossQTE},
      {AutoQTEEvent::ForbiddenContract, &OptionsController::autoActivateForbiddenContractQTE,
       BonusType::AutoActivateForbiddenContractQTE},
      {AutoQTEEvent::RoyalContract, &OptionsController::autoActivateRoyalContractQTE,
       BonusType::AutoActivateRoyalContractQTE},
      {AutoQTEEvent::TwilightFairy, &OptionsController::autoTapTwilightFairyQTE,
       BonusType::AutoActivateTwilightFairyQTE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.event));
    options->*c.option = true;
    EXPECT_FALSE(QTEController::IsAutoCompleteOn(c.event));  // the bonus is still neutral
    bonuses->ModifyBonus(c.bonus, ZVDouble(1), "Test.Auto");
    EXPECT_TRUE(QTEController::IsAutoCompleteOn(c.event));
    options->*c.option = false;
    EXPECT_FALSE(QTEController::IsAutoCompleteOn(c.event));
    // ClanShip and HelperOrbs share one bonus. Left in place, it would break the next case's check
    // that the option alone is not enough.
    bonuses->RemoveBonus("Test.Auto");
  }
}

}  // namespace
