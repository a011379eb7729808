// The choice of a bundle's slot rewards in the loaded play scenes: the choice panel builds a tile
// per slot and a grid of choice tiles per slot, shows the edited slot's grid only and marks each
// slot's stored choice; a tap on a tile stores it at once, which the tiles, the slot tiles and the
// information panel's rows follow; open slots show their checkmark hint; the equipment layout
// shows a set's name and pieces per tile and the chosen set on its slot tile; the purchase
// carries the choices.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "equipment/EquipmentSetInfo.h"
#include "equipment/ui/CraftableEquipmentSet.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/net/Json.h"
#include "platform/services/Services.h"
#include "platform/services/TestStoreBilling.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequestIdentity.h"
#include "shop/IAPModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopModel.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/SelectionSlotCheckmarks.h"
#include "shop/ui/SelectionSlotChoiceEquipmentListItem.h"
#include "shop/ui/SelectionSlotChoiceListItem.h"
#include "shop/ui/SelectionSlotEquipmentPanelSlot.h"
#include "shop/ui/SelectionSlotPanelScript.h"
#include "shop/ui/SelectionSlotPanelSlot.h"
#include "shop/ui/ShopBundleSelectionSlotListItemScript.h"
#include "startup/ShopPicturesTestSupport.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"
#include "ui/TooltipButton.h"

namespace {

using Json = platform::Json;

class ShopSelectionSlotsWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    platform::Services::Install(
        std::make_unique<platform::TestStoreBilling>("test-store-key", "selection_slots_pending"));
    ASSERT_TRUE(LoadRealScenes());
    ServerRequestIdentity::Get().accountPlayerID = [] { return std::string("slotsplayer01"); };
    ServerLoadState::Get().isPlayerRegistered = [] { return true; };
    shop = ShopModel::instance();
    ASSERT_NE(shop, nullptr);
    engine.Step(2);
    ASSERT_TRUE(IAPModel::instance() && IAPModel::instance()->IsInitialized());
  }
  void TearDown() override {
    identity_.Restore();
    StartupTest::TearDown();
  }
  static std::shared_ptr<const ShopBundleInfo> Bundle(const char* id) {
    return ShopBundleModel::instance()->GetShopBundleInfo(id, false);
  }
  // The bundle's record with one slot of these rewards in place of its own.
  static std::shared_ptr<const ShopBundleInfo> WithSlot(const char* id, const std::vector<std::string>& rewards) {
    auto record = std::make_shared<ShopBundleInfo>(*Bundle(id));
    record->SelectionSlotContents = {{}};
    for (const std::string& r : rewards) record->SelectionSlotContents[0].emplace_back(r);
    return record;
  }
  static ShopProductInfo Product(const char* id, const char* item) {
    return ShopProductInfo(Json{{"item_id", id},
                                {"cost_iap_id", item},
                                {"product_type", "special_bundle"},
                                {"item_type", "special_bundle"},
                                {"buy_count", 0},
                                {"max_buy_count", 2}});
  }
  static SelectionSlotPanelScript* OpenPanel() {
    return platform::GameObject::FindObjectOfType<SelectionSlotPanelScript>(false);
  }
  // Which tiles of a slot show their border.
  static std::vector<bool> Borders(const SelectionSlotPanelScript& panel, size_t slot) {
    std::vector<bool> shown;
    for (const auto& tile : panel.selectionSlotChoiceListItems.at(slot)) shown.push_back(tile->IsSelectedBorderShown());
    return shown;
  }
  static std::vector<bool> GridsShown(const SelectionSlotPanelScript& panel) {
    std::vector<bool> shown;
    for (const auto& grid : panel.gridParents) shown.push_back(grid->activeSelf());
    return shown;
  }
  // The tile's reward item shows this reward.
  static void ExpectShows(const SelectionSlotChoiceListItem& tile, const RewardClass& reward) {
    ASSERT_NE(tile.rewardListItem.Get(), nullptr);
    ASSERT_EQ(reward.GetNumRewards(), 1);
    EXPECT_EQ(tile.rewardListItem->rewardID, reward.RewardTypes[0]);
    EXPECT_EQ(tile.rewardListItem->rewardString, reward.RewardValues[0].value_or(""));
  }
  int Errors(const std::string& category) const {
    int n = 0;
    for (const auto& e : logs.Entries()) n += e.level == platform::LogLevel::Error && e.category == category;
    return n;
  }
  void Store(const std::string& bundle, const std::vector<int>& picks) {
    for (size_t s = 0; s < picks.size(); ++s) {
      if (picks[s] >= 0) shop->SetSelectionIndexForBundleId(bundle, static_cast<int>(s), picks[s]);
    }
  }

  ShopModel* shop = nullptr;

 private:
  testing_support::HookSnapshot<ServerRequestIdentity, ServerLoadState> identity_;
};

