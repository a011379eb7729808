// The player tab's header and its buy-amount bar.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "player/screens/PlayerTabScript.h"
#include "player/screens/ScreensTestFixture.h"
#include "player/screens/ZezadEvudizListItemScript.h"
#include "server/ServerVarsModel.h"
#include "testing/LogCapture.h"
#include "ui/CircleCountScript.h"
#include "ui/MenuBar.h"
#include "ui/RichTextLabel.h"

namespace {

// IsSelected compares with ==, so these must be exactly the float values the bar uses for its
// selected button; a rounded decimal could fail to match.
constexpr platform::Color kSelected{93 / 255.0f, 114 / 255.0f, 118 / 255.0f, 1};

// Builds a real tab in a bare content object that takes the place of the menu bar's list.
class PlayerTabTest : public screens_test::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // Comes before the build because Awake subscribes through the connect hooks just once; one
    // replaced afterwards would not be heard. Hooks the tab asks for a value are read at each
    // call, so a test can still change those later.
    InstallHooks();
    content = platform::GameObject::Create("Content1")->AddComponent<platform::RectTransform>();
    // The height starts at zero, so any height a test finds was set by BuildPlayerTab.
    content->sizeDelta = {10.8f, 0};
    tab = BuildPlayerTab(content);
  }
  void TearDown() override {
    // The tab has its own root object outside `content`, so each is destroyed separately, and both
    // before the base fixture takes down what the tab listens to.
    platform::GameObject::DestroyImmediate(tab->gameObject());
    platform::GameObject::DestroyImmediate(content->gameObject());
    ScreensFixture::TearDown();
  }
  // Half a second is enough for the bar to slide in fully. A failed ASSERT leaves only this
  // helper, not the test that called it.
  void ShowBar() {
    tab->pressMultiplierButton();
    engine_.RunFor(0.5);
    ASSERT_TRUE(tab->amountBar->isMultiplierShowing);
  }
  static bool IsSelected(const platform::Handle<platform::Sprite>& sprite) {
    const platform::Color c = sprite->color;
    return c.r == kSelected.r && c.g == kSelected.g && c.b == kSelected.b;
  }
  std::string Toggle() const { return tab->amountBar->mulitplierText->GetText(); }
  // Hooks the tab reads when it is made.
  virtual void InstallHooks() {}

  platform::RectTransform* content = nullptr;
  PlayerTabScript* tab = nullptr;
};

TEST_F(PlayerTabTest, TheTabHoldsTheHeaderAndTheSwordMasterRow) {
  ASSERT_TRUE(tab->playerListItem);
  // The header and the two gaps make up 1.2, so passing 2.5 takes a row more than 1.3 high.
  EXPECT_GT(content->sizeDelta.y, 2.5f);
  EXPECT_EQ(tab->playerListItem->gameObject()->transform()->parent()->gameObject(),
            content->gameObject());
}

TEST_F(PlayerTabTest, TheHeaderShowsTapDamageAndFlooredGold) {
  tab->SetTabHeaderText(ZVDouble(1234));
  EXPECT_EQ(tab->tapDamageText->GetText(), "1.23K <color=#9E9E9E>Tap Damage</color>");
  // A value of 57.9 tells flooring from rounding, which would give 58.
  tab->GoldChangedHandler(ZVDouble(57.9));
  EXPECT_EQ(tab->coinText->GetText(), std::string(ZVConst::TEXT_SPRITE_COIN()) + " 57");

  tab->TabSwitchedHandler(static_cast<int>(Tab::TabHelper));
  EXPECT_FALSE(tab->tapDamageText->gameObject()->activeSelf());
  EXPECT_FALSE(tab->coinText->gameObject()->activeSelf());
  tab->TabSwitchedHandler(static_cast<int>(Tab::TabPlayer));
  EXPECT_TRUE(tab->coinText->gameObject()->activeSelf());
}

TEST_F(PlayerTabTest, LeavingTheTabPutsTheBarAwayAtOnce) {
  ShowBar();
  // No engine time passes between the switch and the checks, so a bar that slid away would still
  // be moving. Finding it at its hidden position shows that it jumped there.
  tab->TabSwitchedHandler(static_cast<int>(Tab::TabPet));
  EXPECT_FALSE(tab->amountBar->isMultiplierShowing);
  EXPECT_FALSE(tab->amountBar->isMultiplierMoving);
  EXPECT_EQ(tab->amountBar->multiplierBar->transform()->localPosition().x,
            tab->amountBar->multiplierBarHidePosition.x);
}

