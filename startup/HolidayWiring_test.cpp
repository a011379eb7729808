// The holiday event through the real loading and play scenes: its models stand in the play
// scene, the registered player fetches the event, currency the prestige credits reaches the
// model through the drops' seam and shows on the HUD's, a path claim's reply marks its tier, and
// an ended event's badge adds its bonus; its buttons sit in the event side bar, where a folded one
// takes no press.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/drops/DropsHooks.h"
#include "data/LocalizationModel.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/alchemy/AlchemyEventModel.h"
#include "events/holiday/alchemy/ui/AlchemyScreens.h"
#include "events/holiday/SeasonBadgeModel.h"
#include "events/holiday/SeasonRankingModel.h"
#include "events/holiday/bomb_board/ui/BombGameScreens.h"
#include "events/holiday/ui/HolidayEventBundlesSubPanel.h"
#include "events/holiday/ui/HolidayInfoPanels.h"
#include "events/holiday/ui/HolidayScreens.h"
#include "events/holiday/ui/SeasonBadgeScreens.h"
#include "events/holiday/ui/SeasonRankingScreens.h"
#include "events/seasons/ui/SideBar.h"
#include "foundation/GameFacts.h"
#include "events/holiday/ui/SeasonScreens.h"
#include "events/holiday/ui/ShippedHolidayEvent.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusModel.h"
#include "formulas/ShopFormulas.h"
#include "platform/services/TestStoreBilling.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/welcome/WelcomeBackPanelScript.h"
#include "rewards/ui/RewardListItem.h"
#include "shop/ui/OfferPanels.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "platform/gfx/SceneRenderer.h"
#include "shop/ui/PortableShopSectionBundleImageScript.h"
#include "ui/RichTextLabel.h"
#include "startup/ShopPreviewTestSupport.h"
#include "startup/StartupTestSupport.h"
#include "testing/ScreenPress.h"
#include "ui/DeepLinkHooks.h"
#include "ui/AlertPanelScript.h"
#include "ui/HudHooks.h"
#include "ui/PanelModel.h"
#include "ui/TabbedPanelSwitcher.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;

// Presses go through the widgets' input, as a finger's do, on screens laid out as drawn.
class HolidayWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    widgets = platform::UiEventSystem::Attach(engine.engine());
    platform::UiLayout::Install();
  }
  void TearDown() override {
    platform::SceneRenderer::SetPrePass(nullptr);
    StartupTest::TearDown();
  }
  // The server takes the new player in; until it answers, the game holds the screen.
  void SignIn(const std::string& player) {
    ASSERT_TRUE(transport->Answer("/player/register", 200,
                                  R"({"player_id":")" + player + R"(","auth_token":"tok","player_code":"HW"})"));
    engine.Step();
    ASSERT_TRUE(transport->Answer("/player/sync", 200, "{}"));
    engine.Step();
  }
  platform::Connection widgets;
};

std::string At(double days) {
  return Json(DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc).AddDays(days)).get<std::string>();
}

