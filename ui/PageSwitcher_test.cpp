/*
 * Drives a switcher over three pages A, B and C and checks which are visible, which one counts as
 * active and how often a switch is reported. The later tests put tab buttons on the same switcher
 * and check that taps reach it and that its switches repaint the tabs and their attached objects.
 * The event counter belongs to the fixture and already counts the switch at creation, so tests set
 * it to zero before the steps they measure.
 */
#include "ui/PageSwitcher.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/ZVTool.h"
#include "platform/core/SceneManager.h"
#include "ui/PanelTab.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;

class PageSwitcherTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    GameObject* root = GameObject::Create("Panel");
    for (const char* name : {"A", "B", "C"}) pages.push_back(GameObject::Create(name, root));
    // Holds back Awake until SetUp returns. Awake switches to startingIndex, so it has to find the
    // pages, the index and the listener in place; that first switch is why events is 1 when a test
    // begins.
    platform::DeferAwakeScope defer;
    switcher = root->AddComponent<PageSwitcher>();
    for (GameObject* page : pages) switcher->pages.emplace_back(page);
    switcher->startingIndex = 0;
    switched = switcher->OnPageSwitched.Connect([this] { ++events; });
  }
  // Gives one place per page in list order, its name when active and a dash when not: with B shown
  // the result is "-B-". It reads the fixture's own list, so it still works after the switcher has
  // cleared its pages.
  std::string Visible() const {
    std::string out;
    for (GameObject* page : pages) out += page->activeSelf() ? page->name() : "-";
    return out;
  }
  // A tab button along the top, 1 x 0.5 world units, for page `index`.
  PanelTab* AddTab(int index, float x, const std::function<void(PanelTab*)>& setUp = {}) {
    platform::RectTransform* rt = Rect("Tab" + std::to_string(index), nullptr, {1, 0.5f});
    rt->transform()->SetPosition({x, 3, 0});
    rt->gameObject()->AddComponent<platform::Button>();
    rt->gameObject()->AddComponent<platform::Sprite>();
    rt->gameObject()->AddComponent<RichTextLabel>();
    // The tab's Awake waits until the function returns, when the switcher, the index and setUp's
    // changes are in place.
    platform::DeferAwakeScope defer;
    auto* tab = rt->gameObject()->AddComponent<PanelTab>();
    tab->pageSwitcher = switcher;
    tab->panelIndex = index;
    tab->stringID = "TAB_" + std::to_string(index);
    if (setUp) setUp(tab);
    return tab;
  }

  std::vector<GameObject*> pages;
  PageSwitcher* switcher = nullptr;
  int events = 0;
  platform::Connection switched;
};

