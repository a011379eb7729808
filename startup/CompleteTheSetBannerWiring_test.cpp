// The complete-the-set panel's banner in the loaded play scenes: its plate and its icon's glow
// take the banner colours of the set bundle's record, an unset colour or a missing record
// leaving the banner's own; the banner's icon, once downloaded, is drawn; an offer without an end
// shows no countdown.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/DateTime.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "shop/ShopBundleModel.h"
#include "shop/ui/OfferPanels.h"
#include "startup/ShopPicturesTestSupport.h"
#include "startup/StartupTestSupport.h"
#include "ui/RichTextLabel.h"

namespace {

// Runs three offers through the panel factory and compares each finished panel with the colours,
// icon child and timer state its case expects. The fixture loads the real scenes and keeps the
// shared bundle model, into which the test writes one record per case under a name built from
// kItem and the case number. Own reads the template's untouched colours beforehand, as the
// expected values where the record sets none.
class CompleteTheSetBannerWiringTest : public startup_test::StartupTest {
 protected:
  static constexpr const char* kItem = "ctsBanner";
  // Sizes the case table and bounds the clean-up in TearDown, so a new case needs this raised too.
  static constexpr int kCases = 3;
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    bundles = ShopBundleModel::instance();
    ASSERT_NE(bundles, nullptr);
    engine.Step(2);
  }
  void TearDown() override {
    // A failed ASSERT leaves the test body before its own erase, so the records are swept here as
    // well. The null check covers a SetUp that stopped before it had the model.
    for (int n = 0; bundles != nullptr && n < kCases; ++n)
      bundles->allShopBundleInfo.erase(kItem + std::to_string(n) + "Bundle");
    StartupTest::TearDown();
  }
  static platform::Color Own(const char* part) {
    platform::GameObject* own = platform::Templates::Instantiate(BundleOfferInfoPanel::kTemplatePath);
    auto* panel = own ? own->GetComponent<BundleOfferInfoPanel>() : nullptr;
    platform::Sprite* sprite = panel ? (std::string(part) == "plate" ? panel->bannerPlate.Get() : panel->bannerIconGlow.Get())
                                     : nullptr;
    // The colour is copied out before the object, and the sprite with it, is destroyed. A missing
    // template, panel or sprite gives all zeros.
    const platform::Color color = sprite ? sprite->color : platform::Color{0, 0, 0, 0};
    if (own != nullptr) platform::GameObject::DestroyImmediate(own);
    return color;
  }

  ShopBundleModel* bundles = nullptr;
};

TEST_F(CompleteTheSetBannerWiringTest, TheBannerTakesTheSetBundlesColoursAndDrawsItsIcon) {
  const platform::Color plate{0.7f, 0.2f, 0.1f, 1}, glow{0.2f, 0.9f, 0.9f, 1};
  const platform::Color ownPlate = Own("plate"), ownGlow = Own("glow");
  // Were the template's plate already this colour, the first case would pass without the record
  // being used.
  ASSERT_NE(ownPlate, plate);
  struct Case {
    const char* what;
    bool record;
    bool coloured;
    int icon;  // the downloaded icon's width, 0 for none
    bool ends;
  };
  const Case cases[kCases] = {{"a record with banner colours and an icon", true, true, 48, true},
                        {"a record with unset colours, no icon", true, false, 0, true},
                        {"no record, an offer without an end", false, false, 32, false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startup_test::ShopDevicePictures pictures;
    // A name of its own per case: each picture is downloaded once.
    const std::string item = kItem + std::to_string(n++);
    const std::string setBundle = item + "Bundle";
    bundles->allShopBundleInfo.erase(setBundle);
    if (c.record) {
      // Copies the StarterBundle record, so the edits below leave the shared one unchanged.
      auto record = std::make_shared<ShopBundleInfo>(*bundles->GetShopBundleInfo("StarterBundle", true));
      record->BundleID = setBundle;
      // All zeros stands for an unset colour: the second case stores it and expects ownPlate back.
      record->BannerCatchDescBGColor = c.coloured ? plate : platform::Color{0, 0, 0, 0};
      record->BannerIconGlowColor = c.coloured ? glow : platform::Color{0, 0, 0, 0};
      bundles->allShopBundleInfo[setBundle] = record;
    }
    if (c.icon > 0) startup_test::ShopDevicePictures::Put(setBundle + "Icon", c.icon);
    BundleOfferInfo offer;
    offer.ItemId = item;
    offer.DiamondCost = 40;
    offer.ExpireTime = c.ends ? ZVTime::currentTimeUTC().AddHours(2) : DateTime::MaxValue;
    bool ready = false;
    // The callback holds ready by reference, so ready must outlive the wait below.
    BundleOfferInfoPanel* panel = PanelFactory::CreateBundleOfferInfoPanel(offer, [&ready] { ready = true; });
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(engine.RunUntil([&] { return ready; }, 300)) << "the panel shows once both pictures answered";
    EXPECT_EQ(panel->bannerPlate->color, c.coloured ? plate : ownPlate);
    EXPECT_EQ(panel->bannerIconGlow->color, c.coloured ? glow : ownGlow);
    // A width of 48 or 32 expects one child in the holder, 0 expects none.
    EXPECT_EQ(panel->bannerIconHolder->transform()->childCount(), c.icon > 0 ? 1 : 0) << "the downloaded icon";
    EXPECT_EQ(panel->timerText->gameObject()->activeSelf(), c.ends);
    platform::GameObject::DestroyImmediate(panel->gameObject());
    bundles->allShopBundleInfo.erase(setBundle);
    engine.Step(2);
  }
}

}  // namespace
