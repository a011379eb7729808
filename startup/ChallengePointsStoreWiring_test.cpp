// The challenge points store through the real scenes: the challenge panel's shop button fetches
// the points shop and brings up its store page, which lists the sections it knows with the looks'
// own tiles; a tile opens its look's panel, whose buy button sends the purchase, and the
// reply's balance, look and sections reach the player, the profile and the page. The looks' tiles
// show them as the profile does; a background without its picture stays hidden and opens nothing.
// A chest's info panel closes as its purchase is answered and its rewards wait for the opening.
// The run's HUD shows the progression bar toward the next reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "battle/stage/StageLogicController.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/ui/Label.h"
#include "player/model/PlayerModel.h"
#include "profile/AvatarDisplay.h"
#include "profile/AvatarModel.h"
#include "profile/ChallengePointsProducts.h"
#include "startup/StartupTestSupport.h"
#include "platform/ui/UiEventSystem.h"
#include "testing/ScreenPress.h"
#include "ui/ScreenBlocker.h"
#include "rewards/ui/ChestRewardAnimationScript.h"
#include "tournaments/ChallengeTournamentPointsShopModel.h"
#include "tournaments/ChallengeTournamentShopModel.h"
#include "tournaments/ui/ChallengeShopScreens.h"
#include "server/ServerVarsModel.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/CurrencyDisplay.h"
#include "ui/RichTextLabel.h"
#include "ui/HUD.h"
#include "tournaments/ui/ChallengePointsStore.h"
#include "tournaments/ui/ChallengeProgressionScreens.h"
#include "tournaments/ui/ChallengeRunHud.h"
#include "tournaments/ui/ChallengeTournamentScreens.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"

namespace {

using Json = platform::Json;

// The one id serves as both uuid and item_id, so a purchase can be matched to its look by the same
// string. A look can be bought once: with max_buy_count fixed at 1, a bought of 0 is still for
// sale and a bought of 1 has reached its limit.
Json Product(const std::string& type, const std::string& id, int cost, int bought) {
  return {{"uuid", id},           {"item_type", type},     {"item_id", id},     {"cost_type", "challenge_points"},
          {"cost_amount", cost},  {"buy_count", bought},   {"max_buy_count", 1}};
}

// Stands for the server's whole answer, to the fetch and to the purchase alike; only the avatar's
// buy count and the balance differ between the two. The stickers section is there to be one the
// page has no tiles for, so three sections are sent and two are expected on the page.
Json Shop(int avatarBought, int points) {
  return {{"section_avatars", {{"products", Json::array({Product("avatar", "AvatarAbyss1", 60, avatarBought)})}}},
          {"section_titles", {{"products", Json::array({Product("title", "10", 90, 0)})}}},
          {"section_stickers", {{"products", Json::array({Product("sticker", "s1", 5, 0)})}}},
          {"challenge_tournament_main_account_data", {{"current_challenge_points", points}}}};
}

// Each test starts from freshly loaded scenes with no request answered: the transport holds the
// requests until a test answers them, which lets a test look at the state between a press and its
// reply. The challenge flags are statics that outlive a test, so the fixture puts them back
// itself.
class ChallengePointsStoreWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    // The base comes first because the lines below use the engine it holds.
    StartupTest::SetUp();
    // Touches reach the widgets, as in the game.
    widgets_ = platform::UiEventSystem::Attach(engine.engine());
    // A purchase leaves this static set, so it is cleared before the scenes load and again in
    // TearDown; otherwise the outcome of one test would depend on which ran before it.
    ChallengeTournamentPointsShopModel::needForceUpdate = false;
    // A failed ASSERT here ends SetUp and gtest skips the test's body, but TearDown still runs.
    ASSERT_TRUE(LoadRealScenes());
    // The account's start-up requests wait for a server that never answers here; their block
    // would lie over every press.
    ScreenBlocker::Reset();
  }
  // Runs after a failed ASSERT too, so a test that stops halfway through a challenge run does not
  // leave the mode on for the next one. The base is torn down last, the reverse of SetUp.
  void TearDown() override {
    ChallengeTournamentPointsShopModel::needForceUpdate = false;
    ChallengeTournamentModel::IsInChallengeMode = false;
    ChallengeTournamentModel::TournamentTypeId.clear();
    StartupTest::TearDown();
  }
  // Finds the first open panel that is a P or derives from it, or null when there is none. Tests
  // use the null to check that a panel has closed.
  template <typename P>
  static P* Open() {
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* panel = handle.Get();
      // A handle may have lost its panel, and a panel marked for destruction is already closed to
      // the player though its object still exists; both are passed over.
      if (panel && !panel->markForDestroy) {
        if (auto* found = dynamic_cast<P*>(panel)) return found;
      }
    }
    return nullptr;
  }
  // Reads what the game sent to the path and has not yet been answered, so it must be called
  // before Answer. With no such request it gives a null Json, and with a missing or malformed body
  // a discarded one instead of an exception. Calling value() on either would throw, so check first
  // that the request is there.
  Json Body(const std::string& path) const {
    const int at = transport->Find(path);
    if (at < 0) return Json();
    return Json::parse(transport->pending[static_cast<size_t>(at)].request.body.value_or(""), nullptr, false);
  }
  // The engine once the panels just opened have grown to their size: a finger waits for them.
  testing_support::HeadlessEngine& Settled() {
    engine.RunFor(0.25);
    return engine;
  }
  platform::Connection widgets_;
};

