/*
 * Runs the event side bar: a list of buttons that is either folded to one priority button or open
 * to its full length, with an arrow that slides between the two. The shared state is isIn, true
 * while folded; buttons report changes through delegates connected in Awake, and the bar answers
 * by choosing the priority, ordering the list and laying it out again. A slide flips isIn before
 * it moves, so code run during the slide already sees the state it is heading for. The background
 * is stretched to follow the slider, and the bar's own badge stands in for badges on folded
 * buttons.
 */
#include "events/seasons/ui/SideBar.h"

#include <limits>

#include "events/seasons/EndgameModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVToolScreen.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "prestige/PrestigeModel.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;

// ---- the button base ----

void PrescheduledSideBarButtonScript::UpdateCollapsed(bool collapsed) {
  // Switches off the press as well as marking the state, since a folded button lies behind the
  // priority one. Its place changes later, in Relayout.
  Collapsed = collapsed;
  if (platform::Button* b = buttonCollider.Get()) b->SetEnabled(!collapsed);
}

bool PrescheduledSideBarButtonScript::HasNotification() const {
  GameObject* icon = notificationIcon.Get();
  return icon && icon->activeSelf();
}

// Returns true when the icon really changed, and false when there is no icon or it was already so.
// No delegate is fired here, so telling the bar is left to the caller.
bool PrescheduledSideBarButtonScript::SetNotification(bool shown) {
  GameObject* icon = notificationIcon.Get();
  if (!icon || icon->activeSelf() == shown) return false;
  icon->SetActive(shown);
  return true;
}

void PrescheduledSideBarButtonScript::ToggleButton(bool isEnabled) {
  // A call that changes nothing stops here, so the bar isn't laid out or slid again for it. The
  // delegate fires after the change because the bar's handler counts active buttons.
  if (gameObject()->activeSelf() == isEnabled) return;
  gameObject()->SetActive(isEnabled);
  ButtonToggledDelegate.Invoke(isEnabled);
}

// ---- the bar ----

void PrescheduledSideBarScript::Awake() {
  // The callbacks capture this, so their connections are kept in connections_ for OnDestroy to
  // drop.
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    connections_.push_back(prestige->prestigeDelegate.Connect([this] { OnPrestigeHandler(); }));
  }
  if (platform::Button* slider = sliderButton.Get()) {
    connections_.push_back(slider->onClick.Connect([this] {
      UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
      ToggleSlider();
    }));
  }
  GameObject* list = buttonListTransform.Get();
  if (!list) return;
  int index = 0;
  for (auto* button : list->GetComponentsInChildren<PrescheduledSideBarButtonScript>(true)) {
    // The index records the designed order, to which the list returns when it opens after a
    // priority button was moved to the front.
    button->SidebarIndex = index++;
    buttons_.emplace_back(button);
    // Reads isIn when a button reports, not now, so the update suits the state the bar is in by
    // then.
    auto reposition = [this] {
      UpdateButtonPositions(isIn);
      UpdateNotification();
    };
    connections_.push_back(button->UpdatedNotificationDelegate.Connect(reposition));
    connections_.push_back(button->UpdatedTimerStatusDelegate.Connect(reposition));
    connections_.push_back(button->ButtonToggledDelegate.Connect([this](bool) { OnButtonToggled(); }));
    connections_.push_back(button->UpdateMenuState.Connect([this](bool open) { SetSlider(open); }));
  }
  // The background's gap is measured before InitAspectRatio scales the bar and the slider's
  // places; swapped, it would mix scaled and unscaled values.
  InitBackgroundAnimScalar();
  InitAspectRatio();
}

void PrescheduledSideBarScript::InitBackgroundAnimScalar() {
  UILocationInfo* slider = sliderUILocationInfo.Get();
  platform::RectTransform* background = dropListBackgroundRectTransform.Get();
  if (slider && background) {
    // The gap between the slider's open place and the background's lower edge. With the slider at
    // -300 and the edge at -280 it is -20, and ScaleBackgroundList then keeps the edge 20 above
    // the slider wherever that is.
    const float outY = transform()->InverseTransformPoint(slider->GetBakedPosition(false)).y;
    const float lowerEdge = background->transform()->localPosition().y + background->rect().y;
    backgroundBottomOffset = outY - lowerEdge;
  }
  ScaleBackgroundList();
}

