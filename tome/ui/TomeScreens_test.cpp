// The tome's screens over the real models: the button's lock and badge, the panel's tabs and its
// close with research levels not yet applied, a summon chain whose next request fails, the
// research page's limits and the server's word after an apply, and the level-up-all summary.
#include "tome/ui/TomeScreens.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "data/LocalizationModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVConst.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/BonusSummaryPanelScript.h"
#include "presentation/MotionComponents.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "tome/TomeTestFixture.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/TooltipButton.h"
#include "ui/UiAudio.h"
#include "platform/ui/Button.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace {

using platform::GameObject;
using platform::Json;

// Fixture for the tests below: it puts the tome's screens on the base fixture's models, with an
// empty panel list, a PanelModel of its own and fixed summon prices. The screens keep some state
// in statics, such as the last tab and the summon amounts, so whatever SetUp overrides there would
// otherwise reach the next test. The two saved members are filled when the fixture is constructed,
// before SetUp runs, and TearDown writes them back.
class TomeScreensTest : public tome_test::TomeFixture {
 protected:
  // The base set-up comes first and the base tear-down last, so the models are there for as long
  // as the panels that read them.
  void SetUp() override {
    TomeFixture::SetUp();
    UiAudio::Get().playSound = [](const std::string&, const std::string&, float) {};
    // The list of panels is static. It is emptied before the new PanelModel is made, so that a
    // panel left from elsewhere cannot be taken for the front panel when a test asks for a dialog.
    PanelModel::allPanels().clear();
    panels = GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    // With 100 souls a card these amounts cost 100, 1000 and 3000 souls. The soul counts in the
    // tests below, such as 2999 against 3000, are chosen around these three prices.
    ServerVarsModel::summonAmounts = {1, 10, 30};
    ServerVarsModel::gorakCardSoulsCost = 100;
    // The selected tab is static and outlives the panel, which the reopening tests rely on. It is
    // set back here so that each test starts on the collection tab.
    GorakCardPanel::selectedTab = 0;
  }
  // Panels go before the PanelModel and before the base fixture's models. A handle in the list may
  // have nothing behind it, hence the check before its object is destroyed.
  void TearDown() override {
    for (const auto& panel : PanelModel::allPanels()) {
      if (PanelScript* p = panel.Get()) GameObject::DestroyImmediate(p->gameObject());
    }
    PanelModel::allPanels().clear();
    GameObject::DestroyImmediate(panels->gameObject());
    ServerVarsModel::summonAmounts = amounts_;
    ServerVarsModel::gorakCardSoulsCost = soulsCost_;
    audio_.Restore();
    TomeFixture::TearDown();
  }
  // Sets the balance through the server's two counters. With nothing spent, the collected total is
  // the balance, so a call states how many souls are held and not how many are added.
  void Souls(int held) {
    souls->LoadFromServer(Json{{"gorak_souls_collected", held}, {"gorak_souls_spent", 0}});
  }
  // The balance is received less spent. Passing equal numbers gives a balance of 0 with a history
  // behind it, which the test of points below the pending cost uses to take points away under
  // levels already chosen.
  void ResearchPoints(int received, int spent = 0) {
    Json counters = {{"research_points_received", received}, {"research_points_spent", spent}};
    PlayerModel::instance()->currencies().SyncGorakResearchPoints(&counters);
  }
  // Creates the tome and runs one engine step, so callers see it after its first frame. Tests that
  // tap its buttons wait half a second more for the opening to finish.
  GorakCardPanel* OpenTome() {
    GorakCardPanel* panel = PanelFactory::CreateGorakCardPanel();
    engine_.Step();
    return panel;
  }

  PanelModel* panels = nullptr;

 private:
  std::vector<int> amounts_ = ServerVarsModel::summonAmounts;
  int soulsCost_ = ServerVarsModel::gorakCardSoulsCost;
  // Restored in TearDown, which ends both the silent hook of SetUp and any hook a test puts in its
  // place, such as the one that counts taps on the plus.
  testing_support::HookSnapshot<UiAudio> audio_;
};

// Checks the button on its own, without a tome: first with the unlock stage out of reach, then
// unlocked, through each reason for the badge. While the button is locked the research points are
// already there, so the dark badge shows that the lock outranks them.
TEST_F(TomeScreensTest, TheButtonIsLockedUntilTheSoulsUnlockAndThenShowsWhatWaits) {
  GameObject* slot = GameObject::Create("TomeSlot");
  // Set before the button is created, so its first look at the stage already finds it locked.
  ServerVarsModel::gorakSoulsUnlockStage = 2000000000;
  GorakCardPanelButton* button = GorakCardPanelButton::Create(slot);
  ResearchPoints(3);
  engine_.Step();
  // Locked: the lock shows and nothing lights the badge, nor does a tap open the tome.
  EXPECT_TRUE(button->lockGroup.Get()->activeSelf());
  EXPECT_FALSE(button->IsNotificationShown());
  button->ButtonHandler();
  EXPECT_EQ(panelsOpened, 0);
  // Points and souls are varied one at a time. The soul threshold is the price of the largest
  // amount, 30 * 100 = 3000: at 2999 the summons of 1 and 10 could be paid, yet the badge stays
  // dark.
  struct Case {
    const char* name;
    int researchPoints;
    int souls;
    bool badge;
  } cases[] = {
      {"research points", 3, 0, true},
      {"nothing waits", 0, 2999, false},
      {"souls for the largest summon", 0, 3000, true},
  };
  ServerVarsModel::gorakSoulsUnlockStage = 1;
  // The stage is a plain static that announces no change, so the button is told to read it again.
  button->UpdateButton();
  EXPECT_FALSE(button->lockGroup.Get()->activeSelf());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResearchPoints(c.researchPoints);
    Souls(c.souls);
    EXPECT_EQ(button->IsNotificationShown(), c.badge);
  }
  // The last case left 3000 souls and no research points, and with those the badge was lit. With
  // the list of amounts empty there is no largest summon to pay for, and the same souls must no
  // longer light it.
  ServerVarsModel::summonAmounts.clear();
  button->UpdateNotification();
  EXPECT_FALSE(button->IsNotificationShown()) << "no summon amounts: souls never light it";
  // The button hangs under this slot and is no panel, so the loop over the panels in TearDown
  // would not reach it.
  GameObject::DestroyImmediate(slot);
}

// Follows two closes of the tome. The first has nothing pending, goes through and leaves the tab
// behind for the next opening. The second is held back by a pending research level and ends in a
// question, answered first with no and then with yes.
TEST_F(TomeScreensTest, TheTomeReopensOnItsLastTabAndAsksBeforeDroppingResearchLevels) {
  GorakCardPanel* panel = OpenTome();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->SelectedIndex(), GorakCardPanel::GORAK_COLLECTION_TAB);
  panel->SwitchTab(GorakCardPanel::GORAK_GACHA_TAB);
  panel->PerformClose();
  // The close is complete after a step. The assertion makes sure the next opening builds a new
  // panel, so that the tab it shows comes from the static and not from the old panel.
  engine_.Step();
  ASSERT_EQ(GorakCardPanel::OpenPanel(), nullptr);
  panel = OpenTome();
  EXPECT_EQ(panel->SelectedIndex(), GorakCardPanel::GORAK_GACHA_TAB);

  // A pending research level: closing switches to the research tab and asks.
  ResearchPoints(5);
  GorakResearchSubPanel* research = panel->ResearchSubPanel();
  // No node is selected here first: the press counts because the page already has a node selected
  // when the tome opens, and the five points pay for its level.
  research->OnIncrementLevelPressed();
  ASSERT_TRUE(research->HasUncommittedLevels());
  // The new mark tells the two outcomes apart. A close that goes through clears it, so it must
  // still be there after no and be gone after yes.
  cards->MarkCardAsNew(GorakCardId::Gorak0);
  panel->PerformClose();
  engine_.Step();
  EXPECT_EQ(GorakCardPanel::OpenPanel(), panel);
  EXPECT_EQ(panel->SelectedIndex(), GorakCardPanel::GORAK_RESEARCH_TAB);
  // The cast gives null if the front panel is something other than an alert, for instance the tome
  // itself, and the assertion then stops the test before the pointer is used.
  auto* ask = dynamic_cast<AlertPanelScript*>(panels->GetFrontPanel());
  ASSERT_NE(ask, nullptr);
  // No keeps the tome and its new marks; yes clears them and closes.
  ask->NoButtonHandler();
  engine_.Step();
  EXPECT_EQ(GorakCardPanel::OpenPanel(), panel);
  EXPECT_TRUE(cards->HasNewCards());
  // The level is still pending after no, so this close asks again. The first alert has been
  // answered, and the pointer has to be fetched anew from the front panel.
  panel->PerformClose();
  engine_.Step();
  ask = dynamic_cast<AlertPanelScript*>(panels->GetFrontPanel());
  ASSERT_NE(ask, nullptr);
  ask->YesButtonHandler();
  engine_.Step();
  EXPECT_EQ(GorakCardPanel::OpenPanel(), nullptr);
  EXPECT_FALSE(cards->HasNewCards());
}

// Runs an automatic, fast chain of summons whose first request is answered with cards and whose
// second gets a server error. The failure has to undo everything the chain holds: the automatic
// switch, the dark overlay, the blocked back key and the page's summoning flag.
TEST_F(TomeScreensTest, AFastChainWhoseSecondRequestFailsEndsTheChainAndReleasesThePage) {
  GorakCardPanel* panel = OpenTome();
  GorakGachaSubPanel* page = panel->GachaSubPanel();
  ASSERT_NE(page, nullptr);
  panel->SwitchTab(GorakCardPanel::GORAK_GACHA_TAB);
  engine_.Step();
  // Enough for exactly two summons of ten at 1000 souls each. The first reply reports 1000 spent,
  // so 1000 are left and the chain can afford the second request.
  Souls(2000);
  gacha->SetAutoSummon(true);
  gacha->SetFastSummon(true);
  // Counts the end signal to show that it belongs to the whole chain and not to each summon: still
  // 0 once the second request is out, and 1 after the failure.
  int ended = 0;
  platform::Connection end = gacha->SummonAnimationEndedDelegate.Connect([&ended] { ++ended; });
  page->TryPerformSummon(10);
  ASSERT_EQ(transport->requests.size(), 1u);
  Answer(200, R"({"num_summons": 10, "summon_level": 1, "gorak_souls_collected": 2000,
                  "gorak_souls_spent": 1000, "research_points_received": 10,
                  "research_points_spent": 0,
                  "gorak_card_rewards": [{"item_type": "gorak_card",
                                          "data": {"id": "Gorak0", "count": 10}}]})");
  // The first summon plays the cauldron's clip before the cards show; the chain then goes on by
  // itself, the page dimmed and the back key held.
  EXPECT_EQ(transport->requests.size(), 1u);
  // The chain sends its second request by itself once the first summon has played. The limit of
  // 600 makes a chain that stalls fail here instead of running on without end.
  ASSERT_TRUE(engine_.RunUntil([this] { return transport->requests.size() == 2u; }, 600));
  EXPECT_TRUE(cards->Find(GorakCardId::Gorak0)->IsDiscovered());
  EXPECT_TRUE(page->darkOverlay.Get()->activeSelf());
  EXPECT_FALSE(panel->isClosedByBackButton);
  EXPECT_EQ(ended, 0);
  Answer(500, R"({"error": "down"})");
  // These checks follow the error reply without an engine step, so the page must let go while it
  // handles the reply and not in a later frame.
  EXPECT_FALSE(gacha->IsAutoSummon);
  EXPECT_FALSE(page->darkOverlay.Get()->activeSelf());
  EXPECT_TRUE(panel->isClosedByBackButton);
  EXPECT_FALSE(page->summoning);
  EXPECT_EQ(ended, 1);
  // The page takes a new summon.
  page->TryPerformSummon(1);
  // Two requests came from the chain and the third is this one. Had the summoning flag or the
  // chain's state been left behind, the count would stay at 2.
  EXPECT_EQ(transport->requests.size(), 3u);
}