TEST_F(HolidayWiringTest, AFetchedEventTakesCurrencyClaimsATierAndABadgeAddsItsBonus) {
  ASSERT_TRUE(LoadRealScenes());
  HolidayEventModel* model = HolidayEventModel::instance();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(SeasonRankingModel::instance(), nullptr);
  ASSERT_NE(SeasonBadgeModel::instance(), nullptr);
  ASSERT_FALSE(SeasonBadgeModel::instance()->BonusDict.empty()) << "filled when the game loaded";
  // A player who has prestiged: the side bar shows, and the bomb board is theirs to play.
  PrestigeModel* prestige = PrestigeModel::instance();
  prestige->prestigeCount = 1;
  GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
  prestige->prestigeDelegate.Invoke();

  ASSERT_TRUE(transport->Answer(
      "/player/register", 200,
      R"({"player_id":"player-holiday-1","auth_token":"tok","player_code":"HOL"})"));
  engine.Step();
  // The server counts the prestige too; a count that differs would fetch its copy of the game.
  ASSERT_TRUE(transport->Answer("/player/sync", 200, R"({"prestige_count":1})"));
  engine.Step();
  const Json event = {
      {"holiday_currency", 0},
      {"badge_list", Json::array({{{"badge_id", 4}, {"holiday_event_id", "Autumn"}}})},
      {"event",
       {{"holiday_event_id", "Winter"},
        {"holiday_event_type_id", "Prestige"},
        {"start_date", At(-1)},
        {"end_date", At(5)},
        {"end_collection_date", At(6)},
        {"rewards", Json::array({{{"holiday_reward_index", 0},
                                  {"holiday_currency_required", 10},
                                  {"holiday_reward", "Diamonds:5"}}})}}}};
  const double damageBefore = static_cast<double>(BonusModel::instance()->GetBonus(BonusType::AllDamage));
  if (!transport->Answer("/holiday_event/get", 200, event.dump())) {
    // Not asked for at the start: the deep links' seam asks for it.
    DeepLinkHooks::Get().updateHolidayEventInfo(true, {});
    engine.Step();
    ASSERT_TRUE(transport->Answer("/holiday_event/get", 200, event.dump()));
  }
  engine.Step();
  ASSERT_EQ(model->CurrentEventId, "Winter");
  EXPECT_TRUE(model->IsEventRunning());
  EXPECT_GT(static_cast<double>(BonusModel::instance()->GetBonus(BonusType::AllDamage)), damageBefore);

  DropsHooks::Get().addHolidayCurrency(12);
  EXPECT_EQ(model->CollectedCurrency, 12);
  EXPECT_EQ(HudHooks::Get().holidayCollectedCurrency(), 12);
  ASSERT_TRUE(model->CanCollectReward());

  // The event's buttons sit in the side bar.
  auto* bar = platform::GameObject::FindObjectOfType<PrescheduledSideBarScript>(true);
  auto* button = platform::GameObject::FindObjectOfType<EventButtonScript>(true);
  auto* bomb = platform::GameObject::FindObjectOfType<BombGameEventButtonScript>(true);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(bomb, nullptr);
  EXPECT_TRUE(bar->rectCanvas.Get()->activeSelf());
  for (PrescheduledSideBarButtonScript* entry : {static_cast<PrescheduledSideBarButtonScript*>(button),
                                                 static_cast<PrescheduledSideBarButtonScript*>(bomb)}) {
    const auto& listed = bar->Buttons();
    EXPECT_NE(std::find(listed.begin(), listed.end(), platform::Handle<PrescheduledSideBarButtonScript>(entry)),
              listed.end());
    EXPECT_TRUE(entry->gameObject()->activeSelf()) << "a running prestige event shows both";
  }
  ASSERT_TRUE(button->HasNotification());
  EXPECT_EQ(bar->GetPriorityButton(), button) << "its marker puts it first";
  // Folded away, the bomb board's button takes no press; the arrow brings it out.
  ASSERT_TRUE(bar->isIn);
  EXPECT_TRUE(bomb->Collapsed);
  EXPECT_FALSE(button->Collapsed);
  EXPECT_FALSE(testing_support::Pressable(bomb->button.Get())) << "a folded button takes no press";
  EXPECT_PRESS(engine, bar->sliderButton.Get());
  EXPECT_FALSE(bar->isIn);
  EXPECT_FALSE(bomb->Collapsed);
  engine.RunFor(1);  // slid out

  // The holiday button opens the path, whose row claims the reached tier.
  EXPECT_PRESS(engine, button->button.Get());
  while (transport->Answer("/holiday_event/get", 200, event.dump())) engine.Step();
  engine.RunFor(1);  // past the panel's opening
  // The event's introduction comes first; its button lets the path through.
  if (HolidayEventInfoPanel* info = PanelModel::FindOpenPanel<HolidayEventInfoPanel>()) {
    EXPECT_PRESS(engine, info->yesButton.Get());
    engine.RunFor(1);
  }
  EXPECT_TRUE(DeepLinkHooks::Get().isHolidayEventRewardPanelOpen());
  HolidayEventRewardPanelScript* panel =
      platform::GameObject::FindObjectOfType<HolidayEventRewardPanelScript>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->rows.size(), 1u);
  platform::Button* claim = panel->rows[0].Get()->tracks[0].collectButton.Get();
  ASSERT_NE(claim, nullptr);
  EXPECT_TRUE(claim->gameObject()->activeSelf());
  EXPECT_PRESS(engine, claim);
  ASSERT_TRUE(transport->Answer("/holiday_event/claim_reward", 200,
                                R"({"rewards":[{"item_type":"diamonds","data":{"count":5}}]})"));
  engine.Step();
  EXPECT_TRUE(model->rewardInfos[0].IsCollectedFree);
  EXPECT_FALSE(model->CanCollectReward());
  // The first tier's free claim offers the pass.
  EXPECT_NE(platform::GameObject::FindObjectOfType<SeasonPassPanel>(true), nullptr);
  EXPECT_FALSE(claim->gameObject()->activeSelf());
  EXPECT_TRUE(panel->rows[0].Get()->tracks[0].collectedIcon.Get()->gameObject()->activeSelf());
  button->UpdateButton();
  EXPECT_FALSE(button->notificationIcon.Get()->activeSelf());
}

// An event of the type, starting `startDays` from the test's start.
Json EventOf(const char* id, const char* type, double startDays) {
  return {{"holiday_currency", 0},
          {"event",
           {{"holiday_event_id", id},
            {"holiday_event_type_id", type},
            {"holiday_event_prestige_reward_limit", 3},
            {"holiday_currency_farming_reward_amount", 7},
            {"start_date", At(startDays)},
            {"end_date", At(startDays + 5)},
            {"end_collection_date", At(startDays + 6)},
            {"rewards", Json::array({{{"holiday_reward_index", 0},
                                      {"holiday_currency_required", 10},
                                      {"holiday_reward", "Diamonds:5"}}})}}}};
}

void CloseAllPanels() {
  const auto panels = PanelModel::allPanels();
  for (const auto& handle : panels) {
    if (PanelScript* panel = handle.Get()) panel->DestroyPanel(true);
  }
}

