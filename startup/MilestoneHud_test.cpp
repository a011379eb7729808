// The milestone widget through the real scenes: which objectives it shows for each state of
// its milestone, a met objective giving way to the next, the collect button of a completed
// milestone, the banner's rules while a menu tab is open, shrinking to icons, the game setting
// and the saved choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/MilestoneInfo.h"
#include "achievements/MilestoneModel.h"
#include "achievements/ui/MilestoneHudScreens.h"
#include "foundation/EnumNames.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/net/Json.h"
#include "prestige/PrestigeModel.h"
#include "startup/StartupTestSupport.h"
#include "ui/MenuBar.h"
#include "ui/OptionsController.h"

namespace {

// Sets up what the widget needs to show: loaded scenes, a prestiged player and the setting
// switched on. The lists notified and removed record what the controller announces and withdraws,
// and tests clear them to look at one step alone.
class MilestoneHudWidgetTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    milestones = MilestoneModel::instance();
    controller = MilestoneHudController::instance();
    ASSERT_NE(milestones, nullptr);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->hud.Get(), nullptr) << "the widget is built when the game has loaded";
    SetPrestiged(true);
    OptionsController::instance()->milestoneHudEnabled = true;
    // A null objective is recorded as None, so an announcement without an objective still leaves
    // an entry.
    notifyConnection = controller->NotifyMilestoneDelegate.Connect(
        [this](MilestoneObjective* o) { notified.push_back(o ? o->Type() : MilestoneObjectiveType::None); });
    removeConnection = controller->RemoveNotificationDelegate.Connect(
        [this](MilestoneObjectiveType t) { removed.push_back(t); });
  }

  // The prestige count lives in its achievement once the achievements stand in the scene.
  static void SetPrestiged(bool prestiged) {
    // Both places are written, so the count is the same whichever of them is read.
    PrestigeModel::instance()->prestigeCount = prestiged ? 1 : 0;
    GameFacts::Get().setAchievementProgress("PrestigeCount", prestiged ? 1 : 0);
  }
  // A main milestone of four objectives with the given progress out of 10 each.
  void SetMilestone(int index, const std::vector<int>& progress,
                    const std::vector<int>& requirements = {}) {
    // Progress is matched to these types by position, so at most four values fit. Tests use the
    // same positions to index Order(), so the parsed objectives have to come out in this order.
    // The names are alphabetical, which holds whether the JSON object sorts its keys or keeps them
    // as inserted.
    const char* types[] = {"GetXCriticalHits", "KillXBosses", "KillXGoraks", "TapXFairies"};
    platform::Json objectives = platform::Json::object();
    for (size_t i = 0; i < progress.size(); ++i) {
      objectives[types[i]] = {{"accomplished", progress[i]}, {"completion_requirement", 10}};
    }
    platform::Json current = {{"milestone_index", index},
                              {"objectives", objectives},
                              {"reward_string", "Diamonds:5"}};
    // Only the first value is used: {3} means 3 of 10, a requirement not met. Left empty, the
    // milestone carries no display requirements at all.
    if (!requirements.empty()) {
      platform::Json display = platform::Json::object();
      display["TapXTimes"] = {{"accomplished", requirements[0]}, {"completion_requirement", 10}};
      current["display_requirements"] = display;
    }
    milestones->ParseMilestonesData({{"main_game_milestones", {{"current_milestone", current}}}});
    Settle();
  }
  // 90 frames, enough for the widget's slides and scaling to come to rest before a test looks at
  // it.
  void Settle() { engine.RunFor(1.5, 1.0 / 60); }
  MilestoneHud* Widget() { return controller->hud.Get(); }
  // Tests name objectives by their place in this list and not by type, so they follow the order
  // the model holds.
  std::vector<MilestoneObjectiveType> Order() {
    std::vector<MilestoneObjectiveType> order;
    for (const MilestoneObjective& o : milestones->GetNextMilestone()->Objectives()) {
      order.push_back(o.Type());
    }
    return order;
  }
  // Empty slots are skipped, so the result is the visible types from first item to last.
  std::vector<MilestoneObjectiveType> Shown() {
    std::vector<MilestoneObjectiveType> shown;
    for (const auto& item : Widget()->milestoneHudItems) {
      if (item.Get()) shown.push_back(item->Type());
    }
    return shown;
  }
  MilestoneHudItem* Item(size_t i) {
    // Null both for an index past the end and for an empty slot, so a test can assert on it
    // instead of reading out of range.
    return i < Widget()->milestoneHudItems.size() ? Widget()->milestoneHudItems[i].Get() : nullptr;
  }
  void OpenTab() {
    MenuBar::instance()->SwitchTab(Tab::TabPlayer, false);
    Settle();
  }
  void CloseTab() {
    MenuBar::instance()->CloseTab(false);
    Settle();
  }

  MilestoneModel* milestones = nullptr;
  MilestoneHudController* controller = nullptr;
  std::vector<MilestoneObjectiveType> notified;
  std::vector<MilestoneObjectiveType> removed;
  // Declared after the lists their handlers write to, and so destroyed before them.
  platform::Connection notifyConnection, removeConnection;
};

