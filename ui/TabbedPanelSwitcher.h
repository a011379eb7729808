#pragma once
// A row of tabs, each with its button, button sprite, label and contents, switched by one
// component. Every time it is enabled it wires the buttons and goes back to its starting tab,
// so a panel shown again opens where it began.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/gfx/Color.h"
#include "ui/TabInfo.h"

class TabbedPanelSwitcher : public platform::Component {
 public:
  int startingIndex = 0;
  std::vector<TabInfo> tabs;
  platform::Color inactiveColor{0.165f, 0.165f, 0.208f, 1};
  platform::Color activeColor{0.204f, 0.255f, 0.322f, 1};
  platform::Color inactiveTextColor{1, 1, 1, 0.5f};
  platform::Color activeTextColor{1, 1, 1, 1};
  bool canClickSelectedTab = true;
  platform::Event<int> onTabChanged;
  int currentTabIndex = 0;

  // An index outside the list is ignored.
  void SetTabIndex(int index);
  void SetTabContents(int index, platform::GameObject* contents);
  platform::GameObject* GetTabButton(int index) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool InRange(int index) const { return index >= 0 && index < static_cast<int>(tabs.size()); }
  void ShowTab(int index, bool selected);
  void OnTabTapped(int index);
};
