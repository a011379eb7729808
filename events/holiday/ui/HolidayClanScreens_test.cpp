// The holiday clan track: the bar's fill and text against the next tier, the collect phase's
// overlay, the reward panel's tier rows and the contribution rows with the player's own.
#include "events/holiday/ui/HolidayClanScreens.h"

#include <gtest/gtest.h>

#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "rewards/ui/RewardListItem.h"
#include "events/holiday/HolidayTestFixture.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileBackgroundModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/UiAudio.h"

namespace {

using holiday_test::HolidayFixture;
using holiday_test::kStart;

// Shared setup for the bar, tier-row and contribution tests. The expectations build on three clan
// tiers at 1000, 2000 and 3000, paying 10, 20 and 30 Diamonds, so a total of 1500 sits past the
// first tier with the second one next.
class HolidayClanScreensTest : public HolidayFixture {
 protected:
  void SetUp() override {
    HolidayFixture::SetUp();
    clans = Make<ClanModel>("ClanModel");
    clans->myClan.emplace();
    // The event is parsed before the tiers are appended. The tests rely on the appended tiers
    // being the only ones, since they address the 2000 tier as index 1.
    model->ParseEventInfoDict(EventReply(0), true);
    for (int i = 0; i < 3; ++i) {
      HolidayEventRewardInfo tier;
      tier.CurrencyRequirement = 1000 * (i + 1);
      tier.RewardFree = RewardClass("Diamonds:" + std::to_string(10 * (i + 1)));
      model->clanRewardInfos.push_back(tier);
    }
  }
  // Undoes SetUp in reverse: the clan object goes first, the base fixture's own objects last.
  void TearDown() override {
    platform::GameObject::DestroyImmediate(clans->gameObject());
    HolidayFixture::TearDown();
  }
  ClanModel* clans = nullptr;
};

// Checks the two static helpers without building a bar. 1500 of 2000 gives 0.75, a requirement of
// 0 gives 0 instead of dividing by it, and 2500 of 2000 would be 1.25 but is held at 1. An empty
// expected text means the text is not compared for that case.
TEST_F(HolidayClanScreensTest, TheBarFillsTowardTheNextTier) {
  struct Case {
    int total, requirement;
    float fill;
    std::string text;
  };
  const Case cases[] = {{1500, 2000, 0.75f, "1,500 / 2,000"}, {0, 0, 0, ""}, {2500, 2000, 1, ""},
                        {1234567, 2000000, 0.6172835f, "1,234,567 / 2,000,000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    EXPECT_FLOAT_EQ(HolidayClanProgressBar::Fill(c.total, c.requirement), c.fill);
    if (!c.text.empty()) {
      EXPECT_EQ(HolidayClanProgressBar::ProgressText(c.total, c.requirement), c.text);
    }
  }
  // The boundary belongs to the reached side: 2000 of 2000 already drops the count form, so the
  // separator must be gone.
  EXPECT_EQ(HolidayClanProgressBar::ProgressText(2000, 2000).find(" / "), std::string::npos)
      << "at the requirement the goal is reached";
}

TEST_F(HolidayClanScreensTest, TheBarShowsTheClansTotalAndTheEventsEnd) {
  clans->myClan->HolidayCurrency = 1500;
  HolidayClanProgressBar* bar = HolidayClanProgressBar::Create(platform::GameObject::Create("Holder"));
  ASSERT_NE(bar, nullptr);
  bar->UpdateProgressBar();
  EXPECT_FLOAT_EQ(bar->fill, 0.75f);
  EXPECT_EQ(bar->progressText.Get()->GetText(), "1,500 / 2,000");
  EXPECT_FALSE(bar->progressBarEventOverOverlayGroup.Get()->activeSelf());
  // Moving the clock past the event's running time changes nothing by itself; the next
  // UpdateProgressBar turns the overlay on and replaces the count, though the clan's total is
  // still 1500.
  clock->Set(kStart.AddDays(2.5));
  bar->UpdateProgressBar();
  EXPECT_TRUE(bar->progressBarEventOverOverlayGroup.Get()->activeSelf());
  EXPECT_NE(bar->progressText.Get()->GetText(), "1,500 / 2,000");
}

// The first row stands for the tier reached, the second for the next one. At 1500 the level is 1
// and a next row follows. At 3000 the last tier is reached, so a single completed row remains. At
// 0 nothing is reached: the first row is empty with level 0, yet still highlighted.
TEST_F(HolidayClanScreensTest, TheTierRowsShowTheLevelReachedAndTheNext) {
  struct Case {
    int total;
    size_t rows;
    std::string first;
    int level;
  };
  const Case cases[] = {{1500, 2, "REWARD_LEVEL", 1}, {3000, 1, "HOLIDAY_REWARD_COMPLETED_GOAL", 0},
                        {0, 2, "REWARD_LEVEL", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    clans->myClan->HolidayCurrency = c.total;
    const auto rows = HolidayClanRewardPanel::TierRows(*model);
    ASSERT_EQ(rows.size(), c.rows);
    EXPECT_EQ(rows[0].titleId, c.first);
    EXPECT_EQ(rows[0].level, c.level);
    EXPECT_TRUE(rows[0].highlighted);
    EXPECT_EQ(rows[0].empty, c.total == 0);
    if (c.rows == 2) {
      EXPECT_EQ(rows[1].titleId, "REWARD_NEXT_LEVEL");
    }
  }
  // 1500 passes just the 1000 tier, so the first row carries that tier's 10 Diamonds and not the
  // 20 still to be earned.
  clans->myClan->HolidayCurrency = 1500;
  EXPECT_EQ(HolidayClanRewardPanel::TierRows(*model)[0].rewards.RewardString, "Diamonds:10");
}

// Three entries are padded to seven rows, so row 6 is a filler without a name. Parity counts from
// zero, which makes the second row odd. Ownership is decided by comparing codes, not names.
TEST_F(HolidayClanScreensTest, ContributionsFillSevenRowsAndMarkTheOwnOnlyByCode) {
  std::vector<HolidayClanLeaderboardData> list(3);
  // The third entry has an empty code on purpose: a bare comparison with an empty own code would
  // mark it as the player's row.
  list[0].Init("Ann", "A", 1200);
  list[1].Init("<i>Me</i>", "ME", 900);
  list[2].Init("NoCode", "", 10);
  auto rows = HolidayClanRewardPanel::ContributionRows(list, "ME");
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0].amount, "1,200");
  EXPECT_TRUE(rows[1].own);
  EXPECT_EQ(rows[1].name, "<i>Me</i>") << "kept as written; the panel escapes it";
  EXPECT_TRUE(rows[1].odd);
  EXPECT_FALSE(rows[2].own);
  EXPECT_TRUE(rows[6].name.empty());
  EXPECT_FALSE(HolidayClanRewardPanel::ContributionRows(list, "")[2].own)
      << "an empty own code matches no row";
  // Seven is a minimum and not a cap: ten entries must give ten rows.
  list.resize(10);
  EXPECT_EQ(HolidayClanRewardPanel::ContributionRows(list, "ME").size(), 10u);
}

// Adds what opening a panel needs, namely the panel and background models and a live bar whose
// info button the tests click.
class HolidayClanBackgroundTest : public HolidayClanScreensTest {
 protected:
  void SetUp() override {
    HolidayClanScreensTest::SetUp();
    // Sounds are replaced by a callback that does nothing, so clicks and panels can run without
    // audio.
    UiAudio::Get().playSound = [](const std::string&, const std::string&, float) {};
    // The panel list is static and outlives a test, so leftovers are dropped before anything is
    // looked up in it.
    PanelModel::allPanels().clear();
    panels = Make<PanelModel>("PanelModel");
    backgrounds = Make<ProfileBackgroundModel>("ProfileBackgroundModel");
    holder = platform::GameObject::Create("Holder");
    bar = HolidayClanProgressBar::Create(holder);
  }
  // Panels are destroyed first, then the holder with the bar, then the models, so that the UI is
  // gone before the models it was built on. A handle may already be empty, hence the check on each
  // panel.
  void TearDown() override {
    for (const auto& panel : PanelModel::allPanels()) {
      if (PanelScript* p = panel.Get()) platform::GameObject::DestroyImmediate(p->gameObject());
    }
    PanelModel::allPanels().clear();
    platform::GameObject::DestroyImmediate(holder);
    for (platform::Component* c :
         std::initializer_list<platform::Component*>{backgrounds, panels}) {
      platform::GameObject::DestroyImmediate(c->gameObject());
    }
    HolidayClanScreensTest::TearDown();
  }
  // Returns the first listed panel of the given type, or null. A panel marked for destruction
  // counts as closed even while it is still listed.
  template <typename P>
  P* Open() {
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* found = dynamic_cast<P*>(handle.Get()); found && !found->markForDestroy)
        return found;
    }
    return nullptr;
  }
  // The alert's text without its markup, so it can be compared with a plain localized string;
  // empty when no alert is open or it has no description.
  std::string AlertText() {
    auto* alert = Open<AlertPanelScript>();
    return alert && alert->description.Get()
               ? platform::RichText::StripTags(alert->description->GetText())
               : "";
  }
  PanelModel* panels = nullptr;
  ProfileBackgroundModel* backgrounds = nullptr;
  platform::GameObject* holder = nullptr;
  HolidayClanProgressBar* bar = nullptr;
};