// Takes pending levels from the presses through the confirm dialog to the server. The levels stay
// on the page as offsets until an answer arrives, and here the server refuses and dictates other
// values, which must win over both the old state and the requested one.
TEST_F(TomeScreensTest, ResearchLevelsWaitOnThePageWithinTheirLimitsAndTheServerHasTheLastWord) {
  GorakCardPanel* panel = OpenTome();
  GorakResearchSubPanel* page = panel->ResearchSubPanel();
  ASSERT_NE(page, nullptr);
  const std::vector<const GorakResearchInfo*> roots =
      research->GetGorakResearchInfoWithoutRequirements();
  ASSERT_FALSE(roots.empty());
  const GorakResearchInfo* root = roots.front();
  ASSERT_FALSE(root->UnlocksResearchIDs.empty());
  // A node that needs the root. It serves to show that points alone do not open a node.
  const int dependant = *root->UnlocksResearchIDs.begin();
  // Pays for two levels of the root. The third press below must be ignored, leaving an offset of 2
  // and no points available.
  ResearchPoints(root->ResearchPointsPerLevel * 2);
  page->SetSelectedNode(dependant);
  EXPECT_TRUE(page->IsIncreaseLimitReached()) << "its prerequisites are not full";
  page->SetSelectedNode(root->ResearchID);
  page->OnIncrementLevelPressed();
  page->OnIncrementLevelPressed();
  page->OnIncrementLevelPressed();
  EXPECT_EQ(page->researchLevelOffsets[root->ResearchID], 2) << "the points pay for two";
  EXPECT_EQ(page->ResearchPointsAvailable(), 0);
  // The apply asks first: no keeps the levels pending and sends nothing, yes sends them.
  const size_t sentBefore = transport->requests.size();
  page->OnApplyButtonPressed();
  engine_.Step();
  auto* ask = dynamic_cast<AlertPanelScript*>(panels->GetFrontPanel());
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->titleString, "GORAK_RESEARCH_CONFIRM_APPLY_TITLE");
  EXPECT_EQ(ask->descString, "GORAK_RESEARCH_CONFIRM_APPLY_DESCR");
  ask->NoButtonHandler();
  engine_.Step();
  EXPECT_EQ(transport->requests.size(), sentBefore);
  EXPECT_TRUE(page->HasUncommittedLevels());
  page->OnApplyButtonPressed();
  engine_.Step();
  ask = dynamic_cast<AlertPanelScript*>(panels->GetFrontPanel());
  ASSERT_NE(ask, nullptr);
  ask->YesButtonHandler();
  engine_.Step();
  ASSERT_EQ(LastPath(), "/research_tree/set_tree");
  const Json sent = Json::parse(transport->requests.back().body.value_or("{}"));
  // The tree is sent as an object keyed by node ID, and since JSON keys are strings the ID has to
  // be turned into text to look it up.
  EXPECT_EQ(sent["research_tree"][std::to_string(root->ResearchID)], 2);
  // The server refuses and sends its tree and counters: they replace the page's levels.
  Answer(200, R"({"_error": {"http_code": 403, "message": "no",
                  "extra": {"research_tree": {")" + std::to_string(root->ResearchID) +
                  R"(": 1}, "research_points_received": 9, "research_points_spent": 1}}})");
  // The refusal arrives with HTTP status 200 and carries its 403 in the body, so the page must
  // read the body to notice it. The level 1 it dictates is neither the 0 before nor the 2 asked
  // for, and the points become 9 - 1 = 8, so both values can only have come from the reply.
  EXPECT_FALSE(page->HasUncommittedLevels());
  EXPECT_EQ(research->GetResearchLevel(root->ResearchID), 1);
  EXPECT_EQ(PlayerModel::instance()->currencies().gorakResearchPoints(), 8);
}

// Checks how the level-up-all result is grouped into rows, first on the data alone and then on the
// panel built from the same input. One card keeps its level and one entry is None, the two inputs
// that could spoil the totals.
TEST_F(TomeScreensTest, TheUpgradeSummaryCombinesTheListedCardsOfEachBonusType) {
  // Two cards of one type, a third of another; levels now 3, 2 and 4.
  std::vector<GorakCardId> ids;
  // The first card found fixes the bonus type, and the next one of the same type completes the
  // pair. The assertion after the loop stops the test if that type has just one card.
  for (const auto& [id, info] : cards->CardInfos) {
    if (ids.size() < 2 && (ids.empty() || info.bonusType == cards->Find(ids[0])->bonusType)) {
      ids.push_back(id);
    }
  }
  ASSERT_EQ(ids.size(), 2u);
  GorakCardId other = GorakCardId::None;
  for (const auto& [id, info] : cards->CardInfos) {
    if (info.bonusType != cards->Find(ids[0])->bonusType) {
      other = id;
      break;
    }
  }
  ASSERT_NE(other, GorakCardId::None);
  // The levels are written straight into the model, as Summarise takes the new levels from there
  // and the old ones from the map passed to it.
  cards->Find(ids[0])->level = 3;
  cards->Find(ids[1])->level = 2;
  cards->Find(other)->level = 4;
  // Against the levels above, the first card goes from 1 to 3, the second stays at 2 and the other
  // goes from 2 to 4.
  const std::map<GorakCardId, int> before = {{ids[0], 1}, {ids[1], 2}, {other, 2}};
  // The second card of the pair is listed last, after the card of the other type, and still has to
  // join the first row. Rows follow the first appearance of their type, and None adds neither a
  // row nor a card.
  const auto rows = GorakCardUpgradeSummaryPanel::Summarise(
      before, {ids[0], GorakCardId::None, other, ids[1]});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].cardIds, (std::vector<GorakCardId>{ids[0], ids[1]}));
  EXPECT_EQ(rows[1].cardIds, (std::vector<GorakCardId>{other}));
  const bool additive = BonusModel::instance()->IsBonusAdditive(rows[0].bonusType);
  // Bonus types differ in how cards add up. Amounts of 1.5 and 2, for example, give 3.5 for an
  // additive type and 3 for a multiplying one, so the expected value has to follow the type picked
  // above.
  auto combine = [additive](ZVDouble a, ZVDouble b) { return additive ? a + b : a * b; };
  // The unchanged card counts the same on both sides.
  EXPECT_DOUBLE_EQ(static_cast<double>(rows[0].oldValue),
                   static_cast<double>(combine(cards->GetBonusAmount(ids[0], 1),
                                               cards->GetBonusAmount(ids[1], 2))));
  EXPECT_DOUBLE_EQ(static_cast<double>(rows[0].newValue),
                   static_cast<double>(combine(cards->GetBonusAmount(ids[0], 3),
                                               cards->GetBonusAmount(ids[1], 2))));
  // The list of cards decides what is shown: old levels without a listed card give no rows.
  EXPECT_TRUE(GorakCardUpgradeSummaryPanel::Summarise(before, {}).empty());

  // The panel lays out a row a type, the figures of its cards in reply order above its text.
  GorakCardUpgradeSummaryPanel* panel = PanelFactory::CreateGorakCardUpgradeSummaryPanel(
      before, {ids[0], GorakCardId::None, other, ids[1]});
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->rowItems.size(), 2u);
  // Gathers the card IDs row by row from the icons on the panel, so a single comparison covers
  // both the grouping and the order within each row.
  std::vector<std::vector<GorakCardId>> shown;
  for (const auto& handle : panel->rowItems) {
    shown.emplace_back();
    for (const auto& icon : handle->icons) shown.back().push_back(icon->cardId);
    // The expected text is built with an empty card list, so it rests on the bonus type and the
    // two values of the row alone.
    EXPECT_EQ(handle->summaryBonusText->GetText(),
              GorakCardUpgradeSummaryPanel::RowText({handle->bonusType, {}, handle->oldVal, handle->newVal}));
  }
  EXPECT_EQ(shown, (std::vector<std::vector<GorakCardId>>{{ids[0], ids[1]}, {other}}));
  // Positions grow upwards, so a lower row has the smaller y. If the first row sits at 0 and is 1
  // high, the second must lie below -0.99, the 0.01 being slack for rounding.
  EXPECT_LT(panel->rowItems[1]->transform()->localPosition().y,
            panel->rowItems[0]->transform()->localPosition().y - panel->rowItems[0]->Height() + 0.01f)
      << "the second row starts below the first";
}

}  // namespace

