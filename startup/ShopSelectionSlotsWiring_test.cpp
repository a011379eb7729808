// The choice of a bundle's slot rewards in the loaded play scenes: the choice panel builds a grid
// of choice tiles per slot, shows the edited slot's only and marks each slot's stored choice; a
// tap on a tile stores it at once, which the tiles and the information panel's rows follow; the
// equipment layout shows a set's name and pieces per tile; the purchase carries the choices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/CraftableEquipmentSet.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/net/Json.h"
#include "platform/services/Services.h"
#include "platform/services/TestStoreBilling.h"
#include "platform/ui/Button.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequestIdentity.h"
#include "shop/IAPModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopModel.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/SelectionSlotChoiceEquipmentListItem.h"
#include "shop/ui/SelectionSlotChoiceListItem.h"
#include "shop/ui/SelectionSlotPanelScript.h"
#include "shop/ui/ShopBundleSelectionSlotListItemScript.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "ui/RichTextLabel.h"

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
  panel->ConfirmButtonHandler();
  EXPECT_EQ(panel->slotIndex, 1) << "nothing chosen here yet";
  EXPECT_EQ(panel->chooseYourRewardText->GetText(), LocalizationModel::GetLocalizedString("SELECT_REWARD_FIRST"));

  panel->selectionSlotChoiceListItems[1][1]->selectButton->Click();
  EXPECT_EQ(shop->GetSelectionIndexesForBundleId(record->BundleID), (std::vector<int>{1, 1}));
  EXPECT_EQ(Borders(*panel, 1), (std::vector<bool>{false, true}));
  EXPECT_EQ(panel->buttonSprite->spriteName(), "buttonBlueSmall-9slice");
  EXPECT_EQ(panel->confirmButtonText->GetText(), LocalizationModel::GetLocalizedString("NEXT"));
  ASSERT_TRUE(info->slotRows[1]->showsChoice) << "the row follows at once";
  EXPECT_EQ(info->slotRows[1]->descriptionText->GetText(),
            record->SelectionSlotContents[1][1].CreateRewardText(nullptr, false));
  panel->selectionSlotChoiceListItems[1][0]->selectButton->Click();
  EXPECT_EQ(Borders(*panel, 1), (std::vector<bool>{true, false})) << "one choice per slot";

  // Chosen elsewhere: slot 0's tiles follow, though the panel edits slot 1.
  shop->SetSelectionIndexForBundleId(record->BundleID, 0, 0);
  EXPECT_EQ(Borders(*panel, 0), (std::vector<bool>{true, false}));

  panel->confirmButton->Click();
  EXPECT_EQ(panel->slotIndex, 2) << "on to the open slot";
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

}  // namespace
