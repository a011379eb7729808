// The store purchase against the built skyrend-server, in the loaded play scenes: a pack bought
// with the test store and kept, the game killed before the server's answer and the server
// restarted, is validated by the next start once; the pack's diamonds and VIP points are the
// server's, and the same receipt sent again grants nothing more. The free ad chest is claimed
// through its panel from the server once; a second claim is refused and the panel stays. The
// rewards picked in a bundle's choice panel are what the server grants.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "equipment/EquipmentModel.h"
#include "fairies/ShopAdChestTierModel.h"
#include "fairies/ui/ShopProductAdChestFreeInfoPanel.h"
#include "foundation/ISavableSystem.h"
#include "foundation/SaveDict.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Services.h"
#include "platform/services/TestStoreBilling.h"
#include "platform/ui/Button.h"
#include "server/ServerAPI.h"
#include "server/ServerHttpTransport.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequest.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerResponse.h"
#include "server/ServerSettings.h"
#include "server/api/SessionAPI.h"
#include "shop/IAPModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopLayout.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/ShopBundleBanner.h"
#include "shop/ui/ShopProductBundleScript.h"
#include "shop/ui/ShopSectionScript.h"
#include "shop/ui/ShopTabScript.h"
#include "shop/ui/ShopBundleSelectionSlotListItemScript.h"
#include "shop/ui/SelectionSlotChoiceListItem.h"
#include "shop/ui/SelectionSlotPanelScript.h"
#include "startup/ShopPicturesTestSupport.h"
#include "platform/ui/RichText.h"
#include "shop/ui/ShopBundleInfoRows.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"
#include "ui/AlertPanelScript.h"
#include "ui/MenuBar.h"
#include "ui/RichTextLabel.h"
#include "ui/PanelModel.h"

namespace {

using Json = platform::Json;

constexpr const char* kKey = "shop-server-wiring-key";

class ShopServerWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    const char* before = std::getenv("SKYREND_IDENTITY_KEY");
    if (before) previousKey_ = before;
    // The server checks the store's signatures with the key the test store signs with.
    setenv("SKYREND_IDENTITY_KEY", kKey, 1);
    auto service = std::make_unique<platform::TestStoreBilling>(kKey, "shop_server_wiring_pending");
    store = service.get();
    platform::Services::Install(std::move(service));
    ASSERT_TRUE(LoadRealScenes());
    engine.Step(2);
    ASSERT_NE(IAPModel::instance(), nullptr);
    ASSERT_TRUE(IAPModel::instance()->IsInitialized());
    // From here the requests go to the server.
    previousBase_ = ServerSettings::Get().baseAddress;
    StartServer();
    ServerRequest::SetTransport(std::make_shared<ServerHttpTransport>(platform::HttpClient::Main()));
    ServerAPI::Init("no_ad_id", "", "");
    std::optional<ServerResponse> registered;
    ServerAPI::Register([&](const ServerResponse& r) { registered = r; });
    Pump([&] { return registered.has_value(); });
    ASSERT_TRUE(registered && registered->IsSuccess);
    playerId_ = registered->GetString("player_id", "");
    ServerAPI::Init("no_ad_id", playerId_, registered->GetString("auth_token", ""));
    const std::string id = playerId_;
    ServerRequestIdentity::Get().accountAdID = [] { return std::string("no_ad_id"); };
    ServerRequestIdentity::Get().accountPlayerID = [id] { return id; };
    ServerLoadState::Get().isPlayerRegistered = [] { return true; };
  }
  void TearDown() override {
    engine.Step();
    if (server_) {
      EXPECT_EQ(server_->Stop(), 0);
    }
    server_.reset();
    ServerRequest::SetTransport(transport);
    ServerSettings::Get().baseAddress = previousBase_;
    if (previousKey_) {
      setenv("SKYREND_IDENTITY_KEY", previousKey_->c_str(), 1);
    } else {
      unsetenv("SKYREND_IDENTITY_KEY");
    }
    hooks_.Restore();
    StartupTest::TearDown();
  }
  void StartServer() {
    server_ = std::make_unique<testing_support::ServerProcess>(folder_.path() / "server.db");
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    ServerSettings::Get().baseAddress = "http://127.0.0.1:" + std::to_string(server_->port());
  }
  void Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      platform::HttpClient::Main().WaitForActivity(5);
      platform::HttpClient::Main().Poll();
      engine.Step();
    }
  }
  Json ServerSync() {
    std::optional<ServerResponse> synced;
    ServerAPI::Sync([&](const ServerResponse& r) { synced = r; });
    Pump([&] { return synced.has_value(); });
    EXPECT_TRUE(synced && synced->IsSuccess);
    return synced ? synced->GetData() : Json::object();
  }

  platform::TestStoreBilling* store = nullptr;
  std::string playerId_;
  testing_support::TempDir folder_;
  std::unique_ptr<testing_support::ServerProcess> server_;

 private:
  testing_support::HookSnapshot<ServerRequestIdentity, ServerLoadState> hooks_;
  std::string previousBase_;
  std::optional<std::string> previousKey_;
};

