// The points store's tiles and sections over the clock, the run's progression bar by stage, and
// the chest info panel: a product shows only while on offer, its banner within the limited days,
// a bought-out one marked and disabled; a section shows while one of its tiles does; the bar's
// views on each side of a threshold; the run's overlay dims a feature only in the run; a
// section's tiles stand in rows within the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/io/Templates.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "testing/HeadlessEngine.h"
#include "testing/ScreenPress.h"
#include "testing/TempDir.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ChallengeTournamentShopModel.h"
#include "tournaments/ui/ChallengePointsStore.h"
#include "tournaments/ui/ChallengeRunHud.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"

namespace {

using Json = platform::Json;
using Bar = ChallengeTournamentProgressionBar;

// Smallest concrete tile: the base class leaves its texts, its picture and its panel to
// subclasses, so the tests stub those and only count how often a tap asked for a panel.
class TestTile : public ChallengeTournamentPointsProduct {
 public:
  void InitText() override {}
  void InitSprite() override {}
  void CreateProductPanel() override { ++opened; }
  int opened = 0;
};

constexpr const char* kTestTile = "Prefabs/Test/PointsTile";
// The scope opens before the object exists, so the tile's Awake waits until Dress has filled in
// its handles.
const platform::TemplateRegistration kTile(kTestTile, [](platform::GameObject* parent) {
  platform::DeferAwakeScope defer;
  platform::GameObject* root = platform::GameObject::Create("TestTile", parent);
  ChallengeTournamentPointsProduct::Dress(root, root->AddComponent<TestTile>());
  return root;
});

// Gives a time relative to the game's current clock, in the round-trip text form that the shop
// data is parsed from. Negative and fractional days work: In(-1) is yesterday, In(0.5) is twelve
// hours ahead.
std::string In(double days) {
  return (ZVTime::currentTimeUTC() + TimeSpan::FromDays(days)).ToString("o");
}

// The clock offset and the limited-time window are static, so they are saved in SetUp and put back
// in TearDown, or one test would shift the time of the next. The window is fixed at 3 days: an end
// in 2 days falls inside it, an end in 10 days does not.
class PointsStoreTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    savedOffset_ = ZVTime::serverOffset;
    savedDays_ = ServerVarsModel::challengeTournamentShopLimitedTimeDays;
    ServerVarsModel::challengeTournamentShopLimitedTimeDays = 3;
  }
  void TearDown() override {
    ZVTime::serverOffset = savedOffset_;
    ServerVarsModel::challengeTournamentShopLimitedTimeDays = savedDays_;
    // Reset here as well as in the test that sets it, so that a test which stops early does not
    // leave the run mode on.
    ChallengeTournamentModel::IsInChallengeMode = false;
    // section_ is a plain pointer, so a test that destroys its section must also null it, or this
    // would destroy it a second time. It goes before the base fixture is torn down.
    if (section_) platform::GameObject::DestroyImmediate(section_->gameObject());
    PlayerFixture::TearDown();
  }
  // Sends the products through the same parser the shop data takes, then hands the result to a
  // section assembled by hand. It remembers only the latest section, so a test that calls it
  // repeatedly must destroy the earlier one itself.
  ChallengeTournamentPointsProductSection* Section(const Json& products) {
    std::optional<ChallengeTournamentPointsProductSection::Section> parsed;
    EXPECT_TRUE(ChallengeTournamentPointsProductSection::Section::TryParse("section_avatars",
                                                                           Json{{"section_avatars", {{"products", products}}}},
                                                                           parsed));
    platform::GameObject* go = platform::GameObject::Create("Section");
    section_ = go->AddComponent<ChallengeTournamentPointsProductSection>();
    // The container and the template name must be in place before Init, which builds the tiles
    // from them.
    section_->container = platform::GameObject::Create("Products", go);
    section_->tileTemplate = kTestTile;
    // A failed parse has already been recorded as a failure above; passing null avoids reading an
    // empty optional.
    section_->Init(parsed ? &*parsed : nullptr);
    return section_;
  }
  // Fills in a sellable avatar at 60 points with a limit of one purchase. Keys in extra are added
  // or replace these defaults, so {"max_buy_count", 0} overrides the 1. The same id serves as uuid
  // and item id, which lets tests look a tile up by item id.
  static Json Product(const std::string& id, Json extra) {
    Json p = {{"uuid", id}, {"item_id", id}, {"item_type", "avatar"}, {"cost_type", "challenge_points"},
              {"cost_amount", 60}, {"max_buy_count", 1}};
    for (auto& [k, v] : extra.items()) p[k] = v;
    return p;
  }
  // Moves the game's clock by whole or part days without waiting, then runs the engine for 1.5
  // seconds so that the once-a-second product check fires at least once at the new time.
  void Advance(double days) {
    ZVTime::serverOffset = ZVTime::serverOffset + TimeSpan::FromDays(days);
    engine.RunFor(1.5);
  }

  testing_support::TempDir dir;
  // As a member it outlives TearDown, which still needs it to destroy objects. It is destroyed
  // before the temporary folder declared above it.
  testing_support::HeadlessEngine engine;
  ChallengeTournamentPointsProductSection* section_ = nullptr;
  TimeSpan savedOffset_;
  int savedDays_ = 0;
};

