// The shop in the loaded play scenes, with the test store and requests the test answers: the VIP
// unlocks reach the folders below (the ad skip through the ads model, the heroes, the settings),
// a store purchase is prevalidated, kept before the store is told it is complete, validated with
// its signature, one request at a time, retried after a failure and granted once per
// transaction, a re-report or another purchase attempt never dropping or doubling the waiting
// receipt; a refused receipt is told; a shop purchase whose answer is slow lets the screen go and
// counts the answer when it comes, and a shop list that gets no answer in time is released. A
// shop list feeds the daily deliveries and the home screen's offers; the offer button, the
// offers' panels, the VIP panels, the choice of a bundle's slot rewards, the diamond funding
// panel, the season-pass widgets and the ad chest tiles work in the loaded scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "achievements/AchievementEventHooks.h"
#include "achievements/AchievementModel.h"
#include "battle/hud/MonsterHPScript.h"
#include "battle/hud/StageProgressionScript.h"
#include "battle/hud/WaveDisplay.h"
#include "battle/stage/BossButtonScript.h"
#include "battle/stage/BossTimerScript.h"
#include "data/LocalizationModel.h"
#include "equipment/EquipmentMetaData.h"
#include "equipment/EquipmentModel.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/ui/HolidayCurrencySticker.h"
#include "events/seasons/EndgameModel.h"
#include "events/seasons/ui/SideBar.h"
#include "fairies/AdChestHooks.h"
#include "fairies/ShopAdChestTierModel.h"
#include "fairies/ui/AdChestAnimations.h"
#include "fairies/ui/ShopAdChestInfoPanelScript.h"
#include "fairies/ui/ShopAdChestRewardList.h"
#include "fairies/ui/ShopChestInfoTierContainer.h"
#include "fairies/ui/ShopProductAdChestFreeInfoPanel.h"
#include "foundation/EnumNames.h"
#include "foundation/GameFacts.h"
#include "foundation/ISavableSystem.h"
#include "foundation/SaveDict.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "heroes/HelperHooks.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/FileSystem.h"
#include "platform/net/Json.h"
#include "platform/services/FakeBrowser.h"
#include "platform/services/Services.h"
#include "platform/services/TestStoreBilling.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/welcome/WelcomeBackHooks.h"
#include "rewards/ui/ChestRewardAnimationScript.h"
#include "server/ImageDownloader.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarsModel.h"
#include "server/TestGroupModel.h"
#include "shop/BundleOfferModel.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/EventShopModel.h"
#include "shop/IAPModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopHooks.h"
#include "shop/ShopLayout.h"
#include "shop/ShopModel.h"
#include "shop/VIPModel.h"
#include "shop/ui/BundleOfferButton.h"
#include "shop/ui/BundleOfferDismissSection.h"
#include "shop/ui/BundlePopupPanelScript.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/PortableShopSectionBundleImageScript.h"
#include "shop/ui/SelectionSlotPanelScript.h"
#include "shop/ui/ShopBundleInfoRows.h"
#include "shop/ui/ShopBundleSelectionSlotListItemScript.h"
#include "shop/ui/ShopChestPanels.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopItemInfoPanelScript.h"
#include "shop/ui/ShopProductAdChestScript.h"
#include "shop/ui/ShopProductAdChestSectionScript.h"
#include "shop/ui/ShopProductChestScript.h"
#include "shop/ui/ShopProductSeasonPassItem.h"
#include "shop/ui/ShopProductSeasonPassScript.h"
#include "shop/ui/ShopSectionScript.h"
#include "shop/ui/ShopTabScript.h"
#include "shop/ui/VIPScreens.h"
#include "startup/ShopPicturesTestSupport.h"
#include "startup/ScreenReview.h"
#include "startup/StartupTestSupport.h"
#include "testing/ScreenPress.h"
#include "platform/ui/UiEventSystem.h"
#include "startup/account/AccountModel.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "testing/HookSnapshot.h"
#include "tome/GorakGachaModel.h"
#include "tournaments/ui/TournamentScreens.h"
#include "tutorials/ui/TutorialEventView.h"
#include "ui/AdsHooks.h"
#include "ui/AlertPanelScript.h"
#include "ui/CheckBoxScript.h"
#include "ui/GameSettingsHooks.h"
#include "ui/HUD.h"
#include "ui/MenuBar.h"
#include "ui/Notification.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"
#include "ui/TooltipButton.h"
#include "ui/UIItemSwipe.h"

namespace {

using Json = platform::Json;

// The UTC clock as the test moves it, back to the real one when the test ends.
std::int64_t g_utcTicks = 0;
std::int64_t TestUtcTicks() { return g_utcTicks; }
struct TestUtcClock {
  TestUtcClock() {
    g_utcTicks = DateTime::UtcNow().Ticks();
    DateTime::SetUtcClockForTesting(TestUtcTicks);
  }
  ~TestUtcClock() { DateTime::SetUtcClockForTesting(nullptr); }
  void RunFor(testing_support::HeadlessEngine& engine, double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
      g_utcTicks += 1'000'000;
      engine.Step(1, 0.1);
    }
  }
};

int Alerts() {
  int n = 0;
  for (const auto& handle : PanelModel::allPanels())
    n += dynamic_cast<AlertPanelScript*>(handle.Get()) != nullptr;
  return n;
}

// A bundle tile shows once it has its picture: without the drawn art, a stand-in of the drawing
// the game ships for the bundle.
void ShipBundleDrawing(const std::string& bundle) {
  const auto record = ShopBundleModel::instance()->GetShopBundleInfo(bundle, true);
  ASSERT_NE(record, nullptr);
  platform::SpriteCollection::Get("ShopCollection")->GetSpriteIdByName(record->GetBundleImageBaseName());
  // And its banner's icon, which a tile waits for too.
  platform::SpriteCollection::Get("ShopCollection")->GetSpriteIdByName(record->GetBundleImageBaseName() + "Icon");
}

class ShopWiringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as on a device, laid out as drawn.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  startup_test::LaidOutAsDrawn laidOut_;
  void SetUp() override {
    StartupTest::SetUp();
    auto service =
        std::make_unique<platform::TestStoreBilling>("test-store-key", "shop_wiring_pending");
    store = service.get();
    platform::Services::Install(std::move(service));
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
    // A registered player, as the account's registration reply would make it.
    ServerRequestIdentity::Get().accountPlayerID = [] { return std::string("wiringplayer01"); };
    ServerLoadState::Get().isPlayerRegistered = [] { return true; };
    iap = IAPModel::instance();
    vip = VIPModel::instance();
    shop = ShopModel::instance();
    ASSERT_NE(iap, nullptr);
    ASSERT_NE(vip, nullptr);
    ASSERT_NE(shop, nullptr);
    engine.Step(2);
    ASSERT_TRUE(iap->IsInitialized());
  }
  void TearDown() override {
    if (HasFailure()) {
      for (const auto& e : logs.Entries()) {
        if (e.category == "IAPModel" || e.category == "server" || e.category == "ShopModel")
          std::printf("log %s: %s\n", e.category.c_str(), e.message.substr(0, 300).c_str());
      }
    }
    identity_.Restore();
    StartupTest::TearDown();
  }
  // Starts a purchase of `item` and lets the store report it.
  void Buy(IAPItem item) {
    iap->PurchaseIAP(item, "", std::nullopt);
    ASSERT_TRUE(transport->Answer("/purchase/prevalidate", 200, R"({"valid":true})"));
    engine.Step(2);
  }
  std::string ValidReply(const std::string& transaction, int added, int total, int points) {
    return Json{{"purchase_valid", true},
                {"transaction_id", transaction},
                {"product", ShopFormulas::ProductIdentifier(IAPItem::diamonds1)},
                {"diamonds_added", added},
                {"diamond_received_server", total},
                {"vip_points", points}}
        .dump();
  }

  platform::TestStoreBilling* store = nullptr;
  IAPModel* iap = nullptr;
  VIPModel* vip = nullptr;
  ShopModel* shop = nullptr;

 private:
  testing_support::HookSnapshot<ServerRequestIdentity, ServerLoadState> identity_;
};

TEST_F(ShopWiringTest, VipUnlocksReachTheFoldersBelow) {
  EXPECT_TRUE(GameSettingsHooks::Get().isPlayerCheap());
  EXPECT_FALSE(HelperHooks::Get().isAutoUpgradeUnlocked());
  EXPECT_FALSE(AdsHooks::Get().canSkipPlacement(AdsPlacement::Fairy));
  vip->SyncToServer({{"vip_points", 1250}});  // level 3
  EXPECT_FALSE(GameSettingsHooks::Get().isPlayerCheap());
  EXPECT_TRUE(HelperHooks::Get().isAutoUpgradeUnlocked());
  EXPECT_TRUE(AdsHooks::Get().canSkipPlacement(AdsPlacement::Fairy)) << "through the ads model";
  EXPECT_FALSE(AdsHooks::Get().canSkipPlacement(AdsPlacement::AdChest));
  EXPECT_FALSE(GameSettingsHooks::Get().isAutoTapFairyUnlocked());
}

TEST_F(ShopWiringTest, AStorePurchaseIsKeptValidatedOnceAndGrantedOnce) {
  int purchased = 0;
  platform::Connection heard = iap->iAPPurchasedDelegate.Connect([&](IAPItem) { ++purchased; });
  Buy(IAPItem::diamonds1);
  ASSERT_EQ(iap->pendingReceipts.size(), 1u);
  const std::string transaction = BackupTransactionID(iap->pendingReceipts[0]);
  EXPECT_FALSE(transaction.empty());
  EXPECT_TRUE(store->Pending().empty()) << "complete at the store once the receipt is kept";
  // The kept record holds the receipt, as a restart reads it.
  SaveDict<ISavableSystem> record;
  iap->SaveToSaveDict(record);
  EXPECT_NE(record.AsJson().dump().find(transaction), std::string::npos);

  ASSERT_EQ(transport->Count("/purchase/validate"), 1);
  const int at = transport->Find("/purchase/validate");
  const Json body = Json::parse(transport->pending[at].request.body.value_or(""), nullptr, false);
  EXPECT_TRUE(body.contains("signature")) << "the signature goes to the server";
  // Another attempt, the loop started again, a report again and a purchase attempt while one
  // waits: still the one request and the one receipt.
  iap->VerifySavedIAP();
  iap->InitiateIAPValidationLoop();
  iap->ProcessPurchase(
      store->Pending().empty()
          ? platform::StorePurchase{ShopFormulas::ProductIdentifier(IAPItem::diamonds1),
                                    transaction,
                                    platform::TestStoreBilling::MakeReceipt(
                                        ShopFormulas::ProductIdentifier(IAPItem::diamonds1),
                                        transaction, "test-store-key")}
          : store->Pending()[0]);
  iap->PurchaseIAP(IAPItem::diamonds2, "", std::nullopt);
  EXPECT_EQ(transport->Count("/purchase/prevalidate"), 0) << "no new purchase while one waits";
  EXPECT_EQ(transport->Count("/purchase/validate"), 1);
  EXPECT_EQ(iap->pendingReceipts.size(), 1u);

  // A failure keeps it; the next attempt of the loop sends it again.
  ASSERT_TRUE(transport->Answer("/purchase/validate", 500, "{}"));
  EXPECT_EQ(iap->pendingReceipts.size(), 1u);
  engine.RunFor(61, 0.5);
  ASSERT_EQ(transport->Count("/purchase/validate"), 1) << "retried on the loop's schedule";

  PlayerModel* player = PlayerModel::instance();
  const int own = player->wallet().diamondReceivedServer;
  ASSERT_TRUE(
      transport->Answer("/purchase/validate", 200, ValidReply(transaction, 360, own + 360, 50)));
  engine.RunFor(5, 0.1);  // the diamonds fly and land
  EXPECT_TRUE(iap->pendingReceipts.empty());
  EXPECT_FALSE(iap->isValidating);
  EXPECT_EQ(iap->iapPurchaseCount, 1);
  EXPECT_EQ(purchased, 1);
  EXPECT_EQ(vip->VIPPoints, 50);
  EXPECT_EQ(player->wallet().diamondReceivedServer, own + 360);
  // The same transaction answered again grants nothing more.
  iap->VerifyReceiptHander(
      ServerResponse(Json::parse(ValidReply(transaction, 360, own + 720, 100))));
  EXPECT_EQ(iap->iapPurchaseCount, 1);
  EXPECT_EQ(purchased, 1);
  EXPECT_EQ(vip->VIPPoints, 50);
}

TEST_F(ShopWiringTest, ARefusedReceiptIsToldAndDropped) {
  Buy(IAPItem::diamonds1);
  ASSERT_EQ(iap->pendingReceipts.size(), 1u);
  const int before = Alerts();
  ASSERT_TRUE(
      transport->Answer("/purchase/validate", 200,
                        R"({"purchase_valid":false,"reason":"the signature does not match"})"));
  EXPECT_TRUE(iap->pendingReceipts.empty());
  EXPECT_EQ(Alerts(), before + 1);
  EXPECT_EQ(iap->iapPurchaseCount, 0);
}

TEST_F(ShopWiringTest, ASlowShopAnswerStillCountsAndAnUnansweredListIsReleased) {
  PlayerModel* player = PlayerModel::instance();
  player->wallet().AddDiamonds(100, DiamondTransactionType::Server);
  const int diamonds = player->wallet().Diamonds();
  int answered = 0;
  int bought = 0;
  shop->BuyItem("deal_x", "diamonds", 40, ResourceItemType::DailyDeals, nullptr,
                [&](bool ok, bool) {
                  ++answered;
                  bought += ok;
                });
  EXPECT_EQ(player->wallet().Diamonds(), diamonds - 40);
  ASSERT_EQ(transport->Count("/shop/purchase"), 1);
  engine.RunFor(ShopModel::kReplyTimeoutSeconds + 1, 0.5);
  EXPECT_EQ(player->wallet().Diamonds(), diamonds - 40) << "the server may have sold it";
  EXPECT_EQ(answered, 0);
  EXPECT_TRUE(shop->IsBuying());
  // The late answer is the server's sale.
  ASSERT_TRUE(transport->Answer(
      "/shop/purchase", 200,
      R"({"did_purchase":true,"rewards":[{"item_type":"diamonds","data":{"count":5}}]})"));
  engine.RunFor(5, 0.1);
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(shop->itemsBought, 1);
  EXPECT_FALSE(shop->IsBuying());
  EXPECT_EQ(player->wallet().Diamonds(), diamonds - 40) << "paid, not given back";
  // A negative price is no price.
  shop->BuyItem("deal_y", "diamonds", -50, ResourceItemType::DailyDeals, nullptr, nullptr);
  EXPECT_EQ(player->wallet().Diamonds(), diamonds - 40);

  ShopLayout* layout = ShopLayout::instance();
  ASSERT_NE(layout, nullptr);
  while (transport->Answer("/shop/list", 500, "{}")) {
  }
  layout->isShopSyncing = false;
  layout->SyncNow();
  ASSERT_TRUE(layout->isShopSyncing);
  engine.RunFor(61, 0.5);
  EXPECT_FALSE(layout->isShopSyncing) << "a list without an answer does not hold the shop";
}

