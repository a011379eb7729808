/*
 * Tests the master-tier screens: how clans are split into badge bands, what the season clock and
 * titles say, and what the prize dialog, contribution rows, raid help, leaderboard pages and
 * season-complete dialog show. The fixture creates the panel, clan and master-tier models; each
 * test then calls a static helper with plain values or builds a real screen and reads its public
 * fields. Band limits are static server variables, so a test that changes them relies on the
 * fixture to put them back. Expected captions are mostly looked up by localization id instead of
 * being spelled out.
 */
#include "raid/modes/master/ui/MasterTierScreens.h"

#include <gtest/gtest.h>

#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RichText.h"
#include "raid/RaidTestFixture.h"
#include "raid/modes/master/ui/ClanRaidHelpPanelScript.h"
#include "raid/modes/master/ui/ContributionListItemScript.h"
#include "raid/modes/master/ui/MasterTierLeaderboardPages.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

namespace {

using Badge = MasterTierBadgeType;
using Screen = ClanRaidMasterTierActivityTimeDisplayScript;

// Adds the panel, clan and master-tier models to the raid fixture and restores static state that
// outlives a test. saved_ holds the band tops as platinum, gold, silver, bronze; SetUp and
// TearDown must keep to the same order or the limits come back swapped.
class MasterTierScreensTest : public raid_test::RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    // Read before a test body can overwrite them, since the tops are plain statics shared by the
    // whole test program.
    saved_ = {ServerVarsModel::raidMasterTierPlatinumTopVal, ServerVarsModel::raidMasterTierGoldTopVal,
              ServerVarsModel::raidMasterTierSilverTopVal, ServerVarsModel::raidMasterTierBronzeTopVal};
    panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    clans = platform::GameObject::Create("ClanModel")->AddComponent<ClanModel>();
    master = platform::GameObject::Create("RaidMasterTierModel")->AddComponent<RaidMasterTierModel>();
  }
  void TearDown() override {
    ServerVarsModel::raidMasterTierPlatinumTopVal = saved_[0];
    ServerVarsModel::raidMasterTierGoldTopVal = saved_[1];
    ServerVarsModel::raidMasterTierSilverTopVal = saved_[2];
    ServerVarsModel::raidMasterTierBronzeTopVal = saved_[3];
    engine_.Step();
    // The panel list is static too. Without emptying it, a dialog opened here would still be found
    // by a later test that searches or counts the open panels.
    PanelModel::allPanels().clear();
    RaidFixture::TearDown();
  }
  static std::string L(const char* id) { return LocalizationModel::GetLocalizedString(id); }

  testing_support::HookSnapshot<ClanHooks> hooks_;
  PanelModel* panels = nullptr;
  ClanModel* clans = nullptr;
  RaidMasterTierModel* master = nullptr;
  std::array<int, 4> saved_{};
};

// With tops 3, 10, 25 and 50 the bands are 1 to 3, 4 to 10, 11 to 25 and 26 to 50. Each limit and
// its successor is in the input, so an off-by-one at a border shows up.
TEST_F(MasterTierScreensTest, TheLeaderboardListsTheTopBadgesOnly) {
  ServerVarsModel::raidMasterTierPlatinumTopVal = 3;
  ServerVarsModel::raidMasterTierGoldTopVal = 10;
  ServerVarsModel::raidMasterTierSilverTopVal = 25;
  ServerVarsModel::raidMasterTierBronzeTopVal = 50;
  std::vector<Clan> clans;
  // Deliberately unsorted, because the lists must come back ordered by rank. 51 lies past the
  // bronze top and -1 is no rank, so both must vanish.
  for (int rank : {51, 26, 3, -1, 4, 1, 10, 11, 25, 50, 2}) {
    Clan c;
    c.rank = rank;
    clans.push_back(c);
  }
  const auto lists = MasterTierLeaderboard::SplitByBadge(clans);
  const std::vector<std::vector<int>> expected = {{1, 2, 3}, {4, 10}, {11, 25}, {26, 50}};
  for (std::size_t b = 0; b < 4; ++b) {
    SCOPED_TRACE(b);
    std::vector<int> ranks;
    for (const Clan& c : lists[b]) ranks.push_back(c.rank);
    EXPECT_EQ(ranks, expected[b]);
  }
}

