// The VIP's automatic fairy taps in the loaded play scene: a flying fairy is tapped on its own
// only while the taps are unlocked, the player's option is on and no prestige runs.
#include <gtest/gtest.h>

#include "fairies/FairyController.h"
#include "fairies/FairyScript.h"
#include "prestige/PrestigeModel.h"
#include "shop/VIPModel.h"
#include "startup/StartupTestSupport.h"
#include "ui/OptionsController.h"

namespace {

class FairyAutoTapTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
  }
  void TearDown() override {
    PrestigeModel::isPrestiging = false;
    StartupTest::TearDown();
  }
};

TEST_F(FairyAutoTapTest, AFlyingFairyIsTappedOnlyWhenUnlockedOnAndNotPrestiging) {
  struct Case {
    const char* name;
    int vipLevel;
    bool option;
    bool prestiging;
    bool tapped;
  };
  const Case cases[] = {
      {"unlocked and on", 6, true, false, true},
      {"option off", 6, false, false, false},
      {"below the VIP level", 5, true, false, false},
      {"during a prestige", 6, true, true, false},
  };
  FairyController* fairies = FairyController::instance();
  VIPModel* vip = VIPModel::instance();
  OptionsController* options = OptionsController::instance();
  ASSERT_NE(fairies, nullptr);
  ASSERT_NE(vip, nullptr);
  ASSERT_NE(options, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vip->VIPLevel = c.vipLevel;
    options->SetAutoTapFairyQTE(c.option);
    PrestigeModel::isPrestiging = c.prestiging;
    const int before = fairies->fairiesTapped;
    FairyScript* fairy = fairies->SpawnFairy(FairyReward::DropCoins, 60, false, false);
    ASSERT_NE(fairy, nullptr);
    // Long enough to fly in and for a few automatic runs, short of the fairy's time.
    engine.Step(60 * 10);
    EXPECT_EQ(fairies->fairiesTapped - before, c.tapped ? 1 : 0);
    PrestigeModel::isPrestiging = false;
    fairies->PrestigeHandler();
    engine.Step(60 * 10);
  }
}

}  // namespace