// Each row gives the fields that differ from the default product and the state they must lead to.
// The two buy-count rows differ in the limit: 1 bought of 1 is sold out, while 3 bought against a
// limit of 0 is not, because 0 means no limit.
TEST_F(PointsStoreTest, ATileShowsWhileOnOfferAndMarksWhatIsBought) {
  const struct {
    const char* name;
    Json extra;
    bool shown;
    bool banner;
    bool bought;
  } cases[] = {
      {"always on offer", Json::object(), true, false, false},
      {"starts tomorrow", {{"start_date", In(1)}}, false, false, false},
      {"ends in ten days", {{"start_date", In(-1)}, {"expire_time", In(10)}}, true, false, false},
      {"ends in two days", {{"expire_time", In(2)}}, true, true, false},
      {"ended yesterday", {{"expire_time", In(-1)}}, false, false, false},
      {"bought", {{"buy_count", 1}}, true, false, true},
      {"no limit sent: never sold out", {{"max_buy_count", 0}, {"buy_count", 3}}, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChallengeTournamentPointsProductSection* s = Section(Json::array({Product("a", c.extra)}));
    ASSERT_EQ(s->products.size(), 1u);
    ChallengeTournamentPointsProduct* tile = s->products[0].Get();
    EXPECT_EQ(tile->gameObject()->activeSelf(), c.shown);
    EXPECT_EQ(s->gameObject()->activeSelf(), c.shown) << "a section shows while a tile does";
    EXPECT_EQ(tile->timerBanner->activeSelf(), c.banner);
    if (c.banner) {
      EXPECT_NE(tile->timerText->GetText().find("<size=120%>"), std::string::npos);
      EXPECT_NE(tile->timerText->GetText().find("<#" + tile->timerColorHexBot + ">"), std::string::npos);
    }
    EXPECT_EQ(tile->checkmark->activeSelf(), c.bought);
    EXPECT_EQ(tile->button->interactable, !c.bought);
    // A sold-out tile replaces its price with the purchased text; otherwise the points icon stands
    // before the default cost of 60.
    EXPECT_EQ(tile->costText->GetText(), c.bought ? PanelKit::L("PURCHASED") : "<sprite name=challenge_points>60");
    platform::GameObject::DestroyImmediate(s->gameObject());
    // Cleared because the section was just destroyed; TearDown must not touch it again.
    section_ = nullptr;
  }
}

// Five products make one full row of three and a second row of two, so both the sideways step and
// the move to a new row are covered. A centred row of three reaches 1.7 + 0.75 = 2.45 from the
// middle, inside the 2.9 allowed.
TEST_F(PointsStoreTest, ASectionsTilesStandInRowsWithinThePanel) {
  ChallengeTournamentPointsProductSection* s =
      Section(Json::array({Product("a", {}), Product("b", {}), Product("c", {}), Product("d", {}), Product("e", {})}));
  ASSERT_EQ(s->products.size(), 5u);
  // The challenge panel is 5.8 wide about its middle.
  constexpr float kPanelHalfWidth = 2.9f;
  const float half = ChallengeTournamentPointsProduct::kSize.x / 2;
  for (size_t i = 0; i < s->products.size(); ++i) {
    SCOPED_TRACE(i);
    const platform::Vector3 at = s->products[i]->transform()->localPosition();
    EXPECT_GE(at.x - half, -kPanelHalfWidth);
    EXPECT_LE(at.x + half, kPanelHalfWidth);
    if (i > 0) {
      const platform::Vector3 before = s->products[i - 1]->transform()->localPosition();
      // Adds the sideways and downward distances, so one check serves both neighbours in a row
      // (1.7 apart) and the step from the end of one row to the start of the next.
      EXPECT_GE(std::abs(at.x - before.x) + std::abs(at.y - before.y), ChallengeTournamentPointsProduct::kSize.x)
          << "no tile over its neighbour";
    }
  }
}

// The clock is moved in three steps, to about 0.75, 1.25 and 2.25 days. "short" ends at 0.5, so it
// is gone at the first step; "soon" runs from 1 to 2, so it is hidden, then shown, then hidden
// again.
TEST_F(PointsStoreTest, AComingProductAppearsAtItsStartAndGoesForGoodAtItsEnd) {
  testing_support::TouchScreen screen(engine);
  ChallengeTournamentPointsProductSection* s =
      Section(Json::array({Product("soon", {{"start_date", In(1)}, {"expire_time", In(2)}}),
                           Product("short", {{"expire_time", In(0.5)}})}));
  ASSERT_EQ(s->products.size(), 2u);
  auto tile = [s](const std::string& id) -> ChallengeTournamentPointsProduct* {
    for (const auto& t : s->products) {
      if (t.Get() && t->shopProductInfo->itemID() == id) return t.Get();
    }
    return nullptr;
  };
  ChallengeTournamentPointsProduct* soon = tile("soon");
  ChallengeTournamentPointsProduct* shortLived = tile("short");
  ASSERT_TRUE(soon && shortLived);
  EXPECT_FALSE(soon->gameObject()->activeSelf());
  EXPECT_TRUE(shortLived->gameObject()->activeSelf());
  EXPECT_TRUE(s->gameObject()->activeSelf());
  Advance(0.75);
  EXPECT_FALSE(shortLived->gameObject()->activeSelf()) << "expired";
  EXPECT_FALSE(shortLived->IsInvoking(ChallengeTournamentPointsProduct::kUpdate)) << "and checked no more";
  EXPECT_FALSE(s->gameObject()->activeSelf()) << "every tile hidden hides the section";
  // The check has to go on while the tile is inactive, since nothing else would show it when its
  // start arrives. Only a product that can no longer come back stops being checked.
  EXPECT_TRUE(soon->IsInvoking(ChallengeTournamentPointsProduct::kUpdate)) << "checked while hidden";
  Advance(0.5);
  EXPECT_TRUE(soon->gameObject()->activeSelf()) << "on offer from its start";
  EXPECT_TRUE(s->gameObject()->activeSelf());
  EXPECT_PRESS(engine, soon->button.Get());
  // The cast holds because the registered test template puts a TestTile on its root.
  EXPECT_EQ(static_cast<TestTile*>(soon)->opened, 1);
  Advance(1);
  EXPECT_FALSE(soon->gameObject()->activeSelf());
  EXPECT_FALSE(s->gameObject()->activeSelf());
}

// The mask covers the part still to go, so 3.3 is an empty bar and 0 a full one. At stage 200, 199
// of 499 stages are done and about 1.98 stays covered. Within 50 stages past a threshold the
// reached one is still shown as completed; at 550 the bar moves on to 1000 with a tenth filled. A
// stage below the previous threshold leaves the bar empty instead of growing the mask beyond 3.3.
TEST(ProgressionBarTest, TheViewOnEachSideOfAThreshold) {
  // Thresholds 500 and 1000 after a start at 1; an interval of 50 stages.
  const struct {
    const char* name;
    int stage, level, next, previous;
    bool completedAll;
    Bar::View view;
  } cases[] = {
      {"below the first threshold", 200, 1, 500, 1, false, {"0.5K", 1, 3.3f * (1 - 199.0f / 499.0f), false, false}},
      {"just past 500", 520, 2, 1000, 500, false, {"0.5K", 1, 0, true, false}},
      {"past the interval", 550, 2, 1000, 500, false, {"1K", 2, 3.3f * (1 - 50.0f / 500.0f), false, false}},
      {"just past the last", 1010, 3, 1010, 1000, true, {"1K", 3, 0, true, true}},
      {"long past the last: the own stage", 1500, 3, 1500, 1000, true, {"1.5K", 3, 0, true, true}},
      {"below the start stage", 1, 1, 500, 100, false, {"0.5K", 1, 3.3f, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bar::View v = Bar::Compute(c.stage, c.level, c.next, c.previous, c.completedAll, 50);
    EXPECT_EQ(v.valueText, c.view.valueText);
    EXPECT_EQ(v.levelShown, c.view.levelShown);
    EXPECT_NEAR(v.maskHeight, c.view.maskHeight, 1e-4);
    EXPECT_EQ(v.completed, c.view.completed);
    EXPECT_EQ(v.hideCompleted, c.view.hideCompleted);
  }
  EXPECT_EQ(Bar::Thousands(1500), "1.5K");
  EXPECT_EQ(Bar::Thousands(1000), "1K");
  EXPECT_EQ(Bar::Thousands(25), "0.025K");
}

// The bar's flat parts draw as a picture of the art, not as a box coloured by their names.
TEST(ProgressionBarTest, ItsFlatPartsArePicturesTheArtDraws) {
  testing_support::HeadlessEngine engine;
  platform::GameObject* hud = platform::GameObject::Create("Hud");
  platform::GameObject* root = Bar::Build(hud);
  auto* bar = root->GetComponent<Bar>();
  std::ifstream in(platform::SpriteSheetFolder::DefaultFolder() / "UICollection.json");
  std::vector<std::string> drawn;
  for (const Json& frame : Json::parse(in, nullptr, false).value("frames", Json::array())) {
    drawn.push_back(frame.value("name", ""));
  }
  // Checked first so that a failed search below means a missing picture and not an empty sheet.
  ASSERT_FALSE(drawn.empty()) << "the art build draws the interface sheet";
  for (const platform::Sprite* part : {bar->mask.Get(), bar->triangleSprite.Get()}) {
    SCOPED_TRACE(part->gameObject()->name());
    ASSERT_NE(part->collection(), nullptr);
    EXPECT_EQ(part->collection()->name(), "UICollection");
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), part->spriteName()), drawn.end()) << part->spriteName();
  }
  platform::GameObject::DestroyImmediate(hud);
}

