/*
 * Checks the scripted store, ad, sign-in and advertising id services that other tests can build
 * on. Callbacks write short texts or results into a log, and the tests compare the whole log, so a
 * missing, extra or misplaced callback fails. Time moves only when a test calls Run, which updates
 * the shared service queue, so delays are exact and need no real waiting. Apple sign-in is the
 * exception: it is driven by its own Update.
 */
#include <gtest/gtest.h>

#include "platform/net/Json.h"
#include "platform/services/FakeAdvertisingId.h"
#include "platform/services/FakeAppleSignIn.h"
#include "platform/services/FakeFacebookSignIn.h"
#include "platform/services/FakeGooglePlayGames.h"
#include "platform/services/FakeRewardedAds.h"
#include "platform/services/FakeStoreBilling.h"
#include "platform/services/Services.h"

namespace platform {
namespace {

class FakeServicesTest : public ::testing::Test {
 protected:
  // The queue is shared by the whole process, and its tasks can point to fakes that live in a test
  // body. Resetting on both sides keeps one test's leftovers out of the next.
  void SetUp() override { Services::Reset(); }
  void TearDown() override { Services::Reset(); }
  // With the default of zero seconds, only answers without a delay come due.
  static void Run(double seconds = 0.0) { Services::Queue().Update(seconds); }
};

// Records store callbacks as text. The listener's lambdas hold a pointer to this log, so it must
// stay in place for as long as the store may call them.
struct StoreLog {
  std::vector<std::string> events;
  bool completeImmediately = true;
  StoreListener Listener() {
    return {.onInitialized =
                [this](const std::vector<StoreProduct>& products) {
                  events.push_back("init:" + std::to_string(products.size()));
                },
            .onInitializeFailed =
                [this](const std::string& reason, const std::string&) {
                  events.push_back("initFailed:" + reason);
                },
            .onPurchase =
                [this](const StorePurchase& purchase) {
                  events.push_back("purchase:" + purchase.productId);
                  // The return value tells the store whether the purchase is finished: true gets
                  // it confirmed at once, false leaves it pending until ConfirmPurchase.
                  return completeImmediately;
                },
            .onPurchaseFailed =
                [this](const std::string& id, const std::string& reason) {
                  events.push_back("failed:" + id + ":" + reason);
                }};
  }
};

TEST_F(FakeServicesTest, StorePurchaseOutcomesAndReceipt) {
  FakeStoreBilling store;
  store.products = {{.productId = "p.diamonds1",
                     .localizedPrice = "0.99",
                     .currencyCode = "USD",
                     .priceText = "$0.99",
                     .title = "",
                     .description = ""},
                    {.productId = "p.diamonds2",
                     .localizedPrice = "4.99",
                     .currencyCode = "USD",
                     .priceText = "$4.99",
                     .title = "",
                     .description = ""}};
  // Scripts a failure for this product alone; the other one can still be bought.
  store.purchaseFailures["p.diamonds2"] = "UserCancelled";
  StoreLog log;
  // No listener is set yet, but the failure is expected in the log because it is delivered during
  // Run, after Initialize has supplied one.
  store.Purchase("p.diamonds1");  // before initialisation
  // Three ids are requested but the store only has two of them, hence "init:2" and the
  // ProductUnavailable failure for the third.
  store.Initialize({"p.diamonds1", "p.diamonds2", "p.unknown"}, log.Listener());
  Run();
  store.Purchase("p.diamonds1");
  store.Purchase("p.diamonds2");
  store.Purchase("p.unknown");
  Run();
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"failed:p.diamonds1:PurchasingUnavailable", "init:2",
                                      "purchase:p.diamonds1", "failed:p.diamonds2:UserCancelled",
                                      "failed:p.unknown:ProductUnavailable"}));
  // Failed purchases must not show up among the confirmed ones.
  EXPECT_EQ(store.confirmed(), std::vector<std::string>{"p.diamonds1"});

  // The receipt is nested JSON kept in strings: Payload is a string to parse, and its json field
  // is another, so reaching productId takes three parses.
  const Json receipt = Json::parse(FakeStoreBilling::MakeReceipt("p.diamonds1", "GPA.1"));
  const Json payload = Json::parse(receipt["Payload"].get<std::string>());
  EXPECT_EQ(Json::parse(payload["json"].get<std::string>())["productId"], "p.diamonds1");
  EXPECT_EQ(payload["signature"], "fake-signature");
}