TEST_F(HolidayClanBackgroundTest, ATierPayingABackgroundOpensItsPictureOnceDownloaded) {
  // The next tier (the second, at a total of 1500) pays a player background.
  model->clanRewardInfos[1].RewardFree = RewardClass("ProfileBackgroundPlayer:Sunset;Diamonds:5");
  // With the total at 1500 the next tier is index 1, whose reward was just replaced. It pays a
  // background and Diamonds together, so the background has to be recognised among several
  // rewards.
  clans->myClan->HolidayCurrency = 1500;
  // No picture can be had here: the download's failure is said, and nothing opens.
  bar->infoButton->Click();
  // The outcome of the click is read only after an engine step, which lets the failed download be
  // reported.
  engine_.Step();
  EXPECT_EQ(Open<HolidayClanRewardPanel>(), nullptr);
  EXPECT_EQ(AlertText(), LocalizationModel::GetLocalizedString("CLAN_HOLIDAY_DOWNLOAD_ERROR"));

  // With the picture, the panel shows it in place of the tier list, which event updates leave
  // alone.
  auto picture = std::make_shared<platform::Texture>();
  picture->width = picture->height = 4;
  // The texture is handed straight to the factory, which takes the download out of this half of
  // the test.
  HolidayClanRewardPanel* panel = PanelFactory::CreateHolidayClanRewardPanel(picture);
  ASSERT_NE(panel, nullptr);
  engine_.Step();
  EXPECT_TRUE(panel->isBGReward);
  EXPECT_TRUE(panel->profileBackground->gameObject()->activeSelf());
  EXPECT_EQ(panel->profileBackground->texture, picture);
  EXPECT_FALSE(panel->rewardListHolder->activeSelf());
  // The index cache starts at -1. Finding it unchanged after an event update shows that the tier
  // list was not refreshed for a panel that displays a picture.
  model->EventInfoUpdatedDelegate.Invoke();
  EXPECT_EQ(panel->nextRewardIndexCache, -1);

  // Any other next tier opens the tier list.
  model->clanRewardInfos[1].RewardFree = RewardClass("Diamonds:20");
  bar->infoButton->Click();
  engine_.Step();
  HolidayClanRewardPanel* list = nullptr;
  // The pictured panel is still open and has the same class, so Open could return that one; the
  // loop looks for a panel other than it.
  for (const auto& handle : PanelModel::allPanels()) {
    auto* found = dynamic_cast<HolidayClanRewardPanel*>(handle.Get());
    if (found && found != panel) list = found;
  }
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->isBGReward);
  EXPECT_TRUE(list->rewardListHolder->activeSelf());
  EXPECT_FALSE(list->profileBackground->gameObject()->activeSelf());
  // The tiers as rows of reward icons, the one reached lit; a row per clanmate, at least seven.
  ASSERT_EQ(list->tierRows.size(), HolidayClanRewardPanel::TierRows(*model).size());
  // The count is pinned to two before rows 0 and 1 are indexed: at 1500 they are the tier reached,
  // which is lit, and the next one, which is not.
  ASSERT_EQ(list->tierRows.size(), 2u);
  EXPECT_TRUE(list->tierRows[0]->highlight->activeSelf());
  EXPECT_FALSE(list->tierRows[1]->highlight->activeSelf());
  EXPECT_EQ(list->tierRows[1]->listHolder->GetComponentsInChildren<RewardListItem>().size(), 1u)
      << "the next tier's Diamonds:20 as its tile";
  EXPECT_GE(list->contributionItems.size(), static_cast<size_t>(HolidayClanRewardPanel::MIN_CONTRIBUTION_ITEMS));
  // Both say when the clan's totals are counted.
  for (HolidayClanRewardPanel* shown : {panel, list}) EXPECT_FALSE(shown->updatedAtText->GetText().empty());
}