TEST_F(HolidayWiringTest, TheButtonExplainsCountsDownAndIntroducesEachNewEventOnce) {
  ASSERT_TRUE(LoadRealScenes());
  HolidayEventModel* model = HolidayEventModel::instance();
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(transport->Answer(
      "/player/register", 200,
      R"({"player_id":"player-holiday-2","auth_token":"tok","player_code":"HOL2"})"));
  engine.Step();
  ASSERT_TRUE(transport->Answer("/player/sync", 200, "{}"));
  engine.Step();
  Json event = EventOf("Winter", "Prestige", -1);
  // Every fetch the game makes gets the event of the moment.
  auto serve = [&] {
    while (transport->Answer("/holiday_event/get", 200, event.dump())) engine.Step();
  };
  auto fetch = [&] {
    DeepLinkHooks::Get().updateHolidayEventInfo(true, {});
    engine.Step();
    serve();
  };
  fetch();
  auto* button = platform::GameObject::FindObjectOfType<EventButtonScript>(true);
  auto* bar = platform::GameObject::FindObjectOfType<PrescheduledSideBarScript>(true);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(bar, nullptr);
  auto press = [&] {
    if (button->Collapsed) {
      EXPECT_PRESS(engine, bar->sliderButton.Get());
      engine.RunFor(1);  // slid out
    }
    EXPECT_PRESS(engine, button->button.Get());
    serve();
    engine.RunFor(1);  // past the panels' opening
  };

  // Before a first prestige the button is gray, its tooltip says why, and a tap opens nothing.
  button->UpdateButton();
  ASSERT_NE(button->tooltip.Get(), nullptr);
  EXPECT_TRUE(button->IsGray());
  EXPECT_TRUE(button->tooltip.Get()->IsEnabled());
  EXPECT_EQ(button->tooltip.Get()->titleLoc, "PRESTIGE_ONCE_TO_UNLOCK");
  EXPECT_FALSE(testing_support::Pressable(button->button.Get())) << "the bar waits for the first prestige";
  // Should a tap reach it, its handler opens nothing.
  button->ButtonClickHandler();
  engine.Step();
  EXPECT_EQ(PanelModel::FindOpenPanel<HolidayEventRewardPanelScript>(), nullptr);

  prestige->prestigeCount = 1;
  GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
  prestige->prestigeDelegate.Invoke();
  EXPECT_FALSE(button->tooltip.Get()->IsEnabled()) << "a player who prestiged needs no explanation";

  // An event announced for later opens its countdown, which gives way to the path at the start.
  event = EventOf("Spring", "Tournament", 0.5);
  fetch();
  ASSERT_TRUE(model->IsEventInPreviewPhase());
  press();
  UpcomingHolidayEventPanel* upcoming = PanelModel::FindOpenPanel<UpcomingHolidayEventPanel>();
  ASSERT_NE(upcoming, nullptr);
  EXPECT_EQ(PanelModel::FindOpenPanel<HolidayEventRewardPanelScript>(), nullptr);
  EXPECT_NE(upcoming->timerText.Get()->GetText().find("12:00:00"), std::string::npos)
      << upcoming->timerText.Get()->GetText();
  server_test::SetNow(DateTime(2026, 5, 2, 0, 0, 1, DateTimeKind::Utc));
  upcoming->UpdateTimer();
  EXPECT_TRUE(upcoming->markForDestroy);
  EXPECT_NE(PanelModel::FindOpenPanel<HolidayEventRewardPanelScript>(), nullptr);
  EXPECT_EQ(PanelModel::FindOpenPanel<HolidayEventInfoPanel>(), nullptr)
      << "the countdown's end opens the path alone";
  CloseAllPanels();
  engine.Step();

  // The first opening of the running event introduces its type; later ones do not.
  press();
  ASSERT_NE(PanelModel::FindOpenPanel<HolidayEventRewardPanelScript>(), nullptr);
  HolidayEventInfoPanel* info = PanelModel::FindOpenPanel<HolidayEventInfoPanel>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->eventType, HolidayEventType::Tournament);
  EXPECT_EQ(info->mainEventSpriteRenderer.Get()->spriteName(), "imageTournament");
  EXPECT_EQ(info->headerIcon.Get()->spriteName(), "IconTournamentEvent");
  EXPECT_EQ(info->titleDescriptionText.Get()->GetText(),
            LocalizationModel::GetLocalizedString("EVENT_INFO_PANEL_TITLE_Tournament"));
  CloseAllPanels();
  engine.Step();
  press();
  EXPECT_NE(PanelModel::FindOpenPanel<HolidayEventRewardPanelScript>(), nullptr);
  EXPECT_EQ(PanelModel::FindOpenPanel<HolidayEventInfoPanel>(), nullptr);

  // The path's help lists the sources with their amounts, the type's info on top.
  EXPECT_PRESS(engine, PanelModel::FindOpenPanel<HolidayEventRewardPanelScript>()->helpButton.Get());
  engine.Step();
  HolidayEventHelpPanel* help = PanelModel::FindOpenPanel<HolidayEventHelpPanel>();
  ASSERT_NE(help, nullptr);
  EXPECT_NE(PanelModel::FindOpenPanel<HolidayEventInfoPanel>(), nullptr);
  HolidayEventHelpSubpanel* page = help->eventHelpPanel.Get();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->rows.size(), 10u);
  const HolidayHelpRow& prestigeRow = page->rows[6];
  EXPECT_EQ(prestigeRow.amount.Get()->GetText(), "7");
  EXPECT_NE(prestigeRow.description.Get()->GetText().find('3'), std::string::npos)
      << "the daily limit fills the prestige line";
  int chest = -1;
  ASSERT_TRUE(model->EventCurrencyAmountInfo.TryGetAmount(
      HolidayEventCurrencySourceType::HolidayEventChestReward, chest));
  EXPECT_EQ(page->rows[1].amount.Get()->GetText(), std::to_string(chest));
  EXPECT_FALSE(page->globalRaidGroup.Get()->activeSelf()) << "not a world raid event";
  EXPECT_EQ(help->tabScript.Get()->currentTabIndex, 0);
  CloseAllPanels();
  engine.Step();
  help = PanelFactory::CreateHolidayEventHelpPanel(1);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->tabScript.Get()->currentTabIndex, 1);
  EXPECT_FALSE(help->eventHelpPanel.Get()->gameObject()->activeSelf());

  // The untyped event has no info panel: an alert says so.
  CloseAllPanels();
  engine.Step();
  EXPECT_EQ(PanelFactory::CreateHolidayEventInfoPanel(HolidayEventType::None), nullptr);
  EXPECT_NE(PanelModel::FindOpenPanel<AlertPanelScript>(), nullptr);
}

