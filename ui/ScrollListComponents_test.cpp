/*
 * Tests the small components that go with scroll lists: culling of rows, the scroll-bar thumb, the
 * snap back to the top and the page dots. Lists are built by hand from rectangles, and the menu
 * bar is replaced by events that the tests raise themselves. Frames are stepped explicitly, so
 * each check knows how many updates or how much time came before it.
 */
#include <gtest/gtest.h>

#include "foundation/ZVConst.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "ui/MenuBarEvents.h"
#include "ui/ScrollBarScript.h"
#include "ui/ScrollListCulling.h"
#include "ui/ScrollSnapSelectionIndexDisplay.h"
#include "ui/SnapScrollRectToTopScript.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

class ScrollListComponentsTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    MenuBarEvents& bar = MenuBarEvents::Get();
    // The hooks are pointed at the fixture's own events, so a test plays a tab switch with Invoke
    // and needs no menu bar.
    bar.connectTabSwitchStart = [this](MenuBarEvents::TabHandler h) {
      return switchStart.Connect(std::move(h));
    };
    bar.connectTabSwitchEnd = [this](MenuBarEvents::TabHandler h) {
      return switchEnd.Connect(std::move(h));
    };
    bar.connectScrollListClosedStart = [this](std::function<void()> h) {
      return closedStart.Connect(std::move(h));
    };
  }
  void TearDown() override {
    // The hooks capture this fixture, so they must be put back before it goes, or later
    // subscribers would reach a dead object.
    savedBar_.Restore();
    WidgetTestFixture::TearDown();
  }

  // A vertical list: a 4 x 4 view at the origin over a 4 x `height` content.
  platform::ScrollView* VerticalList(float height) {
    platform::RectTransform* view = Rect("List", nullptr, {4, 4});
    platform::RectTransform* content = Rect("Content", view->gameObject(), {4, height});
    auto* scroll = view->gameObject()->AddComponent<platform::ScrollView>();
    scroll->content = content;
    // Lets positions outside 0..1 stand, which the thumb and snap tests set on purpose.
    scroll->movementType = platform::ScrollView::MovementType::Unrestricted;
    platform::UiLayout::Rebuild(view->gameObject());
    return scroll;
  }

  platform::Event<int> switchStart, switchEnd;
  platform::Event<> closedStart;

 private:
  // A member, so it is built before SetUp replaces the hooks.
  testing_support::HookSnapshot<MenuBarEvents> savedBar_;
};

TEST_F(ScrollListComponentsTest, CulledRowLeavesWhileTheListIsOpenAndReturnsAsItCloses) {
  GameObject* row = GameObject::Create("HeroRow");
  row->AddComponent<ScrollListCulling>();
  switchStart.Invoke(2);  // opening the heroes tab: the row stays until the slide ends
  EXPECT_EQ(row->transform()->localPosition(), (Vector3{0, 0, 0}));
  switchEnd.Invoke(2);
  EXPECT_EQ(row->transform()->localPosition(), ZVConst::POS_OFF_SCREEN);
  closedStart.Invoke();  // the same tab pressed again closes the list
  EXPECT_EQ(row->transform()->localPosition(), (Vector3{0, 0, 0}));
  // A closed tab must not send the row away, whether it arrives as an end or as a start.
  switchEnd.Invoke(MenuBarEvents::kTabClosed);
  switchStart.Invoke(MenuBarEvents::kTabClosed);
  EXPECT_EQ(row->transform()->localPosition(), (Vector3{0, 0, 0}));
  // Culls the row again for another tab, so that the following start with no tab has something to
  // bring back.
  switchEnd.Invoke(3);
  switchStart.Invoke(MenuBarEvents::kTabNone);
  EXPECT_EQ(row->transform()->localPosition(), (Vector3{0, 0, 0}));
  GameObject::DestroyImmediate(row);
  // Destroying the row must also drop its subscriptions, or the events would call into a destroyed
  // component.
  EXPECT_TRUE(switchEnd.Empty());
  EXPECT_TRUE(closedStart.Empty());
}