// A global raid's clan counts its damage: the panel's title, the column and the line under the
// tiers say so, with the next tier's damage; any other event names its currency and its prize.
TEST_F(HolidayClanBackgroundTest, AGlobalRaidsPanelCountsDamageAndOtherEventsTheirCurrency) {
  clans->myClan->HolidayCurrency = 1500;
  // The raid's description carries the next tier's requirement, 2,000 at a total of 1500. The
  // other event expects the currency name key of a default-constructed HolidayEventVisualData.
  const struct {
    HolidayEventType type;
    const char* title;
    std::string header, desc;
  } cases[] = {
      {HolidayEventType::GlobalRaid, "CLAN_GLOBAL_RAID_QUEST",
       LocalizationModel::GetLocalizedString("GLOBAL_RAID_DAMAGE"),
       LocalizationModel::GetLocalizedStringFormat("GLOBAL_RAID_DAMAGE_GENERIC_DESCR", "2,000")},
      {HolidayEventType::Prestige, "CLAN_HOLIDAY_QUEST",
       LocalizationModel::GetLocalizedString(HolidayEventVisualData().localizationCurrencyNameKey),
       LocalizationModel::GetLocalizedString("CLAN_HOLIDAY_REWARD_PROFILE_BG_DESC")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // The type is set before the panel is created, because title, header and description all
    // depend on it.
    model->EventTypeID = c.type;
    HolidayClanRewardPanel* panel = PanelFactory::CreateHolidayClanRewardPanel();
    ASSERT_NE(panel, nullptr);
    engine_.Step();
    EXPECT_EQ(panel->title->GetText(), LocalizationModel::GetLocalizedString(c.title));
    EXPECT_EQ(panel->holidayCurrencyHeaderText->GetText(), c.header);
    EXPECT_EQ(panel->rewardDescText->GetText(), c.desc);
    EXPECT_FALSE(panel->updatedAtText->GetText().empty());
    // Each case closes its own panel, so the next one starts with none left open.
    platform::GameObject::DestroyImmediate(panel->gameObject());
  }
}

}  // namespace

