// The controller's batches and collect: equips of one slot folded into one action, toggles that
// cancel, the lock cap, salvage pay, a batch that is not heard kept and sent again, a refused
// one answered by the server's list, and a collect's counts.
#include "equipment/EquipmentController.h"

#include <gtest/gtest.h>

#include "equipment/EquipmentHooks.h"
#include "equipment/EquipmentTestFixture.h"
#include "player/model/PlayerModel.h"
#include "testing/HookSnapshot.h"

namespace {

using equipment_test::ItemDict;
using equipment_test::Json;

class EquipmentControllerTest : public equipment_test::EquipmentFixture {
 protected:
  void SetUp() override {
    EquipmentFixture::SetUp();
    worn = Own("Weapon_Basic", 1, 10, Json::object());
    a = Own("Weapon_Bat", 2, 10, Json::object());
    b = Own("Weapon_Club", 3, 10, Json::object());
    hat = Own("Hat_Cap", 4, 10, Json::object());
    model->Equip(worn);
  }
  EquipmentInfo* worn = nullptr;
  EquipmentInfo* a = nullptr;
  EquipmentInfo* b = nullptr;
  EquipmentInfo* hat = nullptr;
};

TEST_F(EquipmentControllerTest, QueuedChangesFoldIntoOneBatchEquipsFirst) {
  const struct {
    const char* name;
    std::function<void()> act;
    Json actions;
  } cases[] = {
      {"two equips of one slot",
       [this] {
         controller->EquipEquipment(a);
         controller->EquipEquipment(b);
       },
       Json::array({{{"equip", {{"slot_to_equip", 3}, {"slot_to_un_equip", 1}}}}})},
      {"back to where it started",
       [this] {
         controller->EquipEquipment(a);
         controller->EquipEquipment(worn);
       },
       Json::array()},
      {"an empty slot", [this] { controller->EquipEquipment(hat); },
       Json::array({{{"equip", {{"slot_to_equip", 4}}}}})},
      {"a lock toggled back",
       [this] {
         controller->ToggleLockEquipment(a);
         controller->ToggleLockEquipment(a);
       },
       Json::array()},
      {"a salvage, a lock and an equip",
       [this] {
         controller->FeedEquipment(b);
         controller->ToggleLockEquipment(hat);
         controller->EquipEquipment(a);
       },
       Json::array({{{"equip", {{"slot_to_equip", 2}, {"slot_to_un_equip", 1}}}},
                    {{"lock", {{"slot", 4}, {"value", true}}}},
                    {{"salvage", {{"slot", 3}}}}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.act();
    EXPECT_EQ(controller->BuildBatchActions(), c.actions);
  }
}

TEST_F(EquipmentControllerTest, TheBatchGoesOnceTheQuietIntervalHasPassed) {
  ServerVarsModel::equipmentBatchingCallInterval = 3;
  controller->EquipEquipment(a);
  engine_.RunFor(2);
  controller->ToggleLockEquipment(hat);  // re-arms the timer
  engine_.RunFor(2);
  EXPECT_TRUE(transport->requests.empty());
  engine_.RunFor(1.5);
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_NE(LastUrl().find("/equipment/batch_actions"), std::string::npos);
  EXPECT_EQ(LastBody()["actions"].size(), 2u);
}

TEST_F(EquipmentControllerTest, ABatchNotHeardIsSentAgainAndARefusedOneReloadsTheList) {
  ServerVarsModel::equipmentBatchingCallInterval = 1;
  controller->FeedEquipment(a);
  controller->EquipmentBatchRequest();
  ASSERT_EQ(transport->requests.size(), 1u);
  // While it is in flight a new change waits for its reply.
  controller->ToggleLockEquipment(hat);
  transport->FailAll();
  engine_.RunFor(1.5);
  ASSERT_EQ(transport->requests.size(), 2u);
  const Json again = LastBody()["actions"];
  ASSERT_EQ(again.size(), 2u) << again.dump();
  EXPECT_EQ(again[1], Json({{"salvage", {{"slot", 2}}}}));
  // A refusal: the server's list is the truth; nothing is queued again.
  transport->AnswerAll({409, "Conflict", R"({"_error":{"http_code":409,"message":"no"}})"});
  EXPECT_FALSE(controller->IsThereAnythingOnBatchQueue());
  ASSERT_EQ(transport->requests.size(), 3u);
  EXPECT_NE(LastUrl().find("/equipment/list"), std::string::npos);
}

TEST_F(EquipmentControllerTest, TheLockCapRefusesOnlyNewLocks) {
  ServerVarsModel::maxLockableSlots = 1;
  controller->ToggleLockEquipment(a);
  controller->ToggleLockEquipment(b);
  EXPECT_TRUE(a->Locked);
  EXPECT_FALSE(b->Locked);
  controller->ToggleLockEquipment(a);
  EXPECT_FALSE(a->Locked);
}

TEST_F(EquipmentControllerTest, SalvageSkipsWornAndLockedItemsAndPaysAtOnce) {
  a->Locked = true;
  const int before = player->wallet().GetDiamondsReceived();
  const int pays = b->GetDiamondsForFeeding();  // b goes with its salvage
  controller->FeedMultipleEquipment({worn, a});
  EXPECT_FALSE(controller->IsThereAnythingOnBatchQueue());
  EXPECT_EQ(model->GetBackpackCount(), 4);
  controller->FeedMultipleEquipment({worn, b});
  EXPECT_EQ(model->GetBackpackCount(), 3);
  EXPECT_EQ(player->wallet().GetDiamondsReceived(), before + pays);
}

// The collect reports the count it took before asking, then what the server salvaged once more.
TEST_F(EquipmentControllerTest, ACollectCountsItsDropsThenTheServersSalvagesAgain) {
  std::vector<int> collected;
  auto counts =
      controller->EquipmentCollectedDelegate.Connect([&](int n) { collected.push_back(n); });
  const Json reward = Json::array({ItemDict("Suit_Casual", 10, 20), ItemDict("Aura_Bats", 11, 20)});
  ServerResponse reply(Json{{"did_collect", true},
                            {"reward", reward},
                            {"number_equipments_salvaged", 3},
                            {"slots_deleted", Json::array({2})}});
  controller->CollectEquipmentCallback(reply, 5);
  EXPECT_EQ(collected, (std::vector<int>{5, 3}));
  EXPECT_EQ(model->GetBackpackCount(), 5);
  EXPECT_EQ(model->GetBackpackInfoFromUniqueID(2), nullptr);
  EXPECT_TRUE(model->GetBackpackInfoFromUniqueID(10)->IsNew);
  EXPECT_TRUE(model->OwnedLookID(EquipmentID::Aura_Bats));
  EXPECT_EQ(model->totalCollected, 5);
  // "Already collected" still reports the count taken, but adds nothing to the own total.
  controller->CollectEquipmentCallback(ServerResponse(Json{{"did_collect", false}}), 2);
  EXPECT_EQ(collected, (std::vector<int>{5, 3, 2}));
  EXPECT_EQ(model->totalCollected, 5);
}

TEST_F(EquipmentControllerTest, ACollectWithChangesQueuedSendsTheBatchFirst) {
  controller->EquipEquipment(a);
  controller->CollectEquipment();
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_NE(LastUrl().find("/equipment/batch_actions"), std::string::npos);
  engine_.RunFor(0.6);
  ASSERT_EQ(transport->requests.size(), 2u);
  EXPECT_NE(LastUrl().find("/equipment/collect"), std::string::npos);
}

TEST_F(EquipmentControllerTest, ALevelSumMismatchReloadsTheListOnlyWhileNothingWaits) {
  model->SyncToServer({{"equipment_sync_sum", model->GetEquipmentLevelSum()}});
  EXPECT_TRUE(transport->requests.empty());
  model->SyncToServer({{"equipment_sync_sum", 999}});
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_NE(LastUrl().find("/equipment/list"), std::string::npos);
  // A queued change explains a difference by itself.
  controller->ToggleLockEquipment(a);
  model->SyncToServer({{"equipment_sync_sum", 998}});
  EXPECT_EQ(transport->requests.size(), 1u);
}

// A challenge run just joined puts on, at each load of the server's list, the items of its own
// list that the backpack holds (a later one of a slot over an earlier one) and queues them; a
// load that joined nothing leaves the worn items as the server sent them.
TEST_F(EquipmentControllerTest, AJoinedChallengeRunPutsOnItsListAtEveryServerLoad) {
  testing_support::HookSnapshot<EquipmentHooks> hooks;
  EquipmentHooks::Get().challengeAutoEquipList = [] {
    return std::vector<EquipmentID>{EquipmentID::Weapon_Bat, EquipmentID::Hat_Cap};
  };
  const Json list = Json::array({ItemDict("Weapon_Basic", 11, 5, Json::object(), true),
                                 ItemDict("Weapon_Bat", 12, 10, Json::object()),
                                 ItemDict("Weapon_Bat", 13, 20, Json::object()),
                                 ItemDict("Hat_Cap", 14, 10, Json::object()),
                                 ItemDict("Suit_ArmorGreen", 15, 10, Json::object())});
  const struct {
    const char* name;
    bool joined;
    long long weapon, hat;  // the unique ids worn after the load; -1 for none
    Json actions;
  } cases[] = {
      {"joined", true, 13, 14,
       Json::array({{{"equip", {{"slot_to_equip", 13}, {"slot_to_un_equip", 11}}}},
                    {{"equip", {{"slot_to_equip", 14}}}}})},
      {"not joined", false, 11, -1, Json::array()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    EquipmentHooks::Get().isChallengeJoin = [&c] { return c.joined; };
    model->GameLoadedHandler();
    for (int load = 0; load < 2; ++load) {
      SCOPED_TRACE("load " + std::to_string(load + 1));
      model->LoadFromServer({{"equipment_list", list}});
      const EquipmentInfo* weapon = model->GetEquippedInfo(EquipmentCategory::Weapon);
      const EquipmentInfo* hat = model->GetEquippedInfo(EquipmentCategory::Hat);
      EXPECT_EQ(weapon ? weapon->UniqueID : -1, c.weapon);
      EXPECT_EQ(hat ? hat->UniqueID : -1, c.hat);
      EXPECT_EQ(model->GetEquippedInfo(EquipmentCategory::Suit), nullptr);
    }
    EXPECT_EQ(controller->BuildBatchActions(), c.actions);
  }
}

// A challenge run's own item enters the backpack new and unlocked at its level and slot, counted
// as collected once, its look owned and a tournament's reward; an unknown id or a slot held
// already adds nothing.
TEST_F(EquipmentControllerTest, ATournamentItemIsAddedNewUnlockedAndCountedOnce) {
  std::vector<int> collected;
  std::vector<std::string> sources;
  auto counts =
      controller->EquipmentCollectedDelegate.Connect([&](int n) { collected.push_back(n); });
  auto rewarded = model->EquipmentRewardedDelegate.Connect(
      [&](EquipmentInfo*, const std::string& source) { sources.push_back(source); });
  const int before = model->GetBackpackCount();
  model->AddTournamentEquipment(EquipmentID::Aura_Bats, 12.5, 40);
  const EquipmentInfo* item = model->GetBackpackInfoFromUniqueID(40);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ID, EquipmentID::Aura_Bats);
  EXPECT_DOUBLE_EQ(item->Level, 12.5);
  EXPECT_TRUE(item->IsNew);
  EXPECT_FALSE(item->Locked);
  EXPECT_EQ(item->OldSlotID, -1);
  EXPECT_TRUE(model->OwnedLookID(EquipmentID::Aura_Bats));
  model->AddTournamentEquipment(EquipmentID::Hat_Cap, 3, 40);
  model->AddTournamentEquipment(EquipmentID::None, 3, 41);
  EXPECT_EQ(model->GetBackpackCount(), before + 1);
  EXPECT_EQ(collected, std::vector<int>{1});
  EXPECT_EQ(sources, std::vector<std::string>{"Tournaments"});
}

}  // namespace
