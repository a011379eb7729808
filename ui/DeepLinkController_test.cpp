/*
 * Runs a real DeepLinkController against the platform's link service and checks which screen an
 * address opens, and when. The fixture fills the DeepLinkHooks slots with lambdas that read plain
 * flags and write to `opened`, while tab switches of a real MenuBar are collected in `switches`.
 * Addresses enter through Deliver, before or after the controller starts listening, and Tick moves
 * the engine on by one retry period so that a waiting address is tried again. A refresh reply is
 * held in `pendingRefresh` until the test runs it, so the state between request and reply can be
 * examined.
 */
#include "ui/DeepLinkController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/services/Services.h"
#include "ui/DeepLinkHooks.h"
#include "ui/MenuBar.h"
#include "ui/ScreenBlocker.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;

class DeepLinkControllerTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    platform::Services::Reset();
    ScreenBlocker::Reset();
    PanelDeferral::Get().isCriticalTutorialRunning = [this] { return criticalTutorial; };
    // These lambdas capture the fixture, so the slots must not keep them after the test; TearDown
    // puts the earlier ones back.
    DeepLinkHooks& hooks = DeepLinkHooks::Get();
    hooks.isSkillTreePanelOpen = [this] { return skillTreeOpen; };
    hooks.openSkillTreePanel = [this] { opened.push_back("skill tree"); };
    hooks.isShopSynced = [this] { return shopSynced; };
    hooks.isAnnouncementPanelOpen = [this] { return inboxOpen; };
    hooks.openAnnouncementPanel = [this] { opened.push_back("inbox"); };
    hooks.isHolidayEventRewardPanelOpen = [this] { return eventPanelOpen; };
    hooks.isUpdatingHolidayEventInfo = [this] { return eventUpdating; };
    hooks.updateHolidayEventInfo = [this](bool force, std::function<void(bool)> done) {
      opened.push_back(force ? "forced refresh" : "refresh");
      // The reply is stored, not run: the controller stays between request and answer until a test
      // calls it.
      pendingRefresh = std::move(done);
    };
    hooks.openHolidayEventRewardPanel = [this] { opened.push_back("event rewards"); };
  }

  void TearDown() override {
    // The objects go before the hooks are restored, so their teardown still meets this fixture's
    // slots. A test may already have destroyed its controller; the handle is then empty and
    // nothing is destroyed twice.
    if (controllerRoot_) GameObject::DestroyImmediate(controllerRoot_.Get());
    if (barRoot_) GameObject::DestroyImmediate(barRoot_.Get());
    savedHooks_.Restore();
    platform::Services::Reset();
    ScreenBlocker::Reset();
    WidgetTestFixture::TearDown();
  }

  DeepLinkController* MakeController() {
    GameObject* root = GameObject::Create("DeepLinkController");
    controllerRoot_ = root;
    auto* controller = root->AddComponent<DeepLinkController>();
    engine.Step();  // its first frame: it starts listening
    return controller;
  }

  MenuBar* MakeMenuBar() {
    GameObject* root = platform::Templates::Instantiate("Prefabs/MenuBar");
    barRoot_ = root;
    MenuBar* bar = root->GetComponent<MenuBar>();
    // Connected before the bar's first frame, so a switch made during that frame would be recorded
    // too.
    switches_ = bar->tabSwitchDelegate.Connect([this](Tab, Tab to) { switches.push_back(to); });
    engine.Step();
    return bar;
  }

  void Deliver(const std::string& address) { platform::Services::Links().Deliver(address); }
  // Advances one full retry period, enough for one more attempt at a waiting address.
  void Tick() { engine.RunFor(DeepLinkController::kRetrySeconds); }

  // The starting values describe a game with nothing in the way: no tutorial, no open screen, a
  // synced shop. A delivered address is then handled at once, and each test changes just the flag
  // it is about.
  bool criticalTutorial = false;
  bool skillTreeOpen = false;
  bool shopSynced = true;
  bool inboxOpen = false;
  bool eventPanelOpen = false;
  bool eventUpdating = false;
  std::function<void(bool)> pendingRefresh;
  std::vector<std::string> opened;
  std::vector<Tab> switches;

 private:
  // Constructed with the fixture, and so before SetUp replaces the slots; that order is what gives
  // Restore the earlier hooks to bring back.
  testing_support::HookSnapshot<DeepLinkHooks> savedHooks_;
  platform::Handle<GameObject> controllerRoot_;
  platform::Handle<GameObject> barRoot_;
  platform::Connection switches_;
};

