/*
 * Runs the row of tab buttons and the list area that slides in above it. A tap goes through
 * OnTabButton to SwitchTab, which either closes the area or parks the lists, brings in the chosen
 * one and lets ExpandTab slide it to normal or expanded size. activeTab and tabExpanded are shared
 * by these steps and read again by the slide's callbacks, so they must be set before a slide
 * starts. Awake stores the scene's sizes and places, and OnEnable then fits them to the camera.
 * Badge counts are kept per tab, and Update carries out scrolls requested by code.
 */
#include "ui/MenuBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/LoadChain.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/input/Collider2D.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/TweenService.h"
#include "ui/BackKeyHooks.h"
#include "ui/HudCamera.h"
#include "ui/HudLayout.h"
#include "ui/MenuBarEvents.h"
#include "ui/MenuBarHooks.h"
#include "ui/OptionsController.h"
#include "ui/PlayfieldLayout.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr const char* kLog = "MenuBar";
constexpr const char* kSoundGroup = "SoundEffects";
constexpr const char* kHudCollection = "HUDCollection";
constexpr const char* kChallengeCollection = "ChallengeTournamentCollection";
constexpr const char* kDisabledTabSprite = "tabBlack";

// The list area keeps this much of the view free above it and stands this high on the tab bar.
constexpr float kTopMargin = 1.1f;
constexpr float kTabBarHeight = 0.7f;

// Tab buttons in pixels of their sliced sprite, and how they lay out.
constexpr Vector2 kTabSize{174, 75};
// The button of the target tab is 25 pixels taller than the others; ResizeTabButtons picks between
// the two sizes.
constexpr Vector2 kTargetTabSize{174, 100};
constexpr float kTabRowWidth = 10.8f;
constexpr float kTabAnimSeconds = 0.1f;

