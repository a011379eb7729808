/*
 * Drives a switcher of three tabs by taps and direct calls, then checks which contents are active,
 * which indices were reported and which sounds played. SetUp builds the panel and records what
 * onTabChanged sends in seen. Creation already reports, so tests clear seen before the step they
 * measure.
 */
#include "ui/TabbedPanelSwitcher.h"

#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/ui/Label.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;

class TabbedPanelSwitcherTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    panel = GameObject::Create("ClanPanel");
    // Lives to the end of SetUp, holding back Awake and OnEnable until the tabs are filled and the
    // listener is connected. Without it the switcher would start with an empty list and report
    // nothing.
    platform::DeferAwakeScope defer;
    switcher = panel->AddComponent<TabbedPanelSwitcher>();
    for (int i = 0; i < 3; ++i) {
      platform::RectTransform* rt = Rect("Tab" + std::to_string(i), panel, {1, 0.5f});
      // Puts the tabs at x = -1.5, 0 and 1.5 on height 3. TabX repeats this formula and must
      // change with it, or the taps miss.
      rt->transform()->SetLocalPosition({-1.5f + 1.5f * i, 3, 0});
      TabInfo tab;
      tab.tabButton = rt->gameObject()->AddComponent<platform::Button>();
      tab.buttonSprite = rt->gameObject()->AddComponent<platform::Sprite>();
      tab.buttonText = rt->gameObject()->AddComponent<RichTextLabel>();
      GameObject* contents = GameObject::Create("Contents" + std::to_string(i), panel);
      contents->SetActive(i == 0);  // as the template leaves them
      tab.tabContents = contents;
      contentsOf.push_back(contents);
      switcher->tabs.push_back(std::move(tab));
    }
    changes = switcher->onTabChanged.Connect([this](int i) { seen.push_back(i); });
  }
  // Gives one mark per tab in order, so "--#" means that the third contents alone are active. It
  // reads each object's own flag, which hiding the panel does not alter.
  std::string Visible() const {
    std::string out;
    for (GameObject* c : contentsOf) out += c->activeSelf() ? "#" : "-";
    return out;
  }
  float TabX(int i) const { return -1.5f + 1.5f * i; }

  GameObject* panel = nullptr;
  TabbedPanelSwitcher* switcher = nullptr;
  std::vector<GameObject*> contentsOf;
  std::vector<int> seen;
  platform::Connection changes;
};

TEST_F(TabbedPanelSwitcherTest, CreationSelectsTheStartTwiceAndTapsSwitch) {
  // Awake and OnEnable both select the starting tab, and selecting the current tab still reports,
  // hence 0 twice.
  EXPECT_EQ(seen, (std::vector<int>{0, 0}));
  EXPECT_EQ(Visible(), "#--");
  seen.clear();
  TapAt(TabX(2), 3);
  EXPECT_EQ(Visible(), "--#");
  EXPECT_EQ(seen, std::vector<int>{2});
  EXPECT_EQ(switcher->tabs[2].buttonSprite->color, switcher->activeColor);
  EXPECT_EQ(switcher->tabs[0].buttonSprite->color, switcher->inactiveColor);
  EXPECT_EQ(switcher->tabs[0].buttonText->label()->color, switcher->inactiveTextColor);
  // Just the tap plays a sound; the two selections made at creation are silent.
  EXPECT_EQ(sounds, std::vector<std::string>{"TapButton1"});
}

TEST_F(TabbedPanelSwitcherTest, ReshownPanelOpensOnItsStartingTab) {
  switcher->SetTabIndex(2);
  seen.clear();
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(Visible(), "#--");
  // Awake does not run again when the panel is reshown, so this time OnEnable alone reports.
  EXPECT_EQ(seen, std::vector<int>{0});
  panel->SetActive(false);
  sounds.clear();
  TapAt(TabX(1), 3);  // hidden tabs take no taps
  EXPECT_TRUE(sounds.empty());
}

TEST_F(TabbedPanelSwitcherTest, TappingTheSelectedTab) {
  for (bool canClick : {true, false}) {
    SCOPED_TRACE(canClick ? "may click the selected tab" : "may not");
    switcher->canClickSelectedTab = canClick;
    switcher->SetTabIndex(1);
    seen.clear();
    sounds.clear();
    TapAt(TabX(1), 3);
    EXPECT_EQ(sounds, std::vector<std::string>{"TapButton1"});
    // OnTabTapped plays its sound before it looks at canClickSelectedTab, so the tap is heard in
    // both rounds but reported in the first alone.
    EXPECT_EQ(seen.size(), canClick ? 1u : 0u);
    EXPECT_EQ(Visible(), "-#-");
  }
}

TEST_F(TabbedPanelSwitcherTest, IndicesOutsideAreIgnoredAndContentsCanBeSwapped) {
  seen.clear();
  // Valid indices are 0 to 2, so 3 and -1 lie just past either end.
  switcher->SetTabIndex(3);
  switcher->SetTabIndex(-1);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(switcher->GetTabButton(5), nullptr);
  EXPECT_EQ(switcher->GetTabButton(1), switcher->tabs[1].tabButton->gameObject());
  GameObject* other = GameObject::Create("Other", panel);
  switcher->SetTabContents(1, other);
  EXPECT_FALSE(other->activeSelf());  // not the selected tab: shown as unselected at once
  GameObject* mine = GameObject::Create("Mine", panel);
  mine->SetActive(false);
  switcher->SetTabContents(0, mine);
  EXPECT_FALSE(mine->activeSelf());  // the selected tab's contents keep their state
  switcher->SetTabContents(7, other);
  switcher->SetTabIndex(0);  // selecting again re-applies and reports again
  EXPECT_TRUE(mine->activeSelf());
  EXPECT_EQ(seen, std::vector<int>{0});
}

}  // namespace