// The slot the panel opens at: the asked one, else the first without a choice (a short stored
// list counts its missing entries as open), else the first; a slot the bundle lacks is logged.
TEST_F(ShopSelectionSlotsWiringTest, ThePanelOpensAtTheAskedOrFirstOpenSlotWithItsGridAlone) {
  auto record = Bundle("ChooseBundle2");
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->SelectionSlotContents.size(), 3u);
  struct Case {
    const char* what;
    std::vector<int> stored;
    int asked;
    int edited;
    const char* label;
    bool logged;
  };
  const Case cases[] = {
      {"nothing chosen", {}, -1, 0, "NEXT", false},
      {"slots 0 and 2 chosen", {1, -1, 0}, -1, 1, "CONFIRM", false},
      {"a list shorter than the slots", {1}, -1, 1, "NEXT", false},
      {"every slot chosen", {1, 1, 0}, -1, 0, "CONFIRM", false},
      {"the asked slot", {1, 1, 0}, 2, 2, "CONFIRM", false},
      {"a slot the bundle lacks", {0}, 5, 1, "NEXT", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shop->bundleIdToSelectionsMap.erase(record->BundleID);
    Store(record->BundleID, c.stored);
    logs.Clear();
    SelectionSlotPanelScript* panel = PanelFactory::CreateSelectionSlotPanel(record, c.asked);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->slotIndex, c.edited);
    EXPECT_EQ(Errors("SelectionSlotPanel") > 0, c.logged);
    std::vector<bool> expected(3, false);
    expected[static_cast<size_t>(c.edited)] = true;
    EXPECT_EQ(GridsShown(*panel), expected);
    EXPECT_EQ(panel->confirmButtonText->GetText(), LocalizationModel::GetLocalizedString(c.label));
    // Each slot's tiles, one per reward, the stored choice marked.
    for (size_t s = 0; s < 3; ++s) {
      SCOPED_TRACE(s);
      ASSERT_EQ(panel->selectionSlotChoiceListItems[s].size(), record->SelectionSlotContents[s].size());
      const int stored = s < c.stored.size() ? c.stored[s] : -1;
      for (size_t i = 0; i < panel->selectionSlotChoiceListItems[s].size(); ++i) {
        const SelectionSlotChoiceListItem* tile = panel->selectionSlotChoiceListItems[s][i].Get();
        EXPECT_EQ(tile->slotIndex, static_cast<int>(s));
        EXPECT_EQ(tile->index, static_cast<int>(i));
        EXPECT_EQ(tile->IsSelectedBorderShown(), static_cast<int>(i) == stored);
        ExpectShows(*tile, record->SelectionSlotContents[s][i]);
      }
    }
    EXPECT_EQ(panel->buttonSprite->spriteName(),
              panel->currentSelectedSlotChoiceIndex < 0 ? "buttonDisable-9slice" : "buttonBlueSmall-9slice");
    panel->DestroyPanel();
    engine.Step(2);
  }
}