TEST_F(ShopWiringTest, TheShopTabDrawsTheMergedSectionsAndItsButtonsBuy) {
  ShopLayout* layout = ShopLayout::instance();
  ShopTabScript* tab = ShopTabScript::instance();
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(layout->allShopSectionsDesign.front(), "section_special_bundle")
      << "the built-in layout";
  ServerResponse reply(Json{{"section_iap",
                             {{"iap_tier", "MediumTier"},
                              {"products", Json::array({{{"product_type", "iap"},
                                                         {"uuid", "iap_diamonds1"},
                                                         {"item_type", "diamonds"},
                                                         {"item_id", "diamonds1"},
                                                         {"item_count", 360},
                                                         {"cost_type", "iap"},
                                                         {"cost_iap_id", "diamonds1"}}})}}},
                            {"section_nowhere", {{"products", Json::array()}}}});
  layout->ShopListCallbackHandler(reply);
  EXPECT_TRUE(layout->ShopSynced);
  EXPECT_EQ(shop->Tier, IAPTier::MediumTier);
  tab->Rebuild();
  const ShopRow* pack = nullptr;
  for (const ShopRow& row : tab->Rows()) {
    if (row.itemId == "diamonds1") pack = &row;
  }
  ASSERT_NE(pack, nullptr);
  tab->Press(*pack);
  EXPECT_EQ(transport->Count("/purchase/prevalidate"), 1)
      << "the pack's button starts the store purchase";
}

// The open shop tab, which opens expanded over nearly the whole screen, covers the battle HUD:
// the stage bar, the monster's health bar, the boss timer and button, the objective box, the
// home offer button and the event side bar with the tournament's button, with their icons and
// texts, all sort under every drawing of the menu bar's lists (the HUD camera sorts by order
// before depth). The objective box still draws over the health bar and the side buttons beside
// it.
TEST_F(ShopWiringTest, TheOpenShopTabCoversTheBattleHud) {
  TutorialEventView::Build();
  TournamentButton::AttachToHud();
  MenuBar* bar = MenuBar::instance();
  ASSERT_NE(bar, nullptr);
  bar->SwitchTab(Tab::TabPerk, false);
  engine.Step(60, 1.0 / 60);
  platform::RectTransform* content = bar->GetTabContent(Tab::TabPerk);
  ASSERT_NE(content, nullptr);
  ASSERT_NE(bar->scrollBG.Get(), nullptr);
  int lowestOfTheList = bar->scrollBG->sortingOrder;
  for (platform::Drawable* d :
       content->gameObject()->GetComponentsInChildren<platform::Drawable>(true)) {
    lowestOfTheList = std::min(lowestOfTheList, d->sortingOrder);
  }
  auto objectOf = [](auto* component) {
    return component ? component->gameObject() : nullptr;
  };
  using platform::GameObject;
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  const std::pair<const char*, GameObject*> covered[] = {
      {"stage bar", objectOf(GameObject::FindObjectOfType<StageProgressionScript>(true))},
      {"wave count", objectOf(GameObject::FindObjectOfType<WaveDisplay>(true))},
      {"health bar", objectOf(GameObject::FindObjectOfType<MonsterHPScript>(true))},
      {"boss timer", objectOf(GameObject::FindObjectOfType<BossTimerScript>(true))},
      {"boss button", objectOf(GameObject::FindObjectOfType<BossButtonScript>(true))},
      {"objective box", objectOf(GameObject::FindObjectOfType<TutorialEventView>(true))},
      {"home offer button", objectOf(hud->bundleOfferButton.Get())},
      {"tournament button", hud->tournamentButton.Get()},
      {"event side bar", objectOf(GameObject::FindObjectOfType<PrescheduledSideBarScript>(true))},
  };
  for (const auto& [what, go] : covered) {
    SCOPED_TRACE(what);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->layer(), ZVConst::LAYER_HUD) << "drawn by the HUD camera, as the lists are";
    const auto drawn = go->GetComponentsInChildren<platform::Drawable>(true);
    ASSERT_FALSE(drawn.empty());
    for (platform::Drawable* d : drawn) {
      EXPECT_LT(d->sortingOrder, lowestOfTheList) << d->gameObject()->name();
    }
  }
  // With the tab closed the objective box stays over the health bar and side buttons it overlaps.
  auto orders = [](GameObject* go) {
    std::vector<int> found;
    for (platform::Drawable* d : go->GetComponentsInChildren<platform::Drawable>(true))
      found.push_back(d->sortingOrder);
    return found;
  };
  // The tournament's button stands in the event side bar, well below the box.
  const auto box = orders(covered[5].second);
  for (int i : {2, 6}) {
    SCOPED_TRACE(covered[i].first);
    const auto beside = orders(covered[i].second);
    EXPECT_LT(*std::ranges::max_element(beside), *std::ranges::min_element(box));
  }
  bar->SwitchTab(Tab::Closed, false);
  engine.Step(60, 1.0 / 60);
}

// The shopkeeper's greeting moves on one line every two days (on the UTC clock) from where the
// account left it, back to the first after the last line that has a text; a new player starts at
// the first line; without the shop list it says the internet is needed and stays where it is.
TEST_F(ShopWiringTest, TheGreetingMovesOnEveryTwoDaysFromTheAccountsPlace) {
  const DateTime now = ZVTime::currentTimeUTC();
  struct Case {
    const char* what;
    int index;
    DateTime lastViewed;
    bool synced;
    int shownIndex;
    bool moved;
  };
  const Case cases[] = {
      {"a new player", 0, DateTime::MinValue, true, 0, true},
      {"a day after", 2, now.AddDays(-1), true, 2, false},
      {"two days after", 2, now.AddDays(-2), true, 3, true},
      {"after the last line", 4, now.AddDays(-3), true, 0, true},
      {"a line without a text", 9, now.AddHours(-1), true, 0, false},
      {"the list not synced", 2, now.AddDays(-5), false, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShopGreetingPlace place{c.index, c.lastViewed};
    const std::string line = ShopTabScript::Greeting(now, c.synced, place);
    EXPECT_EQ(place.index, c.shownIndex);
    EXPECT_EQ(line, c.synced ? PanelKit::L("SHOP_GREETING_" + std::to_string(c.shownIndex))
                             : PanelKit::L("INTERNET_REQUIRED"));
    if (c.moved) {
      EXPECT_EQ(place.lastViewed, now);
    } else {
      EXPECT_EQ(place.lastViewed, c.lastViewed);
    }
  }
  // The tab reads and writes the account's place.
  AccountModel* account = AccountModel::instance();
  ASSERT_NE(account, nullptr);
  account->shopDialogueCurrentIndex = 1;
  account->lastViewedDialogue = now.AddDays(-2);
  ShopLayout::instance()->ShopListCallbackHandler(ServerResponse(Json{{"section_social", {{"products", Json::array()}}}}));
  ShopTabScript::instance()->Rebuild();
  EXPECT_EQ(account->shopDialogueCurrentIndex, 2);
  EXPECT_EQ(ShopTabScript::instance()->greetingText->GetText(), PanelKit::L("SHOP_GREETING_2"));
}

// The ad chests take their tiers from the shop list's section: until it comes they have none.
TEST_F(ShopWiringTest, TheShopListBringsTheAdChestsTheirTiers) {
  ShopLayout* layout = ShopLayout::instance();
  ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(chests, nullptr);
  EXPECT_FALSE(chests->WasInitialized());
  const std::string reset = ZVTime::currentTimeUTC().AddHours(3).ToString("s");
  layout->ShopListCallbackHandler(
      ServerResponse(Json{{"section_ad_chests",
                           {{"reset_time", reset},
                            {"products", Json::array({{{"product_type", "ad_chest"},
                                                       {"current_tier", "tier2"},
                                                       {"claimed_tier", "tier1"}}})}}}}));
  EXPECT_TRUE(chests->WasInitialized());
  EXPECT_EQ(chests->GetVideoChestInfo(VideoAdChestType::AdChest).CurrentTier, 2);
  EXPECT_EQ(chests->GetVideoChestInfo(VideoAdChestType::AdChest).LastClaimedTier, 1);
  EXPECT_GT(chests->ResetTimeUTC(), ZVTime::currentTimeUTC());
}

// A shop list in the loaded scenes: the single daily delivery being delivered moves to the
// purchased specials before the merge and its schedule is kept; the server's home-screen
// bundles reach the offer button's list, and the next list clears the old ones first.
TEST_F(ShopWiringTest, AShopListFeedsTheDeliveriesAndTheHomeOffers) {
  ShopLayout* layout = ShopLayout::instance();
  DailyDeliveryModel* deliveries = DailyDeliveryModel::instance();
  BundleOfferModel* offers = BundleOfferModel::instance();
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(deliveries, nullptr);
  ASSERT_NE(offers, nullptr);
  Json days = Json::object();
  for (int d = 0; d < 7; ++d) days[std::to_string(d)] = "Diamonds:700;EquipmentShards:50";
  layout->ShopListCallbackHandler(
      ServerResponse(Json{{"section_daily_delivery",
                           {{"products", Json::array({{{"product_type", "daily_delivery_bundle"},
                                                       {"item_id", "DailyDeliverySingle"},
                                                       {"daily_delivery_id", "DeliverySingle"},
                                                       {"daily_rewards", days},
                                                       {"delivery_index", 2},
                                                       {"is_delivering_now", true}}})}}}}));
  EXPECT_TRUE(layout->Products("section_daily_delivery").empty());
  ASSERT_EQ(layout->Products("section_special_bundle_purchased").size(), 1u);
  const DailyDeliveryBundleInfo* schedule = deliveries->GetBundleInfo("DeliverySingle");
  ASSERT_NE(schedule, nullptr);
  EXPECT_TRUE(schedule->IsDeliveringNow);
  EXPECT_FALSE(schedule->CompletedDelivery());
  // The shop tab shows the delivery bought and how far it has come.
  ShipBundleDrawing("DailyDeliverySingle");
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  engine.Step(2);
  ShopTabScript* tab = ShopTabScript::instance();
  ASSERT_NE(tab, nullptr);
  tab->Rebuild();
  const ShopRow* delivered = nullptr;
  for (const ShopRow& row : tab->Rows()) {
    if (row.itemId == "DailyDeliverySingle") delivered = &row;
  }
  ASSERT_NE(delivered, nullptr);
  EXPECT_TRUE(delivered->soldOut);
  EXPECT_EQ(delivered->sectionId, "section_special_bundle_purchased");
  EXPECT_NE(delivered->label->GetText().find("(2/7)"), std::string::npos)
      << delivered->label->GetText();

  ASSERT_TRUE(transport->Answer(
      "/shop/server_bundles", 200,
      Json{{"section_server_bundle",
            {{"products", Json::array({{{"product_type", "server_bundle"},
                                        {"item_id", "SequenceBundle0"},
                                        {"cost_iap_id", "sequence0"},
                                        {"buy_count", 0},
                                        {"max_buy_count", 1},
                                        {"home_screen", true},
                                        {"show_timer", true},
                                        {"expire_time",
                                         ZVTime::currentTimeUTC().AddDays(2).ToString("s")}}})}}}}
          .dump()));
  ASSERT_EQ(offers->CurrentOffers.size(), 1u);
  EXPECT_EQ(offers->CurrentOffers[0]->ID, "SequenceBundle0");
  // The home screen's button comes in with the offer, its countdown and price tag, no badge.
  BundleOfferButton* button = BundleOfferButton::instance();
  ASSERT_NE(button, nullptr);
  engine.RunFor(1, 0.1);
  EXPECT_TRUE(button->IsShowing());
  EXPECT_FALSE(button->timerText->GetText().empty());
  // An offer without an end shows no countdown, not one to the year 9999.
  const DateTime shownExpire = button->currentExpire;
  button->currentExpire = DateTime::MaxValue;
  button->UpdateTimerText();
  EXPECT_TRUE(button->timerText->GetText().empty()) << button->timerText->GetText();
  button->currentExpire = shownExpire;
  button->UpdateTimerText();
  EXPECT_TRUE(button->currentPriceTag->activeSelf());
  EXPECT_FALSE(button->valueBackground->activeSelf());
  // A tap opens the bundle's information, whose button starts its store purchase.
  button->ButtonHandler();
  engine.Step(2);
  ShopBundleInfoPanel* info = platform::GameObject::FindObjectOfType<ShopBundleInfoPanel>(false);
  ASSERT_NE(info, nullptr);
  std::string counts;
  for (const auto& row : info->itemRows) {
    if (const auto* reward = dynamic_cast<const ShopBundleInfoListItemScript*>(row.Get())) counts += reward->countText->GetText() + ";";
  }
  EXPECT_NE(counts.find("500"), std::string::npos) << counts;
  EXPECT_TRUE(info->BuyButtonHandler());
  EXPECT_EQ(transport->Count("/purchase/prevalidate"), 1);
  layout->ShopListCallbackHandler(
      ServerResponse(Json{{"section_social", {{"products", Json::array()}}}}));
  EXPECT_TRUE(offers->allHomeOffers.empty()) << "a new list clears the old offers";
  offers->UpdateOfferList();
  engine.RunFor(1, 0.1);
  EXPECT_FALSE(button->IsShowing()) << "out with no offer";
  const int alerts = Alerts();
  button->ButtonHandler();
  EXPECT_EQ(Alerts(), alerts + 1) << "a tap on no offer is told";
}

// The shop tab's VIP strip shows the standing and opens the progress panel, whose information
// button opens the benefits with the reached ones marked unlocked.
TEST_F(ShopWiringTest, TheVipStripOpensTheVipPanels) {
  ShopTabScript* tab = ShopTabScript::instance();
  ASSERT_NE(tab, nullptr);
  vip->SyncToServer({{"vip_points", 300}});
  ASSERT_TRUE(PressMenuTab(Tab::TabPerk));
  tab->Rebuild();
  ASSERT_NE(tab->vipStrip.Get(), nullptr);
  EXPECT_NE(tab->vipStripText->GetText().find("300"), std::string::npos)
      << tab->vipStripText->GetText();
  EXPECT_PRESS(engine, tab->vipStrip.Get());
  engine.RunFor(0.5);  // past its opening
  VIPProgressPanel* progress = platform::GameObject::FindObjectOfType<VIPProgressPanel>(false);
  ASSERT_NE(progress, nullptr);
  EXPECT_NE(progress->currentPoints->GetText().find("300"), std::string::npos);
  // The track's marks are evenly spaced: the bars uncover the levels reached and the part of the
  // next one the points make, and the next level whole.
  auto t = [&](int level) { return static_cast<float>(vip->GetVIPPointsForTier(level)); };
  int reached = 0;
  while (reached < 6 && t(reached + 1) <= 300) ++reached;
  ASSERT_LT(reached, 6);
  const float share = (reached + (300 - t(reached)) / (t(reached + 1) - t(reached))) / 6;
  EXPECT_NEAR(progress->currentPointsProgress->transform()->localScale().y, 1 - share, 1e-4);
  EXPECT_NEAR(progress->nextTierProgress->transform()->localScale().y, 1 - (reached + 1) / 6.0f, 1e-4);
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, progress->infoButton.Get());
  engine.Step(2);
  VIPInfoPanel* info = platform::GameObject::FindObjectOfType<VIPInfoPanel>(false);
  ASSERT_NE(info, nullptr);
  const std::string benefits = info->benefitsText->GetText();
  EXPECT_NE(benefits.find(ZVTool::Format(
                LocalizationModel::GetLocalizedString("VIP_INFO_BENEFIT_UNLOCK_LV"), "1")),
            std::string::npos)
      << "level 1 is reached with 300 points: " << benefits;
  EXPECT_NE(benefits.find(ZVTool::Format(
                LocalizationModel::GetLocalizedString("VIP_INFO_BENEFIT_AVAILABLE_LV"), "6")),
            std::string::npos);
}

