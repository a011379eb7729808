// Pictures of the choose-your-reward panel for a person to look at: with SKYREND_PANEL_PICTURES
// set to a folder, the plain layout (a bundle of three slots, one chosen) and the equipment layout
// (a slot of equipment sets) are drawn over the real play scene into
// <folder>/selection-slot-plain.png and <folder>/selection-slot-equipment.png. Without the
// variable the test is skipped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shop/ShopBundleModel.h"
#include "shop/ShopModel.h"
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

  auto sets = std::make_shared<ShopBundleInfo>(*plain);
  sets->BundleID = "PictureSetsBundle";
  sets->SelectionSlotContents = {{RewardClass("EquipmentSet:FireTribe"), RewardClass("EquipmentSet:Skulls"),
                                  RewardClass("EquipmentSet:Pirate")}};
  panel = PanelFactory::CreateSelectionSlotEquipmentPanel(sets, -1);
  ASSERT_NE(panel, nullptr);
  panel->SelectionSlotChoiceListItemClickedHandler(1);
  engine.Step(40, 1.0 / 60);
  ScreenBlocker::Reset();
  Picture("selection-slot-equipment");
}

}  // namespace
