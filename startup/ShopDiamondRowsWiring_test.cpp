// The shop tab's diamond and crate rows as drawn through the real play scene, opened from the
// menu bar: every part a row shows is drawn by a camera that draws the row, stays inside the
// row, and no two of its parts (picture, name, banner, sticker, struck amount, VIP lines, tier,
// buy button) stand over each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Drawable.h"
#include "platform/net/Json.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "shop/ShopLayout.h"
#include "shop/ui/ShopDiamondProductScript.h"
#include "shop/ui/ShopProductChestScript.h"
#include "shop/ui/ShopSectionScript.h"
#include "shop/ui/ShopTabScript.h"
#include "startup/DrawnPartsTestSupport.h"
#include "startup/StartupTestSupport.h"
#include "ui/MenuBar.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;
using platform::DrawCommand;
using platform::GameObject;
using platform::PixelRect;
using startup_test::Describe;
using startup_test::DrawnBy;
using startup_test::Overlap;
using startup_test::PartOf;

// The tests share one path: a made-up server response goes to ShopLayout, the engine runs until
// the rows have settled, and ExpectInsideAndApart then measures each row in screen pixels. The
// helpers below are static because they work only on the objects handed to them.
class ShopDiamondRowsWiringTest : public startup_test::StartupTest {
 protected:
  // A failed assertion here keeps the test body from running, so the tests can use the shop tab
  // without checking again that the scenes loaded.
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    engine.Step(2);
    MenuBar::instance()->SwitchTab(Tab::TabPerk, false);
  }
  // The diamond section with the six packs, the ones of `bought` bought once, in the shop tab
  // the test opened from the menu bar.
  ShopSectionScript* OpenDiamondSection(const std::vector<std::string>& bought) {
    // The counts are keyed by the product's uuid, not its item_id: pack 3 has the item "diamonds3"
    // and the count key "iap_diamonds3". The two strings must stay in step, or a pack meant as
    // bought would have no count under its uuid.
    Json packs = Json::array();
    Json counts = Json::object();
    for (int i = 1; i <= 6; ++i) {
      const std::string item = "diamonds" + std::to_string(i);
      packs.push_back({{"product_type", "iap"},
                       {"uuid", "iap_" + item},
                       {"item_type", "diamonds"},
                       {"item_id", item},
                       {"cost_type", "iap"},
                       {"cost_iap_id", item}});
      // A pack that is not in the list gets an explicit 0, so each response states the count of
      // all six packs, and a later case can take back what an earlier one marked as bought.
      const bool once = std::find(bought.begin(), bought.end(), item) != bought.end();
      counts["iap_" + item] = once ? 1 : 0;
    }
    ShopLayout::instance()->ShopListCallbackHandler(ServerResponse(Json{
        {"section_iap", {{"iap_tier", "LowTier"}, {"products", packs}, {"buy_counts", counts}}}}));
    // Sixty steps of a sixtieth run one second of game time before anything is measured. The
    // blocker is reset after that second, and two more frames pass before the section is handed
    // out.
    engine.Step(60, 1.0 / 60);
    ScreenBlocker::Reset();
    engine.Step(2, 1.0 / 60);
    return ShopTabScript::instance()->Section("section_iap");
  }
  // A row's rectangle in the pixels of the camera that draws it (y down, as drawn).
  static PixelRect OnScreen(const platform::Camera& camera, const platform::RectTransform& rect) {
    // Screen points count y up from the bottom while draw commands count it down from the top, so
    // y is flipped: on a camera 640 pixels high, a corner at y 600 lands at 40. Taking the least
    // and greatest of the corners gives an upright box whatever their order.
    const auto corners = rect.GetWorldCorners();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const platform::Vector3& corner : corners) {
      const platform::Vector3 at = camera.WorldToScreenPoint(corner);
      const float y = static_cast<float>(camera.pixelHeight()) - at.y;
      x0 = std::min(x0, at.x);
      x1 = std::max(x1, at.x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // The first camera in the list whose mask holds the object's layer, or null if none does; the
  // caller has to check for null.
  static platform::Camera* CameraFor(const GameObject* go) {
    for (platform::Camera* camera : platform::Camera::allCameras())
      if (camera->Sees(go->layer())) return camera;
    return nullptr;
  }
  static std::vector<const platform::Drawable*> ShownDrawables(GameObject* root) {
    std::vector<const platform::Drawable*> out;
    std::vector<platform::Transform*> stack{root->transform()};
    while (!stack.empty()) {
      platform::Transform* t = stack.back();
      stack.pop_back();
      // An inactive object is dropped before its children are pushed, so its whole branch is left
      // out. A disabled drawable is left out by itself, and the children of its object are still
      // visited.
      if (!t->gameObject()->activeInHierarchy()) continue;
      for (platform::Drawable* d : t->gameObject()->GetComponents<platform::Drawable>())
        if (d->enabled()) out.push_back(d);
      for (platform::Transform* child : t->children()) stack.push_back(child);
    }
    return out;
  }
  // The object may be null or inactive, for a part the row does not show in its present state; the
  // text only names the part in failure messages.
  struct Part {
    const char* what;
    GameObject* go;
  };
  // Every part `row` shows is drawn by the row's camera and inside the row; no two of `parts`
  // (the first two always drawn) stand over each other.
  static void ExpectInsideAndApart(GameObject* row, const std::vector<Part>& parts) {
    // A fatal assertion in this helper ends the helper alone, so the calling loop still goes on to
    // the next row.
    ASSERT_TRUE(row->activeInHierarchy()) << "the row shows";
    auto* rect = row->GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    platform::Camera* camera = CameraFor(row);
    ASSERT_NE(camera, nullptr);
    for (const platform::Drawable* part : ShownDrawables(row)) {
      EXPECT_TRUE(camera->Sees(part->gameObject()->layer()))
          << part->gameObject()->name() << " is on a layer the row's camera does not draw";
    }
    // The layout is settled before the row's rectangle and its draw commands are taken, so that
    // both describe the same arrangement.
    platform::UiLayout::RebuildAll();
    const PixelRect box = OnScreen(*camera, *rect);
    const std::vector<DrawCommand> drawn = DrawnBy(row);
    EXPECT_FALSE(drawn.empty());
    for (const DrawCommand& c : drawn) {
      // One pixel of slack on each side absorbs rounding: for a row from x 100 to 400, a part from
      // 99 to 401 passes and one starting at 98.5 fails.
      const bool inside = c.rect.x >= box.x - 1 && c.rect.y >= box.y - 1 &&
                          c.rect.x + c.rect.w <= box.x + box.w + 1 &&
                          c.rect.y + c.rect.h <= box.y + box.h + 1;
      EXPECT_TRUE(inside) << Describe(c) << " reaches outside the row at " << box.x << "," << box.y
                          << " " << box.w << "x" << box.h;
    }
    // A hidden part still gets an entry, an empty one, so that the index of a drawing stays the
    // index of its part in the messages below.
    std::vector<std::vector<DrawCommand>> drawings;
    for (const Part& part : parts) {
      drawings.push_back(part.go && part.go->activeInHierarchy() ? DrawnBy(part.go)
                                                                 : std::vector<DrawCommand>{});
    }
    // The list needs at least two parts, since at() throws on a shorter one.
    EXPECT_FALSE(drawings.at(0).empty()) << "the " << parts[0].what << " is drawn";
    EXPECT_FALSE(drawings.at(1).empty()) << "the " << parts[1].what << " is drawn";
    // Starting b after a compares each pair once and no part with itself, so the pieces of one
    // part may overlap one another. Eight parts make 28 pairs, and a hidden part adds no
    // comparisons.
    for (size_t a = 0; a < drawings.size(); ++a) {
      for (size_t b = a + 1; b < drawings.size(); ++b) {
        for (const DrawCommand& ca : drawings[a]) {
          for (const DrawCommand& cb : drawings[b]) {
            EXPECT_FALSE(Overlap(ca.rect, cb.rect, 1))
                << "the " << parts[a].what << "'s " << Describe(ca) << " stands over the "
                << parts[b].what << "'s " << Describe(cb);
          }
        }
      }
    }
  }
};

TEST_F(ShopDiamondRowsWiringTest, EveryPartOfADiamondRowStandsInsideItsRowAndClearOfTheOthers) {
  ServerVarsModel::firstTimeDiamondsBonusMult = 1.0f;
  // Never bought, the most popular and best value packs among them; then each of those two
  // bought, with its banner and without its bonus.
  const std::vector<std::vector<std::string>> cases = {
      {"diamonds2", "diamonds5"}, {"diamonds4", "diamonds6"}, {}};
  // The section is fetched anew for each case and no row is kept from one to the next. The empty
  // list comes last, so the rows also go back from bought to unbought.
  for (const auto& bought : cases) {
    SCOPED_TRACE("bought: " + std::to_string(bought.size()) + " packs");
    ShopSectionScript* section = OpenDiamondSection(bought);
    ASSERT_NE(section, nullptr);
    // Counted first, because an empty list would let the loop below pass without checking a row.
    ASSERT_EQ(section->ShopProductScriptList().size(), 6u);
    for (ShopProductScript* product : section->ShopProductScriptList()) {
      auto* pack = dynamic_cast<ShopDiamondProductScript*>(product);
      ASSERT_NE(pack, nullptr);
      SCOPED_TRACE(pack->productInfo.itemID());
      // Picture and name lead the list because the helper demands that its first two parts are
      // drawn; banner, sticker and the rest may be hidden, depending on the pack and on whether it
      // was bought.
      ExpectInsideAndApart(pack->gameObject(),
                           {{"picture", PartOf(pack->iconSprite)},
                            {"name", PartOf(pack->title)},
                            {"banner", pack->specialBannerHolder.Get()},
                            {"sticker", pack->bonusSticker.Get()},
                            {"struck amount", pack->strikedDiamondsTextHolder.Get()},
                            {"VIP points", PartOf(pack->vipRewardDisplay)},
                            {"VIP level note", pack->reachNewVipBlock.Get()},
                            {"buy button", PartOf(pack->button)}});
    }
  }
}

// The crates' rows, which show their crate (or the mystery chest) where the picture stands.
TEST_F(ShopDiamondRowsWiringTest, EveryPartOfACrateRowStandsInsideItsRowAndClearOfTheOthers) {
  Json chests = Json::array();
  for (const char* id : {"crate1", "crate2", "crate3", "mystery_chest"}) {
    // The mystery chest differs in item type and currency: "crate1" becomes a "chest" costing 150
    // diamonds, "mystery_chest" a "mystery_chest" costing 150 chest_token.
    const bool mystery = std::string(id) == "mystery_chest";
    chests.push_back({{"product_type", "chest"},
                      {"uuid", std::string("chest_") + id},
                      {"item_type", mystery ? "mystery_chest" : "chest"},
                      {"item_id", id},
                      {"cost_type", mystery ? "chest_token" : "diamonds"},
                      {"cost_amount", 150}});
  }
  ShopLayout::instance()->ShopListCallbackHandler(
      ServerResponse(Json{{"section_chests", {{"products", chests}}}}));
  // The same settling as for the diamond packs: one second, the blocker reset, two frames.
  engine.Step(60, 1.0 / 60);
  ScreenBlocker::Reset();
  engine.Step(2, 1.0 / 60);
  ShopSectionScript* section = ShopTabScript::instance()->Section("section_chests");
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->ShopProductScriptList().size(), 4u);
  for (ShopProductScript* product : section->ShopProductScriptList()) {
    auto* chest = dynamic_cast<ShopProductChestScript*>(product);
    ASSERT_NE(chest, nullptr);
    SCOPED_TRACE(chest->productInfo.itemID());
    // Chest and name take the two places that must be drawn; the tier and the button are compared
    // only where they show.
    ExpectInsideAndApart(chest->gameObject(), {{"chest", chest->chestTransform.Get()},
                                               {"name", PartOf(chest->title)},
                                               {"tier", PartOf(chest->iconTextBottom)},
                                               {"buy button", PartOf(chest->button)}});
  }
}

}  // namespace