// Follows one purchase from end to end, and the order matters: fetch, answer, tile, look's panel,
// purchase, answer. Each press needs the panel the step before it brought up, and each answer
// needs its request to be waiting.
TEST_F(ChallengePointsStoreWiringTest, TheStorePageBuysALookThroughItsPanel) {
  ChallengeTournamentPanel* panel = PanelFactory::CreateChallengeTournamentPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  ASSERT_TRUE(panel->shopButton);
  EXPECT_PRESS(Settled(), panel->shopButton.Get());
  engine.Step();
  // Exactly one: a press that fetched twice would leave a second request pending after the answer
  // below.
  ASSERT_EQ(transport->Count("/challenge_tournament/shop/points"), 1);
  ASSERT_TRUE(panel->storePage && panel->storePage->activeSelf()) << "the shop button brings up the store";
  auto* store = panel->storePage->GetComponent<ChallengePointsStorePanel>();
  ASSERT_NE(store, nullptr);
  // The request is still waiting here, so this is the page as the player sees it between the press
  // and the reply.
  EXPECT_FALSE(store->reconnectOverlay->activeSelf()) << "no overlay while the fetch runs";
  ASSERT_TRUE(transport->Answer("/challenge_tournament/shop/points", 200, Shop(0, 100).dump()));
  engine.Step();

  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->currencies().ChallengePoints, 100) << "the server's count";
  // An ASSERT, since the lines below index into the list: avatars stand at 0 and titles at 1, in
  // the order of the reply, with the stickers dropped.
  ASSERT_EQ(store->sections.size(), 2u) << "a section the page does not know is skipped";
  auto* avatars = store->sections[0].Get();
  ASSERT_NE(avatars, nullptr);
  ASSERT_EQ(avatars->products.size(), 1u);
  auto* tile = dynamic_cast<ChallengeTournamentAvatarProduct*>(avatars->products[0].Get());
  ASSERT_NE(tile, nullptr) << "the avatar section takes the profile's avatar tile";
  EXPECT_TRUE(tile->gameObject()->activeSelf());
  // Looks for the number only, so an icon tag or other text around it does not matter.
  EXPECT_NE(tile->costText->GetText().find("60"), std::string::npos);
  ASSERT_NE(dynamic_cast<ChallengeTournamentTitleProduct*>(store->sections[1]->products[0].Get()), nullptr);

  EXPECT_PRESS(Settled(), tile->button.Get());
  engine.Step();
  auto* buy = Open<ChallengeTournamentAvatarProductPanel>();
  ASSERT_NE(buy, nullptr);
  EXPECT_PRESS(Settled(), buy->itemBuyButton.Get());
  engine.Step();
  ASSERT_EQ(transport->Count("/challenge_tournament/shop/points/purchase"), 1);
  // The balance is the server's to change: it stays at 100 while the purchase is pending and moves
  // to the figure in the reply, not by a subtraction made at the press.
  EXPECT_EQ(player->currencies().ChallengePoints, 100) << "nothing is taken before the reply";
  const Json sent = Body("/challenge_tournament/shop/points/purchase");
  EXPECT_EQ(sent.value("product_id", ""), "AvatarAbyss1");
  EXPECT_EQ(sent.value("section_id", ""), "section_avatars");

  // The numbers agree with a sale: 100 points less the cost of 60 leaves 40, and the buy count of
  // 1 meets the limit of 1. The shop data carries only counts and the balance; the look to unlock
  // is named in the rewards.
  Json reply = Shop(1, 40);
  reply["rewards"] = Json::array({{{"item_type", "avatar"}, {"data", {{"avatar_id", "AvatarAbyss1"}, {"count", 1}}}}});
  ASSERT_TRUE(transport->Answer("/challenge_tournament/shop/points/purchase", 200, reply.dump()));
  // A few frames for the reply to work through the player, the profile, the panel and the page.
  for (int i = 0; i < 5; ++i) engine.Step();
  EXPECT_EQ(player->currencies().ChallengePoints, 40);
  ASSERT_NE(AvatarModel::instance(), nullptr);
  EXPECT_TRUE(AvatarModel::instance()->IsUnlocked(AvatarID::AvatarAbyss1));
  EXPECT_EQ(Open<ChallengeTournamentAvatarProductPanel>(), nullptr) << "a bought look's panel closes";
  ASSERT_FALSE(store->sections.empty());
  // Taken anew from the store, because the reply rebuilds the page: the tile and section pointers
  // from before the purchase may point to objects that are gone.
  auto* rebuilt = store->sections[0]->products[0].Get();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_TRUE(rebuilt->checkmark->activeSelf()) << "the page shows it bought";
  EXPECT_FALSE(rebuilt->button->interactable);
  EXPECT_TRUE(ChallengeTournamentPointsShopModel::needForceUpdate);
}