TEST_F(MilestoneHudWidgetTest, ShowsTheFirstTwoUnfinishedObjectivesOrTheLastAsTheCollectButton) {
  struct Case {
    const char* name;
    std::vector<int> progress;
    std::vector<int> shown;  // positions in the milestone's objectives
    bool collectable;
  };
  // Positions count from 0 and an objective is done at 10. With {10, 0, 0, 0} the first two open
  // ones are 1 and 2. In the last case 12 of 10 counts as done too, nothing is open, and the last
  // objective, 3, stays as the collect button.
  const std::vector<Case> cases = {
      {"none done", {0, 3, 0, 9}, {0, 1}, false},
      {"the first done", {10, 0, 0, 0}, {1, 2}, false},
      {"only the third left", {10, 10, 4, 10}, {2}, false},
      {"all done", {10, 12, 10, 10}, {3}, true},
  };
  int index = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case goes in under a new index, so it stands as a milestone of its own and not as
    // progress on the previous one.
    SetMilestone(index++, c.progress);
    const std::vector<MilestoneObjectiveType> order = Order();
    std::vector<MilestoneObjectiveType> expected;
    for (int position : c.shown) expected.push_back(order[position]);
    EXPECT_EQ(Shown(), expected);
    EXPECT_FALSE(Widget()->IsHidden);
    MilestoneHudItem* first = Item(0);
    ASSERT_NE(first, nullptr);
    // The button and the description exclude each other, so one flag settles these three checks.
    EXPECT_EQ(first->CollectTouchEnabled(), c.collectable);
    EXPECT_EQ(first->collectButtonGroup->activeSelf(), c.collectable);
    EXPECT_EQ(first->descriptionText->gameObject()->activeSelf(), !c.collectable);
    EXPECT_TRUE(Widget()->background->activeSelf());
    EXPECT_TRUE(Widget()->headerGroup->activeSelf());
  }
}

TEST_F(MilestoneHudWidgetTest, AMetObjectiveLeavesAndTheNextPendingOneTakesItsPlace) {
  // The first objective is done from the start, so the widget shows 1 and 2 while 3, at 4 of 10,
  // waits its turn.
  SetMilestone(1, {10, 0, 0, 4});
  const std::vector<MilestoneObjectiveType> order = Order();
  ASSERT_EQ(Shown(), (std::vector{order[1], order[2]}));
  milestones->AddProgress(order[2], 5);
  EXPECT_FLOAT_EQ(Item(1)->fillAmount(), 0.5f) << "the circle follows the progress";
  // This completes the first item shown. Without a frame in between, 2 moves up to the first place
  // and 3 enters second, so Item(1) now reads 4 of 10.
  milestones->AddProgress(order[1], 10);
  EXPECT_EQ(Shown(), (std::vector{order[2], order[3]}));
  EXPECT_FLOAT_EQ(Item(1)->fillAmount(), 0.4f);
  // Brings both remaining objectives to exactly 10 (5 + 5 and 4 + 6), which completes the
  // milestone.
  milestones->AddProgress(order[2], 5);
  milestones->AddProgress(order[3], 6);
  Settle();
  ASSERT_EQ(Shown(), (std::vector{order[3]}));
  EXPECT_TRUE(Item(0)->CollectTouchEnabled()) << "the last item of a completed milestone collects";
}