// A tile's tap stores its choice at once: the slot's tiles move their border, the information
// panel's row shows the reward, confirm walks to the remaining open slot and closes after it. A
// choice stored elsewhere moves the border too; an index outside the slot is refused.
TEST_F(ShopSelectionSlotsWiringTest, ATilesTapStoresTheChoiceAndEveryoneFollows) {
  auto record = Bundle("ChooseBundle2");
  ASSERT_NE(record, nullptr);
  Store(record->BundleID, {1});
  ShopBundleInfoPanel* info = PanelFactory::CreateShopBundleInfoPanel(Product("ChooseBundle2", "special6"), record);
  ASSERT_NE(info, nullptr);
  engine.Step(2);
  EXPECT_FALSE(info->BuyButtonHandler()) << "two slots are open";
  engine.Step(2);
  SelectionSlotPanelScript* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->slotIndex, 1);
  // Confirm with nothing chosen here opens the button's tooltip, and goes nowhere.
  TooltipButton* tooltip = panel->buttonToolTip.Get();
  ASSERT_NE(tooltip, nullptr);
  EXPECT_FALSE(tooltip->IsShown());
  panel->confirmButton->Click();
  EXPECT_EQ(panel->slotIndex, 1) << "nothing chosen here yet";
  EXPECT_TRUE(tooltip->enableOnClick);
  EXPECT_TRUE(tooltip->IsShown());
  EXPECT_EQ(tooltip->titleText->GetText(), LocalizationModel::GetLocalizedString("CONFIRM"));
  EXPECT_EQ(tooltip->descText->GetText(), LocalizationModel::GetLocalizedString("SELECT_REWARD_FIRST"));

  const ShopBundleSelectionSlotListItemScript* row = info->slotRows[1].Get();
  EXPECT_TRUE(row->checkmarks->gameObject()->activeSelf()) << "the open slot's row calls for a choice";
  EXPECT_TRUE(row->youChooseText->gameObject()->activeSelf());
  EXPECT_TRUE(row->plusIcon->activeSelf());
  EXPECT_FALSE(row->rewardSelectedBorder->activeSelf());
  panel->selectionSlotChoiceListItems[1][1]->selectButton->Click();
  EXPECT_EQ(shop->GetSelectionIndexesForBundleId(record->BundleID), (std::vector<int>{1, 1}));
  EXPECT_EQ(Borders(*panel, 1), (std::vector<bool>{false, true}));
  EXPECT_EQ(panel->buttonSprite->spriteName(), "buttonBlueSmall-9slice");
  EXPECT_EQ(panel->confirmButtonText->GetText(), LocalizationModel::GetLocalizedString("NEXT"));
  ASSERT_TRUE(info->slotRows[1]->showsChoice) << "the row follows at once";
  EXPECT_EQ(info->slotRows[1]->descriptionText->GetText(),
            record->SelectionSlotContents[1][1].CreateRewardText(nullptr, false));
  EXPECT_FALSE(row->checkmarks->gameObject()->activeSelf());
  EXPECT_FALSE(row->youChooseText->gameObject()->activeSelf());
  EXPECT_TRUE(row->rewardSelectedBorder->activeSelf());
  EXPECT_TRUE(row->iconSprite->gameObject()->activeSelf());
  EXPECT_EQ(row->rewardListItem->rewardID, record->SelectionSlotContents[1][1].RewardTypes[0]);
  EXPECT_FALSE(row->equipmentSetLayoutHolder->activeSelf());
  panel->selectionSlotChoiceListItems[1][0]->selectButton->Click();
  EXPECT_EQ(Borders(*panel, 1), (std::vector<bool>{true, false})) << "one choice per slot";

  // Chosen elsewhere: slot 0's tiles follow, though the panel edits slot 1.
  shop->SetSelectionIndexForBundleId(record->BundleID, 0, 0);
  EXPECT_EQ(Borders(*panel, 0), (std::vector<bool>{true, false}));

  panel->confirmButton->Click();
  EXPECT_EQ(panel->slotIndex, 2) << "on to the open slot";
  EXPECT_FALSE(tooltip->enableOnClick) << "a choice disarms the tooltip";
  EXPECT_FALSE(tooltip->IsShown());
  EXPECT_EQ(GridsShown(*panel), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(panel->confirmButtonText->GetText(), LocalizationModel::GetLocalizedString("CONFIRM"));
  // An index that is no reward of the edited slot is refused and stores nothing.
  logs.Clear();
  panel->SelectionSlotChoiceListItemClickedHandler(5);
  EXPECT_EQ(Errors("SelectionSlotPanel"), 1);
  EXPECT_EQ(shop->GetSelectionIndexForBundleIdSlot(record->BundleID, 2), -1);
  panel->selectionSlotChoiceListItems[2][1]->selectButton->Click();
  panel->confirmButton->Click();
  engine.Step(2);
  EXPECT_EQ(OpenPanel(), nullptr) << "closed once every slot has a reward";
  EXPECT_EQ(shop->GetSelectionIndexesForBundleId(record->BundleID), (std::vector<int>{0, 0, 1}));
  EXPECT_TRUE(info->BuyButtonHandler());
  const int at = transport->Find("/purchase/prevalidate");
  ASSERT_GE(at, 0);
  const Json body = Json::parse(transport->pending[at].request.body.value_or(""), nullptr, false);
  EXPECT_EQ(body.value("selection_bundle_indexes", Json()), (Json::array({0, 0, 1}))) << body.dump();
}