// The lifetime page lists its hundred rows in a scroll list that opens at the first row and
// reaches the last, above the rows around the player.
TEST_F(ChallengePointsStoreWiringTest, TheLifetimeBoardScrollsThroughItsHundredRows) {
  ChallengeTournamentPanel* panel = PanelFactory::CreateChallengeTournamentPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  ASSERT_TRUE(panel->lifetimeTab);
  EXPECT_PRESS(Settled(), panel->lifetimeTab.Get());
  engine.Step();
  ASSERT_GE(transport->Find("/challenge_tournament/lifetime_points_leaderboard"), 0);
  Json rows = Json::array();
  // Points fall by one from row to row, from 1000 at the first to 901 at the hundredth, so the
  // rows arrive already ranked and no two tie. The player's own ranks are left empty, which leaves
  // the top list alone to fill.
  for (int i = 0; i < ChallengeTournamentCurrencyLeaderboardSubPanel::kTopRows; ++i) {
    rows.push_back({{"player_code", "C" + std::to_string(i)}, {"name", "Player " + std::to_string(i)},
                    {"total_challenge_points_received", 1000 - i}});
  }
  ASSERT_TRUE(transport->Answer("/challenge_tournament/lifetime_points_leaderboard", 200,
                                Json{{"leaderboard", rows}, {"players_rank", Json::array()}}.dump()));
  // Half a second in steps of a sixtieth, about thirty frames, so that the rows are built and laid
  // out before their heights are read.
  engine.RunFor(0.5, 1.0 / 60);
  ChallengeTournamentCurrencyLeaderboardSubPanel* page = panel->currencyLeaderboardSubPanel.Get();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->shownRows.size(), 100u);
  platform::ScrollView* view = page->listScroll.Get();
  ASSERT_NE(view, nullptr);
  auto* content = page->listContainer.Get()->GetComponent<platform::RectTransform>();
  ASSERT_NE(content, nullptr);
  const float shown = view->viewport.Get()->sizeDelta.y;
  EXPECT_GT(content->sizeDelta.y, shown) << "taller than the view: it scrolls";
  // The normalized position counts from the bottom: 1 is the top of the list and 0 its end.
  EXPECT_NEAR(view->verticalNormalizedPosition(), 1.0f, 1e-3f) << "opens at the first row";
  view->SetVerticalNormalizedPosition(0);
  engine.RunFor(0.2, 1.0 / 60);
  // The last row now stands inside the view.
  platform::Transform* last = page->listContainer.Get()->transform()->GetChild(99);
  ASSERT_NE(last, nullptr);
  // The row's position is brought into the viewport's own space, where the middle is 0. In a view
  // 600 high it must lie between -300 and 300. Before the scroll the hundredth row would be far
  // below that.
  const float y = view->viewport.Get()->transform()->InverseTransformPoint(last->position()).y;
  EXPECT_LT(std::fabs(y), shown / 2) << y;
}

