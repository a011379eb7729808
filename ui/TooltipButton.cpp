/*
 * Shows and hides a tooltip bubble for a button and keeps its two texts in the current language.
 * Start hides the bubble and connects the button and the language event, while Init sets the texts
 * and notes where the bubble rests. A click is checked against clipping and the scroll list before
 * ShowTooltip toggles the bubble; a touch elsewhere, a drag or the auto-hide routine closes it.
 * ListenWhileNeeded runs after the shown state or the press changes, so that the touch event is
 * connected just while it matters.
 */
#include "ui/TooltipButton.h"

#include <cmath>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Clipper.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/TouchControllerHooks.h"
#include "ui/UiAudio.h"

void TooltipButton::Start() {
  if (platform::RectTransform* root = tooltipRoot.Get()) root->gameObject()->SetActive(false);
  if (platform::Button* b = button.Get()) {
    click_ = b->onClick.Connect([this] { OnButtonClicked(); });
    // The press and its end are the button's own: they start and end the listening below.
    down_ = b->onDown.Connect([this] { ListenWhileNeeded(); });
    up_ = b->onUp.Connect([this] { ListenWhileNeeded(); });
  }
  // Set before the call below, which treats a tooltip that has not started as needing no touches.
  started_ = true;
  ListenWhileNeeded();
  if (LocalizationModel::instance != nullptr) {
    language_ = LocalizationModel::instance->LanguageChangedDelegate.Connect(
        [this](Language) { UpdateText(); });
  }
}

void TooltipButton::OnDestroy() {
  // Cleared first, so that a later ListenWhileNeeded cannot find a reason to connect again.
  started_ = false;
  click_.Disconnect();
  down_.Disconnect();
  up_.Disconnect();
  touch_.Disconnect();
  listening_ = false;
  language_.Disconnect();
}

void TooltipButton::Init(const std::string& titleId, const std::string& descId) {
  titleLoc = titleId;
  descLoc = descId;
  UpdateText();
  if (platform::RectTransform* box = textContainer.Get()) {
    // Recorded as the box stands at this call; every shift into the boundary starts from here.
    ogTextContainerPos = box->transform()->localPosition();
  }
  if (useParentScrollRectForTipClipping) SetScrollListBoundaryFromParentScrollRect();
}

void TooltipButton::InitFromRewardName(std::string_view name) {
  std::string kind(name);
  // The name is used as it is: "Gems" gives TOOLTIP_TITLE_Gems and TOOLTIP_DESC_Gems.
  Init("TOOLTIP_TITLE_" + kind, "TOOLTIP_DESC_" + kind);
}

void TooltipButton::InitFromEquipmentInfo(const std::string& colouredName) {
  Init("TOOLTIP_TITLE_Equipment", colouredName);
}

void TooltipButton::InitFromStickerImage(const std::string& imageName) {
  Init("TOOLTIP_TITLE_Sticker", LocalizationModel::GetLocalizedString("CLAN_STICKER_" + imageName));
}

void TooltipButton::SetEnabled(bool enabled) {
  // Hiding comes first because ShowTooltip ignores every request, hiding included, once isEnabled_
  // is false.
  if (!enabled) ShowTooltip(false);
  isEnabled_ = enabled;
}

void TooltipButton::SetScrollListBoundaryFromParentScrollRect() {
  platform::Button* b = button.Get();
  // The search starts from the button when there is one, as it may sit elsewhere in the hierarchy.
  // Finding no scroll view leaves any earlier boundary in place.
  platform::GameObject* from = b ? b->gameObject() : gameObject();
  auto* view = from->GetComponentInParent<platform::ScrollView>();
  if (view == nullptr) return;
  if (auto* rect = view->GetComponent<platform::RectTransform>()) scrollListBoundary = rect;
}

bool TooltipButton::IsShown() const {
  const platform::RectTransform* root = tooltipRoot.Get();
  return root != nullptr && root->gameObject()->activeSelf();
}

