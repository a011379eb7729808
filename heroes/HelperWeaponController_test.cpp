// Weapons waiting to be collected: the test-only queue, collecting and the save.
#include "heroes/HelperTestFixture.h"
#include "heroes/HelperWeaponController.h"

namespace {

using heroes_test::HelperFixture;

// Adds a controller to the roster fixture. It is created after the base set-up and destroyed
// before the base tear-down, so the roster is there for its whole life.
class HelperWeaponControllerTest : public HelperFixture {
 protected:
  void SetUp() override {
    HelperFixture::SetUp();
    controller = platform::GameObject::Create("HelperWeaponController")->AddComponent<HelperWeaponController>();
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(controller->gameObject());
    HelperWeaponController::testHooksEnabled = savedHooks_;
    HelperFixture::TearDown();
  }
  HelperWeaponController* controller = nullptr;

 private:
  // Read when the fixture is constructed, before a test body changes the static flag, so TearDown
  // can restore it for the next test.
  bool savedHooks_ = HelperWeaponController::testHooksEnabled;
};

TEST_F(HelperWeaponControllerTest, TheTestQueueActsOnlyWhereTestHooksAreOn) {
  HelperWeaponController::testHooksEnabled = false;
  controller->TestGetWeaponFromServer();
  // With the hooks off the call must leave the queue empty and log why.
  EXPECT_EQ(controller->GetWeaponsToCollectCount(), 0);
  EXPECT_TRUE(log_.Contains("TestGetWeaponFromServer is for test builds only"));
  HelperWeaponController::testHooksEnabled = true;
  controller->TestGetWeaponFromServer();
  EXPECT_EQ(controller->weaponsToCollect,
            (std::vector<HelperID>{HelperID::H01, HelperID::H02, HelperID::H03, HelperID::H01}));
}

TEST_F(HelperWeaponControllerTest, CollectingRemovesOneEntryAndRaisesTheWeaponLevelOnce) {
  HelperWeaponController::testHooksEnabled = true;
  controller->TestGetWeaponFromServer();
  std::vector<int> counts;
  // Connected after the queue is filled, so the four additions are not among the recorded counts.
  auto connection = controller->weaponsToCollectCountChangedDelegate.Connect([&](int n) { counts.push_back(n); });
  controller->CollectWeapon(HelperID::H01);
  controller->CollectWeapon(HelperID::H01);
  EXPECT_EQ(roster->GetHelperWeaponLevel(HelperID::H01), 2);
  // Four entries wait at first, H01 twice, and each collection removes one: 3, then 2.
  EXPECT_EQ(counts, (std::vector<int>{3, 2}));
  controller->CollectWeapon(HelperID::H09);  // not waiting: nothing changes
  EXPECT_EQ(roster->GetHelperWeaponLevel(HelperID::H09), 0);
  EXPECT_TRUE(log_.Contains("Helper Weapon H09 is not it weaponsToCollect!"));
  // H02 and H03 are still waiting. The count is checked without stepping the engine, so the
  // fixture's reward hook has to run the callbacks at once.
  controller->CollectAllWeapons();
  EXPECT_EQ(controller->GetWeaponsToCollectCount(), 0);
  // Two levels for H01 and one each for H02 and H03.
  EXPECT_EQ(roster->GetTotalHelperWeaponLevels(), 4);
}

TEST_F(HelperWeaponControllerTest, TheListsSurviveTheSaveAndUnreadableIdsAreDropped) {
  controller->AddHelperToHelperWeaponsToCollect(HelperID::H05);
  controller->AddWeaponToNewlyCollectedWeapons(HelperID::H07);
  SaveDict<ISavableGlobal> saved;
  controller->SaveToSaveDict(saved);
  // An unknown name beside a good one: loading must drop it and keep H05.
  saved["weaponsToCollect"].push_back("NoHero");
  controller->LoadFromSaveDict(saved);
  EXPECT_EQ(controller->weaponsToCollect, std::vector<HelperID>{HelperID::H05});
  EXPECT_TRUE(controller->isHelperWeaponNewlyCollected(HelperID::H07));
  // H05 was only waiting, so the two lists must not be mixed up by the save.
  EXPECT_FALSE(controller->isHelperWeaponNewlyCollected(HelperID::H05));
}

}  // namespace
