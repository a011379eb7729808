/*
 * Drives a real menu bar, built from its prefab, through taps, direct calls and raised events, and
 * checks its tabs, sliding list, badges, scrolling and layout. The fixture swaps the bar's hooks
 * for events and counters of its own, so a test can play the rest of the game and see what the bar
 * reports back. Make must run before a test touches the bar: it builds the bar, raises the game
 * load and only then starts recording. Delegate calls land in one list of strings, which makes
 * their order across different delegates checkable. Many tests look twice, right after the action
 * and again once the slide has ended.
 */
#include "ui/MenuBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/LoadChain.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolScreen.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "platform/ui/UiLayout.h"
#include "ui/HudCamera.h"
#include "ui/MenuBarHooks.h"
#include "ui/OptionsController.h"
#include "ui/PlayfieldLayout.h"
#include "ui/ScrollListCulling.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

constexpr double kSlide = 0.5;  // longer than the list area's slide

// Lives outside the fixture because ChallengeQuery is a plain function with no access to a test's
// members. SetUp resets it, so a test that turns the mode on does not pass it to the next.
bool g_menuChallenge = false;
bool ChallengeQuery() {
  return g_menuChallenge;
}

// Gives the tab's number as the recorded events spell it: TabHelper becomes "2" and Closed becomes
// "-1".
std::string Num(Tab tab) {
  return std::to_string(static_cast<int>(tab));
}

class MenuBarTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    g_menuChallenge = false;
    ZVConst::SetChallengeModeQuery(&ChallengeQuery);
    MenuBarHooks& hooks = MenuBarHooks::Get();
    // The bar subscribes to the fixture's own event here, which lets a test play the upgrade
    // system by invoking autoUpgrade. This has to be in place before Make, since the bar connects
    // while it is being built and loaded.
    hooks.connectAutoUpgradeAllHelpers = [this](MenuBarHooks::AutoUpgradeHandler h) {
      return autoUpgrade.Connect(std::move(h));
    };
    hooks.connectBackpackChanged = [this](MenuBarHooks::Handler h) {
      return backpack.Connect(std::move(h));
    };
    hooks.countShopTabOpening = [this] { ++shopOpenings; };
    hooks.logUniqueCampaignEvent = [this](const std::string& e) { campaignEvents.push_back(e); };
    UseScreen(540, 960);
  }

  void TearDown() override {
    // The bar goes first, while the hooks and the camera it was built with are still in place. The
    // handle is checked because a test may already have destroyed the bar itself.
    if (barRoot_) GameObject::DestroyImmediate(barRoot_.Get());
    ZVConst::SetChallengeModeQuery(nullptr);
    // The hooks set in SetUp capture this fixture, so they have to be gone before it is.
    savedHooks_.Restore();
    WidgetTestFixture::TearDown();
  }

  // The HUD camera as the play scene places and sizes it.
  void UseScreen(int width, int height) {
    // The pixel size is set before ResizeCamera so that the camera is fitted to the new screen and
    // not the previous one. A test wanting another screen calls this before Make, so that the bar
    // is laid out under it.
    camera->SetPixelSize(width, height);
    camera->transform()->SetPosition({0, ZVConst::HUD_Y, -10});
    ZVTool::ResizeCamera(camera);
  }

  // Builds the bar, lets the game load and the first close slide end; records afterwards.
  MenuBar* Make() {
    // Removing the earlier bar first keeps two bars from answering the same hooks and taps.
    if (barRoot_) GameObject::DestroyImmediate(barRoot_.Get());
    events.clear();
    GameObject* root = platform::Templates::Instantiate("Prefabs/MenuBar");
    barRoot_ = root;
    bar = root->GetComponent<MenuBar>();
    // Gives the new object one frame before the load is announced.
    engine.Step(1, dt);
    // The bar answers the load by closing its list, so every test begins with activeTab at Closed.
    LoadChain::Raise(LoadStep::GameLoaded);
    Wait(kSlide);
    // Connecting only now keeps the first close out of the events; its sounds, recorded elsewhere,
    // are cleared separately below.
    Record();
    sounds.clear();
    return bar;
  }

  // Connects one listener per delegate, all writing to the same list. A change from TabPlayer to
  // TabPet reads "switch 1>4". Clearing recording_ first lets go of the connections to the
  // previous bar.
  void Record() {
    recording_.clear();
    recording_.push_back(bar->tabSwitchDelegate.Connect(
        [this](Tab from, Tab to) { events.push_back("switch " + Num(from) + ">" + Num(to)); }));
    recording_.push_back(bar->tabSwitchStartDelegate.Connect(
        [this](Tab t) { events.push_back("start " + Num(t)); }));
    recording_.push_back(
        bar->tabSwitchEndDelegate.Connect([this](Tab t) { events.push_back("end " + Num(t)); }));
    recording_.push_back(bar->tabExpandedDelegate.Connect(
        [this](bool e) { events.push_back(std::string("expanded ") + (e ? "1" : "0")); }));
    recording_.push_back(bar->ScrollListClosedStartDelegate.Connect(
        [this](Tab t) { events.push_back("closedStart " + Num(t)); }));
    recording_.push_back(
        bar->ScrollListClosedEndDelegate.Connect([this] { events.push_back("closedEnd"); }));
  }

  // Sends a touch through the input system at the point where the camera shows the given world
  // position, so colliders and whatever lies on top count as they do for a player. Press and
  // release fall in separate frames, so two frames have passed when this returns; checks made "at
  // once" after a tap mean after those two.
  void TapWorld(Vector3 world) {
    Vector3 screen = camera->WorldToScreenPoint(world);
    engine.engine().input().FeedTouch(0, platform::TouchPhase::Began, {screen.x, screen.y});
    engine.Step(1, dt);
    engine.engine().input().FeedTouch(0, platform::TouchPhase::Ended, {screen.x, screen.y});
    engine.Step(1, dt);
  }
  void TapTab(Tab tab) { TapWorld(bar->GetTabButton(tab)->transform()->position()); }
  void TapButton(platform::Handle<platform::Button>& button) {
    TapWorld(button->transform()->position());
  }
  // Opens a tab and lets its slide end, recording nothing of it.
  void OpenSettled(Tab tab) {
    // Calls SwitchTab directly rather than tapping, so whatever a tab's button does besides
    // switching, such as the shop's counting, does not happen here.
    bar->SwitchTab(tab, true);
    Wait(kSlide);
    events.clear();
    sounds.clear();
  }

  // The orthographic size is half the height of the view, so the bottom edge lies that far below
  // the camera's centre at HUD_Y.
  float ViewBottom() const {
    return ZVConst::HUD_Y - HudCameraOps::GetCameraOrthographicSize(camera);
  }

  // The first value tells whether the upgrade is running, the second whether the list's own button
  // caused it, in which case the bar ignores the call.
  platform::Event<bool, bool> autoUpgrade;
  platform::Event<> backpack;
  // Replaced by each Make, and not to be used once the bar's object is destroyed.
  MenuBar* bar = nullptr;
  std::vector<std::string> events;
  int shopOpenings = 0;
  std::vector<std::string> campaignEvents;

 private:
  platform::Handle<GameObject> barRoot_;
  // Keeps the recording connections alive between calls. Declared after events, it is destroyed
  // before the list its listeners write to.
  std::vector<platform::Connection> recording_;
  // Built together with the fixture, hence before SetUp changes any hook, so what it holds is the
  // state from before the test.
  testing_support::HookSnapshot<MenuBarHooks, PlayfieldLayout> savedHooks_;
};

