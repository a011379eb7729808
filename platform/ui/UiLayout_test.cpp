// The layout pass keeps what it placed while nothing it reads changed: each kind of change is
// followed as a first placement of the changed tree places it.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "testing/HeadlessEngine.h"

namespace platform {
namespace {

// A screen with a stretched panel holding a fitted column of rows (one a wrapped, fitted label,
// one sized by a layout element, one with a corner badge, one hidden) and a side bar.
struct LayoutTree {
  // The pointers do not own anything: destroying the screen's object takes the tree with it. After
  // a change that destroys a row, the pointers to that row and its components must not be used.
  RectTransform* screen = nullptr;
  RectTransform* panel = nullptr;
  RectTransform* list = nullptr;
  VerticalLayoutGroup* group = nullptr;
  RectTransform* textRow = nullptr;
  Label* label = nullptr;
  RectTransform* sizedRow = nullptr;
  LayoutElement* element = nullptr;
  RectTransform* plainRow = nullptr;
  RectTransform* badge = nullptr;
  RectTransform* hiddenRow = nullptr;
  RectTransform* side = nullptr;
};

// A null parent makes the object a root.
RectTransform* AddRect(const char* name, GameObject* parent, Vector2 size) {
  auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  return rt;
}

LayoutTree BuildLayoutTree() {
  LayoutTree t;
  t.screen = AddRect("Screen", nullptr, {8, 10});
  // Stretched over the screen and one unit smaller each way: 8 - 1 = 7 wide and 10 - 1 = 9 high. A
  // change of the screen's size therefore reaches the panel and what hangs on it.
  t.panel = AddRect("Panel", t.screen->gameObject(), {-1, -1});
  t.panel->anchorMin = {0, 0};
  t.panel->anchorMax = {1, 1};
  // Takes its width from the panel, 7 - 0.5 = 6.5. Anchor and pivot are both at the top, so the
  // list grows downwards when its fitter replaces the height of 1.
  t.list = AddRect("List", t.panel->gameObject(), {-0.5f, 1});
  t.list->anchorMin = {0, 1};
  t.list->anchorMax = {1, 1};
  t.list->pivot = {0.5f, 1};
  t.group = t.list->gameObject()->AddComponent<VerticalLayoutGroup>();
  t.group->spacing = 0.25f;
  t.group->padding = {0.1f, 0.1f, 0.2f, 0.2f};
  // The group sets the rows' widths, so the text row wraps at a width that follows from the list
  // and not at the 6 it is created with.
  t.group->childControlWidth = true;
  t.list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  t.textRow = AddRect("TextRow", t.list->gameObject(), {6, 1});
  t.label = t.textRow->gameObject()->AddComponent<Label>();
  t.label->fontSize = 0.4f;
  t.label->SetText("Gold");
  t.textRow->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  t.sizedRow = AddRect("SizedRow", t.list->gameObject(), {6, 1});
  t.element = t.sizedRow->gameObject()->AddComponent<LayoutElement>();
  t.element->preferredHeight = 1.5f;
  t.plainRow = AddRect("PlainRow", t.list->gameObject(), {6, 1});
  t.badge = AddRect("Badge", t.plainRow->gameObject(), {0.5f, 0.5f});
  // Hangs on the row's upper right corner, so it moves whenever the row's size does.
  t.badge->anchorMin = t.badge->anchorMax = {1, 1};
  t.hiddenRow = AddRect("HiddenRow", t.list->gameObject(), {6, 2});
  t.hiddenRow->gameObject()->SetActive(false);
  // With anchors at the right edge from bottom to top, the bar is 2 wide and 0 + 10 = 10 high, and
  // its pivot keeps it flush with that edge.
  t.side = AddRect("Side", t.screen->gameObject(), {2, 0});
  t.side->anchorMin = {1, 0};
  t.side->anchorMax = {1, 1};
  t.side->pivot = {1, 0.5f};
  return t;
}

// Every rectangle of the tree, hidden ones too: its name, local position and rectangle.
struct Placement {
  std::string name;
  Vector3 position;
  LayoutRect rect;
  // Exact comparison of floats: a tree that was changed must end on the very values of a first
  // placement, not near them.
  bool operator==(const Placement&) const = default;
};

// Found by the test library when an expectation fails, to print a readable placement in place of
// raw bytes.
void PrintTo(const Placement& p, std::ostream* os) {
  *os << p.name << " at " << p.position.x << "," << p.position.y << " size " << p.rect.width
      << "x" << p.rect.height;
}

// The shown rectangles but the one named `leftOut` (a row the group no longer places keeps
// whatever it was given before, which a first placement never gave it).
std::vector<Placement> PlacementOf(const LayoutTree& t, std::string_view leftOut = {}) {
  std::vector<Placement> out;
  // Starts at the screen instead of reading the pointers in the tree, so that added rows are
  // included and destroyed ones are never touched.
  for (RectTransform* rt : t.screen->gameObject()->GetComponentsInChildren<RectTransform>()) {
    if (rt->gameObject()->name() == leftOut) continue;
    out.push_back({rt->gameObject()->name(), rt->transform()->localPosition(), rt->rect()});
  }
  return out;
}

// Two passes: a fitter's size reaches the rows the frame after it changed.
void LayOut() {
  // Within a pass the fitters run before the placements. A width the group gives the text row is
  // therefore seen by that row's fitter one pass later, and the height that follows from it is
  // placed then.
  UiLayout::RebuildAll();
  UiLayout::RebuildAll();
}

class UiLayoutChangeTest : public ::testing::Test {
 protected:
  testing_support::HeadlessEngine engine;
};

// The settled tree is laid out, changed and laid out again; the fresh one is changed before its
// first layout. Something the pass wrongly kept from before the change makes the two differ.
TEST_F(UiLayoutChangeTest, EveryChangeIsPlacedAsAFirstPlacementOfTheChangedTreeWould) {
  struct Case {
    const char* what;
    std::function<void(LayoutTree&)> change;
    bool moves = true;  // false: the pass puts back what other code moved
    // Name of a row to drop from both lists. SizedRow needs it once it ignores the group: the
    // settled tree keeps the place the group gave it, the fresh one never had that place.
    std::string_view leftOut = {};
  };
  const std::vector<Case> cases = {
      {"the root's size", [](LayoutTree& t) { t.screen->sizeDelta = {6, 12}; }},
      {"one side of a size", [](LayoutTree& t) { t.plainRow->sizeDelta.y += 1; }},
      {"anchors", [](LayoutTree& t) { t.side->anchorMin = {0.5f, 0.2f}; }},
      {"a parent's pivot", [](LayoutTree& t) { t.panel->pivot = {0, 0}; }},
      {"an anchored position", [](LayoutTree& t) { t.list->anchoredPosition = {0, -0.5f}; }},
      {"a text's preferred size",
       [](LayoutTree& t) { t.label->SetText("A much longer line of gold that wraps twice over"); }},
      {"a label's font size", [](LayoutTree& t) { t.label->fontSize = 0.8f; }},
      {"a layout element's size", [](LayoutTree& t) { t.element->preferredHeight = 3; }},
      {"the group's spacing", [](LayoutTree& t) { t.group->spacing = 1; }},
      {"the group's padding", [](LayoutTree& t) { t.group->padding.top = 1; }},
      {"a row switched off", [](LayoutTree& t) { t.sizedRow->gameObject()->SetActive(false); }},
      {"a hidden row shown", [](LayoutTree& t) { t.hiddenRow->gameObject()->SetActive(true); }},
      {"a row left out of the group", [](LayoutTree& t) { t.element->ignoreLayout = true; },
       true, "SizedRow"},
      {"the order of the rows",
       [](LayoutTree& t) { t.plainRow->transform()->SetAsFirstSibling(); }},
      {"a child moved under another parent",
       [](LayoutTree& t) { t.badge->transform()->SetParent(t.side->transform(), false); }},
      {"a placed child moved by other code",
       [](LayoutTree& t) { t.badge->transform()->SetLocalPosition({2, 2, 0}); }, false},
      {"a row added", [](LayoutTree& t) { AddRect("NewRow", t.list->gameObject(), {6, 0.75f}); }},
      {"a row destroyed",
       [](LayoutTree& t) { GameObject::DestroyImmediate(t.sizedRow->gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutTree settled = BuildLayoutTree();
    LayOut();
    const std::vector<Placement> before = PlacementOf(settled, c.leftOut);
    c.change(settled);
    LayOut();
    const std::vector<Placement> after = PlacementOf(settled, c.leftOut);
    // Guards the case itself: a change without a visible effect would pass the later comparison
    // and prove nothing. For the badge moved by other code the expected result is the reverse, the
    // old place restored.
    EXPECT_EQ(after != before, c.moves);

    // The settled tree goes before the fresh one is built, so the two are never loaded together.
    // The list in after holds copies and stays valid.
    GameObject::DestroyImmediate(settled.screen->gameObject());
    LayoutTree fresh = BuildLayoutTree();
    c.change(fresh);
    LayOut();
    EXPECT_EQ(after, PlacementOf(fresh, c.leftOut));
    GameObject::DestroyImmediate(fresh.screen->gameObject());
  }
}

// A settled tree is placed again as it stands: nothing moves and no size handler runs.
TEST_F(UiLayoutChangeTest, ASettledTreePlacedAgainStaysAndTellsNoHandler) {
  LayoutTree t = BuildLayoutTree();
  LayOut();
  int told = 0;
  // Declared after told, so it is destroyed first and no handler is left with a reference to a
  // counter that is gone.
  std::vector<Connection> connections;
  // The argument true takes in the hidden row as well, so a handler call for a rectangle that is
  // switched off would be counted too.
  for (RectTransform* rt : t.screen->gameObject()->GetComponentsInChildren<RectTransform>(true)) {
    connections.push_back(rt->rectChanged.Connect([&] { ++told; }));
  }
  const std::vector<Placement> settled = PlacementOf(t);
  LayOut();
  EXPECT_EQ(PlacementOf(t), settled);
  EXPECT_EQ(told, 0);
  // From 1.5 to 2 the sized row grows by 0.5 and the list with it, one call each over both passes.
  // The plain row below merely moves, and a move without a new size tells no handler.
  t.element->preferredHeight = 2;
  LayOut();
  EXPECT_EQ(told, 2) << "the sized row and the list it lengthens";
}

// A label sized both ways by its fitter follows each change of what its text needs.
TEST_F(UiLayoutChangeTest, ALabelFittedBothWaysFollowsItsText) {
  struct Case {
    const char* what;
    std::function<void(Label&)> change;
  };
  const std::vector<Case> cases = {
      {"a longer text", [](Label& l) { l.SetText("Gold and diamonds and relics"); }},
      {"a text on two lines", [](Label& l) { l.SetText("Gold\nDiamonds"); }},
      {"a larger font", [](Label& l) { l.fontSize = 0.7f; }},
  };
  // Builds a label as a root of its own. With a case given, the change is made before the first
  // layout; with null the label keeps the text the others start from.
  auto fitted = [](const Case* c) {
    RectTransform* rt = AddRect("Fitted", nullptr, {1, 1});
    auto* label = rt->gameObject()->AddComponent<Label>();
    label->fontSize = 0.4f;
    label->SetText("Gold");
    auto* fitter = rt->gameObject()->AddComponent<ContentSizeFitter>();
    // With both directions fitted, the size of 1 by 1 it is created with does not last, and no
    // outer width makes the text wrap.
    fitter->horizontalFit = FitMode::PreferredSize;
    fitter->verticalFit = FitMode::PreferredSize;
    if (c != nullptr) c->change(*label);
    return rt;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* settled = fitted(nullptr);
    LayOut();
    const LayoutRect before = settled->rect();
    c.change(*settled->GetComponent<Label>());
    LayOut();
    // Shows that the change does alter the size, so that the comparison with the fresh label means
    // something.
    EXPECT_NE(settled->rect(), before);
    RectTransform* fresh = fitted(&c);
    // This lays out all loaded roots, so the settled label gets two more passes here as well
    // before the two are compared.
    LayOut();
    EXPECT_EQ(settled->rect(), fresh->rect());
    GameObject::DestroyImmediate(settled->gameObject());
    GameObject::DestroyImmediate(fresh->gameObject());
  }
}

// The rectangle worked out from the fields alone, up the chain of parents.
LayoutRect PlainRect(const RectTransform* rt) {
  const auto point = [](Vector2 v) { return LayoutPoint{v.x, v.y}; };
  GameObject* above = rt->gameObject()->parent();
  const RectTransform* parent = above ? above->GetComponent<RectTransform>() : nullptr;
  // A root, or a child of an object without a rectangle, has the size in its sizeDelta; its
  // anchors and anchored position are not read.
  if (parent == nullptr) return LocalRect(rt->sizeDelta.x, rt->sizeDelta.y, point(rt->pivot));
  const RectPlacement p =
      PlaceInParent(PlainRect(parent), point(rt->anchorMin), point(rt->anchorMax),
                    point(rt->pivot), point(rt->anchoredPosition), point(rt->sizeDelta));
  // Just the size is taken from the placement: the rectangle is relative to the object's own
  // pivot, so where it stands in its parent does not matter here.
  return LocalRect(p.width, p.height, point(rt->pivot));
}

// Between passes a rectangle read is the one its fields give now, bit for bit, though most are
// as the last placement left them.
TEST_F(UiLayoutChangeTest, ARectangleReadBetweenPassesIsTheOneItsFieldsGiveNow) {
  struct Case {
    const char* what;
    std::function<void(LayoutTree&)> change;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {"nothing", [](LayoutTree&) {}},
      {"the root's size", [](LayoutTree& t) { t.screen->sizeDelta = {6, 12}; }},
      {"the root's pivot", [](LayoutTree& t) { t.screen->pivot = {0, 1}; }},
      {"a parent's anchors", [](LayoutTree& t) { t.panel->anchorMin = {0.25f, 0}; }},
      {"a parent's pivot", [](LayoutTree& t) { t.list->pivot = {0, 0}; }},
      {"an anchored position", [](LayoutTree& t) { t.badge->anchoredPosition = {0.5f, 0}; }},
      {"a size", [](LayoutTree& t) { t.plainRow->sizeDelta = {3, 2}; }},
      {"a zero size made negative zero", [](LayoutTree& t) { t.side->sizeDelta.y = -0.0f; }},
      {"a size not a number", [nan](LayoutTree& t) { t.badge->sizeDelta.x = nan; }},
      {"a child moved under another parent",
       [](LayoutTree& t) { t.badge->transform()->SetParent(t.side->transform(), false); }},
      {"a child moved out to be a root",
       [](LayoutTree& t) { t.badge->transform()->SetParent(nullptr, false); }},
      {"a parent's rectangle taken away",
       [](LayoutTree& t) { GameObject::DestroyImmediate(t.plainRow); }},
  };
  // Compared as bits because floats would mislead both ways: 0 equals -0 although the bits differ,
  // and a value that is not a number is unequal even to itself. The cast compiles only while a
  // LayoutRect is exactly as large as four 32-bit values.
  const auto bits = [](const LayoutRect& r) { return std::bit_cast<std::array<uint32_t, 4>>(r); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutTree t = BuildLayoutTree();
    LayOut();
    // No layout follows the change: the reads below must notice by themselves that what the last
    // pass left is out of date.
    c.change(t);
    // The plain row is not in the list because the last case destroys its rectangle. The badge
    // then has a parent without one and is worked out as a root.
    for (RectTransform* rt : {t.screen, t.panel, t.list, t.textRow, t.sizedRow, t.badge,
                              t.hiddenRow, t.side}) {
      SCOPED_TRACE(rt->gameObject()->name());
      EXPECT_EQ(bits(rt->rect()), bits(PlainRect(rt)));
    }
    // In the case that makes the badge a root, destroying the screen would not reach it, and it
    // would stay loaded into the next case.
    GameObject* badgeRoot = t.badge->transform()->root()->gameObject();
    if (badgeRoot != t.screen->gameObject()) GameObject::DestroyImmediate(badgeRoot);
    GameObject::DestroyImmediate(t.screen->gameObject());
  }
}

// A world object without a rectangle holding a screen (a canvas of its own) with a scroll view,
// whose content is a column of rows; under a row an object without a rectangle holds a nested
// canvas with a corner child. Plain: the content has no group and nothing is fitted, the pass
// then only places.
struct ScrollTree {
  GameObject* world = nullptr;
  RectTransform* screen = nullptr;
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  // Group and fitter stay null in a plain tree, so a step that changes them has to check first.
  VerticalLayoutGroup* group = nullptr;
  ContentSizeFitter* fitter = nullptr;
  RectTransform* rowA = nullptr;
  RectTransform* rowB = nullptr;
  RectTransform* rowC = nullptr;
  Label* label = nullptr;
  GameObject* holder = nullptr;
  RectTransform* nested = nullptr;
};

ScrollTree BuildScrollTree(bool plain) {
  ScrollTree t;
  t.world = GameObject::Create("World");
  t.screen = AddRect("Screen", t.world, {8, 10});
  // Stretched over the screen: 8 - 1 = 7 wide and 10 - 2 = 8 high. The content below it takes that
  // width of 7 and hangs from the top edge.
  t.view = AddRect("View", t.screen->gameObject(), {-1, -2});
  t.view->anchorMin = {0, 0};
  t.view->anchorMax = {1, 1};
  auto* scroll = t.view->gameObject()->AddComponent<ScrollView>();
  t.content = AddRect("Content", t.view->gameObject(), {0, 6});
  t.content->anchorMin = {0, 1};
  t.content->anchorMax = {1, 1};
  t.content->pivot = {0.5f, 1};
  scroll->content = Handle<RectTransform>(t.content);
  if (!plain) {
    t.group = t.content->gameObject()->AddComponent<VerticalLayoutGroup>();
    t.group->spacing = 0.25f;
    t.group->childControlWidth = true;
    t.fitter = t.content->gameObject()->AddComponent<ContentSizeFitter>();
    t.fitter->verticalFit = FitMode::PreferredSize;
  }
  t.rowA = AddRect("RowA", t.content->gameObject(), {5, 1});
  t.rowB = AddRect("RowB", t.content->gameObject(), {5, 1.5f});
  // These offsets place the rows in the plain tree; with the group, the group decides where they
  // stand.
  t.rowB->anchoredPosition = {0, -1.5f};
  t.rowC = AddRect("RowC", t.content->gameObject(), {5, 1});
  t.rowC->anchoredPosition = {0, -3};
  t.label = t.rowC->gameObject()->AddComponent<Label>();
  t.label->fontSize = 0.4f;
  t.label->SetText("Gold");
  if (!plain) {
    t.rowC->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  }
  // Has no rectangle, so the canvas below it is placed as a root and takes nothing from the row's
  // size or from its own anchors.
  t.holder = GameObject::Create("Holder", t.rowA->gameObject());
  t.nested = AddRect("Nested", t.holder, {3, 2});
  RectTransform* corner = AddRect("Corner", t.nested->gameObject(), {0.5f, 0.5f});
  // Sits at the canvas's lower right corner, so a change of the canvas's size shows in its
  // position.
  corner->anchorMin = corner->anchorMax = {1, 0};
  return t;
}

std::vector<Placement> PlacementUnder(GameObject* root) {
  std::vector<Placement> out;
  for (RectTransform* rt : root->GetComponentsInChildren<RectTransform>()) {
    out.push_back({rt->gameObject()->name(), rt->transform()->localPosition(), rt->rect()});
  }
  return out;
}

// Changes one after another, each laid out before the next, end where a first placement of the
// tree with all of them made at once does: with the pass placing only, and with groups and
// fitters.
TEST_F(UiLayoutChangeTest, ARunOfChangesEndsWhereAFirstPlacementOfTheChangedTreeDoes) {
  struct Step {
    const char* what;
    std::function<void(ScrollTree&)> change;
  };
  // The steps add up on one tree, so their order matters. The last one destroys RowB; a new step
  // that uses that row has to stand before it.
  const std::vector<Step> steps = {
      {"the screen's size", [](ScrollTree& t) { t.screen->sizeDelta = {7, 9}; }},
      {"the view's anchors", [](ScrollTree& t) { t.view->anchorMin = {0.1f, 0}; }},
      {"the content's pivot", [](ScrollTree& t) { t.content->pivot = {0.25f, 1}; }},
      {"the content scrolled", [](ScrollTree& t) { t.content->anchoredPosition = {0, 1.5f}; }},
      {"a row's size", [](ScrollTree& t) { t.rowB->sizeDelta = {3, 2}; }},
      {"a row's scale", [](ScrollTree& t) { t.rowB->transform()->SetLocalScale({2, 2, 1}); }},
      {"a row switched off", [](ScrollTree& t) { t.rowA->gameObject()->SetActive(false); }},
      {"the rows reordered", [](ScrollTree& t) { t.rowC->transform()->SetAsFirstSibling(); }},
      {"a row added", [](ScrollTree& t) { AddRect("RowD", t.content->gameObject(), {4, 0.5f}); }},
      {"the group's spacing",
       [](ScrollTree& t) {
         // Without a group this step changes nothing, and the two trees must still agree.
         if (t.group) t.group->spacing = 0.5f;
       }},
      {"the fitter's width",
       [](ScrollTree& t) {
         if (t.fitter) t.fitter->horizontalFit = FitMode::PreferredSize;
       }},
      {"a text's size", [](ScrollTree& t) { t.label->fontSize = 0.7f; }},
      {"the nested canvas moved under another row",
       [](ScrollTree& t) { t.holder->transform()->SetParent(t.rowC->transform(), false); }},
      {"the nested canvas's size", [](ScrollTree& t) { t.nested->sizeDelta = {2, 3}; }},
      {"a screen's anchors, which a canvas does not read",
       [](ScrollTree& t) { t.nested->anchorMin = {1, 1}; }},
      {"a row switched back on", [](ScrollTree& t) { t.rowA->gameObject()->SetActive(true); }},
      {"a row destroyed", [](ScrollTree& t) { GameObject::DestroyImmediate(t.rowB->gameObject()); }},
  };
  // Plain trees take RebuildAll's branch with one memo for all roots, the others the branch that
  // runs fitters and groups root by root.
  for (bool plain : {true, false}) {
    SCOPED_TRACE(plain ? "placing only" : "with groups and fitters");
    ScrollTree settled = BuildScrollTree(plain);
    LayOut();
    for (size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE(steps[i].what);
      steps[i].change(settled);
      LayOut();
      ScrollTree fresh = BuildScrollTree(plain);
      // Repeats the steps so far without a layout in between. At i = 2 the fresh tree gets the
      // screen's size, the view's anchors and the content's pivot, then its first layout.
      for (size_t j = 0; j <= i; ++j) steps[j].change(fresh);
      // The settled tree is loaded too and goes through these two passes again; it has to stay
      // where it was.
      LayOut();
      EXPECT_EQ(PlacementUnder(settled.world), PlacementUnder(fresh.world));
      GameObject::DestroyImmediate(fresh.world);
    }
    GameObject::DestroyImmediate(settled.world);
  }
}

// A size handler that gives a childless rectangle its first child: the child is placed in the
// pass that added it, as a child there before would be.
TEST_F(UiLayoutChangeTest, AChildASizeHandlerAddsIsPlacedInThatPass) {
  for (bool plain : {true, false}) {
    SCOPED_TRACE(plain ? "placing only" : "with a group elsewhere");
    GameObject* other = nullptr;
    if (!plain) {
      other = AddRect("Other", nullptr, {2, 2})->gameObject();
      // A group in another root is enough to switch the whole pass to its version with groups,
      // while the screen under test has none.
      other->AddComponent<VerticalLayoutGroup>();
    }
    RectTransform* screen = AddRect("Screen", nullptr, {8, 10});
    // The leaf spans the screen's height: 2 wide and 0 + 10 = 10 high. Getting that size is what
    // calls its handler.
    RectTransform* leaf = AddRect("Leaf", screen->gameObject(), {2, 0});
    leaf->anchorMin = {0, 0};
    leaf->anchorMax = {0, 1};
    RectTransform* added = nullptr;
    Connection told = leaf->rectChanged.Connect([&] {
      // One child is enough; a later size change of the leaf must not add another.
      if (added != nullptr) return;
      // The leaf had no children when the pass came to it, so it was placed by the short way for
      // childless objects. PlaceChildren then sees that the memo's generation moved and that there
      // is a child now, and goes down to it.
      added = AddRect("Added", leaf->gameObject(), {0.5f, 0.5f});
      added->anchorMin = added->anchorMax = {1, 1};
    });
    // One pass and not LayOut: a second would place the child in any case and hide that the first
    // had missed it.
    UiLayout::RebuildAll();
    // Stops the test here if the handler never ran, since the next line reads through the pointer.
    ASSERT_NE(added, nullptr);
    // The leaf's upper right corner measured from its centre: 2 / 2 = 1 across and 10 / 2 = 5 up.
    EXPECT_EQ(added->transform()->localPosition(), Vector3(1, 5, 0));
    GameObject::DestroyImmediate(screen->gameObject());
    if (other != nullptr) GameObject::DestroyImmediate(other);
  }
}

}  // namespace
}  // namespace platform