// Registers the player, who has prestiged, and returns a fetch that serves `event` to every
// request of it.
class HolidayScreensWiringTest : public HolidayWiringTest {
 protected:
  void Start(const char* player) {
    ASSERT_TRUE(LoadRealScenes());
    PrestigeModel* prestige = PrestigeModel::instance();
    prestige->prestigeCount = 1;
    GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
    prestige->prestigeDelegate.Invoke();
    ASSERT_TRUE(transport->Answer(
        "/player/register", 200,
        std::string(R"({"player_id":")") + player + R"(","auth_token":"tok","player_code":"HS"})"));
    engine.Step();
    // The server counts the prestige too; a count that differs would fetch its copy of the game.
    ASSERT_TRUE(transport->Answer("/player/sync", 200, R"({"prestige_count":1})"));
    engine.Step();
  }
  void Serve() {
    while (transport->Answer("/holiday_event/get", 200, event.dump())) engine.Step();
  }
  void Fetch() {
    DeepLinkHooks::Get().updateHolidayEventInfo(true, {});
    engine.Step();
    Serve();
  }
  void PressEventButton() {
    auto* button = platform::GameObject::FindObjectOfType<EventButtonScript>(true);
    auto* bar = platform::GameObject::FindObjectOfType<PrescheduledSideBarScript>(true);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(bar, nullptr);
    if (button->Collapsed) {
      EXPECT_PRESS(engine, bar->sliderButton.Get());
      engine.RunFor(1);  // slid out
    }
    EXPECT_PRESS(engine, button->button.Get());
    Serve();
    engine.RunFor(1);  // past the panels' opening
  }
  Json event;
};

TEST_F(HolidayScreensWiringTest, TheEventButtonLeadsToTheRankingTabAndTheBundlePage) {
  // A store that sells, for the bundle's purchase.
  platform::Services::Install(std::make_unique<platform::TestStoreBilling>("test-store-key", "holiday_bundle_pending"));
  Start("player-holiday-3");
  event = EventOf("Winter", "Tournament", -1);
  event["holiday_currency"] = 300;
  event["current_rank"] = 0.2;
  Fetch();
  PressEventButton();
  HolidayEventRewardPanelScript* path = PanelModel::FindOpenPanel<HolidayEventRewardPanelScript>();
  ASSERT_NE(path, nullptr);
  if (HolidayEventInfoPanel* info = PanelModel::FindOpenPanel<HolidayEventInfoPanel>()) {
    EXPECT_PRESS(engine, info->yesButton.Get());
    engine.RunFor(1);
  }

  // The event screen's block: ranked silver by 300 in the top 20%.
  SeasonRankingHeader* header = path->seasonRankingHeader.Get();
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->unlockedArea.Get()->activeInHierarchy());
  EXPECT_FALSE(header->lockedArea.Get()->activeSelf());
  EXPECT_EQ(header->rankingPercentText.Get()->GetText(), "20%");