// A bundle's reward slots are rows of its information panel's list under its rewards, one per
// slot however many there are: one under the other, the list as tall as they make it, drawn with
// the panel in front of their plates; a tap on one scrolled into view opens the choice panel at
// its slot.
TEST_F(ShopSelectionSlotsWiringTest, TheSlotRowsStandInThePanelsListUnderTheRewards) {
  const platform::Connection widgets = platform::UiEventSystem::Attach(engine.engine());
  auto record = std::make_shared<ShopBundleInfo>(*Bundle("ChooseBundle2"));
  const std::vector<RewardClass> slot = record->SelectionSlotContents.at(0);
  while (record->SelectionSlotContents.size() < 5) record->SelectionSlotContents.push_back(slot);
  shop->bundleIdToSelectionsMap.erase(record->BundleID);
  Store(record->BundleID, {1, -1, -1, -1, 0});
  ShopBundleInfoPanel* info =
      PanelFactory::CreateShopBundleInfoPanel(Product("ChooseBundle2", "special6"), record);
  ASSERT_NE(info, nullptr);
  engine.Step(2);
  ASSERT_EQ(info->slotRows.size(), 5u);
  ASSERT_FALSE(info->itemRows.empty()) << "the bundle's rewards come first";
  float top = 0;
  for (const auto& row : info->itemRows) top += row->Height();
  constexpr float kHeight = ShopBundleSelectionSlotListItemScript::kHeight;
  for (size_t i = 0; i < info->slotRows.size(); ++i) {
    SCOPED_TRACE(i);
    const ShopBundleSelectionSlotListItemScript* row = info->slotRows[i].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->transform()->parent(), info->itemGrid->transform());
    EXPECT_EQ(row->slotIndex, static_cast<int>(i));
    EXPECT_NEAR(row->transform()->localPosition().y,
                -top - kHeight * (static_cast<float>(i) + 0.5f), 1e-4f);
    EXPECT_EQ(row->showsChoice, i == 0 || i == 4);
    const auto* plate = row->GetComponent<platform::Sprite>();
    ASSERT_NE(plate, nullptr);
    for (const platform::Drawable* part :
         row->gameObject()->GetComponentsInChildren<platform::Drawable>(true)) {
      SCOPED_TRACE(part->gameObject()->name());
      EXPECT_EQ(part->sortingOrder, PanelTemplates::kPanelSortingOrder) << "drawn with the panel";
      if (part == plate || part->gameObject() == row->rewardSelectedBorder.Get()) continue;
      EXPECT_LT(part->transform()->position().z, plate->transform()->position().z)
          << "in front of the plate";
    }
  }
  EXPECT_GE(info->ContentHeight(), top + kHeight * 5 - 1e-4f);

  // Scrolled to its end, the list shows the last slot, whose row takes the tap.
  auto* view = info->ContentContainer->GetComponentInParent<platform::ScrollView>();
  ASSERT_NE(view, nullptr);
  view->SetNormalizedPosition({0, 0});
  engine.Step(2);
  // The waiting screen of the requests nobody answers here would take the tap.
  ScreenBlocker::Reset();
  platform::UiLayout::RebuildAll();
  const ShopBundleSelectionSlotListItemScript* last = info->slotRows.back().Get();
  const platform::Camera* camera = nullptr;
  for (const platform::Camera* cam : platform::Camera::allCameras())
    if (cam->Sees(last->gameObject()->layer())) camera = cam;
  ASSERT_NE(camera, nullptr);
  const platform::Vector3 screen = camera->WorldToScreenPoint(last->transform()->position());
  EXPECT_EQ(platform::UiEventSystem::Raycast({screen.x, screen.y}),
            last->selectionSlotButton.Get());
  engine.Tap({screen.x, screen.y});
  engine.Step(2);
  SelectionSlotPanelScript* panel = OpenPanel();
  ASSERT_NE(panel, nullptr) << "the tap opened the choice panel";
  EXPECT_EQ(panel->slotIndex, 4);
  EXPECT_EQ(panel->currentSelectedSlotChoiceIndex, 0);
  panel->DestroyPanel();
  info->DestroyPanel();
  engine.Step(2);
}