namespace {

// Checks the summon chances twice: as numbers from Rates, with and without a boosted sub-type, and
// then as rows on the panel. After that the panel's list, its banner arrows and its level arrows
// are worked by taps and by direct calls.
TEST_F(TomeScreensTest, SummonRatesWithAndWithoutABannerShareTheRarityChance) {
  // The tests that tap through EXPECT_PRESS hold a touch screen for their whole body. Those that
  // call the handlers directly do without one.
  testing_support::TouchScreen screen(engine_);
  const int level = gacha->SummonLevel;
  const std::vector<std::string> banners = gacha->GetBannerIds();
  ASSERT_GE(banners.size(), 2u);
  // A banner that boosts a sub-type against one that boosts none ("Random").
  const GorakSummonBannerInfo* boosted = nullptr;
  // Keeps the last banner that boosts a sub-type, and any such banner would do. The assertion
  // after the loop covers the case that none does.
  for (const GorakSummonBannerInfo& info : gacha->AllGorakSummonBannerInfo) {
    if (info.BoostCardsOfType != "Random") boosted = &info;
  }
  ASSERT_NE(boosted, nullptr);
  for (const std::string& banner : {std::string("Random"), boosted->BannerId}) {
    SCOPED_TRACE(banner);
    const auto rates = GorakCardRateInfoPanel::Rates(level, banner);
    ASSERT_FALSE(rates.empty());
    float total = 0;
    for (const auto& rate : rates) {
      total += rate.chance;
      float shares = 0;
      // -1 marks a kind not seen in this rarity. One boosted and one plain share are kept, as the
      // cards of a kind within a rarity are taken to have equal shares. Without a boosting banner
      // each card counts as plain and the ratio is not checked.
      float plain = -1, boost = -1;
      for (const auto& [id, share] : rate.cards) {
        shares += share;
        const bool isBoosted = cards->Find(id)->cardSubType == boosted->BoostCardsOfType;
        (isBoosted && banner != "Random" ? boost : plain) = share;
      }
      EXPECT_NEAR(shares, rate.chance, 1e-5f) << "the cards share their rarity's chance";
      // A boost shifts shares within a rarity and leaves the rarity's chance alone. With a
      // multiplier of 2, one boosted and two plain cards in a rarity of 0.4 would get 0.2, 0.1 and
      // 0.1: the ratio is 2 and the sum is still 0.4.
      if (boost >= 0 && plain >= 0) {
        EXPECT_NEAR(boost / plain, ServerVarsModel::bannerBoostWeightMult, 1e-3f);
      }
    }
    EXPECT_NEAR(total, 1.0f, 1e-5f);
  }
  // The panel opens on an unknown banner with the first one and steps round the banners.
  GorakCardRateInfoPanel* panel = PanelFactory::CreateGorakCardRateInfoPanel("Moon");
  ASSERT_NE(panel, nullptr);
  // An unknown banner ID falls back to the first banner instead of leaving the panel without
  // rates.
  EXPECT_EQ(panel->bannerId, banners.front());
  // A row a rarity with a chance, from the highest down, each with its star, its name in its
  // colour and its chance; a tap on a row opens the cells of its cards, each its figure and its
  // share, and the rows under it move down within a clipped window that then scrolls.
  engine_.Step();
  engine_.RunFor(0.5);  // past the opening, as a player waits
  // Asked again with the level and banner the panel settled on, since the rates above were taken
  // for another banner.
  const auto rates = GorakCardRateInfoPanel::Rates(panel->summonLevel, panel->bannerId);
  const auto* scroll = panel->scrollListContent.Get()->GetComponentInParent<platform::ScrollView>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(scroll->clipViewport);
  const float window = scroll->viewport.Get()->sizeDelta.y;
  // The running height of the rows already passed. Each row must start at minus this value: three
  // closed rows of height 0.5 would sit at 0, -0.5 and -1.
  float above = 0;
  GorakCardRateListItem* first = nullptr;
  for (const auto& rate : rates) {
    SCOPED_TRACE(EnumName(rate.rarity));
    GorakCardRateListItem* row = panel->gorakCardRateListItemDict[rate.rarity].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->gameObject()->activeInHierarchy());
    EXPECT_NEAR(row->transform()->localPosition().y, -above, 1e-4f) << "under the rows above it";
    above += row->Height();
    EXPECT_EQ(row->rarityStarIcon.Get()->spriteName(), "Collection_Star_" + std::string(EnumName(rate.rarity)));
    EXPECT_NE(row->rarityText.Get()->GetText().find("<#"), std::string::npos) << "in its colour";
    char chance[16];
    // The chance is a fraction and is shown as a percentage with two decimals, so 0.125 reads
    // 12.50%. The cells of single cards further down use four decimals, as their shares are much
    // smaller.
    std::snprintf(chance, sizeof chance, "%.2f%%", static_cast<double>(rate.chance) * 100);
    EXPECT_EQ(row->rarityChanceText.Get()->GetText(), chance);
    EXPECT_FALSE(row->detailsParent.Get()->activeSelf());
    if (!first) first = row;
  }
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(panel->ratesContent.Get()->sizeDelta.y, above, 1e-4f);
  EXPECT_LE(above, window) << "closed rows fit the window";
  EXPECT_PRESS(engine_, first->headerButton.Get());
  ASSERT_TRUE(first->isExpanded);
  EXPECT_TRUE(first->detailsParent.Get()->activeInHierarchy());
  const auto& cells = rates.front().cards;
  ASSERT_EQ(first->gorakCardRateItems.size(), cells.size());
  for (const auto& [id, share] : cells) {
    const GorakCardRateItem* cell = first->gorakCardRateItems[id].Get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->gorakCardIcon.Get()->spriteName(), EnumName(id));
    char text[16];
    std::snprintf(text, sizeof text, "%.4f%%", static_cast<double>(share) * 100);
    EXPECT_EQ(cell->rarityChanceText.Get()->GetText(), text);
  }
  // The total above counted the first row closed, at header height, so that height is taken off
  // when its open height is added. Five rows of 0.5 make 2.5, and opening the first to 2 gives 2.5
  // + 2 - 0.5 = 4.
  EXPECT_NEAR(panel->ratesContent.Get()->sizeDelta.y, above + first->Height() - GorakCardRateListItem::kHeaderHeight,
              1e-4f);
  if (rates.size() > 1) {
    const GorakCardRateListItem* second = panel->gorakCardRateListItemDict[rates[1].rarity].Get();
    EXPECT_NEAR(second->transform()->localPosition().y, -first->Height(), 1e-4f) << "moved down under the block";
  }
  EXPECT_PRESS(engine_, first->headerButton.Get());
  EXPECT_FALSE(first->detailsParent.Get()->activeSelf()) << "a second tap closes it";
  panel->StepBanner(-1);
  // The banners form a ring: one step back from the first gives the last.
  EXPECT_EQ(panel->bannerId, banners.back());
  panel->StepLevel(-1000);
  // Levels do not wrap as banners do. A step far past the lower end stops at the lowest level.
  EXPECT_EQ(panel->summonLevel, panel->minLevel);
  // A tap on an arrow, which also repeats while held, steps once.
  engine_.Step();
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, panel->levelRightArrow.Get());
  // The minimum covers a table with a single level, where the arrow has nowhere to go and the
  // level must stay.
  EXPECT_EQ(panel->summonLevel, std::min(panel->minLevel + 1, panel->maxLevel));
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, panel->bannerRightArrow.Get());
  // The panel was still on the last banner, so one step to the right wraps round to the first.
  EXPECT_EQ(panel->bannerId, banners.front());
  // All-zero weights give no rates rather than a division by zero.
  gacha->AllLevelGorakCardRateInfo[level].weightDict.clear();
  EXPECT_TRUE(GorakCardRateInfoPanel::Rates(level, "Random").empty());
}

}  // namespace

namespace {

// Steps the card info panel along the collection's display order, checking both ends, and then
// checks that the statistics list exactly the bonus types the cards contribute to, before and
// after a first card is received.
TEST_F(TomeScreensTest, TheCardInfoStepsThroughTheCollectionAndTheStatsShowOnlyGivenBonuses) {
  testing_support::TouchScreen screen(engine_);
  GorakCardPanel* tome = OpenTome();
  ASSERT_NE(tome, nullptr);
  GorakCardCollectionSubpanel* page = tome->CollectionSubPanel();
  ASSERT_NE(page, nullptr);
  const std::vector<GorakCardListItem*> order = page->DisplayOrder();
  ASSERT_GE(order.size(), 2u);
  // The ID is kept apart from the list item because the same card is given to the player further
  // down.
  const GorakCardId first = order.front()->card;
  GorakCardInfoPanel* info = PanelFactory::CreateGorakCardInfoPanel(order.front());
  ASSERT_NE(info, nullptr);
  engine_.Step();
  EXPECT_FALSE(info->leftButton.Get()->interactable) << "the first card has no card before it";
  EXPECT_TRUE(info->rightButton.Get()->interactable);
  EXPECT_FALSE(info->levelUpButton.Get()->interactable) << "an undiscovered card cannot level";
  ASSERT_EQ(info->GetListItemAtOffset(1), order[1]);
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, info->rightButton.Get());
  EXPECT_EQ(info->card, order[1]->card);
  EXPECT_TRUE(info->leftButton.Get()->interactable);
  // The same panel is pointed at the last card without being opened again. Past the end there is
  // no item, and callers of GetListItemAtOffset get null for it.
  info->Init(order.back());
  EXPECT_EQ(info->GetListItemAtOffset(1), nullptr);

  // Only bonus types whose total the cards raise above 0 are listed.
  const std::vector<BonusType> before = GorakCardStatsPanel::ShownTypes();
  for (BonusType type : before) {
    EXPECT_GT(static_cast<double>(cards->BonusInfos.at(type).bonusTotal), 0);
  }
  cards->AddCard(first, 1);
  const std::vector<BonusType> shown = GorakCardStatsPanel::ShownTypes();
  EXPECT_NE(std::find(shown.begin(), shown.end(), cards->Find(first)->bonusType), shown.end());
  GorakCardStatsPanel* stats = PanelFactory::CreateGorakCardStatsPanel();
  ASSERT_NE(stats, nullptr);
  engine_.Step();
  // A row per shown type with a figure per card behind it, the rows' colours alternating.
  ASSERT_EQ(stats->rows.size(), shown.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    const GorakCardStatListItem* row = stats->rows[i].Get();
    EXPECT_EQ(row->bonusType, shown[i]);
    EXPECT_EQ(row->figures.size(), cards->BonusInfos.at(shown[i]).contributions.size());
    // The colours repeat in turn. With two of them, rows 0 and 2 share the first and row 1 has the
    // second.
    const platform::Color expected = row->backgroundColors[i % row->backgroundColors.size()];
    EXPECT_FLOAT_EQ(row->background.Get()->color.r, expected.r);
    // The text is the last child of the row, so it is drawn over the card figures and not hidden
    // by them.
    EXPECT_EQ(row->textParent.Get()->transform()->GetSiblingIndex(), row->transform()->childCount() - 1);
  }
}

}  // namespace

namespace {

// Goes through the three tabs' badges: research points light the research tab, souls for the
// largest summon light the summon tab, and a new card lights the collection. Each case must leave
// the other two dark.
TEST_F(TomeScreensTest, TheTabBadgesFollowTheResearchPointsTheSoulsAndTheNewCards) {
  GorakCardPanel* panel = OpenTome();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->tabNotifications.size(), 3u);
  // A badge that is missing counts as not shown, so a lost handle fails the comparison instead of
  // crashing the test.
  auto shown = [panel](int tab) {
    const GameObject* badge = panel->tabNotifications[static_cast<size_t>(tab)].Get();
    return badge && badge->activeSelf();
  };
  struct Case {
    const char* name;
    int researchPoints;
    int souls;
    bool collection, summon, research;
  } cases[] = {
      {"nothing waits", 0, 0, false, false, false},
      {"research points", 2, 0, false, false, true},
      {"souls for the largest summon", 0, 3000, false, true, false},
  };
  // Between setting the points and souls and reading the badges there is neither an engine step
  // nor an update call: the badges must follow the counters by themselves.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResearchPoints(c.researchPoints);
    Souls(c.souls);
    EXPECT_EQ(shown(GorakCardPanel::GORAK_COLLECTION_TAB), c.collection);
    EXPECT_EQ(shown(GorakCardPanel::GORAK_GACHA_TAB), c.summon);
    EXPECT_EQ(shown(GorakCardPanel::GORAK_RESEARCH_TAB), c.research);
  }
  // A new card lights the collection's badge until the tome clears the marks on closing.
  cards->AddCard(GorakCardId::Gorak2, 1);
  // Unlike the counters above, the new card is followed by an explicit update before its badge is
  // read.
  panel->UpdateTabNotifications();
  EXPECT_TRUE(shown(GorakCardPanel::GORAK_COLLECTION_TAB));
  panel->PerformClose();
  // Nothing is pending on the research page, so the close is not held back by a question, and the
  // marks are gone at once, without a step.
  EXPECT_FALSE(cards->HasNewCards());
}

}  // namespace

