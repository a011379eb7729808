#include "ui/CircleCountScript.h"

#include <cstdint>
#include <string>

namespace {
// Sums in a wider type: a count near the int limits must not wrap round to a small number.
int Clamped(int64_t n) {
  if (n < 0) return 0;
  return n > CircleCountScript::kMaxCount ? CircleCountScript::kMaxCount : static_cast<int>(n);
}
}  // namespace

void CircleCountScript::Set(int n) {
  currentCount = n;
  UpdateText();
}

void CircleCountScript::Increase(int n) {
  currentCount = Clamped(static_cast<int64_t>(currentCount) + n);
  UpdateText();
}

void CircleCountScript::Decrease(int n) {
  currentCount = Clamped(static_cast<int64_t>(currentCount) - n);
  UpdateText();
}

void CircleCountScript::UpdateText() {
  currentCount = Clamped(currentCount);
  if (RichTextLabel* label = numberText.Get()) label->SetText(std::to_string(currentCount));
}
