/*
 * Shows a number by splitting it into decimal digits and handing each to its window, which rolls
 * only if its content changes. The display's Awake derives the largest value from the window count
 * and shows 0. Its SetValue clamps to that limit, so before Awake each value becomes 0. A digit
 * keeps two texts and swaps their contents at the start of each roll.
 */
#include "ui/RollingNumberDisplay.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenService.h"
#include "ui/ZVToolTransform.h"

void RollingNumberDisplayDigit::Awake() {
  if (!touched_) SetEmpty();
}

void RollingNumberDisplayDigit::SetEmpty() {
  touched_ = true;
  isEmpty_ = true;
  for (RichTextLabel* text : {currentText.Get(), nextText.Get()}) {
    if (text != nullptr) text->SetText(emptyStr);
  }
}

void RollingNumberDisplayDigit::SetValue(int d) {
  touched_ = true;
  // A fresh window holds currentValue 0 but is empty, so its first 0 still rolls in.
  if (d == currentValue && !isEmpty_) return;
  // The window showed emptyStr when empty, so that is what rolls away, not the old digit.
  const std::string outgoing = isEmpty_ ? emptyStr : std::to_string(currentValue);
  currentValue = d;
  isEmpty_ = false;
  RichTextLabel* current = currentText.Get();
  RichTextLabel* next = nextText.Get();
  platform::TweenService& tweens = platform::TweenService::Instance();
  if (current != nullptr) {
    // An unfinished roll is dropped first; otherwise it would go on moving the text placed below.
    tweens.Cancel(current->gameObject(), false);
    current->SetText(outgoing);
    if (platform::RectTransform* from = mid.Get()) {
      current->transform()->SetPosition(from->transform()->position());
    }
    if (platform::RectTransform* to = top.Get()) {
      ZVTool::MoveTo(current->gameObject(), to->transform()->position(), kRollDuration, 0,
                     platform::Ease::OutCubic);
    }
  }
  if (next != nullptr) {
    tweens.Cancel(next->gameObject(), false);
    next->SetText(std::to_string(d));
    if (platform::RectTransform* from = bot.Get()) {
      next->transform()->SetPosition(from->transform()->position());
    }
    if (platform::RectTransform* to = mid.Get()) {
      ZVTool::MoveTo(next->gameObject(), to->transform()->position(), kRollDuration, 0,
                     platform::Ease::OutCubic);
    }
  }
}

void RollingNumberDisplay::Awake() {
  // Ten windows or more would need more than an int holds.
  std::int64_t max = 1;
  // Stops at the first power above INT_MAX: twelve windows end at 10^10, and none gives 1 - 1 = 0.
  for (int i = 0; i < NumDisplayDigits() && max <= INT_MAX; ++i) max *= 10;
  maxValue_ = static_cast<int>(std::min<std::int64_t>(max - 1, INT_MAX));
  SetValue(0);
}

void RollingNumberDisplay::SetValue(int v) {
  v = std::clamp(v, 0, maxValue_);
  currentValue_ = v;
  const int n = NumDisplayDigits();
  const int a = ZVTool::GetNumDigits(v);
  for (int i = 0; i < n; ++i) {
    RollingNumberDisplayDigit* digit = displayDigits[static_cast<size_t>(i)].Get();
    if (digit == nullptr) continue;
    // For 42 in three windows a is 2: window 0 is emptied, window 1 gets digit 1 (4), window 2
    // digit 0 (2).
    if (i >= n - a) {
      digit->gameObject()->SetActive(true);
      digit->SetValue(ZVTool::GetNthDigit(v, n - i - 1));
    } else {
      digit->SetEmpty();
      digit->gameObject()->SetActive(!disableEmptyDigits);
    }
  }
}