namespace {

// Gives None for a rarity without cards, so the caller can pass the result on without checking for
// an empty list.
GorakCardId FirstOfRarity(const GorakCardModel* cards, GorakCardRarity rarity) {
  const std::vector<const GorakCardInfo*> infos = cards->GetGorakCardInfosForRarity(rarity);
  return infos.empty() ? GorakCardId::None : infos.front()->gorakId;
}

// Puts three cards into different states, leaves the rest undiscovered, and checks each kind of
// slot and then the order. The levelled card is of the lowest rarity and the rare one is at level
// 1, so the order shows which of the two rules comes first.
TEST_F(TomeScreensTest, EachCardHasASlotShowingItsStateAndTheSlotsSortDiscoveredFirst) {
  GorakCardPanel* tome = OpenTome();
  ASSERT_NE(tome, nullptr);
  GorakCardCollectionSubpanel* page = tome->CollectionSubPanel();
  ASSERT_NE(page, nullptr);
  // Undiscovered cards have slots too, which is why the count is that of all cards in the model.
  EXPECT_EQ(page->listItems.size(), cards->CardInfos.size());
  const GorakCardId common = FirstOfRarity(cards, GorakCardRarity::Rarity0);
  const GorakCardId rare = FirstOfRarity(cards, GorakCardRarity::Rarity4);
  const GorakCardId levelled = cards->GetGorakCardInfosForRarity(GorakCardRarity::Rarity0).back()->gorakId;
  // The first and the last card of the lowest rarity. They differ as long as that rarity has at
  // least two cards, and the order checks below need two separate ones.
  ASSERT_NE(common, levelled);
  // A common and a top-rarity card at level 1, a second common at level 2 with copies to spare.
  cards->AddCard(common, 1);
  cards->AddCard(rare, 1);
  cards->ApplyCardDict(Json{{"gorak_id", EnumName(levelled)}, {"quantity_received", 500},
                            {"quantity_spent", 0}, {"level", 2}});
  // Takes the new mark off the levelled card so that its slot can show the level-up badge. The
  // slot is then refreshed by hand to pick up the change.
  cards->MarkCardAsSeen(levelled, true);
  page->UpdateGorakCard(levelled, false);
  // One step of 0.3 seconds, long enough for the delayed sort to run. Without it the display order
  // would still be the old one.
  engine_.Step(1, 0.3);

  struct Case {
    const char* name;
    GorakCardId card;
    bool bar, silhouette, badge, fresh;
    std::string sprite;
  };
  // Looked up after the cards were given out, so it is sure to be one the player still lacks. The
  // last one found is used.
  GorakCardId hidden = GorakCardId::None;
  for (const auto& [id, info] : cards->CardInfos) {
    if (!info.IsDiscovered()) hidden = id;
  }
  // The new icon and the badge are checked against each other: a freshly summoned card shows the
  // icon and no badge, and a seen one with spare copies shows the badge and no icon. An
  // undiscovered card shows neither, nor a progress bar.
  const Case cases[] = {
      {"a new card just summoned", common, true, false, false, true, std::string(EnumName(common))},
      {"a seen card whose copies pay its next level", levelled, true, false, true, false,
       std::string(EnumName(levelled))},
      {"an undiscovered card", hidden, false, true, false, false, std::string(EnumName(hidden)) + "Silhouette"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GorakCardListItem* row = page->ListItem(c.card);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->sliderGroup.Get()->activeSelf(), c.bar);
    ASSERT_NE(row->babyUi.Get(), nullptr);
    EXPECT_EQ(row->babyUi.Get()->IsSilhouette(), c.silhouette);
    EXPECT_EQ(row->notification.Get()->activeSelf(), c.badge);
    EXPECT_EQ(row->newIcon.Get()->activeSelf(), c.fresh);
    // The card's own figure, or its outline in black; the bar's star is the rarity's.
    const platform::Sprite* figure = row->babyUi.Get()->mainSprite.Get();
    EXPECT_EQ(figure->spriteName(), c.sprite);
    EXPECT_FLOAT_EQ(figure->color.r, c.silhouette ? 0.0f : 1.0f);
    if (c.bar) {
      EXPECT_EQ(row->sliderLevelSprite.Get()->spriteName(),
                "Collection_Star_" + std::string(EnumName(cards->Find(c.card)->rarity)));
    }
  }
  // Discovered first; the higher level first; at equal levels the higher rarity first.
  const std::vector<GorakCardListItem*> order = page->DisplayOrder();
  ASSERT_GE(order.size(), 4u);
  // Level comes before rarity: level 2 of the lowest rarity stands ahead of level 1 of the top
  // one. Rarity then decides between the two cards at level 1.
  EXPECT_EQ(order[0]->card, levelled);
  EXPECT_EQ(order[1]->card, rare);
  EXPECT_EQ(order[2]->card, common);
  EXPECT_FALSE(cards->Find(order[3]->card)->IsDiscovered());
  EXPECT_EQ(page->GetFirstGorakCard(), order[0]);
  EXPECT_TRUE(page->upgradeAllButton.Get()->interactable);
  EXPECT_TRUE(page->levelUpAllButtonNotification.Get()->activeSelf());
  EXPECT_EQ(page->levelUpAllButtonSprite.Get()->spriteName(), "Collection_LevelUpAll");
}

// Covers two things that interact in the collection: the rarity filter, which hides slots without
// removing them from the order, and the delayed sort, which must move hidden slots as well and
// start its wait again with each update.
TEST_F(TomeScreensTest, TheRarityFilterHidesOtherSlotsAndAnUpgradeResortsOnceAfterTheDelay) {
  testing_support::TouchScreen screen(engine_);
  GorakCardPanel* tome = OpenTome();
  ASSERT_NE(tome, nullptr);
  GorakCardCollectionSubpanel* page = tome->CollectionSubPanel();
  ASSERT_NE(page, nullptr);
  const GorakCardId common = FirstOfRarity(cards, GorakCardRarity::Rarity0);
  const GorakCardId epic = FirstOfRarity(cards, GorakCardRarity::Rarity2);
  // Taken before any filter is set, as the reference for the header, which must not change with
  // what the filter shows.
  const std::string header = page->progressText.Get()->GetText();
  struct Case {
    const char* name;
    GorakCardFilterType filter;
    GorakCardRarity onlyShown;
    const char* sprite;
  } cases[] = {
      {"one rarity", GorakCardFilterType::Rarity2, GorakCardRarity::Rarity2, "Collection_Star_Rarity2"},
      {"another rarity", GorakCardFilterType::Rarity0, GorakCardRarity::Rarity0, "Collection_Star_Rarity0"},
      {"all", GorakCardFilterType::All, GorakCardRarity::None, "Collection_All"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page->SetFilterType(c.filter);
    // The display order still contains the hidden slots, so it can be used to check both the shown
    // and the hidden ones. A rarity of None in the table stands for no filter.
    for (GorakCardListItem* row : page->DisplayOrder()) {
      const GorakCardRarity rarity = cards->Find(row->card)->rarity;
      EXPECT_EQ(row->gameObject()->activeSelf(), c.onlyShown == GorakCardRarity::None || rarity == c.onlyShown);
    }
    EXPECT_EQ(page->progressText.Get()->GetText(), header) << "the header counts every card";
    EXPECT_FALSE(page->IsFilterMenuShown());
    EXPECT_EQ(page->filterSprite.Get()->spriteName(), c.sprite);
  }
  // The filter's menu entries choose the filter too; the choice outlives the page.
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, page->filterButton.Get());
  EXPECT_TRUE(page->IsFilterMenuShown());
  ASSERT_EQ(page->filterItems.size(), 6u);
  engine_.RunFor(0.5);  // past the opening, as a player waits
  // The entries lie in the order of the filter's enum, so its value serves as the index of the
  // entry to tap.
  EXPECT_PRESS(engine_, page->filterItems[static_cast<size_t>(GorakCardFilterType::Rarity2)].Get()->button.Get());
  EXPECT_EQ(GorakCardCollectionSubpanel::filterType, GorakCardFilterType::Rarity2);
  EXPECT_FALSE(page->IsFilterMenuShown());

  // A common card received while the filter hides it stays hidden and moves up only once the
  // delay has passed.
  cards->AddCard(common, 1);
  GorakCardListItem* row = page->ListItem(common);
  EXPECT_FALSE(row->gameObject()->activeSelf());
  EXPECT_NE(page->DisplayOrder().front(), row);
  // From here on time is counted in small steps. After 0.1 seconds the first card has not moved.
  // The second card then arrives, and after another 0.15 the list is still unsorted although 0.25
  // have passed since the first. Only after a further 0.3 do both cards move together.
  engine_.Step(1, 0.1);
  EXPECT_NE(page->DisplayOrder().front(), row) << "the sort waits";
  cards->AddCard(epic, 1);
  engine_.Step(1, 0.15);
  EXPECT_NE(page->DisplayOrder().front()->card, epic) << "a later update restarts the wait";
  engine_.Step(3, 0.1);
  EXPECT_EQ(page->DisplayOrder().front()->card, epic);
  // Both cards are at level 1, so the higher rarity leads and the common card comes second, still
  // hidden by the filter but sorted all the same.
  EXPECT_EQ(page->DisplayOrder()[1], row);
  EXPECT_FALSE(row->gameObject()->activeSelf());
  // The info panel's arrows pass over the hidden slots.
  GorakCardInfoPanel* info = PanelFactory::CreateGorakCardInfoPanel(page->ListItem(epic));
  ASSERT_NE(info, nullptr);
  // The common card stands right behind this one but is hidden, so the step must pass over it and
  // land on another slot of the filtered rarity.
  GorakCardListItem* next = info->GetListItemAtOffset(1);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(cards->Find(next->card)->rarity, GorakCardRarity::Rarity2);
  EXPECT_EQ(info->GetListItemAtOffset(-1), nullptr);
  // The filter is static and would otherwise hide slots in whichever test opens the collection
  // next.
  GorakCardCollectionSubpanel::filterType = GorakCardFilterType::All;
}

// Uses a root node, one node that needs it and the path between them to check three separate
// looks: whether a node can be raised, how far it is filled, and whether the path shows pending
// progress. Nothing is committed, so the fills for committed levels stay empty.
TEST_F(TomeScreensTest, ResearchNodesLightWhenTheyCanBeRaisedAndPathsFillWithTheirPrerequisite) {
  testing_support::TouchScreen screen(engine_);
  GorakCardPanel* tome = OpenTome();
  ASSERT_NE(tome, nullptr);
  engine_.RunFor(0.5);  // past its opening
  // The tab is opened by a tap because the nodes are tapped later and have to be on the screen for
  // it.
  ASSERT_PRESS(engine_, tome->tabButtons[GorakCardPanel::GORAK_RESEARCH_TAB].Get());
  GorakResearchSubPanel* page = tome->ResearchSubPanel();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->nodes.size(), research->researchOrder.size());
  GorakTomeResearchNode* root = page->GetTutorialSelectionNode();
  ASSERT_NE(root, nullptr);
  const GorakResearchInfo* rootInfo = research->GetResearchInfo(root->ResearchID);
  ASSERT_NE(rootInfo, nullptr);
  ASSERT_FALSE(rootInfo->UnlocksResearchIDs.empty());
  const int childId = *rootInfo->UnlocksResearchIDs.begin();
  // What filling every prerequisite of the child costs.
  int prerequisitesCost = 0;
  // Sums the cost of filling the node's direct prerequisites. It covers the whole price as long as
  // those need nothing themselves.
  for (int need : research->GetResearchInfo(childId)->RequiredResearchID) {
    const GorakResearchInfo* info = research->GetResearchInfo(need);
    prerequisitesCost += info->ResearchPointsPerLevel * info->MaxLevel;
  }
  GorakTomeResearchNode* child = page->Node(childId);
  ASSERT_NE(child, nullptr);
  GorakTomeResearchPath* path = nullptr;
  // A path is known by the two nodes it joins, so the one wanted is found by comparing both ends.
  for (const auto& p : page->paths) {
    if (p.Get()->FromNodeID == root->ResearchID && p.Get()->ToNodeID == childId) path = p.Get();
  }
  ASSERT_NE(path, nullptr);
  const int childCost = research->GetResearchInfo(childId)->ResearchPointsPerLevel;

