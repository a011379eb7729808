#pragma once
// The running total of one bonus type and how its value is shown. Every source's contribution is
// kept, and the total is folded again from all of them in a fixed order whenever one changes:
// adding and taking out a value by arithmetic alone would leave rounding (and, after a huge or
// infinite value, NaN) behind, and a total must come back bit for bit when its sources do.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/EnumNames.h"
#include "foundation/ZVDouble.h"
#include "player/bonus/BonusType.h"

// The group of a bonus type, by which screens sort and select bonuses.
ZV_ENUM_SEQUENTIAL(BonusClass, None, Damage, Gold, Raid)

// One parsed row of the "BonusInfo" document; an empty cell leaves the default.
struct ParsedBonusInfo {
  BonusClass bonusClass = BonusClass::None;
  bool isAdditive = false;
  bool isSubtracted = false;
  bool isPercent = false;
  bool isSeconds = false;
  bool hideOperator = false;
  bool hideValue = false;
  bool multiplicativeOffset = false;
  ZVDouble offset;
};

// The number the engine gives an identifier the first time it is posted; it keeps it for good,
// so a source posting and removing in a loop allocates nothing after its first post.
using BonusSourceKey = std::uint32_t;

class Bonus {
 public:
  struct Contribution {
    BonusSourceKey source;
    ZVDouble value;
  };

  // A plain multiplied type: no flags, no offset.
  Bonus() = default;
  explicit Bonus(const ParsedBonusInfo& info);
  virtual ~Bonus() = default;
  Bonus(const Bonus&) = delete;
  Bonus& operator=(const Bonus&) = delete;

  virtual std::string ToString() const;
  // Back to the identity, with no contributions.
  virtual void ResetAmount();
  // Takes the source's contribution out; a zero value was never in.
  virtual void ReduceAmount(const ZVDouble& value, BonusSourceKey source);
  // Sets the source's contribution; a zero value is not entered.
  virtual void IncreaseAmount(const ZVDouble& value, BonusSourceKey source);
  // Folds the total again from the contributions.
  void RefreshAmount();

  // 0 for an additive type, else 1 (also with multiplicativeOffset).
  const ZVDouble& GetIdentity() const { return isAdditive ? ZVDouble::Zero : ZVDouble::One; }
  const ZVDouble& Amount() const { return amount_; }
  // The total plus the offset: what GetBonus reads.
  const ZVDouble& GetAmount() const { return amountPlusOffset_; }
  // The contributions in the total, by source key.
  const std::vector<Contribution>& Contributions() const { return bonusList_; }

  // "+", "-", "x" or nothing in front of a value of this type.
  std::string GetOperatorDisplay(const ZVDouble& value) const;
  std::string GetOperatorDisplay() const { return GetOperatorDisplay(amount_); }

  BonusClass bonusClass = BonusClass::None;
  // Declared for the document's sake; nothing reads it.
  BonusType bonusType = BonusType::None;
  bool isAdditive = false;
  bool isSubtracted = false;
  bool isPercent = false;
  bool isSeconds = false;
  bool hideOperator = false;
  bool hideValue = false;
  bool multiplicativeOffset = false;
  ZVDouble offset;

 protected:
  void SetAmount(const ZVDouble& value);

 private:
  // Whether the total takes this value into account at all.
  bool Counts(const ZVDouble& value) const;

  ZVDouble amountPlusOffset_ = ZVDouble::One;
  ZVDouble amount_ = ZVDouble::One;
  std::vector<Contribution> bonusList_;
};

// One posted contribution: its value as posted and the type it went to. Other subsystems also
// use it to carry a (type, amount) pair.
struct BonusModifier {
  BonusModifier() = default;
  BonusModifier(const ZVDouble& amount, BonusType type) : amount(amount), type(type) {}
  std::string ToString() const;

  ZVDouble amount;
  BonusType type = BonusType::None;
};
