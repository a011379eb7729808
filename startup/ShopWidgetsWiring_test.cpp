// Shop widgets in the loaded play scenes: the daily deliveries sold as pairs in their section
// and its purchased copy, their tabs and panel; the VIP strip and the VIP note of the shop tab;
// a daily deal's icon and the particles of its purchase; the holiday bundle panel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "achievements/AchievementModel.h"
#include "data/LocalizationModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/net/Json.h"
#include "platform/services/FakeBrowser.h"
#include "platform/services/Services.h"
#include "platform/services/TestStoreBilling.h"
#include "platform/ui/RectTransform.h"
#include "player/model/DiamondTransactionType.h"
#include "player/model/PlayerModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/IAPModel.h"
#include "shop/ShopHooks.h"
#include "shop/ShopLayout.h"
#include "shop/ShopModel.h"
#include "shop/VIPModel.h"
#include "shop/ui/BundlePanelScript.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/ShopChestInfoListItemScript.h"
#include "shop/ui/ShopChestPanels.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopDailyDeliverySectionScript.h"
#include "shop/ui/ShopIAPNoteScript.h"
#include "shop/ui/ShopItemInfoPanelScript.h"
#include "shop/ui/ShopProductDailyDeliveryMultiTabItem.h"
#include "shop/ui/ShopProductDailyDeliveryMultiTabScript.h"
#include "shop/ui/ShopTabScript.h"
#include "shop/ui/ShopVIPProgressScript.h"
#include "shop/ui/VIPScreens.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "ui/AlertPanelScript.h"
#include "ui/HUD.h"
#include "ui/MenuBar.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelTab.h"
#include "ui/RichTextLabel.h"

namespace {

using Json = platform::Json;

class ShopWidgetsWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    auto service =
        std::make_unique<platform::TestStoreBilling>("test-store-key", "shop_widgets_pending");
    platform::Services::Install(std::move(service));
    ASSERT_TRUE(LoadRealScenes());
    ServerRequestIdentity::Get().accountPlayerID = [] { return std::string("widgetsplayer01"); };
    ServerLoadState::Get().isPlayerRegistered = [] { return true; };
    engine.Step(2);
    layout = ShopLayout::instance();
    tab = ShopTabScript::instance();
    vip = VIPModel::instance();
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(vip, nullptr);
  }
  void TearDown() override {
    identity_.Restore();
    StartupTest::TearDown();
  }
  void OpenShop() {
    MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
    engine.RunFor(1, 0.05);
    tab->Rebuild();
  }
  // A pair bundle of the built-in documents as the server lists it.
  static Json Delivery(const std::string& bundle, const std::string& delivery, bool delivering) {
    Json days = Json::object();
    for (int d = 0; d < 7; ++d) days[std::to_string(d)] = "Diamonds:100;SkillPoint:1";
    return {{"product_type", "daily_delivery_bundle"},
            {"uuid", "bundle_" + bundle},
            {"item_type", "special_bundle"},
            {"item_id", bundle},
            {"cost_type", "iap"},
            {"cost_iap_id", bundle == "DailyDeliveryPair1" ? "dailydelivery0" : "dailydelivery1"},
            {"buy_count", delivering ? 1 : 0},
            {"max_buy_count", 0},
            {"daily_delivery_id", delivery},
            {"daily_rewards", days},
            {"delivery_index", delivering ? 2 : -1},
            {"is_delivering_now", delivering}};
  }
  void ListDeliveries(bool first, bool second) {
    layout->ShopListCallbackHandler(ServerResponse(Json{
        {"section_daily_delivery",
         {{"products", Json::array({Delivery("DailyDeliveryPair1", "DeliveryPair1", first),
                                    Delivery("DailyDeliveryPair2", "DeliveryPair2", second)})}}}}));
    engine.Step(2);
  }
  ShopDailyDeliverySectionScript* DeliverySection(const char* id) const {
    return dynamic_cast<ShopDailyDeliverySectionScript*>(tab->Section(id));
  }
  std::vector<std::string> ShownItems(const char* sectionId) const {
    std::vector<std::string> items;
    for (const ShopRow& row : tab->Rows())
      if (row.sectionId == sectionId) items.push_back(row.itemId);
    return items;
  }

  ShopLayout* layout = nullptr;
  ShopTabScript* tab = nullptr;
  VIPModel* vip = nullptr;

 private:
  testing_support::HookSnapshot<ServerRequestIdentity, ServerLoadState> identity_;
};

