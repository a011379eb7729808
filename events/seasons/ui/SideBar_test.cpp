// The event side bar: which button is the priority one, the arrow and the bar's marker, the
// collapsed buttons' taps, and no new layout when nothing changed.
#include "events/seasons/ui/SideBar.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "events/seasons/EndgameModel.h"
#include "events/seasons/ui/SeasonScreens.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "server/ServerTestSupport.h"
#include "testing/HeadlessEngine.h"

namespace {

using Json = platform::Json;
// The same value as the base button's GetTimerSecs returns by default, so a Spec that names no
// timer stands for a button without a deadline.
constexpr double kNone = std::numeric_limits<double>::max();

// A button whose timer, preview and gray answers are plain fields, so a test can change one
// between two calls. Changing a field tells the bar nothing; the test has to raise the matching
// delegate itself.
class FakeButton : public PrescheduledSideBarButtonScript {
 public:
  double timer = kNone;
  bool preview = false;
  bool gray = false;
  double GetTimerSecs() const override { return timer; }
  bool IsPreviewTimer() const override { return preview; }
  bool IsGray() const override { return gray; }
};

// The starting state of one button. The defaults describe a visible, playable button with no
// marker and no deadline, so each case spells out just what differs.
struct Spec {
  bool active = true;
  bool marker = false;
  double timer = kNone;
  bool preview = false;
  bool gray = false;
};

class SideBarTest : public testing::Test {
 protected:
  void SetUp() override {
    // Set up before the model and released last in TearDown, after the bar and the model are gone,
    // so both live entirely inside the guarded client state.
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    endgame = platform::GameObject::Create("EndgameModel")->AddComponent<EndgameModel>();
  }
  void TearDown() override {
    // A test that never calls Build leaves root null, as the countdown test does.
    if (root) platform::GameObject::DestroyImmediate(root);
    platform::GameObject::DestroyImmediate(endgame->gameObject());
    guard_.reset();
  }
  // Replaces the whole bar, so it may run several times in one test. Each run destroys the earlier
  // objects, and pointers taken from `buttons` or `bar` before it must not be used afterwards.
  void Build(const std::vector<Spec>& specs) {
    if (root) platform::GameObject::DestroyImmediate(root);
    buttons.clear();
    // Stays open until Build returns, so the list, arrow and marker handles of the bar are
    // assigned within the scope although the component is added before them.
    platform::DeferAwakeScope defer;
    root = platform::GameObject::Create("SideBar");
    platform::GameObject* list = platform::GameObject::Create("List", root);
    for (size_t i = 0; i < specs.size(); ++i) {
      platform::GameObject* go = platform::GameObject::Create("Button" + std::to_string(i), list);
      auto* b = go->AddComponent<FakeButton>();
      b->buttonCollider = go->AddComponent<platform::Button>();
      platform::GameObject* dot = platform::GameObject::Create("Dot", go);
      // The dot has its own active flag, apart from its button's. That allows a marker that is on
      // under a hidden button, which the "inactive marker" case needs.
      dot->SetActive(specs[i].marker);
      b->notificationIcon = dot;
      b->timer = specs[i].timer;
      b->preview = specs[i].preview;
      b->gray = specs[i].gray;
      go->SetActive(specs[i].active);
      buttons.push_back(b);
    }
    bar = root->AddComponent<PrescheduledSideBarScript>();
    bar->buttonListTransform = list;
    platform::GameObject* arrow = platform::GameObject::Create("Arrow", root);
    bar->sliderButton = arrow->AddComponent<platform::Button>();
    platform::GameObject* dot = platform::GameObject::Create("Marker", root);
    bar->notificationIcon = dot;
  }
  // Turns the bar's answer into an index into `buttons`, to compare with a case's number; -1 means
  // the bar returned null or a button that is not in the list.
  int Priority() const {
    PrescheduledSideBarButtonScript* p = bar->GetPriorityButton();
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (buttons[i] == p) return static_cast<int>(i);
    }
    return -1;
  }
  // Not running means announced, not over: the start is then a day ahead and the end two days
  // ahead. When running, the start lies a day back and the end is the same.
  void SeasonRunning(bool running) {
    const DateTime now = ZVTime::currentTimeUTC();
    endgame->StartDate = running ? now.AddDays(-1) : now.AddDays(1);
    endgame->EndDate = now.AddDays(2);
  }

  testing_support::HeadlessEngine engine;
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  EndgameModel* endgame = nullptr;
  platform::GameObject* root = nullptr;
  PrescheduledSideBarScript* bar = nullptr;
  std::vector<FakeButton*> buttons;
};

TEST_F(SideBarTest, ThePriorityButton) {
  struct Case {
    const char* name;
    std::vector<Spec> buttons;
    bool seasonRuns;
    int priority;
  } cases[] = {
      {"equal timers: the earlier", {{.timer = 50}, {.timer = 50}}, false, 0},
      {"the smallest positive timer", {{.timer = 90}, {.timer = 30}}, false, 1},
      {"a timer of 0 never wins by its timer", {{.timer = 0, .gray = true}, {}}, false, 1},
      {"without deadlines: the first not gray", {{.gray = true}, {}}, false, 1},
      {"a marker wins over every timer", {{.timer = 5}, {.marker = true}}, false, 1},
      {"an inactive marker does not count", {{.timer = 5}, {.active = false, .marker = true}}, false, 0},
      {"a preview timer is skipped while a season runs",
       {{.timer = 5, .preview = true}, {.timer = 50}}, true, 1},
      {"outside a season a preview timer may win",
       {{.timer = 5, .preview = true}, {.timer = 50}}, false, 0},
      {"all gray: the first active", {{.active = false}, {.gray = true}, {.gray = true}}, false, 1},
      {"none active: the first", {{.active = false}, {.active = false}}, false, 0},
  };
  // The season dates are set before Build, so a bar is built with its case's season already in
  // place. The trace prints the case name with a failure, since all cases share one expectation.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeasonRunning(c.seasonRuns);
    Build(c.buttons);
    EXPECT_EQ(Priority(), c.priority);
  }
}