// Each lifetime row shows its points beside the challenge points icon, drawn by the art, the
// figure clear of the icon and the icon inside its row.
TEST_F(ChallengePointsStoreWiringTest, EachLifetimeRowShowsItsPointsBesideTheChallengePointsIcon) {
  ChallengeTournamentPanel* panel = PanelFactory::CreateChallengeTournamentPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  EXPECT_PRESS(Settled(), panel->lifetimeTab.Get());
  engine.Step();
  Json rows = Json::array();
  // Seven digits, four and one: the widest figure and the narrowest both have to fit. They are in
  // falling order, so the child at i is the row sent at i.
  for (int points : {1234567, 4200, 7}) {
    rows.push_back({{"player_code", "C" + std::to_string(points)}, {"name", "Player " + std::to_string(points)},
                    {"total_challenge_points_received", points}});
  }
  ASSERT_TRUE(transport->Answer("/challenge_tournament/lifetime_points_leaderboard", 200,
                                Json{{"leaderboard", rows}, {"players_rank", Json::array()}}.dump()));
  engine.RunFor(0.5, 1.0 / 60);
  ChallengeTournamentCurrencyLeaderboardSubPanel* page = panel->currencyLeaderboardSubPanel.Get();
  ASSERT_NE(page, nullptr);
  platform::Transform* list = page->listContainer.Get()->transform();
  // Guards the GetChild calls below, and shows that only the rows of the reply are in the list.
  ASSERT_EQ(list->childCount(), 3);
  std::ifstream sheet(platform::SpriteSheetFolder::DefaultFolder() /
                      (std::string(CurrencySprites::kChallengeCollection) + ".json"));
  // The sheet is read from disk, not from the loaded sprites, so the check is against what was
  // drawn. A missing or broken file parses to a discarded value, which the next line turns into a
  // failure with its reason.
  const Json drawn = Json::parse(sheet, nullptr, false);
  ASSERT_TRUE(drawn.is_object()) << "the art build draws the challenge sheet";
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].dump());
    platform::Transform* row = list->GetChild(i);
    platform::Transform* value = row->Find("Value");
    platform::Transform* icon = row->Find("PointsIcon");
    ASSERT_TRUE(value && icon);
    const platform::Sprite* sprite = icon->gameObject()->GetComponent<platform::Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(icon->gameObject()->activeInHierarchy());
    // The name alone would not do, as another collection may hold a frame of the same name; the
    // sprite must also belong to the challenge collection. A sprite without a collection fails
    // here rather than crashing.
    EXPECT_TRUE(std::any_of(drawn["frames"].begin(), drawn["frames"].end(), [&](const Json& frame) {
      return frame.value("name", "") == sprite->spriteName() && sprite->collection() &&
             sprite->collection()->name() == CurrencySprites::kChallengeCollection;
    })) << sprite->spriteName() << " of " << (sprite->collection() ? sprite->collection()->name() : "none");
    platform::Label* label = value->gameObject()->GetComponent<RichTextLabel>()->label();
    EXPECT_EQ(value->gameObject()->GetComponent<RichTextLabel>()->GetText(),
              std::to_string(rows[i]["total_challenge_points_received"].get<int>()));
    // In the row's own units: the figure ends left of the icon, which ends inside the row.
    const float valueRight = value->localPosition().x + label->size.x / 2;
    // The label's box is centred on its position and the text ends at its right edge, so the
    // text's start is found by going back from there. With x at 100, a box 80 wide and text 50
    // wide, the figure runs from 90 to 140.
    const float valueLeft = valueRight - label->preferredWidth();
    const float iconLeft = icon->localPosition().x - sprite->size.x / 2;
    const float iconRight = icon->localPosition().x + sprite->size.x / 2;
    EXPECT_LE(valueRight, iconLeft);
    // Fails if the text has no width, which would make the check against the icon meaningless.
    EXPECT_LT(valueLeft, valueRight);
    const platform::Sprite* box = row->gameObject()->GetComponent<platform::Sprite>();
    ASSERT_NE(box, nullptr);
    // The icon's x is measured from the row's centre, so the row ends at half the width of its
    // box.
    EXPECT_LE(iconRight, box->size.x / 2);
  }
}

