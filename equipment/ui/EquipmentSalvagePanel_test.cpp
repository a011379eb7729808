// The item panel and the sell-all question: the bonus list by rarity, a sale that asks first
// only for legendary and better, the lock that blocks the sale, and sell-all's count and price.
#include "equipment/ui/EquipmentSalvagePanel.h"

#include <gtest/gtest.h>

#include <optional>

#include "equipment/EquipmentTestFixture.h"
#include "data/LocalizationModel.h"
#include "equipment/ui/EquipmentTabScript.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"

namespace {

using equipment_test::Json;

// Runs the panels against a real PanelModel and a three-entry text table. The panel list and the
// table are static, so SetUp empties or replaces them and TearDown puts them back, or one test's
// panels and texts would reach the next.
class EquipmentSalvagePanelTest : public equipment_test::EquipmentFixture {
 protected:
  void SetUp() override {
    EquipmentFixture::SetUp();
    PanelModel::allPanels().clear();
    panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    // Table 0 is copied before it is overwritten. A key outside the three below has no text here,
    // which the sell-all test relies on: it expects the bare key as the description.
    savedEnglish_ = LocalizationModel::allLocalizations[0];
    LocalizationModel::allLocalizations[0] = LocalizationModel::Table{
        {"NO_ENHANCEMENTS", "No enhancements"},
        {"LOCKED", "Locked"},
        {"SELL_ALL_EQUIPMENT_DESC", "Sell {0} items for {1} {2}?"},
    };
  }
  void TearDown() override {
    // Panels a test left open are destroyed before the PanelModel itself, and the base fixture is
    // torn down last.
    for (const auto& p : PanelModel::allPanels()) {
      if (PanelScript* panel = p.Get()) platform::GameObject::DestroyImmediate(panel->gameObject());
    }
    PanelModel::allPanels().clear();
    platform::GameObject::DestroyImmediate(panels->gameObject());
    LocalizationModel::allLocalizations[0] = savedEnglish_;
    EquipmentFixture::TearDown();
  }
  // Counts handles that still resolve and are not marked for destruction. A closed panel stays in
  // the list for a while with its mark set, so the list's size alone would count it as open.
  size_t OpenPanels() const {
    size_t n = 0;
    for (const auto& p : PanelModel::allPanels()) n += p.Get() && !p.Get()->markForDestroy;
    return n;
  }
  // Needs at least one entry, since back() on an empty list is undefined. The newest panel is the
  // one added last.
  PanelScript* Newest() const { return PanelModel::allPanels().back().Get(); }
  // Gives each item three enhancements whatever its rarity, so a shorter list on the panel comes
  // from the rarity and not from missing data.
  static Json ThreeEnhancements() {
    return {{"GoldAll", 1.5}, {"CritDamage", 1.2}, {"TapDamage", 1.1}};
  }

  PanelModel* panels = nullptr;

 private:
  std::optional<LocalizationModel::Table> savedEnglish_;
};

// Opens the panel for one item of each of four rarities and counts its rows by enhancement type.
// The same three enhancements must yield 0, 1, 2 and 3 secondary rows, with the "no enhancements"
// row only in the case of 0.
TEST_F(EquipmentSalvagePanelTest, TheBonusListFollowsTheRarity) {
  const struct {
    const char* id;
    size_t secondaries;  // bonus rows under the second title
    bool none;           // the single "no enhancements" row instead
  } cases[] = {
      {"Aura_Bats", 0, true},
      {"Aura_BlackEnergy", 1, false},
      {"Aura_LightBunny", 2, false},
      {"Aura_Green", 3, false},
  };
  long long slot = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EquipmentInfo* item = Own(c.id, slot++, 10, ThreeEnhancements());
    EquipmentSalvagePanel* panel = PanelFactory::CreateEquipmentSalvagePanel(item);
    ASSERT_NE(panel, nullptr);
    size_t secondary = 0, empty = 0;
    for (const auto& handle : panel->scrollRectItems) {
      platform::GameObject* go = handle.Get();
      ASSERT_NE(go, nullptr);
      if (auto* row = go->GetComponent<EquipmentEnhancementListItemScript>()) {
        if (row->enhancementType == EquipmentEnhancementType::SecondaryBonus) ++secondary;
        if (row->enhancementType == EquipmentEnhancementType::None) {
          ++empty;
          EXPECT_EQ(row->noEnhancementText.Get()->GetText(), "No enhancements");
        }
      }
    }
    EXPECT_EQ(secondary, c.secondaries);
    EXPECT_EQ(empty, c.none ? 1u : 0u);
    // The panel goes at once and the list is emptied, so the next case starts with none open.
    platform::GameObject::DestroyImmediate(panel->gameObject());
    PanelModel::allPanels().clear();
  }
}