  // A tap on a node selects it.
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, root->selectionButton.Get());
  EXPECT_EQ(page->selectedResearchID, root->ResearchID);
  EXPECT_TRUE(root->IsSelected());
  EXPECT_FALSE(child->IsSelected());

  // The last two cases differ only in the points for the child. If two prerequisites of five
  // levels at 1 point cost 10 and the child costs 1, then 11 points leave 1 and the child can be
  // raised, while 10 leave 0 and it cannot, though its path is filled.
  struct Case {
    const char* name;
    int points;
    bool fillPrerequisites;
    int pendingOnRoot;
    bool rootEnabled, childEnabled, pendingPath;
    float rootPendingFill;
  } cases[] = {
      {"no points", 0, false, 0, false, false, false, 0},
      {"points for the root only", rootInfo->ResearchPointsPerLevel, false, 0, true, false, false, 0},
      {"the prerequisites filled with pending levels, points to spare", prerequisitesCost + childCost,
       true, rootInfo->MaxLevel, true, true, true, 1},
      {"the same without the points for the child", prerequisitesCost, true, rootInfo->MaxLevel, true,
       false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pending levels of the previous case are dropped before the new balance is set. They
    // would otherwise still hold points and count towards this case.
    page->OnRevertButtonPressed();
    ResearchPoints(c.points);
    if (c.fillPrerequisites) {
      for (int need : research->GetResearchInfo(childId)->RequiredResearchID) {
        page->SetSelectedNode(need);
        for (int i = 0; i < research->GetResearchInfo(need)->MaxLevel; ++i) page->OnIncrementLevelPressed();
      }
    }
    // Filling the prerequisites moved the selection. It returns to the root so that each case is
    // read with the same node selected.
    page->SetSelectedNode(root->ResearchID);
    EXPECT_EQ(root->enabledState, c.rootEnabled);
    EXPECT_EQ(child->enabledState, c.childEnabled);
    EXPECT_EQ(path->ShowsPendingFillPath(), c.pendingPath);
    EXPECT_FALSE(path->ShowsFillPath()) << "nothing is committed yet";
    EXPECT_FLOAT_EQ(root->pendingFill, c.rootPendingFill);
    EXPECT_FLOAT_EQ(root->fill, 0);
    // The text counts pending levels as if they were bought, so a root with nothing committed
    // still reads as full once its maximum is pending.
    EXPECT_EQ(root->levelString, std::to_string(c.pendingOnRoot) + "/" + std::to_string(rootInfo->MaxLevel));
    EXPECT_EQ(root->investPS.Get()->activeSelf(), c.pendingOnRoot > 0);
  }
}

}  // namespace

namespace {

// Checks the summon page's prices, which change from diamonds to souls button by button as the
// balance allows, and then its banner arrows, which must keep the page, the model, the cauldron
// picture and the bubbles on the same banner.
TEST_F(TomeScreensTest, TheSummonButtonsPriceInSoulsWhileTheyPayAndTheBannerArrowsStepTheBanners) {
  testing_support::TouchScreen screen(engine_);
  GorakCardPanel* tome = OpenTome();
  ASSERT_NE(tome, nullptr);
  engine_.RunFor(0.5);  // past its opening
  ASSERT_PRESS(engine_, tome->tabButtons[GorakCardPanel::GORAK_GACHA_TAB].Get());
  GorakGachaSubPanel* page = tome->GachaSubPanel();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->summonButtonPriceTexts.size(), 3u);
  // Each button is priced by itself. 100 souls pay the summon of 1 and not that of 30, so the
  // diamonds stay on view. 3000 pay any one of the summons, though not all three in turn, and the
  // diamonds disappear.
  struct Case {
    const char* name;
    int souls;
    bool firstInSouls, lastInSouls, diamondsShown;
  } cases[] = {
      {"no souls", 0, false, false, true},
      {"souls for the smallest summon", 100, true, false, true},
      {"souls for every summon", 3000, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Souls(c.souls);
    const std::string first = page->summonButtonPriceTexts.front().Get()->GetText();
    const std::string last = page->summonButtonPriceTexts.back().Get()->GetText();
    EXPECT_EQ(first.find("gorak_soul") != std::string::npos, c.firstInSouls) << first;
    EXPECT_EQ(last.find("gorak_soul") != std::string::npos, c.lastInSouls) << last;
    EXPECT_EQ(page->diamondCurrencyGroup.Get()->activeSelf(), c.diamondsShown);
    EXPECT_EQ(page->summonButtonTexts.back().Get()->GetText(), "x30");
  }
  EXPECT_FLOAT_EQ(page->levelSliderValue, gacha->GetPercentToNextLevel());
  // The arrows step through the banners both ways, wrapping, and the model keeps the choice.
  const std::vector<std::string> banners = gacha->GetBannerIds();
  ASSERT_GE(banners.size(), 2u);
  // The page may open on any banner, so the expected indexes are worked out from this one instead
  // of from 0.
  const int start = page->bannerIndex;
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, page->bannerButtonRight.Get());
  EXPECT_EQ(page->bannerIndex, (start + 1) % static_cast<int>(banners.size()));
  EXPECT_EQ(gacha->LastSelectedBannerId, page->selectedBanner);
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, page->bannerButtonLeft.Get());
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, page->bannerButtonLeft.Get());
  const int n = static_cast<int>(banners.size());
  // One step right and two left end one before the start. The number of banners is added so that
  // the remainder stays positive: from 0 with four banners it gives 3 and not -1.
  EXPECT_EQ(page->bannerIndex, (start - 1 + n) % n);
  EXPECT_EQ(page->selectedBanner, banners[static_cast<size_t>(page->bannerIndex)]);
  // The banner's picture is its boosted type's; only its own bubbles rise.
  EXPECT_EQ(page->bannerSprite.Get()->spriteName(),
            "Cauldron" + gacha->GetBannerInfo(page->selectedBanner)->BoostCardsOfType);
  ASSERT_EQ(page->bannerBubblesDict.size(), banners.size());
  for (const auto& [id, bubbles] : page->bannerBubblesDict) {
    SCOPED_TRACE(id);
    EXPECT_EQ(bubbles.Get()->isPlaying(), id == page->selectedBanner);
  }
}

// A tome closed on its summon page opens on it again with the cauldron scene in front of the
// panel, its banner taking a press as on the first opening.
TEST_F(TomeScreensTest, TheSummonPageReopenedShowsItsSceneInFrontAndItsBannerTakesAPress) {
  testing_support::TouchScreen screen(engine_);
  GorakCardPanel* tome = OpenTome();
  ASSERT_NE(tome, nullptr);
  engine_.RunFor(0.5);  // past its opening
  // The first visit goes through taps for both the tab and the close, so the second opening starts
  // from the state a player would leave behind.
  ASSERT_PRESS(engine_, tome->tabButtons[GorakCardPanel::GORAK_GACHA_TAB].Get());
  ASSERT_PRESS(engine_, tome->smallCloseButton.Get());
  engine_.RunFor(0.5);
  ASSERT_EQ(GorakCardPanel::OpenPanel(), nullptr);
  tome = OpenTome();
  ASSERT_NE(tome, nullptr);
  engine_.RunFor(0.5);
  GorakGachaSubPanel* page = tome->GachaSubPanel();
  // No tab is chosen after the second opening, so an active page shows that the remembered tab was
  // restored, and the focus check shows that the page was told so.
  ASSERT_TRUE(page && page->gameObject()->activeInHierarchy());
  EXPECT_TRUE(page->focused);
  const std::string before = page->selectedBanner;
  EXPECT_PRESS(engine_, page->bannerButton.Get());
  EXPECT_NE(page->selectedBanner, before) << "the banner's press steps to the next banner";
}

// Follows a summon from the request to the end of its animation for three sizes. The number of
// souls that fly depends on the size asked for, and the cards, the back key and the input must
// wait until the clip is over.
TEST_F(TomeScreensTest, ASummonSendsItsShareOfTheSoulsIntoTheCauldronAndTheCardsComeAfterItsClip) {
  GorakCardPanel* panel = OpenTome();
  GorakGachaSubPanel* page = panel->GachaSubPanel();
  ASSERT_NE(page, nullptr);
  panel->SwitchTab(GorakCardPanel::GORAK_GACHA_TAB);
  engine_.Step();
  ASSERT_EQ(page->souls.size(), 8u);
  // Of the eight souls a share of amount / 30 flies, rounded up: 1 gives 0.27 and so 1 soul, 10
  // gives 2.67 and so 3, and 30 gives all 8. Each case has a card of its own, as the card must
  // still be undiscovered while the clip plays.
  struct Case {
    const char* name;
    int amount;
    GorakCardId card;
    size_t flying;
  } cases[] = {
      {"the smallest summon sends one soul", 1, GorakCardId::Gorak0, 1},
      {"a third of the largest sends a third of the souls, rounded up", 10, GorakCardId::Gorak1, 3},
      {"the largest sends them all", 30, GorakCardId::Gorak2, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Souls(3000);
    page->TryPerformSummon(c.amount);
    // The reply names one summon and leaves the balance at 3000 in each case, so the number of
    // flying souls can only come from the amount that was asked for.
    const std::string reply = R"({"num_summons": 1, "summon_level": 1, "gorak_souls_collected": 3000,
        "gorak_souls_spent": 0, "research_points_received": 0, "research_points_spent": 0,
        "gorak_card_rewards": [{"item_type": "gorak_card", "data": {"id": ")" +
                              std::string(EnumName(c.card)) + R"(", "count": 1}}]})";
    Answer(200, reply);
    // The clip must have begun while the reply was handled, as no engine step has run since.
    ASSERT_TRUE(page->animator.Get()->IsSummoning());
    size_t flying = 0;
    for (const auto& soul : page->souls) flying += soul.Get()->IsFlying() ? 1 : 0;
    EXPECT_EQ(flying, c.flying);
    EXPECT_FALSE(panel->isClosedByBackButton) << "the back key waits for the clip";
    EXPECT_FALSE(cards->Find(c.card)->IsDiscovered()) << "the cards come out once the lid has dropped";
    ASSERT_TRUE(engine_.RunUntil([page] { return !page->summoning; }, 600));
    EXPECT_TRUE(cards->Find(c.card)->IsDiscovered());
    EXPECT_TRUE(panel->isClosedByBackButton);
    // -1 means that the page holds no input blocker. One left behind would keep the screen from
    // taking taps after the summon.
    EXPECT_EQ(page->inputBlockerId, -1);
    // The page is released before the souls have settled, so they are given another second to
    // return before they are checked.
    engine_.RunFor(1);
    for (const auto& soul : page->souls) EXPECT_FALSE(soul.Get()->IsFlying()) << "every soul is home again";
  }
}