TEST_F(PlayerTabTest, AnAmountButtonActsOnlyWhileTheBarShows) {
  // The bar is still hidden, so the tap must change neither the stored amount nor the list of
  // sounds.
  tab->pressX10Button();
  EXPECT_EQ(options->upgradeAmount, UpgradeAmount::Upgrade1);
  EXPECT_TRUE(sounds.empty());

  ShowBar();
  tab->pressX10Button();
  EXPECT_EQ(options->upgradeAmount, UpgradeAmount::Upgrade10);
  EXPECT_EQ(Toggle(), "Buy x10");
  EXPECT_TRUE(IsSelected(tab->amountBar->x10ButtonSprite));
  EXPECT_FALSE(IsSelected(tab->amountBar->x1ButtonSprite));
  // The model's offer follows the stored amount.
  SetGold(1e6);
  EXPECT_EQ(player->levels().upgradeLevel, 10);
  // Choosing an amount also closes the bar; this gives the slide time to finish.
  engine_.RunFor(0.5);
  EXPECT_FALSE(tab->amountBar->isMultiplierShowing);
  EXPECT_FALSE(tab->amountBar->isMultiplierMoving);
}

TEST_F(PlayerTabTest, EachAmountButtonSelectsItselfAndNamesItsAmount) {
  struct Case {
    int buttonAmount;
    UpgradeAmount stored;
    const char* toggle;
  };
  // The amount 10 is left out because the test above covers it.
  const Case cases[] = {
      {1, UpgradeAmount::Upgrade1, "Buy x1"},
      {100, UpgradeAmount::Upgrade100, "Buy x100"},
      {0, UpgradeAmount::UpgradeMax, "Buy Max"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggle);
    // The bar is opened anew for each case, since the choice made in the case before closed it.
    ShowBar();
    platform::Handle<platform::Sprite> sprite;
    switch (c.buttonAmount) {
      case 1:
        tab->pressX1Button();
        sprite = tab->amountBar->x1ButtonSprite;
        break;
      case 100:
        tab->pressX100Button();
        sprite = tab->amountBar->x100ButtonSprite;
        break;
      default:
        tab->pressMaxButton();
        sprite = tab->amountBar->maxButtonSprite;
        break;
    }
    EXPECT_EQ(options->upgradeAmount, c.stored);
    EXPECT_EQ(Toggle(), c.toggle);
    EXPECT_TRUE(IsSelected(sprite));
    // Lets the bar finish closing. The toggle is ignored while the bar moves, so without this wait
    // the next ShowBar would fail.
    engine_.RunFor(0.5);
  }
}

TEST_F(PlayerTabTest, AnAmountOfAnotherScreenSelectsNoButtonAndKeepsTheToggleText) {
  // Called with the bar hidden and it still takes effect, unlike pressX10Button, which acts only
  // while the bar shows.
  tab->pressNumUpgradesButton(10);
  ASSERT_EQ(Toggle(), "Buy x10");
  tab->pressNumUpgradesButton(1000);
  EXPECT_EQ(Toggle(), "Buy x10");
  EXPECT_EQ(options->upgradeAmount, UpgradeAmount::Upgrade1000);
  BuyAmountBar* bar = tab->amountBar.Get();
  // Checks all four buttons, so the highlight the first call gave to x10 must have been taken away
  // again.
  for (auto sprite :
       {bar->x1ButtonSprite, bar->x10ButtonSprite, bar->x100ButtonSprite, bar->maxButtonSprite}) {
    EXPECT_FALSE(IsSelected(sprite));
  }
}

TEST_F(PlayerTabTest, TheBarHidesItselfAfterItsCooldownAndIgnoresTheToggleWhileMoving) {
  tab->pressMultiplierButton();
  // A single step starts the slide but does not finish it, which is the state the second press
  // needs.
  engine_.Step();
  ASSERT_TRUE(tab->amountBar->isMultiplierMoving);
  tab->pressMultiplierButton();  // ignored mid-slide
  engine_.RunFor(0.5);
  EXPECT_TRUE(tab->amountBar->isMultiplierShowing);
  // The cooldown runs first, then the extra half second covers the slide back.
  engine_.RunFor(tab->amountBar->multiplierBarCooldown + 0.5);
  EXPECT_FALSE(tab->amountBar->isMultiplierShowing);
  EXPECT_EQ(tab->amountBar->multiplierBar->transform()->localPosition().x,
            tab->amountBar->multiplierBarHidePosition.x);
}

}  // namespace