TEST_F(ShopServerWiringTest, APackBoughtBeforeAKillIsGrantedOnceByTheNextStart) {
  IAPModel* iap = IAPModel::instance();
  iap->PurchaseIAP(IAPItem::diamonds1, "", std::nullopt);
  // The server prevalidates, the store reports, the receipt is kept: then the game dies.
  Pump([&] { return !iap->pendingReceipts.empty(); });
  ASSERT_EQ(iap->pendingReceipts.size(), 1u);
  const std::string transaction = BackupTransactionID(iap->pendingReceipts[0]);
  SaveDict<ISavableSystem> record;
  iap->SaveToSaveDict(record);
  ASSERT_EQ(server_->Stop(), 0);
  platform::GameObject* holder = iap->gameObject();
  platform::GameObject::DestroyImmediate(holder);
  engine.Step(2);

  // The next start: the server is up again on the same database, the model reads its record.
  StartServer();
  IAPModel* again = platform::GameObject::Create("IAPModel")->AddComponent<IAPModel>();
  again->LoadFromSaveDict(record);
  ASSERT_EQ(again->pendingReceipts.size(), 1u);
  again->VerifySavedIAP();
  Pump([&] { return again->pendingReceipts.empty() && !again->IsRequestInFlight(); });
  EXPECT_TRUE(again->pendingReceipts.empty());
  EXPECT_EQ(again->GrantedTransactions().size(), 1u);
  Json synced = ServerSync();
  EXPECT_EQ(synced["vip_points"], 50);
  EXPECT_EQ(synced["diamond_received_server"], 360);

  // The store reports the same purchase again: the server answers with its first reply.
  const std::string product = ShopFormulas::ProductIdentifier(IAPItem::diamonds1);
  again->ProcessPurchase({product, transaction, platform::TestStoreBilling::MakeReceipt(product, transaction, kKey)});
  Pump([&] { return again->pendingReceipts.empty() && !again->IsRequestInFlight(); });
  synced = ServerSync();
  EXPECT_EQ(synced["vip_points"], 50);
  EXPECT_EQ(synced["diamond_received_server"], 360);
  EXPECT_EQ(again->iapPurchaseCount, 1);
}

TEST_F(ShopServerWiringTest, TheFreeAdChestIsClaimedThroughItsPanelOnce) {
  ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
  ASSERT_NE(chests, nullptr);
  const Json before = ServerSync();
  auto received = [](const Json& sync) {
    // The free chest pays diamonds or a perk; each lands in its own received counter.
    double total = 0;
    for (const auto& [key, value] : sync.items()) {
      if (value.is_number() && key.find("received") != std::string::npos)
        total += value.get<double>();
    }
    return total;
  };
  ShopProductAdChestFreeInfoPanel* panel = PanelFactory::CreateShopAdChestFreeInfoPanel();
  ASSERT_NE(panel, nullptr);
  platform::Handle<ShopProductAdChestFreeInfoPanel> shown(panel);
  // Two presses before the answer: one claim.
  panel->yesButton->Click();
  panel->yesButton->Click();
  Pump([&] { return chests->claimsGranted > 0; });
  EXPECT_EQ(chests->claimsGranted, 1);
  engine.Step(2);
  EXPECT_EQ(shown.Get(), nullptr) << "the panel goes when the chest opens";
  const Json after = ServerSync();
  EXPECT_GT(received(after), received(before)) << "the server paid the chest";
  EXPECT_TRUE(chests->GetVideoChestInfo(VideoAdChestType::AdChestFree).IsDepleted());

  // The chest is spent until its reset: a second claim is refused, told, and its panel stays.
  auto alerts = [] {
    int n = 0;
    for (const auto& handle : PanelModel::allPanels())
      n += dynamic_cast<AlertPanelScript*>(handle.Get()) != nullptr;
    return n;
  };
  const int alertsBefore = alerts();
  ShopProductAdChestFreeInfoPanel* again = PanelFactory::CreateShopAdChestFreeInfoPanel();
  ASSERT_NE(again, nullptr);
  platform::Handle<ShopProductAdChestFreeInfoPanel> stays(again);
  again->yesButton->Click();
  Pump([&] { return alerts() > alertsBefore; });
  EXPECT_EQ(alerts(), alertsBefore + 1);
  EXPECT_NE(stays.Get(), nullptr);
  EXPECT_EQ(chests->claimsGranted, 1);
  EXPECT_EQ(received(ServerSync()), received(after));
}

