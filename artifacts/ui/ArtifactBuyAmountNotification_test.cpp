// The buy-amount hint: it counts single upgrades queued within its window while the amount is
// x1000 and the balance is large, shows its toast once the count is reached, and never again
// while the app runs.
#include "artifacts/ui/ArtifactBuyAmountNotification.h"

#include <gtest/gtest.h>

#include <functional>

#include "artifacts/ui/ArtifactScreensTestFixture.h"
#include "server/ServerVarsModel.h"
#include "ui/NotificationModel.h"
#include "ui/OptionsController.h"

namespace {

using artifact_screens_test::Entry;
using artifact_screens_test::Json;

// The settings and the shown flag are static and outlive a test, so SetUp stores their old values
// and TearDown puts them back.
class BuyAmountHintTest : public artifact_screens_test::ArtifactScreensFixture {
 protected:
  void SetUp() override {
    ArtifactScreensFixture::SetUp();
    shown_ = ArtifactBuyAmountNotification::hasShownNotificationThisSession;
    enabled_ = ServerVarsModel::artifactBuyAmountNotificationEnabled;
    minRelics_ = ServerVarsModel::artifactBuyAmountNotificationMinRelics;
    upgrades_ = ServerVarsModel::artifactBuyAmountNotificationNumUpgrades;
    seconds_ = ServerVarsModel::artifactBuyAmountNotificationSeconds;
    ArtifactBuyAmountNotification::hasShownNotificationThisSession = false;
    ServerVarsModel::artifactBuyAmountNotificationEnabled = true;
    ServerVarsModel::artifactBuyAmountNotificationMinRelics = 1000;
    ServerVarsModel::artifactBuyAmountNotificationNumUpgrades = 5;
    // Has to be set before the hint starts, because Start copies the window length once; a later
    // change would not reach it.
    ServerVarsModel::artifactBuyAmountNotificationSeconds = 2;
    options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
    options->upgradeAmountArtifact = UpgradeAmount::Upgrade1000;
    options->artifactPercentageUpgrades = false;
    toasts = platform::GameObject::Create("Toasts")->AddComponent<NotificationModel>();
    // Created after the base fixture has set up the artifact model, since the hint connects to the
    // model in Awake and does not try again.
    hint = platform::GameObject::Create("Hint")->AddComponent<ArtifactBuyAmountNotification>();
    Own(Json::array({Entry("Artifact1", 1)}));
    // A million relics is far above the minimum of 1000, so the balance blocks the hint only where
    // a case raises that minimum.
    player->wallet().AddRelics(ZVDouble(1e6));
    engine_.Step();  // the hint starts and reads its window
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(hint->gameObject());
    platform::GameObject::DestroyImmediate(toasts->gameObject());
    platform::GameObject::DestroyImmediate(options->gameObject());
    ArtifactBuyAmountNotification::hasShownNotificationThisSession = shown_;
    ServerVarsModel::artifactBuyAmountNotificationEnabled = enabled_;
    ServerVarsModel::artifactBuyAmountNotificationMinRelics = minRelics_;
    ServerVarsModel::artifactBuyAmountNotificationNumUpgrades = upgrades_;
    ServerVarsModel::artifactBuyAmountNotificationSeconds = seconds_;
    ArtifactScreensFixture::TearDown();
  }
  // Queues `n` single upgrades `gap` seconds apart through the model.
  void Upgrades(int n, double gap) {
    for (int i = 0; i < n; ++i) {
      // The gap lies between upgrades and not before the first, so five upgrades 0.2 apart take
      // 0.8 seconds.
      if (i > 0) engine_.RunFor(gap);
      // Fires the model's event directly. Nothing is bought, so the balance stays the same however
      // many upgrades a test queues.
      model->artifactUpgradeQueuedDelegate.Invoke(model->GetArtifactInfo(ArtifactID::Artifact1));
    }
  }
  int Toasts() const {
    int live = 0;
    // A destroyed toast can leave an empty handle in the list, so live handles are counted and not
    // the list's size.
    for (const auto& toast : toasts->allNotifications) live += toast.Get() ? 1 : 0;
    return live;
  }