using Strings = std::vector<std::string>;

TEST_F(MenuBarTest, GameLoadClosesTheListAndLeavesEveryBadgeHidden) {
  Make();
  EXPECT_EQ(bar->activeTab, Tab::Closed);
  EXPECT_FALSE(bar->scrollRootLoc->isIn);
  // Tab values begin at 1 and the bar's arrays at 0, which is why the badge index is one less than
  // the tab.
  for (int i = 1; i <= MenuBar::kTabCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bar->GetNotificationCount(static_cast<Tab>(i)), 0);
    EXPECT_FALSE(bar->notificationCircles[i - 1]->gameObject()->activeSelf());
  }
  EXPECT_FALSE(bar->maskTop->activeSelf());
  EXPECT_FALSE(bar->darkScreen->activeSelf());
}

// Each case starts from a closed list or from a settled open tab, acts through the real input
// path where a player would, and checks what happens at once and once the slide has ended.
TEST_F(MenuBarTest, SwitchingOpensClosesAndRaisesItsEventsInOrder) {
  // One action with what is expected at two moments: soundsNow, eventsNow and activeAfter right
  // after it, eventsAfterSlide once the list has stopped moving.
  struct Case {
    const char* name;
    Tab openFirst;
    std::function<void()> act;
    Strings soundsNow;
    Strings eventsNow;
    Strings eventsAfterSlide;
    Tab activeAfter;
  };
  // Two orders are easy to break. The shop raises its end before its start, while a tab at normal
  // size raises start at once and end after the slide. A close reports "closedStart -1" because
  // the active tab is already Closed by then. Closing by a tab press or through SwitchTab also
  // raises a switch event; the close button and the back key raise none.
  const std::vector<Case> cases = {
      {"a tab opens at normal size: start at once, end with the slide",
       Tab::Closed,
       [this] { TapTab(Tab::TabHelper); },
       {"TapButton2"},
       {"switch -1>2", "start 2"},
       {"end 2", "expanded 0"},
       Tab::TabHelper},
      {"the shop opens expanded: end, then start, at once",
       Tab::Closed,
       [this] { TapTab(Tab::TabPerk); },
       {"TapButton2"},
       {"switch -1>6", "end 6", "start 6"},
       {"expanded 1"},
       Tab::TabPerk},
      {"another tab switches straight over",
       Tab::TabPlayer,
       [this] { TapTab(Tab::TabPet); },
       {"TapButton2"},
       {"switch 1>4", "start 4"},
       {"end 4", "expanded 0"},
       Tab::TabPet},
      {"pressing the open tab closes it without a sound",
       Tab::TabEquipment,
       [this] { TapTab(Tab::TabEquipment); },
       {},
       {"switch 3>-1", "closedStart -1"},
       {"closedEnd"},
       Tab::Closed},
      {"switching to None closes with the unavailable sound and reads Closed",
       Tab::TabHelper,
       [this] { bar->SwitchTab(Tab::None, true); },
       {"Unavailable"},
       {"switch 2>-1", "closedStart -1"},
       {"closedEnd"},
       Tab::Closed},
      {"the close button closes",
       Tab::TabArtifact,
       [this] { TapButton(bar->closeScrollListButton); },
       {"TapButton1"},
       {"closedStart -1"},
       {"closedEnd"},
       Tab::Closed},
      {"the back key closes an open tab",
       Tab::TabPlayer,
       [this] { PressBack(); },
       {},
       {"closedStart -1"},
       {"closedEnd"},
       Tab::Closed},
  };
  MakeModel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bar for each case, so an open tab or a running slide cannot leak into the next one.
    Make();
    if (c.openFirst != Tab::Closed) OpenSettled(c.openFirst);
    events.clear();
    c.act();
    EXPECT_EQ(sounds, c.soundsNow);
    EXPECT_EQ(events, c.eventsNow);
    EXPECT_EQ(bar->activeTab, c.activeAfter);
    // Emptied so that the second comparison holds only what the slide itself raises.
    events.clear();
    Wait(kSlide);
    EXPECT_EQ(events, c.eventsAfterSlide);
    // These are compared after the slide only; the canvas and the mask have to be off again when
    // the list has gone, not merely out of view.
    EXPECT_EQ(bar->scrollRootLoc->isIn, c.activeAfter != Tab::Closed);
    EXPECT_EQ(bar->scrollCanvas->activeSelf(), c.activeAfter != Tab::Closed);
    EXPECT_EQ(bar->maskTop->activeSelf(), c.activeAfter != Tab::Closed);
  }
}