namespace {

TEST_F(PlayerTabTest, TheSkillTreeMarkerShowsOnAGainThatBuysATalentAndGoesOnAnySpend) {
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  // With a cheapest cost of 3, the first two steps fall on either side of the limit: 2 points are
  // too few and 3 are just enough.
  hooks.cheapestTalentCost = [] { return std::optional<int>(3); };
  hooks.newSkillsAndSpells = [] { return 2; };
  struct Step {
    const char* name;
    int points;
    int change;
    bool shown;
  };
  // The steps build on each other and their order matters. The third needs the marker left on by
  // the second, and the last shows that a gain can bring it back after a reset.
  const Step steps[] = {
      {"a gain short of the cheapest talent", 2, 2, false},
      {"a gain that reaches it", 3, 1, true},
      {"spending one, with talents still affordable", 5, -1, false},
      {"a reset", 9, 0, false},
      {"a later gain", 10, 1, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    tab->SkillPointsChanged(s.points, s.change, false);
    EXPECT_EQ(tab->IsNewSkillTreeIconShown(), s.shown);
    // The new skills always add 2, so the total moves between 2 and 3 with the marker alone.
    EXPECT_EQ(tab->NotificationCount(), 2 + (s.shown ? 1 : 0));
  }
}

TEST_F(PlayerTabTest, TheSkillTreeButtonOpensTheTreeUnlessItsTutorialRuns) {
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  int opened = 0;
  bool tutorial = true;
  hooks.openSkillTree = [&] { ++opened; };
  // Reads the local flag by reference, so clearing the flag later ends the tutorial for the second
  // click.
  hooks.isSkillPointTutorialActive = [&] { return tutorial; };
  hooks.cheapestTalentCost = [] { return std::optional<int>(1); };
  // Turns the marker on first, so that the test can tell a marker that was left alone from one
  // that was cleared.
  tab->SkillPointsChanged(1, 1, false);
  ASSERT_TRUE(tab->IsNewSkillTreeIconShown());
  tab->skillTreeButton->Click();
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(tab->IsNewSkillTreeIconShown());
  tutorial = false;
  tab->skillTreeButton->Click();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(tab->IsNewSkillTreeIconShown());
  // One sound for each click: the tap is heard even when the tutorial keeps the tree closed.
  EXPECT_EQ(sounds.size(), 2u);
}

}  // namespace

namespace {

// Looks at the object's own flag and not at its parents, so a counter can be checked even under a
// button that is itself hidden. A missing object counts as hidden.
bool Shown(const platform::GameObject* go) {
  return go != nullptr && go->activeSelf();
}

// The achievements and announcements buttons, with the events the tab hears kept by the test.
class PlayerTabCountersTest : public PlayerTabTest {
 protected:
  // Ties the tab to events the test owns, so a test can fire them itself. The events are members
  // of the fixture and outlive the tab, which TearDown destroys.
  void InstallHooks() override {
    PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
    hooks.connectAchievementsUpdated = [this](std::function<void()> handler) {
      return achievementsUpdated.Connect(std::move(handler));
    };
    hooks.connectClanChanged = [this](std::function<void()> handler) {
      return clanChanged.Connect(std::move(handler));
    };
    hooks.connectAnnouncementInfoUpdated = [this](std::function<void()> handler) {
      return announcementInfoUpdated.Connect(std::move(handler));
    };
  }
  bool AchievementCounterShown() const { return Shown(tab->achievementsCount->gameObject()); }
  bool DailyIconShown() const { return Shown(tab->newDailyAchievementIcon.Get()); }
  bool AnnouncementButtonShown() const { return Shown(tab->announcementButton->gameObject()); }