// Three sections, each with its own case: a frame shown on the avatar tile, a title with a known
// number beside one with an unknown number, and a background whose picture does not exist.
TEST_F(ChallengePointsStoreWiringTest, TheLooksTilesShowTheirLooksAsTheProfileDoes) {
  ChallengeTournamentPanel* panel = PanelFactory::CreateChallengeTournamentPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_PRESS(Settled(), panel->shopButton.Get());
  engine.Step();
  Json reply = {
      {"section_avatar_frames", {{"products", Json::array({Product("avatar_frame", "FrameAbyssPet31", 80, 0)})}}},
      {"section_titles", {{"products", Json::array({Product("title", "10", 90, 0), Product("title", "999", 90, 0)})}}},
      {"section_profile_backgrounds",
       {{"products", Json::array({Product("raid_profile_background", "NoSuchPicture", 100, 0)})}}}};
  ASSERT_TRUE(transport->Answer("/challenge_tournament/shop/points", 200, reply.dump()));
  for (int i = 0; i < 3; ++i) engine.Step();
  auto* store = panel->storePage->GetComponent<ChallengePointsStorePanel>();
  ASSERT_EQ(store->sections.size(), 3u);

  auto* frame = dynamic_cast<ChallengeTournamentAvatarProduct*>(store->sections[0]->products[0].Get());
  ASSERT_NE(frame, nullptr) << "frames take the avatar tile";
  ASSERT_TRUE(frame->avatarDisplay && frame->avatarDisplay->avatarIcon);
  // The tile is shared with avatars, so its avatar icon has to be switched off for a frame.
  EXPECT_FALSE(frame->avatarDisplay->avatarIcon->gameObject()->activeSelf()) << "only the frame shows";
  EXPECT_EQ(frame->nameText->GetText(), PanelKit::L("AVATAR_FRAME_FrameAbyssPet31"));

  std::vector<std::string> titles;
  for (const auto& t : store->sections[1]->products) titles.push_back(t->nameText->GetText());
  ASSERT_EQ(titles.size(), 2u);
  // A known title is searched for inside the text, which may hold more than the name; the unknown
  // one below must equal the general word exactly.
  EXPECT_NE(titles[0].find(PanelKit::L("PLAYER_TITLE_10")), std::string::npos);
  EXPECT_EQ(titles[1], PanelKit::L("PLAYER_TITLE")) << "an unknown title number";

  // A background whose picture cannot be had stays hidden, its section too, and opens nothing.
  for (int i = 0; i < 30; ++i) engine.Step();
  auto* background = dynamic_cast<ChallengeTournamentProfileBackgroundProduct*>(store->sections[2]->products[0].Get());
  ASSERT_NE(background, nullptr);
  // The hidden tile and its section keep their places in the lists, which is why index 2 still
  // reaches them.
  EXPECT_FALSE(background->gameObject()->activeSelf());
  EXPECT_FALSE(store->sections[2]->gameObject()->activeSelf());
  // Called directly, since a finger cannot reach a hidden tile; the refusal has to come from the
  // tile itself.
  background->CreateProductPanel();
  EXPECT_EQ(Open<ChallengeTournamentProfileBackgroundProductPanel>(), nullptr);
}