void TooltipButton::ShowTooltip(bool show) {
  if (!isEnabled_) return;
  if (platform::RectTransform* root = tooltipRoot.Get()) root->gameObject()->SetActive(show);
  if (show && autoHideDuration > 0) {
    // Without this, an older timer would cut the new showing short: with a duration of 3 s, a
    // bubble shown at 0 s, closed and reopened at 2 s would vanish at 3 s.
    if (hide_) StopRoutine(hide_);
    hide_ = StartRoutine(HideAfter(autoHideDuration));
  }
  ListenWhileNeeded();
}

// Hidden, with no finger on the button and none tracked from it, every touch leaves the tooltip
// as it is; only then is it off the touch event, so that a screen of idle tooltips costs nothing
// per touch. A press on the button (its onDown) or a shown bubble puts it back on.
void TooltipButton::ListenWhileNeeded() {
  const platform::Button* b = button.Get();
  const bool needed =
      started_ && (IsShown() || pressFinger_ != -1 || (b != nullptr && b->isPressed()));
  // Acts on a change alone, so repeated calls never stack up connections.
  if (needed == listening_) return;
  listening_ = needed;
  if (!needed) {
    touch_.Disconnect();
    return;
  }
  touch_ = TouchControllerHooks::Get().connectTouchEvent(
      [this](int finger, TouchType type, const platform::Vector3& world) {
        OnTouchEvent(finger, type, world);
        ListenWhileNeeded();
      });
}

platform::Routine TooltipButton::HideAfter(float seconds) {
  co_await platform::WaitForSeconds{seconds};
  // The routine is about to end, so its handle is dropped and the next ShowTooltip has no old
  // routine to stop.
  hide_ = {};
  ShowTooltip(false);
}

void TooltipButton::UpdateText() {
  for (auto [label, id] :
       {std::pair{titleText.Get(), &titleLoc}, std::pair{descText.Get(), &descLoc}}) {
    if (label == nullptr) continue;
    if (LocalizationModel::instance != nullptr) {
      LocalizationModel::instance->SetFontAndText(label, *id);
    } else {
      label->SetText(LocalizationModel::GetLocalizedString(*id));
    }
  }
}

void TooltipButton::OnButtonClicked() {
  if (!enableOnClick) return;
  if (shouldPlayAudioOnButtonTap && !tapSound_.empty()) {
    UiAudio::Get().playSound(tapSound_, "SoundEffects", 1.0f);
  }
  if (suggestedBoundary) ShiftHorizontalTextContainerIntoSuggestedBoundary();
  bool inBounds = IsTipVisible() && (scrollListBoundary ? CheckTipInScrollListBoundary() : true);
  // Out of bounds this always hides, so a click can close an open bubble there but not open one.
  ShowTooltip(inBounds && !IsShown());
}

// The same clipping the hit tests use: a row scrolled out of its list's mask, or a tip cut off
// by it, opens no bubble, whether or not a list was named.
bool TooltipButton::IsTipVisible() const {
  const platform::Button* b = button.Get();
  const platform::RectTransform* marker = tipMarker.Get();
  if (marker != nullptr) {
    platform::LayoutRect r = marker->rect();
    // The tip is the middle of the marker's width at its local y of 0, turned into world space.
    platform::Vector3 tip = marker->transform()->TransformPoint({r.x + r.width * 0.5f, 0, 0});
    return platform::IsVisibleAt(*marker->gameObject(), tip);
  }
  if (b == nullptr) return true;
  return b->TakesPointerAt(b->transform()->position());
}