// The built-in layout's pair: one row in the shop opening on the bundle being delivered, whose
// page is sold out; the other tab shows the other bundle with its price and opens its panel;
// with both delivering the pair moves to the purchased copy of the section.
TEST_F(ShopWidgetsWiringTest, ADeliveryPairShowsAsOneTabbedRowAndMovesOnceBothRun) {
  OpenShop();
  vip->SyncToServer({{"vip_points", vip->GetVIPPointsForTier(2)}});
  ASSERT_GE(vip->VIPLevel, 2) << "a player who would open on the second tab";
  ListDeliveries(true, false);
  ShopDailyDeliverySectionScript* section = DeliverySection("section_daily_delivery");
  ShopDailyDeliverySectionScript* purchased = DeliverySection("section_daily_delivery_purchased");
  ASSERT_NE(section, nullptr) << "the layout's delivery section is the paired one";
  ASSERT_NE(purchased, nullptr);
  EXPECT_TRUE(purchased->purchasedVariant);
  ASSERT_EQ(section->Rows().size(), 1u);
  EXPECT_TRUE(section->IsShown());
  EXPECT_FALSE(purchased->IsShown());
  ShopProductDailyDeliveryMultiTabScript* row = section->Rows()[0];
  EXPECT_EQ(row->pageSwitcher->ActiveIndex(), 0)
      << "the bundle being delivered, as the same list says";
  EXPECT_EQ(row->barTitleText->GetText(), LocalizationModel::GetLocalizedString("DAILY_DELIVERY_BUNDLE"));
  EXPECT_EQ(row->pageTab2->targetText->GetText(),
            LocalizationModel::GetLocalizedString(
                "DAILY_DELIVERY_TAB_SELECTION_TITLE_DailyDeliveryPair2"));
  tab->Rebuild();
  ASSERT_EQ(ShownItems("section_daily_delivery"), std::vector<std::string>{"DailyDeliveryPair1"});
  for (const ShopRow& r : tab->Rows()) {
    if (r.itemId == "DailyDeliveryPair1") {
      EXPECT_TRUE(r.soldOut);
    }
  }
  EXPECT_NE(row->tab1->dailyRewardListTitle->GetText(),
            row->tab2->dailyRewardListTitle->GetText())
      << "one is under way, the other on sale";

  // The second tab shows the other bundle, on sale, and its page opens the bundle's panel.
  row->pageTab2->button->Click();
  engine.Step(2);
  EXPECT_EQ(row->pageSwitcher->ActiveIndex(), 1);
  ASSERT_EQ(ShownItems("section_daily_delivery"), std::vector<std::string>{"DailyDeliveryPair2"});
  EXPECT_FALSE(row->tab2->costScript->soldOut);
  row->tab2->button->Click();
  engine.Step(2);
  ShopBundleInfoPanel* panel = platform::GameObject::FindObjectOfType<ShopBundleInfoPanel>(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->product.itemID(), "DailyDeliveryPair2");
  platform::GameObject::DestroyImmediate(panel->gameObject());

  // Both delivering: the server's list is rearranged into the purchased copy.
  ListDeliveries(true, true);
  EXPECT_FALSE(section->IsShown());
  ASSERT_TRUE(purchased->IsShown());
  ASSERT_EQ(purchased->Rows().size(), 1u);
  EXPECT_FALSE(purchased->Rows()[0]->IsVisible());
}