TEST_F(FakeServicesTest, UnconfirmedPurchaseIsReportedAgainAfterReinitialising) {
  FakeStoreBilling store;
  store.products = {{.productId = "p.vault",
                     .localizedPrice = "9.99",
                     .currencyCode = "EUR",
                     .priceText = "9,99 €",
                     .title = "",
                     .description = ""}};
  store.delaySeconds = 1.0;
  StoreLog log;
  // Makes the listener answer false, so the purchase below stays pending.
  log.completeImmediately = false;
  store.Initialize({"p.vault"}, log.Listener());
  Run(0.5);
  EXPECT_TRUE(log.events.empty());  // the scripted delay holds the answer back
  // Together with the first half second this reaches the delay of 1.0, so initialisation is
  // answered here and the purchase can go ahead.
  Run(0.5);
  store.Purchase("p.vault");
  Run(1.0);
  ASSERT_EQ(store.pending().size(), 1u);

  StoreLog restarted;  // as after a crash before the server validated the receipt
  // Initialising the same store with a new listener stands for a restart. The pending purchase
  // must arrive again without a new Purchase call, and after the product list.
  store.Initialize({"p.vault"}, restarted.Listener());
  Run(1.0);
  EXPECT_EQ(restarted.events, (std::vector<std::string>{"init:1", "purchase:p.vault"}));
  store.ConfirmPurchase("p.vault");
  EXPECT_TRUE(store.pending().empty());
  StoreLog again;
  // Once confirmed, the purchase is no longer reported, so only the product list arrives.
  store.Initialize({"p.vault"}, again.Listener());
  Run(1.0);
  EXPECT_EQ(again.events, std::vector<std::string>{"init:1"});
}

TEST_F(FakeServicesTest, StoreInitialisationFailure) {
  FakeStoreBilling store;
  // A reason set here makes initialisation fail with that text.
  store.initializeFailure = "AppNotKnown";
  StoreLog log;
  store.Initialize({"p.x"}, log.Listener());
  Run();
  EXPECT_EQ(log.events, std::vector<std::string>{"initFailed:AppNotKnown"});
  EXPECT_FALSE(store.IsInitialized());
}

// Records ad callbacks as text. As with the store log, the lambdas point to this object, so it
// must outlive their use.
struct AdsLog {
  std::vector<std::string> events;
  AdCallbacks Callbacks() {
    return {
        .onInitialized = [this] { events.push_back("initialized"); },
        .onLoaded = [this](const AdInfo&) { events.push_back("loaded"); },
        .onLoadFailed = [this](const std::string&,
                               const std::string& e) { events.push_back("loadFailed:" + e); },
        .onDisplayFailed =
            [this](const AdInfo& i, const std::string&) {
              events.push_back("displayFailed:" + i.placement);
            },
        .onDisplayed = [this](const AdInfo& i) { events.push_back("displayed:" + i.placement); },
        .onClicked = nullptr,
        .onRevenuePaid =
            [this](const AdInfo& i) {
              // Logs whether an amount arrived rather than its value: the comparison turns into 1
              // or 0, so a revenue of 0.012 gives "paid:1" and a missing one, read as -1, gives
              // "paid:0".
              events.push_back("paid:" + std::to_string(i.revenue.value_or(-1) > 0));
            },
        .onRewardReceived = [this](const AdInfo&) { events.push_back("reward"); },
        .onHidden = [this](const AdInfo&) { events.push_back("hidden"); }};
  }
};