void PrescheduledSideBarScript::InitAspectRatio() {
  scaleFactor = ZVTool::ConvertBaseOnAspect(1.0f, 0.8f);
  transform()->SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
  // The places are kept unscaled in the bar's frame, so they take the bar's scale by hand.
  if (UILocationInfo* slider = sliderUILocationInfo.Get()) {
    // The places are scaled in place, so a second call would scale them twice. At 0.8 an open
    // place of -300 becomes -240.
    slider->Pos_IN = {slider->Pos_IN.x * scaleFactor, slider->Pos_IN.y * scaleFactor};
    slider->Pos_OUT = {slider->Pos_OUT.x * scaleFactor, slider->Pos_OUT.y * scaleFactor};
    slider->Reposition();
  }
}

void PrescheduledSideBarScript::ScaleBackgroundList() {
  platform::RectTransform* background = dropListBackgroundRectTransform.Get();
  UILocationInfo* slider = sliderUILocationInfo.Get();
  if (!background || !slider) return;
  platform::Transform* t = background->transform();
  const platform::Vector3 at = t->localPosition();
  const platform::LayoutRect r = background->rect();
  // The top edge stays; the lower one moves to the slider less the design's gap.
  const float top = at.y + r.yMax();
  const float lower = slider->transform()->localPosition().y - backgroundBottomOffset;
  // A slider above the top edge gives a height of zero, not a negative one.
  const float height = top > lower ? top - lower : 0.0f;
  background->sizeDelta = {background->sizeDelta.x, height};
  // The position is that of the pivot, so it moves as the height changes. With the top at 0, the
  // lower edge at -80 and a pivot of 0.5, the height is 80 and the position -40, which leaves the
  // top at 0.
  t->SetLocalPosition({at.x, lower + background->pivot.y * height, at.z});
  if (auto* sprite = background->GetComponent<platform::Sprite>()) {
    sprite->dimensions = {sprite->dimensions.x, height * platform::Sprite::kPixelsPerUnit};
  }
}

void PrescheduledSideBarScript::Start() {
  OnPrestigeHandler();
}

void PrescheduledSideBarScript::OnDestroy() {
  connections_.clear();
}

void PrescheduledSideBarScript::OnPrestigeHandler() {
  PrestigeModel* prestige = PrestigeModel::instance();
  // A challenge run is a fresh game: its tournament's button is its way back.
  const bool shown = (prestige && prestige->GetPrestigeCount() > 0) || GameFacts::Get().isInChallengeMode();
  if (GameObject* root = rectCanvas.Get()) root->SetActive(shown);
  // Both branches end folded: a folded bar has its buttons refreshed, an open one is slid shut. A
  // caller who wants it open must ask after this.
  if (isIn) {
    UpdateCollapsed(true);
  } else {
    ToggleSlider();
  }
  UpdateArrowVisibility();
  UpdateNotification();
}

// Picks by falling rank: a badge, then the shortest running timer, then a button that isn't gray,
// then one that is visible, then the first whatever its state. It searches buttons_, whose order
// never follows the siblings, so moving the priority to the front can't change the next choice.
PrescheduledSideBarButtonScript* PrescheduledSideBarScript::GetPriorityButton() const {
  if (buttons_.empty()) return nullptr;
  for (const auto& h : buttons_) {
    PrescheduledSideBarButtonScript* b = h.Get();
    if (b && b->gameObject()->activeSelf() && b->HasNotification()) return b;
  }
  EndgameModel* endgame = EndgameModel::instance();
  const bool seasonRuns = endgame && endgame->IsSeasonActive();
  PrescheduledSideBarButtonScript* best = nullptr;
  double bestSecs = std::numeric_limits<double>::max();
  for (const auto& h : buttons_) {
    PrescheduledSideBarButtonScript* b = h.Get();
    if (!b || !b->gameObject()->activeSelf()) continue;
    // While a season runs, a countdown to something not yet begun doesn't compete.
    if (seasonRuns && b->IsPreviewTimer()) continue;
    const double secs = b->GetTimerSecs();
    // Zero or less counts as no timer. Of 7200, 300 and 0 seconds, 300 wins; on a tie the earlier
    // button stays.
    if (secs > 0 && secs < bestSecs) {
      best = b;
      bestSecs = secs;
    }
  }
  if (best) return best;
  for (const auto& h : buttons_) {
    PrescheduledSideBarButtonScript* b = h.Get();
    if (b && b->gameObject()->activeSelf() && !b->IsGray()) return b;
  }
  for (const auto& h : buttons_) {
    PrescheduledSideBarButtonScript* b = h.Get();
    if (b && b->gameObject()->activeInHierarchy()) return b;
  }
  return buttons_.front().Get();
}