// The shop tab's VIP strip follows the points: the levels either side, the points towards the
// next, the bar's uncovered share; at the top only the top badge and texts. The diamond packs'
// title line carries the VIP note.
TEST_F(ShopWidgetsWiringTest, TheVipStripFollowsThePointsAndThePacksCarryTheNote) {
  layout->ShopListCallbackHandler(ServerResponse(
      Json{{"section_iap",
            {{"products", Json::array({{{"product_type", "iap"},
                                        {"uuid", "iap_diamonds1"},
                                        {"item_type", "diamonds"},
                                        {"item_id", "diamonds1"},
                                        {"item_count", 360},
                                        {"cost_type", "iap"},
                                        {"cost_iap_id", "diamonds1"}}})}}}}));
  OpenShop();
  ShopVIPProgressScript* strip = tab->vipProgress.Get();
  ASSERT_NE(strip, nullptr);
  vip->SyncToServer({{"vip_points", 300}});
  engine.Step(1);
  ASSERT_GT(vip->VIPLevel, 0);
  ASSERT_FALSE(vip->isMaxLevel());
  EXPECT_TRUE(strip->InProgressObj->activeSelf());
  EXPECT_FALSE(strip->maxLevelObject->activeSelf());
  const std::string points = strip->vipPointsCount->GetText();
  EXPECT_NE(points.find("300"), std::string::npos) << points;
  EXPECT_NE(points.find(std::to_string(vip->GetVIPPointsToNextLevel())), std::string::npos) << points;
  EXPECT_EQ(strip->nextStageBadgeLevel->GetText(),
            ZVTool::Format(LocalizationModel::GetLocalizedString("LEVEL_SHORT"),
                           std::to_string(vip->VIPLevel + 1)));
  EXPECT_NEAR(strip->fillbar->transform()->localScale().x,
              1 - vip->GetVIPCurrentProgressPercent(), 1e-5);

  vip->SyncToServer({{"vip_points", vip->GetVIPPointsForTier(vip->VIPMaxLevel()) + 10}});
  engine.Step(1);
  ASSERT_TRUE(vip->isMaxLevel());
  EXPECT_FALSE(strip->InProgressObj->activeSelf());
  EXPECT_TRUE(strip->maxLevelObject->activeSelf());
  EXPECT_EQ(strip->maxStageBadgeLevel->GetText(),
            ZVTool::Format(LocalizationModel::GetLocalizedString("LEVEL_SHORT"),
                           std::to_string(vip->VIPLevel)));

  ShopSectionScript* packs = tab->Section("section_iap");
  ASSERT_NE(packs, nullptr);
  ShopIAPNoteScript* note = packs->gameObject()->GetComponentInChildren<ShopIAPNoteScript>(true);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text->GetText(), VIPScreens::NoteText());
  EXPECT_EQ(packs->titleText->GetText().find(VIPScreens::NoteText()), std::string::npos)
      << "the note is a line of its own, not in the title";
}