TEST_F(FakeServicesTest, AdsLoadShowAndOutcomes) {
  FakeRewardedAds ads;
  AdsLog log;
  ads.SetCallbacks(log.Callbacks());
  ads.Initialize("sdk-key");
  ads.SetMuted(true);
  // A single queued error: the first load uses it up and the second succeeds.
  ads.loadFailures = {"No fill"};
  ads.Load("unit");
  Run();
  EXPECT_FALSE(ads.IsReady("unit"));
  // Readiness is checked at this call, so the show fails even though the load on the next line
  // finishes in the same Run.
  ads.Show("unit", "Fairy");  // nothing loaded
  ads.Load("unit");
  Run();
  EXPECT_TRUE(ads.IsReady("unit"));
  ads.Show("unit", "Fairy");
  Run();
  EXPECT_FALSE(ads.IsReady("unit"));  // used up by the show
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"initialized", "loadFailed:No fill", "displayFailed:Fairy",
                                      "loaded", "displayed:Fairy", "paid:1", "reward", "hidden"}));
  EXPECT_TRUE(ads.muted());
  EXPECT_EQ(ads.sdkKey(), "sdk-key");

  // The second half spaces the steps one second apart to show their timing and the early close.
  log.events.clear();
  ads.showOutcome = FakeRewardedAds::ShowOutcome::ClosedEarly;
  ads.stepSeconds = 1.0;
  ads.Load("unit");
  Run(1.0);
  ads.Show("unit", "AdChest");
  // Only the first step is due after one second; revenue and hidden follow at two and three
  // seconds.
  Run(1.0);
  EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "displayed:AdChest"}));
  // Long enough for the remaining steps. No "reward" may appear, as the ad was closed early, yet
  // the revenue is still paid.
  Run(5.0);
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"loaded", "displayed:AdChest", "paid:1", "hidden"}));
}

TEST_F(FakeServicesTest, SignInFakes) {
  FakeFacebookSignIn facebook;
  std::vector<SignInResult> results;
  const auto keep = [&](const SignInResult& r) { results.push_back(r); };
  // This login is queued ahead of the initialisation, so it runs first in the same Run and fails.
  facebook.LogIn({"public_profile"}, keep);  // not initialised yet
  // An empty callback is accepted; the initialised state still changes.
  facebook.Initialize(nullptr);
  Run();
  facebook.LogIn({"public_profile", "email"}, keep);
  Run();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[0].success);
  EXPECT_TRUE(results[1].success);
  EXPECT_EQ(facebook.CurrentAccessToken().token, "fb-token");
  EXPECT_EQ(facebook.lastPermissions().size(), 2u);
  // Logging out takes effect at once, without a Run, and the token is then empty.
  facebook.LogOut();
  EXPECT_TRUE(facebook.CurrentAccessToken().token.empty());

  results.clear();
  FakeGooglePlayGames games;
  // All four requests are answered in order by one Run: this one fails because the sign-in behind
  // it has not run yet, the sign-in takes results[1], and the two later requests get codes.
  games.RequestServerAuthCode(false, keep);
  games.SignInSilently(keep);
  games.RequestServerAuthCode(true, keep);
  games.RequestServerAuthCode(true, keep);
  Run();
  ASSERT_EQ(results.size(), 4u);
  EXPECT_FALSE(results[0].success);
  // The refused first request used no number, so counting starts at 1 here.
  EXPECT_EQ(results[2].token, "code-1");
  EXPECT_EQ(results[3].token, "code-2");  // one-time codes differ
  EXPECT_EQ(games.PlayerDisplayName(), "Player One");

  results.clear();
  FakeAppleSignIn apple;
  apple.result = SignInResult{.success = false, .error = "1001"};
  apple.LogInWithEmail(keep);
  // Updating the service queue must not deliver Apple's answer.
  Run();
  EXPECT_TRUE(results.empty());  // answers only from the per-frame update
  apple.Update();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].error, "1001");
}

TEST_F(FakeServicesTest, AdvertisingIdAfterDelay) {
  FakeAdvertisingId adId;
  adId.delaySeconds = 2.0;
  std::string got;
  adId.Request([&](const std::string& id) { got = id; });
  // Halfway through the two-second delay nothing may have arrived; the second Run completes it.
  Run(1.0);
  EXPECT_TRUE(got.empty());
  Run(1.0);
  EXPECT_EQ(got, adId.id);
}

}  // namespace
}  // namespace platform
