// The panels a crate, the mystery chest and a daily deal open, drawn through the real play
// scene: the crate, its content rows' icons, the prices and the deal's picture draw over the
// panel's box, and the panel's texts stand clear of each other and of the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/net/Json.h"
#include "shop/ShopChestInfo.h"
#include "shop/ShopModel.h"
#include "shop/ShopProductInfo.h"
#include "shop/ui/ShopChestInfoListItemScript.h"
#include "shop/ui/ShopChestPanels.h"
#include "shop/ui/ShopItemInfoPanelScript.h"
#include "skills/perks/ActivePerkModel.h"
#include "startup/DrawnPartsTestSupport.h"
#include "startup/StartupTestSupport.h"
#include "ui/RichTextLabel.h"

namespace {

using Json = platform::Json;
using platform::DrawCommand;
using platform::GameObject;
using startup_test::Describe;
using startup_test::DrawFrame;
using startup_test::DrawnAt;
using startup_test::Overlap;
using startup_test::PartOf;

// One thing to look for on a panel. The name only labels failure messages. The pointer is not
// owned and may be null, which ExpectDrawnOnTheBoxApart reports under that name.
struct PanelPart {
  std::string what;
  GameObject* go;
};

// Each test starts from freshly loaded scenes, opens panels through PanelFactory and judges them
// by what reaches the frame, or by the text their labels hold.
class ShopChestPanelsWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes looking for panels
    // in scenes that did not load.
    ASSERT_TRUE(LoadRealScenes());
    engine.Step(2);
  }
  // Each part draws, and all it draws comes after the panel's box; no two parts' drawings meet.
  void ExpectDrawnOnTheBoxApart(PanelScript* panel, const std::vector<PanelPart>& parts) {
    // The ASSERT macros return from this helper only, which is why it returns void; the calling
    // test carries on after a fatal failure here.
    ASSERT_NE(panel, nullptr);
    // Ninety steps of 1/60 come to 1.5 seconds of panel time before the frame is taken, so the
    // positions compared are those the panel has by then, not those of its first frame.
    engine.Step(90, 1.0 / 60);
    auto* box = panel->panelGO.Get() ? panel->panelGO->GetComponent<platform::Sprite>() : nullptr;
    ASSERT_NE(box, nullptr);
    // The frame is captured once and every index below points into this one list. Indices taken
    // from two captures could not be compared, neither for order nor for their rectangles.
    const std::vector<DrawCommand> frame = DrawFrame();
    const std::vector<size_t> boxAt = DrawnAt(box, frame);
    // This has to be fatal, since boxAt[0] is read below as the single position every part is
    // measured against.
    ASSERT_EQ(boxAt.size(), 1u) << "the box is one plate";
    std::vector<std::vector<size_t>> drawn;
    for (const PanelPart& part : parts) {
      SCOPED_TRACE(part.what);
      ASSERT_NE(part.go, nullptr);
      // One entry is pushed for each part, in the same order, so drawn[k] belongs to parts[k]. The
      // null check above returns before the two can fall out of step.
      drawn.push_back(DrawnAt(part.go, frame));
      // A part that draws nothing would pass everything else unnoticed, because the order loop and
      // the overlap loops have nothing to go through for it.
      EXPECT_FALSE(drawn.back().empty()) << "drawn";
      for (size_t at : drawn.back()) {
        // A later position in the frame is painted over an earlier one. With the box at 12, a
        // command at 13 shows on top of it and one at 11 is covered.
        EXPECT_GT(at, boxAt[0]) << Describe(frame[at]) << " is drawn under the panel's box";
      }
    }
    for (size_t a = 0; a < parts.size(); ++a) {
      // Starting at a + 1 visits each pair once and never compares a part with itself: three parts
      // give (0,1), (0,2) and (1,2). Commands of the same part may overlap freely.
      for (size_t b = a + 1; b < parts.size(); ++b) {
        for (size_t ia : drawn[a]) {
          for (size_t ib : drawn[b]) {
            EXPECT_FALSE(Overlap(frame[ia].rect, frame[ib].rect, 1))
                << parts[a].what << "'s " << Describe(frame[ia]) << " stands over " << parts[b].what
                << "'s " << Describe(frame[ib]);
          }
        }
      }
    }
    // The panel is taken down and the engine stepped on before returning, as the callers open one
    // panel after another in the same scene.
    panel->DestroyPanel();
    engine.Step(30, 1.0 / 60);
  }
};