TEST_F(MenuBarTest, BackKeyHooksFollowTheBarAndComeBackWhenItGoes) {
  Make();
  BackKeyHooks& hooks = BackKeyHooks::Get();
  EXPECT_TRUE(hooks.isMenuBarClosed());
  OpenSettled(Tab::TabPet);
  EXPECT_FALSE(hooks.isMenuBarClosed());
  hooks.closeMenuBarTab();
  EXPECT_EQ(bar->activeTab, Tab::Closed);
  OpenSettled(Tab::TabPet);
  // TabPet is open at this moment, so the bar's own answer would be false. Getting true afterwards
  // shows that the hook no longer asks the bar.
  GameObject::DestroyImmediate(bar->gameObject());
  EXPECT_TRUE(hooks.isMenuBarClosed());  // the default again
}

// The slots pass tabs as plain int, so list components can listen without knowing the Tab type.
// The connections are held in locals so that they last through both taps.
TEST_F(MenuBarTest, ListComponentsHearTheTabEventsThroughTheSlots) {
  Make();
  std::vector<int> starts, ends;
  int closing = 0;
  MenuBarEvents& slots = MenuBarEvents::Get();
  platform::Connection a = slots.connectTabSwitchStart([&](int t) { starts.push_back(t); });
  platform::Connection b = slots.connectTabSwitchEnd([&](int t) { ends.push_back(t); });
  platform::Connection c = slots.connectScrollListClosedStart([&] { ++closing; });
  TapTab(Tab::TabPlayer);
  Wait(kSlide);
  // The second tap closes the tab, so it adds to closing but must add nothing to starts or ends.
  TapTab(Tab::TabPlayer);
  EXPECT_EQ(starts, std::vector<int>{1});
  EXPECT_EQ(ends, std::vector<int>{1});
  EXPECT_EQ(closing, 1);
}

TEST_F(MenuBarTest, ExpandButtonTogglesTheSizeAndDoesNothingWhileTheShopIsOpen) {
  Make();
  OpenSettled(Tab::TabPlayer);
  const float normal = bar->GetScrollHeight();
  ASSERT_TRUE(bar->expandScrollListButtonBase->activeSelf());
  // The arrow is turned by 180 degrees at normal size and stands at 0 when the list is expanded.
  EXPECT_FLOAT_EQ(bar->expandScrollListButtonArrow->transform()->localEulerAngles().z, 180);

  TapButton(bar->expandScrollListButton);
  EXPECT_TRUE(bar->tabExpanded);
  EXPECT_EQ(sounds, Strings{"TapButton1"});
  // Growing raises the end event at once, before the slide; only "expanded 1" waits for it.
  // Shrinking, further down, raises both after the slide.
  EXPECT_EQ(events, Strings{"end 1"});
  EXPECT_TRUE(bar->maskTopInputBlocker->activeSelf());
  Wait(kSlide);
  EXPECT_EQ(events, (Strings{"end 1", "expanded 1"}));
  EXPECT_GT(bar->GetScrollHeight(), normal);
  EXPECT_FLOAT_EQ(bar->scrollRootTrans->sizeDelta.y, bar->GetScrollHeight());
  // Sprite dimensions are counted in hundredths of a world unit, so a list 7 units high needs a
  // background of 700.
  EXPECT_FLOAT_EQ(bar->scrollBG->dimensions.y, bar->GetScrollHeight() * 100);
  EXPECT_FLOAT_EQ(bar->expandScrollListButtonArrow->transform()->localEulerAngles().z, 0);
  EXPECT_TRUE(bar->darkScreen->activeSelf());

  // The choice stays for the next tab.
  bar->SwitchTab(Tab::TabPet, false);
  Wait(kSlide);
  EXPECT_FLOAT_EQ(bar->scrollRootTrans->sizeDelta.y, bar->GetScrollHeight());

  // Drops the events of the switch to TabPet, leaving only those of the shrink to compare.
  events.clear();
  TapButton(bar->expandScrollListButton);
  EXPECT_FALSE(bar->tabExpanded);
  EXPECT_EQ(events, Strings{});  // the normal size comes at the end of the slide
  Wait(kSlide);
  EXPECT_EQ(events, (Strings{"end 4", "expanded 0"}));
  EXPECT_FLOAT_EQ(bar->GetScrollHeight(), normal);
  EXPECT_FLOAT_EQ(bar->scrollRootTrans->sizeDelta.y, normal);
  EXPECT_FALSE(bar->maskTopInputBlocker->activeSelf());
  EXPECT_FALSE(bar->darkScreen->activeSelf());

  // The shop: expanded although the choice is normal, no expand button, and its press ignored.
  OpenSettled(Tab::TabPerk);
  EXPECT_FALSE(bar->expandScrollListButtonBase->activeSelf());
  // Compared with the expanded template because tabExpanded is false here: the shop's size does
  // not come from the player's choice.
  EXPECT_FLOAT_EQ(bar->scrollRootTrans->sizeDelta.y, bar->scrollRootExpandedTrans->sizeDelta.y);
  // Clicked directly, as the button's base is inactive and a tap could not be relied on to reach
  // it. This checks that the handler itself refuses while the shop is open.
  bar->expandScrollListButton->Click();
  Wait(kSlide);
  EXPECT_FALSE(bar->tabExpanded);
  EXPECT_EQ(events, Strings{});
}

