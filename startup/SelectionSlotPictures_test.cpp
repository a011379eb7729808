// Pictures of the choose-your-reward panel for a person to look at: with SKYREND_PANEL_PICTURES
// set to a folder, the plain layout (a bundle of three slots, one chosen), the equipment layout
// (the set bundle's slot, a set chosen) and a bundle's information panel with its slot rows are
// drawn over the real play scene into <folder>/selection-slot-plain.png,
// selection-slot-equipment.png and selection-slot-rows.png. Without the variable the test is
// skipped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/net/Json.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopModel.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/SelectionSlotPanelScript.h"
#include "startup/PicturesTestSupport.h"
#include "ui/ScreenBlocker.h"

namespace {

class SelectionSlotPicturesTest : public startup_test::PicturesTest {};

TEST_F(SelectionSlotPicturesTest, ThePlainAndTheEquipmentLayouts) {
  if (!Started()) return;
  engine.Step(10, 1.0 / 60);
  auto plain = ShopBundleModel::instance()->GetShopBundleInfo("ChooseBundle2", false);
  ASSERT_NE(plain, nullptr);
  ShopModel::instance()->SetSelectionIndexForBundleId(plain->BundleID, 0, 1);
  SelectionSlotPanelScript* panel = PanelFactory::CreateSelectionSlotPanel(plain, 1);
  ASSERT_NE(panel, nullptr);
  panel->SelectionSlotChoiceListItemClickedHandler(0);
  engine.Step(40, 1.0 / 60);
  ScreenBlocker::Reset();
  Picture("selection-slot-plain");
  panel->DestroyPanel();
  engine.Step(2, 1.0 / 60);

  auto sets = ShopBundleModel::instance()->GetShopBundleInfo("ChooseSetBundle", false);
  ASSERT_NE(sets, nullptr);
  panel = PanelFactory::CreateSelectionSlotEquipmentPanel(sets, -1);
  ASSERT_NE(panel, nullptr);
  panel->SelectionSlotChoiceListItemClickedHandler(1);
  engine.Step(40, 1.0 / 60);
  ScreenBlocker::Reset();
  Picture("selection-slot-equipment");
  panel->DestroyPanel();
  engine.Step(2, 1.0 / 60);

  // The bundle's information panel with its slot rows: one chosen, two open.
  ShopBundleInfoPanel* info = PanelFactory::CreateShopBundleInfoPanel(
      ShopProductInfo(platform::Json{{"item_id", plain->BundleID},
                                     {"cost_iap_id", "special6"},
                                     {"product_type", "special_bundle"},
                                     {"item_type", "special_bundle"},
                                     {"buy_count", 0},
                                     {"max_buy_count", 2}}),
      plain);
  ASSERT_NE(info, nullptr);
  ShopModel::instance()->SetSelectionIndexForBundleId(plain->BundleID, 1, -1);
  engine.Step(40, 1.0 / 60);
  ScreenBlocker::Reset();
  Picture("selection-slot-rows");
}

}  // namespace