TEST_F(DeepLinkControllerTest, EachKeywordOpensItsScreenAndTheFirstMatchInOrderDecides) {
  struct Case {
    const char* address;
    std::vector<std::string> opened;
    bool shopTab;
  };
  const std::vector<Case> cases = {
      {"skyrend://open/skilltree", {"skill tree"}, false},
      {"https://skyrend.example/eventbundle?id=3", {}, true},
      {"skyrend://chestwood", {"inbox"}, false},
      {"skyrend://promo/diamonds", {"inbox"}, false},
      {"skyrend://event/winter", {"refresh"}, false},
      // The skill tree comes first, the bundle before the plain event.
      {"skyrend://diamonds/skilltree/event", {"skill tree"}, false},
      {"skyrend://diamonds/eventbundle", {}, true},
      // Case matters, and an address without a keyword opens nothing.
      {"skyrend://SkillTree", {}, false},
      {"skyrend://home", {}, false},
      {"", {}, false},
  };
  DeepLinkController* controller = MakeController();
  MenuBar* bar = MakeMenuBar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    opened.clear();
    switches.clear();
    // A shop tab left open by the previous row would turn the next shop address into one that
    // switches nothing. Closing it may itself be recorded as a switch, hence the second clear.
    if (bar->activeTab == Tab::TabPerk) bar->SwitchTab(Tab::Closed, false);
    switches.clear();
    Deliver(c.address);
    // Handled at once: the game is ready.
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(switches, c.shopTab ? std::vector<Tab>{Tab::TabPerk} : std::vector<Tab>{});
    EXPECT_FALSE(controller->NeedHandleDeepLink());
    EXPECT_FALSE(controller->DeepLinkInfo().has_value());
    // Runs the reply the event row left behind, so its screen block is given back before the next
    // row. This comes after the checks because it also adds "event rewards" to `opened`, which the
    // next row clears.
    if (pendingRefresh) std::exchange(pendingRefresh, nullptr)(true);
  }
}

TEST_F(DeepLinkControllerTest, AnAddressWaitsUntilTheGameHasLoadedAndNoCriticalTutorialRuns) {
  SetGameLoaded(false);
  DeepLinkController* controller = MakeController();
  Deliver("skyrend://skilltree");
  Tick();
  Tick();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(controller->NeedHandleDeepLink());
  EXPECT_EQ(controller->DeepLinkInfo(), "skyrend://skilltree");

  SetGameLoaded(true);
  // Loading is now done but the tutorial holds the address back, which shows that each of the two
  // conditions is enough to make it wait.
  criticalTutorial = true;
  Tick();
  EXPECT_TRUE(opened.empty());

  criticalTutorial = false;
  engine.RunFor(0.1);  // not before the next tick
  Tick();
  EXPECT_EQ(opened, std::vector<std::string>{"skill tree"});
  Tick();  // dropped once handled
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_FALSE(controller->NeedHandleDeepLink());
}

// One address is kept, not a queue: the diamonds address overwrites the skill tree one during
// loading, so the inbox is the one screen that opens.
TEST_F(DeepLinkControllerTest, OnlyTheLatestOfTwoEarlyAddressesIsHandled) {
  SetGameLoaded(false);
  MakeController();
  Deliver("skyrend://skilltree");
  Deliver("skyrend://diamonds");
  SetGameLoaded(true);
  Tick();
  EXPECT_EQ(opened, std::vector<std::string>{"inbox"});
}