TEST_F(ShopChestPanelsWiringTest, TheCratesItsRowsAndTheirTextsDrawOnThePanelApart) {
  for (const char* id : {"crate1", "crate2", "crate3"}) {
    SCOPED_TRACE(id);
    const ShopChestInfo* record = ShopModel::instance()->GetShopChestInfo(id);
    ASSERT_NE(record, nullptr);
    ShopChestInfoPanelScript* panel = PanelFactory::CreateShopChestInfoPanel(*record, 1);
    ASSERT_NE(panel, nullptr);
    // Without rows the loop below would add nothing, and the test would pass having checked only
    // the lid, the description and the price.
    ASSERT_FALSE(panel->shopChestInfoListItem.empty());
    std::vector<PanelPart> parts = {{"the crate's lid", PartOf(panel->chestTop)},
                                    {"the description", PartOf(panel->description)},
                                    {"the price", PartOf(panel->buyButton)}};
    for (size_t i = 0; i < panel->shopChestInfoListItem.size(); ++i) {
      ShopChestInfoListItemScript* row = panel->shopChestInfoListItem[i].Get();
      ASSERT_NE(row, nullptr);
      // The index goes into the label so that a failure names the row. A crate with two rows ends
      // up with 3 + 2 * 3 = 9 parts, which makes 36 pairs to compare.
      parts.push_back({"row " + std::to_string(i) + "'s icon", PartOf(row->iconSprite)});
      parts.push_back({"row " + std::to_string(i) + "'s count", PartOf(row->countText)});
      parts.push_back({"row " + std::to_string(i) + "'s name", PartOf(row->descriptionText)});
    }
    ExpectDrawnOnTheBoxApart(panel, parts);
  }
}

TEST_F(ShopChestPanelsWiringTest, TheMysteryChestsNameAndTokenPriceDrawOnThePanel) {
  const ShopChestInfo* crate = ShopModel::instance()->GetShopChestInfo("crate3");
  ASSERT_NE(crate, nullptr);
  // A copy is changed rather than the model's own record, so crate3 keeps its id and cost while
  // the mystery panel still gets a fully filled record.
  ShopChestInfo mystery = *crate;
  mystery.chestID = "mystery_chest";
  mystery.cost = 5;
  ShopMysteryChestInfoPanelScript* panel =
      PanelFactory::CreateMysteryShopChestInfoPanel(mystery, 1);
  ASSERT_NE(panel, nullptr);
  ExpectDrawnOnTheBoxApart(
      panel, {{"the name", PartOf(panel->itemName)}, {"the price", PartOf(panel->buyButton)}});
}

TEST_F(ShopChestPanelsWiringTest, ADealsPictureAndTextsDrawOnThePanelApart) {
  struct Case {
    const char* type;
    const char* id;
  };
  // One deal for each of three item types, all with the same count and price, so the type and id
  // are what differ between the panels.
  for (const Case& c : {Case{"skill_point", "skill_point"}, Case{"perk", "doom"},
                        Case{"equipment_shards", "shards"}}) {
    SCOPED_TRACE(c.type);
    const ShopProductInfo deal(Json{{"product_type", "daily_deal"},
                                    {"uuid", "deal_0"},
                                    {"item_type", c.type},
                                    {"item_id", c.id},
                                    {"item_count", 2},
                                    {"cost_type", "chest_token"},
                                    {"cost_amount", 150},
                                    {"max_buy_count", 1}});
    ShopItemInfoPanelScript* panel = PanelFactory::CreateShopItemInfoPanel(deal);
    ASSERT_NE(panel, nullptr);
    ExpectDrawnOnTheBoxApart(panel, {{"the picture", PartOf(panel->itemIcon)},
                                     {"the title", PartOf(panel->title)},
                                     {"the description", PartOf(panel->description)},
                                     {"what it does", PartOf(panel->itemStatsText)},
                                     {"the count", PartOf(panel->itemCountText)},
                                     {"the price", PartOf(panel->itemBuyButton)}});
  }
}

