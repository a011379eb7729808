// What a prestige and a reward pay, through the models the loaded play scene wires together
// (no slot filled by the test).
#include <gtest/gtest.h>

#include <cmath>

#include "battle/drops/FadingText.h"
#include "battle/drops/FadingTextQueue.h"
#include "battle/stage/StageLogicController.h"
#include "foundation/ZVToolNumber.h"
#include "platform/net/Json.h"
#include "platform/ui/Label.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "prestige/InactiveGameplayModel.h"
#include "prestige/PrestigeModel.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "skills/perks/PerkModel.h"
#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"
#include "ui/HUD.h"
#include "ui/OptionsController.h"

namespace {

// Checks gold payments end to end in the loaded play scene: a prestige result, a perk gold reward
// and collected offline gold. Inputs are set directly on the models, one of their own methods is
// called, and the wallet or returned amount is read back, after stepping the engine where the
// payment takes time. A prestige loads the scene again, so instances must be fetched anew
// afterwards. Static values outlive the scenes and are put back in TearDown.
class PlaySceneGainsTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // Saved before the load because the prestige test overwrites this static, which would
    // otherwise carry over into later tests.
    savedLockStage_ = ServerVarsModel::unlockBackgroundLockStage;
    ASSERT_TRUE(LoadRealScenes());
  }
  void TearDown() override {
    ServerVarsModel::unlockBackgroundLockStage = savedLockStage_;
    // Cleared here as well, since a test that fails partway through a prestige would leave the
    // static flag raised for the next one.
    PrestigeModel::isPrestiging = false;
    StartupTest::TearDown();
  }

 private:
  int savedLockStage_ = 0;
};

TEST_F(PlaySceneGainsTest, APrestigePaysTheStartStageGoldAndUnlocksStageLocking) {
  PrestigeModel* prestige = PrestigeModel::instance();
  PlayerModel* player = PlayerModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  ASSERT_NE(prestige, nullptr);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(stages, nullptr);
  // Any stage reached unlocks the stage lock.
  ServerVarsModel::unlockBackgroundLockStage = -1;
  ASSERT_NE(OptionsController::instance(), nullptr);
  // Forced off first, so finding it on after the prestige shows that the prestige turned it on.
  OptionsController::instance()->hasUnlockedBackgroundLocking = false;
  player->wallet().gold = ZVDouble::Zero;
  // The old run's 123 and the 7 already lost are picked so that their sum, 130, is recognisable in
  // goldLostToPrestige after the reload.
  player->wallet().goldSincePrestige = ZVDouble(123);
  prestige->goldLostToPrestige = ZVDouble(7);
  ASSERT_NE(HUD::instance(), nullptr);
  HUD::instance()->hasRatedGame = true;
  ASSERT_NE(AccountModel::instance(), nullptr);
  AccountModel::instance()->reportedPlayers = {"someone"};

  // The result handler is called directly, so the test raises the flag itself; the loop below then
  // waits for the prestige to lower it.
  PrestigeModel::isPrestiging = true;
  prestige->HandlePrestigeResult(stages->currentStage,
                                 ServerResponse(platform::Json{{"start_stage", 40}}));
  // Ends as soon as the flag drops. The limit of 900 frames keeps a stuck prestige from hanging
  // the test, and the assertion after it reports that case.
  for (int i = 0; i < 900 && PrestigeModel::isPrestiging; ++i) engine.Step();
  ASSERT_FALSE(PrestigeModel::isPrestiging);
  for (int i = 0; i < 60; ++i) engine.Step();  // the load chain runs again

  EXPECT_EQ(StageLogicController::instance()->currentStage, 40);
  // The scene has been loaded again, so the pointers taken at the top of the test may refer to
  // destroyed objects and are not used past this point.
  PlayerModel* reloaded = PlayerModel::instance();
  ASSERT_NE(reloaded, nullptr);
  // The wallet was set to zero before the prestige, so any gold here was paid by it.
  EXPECT_GT(reloaded->wallet().gold, ZVDouble::Zero);
  // The new run's gold so far is the start stage's pay; the old run's went to the losses.
  EXPECT_EQ(reloaded->wallet().goldSincePrestige, reloaded->wallet().gold);
  // Kept by their owners, these came back through the player's entries of the save file.
  ASSERT_NE(OptionsController::instance(), nullptr);
  EXPECT_TRUE(OptionsController::instance()->hasUnlockedBackgroundLocking);
  ASSERT_NE(PrestigeModel::instance(), nullptr);
  EXPECT_EQ(PrestigeModel::instance()->goldLostToPrestige, ZVDouble(130));
  ASSERT_NE(HUD::instance(), nullptr);
  EXPECT_TRUE(HUD::instance()->hasRatedGame);
  ASSERT_NE(AccountModel::instance(), nullptr);
  EXPECT_EQ(AccountModel::instance()->reportedPlayers, (std::vector<std::string>{"someone"}));
}