TEST_F(MenuBarTest, ShopButtonCountsOpeningsAndLogsItsCampaignEvent) {
  Make();
  // Tapped rather than switched, because the count and the log belong to the button press.
  TapTab(Tab::TabPerk);
  Wait(kSlide);
  TapTab(Tab::TabPerk);  // closes: no opening counted
  EXPECT_EQ(shopOpenings, 1);
  // Both presses are logged, the closing one too, while only the opening one is counted.
  EXPECT_EQ(campaignEvents, (Strings{"OpenShop", "OpenShop"}));
  EXPECT_EQ(bar->activeTab, Tab::Closed);
}

// The cases share one bar, so each one sets its own starting count. The count is held to 0..99: 98
// plus 5 would be 103 and stays at 99, 3 minus 5 would be -2 and stays at 0.
TEST_F(MenuBarTest, BadgesKeepTheirCountWithinRangeAndShowOnlyAboveZero) {
  Make();
  struct Case {
    const char* name;
    std::function<void(MenuBar&)> act;
    int count;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"set 0", [](MenuBar& b) { b.SetNotificationCount(Tab::TabPet, 0); }, 0, false},
      {"set 1", [](MenuBar& b) { b.SetNotificationCount(Tab::TabPet, 1); }, 1, true},
      {"set 99", [](MenuBar& b) { b.SetNotificationCount(Tab::TabPet, 99); }, 99, true},
      {"set 150 shows 99", [](MenuBar& b) { b.SetNotificationCount(Tab::TabPet, 150); }, 99, true},
      {"increase past 99",
       [](MenuBar& b) {
         b.SetNotificationCount(Tab::TabPet, 98);
         b.IncreaseNotificationCount(Tab::TabPet, 5);
       },
       99, true},
      {"decrease below 0",
       [](MenuBar& b) {
         b.SetNotificationCount(Tab::TabPet, 3);
         b.DecreaseNotificationCount(Tab::TabPet, 5);
       },
       0, false},
      {"clear",
       [](MenuBar& b) {
         b.SetNotificationCount(Tab::TabPet, 7);
         b.ClearNotificationCount(Tab::TabPet);
       },
       0, false},
  };
  CircleCountScript* badge = bar->notificationCircles[static_cast<int>(Tab::TabPet) - 1].Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act(*bar);
    EXPECT_EQ(bar->GetNotificationCount(Tab::TabPet), c.count);
    // The text is checked for hidden badges as well, so a cleared badge must read "0" and not keep
    // its old number.
    EXPECT_EQ(badge->numberText->GetText(), std::to_string(c.count));
    EXPECT_EQ(badge->gameObject()->activeSelf(), c.shown);
  }
  // Values below the first tab are ignored; a missing badge is logged, not a crash.
  bar->SetNotificationCount(Tab::Closed, 5);
  // A tab without a badge answers -1, which cannot be mistaken for a count of 0.
  EXPECT_EQ(bar->GetNotificationCount(Tab::None), -1);
  // Ignoring Closed must happen before any badge is looked up; otherwise it would be logged as a
  // missing one.
  EXPECT_FALSE(logs.Contains("Null occured"));
  // An empty handle stands for a badge missing from the prefab.
  bar->notificationCircles[0] = {};
  bar->SetNotificationCount(Tab::TabPlayer, 2);
  EXPECT_TRUE(logs.Contains("Null occured for notifcation tabs"));
}

TEST_F(MenuBarTest, HeroesAutomaticUpgradeClosesTheListAndHoldsItsBadge) {
  Make();
  // The count starts at 4 and is raised by 1 while the badge is held back, so 5 must appear when
  // the upgrade ends. Hiding the badge therefore must neither reset the count nor block changes to
  // it.
  bar->SetNotificationCount(Tab::TabHelper, 4);
  OpenSettled(Tab::TabHelper);
  GameObject* badge = bar->notificationCircles[1]->gameObject();

  autoUpgrade.Invoke(true, true);  // the list's own button: ignored
  EXPECT_EQ(bar->activeTab, Tab::TabHelper);
  EXPECT_FALSE(bar->allHelpersUpgradedActive);

  autoUpgrade.Invoke(true, false);
  // Checked without waiting: the tab reads Closed as soon as the event has been delivered, while
  // the list may still be sliding.
  EXPECT_EQ(bar->activeTab, Tab::Closed);
  EXPECT_TRUE(bar->allHelpersUpgradedActive);
  EXPECT_FALSE(badge->activeSelf());
  bar->IncreaseNotificationCount(Tab::TabHelper, 1);  // counted, not shown meanwhile
  EXPECT_FALSE(badge->activeSelf());

  autoUpgrade.Invoke(false, false);
  EXPECT_FALSE(bar->allHelpersUpgradedActive);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(bar->GetNotificationCount(Tab::TabHelper), 5);
}

TEST_F(MenuBarTest, EquipmentBadgeCountsTheNewBackpackItems) {
  int newItems = 3;
  // The backpack event carries no number, so the bar has to ask this hook each time. Changing
  // newItems has no effect until the next event is raised.
  MenuBarHooks::Get().newBackpackItemCount = [&] { return newItems; };
  Make();
  backpack.Invoke();
  EXPECT_EQ(bar->GetNotificationCount(Tab::TabEquipment), 3);
  EXPECT_TRUE(bar->notificationCircles[2]->gameObject()->activeSelf());
  newItems = 0;
  backpack.Invoke();
  EXPECT_FALSE(bar->notificationCircles[2]->gameObject()->activeSelf());
}

