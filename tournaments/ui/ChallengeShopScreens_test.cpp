// The challenge run's shop tab and its daily-deal panel: each block lays its products out in rows
// of three (none for an empty section, a cleared block for a missing one), the coin packs are
// numbered from 0, the daily deals take the shop's product tile, the reconnect overlay covers the
// tab until the shop has loaded; the panel sells a deal only below its limit, by its uuid and
// only when the coins cover it, closes on a successful answer and as the day's deals run out;
// each coin pack of the shipped shop has its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/io/BuildPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerTestSupport.h"
#include "shop/ShopHooks.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopProductScript.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "testing/TempDir.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ChallengeTournamentShopModel.h"
#include "tournaments/TournamentHooks.h"
#include "tournaments/ui/ChallengeShopScreens.h"
#include "ui/PanelModel.h"
#include "ui/PanelsTestSupport.h"

namespace {

using Json = platform::Json;

// Builds one section's reply. The ids are the prefix and the place, so "p" with 3 gives p0, p1 and
// p2, with rewards of 100, 200 and 300 coins. A test can therefore tell a tile's place from its
// reward. A count of 0 still sends a products list, an empty one, which is not the same as a
// section that is left out.
Json Products(const std::string& prefix, int count, const char* costType) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    const std::string id = prefix + std::to_string(i);
    list.push_back({{"uuid", id},
                    {"item_id", id},
                    {"item_type", "diamonds"},
                    {"cost_type", costType},
                    {"cost_amount", 50},
                    {"reward_string", "ChallengeCurrency:" + std::to_string(100 * (i + 1))}});
  }
  return {{"products", list}};
}

// One daily deal as the server lists it: 50 coins, bought `bought` times of `limit` (none: no
// limit sent).
Json Deal(const std::string& uuid, int bought, std::optional<int> limit) {
  // The uuid and the item id are the same here, so a test that looks for "d0" matches either of
  // them.
  Json deal = {{"product_type", "challenge_daily_deal"}, {"uuid", uuid},    {"item_id", uuid},
               {"item_type", "skill_point"},           {"item_count", 2},  {"cost_type", "challenge_currency"},
               {"cost_amount", 50},                    {"buy_count", bought}};
  // Without a limit the key is left out of the reply altogether, rather than sent as 0 or null.
  if (limit) deal["max_buy_count"] = *limit;
  return deal;
}

// Sets up a bare shop tab over a shop model, a panel model and a transport that keeps requests
// until a test answers them. Tests push replies straight into the shop model and read the tab's
// rows and tiles, or open a deal's panel and press its button.
class ChallengeShopScreensTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // The guard is made before the transport and the session are replaced, and TearDown lets it go
    // once the objects that use them are destroyed.
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "run1", "token");
    // This flag is static and outlives the test, so TearDown has to set it back to false for the
    // tests that follow.
    ChallengeTournamentModel::IsInChallengeMode = true;
    panels_ = panels_test::MakePanelModel();
    shop = platform::GameObject::Create("ChallengeTournamentShopModel")->AddComponent<ChallengeTournamentShopModel>();
    platform::GameObject* root = platform::GameObject::Create("ShopTab");
    root->AddComponent<platform::RectTransform>();
    tab = root->AddComponent<ChallengeTournamentShopSubPanel>();
    // Every part gets a RectTransform, because the stacking test reads the position and height of
    // the blocks from it.
    auto part = [root](const char* name) {
      platform::GameObject* go = platform::GameObject::Create(name, root);
      go->AddComponent<platform::RectTransform>();
      return go;
    };
    tab->dailyDealsParent = part("Daily");
    tab->chestsParent = part("Chests");
    tab->currencyParent = part("Currency");
    tab->noInternetPanelGO = part("Overlay");
    // The first frame runs after the four handles are set, so whatever the tab does in that frame
    // already finds its blocks and its overlay.
    engine.Step();
  }
  void TearDown() override {
    // Immediate destruction is used here because no further frame runs in the teardown to finish a
    // deferred one. The tab goes before the shop model it shows.
    platform::GameObject::DestroyImmediate(tab->gameObject());
    platform::GameObject::DestroyImmediate(shop->gameObject());
    panels_test::CloseOpenPanels();
    platform::GameObject::DestroyImmediate(panels_->gameObject());
    ChallengeTournamentModel::IsInChallengeMode = false;
    hooks_.Restore();
    guard_.reset();
    PlayerFixture::TearDown();
  }
  // Counts the purchase requests sent since the fixture was made, answered or not. Tests compare
  // it with an earlier count instead of expecting a fixed number.
  int Purchases() const {
    int n = 0;
    for (const auto& r : transport->requests) n += r.url.find("/shop/currency/purchase") != std::string::npos;
    return n;
  }

  testing_support::TempDir dir;
  testing_support::HookSnapshot<TournamentHooks> hooks_;
  testing_support::HeadlessEngine engine;
  std::shared_ptr<server_test::HeldTransport> transport = std::make_shared<server_test::HeldTransport>();
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  // The deal's panel as its factory opens it, the shop holding the day's deals for another hour.
  ChallengeTournamentDailyDealProductPanel* OpenDeal(const Json& deal) {
    // An hour ahead is far enough that the panel does not close by itself while a test works with
    // it. The expiry test moves this time afterwards.
    const std::string expiry = (ZVTime::currentTimeUTC() + TimeSpan::FromHours(1)).ToString("o");
    shop->UpdateShop(
        Json{{"section_daily_deals", {{"products", Json::array({deal})}, {"expire_time", expiry}}}});
    // The panel's product is read from the same JSON that the shop was given, so both hold the
    // same uuid, price and limit.
    const ShopProductInfo product("section_daily_deals", deal);
    auto* panel = PanelFactory::CreateChallengeTournamentDailyDealProductPanel(product);
    engine.Step();
    return panel;
  }

  ChallengeTournamentShopModel* shop = nullptr;
  ChallengeTournamentShopSubPanel* tab = nullptr;
  PanelModel* panels_ = nullptr;
};

