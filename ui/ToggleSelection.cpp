/*
 * Keeps the chosen index, moves the highlight to its segment and tells listeners. Awake settles
 * the count and derives xWidth from it, which SetSelection then uses to turn an index into a left
 * anchor. Toggle goes through SetSelection, so both raise the event.
 */
#include "ui/ToggleSelection.h"

#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void ToggleSelection::Awake() {
  if (selectionCount < 1) {
    platform::LogError("UI", "ToggleSelection " + gameObject()->name() + ": selectionCount " +
                                 std::to_string(selectionCount) + " is below 1; using 1");
    selectionCount = 1;
  }
  xWidth = 1.0f / static_cast<float>(selectionCount);
  SetSelection(0, false);
}

void ToggleSelection::SetSelection(int index, bool animate) {
  selectedIndex = index;
  float target = xWidth * static_cast<float>(index);
  platform::RectTransform* rect = highlight.Get();
  platform::TweenService& tweens = platform::TweenService::Instance();
  // A slide left running would keep moving the same anchors against the new one.
  if (slide_ != 0) tweens.Cancel(slide_);
  slide_ = 0;
  if (animate && highlightAnimTime > 0 && rect != nullptr) {
    // The tween holds a handle, not this, so a step after the component is gone does nothing.
    platform::Handle<ToggleSelection> self(this);
    slide_ = tweens
                 .Value(gameObject(), rect->anchorMin.x, target, highlightAnimTime,
                        [self](float x) {
                          if (ToggleSelection* s = self.Get()) s->MoveHighlight(x);
                        })
                 .id();
  } else {
    MoveHighlight(target);
  }
  onSelectionChanged.Invoke(selectedIndex);
}

void ToggleSelection::Toggle() {
  int count = selectionCount > 0 ? selectionCount : 1;
  // Wider arithmetic: the index is a public field and may hold anything.
  auto next = static_cast<int>((static_cast<int64_t>(selectedIndex) + 1) % count);
  // The remainder keeps its sign: index -5 with count 3 gives -4 % 3 = -1, and adding 3 makes it
  // 2.
  if (next < 0) next += count;
  SetSelection(next, true);
}

void ToggleSelection::MoveHighlight(float leftAnchor) {
  platform::RectTransform* rect = highlight.Get();
  if (rect == nullptr) return;
  rect->anchorMin = {leftAnchor, 0};
  rect->anchorMax = {leftAnchor + xWidth, 1};
  rect->Apply();
}