// Covers the research page over time: the intro scroll with and without the skip, the plus held
// down until the points run out, and the selection rings, whose angle and fade are shared by all
// nodes through statics of the page.
TEST_F(TomeScreensTest, TheResearchTreeScrollsInOnceUnlessSkippedAndItsPlusRepeatsWhileHeldUpToItsLimit) {
  testing_support::TouchScreen screen(engine_);
  struct Case {
    const char* name;
    bool skip;
  } cases[] = {{"the intro plays", false}, {"the tutorial skips it", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GorakCardPanel* panel = OpenTome();
    GorakResearchSubPanel* page = panel->ResearchSubPanel();
    ASSERT_NE(page, nullptr);
    page->SetSkipIntroScroll(c.skip);
    panel->SwitchTab(GorakCardPanel::GORAK_RESEARCH_TAB);
    // Past the layout's first pass: the spacer collapses, or the view is at the selection.
    engine_.RunFor(0.15);
    EXPECT_EQ(page->IsIntroRunning(), !c.skip);
    EXPECT_EQ(page->scrollRaycaster, c.skip) << "taps on the tree wait for the intro";
    EXPECT_FLOAT_EQ(page->brickBG.Get()->transform()->localScale().x, 1);
    engine_.RunFor(1);
    EXPECT_FALSE(page->IsIntroRunning());
    EXPECT_TRUE(page->scrollRaycaster);
    EXPECT_FALSE(page->scrollInAnimRect.Get()->activeSelf());
    // No level is pending, so the tome closes without a question and the next case starts with a
    // new page.
    panel->PerformClose();
    engine_.Step();
  }

  // Held, the plus adds a level again and again until the points run out, then stops silently.
  ResearchPoints(3);
  GorakCardPanel* panel = OpenTome();
  GorakResearchSubPanel* page = panel->ResearchSubPanel();
  panel->SwitchTab(GorakCardPanel::GORAK_RESEARCH_TAB);
  engine_.RunFor(1);
  const GorakResearchInfo* root = research->GetGorakResearchInfoWithoutRequirements().front();
  // At 1 point a level the three points pay for exactly three levels. The maximum must lie above
  // 3, or it would be unclear whether the points or the maximum stopped the repeat.
  ASSERT_EQ(root->ResearchPointsPerLevel, 1);
  ASSERT_GT(root->MaxLevel, 3);
  page->SetSelectedNode(root->ResearchID);
  int taps = 0;
  // Set after the tome is open and the tab chosen, so that their sounds are not counted, and
  // limited to the one sound that the plus plays for a level added.
  UiAudio::Get().playSound = [&taps](const std::string& sound, const std::string&, float) {
    if (sound == "TapButton1") ++taps;
  };
  platform::Button* plus = page->incrementButton.Get();
  // Pressed and released through the button's events, because a tap would let go at once and never
  // reach the repeat.
  plus->onDown.Invoke();
  engine_.RunFor(2);
  plus->onUp.Invoke();
  EXPECT_EQ(page->researchLevelOffsets[root->ResearchID], 3);
  EXPECT_EQ(page->ResearchPointsAvailable(), 0);
  EXPECT_EQ(taps, 3) << "no sound once the limit is reached";
  // The button is disabled by the page itself once the limit is reached, even though the press was
  // still being held at that moment.
  EXPECT_FALSE(plus->interactable);
  // The minus takes them back one by one.
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, page->decrementButton.Get());
  EXPECT_EQ(page->researchLevelOffsets[root->ResearchID], 2);

  // The selected node's rings turn opposite ways with the page's shared angle and fade together.
  const GorakTomeResearchNode* node = page->Node(root->ResearchID);
  ASSERT_TRUE(node->IsSelected());
  // A few frames let the shared angle move off 0. At 0 the comparison of the two opposite turns
  // would prove nothing.
  engine_.Step(5);
  const float angle = GorakResearchSubPanel::SelectedResearchNodeSpinAngle;
  EXPECT_GT(angle, 0);
  EXPECT_FLOAT_EQ(node->selectionCircle1.Get()->transform()->localEulerAngles().z, angle);
  EXPECT_FLOAT_EQ(node->selectionCircle2.Get()->transform()->localEulerAngles().z, -angle);
  EXPECT_FLOAT_EQ(node->selectionCircle1.Get()->color.a, node->selectionCircle2.Get()->color.a);
  EXPECT_FLOAT_EQ(node->selectionCircle1.Get()->color.a,
                  GorakTomeResearchNode::FadeCurve(GorakResearchSubPanel::SelectedResearchNodeFadeTimeSync));
}

// The tree scrolls in a clipped view: the selected row comes to a third of the way up the view,
// as far as the tree reaches, from the top at the start of the glide.
TEST_F(TomeScreensTest, TheScrollCanvasBringsTheSelectedRowAThirdUpTheViewWithinTheTreesReach) {
  // Rows are spread until the tree is taller than its view, then three rows are scrolled to: one
  // at the top, one in the middle and one at the end. The wanted offset is cut to the range from 0
  // to the reach of the tree.
  GorakCardPanel* panel = OpenTome();
  GorakResearchSubPanel* page = panel->ResearchSubPanel();
  ASSERT_NE(page, nullptr);
  // The intro moves the same content, so it is skipped to leave the offset to the calls below.
  page->SetSkipIntroScroll(true);
  panel->SwitchTab(GorakCardPanel::GORAK_RESEARCH_TAB);
  engine_.RunFor(0.5);
  platform::ScrollView* view = page->scrollCanvas.Get();
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->viewport.Get()->GetComponent<platform::Mask>(), nullptr) << "the view clips the tree";
  EXPECT_EQ(view->content.Get()->gameObject(), page->contentHolder.Get());
  ASSERT_GE(page->researchRows.size(), 4u);
  // Rows far apart make a tree taller than the view.
  page->rowHeight = 1.2f;
  page->LayOutRows(0);
  const size_t rows = page->researchRows.size();
  const float viewTop = view->viewport.Get()->GetWorldCorners()[1].y;
  const float viewBottom = view->viewport.Get()->GetWorldCorners()[0].y;
  // The furthest the content can move up: its height less that of the view. Were it not above 0,
  // each offset would be cut to 0 and the cases would not differ.
  const float reach = page->ContentRect()->sizeDelta.y - page->viewHeight;
  ASSERT_GT(reach, 0);
  // Turns a row into the first node found in it, because scrolling works on the selected node and
  // not on a row number.
  auto nodeOfRow = [page](size_t r) {
    return page->researchRows[r].Get()->GetComponentInChildren<GorakTomeResearchNode>();
  };
  struct Case {
    const char* name;
    size_t row;
    // For the middle row the content moves by the row's distance from the top less two thirds of
    // the view, which puts the row a third above the bottom. With a view height of 3, row 4 lies
    // 4.8 plus the margin down, and the offset is that less 2.
    float offset;  // how far the content moved up
  } cases[] = {
      {"the top row leaves the view at the top", 0, 0},
      {"a middle row comes a third of the way up", 4,
       GorakResearchSubPanel::kTreeTopMargin + 4 * 1.2f - page->viewHeight * 2 / 3},
      {"the last row as far as the tree reaches", rows - 1, reach},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GorakTomeResearchNode* node = nodeOfRow(c.row);
    ASSERT_NE(node, nullptr);
    page->SetSelectedNode(node->ResearchID);
    page->ScrollToSelectedNode(0.5f);
    // The argument is the progress of the glide from the top: 0.5 gives half the offset and 1
    // gives all of it.
    EXPECT_NEAR(page->ContentRect()->anchoredPosition.y, c.offset / 2, 1e-4f) << "half way at half";
    page->ScrollToSelectedNode(1);
    EXPECT_NEAR(page->ContentRect()->anchoredPosition.y, c.offset, 1e-4f);
    // The scroll view may pull content that is out of bounds back by itself. If the offset went
    // past the tree's reach, it would have changed after these steps.
    engine_.Step(3);
    EXPECT_NEAR(page->ContentRect()->anchoredPosition.y, c.offset, 1e-3f) << "the view keeps it in bounds";
    const float y = node->transform()->position().y;
    EXPECT_LT(y, viewTop);
    EXPECT_GT(y, viewBottom);
  }
  page->SetSelectedNode(nodeOfRow(4)->ResearchID);
  page->ScrollToSelectedNode(1);
  // Measured in world positions this time, independent of the offset formula used in the table.
  EXPECT_NEAR(nodeOfRow(4)->transform()->position().y - viewBottom, (viewTop - viewBottom) / 3, 1e-3f);
}

}  // namespace