// Walks the clock through its forms for season 3. At 60 days it says only that the season is
// active, at 20 days it counts weeks and days, at 2 days it uses the short form, and at 0 the
// last-season flag chooses between the two result texts.
TEST_F(MasterTierScreensTest, TheSeasonClockNamesTheTimeLeftInItsForm) {
  struct Case { double days; bool lastSeason; std::string expected; };
  const Case cases[] = {
      {60, false, LocalizationModel::GetLocalizedStringFormat("MASTER_TIER_SEASON_IS_ACTIVE", 3)},
      {20, false, LocalizationModel::GetLocalizedStringFormat("MASTER_TIER_SEASON_ENDS_IN", 3,
                                                              ZVTool::ShowTimeSpanWeeksDaysShort(TimeSpan::FromDays(20), true))},
      {2, false, LocalizationModel::GetLocalizedStringFormat("MASTER_TIER_SEASON_ENDS_IN", 3,
                                                             ZVTool::ShowTimeSpanShort(TimeSpan::FromDays(2), 3))},
      {0, false, L("RESULTS")},
      {0, true, L("PROCESSING_RESULTS")},
  };
  for (const Case& c : cases) {
    // The last two cases share the trace value 0; the expected text tells them apart.
    SCOPED_TRACE(c.days);
    EXPECT_EQ(Screen::ActivityTimeText(TimeSpan::FromDays(c.days), 3, c.lastSeason), c.expected);
  }
  // Stored season 1 equal to the current season 1 with three days left means it is still being
  // played. Once the current season is 2, the same stored season gets the last-season title with
  // its number.
  EXPECT_EQ(MasterTierLeaderboard::LastSeasonTitle(1, 1, TimeSpan::FromDays(3)), L("SEASON_ONE_STILL_IN_PROGRESS"));
  EXPECT_EQ(MasterTierLeaderboard::LastSeasonTitle(1, 2, TimeSpan::FromDays(3)),
            LocalizationModel::GetLocalizedStringFormat("LAST_SEASON_LEADERBOARD", 1));
}

// The badge follows GlobalRanking, and only for a clan whose highest tier is the master tier. The
// band tops are left at their defaults here, so the expected badge depends on those defaults.
TEST_F(MasterTierScreensTest, APrizeDialogSelectsTheBadgeOfTheClansRank) {
  Clan clan;
  clan.GlobalRanking = 7;
  clan.leaderboardHighestTier = levels->GetMasterTier();
  ClanRaidMasterTierPrizeInfoPanel* panel = PanelFactory::CreateMasterTierPrizeInfoPanel(&clan);
  ASSERT_NE(panel, nullptr);
  // Four top badges and one row for the participants.
  ASSERT_EQ(panel->prizeListItems.size(), 5u);
  for (const auto& row : panel->prizeListItems) {
    SCOPED_TRACE(std::string(EnumName(row.type)));
    EXPECT_EQ(row.selected, row.type == Badge::TopPlat);  // 7 is within the default top 10
    EXPECT_EQ(row.glow->activeSelf(), row.selected);
    EXPECT_EQ(row.yourRankHolder->activeSelf(), row.selected);
    EXPECT_FALSE(row.rewardItems.empty());
    // The top badges show their medal and top, the rest the participants' look.
    const bool top = row.type != Badge::Participant;
    EXPECT_EQ(row.badgeInfoHolder->activeSelf(), top);
    EXPECT_EQ(row.participantHolder->activeSelf(), !top);
    if (top) {
      EXPECT_EQ(row.badgeDisplay->badgeSprite->spriteName(),
                MasterTierBadgeLook::Of(row.type).sprite);
    } else {
      // The participants' text carries the bronze top, the last rank that still earns a badge.
      EXPECT_EQ(row.participantText->GetText(),
                LocalizationModel::GetLocalizedStringFormat(
                    "MASTER_TIER_TOP_PARTICIPANT", ServerVarsModel::raidMasterTierBronzeTopVal));
    }
  }
  EXPECT_EQ(panel->prizeListItems[0].outline->color, MasterTierBadgeLook::Of(Badge::TopPlat).tier);
  // Not in the master tier: nothing is selected.
  clan.leaderboardHighestTier = 1;
  // The ranking is still 7, so the tier alone must clear the selection. Running Init again on the
  // same panel also proves that the earlier highlight does not linger.
  panel->Init(&clan);
  for (const auto& row : panel->prizeListItems) EXPECT_FALSE(row.selected);
}