  // Its details open the help panel on the ranking tab, which frames the player's position.
  EXPECT_PRESS(engine, header->detailsButton.Get());
  engine.Step();
  HolidayEventHelpPanel* help = PanelModel::FindOpenPanel<HolidayEventHelpPanel>();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->tabScript.Get()->currentTabIndex, 1);
  SeasonRankingHelpSubpanel* tab = help->seasonRankingPanel.Get();
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(tab->gameObject()->activeInHierarchy());
  EXPECT_FALSE(help->eventHelpPanel.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(tab->percentRankContainer.Get()->activeSelf());
  EXPECT_FALSE(tab->unrankedMessageContainer.Get()->activeSelf());
  EXPECT_EQ(tab->percentText.Get()->GetText(), "20%");
  EXPECT_EQ(tab->percentBackground.Get()->spriteName(), "seasonRankBackground2");
  ASSERT_EQ(tab->rankingHelpItems.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(tab->rankingHelpItems[k].Get()->borderContainer.Get()->activeSelf(), k == 1) << "silver is framed";
  }
  help->DestroyPanel(true);
  engine.Step();

  // The bundle page asks for the event's shop and lists its bundles.
  const int listsBefore = transport->Count("/shop/bundle_panel/list");
  EXPECT_PRESS(engine, path->tabScript.Get()->tabs[1].tabButton.Get());
  engine.Step();
  HolidayEventBundlesSubPanel* page = path->bundlesPage.Get();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->gameObject()->activeInHierarchy());
  EXPECT_FALSE(path->rowsParent.Get()->activeSelf()) << "the path gives way";
  ASSERT_EQ(transport->Count("/shop/bundle_panel/list"), listsBefore + 1);
  const Json bundles = {
      {"type", "holiday_event:Tournament"},
      {"products", Json::array({{{"product_type", "event_bundle"}, {"uuid", "bundle_HolidayBundle0"},
                                 {"item_type", "special_bundle"}, {"item_id", "HolidayBundle0"},
                                 {"cost_type", "iap"}, {"cost_iap_id", "eventbundle0"},
                                 {"buy_count", 0}, {"max_buy_count", 3}, {"expire_time", At(4)}}})}};
  // The game registers the built art at start; here only the bundle's picture the block waits for.
  platform::SpriteCollection::Get("ShopCollection")->GetSpriteIdByName("HolidayBundle0Icon");
  while (transport->Answer("/shop/bundle_panel/list", 200, bundles.dump())) engine.Step();
  engine.Step();
  PortableShopSectionBundleImageScript* block = page->shopSection.Get();
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->shopListItems.size(), 1u);
  EXPECT_TRUE(block->isShowing) << "the block shows once its bundle's picture is set";
  // Its row previews the bundle's contents in cells of the shop's drawings.
  {
    SCOPED_TRACE("the row's preview");
    PortableShopProductListItemScript* row = block->shopListItems[0].Get();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->shopBundleInfo, nullptr);
    startup_test::ExpectPreview(row->previewListScript.Get(), *row->shopBundleInfo);
  }
  EXPECT_TRUE(block->HasAnyBundlesShowing());
  EXPECT_TRUE(page->shopContent.Get()->activeSelf());
  EXPECT_FALSE(page->emptyShopDisplay.Get()->activeSelf());

  // A bundle opens its information panel, whose purchase goes to the store through the server.
  engine.RunFor(1);  // laid out
  EXPECT_PRESS(engine, block->shopListItems[0].Get()->button.Get());
  engine.RunFor(1);  // past its opening
  ShopBundleInfoPanel* info = PanelModel::FindOpenPanel<ShopBundleInfoPanel>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->product.itemID(), "HolidayBundle0");
  const int prevalidations = transport->Count("/purchase/prevalidate");
  EXPECT_PRESS(engine, info->buyButton.Get());
  engine.Step();
  EXPECT_EQ(transport->Count("/purchase/prevalidate"), prevalidations + 1);
  // Bought and validated: the page asks the server again how far the bundle's limit is reached.
  ASSERT_TRUE(transport->Answer("/purchase/prevalidate", 200, R"({"valid":true})"));
  engine.Step(2);
  const int lists = transport->Count("/shop/bundle_panel/list");
  const std::string product = ShopFormulas::ProductIdentifier(IAPItem::eventbundle0);
  int at = transport->Find("/purchase/validate");
  ASSERT_GE(at, 0);
  const Json sent = Json::parse(transport->pending[static_cast<size_t>(at)].request.body.value_or(""), nullptr, false);
  EXPECT_EQ(sent.value("item_id", std::string()), "HolidayBundle0") << "the bundle goes with the receipt";
  ASSERT_TRUE(transport->Answer(
      "/purchase/validate", 200,
      Json{{"purchase_valid", true}, {"transaction_id", "T1"}, {"product", product}}.dump()));
  engine.Step(2);
  EXPECT_EQ(transport->Count("/shop/bundle_panel/list"), lists + 1);
}

TEST_F(HolidayScreensWiringTest, AFinishedEventsResultShowsOnceAlsoAfterARestart) {
  Start("player-holiday-4");
  event = EventOf("Spring", "Prestige", -1);
  // Top 5% with 450: gold.
  event["previous_event"] = {{"holiday_event_id", "Winter"}, {"rank", 0.05}, {"holiday_currency", 450}};
  Fetch();
  SeasonCompletePanel* result = PanelModel::FindOpenPanel<SeasonCompletePanel>();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->positionInfo.PositionIndex, 3);
  EXPECT_NE(result->headerText.Get()->GetText().find("10%"), std::string::npos) << "gold's top percent";
  EXPECT_NE(result->mainText.Get()->GetText().find("Gold"), std::string::npos);
  for (size_t k = 0; k < result->bottomBadgeBonusTexts.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(result->bottomBadgeBonusTexts[k].Get()->gameObject()->activeSelf(), k == 2);
  }
  result->DestroyPanel(true);
  engine.Step();
  Fetch();
  EXPECT_EQ(PanelModel::FindOpenPanel<SeasonCompletePanel>(), nullptr) << "shown once";
  // The save has it that the result was seen, without waiting for the regular save.
  engine.RunFor(SaveModel::MIN_SAVE_INTERVAL + 1);
  std::optional<SaveDict<ISavableGlobal>> saved = SaveModel::GetSavableGlobalDict("HolidayEventModel", false);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->AsJson()["previous_event"]["holiday_event_id"], "Winter");

  // A new start reads it from there: the same finished event opens nothing again.
  ASSERT_TRUE(LoadRealScenes());
  ASSERT_EQ(HolidayEventModel::instance()->PreviousEventId, "Winter");
  Fetch();
  EXPECT_EQ(PanelModel::FindOpenPanel<SeasonCompletePanel>(), nullptr) << "not again after a restart";
  // The next finished event has its own result.
  event["previous_event"] = {{"holiday_event_id", "Spring0"}, {"rank", 0.4}, {"holiday_currency", 120}};
  Fetch();
  result = PanelModel::FindOpenPanel<SeasonCompletePanel>();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->positionInfo.PositionIndex, 1);
}

