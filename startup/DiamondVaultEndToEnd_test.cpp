// The diamond vault against the built skyrend-server, in the loaded play scenes: each prestige
// that reaches most of the best stage before it grows the vault on the device as on the server,
// the HUD's vault counter counts up to the server's figure, and a prestige that falls short
// grows neither and shows nothing. Once the vault holds enough to be bought, the panel's figure
// is what the purchase pays, and the vault closes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/drops/DiamondVaultQueue.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "server/api/ShopAPI.h"
#include "shop/BundleOfferModel.h"
#include "shop/IAPModel.h"
#include "shop/ShopLayout.h"
#include "shop/ui/OfferPanels.h"
#include "startup/ServerRewardsTestSupport.h"
#include "testing/ScreenPress.h"
#include "ui/CurrencyDisplay.h"
#include "ui/RichTextLabel.h"

namespace {

using server_rewards_test::Unmarked;
using Json = platform::Json;

class DiamondVaultEndToEndTest : public server_rewards_test::ServerRewardsTest {
 protected:
  // The vault as the server's shop shows it: its count, or -1 without the vault product.
  int ServerVault() {
    std::optional<ServerResponse> bundles;
    ServerAPI::ShopGetServerBundles([&](const ServerResponse& r) { bundles = r; }, {});
    Pump([&] { return bundles.has_value(); });
    if (!bundles || !bundles->IsSuccess) return -1;
    for (const auto& [key, section] : bundles->GetData().items()) {
      if (!section.is_object()) continue;
      for (const Json& product : section.value("products", Json::array())) {
        if (product.value("cost_iap_id", "") == "diamondvault") {
          return product.value("diamond_number", -1);
        }
      }
    }
    return -1;
  }
  // The shop synced as after a prestige, its vault offer in place.
  void SyncShop() {
    ShopLayout* layout = ShopLayout::instance();
    ASSERT_NE(layout, nullptr);
    BundleOfferModel* offers = BundleOfferModel::instance();
    layout->SyncNow();
    Pump([&] { return !layout->isShopSyncing && offers->DiamondVaultHomeOffer != nullptr; });
    ASSERT_NE(offers->DiamondVaultHomeOffer, nullptr);
  }
  // What the HUD's vault counter reads once the icons flying to it have landed.
  std::string VaultCounterText() {
    auto* counter = platform::GameObject::FindObjectOfType<DiamondVaultCurrencyDisplay>(true);
    if (counter == nullptr || !counter->amountText) return "";
    engine.RunUntil([] { return DiamondVaultQueue::amountFlying == ZVDouble(0); }, 600);
    engine.RunFor(1, 0.1);
    return Unmarked(counter->amountText->GetText());
  }
};

TEST_F(DiamondVaultEndToEndTest, PrestigesGrowTheVaultAsTheServerDoesAndItsPurchasePaysItsFigure) {
  BundleOfferModel* offers = BundleOfferModel::instance();
  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(offers, nullptr);
  SyncShop();
  ASSERT_EQ(ServerVault(), 0);
  auto* counter = platform::GameObject::FindObjectOfType<DiamondVaultCurrencyDisplay>(true);
  ASSERT_NE(counter, nullptr) << "the HUD has the vault's counter";

  // Each prestige from the best stage grows the vault; one well below it does not.
  struct Step {
    int stage;
    bool grows;
  };
  const int increment = ServerVarsModel::DiamondVaultIncrement;
  std::vector<Step> steps(ServerVarsModel::DiamondVaultPurchaseThreshold / increment, {120, true});
  steps.insert(steps.begin() + 1, Step{60, false});
  int expected = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("prestige " + std::to_string(i + 1) + " from stage " +
                 std::to_string(steps[i].stage));
    PlayTo(steps[i].stage);
    const int before = offers->DiamondVaultCount;
    Prestige();
    if (steps[i].grows) expected += increment;
    // The device grew its vault from the prestige itself, before any shop list came.
    const PrestigeModel* prestige = PrestigeModel::instance();
    EXPECT_EQ(prestige->diamondVaultDropDisplay, 0) << "shown after the reload";
    SyncShop();
    EXPECT_EQ(ServerVault(), expected);
    EXPECT_EQ(offers->DiamondVaultCount, expected);
    if (steps[i].grows) {
      EXPECT_EQ(VaultCounterText(), std::to_string(expected));
    } else {
      EXPECT_EQ(offers->DiamondVaultCount, before);
    }
  }

  // The panel's figure is what the purchase pays.
  ASSERT_GE(offers->DiamondVaultCount, ServerVarsModel::DiamondVaultPurchaseThreshold);
  DiamondVaultPanel* panel = PanelFactory::CreateDiamondVaultPanel(*offers->DiamondVaultHomeOffer);
  ASSERT_NE(panel, nullptr);
  engine.RunFor(0.5);  // past its opening
  const std::string shown = Unmarked(panel->diamondCounter->GetText());
  ASSERT_EQ(shown, std::to_string(expected));
  const Json before = ServerCounters();
  const int diamondsBefore = player->wallet().Diamonds();
  IAPModel* iap = IAPModel::instance();
  const size_t granted = iap->GrantedTransactions().size();
  ASSERT_PRESS(engine, panel->buyButton.Get());
  Pump([&] { return iap->GrantedTransactions().size() > granted && !iap->IsRequestInFlight(); });
  ASSERT_EQ(iap->GrantedTransactions().size(), granted + 1);
  SkipReveals();
  const Json after = ServerCounters();
  EXPECT_EQ(std::to_string(static_cast<int>(after.value("diamond_received_server", 0.0) -
                                            before.value("diamond_received_server", 0.0))),
            shown);
  EXPECT_EQ(std::to_string(player->wallet().Diamonds() - diamondsBefore), shown);
  // Bought, the vault is empty and closed for its cooldown, on both sides.
  SyncShop();
  EXPECT_EQ(ServerVault(), 0);
  EXPECT_EQ(offers->DiamondVaultCount, 0);
  EXPECT_FALSE(offers->IsDiamondVaultBundleAvailable());
}

}  // namespace