namespace {

// While a global raid runs the clan's damage is stale once its board is: the bar then waits
// behind a blocker for a forced fetch and only then draws its count; otherwise it draws at once.
// Either way a global raid shows its own icon.
TEST_F(HolidayClanScreensTest, AGlobalRaidBarWithAStaleBoardWaitsForAForcedFetch) {
  struct Case {
    const char* what;
    HolidayEventType type;
    bool stale;
    bool fetches;
  };
  // A fetch needs both conditions. The second case has the raid without staleness and the third
  // staleness without the raid; neither may fetch.
  const Case cases[] = {{"global raid, stale board", HolidayEventType::GlobalRaid, true, true},
                        {"global raid, fresh board", HolidayEventType::GlobalRaid, false, false},
                        {"other event, stale board", HolidayEventType::Prestige, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Requests of the previous case are dropped, otherwise LastPath could still report its fetch.
    transport->requests.clear();
    model->EventTypeID = c.type;
    clans->myClan->HolidayCurrency = 1500;
    // The flag has to be in place before the bar is created, since the bar decides between drawing
    // and fetching as it starts up.
    clans->HolidayClanLeaderboardNeedsUpdate = c.stale;
    platform::GameObject* holder = platform::GameObject::Create("Holder");
    HolidayClanProgressBar* bar = HolidayClanProgressBar::Create(holder);
    engine_.Step();
    // Either kind of blocker counts, so the test does not depend on which one the bar raises.
    const bool blocked = !ScreenBlocker::clearBlockers.empty() || !ScreenBlocker::dimBlockers.empty();
    EXPECT_EQ(blocked, c.fetches);
    EXPECT_EQ(LastPath() == "/holiday_event/get", c.fetches) << LastPath();
    EXPECT_EQ(bar->progressText->gameObject()->activeSelf(), !c.fetches) << "no count before the fetch";
    if (c.type == HolidayEventType::GlobalRaid) {
      EXPECT_EQ(bar->holidayCurrencyIcon->spriteName(), "GlobalRaidsicon");
      EXPECT_TRUE(bar->holidayCurrencyIcon->gameObject()->activeSelf());
    }
    if (c.fetches) {
      // The fetch answers with the clan's fresh total; the event keeps its kind.
      platform::Json reply = EventReply(0);
      // The reply must name the raid type again, so that parsing it leaves the event a global
      // raid.
      reply["event"]["holiday_event_type_id"] = static_cast<int>(HolidayEventType::GlobalRaid);
      Answer(200, reply);
      engine_.Step();
      // The answer has three effects: the blocker is lifted, the count appears and the stale flag
      // is cleared, so the same board does not ask for another fetch.
      EXPECT_TRUE(ScreenBlocker::clearBlockers.empty() && ScreenBlocker::dimBlockers.empty());
      EXPECT_TRUE(bar->progressText->gameObject()->activeSelf());
      EXPECT_FALSE(clans->HolidayClanLeaderboardNeedsUpdate);
    }
    platform::GameObject::DestroyImmediate(holder);
    // Blockers are shared static state; resetting them keeps a case that left one up from failing
    // the next.
    ScreenBlocker::Reset();
  }
}

}  // namespace