namespace {

// The selected node's texts, the help tooltip and the looks of plus and minus, through a root
// and the node that needs it: locked, short of points, affordable, pending, committed, full.
TEST_F(TomeScreensTest, TheSelectedNodeTellsItsBonusItsNextLevelAndWhyItCannotBeRaised) {
  // Walks a root and a node that needs it through the states the details panel can tell apart. For
  // each it checks the tooltip's reason, the looks of plus and minus, the colour in the bonus name
  // and whether a next level is announced.
  GorakCardPanel* panel = OpenTome();
  GorakResearchSubPanel* page = panel->ResearchSubPanel();
  ASSERT_NE(page, nullptr);
  const std::vector<const GorakResearchInfo*> roots = research->GetGorakResearchInfoWithoutRequirements();
  ASSERT_FALSE(roots.empty());
  const GorakResearchInfo* root = roots.front();
  ASSERT_FALSE(root->UnlocksResearchIDs.empty());
  ASSERT_GE(root->MaxLevel, 2);
  const int dependant = *root->UnlocksResearchIDs.begin();
  const int cost = root->ResearchPointsPerLevel;
  const std::string rootId = std::to_string(root->ResearchID);
  const std::string levelText =
      LocalizationModel::GetLocalizedStringFormat("LEVEL", "1/" + std::to_string(root->MaxLevel));
  enum class Tip { Hidden, NeedPrevious, NeedPoints };
  // A committed level of -1 stands for the root's maximum, which is known only at run time. The
  // tip says why the plus is unusable and is hidden in two different situations: the level can be
  // bought, or there is none left to buy.
  struct Case {
    const char* name;
    int selected;       // the root unless the dependant
    int committed;      // the root's committed level (-1: its maximum)
    int points;
    int increments;     // pressed on the root first
    Tip tip;
    bool plusUsable, minusUsable;
    const char* nameHas;  // in the bonus name; empty: the bare bonus name
    bool nextLevelShown;
  };
  const Case cases[] = {
      {"the dependant of an empty root", dependant, 0, 0, 0, Tip::NeedPrevious, false, false, "", true},
      {"the root without points", root->ResearchID, 0, 0, 0, Tip::NeedPoints, false, false, "", true},
      {"the root with the points of a level", root->ResearchID, 0, cost, 0, Tip::Hidden, true, false, "", true},
      {"a pending level, in white", root->ResearchID, 0, cost, 1, Tip::NeedPoints, false, true, "<#FFFFFF>", true},
      {"a committed level, in the research blue", root->ResearchID, 1, 0, 0, Tip::NeedPoints, false, false,
       "<color=#02F3FF>", true},
      {"a full root needs nothing more", root->ResearchID, -1, 0, 0, Tip::Hidden, false, false, "<color=#02F3FF>",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pending levels go first, then the committed ones and the points are set, so that no case
    // builds on the offsets of the one before.
    page->OnRevertButtonPressed();
    research->SetResearchLevelsFromResponseDict(
        Json{{rootId, c.committed < 0 ? root->MaxLevel : c.committed}});
    ResearchPoints(c.points);
    // The presses act on the selected node, so the root is selected for them and the node of the
    // case afterwards.
    page->SetSelectedNode(root->ResearchID);
    for (int i = 0; i < c.increments; ++i) page->OnIncrementLevelPressed();
    page->SetSelectedNode(c.selected);
    const GorakResearchInfo* info = research->GetResearchInfo(c.selected);
    EXPECT_EQ(page->helpToolTipButton.Get()->activeSelf(), c.tip != Tip::Hidden);
    const std::string tip = page->helpToolTip.Get()->descLoc;
    // The button and the reason are checked apart: while the button is hidden, the text behind it
    // is not looked at.
    switch (c.tip) {
      case Tip::NeedPrevious: EXPECT_EQ(tip, "GORAK_RESEARCH_TOOLTIP_NEED_UPGRADE_PREV_NODE"); break;
      case Tip::NeedPoints: EXPECT_EQ(tip, "GORAK_RESEARCH_TOOLTIP_NOT_ENOUGH_POINTS_FOR_UPGRADE"); break;
      case Tip::Hidden: break;
    }
    EXPECT_EQ(page->helpToolTip.Get()->titleLoc, "HELP");
    EXPECT_EQ(page->incrementButtonLook, c.plusUsable ? "buttonGrayEnabled" : "buttonLightGrayDisabled");
    EXPECT_EQ(page->incrementButton.Get()->interactable, c.plusUsable);
    EXPECT_EQ(page->decrementButtonLook, c.minusUsable ? "buttonGrayEnabled" : "buttonLightGrayDisabled");
    EXPECT_EQ(page->decrementButtonText.Get()->label()->color,
              c.minusUsable ? platform::Color::White() : ZVConst::COLOR_ALPHA_50);
    const std::string name = page->selectionBonusName.Get()->GetText();
    // A node without levels shows the plain name. With a level, the name carries a colour tag that
    // sets pending levels apart from committed ones.
    if (*c.nameHas == '\0') {
      EXPECT_EQ(name, LocalizationModel::GetLocalizedString("BONUS_" + std::string(EnumName(info->bonusType))));
    } else {
      EXPECT_NE(name.find(c.nameHas), std::string::npos) << name;
    }
    const std::string next = page->selectionBonusAmount.Get()->GetText();
    // The arrow leads from the current amount to the next. At the maximum there is no next level,
    // and the whole text must be empty, not merely without its arrow.
    EXPECT_EQ(next.find("<sprite name=whitearrow>") != std::string::npos, c.nextLevelShown) << next;
    EXPECT_EQ(next.empty(), !c.nextLevelShown);
    EXPECT_EQ(page->selectionBonusInfo.Get()->GetText(), BonusModel::instance()->GetBonusDescDisplayString(info->bonusType));
    EXPECT_NE(page->applyResearchPointsInfoText.Get()->GetText().find("<sprite name=gorak_research>"), std::string::npos);
    // One pending level and one committed level must read the same here, because the level shown
    // is the sum of both.
    if (c.selected == root->ResearchID && (c.increments == 1 || c.committed == 1)) {
      EXPECT_EQ(page->selectionLevelText.Get()->GetText(), levelText);
    }
  }
  // Nothing selected: plus and minus are unusable and the texts keep what they showed.
  const std::string kept = page->selectionBonusName.Get()->GetText();
  // -1 is no node. The page has to disable its buttons for it and leave the texts alone, since
  // there is no node to fill them from.
  page->SetSelectedNode(-1);
  EXPECT_EQ(page->incrementButtonLook, "buttonLightGrayDisabled");
  EXPECT_EQ(page->decrementButtonLook, "buttonLightGrayDisabled");
  EXPECT_FALSE(page->helpToolTipButton.Get()->activeSelf());
  EXPECT_EQ(page->selectionBonusName.Get()->GetText(), kept);
}

// A node's limit is told without selecting it, as its selection would tell it: every node of the
// order and unknown ids, without points, with a level's worth, with plenty, with the root full
// of pending levels and while an apply waits.
TEST_F(TomeScreensTest, ANodesIncreaseLimitIsToldWithoutSelectingIt) {
  // Compares two ways to the same answer: IsIncreaseLimitReachedFor with an ID, and
  // IsIncreaseLimitReached for the selected node. They have to agree for each node and also for
  // IDs outside the tree.
  GorakCardPanel* panel = OpenTome();
  GorakResearchSubPanel* page = panel->ResearchSubPanel();
  ASSERT_NE(page, nullptr);
  const std::vector<const GorakResearchInfo*> roots = research->GetGorakResearchInfoWithoutRequirements();
  ASSERT_FALSE(roots.empty());
  const GorakResearchInfo* root = roots.front();
  std::vector<int> ids = research->researchOrder;
  ASSERT_FALSE(ids.empty());
  // Two IDs without a node behind them: the value for nothing selected and one too large to be in
  // the tree. Both must be answered without a crash.
  ids.push_back(-1);
  ids.push_back(987654);
  struct Case {
    const char* name;
    int points;
    bool fillRoot;  // the root raised to its maximum with pending levels
    bool applying;
  };
  const Case cases[] = {
      {"no points", 0, false, false},
      {"the points of a root level", root->ResearchPointsPerLevel, false, false},
      {"plenty of points", 1000000, false, false},
      {"the root full with pending levels", 1000000, true, false},
      {"an apply waiting", 1000000, false, true},
  };
  int raisable = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page->OnRevertButtonPressed();
    ResearchPoints(c.points);
    if (c.fillRoot) {
      page->SetSelectedNode(root->ResearchID);
      for (int i = 0; i < root->MaxLevel; ++i) page->OnIncrementLevelPressed();
    }
    // Set directly, as if a request were on its way, so that no dialog and no reply are needed.
    page->isApplying = c.applying;
    for (int id : ids) {
      SCOPED_TRACE(id);
      // Asked before the node is selected. Afterwards the call could give the right answer simply
      // by reading the current selection.
      const bool told = page->IsIncreaseLimitReachedFor(id);
      page->SetSelectedNode(id);
      EXPECT_EQ(told, page->IsIncreaseLimitReached());
      // Two functions that both said yes each time would agree as well. This count shows that some
      // nodes could in fact be raised, so the comparison covers both answers.
      raisable += told ? 0 : 1;
    }
    // Cleared before the next revert and presses, so that the waiting apply touches no other case.
    page->isApplying = false;
  }
  EXPECT_GT(raisable, 0) << "some cases raise a node";
}

// The page after one selection shows what it shows after selecting each node of the order up
// to the same one: the highlights, the nodes, the texts, the tooltip and the buttons.
TEST_F(TomeScreensTest, OneSelectionShowsWhatSelectingTheNodesBeforeItToo) {
  // Guards against a selection that updates only part of the page. The page's visible state is
  // written into one string after a walk through the nodes and again after a single selection, and
  // the two must match.
  GorakCardPanel* panel = OpenTome();
  GorakResearchSubPanel* page = panel->ResearchSubPanel();
  ASSERT_NE(page, nullptr);
  const std::vector<int>& order = research->researchOrder;
  ASSERT_GE(order.size(), 3u);
  // Joins whatever a selection can change: per node the highlight, levels, fills and ring, then
  // the texts, the tooltip and the buttons. Something that is not added to the string is not
  // checked by this test.
  const auto shown = [page] {
    std::string out = std::to_string(page->selectedResearchID);
    for (const auto& [id, handle] : page->nodes) {
      const GorakTomeResearchNode* node = handle.Get();
      if (!node) continue;
      const platform::Sprite* ring = node->selectionCircle1.Get();
      out += "|" + std::to_string(id) + ":" + std::to_string(node->IsSelected()) +
             std::to_string(node->enabledState) + node->iconName + node->levelString +
             std::to_string(node->fill) + std::to_string(node->pendingFill) +
             std::to_string(node->investPS.Get()->activeSelf()) +
             (ring ? std::to_string(ring->color.a) : std::string());
    }
    for (const platform::Handle<RichTextLabel>* text :
         {&page->selectionBonusName, &page->selectionBonusAmount, &page->selectionBonusInfo,
          &page->selectionLevelText, &page->applyResearchPointsInfoText, &page->researchCurrencyText}) {
      out += "|" + text->Get()->GetText();
    }
    out += "|" + page->helpToolTip.Get()->titleLoc + page->helpToolTip.Get()->descLoc +
           std::to_string(page->helpToolTipButton.Get()->activeSelf()) + page->incrementButtonLook +
           page->decrementButtonLook + std::to_string(page->incrementButton.Get()->interactable) +
           std::to_string(page->decrementButton.Get()->interactable);
    return out;
  };
  // None, one level's worth for the first node, and plenty: balances at which different nodes can
  // be raised, so the buttons and tooltips vary between the cases.
  const int points[] = {0, research->GetResearchInfo(order.front())->ResearchPointsPerLevel, 1000000};
  const size_t targets[] = {0, order.size() / 2, order.size() - 1};
  for (int held : points) {
    for (size_t target : targets) {
      SCOPED_TRACE("points " + std::to_string(held) + ", up to node " + std::to_string(target));
      page->OnRevertButtonPressed();
      ResearchPoints(held);
      // Both ways start from the second node, so the first selection of the walk is a real change
      // even when it goes to the first node.
      page->SetSelectedNode(order[1]);
      for (size_t i = 0; i <= target; ++i) page->SetSelectedNode(order[i]);
      // The string is a copy, so it keeps the state after the walk while the page is changed again
      // below.
      const std::string walked = shown();
      page->SetSelectedNode(order[1]);
      page->SetSelectedNode(order[target]);
      EXPECT_EQ(shown(), walked);
    }
  }
}

// Opens the research statistics from the page's button, with no research and with one committed
// level. The summary must have one row for each contribution the model reports, and none at all
// without research.
TEST_F(TomeScreensTest, TheResearchStatisticsListWhatTheCommittedResearchAdds) {
  testing_support::TouchScreen screen(engine_);
  GorakCardPanel* panel = OpenTome();
  engine_.RunFor(0.5);  // past its opening
  ASSERT_PRESS(engine_, panel->tabButtons[GorakCardPanel::GORAK_RESEARCH_TAB].Get());
  GorakResearchSubPanel* page = panel->ResearchSubPanel();
  ASSERT_NE(page, nullptr);
  const std::vector<const GorakResearchInfo*> roots = research->GetGorakResearchInfoWithoutRequirements();
  ASSERT_FALSE(roots.empty());
  struct Case {
    const char* name;
    int level;
  } cases[] = {{"no research", 0}, {"a level on the first root", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The level is committed in the model and not left pending on the page, because the summary
    // lists committed research.
    research->SetResearchLevelsFromResponseDict(Json{{std::to_string(roots.front()->ResearchID), c.level}});
    engine_.RunFor(0.5);  // past the opening, as a player waits
    EXPECT_PRESS(engine_, page->researchStatsButton.Get());
    engine_.Step();
    auto* summary = dynamic_cast<BonusSummaryPanelScript*>(panels->GetFrontPanel());
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->titleString, "GORAK_SOULS_RESEARCH_SUMMARY_TITLE");
    EXPECT_EQ(summary->descString, "GORAK_SOULS_RESEARCH_SUMMARY_DESCR");
    EXPECT_EQ(summary->rows.size(), research->GetBonusContributions().size());
    EXPECT_EQ(summary->rows.empty(), c.level == 0);
    // The summary lies in front of the tome and would take the next tap, so it is removed before
    // the second case presses the button again.
    summary->DestroyPanel(true);
    engine_.Step();
  }
}

// The switches keep their labels; an "on" group shows while each is on, and the automatic one's
// icon turns only while on, from upright and back to upright.
TEST_F(TomeScreensTest, TheSummonSwitchesLightWhileOnAndTheAutomaticIconSpinsFromUpright) {
  // Works the two summon switches by tap and once through the model. The page must show the
  // model's state either way, each switch must leave the other alone, and the icon must stop in
  // its resting position.
  testing_support::TouchScreen screen(engine_);
  GorakCardPanel* tome = OpenTome();
  tome->SwitchTab(GorakCardPanel::GORAK_GACHA_TAB);
  engine_.RunFor(0.5);  // past its opening
  GorakGachaSubPanel* page = tome->GachaSubPanel();
  ASSERT_NE(page, nullptr);
  AutoRotate* spin = page->autoSummonButtonRotation.Get();
  ASSERT_NE(spin, nullptr);
  EXPECT_FALSE(page->autoSummonActiveGroup.Get()->activeSelf());
  EXPECT_FALSE(page->fastSummonActiveGroup.Get()->activeSelf());
  EXPECT_FALSE(spin->enabled());
  EXPECT_PRESS(engine_, page->autoButton.Get());
  EXPECT_TRUE(gacha->IsAutoSummon);
  EXPECT_TRUE(page->autoSummonActiveGroup.Get()->activeSelf());
  EXPECT_EQ(page->autoText.Get()->GetText(), LocalizationModel::GetLocalizedString("AUTO_SUMMON"));
  EXPECT_TRUE(spin->enabled());
  // Ten frames at a sixtieth of a second, enough for the icon to have turned visibly away from
  // upright.
  engine_.Step(10, 1.0 / 60);
  EXPECT_NE(spin->transform()->localEulerAngles().z, 0.0f) << "turning while on";
  EXPECT_PRESS(engine_, page->fastButton.Get());
  EXPECT_TRUE(page->fastSummonActiveGroup.Get()->activeSelf());
  EXPECT_EQ(page->fastText.Get()->GetText(), LocalizationModel::GetLocalizedString("FAST_SUMMON"));
  EXPECT_TRUE(spin->enabled()) << "the fast switch leaves the spin alone";
  // Switched off elsewhere (the model), the icon stops upright.
  gacha->SetAutoSummon(false);
  // Read straight after the call to the model, without a tap or a step, so the page must be
  // listening for the change.
  EXPECT_FALSE(page->autoSummonActiveGroup.Get()->activeSelf());
  EXPECT_FALSE(spin->enabled());
  // Stopping alone would leave the icon at a slant. The angle has to be exactly 0, and the steps
  // that follow show that it stays there.
  EXPECT_EQ(spin->transform()->localEulerAngles().z, 0.0f);
  engine_.Step(10, 1.0 / 60);
  EXPECT_EQ(spin->transform()->localEulerAngles().z, 0.0f);
  EXPECT_PRESS(engine_, page->fastButton.Get());
  EXPECT_FALSE(page->fastSummonActiveGroup.Get()->activeSelf());
}

}  // namespace

