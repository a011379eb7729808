// The fairies in the loaded play scene: the fairy event brings a fairy (and the twilight
// fairies follow the fairies' own event), a tapped fairy is counted by the bonus engine's tap
// event and its chest pays coins when it lands, the settings panel's video option is the
// controller's, and a video fairy with a fake ad service asks the server for its diamonds once
// the video was watched.
#include <gtest/gtest.h>

#include <memory>

#include "battle/specials/QTEController.h"
#include "fairies/FairyController.h"
#include "fairies/FairyScript.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/SaveDict.h"
#include "platform/services/FakeRewardedAds.h"
#include "platform/services/Services.h"
#include "player/bonus/BonusHooks.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "skills/talents/TalentHooks.h"
#include "startup/StartupTestSupport.h"
#include "ui/GameSettingsHooks.h"

namespace {

class FairiesWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    auto service = std::make_unique<platform::FakeRewardedAds>();
    ads = service.get();
    platform::Services::Install(std::move(service));
    ASSERT_TRUE(LoadRealScenes());
    fairies = FairyController::instance();
    ASSERT_NE(fairies, nullptr);
  }

  platform::FakeRewardedAds* ads = nullptr;
  FairyController* fairies = nullptr;
};

TEST_F(FairiesWiringTest, TheFairyEventBringsAFairyAndTheTwilightFairiesFollowIt) {
  PlayerModel* player = PlayerModel::instance();
  QTEController* qte = QTEController::instance();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(qte, nullptr);
  int followed = 0;
  platform::Connection follow = TalentHooks::Get().connectFairyQTEReady([&] { ++followed; });
  const size_t before = fairies->fairyScripts.size();
  qte->OnQTEReady.Invoke(QTEType::Fairy);
  if (player->GetMaxStageReached() < ServerVarsModel::fairyStartStage) {
    EXPECT_EQ(fairies->fairyScripts.size(), before) << "no fairies below the start stage";
    EXPECT_EQ(followed, 0);
  } else {
    EXPECT_GT(fairies->fairyScripts.size(), before);
    EXPECT_EQ(followed, 1);
  }
}

TEST_F(FairiesWiringTest, ATappedFairyIsCountedAndItsChestPaysWhenItLands) {
  int tapped = 0;
  platform::Connection count = BonusHooks::Get().connectFairyTapped([&] { ++tapped; });
  FairyScript* fairy = fairies->SpawnFairy(FairyReward::DropCoins, 60, false, false);
  ASSERT_NE(fairy, nullptr);
  engine.Step();
  ASSERT_TRUE(fairy->CanClickFairy());
  fairy->FairyTappedHandler();
  fairy->FairyTappedHandler();  // a second tap on a falling chest does nothing
  EXPECT_EQ(tapped, 1);
  EXPECT_EQ(fairies->fairiesTapped, 1);
  EXPECT_FALSE(fairy->chestLanded);
  engine.Step(60);  // a second of frames: the chest has landed
  EXPECT_TRUE(fairy->chestLanded);
  EXPECT_EQ(fairy->fairyReward, FairyReward::DropCoins);
}

TEST_F(FairiesWiringTest, TheSettingsOptionIsTheControllersVideoOption) {
  GameSettingsHooks& settings = GameSettingsHooks::Get();
  settings.setFairyVideoOn(false);
  EXPECT_FALSE(fairies->counters.optionFairyVideoOn);
  EXPECT_FALSE(settings.fairyVideoOn());
  settings.setFairyVideoOn(true);
  EXPECT_TRUE(settings.fairyVideoOn());
}

TEST_F(FairiesWiringTest, AWatchedDiamondFairyAsksTheServerOnce) {
  FairyScript* fairy = fairies->SpawnFairy(FairyReward::VideoAdsDiamonds, 60, false, false);
  ASSERT_NE(fairy, nullptr);
  engine.Step();
  fairy->FairyTappedHandler();
  engine.Step(120);
  EXPECT_EQ(transport->Count("/fairy/collect_diamond_fairy"), 1);
  ASSERT_TRUE(transport->Answer("/fairy/collect_diamond_fairy", 200,
                                R"({"diamonds_added": 30, "accomplished": 1,
                                    "diamond_fairy_reward_index": 1})"));
  engine.Step(2);
  EXPECT_EQ(fairies->diamondsFromFairies, 30);
  EXPECT_EQ(fairies->counters.Diamonds(), 1);
  EXPECT_EQ(transport->Count("/fairy/collect_diamond_fairy"), 0) << "asked once";
  EXPECT_EQ(fairies->videosWatched, 1);
}

TEST_F(FairiesWiringTest, TheDaysCountsGoIntoTheSaveAndComeBack) {
  fairies->counters.SetDiamonds(2, fairies->Caps(), false);
  fairies->counters.SetPerks(1, fairies->Caps());
  SaveDict<ISavableGlobal> saved;
  fairies->SaveToSaveDict(saved);
  fairies->counters.ResetDaily(fairies->Caps(), false);
  fairies->LoadFromSaveDict(saved);
  EXPECT_EQ(fairies->counters.Diamonds(), 2);
  EXPECT_EQ(fairies->counters.Perks(), 1);
  fairies->SyncToServer(platform::Json{{"fairy_equipment_left_to_farm", 0}});
  EXPECT_EQ(fairies->counters.Equipment(), ServerVarsModel::fairyRareEquipmentMaxDailyCount);
}

TEST_F(FairiesWiringTest, MakeItRainFairiesDropUntappedAtTheirEndAndAtAPrestige) {
  int tapped = 0;
  platform::Connection count = BonusHooks::Get().connectFairyTapped([&] { ++tapped; });
  FairyScript* alone = fairies->SpawnFairy(FairyReward::MakeItRainFairy, 1.0f, false, false);
  FairyScript* second = fairies->SpawnFairy(FairyReward::MakeItRainFairy, 60, false, false);
  FairyScript* third = fairies->SpawnFairy(FairyReward::MakeItRainFairy, 60, false, false);
  ASSERT_NE(alone, nullptr);
  engine.Step(60 * 2);  // past the first one's end and its chest's fall
  EXPECT_TRUE(alone->chestLanded);
  EXPECT_FALSE(second->chestLanded);
  // A prestige drops every make-it-rain chest still flying, walking the list as it shrinks.
  fairies->PrestigeHandler();
  engine.Step(60);
  EXPECT_TRUE(second->chestLanded);
  EXPECT_TRUE(third->chestLanded);
  EXPECT_TRUE(fairies->fairyScripts.empty());
  EXPECT_EQ(tapped, 0) << "a chest dropped untapped is no tap";
}

}  // namespace