// The offers' panels from the offer button: the complete-the-set offer is confirmed and bought
// for diamonds through the server, then gone; the vault opens on its count and stays locked below
// the threshold.
TEST_F(ShopWiringTest, TheHomeOffersOpenTheirPanelsAndTheSetIsBought) {
  BundleOfferModel* offers = BundleOfferModel::instance();
  BundleOfferButton* button = BundleOfferButton::instance();
  ASSERT_NE(offers, nullptr);
  ASSERT_NE(button, nullptr);
  PlayerModel* player = PlayerModel::instance();
  player->wallet().AddDiamonds(500, DiamondTransactionType::Local);
  const int before = player->wallet().Diamonds();
  // A piece the equipment documents know (the default weapon is none of theirs).
  const auto* pieces = EquipmentModel::instance()->GetEquipmentsFromSet(EquipmentSet::Pirate);
  ASSERT_TRUE(pieces != nullptr && !pieces->empty());
  const EquipmentID piece = pieces->front()->EquipmentId;
  Json section = {
      {"products",
       Json::array({{{"item_id", "cts_viking"},
                     {"cost_amount", 120},
                     {"equipments", Json::array({std::string(EnumName(piece))})},
                     {"expire_time", ZVTime::currentTimeUTC().AddHours(5).ToString("s")}}})}};
  ShopLayout::instance()->CompleteTheSetOfferDelegate.Invoke(section);
  ASSERT_TRUE(offers->IsCompleteTheSetOfferAvailable());
  engine.RunFor(1, 0.1);
  ASSERT_EQ(button->Offers().size(), 1u);
  button->ButtonHandler();
  engine.Step(2);
  BundleOfferInfoPanel* panel = platform::GameObject::FindObjectOfType<BundleOfferInfoPanel>(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->buyButtonCostText->GetText().find("120"), std::string::npos);
  ASSERT_EQ(panel->equipmentRows.size(), 1u);
  EXPECT_EQ(panel->equipmentRows[0]->equipmentText->GetText(),
            EquipmentModel::instance()->GetEquipmentTitleString(piece, true))
      << "the piece by its name";
  EXPECT_FALSE(panel->timerText->GetText().empty());
  panel->BuyButtonConfirmedHandler();
  EXPECT_EQ(player->wallet().Diamonds(), before - 120) << "paid while the server is asked";
  ASSERT_TRUE(transport->Answer("/shop/purchase", 200,
                                Json{{"did_purchase", true}, {"rewards", Json::array()}}.dump()));
  engine.Step(2);
  EXPECT_FALSE(offers->IsCompleteTheSetOfferAvailable());
  EXPECT_EQ(platform::GameObject::FindObjectOfType<BundleOfferInfoPanel>(false), nullptr)
      << "closed once bought";

  // The vault: in its test group, after a prestige, out of its cooldown.
  TestGroupModel::instance()->UpdateDataFromDict(
      {{"active_ab_tests", Json::array({"diamondVaultActive"})}});
  PrestigeModel::instance()->prestigeCount = 1;
  GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
  ASSERT_TRUE(PrestigeModel::instance()->HasPrestigedBefore());
  offers->ParseAndAddShopBundleOffer(
      {{"item_id", "DiamondVault"},
       {"cost_iap_id", "diamondvault"},
       {"product_type", "server_bundle"},
       {"home_screen", true},
       {"diamond_number", 125},
       {"cool_down_expire_time", "2020-01-01T00:00:00"},
       {"expire_time", ZVTime::currentTimeUTC().AddDays(3).ToString("s")}});
  ASSERT_EQ(button->Offers().size(), 1u);
  button->ResetPositions();
  button->ButtonHandler();
  engine.Step(2);
  DiamondVaultPanel* vault = platform::GameObject::FindObjectOfType<DiamondVaultPanel>(false);
  ASSERT_NE(vault, nullptr);
  EXPECT_NE(vault->diamondCounter->GetText().find("125"), std::string::npos);
  engine.RunFor(0.25);  // past its opening
  EXPECT_PRESS(engine, vault->buyButton.Get());
  EXPECT_TRUE(vault->lockToolTip->IsShown()) << "below the threshold the lock tells why";
  EXPECT_EQ(transport->Count("/purchase/prevalidate"), 0);
}

// A bundle with reward slots is bought only once a reward is chosen in every slot: the
// information panel opens the choice panel first, which walks through the open slots; the
// purchase then carries the choices.
TEST_F(ShopWiringTest, ASlotBundleIsBoughtWithTheChosenRewards) {
  auto record = ShopBundleModel::instance()->GetShopBundleInfo("ChooseBundle1", false);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->SelectionSlotContents.size(), 2u);
  ShopProductInfo product(Json{{"item_id", "ChooseBundle1"},
                               {"cost_iap_id", "special4"},
                               {"product_type", "special_bundle"},
                               {"item_type", "special_bundle"},
                               {"buy_count", 0},
                               {"max_buy_count", 2}});
  ShopBundleInfoPanel* info = PanelFactory::CreateShopBundleInfoPanel(product, record);
  ASSERT_NE(info, nullptr);
  engine.Step(2);
  // A row per slot, each calling for its choice.
  auto slotRow = [&](size_t i) { return info->slotRows.at(i).Get(); };
  ASSERT_EQ(info->slotRows.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(slotRow(i)->gameObject()->activeSelf());
    EXPECT_FALSE(slotRow(i)->showsChoice);
    EXPECT_TRUE(slotRow(i)->youChooseText->gameObject()->activeSelf());
    EXPECT_EQ(slotRow(i)->youChooseText->GetText(), LocalizationModel::GetLocalizedString("YOU_CHOOSE"));
    EXPECT_FALSE(slotRow(i)->descriptionText->gameObject()->activeSelf());
  }
  EXPECT_FALSE(info->BuyButtonHandler()) << "no purchase before the rewards are chosen";
  engine.Step(2);
  SelectionSlotPanelScript* choose =
      platform::GameObject::FindObjectOfType<SelectionSlotPanelScript>(false);
  ASSERT_NE(choose, nullptr);
  EXPECT_EQ(choose->slotIndex, 0);
  choose->ConfirmButtonHandler();
  EXPECT_EQ(choose->slotIndex, 0) << "confirm without a choice stays";
  choose->SelectionSlotChoiceListItemClickedHandler(1);
  choose->ConfirmButtonHandler();
  EXPECT_EQ(choose->slotIndex, 1) << "on to the open slot";
  choose->SelectionSlotChoiceListItemClickedHandler(0);
  choose->ConfirmButtonHandler();
  engine.Step(2);
  EXPECT_EQ(platform::GameObject::FindObjectOfType<SelectionSlotPanelScript>(false), nullptr)
      << "closed once all are chosen";
  EXPECT_EQ(shop->GetSelectionIndexesForBundleId("ChooseBundle1"), (std::vector<int>{1, 0}));
  // The rows show the rewards chosen as they were picked, and a row reopens its own slot.
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const int pick = i == 0 ? 1 : 0;
    EXPECT_TRUE(slotRow(i)->showsChoice);
    EXPECT_EQ(slotRow(i)->descriptionText->GetText(),
              record->SelectionSlotContents[i][static_cast<size_t>(pick)].CreateRewardText(nullptr, false));
  }
  slotRow(1)->selectionSlotButton->Click();
  engine.Step(2);
  choose = platform::GameObject::FindObjectOfType<SelectionSlotPanelScript>(false);
  ASSERT_NE(choose, nullptr);
  EXPECT_EQ(choose->slotIndex, 1) << "the tapped slot";
  EXPECT_EQ(choose->currentSelectedSlotChoiceIndex, 0);
  choose->DestroyPanel();
  engine.Step(2);
  EXPECT_TRUE(info->BuyButtonHandler());
  ASSERT_EQ(transport->Count("/purchase/prevalidate"), 1);
  const int at = transport->Find("/purchase/prevalidate");
  const Json body = Json::parse(transport->pending[at].request.body.value_or(""), nullptr, false);
  EXPECT_EQ(body.value("selection_bundle_indexes", Json()), (Json::array({1, 0}))) << body.dump();
}

// After a store purchase the bundle's information panel reads the shop's current record (the
// validation's list is in the shop first): it stays while the bundle can be bought again, shows
// it sold out or closes once the last unit is gone, closes on a delivery's start and when the
// server's list no longer offers the bundle, and ignores a purchase of another product.
TEST_F(ShopWiringTest, TheBundlePanelFollowsTheShopsRecordAfterAPurchase) {
  auto product = [](const char* id, const char* item, const char* type, int buys, int max) {
    return Json{{"product_type", type},  {"uuid", std::string("bundle_") + id},
                {"item_type", "special_bundle"}, {"item_id", id},
                {"cost_type", "iap"},    {"cost_iap_id", item},
                {"buy_count", buys},     {"max_buy_count", max}};
  };
  struct Case {
    const char* what;
    const char* bundle;
    const char* item;
    const char* type;
    int max;
    int buysAfter;       // -1: the list after the purchase leaves the bundle out
    IAPItem purchased;
    bool closes;
  };
  const Case cases[] = {
      {"one of three bought", "PerkBundle", "special2", "special_bundle", 3, 1, IAPItem::special2, false},
      {"the last of three bought", "PerkBundle", "special2", "special_bundle", 3, 3, IAPItem::special2, true},
      {"left out of the list", "PerkBundle", "special2", "special_bundle", 3, -1, IAPItem::special2, true},
      {"another product bought", "PerkBundle", "special2", "special_bundle", 3, -1, IAPItem::diamonds1, false},
      {"a delivery started", "DailyDeliverySingle", "dailydelivery2", "daily_delivery_bundle", 0, 1,
       IAPItem::dailydelivery2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto record = ShopBundleModel::instance()->GetShopBundleInfo(c.bundle, false);
    ASSERT_NE(record, nullptr);
    const Json before = product(c.bundle, c.item, c.type, 0, c.max);
    ShopLayout::instance()->ShopListCallbackHandler(
        ServerResponse(Json{{"section_special_bundle", {{"products", Json::array({before})}}}}));
    engine.Step(2);
    ShopBundleInfoPanel* info = PanelFactory::CreateShopBundleInfoPanel(ShopProductInfo(before), record);
    ASSERT_NE(info, nullptr);
    engine.Step(2);
    Json after = Json::array();
    if (c.buysAfter >= 0) after.push_back(product(c.bundle, c.item, c.type, c.buysAfter, c.max));
    ShopLayout::RefreshShopAfterPurchase(Json{{"section_special_bundle", {{"products", after}}}});
    engine.Step(2);
    iap->iAPPurchasedDelegate.Invoke(c.purchased);
    engine.Step(30);
    ShopBundleInfoPanel* open = platform::GameObject::FindObjectOfType<ShopBundleInfoPanel>(false);
    EXPECT_EQ(open == nullptr, c.closes);
    if (open != nullptr) {
      if (c.buysAfter >= 0) {
        EXPECT_EQ(open->product.buyCount, c.buysAfter);
      }
      open->DestroyPanel();
      engine.Step(30);
    }
  }
}

// Short of diamonds, the funding panel repeats the shop's diamond packs and closes on a purchase.
TEST_F(ShopWiringTest, TheFundingPanelSellsThePacksAndClosesOnAPurchase) {
  ShopLayout::instance()->ShopListCallbackHandler(
      ServerResponse(Json{{"section_iap",
                           {{"products", Json::array({{{"product_type", "iap"},
                                                       {"uuid", "iap_diamonds1"},
                                                       {"item_type", "diamonds"},
                                                       {"item_id", "diamonds1"},
                                                       {"item_count", 360},
                                                       {"cost_type", "iap"},
                                                       {"cost_iap_id", "diamonds1"}}})}}}}));
  PlayerHooks::Get().openDiamondFundingPanel();
  engine.Step(2);
  DiamondFundingPanel* funding = platform::GameObject::FindObjectOfType<DiamondFundingPanel>(false);
  ASSERT_NE(funding, nullptr);
  ASSERT_EQ(funding->currentShopInfoList.size(), 1u);
  EXPECT_NE(funding->packs[0].text->GetText().find("360"), std::string::npos);
  EXPECT_FALSE(funding->packs[1].buyButton->gameObject()->activeSelf());
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, funding->packs[0].buyButton.Get());
  EXPECT_EQ(transport->Count("/purchase/prevalidate"), 1) << "the pack's store purchase";
  iap->iAPPurchasedDelegate.Invoke(IAPItem::diamonds2);
  engine.Step(2);
  EXPECT_EQ(platform::GameObject::FindObjectOfType<DiamondFundingPanel>(false), nullptr)
      << "closed by any purchase";
}