TEST_F(HolidayWiringTest, EveryTierOfTheShippedPathIsReadAndClaimedInItsScrollingList) {
  ASSERT_TRUE(LoadRealScenes());
  SignIn("player-holiday-5");
  ASSERT_TRUE(ShippedHolidayEvent::Start(HolidayEventType::Prestige, 100000));
  HolidayEventModel* model = HolidayEventModel::instance();
  ASSERT_EQ(model->rewardInfos.size(), 30u) << "the document's path";
  // All but the last three tiers collected: the next claim lies far down the path.
  for (size_t i = 0; i + 3 < model->rewardInfos.size(); ++i) model->rewardInfos[i].IsCollectedFree = true;
  HolidayEventRewardPanelScript* panel = PanelFactory::CreateHolidayEventRewardPanel();
  ASSERT_NE(panel, nullptr);
  engine.RunFor(1);  // past its opening
  ASSERT_EQ(panel->rows.size(), 30u);
  // Each track shows its reward's picture and amount, never the document's own text.
  for (const auto& slot : panel->rows) {
    for (const HolidayEventPathReward::Track& track : slot.Get()->tracks) {
      RewardListItem* item = track.reward.Get();
      EXPECT_EQ(item->rewardIcon.Get()->spriteName().rfind("icon", 0), 0u) << item->rewardIcon.Get()->spriteName();
      EXPECT_EQ(item->rewardCountText.Get()->GetText().find(':'), std::string::npos);
    }
  }
  const HolidayEventPathReward& first = *panel->rows[0].Get();
  EXPECT_TRUE(first.tracks[0].collectedIcon.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(first.tracks[0].collectButton.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(first.tracks[1].lockedIcon.Get()->gameObject()->activeSelf()) << "the pass's track waits for the pass";
  EXPECT_TRUE(first.tracks[1].buyButton.Get()->gameObject()->activeSelf());

  // Opened, the list shows the first tier left to claim; scrolled to the top, it clips that
  // row away and stops above the panel's buttons.
  platform::Button* claim = panel->rows[27].Get()->tracks[0].collectButton.Get();
  ASSERT_TRUE(claim->gameObject()->activeInHierarchy());
  EXPECT_TRUE(testing_support::Pressable(claim));
  panel->rowsList.Get()->SetVerticalNormalizedPosition(1);
  engine.Step();
  EXPECT_FALSE(testing_support::Pressable(claim));
  EXPECT_TRUE(testing_support::Pressable(panel->collectAllButton.Get()));
  // Back at the end, its button claims the tier.
  panel->rowsList.Get()->SetVerticalNormalizedPosition(0);
  engine.Step();
  const int claims = transport->Count("/holiday_event/claim_reward");
  EXPECT_PRESS(engine, claim);
  const int at = transport->Find("/holiday_event/claim_reward");
  ASSERT_EQ(transport->Count("/holiday_event/claim_reward"), claims + 1);
  const Json sent = Json::parse(transport->pending[static_cast<size_t>(at)].request.body.value_or(""), nullptr, false);
  EXPECT_EQ(sent.value("holiday_event_reward_index", -1), 27);
  ShippedHolidayEvent::End();
}

// The welcome-back screen offers the season pass under it while an event runs, and its press
// opens the pass; with no event running the offer is not there.
TEST_F(HolidayWiringTest, TheWelcomeBackScreenOffersTheSeasonPassWhileAnEventRuns) {
  ASSERT_TRUE(LoadRealScenes());
  SignIn("player-holiday-6");
  InactiveAdvancementInfo walk;
  walk.InitialStage = 20;
  walk.StageReached = 25;
  walk.TimeElapsed = 3600;
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running ? "an event runs" : "no event");
    if (running) ASSERT_TRUE(ShippedHolidayEvent::Start(HolidayEventType::Prestige, 100));
    WelcomeBackPanelScript* welcome = PanelFactory::CreateWelcomeBackPanel(walk, walk);
    ASSERT_NE(welcome, nullptr);
    engine.RunFor(1);  // past its opening
    platform::GameObject* banner = welcome->seasonPassBanner.Get();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->activeInHierarchy(), running);
    if (running) {
      auto* offer = banner->GetComponent<SeasonPassBannerScript>();
      ASSERT_NE(offer, nullptr);
      EXPECT_EQ(offer->seasonPassDec1.Get()->GetText(),
                LocalizationModel::GetLocalizedString("SEASON_PASS_BANNER_DESC1"));
      EXPECT_PRESS(engine, offer->seasonPassClickArea.Get());
      engine.RunFor(0.5);
      bool opened = false;
      for (const auto& p : PanelModel::allPanels()) {
        if (dynamic_cast<SeasonPassPanel*>(p.Get()) != nullptr) opened = true;
      }
      EXPECT_TRUE(opened);
    }
    for (const auto& p : std::vector(PanelModel::allPanels())) {
      if (PanelScript* panel = p.Get()) panel->DestroyPanel();
    }
    engine.Step();
  }
  ShippedHolidayEvent::End();
}