TEST_F(ChallengePointsStoreWiringTest, AChestsInfoPanelClosesAsItIsBoughtAndItsOpeningGrants) {
  // The panels below are given this object's address, so it is declared here and lives until the
  // test ends. Its price of 120 and its two rewards are the numbers the checks rest on.
  ShopProductInfo chest(ChallengeTournamentShopModel::CHALLENGE_TOURNAMENT_SHOP_SECTION_CHESTS,
                        Json{{"uuid", "ct_chest_small"}, {"item_id", "ct_chest_small"}, {"item_type", "chest"},
                             {"cost_type", "challenge_currency"}, {"cost_amount", 120},
                             {"reward_string", "Diamonds:30;EquipmentShards:40"}});
  PanelFactory::CreateChallengeTournamentChestInfoPanel(nullptr);
  engine.Step();
  EXPECT_NE(Open<AlertPanelScript>(), nullptr) << "no product: the error alert, and no panel";
  EXPECT_EQ(Open<ChallengeTournamentChestInfoPanel>(), nullptr);

  // Too few coins: the funding panel for coins instead, and nothing sent.
  PlayerModel* player = PlayerModel::instance();
  // 100 against a price of 120: short by 20.
  player->currencies().SetChallengeCurrency(100);
  // Opened before the engine settles it: the order of a call's arguments is the compiler's.
  ChallengeTournamentChestInfoPanel* poor = PanelFactory::CreateChallengeTournamentChestInfoPanel(&chest);
  ASSERT_NE(poor, nullptr);
  EXPECT_PRESS(Settled(), poor->buyButton.Get());
  engine.Step();
  ASSERT_NE(Open<ChallengeTournamentFundingPanel>(), nullptr);
  EXPECT_EQ(Open<ChallengeTournamentFundingPanel>()->fundType, ChallengeTournamentFundingPanel::FundType::ChallengeCurrency);
  EXPECT_EQ(Open<ChallengeTournamentChestInfoPanel>(), nullptr);
  // The shortfall is noticed before anything is sent, so the server is not asked to refuse.
  EXPECT_EQ(transport->Count("/challenge_tournament/shop/currency/purchase"), 0);

  player->currencies().SetChallengeCurrency(500);
  ChallengeTournamentChestInfoPanel* info = PanelFactory::CreateChallengeTournamentChestInfoPanel(&chest);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->rewardRows, 2) << "a row per reward of the chest";
  EXPECT_EQ(info->buyButtonText->GetText(), "<sprite name=challenge_currency>120");
  ChallengeTournamentShopModel* shop = ChallengeTournamentShopModel::instance();
  ASSERT_NE(shop, nullptr);
  int granted = 0;
  // Counts how often the shop announces a change, which here marks the granting. Declared after
  // the counter it captures by reference, so it is destroyed first.
  platform::Connection watch = shop->ShopUpdatedDelegate.Connect([&] { ++granted; });
  EXPECT_PRESS(Settled(), info->buyButton.Get());
  engine.Step();
  ASSERT_EQ(transport->Count("/challenge_tournament/shop/currency/purchase"), 1);
  // The balance of 380 is the 500 set above less the price of 120.
  Json reply = {{"rewards", Json::array({{{"item_type", "diamonds"}, {"data", {{"count", 30}}}}})},
                {"challenge_tournament_sync_data", {{"current_currency", 380}}}};
  ASSERT_TRUE(transport->Answer("/challenge_tournament/shop/currency/purchase", 200, reply.dump()));
  engine.Step();
  EXPECT_EQ(Open<ChallengeTournamentChestInfoPanel>(), nullptr) << "closed at once";
  // The two halves of the reply land at different times: the balance at once, the rewards when the
  // chest has opened.
  EXPECT_EQ(player->currencies().ChallengeCurrency, 380);
  EXPECT_EQ(granted, 0) << "nothing granted before the chest opens";
  auto* opening = platform::GameObject::FindObjectOfType<ChestRewardAnimationScript>();
  ASSERT_NE(opening, nullptr);
  // The opening removes itself when it is done, which would leave the raw pointer dangling; the
  // handle reads as empty instead.
  platform::Handle<ChestRewardAnimationScript> alive(opening);
  engine.RunFor(15);
  EXPECT_FALSE(alive.Get()) << "the opening ran to its end";
  // Once and no more: a second count would mean the rewards were announced twice.
  EXPECT_EQ(granted, 1) << "the opening grants";
}

