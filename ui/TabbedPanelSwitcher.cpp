/*
 * Taps and direct calls both end in SetTabIndex, which turns the old tab off, turns the new one on
 * and then reports the index. OnEnable connects the buttons and OnDisable disconnects them, so
 * taps are heard while the component is enabled. currentTabIndex is the shared record of which tab
 * is selected.
 */
#include "ui/TabbedPanelSwitcher.h"

#include "platform/ui/Label.h"
#include "ui/UiAudio.h"

void TabbedPanelSwitcher::Awake() {
  SetTabIndex(startingIndex);
}

void TabbedPanelSwitcher::OnEnable() {
  for (size_t i = 0; i < tabs.size(); ++i) {
    platform::Button* button = tabs[i].tabButton.Get();
    if (button == nullptr) continue;
    // Captured by value, so each handler keeps the position its tab had when the buttons were
    // wired.
    int index = static_cast<int>(i);
    tabs[i].onClickDelegate = button->onClick.Connect([this, index] { OnTabTapped(index); });
  }
  SetTabIndex(startingIndex);
}

void TabbedPanelSwitcher::OnDisable() {
  for (TabInfo& tab : tabs) tab.onClickDelegate.Disconnect();
}

void TabbedPanelSwitcher::OnTabTapped(int index) {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  if (index != currentTabIndex || canClickSelectedTab) SetTabIndex(index);
}

void TabbedPanelSwitcher::SetTabIndex(int index) {
  if (!InRange(index)) return;
  // The old tab must go off first: when the index is the current one again, the second call leaves
  // it shown.
  ShowTab(currentTabIndex, false);
  currentTabIndex = index;
  ShowTab(currentTabIndex, true);
  onTabChanged.Invoke(index);
}

void TabbedPanelSwitcher::ShowTab(int index, bool selected) {
  if (!InRange(index)) return;
  TabInfo& tab = tabs[index];
  if (platform::GameObject* contents = tab.tabContents.Get()) contents->SetActive(selected);
  if (platform::Sprite* sprite = tab.buttonSprite.Get()) {
    sprite->color = selected ? activeColor : inactiveColor;
  }
  if (RichTextLabel* text = tab.buttonText.Get()) {
    if (platform::Label* label = text->label()) {
      label->color = selected ? activeTextColor : inactiveTextColor;
    }
  }
}

void TabbedPanelSwitcher::SetTabContents(int index, platform::GameObject* contents) {
  if (!InRange(index)) return;
  tabs[index].tabContents = contents;
  if (index != currentTabIndex) ShowTab(index, false);
}

platform::GameObject* TabbedPanelSwitcher::GetTabButton(int index) const {
  if (!InRange(index)) return nullptr;
  platform::Button* button = tabs[index].tabButton.Get();
  return button ? button->gameObject() : nullptr;
}