// Each coin pack of the shipped shop has its picture in the drawn challenge sheet, by its place in
// the section as its tile and panel name it: without one the panel showed an empty box.
TEST(ChallengeShopArtTest, EachShippedCoinPackHasItsDrawnPicture) {
  std::ifstream shop(platform::BuildPaths::SourceDir() + "/resources/Documents/ChallengeTournamentShopInfo.csv");
  int packs = 0;
  // Searching backwards from position 0 can match only at the start of the line, so this counts
  // the lines that begin with the section's id.
  for (std::string line; std::getline(shop, line);) packs += line.rfind("section_currency,", 0) == 0;
  // If the file could not be opened, no line would be read and the count would stay 0. The loop
  // over the packs would then check nothing and the test would pass.
  ASSERT_GT(packs, 0) << "the shipped shop sells coin packs";
  std::ifstream in(platform::SpriteSheetFolder::DefaultFolder() / "ChallengeTournamentCollection.json");
  std::vector<std::string> drawn;
  for (const Json& frame : Json::parse(in, nullptr, false).value("frames", Json::array())) {
    drawn.push_back(frame.value("name", ""));
  }
  for (int i = 0; i < packs; ++i) {
    // The picture's number is the pack's place from 0, so three packs need CTcurrencypack0,
    // CTcurrencypack1 and CTcurrencypack2.
    const std::string name = "CTcurrencypack" + std::to_string(i);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), name), drawn.end()) << name;
  }
}

