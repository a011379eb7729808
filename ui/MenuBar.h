#pragma once
// The row of six tab buttons at the bottom of the play screen and the sliding list area above
// it. Pressing a tab slides that tab's list up; pressing it again, the close button or the back
// key slides it away. The lists belong to their subsystems: they add rows to their tab's content
// rectangle (GetTabContent) and hang their behaviour on the events below. Main thread only.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "ui/CircleCountScript.h"
#include "ui/UILocationInfo.h"

// The values double as badge indices (value - 1) and the names as sprite-name stems.
enum class Tab : int {
  Closed = -1,
  None = 0,
  TabPlayer = 1,
  TabHelper = 2,
  TabEquipment = 3,
  TabPet = 4,
  TabArtifact = 5,
  TabPerk = 6,  // the shop tab
};

// "TabPlayer" ... "TabPerk", "Closed", "None"; empty for a value outside the enumeration.
const char* TabName(Tab tab);
// True for the six tabs that show a list.
bool IsRealTab(Tab tab);
// The enabled button's sprite and the highlight colour of one of the six tabs.
struct TabStyle {
  const char* sprite;
  platform::Color highlight;
};
// Null for Closed, None and values outside the enumeration.
const TabStyle* StyleOf(Tab tab);

// A button whose hit area is its box collider, so that switching the collider off locks it.
class MenuTabButton : public platform::Button {
 public:
  bool HitTest(const platform::Vector3& world) const override;
};

class MenuBar : public Singleton<MenuBar> {
 public:
  static constexpr int kTabCount = 6;
  static constexpr const char* kTabButtonAnimTag = "TabButtonAnim";

  using Action = std::function<void()>;

  MenuBar();

  // ---- scene objects (set by the menu bar's template) ----
  platform::Handle<platform::GameObject> blackBarBG;
  platform::Handle<platform::GameObject> scrollRoot;
  platform::Handle<platform::GameObject> scrollRootExpanded;
  platform::Handle<platform::RectTransform> scrollRootTrans;
  platform::Handle<platform::RectTransform> scrollRootExpandedTrans;
  platform::Handle<UILocationInfo> scrollRootLoc;
  platform::Handle<UILocationInfo> scrollRootExpandedLoc;
  platform::Handle<platform::GameObject> scrollCanvas;
  platform::Handle<platform::ScrollView> scrollRect;
  platform::Handle<platform::Sprite> scrollBG;
  platform::Vector2 scrollSizeDelta;
  platform::Vector2 scrollExpandedSizeDelta;
  platform::Vector2 normalPosIn;
  platform::Vector2 normalPosOut;
  platform::Handle<platform::Button> closeScrollListButton;
  platform::Handle<platform::Button> expandScrollListButton;
  platform::Handle<platform::GameObject> expandScrollListButtonBase;
  platform::Handle<platform::Sprite> expandScrollListButtonArrow;
  platform::Handle<platform::GameObject> maskTop;
  platform::Handle<platform::GameObject> maskTopInputBlocker;
  platform::Handle<platform::GameObject> maskBottom;
  platform::Handle<platform::GameObject> darkScreen;
  platform::Handle<platform::Button> tab1TabButton;
  platform::Handle<platform::Button> tab2TabButton;
  platform::Handle<platform::Button> tab3TabButton;
  platform::Handle<platform::Button> tab4TabButton;
  platform::Handle<platform::Button> tab5TabButton;
  platform::Handle<platform::Button> tab6TabButton;
  platform::Handle<platform::RectTransform> scrollList1;
  platform::Handle<platform::RectTransform> scrollList2;
  platform::Handle<platform::RectTransform> scrollList3;
  platform::Handle<platform::RectTransform> scrollList4;
  platform::Handle<platform::RectTransform> scrollList5;
  platform::Handle<platform::RectTransform> scrollList6;
  platform::Handle<platform::RectTransform> scrollListChallengeShop;
  platform::Handle<platform::RectTransform> content1;
  platform::Handle<platform::RectTransform> content2;
  platform::Handle<platform::RectTransform> content3;
  platform::Handle<platform::RectTransform> content4;
  platform::Handle<platform::RectTransform> content5;
  platform::Handle<platform::RectTransform> content6;
  platform::Handle<platform::RectTransform> contentChallengeShop;
  // Index: tab value - 1.
  std::array<platform::Handle<CircleCountScript>, kTabCount> notificationCircles;
  std::array<platform::Handle<platform::Sprite>, kTabCount> tabButtonSprites;
  std::array<platform::Handle<platform::Sprite>, kTabCount> tabButtonIcons;
  platform::Handle<platform::Sprite> tabHighlight;
  platform::Handle<platform::Sprite> highlightBar;
  platform::Handle<platform::GameObject> shopNewBadge;
  platform::SpriteCollection* hudCollectionData = nullptr;