TEST_F(ScrollListComponentsTest, ThumbFollowsTheListsVerticalPosition) {
  platform::ScrollView* list = VerticalList(12);
  GameObject* thumb = GameObject::Create("Thumb");
  thumb->transform()->SetLocalPosition({0.3f, 0, -1});
  auto* bar = thumb->AddComponent<ScrollBarScript>();
  bar->scrollRect = list;
  bar->BottomAndTopY = {-2, 2};
  struct Case {
    float position, y;
  };
  // The height is -2 + 4 * position, so 0.25 gives -1. Positions 1.5 and -0.5 are clamped to the
  // ends, 2 and -2.
  for (Case c : {Case{1, 2}, Case{0, -2}, Case{0.25f, -1}, Case{1.5f, 2}, Case{-0.5f, -2}}) {
    SCOPED_TRACE(c.position);
    list->SetVerticalNormalizedPosition(c.position);
    engine.Step(1, dt);
    EXPECT_NEAR(thumb->transform()->localPosition().y, c.y, 1e-4f);
    // Only the height may change; the thumb keeps its own x.
    EXPECT_FLOAT_EQ(thumb->transform()->localPosition().x, 0.3f);
  }
}

TEST_F(ScrollListComponentsTest, ListRestingJustPastTheTopIsPutBack) {
  struct Case {
    const char* name;
    float position;
    platform::Vector2 velocity;
    // The position expected after one step; -1 means no exact value, just that the list is still
    // past the top.
    float after;
  };
  const Case cases[] = {
      {"1 % out, at rest", 1.01f, {0, 0}, 1},
      {"3 % out, at rest", 1.03f, {0, 0}, 1.03f},
      {"1 % out, moving", 1.01f, {0, 0.5f}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The content is 12 high in a view of 4, which leaves 8 units of travel, so 1 % out is 0.08
    // units past the top.
    platform::ScrollView* list = VerticalList(12);
    list->inertia = false;
    list->SetVerticalNormalizedPosition(c.position);
    list->SetVelocity(c.velocity);
    // Added after position and velocity are set, so its first check already sees them.
    list->gameObject()->AddComponent<SnapScrollRectToTopScript>()->rect = list;
    engine.Step(1, dt);  // the first check runs before the list's own movement
    if (c.after >= 0) {
      EXPECT_NEAR(list->verticalNormalizedPosition(), c.after, 1e-4f);
    } else {
      EXPECT_GT(list->verticalNormalizedPosition(), 1.0f);
    }
    GameObject::DestroyImmediate(list->gameObject());
  }
}

TEST_F(ScrollListComponentsTest, ListComingToRestLaterIsCaughtAtTheNextCheck) {
  platform::ScrollView* list = VerticalList(12);
  auto* snap = list->gameObject()->AddComponent<SnapScrollRectToTopScript>();
  snap->rect = list;
  snap->checkInterval = 0.5f;
  // Lets the first check pass while the list is not yet displaced, so that only a later one can
  // catch it.
  engine.Step(2, dt);
  list->SetVerticalNormalizedPosition(1.015f);
  // At 0.25 s the 0.5 s interval has not run out and the list is still out; by 0.55 s a check has
  // come.
  Wait(0.25);
  EXPECT_GT(list->verticalNormalizedPosition(), 1.0f);
  Wait(0.3);
  EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 1e-4f);
}