  OptionsController* options = nullptr;
  NotificationModel* toasts = nullptr;
  ArtifactBuyAmountNotification* hint = nullptr;

 private:
  bool shown_ = false, enabled_ = true;
  double minRelics_ = 0;
  int upgrades_ = 0;
  float seconds_ = 0;
};

// The first case meets every condition and each other case breaks just one of them, so a failure
// points at the condition concerned.
TEST_F(BuyAmountHintTest, OnlyAQuickRunOfLargeSingleUpgradesShowsTheHint) {
  struct Case {
    const char* name;
    std::function<void(OptionsController&)> setup;
    double gap;
    bool shown;
  } cases[] = {
      {"five quick ones", [](OptionsController&) {}, 0.2, true},
      // Each counts for 2 seconds: five spread over 4.8 never stand at five at once.
      {"spread wider than the window", [](OptionsController&) {}, 1.2, false},
      {"the percentage option on",
       [](OptionsController& o) { o.artifactPercentageUpgrades = true; }, 0.2, false},
      {"another amount",
       [](OptionsController& o) { o.upgradeAmountArtifact = UpgradeAmount::Upgrade100; }, 0.2,
       false},
      {"too few relics",
       [](OptionsController&) { ServerVarsModel::artifactBuyAmountNotificationMinRelics = 1e7; },
       0.2, false},
      {"switched off",
       [](OptionsController&) { ServerVarsModel::artifactBuyAmountNotificationEnabled = false; },
       0.2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setup(*options);
    // At gaps of 1.2 the upgrades fall at 0, 1.2, 2.4, 3.6 and 4.8 seconds. Each is taken back
    // after 2, so the counter goes 1, 2, back to 1, 2 again and so on, far from the 5 it needs. In
    // the cases that fail a condition the handler returns before it counts.
    Upgrades(5, c.gap);
    EXPECT_EQ(Toasts(), c.shown ? 1 : 0);
    EXPECT_EQ(ArtifactBuyAmountNotification::hasShownNotificationThisSession, c.shown);
    // Back to a fresh start for the next case.
    engine_.RunFor(3);
    // The 3 seconds just run outlast the 2-second window, so even the routine of the last upgrade
    // has finished. A count left over here would carry into the next case.
    EXPECT_EQ(hint->counter, 0) << "every upgrade leaves the window";
    // A toast is requested for 5 seconds and may still be up after 3. It is removed by hand, and
    // the list emptied, so that the next case counts from none.
    for (const auto& toast : toasts->allNotifications) {
      if (toast.Get()) platform::GameObject::DestroyImmediate(toast->gameObject());
    }
    toasts->allNotifications.clear();
    // Puts back what the toast or a case's setup may have changed. The number of upgrades and the
    // window length are not touched by any case.
    ArtifactBuyAmountNotification::hasShownNotificationThisSession = false;
    ServerVarsModel::artifactBuyAmountNotificationEnabled = true;
    ServerVarsModel::artifactBuyAmountNotificationMinRelics = 1000;
    options->artifactPercentageUpgrades = false;
    options->upgradeAmountArtifact = UpgradeAmount::Upgrade1000;
  }
}

TEST_F(BuyAmountHintTest, TheHintShowsOnceWhileTheAppRuns) {
  Upgrades(5, 0.1);
  ASSERT_TRUE(ArtifactBuyAmountNotification::hasShownNotificationThisSession);
  // The later checks compare with this count. The whole test runs for less than the toast's 5
  // seconds, so an expiring toast cannot make room for a second one unnoticed.
  const int after = Toasts();
  Upgrades(10, 0.1);
  EXPECT_EQ(Toasts(), after);
  // A new tab (the play scene made again) does not show it again either.
  platform::GameObject::DestroyImmediate(hint->gameObject());
  // The new component starts with a counter of 0 and its own connection, so only the static flag
  // can hold it back. It is stored in hint again because TearDown destroys whatever that points
  // to.
  hint = platform::GameObject::Create("Hint2")->AddComponent<ArtifactBuyAmountNotification>();
  engine_.Step();
  Upgrades(5, 0.1);
  EXPECT_EQ(Toasts(), after);
}

}  // namespace