// What a deal does is told in full: a perk's description has its amounts at one use and its
// hours filled in (no "{0}" shows), a piece of equipment names its bonus at the deal's level,
// a pet its level, damage and bonus before and after the deal, a hero's weapon and a clan scroll
// their bonus before and after, and an item the game does not know tells nothing.
TEST_F(ShopChestPanelsWiringTest, ADealTellsWhatItsItemDoesInFull) {
  // The flag says whether the panel should have anything to tell about the item.
  struct Case {
    const char* type;
    const char* id;
    bool told;
  };
  // Perks, equipment, pets and clan scrolls each have a known id and an unknown one, so both the
  // filled and the empty text are exercised for them.
  const Case cases[] = {
      {"perk", "doom", true},
      {"perk", "mana_potion", true},
      {"perk", "double_damage", true},
      {"perk", "power_of_swipe", true},
      {"perk", "make_it_rain", true},
      {"perk", "no_such_perk", false},
      {"equipment", "Hat_Gold", true},
      {"equipment", "NoSuchPiece", false},
      {"pet", "Pet1", true},
      {"pet", "NoSuchPet", false},
      {"helper_weapon", "H01", true},
      {"clan_scroll", "ScrollId1", true},
      {"clan_scroll", "NoSuchScroll", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.id);
    const ShopProductInfo deal(Json{{"product_type", "daily_deal"},
                                    {"uuid", "deal_0"},
                                    {"item_type", c.type},
                                    {"item_id", c.id},
                                    {"item_count", 3},
                                    {"item_level", 40.7},
                                    {"cost_type", "diamonds"},
                                    {"cost_amount", 90},
                                    {"max_buy_count", 1}});
    ShopItemInfoPanelScript* panel = PanelFactory::CreateShopItemInfoPanel(deal);
    ASSERT_NE(panel, nullptr);
    // The text is read with no engine step in between, so the panel must have filled it in by the
    // time the factory returns.
    const std::string stats = panel->itemStatsText->GetText();
    // This fails both ways: when a known item tells nothing, and when an unknown one tells
    // something.
    EXPECT_EQ(!stats.empty(), c.told) << stats;
    // These four searches catch unfilled placeholders and raw text keys left in the label. An
    // empty text passes them all, so they hold for the unknown items too.
    EXPECT_EQ(stats.find('{'), std::string::npos) << stats;
    EXPECT_EQ(stats.find("PERK_DESC"), std::string::npos) << stats;
    EXPECT_EQ(stats.find("_COUNT"), std::string::npos) << stats;
    EXPECT_EQ(stats.find("BONUS_"), std::string::npos) << stats;
    // A pet's level, damage and bonus, each now and after the deal.
    if (c.told && std::string(c.type) == "pet") {
      EXPECT_EQ(std::count(stats.begin(), stats.end(), '\n'), 2) << stats;
      size_t from = 0;
      for (int line = 0; line < 3; ++line) {
        // The last line has no newline after it, so find returns npos and min cuts that to the
        // text's length. For "ab\ncd" the first line ends at 2, the next starts at 3 and ends at
        // 5.
        const size_t end = std::min(stats.find('\n', from), stats.size());
        EXPECT_NE(stats.substr(from, end - from).find("<sprite name=arrow2>"), std::string::npos)
            << "line " << line << " of " << stats;
        from = end + 1;
      }
    }
    panel->DestroyPanel();
    engine.Step(2);
  }
  // Doom names its damage at one use, the number the perk list shows for its first stack.
  const ShopProductInfo doom(Json{{"product_type", "daily_deal"},
                                  {"uuid", "deal_1"},
                                  {"item_type", "perk"},
                                  {"item_id", "doom"},
                                  {"item_count", 1},
                                  {"cost_type", "diamonds"},
                                  {"cost_amount", 90},
                                  {"max_buy_count", 1}});
  ShopItemInfoPanelScript* panel = PanelFactory::CreateShopItemInfoPanel(doom);
  ASSERT_NE(panel, nullptr);
  // The expected number comes from the perk model instead of being written here, so a change to
  // the perk's values does not break the test.
  const std::string once =
      ActivePerkModel::instance()->GetPerkInfo(PerkID::Doom).GetFormattedBonusA(1);
  // Searching for an empty string succeeds at position 0, so without this check the next one would
  // pass whatever the panel said.
  ASSERT_FALSE(once.empty());
  EXPECT_NE(panel->itemStatsText->GetText().find(once), std::string::npos)
      << panel->itemStatsText->GetText();
  panel->DestroyPanel();
  engine.Step(2);
}

}  // namespace