  platform::Event<> achievementsUpdated, clanChanged, announcementInfoUpdated;
};

TEST_F(PlayerTabCountersTest, WithoutAchievementsOrAnnouncementsTheCountersStayHidden) {
  EXPECT_TRUE(Shown(tab->achievementsButton->gameObject()));
  EXPECT_FALSE(AnnouncementButtonShown());
  achievementsUpdated.Invoke();
  announcementInfoUpdated.Invoke();
  // Longer than the 0.2 second refresh delay, so a counter that is still hidden was decided on and
  // is not merely waiting.
  engine_.RunFor(0.5);
  EXPECT_FALSE(AchievementCounterShown());
  EXPECT_FALSE(DailyIconShown());
  EXPECT_FALSE(Shown(tab->announcementsCount->gameObject()));
}

TEST_F(PlayerTabCountersTest, ABurstOfUpdatesRefreshesOnceAfterTheLastOne) {
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  int refreshes = 0;
  // The refresh asks this once each time it runs, so the number of calls is the number of
  // refreshes.
  hooks.hasUnlockedDailyAchievements = [&] {
    ++refreshes;
    return true;
  };
  hooks.collectableDailyAchievements = [] { return 2; };
  // The updates come 0.1 seconds apart, each inside the 0.2 second wait of the one before. The
  // last update is the clan change at 0.4, so the refresh is due at 0.6: nothing has run at 0.55,
  // and one refresh has by 0.65.
  for (int i = 0; i < 4; ++i) {
    achievementsUpdated.Invoke();
    engine_.RunFor(0.1);
  }
  clanChanged.Invoke();
  engine_.RunFor(0.15);
  EXPECT_EQ(refreshes, 0);
  EXPECT_FALSE(AchievementCounterShown());
  engine_.RunFor(0.1);
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(AchievementCounterShown());
  EXPECT_EQ(tab->achievementsCount->CurrentCount(), 2);
  // A waiting refresh that had not been dropped would show up as a second call within this second.
  engine_.RunFor(1.0);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(PlayerTabCountersTest, TheRefreshShowsTheDailyMarkerOrTheCount) {
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  struct Case {
    const char* name;
    bool unlocked;
    bool challenge;
    bool newDaily;
    int milestones, daily, progression;
    bool icon;
    int count;  // 0: hidden
  };
  // The cases share one tab, so each also has to undo the one before. The second must clear the
  // marker of the first, and the third must hide the counter that the second left at 6.
  const Case cases[] = {
      {"new daily achievements", true, false, true, 1, 1, 1, true, 0},
      {"collectables summed", true, false, false, 1, 2, 3, false, 6},
      {"nothing to collect", true, false, false, 0, 0, 0, false, 0},
      {"in a challenge tournament", true, true, true, 1, 2, 3, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hooks.hasUnlockedDailyAchievements = [&] { return c.unlocked; };
    hooks.hasNewDailyAchievements = [&] { return c.newDaily; };
    hooks.milestoneNotifications = [&] { return c.milestones; };
    hooks.collectableDailyAchievements = [&] { return c.daily; };
    hooks.collectableProgressionAchievements = [&] { return c.progression; };
    player_test::g_challenge = c.challenge;
    achievementsUpdated.Invoke();
    // Outlasts the refresh delay, so the result of this case is in place before it is checked.
    engine_.RunFor(0.3);
    EXPECT_EQ(DailyIconShown(), c.icon);
    EXPECT_EQ(AchievementCounterShown(), c.count > 0);
    if (c.count > 0) {
      EXPECT_EQ(tab->achievementsCount->CurrentCount(), c.count);
    }
  }
  // Daily achievements still locked: the refresh leaves both as they were.
  hooks.hasUnlockedDailyAchievements = [] { return false; };
  // With new daily achievements and no challenge, the marker would come on if the refresh did not
  // look at the lock first.
  hooks.hasNewDailyAchievements = [] { return true; };
  player_test::g_challenge = false;
  achievementsUpdated.Invoke();
  engine_.RunFor(0.3);
  EXPECT_FALSE(DailyIconShown());
  EXPECT_FALSE(AchievementCounterShown());
}

TEST_F(PlayerTabCountersTest, TheAnnouncementsButtonAppearsOnAStageChangeFromTheUnlockStage) {
  // The stages 24 and 25 below are chosen around this value; if the default changes, the test
  // stops here instead of failing in a confusing way.
  ASSERT_EQ(ServerVarsModel::unlockStageAnnouncement, 25);
  double maxStage = 30;
  // The highest stage is supplied under this name, and any other name gets -1. The lambda holds
  // `maxStage` by reference, so later assignments take effect at once.
  GameFacts::Get().achievementProgress = [&](const std::string& name) {
    return name == "ReachStage" ? maxStage : -1.0;
  };
  // Reached before the game loaded: still waits for a stage change.
  EXPECT_FALSE(AnnouncementButtonShown());
  // Counted before the reveal, so the check at the end holds however many other listeners the
  // event has.
  const int listeners = GameEvents::StageChanged().HandlerCount();
  maxStage = 24;
  GameEvents::StageChanged().Invoke(24);
  EXPECT_FALSE(AnnouncementButtonShown());
  maxStage = 25;
  GameEvents::StageChanged().Invoke(25);
  EXPECT_TRUE(AnnouncementButtonShown());
  // Revealed once: the tab stops listening.
  EXPECT_EQ(GameEvents::StageChanged().HandlerCount(), listeners - 1);
}

TEST_F(PlayerTabCountersTest, TheAnnouncementCounterShowsTheNotificationsOutsideAChallenge) {
  int notifications = 3;
  PlayerScreensHooks::Get().announcementNotifications = [&] { return notifications; };
  announcementInfoUpdated.Invoke();
  CircleCountScript* count = tab->announcementsCount.Get();
  EXPECT_TRUE(Shown(count->gameObject()));
  EXPECT_EQ(count->CurrentCount(), 3);
  // The counter is hidden for two separate reasons in turn: first by the challenge although 3
  // notifications remain, then by a count of zero with the challenge over.
  player_test::g_challenge = true;
  announcementInfoUpdated.Invoke();
  EXPECT_FALSE(Shown(count->gameObject()));
  player_test::g_challenge = false;
  notifications = 0;
  announcementInfoUpdated.Invoke();
  EXPECT_FALSE(Shown(count->gameObject()));
}

TEST_F(PlayerTabCountersTest, TheButtonsTapAndOpenTheirPanels) {
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  std::vector<int> achievementTabs;
  int announcements = 0;
  hooks.openAchievementPanel = [&](int t) { achievementTabs.push_back(t); };
  hooks.openAnnouncementPanel = [&] { ++announcements; };
  tab->achievementsButton->Click();
  // The announcements button starts hidden, so its handler is called directly instead of through a
  // click.
  tab->AnnouncementButtonClick();
  EXPECT_EQ(achievementTabs, std::vector<int>{-1});
  EXPECT_EQ(announcements, 1);
  EXPECT_EQ(sounds, (std::vector<std::string>{"TapButton1", "TapButton1"}));
}

// Stands in for a perk row, which the perks build.
class FakePerkRow : public platform::Component {};

FakePerkRow* NewRow(const char* name) {
  return platform::GameObject::Create(name)->AddComponent<FakePerkRow>();
}

TEST_F(PlayerTabTest, TheTabFindsEachOfItsPerkRowsAndListsThemInItsOwnOrder) {
  testing_support::LogCapture logs;
  // This differs from the tab's own order on purpose: if the rows came back in the order they were
  // set, the list comparison below would fail.
  const PerkID built[] = {PerkID::MakeItRain, PerkID::ManaPotion,   PerkID::Doom,
                          PerkID::ClanMakeItRain, PerkID::PowerOfSwipe, PerkID::DoubleDamage};
  std::map<PerkID, FakePerkRow*> rows;
  for (PerkID id : built) {
    rows[id] = NewRow(EnumName(id).data());
    EXPECT_TRUE(tab->SetPerkListItem(id, rows[id]));
  }
  for (PerkID id : built) {
    SCOPED_TRACE(std::string(EnumName(id)));
    EXPECT_EQ(tab->GetPerkListItem(id), rows[id]);
  }
  EXPECT_EQ(tab->GetPerkListItems(),
            (std::vector<platform::Component*>{
                rows[PerkID::PowerOfSwipe], rows[PerkID::DoubleDamage], rows[PerkID::MakeItRain],
                rows[PerkID::ManaPotion], rows[PerkID::Doom], rows[PerkID::ClanMakeItRain]}));
  // The video perk's row is no row of the tab's.
  FakePerkRow* video = NewRow("Video");
  EXPECT_FALSE(tab->SetPerkListItem(PerkID::VideoAllDamage, video));
  EXPECT_TRUE(logs.Contains("no perk row for VideoAllDamage"));
  EXPECT_EQ(tab->GetPerkListItem(PerkID::VideoAllDamage), nullptr);
  EXPECT_EQ(tab->GetPerkListItem(PerkID::None), nullptr);
  // A row that is gone is left out.
  platform::GameObject::DestroyImmediate(rows[PerkID::Doom]->gameObject());
  // The handle notices that the object was destroyed, so the getter returns null and not a pointer
  // to a dead row.
  EXPECT_EQ(tab->GetPerkListItem(PerkID::Doom), nullptr);
  EXPECT_EQ(tab->GetPerkListItems().size(), 5u);
}

class ChallengePlayerTabTest : public PlayerTabTest {
 protected:
  // Set before the tab is built, so challenge mode is already on when Awake and Start run.
  void InstallHooks() override { player_test::g_challenge = true; }
};

TEST_F(ChallengePlayerTabTest, AChallengeTournamentHidesTheClanCrateRow) {
  FakePerkRow* crate = NewRow("ClanCrate");
  FakePerkRow* doom = NewRow("Doom");
  tab->SetPerkListItem(PerkID::ClanMakeItRain, crate);
  tab->SetPerkListItem(PerkID::Doom, doom);
  // Start runs in this step, after both rows were put in place. The Doom row is the control: it
  // shows that only the crate is hidden.
  engine_.Step();
  EXPECT_FALSE(crate->gameObject()->activeSelf());
  EXPECT_TRUE(doom->gameObject()->activeSelf());
}

}  // namespace