TEST_F(PageSwitcherTest, ShowsExactlyTheChosenPage) {
  EXPECT_EQ(Visible(), "A--");
  EXPECT_EQ(events, 1);  // once at creation
  struct Case {
    const char* name;
    int index;
    const char* visible;
    const char* activePage;
  };
  // The rows build on each other: 5 and -1 match no page, so the active page is still B from the
  // first row until index 2 replaces it.
  const Case cases[] = {
      {"second page", 1, "-B-", "B"},          {"past the end", 5, "---", "B"},
      {"before the start", -1, "---", "B"},    {"third page", 2, "--C", "C"},
      {"the shown page again", 2, "--C", "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events = 0;
    switcher->ActiveIndex(c.index);
    EXPECT_EQ(Visible(), c.visible);
    EXPECT_EQ(switcher->ActiveIndex(), c.index);
    EXPECT_EQ(switcher->ActivePage()->name(), c.activePage);
    EXPECT_EQ(events, 1);
  }
}

TEST_F(PageSwitcherTest, ActivePageByObject) {
  events = 0;
  switcher->ActivePage(pages[1]);
  EXPECT_EQ(Visible(), "-B-");
  EXPECT_EQ(events, 1);
  GameObject* stranger = GameObject::Create("Stranger");
  switcher->ActivePage(stranger);
  switcher->ActivePage(nullptr);
  EXPECT_EQ(switcher->ActivePage(), pages[1]);
  EXPECT_EQ(events, 1);
  switcher->pages.emplace_back(pages[0]);  // a page listed twice counts at its last place
  switcher->ActivePage(pages[0]);
  EXPECT_EQ(switcher->ActiveIndex(), 3);
}

TEST_F(PageSwitcherTest, EmptyEntriesAreSkippedAndClearedPagesAreLeftAlone) {
  GameObject::DestroyImmediate(pages[1]);
  // Only the fixture's list closes the gap, so Visible does not touch the destroyed page. The
  // switcher keeps an empty entry at index 1, which is why C is still reached with 2.
  pages.erase(pages.begin() + 1);
  switcher->ActiveIndex(1);
  EXPECT_EQ(Visible(), "--");
  EXPECT_EQ(switcher->ActivePage(), pages[0]);
  switcher->ActiveIndex(2);
  EXPECT_EQ(Visible(), "-C");
  switcher->ClearPages();
  events = 0;
  switcher->ActiveIndex(0);
  // With no pages listed the switch has nothing to deactivate, so C stays visible although the
  // index is now 0.
  EXPECT_EQ(Visible(), "-C");
  EXPECT_EQ(events, 1);
  switcher->ResetIndex();
  EXPECT_EQ(switcher->ActiveIndex(), 0);
}

TEST_F(PageSwitcherTest, TabsSwitchPagesWhenTappedAndRecolourFromTheSwitch) {
  SetStrings({{"TAB_0", "Heroes"}, {"TAB_1", "Pets"}});
  PanelTab* first = AddTab(0, -1);
  PanelTab* second = AddTab(1, 1);
  engine.Step(1, dt);
  const platform::Color bgActive = ZVTool::TryParseHtmlString("#2A2A36");
  const platform::Color bgInactive = ZVTool::TryParseHtmlString("#524D4C");
  const platform::Color textInactive = ZVTool::TryParseHtmlString("#8E8A87");
  EXPECT_EQ(first->displaySprite->color, bgActive);
  EXPECT_EQ(second->displaySprite->color, bgInactive);
  EXPECT_EQ(second->GetComponent<platform::Label>()->color, textInactive);
  EXPECT_EQ(second->GetComponent<RichTextLabel>()->GetText(), "Pets");
  sounds.clear();
  events = 0;
  // The tabs are 1 wide and 2 apart, so a tap on the second does not touch the first.
  TapAt(1, 3);
  EXPECT_EQ(Visible(), "-B-");
  EXPECT_EQ(second->displaySprite->color, bgActive);
  EXPECT_EQ(first->displaySprite->color, bgInactive);
  EXPECT_EQ(second->GetComponent<platform::Label>()->color, platform::Color::White());
  TapAt(1, 3);  // the shown page again: re-applied and reported again
  EXPECT_EQ(events, 2);
  EXPECT_EQ(sounds, (std::vector<std::string>{"TapButton1", "TapButton1"}));
}

TEST_F(PageSwitcherTest, TabShowsItsObjectsOnlyWithItsPage) {
  GameObject* dot = GameObject::Create("NewDot");
  GameObject* lock = GameObject::Create("Lock");
  AddTab(1, 0, [&](PanelTab* tab) {
    tab->enableIfActive.emplace_back(dot);
    tab->enableIfInactive.emplace_back(lock);
  });
  engine.Step(1, dt);
  EXPECT_FALSE(dot->activeSelf());
  EXPECT_TRUE(lock->activeSelf());
  switcher->ActiveIndex(1);
  EXPECT_TRUE(dot->activeSelf());
  EXPECT_FALSE(lock->activeSelf());
}

TEST_F(PageSwitcherTest, OwnColoursAreKeptAndOnlyTheyCanBeUpdated) {
  PanelTab* plain = AddTab(0, -1);
  PanelTab* own = AddTab(1, 1, [](PanelTab* tab) {
    tab->useInspectorColors = true;
    tab->activeColor = platform::Color{1, 0, 0, 1};
    tab->inactiveColor = platform::Color{0, 1, 0, 1};
  });
  engine.Step(1, dt);
  EXPECT_EQ(own->displaySprite->color, (platform::Color{0, 1, 0, 1}));
  own->UpdateInspectorButtonColors({0, 0, 1, 1}, {1, 1, 0, 1}, true);
  // Page 0 is still shown, so tab 1 is inactive and takes the second of the new colours.
  EXPECT_EQ(own->displaySprite->color, (platform::Color{1, 1, 0, 1}));
  logs.Clear();
  platform::Color before = plain->activeColor;
  plain->UpdateInspectorButtonColors({0, 0, 1, 1}, {1, 1, 0, 1}, true);
  EXPECT_EQ(plain->activeColor, before);
  EXPECT_TRUE(logs.Contains(
      "Trying to update inspector color on PanelTab that has inspector color disabled."));
}

}  // namespace
