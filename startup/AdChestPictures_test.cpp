// Pictures of the ad chests for a person to look at: with SKYREND_PANEL_PICTURES set to a folder
// (and a display, e.g. under xvfb-run), the real play scene is drawn with the chest panel on a
// player who watches the video, on one whose VIP level collects without it (turned to another
// tier's page), on a chest waiting for its reset, during the alchemy event with its ingredient
// sticker, the free chest's panel and the shop tab's ad chest section, into
// <folder>/adchest-<screen>.png. Without the variable the tests are skipped.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "events/holiday/HolidayEventModel.h"
#include "fairies/ShopAdChestTierModel.h"
#include "fairies/ui/ShopAdChestInfoPanelScript.h"
#include "fairies/ui/ShopChestInfoTierContainer.h"
#include "fairies/ui/ShopProductAdChestFreeInfoPanel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerResponse.h"
#include "shop/ShopLayout.h"
#include "shop/VIPModel.h"
#include "startup/PicturesTestSupport.h"
#include "ui/MenuBar.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;

class AdChestPicturesTest : public startup_test::PicturesTest {
 protected:
  void SetUp() override {
    PicturesTest::SetUp();
    if (!Started()) return;
    engine.Step(10, 1.0 / 60);
  }
  // The shop's ad chest section with the video chest at `current`, `claimed` claimed.
  void List(const char* current, const char* claimed) {
    auto chest = [](const char* type, const char* at, const char* done) {
      return Json{{"product_type", type},
                  {"uuid", type},
                  {"item_id", type},
                  {"current_tier", at},
                  {"claimed_tier", done}};
    };
    ShopLayout::instance()->ShopListCallbackHandler(ServerResponse(Json{
        {"section_ad_chests",
         {{"reset_time", ZVTime::currentTimeUTC().AddHours(5).ToString("s")},
          {"products",
           Json::array({chest("ad_chest_free", "tier1", ""), chest("ad_chest", current, claimed),
                        chest("ad_chest_pets", "tier1", ""),
                        chest("ad_chest_diamonds", "tier2", "tier1")})}}}}));
    engine.Step(2, 1.0 / 60);
  }
  void Picture(const std::string& name) {
    // Past the panels' opening and the page's shine. No server answers these scenes, so the
    // blockers of their unanswered requests are lifted to show the panels as a player sees them.
    engine.Step(60, 1.0 / 60);
    ScreenBlocker::Reset();
    engine.Step(2, 1.0 / 60);
    PicturesTest::Picture("adchest-" + name);
  }
  ShopAdChestInfoPanelScript* OpenChest() {
    ShopAdChestInfoPanelScript* panel =
        PanelFactory::CreateShopAdChestInfoPanel(VideoAdChestType::AdChest);
    EXPECT_NE(panel, nullptr);
    return panel;
  }
  void Close(PanelScript* panel) {
    if (panel) panel->DestroyPanel();
    engine.Step(30, 1.0 / 60);
  }
};

TEST_F(AdChestPicturesTest, TheChestPanelForEachPlayer) {
  List("tier2", "tier1");
  ShopAdChestInfoPanelScript* panel = OpenChest();
  ASSERT_NE(panel, nullptr);
  Picture("panel-video");
  Close(panel);

  VIPModel::instance()->SyncToServer({{"vip_points", 2500}});
  panel = OpenChest();
  ASSERT_NE(panel, nullptr);
  engine.Step(30, 1.0 / 60);
  panel->allTierContainers[2]->button->Click();
  Picture("panel-collect-all");
  Close(panel);

  VIPModel::instance()->SyncToServer({{"vip_points", 0}});
  List("tier3", "tier3");
  panel = OpenChest();
  Picture("panel-depleted");
  Close(panel);
}

TEST_F(AdChestPicturesTest, TheChestPanelDuringTheAlchemyEvent) {
  ASSERT_TRUE(ShopAdChestTierModel::instance()
                  ->GetVideoChestInfo(VideoAdChestType::AdChest)
                  .HasAlchemyReward())
      << "the built-in chest's first tier pays an ingredient";
  PrestigeModel::instance()->prestigeCount = 1;
  GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
  HolidayEventModel* event = HolidayEventModel::instance();
  const DateTime now = ZVTime::currentTimeUTC();
  event->CurrentEventId = std::string("alchemy1");
  event->EventTypeID = HolidayEventType::Alchemy;
  event->StartDate = now.AddDays(-1);
  event->EndDate = now.AddDays(3);
  event->EventInfoUpdatedDelegate.Invoke();
  List("tier1", "");
  ShopAdChestInfoPanelScript* panel = OpenChest();
  Picture("panel-alchemy");
  Close(panel);
  event->CurrentEventId.reset();
}

TEST_F(AdChestPicturesTest, TheFreeChestAndTheShopSection) {
  List("tier2", "tier1");
  ShopProductAdChestFreeInfoPanel* free = PanelFactory::CreateShopAdChestFreeInfoPanel();
  ASSERT_NE(free, nullptr);
  Picture("free-panel");
  Close(free);
  MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  engine.Step(60, 1.0 / 60);
  Picture("shop-section");
}

}  // namespace