TEST_F(HolidayWiringTest, TheRecipeBookOpensOverTheMixingPageAndItsButtonClosesIt) {
  ASSERT_TRUE(LoadRealScenes());
  SignIn("player-holiday-6");
  ASSERT_TRUE(ShippedHolidayEvent::Start(HolidayEventType::Alchemy, 0));
  AlchemyEventModel* alchemy = AlchemyEventModel::instance();
  ASSERT_NE(alchemy, nullptr);
  alchemy->ParseSyncResponse(Json{{"total_ingredients", 14},
                                  {"ingredients", {{"0", {{"count", 2}}}, {"1", {{"count", 1}}}}},
                                  {"discovered_recipes", Json::object()}});
  AlchemyEventPanel* panel = PanelFactory::CreateAlchemyEventPanel();
  ASSERT_NE(panel, nullptr);
  engine.RunFor(1);  // past its opening
  AlchemyEventRecipeBookPanel* book = panel->recipePanel.Get();
  ASSERT_NE(book, nullptr);
  EXPECT_FALSE(book->gameObject()->activeSelf());

  EXPECT_PRESS(engine, panel->recipesBookButton.Get());
  EXPECT_TRUE(book->gameObject()->activeInHierarchy());
  EXPECT_FALSE(testing_support::Pressable(panel->craftButton.Get())) << "the book takes the mixing page's place";
  EXPECT_PRESS(engine, book->closeButton.Get());
  EXPECT_FALSE(book->gameObject()->activeSelf());
  EXPECT_FALSE(panel->markForDestroy) << "back on the mixing page";
  EXPECT_TRUE(testing_support::Pressable(panel->recipesBookButton.Get()));
  ShippedHolidayEvent::End();
}

TEST_F(HolidayWiringTest, APassOwnersCellsClaimTheirOwnTracksAndTheSuperCellOffersItsPass) {
  ASSERT_TRUE(LoadRealScenes());
  SignIn("player-holiday-7");
  ASSERT_TRUE(ShippedHolidayEvent::Start(HolidayEventType::Prestige, 15));
  HolidayEventModel* model = HolidayEventModel::instance();
  model->OwnsSeasonPass = true;
  model->PassType = SeasonPassType::SeasonPass;
  HolidayEventRewardPanelScript* panel = PanelFactory::CreateHolidayEventRewardPanel();
  ASSERT_NE(panel, nullptr);
  engine.RunFor(1);  // past its opening
  const HolidayEventPathReward& first = *panel->rows[0].Get();
  const HolidayEventPathReward& second = *panel->rows[1].Get();
  EXPECT_FALSE(second.tracks[0].collectButton.Get()->gameObject()->activeInHierarchy()) << "not reached";
  EXPECT_FALSE(second.tracks[1].buyButton.Get()->gameObject()->activeInHierarchy());
  EXPECT_FALSE(first.tracks[1].lockedIcon.Get()->gameObject()->activeSelf()) << "the pass is owned";
  EXPECT_TRUE(first.tracks[2].lockedIcon.Get()->gameObject()->activeSelf()) << "the super pass is not";
  // The bar reaches past the first marker, not the second.
  EXPECT_GT(panel->progress, 0.5f / 30);
  EXPECT_LT(panel->progress, 1.5f / 30);

  struct Case {
    const char* name;
    size_t cell;
    const char* track;
  };
  const Case cases[] = {{"free", 0, "Free"}, {"pass", 1, "SeasonPass"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = transport->Count("/holiday_event/claim_reward");
    EXPECT_PRESS(engine, first.tracks[c.cell].collectButton.Get());
    ASSERT_EQ(transport->Count("/holiday_event/claim_reward"), before + 1);
    const int at = transport->Find("/holiday_event/claim_reward");
    const Json sent =
        Json::parse(transport->pending[static_cast<size_t>(at)].request.body.value_or(""), nullptr, false);
    EXPECT_EQ(sent.value("holiday_event_reward_index", -1), 0);
    EXPECT_EQ(sent["reward_types"], Json::array({c.track})) << sent.dump();
    ASSERT_TRUE(transport->Answer("/holiday_event/claim_reward", 200, R"({"rewards":[]})"));
    engine.RunFor(1);
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* offer = dynamic_cast<SeasonPassPanel*>(handle.Get()); offer && !offer->markForDestroy) {
        offer->DestroyPanel(true);
      }
    }
    engine.RunFor(1);
  }
  EXPECT_TRUE(first.tracks[1].collectedIcon.Get()->gameObject()->activeSelf());
  EXPECT_PRESS(engine, first.tracks[2].buyButton.Get());
  engine.RunFor(1);
  EXPECT_NE(PanelModel::FindOpenPanel<SeasonPassPanel>(), nullptr) << "the super cell offers its pass";
  ShippedHolidayEvent::End();
}