int PrescheduledSideBarScript::GetActiveButtonsCount() const {
  int count = 0;
  for (const auto& h : buttons_) {
    if (PrescheduledSideBarButtonScript* b = h.Get(); b && b->gameObject()->activeSelf()) ++count;
  }
  return count;
}

void PrescheduledSideBarScript::UpdateButtonPositions(bool showPriority) {
  if (buttons_.empty()) return;
  PrescheduledSideBarButtonScript* priority = GetPriorityButton();
  for (const auto& h : buttons_) {
    PrescheduledSideBarButtonScript* b = h.Get();
    if (!b) continue;
    // Opening restores the designed order. Indexes are set in rising order, so a later move
    // doesn't disturb the places already set.
    if (!showPriority) b->transform()->SetSiblingIndex(b->SidebarIndex);
  }
  if (showPriority && priority) priority->transform()->SetAsFirstSibling();
  EndgameModel* endgame = EndgameModel::instance();
  PrescheduledSideBarButtonScript* last = endgameButton.Get();
  // Comes after the priority's move and so overrides it. As the priority, this button still shows
  // at the top when folded, because Relayout gives folded buttons no row.
  if (last && !(endgame && endgame->HasMaxStageReachedJoinStage())) {
    last->transform()->SetSiblingIndex(static_cast<int>(buttons_.size()) - 1);
  }
  // Last, because Relayout reads the sibling order set above.
  UpdateCollapsed(showPriority);
}

void PrescheduledSideBarScript::UpdateCollapsed(bool collapsed) {
  PrescheduledSideBarButtonScript* priority = GetPriorityButton();
  for (const auto& h : buttons_) {
    if (PrescheduledSideBarButtonScript* b = h.Get()) b->UpdateCollapsed(collapsed && b != priority);
  }
  Relayout();
}

void PrescheduledSideBarScript::Relayout() {
  GameObject* list = buttonListTransform.Get();
  if (!list) return;
  // The shown order: the priority alone while collapsed, every active button while open.
  std::vector<const void*>& order = order_;
  // Both lists are members, so their storage is reused from one layout to the next.
  std::vector<GameObject*>& shown = shown_;
  order.clear();
  shown.clear();
  platform::Transform* t = list->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    auto* b = child->GetComponent<PrescheduledSideBarButtonScript>();
    if (!b || !child->activeSelf()) continue;
    order.push_back(b);
    // Two entries a button, one for its identity and one for its fold, so folding alone counts as
    // a change. With A as priority, A and B give A, A, B, null when folded and A, A, B, B when
    // open.
    order.push_back(b->Collapsed ? nullptr : b);
    shown.push_back(child);
  }
  if (order == lastLayout_) return;
  lastLayout_ = order;
  ++layouts_;
  int row = 0;
  for (GameObject* child : shown) {
    auto* b = child->GetComponent<PrescheduledSideBarButtonScript>();
    // A collapsed button folds behind the first one.
    const float y = b->Collapsed ? 0.0f : -spacing * static_cast<float>(row++);
    child->transform()->SetLocalPosition({0, y, b->Collapsed ? 0.05f : 0.0f});
  }
  if (GameObject* end = endOfListObject.Get()) {
    const platform::Vector3 origin = list->transform()->localPosition();
    const platform::Vector3 at = end->transform()->localPosition();
    // The marker sits one gap below the last row. Three rows at a spacing of 100 and a gap of 60
    // put it 260 below the list's origin; with no rows it is placed as for one.
    const float lastRow = -spacing * static_cast<float>(row > 0 ? row - 1 : 0);
    end->transform()->SetLocalPosition({origin.x, origin.y + lastRow - endOfListGap, at.z});
  }
}