// The dimmed icon and caption sit on the feature, outside the overlay, so the test can tell the
// overlay's own visibility from the dimming it applies.
TEST_F(PointsStoreTest, TheRunsOverlayDimsAFeatureOnlyInTheRun) {
  for (const bool inRun : {false, true}) {
    SCOPED_TRACE(inRun ? "in the run" : "in the main game");
    ChallengeTournamentModel::IsInChallengeMode = inRun;
    platform::GameObject* feature = platform::GameObject::Create("Feature");
    auto* icon = feature->AddComponent<platform::Sprite>();
    RichTextLabel* caption = PanelKit::AddText(feature, "Caption", {0, 0, 0}, {1, 0.3f}, 0.1f);
    platform::GameObject* overlay = platform::GameObject::Create("Overlay", feature);
    auto* toggle = overlay->AddComponent<ChallengeTournamentObjectToggle>();
    toggle->button = overlay->AddComponent<platform::Button>();
    toggle->dimSprites.emplace_back(icon);
    toggle->dimTexts.emplace_back(caption);
    // The toggle's lists are filled before this step, in which it reads the run mode and applies
    // its state.
    engine.Step();
    EXPECT_EQ(overlay->activeSelf(), inRun);
    EXPECT_FLOAT_EQ(icon->color.a, inRun ? 0.5f : 1.0f);
    EXPECT_FLOAT_EQ(caption->label()->color.a, inRun ? 0.5f : 1.0f);
    EXPECT_EQ(toggle->titleLoc, inRun ? "DISABLED" : "");
    EXPECT_EQ(toggle->descLoc, inRun ? "CHALLENGE_TOURNAMENT_DISABLED_TOOL_TIP" : "");
    platform::GameObject::DestroyImmediate(feature);
  }
  ChallengeTournamentModel::IsInChallengeMode = false;
}

}  // namespace
