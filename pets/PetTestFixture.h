#pragma once
// The pet model on the built-in documents, with the bonus engine and the player model, on a
// game clock the test sets. Also the debug operations the egg timer has for tests only.
#include <gtest/gtest.h>

#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/ZVTime.h"
#include "pets/PetController.h"
#include "pets/PetHooks.h"
#include "pets/PetModel.h"
#include "player/model/PlayerModelTestFixture.h"
#include "rewards/RewardHooks.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"

namespace pet_test {

inline std::int64_t g_ticks = 0;
inline std::int64_t TestClock() {
  return g_ticks;
}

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
    serverOffset_ = ZVTime::serverOffset;
    ZVTime::serverOffset = TimeSpan();
    SetNow(DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc));
    DateTime::SetUtcClockForTesting(TestClock);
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
    if (controller) platform::GameObject::DestroyImmediate(controller->gameObject());
    if (model) platform::GameObject::DestroyImmediate(model->gameObject());
    DateTime::SetUtcClockForTesting(nullptr);
    ZVTime::serverOffset = serverOffset_;
    vars_.Restore();
    hooks_.Restore();
    PlayerFixture::TearDown();
  }
  void SetNow(const DateTime& now) { g_ticks = now.Ticks(); }
  DateTime Now() const { return DateTime(g_ticks, DateTimeKind::Utc); }
  void AdvanceHours(double hours) { SetNow(Now().AddHours(hours)); }
  PetInfo& Pet(PetID id) { return *model->GetPetInfo(id); }

  PetModel* model = nullptr;
  PetController* controller = nullptr;
  int revealed = 0;

 private:
  // The server variables these tests change.
  struct Vars {
    int xpPerLevel = ServerVarsModel::petXpRequiredToLevel;
    int passiveGap = ServerVarsModel::petPassiveLevelGap;
    int improvementDelta = ServerVarsModel::petImprovementLevelDelta;
    float eggHours = ServerVarsModel::hoursToCollectEgg;
    int tapAmount = ServerVarsModel::petTapAmount;
    int twoPets = ServerVarsModel::twoPetsTotalPetsRequired;
    int rerollBase = ServerVarsModel::petQuestDiamondCostPerQuestReroll;
    void Restore() const {
      ServerVarsModel::petXpRequiredToLevel = xpPerLevel;
      ServerVarsModel::petPassiveLevelGap = passiveGap;
      ServerVarsModel::petImprovementLevelDelta = improvementDelta;
      ServerVarsModel::hoursToCollectEgg = eggHours;
      ServerVarsModel::petTapAmount = tapAmount;
      ServerVarsModel::twoPetsTotalPetsRequired = twoPets;
      ServerVarsModel::petQuestDiamondCostPerQuestReroll = rerollBase;
    }
  } vars_;
  TimeSpan serverOffset_;
  testing_support::HookSnapshot<RewardHooks, PetHooks, PlayerControllerHooks> hooks_;
};

}  // namespace pet_test