TEST_F(MilestoneHudWidgetTest, TheCollectButtonSendsOneRequestAndAFailureSilencesTheBanner) {
  // All four are met, so the first item is the collect button.
  SetMilestone(1, {10, 10, 10, 10});
  OpenTab();
  MilestoneHudItem* item = Item(0);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->CollectTouchEnabled());
  ASSERT_TRUE(SignIn("player-123456", "CODE1"));
  // Drops whatever signing in has queued, so the counts below see only what the button sends.
  transport->pending.clear();
  // Both presses come before any answer, so the second one meets a collect that is already under
  // way.
  item->collectButton->Click();
  item->collectButton->Click();
  // The server judges the objectives from the counts the sync reports: one goes first.
  EXPECT_EQ(transport->Count("/milestones/collect"), 0) << "the collect waits for the sync";
  // Answering the sync is what releases the collect request.
  ASSERT_TRUE(transport->Answer("/player/sync", 200, "{}"));
  EXPECT_EQ(transport->Count("/milestones/collect"), 1)
      << "a second press while the request runs sends nothing";
  const int at = transport->Find("/milestones/collect");
  ASSERT_GE(at, 0);
  // A request without a body reads as an empty string here, which also has no season_id.
  EXPECT_EQ(transport->pending[at].request.body.value_or("").find("season_id"), std::string::npos)
      << "a main milestone is collected without a season";
  ASSERT_TRUE(transport->Answer("/milestones/collect", 500, "{}"));
  Settle();
  // The running flag must fall after a failure as well, or it would go on blocking later presses.
  EXPECT_FALSE(controller->collectRunning);
  // The objective is still returned after the failure; what changed is its dismissed mark.
  MilestoneObjective* first = Widget()->GetFirstNotifiableObjective();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->WasDismissed) << "a failed collect is not announced again";
}

TEST_F(MilestoneHudWidgetTest, TheBannerAnnouncesWhileATabIsOpenAndOnlyObjectivesNotDismissed) {
  SetMilestone(1, {0, 0, 0, 0});
  const std::vector<MilestoneObjectiveType> order = Order();
  EXPECT_TRUE(notified.empty()) << "no banner while the menu is closed";
  OpenTab();
  ASSERT_FALSE(notified.empty());
  // Only the latest entry is compared, so opening the tab may announce more than once.
  EXPECT_EQ(notified.back(), order[0]);
  notified.clear();
  controller->DismissObjective(Widget()->GetCurrentMilestoneObjective(order[0]));
  EXPECT_EQ(notified, (std::vector{order[1]})) << "the next objective is announced at once";
  controller->DismissObjective(Widget()->GetCurrentMilestoneObjective(order[1]));
  // Both objectives the widget shows are now dismissed. Progress on them and another OpenTab must
  // stay silent, and so must 2 and 3, which were not dismissed but are not shown yet.
  notified.clear();
  milestones->AddProgress(order[0], 1);
  milestones->AddProgress(order[1], 1);
  OpenTab();
  EXPECT_TRUE(notified.empty()) << "dismissed objectives stay quiet: " << notified.size();
  removed.clear();
  CloseTab();
  // All four are withdrawn in milestone order, including 2 and 3, which had no banner in this
  // test.
  EXPECT_EQ(removed, order) << "closing the menu withdraws every objective's banner";
  // A milestone completed is announced once more, even though its objective was dismissed.
  OpenTab();
  // The first two already stand at 1 and end at 11, which still counts as done. That leaves 3 as
  // the only item.
  for (int i = 0; i < 3; ++i) milestones->AddProgress(order[i], 10);
  ASSERT_EQ(Shown(), (std::vector{order[3]}));
  // Dismissed before it is completed, so the single entry expected below can only come from the
  // completion.
  controller->DismissObjective(Widget()->GetCurrentMilestoneObjective(order[3]));
  notified.clear();
  milestones->AddProgress(order[3], 10);
  EXPECT_EQ(notified, (std::vector{order[3]})) << "once, by the completion";
}