TEST_F(DeepLinkControllerTest, AnAddressFromBeforeTheControllerListenedIsTaken) {
  // The command line delivers before any scene exists.
  Deliver("skyrend://skilltree");
  // Loading is switched off before the controller exists, so the address it picks up on starting
  // has to be kept for a later tick and cannot be handled in the first frame.
  SetGameLoaded(false);
  MakeController();
  EXPECT_TRUE(opened.empty());
  SetGameLoaded(true);
  Tick();
  EXPECT_EQ(opened, std::vector<std::string>{"skill tree"});
  // The controller must take the address out of the link service, not just read it; one left there
  // could be handed to a later listener and handled twice.
  EXPECT_FALSE(platform::Services::Links().TakePending().has_value());
}

TEST_F(DeepLinkControllerTest, TheShopTabWaitsForTheCatalogueAndIsNotClosedWhenOpen) {
  MakeController();
  MenuBar* bar = MakeMenuBar();
  shopSynced = false;
  Deliver("skyrend://eventbundle");
  Tick();
  EXPECT_TRUE(switches.empty());
  shopSynced = true;
  Tick();
  EXPECT_EQ(switches, std::vector<Tab>{Tab::TabPerk});
  EXPECT_EQ(bar->activeTab, Tab::TabPerk);

  // A second address while the shop is open leaves it open and is dropped.
  switches.clear();
  Deliver("skyrend://eventbundle");
  EXPECT_TRUE(switches.empty());
  EXPECT_EQ(bar->activeTab, Tab::TabPerk);
  // The player leaves the shop and two retry periods pass. Had the second address been kept
  // waiting instead of dropped, a retry would now pull the player back to the shop tab.
  bar->SwitchTab(Tab::TabPlayer, false);
  switches.clear();
  Tick();
  Tick();
  EXPECT_TRUE(switches.empty());
  EXPECT_EQ(bar->activeTab, Tab::TabPlayer);
}

TEST_F(DeepLinkControllerTest, AScreenAlreadyOpenIsNotOpenedAgainAndTheAddressIsDropped) {
  // `open` points at the fixture's own flag, which the hook lambdas read at each call, so setting
  // it through the pointer changes what the controller sees.
  struct Case {
    const char* address;
    bool* open;
  };
  const std::vector<Case> cases = {{"skyrend://skilltree", &skillTreeOpen},
                                   {"skyrend://diamonds", &inboxOpen},
                                   {"skyrend://event", &eventPanelOpen}};
  DeepLinkController* controller = MakeController();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    *c.open = true;
    opened.clear();
    Deliver(c.address);
    Tick();
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(controller->NeedHandleDeepLink());
    // For the event address this also shows that no block was left behind when its panel was found
    // open.
    EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
    *c.open = false;
    // The screen counts as closed again here, so an address that had been kept would open it on
    // this tick.
    Tick();
    EXPECT_TRUE(opened.empty());
  }
}

TEST_F(DeepLinkControllerTest, TheEventRewardsOpenAfterTheRefreshWhateverItsResultUnderABlock) {
  for (bool success : {true, false}) {
    SCOPED_TRACE(success ? "refreshed" : "refresh failed");
    // Each pass needs its own controller, and the former one is destroyed at the end of the loop
    // body, because a second living controller removes itself.
    DeepLinkController* controller = MakeController();
    opened.clear();
    eventUpdating = true;  // a refresh of the model's own is running
    Deliver("skyrend://event/spring");
    Tick();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(controller->NeedHandleDeepLink());

    eventUpdating = false;
    Tick();
    // The request is the unforced one, and it is made once the model's own refresh has ended.
    // Until then the address simply waits, so two refreshes do not overlap.
    EXPECT_EQ(opened, std::vector<std::string>{"refresh"});
    // The address is dropped when the refresh is requested, not when the reply comes, so a tick in
    // between cannot request it again.
    EXPECT_FALSE(controller->NeedHandleDeepLink());
    // One blocker covers the screen from the request until the reply, and the reply gives it back
    // on failure as well as success.
    EXPECT_EQ(ScreenBlocker::dimBlockers.size(), 1u);
    ASSERT_TRUE(pendingRefresh);
    std::exchange(pendingRefresh, nullptr)(success);
    EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
    EXPECT_EQ(opened, (std::vector<std::string>{"refresh", "event rewards"}));
    GameObject::DestroyImmediate(controller->gameObject());
  }
}