TEST_F(ChallengeShopScreensTest, BlocksLayOutRowsOfThreeAndTheOverlayWaitsForTheShop) {
  EXPECT_TRUE(tab->noInternetPanelGO.Get()->activeSelf()) << "no shop yet";
  struct Case {
    int daily, currency;
    bool chestsSent;
    std::vector<int> dailyRows, currencyRows;
  };
  // Seven products fill rows of 3, 3 and 1, four fill 3 and 1, and none gives no row at all,
  // rather than one row of 0. All cases run on the same tab, so going from 7 deals to 0 also shows
  // that old rows are dropped.
  const Case cases[] = {
      {7, 3, true, {3, 3, 1}, {3}},
      {0, 4, false, {}, {3, 1}},
      {3, 0, true, {3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daily);
    Json body = {{"section_daily_deals", Products("d", c.daily, "challenge_currency")},
                 {"section_currency", Products("p", c.currency, "diamonds")}};
    // An empty object is a section without a products list, while the second case sends no chest
    // section at all. Both must leave the chests without rows.
    if (c.chestsSent) body["section_chests"] = Json::object();
    shop->UpdateShop(body);
    EXPECT_EQ(tab->dailyRows, c.dailyRows);
    EXPECT_EQ(tab->currencyRows, c.currencyRows);
    EXPECT_TRUE(tab->chestRows.empty());
    EXPECT_FALSE(tab->noInternetPanelGO.Get()->activeSelf());
  }
  // The coin packs are numbered from 0 in their section's order.
  engine.Step();  // the rows of earlier replies go at the end of the frame
  // The true argument takes in inactive tiles as well, so a tile that was merely hidden would fail
  // this check.
  EXPECT_TRUE(tab->currencyParent.Get()->GetComponentsInChildren<ChallengeTournamentShopTile>(true).empty())
      << "the last reply had no packs";
  shop->UpdateShop(Json{{"section_currency", Products("p", 3, "diamonds")}});
  std::vector<int> indexes;
  for (auto* tile : tab->currencyParent.Get()->GetComponentsInChildren<ChallengeTournamentShopTile>(true)) {
    indexes.push_back(tile->index);
    // Ties the tile's number to its product: index 0 must hold the pack of 100 coins, index 1 the
    // pack of 200 and index 2 the pack of 300.
    EXPECT_EQ(tile->info.GetFirstRewardCount(), 100 * (tile->index + 1));
  }
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
}

// However many rows a block holds, the next block starts below it, and the list is as tall as all.
TEST_F(ChallengeShopScreensTest, TheBlocksStackUnderOneAnotherByTheirRows) {
  // These counts give one, two and three rows of deals, so the blocks below have to move down each
  // time.
  for (const int deals : {1, 4, 7}) {
    SCOPED_TRACE(deals);
    shop->UpdateShop(Json{{"section_daily_deals", Products("d", deals, "challenge_currency")},
                          {"section_chests", Products("c", 2, "challenge_currency")},
                          {"section_currency", Products("p", 4, "diamonds")}});
    auto rect = [](const platform::Handle<platform::GameObject>& go) {
      return go.Get()->GetComponent<platform::RectTransform>();
    };
    const platform::RectTransform* daily = rect(tab->dailyDealsParent);
    const platform::RectTransform* chests = rect(tab->chestsParent);
    const platform::RectTransform* currency = rect(tab->currencyParent);
    // Heights grow upwards, so a block's foot is its y less its height. A block at -1 that is 2
    // tall ends at -3, and the next must start at -3 or lower. The small margin allows for
    // rounding.
    EXPECT_LE(chests->anchoredPosition.y, daily->anchoredPosition.y - daily->sizeDelta.y + 1e-4f);
    EXPECT_LE(currency->anchoredPosition.y, chests->anchoredPosition.y - chests->sizeDelta.y + 1e-4f);
    const auto* list = tab->gameObject()->GetComponent<platform::RectTransform>();
    // The foot of the last block lies below the list's top, so its y is negative and is negated
    // here to compare it with the list's height.
    EXPECT_GE(list->sizeDelta.y, -(currency->anchoredPosition.y - currency->sizeDelta.y) - 1e-4f);
    engine.Step();
  }
}

// The packs are numbered in the order the server lists them, not in their ids' order.
TEST_F(ChallengeShopScreensTest, TheCoinPacksAreNumberedInTheServersOrder) {
  // Sorted as text, these ids would run 100, 1200, 550, so numbering by id would give the pack of
  // 1200 the index 1 instead of 2.
  Json packs = Json::array();
  for (const char* id : {"ct_coins_100", "ct_coins_550", "ct_coins_1200"}) {
    packs.push_back({{"uuid", id}, {"item_type", "challenge_currency"}, {"cost_type", "diamonds"}, {"cost_amount", 50}});
  }
  shop->UpdateShop(Json{{"section_currency", {{"products", packs}}}});
  engine.Step();
  std::vector<std::string> shown;
  for (auto* tile : tab->currencyParent.Get()->GetComponentsInChildren<ChallengeTournamentShopTile>()) {
    shown.push_back(std::to_string(tile->index) + " " + tile->info.uuid());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"0 ct_coins_100", "1 ct_coins_550", "2 ct_coins_1200"}));
}