// The equipment layout: a set's tile shows the set's name in its rarity's colour and its pieces;
// a reward naming no set, or a set the game lacks (logged), shows as a plain tile shows it. The
// row opens this layout, the buy button the plain one, as long as a slot is open.
TEST_F(ShopSelectionSlotsWiringTest, EquipmentTilesShowTheirSetAndThePickIsBought) {
  const EquipmentModel* equipment = EquipmentModel::instance();
  ASSERT_NE(equipment, nullptr);
  auto record = WithSlot("ChooseBundle3", {"EquipmentSet:FireTribe", "EquipmentSet:Skulls", "Diamonds:50",
                                           "EquipmentSet:NoSuchSet"});
  EXPECT_TRUE(ShopBundleSelectionSlotListItemScript::IsEquipmentSelectionBundle(*record));
  EXPECT_FALSE(ShopBundleSelectionSlotListItemScript::IsEquipmentSelectionBundle(*Bundle("ChooseBundle2")));
  ShopBundleInfoPanel* info = PanelFactory::CreateShopBundleInfoPanel(Product("ChooseBundle3", "special8"), record);
  ASSERT_NE(info, nullptr);
  engine.Step(2);
  EXPECT_FALSE(info->BuyButtonHandler());
  engine.Step(2);
  SelectionSlotPanelScript* plain = OpenPanel();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<SelectionSlotChoiceEquipmentListItem*>(plain->selectionSlotChoiceListItems[0][0].Get()),
            nullptr)
      << "the buy button opens the plain layout";
  plain->DestroyPanel();
  engine.Step(2);

  logs.Clear();
  info->slotRows[0]->selectionSlotButton->Click();
  engine.Step(2);
  SelectionSlotPanelScript* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(logs.Contains("NoSuchSet")) << "the unknown set is told";
  const EquipmentSet sets[] = {EquipmentSet::FireTribe, EquipmentSet::Skulls, EquipmentSet::None, EquipmentSet::None};
  ASSERT_EQ(panel->selectionSlotChoiceListItems[0].size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto* tile = dynamic_cast<SelectionSlotChoiceEquipmentListItem*>(panel->selectionSlotChoiceListItems[0][i].Get());
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->equipmentSet, sets[i]);
    const bool hasSet = sets[i] != EquipmentSet::None;
    EXPECT_EQ(tile->equipmentSetTitle->gameObject()->activeSelf(), hasSet);
    EXPECT_EQ(tile->equipmentSetUI->gameObject()->activeSelf(), hasSet);
    EXPECT_EQ(tile->rewardListItem->gameObject()->activeSelf(), !hasSet);
    if (hasSet) {
      EXPECT_EQ(tile->equipmentSetTitle->GetText(), equipment->GetEquipmentSetName(sets[i], true));
      EXPECT_EQ(tile->equipmentSetUI->CurrentSetID(), sets[i]);
    } else {
      ExpectShows(*tile, record->SelectionSlotContents[0][i]);
    }
  }
  panel->selectionSlotChoiceListItems[0][1]->selectButton->Click();
  EXPECT_EQ(Borders(*panel, 0), (std::vector<bool>{false, true, false, false}));
  // The row shows the set: its name in its rarity's colour and its first two bonuses.
  const ShopBundleSelectionSlotListItemScript* row = info->slotRows[0].Get();
  ASSERT_TRUE(row->equipmentSetLayoutHolder->activeSelf());
  EXPECT_EQ(row->equipmentSetTitleText->GetText(), equipment->GetEquipmentSetName(EquipmentSet::Skulls, true));
  const EquipmentSetInfo* skulls = equipment->GetEquipmentSetInfo(EquipmentSet::Skulls);
  ASSERT_NE(skulls, nullptr);
  EXPECT_EQ(row->equipmentSetBonusText->GetText(), skulls->DisplayBonusString(0) + "\n" + skulls->DisplayBonusString(1));
  EXPECT_FALSE(row->iconSprite->gameObject()->activeSelf());
  EXPECT_FALSE(row->descriptionText->gameObject()->activeSelf());
  EXPECT_TRUE(row->rewardSelectedBorder->activeSelf());
  panel->confirmButton->Click();
  engine.Step(2);
  EXPECT_EQ(OpenPanel(), nullptr);
  EXPECT_TRUE(info->BuyButtonHandler());
  const int at = transport->Find("/purchase/prevalidate");
  ASSERT_GE(at, 0);
  const Json body = Json::parse(transport->pending[at].request.body.value_or(""), nullptr, false);
  EXPECT_EQ(body.value("selection_bundle_indexes", Json()), (Json::array({1}))) << body.dump();
}