namespace {

// A level taken back from a full root lets go of every pending level that needed it, directly or
// further down the tree, and refunds them all with it; the root keeps its other pending levels,
// and the levels of nodes that do not need the root stay.
TEST_F(TomeScreensTest, LoweringAFullNodeRefundsThePendingLevelsOfAllThatNeedIt) {
  // Needs a chain of three nodes, each unlocked by the one before, so that the effect of lowering
  // the first is seen one step and two steps further down.
  GorakCardPanel* panel = OpenTome();
  GorakResearchSubPanel* page = panel->ResearchSubPanel();
  ASSERT_NE(page, nullptr);
  const GorakResearchInfo* root = research->GetGorakResearchInfoWithoutRequirements().front();
  ASSERT_FALSE(root->UnlocksResearchIDs.empty());
  const GorakResearchInfo* dependant = research->GetResearchInfo(*root->UnlocksResearchIDs.begin());
  ASSERT_NE(dependant, nullptr);
  ASSERT_FALSE(dependant->UnlocksResearchIDs.empty());
  const GorakResearchInfo* further = research->GetResearchInfo(*dependant->UnlocksResearchIDs.begin());
  ASSERT_NE(further, nullptr);
  ResearchPoints(1000000);
  // Fills a node to its maximum with pending levels, its prerequisites first.
  std::function<void(const GorakResearchInfo*)> fill = [&](const GorakResearchInfo* info) {
    // Prerequisites are filled first, because presses on a node that is still locked add nothing.
    // A node reached by two ways is simply pressed again, which changes nothing once it is full.
    for (int need : info->RequiredResearchID) fill(research->GetResearchInfo(need));
    page->SetSelectedNode(info->ResearchID);
    for (int i = 0; i < info->MaxLevel; ++i) page->OnIncrementLevelPressed();
  };
  fill(further);
  ASSERT_EQ(page->researchLevelOffsets[dependant->ResearchID], dependant->MaxLevel);
  ASSERT_EQ(page->researchLevelOffsets[further->ResearchID], further->MaxLevel);
  // A copy, since the page's own map is changed by the decrement below.
  const std::map<int, int> before = page->researchLevelOffsets;
  page->SetSelectedNode(root->ResearchID);
  // One level less and the root is no longer full, which takes away the condition for the nodes
  // above it. One press thus removes many levels.
  page->OnDecrementLevelPressed();
  // Looks the node up with find, as the index operator would add an entry to the page's map. A
  // node without an entry counts as having no pending levels.
  auto pendingOf = [&](int id) {
    auto found = page->researchLevelOffsets.find(id);
    return found == page->researchLevelOffsets.end() ? 0 : found->second;
  };
  EXPECT_EQ(pendingOf(root->ResearchID), root->MaxLevel - 1);
  EXPECT_EQ(pendingOf(dependant->ResearchID), 0);
  EXPECT_EQ(pendingOf(further->ResearchID), 0) << "two steps down";
  // What is left is still open and is exactly what the points are held for.
  int held = 0;
  // Adds up the cost of the remaining levels from scratch, as a check on the running total the
  // page keeps. A level dropped without its refund would show as a difference between the two.
  for (const auto& [id, pending] : page->researchLevelOffsets) {
    held += pending * research->GetResearchInfo(id)->ResearchPointsPerLevel;
    if (pending > 0) {
      EXPECT_TRUE(page->IsUnlocked(id)) << "node " << id;
    }
  }
  EXPECT_EQ(page->researchPointsToBeSpent, held);
  bool otherKept = false;
  for (const auto& [id, pending] : before) {
    if (id != root->ResearchID && pendingOf(id) == pending && pending > 0) otherKept = true;
  }
  // In a tree that is a single chain nothing outside the root's line was filled, so there is
  // nothing that could have been kept. The check applies only where a second prerequisite exists.
  if (further->RequiredResearchID.size() > 1 || dependant->RequiredResearchID.size() > 1) {
    EXPECT_TRUE(otherKept) << "a prerequisite that does not need the root keeps its levels";
  }
  EXPECT_EQ(page->ResearchPointsAvailable(), 1000000 - held);
}

}  // namespace

namespace {

// An accepted apply commits the server's tree and counters; a bare acceptance commits what was
// sent and spends its points, so the levels are never lost nor paid twice.
TEST_F(TomeScreensTest, AnAcceptedApplyCommitsTheServersTreeOrWhatWasSent) {
  // Buys one level and confirms it, with two kinds of acceptance. If the reply has a tree and
  // counters they are taken as they are. If it has nothing, the page commits what it sent and
  // books the cost itself.
  GorakCardPanel* panel = OpenTome();
  GorakResearchSubPanel* page = panel->ResearchSubPanel();
  ASSERT_NE(page, nullptr);
  const GorakResearchInfo* root = research->GetGorakResearchInfoWithoutRequirements().front();
  const std::string id = std::to_string(root->ResearchID);
  const int cost = root->ResearchPointsPerLevel;
  // The player starts with the points of three levels and sends one. The full reply claims level 2
  // with two levels' cost spent, leaving one level's worth. The bare one leaves level 1 and two
  // levels' worth.
  struct Case {
    const char* name;
    std::string reply;
    int level, pointsLeft;
  } cases[] = {
      {"the server's tree and counters", R"({"research_tree": {")" + id + R"(": 2}, "research_points_received": )" +
                                             std::to_string(cost * 3) + R"(, "research_points_spent": )" +
                                             std::to_string(cost * 2) + "}",
       2, cost},
      {"a bare acceptance", "{}", 1, cost * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case ends with a committed level, and an empty tree takes it back, so that both
    // cases begin at level 0.
    research->SetResearchLevelsFromResponseDict(Json::object());
    ResearchPoints(cost * 3);
    page->SetSelectedNode(root->ResearchID);
    page->OnIncrementLevelPressed();
    page->OnApplyButtonPressed();
    engine_.Step();
    auto* ask = dynamic_cast<AlertPanelScript*>(panels->GetFrontPanel());
    ASSERT_NE(ask, nullptr);
    ask->YesButtonHandler();
    engine_.Step();
    ASSERT_EQ(LastPath(), "/research_tree/set_tree");
    Answer(200, c.reply);
    engine_.Step();
    EXPECT_EQ(research->GetResearchLevel(root->ResearchID), c.level);
    EXPECT_EQ(PlayerModel::instance()->currencies().gorakResearchPoints(), c.pointsLeft);
    EXPECT_FALSE(page->HasUncommittedLevels());
    // Held points must drop to 0 along with the offsets. If they stayed, the level would be paid
    // twice: in the counters and in what the page keeps back.
    EXPECT_EQ(page->researchPointsToBeSpent, 0);
    EXPECT_TRUE(page->whiteFlash.Get()->gameObject()->activeSelf()) << "the flash plays";
    // Lets a second of frames pass after the flash before the next case begins or the test ends.
    engine_.Step(60, 1.0 / 60);
  }
}

}  // namespace

namespace {

// Points that drop under what the pending levels hold show as a negative number: nothing more can
// be added, and lowering, reverting and applying stay open.
TEST_F(TomeScreensTest, PointsBelowThePendingCostShowNegativeAndOnlyLetLevelsGo) {
  // Takes the points away while levels that need them are pending, as a sync from the server
  // could. The page does not drop the levels by itself: it shows the shortfall and leaves it to
  // the player to lower or revert them.
  GorakCardPanel* panel = OpenTome();
  GorakResearchSubPanel* page = panel->ResearchSubPanel();
  ASSERT_NE(page, nullptr);
  const GorakResearchInfo* root = research->GetGorakResearchInfoWithoutRequirements().front();
  const int cost = root->ResearchPointsPerLevel;
  ResearchPoints(cost * 2);
  page->SetSelectedNode(root->ResearchID);
  page->OnIncrementLevelPressed();
  page->OnIncrementLevelPressed();
  // Received and spent are equal, so the balance is 0 while the two pending levels still hold
  // their cost. At 1 point a level that shows as -2.
  ResearchPoints(cost * 2, cost * 2);
  EXPECT_EQ(page->researchCurrencyText.Get()->GetText(), std::to_string(-cost * 2));
  EXPECT_TRUE(page->IsIncreaseLimitReached());
  EXPECT_EQ(page->incrementButtonLook, "buttonLightGrayDisabled");
  EXPECT_EQ(page->decrementButtonLook, "buttonGrayEnabled");
  EXPECT_TRUE(page->applyButton.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(page->revertButton.Get()->gameObject()->activeSelf());
  page->OnDecrementLevelPressed();
  // Lowering gives back the cost of one level even though the number is below 0, so the shortfall
  // halves.
  EXPECT_EQ(page->researchCurrencyText.Get()->GetText(), std::to_string(-cost));
  page->OnRevertButtonPressed();
  // With no level pending the text is the plain balance again, and the apply button goes away,
  // having nothing left to send.
  EXPECT_EQ(page->researchCurrencyText.Get()->GetText(), "0");
  EXPECT_FALSE(page->applyButton.Get()->gameObject()->activeSelf());
}

}  // namespace
