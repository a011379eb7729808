/*
 * Drives a TextDropDownMenu through its own calls and through simulated taps and mouse moves, then
 * checks the shown text, the index, the active items and the highlights. Make fills the menu's
 * fields before it wakes and connects a listener that counts changes. Choices are followed out of
 * the menu by two routes: the OnSelectedItemChange event, and a message sent by method name, which
 * is either caught by a hook or delivered to the methods SortScreen registers. Setting ItemList
 * just stores the strings, so tests that replace the list call UpdateList before they look at the
 * result.
 */
#include "ui/TextDropDownMenu.h"

#include <gtest/gtest.h>

#include "platform/core/MethodRegistry.h"
#include "platform/core/SceneManager.h"
#include "ui/UiMessageHooks.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;

// A screen that hears of the sort menu's choices by method name.
class SortScreen : public platform::Component {
 public:
  // Real indexes are 0 or higher, so -1 (a null menu) and -2 (the wrong method ran) stand out from
  // a genuine choice.
  std::vector<int> choices;
  void OnSortChanged(TextDropDownMenu* menu) { choices.push_back(menu ? menu->Index() : -1); }
  // Takes a Button although the menu sends itself, so that a test can show a mismatched argument
  // type being refused.
  void OnOtherSender(platform::Button*) { choices.push_back(-2); }
};
// The lambda runs as this constant is initialized, which puts the names in the registry ahead of
// the test bodies that send to them.
const bool kSortScreenMethods = [] {
  platform::MethodRegistry::Register<SortScreen>("SortScreen", "OnSortChanged",
                                                 &SortScreen::OnSortChanged);
  platform::MethodRegistry::Register<SortScreen>("SortScreen", "OnOtherSender",
                                                 &SortScreen::OnOtherSender);
  return true;
}();

