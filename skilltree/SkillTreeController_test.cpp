// The controller's own answers: the loadout slots with and without VIP status, and the branch
// colours the views use.
#include "skilltree/SkillTreeController.h"

#include <gtest/gtest.h>

#include "skilltree/SkillTreeTestFixture.h"

namespace {

using skilltree_test::SkillTreeFixture;

// The slot counts are static server variables, so they are remembered before each test and
// restored after it. Each test gets a fresh controller on its own object.
class SkillTreeControllerTest : public SkillTreeFixture {
 protected:
  void SetUp() override {
    SkillTreeFixture::SetUp();
    slots_ = ServerVarsModel::SkillTreeLoadoutSlots;
    vipSlots_ = ServerVarsModel::vipStatusMaxLoadoutSlotsAdditive;
    controller =
        platform::GameObject::Create("SkillTreeController")->AddComponent<SkillTreeController>();
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(controller->gameObject());
    ServerVarsModel::SkillTreeLoadoutSlots = slots_;
    ServerVarsModel::vipStatusMaxLoadoutSlotsAdditive = vipSlots_;
    SkillTreeFixture::TearDown();
  }
  SkillTreeController* controller = nullptr;

 private:
  int slots_ = 0;
  int vipSlots_ = 0;
};

TEST_F(SkillTreeControllerTest, VipStatusAddsLoadoutSlotsFromTheNextRefresh) {
  ServerVarsModel::SkillTreeLoadoutSlots = 3;
  ServerVarsModel::vipStatusMaxLoadoutSlotsAdditive = 2;
  // Captures the flag by reference, so changing `vip` below changes what the hook answers without
  // filling the slot again.
  bool vip = true;
  SlotFill status =
      FillSlot(&SkillTreeHooks::isExtraSkillTreeLoadoutSlotsUnlocked, [&vip] { return vip; });
  // The status already holds, but the count reads the stored bonus, which only a refresh writes.
  // After it the count is 3 + 2 = 5.
  EXPECT_EQ(SkillTreeController::GetMaxNumberOfLoadoutSlots(), 3);
  controller->RefreshVIPMaxLoadouts();
  EXPECT_EQ(SkillTreeController::GetMaxNumberOfLoadoutSlots(), 5);
  vip = false;
  EXPECT_EQ(SkillTreeController::GetMaxNumberOfLoadoutSlots(), 5) << "until the next refresh";
  controller->RefreshVIPMaxLoadouts();
  EXPECT_EQ(SkillTreeController::GetMaxNumberOfLoadoutSlots(), 3);
}

TEST_F(SkillTreeControllerTest, BranchColours) {
  // Red has no tint of its own, so it comes out white and blue is 1 as well.
  const platform::Color red =
      SkillTreeController::GetColor(SkillTreeBranchType::BranchRed, false, 1);
  EXPECT_FLOAT_EQ(red.r, 1);
  EXPECT_FLOAT_EQ(red.b, 1);
  const platform::Color dim =
      SkillTreeController::GetColor(SkillTreeBranchType::BranchRed, true, 0.8f);
  // White's green dims from 1 to 0.8. Alpha is the 0.8 passed in; had dimming touched it too, it
  // would be 0.64.
  EXPECT_FLOAT_EQ(dim.g, 0.8f);
  EXPECT_FLOAT_EQ(dim.a, 0.8f);
  EXPECT_EQ(SkillTreeController::GetColorHex(SkillTreeBranchType::BranchBlue), "<color=#52b8f0>");
  EXPECT_EQ(SkillTreeController::GetColorHex(SkillTreeBranchType::BranchPurple), "<color=#9E36FF>");
}

}  // namespace