void PrescheduledSideBarScript::ToggleSlider() {
  // A folded bar is about to open. The old state is kept here because isIn is flipped further
  // down.
  const bool opening = isIn;
  // A button may show or hide itself while it folds or unfolds; the bar is between states
  // then, so it lays the list out again for the state it is going to instead.
  updatingForSlide_ = true;
  buttonToggledDuringSlideUpdate_ = false;
  UpdateButtonPositions(!opening);
  updatingForSlide_ = false;
  // A button that toggled during the first pass changed the list's length, so the order is set
  // once more before the end of the list is measured for the slide.
  if (buttonToggledDuringSlideUpdate_) {
    UpdateButtonPositions(!opening);
    UpdateArrowVisibility();
  }
  if (GameObject* arrow = dropArrowRect.Get()) {
    const platform::Vector3 scale = arrow->transform()->localScale();
    arrow->transform()->SetLocalScale({scale.x, opening ? -1.0f : 1.0f, scale.z});
  }
  UILocationInfo* slider = sliderUILocationInfo.Get();
  if (!slider) {
    // Nothing to move: the bar switches at once.
    SlideStarted();
    isIn = !opening;
    SlideFinished();
    return;
  }
  if (GameObject* end = endOfListObject.Get(); opening && end) {
    // The list opens exactly to its current length.
    const platform::Vector3 at = transform()->InverseTransformPoint(end->transform()->position());
    // InverseTransformPoint takes the bar's scale out, while the slider's places carry it, so it
    // is multiplied back in: at 0.8, -250 becomes -200.
    slider->BakePositionSpecial(at.x * scaleFactor, at.y * scaleFactor, 0, false);
  }
  // The record takes the bar's state: a button shown while open has just marked the bar in.
  slider->SetIsIn(opening);
  // Flipped before the move: one of no length ends within it.
  isIn = !opening;
  // The slide can outlast the bar, so its callbacks hold a handle and do nothing once the bar is
  // gone.
  platform::Handle<PrescheduledSideBarScript> self(this);
  ZVTool::MoveUIToggle(
      slider->gameObject(), true,
      [self] {
        if (PrescheduledSideBarScript* bar = self.Get()) bar->SlideStarted();
      },
      [self] {
        if (PrescheduledSideBarScript* bar = self.Get()) bar->SlideFinished();
      });
}

void PrescheduledSideBarScript::SlideStarted() {
  sliding_ = true;
  if (GameObject* icon = notificationIcon.Get()) icon->SetActive(false);
  platform::Handle<PrescheduledSideBarScript> self(this);
  // Repeats through the slide so the background's lower edge keeps up with the slider, until
  // SlideFinished cancels it.
  InvokeRepeating("ScaleBackgroundList", 0, kBackgroundRepeatSecs, [self] {
    if (PrescheduledSideBarScript* bar = self.Get()) bar->ScaleBackgroundList();
  });
}

void PrescheduledSideBarScript::SlideFinished() {
  UpdateNotification();
  CancelInvoke("ScaleBackgroundList");
  // One more pass after the repeat is cancelled, as its last run may have come before the slider
  // reached its final place.
  ScaleBackgroundList();
  sliding_ = false;
}

void PrescheduledSideBarScript::SetSlider(bool open) {
  // isIn means folded, so being equal to the wanted open state means the bar is in the other one.
  // Asking for the present state does nothing.
  if (open == isIn) ToggleSlider();
}

void PrescheduledSideBarScript::UpdateNotification() {
  bool any = false;
  // The priority button shows its own badge, so just the folded ones count. As a badged button is
  // chosen first as priority, the bar's badge needs a second one: with two it lights, with one it
  // doesn't.
  if (isIn) {
    for (const auto& h : buttons_) {
      PrescheduledSideBarButtonScript* b = h.Get();
      if (b && b->gameObject()->activeSelf() && b->Collapsed && b->HasNotification()) any = true;
    }
  }
  if (GameObject* icon = notificationIcon.Get()) icon->SetActive(any);
}

void PrescheduledSideBarScript::UpdateArrowVisibility() {
  if (platform::Button* slider = sliderButton.Get()) {
    // With one active button there is nothing to unfold.
    slider->gameObject()->SetActive(GetActiveButtonsCount() > 1);
  }
}

void PrescheduledSideBarScript::OnButtonToggled() {
  // ToggleSlider is ordering the list right now; starting another slide from inside it would nest
  // the two, so the change is noted and handled there.
  if (updatingForSlide_) {
    buttonToggledDuringSlideUpdate_ = true;
    return;
  }
  if (isIn) {
    UpdateButtonPositions(true);
  } else {
    // Re-open for the new length of the list.
    isIn = true;
    ToggleSlider();
  }
  UpdateArrowVisibility();
  UpdateNotification();
}