// The panel takes the bundle's colours, an unset one leaving the frame's own.
TEST_F(ShopSelectionSlotsWiringTest, ThePanelTakesTheBundlesSetColours) {
  auto record = std::make_shared<ShopBundleInfo>(*Bundle("ChooseBundle1"));
  struct Case {
    const char* what;
    platform::Color bg, secondary;
    bool bgTaken, secondaryTaken;
  };
  const Case cases[] = {
      {"both set", {0.2f, 0.5f, 0.5f, 1}, {0.1f, 0.1f, 0.3f, 1}, true, true},
      {"secondary unset", {0.2f, 0.5f, 0.5f, 1}, {0, 0, 0, 0}, true, false},
      {"neither set", {0, 0, 0, 0}, {0, 0, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record->BgColor = c.bg;
    record->BgColorSecondary = c.secondary;
    SelectionSlotPanelScript* panel = PanelFactory::CreateSelectionSlotPanel(record, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->bgSprite->color == c.bg, c.bgTaken);
    EXPECT_EQ(panel->buttonSectionBgSprite->color == c.secondary, c.secondaryTaken);
    panel->DestroyPanel();
    engine.Step(2);
  }
}

// The slot tiles: one per slot, the edited one framed; a tile shows its slot's stored reward, or
// the call to choose with its checkmark hint, and follows the choices wherever they are made (an
// index outside the slot is no choice); a tap on a tile edits its slot.
TEST_F(ShopSelectionSlotsWiringTest, TheSlotTilesShowTheirSlotsAndATapEditsOne) {
  auto record = Bundle("ChooseBundle2");
  ASSERT_NE(record, nullptr);
  shop->bundleIdToSelectionsMap.erase(record->BundleID);
  Store(record->BundleID, {1});
  SelectionSlotPanelScript* panel = PanelFactory::CreateSelectionSlotPanel(record, -1);
  ASSERT_NE(panel, nullptr);
  engine.Step(2);
  ASSERT_EQ(panel->selectionSlotPanelSlots.size(), 3u);
  auto selected = [&] {
    std::vector<bool> shown;
    for (const auto& tile : panel->selectionSlotPanelSlots) shown.push_back(tile->IsSelected());
    return shown;
  };
  auto chosen = [&] {
    std::vector<bool> shown;
    for (const auto& tile : panel->selectionSlotPanelSlots) shown.push_back(tile->ShowsChoice());
    return shown;
  };
  EXPECT_EQ(selected(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(chosen(), (std::vector<bool>{true, false, false}));
  const SelectionSlotPanelSlot* first = panel->selectionSlotPanelSlots[0].Get();
  EXPECT_EQ(first->slotRewards.size(), record->SelectionSlotContents[0].size());
  EXPECT_EQ(first->rewardListItem->rewardID, record->SelectionSlotContents[0][1].RewardTypes[0]);
  EXPECT_EQ(first->rewardAmountText->GetText(), "x" + record->SelectionSlotContents[0][1].RewardValues[0].value_or(""));
  EXPECT_FALSE(first->checkmarks->gameObject()->activeSelf());
  const SelectionSlotPanelSlot* open = panel->selectionSlotPanelSlots[1].Get();
  EXPECT_TRUE(open->checkmarks->gameObject()->activeSelf());
  EXPECT_TRUE(open->youChooseText->gameObject()->activeSelf());
  EXPECT_EQ(open->youChooseText->GetText(), LocalizationModel::GetLocalizedString("YOU_CHOOSE"));
  EXPECT_FALSE(open->rewardAmountText->gameObject()->activeSelf());

  panel->selectionSlotChoiceListItems[1][0]->selectButton->Click();
  EXPECT_EQ(chosen(), (std::vector<bool>{true, true, false})) << "the tile follows the tap at once";
  EXPECT_FALSE(open->checkmarks->gameObject()->activeSelf());

  panel->selectionSlotPanelSlots[2]->selectionSlotButton->Click();
  EXPECT_EQ(panel->slotIndex, 2);
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(GridsShown(*panel), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(panel->currentSelectedSlotChoiceIndex, -1);
  EXPECT_EQ(panel->buttonSprite->spriteName(), "buttonDisable-9slice");

  // Stored from elsewhere (another device's save coming in): the tile follows.
  struct Case {
    int stored;
    bool shown;
  };
  for (const Case c : {Case{1, true}, Case{7, false}, Case{0, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.stored);
    shop->SetSelectionIndexForBundleId(record->BundleID, 2, c.stored);
    EXPECT_EQ(panel->selectionSlotPanelSlots[2]->ShowsChoice(), c.shown);
    EXPECT_EQ(panel->selectionSlotPanelSlots[2]->checkmarks->gameObject()->activeSelf(), !c.shown);
  }
  panel->DestroyPanel();
  engine.Step(2);
}

// The slot area is as many rows high as its tiles take, five to a row.
TEST_F(ShopSelectionSlotsWiringTest, TheSlotAreaIsARowHighForEveryFiveSlots) {
  struct Case {
    int slots;
    float height;
  };
  for (const Case c : {Case{1, 2.2f}, Case{5, 2.2f}, Case{6, 4.4f}, Case{7, 4.4f}, Case{11, 6.6f}}) {
    SCOPED_TRACE(c.slots);
    auto record = std::make_shared<ShopBundleInfo>(*Bundle("ChooseBundle1"));
    record->SelectionSlotContents.assign(static_cast<size_t>(c.slots), {RewardClass("Diamonds:10")});
    SelectionSlotPanelScript* panel = PanelFactory::CreateSelectionSlotPanel(record, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->selectionSlotPanelSlots.size(), static_cast<size_t>(c.slots));
    EXPECT_NEAR(panel->selectionSlotsParent->sizeDelta.y, c.height, 1e-5);
    // The rows go down the area; no two tiles stand in one place.
    std::set<std::pair<int, int>> places;
    for (const auto& tile : panel->selectionSlotPanelSlots) {
      const platform::Vector3 at = tile->transform()->localPosition();
      places.insert({static_cast<int>(std::lround(at.x * 100)), static_cast<int>(std::lround(at.y * 100))});
      EXPECT_GT(at.y, -c.height);
    }
    EXPECT_EQ(places.size(), static_cast<size_t>(c.slots));
    panel->DestroyPanel();
    engine.Step(2);
  }
}

// An open slot's hint pops its checkmarks one after the other, one shown at a time, for as long
// as the slot stays open.
TEST_F(ShopSelectionSlotsWiringTest, AnOpenSlotsCheckmarksPopInTurn) {
  auto record = Bundle("ChooseBundle1");
  ASSERT_NE(record, nullptr);
  shop->bundleIdToSelectionsMap.erase(record->BundleID);
  SelectionSlotPanelScript* panel = PanelFactory::CreateSelectionSlotPanel(record, 0);
  ASSERT_NE(panel, nullptr);
  engine.Step(1);
  SelectionSlotCheckmarks* hint = panel->selectionSlotPanelSlots.at(0)->checkmarks.Get();
  ASSERT_NE(hint, nullptr);
  ASSERT_EQ(hint->checkmarks.size(), 3u);
  auto shown = [&] {
    std::vector<int> on;
    for (size_t i = 0; i < hint->checkmarks.size(); ++i) {
      if (hint->checkmarks[i]->activeSelf()) on.push_back(static_cast<int>(i));
    }
    return on;
  };
  int index = hint->tickBoxIndex;
  EXPECT_EQ(shown(), (std::vector<int>{index}));
  for (int pop = 0; pop < 4; ++pop) {
    SCOPED_TRACE(pop);
    // Half-way the mark has grown and settled back to its size.
    engine.RunFor(0.6);
    const float scale = hint->checkmarks[static_cast<size_t>(index)]->transform()->localScale().x;
    EXPECT_NEAR(scale, 1.0f, 1e-4);
    engine.RunFor(0.5);
    index = (index + 1) % 3;
    EXPECT_EQ(hint->tickBoxIndex, index);
    EXPECT_EQ(shown(), (std::vector<int>{index}));
  }
  EXPECT_EQ(SelectionSlotCheckmarks::DefaultPop(0), 0.0f);
  EXPECT_GT(SelectionSlotCheckmarks::DefaultPop(0.25f), 1.0f);
  panel->DestroyPanel();
  engine.Step(2);
}

// The equipment layout's slot tile: the call to choose a set in the mana colour over the bundle's
// own icon, then the chosen set's name in its rarity's colour and its first two bonuses.
TEST_F(ShopSelectionSlotsWiringTest, AnEquipmentSlotTileShowsTheChosenSetAndItsBonuses) {
  const EquipmentModel* equipment = EquipmentModel::instance();
  ASSERT_NE(equipment, nullptr);
  auto record = Bundle("ChooseSetBundle");
  ASSERT_NE(record, nullptr);
  ASSERT_TRUE(ShopBundleSelectionSlotListItemScript::IsEquipmentSelectionBundle(*record));
  shop->bundleIdToSelectionsMap.erase(record->BundleID);
  // The bundle's icon comes as a shop picture (the tests draw no art).
  startup_test::ShopDevicePictures pictures;
  startup_test::ShopDevicePictures::Put(record->GetBundleImageBaseName() + "Icon", 64);
  SelectionSlotPanelScript* panel = PanelFactory::CreateSelectionSlotEquipmentPanel(record, -1);
  ASSERT_NE(panel, nullptr);
  engine.Step(2);
  ASSERT_EQ(panel->selectionSlotPanelSlots.size(), 1u);
  auto* tile = dynamic_cast<SelectionSlotEquipmentPanelSlot*>(panel->selectionSlotPanelSlots[0].Get());
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->setID, EquipmentSet::None);
  EXPECT_TRUE(tile->youChooseGroup->activeSelf());
  EXPECT_FALSE(tile->selectedEquipmentSetGroup->activeSelf());
  EXPECT_EQ(tile->youChooseEquipmentSetText->GetText(),
            std::string(ZVConst::COLORHEX_MANA) + LocalizationModel::GetLocalizedString("YOU_CHOOSE_EQUIPMENT_SET") +
                "</color>");
  EXPECT_TRUE(engine.RunUntil([&] { return tile->hasBundleIcon; }, 200)) << "the bundle's icon comes";
  EXPECT_FALSE(tile->defaultIcon->gameObject()->activeSelf());
  EXPECT_EQ(tile->iconHolder->transform()->childCount(), 2) << "the default icon and the picture";

  const EquipmentSet sets[] = {EquipmentSet::FireTribe, EquipmentSet::Pirate, EquipmentSet::Viking};
  for (int pick : {1, 0, 2}) {
    SCOPED_TRACE(pick);
    panel->selectionSlotChoiceListItems[0][static_cast<size_t>(pick)]->selectButton->Click();
    const EquipmentSet set = sets[pick];
    EXPECT_EQ(tile->setID, set);
    EXPECT_FALSE(tile->youChooseGroup->activeSelf());
    EXPECT_FALSE(tile->checkmarks->gameObject()->activeSelf());
    EXPECT_TRUE(tile->selectedEquipmentSetGroup->activeSelf());
    EXPECT_TRUE(tile->ShowsChoice());
    ASSERT_NE(tile->transform()->Find("YouChoose"), nullptr);
    EXPECT_FALSE(tile->transform()->Find("YouChoose")->gameObject()->activeSelf()) << "no plain call over the set";
    EXPECT_EQ(tile->equipmentSetTitleText->GetText(), equipment->GetEquipmentSetName(set, true));
    const EquipmentSetInfo* info = equipment->GetEquipmentSetInfo(set);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(tile->equipmentSetBonus1->GetText(), info->DisplayBonusString(0));
    EXPECT_EQ(tile->equipmentSetBonus2->GetText(), info->DisplayBonusString(1));
    EXPECT_EQ(tile->equipmentSetBonus2->gameObject()->activeSelf(), !info->DisplayBonusString(1).empty());
  }
  shop->SetSelectionIndexForBundleId(record->BundleID, 0, -1);
  EXPECT_EQ(tile->setID, EquipmentSet::None);
  EXPECT_TRUE(tile->youChooseGroup->activeSelf());
  panel->DestroyPanel();
  engine.Step(2);
}

}  // namespace