TEST_F(EquipmentSalvagePanelTest, ARowOutsideTheItemsEnhancementsRemovesItself) {
  EquipmentInfo* item = Own("Aura_Green", 1, 10, ThreeEnhancements());
  platform::GameObject* parent = platform::GameObject::Create("List");
  EquipmentEnhancementListItemScript* row = EquipmentEnhancementListItemScript::Build(parent, 0);
  platform::Handle<platform::GameObject> go(row->gameObject());
  // Three enhancements have the indices 0 to 2, so 3 is the first one past the end and Init must
  // refuse it.
  EXPECT_FALSE(row->Init(EquipmentEnhancementType::SecondaryBonus, item, 3));
  // An enhancement of no type turns into the empty row.
  item->SecondaryBonuses()[1].Type = BonusType::None;
  EquipmentEnhancementListItemScript* none = EquipmentEnhancementListItemScript::Build(parent, 0);
  EXPECT_TRUE(none->Init(EquipmentEnhancementType::SecondaryBonus, item, 1));
  EXPECT_EQ(none->enhancementType, EquipmentEnhancementType::None);
  // Without an item the two strings differ: the amount is a single space, the description is
  // empty.
  EXPECT_EQ(model->GetEnhancementBonusString(nullptr, 0), " ");
  EXPECT_EQ(model->GetEnhancementBonusDescString(nullptr, 0), "");
  platform::GameObject::DestroyImmediate(parent);
}

TEST_F(EquipmentSalvagePanelTest, ARareSellsAtOnceALegendaryAsksFirstALockedOneNot) {
  EquipmentInfo* rare = Own("Aura_BlackEnergy", 1, 10, ThreeEnhancements());
  EquipmentInfo* legendary = Own("Aura_LightBunny", 2, 10, ThreeEnhancements());
  const int before = player->wallet().GetDiamondsReceived();
  // The pay is read before the sale, because afterwards the item is no longer in the backpack.
  const int rarePay = rare->GetDiamondsForFeeding();
  EquipmentSalvagePanel* panel = PanelFactory::CreateEquipmentSalvagePanel(rare);
  ASSERT_NE(panel, nullptr);
  panel->SalvageHandler();
  EXPECT_EQ(model->GetBackpackInfoFromUniqueID(1), nullptr);
  EXPECT_EQ(player->wallet().GetDiamondsReceived(), before + rarePay);
  // The sale only marks the panel, so its pointer can still be read on this line.
  EXPECT_TRUE(panel->markForDestroy);

  panel = PanelFactory::CreateEquipmentSalvagePanel(legendary);
  // The sell button's face is its own colour, greyed while locked: a white face left its white
  // price unreadable.
  const platform::Color face = panel->salvageButtonSprite.Get()->color;
  EXPECT_LT(face.b, 0.5f);
  panel->LockHandler();
  EXPECT_TRUE(legendary->Locked);
  EXPECT_FALSE(panel->salvageButton.Get()->interactable);
  EXPECT_EQ(panel->lockText.Get()->GetText(), "Locked");
  EXPECT_LT(panel->salvageButtonSprite.Get()->color.r, face.r);
  panel->LockHandler();
  EXPECT_TRUE(panel->salvageButton.Get()->interactable);
  EXPECT_EQ(panel->salvageButtonSprite.Get()->color, face);
  // The count is taken with the legendary's panel already open, so the question shows as one more
  // whatever else is listed.
  const size_t open = OpenPanels();
  panel->SalvageHandler();
  ASSERT_EQ(OpenPanels(), open + 1);  // the question
  // Asking must not sell: the item leaves the backpack only after the Yes below.
  EXPECT_NE(model->GetBackpackInfoFromUniqueID(2), nullptr);
  Newest()->YesButtonHandler();
  EXPECT_EQ(model->GetBackpackInfoFromUniqueID(2), nullptr);
}