TEST_F(ChallengeShopScreensTest, TheDailyDealsTakeTheShopsProductTileWhosePressIsTheChallengeDeal) {
  // Both deals have a limit of one. The first has not been bought and the second has, so one tile
  // must show a price and the other must show as sold out.
  shop->UpdateShop(Json{{"section_daily_deals", {{"products", Json::array({Deal("d0", 0, 1), Deal("d1", 1, 1)})}}}});
  engine.Step();
  const auto tiles = tab->dailyDealsParent.Get()->GetComponentsInChildren<ShopProductScript>(true);
  ASSERT_EQ(tiles.size(), 2u);
  for (ShopProductScript* tile : tiles) {
    SCOPED_TRACE(tile->productInfo.uuid());
    EXPECT_EQ(tile->iapCategory, IAPCategory::ChallengeDailyDeal);
    // The press passes its product along in a variant, and this lookup gives null when it holds
    // another type, so the assertion fails cleanly before the uuid is read.
    const auto* deal = std::get_if<ShopProductInfo>(&tile->methodParam1);
    ASSERT_NE(deal, nullptr);
    EXPECT_EQ(deal->uuid(), tile->productInfo.uuid());
    const bool soldOut = tile->productInfo.uuid() == "d1";
    EXPECT_EQ(tile->IsPurchasedShown(), soldOut);
    EXPECT_EQ(tile->costScript->soldOut, soldOut);
  }
}

// The shop's action for a challenge deal asks for the run's panel only for a deal below its limit.
TEST_F(ChallengeShopScreensTest, TheChallengeDealsActionOpensThePanelOnlyBelowTheLimit) {
  // The snapshot is taken before the hook is replaced. The replacement refers to the local list
  // below, so it must not stay in place after this test.
  testing_support::HookSnapshot<ShopHooks> shopHooks;
  std::vector<std::string> opened;
  ShopHooks::Get().openChallengeDailyDealPanel = [&opened](const ShopProductInfo& deal) { opened.push_back(deal.uuid()); };
  const struct {
    const char* name;
    ShopProductScript::MethodParam param;
    bool opens;
  } cases[] = {
      {"below the limit", ShopProductInfo(Deal("d0", 0, 1)), true},
      {"at the limit", ShopProductInfo(Deal("d0", 1, 1)), false},
      {"no limit sent", ShopProductInfo(Deal("d0", 0, std::nullopt)), false},
      {"not a product", std::string("d0"), false},
      {"nothing", std::monostate{}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    opened.clear();
    // Calls the shop's dispatch directly, without a tile, so that it can also be given parameters
    // that are not a product.
    ShopProductScript::Dispatch(IAPCategory::ChallengeDailyDeal, c.param);
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{"d0"} : std::vector<std::string>{});
  }
}

TEST_F(ChallengeShopScreensTest, ADealsPanelSellsOnlyBelowItsLimit) {
  // A deal without a limit counts as sold out, just like one whose buys have reached the limit.
  const struct {
    const char* name;
    int bought;
    std::optional<int> limit;
    bool buyable;
  } cases[] = {
      {"none bought of one", 0, 1, true},
      {"one bought of one", 1, 1, false},
      {"no limit sent", 0, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* panel = OpenDeal(Deal("d0", c.bought, c.limit));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->itemBuyButton->interactable, c.buyable);
    EXPECT_EQ(panel->costScript->soldOut, !c.buyable);
    if (c.buyable) {
      EXPECT_NE(panel->costScript->Text().find("50"), std::string::npos) << panel->costScript->Text();
    }
    // The expected text comes from a deal with no buys and a limit of one, so the item count must
    // read the same in all three cases, sold out or not.
    EXPECT_EQ(panel->itemCountText->GetText(), ShopProductInfo(Deal("d0", 0, 1)).GetUICounts());
    // Each case opens a panel of its own, so the old one is closed and given some frames to go
    // before the next opens.
    panel->DestroyPanel();
    engine.Step(3);
  }
}