TEST_F(HolidayWiringTest, TheBooksTabsRowsAndAchievementsAnswerPresses) {
  ASSERT_TRUE(LoadRealScenes());
  SignIn("player-holiday-8");
  ASSERT_TRUE(ShippedHolidayEvent::Start(HolidayEventType::Alchemy, 0));
  AlchemyEventModel* alchemy = AlchemyEventModel::instance();
  ASSERT_NE(alchemy, nullptr);
  alchemy->ParseSyncResponse(Json{{"total_ingredients", 14},
                                  {"ingredients", {{"0", {{"count", 2}}}, {"1", {{"count", 1}}}}},
                                  {"discovered_recipes", Json::object()}});
  alchemy->IsNewUnlock(AlchemyIngredientID::Ingredient1);
  alchemy->SyncAchievements(Json{{"achievements",
                                  {{"CraftCount", {{"progress", 3}, {"requirement", 3}, {"reward", 25}, {"tier", 1}}},
                                   {"RecipeCount", {{"progress", 1}, {"requirement", 5}, {"tier", 1}}}}}});
  AlchemyEventPanel* panel = PanelFactory::CreateAlchemyEventPanel();
  ASSERT_NE(panel, nullptr);
  engine.RunFor(1);  // past its opening
  EXPECT_PRESS(engine, panel->recipesBookButton.Get());
  AlchemyEventRecipeBookPanel* book = panel->recipePanel.Get();
  ASSERT_TRUE(book->visible);

  // The craft achievement is reached: its button collects it; the recipe one is under way.
  const AlchemyAchievementItem& craft = book->achievements[2];
  const AlchemyAchievementItem& recipes = book->achievements[1];
  EXPECT_FALSE(testing_support::Pressable(recipes.collectRewardButton.Get()));
  EXPECT_TRUE(recipes.inProgressContainer.Get()->activeSelf());
  EXPECT_PRESS(engine, craft.collectRewardButton.Get());
  ASSERT_EQ(transport->Count("/alchemy_event/achievements/collect"), 1);
  ASSERT_TRUE(transport->Answer("/alchemy_event/achievements/collect", 200,
                                R"({"achievements":{"CraftCount":{"progress":3,"requirement":10,"reward":50,"tier":2}}})"));
  engine.Step();
  EXPECT_FALSE(craft.collectButtonContainer.Get()->activeSelf()) << "the next tier is under way";
  EXPECT_FALSE(alchemy->HasUncollectedRewards());

  // The new ingredient's tab clears its mark and filters the list by it.
  ASSERT_GE(book->filterButtons.size(), 3u);
  const AlchemyEventIngredientFilterButton& tab = book->filterButtons[2];
  ASSERT_EQ(tab.ingredientID, AlchemyIngredientID::Ingredient1);
  EXPECT_TRUE(tab.newIconContainer.Get()->activeSelf());
  EXPECT_PRESS(engine, tab.clickArea.Get());
  EXPECT_FALSE(alchemy->ShowNewIcon(AlchemyIngredientID::Ingredient1));
  EXPECT_FALSE(tab.newIconContainer.Get()->activeSelf());
  EXPECT_EQ(book->currentSelection, AlchemyIngredientID::Ingredient1);
  EXPECT_TRUE(tab.selectedBorder.Get()->gameObject()->activeSelf());

  // Back to every recipe; the first row, held twice over, fills the mixing spots.
  EXPECT_PRESS(engine, book->filterButtons[0].clickArea.Get());
  EXPECT_EQ(book->currentSelection, AlchemyIngredientID::None);
  ASSERT_FALSE(book->rowViews.empty());
  ASSERT_NE(book->rows[0].recipe, nullptr);
  EXPECT_EQ(book->rows[0].recipe->ingredients[0], AlchemyIngredientID::Ingredient0);
  EXPECT_PRESS(engine, book->rowViews[0].recipeClickArea.Get());
  EXPECT_FALSE(book->visible);
  EXPECT_EQ(panel->mixSpots[0].IngredientID, book->rows[0].recipe->ingredients[0]);
  EXPECT_EQ(panel->mixSpots[1].IngredientID, book->rows[0].recipe->ingredients[1]);
  ShippedHolidayEvent::End();
}

// The pass offer a tier's claim or the banner opens: in its small frame, without the perks, once
// the player has reached the end of the reward path.
TEST_F(HolidayWiringTest, TheOfferAtTheEndOfThePathComesInItsSmallFrame) {
  ASSERT_TRUE(LoadRealScenes());
  SignIn("player-holiday-small");
  const struct {
    int collected;
    const char* layout;
    size_t perks;
  } cases[] = {{30, "SeasonPassPanel", 3}, {100000, "SeasonPassSmallPanel", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.collected);
    ASSERT_TRUE(ShippedHolidayEvent::Start(HolidayEventType::Prestige, c.collected));
    HolidayEventModel* model = HolidayEventModel::instance();
    ASSERT_NE(model, nullptr);
    model->CreateSeasonPassPanel(IAPItem::seasonpass);
    SeasonPassPanel* offer = PanelModel::FindOpenPanel<SeasonPassPanel>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->gameObject()->name(), c.layout);
    ASSERT_NE(offer->seasonPassInfoTab.Get(), nullptr);
    EXPECT_EQ(offer->seasonPassInfoTab->vipRewardList.size(), c.perks);
    engine.RunFor(0.5, 0.1);
    EXPECT_TRUE(testing_support::Pressable(offer->seasonPassInfoTab->buyButton.Get())) << "the buy button in the frame";
    offer->PerformClose();
    engine.RunFor(1.0, 0.1);
    ShippedHolidayEvent::End();
  }
}

}  // namespace