// The shop's diamond counter shows the player's diamonds and follows every change of them (or of
// the chest tokens) while the shop is open, not only when it is opened.
TEST_F(ShopWidgetsWiringTest, TheDiamondCounterFollowsTheDiamonds) {
  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(player, nullptr);
  OpenShop();
  RichTextLabel* counter = tab->diamondText.Get();
  ASSERT_NE(counter, nullptr);
  EXPECT_TRUE(counter->gameObject()->activeSelf());
  auto shows = [&] {
    return "<sprite name=diamond_big> " + std::to_string(player->wallet().Diamonds()) + "  ";
  };
  EXPECT_EQ(counter->GetText(), shows());
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"diamonds found", [&] { player->wallet().AddDiamonds(125, DiamondTransactionType::Local); }},
      {"diamonds spent",
       [&] { player->wallet().SpendDiamonds(25, DiamondTransactionType::Local); }},
      {"chest tokens found", [&] { player->currencies().AddChestToken(2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = player->wallet().Diamonds();
    c.change();
    engine.Step(1);
    EXPECT_EQ(counter->GetText(), shows()) << "from " << before;
  }
  EXPECT_NE(counter->GetText().find(std::to_string(player->wallet().Diamonds())),
            std::string::npos);
}

// While the shop is not in sync a panel under the header says so and when the next try comes,
// pushing the sections down; it retries once the wait between tries is over, and its button tries
// at once when the server allows it. A list that arrives hides it; a failed one shows it again.
TEST_F(ShopWidgetsWiringTest, TheNoInternetPanelShowsWhileTheShopIsNotInSync) {
  testing_support::ValueSnapshot vars{ServerVarsModel::syncShopReconnect,
                                      ServerVarsModel::shopReSyncMinSeconds};
  ServerVarsModel::shopReSyncMinSeconds = 30;
  ASSERT_FALSE(layout->ShopSynced) << "no list has come yet";
  OpenShop();
  platform::GameObject* panel = tab->noInternetPanelGO.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(tab->errorText->GetText(), LocalizationModel::GetLocalizedString("INTERNET_REQUIRED"));
  const std::string reconnecting = LocalizationModel::GetLocalizedString("RECONNECTING");
  // The countdown to the next try, in whole seconds.
  struct Wait {
    double since;
    std::string shows;
  };
  for (const Wait& w : {Wait{10.5, reconnecting + "... (20)"}, Wait{29.2, reconnecting + "... (1)"},
                        Wait{31, reconnecting + "..."}}) {
    SCOPED_TRACE(w.since);
    layout->lastSyncAttemptTime = ZVTime::currentTimeUTC().AddSeconds(-w.since);
    tab->UpdateReconnectText();
    EXPECT_EQ(tab->reconnectingText->GetText(), w.shows);
  }

  ListDeliveries(false, false);
  EXPECT_TRUE(layout->ShopSynced);
  EXPECT_FALSE(panel->activeSelf()) << "the list has come";
  engine.Step(2);
  const float synced = DeliverySection("section_daily_delivery")
                           ->gameObject()
                           ->GetComponent<platform::RectTransform>()
                           ->anchoredPosition.y;
  ServerResponse failed = ServerResponse::NotSent("/shop/list", "unreachable", "no connection", {});
  ASSERT_FALSE(failed.IsSuccess);
  layout->ShopListCallbackHandler(failed);
  EXPECT_FALSE(layout->ShopSynced);
  EXPECT_TRUE(panel->activeSelf()) << "a failed list";
  engine.Step(2);
  EXPECT_FLOAT_EQ(DeliverySection("section_daily_delivery")
                      ->gameObject()
                      ->GetComponent<platform::RectTransform>()
                      ->anchoredPosition.y,
                  synced - ShopTabScript::kNoInternetHeight)
      << "the sections kept, under the panel";

  // The button: a try once the wait is over, when the server allows it.
  layout->isAccountSynced = true;
  struct Press {
    const char* what;
    bool allowed;
    double since;
    bool sent;
  };
  const Press presses[] = {
      {"too soon after the last try", true, 5, false},
      {"the wait over", true, 40, true},
      {"the server allows none", false, 40, false},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.what);
    ServerVarsModel::syncShopReconnect = p.allowed;
    layout->isShopSyncing = false;
    layout->lastSyncAttemptTime = ZVTime::currentTimeUTC().AddSeconds(-p.since);
    const int before = transport->Count("/shop/list");
    tab->reconnectButton->Click();
    EXPECT_EQ(transport->Count("/shop/list") - before, p.sent ? 1 : 0);
  }
  // On its own, once a second: the next try once the wait is over.
  layout->isShopSyncing = false;
  layout->lastSyncAttemptTime = ZVTime::currentTimeUTC().AddSeconds(-40);
  const int before = transport->Count("/shop/list");
  engine.RunFor(1.5, 0.05);
  EXPECT_EQ(transport->Count("/shop/list") - before, 1);
  vars.Restore();
}

// A section's title and subtitle are in the language's font, and follow a change of language.
TEST_F(ShopWidgetsWiringTest, ASectionsTitlesTakeTheLanguagesFont) {
  layout->ShopListCallbackHandler(
      ServerResponse(Json{{"section_chests",
                           {{"products", Json::array({{{"product_type", "chest"},
                                                       {"uuid", "chest_crate1"},
                                                       {"item_type", "chest"},
                                                       {"item_id", "crate1"},
                                                       {"cost_type", "diamonds"},
                                                       {"cost_amount", 150}}})}}}}));
  OpenShop();
  ShopSectionScript* section = tab->Section("section_chests");
  ASSERT_NE(section, nullptr);
  ASSERT_TRUE(section->shopSectionDict.contains("title"))
      << "the built-in layout titles the crates";
  std::vector<RichTextLabel*> texts{section->titleText.Get()};
  if (section->shopSectionDict.contains("subtitle")) texts.push_back(section->subtitleText.Get());
  struct Case {
    Language language;
    const char* font;
  };
  const Language before = LocalizationModel::currentLanguage;
  for (const Case& c : {Case{Language::Korean, "Font/KoreanAdobeGothic"},
                        Case{Language::English, "Font/OpenSans"}}) {
    SCOPED_TRACE(c.font);
    LocalizationModel::currentLanguage = c.language;
    LocalizationModel::instance->LanguageChangedDelegate.Invoke(c.language);
    for (RichTextLabel* text : texts) {
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->GetFontAsset(), c.font) << text->gameObject()->name();
      EXPECT_TRUE(text->gameObject()->activeSelf());
    }
  }
  LocalizationModel::currentLanguage = before;
}