// The item's picture draws over the panel's box; its border frames only the kinds that have one.
TEST_F(ChallengeShopScreensTest, ADealsPanelShowsItsItemOverItsBox) {
  const struct {
    const char* type;
    bool border;
  } cases[] = {{"skill_point", false}, {"perk", true}, {"helper_weapon", true}, {"diamonds", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Json deal = Deal("d0", 0, 1);
    deal["item_type"] = c.type;
    auto* panel = OpenDeal(deal);
    ASSERT_NE(panel, nullptr);
    const auto* box = panel->panelGO.Get()->GetComponent<platform::Sprite>();
    ASSERT_NE(box, nullptr);
    // An equal sorting order passes too; the picture just must not be ordered below the box.
    EXPECT_GE(panel->itemIcon->sortingOrder, box->sortingOrder);
    EXPECT_EQ(panel->iconBorder->activeSelf(), c.border);
    panel->DestroyPanel();
    engine.Step(3);
  }
}

TEST_F(ChallengeShopScreensTest, ADealIsBoughtByItsUuidOnlyWhenTheCoinsCoverIt) {
  testing_support::TouchScreen screen(engine);
  const auto buy = [&](ChallengeTournamentDailyDealProductPanel* open) {
    engine.RunFor(0.5);  // past the opening, as a player waits
    EXPECT_PRESS(engine, open->itemBuyButton.Get());
  };
  auto* panel = OpenDeal(Deal("d0", 0, 1));
  ASSERT_NE(panel, nullptr);
  // The later checks compare with this count, so requests sent before this point do not matter.
  const int before = Purchases();
  // The price is 50, so 49 and 50 coins test both sides of the limit: one coin short sends no
  // purchase, and the exact price sends one.
  player->currencies().SetChallengeCurrency(49);
  buy(panel);
  EXPECT_EQ(Purchases(), before) << "49 coins do not pay 50";
  auto* funding = PanelModel::FindOpenPanel<ChallengeTournamentFundingPanel>();
  ASSERT_NE(funding, nullptr) << "the coins' funding panel takes its place";
  EXPECT_EQ(funding->fundType, ChallengeTournamentFundingPanel::FundType::ChallengeCurrency);
  EXPECT_EQ(PanelModel::FindOpenPanel<ChallengeTournamentDailyDealProductPanel>(), nullptr);
  funding->DestroyPanel();

  player->currencies().SetChallengeCurrency(50);
  panel = OpenDeal(Deal("d0", 0, 1));
  ASSERT_NE(panel, nullptr);
  buy(panel);
  ASSERT_EQ(Purchases(), before + 1);
  // A request without a body is read as an empty object, so the checks below fail on their values
  // instead of the parse failing.
  const Json sent = Json::parse(transport->requests.back().body.value_or("{}"));
  EXPECT_EQ(sent.value("product_id", ""), "d0");
  EXPECT_EQ(sent.value("section_id", ""), "section_daily_deals");
  // A refusal leaves the panel open; the next answer, a success, closes it.
  transport->AnswerAll({406, "Error", R"({"_error":"not enough challenge coins"})"});
  engine.Step();
  // Comparing the pointer shows that it is still the same panel, not a new one opened after the
  // refusal. Its button must also work again, since the next step presses it.
  EXPECT_EQ(PanelModel::FindOpenPanel<ChallengeTournamentDailyDealProductPanel>(), panel);
  buy(panel);
  ASSERT_EQ(Purchases(), before + 2);
  // The answer carries a balance of 0. The player had 50 coins, and the last check expects exactly
  // the balance that was sent.
  transport->AnswerAll({200, "OK", Json{{"challenge_tournament_sync_data", {{"current_currency", 0}}}}.dump()});
  engine.Step();
  EXPECT_EQ(PanelModel::FindOpenPanel<ChallengeTournamentDailyDealProductPanel>(), nullptr);
  EXPECT_EQ(player->currencies().ChallengeCurrency, 0) << "the server's balance";
}

TEST_F(ChallengeShopScreensTest, ADealsPanelClosesAsTheDaysDealsRunOut) {
  // Half a second left and five seconds past both close the panel, while ten minutes left keeps it
  // open. A product of type daily_deal stays open even with half a second left.
  const struct {
    const char* type;
    double secondsLeft;
    bool closes;
  } cases[] = {
      {"challenge_daily_deal", 0.5, true},
      {"challenge_daily_deal", -5, true},
      {"challenge_daily_deal", 600, false},
      {"daily_deal", 0.5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.secondsLeft));
    Json deal = Deal("d0", 0, 1);
    deal["product_type"] = c.type;
    auto* panel = OpenDeal(deal);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(shop->DailyDealsSectionInfo);
    // The time is changed after the panel has opened with an hour left, so what closes it is a
    // check made while it is open, not one made on opening.
    shop->DailyDealsSectionInfo->ExpireTime = ZVTime::currentTimeUTC() + TimeSpan::FromSeconds(c.secondsLeft);
    engine.RunFor(1.2, 0.1);
    EXPECT_EQ(PanelModel::FindOpenPanel<ChallengeTournamentDailyDealProductPanel>() == nullptr, c.closes);
    // A panel that has closed itself may already be gone, so its pointer is used again only in the
    // cases where it stayed open.
    if (!c.closes) panel->DestroyPanel();
    engine.Step(3);
  }
}

}  // namespace