// The rewards picked in a bundle's panels are what the server grants: the information panel's
// buy opens the choice panel, a tile per slot is tapped, the purchase goes through the test store
// and the server's validation, and the server's counters hold the picked rewards, not the others.
TEST_F(ShopServerWiringTest, TheRewardsPickedInThePanelsAreWhatTheServerGrants) {
  IAPModel* iap = IAPModel::instance();
  auto record = ShopBundleModel::instance()->GetShopBundleInfo("ChooseBundle1", false);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->SelectionSlotContents.size(), 2u);
  ASSERT_EQ(*record->SelectionSlotContents[0][1].RewardString, "SkillPoint:3");
  ASSERT_EQ(*record->SelectionSlotContents[1][0].RewardString, "PerkDoom:3");
  const Json before = ServerSync();
  ShopBundleInfoPanel* info = PanelFactory::CreateShopBundleInfoPanel(
      ShopProductInfo(Json{{"item_id", "ChooseBundle1"},
                           {"cost_iap_id", "special4"},
                           {"product_type", "special_bundle"},
                           {"item_type", "special_bundle"},
                           {"buy_count", 0},
                           {"max_buy_count", 2}}),
      record);
  ASSERT_NE(info, nullptr);
  engine.Step(2);
  EXPECT_FALSE(info->BuyButtonHandler()) << "the rewards are chosen first";
  engine.Step(2);
  SelectionSlotPanelScript* panel = platform::GameObject::FindObjectOfType<SelectionSlotPanelScript>(false);
  ASSERT_NE(panel, nullptr);
  panel->selectionSlotChoiceListItems.at(0).at(1)->selectButton->Click();
  panel->confirmButton->Click();
  ASSERT_EQ(panel->slotIndex, 1);
  panel->selectionSlotChoiceListItems.at(1).at(0)->selectButton->Click();
  panel->confirmButton->Click();
  engine.Step(2);
  ASSERT_TRUE(info->BuyButtonHandler());
  Pump([&] { return iap->GrantedTransactions().size() == 1 && !iap->IsRequestInFlight(); });
  ASSERT_EQ(iap->GrantedTransactions().size(), 1u);
  const Json after = ServerSync();
  auto gained = [&](const char* counter) { return after.value(counter, 0.0) - before.value(counter, 0.0); };
  EXPECT_EQ(gained("skill_points_received"), 3) << after.dump();
  EXPECT_EQ(gained("doom_received"), 3);
  EXPECT_EQ(gained("make_it_rain_received"), 0) << "the reward not picked";
  EXPECT_EQ(gained("diamond_received_server"), record->Diamonds) << "the bundle's own, not the unpicked 200";
}

// A set picked in the equipment layout is what the server grants: the information panel's slot
// row opens the layout, a set's tile is tapped, the purchase goes through the test store and the
// server's validation, and the set's pieces arrive in the backpack, the other sets' do not.
TEST_F(ShopServerWiringTest, AnEquipmentSetPickedInThePanelsArrivesInTheBackpack) {
  IAPModel* iap = IAPModel::instance();
  EquipmentModel* equipment = EquipmentModel::instance();
  ASSERT_NE(equipment, nullptr);
  auto record = ShopBundleModel::instance()->GetShopBundleInfo("ChooseSetBundle", false);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->SelectionSlotContents.size(), 1u);
  ASSERT_EQ(*record->SelectionSlotContents[0][1].RewardString, "EquipmentSet:Pirate");
  auto pieces = [&](EquipmentSet set) {
    int n = 0;
    for (const auto& item : equipment->GetBackpackEquipment()) n += item && item->SetID() == set;
    return n;
  };
  const int before = equipment->GetBackpackCount();
  ShopBundleInfoPanel* info = PanelFactory::CreateShopBundleInfoPanel(
      ShopProductInfo(Json{{"item_id", "ChooseSetBundle"},
                           {"cost_iap_id", "special7"},
                           {"product_type", "special_bundle"},
                           {"item_type", "special_bundle"},
                           {"buy_count", 0},
                           {"max_buy_count", 1}}),
      record);
  ASSERT_NE(info, nullptr);
  engine.Step(2);
  info->slotRows.at(0)->selectionSlotButton->Click();
  engine.Step(2);
  SelectionSlotPanelScript* panel = platform::GameObject::FindObjectOfType<SelectionSlotPanelScript>(false);
  ASSERT_NE(panel, nullptr);
  panel->selectionSlotChoiceListItems.at(0).at(1)->selectButton->Click();
  panel->confirmButton->Click();
  engine.Step(2);
  ASSERT_TRUE(info->BuyButtonHandler());
  Pump([&] { return iap->GrantedTransactions().size() == 1 && !iap->IsRequestInFlight(); });
  ASSERT_EQ(iap->GrantedTransactions().size(), 1u);
  engine.Step(2);
  EXPECT_EQ(pieces(EquipmentSet::Pirate), 5);
  EXPECT_EQ(pieces(EquipmentSet::FireTribe), 0) << "a set not picked";
  EXPECT_EQ(equipment->GetBackpackCount(), before + 5);
}

