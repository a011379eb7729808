/*
 * Feeds server replies and saves to a live component and checks that active groups are replaced
 * each time while lifetime groups accumulate.
 */
#include "server/TestGroupModel.h"

#include <gtest/gtest.h>

#include "foundation/SaveDict.h"
#include "platform/core/GameObject.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

namespace {

class TestGroupModelTest : public testing::Test {
 protected:
  void SetUp() override {
    model_ = platform::GameObject::Create("TestGroupModel")->AddComponent<TestGroupModel>();
  }
  static platform::Json Reply(const char* text) { return platform::Json::parse(text); }

  // Fixture members are constructed before SetUp runs, so the engine exists by the time the
  // component is created.
  testing_support::HeadlessEngine engine_;
  testing_support::LogCapture log_;
  TestGroupModel* model_ = nullptr;
};

TEST_F(TestGroupModelTest, ActiveGroupsFollowEachReplyWhileLifetimeGroupsOnlyGrow) {
  EXPECT_FALSE(model_->IsInDiamondVault());
  // The number and the null are skipped without dropping the text beside them, which leaves one
  // active group.
  model_->UpdateDataFromDict(Reply(R"({"active_ab_tests":["diamondVaultActive",3,null]})"));
  EXPECT_TRUE(model_->IsInDiamondVault());
  EXPECT_FALSE(model_->IsInLowAchievementDiamonds());
  EXPECT_EQ(model_->activeGroups().size(), 1u);

  model_->SyncToServer(Reply(R"({"active_ab_tests":["achievementDiamondsLow"]})"));
  EXPECT_FALSE(model_->IsInDiamondVault());
  EXPECT_TRUE(model_->IsInLowAchievementDiamonds());

  model_->LoadFromServer(Reply(R"({"other":1})"));
  EXPECT_TRUE(model_->activeGroups().empty());
  // A bare string is not taken as a list of one, so the group stays inactive.
  model_->UpdateDataFromDict(Reply(R"({"active_ab_tests":"diamondVaultActive"})"));
  EXPECT_TRUE(model_->activeGroups().empty());

  SaveDict<ISavableGlobal> saved;
  model_->SaveToSaveDict(saved);
  // Both groups are saved although none is active by now. The set sorts them, so the order is by
  // name and not by arrival.
  EXPECT_EQ(saved.AsJson().dump(),
            R"({"lifetimeGroups":["achievementDiamondsLow","diamondVaultActive"]})");
  platform::Json server = platform::Json::object();
  model_->SaveToServer(server);
  EXPECT_TRUE(server.empty());
}

TEST_F(TestGroupModelTest, LoadingAddsToLifetimeGroupsOnce) {
  model_->UpdateDataFromDict(Reply(R"({"active_ab_tests":["a"]})"));
  // "b" is stored twice and 7 is not a text; with "a" already known, the result is just a and b.
  SaveDict<ISavableGlobal> stored(Reply(R"({"lifetimeGroups":["b","b",7,"a"]})"));
  model_->LoadFromSaveDict(stored);
  EXPECT_EQ(model_->lifetime(), (std::set<std::string>{"a", "b"}));
  // An empty save adds nothing and, just as important, removes nothing.
  SaveDict<ISavableGlobal> empty;
  model_->LoadFromSaveDict(empty);
  EXPECT_EQ(model_->lifetime().size(), 2u);
  EXPECT_EQ(TestGroupModel::instance(), model_);
}

}  // namespace