class TextDropDownMenuTest : public WidgetTestFixture {
 protected:
  // The menu's button sits at (0, 3); items open below it, 0.5 apart.
  TextDropDownMenu* Make(std::vector<std::string> items, int start) {
    platform::RectTransform* rt = Rect("SortMenu", nullptr, {3, 0.5f});
    rt->transform()->SetPosition({0, 3, 0});
    GameObject* selected = GameObject::Create("Selected", rt->gameObject());
    // Holds back the menu's waking until Make returns. By then the button, label, starting list
    // and listener are in place, so the starting choice is counted in changed.
    platform::DeferAwakeScope defer;
    auto* button = rt->gameObject()->AddComponent<platform::Button>();
    auto* menu = rt->gameObject()->AddComponent<TextDropDownMenu>();
    menu->dropDownButton = button;
    menu->selectedTextMesh = selected->AddComponent<RichTextLabel>();
    menu->startingItemList = std::move(items);
    menu->startingIndex = start;
    changes = menu->OnSelectedItemChange.Connect([this, menu] {
      ++changed;
      // The open state is sampled inside the event; read afterwards, it could not tell whether the
      // list closed before or after the choice was applied.
      openWhenChanged.push_back(menu->IsExpanded());
    });
    return menu;
  }
  std::string Shown(TextDropDownMenu* menu) const { return menu->selectedTextMesh->GetText(); }
  // DropDownItems also holds spare items kept for reuse, so its size is not the number on show.
  // After shrinking from five strings to two, an open list has size 5 and 2 active items.
  int ActiveItems(TextDropDownMenu* menu) const {
    int n = 0;
    for (const auto& item : menu->DropDownItems()) n += item->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  // World y of item i: the items hang below the menu.
  static float ItemY(int i) { return 3 - 0.5f - 0.5f * i; }

  int changed = 0;
  std::vector<bool> openWhenChanged;
  platform::Connection changes;
};

TEST_F(TextDropDownMenuTest, StartingIndexOutsideTheListFallsBackToTheFirstItem) {
  // The last valid index is 2. A starting index of 5 goes back to 0, unlike a write through Index,
  // which would clamp it to 2.
  TextDropDownMenu* menu = Make({"A", "B", "C"}, 5);
  EXPECT_EQ(Shown(menu), "A");
  EXPECT_EQ(menu->Index(), 0);
  // The starting choice raises the change event too, and does so once.
  EXPECT_EQ(changed, 1);
  ASSERT_EQ(menu->DropDownItems().size(), 3u);
  EXPECT_EQ(ActiveItems(menu), 0);  // hidden until the list opens
  EXPECT_EQ(menu->DropDownItems()[2]->LabelText(), "C");
  EXPECT_EQ(menu->DropDownItems()[2]->index, 2);
  // Item 2 hangs at 3 - 0.5 - 2 * 0.5 = 1.5.
  EXPECT_FLOAT_EQ(menu->DropDownItems()[2]->transform()->position().y, ItemY(2));
}

TEST_F(TextDropDownMenuTest, IndexIsClampedToTheList) {
  TextDropDownMenu* menu = Make({"A", "B", "C"}, 1);
  struct Case {
    int write, index;
    const char* shown;
  };
  // With three items the range is 0 to 2: -3 is raised to 0, 10 is lowered to 2, and 1 stays.
  for (Case c : {Case{-3, 0, "A"}, Case{10, 2, "C"}, Case{1, 1, "B"}}) {
    SCOPED_TRACE(c.write);
    menu->Index(c.write);
    EXPECT_EQ(menu->Index(), c.index);
    EXPECT_EQ(Shown(menu), c.shown);
    EXPECT_EQ(menu->SelectedItem(), c.shown);
  }
  // An empty list still reports index 0, which then names no item. The selected text comes back
  // empty, so a caller must check the list before using Index as a subscript.
  TextDropDownMenu* empty = Make({}, 0);
  empty->Index(4);
  EXPECT_EQ(empty->Index(), 0);
  EXPECT_EQ(empty->SelectedItem(), "");
  EXPECT_EQ(Shown(empty), "");
}

TEST_F(TextDropDownMenuTest, TappingOpensAndPickingClosesBeforeTheChoiceApplies) {
  TextDropDownMenu* menu = Make({"Recommended", "Alphabetical", "Newest"}, 0);
  engine.Step(1, dt);
  Down(0, 3);  // the list opens as the button goes down
  EXPECT_TRUE(menu->IsExpanded());
  EXPECT_EQ(ActiveItems(menu), 3);
  EXPECT_TRUE(menu->DropDownItems()[0]->upDownHoverBtn->isHoverState());
  // Releasing the button must leave the list open, or the tap on an item below would find nothing
  // to pick.
  Up(0, 3);
  // Drops the starting choice's event, so that what follows counts the pick alone.
  changed = 0;
  openWhenChanged.clear();
  TapAt(0.5f, ItemY(2));
  EXPECT_EQ(Shown(menu), "Newest");
  EXPECT_EQ(menu->Index(), 2);
  EXPECT_FALSE(menu->IsExpanded());
  EXPECT_EQ(ActiveItems(menu), 0);
  // One pick gives exactly one event, and the list is already closed when listeners hear it.
  EXPECT_EQ(openWhenChanged, std::vector<bool>{false});
  TapAt(0, 3);  // opens on the new choice
  EXPECT_TRUE(menu->DropDownItems()[2]->upDownHoverBtn->isHoverState());
  EXPECT_FALSE(menu->DropDownItems()[0]->upDownHoverBtn->isHoverState());
  TapAt(0, 3);  // and the button closes it again
  EXPECT_FALSE(menu->IsExpanded());
}

TEST_F(TextDropDownMenuTest, OnlyOneItemIsHighlighted) {
  TextDropDownMenu* menu = Make({"A", "B", "C"}, 0);
  // Opening highlights the current item, A, so there is a highlight for B to take over.
  menu->ExpandList();
  menu->DropDownItems()[1]->upDownHoverBtn->SetHoverState(true);  // the pointer moves over B
  EXPECT_FALSE(menu->DropDownItems()[0]->upDownHoverBtn->isHoverState());
  // A does not get the highlight back when B loses it: an open list with no highlighted item is a
  // valid state.
  menu->DropDownItems()[1]->upDownHoverBtn->SetHoverState(false);  // leaving changes nothing else
  EXPECT_FALSE(menu->DropDownItems()[0]->upDownHoverBtn->isHoverState());
  EXPECT_FALSE(menu->DropDownItems()[2]->upDownHoverBtn->isHoverState());
}

TEST_F(TextDropDownMenuTest, TheMouseMovesTheHighlightFromItemToItem) {
  TextDropDownMenu* menu = Make({"A", "B", "C"}, 0);
  engine.Step(1, dt);
  auto hovered = [&] {
    std::vector<bool> out;
    for (const auto& item : menu->DropDownItems())
      out.push_back(item->upDownHoverBtn->isHoverState());
    return out;
  };
  HoverAt(1.2f, ItemY(1));  // the list is closed: its items take no pointer
  EXPECT_EQ(hovered(), (std::vector<bool>{false, false, false}));
  TapAt(0, 3);
  EXPECT_EQ(hovered(), (std::vector<bool>{true, false, false}));
  // The steps run in order on one open list, each starting from where the last left the pointer.
  // Over the menu button no item is lit, although A is still the chosen one.
  struct Step {
    const char* name;
    float y;
    std::vector<bool> hovered;
  };
  const Step steps[] = {
      {"over B", ItemY(1), {false, true, false}},
      {"over C", ItemY(2), {false, false, true}},
      {"over the menu button", 3, {false, false, false}},
      {"back over A", ItemY(0), {true, false, false}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    HoverAt(0.5f, step.y);
    EXPECT_EQ(hovered(), step.hovered);
  }
  MouseLeaves();
  EXPECT_EQ(hovered(), (std::vector<bool>{false, false, false}));
}

TEST_F(TextDropDownMenuTest, ShrinkingTheListKeepsItsItemsForLater) {
  TextDropDownMenu* menu = Make({"1", "2", "3", "4", "5"}, 4);
  std::vector<TextDropDownItem*> made;
  for (const auto& item : menu->DropDownItems()) made.push_back(item.Get());
  // Storing the new strings alone changes neither the items nor the index; UpdateList applies
  // them.
  menu->ItemList({"x", "y"});
  menu->UpdateList();
  EXPECT_EQ(menu->Index(), 0);  // 4 is outside the shorter list
  // Opened first because a closed list has no active items, whatever its length.
  menu->ExpandList();
  EXPECT_EQ(ActiveItems(menu), 2);
  ASSERT_EQ(menu->DropDownItems().size(), 5u);
  menu->ItemList({"a", "b", "c", "d"});
  menu->UpdateList();
  // Growing from two strings to four must bring back the same objects. The pointers match for all
  // five, including the fifth, which stays spare.
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(menu->DropDownItems()[i].Get(), made[i]);
  EXPECT_EQ(menu->DropDownItems()[3]->LabelText(), "d");
}

TEST_F(TextDropDownMenuTest, MessageTargetIsCalledByNameAfterEachChoice) {
  std::vector<std::string> calls;
  // This hook stands in for the real delivery, and returning true reports the message as received.
  // It captures calls by reference and is global, so it is put back to its default further down,
  // before calls goes out of scope.
  UiMessageHooks::Get().sendMessage = [&](GameObject* target, const std::string& method,
                                          platform::Component* argument) {
    calls.push_back(target->name() + "." + method);
    EXPECT_NE(dynamic_cast<TextDropDownMenu*>(argument), nullptr);
    return true;
  };
  TextDropDownMenu* menu = Make({"A", "B"}, 0);
  GameObject* screen = GameObject::Create("SortPanel");
  menu->SendMessageTarget(screen);
  menu->SendMessageOnSelectedItemChangeMethodName = "OnSortChanged";
  menu->Index(1);
  EXPECT_EQ(calls, std::vector<std::string>{"SortPanel.OnSortChanged"});
  UiMessageHooks::Get() = UiMessageHooks{};
  logs.Clear();
  // With the default hooks back, the message goes to SortPanel itself, which has no component to
  // take it, so the send ends in a log entry.
  menu->Index(0);
  EXPECT_TRUE(logs.Contains("SendMessage OnSortChanged has no receiver"));
}

TEST_F(TextDropDownMenuTest, AChoiceReachesTheTargetsRegisteredMethod) {
  ASSERT_TRUE(kSortScreenMethods);
  TextDropDownMenu* menu = Make({"A", "B", "C"}, 0);
  auto* screen = GameObject::Create("SortPanel")->AddComponent<SortScreen>();
  menu->SendMessageTarget(screen->gameObject());
  menu->SendMessageOnSelectedItemChangeMethodName = "OnSortChanged";
  engine.Step(1, dt);
  screen->choices.clear();  // the starting choice is sent too
  TapAt(0, 3);
  TapAt(0.5f, ItemY(2));
  // The value comes from menu->Index() inside the handler, so the index is already updated when
  // the message arrives.
  EXPECT_EQ(screen->choices, std::vector<int>{2});
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0);

  // Both cases end alike: no method runs and the log names the method and the target. The first
  // name is registered, which shows that the argument's type counts as well as the name. The
  // second pass picks B while B is already chosen, so a repeated pick must still send its message.
  struct Case {
    const char* name;
    const char* method;
  };
  for (const Case& c : {Case{"a method that takes another sender", "OnOtherSender"},
                        Case{"no such method", "OnSortChange"}}) {
    SCOPED_TRACE(c.name);
    menu->SendMessageOnSelectedItemChangeMethodName = c.method;
    logs.Clear();
    screen->choices.clear();
    TapAt(0, 3);
    TapAt(0.5f, ItemY(1));
    EXPECT_TRUE(screen->choices.empty());
    EXPECT_TRUE(
        logs.Contains(std::string("SendMessage ") + c.method + " has no receiver on SortPanel"));
  }
}

TEST_F(TextDropDownMenuTest, MissingTemplateIsLoggedAndStopsTheList) {
  platform::RectTransform* rt = Rect("Broken", nullptr, {3, 0.5f});
  logs.Clear();
  TextDropDownMenu* menu = nullptr;
  {
    platform::DeferAwakeScope defer;
    menu = rt->gameObject()->AddComponent<TextDropDownMenu>();
    menu->dropDownItemTemplate = "Prefabs/NoSuchItem";
    menu->startingItemList = {"A", "B"};
  }
  EXPECT_TRUE(logs.Contains("template Prefabs/NoSuchItem makes no TextDropDownItem"));
  EXPECT_TRUE(menu->DropDownItems().empty());
  // The selected text comes from the strings, not from item objects, so it holds although no item
  // could be made.
  EXPECT_EQ(menu->SelectedItem(), "A");
  menu->ExpandList();  // nothing to show, nothing breaks
}

TEST_F(TextDropDownMenuTest, IconNamesMissingFromTheirCollectionShowTheirNamedBox) {
  TextDropDownMenu* menu = Make({"A"}, 0);
  TextDropDownItem* item = menu->DropDownItems()[0].Get();
  auto* icon = GameObject::Create("Icon", item->gameObject())->AddComponent<platform::Sprite>();
  icon->SetCollection(platform::SpriteCollection::Register("SortIcons", {"sort_recommended"}));
  item->icon = icon;
  item->SetIconEntry("sort_recommended");
  EXPECT_EQ(icon->spriteName(), "sort_recommended");
  logs.Clear();
  item->SetIconEntry("sort_newest");
  // The sprite takes the missing name instead of keeping the earlier icon, and the log reports it.
  EXPECT_EQ(icon->spriteName(), "sort_newest");
  EXPECT_TRUE(logs.Contains("Sprite not found in collection: sort_newest"));
}

}  // namespace