// The shop tab with the server's list: every bundle tile shows with its bundle's drawing, and
// its information panel lists no reward of none (a new player's relic packs are worth none:
// the least pack size of the documents is 0).
TEST_F(ShopServerWiringTest, TheServersBundlesShowWithTheirPicturesAndNoRewardOfNone) {
  // Without the drawn art the pictures come as the shop's downloads.
  startup_test::ShopDevicePictures pictures;
  for (const auto& [id, record] : ShopBundleModel::instance()->allShopBundleInfo) {
    startup_test::ShopDevicePictures::Put(record->GetBundleImageBaseName(), 64);
    startup_test::ShopDevicePictures::Put(record->GetBundleImageBaseName() + "Icon", 32);
  }
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  engine.RunFor(1, 0.05);
  ShopLayout* layout = ShopLayout::instance();
  layout->SyncNow();
  Pump([&] { return layout->ShopSynced && !layout->isShopSyncing; });
  ASSERT_TRUE(layout->ShopSynced);
  engine.RunFor(2, 0.05);  // the pictures and the banners' icons come one a frame
  ShopSectionScript* section = ShopTabScript::instance()->Section("section_special_bundle");
  ASSERT_NE(section, nullptr);
  int tiles = 0;
  for (ShopProductScript* product : section->ShopProductScriptList()) {
    auto* tile = dynamic_cast<ShopProductBundleScript*>(product);
    if (tile == nullptr || tile->shopBundleInfo == nullptr) continue;
    SCOPED_TRACE(tile->productInfo.itemID());
    ++tiles;
    EXPECT_TRUE(tile->didSetBundleArt);
    ASSERT_NE(tile->bundleArtSprite.Get(), nullptr);
    if (tile->bundleArt == nullptr) {
      EXPECT_EQ(tile->bundleArtSprite->spriteName(), tile->shopBundleInfo->GetBundleImageBaseName());
    } else {
      EXPECT_EQ(tile->bundleArt->width, 64);
    }
    EXPECT_EQ(tile->IsShown(), !tile->ShouldHideBundle());
    // The banner shows the bundle's icon: downloaded, unless an earlier test stood in a drawing.
    EXPECT_TRUE(tile->isBannerReady);
    ASSERT_NE(tile->bannerScript.Get(), nullptr);
    EXPECT_NE(tile->bannerScript->IconPicture(), nullptr);
    if (tile->bannerScript->bannerIcon != nullptr) {
      EXPECT_EQ(tile->bannerScript->bannerIcon->width, 32);
    }
    if (!tile->IsShown()) continue;
    bool opened = false;
    tile->TryShowBundleInfo([&] { opened = true; });
    ASSERT_TRUE(opened);
    auto* panel = platform::GameObject::FindObjectOfType<ShopBundleInfoPanel>(false);
    ASSERT_NE(panel, nullptr);
    for (const auto& handle : panel->itemRows) {
      const auto* row = dynamic_cast<const ShopBundleInfoListItemScript*>(handle.Get());
      if (row == nullptr || row->countText.Get() == nullptr) continue;
      std::string count = platform::RichText::StripTags(row->countText->GetText());
      std::erase(count, ' ');
      EXPECT_NE(count, "x0") << tile->shopBundleInfo->BundleID;
    }
    if (RichTextLabel* points = panel->vipRewardDisplay.Get()) {
      EXPECT_EQ(points->GetText().find("+0"), std::string::npos) << points->GetText();
    }
    platform::GameObject::DestroyImmediate(panel->gameObject());
  }
  EXPECT_GT(tiles, 0) << "the server lists its bundles";
}

}  // namespace