TEST_F(SideBarTest, CollapsedButtonsTakeNoTapsAndTheMarkersFollowTheState) {
  // Two active buttons and a hidden one: enough for an arrow, with the button timed at 50 as the
  // priority because the other active one has no deadline.
  Build({{.timer = 50}, {.marker = false}, {.active = false}});
  engine.Step();
  ASSERT_TRUE(bar->isIn);
  bar->UpdateCollapsed(true);
  EXPECT_FALSE(buttons[0]->Collapsed) << "the priority button stays";
  EXPECT_TRUE(buttons[1]->Collapsed);
  EXPECT_FALSE(buttons[1]->buttonCollider.Get()->enabled()) << "a folded button takes no tap";
  bar->UpdateArrowVisibility();
  EXPECT_TRUE(bar->sliderButton.Get()->gameObject()->activeSelf()) << "two active: an arrow";

  // A folded button's marker shows on the bar only while it is collapsed.
  buttons[1]->SetNotification(true);
  // The marker alone does not prompt the bar here; raising the delegate is what stands for the
  // button's report of the change.
  buttons[1]->UpdatedNotificationDelegate.Invoke();
  EXPECT_EQ(Priority(), 1) << "the marker makes it the priority";
  // With markers on both active buttons, one of them has to be folded whichever is the priority,
  // so the bar's own marker must light.
  buttons[0]->SetNotification(true);
  buttons[0]->UpdatedNotificationDelegate.Invoke();
  EXPECT_TRUE(bar->notificationIcon.Get()->activeSelf()) << "a folded marker lights the bar";
  // No frame is stepped between this call and the checks, so the open state, the bar's marker and
  // the unfolded buttons must all be in place when it returns.
  bar->ToggleSlider();
  EXPECT_FALSE(bar->isIn);
  EXPECT_FALSE(bar->notificationIcon.Get()->activeSelf()) << "never while open";
  EXPECT_FALSE(buttons[0]->Collapsed);
  EXPECT_FALSE(buttons[1]->Collapsed);

  // Hiding one leaves one: no arrow; the list stays open.
  buttons[1]->ToggleButton(false);
  EXPECT_FALSE(bar->isIn);
  EXPECT_FALSE(bar->sliderButton.Get()->gameObject()->activeSelf());
}

TEST_F(SideBarTest, NothingChangedLaysNothingOut) {
  Build({{.timer = 50}, {.timer = 80}, {}});
  engine.Step();
  // Read after the first frame, so layouts made while the bar was starting are not counted against
  // the reports below.
  const int before = bar->LayoutCount();
  for (int i = 0; i < 10; ++i) buttons[1]->UpdatedTimerStatusDelegate.Invoke();
  EXPECT_EQ(bar->LayoutCount(), before);
  // 10 is below the first button's 50, so the priority moves from button 0 to button 1 and a new
  // layout is due. The earlier reports left it at 80, which changed no order.
  buttons[1]->timer = 10;
  buttons[1]->UpdatedTimerStatusDelegate.Invoke();
  EXPECT_EQ(bar->LayoutCount(), before + 1) << "a new priority is laid out once";
}

TEST_F(SideBarTest, ThePastCountdownStopsAndTheNextInfoUpdateStartsItAgain) {
  platform::GameObject* go = platform::GameObject::Create("EndgameButton");
  platform::GameObject* timer = platform::GameObject::Create("Timer", go);
  auto* button = go->AddComponent<EndgameButtonScript>();
  button->timerText = timer->AddComponent<RichTextLabel>();
  const DateTime now = ZVTime::currentTimeUTC();
  endgame->StartDate = now.AddDays(-3);
  endgame->EndDate = now.AddHours(2);
  button->UpdateTimerText();
  engine.Step();
  EXPECT_TRUE(button->IsInvoking("UpdateTimer"));
  EXPECT_TRUE(timer->activeSelf()) << "the last day counts down";
  // Both dates past: the countdown hides and stops instead of running again at once.
  server_test::AdvanceSeconds(3 * 3600);
  engine.RunFor(1.5);
  EXPECT_FALSE(timer->activeSelf());
  EXPECT_FALSE(button->IsInvoking("UpdateTimer"));
  // New season dates come with an info update, which starts it again.
  endgame->LoadData({{"current_season_display_id", 2},
                     {"current_season_start_date", Json(now.AddDays(1)).get<std::string>()},
                     {"current_season_end_date", Json(now.AddDays(8)).get<std::string>()}},
                    false);
  EXPECT_TRUE(button->IsInvoking("UpdateTimer"));
  // This button hangs outside `root`, so TearDown would not remove it; it goes here, before the
  // model is destroyed.
  platform::GameObject::DestroyImmediate(go);
}

}  // namespace