  // ---- events ----
  // (previous tab, next tab); the next one is Closed when the switch closes the list.
  platform::Event<Tab, Tab> tabSwitchDelegate;
  platform::Event<Tab> tabSwitchStartDelegate;
  platform::Event<Tab> tabSwitchEndDelegate;
  platform::Event<bool> tabExpandedDelegate;
  platform::Event<Tab> ScrollListClosedStartDelegate;
  platform::Event<> ScrollListClosedEndDelegate;

  // ---- state ----
  // None until the game has loaded.
  Tab activeTab = Tab::None;
  // The player's choice of the expanded list area; kept across tab switches, not saved.
  bool tabExpanded = false;
  bool helperScrollListFirstOpened = false;
  bool allHelpersUpgradedActive = false;
  bool scrollTab = false;
  float scrollTime = 0.5f;
  float scrolledTime = 0;
  float normalizedPositionToScrollTo = 1;
  float closeBuffer = 0.001f;
  float extraTime = 0.25f;

  // ---- operations ----
  // Opens the tab's list; closes it for Closed, None or the tab already open.
  void SwitchTab(Tab newTab, bool useAnimation);
  void CloseTab(bool useAnimation);
  void ExpandTab(bool expanded, Action onComplete);
  void ToggleTab(Tab tab, bool enabled);
  void ToggleMenuBar(bool isActive);
  void EnableMenuBar(bool isActive);
  bool IsMenuButtonAvailable(Tab tab) const;
  // Any value other than 2 to 6 gives the first tab's button.
  platform::Button* GetTabButton(Tab tab) const;

  int GetNotificationCount(Tab tab) const;
  void SetNotificationCount(Tab tab, int count);
  void IncreaseNotificationCount(Tab tab, int count);
  void DecreaseNotificationCount(Tab tab, int count);
  void ClearNotificationCount(Tab tab);
  void CheckNotificationCount(Tab tab);
  void ShowShopNewBadge(bool show);
  void ShowChallengeShopNewBadge(bool show);

  // Scrolls the open list so that an item after sizeBeforeItem of a list listSize long shows.
  void ScrollToItem(float sizeBeforeItem, float listSize, bool tabOpenDelay);
  void ScrollToNormalizedPosition(float normalizedPercent, float newScrollTime, bool tabOpenDelay);
  void EnableScrolling(bool enabled);
  float GetScrollHeight() const;
  void ActivateAllScrollLists(bool isActive);
  void MoveScrollListsOffScreen();
  void ResizeTabButtons(Tab targetTab);
  void UpdateTabButton(Tab targetTab);
  // Sizes the list area to the HUD camera's view and the ground's top.
  void SetScrollCanvasInPos();

  // The content rectangle a tab's list adds its rows to (TabPerk: the shop's; the challenge
  // shop's is contentChallengeShop); null for other values. It hangs from the top of the list
  // area, 10.8 wide and empty; the owner gives it the height of its rows, which go on the HUD
  // layer and are clipped to the area.
  platform::RectTransform* GetTabContent(Tab tab) const;
  // The list object of a tab as SwitchTab shows it (the challenge shop's for TabPerk in
  // challenge mode).
  platform::RectTransform* GetTabScrollList(Tab tab) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::Button* TabButtonAt(int index) const;
  CircleCountScript* BadgeOf(Tab tab) const;
  std::array<platform::RectTransform*, 7> AllScrollLists() const;
  void SetScrollContents(Tab tab);
  void ScrollListMoveOnBeginHandler();
  void ScrollListMoveOnCompleteHandler();
  void ApplyScrollSize(platform::Vector2 size);
  void SetBottomAnchorZ(float z);
  void OnGameLoaded();
  void OnAutoUpgradeAllHelpers(bool started, bool isButton);
  void OnEquipmentChanged();
  void OnTabButton(Tab tab);
  void OnCloseButton();
  void OnExpandButton();
  void StartScroll(bool tabOpenDelay);
  void ScrollRect();
  void SetContentLocalY(float y);

  std::vector<SlotFill> hookFills_;
  platform::Connection gameLoaded_;
  platform::Connection autoUpgrade_;
  platform::Connection equipmentNewIcon_;
  platform::Connection backpack_;
  std::vector<platform::Connection> buttonClicks_;
  bool sized_ = false;
};