TEST_F(MenuBarTest, DisabledTabIsBlackTakesNoTapAndComesBack) {
  Make();
  bar->ToggleTab(Tab::TabEquipment, false);
  platform::Button* button = bar->GetTabButton(Tab::TabEquipment);
  platform::Sprite* icon = bar->tabButtonIcons[2].Get();
  EXPECT_EQ(bar->tabButtonSprites[2]->spriteName(), "tabBlack");
  // The collider is what takes the touch, so with it off the tap below finds no button and neither
  // opens the tab nor makes a sound.
  EXPECT_FALSE(button->GetComponent<platform::BoxCollider2D>()->enabled());
  EXPECT_EQ(icon->color, (platform::Color{0, 0, 0, 0.5f}));
  EXPECT_FALSE(bar->IsMenuButtonAvailable(Tab::TabEquipment));
  TapTab(Tab::TabEquipment);
  EXPECT_EQ(bar->activeTab, Tab::Closed);
  EXPECT_EQ(sounds, Strings{});

  bar->ToggleTab(Tab::TabEquipment, true);
  EXPECT_EQ(bar->tabButtonSprites[2]->spriteName(), "tabYellow");
  EXPECT_EQ(icon->color, platform::Color::White());
  EXPECT_TRUE(bar->IsMenuButtonAvailable(Tab::TabEquipment));
  TapTab(Tab::TabEquipment);
  EXPECT_EQ(bar->activeTab, Tab::TabEquipment);

  // A hidden bar's buttons are not available; a locked shop takes no "new" badge.
  // The open tab's outline hides and shows with it.
  bar->ToggleMenuBar(false);
  // TabPlayer was never disabled, so the false can only come from the hidden bar.
  EXPECT_FALSE(bar->IsMenuButtonAvailable(Tab::TabPlayer));
  EXPECT_FALSE(bar->tabHighlight->gameObject()->activeInHierarchy());
  bar->ToggleMenuBar(true);
  EXPECT_TRUE(bar->tabHighlight->gameObject()->activeInHierarchy());
  bar->ToggleTab(Tab::TabPerk, false);
  // Asked while the shop is locked, then again after it is unlocked, since the first request must
  // show nothing.
  bar->ShowShopNewBadge(true);
  EXPECT_FALSE(bar->shopNewBadge->activeSelf());
  bar->ToggleTab(Tab::TabPerk, true);
  bar->ShowShopNewBadge(true);
  EXPECT_TRUE(bar->shopNewBadge->activeSelf());
  // Tab values outside 2..6 give the first button.
  EXPECT_EQ(bar->GetTabButton(Tab::None), bar->tab1TabButton.Get());
  EXPECT_EQ(bar->GetTabButton(static_cast<Tab>(9)), bar->tab1TabButton.Get());
}

TEST_F(MenuBarTest, ActiveTabIconAndHighlightFollowTheTab) {
  Make();
  OpenSettled(Tab::TabPet);
  for (int i = 0; i < MenuBar::kTabCount; ++i) {
    SCOPED_TRACE(i);
    std::string stem = TabName(static_cast<Tab>(i + 1));
    // Index 3 is TabPet, so it alone carries the bright icon; the others use the dimmed variant of
    // the same stem.
    EXPECT_EQ(bar->tabButtonIcons[i]->spriteName(), stem + (i == 3 ? "Icon" : "IconDimmed"));
  }
  EXPECT_NEAR(bar->tabButtonIcons[3]->transform()->localScale().x, 1.2f, 1e-5f);
  EXPECT_NEAR(bar->tabHighlight->transform()->position().x,
              bar->GetTabButton(Tab::TabPet)->transform()->position().x, 1e-5f);
  EXPECT_NEAR(bar->tabHighlight->transform()->localPosition().y, -0.06f, 1e-5f);
  EXPECT_NEAR(bar->highlightBar->color.a, 0, 1e-4f);
  bar->CloseTab(true);
  // The outline is parked off screen and the icon dimmed as soon as the tab closes, without
  // waiting for the slide.
  EXPECT_EQ(bar->tabHighlight->transform()->position().x, ZVConst::POS_OFF_SCREEN.x);
  EXPECT_EQ(bar->tabButtonIcons[3]->spriteName(), "TabPetIconDimmed");
}

TEST_F(MenuBarTest, ChallengeModeShowsTheChallengeShopAndItsIcons) {
  // Set before Make so that the bar already finds the mode on while it is built and loaded.
  g_menuChallenge = true;
  Make();
  OpenSettled(Tab::TabPerk);
  // Both shops sit behind the same tab. The mode decides which content the scroll view holds and
  // which list is parked off screen.
  EXPECT_EQ(bar->scrollRect->content.Get(), bar->contentChallengeShop.Get());
  EXPECT_EQ(bar->scrollListChallengeShop->anchoredPosition, (Vector2{0, 0}));
  EXPECT_EQ(bar->scrollList6->anchoredPosition, ZVConst::POS_OFF_SCREEN.xy());
  // The two calls share one badge object. Inside the mode only the challenge call may show it,
  // outside only the ordinary one, so neither shop can change the other's badge.
  bar->ShowShopNewBadge(true);
  EXPECT_FALSE(bar->shopNewBadge->activeSelf());
  bar->ShowChallengeShopNewBadge(true);
  EXPECT_TRUE(bar->shopNewBadge->activeSelf());

  OpenSettled(Tab::TabArtifact);
  EXPECT_EQ(bar->tabButtonIcons[4]->spriteName(), "TabArtifactIconCT");
  EXPECT_EQ(bar->tabButtonIcons[4]->collection()->name(), "ChallengeTournamentCollection");
  g_menuChallenge = false;
  // Asking to hide a badge that is showing makes the missing effect visible.
  bar->ShowChallengeShopNewBadge(false);  // outside the mode: no effect
  EXPECT_TRUE(bar->shopNewBadge->activeSelf());
}