// The ad chests in the real shop tab: the section shows a tile per video chest and hides the free
// chest's, its subtitle adds the countdown to the reset once a chest was claimed (alone when none
// is left), a depleted chest's tile shows it open under the mask, and a tile's press opens the
// chest's panel.
TEST_F(ShopWiringTest, TheShopTabsAdChestTilesShowTheirChestsAndOpenTheirPanel) {
  ShopLayout* layout = ShopLayout::instance();
  ShopTabScript* tab = ShopTabScript::instance();
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(tab, nullptr);
  const std::string reset = ZVTime::currentTimeUTC().AddHours(3).ToString("s");
  auto list = [&](const char* adChest, const char* adChestClaimed, const char* others,
                  const char* othersClaimed, const char* freeClaimed = "") {
    auto chest = [](const char* type, const char* current, const char* claimed) {
      return Json{{"product_type", type},
                  {"uuid", type},
                  {"item_id", type},
                  {"current_tier", current},
                  {"claimed_tier", claimed}};
    };
    layout->ShopListCallbackHandler(ServerResponse(
        Json{{"section_ad_chests",
              {{"reset_time", reset},
               {"products", Json::array({chest("ad_chest_free", "tier1", freeClaimed),
                                         chest("ad_chest", adChest, adChestClaimed),
                                         chest("ad_chest_pets", others, othersClaimed),
                                         chest("ad_chest_diamonds", others, othersClaimed)})}}}}));
    engine.Step(2);
  };
  list("tier1", "", "tier1", "");
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  engine.RunFor(1, 0.05);  // the tab slides open
  auto* section = dynamic_cast<ShopProductAdChestSectionScript*>(tab->Section("section_ad_chests"));
  ASSERT_NE(section, nullptr) << "the layout's ad chest section template";
  const std::string line =
      LocalizationModel::GetLocalizedString("AD_CHEST_SECTION_DEFAULT_SUBTEXT");
  auto tile = [&](VideoAdChestType type) -> ShopProductAdChestScript* {
    for (ShopProductScript* product : section->ShopProductScriptList()) {
      auto* chest = dynamic_cast<ShopProductAdChestScript*>(product);
      if (chest != nullptr && chest->ChestType == type) return chest;
    }
    return nullptr;
  };
  for (VideoAdChestType type : {VideoAdChestType::AdChestFree, VideoAdChestType::AdChest,
                                VideoAdChestType::AdChestPets, VideoAdChestType::AdChestDiamonds}) {
    SCOPED_TRACE(EnumName(type));
    ASSERT_NE(tile(type), nullptr);
    EXPECT_EQ(tile(type)->IsShown(), type != VideoAdChestType::AdChestFree);
  }
  EXPECT_EQ(section->subtitleText->GetText(), line) << "nothing claimed yet: the line alone";

  struct Case {
    const char* what;
    const char* adChest;
    const char* adChestClaimed;
    const char* others;
    const char* othersClaimed;
    bool lineShown;
  };
  const Case cases[] = {
      {"one chest claimed, the others left", "tier2", "tier1", "tier1", "", true},
      {"every chest depleted", "tier3", "tier3", "tier3", "tier3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list(c.adChest, c.adChestClaimed, c.others, c.othersClaimed, c.lineShown ? "" : "tier1");
    const std::string subtitle = section->subtitleText->GetText();
    EXPECT_EQ(subtitle.find(line) != std::string::npos, c.lineShown) << subtitle;
    EXPECT_EQ(subtitle.rfind("<line-height=120%>", 0) == 0, c.lineShown) << subtitle;
    EXPECT_NE(subtitle, line) << "the countdown shows";
    // The countdown's lines stand above the section's tiles, in a box that holds them, not
    // under the first tile: seen with the section scrolled into view.
    engine.Step(2);
    platform::UiLayout::RebuildAll();
    platform::RectTransform* content = MenuBar::instance()->GetTabContent(Tab::TabPerk);
    ASSERT_NE(content, nullptr);
    auto top = [](const platform::RectTransform& r) {
      float y = -1e9f;
      for (const platform::Vector3& corner : r.GetWorldCorners()) y = std::max(y, corner.y);
      return y;
    };
    const platform::Vector2 start = content->anchoredPosition;
    content->anchoredPosition = {start.x, start.y + top(*content) -
                                              top(*section->gameObject()->GetComponent<platform::RectTransform>()) - 2.0f};
    engine.Step(2);
    platform::Label* text = section->subtitleText->label();
    auto* box = section->subtitleGO->GetComponent<platform::RectTransform>();
    ASSERT_NE(box, nullptr);
    EXPECT_LE(text->preferredHeight(), box->sizeDelta.y + 1e-3f) << "the box holds both lines";
    platform::UiLayout::RebuildAll();
    for (const platform::ScreenFinding& f : ScreenReview::CheckNow(540, 960)) {
      if (f.widget.find("ShopSection/Subtitle") != std::string::npos) ADD_FAILURE() << f.Describe();
    }
    content->anchoredPosition = start;
  }
  ShopProductAdChestScript* adChest = tile(VideoAdChestType::AdChest);
  ASSERT_NE(adChest, nullptr);
  EXPECT_TRUE(adChest->collectedMask->activeSelf());
  EXPECT_FALSE(adChest->notificationIcon->activeSelf());
  EXPECT_TRUE(adChest->chestSprite->IsCurrentlyOpen());
  EXPECT_EQ(adChest->displayedProductTier, 3);

  // A tile's press, as the player's tap reaches it, opens its chest's panel.
  list("tier2", "tier1", "tier1", "");
  const ShopRow* row = nullptr;
  for (const ShopRow& r : tab->Rows()) {
    if (r.productType == "ad_chest") row = &r;
  }
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->button.Get(), nullptr);
  row->button->Click();
  engine.Step(2);
  ShopAdChestInfoPanelScript* panel =
      platform::GameObject::FindObjectOfType<ShopAdChestInfoPanelScript>(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->chestInfo.ChestType, VideoAdChestType::AdChest);
  EXPECT_EQ(panel->chestInfo.CurrentTier, 2);
  // One box per tier: the claimed one collected, the current one open to claim, the next to come.
  ASSERT_EQ(static_cast<int>(panel->allTierContainers.size()), panel->chestInfo.MaxTier);
  using State = ShopChestInfoTierContainer::ChestState;
  const State states[] = {State::Collected, State::AvailableSelected, State::Upcoming};
  for (size_t i = 0; i < panel->allTierContainers.size() && i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(panel->allTierContainers[i].Get(), nullptr);
    EXPECT_EQ(panel->allTierContainers[i]->currentState, states[i]);
    EXPECT_FALSE(panel->allTierContainers[i]->IsButtonEnabled()) << "one tier after the other";
  }
}

// A crate's tile opens the chest panel with its contents; the panel's button buys the crate for
// diamonds through the server and hands over to the opening.
TEST_F(ShopWiringTest, ACrateTileOpensItsPanelWhichBuysIt) {
  ShopLayout* layout = ShopLayout::instance();
  ShopTabScript* tab = ShopTabScript::instance();
  PlayerModel* player = PlayerModel::instance();
  player->wallet().AddDiamonds(1000, DiamondTransactionType::Local);
  layout->ShopListCallbackHandler(
      ServerResponse(Json{{"section_chests",
                           {{"products", Json::array({{{"product_type", "chest"},
                                                       {"uuid", "crate1"},
                                                       {"item_type", "chest"},
                                                       {"item_id", "crate1"},
                                                       {"cost_type", "diamonds"},
                                                       {"cost_amount", 150}}})}}}}));
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  engine.RunFor(1, 0.05);  // the tab slides open
  const ShopRow* crate = nullptr;
  for (const ShopRow& r : tab->Rows()) {
    if (r.itemId == "crate1") crate = &r;
  }
  ASSERT_NE(crate, nullptr);
  crate->button->Click();
  engine.Step(2);
  auto* panel = platform::GameObject::FindObjectOfType<ShopChestInfoPanelScript>(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->currentChestLevel, 0) << "a wooden crate";
  EXPECT_FALSE(panel->contentsText->GetText().empty());
  // The crate is drawn shut, then shaken and opened a little, and its lid bobs.
  EXPECT_EQ(panel->chestTop->spriteName(), "WoodChestTop");
  EXPECT_EQ(panel->chestBottom->spriteName(), "WoodChestBot");
  engine.RunFor(0.3, 0.05);
  EXPECT_FLOAT_EQ(panel->chestTop->transform()->localScale().y, 1) << "shut at first";
  engine.RunFor(1.2, 0.05);
  EXPECT_NEAR(panel->chestTop->transform()->localScale().y, 0.7f, 1e-4) << "open";
  EXPECT_TRUE(panel->chestInterior->gameObject()->activeSelf());
  EXPECT_TRUE(panel->chestGlow->activeSelf());
  EXPECT_FLOAT_EQ(panel->chestMainObject->transform()->localPosition().x, 0) << "the shake ends where it began";
  const float lidY = panel->chestTop->transform()->localPosition().y;
  engine.RunFor(1.5, 0.05);
  EXPECT_LT(panel->chestTop->transform()->localPosition().y, lidY) << "the lid bobs down";
  EXPECT_NE(panel->costScript->Text().find("150"), std::string::npos) << panel->costScript->Text();
  const int before = player->wallet().Diamonds();
  // Read now: the panel closes once the crate is sold.
  const std::string chestName = AnalyticsController::GetChestAnalyticsName(
      panel->thisShopChestInfo.chestType, panel->thisShopChestInfo.tier);
  std::vector<std::string> sinks;
  platform::Connection sinkSeen(AnalyticsController::ResourceSinkEvent().Connect(
      [&](const std::string& resource, const ZVDouble& amount, const std::string& type,
          const std::string& name) {
        sinks.push_back(resource + " " + std::to_string(static_cast<int>(static_cast<double>(amount))) +
                        " " + type + " " + name);
      }));
  panel->buyButton->Click();
  EXPECT_EQ(transport->Count("/shop/purchase"), 1);
  const int price = before - player->wallet().Diamonds();
  EXPECT_EQ(price, panel->cost);
  EXPECT_TRUE(sinks.empty()) << "told once sold";
  ASSERT_TRUE(transport->Answer("/shop/purchase", 200,
                                Json{{"did_purchase", true}, {"rewards", Json::array()}}.dump()));
  engine.Step(2);
  EXPECT_EQ(sinks, (std::vector<std::string>{"Diamonds " + std::to_string(price) + " Chests " +
                                              chestName}));
  EXPECT_EQ(platform::GameObject::FindObjectOfType<ShopChestInfoPanelScript>(false), nullptr)
      << "closed once bought";
  EXPECT_NE(platform::GameObject::FindObjectOfType<ChestRewardAnimationScript>(false), nullptr)
      << "the opening plays";
}

// A store price never flashes "PROCESSING" for a validation shorter than the server's delay.
TEST_F(ShopWiringTest, AShortValidationNeverShowsProcessingOnThePacks) {
  ShopLayout* layout = ShopLayout::instance();
  ShopTabScript* tab = ShopTabScript::instance();
  layout->ShopListCallbackHandler(
      ServerResponse(Json{{"section_iap",
                           {{"products", Json::array({{{"product_type", "iap"},
                                                       {"uuid", "iap_diamonds1"},
                                                       {"item_type", "diamonds"},
                                                       {"item_id", "diamonds1"},
                                                       {"item_count", 360},
                                                       {"cost_type", "iap"},
                                                       {"cost_iap_id", "diamonds1"}}})}}}}));
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  engine.RunFor(1, 0.05);  // the tab slides open
  ShopSectionScript* section = tab->Section("section_iap");
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->ShopProductScriptList().size(), 1u);
  ShopCostScript* cost = section->ShopProductScriptList()[0]->costScript.Get();
  ASSERT_NE(cost, nullptr);
  const std::string price = cost->Text();
  const std::string processing = LocalizationModel::GetLocalizedString("PROCESSING");
  EXPECT_EQ(price, iap->GetFormattedPrice(IAPItem::diamonds1));
  iap->isValidating = true;
  iap->ValidationStateChangedDelegate.Invoke(true);
  engine.RunFor(ServerVarsModel::iapCostProcessingDelay - 1, 0.25);
  EXPECT_EQ(cost->Text(), price) << "not yet";
  iap->isValidating = false;
  iap->ValidationStateChangedDelegate.Invoke(false);
  engine.RunFor(ServerVarsModel::iapCostProcessingDelay + 1, 0.25);
  EXPECT_EQ(cost->Text(), price) << "the validation ended first";
  iap->isValidating = true;
  iap->ValidationStateChangedDelegate.Invoke(true);
  engine.RunFor(ServerVarsModel::iapCostProcessingDelay + 1, 0.25);
  EXPECT_EQ(cost->Text(), processing) << "a long one shows it";
  iap->isValidating = false;
  iap->ValidationStateChangedDelegate.Invoke(false);
  EXPECT_EQ(cost->Text(), price);
}

// A daily deal opens its information panel, whose button buys it; the panel closes after any
// answer, and by itself when the day's deals run out. Only a purchase made tells the spending.
TEST_F(ShopWiringTest, ADailyDealOpensItsPanelWhichBuysItAndClosesAtTheDealsEnd) {
  ShopLayout* layout = ShopLayout::instance();
  ShopTabScript* tab = ShopTabScript::instance();
  PlayerModel* player = PlayerModel::instance();
  player->wallet().AddDiamonds(1000, DiamondTransactionType::Local);
  const Json deal = {{"product_type", "daily_deal"}, {"uuid", "deal-1"}, {"item_type", "skill_point"},
                     {"item_id", "skill_point"}, {"item_count", 2}, {"cost_type", "diamonds"},
                     {"cost_amount", 60}, {"buy_count", 0}, {"max_buy_count", 1}};
  layout->ShopListCallbackHandler(ServerResponse(Json{
      {"section_daily_deals",
       {{"expire_time", ZVTime::currentTimeUTC().AddHours(5).ToString("s")}, {"products", Json::array({deal})}}}}));
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  engine.RunFor(1, 0.05);  // the tab slides open
  auto press = [&] {
    for (const ShopRow& r : tab->Rows()) {
      if (r.uuid == "deal-1") r.button->Click();
    }
    engine.Step(2);
    return platform::GameObject::FindObjectOfType<ShopItemInfoPanelScript>(false);
  };
  struct Case {
    const char* what;
    bool answered, bought;
  };
  const Case cases[] = {{"refused", true, false}, {"bought", true, true}};
  std::vector<std::string> sinks;
  platform::Connection sinkSeen(AnalyticsController::ResourceSinkEvent().Connect(
      [&](const std::string& resource, const ZVDouble& amount, const std::string& type,
          const std::string& name) {
        sinks.push_back(resource + " " + std::to_string(static_cast<double>(amount)) + " " + type +
                        " " + name);
      }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sinks.clear();
    ShopItemInfoPanelScript* panel = press();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->itemCountText->gameObject()->activeSelf());
    EXPECT_EQ(panel->itemStatsText->GetText(), LocalizationModel::GetLocalizedString("SHOP_DESC_SKILL_POINT"));
    panel->itemBuyButton->Click();
    panel->itemBuyButton->Click();
    EXPECT_EQ(transport->Count("/shop/purchase"), 1) << "one purchase per press";
    ASSERT_TRUE(transport->Answer("/shop/purchase", 200,
                                  Json{{"did_purchase", c.bought}, {"rewards", Json::array()}}.dump()));
    engine.Step(2);
    EXPECT_EQ(platform::GameObject::FindObjectOfType<ShopItemInfoPanelScript>(false), nullptr) << "closed on the answer";
    EXPECT_EQ(sinks, c.bought ? std::vector<std::string>{"Diamonds 60.000000 DailyDeals " +
                                                         ShopProductInfo(deal).GetAnalyticsItemName()}
                              : std::vector<std::string>{})
        << "the spending is told once it is bought";
    for (PanelScript* alert = platform::GameObject::FindObjectOfType<AlertPanelScript>(false); alert != nullptr;
         alert = platform::GameObject::FindObjectOfType<AlertPanelScript>(false)) {
      platform::GameObject::DestroyImmediate(alert->gameObject());
    }
  }
  // Opened less than a second before the deals end, it closes at its first check.
  layout->dailyDealExpireTime = ZVTime::currentTimeUTC().AddSeconds(0.5);
  ShopItemInfoPanelScript* panel = press();
  ASSERT_NE(panel, nullptr);
  engine.RunFor(1.5, 0.1);
  EXPECT_EQ(platform::GameObject::FindObjectOfType<ShopItemInfoPanelScript>(false), nullptr);
}