// The banner shows the objective's icon in a ring of how far it has come, and the ring follows
// the objective's progress while it stands.
TEST_F(MilestoneHudWidgetTest, TheBannerShowsTheObjectivesIconInItsProgressRing) {
  SetMilestone(1, {2, 0, 0, 0});
  const MilestoneObjectiveType first = Order()[0];
  OpenTab();
  auto* banner = platform::GameObject::FindObjectOfType<MilestoneHudNotification>();
  ASSERT_NE(banner, nullptr);
  ASSERT_EQ(banner->shownType, first);
  ASSERT_NE(banner->icon.Get(), nullptr);
  ASSERT_NE(banner->circFiller.Get(), nullptr);
  // For GetXCriticalHits the sprite is milestoneGetXCriticalHits, so a type's icon must carry its
  // enum name.
  EXPECT_EQ(banner->icon->spriteName(), "milestone" + std::string(EnumName(first)));
  const float before = banner->circFiller->Percent();
  // With the 2 of 10 set above, the ring goes from 0.2 to 0.5 once 3 more are added, and it does
  // so without a frame being run.
  const int done = Widget()->GetCurrentMilestoneObjective(first)->CurrentProgress();
  EXPECT_FLOAT_EQ(before, done / 10.0f);
  milestones->AddProgress(first, 3);
  EXPECT_FLOAT_EQ(banner->circFiller->Percent(), (done + 3) / 10.0f);
}

TEST_F(MilestoneHudWidgetTest, NoBannerWhileMinimisedAndNoWidgetBeforePrestigeOrWithoutItsNeeds) {
  SetMilestone(1, {0, 0, 0, 0}, {3});
  EXPECT_TRUE(Widget()->IsHidden) << "a display requirement not met";
  OpenTab();
  EXPECT_TRUE(notified.empty());
  CloseTab();
  // A milestone without display requirements, so the widget comes back by itself.
  SetMilestone(2, {0, 0, 0, 0});
  EXPECT_FALSE(Widget()->IsHidden);
  SetPrestiged(false);
  // SetPrestiged only writes the counts; this call makes the controller judge them again.
  controller->UpdateHudState();
  Settle();
  EXPECT_TRUE(Widget()->IsHidden) << "before the first prestige";
  SetPrestiged(true);
  controller->OptionHudMinimizedOn = true;
  controller->UpdateHudState();
  Settle();
  // Cleared after the widget has settled, so the check covers the tab opening alone.
  notified.clear();
  OpenTab();
  // Minimised is not hidden: the icons stay on screen and only the banner is held back.
  EXPECT_FALSE(Widget()->IsHidden);
  EXPECT_TRUE(notified.empty()) << "a minimised widget announces nothing";
}