// Takes the middle of the world rectangle instead of the transform's position, because the rows
// below have their pivot on the top edge. A row spanning y from -4 to -3 gives -3.5.
Vector3 Centre(const platform::Component* c) {
  platform::LayoutRect r = c->GetComponent<platform::RectTransform>()->WorldRect();
  return {r.x + r.width / 2, r.y + r.height / 2, 0};
}

// A content of rows 1 unit high, taller than the open list.
platform::RectTransform* AddRows(platform::RectTransform* content, int rows,
                                 std::vector<platform::Button*>* made = nullptr) {
  // One unit of content height per row, so 20 rows make a content 20 units high.
  content->sizeDelta = {10.8f, static_cast<float>(rows)};
  content->Apply();
  for (int i = 0; i < rows; ++i) {
    GameObject* row = GameObject::Create("Row" + std::to_string(i), content->gameObject());
    auto* rect = row->AddComponent<platform::RectTransform>();
    // Anchor and pivot both lie on the top edge, so row i hangs i units below the content's top:
    // row 3 covers -3 to -4.
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {10.4f, 1};
    rect->anchoredPosition = {0, -static_cast<float>(i)};
    row->SetLayer(ZVConst::LAYER_HUD);
    auto* button = row->AddComponent<platform::Button>();
    if (made) made->push_back(button);
  }
  return content;
}

TEST_F(MenuBarTest, HeroesListIsAdjustedAndPinnedToItsTopWhenItOpens) {
  int adjusted = 0;
  MenuBarHooks& hooks = MenuBarHooks::Get();
  hooks.adjustHelperListHeight = [&] { ++adjusted; };
  // Set before Make, and together with the tall content below it gives the first opening something
  // to pin.
  hooks.helperSpacerHadHeight = [] { return true; };
  Make();
  AddRows(bar->GetTabContent(Tab::TabHelper), 20);
  bar->SwitchTab(Tab::TabHelper, true);
  Wait(0.33);              // the slide has just ended
  EXPECT_EQ(adjusted, 2);  // as it starts and as it ends
  EXPECT_TRUE(bar->helperScrollListFirstOpened);
  // On the first opening the list is clamped for a short while so that it stays at its top, then
  // becomes elastic again. The times matter: the checks fall at 0.33 and 0.48 seconds after the
  // switch.
  EXPECT_EQ(bar->scrollRect->movementType, platform::ScrollView::MovementType::Clamped);
  platform::UiLayout::RebuildAll();
  // A normalized position of 1 is the top of the content and 0 its bottom.
  EXPECT_NEAR(bar->scrollRect->verticalNormalizedPosition(), 1, 1e-4f);
  Wait(0.15);
  EXPECT_EQ(bar->scrollRect->movementType, platform::ScrollView::MovementType::Elastic);

  // Later openings adjust it only at the end; a new game load starts over.
  bar->CloseTab(true);
  Wait(kSlide);
  adjusted = 0;
  OpenSettled(Tab::TabHelper);
  EXPECT_EQ(adjusted, 1);
  // The load also closes the open list, so the switch to TabPet below starts from a closed one.
  LoadChain::Raise(LoadStep::GameLoaded);
  EXPECT_FALSE(bar->helperScrollListFirstOpened);
  // Other tabs leave the heroes list alone.
  adjusted = 0;
  OpenSettled(Tab::TabPet);
  EXPECT_EQ(adjusted, 0);
}