void TooltipButton::ShiftHorizontalTextContainerIntoSuggestedBoundary() {
  platform::RectTransform* box = textContainer.Get();
  platform::RectTransform* boundary = suggestedBoundary.Get();
  platform::RectTransform* marker = tipMarker.Get();
  if (box == nullptr || boundary == nullptr || marker == nullptr) return;
  // Back to the resting place first, or the shifts of successive clicks would add up.
  box->transform()->SetLocalPosition(ogTextContainerPos);
  auto t = box->GetWorldCorners();
  auto b = boundary->GetWorldCorners();
  auto m = marker->GetWorldCorners();
  float tLeft = t[BOTTOM_LEFT_CORNER_INDEX].x, tRight = t[BOTTOM_RIGHT_CORNER_INDEX].x;
  float bLeft = b[BOTTOM_LEFT_CORNER_INDEX].x, bRight = b[BOTTOM_RIGHT_CORNER_INDEX].x;
  float mLeft = m[BOTTOM_LEFT_CORNER_INDEX].x, mRight = m[BOTTOM_RIGHT_CORNER_INDEX].x;
  float shift = 0;
  // Moves the box inside the boundary, but not past the marker's edge. With the box's left at -6
  // and the boundary's at -5, a marker starting at -4 allows the full shift of 1, while one
  // starting at -5.5 limits it to 0.5. The right side mirrors this, and is looked at when the left
  // side fits.
  if (bLeft - tLeft > 0) {
    shift = mLeft < bLeft ? mLeft - tLeft : bLeft - tLeft;
  } else if (tRight - bRight > 0) {
    shift = -(bRight < mRight ? tRight - mRight : tRight - bRight);
  }
  if (shift == 0) return;
  // Along the box's own x axis, by world units.
  float angle = box->transform()->eulerAngles().z * 3.14159265f / 180.0f;
  platform::Vector3 p = box->transform()->position();
  box->transform()->SetPosition(
      {p.x + std::cos(angle) * shift, p.y + std::sin(angle) * shift, p.z});
}

bool TooltipButton::CheckTipInScrollListBoundary() const {
  const platform::RectTransform* list = scrollListBoundary.Get();
  const platform::RectTransform* marker = tipMarker.Get();
  // With no list or no marker there is nothing to compare, so the check passes.
  if (list == nullptr || marker == nullptr) return true;
  platform::LayoutRect r = marker->rect();
  platform::Vector3 tip = marker->transform()->TransformPoint({r.x + r.width * 0.5f, 0, 0});
  auto c = list->GetWorldCorners();
  float margin = scrollListBoundsPaddingMarginCheck;
  float xMin = c[BOTTOM_LEFT_CORNER_INDEX].x - margin;
  float xMax = c[BOTTOM_RIGHT_CORNER_INDEX].x + margin;
  float yMin = c[BOTTOM_LEFT_CORNER_INDEX].y - margin;
  float yMax = c[TOP_LEFT_CORNER_INDEX].y + margin;
  // Lower edges count as inside and upper edges as outside. For a list from -2 to 2 with a margin
  // of 0.5, a tip at x = -2.5 passes and one at 2.5 does not.
  return tip.x >= xMin && tip.x < xMax && tip.y >= yMin && tip.y < yMax;
}

float TooltipButton::DragDistance() {
  const platform::Camera* camera = platform::Camera::main();
  float ppu = camera ? camera->pixelsPerUnit() : 0;
  // Converts the drag threshold from pixels to world units. Without a usable camera it is 0, and
  // any move event of the pressing finger then counts as a drag.
  return ppu > 0 ? platform::UiEventSystem::kDragThresholdPixels / ppu : 0;
}

void TooltipButton::OnTouchEvent(int fingerId, TouchType type, const platform::Vector3& world) {
  platform::Button* b = button.Get();
  switch (type) {
    case TouchType::Began:
      // A press on the button is just noted and the bubble left alone. Closing it here would make
      // the click that follows see it hidden and open it again.
      if (b != nullptr && b->isPressed()) {
        pressFinger_ = fingerId;
        pressStart_ = world;
      } else if (IsShown()) {
        ShowTooltip(false);  // a touch elsewhere
      }
      break;
    case TouchType::Moved:
      // A finger resting on the button is no drag: only one that moves away closes the bubble,
      // so that a tap held for a few frames still toggles it.
      if (fingerId == pressFinger_ && IsShown() &&
          platform::Vector3::Distance(world, pressStart_) >= DragDistance()) {
        ShowTooltip(false);
      }
      break;
    case TouchType::Ended:
      // -1 stands for no tracked finger, the value ListenWhileNeeded compares with. Other fingers
      // lifting leave the tracked one in place.
      if (fingerId == pressFinger_) pressFinger_ = -1;
      break;
  }
}