// An equipment deal's panel names the piece's rarity as its title, shows the piece's level and
// coloured name under it, and no count; a pet deal shows its count.
TEST_F(ShopWiringTest, AnEquipmentDealShowsItsRarityAndLevelAndNoCount) {
  auto deal = [](const char* type, const char* id) {
    return ShopProductInfo(Json{{"product_type", "daily_deal"}, {"uuid", std::string("deal-") + type},
                                {"item_type", type}, {"item_id", id}, {"item_count", 3},
                                {"item_level", 40}, {"cost_type", "diamonds"},
                                {"cost_amount", 90}, {"max_buy_count", 1}});
  };
  EquipmentModel* equipment = EquipmentModel::instance();
  ASSERT_NE(equipment, nullptr);
  const EquipmentID hat = ParseEnum<EquipmentID>("Hat_Gold", true, false, EquipmentID::None);
  ASSERT_NE(equipment->GetEquipmentInfo(hat, false), nullptr);
  ShopItemInfoPanelScript* panel = PanelFactory::CreateShopItemInfoPanel(deal("equipment", "Hat_Gold"));
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->itemCountText->gameObject()->activeSelf());
  EXPECT_EQ(panel->titleString, equipment->GetEquipmentRarityString(hat, false) + " " +
                                    LocalizationModel::GetLocalizedString("EQUIPMENT"));
  EXPECT_EQ(panel->itemSubtitleText->GetText(), EquipmentModel::GetDisplayLevelString(40) + " " +
                                                    equipment->GetEquipmentTitleString(hat, true));
  panel->DestroyPanel();
  engine.Step(2);
  panel = PanelFactory::CreateShopItemInfoPanel(deal("pet", "Pet1"));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->itemCountText->gameObject()->activeSelf());
  EXPECT_FALSE(panel->itemCountText->GetText().empty());
  panel->DestroyPanel();
  engine.Step(2);
}

// A special bundle the server marks new pops up once per offer: the server keeps marking it new
// on every list until it is bought, so a later sync, or a start from the save, shows nothing
// again; a new offer of the same bundle, a sold-out one and a closing offer behave as told.
TEST_F(ShopWiringTest, ANewBundlePopsUpOncePerOfferNotAgainAfterASync) {
  ShopLayout* layout = ShopLayout::instance();
  auto popups = [] {
    int n = 0;
    for (const auto& handle : PanelModel::allPanels()) {
      auto* popup = dynamic_cast<BundlePopupPanelScript*>(handle.Get());
      n += popup != nullptr && !popup->markForDestroy;
    }
    return n;
  };
  auto closeAll = [&] {
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* popup = dynamic_cast<BundlePopupPanelScript*>(handle.Get())) popup->DestroyPanel();
    }
    engine.Step(2);
  };
  auto list = [&](const std::string& uuid, int buys, const std::string& expire) {
    Json product = {{"product_type", "special_bundle"}, {"uuid", uuid}, {"item_type", "special_bundle"},
                    {"item_id", "StarterBundle"}, {"cost_type", "iap"}, {"cost_iap_id", "starterlow"},
                    {"buy_count", buys}, {"max_buy_count", 1}, {"is_new", true}};
    if (!expire.empty()) product["expire_time"] = expire;
    layout->ShopListCallbackHandler(
        ServerResponse(Json{{"section_special_bundle", {{"products", Json::array({product})}}}}));
    engine.Step(2);
  };
  // The bundle's popup picture ships with the game (the tests draw no art), and so does its
  // tile's (a tile without one waits for it).
  platform::SpriteCollection::Get("ShopCollection")->GetSpriteIdByName("StarterBundlePopup");
  ShipBundleDrawing("StarterBundle");
  list("offer-1", 0, "");
  ASSERT_EQ(popups(), 1) << "a new bundle pops up, the shop tab closed or not";
  auto* popup = platform::GameObject::FindObjectOfType<BundlePopupPanelScript>(false);
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(popup->mainText->GetText().find(LocalizationModel::GetLocalizedString("SHOP_BUNDLE_DESC_StarterBundle")),
            std::string::npos)
      << popup->mainText->GetText();
  EXPECT_FALSE(popup->timerText->gameObject()->activeSelf()) << "an offer without an end counts nothing down";
  closeAll();

  struct Case {
    const char* what;
    std::string uuid;
    int buys;
    int popups;
  };
  const Case cases[] = {
      {"the next sync, still marked new", "offer-1", 0, 0},
      {"bought out", "offer-2", 1, 0},
      {"a new offer of the bundle", "offer-3", 0, 1},
      {"that offer again", "offer-3", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list(c.uuid, c.buys, "");
    EXPECT_EQ(popups(), c.popups);
    closeAll();
  }

  // What was seen comes back with the save.
  SaveDict<ISavableGlobal> saved;
  shop->SaveToSaveDict(saved);
  shop->seenBundlePopups.clear();
  SaveDict<ISavableGlobal> read(saved.AsJson());
  shop->LoadFromSaveDict(read);
  list("offer-1", 0, "");
  EXPECT_EQ(popups(), 0) << "seen before the restart";

  // An offer that runs out while its popup is open closes it without a word (on a clock of the
  // test's own, moved with the frames).
  TestUtcClock clock;
  const int alerts = Alerts();
  list("offer-4", 0, ZVTime::currentTimeUTC().AddSeconds(3).ToString("s"));
  ASSERT_EQ(popups(), 1);
  popup = platform::GameObject::FindObjectOfType<BundlePopupPanelScript>(false);
  ASSERT_NE(popup, nullptr);
  clock.RunFor(engine, 1.5);
  EXPECT_TRUE(popup->timerText->gameObject()->activeSelf());
  clock.RunFor(engine, 4);
  EXPECT_EQ(popups(), 0);
  EXPECT_EQ(Alerts(), alerts);

  // Offers that come during a summoning pop up once it ends.
  GorakGachaModel* gacha = GorakGachaModel::instance();
  ASSERT_NE(gacha, nullptr);
  gacha->SummonAnimationStartedDelegate.Invoke();
  list("offer-5", 0, "");
  EXPECT_EQ(popups(), 0) << "held back";
  gacha->SummonAnimationEndedDelegate.Invoke();
  engine.Step(2);
  EXPECT_EQ(popups(), 1);
}

// Values of the wrong kind in a shop list are read as their defaults: the sections still draw.
TEST_F(ShopWiringTest, AListWithValuesOfTheWrongKindStillDraws) {
  ShopLayout* layout = ShopLayout::instance();
  ShopTabScript* tab = ShopTabScript::instance();
  const Json bundle = {{"product_type", "special_bundle"}, {"uuid", "b"}, {"item_type", "special_bundle"},
                       {"item_id", "StarterBundle"}, {"cost_type", "iap"}, {"cost_iap_id", "starterlow"},
                       {"home_screen", "yes"}, {"refresh_at_expire", "soon"}, {"is_new", 3},
                       {"expire_time", 12}, {"max_buy_count", "one"}};
  layout->ShopListCallbackHandler(ServerResponse(
      Json{{"section_special_bundle", {{"products", Json::array({bundle, 7, "text"})}, {"buy_counts", "none"}}},
           {"section_daily_deals", {{"products", "none"}, {"expire_time", Json::array()}}}}));
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  engine.RunFor(1, 0.05);
  ShopSectionScript* section = tab->Section("section_special_bundle");
  ASSERT_NE(section, nullptr);
  EXPECT_FALSE(section->ShopProductScriptList().empty());
  ShopSectionScript* deals = tab->Section("section_daily_deals");
  ASSERT_NE(deals, nullptr);
  EXPECT_FALSE(deals->IsShown());
}