// A member's name is typed by a player, so markup inside it has to appear as text. The own row
// ignores the name passed in and takes the one from the displayName hook, because its id equals
// the playerCode hook's value.
TEST_F(MasterTierScreensTest, AContributionRowShowsNamesVerbatimAndTheOwnProfileName) {
  ClanHooks::Get().playerCode = [] { return std::string("ME"); };
  ClanHooks::Get().displayName = [] { return std::string("Current Me"); };
  platform::GameObject* go = platform::GameObject::Create("Row");
  auto* row = go->AddComponent<ContributionListItemScript>();
  // The row is assembled by hand instead of from a template, so each label it writes to must be
  // supplied before Init.
  auto label = [&](const char* name) {
    return platform::Handle<RichTextLabel>(
        PanelTemplates::AddLabel(go, name, {0, 0, 0}, {2, 0.4f}, 0.2f)->GetComponent<RichTextLabel>());
  };
  row->rankText = label("Rank");
  row->nameText = label("Name");
  row->attackCountText = label("Attacks");
  row->damageText = label("Damage");
  struct Case { const char* id; const char* name; std::string shownName, attacks; };
  // The first name would lose its tags in StripTags if the label took them as markup; getting it
  // back whole shows it was escaped. The nameless row gets a single space for its attacks although
  // 3 and 4 are passed.
  const Case cases[] = {
      {"P1", "<b>Bold</b><color=red>x", "<b>Bold</b><color=red>x", "3/4"},
      {"ME", "Old Me", "Current Me", "3/4"},
      {"P2", "", "", " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    row->Init(2, c.name, 3, 4, 1234.5, c.id, platform::Color::White(), platform::Color::White());
    EXPECT_EQ(platform::RichText::StripTags(row->nameText->GetText()), c.shownName);
    EXPECT_EQ(row->attackCountText->GetText(), c.attacks);
  }
  platform::GameObject::DestroyImmediate(go);
}

// A language change rebuilds the entries, so the counts must stay the same instead of doubling,
// and the handles must point at the new objects.
TEST_F(MasterTierScreensTest, TheRaidHelpRebuildsItsFifteenEntriesOnALanguageChange) {
  ClanRaidHelpPanelScript* help = PanelFactory::CreateClanRaidHelpPanel();
  ASSERT_NE(help, nullptr);
  engine_.Step();
  ASSERT_EQ(help->allHelpItems.size(), 15u);
  EXPECT_EQ(help->cardsPage->transform()->childCount(), 4);
  help->UpdateLanguage(Language::German);
  EXPECT_EQ(help->allHelpItems.size(), 15u);
  // Read with no engine step after the rebuild, so the old children must already have left the
  // page by then.
  EXPECT_EQ(help->raidPage->transform()->childCount(), 7);
  for (const auto& item : help->allHelpItems) EXPECT_NE(item.Get(), nullptr);
  // The entries stand one under the other, an entry's height apart at least, and the scrolling
  // list reaches below the last of them.
  float above = 1;
  for (const auto& handle : help->allHelpItems) {
    const platform::Transform* t = handle.Get()->transform();
    // Entries sit inside pages that have their own offset, so the two local heights are added to
    // compare entries across pages.
    const float y = t->parent()->localPosition().y + t->localPosition().y;
    EXPECT_LE(y, above - ClanRaidHelpPanelScript::kItemStep + 1e-4f) << handle.Get()->gameObject()->name();
    above = y;
  }
  // Positions fall below zero while the height is positive, hence the sign change. A last entry at
  // -20 with a step of 2 needs a content height of at least 21, which is half an entry past its
  // centre.
  EXPECT_GE(help->content->sizeDelta.y, -above + ClanRaidHelpPanelScript::kItemStep / 2 - 1e-4f);
}

// The page lists a section per top badge that has clans, platinum first, each row a clan of the
// band by rank; the bottom takes the height of what the player's clan shows.
TEST_F(MasterTierScreensTest, TheMasterTierPageListsBadgeSectionsAndSizesItsBottomByTheClan) {
  testing_support::TouchScreen screen(engine_);
  ServerVarsModel::raidMasterTierPlatinumTopVal = 3;
  ServerVarsModel::raidMasterTierGoldTopVal = 10;
  ServerVarsModel::raidMasterTierSilverTopVal = 25;
  ServerVarsModel::raidMasterTierBronzeTopVal = 50;
  std::vector<Clan> list;
  // 1, 2 and 3 are platinum, 10 is gold and 26 is bronze. Nothing lies in 11 to 25, so silver must
  // get no section; 51 and -1 belong to no band.
  for (int rank : {51, 3, -1, 1, 10, 26, 2}) {
    Clan c;
    c.rank = rank;
    c.name = "Clan" + std::to_string(rank);
    list.push_back(c);
  }
  platform::GameObject* host = platform::GameObject::Create("Host");
  ClanRaidMasterTierLeaderboardScript* page = ClanRaidMasterTierLeaderboardScript::Build(host);
  engine_.Step();
  // Hides the fixture's model pointer of the same name for the rest of this test.
  const int master = levels->GetMasterTier();
  struct Case {
    const char* what;
    bool hasClan;
    int tier, globalRanking, rank;
    bool bottom, clanRow, reward;
    float height;
  };
  // The bottom is 4.2 high with both the clan row and the reward, 1.4 less when a clan with a top
  // badge drops its row, and 2.4 with the clan row alone. A clan whose rank is 0 gets no bottom at
  // all, while having no clan still leaves the row's height.
  const Case cases[] = {
      {"a participant of the master tier", true, master, 70, 5, true, true, true, 4.2f},
      {"a gold clan of the master tier", true, master, 7, 5, true, false, true, 4.2f - 1.4f},
      {"no master-tier rank", true, master, -1, 5, true, true, false, 2.4f},
      {"below the master tier", true, 1, 7, 5, true, true, false, 2.4f},
      {"no rank on this list", true, master, 7, 0, false, false, false, 0.0f},
      {"no clan", false, 1, 0, 0, true, true, false, 2.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clan own;
    own.leaderboardHighestTier = c.tier;
    own.GlobalRanking = c.globalRanking;
    own.rank = c.rank;
    // One page serves each case in turn, so every Init also has to undo the sections, visibility
    // and height left by the case before.
    page->Init(&list, c.hasClan ? &own : nullptr);
    engine_.Step();
    ASSERT_EQ(page->sections.size(), 3u) << "silver has no clans";
    const Badge badges[] = {Badge::TopPlat, Badge::TopGold, Badge::TopBronze};
    const size_t rows[] = {3, 1, 1};
    for (size_t i = 0; i < 3; ++i) {
      ClanRaidMasterTierLeaderboardListScript* section = page->sections[i].Get();
      ASSERT_NE(section, nullptr);
      EXPECT_EQ(section->badge, badges[i]);
      EXPECT_EQ(section->mainClanItems.size(), rows[i]);
      EXPECT_EQ(section->headerText->label()->color, MasterTierBadgeLook::Of(badges[i]).tier);
      const platform::Sprite* medal = section->badgeDisplay->badgeSprite.Get();
      EXPECT_EQ(medal->spriteName(), MasterTierBadgeLook::Of(badges[i]).sprite);
      EXPECT_EQ(medal->sortingOrder, PanelTemplates::kPanelSortingOrder)
          << "a dialog over the page covers it";
    }
    // The list gives 3 before 1 and 2, so these two checks prove the rows are sorted within the
    // section.
    EXPECT_EQ(page->sections[0]->mainClanItems[0]->clan.rank, 1);
    EXPECT_EQ(page->sections[0]->mainClanItems[2]->clan.rank, 3);
    EXPECT_FLOAT_EQ(page->bottomHeight, c.height);
    EXPECT_EQ(page->bottomSection->activeSelf(), c.bottom);
    EXPECT_EQ(page->prizeDisplay->myClanInfoHolder->activeSelf(), c.clanRow);
    EXPECT_EQ(page->prizeDisplay->rewardInfoHolder->activeSelf(), c.reward);
  }
  // The gold clan's current prize names its band in the band's colour.
  Clan gold;
  gold.leaderboardHighestTier = master;
  gold.GlobalRanking = 7;
  gold.rank = 7;
  page->Init(&list, &gold);
  EXPECT_EQ(page->prizeDisplay->prizeListDescrText->GetText(),
            LocalizationModel::GetLocalizedStringFormat("MASTER_TIER_TOP", 10));
  EXPECT_EQ(page->prizeDisplay->prizeListDescrText->label()->color, MasterTierBadgeLook::Of(Badge::TopGold).tier);
  EXPECT_PRESS(engine_, page->prizeDisplay->allPrizeButtons.Get());
  bool prizesOpen = false;
  // The button returns no panel, so the dialog is looked for by type among the open ones.
  for (const auto& handle : PanelModel::allPanels())
    prizesOpen |= dynamic_cast<ClanRaidMasterTierPrizeInfoPanel*>(handle.Get()) != nullptr;
  EXPECT_TRUE(prizesOpen);
  // An empty list says so; a failed one is an error alert and leaves the page as it was.
  const std::vector<Clan> none;
  page->Init(&none, &gold);
  EXPECT_TRUE(page->noClansMsgGroup->activeSelf());
  EXPECT_FALSE(page->listGroup->activeSelf());
  // Counted at this point because the prize dialog opened above may still be in the list.
  const size_t before = PanelModel::allPanels().size();
  page->Init(nullptr, &gold);
  EXPECT_EQ(PanelModel::allPanels().size(), before + 1);
  platform::GameObject::DestroyImmediate(host);
}

// The last season's page: its title by the stored season, and never a bottom.
TEST_F(MasterTierScreensTest, TheLastSeasonPageHasItsTitleAndNoBottom) {
  std::vector<Clan> list(1);
  list[0].rank = 1;
  // This clan has a rank and the master tier, which would earn it a bottom on the running season's
  // page; its absence below is therefore due to the page itself.
  Clan own;
  own.rank = 1;
  own.GlobalRanking = 1;
  own.leaderboardHighestTier = levels->GetMasterTier();
  platform::GameObject* host = platform::GameObject::Create("Host");
  ClanRaidLastSeasonLeaderboardScript* page = ClanRaidLastSeasonLeaderboardScript::Build(host);
  engine_.Step();
  page->Init(&list, &own, 3);
  EXPECT_EQ(page->lastSeasonNum, 3);
  EXPECT_TRUE(page->seasonInProgressTimerDisplay->isLastSeasonVariant);
  EXPECT_FALSE(page->bottomSection->activeSelf());
  EXPECT_EQ(page->bottomHeight, 0.0f);
  // The title is computed from the model's own season number and time left, so the check does not
  // depend on which season the model starts with.
  EXPECT_EQ(page->lastSeasonTitleHolder->GetText(),
            MasterTierLeaderboard::LastSeasonTitle(3, master->GetSeasonNumber(), master->GetTimeUntilSeasonEnds()));
  EXPECT_EQ(page->sections.size(), 1u);
  platform::GameObject::DestroyImmediate(host);
}

}  // namespace

// No season result is supplied, so the numbers need only be non-empty; the captions and the layout
// are what is pinned down.
TEST_F(MasterTierScreensTest, TheSeasonCompleteDialogCaptionsTheRankAndTheLevel) {
  ClanRaidMasterTierSeasonCompletePanel* panel = PanelFactory::CreateMasterTierSeasonCompletePanel();
  ASSERT_NE(panel, nullptr);
  struct Case { const char* what; RichTextLabel* caption; RichTextLabel* number; std::string text; };
  const Case cases[] = {
      {"rank", panel->clanRankingCaption.Get(), panel->clanRanking.Get(), L("CLAN_GLOBAL_RANK")},
      {"level", panel->highestZoneCaption.Get(), panel->highestZone.Get(), L("MAX_RAID_LEVEL")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both handles are checked before use, because a missing label would otherwise crash the test
    // instead of failing it.
    ASSERT_NE(c.caption, nullptr);
    ASSERT_NE(c.number, nullptr);
    EXPECT_EQ(c.caption->GetText(), c.text);
    EXPECT_FALSE(c.number->GetText().empty());
    // The number stands straight under its caption.
    const auto cap = c.caption->gameObject()->transform()->position();
    const auto num = c.number->gameObject()->transform()->position();
    EXPECT_FLOAT_EQ(cap.x, num.x);
    EXPECT_GT(cap.y, num.y);
  }
  // The two columns stand apart.
  EXPECT_LT(cases[0].caption->gameObject()->transform()->position().x,
            cases[1].caption->gameObject()->transform()->position().x);
}