// Once the shop's layout has loaded, the shop tab's badge tells of the community pages' diamonds
// and the rating while any of them is left to take.
TEST_F(ShopWidgetsWiringTest, TheShopsBadgeTellsOfTheCommunityDiamondsLeft) {
  MenuBar* bar = MenuBar::instance();
  AchievementModel* achievements = AchievementModel::instance();
  HUD* hud = HUD::instance();
  ASSERT_TRUE(bar && achievements && hud);
  ASSERT_NE(bar->shopNewBadge.Get(), nullptr);
  // The shop's button open, as a badge needs it.
  bar->ToggleTab(Tab::TabPerk, true);
  testing_support::ValueSnapshot kept{achievements->twitterFollow,   achievements->facebookLike,
                                      achievements->instagramFollow, achievements->redditFollow,
                                      achievements->discordFollow,   hud->ratedGameVersion};
  const std::string running = ServerRequestIdentity::Get().appVersion();
  struct Case {
    const char* what;
    bool reddit;
    bool rated;
    bool badge;
  };
  const Case cases[] = {
      {"every page followed, this version rated", true, true, false},
      {"every page followed, not rated", true, false, true},
      {"rated, a page left", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    achievements->twitterFollow = achievements->facebookLike = achievements->instagramFollow = true;
    achievements->discordFollow = true;
    achievements->redditFollow = c.reddit;
    hud->ratedGameVersion = c.rated ? running : std::string();
    bar->ShowShopNewBadge(false);
    layout->ShopLoadedDelegate.Invoke();
    EXPECT_EQ(bar->shopNewBadge->activeSelf(), c.badge);
  }
  kept.Restore();
}

// A daily deal's tile and panel take the item's icon; a purchase plays the particles, which
// outlive the closed panel and then go.
TEST_F(ShopWidgetsWiringTest, ADealShowsItsItemsIconAndItsPurchaseSparkles) {
  PlayerModel::instance()->wallet().AddDiamonds(1000, DiamondTransactionType::Local);
  const Json deal = {{"product_type", "daily_deal"}, {"uuid", "deal-relics"},
                     {"item_type", "relics"},        {"item_id", "relics"},
                     {"item_count", 3},              {"cost_type", "diamonds"},
                     {"cost_amount", 50},            {"buy_count", 0},
                     {"max_buy_count", 1}};
  layout->ShopListCallbackHandler(ServerResponse(
      Json{{"section_daily_deals",
            {{"expire_time", ZVTime::currentTimeUTC().AddHours(5).ToString("s")},
             {"products", Json::array({deal})}}}}));
  OpenShop();
  const ShopProductScript* tile = nullptr;
  for (ShopProductScript* product : tab->Section("section_daily_deals")->ShopProductScriptList())
    if (product->UUID == "deal-relics") tile = product;
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->iconSprite->collection()->name(), "ShopCollection");
  EXPECT_EQ(tile->iconSprite->spriteName(), "ShopRelic");

  ShopItemInfoPanelScript* panel = PanelFactory::CreateShopItemInfoPanel(tile->productInfo);
  ASSERT_NE(panel, nullptr);
  engine.Step(2);
  EXPECT_EQ(panel->itemIcon->spriteName(), "ShopRelic");
  const platform::Handle<platform::ParticleSystem> sparkle = panel->buyPS;
  platform::ParticleSystem* particles = sparkle.Get();
  ASSERT_NE(particles, nullptr);
  EXPECT_FALSE(particles->isPlaying());
  panel->itemBuyButton->Click();
  ASSERT_TRUE(transport->Answer("/shop/purchase", 200,
                                Json{{"did_purchase", true}, {"rewards", Json::array()}}.dump()));
  engine.Step(2);
  EXPECT_EQ(platform::GameObject::FindObjectOfType<ShopItemInfoPanelScript>(false), nullptr);
  ASSERT_NE(sparkle.Get(), nullptr) << "the particles outlive the panel";
  EXPECT_TRUE(particles->IsAlive());
  engine.RunFor(3, 0.1);
  EXPECT_EQ(sparkle.Get(), nullptr) << "gone once played out";
}