// The season-pass widgets of the shop tab follow the running holiday event's owned pass and the
// player's VIP points: the offer's page and tabs, the super page's product, the purchased
// section; a pass sold by the store moves them at once, and the offer goes within a second of the
// event's end.
TEST_F(ShopWiringTest, TheSeasonPassWidgetsFollowThePassOwnedAndTheEventsEnd) {
  ShopTabScript* tab = ShopTabScript::instance();
  HolidayEventModel* event = HolidayEventModel::instance();
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(event, nullptr);
  TestUtcClock clock;
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  engine.RunFor(1, 0.05);
  auto widget = [&](const char* sectionId) -> ShopProductSeasonPassScript* {
    ShopSectionScript* section = tab->Section(sectionId);
    if (section == nullptr) return nullptr;
    for (ShopProductScript* product : section->ShopProductScriptList()) {
      if (auto* pass = dynamic_cast<ShopProductSeasonPassScript*>(product)) return pass;
    }
    return nullptr;
  };
  ShopProductSeasonPassScript* offer = widget("section_season_pass");
  ShopProductSeasonPassScript* bought = widget("section_season_pass_purchased");
  ASSERT_NE(offer, nullptr) << "the layout's season-pass section and template";
  ASSERT_NE(bought, nullptr);
  EXPECT_FALSE(offer->IsShown()) << "no event, nothing to sell";
  EXPECT_FALSE(tab->Section("section_season_pass")->IsShown());

  const DateTime now = ZVTime::currentTimeUTC();
  event->CurrentEventId = "Winter";
  event->StartDate = now.AddDays(-1);
  event->EndDate = now.AddSeconds(30);
  struct Case {
    const char* what;
    int passType;  // 0 none
    int vipPoints;
    bool offerShown;
    int offerPage;
    bool tabs;
    IAPItem superProduct;
    bool boughtShown;
    int boughtPage;
  };
  using W = ShopProductSeasonPassScript;
  const Case cases[] = {
      {"no pass, 499 points", 0, 499, true, W::kSeasonPassPage, true, IAPItem::seasonpasssuper,
       false, 0},
      {"no pass, 500 points", 0, 500, true, W::kSuperSeasonPassPage, true, IAPItem::seasonpasssuper,
       false, 0},
      {"the plain pass: the upgrade", 1, 0, true, W::kSuperSeasonPassPage, false,
       IAPItem::seasonpassupgrade, true, W::kSeasonPassPage},
      {"the super pass", 2, 0, false, 0, false, IAPItem::seasonpasssuper, true,
       W::kSuperSeasonPassPage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vip->SyncToServer({{"vip_points", c.vipPoints}});
    event->OwnsSeasonPass = c.passType != 0;
    event->PassType = static_cast<SeasonPassType>(c.passType);
    event->EventInfoUpdatedDelegate.Invoke();
    engine.Step(2);
    EXPECT_EQ(offer->IsShown(), c.offerShown);
    EXPECT_EQ(tab->Section("section_season_pass")->IsShown(), c.offerShown);
    EXPECT_EQ(bought->IsShown(), c.boughtShown);
    EXPECT_EQ(tab->Section("section_season_pass_purchased")->IsShown(), c.boughtShown);
    if (c.offerShown) {
      EXPECT_EQ(offer->pageSwitcher->ActiveIndex(), c.offerPage);
      EXPECT_EQ(offer->tabsContainer->activeSelf(), c.tabs);
      EXPECT_EQ(offer->superSeasonPass->productIAPItem(), c.superProduct);
      EXPECT_NE(offer->barTitleText->GetText().find(
                    LocalizationModel::GetLocalizedString("SEASON_PASS_TITLE")),
                std::string::npos);
    }
    if (c.boughtShown) {
      EXPECT_EQ(bought->pageSwitcher->ActiveIndex(), c.boughtPage);
      EXPECT_FALSE(bought->tabsContainer->activeSelf());
      EXPECT_TRUE(bought->seasonPass->purchasedContainer->activeSelf());
      EXPECT_FALSE(bought->seasonPass->buyButton->interactable);
    }
  }

  // The store sells the super pass: the offer goes and the purchased section shows at once.
  event->OwnsSeasonPass = false;
  event->PassType = SeasonPassType::Free;
  event->EventInfoUpdatedDelegate.Invoke();
  engine.Step(2);
  ASSERT_TRUE(offer->IsShown());
  ASSERT_FALSE(bought->IsShown());
  iap->iAPPurchasedDelegate.Invoke(IAPItem::seasonpasssuper);
  EXPECT_EQ(event->PassType, SeasonPassType::SuperSeasonPass);
  EXPECT_FALSE(offer->IsShown());
  EXPECT_TRUE(bought->IsShown());
  EXPECT_EQ(bought->pageSwitcher->ActiveIndex(), W::kSuperSeasonPassPage);

  // Without a pass the offer counts down and goes within a second of the event's end.
  event->OwnsSeasonPass = false;
  event->PassType = SeasonPassType::Free;
  event->EventInfoUpdatedDelegate.Invoke();
  engine.Step(2);
  ASSERT_TRUE(offer->IsShown());
  clock.RunFor(engine, 1);
  EXPECT_NE(offer->subtitleText->GetText(), "");
  clock.RunFor(engine, 30);
  EXPECT_FALSE(offer->IsShown());
  EXPECT_FALSE(tab->Section("section_season_pass")->IsShown());
  event->CurrentEventId.reset();
}

// The ad chest tiles' collect label names what skips the video (the VIP level first, then the
// season pass); the free chest's tile opens its own panel.
TEST_F(ShopWiringTest, TheAdChestTilesTellTheVideoSkipAndTheFreeChestOpensItsPanel) {
  ShopLayout* layout = ShopLayout::instance();
  ShopTabScript* tab = ShopTabScript::instance();
  HolidayEventModel* event = HolidayEventModel::instance();
  ASSERT_NE(event, nullptr);
  auto chest = [](const char* type) {
    return Json{{"product_type", type},
                {"uuid", type},
                {"item_id", type},
                {"current_tier", "tier1"},
                {"claimed_tier", ""}};
  };
  layout->ShopListCallbackHandler(ServerResponse(
      Json{{"section_ad_chests",
            {{"reset_time", ZVTime::currentTimeUTC().AddHours(3).ToString("s")},
             {"products", Json::array({chest("ad_chest_free"), chest("ad_chest")})}}}}));
  engine.Step(2);
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  engine.RunFor(1, 0.05);
  auto* section = dynamic_cast<ShopProductAdChestSectionScript*>(tab->Section("section_ad_chests"));
  ASSERT_NE(section, nullptr);
  auto tile = [&](VideoAdChestType type) -> ShopProductAdChestScript* {
    for (ShopProductScript* product : section->ShopProductScriptList()) {
      auto* t = dynamic_cast<ShopProductAdChestScript*>(product);
      if (t != nullptr && t->ChestType == type) return t;
    }
    return nullptr;
  };
  ShopProductAdChestScript* video = tile(VideoAdChestType::AdChest);
  ASSERT_NE(video, nullptr);
  const DateTime now = ZVTime::currentTimeUTC();
  struct Case {
    const char* what;
    int vipPoints;
    bool seasonPass;
    const char* prefix;
  };
  const Case cases[] = {
      {"neither", 0, false, "<sprite name=video> "},
      {"the season pass", 0, true, "<sprite name=season_pass> "},
      {"the VIP level that skips the chests", 2500, true, "<sprite name=vip> "},
      {"that VIP level alone", 2500, false, "<sprite name=vip> "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    event->CurrentEventId = c.seasonPass ? std::optional<std::string>("Winter") : std::nullopt;
    event->OwnsSeasonPass = c.seasonPass;
    event->VIPEndDate = now.AddDays(c.seasonPass ? 2 : -2);
    vip->SyncToServer({{"vip_points", c.vipPoints}});
    event->EventProgressUpdatedDelegate.Invoke();  // as a pass bought tells it
    engine.Step();
    EXPECT_EQ(video->watchText->GetText().rfind(c.prefix, 0), 0u) << video->watchText->GetText();
    EXPECT_EQ(AdsHooks::Get().canSkipPlacement(AdsPlacement::AdChest),
              c.seasonPass || c.vipPoints >= 2500)
        << "the ads model counts the season pass too";
  }
  event->CurrentEventId.reset();
  event->OwnsSeasonPass = false;

  ShopProductAdChestScript* free = tile(VideoAdChestType::AdChestFree);
  ASSERT_NE(free, nullptr);
  EXPECT_FALSE(free->IsShown()) << "the section lists the video chests";
  EXPECT_EQ(free->watchText->GetText(),
            "<size=90%>" + LocalizationModel::GetLocalizedString("FREE") + "</size>");
  free->ButtonPressedHandler();
  engine.Step(2);
  auto* panel = platform::GameObject::FindObjectOfType<ShopProductAdChestFreeInfoPanel>(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->collectButtonText->GetText(), LocalizationModel::GetLocalizedString("FREE"));
  ASSERT_NE(panel->rewardList.Get(), nullptr);
  EXPECT_FALSE(panel->rewardList->listItems.empty()) << "the free chest's rewards and chances";
  EXPECT_EQ(platform::GameObject::FindObjectOfType<ShopAdChestInfoPanelScript>(false), nullptr);
}

}  // namespace

namespace {

// A player whose VIP level skips the chests' videos gets the collect-all button in place of the
// video button: it claims the chest at once, once per press while the claim is out, and shows
// itself disabled on a depleted chest; such a player may tap a tier's box to see its rewards.
TEST_F(ShopWiringTest, TheVipLevelThatSkipsTheVideosCollectsAChestWithoutOne) {
  ShopLayout* layout = ShopLayout::instance();
  ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
  ASSERT_NE(chests, nullptr);
  auto list = [&](const char* current, const char* claimed) {
    layout->ShopListCallbackHandler(ServerResponse(
        Json{{"section_ad_chests",
              {{"reset_time", ZVTime::currentTimeUTC().AddHours(3).ToString("s")},
               {"products", Json::array({{{"product_type", "ad_chest"},
                                          {"uuid", "ad_chest"},
                                          {"item_id", "ad_chest"},
                                          {"current_tier", current},
                                          {"claimed_tier", claimed}}})}}}}));
    engine.Step(2);
  };
  struct Case {
    const char* what;
    int vipPoints;
    const char* current;
    const char* claimed;
    bool claimAllShown, videoShown, claimAllActive;
  };
  const Case cases[] = {
      {"no VIP: the video", 0, "tier1", "", false, true, false},
      {"VIP 5: collect all", 2500, "tier1", "", true, false, true},
      {"VIP 5, depleted", 2500, "tier3", "tier3", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vip->SyncToServer({{"vip_points", c.vipPoints}});
    list(c.current, c.claimed);
    ShopAdChestInfoPanelScript* panel =
        PanelFactory::CreateShopAdChestInfoPanel(VideoAdChestType::AdChest);
    ASSERT_NE(panel, nullptr);
    engine.Step(2);
    ASSERT_NE(panel->claimAllButton.Get(), nullptr);
    EXPECT_EQ(panel->claimAllButton->gameObject()->activeSelf(), c.claimAllShown);
    EXPECT_EQ(panel->videoButtonScript->gameObject()->activeSelf(), c.videoShown);
    if (c.claimAllShown) {
      EXPECT_EQ(panel->claimAllButton->interactable, c.claimAllActive);
      EXPECT_EQ(panel->claimAllButtonDisabledMask->activeSelf(), !c.claimAllActive);
      EXPECT_NE(panel->claimAllButtonText->GetText().find("<sprite name=vip>"), std::string::npos);
    }
    if (c.claimAllActive) {
      // The player may look into any tier first: its box shows that tier's rewards.
      ASSERT_EQ(panel->allTierContainers.size(), 3u);
      ShopChestInfoTierContainer* last = panel->allTierContainers[2].Get();
      ASSERT_TRUE(last->IsButtonEnabled());
      last->button->Click();
      EXPECT_EQ(panel->ShownTier(), 3);
      EXPECT_TRUE(panel->pageSwitcher->pages[2]->activeSelf()) << "the third tier's page";
      for (const auto& box : panel->allTierContainers)
        EXPECT_EQ(box->IsHighlightShown(), box->ChestTier == 3) << box->ChestTier;
      panel->claimAllButton->Click();
      panel->claimAllButton->Click();
      EXPECT_EQ(transport->Count("/shop/ad_chest"), 1) << "one claim while it is out";
      ASSERT_TRUE(transport->Answer("/shop/ad_chest", 500, "{}"));
      engine.Step(2);
    }
    panel->DestroyPanel();
    engine.Step(2);
  }
}

}  // namespace

namespace {

// With the reminders on, the first shop list after the game loaded reminds the player of one
// special bundle (its information panel) and starts the cooldowns: no second reminder within the
// global one, and a bundle that leaves the shop takes its own cooldown with it.
TEST_F(ShopWiringTest, AReminderOpensOneBundleAndWaitsForItsCooldowns) {
  struct Kept {
    bool enabled = ServerVarsModel::genericBundlePopupEnabled;
    ~Kept() { ServerVarsModel::genericBundlePopupEnabled = enabled; }
  } kept;
  ServerVarsModel::genericBundlePopupEnabled = true;
  ShopLayout* layout = ShopLayout::instance();
  ShopTabScript* tab = ShopTabScript::instance();
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(tab->RunGenericBundleCheckAfterShopSyncFlag) << "set when the game loaded";
  auto list = [&](Json products) {
    layout->ShopListCallbackHandler(
        ServerResponse(Json{{"section_special_bundle", {{"products", std::move(products)}}}}));
    engine.Step(2);
  };
  auto infoPanel = [] {
    return platform::GameObject::FindObjectOfType<ShopBundleInfoPanel>(false);
  };
  ASSERT_EQ(infoPanel(), nullptr);
  // Not before the shop's tab is open to the player (the new game's intro hides the bar).
  MenuBar::instance()->ToggleMenuBar(true);
  MenuBar::instance()->ToggleTab(Tab::TabPerk, false);
  EXPECT_FALSE(tab->CheckIfNeedToOpenGenericBundlePopup());
  MenuBar::instance()->ToggleTab(Tab::TabPerk, true);
  ShipBundleDrawing("PerkBundle");
  list(Json::array({{{"product_type", "special_bundle"},
                     {"uuid", "offer-r"},
                     {"item_type", "special_bundle"},
                     {"item_id", "PerkBundle"},
                     {"cost_type", "iap"},
                     {"cost_iap_id", "special2"},
                     {"buy_count", 0},
                     {"max_buy_count", 3},
                     {"expire_time", ZVTime::currentTimeUTC().AddDays(1).ToString("s")}}}));
  ShopBundleInfoPanel* panel = infoPanel();
  ASSERT_NE(panel, nullptr) << "the bundle's reminder";
  EXPECT_FALSE(tab->RunGenericBundleCheckAfterShopSyncFlag);
  EXPECT_EQ(shop->InfoBundlePopupCooldown.count("PerkBundle"), 1u);
  EXPECT_GT(shop->GlobalInfoBundlePopupCooldown, ZVTime::currentTimeUTC());
  panel->DestroyPanel();
  engine.Step(2);
  EXPECT_FALSE(tab->CheckIfNeedToOpenGenericBundlePopup()) << "within the global cooldown";
  EXPECT_EQ(infoPanel(), nullptr);

  list(Json::array());
  EXPECT_EQ(shop->InfoBundlePopupCooldown.count("PerkBundle"), 0u) << "the bundle left the shop";
}

}  // namespace

namespace {

// The chest's section of a shop list: the video chest at `current`, `claimed` claimed.
Json AdChestList(const char* current, const char* claimed) {
  return Json{{"section_ad_chests",
               {{"reset_time", ZVTime::currentTimeUTC().AddHours(3).ToString("s")},
                {"products", Json::array({{{"product_type", "ad_chest"},
                                           {"uuid", "ad_chest"},
                                           {"item_id", "ad_chest"},
                                           {"current_tier", current},
                                           {"claimed_tier", claimed}}})}}}};
}

// The chest panel holds a page per tier and opens on the current tier's; a player who collects
// without the video taps a tier's box to turn to its page, which flashes the shine and marks that
// box alone; without the skip the boxes take no taps. Each page lists its tier's categories, least
// likely entry first, with the amounts they range over and their chances.
TEST_F(ShopWiringTest, TheAdChestPanelShowsAPagePerTierAndTurnsToATappedTier) {
  vip->SyncToServer({{"vip_points", 2500}});
  ShopLayout::instance()->ShopListCallbackHandler(ServerResponse(AdChestList("tier2", "tier1")));
  engine.Step(2);
  ShopAdChestInfoPanelScript* panel =
      PanelFactory::CreateShopAdChestInfoPanel(VideoAdChestType::AdChest);
  ASSERT_NE(panel, nullptr);
  engine.Step(2);
  ASSERT_NE(panel->pageSwitcher.Get(), nullptr);
  ASSERT_EQ(panel->pageSwitcher->pages.size(), 3u);
  EXPECT_EQ(panel->ShownTier(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->pageSwitcher->pages[i]->activeSelf(), i == 1) << i;

  // The document's third tier: diamonds 20 (0.4) or 40 (0.1), perks of 0.2, 0.15 and 0.15.
  ASSERT_EQ(panel->rewardListSubPanels.size(), 3u);
  const auto& rows = panel->rewardListSubPanels[2]->listItems;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->rewardType, RewardID::Diamonds);
  EXPECT_EQ(rows[0]->countText->GetText(), "x20 - 40");
  EXPECT_EQ(rows[0]->chanceText->GetText(), "<#FFFFFFB3>50%</color>");
  EXPECT_EQ(rows[0]->iconSprite->spriteName(), "iconDiamondsOutlined");
  EXPECT_EQ(rows[1]->rewardType, RewardID::Perk);
  EXPECT_EQ(rows[1]->countText->GetText(), "x1 - 2");
  EXPECT_EQ(rows[1]->descriptionText->GetText(),
            LocalizationModel::GetLocalizedString("REWARD_PERK"));

  // The opening turns to the current page with a shine; it fades within a fifth of a second.
  platform::Sprite* shine = panel->whiteShineSprite.Get();
  ASSERT_NE(shine, nullptr);
  engine.RunFor(0.3, 0.02);
  EXPECT_FLOAT_EQ(shine->color.a, 0);
  // The claimed first tier is collected; the last, above the current one, may be looked into.
  EXPECT_FALSE(panel->allTierContainers[0]->IsButtonEnabled());
  ShopChestInfoTierContainer* last = panel->allTierContainers[2].Get();
  ASSERT_TRUE(last->IsButtonEnabled());
  last->button->Click();
  EXPECT_EQ(panel->ShownTier(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->pageSwitcher->pages[i]->activeSelf(), i == 2) << i;
  for (const auto& box : panel->allTierContainers)
    EXPECT_EQ(box->IsHighlightShown(), box->ChestTier == 3) << box->ChestTier;
  engine.RunFor(0.1, 0.02);
  EXPECT_GT(shine->color.a, 0) << "the shine flashes up";
  engine.RunFor(0.3, 0.02);
  EXPECT_FLOAT_EQ(shine->color.a, 0) << "and fades again";
  panel->DestroyPanel();
  engine.Step(2);

  // Without the skip the boxes only show the tiers; the panel stays on the current one.
  vip->SyncToServer({{"vip_points", 0}});
  panel = PanelFactory::CreateShopAdChestInfoPanel(VideoAdChestType::AdChest);
  ASSERT_NE(panel, nullptr);
  engine.Step(2);
  EXPECT_FALSE(panel->allTierContainers[2]->IsButtonEnabled());
  panel->allTierContainers[2]->button->Click();
  EXPECT_EQ(panel->ShownTier(), 2);
  panel->DestroyPanel();
  engine.Step(2);
}

// A template whose tier boxes do not fit the chest's tiers says so and builds no buttons.
TEST_F(ShopWiringTest, AnAdChestPanelWhoseBoxesDoNotFitTheChestSaysSo) {
  struct Case {
    const char* what;
    int maxTier;
    bool dropBoxes;
    const char* message;
  };
  const Case cases[] = {
      {"a fourth tier", 4, false, "Prefab has 3 instead of 4"},
      {"one tier", 1, false, "Prefab has 3 instead of 1"},
      {"no boxes", 3, true, "allTierContainers not initialized in prefab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShopAdChestInfoPanelScript* panel =
        PanelFactory::CreateShopAdChestInfoPanel(VideoAdChestType::AdChest);
    ASSERT_NE(panel, nullptr);
    engine.Step(2);
    if (c.dropBoxes) panel->allTierContainers.clear();
    AdChestInfo chest = panel->chestInfo;
    chest.MaxTier = c.maxTier;
    logs.Clear();
    panel->Init(chest);
    EXPECT_TRUE(logs.Contains(c.message));
    panel->DestroyPanel();
    engine.Step(2);
  }
}

// While the alchemy event runs, a chest whose tier pays ingredients lists them and carries the
// ingredient sticker: the panel's with the amount a daily collectible pays, the shop tile's one
// dimmed while the chest is not available. Outside the event neither shows.
TEST_F(ShopWiringTest, AChestThatPaysIngredientsCarriesTheirStickerDuringTheAlchemyEvent) {
  ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
  HolidayEventModel* event = HolidayEventModel::instance();
  ASSERT_NE(event, nullptr);
  // The built-in chest's third tier pays three of an ingredient.
  ASSERT_GT(chests->GetVideoChestInfo(VideoAdChestType::AdChest).GetTotalChance(3, RewardID::Alchemy),
            0.0f);
  PrestigeModel::instance()->prestigeCount = 1;
  GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
  ShopLayout::instance()->ShopListCallbackHandler(ServerResponse(AdChestList("tier3", "tier2")));
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  engine.RunFor(1, 0.05);
  auto* section = dynamic_cast<ShopProductAdChestSectionScript*>(
      ShopTabScript::instance()->Section("section_ad_chests"));
  ASSERT_NE(section, nullptr);
  ShopProductAdChestScript* tile = nullptr;
  for (ShopProductScript* product : section->ShopProductScriptList()) {
    if (auto* t = dynamic_cast<ShopProductAdChestScript*>(product)) tile = t;
  }
  ASSERT_NE(tile, nullptr);
  const DateTime now = ZVTime::currentTimeUTC();
  for (bool running : {false, true}) {
    SCOPED_TRACE(running ? "the alchemy event runs" : "no event");
    event->CurrentEventId = running ? std::optional<std::string>("alchemy1") : std::nullopt;
    event->EventTypeID = running ? HolidayEventType::Alchemy : HolidayEventType::None;
    event->StartDate = now.AddDays(-1);
    event->EndDate = now.AddDays(3);
    event->EventInfoUpdatedDelegate.Invoke();
    engine.Step();
    ASSERT_NE(tile->holidayCurrencyStickerHolder.Get(), nullptr);
    EXPECT_EQ(tile->holidayEventCurrencySticker.object.Get() != nullptr, running);
    // The daily collectible rows take the same ingredient sticker.
    platform::GameObject* row = platform::GameObject::Create("DailyRowHolder");
    EXPECT_EQ(AchievementEventHooks::Get().createIngredientSticker(row, "1") != nullptr, running);
    platform::GameObject::Destroy(row);
    ShopAdChestInfoPanelScript* panel =
        PanelFactory::CreateShopAdChestInfoPanel(VideoAdChestType::AdChest);
    ASSERT_NE(panel, nullptr);
    engine.Step(2);
    const auto& rows = panel->rewardListSubPanels[2]->listItems;
    ASSERT_FALSE(rows.empty());
    auto ingredients = std::find_if(rows.begin(), rows.end(),
                                    [](const auto& r) { return r->rewardType == RewardID::Alchemy; });
    ASSERT_EQ(ingredients != rows.end(), running);
    if (running) {
      EXPECT_EQ((*ingredients)->iconSprite->spriteName(), "iconAlchemyIngredient");
      EXPECT_EQ((*ingredients)->countText->GetText(), "x3");
    }
    platform::GameObject* sticker = panel->holidayEventCurrencySticker.object.Get();
    ASSERT_EQ(sticker != nullptr, running);
    if (running) {
      auto* made = sticker->GetComponent<HolidayEventCurrencySticker>();
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(made->amountText->GetText(),
                std::to_string(ServerVarsModel::dailyCollectablesIngredients));
    }
    panel->DestroyPanel();
    engine.Step(2);
  }
  // The tile's sticker dims while the chest waits for its reset.
  auto* single =
      tile->holidayEventCurrencySticker.object->GetComponent<HolidayEventCurrencyStickerSingle>();
  ASSERT_NE(single, nullptr);
  EXPECT_FALSE(single->darkLayer->activeSelf());
  ShopLayout::instance()->ShopListCallbackHandler(ServerResponse(AdChestList("tier3", "tier3")));
  engine.Step(2);
  ASSERT_TRUE(chests->GetVideoChestInfo(VideoAdChestType::AdChest).IsDepleted());
  single =
      tile->holidayEventCurrencySticker.object->GetComponent<HolidayEventCurrencyStickerSingle>();
  ASSERT_NE(single, nullptr);
  EXPECT_TRUE(single->darkLayer->activeSelf());
  event->CurrentEventId.reset();
}

// The crates' seasonal stickers follow the endgame season as it changes, not only shop lists: a
// crate that holds seasonal relics shows their sticker once the player joins a running season and
// hides it when the player leaves.
TEST_F(ShopWiringTest, ACratesSeasonalRelicsStickerFollowsTheSeason) {
  ShopChestInfo& crate = shop->allShopChestInfo.at("crate3");
  crate.topChestContentTypes.push_back(ShopChestContentType::SeasonalRelics);
  crate.topChestContentCounts.push_back(50);
  ShopLayout::instance()->ShopListCallbackHandler(
      ServerResponse(Json{{"section_chests",
                           {{"products", Json::array({{{"product_type", "chest"},
                                                       {"uuid", "crate3"},
                                                       {"item_type", "chest"},
                                                       {"item_id", "crate3"},
                                                       {"cost_type", "diamonds"},
                                                       {"cost_amount", 900}}})}}}}));
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  engine.RunFor(1, 0.05);
  ShopSectionScript* section = ShopTabScript::instance()->Section("section_chests");
  ASSERT_NE(section, nullptr);
  ShopProductChestScript* tile = nullptr;
  for (ShopProductScript* product : section->ShopProductScriptList()) {
    if (auto* t = dynamic_cast<ShopProductChestScript*>(product)) tile = t;
  }
  ASSERT_NE(tile, nullptr);
  platform::GameObject* sticker = tile->seasonalRelicCurrencyStickerHolder.Get();
  ASSERT_NE(sticker, nullptr);
  EXPECT_FALSE(sticker->activeSelf()) << "no season";
  EndgameModel* endgame = EndgameModel::instance();
  ASSERT_NE(endgame, nullptr);
  const DateTime now = ZVTime::currentTimeUTC();
  struct Step {
    const char* what;
    int current, active;
    platform::Event<>* told;
    bool shown;
  };
  const Step steps[] = {
      {"the player joins the running season", 1, 1, &endgame->EndgameSeasonJoinDelegate, true},
      {"the player leaves it", 1, -1, &endgame->EndgameSeasonLeaveDelegate, false},
      {"a season the player is in starts", 2, 2, &endgame->EndgameSeasonChangedDelegate, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    endgame->CurrentSeasonID = s.current;
    endgame->ActiveSeasonID = s.active;
    endgame->StartDate = now.AddDays(-1);
    endgame->EndDate = now.AddDays(6);
    s.told->Invoke();
    EXPECT_EQ(sticker->activeSelf(), s.shown);
  }
}

// The built-in bundle that pays Gorak souls waits for them: hidden from the shop tab while they
// are locked, shown once the player reaches their stage (the tome answers the shop).
TEST_F(ShopWiringTest, TheSoulsBundleWaitsForTheGorakSoulsToUnlock) {
  const auto record = ShopBundleModel::instance()->GetShopBundleInfo("GorakSoulsBundle", true);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->HideIfGorakSoulsIsLocked);
  ShipBundleDrawing("GorakSoulsBundle");
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  engine.RunFor(1, 0.05);
  for (bool unlocked : {false, true}) {
    SCOPED_TRACE(unlocked ? "unlocked" : "locked");
    if (unlocked) {
      GameFacts::Get().setAchievementProgress("ReachStage", ServerVarsModel::gorakSoulsUnlockStage);
    }
    ASSERT_EQ(ShopHooks::Get().isGorakSoulsEnabled(), unlocked);
    ShopLayout::instance()->ShopListCallbackHandler(
        ServerResponse(Json{{"section_special_bundle",
                             {{"products", Json::array({{{"product_type", "special_bundle"},
                                                         {"uuid", "bundle_GorakSoulsBundle"},
                                                         {"item_type", "special_bundle"},
                                                         {"item_id", "GorakSoulsBundle"},
                                                         {"cost_type", "iap"},
                                                         {"cost_iap_id", "special5"},
                                                         {"buy_count", 0},
                                                         {"max_buy_count", 3}}})}}}}));
    engine.Step(2);
    ShopSectionScript* section = ShopTabScript::instance()->Section("section_special_bundle");
    ASSERT_NE(section, nullptr);
    ShopProductScript* tile = nullptr;
    for (ShopProductScript* product : section->ShopProductScriptList()) tile = product;
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->IsShown(), unlocked);
  }
}

std::vector<BundlePopupPanelScript*> OpenPopups() {
  std::vector<BundlePopupPanelScript*> open;
  for (const auto& handle : PanelModel::allPanels()) {
    auto* popup = dynamic_cast<BundlePopupPanelScript*>(handle.Get());
    if (popup != nullptr && !popup->markForDestroy) open.push_back(popup);
  }
  return open;
}

Json NewBundle(const std::string& id, const std::string& iap, const std::string& uuid) {
  return {{"product_type", "special_bundle"}, {"uuid", uuid}, {"item_type", "special_bundle"},
          {"item_id", id}, {"cost_type", "iap"}, {"cost_iap_id", iap},
          {"buy_count", 0}, {"max_buy_count", 3}, {"is_new", true}};
}

// Two bundles announced by one list each pop up once with their own pictures, however their
// downloads interleave, one after the other; a bundle whose main picture cannot be had opens no
// popup. The popup's
// more-info button holds the input while the bundle's picture comes and lets go when the
// picture fails or the popup closes first.
TEST_F(ShopWiringTest, EachBundlePopupOpensOnceWithItsOwnPictures) {
  startup_test::ShopDevicePictures pictures;
  platform::SpriteCollection* shipped = platform::SpriteCollection::Get("ShopCollection");
  // A pictures test run before in the process put the drawn sheet in place, which ships them.
  if (!shipped->isOpen()) GTEST_SKIP() << "the drawn shop sheet ships these pictures";
  for (const char* name : {"StarterBundleMidPopup", "StarterBundleHighPopup", "SequenceBundle0Popup",
                           "StarterBundleMid", "StarterBundleHigh"})
    ASSERT_FALSE(shipped->HasFrame(name)) << name << " would not be downloaded";
  startup_test::ShopDevicePictures::Put("StarterBundleMidPopup", 11);
  startup_test::ShopDevicePictures::Put("StarterBundleMidPopupBannerIcon", 12);
  startup_test::ShopDevicePictures::Put("StarterBundleHighPopup", 21);
  startup_test::ShopDevicePictures::Put("StarterBundleHighPopupBannerIcon", 22);
  startup_test::ShopDevicePictures::Put("SequenceBundle0PopupBannerIcon", 32);  // and no main picture
  ShopLayout::instance()->ShopListCallbackHandler(ServerResponse(
      Json{{"section_special_bundle",
            {{"products", Json::array({NewBundle("StarterBundleMid", "startermid", "own-1"),
                                       NewBundle("StarterBundleHigh", "starterhigh", "own-2"),
                                       NewBundle("SequenceBundle0", "sequence0", "own-3")})}}}}));
  engine.RunFor(1, 0.05);  // the downloads answer one a frame
  // They open one at a time, each with its own pictures. More information: the bundle's picture
  // is not shipped, so it is fetched under a block.
  struct Case {
    const char* what;
    bool closeFirst;
  };
  const Case cases[] = {{"the picture fails", false}, {"the popup closes first", true}};
  std::map<std::string, std::pair<int, int>> art;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<BundlePopupPanelScript*> open = OpenPopups();
    ASSERT_EQ(open.size(), 1u) << "one at a time";
    BundlePopupPanelScript* popup = open[0];
    ASSERT_NE(popup->shopBundleInfo, nullptr);
    ASSERT_NE(popup->bundleArtTexture, nullptr);
    ASSERT_NE(popup->bannerArtTexture, nullptr);
    EXPECT_TRUE(popup->BannerContainer->activeSelf());
    EXPECT_EQ(popup->bannerIcon->texture, popup->bannerArtTexture) << "the banner shows its icon";
    EXPECT_TRUE(popup->bannerIcon->gameObject()->activeSelf());
    EXPECT_TRUE(art.emplace(popup->shopBundleInfo->BundleID,
                            std::make_pair(popup->bundleArtTexture->width, popup->bannerArtTexture->width))
                    .second)
        << popup->shopBundleInfo->BundleID << " popped up twice";
    const size_t blocks = ScreenBlocker::dimBlockers.size();
    popup->BuyButtonhandler();
    EXPECT_EQ(ScreenBlocker::dimBlockers.size(), blocks + 1) << "held while the picture comes";
    if (c.closeFirst) platform::GameObject::DestroyImmediate(popup->gameObject());
    engine.Step(3);
    EXPECT_EQ(ScreenBlocker::dimBlockers.size(), blocks) << "let go";
    EXPECT_EQ(platform::GameObject::FindObjectOfType<ShopBundleInfoPanel>(false), nullptr)
        << "no picture, no information panel";
    if (!c.closeFirst) popup->DestroyPanel();
    engine.Step(2);
  }
  EXPECT_TRUE(OpenPopups().empty()) << "without its main picture the third never opens";
  EXPECT_EQ(art, (std::map<std::string, std::pair<int, int>>{{"StarterBundleMid", {11, 12}},
                                                             {"StarterBundleHigh", {21, 22}}}));
}

// The check box under a home offer's panel hides that offer for a while once the panel closes,
// only when it is ticked; it shows for the home screen's offers, not for a bundle of the shop.
TEST_F(ShopWiringTest, ATickedBoxHidesItsOfferWhenThePanelCloses) {
  BundleOfferModel* offers = BundleOfferModel::instance();
  BundleOfferButton* button = BundleOfferButton::instance();
  ASSERT_NE(offers, nullptr);
  ASSERT_NE(button, nullptr);
  const std::string later = ZVTime::currentTimeUTC().AddDays(2).ToString("s");
  auto homeBundle = [&](const char* id, const char* iap) {
    return Json{{"item_id", id}, {"cost_iap_id", iap}, {"product_type", "special_bundle"},
                {"item_type", "special_bundle"}, {"home_screen", true}, {"show_timer", true},
                {"buy_count", 0}, {"max_buy_count", 1}, {"expire_time", later}};
  };
  struct Case {
    const char* what;
    std::function<void()> offer;
    std::string id;
    int ticks;
    bool hidden;
  };
  const std::vector<Case> cases = {
      {"the complete-the-set offer, ticked",
       [&] {
         ShopLayout::instance()->CompleteTheSetOfferDelegate.Invoke(
             Json{{"products", Json::array({{{"item_id", "cts_viking"}, {"cost_amount", 120},
                                             {"equipments", Json::array({"WeaponDefault"})},
                                             {"expire_time", later}}})}});
       },
       "COMPLETE_EQUIPMENT_SET", 1, true},
      {"the tri-fold sale, ticked",
       [&] {
         offers->ParseAndAddShopBundleOffer(homeBundle("TriFold0", "trifoldoffer0"));
         offers->ParseAndAddShopBundleOffer(homeBundle("TriFold1", "trifoldoffer1"));
         offers->ParseAndAddShopBundleOffer(homeBundle("TriFold2", "trifoldoffer2"));
       },
       "TriFold0", 1, true},
      {"a bundle offer, ticked",
       [&] {
         Json bundle = homeBundle("SequenceBundle0", "sequence0");
         bundle["product_type"] = "server_bundle";
         offers->ParseAndAddShopBundleOffer(bundle);
       },
       "SequenceBundle0", 1, true},
      {"a bundle offer, ticked and unticked",
       [&] {
         Json bundle = homeBundle("SequenceBundle0", "sequence0");
         bundle["product_type"] = "server_bundle";
         offers->ParseAndAddShopBundleOffer(bundle);
       },
       "SequenceBundle0", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    offers->dismissedOffers.clear();
    offers->ClearAllOffers();
    offers->UpdateCompleteTheSetOffer(nullptr);
    c.offer();
    offers->UpdateOfferList();
    ASSERT_EQ(offers->CurrentOffers.size(), 1u);
    button->ResetPositions();
    button->ButtonHandler();
    engine.Step(6);  // the complete-the-set panel shows once its pictures have answered
    auto* dismiss = platform::GameObject::FindObjectOfType<BundleOfferDismissSection>(false);
    ASSERT_NE(dismiss, nullptr) << "the panel has its box";
    EXPECT_EQ(dismiss->BundleID, c.id);
    EXPECT_EQ(dismiss->descriptionText->GetText(), LocalizationModel::GetLocalizedString("HOME_MERCHAN_DISMISS"));
    for (int t = 0; t < c.ticks; ++t) dismiss->checkboxSelection->Click();
    EXPECT_EQ(dismiss->checkbox->checkmark->activeSelf(), c.hidden);
    for (const auto& handle : std::vector(PanelModel::allPanels())) {
      if (PanelScript* panel = handle.Get()) panel->DestroyPanel();
    }
    engine.Step(2);
    EXPECT_EQ(platform::GameObject::FindObjectOfType<BundleOfferDismissSection>(false), nullptr);
    EXPECT_EQ(offers->dismissedOffers.count(c.id), c.hidden ? 1u : 0u);
    EXPECT_EQ(offers->CurrentOffers.empty(), c.hidden);
  }
  // A bundle opened from the shop's own tile can not be hidden from the home screen.
  ShopBundleInfoPanel* info = PanelFactory::CreateShopBundleInfoPanel(
      ShopProductInfo(Json{{"item_id", "PerkBundle"}, {"cost_iap_id", "special2"},
                           {"product_type", "special_bundle"}, {"buy_count", 0}, {"max_buy_count", 1}}),
      ShopBundleModel::instance()->GetShopBundleInfo("PerkBundle", false));
  ASSERT_NE(info, nullptr);
  engine.Step(2);
  ASSERT_NE(info->dismissArea.Get(), nullptr);
  EXPECT_FALSE(info->dismissArea->gameObject()->activeSelf());
}

// The home button shows each offer's own icon: the game's sprite of a bundle that ships one, the
// downloaded picture of one that does not; an offer with neither keeps the icon shown before.
TEST_F(ShopWiringTest, TheOfferButtonShowsEachOffersOwnIcon) {
  startup_test::ShopDevicePictures pictures;
  BundleOfferModel* offers = BundleOfferModel::instance();
  BundleOfferButton* button = BundleOfferButton::instance();
  ASSERT_NE(offers, nullptr);
  ASSERT_NE(button, nullptr);
  platform::SpriteCollection* shipped = platform::SpriteCollection::Get("ShopCollection");
  shipped->GetSpriteIdByName("PerkBundleIcon");  // the tests draw no art: the name stands for it
  ASSERT_FALSE(shipped->HasFrame("RelicBundleIcon"));
  startup_test::ShopDevicePictures::Put("RelicBundleIcon", 44);
  const std::string later = ZVTime::currentTimeUTC().AddDays(2).ToString("s");
  auto homeBundle = [&](const char* id, const char* iap) {
    return Json{{"item_id", id}, {"cost_iap_id", iap}, {"product_type", "special_bundle"},
                {"item_type", "special_bundle"}, {"home_screen", true}, {"buy_count", 0},
                {"max_buy_count", 1}, {"expire_time", later}};
  };
  offers->ClearAllOffers();
  offers->UpdateCompleteTheSetOffer(nullptr);
  offers->ParseAndAddShopBundleOffer(homeBundle("PerkBundle", "special2"));
  offers->ParseAndAddShopBundleOffer(homeBundle("RelicBundle", "special3"));
  offers->ParseAndAddShopBundleOffer(homeBundle("ChooseBundle1", "special4"));
  engine.RunFor(0.5, 0.05);  // the downloads answer
  offers->UpdateOfferList();
  ASSERT_EQ(offers->CurrentOffers.size(), 3u);
  struct Case {
    const char* id;
    bool sprite;      // the atlas's icon shows
    int pictureWidth; // else the downloaded picture, by its width
  };
  EXPECT_EQ(button->valueText->GetText(), "Value") << "the badge's label";
  const Case cases[] = {{"PerkBundle", true, 0}, {"RelicBundle", false, 44}, {"ChooseBundle1", false, 44}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].id);
    button->nextIndex = static_cast<int>(i);
    button->ResetPositions();
    ASSERT_EQ(offers->CurrentOffers[static_cast<size_t>(button->offerIndex)]->ID, cases[i].id);
    EXPECT_EQ(button->currentOfferIcon->gameObject()->activeSelf(), cases[i].sprite);
    EXPECT_EQ(button->currentOfferPicture->gameObject()->activeSelf(), !cases[i].sprite);
    if (cases[i].sprite) {
      EXPECT_EQ(button->currentOfferIcon->spriteName(), "PerkBundleIcon");
    } else {
      ASSERT_NE(button->currentOfferPicture->texture, nullptr);
      EXPECT_EQ(button->currentOfferPicture->texture->width, cases[i].pictureWidth);
    }
  }
  // The value badge, on its plate, only for a value above 1.
  struct Valued {
    int value;
    bool badge;
  };
  for (const Valued v : {Valued{3, true}, Valued{1, false}, Valued{0, false}}) {
    SCOPED_TRACE(v.value);
    offers->CurrentOffers[0]->Value = v.value;
    button->nextIndex = 0;
    button->ResetPositions();
    EXPECT_EQ(button->valueBackground->activeSelf(), v.badge);
    if (!v.badge) continue;
    EXPECT_EQ(button->valueTextAmount->GetText(), "x3");
    const auto* plate = button->valueBackground->GetComponent<platform::Sprite>();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->spriteName(), "badgeCircle");
    EXPECT_EQ(plate->color, platform::Color::White());
    EXPECT_LT(plate->sortingOrder, button->valueTextAmount->label()->sortingOrder) << "under its texts";
  }
  offers->CurrentOffers[0]->Value = 0;
  // A change slides one offer on and comes to rest; a swipe during it is ignored.
  button->nextIndex = 0;
  button->ResetPositions();
  button->NextOffer();
  EXPECT_TRUE(button->IsMoving());
  engine.RunFor(0.15, 0.05);
  EXPECT_TRUE(button->nextOfferPicture->gameObject()->activeSelf()) << "the incoming icon slides in";
  button->NextOffer();
  engine.RunFor(1, 0.05);
  EXPECT_FALSE(button->IsMoving());
  EXPECT_EQ(button->offerIndex, 1);
  EXPECT_FLOAT_EQ(button->movingContainer->transform()->localPosition().x, button->startPosition.x)
      << "back at rest";
  EXPECT_FALSE(button->nextOfferPicture->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(button->timerText->transform()->localScale().x, 1);
}

// A community page's diamonds are the server's: its answer pays them with a toast that shows the
// diamond, and marks the page followed, also when the account had claimed it before; a claim the
// server does not answer marks nothing.
TEST_F(ShopWiringTest, ACommunityPageClaimMarksThePageFollowed) {
  auto browser = std::make_unique<platform::FakeBrowser>();
  platform::FakeBrowser* opened = browser.get();
  platform::Services::Install(std::move(browser));
  AchievementModel* achievements = AchievementModel::instance();
  ASSERT_NE(achievements, nullptr);
  struct Case {
    const char* id;
    bool* flag;
    int status;
    int added;
    bool followed;
  };
  const Case cases[] = {
      {"reddit", &achievements->redditFollow, 200, 30, true},
      {"discord", &achievements->discordFollow, 200, 0, true},  // claimed on another device
      {"twitter", &achievements->twitterFollow, 500, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    *c.flag = false;
    shop->DoSocialFreeDiamond(c.id);
    ASSERT_FALSE(opened->requested().empty());
    EXPECT_EQ(opened->requested().back().rfind("https://", 0), 0u) << "the page opens";
    ASSERT_EQ(transport->Count("/shop/social_reward"), 1);
    ASSERT_TRUE(transport->Answer(
        "/shop/social_reward", c.status,
        Json{{"social_id", c.id}, {"diamonds_added", c.added}, {"already_claimed", c.added == 0}}.dump()));
    engine.Step(2);
    EXPECT_EQ(*c.flag, c.followed);
    const Notification* toast = platform::GameObject::FindObjectOfType<Notification>(false);
    if (c.added > 0) {
      ASSERT_NE(toast, nullptr);
      EXPECT_NE(toast->text->GetText().find(ZVTool::Format(
                    LocalizationModel::GetLocalizedString("DIAMOND_REWARDED") + ZVConst::TEXT_SPRITE_DIAMOND(),
                    "30")),
                std::string::npos)
          << toast->text->GetText();
      platform::GameObject::DestroyImmediate(const_cast<Notification*>(toast)->gameObject());
    } else {
      EXPECT_EQ(toast, nullptr) << "nothing paid, nothing told";
    }
    while (transport->Answer("/shop/list", 200, "{}")) {
    }
    engine.Step(2);
  }
}

// The chest panel's rows: the holiday currency only for a player who has prestiged, while an
// event with a currency runs, named by the event; a crate bought tells the analytics what it cost.
TEST_F(ShopWiringTest, ACratesHolidayCurrencyRowNeedsAPrestigeAndTheEventsCurrency) {
  testing_support::HookSnapshot<AdChestHooks, WelcomeBackHooks> hooks;
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(prestige, nullptr);
  struct Case {
    const char* what;
    bool prestiged, running, currency, shown;
  };
  const Case cases[] = {
      {"all three", true, true, true, true},
      {"never prestiged", false, true, true, false},
      {"no event", true, false, true, false},
      {"an event without a currency", true, true, false, false},
  };
  ShopChestCounts counts;
  counts.HolidayCurrency = 40;
  const ShopChestInfo crate("", "crate3", 3, 500, 1, counts, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prestige->prestigeCount = c.prestiged ? 1 : 0;
    GameFacts::Get().setAchievementProgress("PrestigeCount", c.prestiged ? 1 : 0);
    WelcomeBackHooks::Get().isHolidayEventRunning = [&c] { return c.running; };
    AdChestHooks::Get().holidayCurrencyLook = [&c] {
      HolidayCurrencyLook look;
      look.running = c.running;
      look.usesCurrency = c.currency;
      look.nameKey = "HOLIDAY_CURRENCY_TEST_NAME";
      return look;
    };
    ASSERT_EQ(prestige->HasPrestigedBefore(), c.prestiged);
    EXPECT_EQ(ShopChestInfoPanelScript::CanShowReward(ShopChestContentType::HolidayCurrency), c.shown);
    const std::vector<std::string> rows = ShopChestInfoPanelScript::ContentRows(crate);
    ASSERT_EQ(rows.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_NE(rows[0].find(LocalizationModel::GetLocalizedString("HOLIDAY_CURRENCY_TEST_NAME")), std::string::npos)
          << rows[0];
    }
  }
}

// A free event bundle claimed from the event shops' block is taken from the server's answer even
// when the block has gone before it came: the event shop takes the list it carries and the input
// comes back.
TEST_F(ShopWiringTest, AFreeEventBundlesClaimIsTakenAfterItsBlockHasGone) {
  EventShopModel* shops = EventShopModel::instance();
  ASSERT_NE(shops, nullptr);
  const Json free = {{"product_type", "event_bundle"}, {"uuid", "ev-free"}, {"item_type", "special_bundle"},
                     {"item_id", "HolidayBundle0"}, {"cost_type", "free"}, {"buy_count", 0},
                     {"max_buy_count", 1},
                     {"expire_time", ZVTime::currentTimeUTC().AddHours(2).ToString("s")}};
  // Its art ships with the game (the tests draw no art: the name stands for it).
  platform::SpriteCollection::Get("ShopCollection")->GetSpriteIdByName("HolidayBundle0Icon");
  platform::GameObject* host = platform::GameObject::Create("Host");
  PortableShopSectionBundleImageScript* block = PortableShopSectionBundleImageScript::Build(host);
  block->Init({ShopProductInfo(free)});
  engine.Step(2);
  ASSERT_EQ(block->shopListItems.size(), 1u);
  const size_t blocks = ScreenBlocker::dimBlockers.size();
  block->shopListItems[0]->ButtonPressedHandler();
  ASSERT_EQ(transport->Count("/shop/bundle_panel/reward"), 1);
  EXPECT_EQ(ScreenBlocker::dimBlockers.size(), blocks + 1) << "held while the server answers";
  platform::GameObject::DestroyImmediate(host);
  int refreshed = 0;
  platform::Connection watch(shops->StoreRefreshed.Connect([&](const EventShopModel::Key&) { ++refreshed; }));
  Json claimed = free;
  claimed["buy_count"] = 1;
  ASSERT_TRUE(transport->Answer(
      "/shop/bundle_panel/reward", 200,
      Json{{"rewards", Json::array()}, {"type", "minigame:Bombs"}, {"products", Json::array({claimed})}}.dump()));
  engine.Step(2);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(ScreenBlocker::dimBlockers.size(), blocks) << "the input comes back";
  const std::shared_ptr<ShopProductInfo> kept = shops->TryGetProduct("HolidayBundle0");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->buyCount, 1);
}

// The complete-the-set panel stays hidden under the offer's input block until the set's picture
// and the banner's icon have answered (a failed one too), then shows with the picture; closed
// before they come, it lets the block go.
TEST_F(ShopWiringTest, TheCompleteTheSetPanelShowsOnceItsPicturesHaveAnswered) {
  startup_test::ShopDevicePictures pictures;
  startup_test::ShopDevicePictures::Put("cts_vikingBundle", 55);  // the set's picture; the banner's icon fails
  BundleOfferModel* offers = BundleOfferModel::instance();
  BundleOfferButton* button = BundleOfferButton::instance();
  ASSERT_NE(offers, nullptr);
  ASSERT_NE(button, nullptr);
  ShopLayout::instance()->CompleteTheSetOfferDelegate.Invoke(
      Json{{"products", Json::array({{{"item_id", "cts_viking"}, {"cost_amount", 120},
                                      {"equipments", Json::array({"WeaponDefault"})},
                                      {"expire_time", ZVTime::currentTimeUTC().AddHours(5).ToString("s")}}})}});
  ASSERT_EQ(offers->CurrentOffers.size(), 1u);
  button->ResetPositions();
  const size_t blocks = ScreenBlocker::dimBlockers.size();
  button->ButtonHandler();
  BundleOfferInfoPanel* panel = platform::GameObject::FindObjectOfType<BundleOfferInfoPanel>(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->panelGO->activeSelf()) << "hidden while its pictures come";
  EXPECT_EQ(ScreenBlocker::dimBlockers.size(), blocks + 1) << "under the offer's block";
  engine.Step(4);
  EXPECT_TRUE(panel->panelGO->activeSelf());
  EXPECT_EQ(ScreenBlocker::dimBlockers.size(), blocks);
  EXPECT_EQ(panel->bundleArtHolder->transform()->childCount(), 1) << "the set's picture";
  panel->DestroyPanel();
  engine.Step(2);

  button->ButtonHandler();
  panel = platform::GameObject::FindObjectOfType<BundleOfferInfoPanel>(false);
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->panelGO->activeSelf()) << "the banner's icon is asked for again";
  platform::GameObject::DestroyImmediate(panel->gameObject());
  EXPECT_EQ(ScreenBlocker::dimBlockers.size(), blocks) << "closed first, the block goes with it";
}

}  // namespace
