#pragma once
// A bonus type whose "BonusInfo" row lists related types: whatever is posted to it is also
// passed on, as one contribution, to each related type.
#include <string>
#include <vector>

#include "player/bonus/Bonus.h"

class BonusModel;

struct BonusRelationship {
  BonusType type = BonusType::None;
  std::string ToString() const;
};

class CombinationBonus : public Bonus {
 public:
  CombinationBonus(const ParsedBonusInfo& bonusInfo, std::string ID,
                   std::vector<BonusRelationship> bonusRelationships, BonusModel& model);

  std::string ToString() const override;
  void ResetAmount() override;
  void ReduceAmount(const ZVDouble& value, BonusSourceKey source) override;
  void IncreaseAmount(const ZVDouble& value, BonusSourceKey source) override;
  // Posts the raw total (without the offset) to every related type.
  void ModifyBonusRelationships();

  const std::string ID;
  const std::vector<BonusRelationship> bonusRelationships;

 private:
  // ID + "." + the related type's name, made once.
  std::vector<std::string> identifiers_;
  BonusModel& model_;
};