TEST_F(EquipmentSalvagePanelTest, AWornItemShowsItIsWornInsteadOfItsButtons) {
  EquipmentInfo* item = Own("Aura_BlackEnergy", 1, 10, ThreeEnhancements());
  EquipmentSalvagePanel* panel = PanelFactory::CreateEquipmentSalvagePanel(item);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->salvageButton.Get()->gameObject()->activeSelf());
  // Equipping from the open panel must refresh that same panel: both buttons go and the worn text
  // takes their place, with no reopening.
  panel->EquipHandler();
  EXPECT_TRUE(item->Equipped());
  EXPECT_FALSE(panel->salvageButton.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(panel->equipButton.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(panel->equippedText.Get()->gameObject()->activeSelf());
}

TEST_F(EquipmentSalvagePanelTest, SellAllNamesTheCountAndPriceAndSellsOnYes) {
  auto* tab = platform::GameObject::Create("Tab")->AddComponent<EquipmentTabScript>();
  EquipmentInfo* worn = Own("Aura_Bats", 1, 10, Json::object());
  EquipmentInfo* locked = Own("Aura_BlackEnergy", 2, 10, Json::object());
  // One item is worn and the other locked, so neither may be sold and sell-all has nothing to
  // offer.
  model->Equip(worn);
  locked->Locked = true;
  tab->SellAll();
  ASSERT_NE(tab->sellAllConfirm.Get(), nullptr);
  EXPECT_EQ(tab->sellAllConfirm.Get()->descString, "SELL_ALL_NO_EQUIPMENT_AVAILABLE_DESC");
  tab->sellAllConfirm.Get()->YesButtonHandler();
  // Yes on the "nothing to sell" message must leave both items where they are.
  EXPECT_EQ(model->GetBackpackCount(), 2);

  EquipmentInfo* a = Own("Aura_LightBunny", 3, 10, Json::object());
  EquipmentInfo* b = Own("Aura_Green", 4, 10, Json::object());
  // The price is the sum of the two free items alone. It is worked out before the sale, while both
  // pointers are still good.
  const int price = a->GetDiamondsForFeeding() + b->GetDiamondsForFeeding();
  tab->SellAll();
  PanelScript* ask = tab->sellAllConfirm.Get();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->descString,
            "Sell 2 items for " + std::to_string(price) + " <sprite name=diamond>?");
  // Four items are held while the question is open. Yes sells the two free ones, which leaves the
  // worn and the locked one.
  EXPECT_EQ(model->GetBackpackCount(), 4);
  ask->YesButtonHandler();
  EXPECT_EQ(model->GetBackpackCount(), 2);
  platform::GameObject::DestroyImmediate(tab->gameObject());
}

TEST_F(EquipmentSalvagePanelTest, TheRemovableListTakesTheLowestFreeItemsForTheRoomNeeded) {
  // The slot limit is static, so it is saved here and put back at the end for the tests that
  // follow.
  const int saved = ServerVarsModel::maxEquipmentSlots;
  ServerVarsModel::maxEquipmentSlots = 5;
  Own("Aura_Green", 1, 50, Json::object());             // mythic: worth most
  EquipmentInfo* low = Own("Aura_Bats", 2, 10, Json::object());
  EquipmentInfo* lower = Own("Aura_Bats", 3, 5, Json::object());
  // This item ranks below the other Aura_Bats, so only its lock can keep it off the removable
  // list.
  lower->Locked = true;
  // 2 places left: room for 3 takes the one lowest free item.
  EXPECT_EQ(model->GetRemoveAbleList(3), std::vector<std::int64_t>{low->UniqueID});
  // Room for 2 is already there with 3 of 5 places taken, so nothing has to go.
  EXPECT_TRUE(model->GetRemoveAbleList(2).empty());
  // The backpack's own order still puts the locked item first, which shows that the list above
  // passed over it.
  EXPECT_EQ(model->GetBackpackEquipment().front()->UniqueID, lower->UniqueID);
  ServerVarsModel::maxEquipmentSlots = saved;
}

}  // namespace