// A NaN fails both comparisons and comes back as it is, so callers must keep such values out;
// ScrollToItem tests its sizes first.
constexpr float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// Does not limit t: a value outside 0 to 1 runs past the ends, so the routines below clamp it
// first.
constexpr float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// Takes channels from 0 to 255 and gives an opaque colour: 245 becomes about 0.96.
platform::Color Rgb(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// Ordered by tab number: entry 0 belongs to the tab with value 1. StyleOf subtracts 1, so a change
// in the order of the tabs has to be made here too.
const TabStyle kStyles[MenuBar::kTabCount] = {
    {"tabRed", Rgb(245, 113, 66)},     {"tabBlue", Rgb(84, 214, 236)},
    {"tabYellow", Rgb(246, 228, 93)},  {"tabGreen", Rgb(141, 204, 99)},
    {"tabPurple", Rgb(177, 128, 225)}, {"tabTurquoise", Rgb(109, 173, 173)},
};

// Does nothing when the handle is empty or its object is gone, so callers can pass optional scene
// objects without a test.
void SetActive(const platform::Handle<GameObject>& object, bool active) {
  if (GameObject* go = object.Get()) go->SetActive(active);
}

// The square saves a root; the routines compare it with 1e-10, which means a distance of 0.00001.
float SqrDistance(Vector2 a, Vector2 b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Scales an icon towards the target over the duration, from where it is now.
platform::Routine ScaleIcon(platform::Handle<GameObject> icon, Vector2 target, float duration) {
  GameObject* go = icon.Get();
  if (go == nullptr) co_return;
  Vector3 scale = go->transform()->localScale();
  const Vector2 start{scale.x, scale.y};
  // Already at the target: ends without spending a frame or touching the transform.
  if (SqrDistance(start, target) < 1e-10f) co_return;
  const float begin = platform::Time::time();
  while (true) {
    // The handle is read again after each wait, because the icon can be destroyed while the
    // routine is suspended.
    go = icon.Get();
    if (go == nullptr) co_return;
    // Progress comes from the time since the start, not from counted frames: from scale 1 to 1.2
    // over 0.06 seconds, the icon stands at 1.1 after 0.03. A duration of 0 gives t = 1, so the
    // target is set in the first pass.
    float t = duration > 0 ? Clamp01((platform::Time::time() - begin) / duration) : 1;
    float z = go->transform()->localScale().z;
    go->transform()->SetLocalScale({Lerp(start.x, target.x, t), Lerp(start.y, target.y, t), z});
    if (t >= 1) co_return;
    co_await platform::NextFrame{};
  }
}

// Sizes a tab button's sprite (and its hit box with it) and moves it, together.
platform::Routine ResizeButton(platform::Handle<platform::Sprite> sprite, Vector2 targetSize,
                               Vector3 targetPosition, float duration) {
  platform::Sprite* s = sprite.Get();
  if (s == nullptr) co_return;
  const Vector2 startSize = s->dimensions;
  const Vector3 startPosition = s->transform()->position();
  // Both size and position must match before the work is skipped; a button that only has to move
  // still runs.
  if (SqrDistance(startSize, targetSize) < 1e-10f &&
      (startPosition - targetPosition).SqrMagnitude() < 1e-10f) {
    co_return;
  }
  const float begin = platform::Time::time();
  while (true) {
    // Fetched anew each frame, since the button may be gone after the wait.
    s = sprite.Get();
    if (s == nullptr) co_return;
    float t = duration > 0 ? Clamp01((platform::Time::time() - begin) / duration) : 1;
    s->dimensions = {Lerp(startSize.x, targetSize.x, t), Lerp(startSize.y, targetSize.y, t)};
    // The collider is sized in units and the sprite in pixels, hence the division. Updating it on
    // each step keeps the touch area equal to what is drawn during the animation.
    if (auto* box = s->GetComponent<platform::BoxCollider2D>()) {
      box->size = {s->dimensions.x / platform::Sprite::kPixelsPerUnit,
                   s->dimensions.y / platform::Sprite::kPixelsPerUnit};
    }
    s->transform()->SetPosition(Vector3::Lerp(startPosition, targetPosition, t));
    if (t >= 1) co_return;
    co_await platform::NextFrame{};
  }
}

}  // namespace

// These strings are also parts of sprite names: UpdateTabButton appends "Icon" or "IconDimmed" to
// them, so changing one here changes the sprite that is looked up.
const char* TabName(Tab tab) {
  switch (tab) {
    case Tab::Closed: return "Closed";
    case Tab::None: return "None";
    case Tab::TabPlayer: return "TabPlayer";
    case Tab::TabHelper: return "TabHelper";
    case Tab::TabEquipment: return "TabEquipment";
    case Tab::TabPet: return "TabPet";
    case Tab::TabArtifact: return "TabArtifact";
    case Tab::TabPerk: return "TabPerk";
  }
  return "";
}

// Real tabs are numbered from 1 to kTabCount, so value - 1 can index the per-tab arrays once this
// returns true.
bool IsRealTab(Tab tab) {
  int value = static_cast<int>(tab);
  return value >= 1 && value <= MenuBar::kTabCount;
}

// Null for a value that is no real tab; ToggleTab and UpdateTabButton test for that before they
// use the style.
const TabStyle* StyleOf(Tab tab) {
  return IsRealTab(tab) ? &kStyles[static_cast<int>(tab) - 1] : nullptr;
}

// Only x and y count. A disabled collider is never hit, so a tab switched off by ToggleTab stops
// taking touches here as well.
bool MenuTabButton::HitTest(const Vector3& world) const {
  auto* box = GetComponent<platform::BoxCollider2D>();
  return box != nullptr && box->enabled() && box->OverlapPoint(world.xy());
}

// ---- creation ----

MenuBar::MenuBar() {
  // The constructor, not Awake: the list components made in the same scene connect in theirs.
  auto connectTab = [](platform::Event<Tab>& event) {
    // The returned function keeps a reference to the delegate, which is a member of this bar, so
    // it is valid only while the bar exists.
    return [&event](MenuBarEvents::TabHandler handler) {
      // The outside handlers take the tab as a plain number, so the wrapper converts it.
      return event.Connect(
          [handler = std::move(handler)](Tab tab) { handler(static_cast<int>(tab)); });
    };
  };
  hookFills_.push_back(
      FillSlot(&MenuBarEvents::connectTabSwitchStart, connectTab(tabSwitchStartDelegate)));
  hookFills_.push_back(
      FillSlot(&MenuBarEvents::connectTabSwitchEnd, connectTab(tabSwitchEndDelegate)));
  // These listeners only want to know that a close has begun; the wrapper drops the tab argument.
  hookFills_.push_back(
      FillSlot(&MenuBarEvents::connectScrollListClosedStart, [this](std::function<void()> handler) {
        return ScrollListClosedStartDelegate.Connect(
            [handler = std::move(handler)](Tab) { handler(); });
      }));
  // Both Closed and None count as closed for the back key.
  hookFills_.push_back(FillSlot(&BackKeyHooks::isMenuBarClosed, [this] {
    return activeTab == Tab::Closed || activeTab == Tab::None;
  }));
  hookFills_.push_back(FillSlot(&BackKeyHooks::closeMenuBarTab, [this] { CloseTab(true); }));
}

void MenuBar::Awake() {
  // Handles already set by the scene are kept; only empty ones are looked up on their objects.
  if (!scrollRootTrans && scrollRoot)
    scrollRootTrans = scrollRoot->GetComponent<platform::RectTransform>();
  if (!scrollRootLoc && scrollRoot) scrollRootLoc = scrollRoot->GetComponent<UILocationInfo>();
  if (!scrollRootExpandedTrans && scrollRootExpanded) {
    scrollRootExpandedTrans = scrollRootExpanded->GetComponent<platform::RectTransform>();
  }
  if (!scrollRootExpandedLoc && scrollRootExpanded) {
    scrollRootExpandedLoc = scrollRootExpanded->GetComponent<UILocationInfo>();
  }
  // The scene's sizes are kept as a base. SetScrollCanvasInPos replaces only the heights, so the
  // widths stay as read here.
  if (platform::RectTransform* rect = scrollRootTrans.Get()) scrollSizeDelta = rect->sizeDelta;
  if (platform::RectTransform* rect = scrollRootExpandedTrans.Get()) {
    scrollExpandedSizeDelta = rect->sizeDelta;
  }
  if (UILocationInfo* loc = scrollRootLoc.Get()) {
    // Copied because ExpandTab overwrites the places in this same record when the area expands;
    // the copies are how it gets back to normal size.
    normalPosIn = loc->Pos_IN;
    normalPosOut = loc->Pos_OUT;
  }
  if (hudCollectionData == nullptr)
    hudCollectionData = platform::SpriteCollection::Get(kHudCollection);

  gameLoaded_ = LoadChain::Join(LoadStep::GameLoaded, [this] { OnGameLoaded(); });
  autoUpgrade_ = MenuBarHooks::Get().connectAutoUpgradeAllHelpers(
      [this](bool started, bool isButton) { OnAutoUpgradeAllHelpers(started, isButton); });

  // Missing buttons are skipped. The connections are kept together so OnDestroy can drop them in
  // one go.
  auto wire = [this](platform::Button* button, std::function<void()> onClick) {
    if (button != nullptr) buttonClicks_.push_back(button->onClick.Connect(std::move(onClick)));
  };
  wire(closeScrollListButton.Get(), [this] { OnCloseButton(); });
  wire(expandScrollListButton.Get(), [this] { OnExpandButton(); });
  for (int i = 0; i < kTabCount; ++i) {
    // Button index i belongs to tab i + 1. The tab is captured by value, so each button keeps its
    // own.
    Tab tab = static_cast<Tab>(i + 1);
    wire(TabButtonAt(i), [this, tab] { OnTabButton(tab); });
  }
  // The badges start at zero and hidden, whatever the scene shows.
  for (int i = 1; i <= kTabCount; ++i) ClearNotificationCount(static_cast<Tab>(i));
}

void MenuBar::OnEnable() {
  // Sizing and hook connections happen on the first enable only; without this guard a later enable
  // would connect the equipment handlers again.
  if (sized_) return;
  sized_ = true;
  SetScrollCanvasInPos();
  MenuBarHooks& hooks = MenuBarHooks::Get();
  equipmentNewIcon_ = hooks.connectEquipmentNewIconChanged([this] { OnEquipmentChanged(); });
  backpack_ = hooks.connectBackpackChanged([this] { OnEquipmentChanged(); });
}

void MenuBar::OnDestroy() {
  // These handlers capture the bare pointer to the bar, so they are cut before it goes away.
  gameLoaded_.Disconnect();
  autoUpgrade_.Disconnect();
  equipmentNewIcon_.Disconnect();
  backpack_.Disconnect();
  buttonClicks_.clear();
}

void MenuBar::OnGameLoaded() {
  // Makes the next opening of the helper list start at its top again.
  helperScrollListFirstOpened = false;
  ClearNotificationCount(Tab::TabPlayer);
  // Passing false for the animation keeps the close sound from playing while the game loads.
  SwitchTab(Tab::Closed, false);
}

// ---- sizing ----

void MenuBar::SetScrollCanvasInPos() {
  platform::Camera* camera = ZVTool::HudCameraOrMain();
  // Without a camera there is no view height to work from, so the sizes read in Awake stay in use.
  if (camera == nullptr) {
    platform::LogError(kLog, "no camera to size the list area by; it keeps its scene size");
    return;
  }
  // The bar stands on the bottom edge of the view, which is known once the camera is sized.
  if (auto* own = GetComponent<UILocationInfo>()) own->Reposition();

  float o = HudCameraOps::GetCameraOrthographicSize(camera);
  float g = PlayfieldLayout::Get().groundTop();
  // o is half the view's height. The normal area reaches up to the ground's top and the expanded
  // one takes the whole view, each less the margin and the tab bar. With o = 10 and g = -1 that
  // gives 10 - 1 - 1.8 = 7.2 and 20 - 1.8 = 18.2.
  float normalHeight = o + g - kTopMargin - kTabBarHeight;
  float expandedHeight = 2 * o - kTopMargin - kTabBarHeight;
  // Written as a negated comparison so that a NaN is refused too. Nothing has been changed at this
  // point, so the earlier sizes remain whole.
  if (!std::isfinite(normalHeight) || !(normalHeight > 0) || !(expandedHeight > 0)) {
    platform::LogError(kLog, "the view leaves no room for the list area (normal height " +
                                 std::to_string(normalHeight) + "); it keeps its scene size");
    return;
  }
  scrollSizeDelta.y = normalHeight;
  scrollExpandedSizeDelta.y = expandedHeight;
  ApplyScrollSize(scrollSizeDelta);
  if (platform::RectTransform* rect = scrollRootExpandedTrans.Get()) {
    rect->sizeDelta = scrollExpandedSizeDelta;
    rect->Apply();
  }
  if (UILocationInfo* loc = scrollRootLoc.Get()) {
    // The offset is the list height plus the tab bar, 7.9 for a height of 7.2. The bake changes
    // the record, so the copies below must be taken after it; older ones would send ExpandTab back
    // to the wrong place.
    loc->BakePositionSpecial(0, normalHeight + kTabBarHeight, 0, true);
    normalPosIn = loc->Pos_IN;
    normalPosOut = loc->Pos_OUT;
  }
  // This record does not move anything itself: ExpandTab borrows its places for the normal list
  // area.
  if (UILocationInfo* loc = scrollRootExpandedLoc.Get()) {
    loc->BakePositionSpecial(0, expandedHeight + kTabBarHeight, 0, true);
  }
}

// Sets the list rectangle in units and its background in pixels, so the two cover the same area.
void MenuBar::ApplyScrollSize(Vector2 size) {
  if (platform::RectTransform* rect = scrollRootTrans.Get()) {
    rect->sizeDelta = size;
    rect->Apply();
  }
  if (platform::Sprite* bg = scrollBG.Get()) {
    bg->dimensions = {size.x * platform::Sprite::kPixelsPerUnit,
                      size.y * platform::Sprite::kPixelsPerUnit};
  }
}

float MenuBar::GetScrollHeight() const {
  // Follows the player's choice of size. TabPerk opens expanded without changing that choice.
  return tabExpanded ? scrollExpandedSizeDelta.y : scrollSizeDelta.y;
}

void MenuBar::SetBottomAnchorZ(float z) {
  if (GameObject* anchor = HudLayout::Get().bottomAnchor()) ZVTool::SetLocalPositionZ(anchor, z);
}

// ---- switching ----

void MenuBar::SwitchTab(Tab newTab, bool useAnimation) {
  const bool isTab = IsRealTab(newTab);
  // An unknown value is logged and then treated like Closed, since it fails the real-tab test
  // below.
  if (!isTab && newTab != Tab::Closed && newTab != Tab::None) {
    platform::LogError(kLog, "SwitchTab to unknown tab " +
                                 std::to_string(static_cast<int>(newTab)) + "; closing instead");
  }
  // Sounds belong to a real change only: choosing the tab that is already open is silent here.
  if (useAnimation && newTab != activeTab) {
    if (isTab) {
      UiAudio::Get().playSound("TapButton2", kSoundGroup, 0.8f);
    } else {
      UiAudio::Get().playSound("Unavailable", kSoundGroup, 1.0f);
    }
  }
  // Choosing the open tab again closes it. With TabPet open, SwitchTab(TabPet) takes this path,
  // while SwitchTab(TabEquipment) goes on to open the other list.
  const bool closing = !isTab || newTab == activeTab;
  // Sent before anything changes, so listeners get the tab being left and the one coming; a second
  // tap on the open tab reports Closed as the destination.
  tabSwitchDelegate.Invoke(activeTab, closing ? Tab::Closed : newTab);
  if (closing) {
    CloseTab(true);
    return;
  }
  // The masks stay on until the closing slide has finished; CloseTab's completion callback turns
  // them off.
  SetActive(maskTop, true);
  SetActive(maskBottom, true);
  if (platform::Sprite* bg = scrollBG.Get()) bg->SetColor(Rgb(32, 32, 41));
  SetScrollContents(newTab);
  // TabPerk is shown expanded in any case, so it gets no button for changing the size.
  SetActive(expandScrollListButtonBase, newTab != Tab::TabPerk);
  // Set before ExpandTab, because the slide's handlers and the switch-end event read activeTab.
  activeTab = newTab;
  // A size chosen on one tab carries over to the next, since tabExpanded is kept across switches
  // and closes.
  ExpandTab(newTab == Tab::TabPerk || tabExpanded, {});
  // The artifacts list scrolls by itself.
  if (newTab != Tab::TabArtifact) EnableScrolling(true);
  tabSwitchStartDelegate.Invoke(activeTab);
  UpdateTabButton(activeTab);
}

void MenuBar::SetScrollContents(Tab tab) {
  platform::RectTransform* list = GetTabScrollList(tab);
  platform::RectTransform* content = tab == Tab::TabPerk && ZVConst::IsInChallengeMode()
                                         ? contentChallengeShop.Get()
                                         : GetTabContent(tab);
  // Tested before any list is moved, so a tab without a list leaves the present one in place.
  if (list == nullptr || content == nullptr) return;
  // Every list is parked first and the chosen one brought back afterwards; in the other order it
  // would be parked along with the rest.
  MoveScrollListsOffScreen();
  list->anchoredPosition = {0, 0};
  list->Apply();
  platform::SceneRenderer::SetParked(list->gameObject(), false);
  // The view scrolls the content inside the list, so it has to be pointed at the new tab's
  // content.
  if (platform::ScrollView* view = scrollRect.Get()) view->content = content;
}

void MenuBar::ExpandTab(bool expanded, Action onComplete) {
  // Off during the slide; ScrollListMoveOnCompleteHandler turns it on again, so each way through
  // the slide has to end there.
  SetActive(scrollCanvas, false);
  SetActive(maskTopInputBlocker, expanded);
  GameObject* root = scrollRoot.Get();
  UILocationInfo* loc = scrollRootLoc.Get();
  if (root == nullptr || loc == nullptr) {
    platform::LogError(kLog, "the list area has no slide record; it cannot open");
    return;
  }
  // The slide's callbacks run through a handle, so one that arrives after the bar is destroyed
  // does nothing.
  platform::Handle<MenuBar> self(this);
  auto begin = [self] {
    if (MenuBar* bar = self.Get()) bar->ScrollListMoveOnBeginHandler();
  };
  if (expanded) {
    if (UILocationInfo* lender = scrollRootExpandedLoc.Get()) {
      // One record serves both sizes: the expanded places are lent to it here, and the normal ones
      // are written back from the saved copies further down.
      loc->Pos_IN = lender->Pos_IN;
      loc->Pos_OUT = lender->Pos_OUT;
    }
    // Growing takes the new size before the slide, so the area comes in at its full height.
    // Shrinking waits for the end, where cutting the height no longer shows in the movement.
    ApplyScrollSize(scrollExpandedSizeDelta);
    SetBottomAnchorZ(-20);
    HudLayout::Get().listAreaExpanded(true);
    tabSwitchEndDelegate.Invoke(activeTab);
    ZVTool::MoveUI(root, true, true, begin, [self, onComplete, expanded] {
      MenuBar* bar = self.Get();
      if (bar == nullptr) return;
      bar->ScrollListMoveOnCompleteHandler();
      // Runs after the bar's own finishing work, so the caller finds the scroll canvas on again.
      if (onComplete) onComplete();
      bar->tabExpandedDelegate.Invoke(expanded);
    });
    return;
  }
  loc->Pos_IN = normalPosIn;
  loc->Pos_OUT = normalPosOut;
  ZVTool::MoveUI(root, true, true, begin, [self, onComplete, expanded] {
    MenuBar* bar = self.Get();
    if (bar == nullptr) return;
    // The slide is over, so the smaller size can be applied now.
    bar->ApplyScrollSize(bar->scrollSizeDelta);
    bar->SetBottomAnchorZ(50);
    HudLayout::Get().listAreaExpanded(false);
    bar->tabSwitchEndDelegate.Invoke(bar->activeTab);
    // The height has just changed, so the area is marked as in and put at its place again.
    if (UILocationInfo* place = bar->scrollRootLoc.Get()) {
      place->SetIsIn(true);
      place->Reposition();
    }
    bar->ScrollListMoveOnCompleteHandler();
    if (onComplete) onComplete();
    bar->tabExpandedDelegate.Invoke(expanded);
  });
}

void MenuBar::ScrollListMoveOnBeginHandler() {
  // Only the first opening after a game load goes to the top; later ones keep the scroll position
  // the player left.
  if (activeTab == Tab::TabHelper && !helperScrollListFirstOpened) {
    MenuBarHooks::Get().adjustHelperListHeight();
    if (platform::ScrollView* view = scrollRect.Get()) view->SetVerticalNormalizedPosition(1);
  }
  // The dark backdrop goes with the expanded size, which TabPerk has without tabExpanded being
  // set.
  SetActive(darkScreen, activeTab == Tab::TabPerk || tabExpanded);
}

void MenuBar::ScrollListMoveOnCompleteHandler() {
  SetActive(scrollCanvas, true);
  if (platform::Sprite* arrow = expandScrollListButtonArrow.Get()) {
    // The arrow turns by half a circle to show which way the next press will move the area.
    arrow->transform()->SetLocalEulerAngles({0, 0, tabExpanded ? 0.0f : 180.0f});
  }
  // The rest adjusts the height and scroll position of the helper list; other tabs are done here.
  if (activeTab != Tab::TabHelper) return;
  MenuBarHooks& hooks = MenuBarHooks::Get();
  hooks.adjustHelperListHeight();
  platform::ScrollView* view = scrollRect.Get();
  // The flag is set here and not in the begin handler, so the first opening is put at the top at
  // both ends of the slide; the height adjusted just above could otherwise leave it elsewhere.
  if (!helperScrollListFirstOpened) {
    helperScrollListFirstOpened = true;
    if (view != nullptr) view->SetVerticalNormalizedPosition(1);
  }
  if (view != nullptr && hooks.helperSpacerHadHeight()) {
    // Pinned to the top for a moment, so the resized list does not spring back to it visibly.
    view->movementType = platform::ScrollView::MovementType::Clamped;
    // Uses the height of the size now chosen, so the same step works for the normal and the
    // expanded area.
    SetContentLocalY(GetScrollHeight());
    // The elastic behaviour comes back after 0.1 seconds. The view is looked up again then, as it
    // may be gone.
    Invoke("ScrollListElastic", 0.1f, [this] {
      if (platform::ScrollView* v = scrollRect.Get()) {
        v->movementType = platform::ScrollView::MovementType::Elastic;
      }
    });
  }
}

void MenuBar::SetContentLocalY(float y) {
  platform::ScrollView* view = scrollRect.Get();
  platform::RectTransform* content = view ? view->content.Get() : nullptr;
  if (content == nullptr) return;
  // The layout pass places a rectangle by its anchored position, so move that by the difference.
  content->Apply();
  // With a local y of 3 and a wanted y of 7, an anchored y of -2 moves by 4 to 2. The Apply before
  // it makes the local position current, and the one after it puts the change into effect.
  content->anchoredPosition.y += y - content->transform()->localPosition().y;
  content->Apply();
}

// Slides the list area out. The tab counts as closed from the start of the slide, while the list
// itself stays visible until the end.
void MenuBar::CloseTab(bool useAnimation) {
  SetActive(scrollCanvas, false);
  HudLayout::Get().listAreaExpanded(false);
  // Without a list area there is no slide and no closed-end event, but the state and the buttons
  // below are still set to closed.
  if (GameObject* root = scrollRoot.Get()) {
    platform::Handle<MenuBar> self(this);
    ZVTool::MoveUI(
        root, false, useAnimation,
        [self] {
          if (MenuBar* bar = self.Get()) SetActive(bar->darkScreen, false);
        },
        [self] {
          MenuBar* bar = self.Get();
          if (bar == nullptr) return;
          SetActive(bar->maskTop, false);
          SetActive(bar->maskBottom, false);
          // Parking waits for the end of the slide; done earlier, the area would empty while still
          // in view.
          bar->MoveScrollListsOffScreen();
          bar->ScrollListClosedEndDelegate.Invoke();
        });
  }
  // Changed before the event goes out, so a listener that asks for the active tab already gets
  // Closed.
  activeTab = Tab::Closed;
  ScrollListClosedStartDelegate.Invoke(Tab::Closed);
  UpdateTabButton(activeTab);
}

// ---- tab buttons ----

platform::Button* MenuBar::TabButtonAt(int index) const {
  // Indices start at 0 while tab values start at 1. An index outside the row gives null, as does a
  // button that was not set.
  switch (index) {
    case 0: return tab1TabButton.Get();
    case 1: return tab2TabButton.Get();
    case 2: return tab3TabButton.Get();
    case 3: return tab4TabButton.Get();
    case 4: return tab5TabButton.Get();
    case 5: return tab6TabButton.Get();
    default: return nullptr;
  }
}

platform::Button* MenuBar::GetTabButton(Tab tab) const {
  int value = static_cast<int>(tab);
  // A value outside the real tabs falls back to the first button instead of null: value 4 gives
  // index 3, and 0 or 99 gives index 0.
  return TabButtonAt(value >= 2 && value <= kTabCount ? value - 1 : 0);
}

// Available means shown and able to take touches. The button component's own switch, which
// EnableMenuBar changes, is not looked at.
bool MenuBar::IsMenuButtonAvailable(Tab tab) const {
  platform::Button* button = GetTabButton(tab);
  if (button == nullptr || !button->gameObject()->activeInHierarchy()) return false;
  auto* box = button->GetComponent<platform::BoxCollider2D>();
  return box != nullptr && box->enabled();
}

void MenuBar::ToggleTab(Tab tab, bool enabled) {
  const TabStyle* style = StyleOf(tab);
  // Tested before value - 1 is used as an index below.
  if (style == nullptr) {
    platform::LogError(kLog, "ToggleTab of no tab " + std::to_string(static_cast<int>(tab)));
    return;
  }
  const int index = static_cast<int>(tab) - 1;
  platform::Button* button = TabButtonAt(index);
  if (button == nullptr) return;
  // Switching off the collider is what stops the touches; the dark sprite and the dimmed icon only
  // show it. ShowShopNewBadge looks at both signs.
  if (auto* box = button->GetComponent<platform::BoxCollider2D>()) box->SetEnabled(enabled);
  if (platform::Sprite* sprite = tabButtonSprites[index].Get()) {
    ZVTool::ChangeSprite(sprite, enabled ? style->sprite : kDisabledTabSprite);
  }
  for (platform::Transform* child : button->transform()->children()) {
    // Only the first child named "Icon" is recoloured, and the others keep their look. The dimmed
    // tint is black at half opacity.
    if (child->gameObject()->name() != "Icon") continue;
    if (auto* icon = child->gameObject()->GetComponent<platform::Sprite>()) {
      icon->SetColor(enabled ? platform::Color::White() : platform::Color{0, 0, 0, 0.5f});
    }
    break;
  }
}

// Shows or hides the whole bar, unlike EnableMenuBar, which leaves it in view.
void MenuBar::ToggleMenuBar(bool isActive) {
  SetActive(blackBarBG, isActive);
  for (int i = 0; i < kTabCount; ++i) {
    if (platform::Button* button = TabButtonAt(i)) button->gameObject()->SetActive(isActive);
  }
  // The open tab's outline goes with the bar: it stood alone at the foot of a new game's screen.
  platform::Sprite* highlight = tabHighlight.Get();
  if (highlight != nullptr) highlight->gameObject()->SetActive(isActive);
}

void MenuBar::EnableMenuBar(bool isActive) {
  for (int i = 0; i < kTabCount; ++i) {
    // Only the button components are switched; sprites and colliders stay as ToggleTab left them.
    if (platform::Button* button = TabButtonAt(i)) button->SetEnabled(isActive);
  }
}

// Resets all the icons to dimmed and normal size first, then lights the target's, so no earlier
// tab can stay lit whatever the order of calls.
void MenuBar::UpdateTabButton(Tab targetTab) {
  for (int i = 0; i < kTabCount; ++i) {
    platform::Sprite* icon = tabButtonIcons[i].Get();
    if (icon == nullptr) continue;
    // Icon names come from the tab's name: TabPet gives "TabPetIconDimmed" here and "TabPetIcon"
    // when lit.
    ZVTool::ChangeSprite(icon, hudCollectionData,
                         std::string(TabName(static_cast<Tab>(i + 1))) + "IconDimmed");
    icon->transform()->SetLocalScale({1, 1, 1});
  }
  platform::Sprite* highlight = tabHighlight.Get();
  if (highlight != nullptr) {
    // A bounce still running from the last tab is cancelled before the outline is moved, or it
    // would go on moving the outline.
    platform::TweenService::Instance().Cancel(highlight->gameObject(), false);
    ZVTool::SetPositionX(highlight->gameObject(), ZVConst::POS_OFF_SCREEN.x);
  }
  // Closing stops here, with every icon dimmed and the outline off screen.
  if (targetTab == Tab::Closed || targetTab == Tab::None) return;
  const TabStyle* style = StyleOf(targetTab);
  if (style == nullptr) {
    platform::LogError(kLog,
                       "UpdateTabButton of no tab " + std::to_string(static_cast<int>(targetTab)));
    return;
  }
  const int index = static_cast<int>(targetTab) - 1;
  platform::Button* button = TabButtonAt(index);
  if (highlight != nullptr && button != nullptr) {
    GameObject* go = highlight->gameObject();
    ZVTool::SetPositionX(go, button->transform()->position().x);
    // Read after the move to the button, so both tweens keep the new x and change only the height.
    Vector3 local = go->transform()->localPosition();
    platform::TweenSequence bounce;
    // Up to 0.05 in 0.13 seconds, then down to -0.06 in 0.14, so the outline rests a little below
    // the zero line after 0.27 seconds.
    bounce.Append(
        platform::TweenService::Instance().MoveLocal(go, {local.x, 0.05f, local.z}, 0.13f));
    bounce.Append(
        platform::TweenService::Instance().MoveLocal(go, {local.x, -0.06f, local.z}, 0.14f));
  }
  if (platform::Sprite* bar = highlightBar.Get()) {
    // A short flash in the tab's colour, from 15 percent opacity to nothing in 0.4 seconds.
    bar->SetColor(style->highlight.WithAlpha(0.15f));
    ZVTool::FadeTo(bar->gameObject(), style->highlight.WithAlpha(0), 0.4f);
  }
  platform::Sprite* icon = tabButtonIcons[index].Get();
  if (icon == nullptr) return;
  // An icon hidden in the hierarchy takes the final scale at once instead of starting a routine,
  // so it is right when shown.
  if (icon->gameObject()->activeInHierarchy()) {
    icon->StartRoutine(kTabButtonAnimTag, ScaleIcon(icon->gameObject(), {1.2f, 1.2f}, 0.06f));
  } else {
    icon->transform()->SetLocalScale({1.2f, 1.2f, 1});
  }
  // In challenge mode the artifact tab has an icon of its own, taken from another sprite
  // collection.
  if (ZVConst::IsInChallengeMode() && targetTab == Tab::TabArtifact) {
    ZVTool::ChangeSprite(icon, platform::SpriteCollection::Get(kChallengeCollection),
                         "TabArtifactIconCT");
  } else {
    ZVTool::ChangeSprite(icon, hudCollectionData, std::string(TabName(targetTab)) + "Icon");
  }
}

void MenuBar::ResizeTabButtons(Tab targetTab) {
  StopAllRoutinesWithTag(kTabButtonAnimTag);
  platform::Button* first = TabButtonAt(0);
  if (first == nullptr) return;
  // All buttons take their height and depth from the first one; only x is worked out per button.
  const Vector3 origin = first->transform()->position();
  const bool toTarget = IsRealTab(targetTab);
  const int n = kTabCount;
  for (int i = 0; i < n; ++i) {
    platform::Button* button = TabButtonAt(i);
    platform::Sprite* sprite = tabButtonSprites[i].Get();
    const bool isTarget = toTarget && static_cast<int>(targetTab) == i + 1;
    Vector2 size = isTarget ? kTargetTabSize : kTabSize;
    // With six tabs and no target, the 10.8 units are cut into steps of 1.8, with centres from
    // (1.8 - 10.8) / 2 = -4.5 to 4.5. With a target, the step is the button's 1.74 plus a gap of
    // 0.1, so centres run from -5.4 + 0.92 = -4.48 to 4.72.
    float x = toTarget ? -kTabRowWidth / 2 + (i + 0.5f) * (kTabSize.x / 100 + 0.1f)
                       : (kTabRowWidth / n - kTabRowWidth) / 2 + i * kTabRowWidth / n;
    Vector3 position{x, origin.y, origin.z};
    if (button != nullptr && sprite != nullptr) {
      if (button->gameObject()->activeInHierarchy()) {
        button->StartRoutine(kTabButtonAnimTag,
                             ResizeButton(sprite, size, position, kTabAnimSeconds));
      } else {
        // A button that is not showing gets its end state directly, without a routine.
        sprite->dimensions = size;
        button->transform()->SetPosition(position);
      }
    }
    if (platform::Sprite* icon = tabButtonIcons[i].Get()) {
      float scale = isTarget ? 1.3f : 1.0f;
      if (icon->gameObject()->activeInHierarchy()) {
        icon->StartRoutine(kTabButtonAnimTag,
                           ScaleIcon(icon->gameObject(), {scale, scale}, kTabAnimSeconds));
      } else {
        icon->transform()->SetLocalScale({scale, scale, 1});
      }
    }
  }
}

void MenuBar::OnTabButton(Tab tab) {
  if (tab != Tab::TabPerk) {
    SwitchTab(tab, true);
    return;
  }
  MenuBarHooks& hooks = MenuBarHooks::Get();
  // Asked before SwitchTab changes activeTab. A tap on the open shop closes it and so is not
  // counted as an opening.
  if (activeTab != Tab::TabPerk) hooks.countShopTabOpening();
  SwitchTab(Tab::TabPerk, true);
  hooks.logUniqueCampaignEvent("OpenShop");
}

void MenuBar::OnCloseButton() {
  UiAudio::Get().playSound("TapButton1", kSoundGroup, 1.0f);
  CloseTab(true);
}

void MenuBar::OnExpandButton() {
  UiAudio::Get().playSound("TapButton1", kSoundGroup, 1.0f);
  // TabPerk has only the expanded size, so the press makes its sound and changes nothing.
  if (activeTab == Tab::TabPerk) return;
  // The choice changes first: the slide's handlers read it.
  tabExpanded = !tabExpanded;
  ExpandTab(tabExpanded, {});
}

// ---- badges ----

CircleCountScript* MenuBar::BadgeOf(Tab tab) const {
  int value = static_cast<int>(tab);
  // The range test keeps value - 1 inside the badge array. Null stands both for a value that is no
  // tab and for a badge that is not set.
  if (value < 1 || value > kTabCount) return nullptr;
  return notificationCircles[value - 1].Get();
}

// Gives -1 when there is no count to read, which keeps that apart from a real count of 0. A value
// below 1 does so silently, a missing badge is logged.
int MenuBar::GetNotificationCount(Tab tab) const {
  if (static_cast<int>(tab) < 1) return -1;
  CircleCountScript* badge = BadgeOf(tab);
  if (badge == nullptr) {
    platform::LogError(kLog, "Null occured for notifcation tabs");
    return -1;
  }
  return badge->CurrentCount();
}

void MenuBar::SetNotificationCount(Tab tab, int count) {
  if (static_cast<int>(tab) < 1) return;
  CircleCountScript* badge = BadgeOf(tab);
  if (badge == nullptr) {
    platform::LogError(kLog, "Null occured for notifcation tabs");
    return;
  }
  badge->Set(count);
  // A badge is shown only above zero, so setting 0 also hides it.
  badge->gameObject()->SetActive(count > 0);
}

void MenuBar::IncreaseNotificationCount(Tab tab, int count) {
  if (static_cast<int>(tab) < 1) return;
  CircleCountScript* badge = BadgeOf(tab);
  if (badge == nullptr) {
    platform::LogError(kLog, "Null occured for notifcation tabs");
    return;
  }
  // The count changes first, and CheckNotificationCount then brings text and visibility in line
  // with it.
  badge->Increase(count);
  CheckNotificationCount(tab);
}

void MenuBar::DecreaseNotificationCount(Tab tab, int count) {
  if (static_cast<int>(tab) < 1) return;
  CircleCountScript* badge = BadgeOf(tab);
  if (badge == nullptr) {
    platform::LogError(kLog, "Null occured for notifcation tabs");
    return;
  }
  // Same order as for an increase: a badge that comes down to 0 is hidden by the check that
  // follows.
  badge->Decrease(count);
  CheckNotificationCount(tab);
}

void MenuBar::ClearNotificationCount(Tab tab) {
  if (static_cast<int>(tab) < 1) return;
  CircleCountScript* badge = BadgeOf(tab);
  if (badge == nullptr) {
    platform::LogError(kLog, "Null occured for notifcation tabs");
    return;
  }
  badge->ClearCount();
  badge->gameObject()->SetActive(false);
}

void MenuBar::CheckNotificationCount(Tab tab) {
  if (static_cast<int>(tab) < 1) return;
  // While all helpers are being upgraded the helper badge stays hidden. Its count can still change
  // meanwhile, and OnAutoUpgradeAllHelpers calls this again at the end to show the result.
  if (tab == Tab::TabHelper && allHelpersUpgradedActive) return;
  CircleCountScript* badge = BadgeOf(tab);
  if (badge == nullptr) {
    platform::LogError(kLog, "Null occured for notifcation tabs");
    return;
  }
  badge->UpdateText();
  badge->gameObject()->SetActive(badge->CurrentCount() > 0);
}

void MenuBar::OnEquipmentChanged() {
  // Takes the full number of new items each time instead of adding to the old one, so repeated
  // change events cannot count an item twice.
  SetNotificationCount(Tab::TabEquipment, MenuBarHooks::Get().newBackpackItemCount());
  CheckNotificationCount(Tab::TabEquipment);
}

void MenuBar::OnAutoUpgradeAllHelpers(bool started, bool isButton) {
  // Runs started by the button leave the badge and the open tab alone.
  if (isButton) return;
  // Set before the check at the end, which would return early for the helper tab if the flag were
  // still on.
  allHelpersUpgradedActive = started;
  CircleCountScript* badge = BadgeOf(Tab::TabHelper);
  if (started) {
    // The open tab is closed when the upgrade begins; with none open there is nothing to slide.
    if (IsRealTab(activeTab)) CloseTab(true);
    if (badge != nullptr) badge->gameObject()->SetActive(false);
    return;
  }
  if (badge != nullptr) badge->gameObject()->SetActive(true);
  // Has the last word on visibility: a badge switched on just above goes off again if its count is
  // 0.
  CheckNotificationCount(Tab::TabHelper);
}

void MenuBar::ShowShopNewBadge(bool show) {
  if (ZVConst::IsInChallengeMode()) return;
  // The shop is the last button in the row, at index kTabCount - 1.
  platform::Button* shop = TabButtonAt(kTabCount - 1);
  if (shop == nullptr || !shop->enabled()) return;
  auto* box = shop->GetComponent<platform::BoxCollider2D>();
  if (box != nullptr && !box->enabled()) return;
  platform::Sprite* sprite = tabButtonSprites[kTabCount - 1].Get();
  // The black sprite is what ToggleTab gives a disabled tab, so such a shop gets no badge change,
  // for showing or for hiding.
  if (sprite != nullptr && sprite->spriteName() == kDisabledTabSprite) return;
  SetActive(shopNewBadge, show);
}

void MenuBar::ShowChallengeShopNewBadge(bool show) {
  // Shares the badge object with ShowShopNewBadge. The mode decides which of the two calls takes
  // effect, so they do not undo each other.
  if (!ZVConst::IsInChallengeMode()) return;
  SetActive(shopNewBadge, show);
}

// ---- lists and scrolling ----

platform::RectTransform* MenuBar::GetTabContent(Tab tab) const {
  switch (tab) {
    case Tab::TabPlayer: return content1.Get();
    case Tab::TabHelper: return content2.Get();
    case Tab::TabEquipment: return content3.Get();
    case Tab::TabPet: return content4.Get();
    case Tab::TabArtifact: return content5.Get();
    // Gives the normal shop content in both modes; SetScrollContents swaps in the challenge shop
    // itself.
    case Tab::TabPerk: return content6.Get();
    default: return nullptr;
  }
}

platform::RectTransform* MenuBar::GetTabScrollList(Tab tab) const {
  switch (tab) {
    case Tab::TabPlayer: return scrollList1.Get();
    case Tab::TabHelper: return scrollList2.Get();
    case Tab::TabEquipment: return scrollList3.Get();
    case Tab::TabPet: return scrollList4.Get();
    case Tab::TabArtifact: return scrollList5.Get();
    case Tab::TabPerk:
      // The shop tab has two lists, and the mode at the time of the call picks one.
      return ZVConst::IsInChallengeMode() ? scrollListChallengeShop.Get() : scrollList6.Get();
    default: return nullptr;
  }
}

std::array<platform::RectTransform*, 7> MenuBar::AllScrollLists() const {
  // Entries can be null where the scene sets no list, so callers test each one.
  return {scrollList1.Get(),
          scrollList2.Get(),
          scrollList3.Get(),
          scrollList4.Get(),
          scrollList5.Get(),
          scrollList6.Get(),
          scrollListChallengeShop.Get()};
}

void MenuBar::ActivateAllScrollLists(bool isActive) {
  for (platform::RectTransform* list : AllScrollLists()) {
    // Switches the objects themselves on or off, unlike parking, which leaves them active and only
    // moves and hides them.
    if (list != nullptr) list->gameObject()->SetActive(isActive);
  }
}

void MenuBar::MoveScrollListsOffScreen() {
  // Lists are rectangles in the list area, placed by their anchored position. A parked list is
  // not drawn; it is laid out and its rows' scripts run on, so it shows what it showed.
  for (platform::RectTransform* list : AllScrollLists()) {
    if (list == nullptr) continue;
    list->anchoredPosition = ZVConst::POS_OFF_SCREEN.xy();
    list->Apply();
    platform::SceneRenderer::SetParked(list->gameObject(), true);
  }
}

void MenuBar::EnableScrolling(bool enabled) {
  if (platform::ScrollView* view = scrollRect.Get()) view->SetEnabled(enabled);
}

void MenuBar::ScrollToItem(float sizeBeforeItem, float listSize, bool tabOpenDelay) {
  // An empty list has nothing to scroll to and is passed over without a log entry. The negated
  // test sends a NaN length out here as well.
  if (!(listSize > 0)) return;
  if (!std::isfinite(sizeBeforeItem) || !std::isfinite(listSize)) {
    platform::LogError(kLog, "ScrollToItem with a size that is no number; no scroll");
    return;
  }
  // 1 is the top of the list and 0 the bottom. With 300 before the item in a list of 1200, the
  // target is 1 - 0.25 = 0.75; an offset beyond the list ends at 0.
  normalizedPositionToScrollTo = Clamp01(1 - sizeBeforeItem / listSize);
  StartScroll(tabOpenDelay);
}

void MenuBar::ScrollToNormalizedPosition(float normalizedPercent, float newScrollTime,
                                         bool tabOpenDelay) {
  if (!std::isfinite(normalizedPercent) || !std::isfinite(newScrollTime)) {
    platform::LogError(kLog,
                       "ScrollToNormalizedPosition with a value that is no number; no scroll");
    return;
  }
  normalizedPositionToScrollTo = normalizedPercent;
  // The time stays in force for later scrolls, including those from ScrollToItem, which sets only
  // the target.
  scrollTime = newScrollTime;
  StartScroll(tabOpenDelay);
}

void MenuBar::StartScroll(bool tabOpenDelay) {
  if (tabOpenDelay) {
    // The delay of 0.25 seconds is for scrolls asked for while a tab is opening; the target is
    // already stored and is read when the scroll runs.
    Invoke("ScrollRect", 0.25f, [this] { ScrollRect(); });
  } else {
    ScrollRect();
  }
}

void MenuBar::ScrollRect() {
  // The player list refreshes its amounts when the upgrade amount changes.
  OptionsController* options = OptionsController::instance();
  if (options != nullptr && options->upgradeAmount == UpgradeAmount::UpgradePrestigeTutorial &&
      MenuBarHooks::Get().isPrestigePossible()) {
    options->SetNumUpgrades(UpgradeType::Player, UpgradeAmount::Upgrade1, false);
  }
  // Only raises the flag; the movement itself is done by Update, a step per frame.
  scrollTab = true;
}

void MenuBar::Update() {
  if (!scrollTab) return;
  platform::ScrollView* view = scrollRect.Get();
  // If the view disappears during a scroll, the request is dropped and the clock reset, so the
  // next scroll starts from zero.
  if (view == nullptr) {
    scrollTab = false;
    scrolledTime = 0;
    return;
  }
  // Scrolling by hand is off while the code moves the list, so the two do not pull against each
  // other. The finish below turns it on again.
  view->SetEnabled(false);
  const float dt = platform::Time::deltaTime();
  scrolledTime += dt;
  float position = view->verticalNormalizedPosition();
  const float target = normalizedPositionToScrollTo;
  // Ends when the position is within closeBuffer of the target, or at the latest extraTime after
  // scrollTime, so a scroll cannot hang. The exact target is then set, which removes the remaining
  // difference.
  if (std::fabs(position - target) < closeBuffer || scrolledTime >= scrollTime + extraTime) {
    scrollTab = false;
    scrolledTime = 0;
    view->SetEnabled(true);
    view->SetVerticalNormalizedPosition(target);
    return;
  }
  if (scrollTime != scrolledTime) {
    // Past scrollTime the factor is 0 and the position waits for the finish.
    float remaining = scrollTime - scrolledTime;
    // Dividing the frame time by the time left gives an even speed. From 1 to 0 with scrollTime
    // 0.5 and frames of 0.1, the factors are 1/4, 1/3, 1/2 and 1, and the position goes 0.75, 0.5,
    // 0.25, 0. The clamp stops a long frame from overshooting.
    float factor = remaining > 0 ? Clamp01(dt / remaining) : 0;
    position += (target - position) * factor;
    view->SetVerticalNormalizedPosition(position);
  }
}