TEST_F(MilestoneHudWidgetTest, PressingAnIconShrinksTheWidgetToIconsAndTheChoiceIsSaved) {
  SetMilestone(1, {0, 0, 0, 0});
  MilestoneHud* widget = Widget();
  ASSERT_FALSE(widget->IsMinimized);
  Item(0)->iconButton->Click();
  EXPECT_TRUE(controller->OptionHudMinimizedOn) << "the saved choice changes at once";
  EXPECT_TRUE(widget->headerGroup->activeSelf()) << "the title bar first slides down";
  // Long enough for the title bar to slide down and go with the panel; the 0.6 seconds further on
  // are for the items to finish shrinking.
  engine.RunFor(0.3, 1.0 / 60);
  EXPECT_FALSE(widget->headerGroup->activeSelf());
  EXPECT_FALSE(widget->background->activeSelf());
  engine.RunFor(0.6, 1.0 / 60);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Item(i)->IsMinimized);
    EXPECT_FALSE(Item(i)->descriptionGroup->activeSelf());
    // The mask must end at its original scale; the tolerance allows for rounding in the animation.
    EXPECT_NEAR(Item(i)->maskGroup->transform()->localScale().x, Item(i)->oriScale.x, 1e-4);
  }
  SaveDict<ISavableGlobal> save;
  controller->SaveToSaveDict(save);
  platform::Json server = platform::Json::object();
  controller->SaveToServer(server);
  EXPECT_EQ(server[MilestoneHudController::kMinimizedKey], true);
  // Switched to the opposite value first, so that true afterwards can only have come from the
  // save.
  controller->OptionHudMinimizedOn = false;
  controller->LoadFromSaveDict(save);
  EXPECT_TRUE(controller->OptionHudMinimizedOn);
  controller->LoadFromServer(platform::Json::object());
  EXPECT_TRUE(controller->OptionHudMinimizedOn) << "an absent key keeps the choice held";
  // A key that is present wins even when it is false, unlike the absent key before it.
  controller->LoadFromServer({{MilestoneHudController::kMinimizedKey, false}});
  EXPECT_FALSE(controller->OptionHudMinimizedOn);
  // Pressed again: the items grow back, then the bar and the panel return.
  controller->OptionHudMinimizedOn = true;
  // The server load left the choice at false, so it was set back to true for this press to turn it
  // off.
  Item(0)->iconButton->Click();
  engine.RunFor(0.9, 1.0 / 60);
  EXPECT_FALSE(controller->OptionHudMinimizedOn);
  EXPECT_TRUE(widget->headerGroup->activeSelf());
  EXPECT_TRUE(widget->background->activeSelf());
  EXPECT_TRUE(Item(0)->descriptionGroup->activeSelf());
}

// Hidden while it shrinks (a tab opened, the milestone changed) and shown again: the title bar
// does not stay slid down over the first item's description, nor the items half grown.
TEST_F(MilestoneHudWidgetTest, AWidgetHiddenWhileItShrinksComesBackShrunk) {
  SetMilestone(1, {0, 0, 0, 0});
  MilestoneHud* widget = Widget();
  ASSERT_FALSE(widget->IsMinimized);
  Item(0)->iconButton->Click();
  // Three frames, which stops the shrink in the middle of the title bar's slide; the assert makes
  // sure of that.
  engine.RunFor(0.05, 1.0 / 60);
  ASSERT_TRUE(widget->headerGroup->activeSelf()) << "the title bar is sliding down";
  widget->Hide({});
  // The hide is given time to finish before Show, so the widget really leaves in mid-shrink and
  // has to come back in the final state.
  Settle();
  widget->Show();
  Settle();
  EXPECT_TRUE(widget->IsMinimized);
  EXPECT_FALSE(widget->headerGroup->activeSelf());
  EXPECT_FALSE(widget->background->activeSelf());
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Item(i)->IsMinimized);
    EXPECT_FALSE(Item(i)->descriptionGroup->activeSelf());
  }
}

TEST_F(MilestoneHudWidgetTest, TheSettingOffHidesAndDeactivatesTheWidgetAndOnRebuildsIt) {
  SetMilestone(1, {0, 0, 0, 0});
  OpenTab();
  // Opening the tab may have withdrawn something already; from here on only the setting counts.
  removed.clear();
  OptionsController::instance()->SetMilestoneHud(false);
  // Checked before any frame runs, so the withdrawal happens inside the setter.
  EXPECT_FALSE(removed.empty()) << "the banners are withdrawn";
  Settle();
  EXPECT_TRUE(Widget()->IsHidden);
  // Hidden is the widget's own state and inactive is its object's; switching the setting off must
  // bring about both.
  EXPECT_FALSE(Widget()->gameObject()->activeSelf());
  OptionsController::instance()->SetMilestoneHud(true);
  Settle();
  // Asked for again through Widget(), so the checks hold whether the old widget returns or a new
  // one is built.
  EXPECT_TRUE(Widget()->gameObject()->activeSelf());
  EXPECT_FALSE(Widget()->IsHidden);
  EXPECT_EQ(Shown().size(), 2u);
}

}  // namespace