TEST_F(MenuBarTest, ScrollToItemMovesTheOpenListToItsPlace) {
  Make();
  AddRows(bar->GetTabContent(Tab::TabPlayer), 20);
  OpenSettled(Tab::TabPlayer);
  struct Case {
    const char* name;
    float sizeBefore;
    float listSize;
    float expected;  // negative: no scroll starts
  };
  // The expected place is 1 - sizeBefore / listSize, held to 0..1. 10 of 20 gives 0.5; 30 of 20
  // would give -0.5 and becomes 0; -5 of 20 would give 1.25 and becomes 1. A list size of zero or
  // less, or a value that is not a number, has no such place and must leave the list where it is.
  const Case cases[] = {
      {"the middle", 10, 20, 0.5f},
      {"beyond the end scrolls to the bottom", 30, 20, 0},
      {"before the start scrolls to the top", -5, 20, 1},
      {"a list of no size does nothing", 5, 0, -1},
      {"a negative list size does nothing", 5, -3, -1},
      {"a size that is no number does nothing", NAN, 20, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from 0.3, which no case expects, so a list that did not move can be told from one
    // that did.
    bar->scrollRect->SetVerticalNormalizedPosition(0.3f);
    bar->ScrollToItem(c.sizeBefore, c.listSize, false);
    EXPECT_EQ(bar->scrollTab, c.expected >= 0);
    // scrollTab stays set while a scroll runs; the wait covers the scroll, its extra time and a
    // small margin.
    Wait(bar->scrollTime + bar->extraTime + 0.1);
    EXPECT_FALSE(bar->scrollTab);
    EXPECT_NEAR(bar->scrollRect->verticalNormalizedPosition(), c.expected >= 0 ? c.expected : 0.3f,
                2e-3f);
    EXPECT_TRUE(bar->scrollRect->enabled());
  }
}

TEST_F(MenuBarTest, DelayedScrollWaitsForTheTabAndLeavesThePrestigeTutorialAmount) {
  // The options exist before the bar is made and start on the tutorial amount, which the scroll is
  // expected to replace with Upgrade1.
  auto* options = GameObject::Create("Options")->AddComponent<OptionsController>();
  options->upgradeAmount = UpgradeAmount::UpgradePrestigeTutorial;
  int setToOne = 0;
  platform::Connection changed =
      options->UpgradeAmountChangedDelegate.Connect([&] { ++setToOne; });
  MenuBarHooks::Get().isPrestigePossible = [] { return true; };
  Make();
  AddRows(bar->GetTabContent(Tab::TabHelper), 20);
  bar->SwitchTab(Tab::TabHelper, true);
  // Asked while the tab is still sliding open. With the last argument true the scroll does not
  // start at once, so neither scrollTab nor the amount has changed yet.
  bar->ScrollToNormalizedPosition(0.25f, 0.3f, true);
  EXPECT_FALSE(bar->scrollTab);
  EXPECT_EQ(setToOne, 0);
  Wait(0.26);
  EXPECT_EQ(setToOne, 1);
  EXPECT_EQ(options->upgradeAmount, UpgradeAmount::Upgrade1);
  Wait(1.0);
  EXPECT_FALSE(bar->scrollTab);
  // The duration passed with the delayed call is kept as the bar's scrollTime, and the list still
  // ends at the requested 0.25.
  EXPECT_FLOAT_EQ(bar->scrollTime, 0.3f);
  EXPECT_NEAR(bar->scrollRect->verticalNormalizedPosition(), 0.25f, 2e-3f);
}

TEST_F(MenuBarTest, TheOpenListIsClippedToItsArea) {
  Make();
  std::vector<platform::Button*> rows;
  // Thirty units of rows are far more than the open area holds, so some rows must lie outside it.
  AddRows(bar->GetTabContent(Tab::TabHelper), 30, &rows);
  OpenSettled(Tab::TabHelper);
  platform::UiLayout::RebuildAll();  // as before drawing
  platform::RectTransform* view = bar->scrollRect->GetComponent<platform::RectTransform>();
  platform::LayoutRect area = view->WorldRect();
  int inside = 0, outside = 0;
  for (platform::Button* row : rows) {
    Vector3 centre = Centre(row);
    bool inArea = centre.y > area.y && centre.y < area.yMax();
    SCOPED_TRACE(row->gameObject()->name());
    // Each row is asked at its own centre, so only the clipping can make it refuse: a row above or
    // below the area must not take a touch although it still exists there.
    EXPECT_EQ(row->TakesPointerAt(centre), inArea);
    (inArea ? inside : outside) += 1;
  }
  // Without rows of both kinds the loop above would prove nothing.
  EXPECT_GT(inside, 0);
  EXPECT_GT(outside, 0);
  // A tap on the tab bar below the list reaches the tab, not the rows hidden under it.
  TapTab(Tab::TabPet);
  EXPECT_EQ(bar->activeTab, Tab::TabPet);
  // Parked lists draw nothing and take no touch.
  Wait(kSlide);
  platform::UiLayout::RebuildAll();
  // The point is taken after the list has been parked, so the row is tested where it now lies.
  Vector3 parkedRow = Centre(rows[0]);
  EXPECT_FALSE(rows[0]->TakesPointerAt(parkedRow));
}

// The layout on the narrowest phone, a 9:16 phone and a 3:4 tablet.
TEST_F(MenuBarTest, LayoutHoldsFromTallPhonesToTablets) {
  struct Case {
    const char* name;
    int width, height;
  };
  const Case cases[] = {{"0.506", 506, 1000}, {"9:16", 540, 960}, {"0.75", 720, 960}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseScreen(c.width, c.height);
    Make();
    const float o = HudCameraOps::GetCameraOrthographicSize(camera);
    const float halfWidth = HudCameraOps::GetCameraWidth(camera) / 2;
    const float bottom = ViewBottom();
    // Read after Make and for each screen, as the ground may lie differently on another shape.
    const float g = PlayfieldLayout::Get().groundTop();
    for (int i = 0; i < MenuBar::kTabCount; ++i) {
      SCOPED_TRACE(i);
      Vector3 p = bar->GetTabButton(static_cast<Tab>(i + 1))->transform()->position();
      // Buttons stand 1.8 apart around the middle: -4.5, -2.7, -0.9 and so on. Half a button is
      // 0.87 wide, so the first one reaches out to 5.37, which must still fit in half the view.
      EXPECT_NEAR(p.x, -4.5f + 1.8f * i, 1e-4f);
      EXPECT_NEAR(p.y, bottom + 0.4f, 1e-4f);
      EXPECT_LE(std::fabs(p.x) + 0.87f, halfWidth + 1e-4f);
    }
    // The normal list area: from the bar up to 1.8 below the ground's top, the full width.
    OpenSettled(Tab::TabPlayer);
    EXPECT_NEAR(bar->GetScrollHeight(), o + g - 1.8f, 1e-4f);
    platform::LayoutRect area = bar->scrollRootTrans->WorldRect();
    EXPECT_NEAR(area.y, bottom + 0.7f, 1e-4f);
    // Since bottom is HUD_Y - o, the o cancels out and the top edge lies at HUD_Y + g - 1.1. The
    // expanded list below has the same form with o in place of g.
    EXPECT_NEAR(area.yMax(), bottom + 0.7f + o + g - 1.8f, 1e-4f);
    EXPECT_LE(area.x, -halfWidth);
    EXPECT_GE(area.xMax(), halfWidth);
    // Expanded: 1.1 below the top of the view.
    TapButton(bar->expandScrollListButton);
    Wait(kSlide);
    area = bar->scrollRootTrans->WorldRect();
    EXPECT_NEAR(area.yMax(), ZVConst::HUD_Y + o - 1.1f, 1e-4f);
    EXPECT_NEAR(area.y, bottom + 0.7f, 1e-4f);
    // The list's buttons stay inside the view.
    for (auto* button : {bar->closeScrollListButton.Get(), bar->expandScrollListButton.Get()}) {
      Vector3 p = button->transform()->position();
      // Allows 0.35 units around the button's centre, so the button and not just its middle has to
      // be in view.
      EXPECT_LE(std::fabs(p.x) + 0.35f, halfWidth);
      EXPECT_LE(p.y + 0.35f, ZVConst::HUD_Y + o);
    }
  }
}

TEST_F(MenuBarTest, ResizeTabButtonsPacksAroundTheTargetAndSpreadsWithoutOne) {
  Make();
  // With a target the buttons close up to steps of 1.84 from the left edge at -5.4: the first
  // centre is -5.4 + 0.92 = -4.48. The target grows to a height of 100 and its icon to 1.3, while
  // the others keep 75 and 1.
  bar->ResizeTabButtons(Tab::TabEquipment);
  Wait(0.2);
  const float y = bar->GetTabButton(Tab::TabPlayer)->transform()->position().y;
  for (int i = 0; i < MenuBar::kTabCount; ++i) {
    SCOPED_TRACE(i);
    Vector3 p = bar->GetTabButton(static_cast<Tab>(i + 1))->transform()->position();
    EXPECT_NEAR(p.x, -5.4f + (i + 0.5f) * 1.84f, 1e-4f);
    // Growing the target must not shift it: its centre stays level with the rest of the row.
    EXPECT_NEAR(p.y, y, 1e-5f);
    EXPECT_EQ(bar->tabButtonSprites[i]->dimensions, (Vector2{174, i == 2 ? 100.0f : 75.0f}));
    EXPECT_NEAR(bar->tabButtonIcons[i]->transform()->localScale().x, i == 2 ? 1.3f : 1, 1e-5f);
  }
  // Closed names no button, so the row returns to the even steps of 1.8 and the grown one shrinks
  // back.
  bar->ResizeTabButtons(Tab::Closed);
  Wait(0.2);
  for (int i = 0; i < MenuBar::kTabCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(bar->GetTabButton(static_cast<Tab>(i + 1))->transform()->position().x,
                -4.5f + 1.8f * i, 1e-4f);
    EXPECT_EQ(bar->tabButtonSprites[i]->dimensions, (Vector2{174, 75}));
    EXPECT_NEAR(bar->tabButtonIcons[i]->transform()->localScale().x, 1, 1e-5f);
  }
}

// What the HUD camera would draw: the tab buttons on the bottom edge of the screen, side by side
// in their colours, and the open list's background above them across the whole width.
TEST_F(MenuBarTest, DrawnSceneShowsTheTabRowAndTheOpenList) {
  UseScreen(540, 960);
  Make();
  OpenSettled(Tab::TabHelper);
  engine.Step(1, dt);
  platform::NullRenderer renderer(540, 960);
  platform::SceneRenderer::Render(renderer);
  // The renderer records flat fills, and a sprite's fill has the colour derived from its frame
  // name times its tint. This finds the first fill with exactly that colour, or null if nothing
  // was drawn in it, so the result has to be checked before use.
  auto fillOf = [&](const char* frame, platform::Color tint) -> const platform::DrawCommand* {
    platform::Color colour = platform::Color::FromName(frame) * tint;
    for (const auto& command : renderer.Commands()) {
      if (command.kind == platform::DrawCommand::Kind::Fill && command.color == colour) {
        return &command;
      }
    }
    return nullptr;
  };
  // The view is twice the orthographic size high, so a size of 9.6 would give 960 / 19.2 = 50
  // pixels per unit.
  const float pixelsPerUnit = 960 / (2 * camera->orthographicSize);
  float previousRight = -1;
  for (int i = 0; i < MenuBar::kTabCount; ++i) {
    SCOPED_TRACE(i);
    const platform::DrawCommand* tab =
        fillOf(StyleOf(static_cast<Tab>(i + 1))->sprite, platform::Color::White());
    ASSERT_NE(tab, nullptr);
    EXPECT_NEAR(tab->rect.w, 1.74f * pixelsPerUnit, 1.5f);
    // The button's centre is 0.4 above the bottom edge and half its height is 0.375, which leaves
    // a gap of 0.025.
    EXPECT_NEAR(tab->rect.y + tab->rect.h, 960 - 0.025f * pixelsPerUnit, 1.5f);  // y down
    // Starting right of the previous button rules out overlap, and also two tabs drawn with the
    // same frame, as both would find the same fill.
    EXPECT_GT(tab->rect.x, previousRight);
    previousRight = tab->rect.x + tab->rect.w;
  }
  EXPECT_LE(previousRight, 540);
  const platform::DrawCommand* list =
      fillOf("scrollBG", platform::Color{32 / 255.0f, 32 / 255.0f, 41 / 255.0f, 1});
  ASSERT_NE(list, nullptr);
  EXPECT_LE(list->rect.x, 0);
  EXPECT_GE(list->rect.x + list->rect.w, 540);
  const float listHeight = bar->GetScrollHeight() * pixelsPerUnit;
  // Pixels count down from the top, so the list's upper edge is the screen height less the 0.7
  // units below the list and the list's own height.
  EXPECT_NEAR(list->rect.y, 960 - (0.7f * pixelsPerUnit + listHeight), 1.5f);
  EXPECT_NEAR(list->rect.h, listHeight, 1.5f);
}

}  // namespace