TEST_F(ChallengePointsStoreWiringTest, TheRunsHudShowsTheProgressionBarTowardTheNextReward) {
  EXPECT_EQ(platform::GameObject::FindObjectOfType<ChallengeTournamentProgressionBar>(true), nullptr)
      << "the main game's HUD has none";
  ChallengeTournamentModel* challenge = ChallengeTournamentModel::instance();
  ASSERT_NE(challenge, nullptr);
  engine.Step(2);
  // An answer needs a request waiting for it. The start-up may already have sent one; Init is
  // called only when it has not.
  if (transport->Find("/challenge_tournament") < 0) challenge->Init();
  // The join window runs from an hour ago to two hours ahead, so the challenge is open whenever
  // the test runs.
  const Json info = {{"current",
                      {{"infodoc_id", "Speedrun"},
                       {"tournament_join_start", (ZVTime::currentTimeUTC().AddHours(-1)).ToString()},
                       {"tournament_join_end", (ZVTime::currentTimeUTC().AddHours(2)).ToString()}}}};
  ASSERT_TRUE(transport->Answer("/challenge_tournament", 200, info.dump()));
  ASSERT_TRUE(challenge->CurrentInfo);
  // Set before the bar is built, since the bar belongs to the run alone.
  ChallengeTournamentModel::IsInChallengeMode = true;
  HUD* hud = HUD::instance();
  ASSERT_TRUE(hud && hud->topAnchor);
  auto* bar = ChallengeTournamentProgressionBar::Build(hud->topAnchor.Get())
                  ->GetComponent<ChallengeTournamentProgressionBar>();
  // Past a threshold the bar keeps showing it as completed for this many stages, then turns to the
  // next. With an interval of 10, stage 105 still shows 100 with its checkmark, while 115 shows
  // 200 without. The cases follow the configured interval, but it must stay under 95 for the last
  // one to fall short of 200.
  const int interval = ServerVarsModel::challengeTournamentProgressionCompletedBarStagesInterval;
  // The thresholds of the built-in document start 50, 100, 200.
  const struct {
    // The value is the threshold in thousands: 50 reads 0.05K, 100 reads 0.1K and 200 reads 0.2K.
    const char* name;
    int stage;
    const char* value;
    bool completed;
  } cases[] = {{"toward the first", 30, "0.05K", false},
               {"just past 100", 100 + interval / 2, "0.1K", true},
               {"well past 100", 100 + interval + 5, "0.2K", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorded stage is set before the change is announced, so that whoever listens and reads
    // it finds the new number.
    GameFacts::Get().setAchievementProgress("ReachStage", c.stage);
    if (StageLogicController* stages = StageLogicController::instance()) stages->MaxStageChangedDelegate.Invoke(c.stage);
    engine.Step();
    // Comes before the bar is touched: had it removed itself during the step, the raw pointer
    // below would no longer be valid.
    ASSERT_NE(platform::GameObject::FindObjectOfType<ChallengeTournamentProgressionBar>(true), nullptr)
        << "it stays in the run";
    EXPECT_TRUE(bar->uiContainer->activeSelf());
    EXPECT_EQ(bar->stageValueText->GetText(), c.value);
    EXPECT_EQ(bar->checkmark->activeSelf(), c.completed);
  }
  // Drawn by the HUD's camera on the screen: a finger on its chest opens the progression prizes.
  EXPECT_EQ(bar->gameObject()->layer(), hud->topAnchor->layer());
  EXPECT_PRESS(Settled(), bar->chestIcon.Get());
  engine.Step();
  auto* prizes = Open<ChallengeTournamentPrizesPanel>();
  ASSERT_NE(prizes, nullptr);
  // The prizes panel has several tabs; opened from the bar's chest it has to stand on the
  // progression.
  EXPECT_EQ(prizes->tab, ChallengeTournamentPrizesPanel::PrizeTab::Progression);
  ChallengeTournamentModel::IsInChallengeMode = false;
  ChallengeTournamentModel::TournamentTypeId.clear();
}

}  // namespace
