/*
 * Folds the contributions to one bonus type into its total. Posts and removals edit a list sorted
 * by source key, then refold it from the identity, and SetAmount stores the result with and
 * without the offset. A changed flag or offset therefore shows only after the next refold.
 */
#include "player/bonus/Bonus.h"

#include <algorithm>

#include "foundation/ZVToolNumber.h"

namespace {

const char* BoolText(bool value) {
  return value ? "True" : "False";
}

}  // namespace

Bonus::Bonus(const ParsedBonusInfo& info)
    : bonusClass(info.bonusClass),
      isAdditive(info.isAdditive),
      isSubtracted(info.isSubtracted),
      isPercent(info.isPercent),
      isSeconds(info.isSeconds),
      hideOperator(info.hideOperator),
      hideValue(info.hideValue),
      multiplicativeOffset(info.multiplicativeOffset),
      offset(info.offset) {
  // Needs the flags and the offset in place: an additive type with offset 5 starts at amount 0 and
  // reads 5.
  SetAmount(GetIdentity());
}

std::string Bonus::ToString() const {
  std::string text = "isAdditive: ";
  text += BoolText(isAdditive);
  text += ", isSubtracted: ";
  text += BoolText(isSubtracted);
  text += ", isPercent: ";
  text += BoolText(isPercent);
  text += ", isSeconds: ";
  text += BoolText(isSeconds);
  text += ", hideOperator: ";
  text += BoolText(hideOperator);
  text += ", hideValue: ";
  text += BoolText(hideValue);
  text += ", offset: " + ZVTool::ShowDoubleInShortString(offset);
  text += ", amount: " + ZVTool::ShowDoubleInShortString(amount_);
  return text;
}

void Bonus::SetAmount(const ZVDouble& value) {
  amount_ = value;
  amountPlusOffset_ = value + offset;
}

bool Bonus::Counts(const ZVDouble& value) const {
  // Zero is neutral in a sum and in a factor of 1 + value, but would turn a plain product into 0.
  if (value == ZVDouble::Zero) return false;
  // A factor of 1 + (-1) would wipe the total; it is kept as a source but left out.
  if (!isAdditive && multiplicativeOffset && ZVDouble::One + value == ZVDouble::Zero) return false;
  return true;
}

void Bonus::ResetAmount() {
  bonusList_.clear();
  SetAmount(GetIdentity());
}

// A source has at most one entry: 3 posted after 2 leaves 3, not 5. A zero leaves an earlier entry
// standing, so BonusModel removes the old value before it posts.
void Bonus::IncreaseAmount(const ZVDouble& value, BonusSourceKey source) {
  if (value == ZVDouble::Zero) return;
  auto it = std::lower_bound(bonusList_.begin(), bonusList_.end(), source,
                             [](const Contribution& c, BonusSourceKey k) { return c.source < k; });
  if (it != bonusList_.end() && it->source == source) {
    it->value = value;
  } else {
    bonusList_.insert(it, Contribution{source, value});
  }
  RefreshAmount();
}

// The entry is found by key alone; the value is not compared with the stored one.
void Bonus::ReduceAmount(const ZVDouble& value, BonusSourceKey source) {
  if (value == ZVDouble::Zero) return;
  auto it = std::lower_bound(bonusList_.begin(), bonusList_.end(), source,
                             [](const Contribution& c, BonusSourceKey k) { return c.source < k; });
  if (it != bonusList_.end() && it->source == source) bonusList_.erase(it);
  RefreshAmount();
}

// Contributions 0.5 and 0.2 give 0.7 when additive, 1.5 * 1.2 = 1.8 with multiplicativeOffset, and
// 0.1 as plain factors.
void Bonus::RefreshAmount() {
  ZVDouble total = GetIdentity();
  for (const Contribution& c : bonusList_) {
    if (!Counts(c.value)) continue;
    if (isAdditive) {
      total += c.value;
    } else if (multiplicativeOffset) {
      total *= ZVDouble::One + c.value;
    } else {
      total *= c.value;
    }
  }
  SetAmount(total);
}

// With isSubtracted, an additive 3 gives "-" and -3 gives "+"; without it they give "+" and
// nothing.
std::string Bonus::GetOperatorDisplay(const ZVDouble& value) const {
  if (hideOperator) return "";
  if (isAdditive) {
    if (value >= ZVDouble::Zero) return isSubtracted ? "-" : "+";
    return isSubtracted ? "+" : "";
  }
  return multiplicativeOffset ? "+" : "x";
}

std::string BonusModifier::ToString() const {
  return "BonusModifier(type=" + std::string(EnumName(type)) +
         ", amount=" + ZVTool::ShowDoubleInShortString(amount) + ")";
}