class PageDotsTest : public ScrollListComponentsTest {
 protected:
  void SetUp() override {
    ScrollListComponentsTest::SetUp();
    platform::RectTransform* view = Rect("Decks", nullptr, {4, 3});
    platform::RectTransform* content = Rect("Content", view->gameObject(), {12, 3});
    // Pivot and anchors sit on the left edge, so the content starts with its first page in view
    // and the other two to the right; its width of 12 is three pages of 4.
    content->pivot = {0, 0.5f};
    content->anchorMin = content->anchorMax = {0, 0.5f};
    for (int i = 0; i < 3; ++i) Rect("Deck" + std::to_string(i), content->gameObject(), {4, 3});
    pages = view->gameObject()->AddComponent<platform::PagedScrollView>();
    pages->content = content;
    pages->horizontal = true;
    pages->vertical = false;
    platform::UiLayout::Rebuild(view->gameObject());
    GameObject* holder = GameObject::Create("Dots");
    holder->transform()->SetPosition({0, -2, 0});
    // Holds back the component's waking until the scope ends, when its scroll view and holder are
    // set.
    platform::DeferAwakeScope defer;
    dots = holder->AddComponent<ScrollSnapSelectionIndexDisplay>();
    dots->scrollSnap = pages;
    dots->listHolder = holder;
  }
  // Writes the dots as text, "o" for one in its selected colour and "." for the rest, so ".o." is
  // the second of three pages.
  std::string Lit() const {
    std::string out;
    for (const auto& dot : dots->indexDisplays) {
      out += dot->display->color == dot->selectedColour ? "o" : ".";
    }
    return out;
  }

  platform::PagedScrollView* pages = nullptr;
  ScrollSnapSelectionIndexDisplay* dots = nullptr;
};

TEST_F(PageDotsTest, InitMakesOneNewDotPerPage) {
  struct Case {
    int before, after;
  };
  // Covers fewer dots, more dots and none at all.
  for (Case c : {Case{5, 3}, Case{2, 4}, Case{3, 0}}) {
    SCOPED_TRACE(std::to_string(c.before) + " to " + std::to_string(c.after));
    dots->Init(c.before);
    engine.Step(1, dt);
    std::vector<ScrollSnapIndexDisplayItem*> old;
    // Comparing addresses is enough: the old dots exist until the frame ends, so a new one made
    // before that cannot take over an old address.
    for (const auto& d : dots->indexDisplays) old.push_back(d.Get());
    dots->Init(c.after);
    engine.Step(1, dt);  // destruction is done at the end of the frame
    ASSERT_EQ(dots->indexDisplays.size(), static_cast<size_t>(c.after));
    for (const auto& d : dots->indexDisplays) {
      ASSERT_NE(d.Get(), nullptr);
      EXPECT_EQ(std::find(old.begin(), old.end(), d.Get()), old.end());
    }
    EXPECT_EQ(dots->listHolder->transform()->childCount(), c.after);
  }
  // The dots take the list's layer, so the camera that shows the list shows them.
  dots->listHolder->SetLayer(5);
  dots->Init(2);
  for (const auto& d : dots->indexDisplays) EXPECT_EQ(d.Get()->gameObject()->layer(), 5);
  logs.Clear();
  // A negative count leaves no dots and logs one error; the log was cleared just before so that
  // only this call is counted.
  dots->Init(-2);
  EXPECT_TRUE(dots->indexDisplays.empty());
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1);
}

TEST_F(PageDotsTest, SwipingToAPageLightsItsDot) {
  dots->Init(3);
  engine.Step(1, dt);
  EXPECT_EQ(Lit(), "...");  // Init leaves the choice to the next page change
  // Drags 2.5 units to the left over pages 4 wide, which ends on the second page.
  Down(1, 0);
  MoveTo(0, 0);
  MoveTo(-1.5f, 0);
  Up(-1.5f, 0);
  EXPECT_EQ(pages->currentPage(), 1);
  EXPECT_EQ(Lit(), ".o.");
  pages->GoToPage(2, false);
  // Checked without stepping a frame, so the dot has to change within the GoToPage call.
  EXPECT_EQ(Lit(), "..o");
  Wait(1);
  // Paging moves the content; the view itself stays where it was.
  EXPECT_NEAR(pages->transform()->position().x, 0, 1e-4f);
}

}  // namespace
