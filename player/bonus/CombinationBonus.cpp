/*
 * Lets the Bonus base class keep a combination's own amount, then posts the resulting total to
 * each related type through the BonusModel. The overrides that change the amount share one path:
 * the base updates the total first, then ModifyBonusRelationships sends it on. Each related type
 * has one fixed identifier, so a new post replaces the previous one instead of adding to it.
 */
#include "player/bonus/CombinationBonus.h"

#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"

std::string BonusRelationship::ToString() const {
  return std::string(EnumName(type));
}

CombinationBonus::CombinationBonus(const ParsedBonusInfo& bonusInfo, std::string ID,
                                   std::vector<BonusRelationship> bonusRelationships,
                                   BonusModel& model)
    : Bonus(bonusInfo),
      ID(std::move(ID)),
      bonusRelationships(std::move(bonusRelationships)),
      model_(model) {
  // The parameter of the same name has been moved from and hides the member, so the loop needs
  // this->. Entry i made here belongs to bonusRelationships[i].
  for (const BonusRelationship& relation : this->bonusRelationships) {
    identifiers_.push_back(this->ID + "." + std::string(EnumName(relation.type)));
  }
}

std::string CombinationBonus::ToString() const {
  std::string list = "[";
  for (size_t i = 0; i < bonusRelationships.size(); ++i) {
    if (i > 0) list += ", ";
    list += bonusRelationships[i].ToString();
  }
  list += "]";
  return Bonus::ToString() + "\nRelationships: " + list;
}

void CombinationBonus::ResetAmount() {
  Bonus::ResetAmount();
  ModifyBonusRelationships();
}

void CombinationBonus::ReduceAmount(const ZVDouble& value, BonusSourceKey source) {
  Bonus::ReduceAmount(value, source);
  ModifyBonusRelationships();
}

void CombinationBonus::IncreaseAmount(const ZVDouble& value, BonusSourceKey source) {
  Bonus::IncreaseAmount(value, source);
  ModifyBonusRelationships();
}

void CombinationBonus::ModifyBonusRelationships() {
  // A copy: a related type's listener may post to this type again while we pass the total on.
  const ZVDouble total = Amount();
  for (size_t i = 0; i < bonusRelationships.size(); ++i) {
    BonusType related = bonusRelationships[i].type;
    if (model_.IsCombinationBonus(related)) {
      platform::LogError("bonus", ID + " is trying to modify " + std::string(EnumName(related)) +
                                      "\nCombination bonuses should not affect each other");
      // Skips just this entry; the related types after it still get the total.
      continue;
    }
    model_.ModifyBonus(related, total, identifiers_[i], true);
  }
}