// A crate's panel lists its contents as rows: each content kind the player can get with its
// icon, count and name, in the record's order; the one text of the contents gives way to them.
TEST_F(ShopWidgetsWiringTest, ACratesPanelListsItsContentsAsRowsWithIcons) {
  const ShopChestInfo* record = ShopModel::instance()->GetShopChestInfo("crate1");
  ASSERT_NE(record, nullptr);
  ShopChestInfoPanelScript* panel = PanelFactory::CreateShopChestInfoPanel(*record, 1);
  ASSERT_NE(panel, nullptr);
  engine.Step(2);
  std::vector<ShopChestContentType> shown;
  for (size_t i = 0;
       i < record->topChestContentTypes.size() && i < record->topChestContentCounts.size(); ++i) {
    if (ShopChestInfoPanelScript::CanShowReward(record->topChestContentTypes[i]))
      shown.push_back(record->topChestContentTypes[i]);
  }
  ASSERT_FALSE(shown.empty());
  ASSERT_EQ(panel->shopChestInfoListItem.size(), shown.size());
  EXPECT_FALSE(panel->contentsText->gameObject()->activeSelf());
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(std::string(EnumName(shown[i])));
    const ShopChestInfoListItemScript* row = panel->shopChestInfoListItem[i].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->iconSprite->spriteName(), ShopChestInfoListItemScript::IconName(shown[i]));
    EXPECT_EQ(row->descriptionText->GetText(),
              LocalizationModel::GetLocalizedString("SHOP_" + std::string(EnumName(shown[i]))));
    EXPECT_EQ(row->countText->GetText().rfind("x", 0), 0u) << row->countText->GetText();
  }
  // The holiday currency's row takes the event's look, and nothing without one.
  ShopChestInfoListItemScript* row = panel->shopChestInfoListItem[0].Get();
  row->Init(ShopChestContentType::HolidayCurrency, 5, 0);
  const ShopHolidayCurrencyLook look = ShopHooks::Get().holidayCurrencyLook();
  EXPECT_EQ(row->descriptionText->GetText(),
            look.nameKey.empty() ? std::string() : LocalizationModel::GetLocalizedString(look.nameKey));
}

// The holiday bundle panel: its lines with the red highlight and the end date, the store price;
// buying another store item leaves it open, buying its bundle closes it; the merch button opens
// the store page.
TEST_F(ShopWidgetsWiringTest, TheHolidayBundlePanelSellsItsBundleAndLinksTheMerchStore) {
  const std::string endWas = ServerVarsModel::holidayBundleEndDate;
  struct Case {
    const char* date;
    const char* shown;
  };
  const Case cases[] = {{"2017-01-09", "01/09/2017"}, {"not a date", "01/09/2017"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    ServerVarsModel::holidayBundleEndDate = c.date;
    EXPECT_EQ(BundlePanelScript::EndDateText(), c.shown);
  }
  ServerVarsModel::holidayBundleEndDate = endWas;
  BundlePanelScript* panel = PanelFactory::CreateBundlePanel();
  ASSERT_NE(panel, nullptr);
  engine.Step(2);
  ASSERT_EQ(panel->textArray.size(), BundlePanelScript::kLines);
  EXPECT_NE(panel->textArray[3]->GetText().find("<#c10909>"), std::string::npos);
  EXPECT_NE(panel->textArray[6]->GetText().find(BundlePanelScript::EndDateText()), std::string::npos);
  EXPECT_EQ(panel->priceText->GetText(), IAPModel::instance()->GetFormattedPrice(IAPItem::special1));
  auto browser = std::make_unique<platform::FakeBrowser>();
  platform::FakeBrowser* opened = browser.get();
  platform::Services::Install(std::move(browser));
  panel->merchStoreButton->Click();
  EXPECT_EQ(opened->requested(), std::vector<std::string>{ZVConst::MERCH_STORE_URL});
  panel->iAPPurchasedHandler(IAPItem::diamonds1);
  engine.Step(2);
  EXPECT_NE(platform::GameObject::FindObjectOfType<BundlePanelScript>(false), nullptr);
  panel->buyButton->Click();
  EXPECT_EQ(transport->Count("/purchase/prevalidate"), 1) << "the bundle's store purchase starts";
  panel->iAPPurchasedHandler(IAPItem::special1);
  engine.RunFor(1, 0.1);
  EXPECT_EQ(platform::GameObject::FindObjectOfType<BundlePanelScript>(false), nullptr);
}

}  // namespace
