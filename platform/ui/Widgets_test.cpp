/*
 * Exercises the UI layer through a headless engine and checks the numbers and events that come
 * out. Tests build small trees of rectangles, let UiLayout::Rebuild turn anchors, pivots and
 * sizeDelta into sizes and positions, and read them back. Pointer and text input goes in through
 * the static UiEventSystem in screen pixels, and the camera of the fixture turns those pixels into
 * world points. Motion such as scrolling advances with engine.Step, and drawing is checked by
 * rendering into a NullRenderer and reading its commands. Expected values are worked out by hand,
 * so a change to a size, an anchor or the camera has to be carried through the checks below it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "testing/HeadlessEngine.h"

namespace platform {
namespace {

// A camera at the origin showing 100 pixels per world unit on a 540 x 960 screen.
class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine member is constructed before SetUp runs, so objects can already be created here.
    // Half the view is 4.8 units, so 9.6 units fill 960 pixels; the pixel positions from Screen
    // hold only for these two settings.
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 4.8f;
    camera->SetPixelSize(540, 960);
  }
  // Runs while the engine member still exists, since members are destroyed after TearDown.
  // UiEventSystem is used through static calls, so presses or focus left by one test are cancelled
  // before the next begins.
  void TearDown() override { UiEventSystem::CancelAll(); }

  // The size goes into sizeDelta, which is the real size only while both anchors coincide. Once a
  // test stretches the anchors, it is what gets added to the span between them: -1 across a parent
  // 4 wide gives 3. A null parent makes a root.
  static RectTransform* Rect(const char* name, GameObject* parent, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    return rt;
  }
  // World point to screen pixels for this camera.
  static Vector2 Screen(float x, float y) { return {270 + x * 100, 480 + y * 100}; }
  // Press and release land on the same pixel with no move between them, which makes this a click
  // and not a drag. Pointer id 0 is used for both calls, so they belong to one press.
  void Tap(float x, float y) {
    UiEventSystem::PointerDown(0, Screen(x, y));
    UiEventSystem::PointerUp(0, Screen(x, y));
  }

  testing_support::HeadlessEngine engine;
};

TEST_F(WidgetsTest, AnchoredChildFollowsItsParentsSize) {
  RectTransform* panel = Rect("Panel", nullptr, {4, 6});
  RectTransform* bar = Rect("TopBar", panel->gameObject(), {-1, 1});  // inset 0.5 each side
  bar->anchorMin = {0, 1};
  bar->anchorMax = {1, 1};
  bar->pivot = {0.5f, 1};
  UiLayout::Rebuild(panel->gameObject());
  // The anchors span the full 4 units and sizeDelta takes 1 away. With the anchor and the pivot
  // both on the top edge, the local y is half the panel's height, 6 / 2 = 3.
  EXPECT_FLOAT_EQ(bar->width(), 3);
  EXPECT_FLOAT_EQ(bar->transform()->localPosition().y, 3);
  // The bar itself is not touched. Its new width 6 - 1 = 5 and height position 8 / 2 = 4 must come
  // from the anchors alone, and they are read after a second Rebuild.
  panel->SetSize(6, 8);
  UiLayout::Rebuild(panel->gameObject());
  EXPECT_FLOAT_EQ(bar->width(), 5);
  EXPECT_FLOAT_EQ(bar->transform()->localPosition().y, 4);
  auto corners = bar->GetWorldCorners();
  // Corner 1 is the upper left one: half of the width 5 to the left of the centre, and on the
  // panel's top edge at 4.
  EXPECT_FLOAT_EQ(corners[1].x, -2.5f);
  EXPECT_FLOAT_EQ(corners[1].y, 4);
}

// A pass works each rectangle out once, but a handler that changes one in the middle of the
// pass is seen by everything placed after it, and reads its own change back.
TEST_F(WidgetsTest, ASizeHandlerThatResizesAnotherPanelMidPassIsFollowed) {
  RectTransform* screen = Rect("Screen", nullptr, {10, 10});
  RectTransform* first = Rect("First", screen->gameObject(), {0, 0});
  first->anchorMin = {0, 0};
  first->anchorMax = {0.5f, 1};
  RectTransform* second = Rect("Second", screen->gameObject(), {2, 2});
  RectTransform* inner = Rect("Inner", second->gameObject(), {0, 0});
  inner->anchorMin = {0, 0};
  inner->anchorMax = {1, 1};
  float before = 0;
  float readBack = 0;
  // First comes before Second among the children, so its handler runs while Second still has its
  // old size. First is half of 10 wide, so Second goes from 2 x 2 to 5 x 3, and Inner, stretched
  // over Second, has to come out as 5 x 3 too.
  platform::Connection resize = first->rectChanged.Connect([&] {
    before = second->width();
    second->sizeDelta = {first->width(), 3};
    readBack = second->width();
  });
  UiLayout::Rebuild(screen->gameObject());
  EXPECT_FLOAT_EQ(before, 2);
  EXPECT_FLOAT_EQ(readBack, 5) << "the handler reads its own change";
  EXPECT_FLOAT_EQ(inner->width(), 5);
  EXPECT_FLOAT_EQ(inner->height(), 3);
  // Now First is half of 4. Its handler sets Second to 2 wide, and Inner takes 2 in the same pass;
  // a size remembered from before the handler would leave it at 5.
  screen->sizeDelta = {4, 10};
  UiLayout::Rebuild(screen->gameObject());
  EXPECT_FLOAT_EQ(inner->width(), 2) << "placed after the handler ran in this pass";
}

// The pass hands each parent's rectangle down to its children: a subtree rebuilt on its own still
// sits in the rectangle above it, and a child a handler moved under another parent in the middle
// of the pass is placed as what it is then.
TEST_F(WidgetsTest, APassPlacesEachRectangleInItsParentOfTheMoment) {
  RectTransform* screen = Rect("Screen", nullptr, {10, 10});
  RectTransform* panel = Rect("Panel", screen->gameObject(), {0, 0});
  panel->anchorMin = {0, 0};
  panel->anchorMax = {0.5f, 1};
  RectTransform* top = Rect("Top", panel->gameObject(), {0, 1});
  top->anchorMin = {0, 1};
  top->anchorMax = {1, 1};
  top->pivot = {0.5f, 1};
  UiLayout::Rebuild(screen->gameObject());
  EXPECT_FLOAT_EQ(top->transform()->localPosition().y, 5);
  screen->sizeDelta = {8, 12};
  // Only the panel's subtree is rebuilt although the screen above it changed. The panel covers the
  // left half of 8 units, from -4 to 0, so its centre is -2, and Top sits at half of the new
  // height 12.
  UiLayout::Rebuild(panel->gameObject());
  EXPECT_FLOAT_EQ(panel->transform()->localPosition().x, -2)
      << "a subtree rebuilt alone sits in the rectangle above it";
  EXPECT_FLOAT_EQ(top->transform()->localPosition().y, 6);

  RectTransform* holder = Rect("Holder", screen->gameObject(), {6, 6});
  RectTransform* trigger = Rect("Trigger", holder->gameObject(), {0, 0});
  trigger->anchorMin = {0, 0};
  trigger->anchorMax = {1, 1};
  RectTransform* after = Rect("After", holder->gameObject(), {2, 3});
  after->anchorMin = {0, 0};
  after->anchorMax = {1, 1};
  // What is destroyed is the RectTransform component and not its game object, so After lives on
  // under a parent that no longer has a rectangle. Trigger is the earlier sibling, so this happens
  // before After is placed.
  platform::Connection drop =
      trigger->rectChanged.Connect([&] { GameObject::DestroyImmediate(holder); });
  UiLayout::Rebuild(screen->gameObject());
  EXPECT_EQ(after->parentRect(), nullptr);
  // With no rectangle above, the anchors have nothing to span and sizeDelta alone is the size, 2 x
  // 3. Had the 6 x 6 holder still been used, After would be 8 x 9.
  EXPECT_FLOAT_EQ(after->width(), 2) << "placed as a rectangle with no parent rectangle";
  EXPECT_FLOAT_EQ(after->height(), 3);
}

// A rectangle placed in a pass is what its children are placed in, unless its own size handler
// changes it: then the children below follow the changed size in the same pass, down the tree.
TEST_F(WidgetsTest, ChildrenFollowASizeTheParentsOwnHandlerSetsInThePass) {
  RectTransform* screen = Rect("Screen", nullptr, {10, 10});
  RectTransform* panel = Rect("Panel", screen->gameObject(), {0, 0});
  panel->anchorMin = {0, 0};
  panel->anchorMax = {1, 1};
  RectTransform* fill = Rect("Fill", panel->gameObject(), {0, 0});
  fill->anchorMin = {0, 0};
  fill->anchorMax = {1, 1};
  RectTransform* corner = Rect("Corner", fill->gameObject(), {1, 1});
  // Both anchors on one point pin the rectangle to the upper right corner of Fill, so its local
  // position is half of Fill's size: (3, 5) when Fill is 6 x 10.
  corner->anchorMin = corner->anchorMax = {1, 1};
  // The panel keeps to at most 6 wide.
  platform::Connection clamp = panel->rectChanged.Connect([&] {
    // Changes sizeDelta and not the width, because the width is derived from the anchors. On a
    // screen 10 wide it takes off 4, leaving sizeDelta.x at -4 and the width at 6; a second run
    // finds 6 and does nothing, so the handler settles.
    if (panel->width() > 6) panel->sizeDelta.x -= panel->width() - 6;
  });
  UiLayout::Rebuild(screen->gameObject());
  EXPECT_FLOAT_EQ(fill->width(), 6);
  EXPECT_FLOAT_EQ(fill->height(), 10);
  EXPECT_FLOAT_EQ(corner->transform()->localPosition().x, 3);
  EXPECT_FLOAT_EQ(corner->transform()->localPosition().y, 5);
  screen->sizeDelta = {5, 4};
  // Clears the -4 that the handler left behind. Without this the panel would be 5 - 4 = 1 wide on
  // the smaller screen, and the handler, which only shrinks, would not widen it.
  panel->sizeDelta = {0, 0};
  UiLayout::Rebuild(screen->gameObject());
  EXPECT_FLOAT_EQ(fill->width(), 5) << "under the limit the panel fills the screen";
  EXPECT_FLOAT_EQ(corner->transform()->localPosition().x, 2.5f);
  EXPECT_FLOAT_EQ(corner->transform()->localPosition().y, 2);
}

// The fitter sets the list's height from what the group asks for: padding 1 + row 1 + gap 0.5 +
// row 2 + padding 1 = 5.5. The height of 1 given at creation is replaced.
TEST_F(WidgetsTest, VerticalGroupWithFitterStacksRowsAndSkipsInactiveOnes) {
  RectTransform* list = Rect("List", nullptr, {4, 1});
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->spacing = 0.5f;
  group->padding = {0, 0, 1, 1};
  auto* fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = FitMode::PreferredSize;
  RectTransform* a = Rect("A", list->gameObject(), {4, 1});
  // At 9 units tall this row would add 9.5 with its gap, so counting it even in part would show in
  // both the list's height and B's position.
  Rect("Hidden", list->gameObject(), {4, 9})->gameObject()->SetActive(false);
  RectTransform* b = Rect("B", list->gameObject(), {4, 2});
  UiLayout::Rebuild(list->gameObject());
  EXPECT_FLOAT_EQ(list->height(), 1 + 1 + 0.5f + 2 + 1);
  // The list is centred on its pivot: its top is at 2.75.
  EXPECT_FLOAT_EQ(a->transform()->position().y, 2.75f - 1 - 0.5f);
  // Working down from the top at 2.75: the padding, row A, the gap and then half of B give -0.75.
  // A, by the same count, is centred at 1.25.
  EXPECT_FLOAT_EQ(b->transform()->position().y, 2.75f - 1 - 1 - 0.5f - 1);
}

// The group spans -2.5 to 2.5, so the first cell is centred at (-2, 2). One step is cell plus
// spacing, 2 units: c1 moves right to x 0, and c2, past the two columns, starts the next row at y
// 0.
TEST_F(WidgetsTest, GridPlacesCellsRowByRow) {
  RectTransform* grid = Rect("Grid", nullptr, {5, 5});
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {1, 1};
  g->spacing = {1, 1};
  g->constraint = GridConstraint::FixedColumnCount;
  g->constraintCount = 2;
  std::vector<RectTransform*> cells;
  for (const char* n : {"c0", "c1", "c2"}) cells.push_back(Rect(n, grid->gameObject(), {3, 3}));
  UiLayout::Rebuild(grid->gameObject());
  EXPECT_EQ(cells[1]->transform()->position().xy(), (Vector2{0, 2}));
  EXPECT_EQ(cells[2]->transform()->position().xy(), (Vector2{-2, 0}));
  // The cells were created 3 x 3; the group overrides that with its own cellSize.
  EXPECT_FLOAT_EQ(cells[2]->width(), 1);
}

// Square cells as wide as the group allows for its column count.
class FittingGrid : public GridLayoutGroup {
 protected:
  // Uses the width only and ignores the other two arguments, so the height of the group has no say
  // in the cell size. The constraint count is the divisor and must be at least 1. With no padding,
  // width 7, three columns and gaps of 0.5, the side is (7 - 1) / 3 = 2.
  Vector2 CellSizeFor(float width, float, int) const override {
    float side = (width - padding.left - padding.right - spacing.x * (constraintCount - 1)) /
                 static_cast<float>(constraintCount);
    return {side, side};
  }
};

TEST_F(WidgetsTest, AGridThatSizesItsOwnCellsFollowsItsWidth) {
  RectTransform* grid = Rect("Grid", nullptr, {7, 5});
  auto* g = grid->gameObject()->AddComponent<FittingGrid>();
  g->constraint = GridConstraint::FixedColumnCount;
  g->constraintCount = 3;
  g->spacing = {0.5f, 0.5f};
  // Cells now fill from right to left, so the fourth one opens the second row at the right edge
  // and not the left.
  g->startCorner = GridCorner::UpperRight;
  std::vector<RectTransform*> cells;
  for (const char* n : {"c0", "c1", "c2", "c3"})
    cells.push_back(Rect(n, grid->gameObject(), {1, 1}));
  UiLayout::Rebuild(grid->gameObject());
  EXPECT_FLOAT_EQ(cells[0]->width(), 2);
  EXPECT_FLOAT_EQ(cells[0]->height(), 2);
  // The first cell in the upper-right corner: x 1.5..3.5, y 0.5..2.5 of a group centred on 0.
  EXPECT_EQ(cells[0]->transform()->position().xy(), (Vector2{2.5f, 1.5f}));
  // Same column as the first cell, one row down: 1.5 minus a cell of 2 and a gap of 0.5 gives -1.
  EXPECT_EQ(cells[3]->transform()->position().xy(), (Vector2{2.5f, -1}));
  grid->SetSize(10, 5);
  UiLayout::Rebuild(grid->gameObject());
  // After the resize the side is (10 - 1) / 3 = 3, so the cell size is worked out again from the
  // current width and not kept from the first pass.
  EXPECT_FLOAT_EQ(cells[0]->width(), 3);
}

// Pins the order of the three events as well as when they come: a click follows the release. A
// press dragged off still gets its up, so a button that went down is told that the press ended.
TEST_F(WidgetsTest, ButtonClicksOnlyWhenReleasedOverIt) {
  RectTransform* rt = Rect("Ok", nullptr, {2, 1});
  auto* button = rt->gameObject()->AddComponent<Button>();
  std::vector<std::string> log;
  Connection c1 = button->onDown.Connect([&] { log.push_back("down"); });
  Connection c2 = button->onUp.Connect([&] { log.push_back("up"); });
  Connection c3 = button->onClick.Connect([&] { log.push_back("click"); });
  engine.Step();
  Tap(0.5f, 0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
  log.clear();
  UiEventSystem::PointerDown(0, Screen(0, 0));
  UiEventSystem::PointerMove(0, Screen(3, 0));  // dragged off: a drag, not a click
  UiEventSystem::PointerUp(0, Screen(3, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
  log.clear();
  // The button reaches 1 unit to each side of the centre, so 1.5 misses it. The second tap is on
  // it while it is not interactable; neither may send even a down.
  Tap(1.5f, 0);  // outside
  button->interactable = false;
  Tap(0, 0);
  EXPECT_TRUE(log.empty());
}

// Here the input travels the whole way: fed into InputSystem, handed on in an engine step, and
// brought to the button by the connection that Attach returns. The other tests call UiEventSystem
// directly.
TEST_F(WidgetsTest, EngineTouchesAndMouseReachWidgets) {
  auto* button = Rect("Ok", nullptr, {2, 1})->gameObject()->AddComponent<Button>();
  int clicks = 0;
  Connection c = button->onClick.Connect([&] { ++clicks; });
  Connection attached = UiEventSystem::Attach(engine.engine());
  InputSystem& input = engine.engine().input();
  input.FeedTouch(3, TouchPhase::Began, Screen(0.5f, 0));
  input.FeedTouch(3, TouchPhase::Ended, Screen(0.5f, 0));  // both between two frames
  // Two steps run before the count is read, so the check holds whether both phases of the short
  // touch arrive in one frame or in one each.
  engine.Step(2);
  EXPECT_EQ(clicks, 1);
  input.FeedMouseButton(0, true, Screen(-0.5f, 0.2f));
  engine.Step();
  input.FeedMouseButton(0, false, Screen(-0.5f, 0.2f));
  engine.Step();
  EXPECT_EQ(clicks, 2);
  // From here the same kind of touch is still fed and the engine still steps, but nothing carries
  // it to the widgets, so the count has to stay at 2.
  attached.Disconnect();
  input.FeedTouch(4, TouchPhase::Began, Screen(0, 0));
  input.FeedTouch(4, TouchPhase::Ended, Screen(0, 0));
  engine.Step(2);
  EXPECT_EQ(clicks, 2);
}

// A screen point has to be turned into a world point separately for each camera. This one looks at
// (0, 100) with another scale, so the button is found only if the point is converted with the
// camera that shows its layer.
TEST_F(WidgetsTest, WidgetsOnAnotherCameraAreHitThroughIt) {
  Camera* hud = GameObject::Create("HUD Camera")->AddComponent<Camera>();
  hud->depth = 1;
  // One bit per layer: this camera shows only layer 8, which is the layer the menu is put on
  // below.
  hud->cullingMask = 1 << 8;
  hud->orthographicSize = 48;  // 10 px per unit
  hud->SetPixelSize(540, 960);
  hud->transform()->SetPosition({0, 100, 0});
  RectTransform* rt = Rect("Menu", nullptr, {4, 4});
  rt->gameObject()->SetLayer(8);
  rt->transform()->SetPosition({10, 100, 0});
  auto* button = rt->gameObject()->AddComponent<Button>();
  int clicks = 0;
  Connection c = button->onClick.Connect([&] { ++clicks; });
  // The menu is 10 units right of the second camera's centre, and at 10 pixels a unit that is 100
  // pixels, so x is 370. Through the fixture's camera the same pixel is world point (1, 0), far
  // from the menu.
  Vector2 onMenu{270 + 10 * 10, 480};
  UiEventSystem::PointerDown(0, onMenu);
  UiEventSystem::PointerUp(0, onMenu);
  EXPECT_EQ(clicks, 1);
  // This is pixel x 70. The second camera sees x -20 there, while the menu spans 8 to 12.
  Tap(-2, 0);  // nothing there through either camera
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, TopmostWidgetTakesThePress) {
  auto* back = Rect("Back", nullptr, {4, 4})->gameObject()->AddComponent<Button>();
  auto* front = Rect("Front", nullptr, {1, 1})->gameObject()->AddComponent<Button>();
  int backClicks = 0, frontClicks = 0;
  Connection c1 = back->onClick.Connect([&] { ++backClicks; });
  Connection c2 = front->onClick.Connect([&] { ++frontClicks; });
  Tap(0, 0);
  // Front reaches only 0.5 from the centre and Back reaches 2, so this point is on Back alone. The
  // first tap lay on both, and one click each shows that it was not passed on to the one below.
  Tap(1.5f, 1.5f);
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 1);
}

// The enabled widgets are kept in a list, in no order; the press still goes to the one drawn
// on top, and never to one turned off or destroyed.
TEST_F(WidgetsTest, ThePressGoesToTheTopmostLiveWidget) {
  struct Case {
    const char* what;
    // Builds the widgets over the origin; returns the name of the one that must take the press.
    std::function<std::string(GameObject* root)> build;
  };
  // Gives every widget the same 2 x 2 size around the origin, so they overlap fully and only order
  // and state can decide who is hit.
  auto button = [](const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->sizeDelta = {2, 2};
    return go->AddComponent<Button>();
  };
  const std::vector<Case> cases = {
      {"a later sibling is on top",
       [&](GameObject* root) {
         button("first", root);
         button("second", root);
         return std::string("second");
       }},
      {"a child is over its parent, whichever was enabled last",
       [&](GameObject* root) {
         Button* parent = button("parent", root);
         button("child", parent->gameObject());
         // Turning it off and on makes the parent the last one enabled, after its child. Scene
         // order must still decide.
         parent->SetEnabled(false);
         parent->SetEnabled(true);
         return std::string("child");
       }},
      {"a disabled widget is not pressed",
       [&](GameObject* root) {
         button("under", root);
         button("over", root)->SetEnabled(false);
         return std::string("under");
       }},
      {"an inactive one neither",
       [&](GameObject* root) {
         button("under", root);
         button("over", root)->gameObject()->SetActive(false);
         return std::string("under");
       }},
      {"nor one destroyed now",
       [&](GameObject* root) {
         button("under", root);
         GameObject::DestroyImmediate(button("over", root)->gameObject());
         return std::string("under");
       }},
      {"nor one that takes no input",
       [&](GameObject* root) {
         button("under", root);
         button("over", root)->interactable = false;
         return std::string("under");
       }},
      {"a higher sorting order wins over scene order",
       [&](GameObject* root) {
         Button* raised = button("raised", root);
         // Without this the later sibling would win, as in the first case; the order set on the
         // Image must lift the button beside it on the same object.
         raised->gameObject()->AddComponent<Image>()->sortingOrder = 5;
         button("later", root);
         return std::string("raised");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* root = GameObject::Create("root");
    const std::string expected = c.build(root);
    Selectable* hit = UiEventSystem::Raycast(Screen(0, 0));
    // An assertion and not an expectation, because the next line dereferences the hit.
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject()->name(), expected);
    // Removes this case's widgets, which lie over the same point as those of the next case and
    // would otherwise compete for its press.
    GameObject::DestroyImmediate(root);
  }
}

// The group enforces two rules: turning one toggle on turns the other off, with a change event for
// the one that lost, and the last one on refuses to go off unless allowSwitchOff is set. Then none
// may be on, and ActiveToggle gives null.
TEST_F(WidgetsTest, ToggleGroupKeepsOneOn) {
  auto* group = GameObject::Create("Tabs")->AddComponent<ToggleGroup>();
  Toggle* a = GameObject::Create("A")->AddComponent<Toggle>();
  Toggle* b = GameObject::Create("B")->AddComponent<Toggle>();
  a->SetGroup(group);
  b->SetGroup(group);
  std::vector<bool> aChanges;
  Connection c = a->onValueChanged.Connect([&](bool on) { aChanges.push_back(on); });
  a->SetIsOn(true);
  b->SetIsOn(true);
  EXPECT_FALSE(a->isOn());
  b->SetIsOn(false);  // the last one on stays on
  EXPECT_TRUE(b->isOn());
  EXPECT_EQ(aChanges, (std::vector<bool>{true, false}));
  group->allowSwitchOff = true;
  b->SetIsOn(false);
  EXPECT_EQ(group->ActiveToggle(), nullptr);
}

// The slider spans -2 to 2, so x -0.8 is (-0.8 + 2) / 4 = 0.3 of the way, or 3 of 10. A point
// beyond the end stops at the maximum, and the release at the same point adds no further event.
TEST_F(WidgetsTest, SliderFollowsThePointerAndClamps) {
  RectTransform* rt = Rect("Volume", nullptr, {4, 0.5f});
  auto* slider = rt->gameObject()->AddComponent<Slider>();
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> values;
  Connection c = slider->onValueChanged.Connect([&](float v) { values.push_back(v); });
  UiEventSystem::PointerDown(0, Screen(-0.8f, 0));  // 30 % along
  UiEventSystem::PointerMove(0, Screen(5, 0));      // past the end
  UiEventSystem::PointerUp(0, Screen(5, 0));
  EXPECT_EQ(values, (std::vector<float>{3, 10}));
  slider->SetValue(-4);
  EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(WidgetsTest, InputFieldValidatesEachUnitAndHonoursTheLimit) {
  auto* field = GameObject::Create("Name")->AddComponent<InputField>();
  field->characterLimit = 6;
  // Drops surrogates (characters outside the basic plane) and digits.
  field->onValidateInput = [](const std::string&, int, char16_t c) -> char16_t {
    if (c >= 0xD800 && c <= 0xDFFF) return 0;
    return (c >= u'0' && c <= u'9') ? 0 : c;
  };
  std::vector<std::string> changes;
  Connection conn =
      field->onValueChanged.Connect([&](const std::string& t) { changes.push_back(t); });
  field->ActivateInputField();
  EXPECT_EQ(UiEventSystem::focused(), field);
  UiEventSystem::TextInput(
      "a1\xF0\x9F\x98\x80"
      "é");  // a, digit, emoji, é
  // Two units are in the field already, so four of these five fit under the limit of 6 and the z
  // is cut. The limit counts UTF-16 units and not bytes: the Chinese characters take three bytes
  // each in UTF-8 but one unit.
  UiEventSystem::TextInput("中文xyz");
  EXPECT_EQ(field->text(), "aé中文xy");
  UiEventSystem::Backspace();
  EXPECT_EQ(field->text(), "aé中文x");
  UiEventSystem::TextInput("12");  // refused entirely: no change event
  // One event for each call that changed the text, not one for each character, carrying the text
  // as it stands afterwards.
  EXPECT_EQ(changes, (std::vector<std::string>{"aé", "aé中文xy", "aé中文x"}));
  field->SetText("abcdefghij");  // code bypasses the validator but not the limit
  EXPECT_EQ(field->text(), "abcdef");
}

TEST_F(WidgetsTest, InputFieldCutsAPairTheLimitWouldSplit) {
  auto* field = GameObject::Create("Name")->AddComponent<InputField>();
  field->characterLimit = 2;
  // The letter takes one unit and the emoji two, three in all against a limit of 2. A plain cut
  // after two units would leave half a surrogate pair, so the whole emoji is left out.
  field->InsertText("a\xF0\x9F\x98\x80");
  EXPECT_EQ(field->text(), "a");
  // A byte that is not valid UTF-8 becomes the replacement character U+FFFD, and the text after it
  // survives. The literal is in two pieces because b is a hex digit and would otherwise be read as
  // part of the escape.
  EXPECT_EQ(InputField::ToUtf8(InputField::ToUtf16("\xFF"
                                                   "b")),
            "\xEF\xBF\xBD"
            "b");
}

TEST_F(WidgetsTest, ScrollViewDragsContentAndClampsToItsBounds) {
  RectTransform* view = Rect("View", nullptr, {4, 4});
  auto* scroll = view->gameObject()->AddComponent<ScrollView>();
  scroll->movementType = ScrollView::MovementType::Clamped;
  scroll->inertia = false;
  RectTransform* content = Rect("Content", view->gameObject(), {4, 10});
  // Anchor and pivot on the top edge make anchoredPosition.y the distance scrolled: 0 at the top,
  // and 10 - 4 = 6 at the bottom. The normalized position runs the other way, from 1 at the top to
  // 0 at the bottom.
  content->anchorMin = content->anchorMax = {0.5f, 1};
  content->pivot = {0.5f, 1};
  scroll->content = Handle<RectTransform>(content);
  UiLayout::Rebuild(view->gameObject());
  engine.Step();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5);  // at the top
  UiEventSystem::PointerDown(0, Screen(0, -1));
  UiEventSystem::PointerMove(0, Screen(0, 2));  // drag up 3 units
  EXPECT_NEAR(content->anchoredPosition.y, 3, 1e-4);
  // 3 of the 6 scrollable units are behind, so 1 - 3 / 6 = 0.5.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
  UiEventSystem::PointerMove(0, Screen(0, 20));  // far past the bottom: clamped
  UiEventSystem::PointerUp(0, Screen(0, 20));
  EXPECT_NEAR(content->anchoredPosition.y, 6, 1e-4);
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-4);
}

TEST_F(WidgetsTest, ElasticScrollViewSpringsBackAndInertiaGlides) {
  RectTransform* view = Rect("View", nullptr, {4, 4});
  auto* scroll = view->gameObject()->AddComponent<ScrollView>();
  RectTransform* content = Rect("Content", view->gameObject(), {4, 10});
  content->anchorMin = content->anchorMax = {0.5f, 1};
  content->pivot = {0.5f, 1};
  scroll->content = Handle<RectTransform>(content);
  UiLayout::Rebuild(view->gameObject());
  engine.Step();
  UiEventSystem::PointerDown(0, Screen(0, 0));
  UiEventSystem::PointerMove(0, Screen(0, -2));  // pulled down past the top: rubber band
  float pulled = content->anchoredPosition.y;
  EXPECT_LT(pulled, 0);
  // The pointer went down 2 units, but the content must follow by less than that, since the pull
  // is past its end.
  EXPECT_GT(pulled, -2);
  UiEventSystem::PointerUp(0, Screen(0, -2));
  engine.Step(60);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
  // Exact equality is meant: the spring has to come to a full stop and not creep on at a tiny
  // speed.
  EXPECT_EQ(scroll->velocity(), (Vector2{0, 0}));

  scroll->SetVelocity({0, 4});  // a flick upwards glides and slows down
  engine.Step(10);
  float moved = content->anchoredPosition.y;
  EXPECT_GT(moved, 0.3f);
  EXPECT_LT(scroll->velocity().y, 4);
}

// A frame's step of a scroll view works each rectangle out once, yet a size handler that runs
// when it moves the content may resize the view: what it reports after that is the new size.
TEST_F(WidgetsTest, ScrollViewReportsTheSizesAHandlerChangedWhileTheContentMoved) {
  RectTransform* view = Rect("View", nullptr, {4, 4});
  auto* scroll = view->gameObject()->AddComponent<ScrollView>();
  scroll->movementType = ScrollView::MovementType::Clamped;
  scroll->inertia = false;
  RectTransform* content = Rect("Content", view->gameObject(), {4, 10});
  content->anchorMin = content->anchorMax = {0.5f, 1};
  content->pivot = {0.5f, 1};
  scroll->content = Handle<RectTransform>(content);
  UiLayout::Rebuild(view->gameObject());
  engine.Step();
  // The farthest scroll with these sizes: content 10 less view 4.
  content->anchoredPosition = {0, 6};  // scrolled to the bottom
  content->Apply();
  // The content shrinks with no layout after it: the clamp moves it back, and placing it tells
  // of the new size, whose handler makes the view taller.
  content->sizeDelta = {4, 8};
  Connection grow = content->rectChanged.Connect([view] { view->sizeDelta = {4, 6}; });
  Vector2 notified{-9, -9};
  Connection report = scroll->onValueChanged.Connect([&notified](Vector2 n) { notified = n; });
  engine.Step();
  // The clamp works with the view as it was when the step began: 8 - 4 = 4. The handler makes the
  // view taller only after the content has been moved there.
  EXPECT_NEAR(content->anchoredPosition.y, 4, 1e-4);
  EXPECT_EQ(view->sizeDelta.y, 6);
  EXPECT_EQ(notified, scroll->normalizedPosition());
  // The content has not been placed again in the taller view. Its top is still at 2 + 4 = 6 and
  // its bottom at -2, while the view's bottom has dropped to -3. That is (-3 + 2) / (8 - 6) =
  // -0.5, outside 0 to 1 until a later step corrects it.
  EXPECT_NEAR(notified.y, -0.5f, 1e-4);
}

// A scroll view whose offset and glide are open to the test.
class OpenScrollView : public ScrollView {
 public:
  using ScrollView::CalculateOffset;
  using ScrollView::Decelerated;
};

// A frame's step reads the bounds once until it moves the content: where it leaves the content
// and what it reports are what the bounds read afresh give, at rest and after each change.
TEST_F(WidgetsTest, AScrollViewsStepFollowsItsBoundsAsReadAfresh) {
  struct Case {
    const char* what;
    std::function<void(RectTransform& view, RectTransform& content)> change;
  };
  const std::vector<Case> cases = {
      {"nothing", [](RectTransform&, RectTransform&) {}},
      {"the content grown", [](RectTransform&, RectTransform& c) { c.sizeDelta = {4, 14}; }},
      {"the content shrunk below the view",
       [](RectTransform&, RectTransform& c) { c.sizeDelta = {4, 3}; }},
      {"the content moved past its end by code",
       [](RectTransform&, RectTransform& c) {
         c.anchoredPosition = {0, 9};
         c.Apply();
       }},
      {"the view resized", [](RectTransform& v, RectTransform&) { v.sizeDelta = {4, 7}; }},
      {"the content scaled",
       [](RectTransform&, RectTransform& c) { c.transform()->SetLocalScale({1, 0.5f, 1}); }},
  };
  const std::pair<ScrollView::MovementType, const char*> types[] = {
      {ScrollView::MovementType::Clamped, "clamped"},
      {ScrollView::MovementType::Elastic, "elastic"},
      {ScrollView::MovementType::Unrestricted, "unrestricted"}};
  for (auto [type, name] : types) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + name);
      RectTransform* view = Rect("View", nullptr, {4, 4});
      auto* scroll = view->gameObject()->AddComponent<OpenScrollView>();
      scroll->movementType = type;
      RectTransform* content = Rect("Content", view->gameObject(), {4, 10});
      content->anchorMin = content->anchorMax = {0.5f, 1};
      content->pivot = {0.5f, 1};
      scroll->content = Handle<RectTransform>(content);
      // A starting value that no case here ends on, so even the case that changes nothing passes
      // only if the view has reported at least once.
      Vector2 reported{-9, -9};
      Connection report = scroll->onValueChanged.Connect([&reported](Vector2 n) { reported = n; });
      UiLayout::Rebuild(view->gameObject());
      engine.Step(3);  // at rest
      c.change(*view, *content);
      for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const Vector2 before = content->anchoredPosition;
        // For a movement of zero this is the correction that would bring the content back into its
        // bounds. It is read before the step, since the step itself changes the answer: content at
        // 9 with an end at 6 gives -3.
        const Vector2 offset = scroll->CalculateOffset({});
        const bool still = scroll->velocity() == Vector2{};
        engine.Step();
        // Clamped makes the whole correction in one frame. Otherwise, content at rest with nothing
        // to correct must not move at all, and content with a correction due must end nearer to
        // its target than it was. Content still gliding with no correction due has only its report
        // checked.
        if (type == ScrollView::MovementType::Clamped) {
          EXPECT_EQ(content->anchoredPosition, before + offset);
        } else if (still && offset == Vector2{}) {
          EXPECT_EQ(content->anchoredPosition, before);
        } else if (offset != Vector2{}) {
          EXPECT_LT((content->anchoredPosition - (before + offset)).Magnitude(),
                    offset.Magnitude());
        }
        // Compared before the Rebuild below, which may place the content anew and so change what
        // normalizedPosition gives.
        EXPECT_EQ(reported, scroll->normalizedPosition());
        UiLayout::Rebuild(view->gameObject());  // as the frame's drawing does
      }
      GameObject::DestroyImmediate(view->gameObject());
    }
  }
}

// A still axis is left still without the power; any other speed glides as the formula says.
TEST_F(WidgetsTest, AGlidesSpeedIsTheFormulasForEveryRate) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float speeds[] = {0.0f, -0.0f, 0.005f, -3, 40};
  // Odd rates are included so that a shortcut cannot hide a difference from the formula. A rate of
  // 0 for a time of -1 gives an infinite power, and 0 times that is NaN even for a still axis; a
  // negative rate for a fraction of a second is NaN as well.
  const float rates[] = {0, 0.135f, 1, 2, -0.5f, inf, nan};
  const float steps[] = {1 / 60.0f, 0, 2, inf, -1};
  for (float speed : speeds) {
    for (float rate : rates) {
      for (float dt : steps) {
        SCOPED_TRACE(std::to_string(speed) + " at rate " + std::to_string(rate) + " for " +
                     std::to_string(dt));
        float plain = speed * std::pow(rate, dt);
        // Speeds under 0.01 either way become plain zero, which also turns -0 into +0. NaN fails
        // the comparison and passes through.
        if (std::fabs(plain) < 0.01f) plain = 0;
        const float kept = OpenScrollView::Decelerated(speed, rate, dt);
        if (std::isnan(plain)) {
          EXPECT_TRUE(std::isnan(kept));
        } else {
          // Compares bits and not values, because == takes -0 and +0 as equal. NaN is handled
          // apart, as its bit pattern is not fixed.
          EXPECT_EQ(std::bit_cast<uint32_t>(kept), std::bit_cast<uint32_t>(plain));
        }
      }
    }
  }
}

// Pages are 4 wide and the content is held by its left edge, so page n rests at x = -4n. Letting
// go at -2.5 is 0.625 of a page, nearest to page 1, and the view glides on to -4.
TEST_F(WidgetsTest, PagedScrollViewSnapsToTheNearestPage) {
  RectTransform* view = Rect("Pages", nullptr, {4, 3});
  auto* pager = view->gameObject()->AddComponent<PagedScrollView>();
  pager->horizontal = true;
  pager->vertical = false;
  pager->movementType = ScrollView::MovementType::Unrestricted;
  RectTransform* content = Rect("Content", view->gameObject(), {12, 3});
  content->anchorMin = content->anchorMax = {0, 0.5f};
  content->pivot = {0, 0.5f};
  for (const char* n : {"p0", "p1", "p2"}) Rect(n, content->gameObject(), {4, 3});
  pager->content = Handle<RectTransform>(content);
  UiLayout::Rebuild(view->gameObject());
  engine.Step();
  std::vector<int> pages;
  Connection c = pager->onPageChanged.Connect([&](int p) { pages.push_back(p); });
  UiEventSystem::PointerDown(0, Screen(1, 0));
  UiEventSystem::PointerMove(0, Screen(-1.5f, 0));  // 2.5 of 4 units: past half a page
  // A single frame one second long, so the 2.5 units count as slow movement and the release is
  // decided by distance and not by speed.
  engine.Step(1, 1.0);                              // a slow drag: no swipe speed
  UiEventSystem::PointerUp(0, Screen(-1.5f, 0));
  engine.Step(120);
  EXPECT_EQ(pager->currentPage(), 1);
  EXPECT_NEAR(content->anchoredPosition.x, -4, 1e-3);
  // Beyond the last of the three pages, so it ends on index 2. Page and event are both checked
  // without another step.
  pager->GoToPage(7, false);
  EXPECT_EQ(pager->currentPage(), 2);
  EXPECT_EQ(pages, (std::vector<int>{1, 2}));
}

TEST_F(WidgetsTest, LabelDrawsItsRunsAndReportsItsPreferredSize) {
  GameObject* go = GameObject::Create("Title");
  Label* label = go->AddComponent<Label>();
  label->fontSize = 0.5f;
  label->SetText("Gold <color=#F9D224>12</color>");
  EXPECT_GT(label->preferredWidth(), 0);
  EXPECT_FLOAT_EQ(label->preferredHeight(), 0.5f * TextLayout::kLineHeight);
  NullRenderer renderer;
  engine.Step();
  SceneRenderer::Render(renderer);
  std::vector<std::string> texts;
  for (const DrawCommand& c : renderer.Commands()) {
    if (c.kind == DrawCommand::Kind::Text) texts.push_back(c.text);
  }
  // One string a run on a line: the font spaces its words, not widths measured one by one.
  ASSERT_EQ(texts, (std::vector<std::string>{"Gold ", "12"}));
  EXPECT_EQ(renderer.Commands()[1].color, *Color::FromHex("#F9D224"));
}

TEST_F(WidgetsTest, AWrappedLabelDrawsEachLineOfARunAsOneString) {
  GameObject* go = GameObject::Create("Text");
  Label* label = go->AddComponent<Label>();
  label->fontSize = 0.5f;
  label->SetText("one two three four five six seven eight");
  // Each line may take 0.45 of the unwrapped width, so two lines hold at most 0.9 of the text and
  // at least three are needed. The preferred width is read before the size is set.
  label->size = {label->preferredWidth() * 0.45f, 0};
  NullRenderer renderer;
  engine.Step();
  SceneRenderer::Render(renderer);
  std::string joined;
  int lines = 0;
  for (const DrawCommand& c : renderer.Commands()) {
    if (c.kind != DrawCommand::Kind::Text) continue;
    ++lines;
    EXPECT_NE(c.text.front(), ' ') << "no line starts with a gap";
    EXPECT_NE(c.text.back(), ' ') << "no line ends with a gap";
    // Puts back the one space that each line break swallowed, so the result equals the source text
    // only if no word was lost, repeated or split.
    joined += (joined.empty() ? "" : " ") + c.text;
  }
  EXPECT_GE(lines, 3);
  EXPECT_EQ(joined, label->text()) << "every word once, one space between";
}

TEST_F(WidgetsTest, AutoSizedLabelShrinksToFitItsBox) {
  RectTransform* rt = Rect("Box", nullptr, {2, 1});
  Label* label = rt->gameObject()->AddComponent<Label>();
  label->enableAutoSizing = true;
  label->fontSizeMin = 0.1f;
  label->fontSizeMax = 2;
  label->wordWrap = false;
  label->SetText("ABCDEFGHIJ");
  // Does the fitting at once, so the font size and bounds can be read without stepping the engine.
  label->ForceMeshUpdate();
  EXPECT_LT(label->fontSize, 2);
  EXPECT_LE(label->textBounds().x, 2 + 1e-3);
  // The lower bound matters as much as the upper: the text must fill over nine tenths of the box,
  // so shrinking to the minimum size would not pass.
  EXPECT_GT(label->textBounds().x, 1.8f);
}

// A parked list (a hidden tab's) is not drawn while its scripts and its layout run on; shown
// again it is drawn as it stands.
TEST_F(WidgetsTest, AParkedSubtreeIsLeftOutOfDrawingUntilShownAgain) {
  // No Rebuild is called in this test; layout reaches the rows through the pass installed here, so
  // it has to be in place before the first Render.
  UiLayout::Install();
  RectTransform* area = Rect("Area", nullptr, {4, 6});
  RectTransform* list = Rect("List", area->gameObject(), {0, 0});
  list->anchorMin = {0, 0};
  list->anchorMax = {1, 1};
  RectTransform* row = Rect("Row", list->gameObject(), {0, 1});
  row->anchorMin = {0, 1};
  row->anchorMax = {1, 1};
  row->pivot = {0.5f, 1};
  Label* label = row->gameObject()->AddComponent<Label>();
  label->fontSize = 0.5f;
  label->SetText("Gold");
  NullRenderer renderer;
  // Reads the commands of the latest Render, so it has to be called again after each one.
  auto drawnTexts = [&] {
    std::vector<std::string> texts;
    for (const DrawCommand& c : renderer.Commands()) {
      if (c.kind == DrawCommand::Kind::Text) texts.push_back(c.text);
    }
    return texts;
  };
  engine.Step();
  SceneRenderer::Render(renderer);
  ASSERT_EQ(drawnTexts(), std::vector<std::string>{"Gold"});

  SceneRenderer::SetParked(list->gameObject(), true);
  EXPECT_TRUE(SceneRenderer::IsParked(list->gameObject()));
  EXPECT_FALSE(SceneRenderer::IsParked(row->gameObject()));  // only the object named
  area->SetSize(6, 8);
  label->SetText("Gems");  // what its script shows while out of sight
  engine.Step();
  SceneRenderer::Render(renderer);
  EXPECT_TRUE(drawnTexts().empty());
  EXPECT_TRUE(row->gameObject()->activeInHierarchy());
  // The list stretches over the area, now 8 high, and the row hangs from its top edge, so 8 / 2 =
  // 4. Before the resize it was 3, so layout did run while the list was parked.
  EXPECT_FLOAT_EQ(row->transform()->localPosition().y, 4);  // laid out all the same

  SceneRenderer::SetParked(list->gameObject(), false);
  // No step comes between: the text set while the list was hidden appears on the very next Render.
  SceneRenderer::Render(renderer);
  EXPECT_EQ(drawnTexts(), std::vector<std::string>{"Gems"});
  // The hook is set through a static call and would outlast this test, so it is taken out again.
  SceneRenderer::SetPrePass(nullptr);
}

}  // namespace
}  // namespace platform