TEST_F(DeepLinkControllerTest, ARefreshReplyAfterTheControllerWentOnlyGivesTheBlockBack) {
  DeepLinkController* controller = MakeController();
  Deliver("skyrend://event");
  ASSERT_TRUE(pendingRefresh);
  // The stored reply outlives the controller. When it runs it must still return the block, or the
  // screen would stay dimmed, but it must not open the rewards.
  GameObject::DestroyImmediate(controller->gameObject());
  std::exchange(pendingRefresh, nullptr)(true);
  EXPECT_EQ(opened, std::vector<std::string>{"refresh"});
  EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
}

TEST_F(DeepLinkControllerTest, OneControllerOutlivesSceneLoadsAndASecondRemovesItself) {
  platform::SceneManager::Register("DeepLinkTestScene", [](platform::Scene&) {
    GameObject::Create("Second")->AddComponent<DeepLinkController>();
  });
  // A handle, not a raw pointer: should the scene load destroy the controller, Get returns null
  // and the check below fails cleanly instead of reading a dead object.
  platform::Handle<DeepLinkController> first = MakeController();
  ASSERT_TRUE(platform::SceneManager::LoadScene("DeepLinkTestScene"));
  // Leaves a few frames for the second controller to start, find the first and be destroyed.
  engine.Step(3);
  ASSERT_NE(first.Get(), nullptr);
  EXPECT_EQ(DeepLinkController::instance(), first.Get());
  EXPECT_EQ(GameObject::Find("Second"), nullptr);
  // Still the one that listens: one address opens one screen.
  Deliver("skyrend://skilltree");
  EXPECT_EQ(opened, std::vector<std::string>{"skill tree"});
}

TEST_F(DeepLinkControllerTest, AnOverlongAddressIsRefusedAndControlCharactersAreNotLogged) {
  DeepLinkController* controller = MakeController();
  // The address holds a valid keyword, so its length alone can refuse it: the 20 characters in
  // front plus 4096 make 4116, above the limit of 4096.
  Deliver("skyrend://skilltree/" + std::string(DeepLinkController::kMaxAddressLength, 'x'));
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(controller->NeedHandleDeepLink());
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1);

  // The newline is logged as "?", which keeps one address on one log line.
  Deliver("skyrend://home\nFAKE LOG LINE");
  EXPECT_TRUE(logs.Contains("Uri: skyrend://home?FAKE LOG LINE"));
  EXPECT_FALSE(logs.Contains("\nFAKE"));
}

TEST_F(DeepLinkControllerTest, WithoutTheirOwnersTheScreensOnlyLog) {
  // Puts back the default slots. The default refresh calls `done(false)` at once, so for the event
  // address the block is taken and returned within Deliver and the opening that follows just logs.
  testing_support::HookSnapshot<DeepLinkHooks>::ResetAll();
  DeepLinkController* controller = MakeController();
  for (const char* address : {"skyrend://skilltree", "skyrend://diamonds", "skyrend://event"}) {
    SCOPED_TRACE(address);
    logs.Clear();
    Deliver(address);
    EXPECT_FALSE(controller->NeedHandleDeepLink());
    EXPECT_TRUE(logs.Contains("in this build to open"));
    EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
  }
}

}  // namespace
