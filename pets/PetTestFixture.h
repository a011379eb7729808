/*
 * Gives each test a new pet model on top of the player fixture, with the clock held at a set
 * moment and the reward animation replaced by a counter. SetUp loads an empty save to get a new
 * game; TearDown destroys the objects first, then puts back the clock, the server variables and
 * the hooks, and ends with the base fixture.
 */
#pragma once
// The pet model on the built-in documents, with the bonus engine and the player model, on a
// game clock the test sets. Also the debug operations the egg timer has for tests only.
#include <gtest/gtest.h>

#include <optional>

#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/UtcClockTestSupport.h"
#include "foundation/ZVTime.h"
#include "pets/PetController.h"
#include "pets/PetHooks.h"
#include "pets/PetModel.h"
#include "player/model/PlayerModelTestFixture.h"
#include "rewards/RewardHooks.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"

namespace pet_test {

// Debug operations without callers in the game.
inline void Test_SetSetLastEggCollectionTime(PetModel& model, const DateTime& time) {
  model.lastEggCollectionTime = time;
}
inline void TEST_CollectPets(PetModel& model) {
  model.SetNumberOfEggs(0);
  model.lastEggCollectionTime = ZVTime::currentTimeUTC();
}

class PetFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // The clock is set before the model exists, so a time the model reads while it wakes is
    // already the test's.
    clock_.emplace(DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc));
    // Counts the records and calls onEnd at once, so code that waits for the animation goes on
    // within the same call.
    RewardHooks::Get().queueMultiRewardAnimation =
        [this](RewardAnimationInfoList records, const std::string&, std::function<void()> onEnd) {
          revealed += static_cast<int>(records.size());
          if (onEnd) onEnd();
        };
    model = platform::GameObject::Create("PetModel")->AddComponent<PetModel>();
    SaveDict<ISavableGlobal> newGame;
    model->LoadFromSaveDict(newGame);
  }
  void TearDown() override {
    // Null unless a test made a controller; this fixture does not create one.
    if (controller) platform::GameObject::DestroyImmediate(controller->gameObject());
    if (model) platform::GameObject::DestroyImmediate(model->gameObject());
    clock_.reset();
    vars_.Restore();
    hooks_.Restore();
    PlayerFixture::TearDown();
  }
  void SetNow(const DateTime& now) { clock_->Set(now); }
  DateTime Now() const { return clock_->Now(); }
  void AdvanceHours(double hours) { clock_->AdvanceHours(hours); }
  // Dereferences without a check, so the id must be one the model has an entry for.
  PetInfo& Pet(PetID id) { return *model->GetPetInfo(id); }

  PetModel* model = nullptr;
  PetController* controller = nullptr;
  int revealed = 0;

 private:
  // The server variables these tests change.
  testing_support::ValueSnapshot vars_{ServerVarsModel::petXpRequiredToLevel,
                                       ServerVarsModel::petPassiveLevelGap,
                                       ServerVarsModel::petImprovementLevelDelta,
                                       ServerVarsModel::hoursToCollectEgg,
                                       ServerVarsModel::petTapAmount,
                                       ServerVarsModel::twoPetsTotalPetsRequired,
                                       ServerVarsModel::petQuestDiamondCostPerQuestReroll};
  std::optional<testing_support::ManualUtcClock> clock_;
  testing_support::HookSnapshot<RewardHooks, PetHooks, PlayerControllerHooks> hooks_;
};

}  // namespace pet_test