TEST_F(PlaySceneGainsTest, APerkGoldRewardGrowsWithThePerkGoldBonus) {
  BonusModel* bonuses = BonusModel::instance();
  ASSERT_NE(bonuses, nullptr);
  ASSERT_NE(PerkModel::instance(), nullptr);
  bonuses->ModifyBonus(BonusType::PerkGold, ZVDouble(1), "PlaySceneGainsTest", true);
  const ZVDouble plain = RewardModel::GetDailyRewardGold(1000);
  bonuses->ModifyBonus(BonusType::PerkGold, ZVDouble(16), "PlaySceneGainsTest", true);
  const ZVDouble boosted = RewardModel::GetDailyRewardGold(1000);
  // Removed as soon as both amounts are known and before any assertion can leave the test early.
  bonuses->RemoveBonus("PlaySceneGainsTest", true);

  // Also guards the division below against a zero amount.
  ASSERT_GT(plain, ZVDouble::Zero);
  // The perk gold is (bonus x largest source) to the reduction power.
  const double expected = std::pow(16.0, static_cast<double>(ServerVarsModel::perkGoldReduction));
  // The tolerance is relative, one part in ten thousand of the expected ratio.
  EXPECT_NEAR(static_cast<double>(boosted / plain), expected, expected * 1e-4);
}

TEST_F(PlaySceneGainsTest, CollectedOfflineGoldFloatsBesideTheButtonAndFliesToTheCounter) {
  InactiveGameplayModel* inactive = InactiveGameplayModel::instance();
  FadingTextQueue* texts = FadingTextQueue::instance();
  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(inactive, nullptr);
  ASSERT_NE(texts, nullptr);
  ASSERT_NE(player, nullptr);
  // Read before collecting; the final check expects exactly 5000 more than this.
  const ZVDouble before = player->wallet().gold;
  inactive->uncollectedInactiveGold = ZVDouble(5000);
  inactive->CollectInactiveGold(false);

  // Formatted by the game's own function, so the search does not depend on how 5000 is
  // abbreviated.
  const std::string shown = ZVTool::ShowDoubleInShortString(ZVDouble(5000));
  const platform::Vector3 expected =
      InactiveGameplayModel::GoldTextPosition(InactiveGameplayModel::InactiveGoldButtonPoint());
  const FadingText* found = nullptr;
  // The queue may hold other texts, so the right one is found by its wording. Empty entries and
  // entries without a label are passed over, and the last match is kept.
  for (const auto& text : texts->usedObjects) {
    const FadingText* t = text.Get();
    if (t && t->spriteText && t->spriteText->text() == shown) found = t;
  }
  ASSERT_NE(found, nullptr) << "no floating " << shown;
  const platform::Vector3 at = found->transform()->position();
  EXPECT_FLOAT_EQ(at.x, expected.x);
  EXPECT_FLOAT_EQ(at.y, expected.y);
  // Only x and y are compared with the computed point; the depth is checked against a fixed value.
  EXPECT_FLOAT_EQ(at.z, -27);
  EXPECT_EQ(found->font2, ZVBitmapFont::GorakOrange);

  // The coins bring the gold once they arrive.
  engine.RunFor(3, 0.05);
  EXPECT_EQ(player->wallet().gold, before + ZVDouble(5000));
}

}  // namespace
