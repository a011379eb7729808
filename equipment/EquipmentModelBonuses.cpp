// The bonuses worn items post: the primary under "Equipment.<Category>", enhancement i under
// "Enhancement.<Category>.<i>". Once the game has loaded a post waits equipBonusDelay seconds;
// a removal is at once and cancels the post still waiting under the same identifier.
#include <cmath>

#include "data/InfoDocs.h"
#include "equipment/EquipmentModel.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"

namespace {

constexpr const char* kLog = "EquipmentModel";

// The identifier names the category and not the item, so two items of one category share it.
// Posting and removing must both build it here, because the pending map and the bonus model look a
// bonus up by this exact string.
std::string PrimaryID(EquipmentCategory category) {
  return "Equipment." + std::string(EnumName(category));
}
// The trailing dot is part of the prefix; callers append only the index, so index 0 of a hat
// becomes the prefix followed by "0".
std::string EnhancementPrefix(EquipmentCategory category) {
  return "Enhancement." + std::string(EnumName(category)) + ".";
}
// Both the scaling of a single amount and the refresh of stored multipliers ask this, so a
// category added here is picked up by each of them. The refresh also reposts its categories by
// name and has to match.
bool CarriesSecondaryDamage(EquipmentCategory category) {
  return category == EquipmentCategory::Weapon || category == EquipmentCategory::Hat;
}

}  // namespace

// Equip state is not checked here; the caller's flag decides. The delegate fires for equip and
// unequip alike, and once the game has loaded it can fire while the new amounts are still waiting
// out their delay, so a listener must not expect the bonus model to hold them yet.
void EquipmentModel::ApplyEquipmentBonuses(EquipmentInfo* info, bool equip) {
  if (info == nullptr) {
    platform::LogError(kLog, "equipment info is null");
    return;
  }
  ApplyPrimaryBonus(info, equip);
  ApplyEnhancementBonuses(info, equip);
  EquipmentBonusRefreshedDelegate.Invoke(info->UniqueID, info);
}

// Removal goes by category alone and takes away whatever primary is posted there. When one item
// replaces another, the old one has to be taken off before the new one is put on, or the removal
// would drop the new bonus.
void EquipmentModel::ApplyPrimaryBonus(EquipmentInfo* info, bool equip) {
  const std::string id = PrimaryID(info->Category());
  if (equip) {
    ModifyEquipmentBonus(info->PrimaryBonus(), id);
  } else {
    RemoveEquipmentBonus(id);
  }
}

// The index is the position in the item's list, with None entries counted, so identifiers do not
// shift. With types A, None, B an equip posts indexes 0 and 2, while an unequip removes 0, 1 and
// 2. Removal covers only as many indexes as this item has, so each item must be taken off with its
// own list.
void EquipmentModel::ApplyEnhancementBonuses(EquipmentInfo* info, bool equip) {
  const std::string prefix = EnhancementPrefix(info->Category());
  const std::vector<EquipmentBonus>& list = info->SecondaryBonuses();
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string id = prefix + std::to_string(i);
    if (!equip) {
      RemoveEquipmentBonus(id);
    } else if (list[i].Type != BonusType::None) {
      ModifyEquipmentBonus(list[i], id);
    }
  }
}

// The amount is read at the time of the call, not when the delay ends. A change to the item during
// the wait reaches the bonus model only through another call, which replaces the waiting post and
// starts the delay afresh.
void EquipmentModel::ModifyEquipmentBonus(const EquipmentBonus& bonus,
                                          const std::string& identifier) {
  BonusModel* bonuses = Bonuses();
  if (bonuses == nullptr) return;
  const ZVDouble amount = bonus.Bonus();
  // While the game is loading the amount goes in directly and nothing enters the pending map, so
  // code that runs later in the load can already read it from the bonus model.
  if (!IsGameLoaded()) {
    bonuses->ModifyBonus(bonus.Type, amount, identifier, true);
    return;
  }
  // Without this stop the earlier routine would still post its older amount, and the assignment
  // below would overwrite the only handle by which it can be cancelled.
  if (auto it = pendingBonusModifiers_.find(identifier); it != pendingBonusModifiers_.end()) {
    StopRoutine(it->second);
    pendingBonusModifiers_.erase(it);
  }
  // The callback holds a handle and not a bare pointer, since it runs after a delay and has to
  // cope with the model being gone by then.
  platform::Handle<EquipmentModel> self(this);
  pendingBonusModifiers_[identifier] = StartRoutine(BonusModel::DelayedModifyBonus(
      bonus.Type, amount, identifier, ServerVarsModel::equipBonusDelay, true,
      [self](const std::string& id) {
        if (EquipmentModel* model = self.Get()) model->PostDelayedBonusModified(id);
      }));
}

// The waiting post is stopped before the bonus is removed; otherwise it would fire later and bring
// back the bonus of an item no longer worn. The stop happens even when there is no bonus model.
void EquipmentModel::RemoveEquipmentBonus(const std::string& identifier) {
  if (auto it = pendingBonusModifiers_.find(identifier); it != pendingBonusModifiers_.end()) {
    StopRoutine(it->second);
    pendingBonusModifiers_.erase(it);
  }
  if (BonusModel* bonuses = Bonuses()) bonuses->RemoveBonus(identifier, true);
}

// Called when a delayed post has gone through. It only drops the map entry, so that later calls do
// not try to stop a finished routine.
void EquipmentModel::PostDelayedBonusModified(const std::string& identifier) {
  pendingBonusModifiers_.erase(identifier);
}

// Unworn items only notify their listeners. Removing bonuses for them would be wrong, because the
// identifiers belong to the category and an unworn hat would strip the bonuses of the worn one.
void EquipmentModel::RefreshEquipmentBonus(EquipmentCategory category) {
  if (category == EquipmentCategory::None) return;
  // The list may change under the handlers; walk a copy of the owners.
  const std::vector<ItemPtr> items = backpack_;
  for (const ItemPtr& item : items) {
    if (category != EquipmentCategory::All && item->Category() != category) continue;
    if (item->Equipped()) {
      ApplyEquipmentBonuses(item.get(), true);
    } else {
      EquipmentBonusRefreshedDelegate.Invoke(item->UniqueID, item.get());
    }
  }
}

void EquipmentModel::RefreshAllEquipmentBonuses() {
  // The copy keeps the walk valid if a delegate handler equips or unequips something, and the
  // Equipped test below then skips an item taken off since the copy was made.
  const auto worn = equippedItems;
  for (const auto& [category, item] : worn) {
    if (item->Equipped()) ApplyEquipmentBonuses(item.get(), true);
  }
}

// Every weapon and hat receives the new multiplier before either category is reposted, because
// posting reads the amounts from the items. With no bonus model the multiplier is 1, which leaves
// the amounts as they are.
void EquipmentModel::RefreshSecondaryEnhancementBonuses() {
  BonusModel* bonuses = Bonuses();
  const ZVDouble total =
      bonuses ? bonuses->GetBonus(BonusType::EquipmentSecondaryDamageEffect) : ZVDouble(1);
  for (const ItemPtr& item : backpack_) {
    if (CarriesSecondaryDamage(item->Category())) item->UpdateSecondaryBonusExtra(total);
  }
  RefreshEquipmentBonus(EquipmentCategory::Weapon);
  RefreshEquipmentBonus(EquipmentCategory::Hat);
}

// The secondary refresh comes last because it reads a total out of the bonus model, which the two
// steps before it may have changed. Weapons and hats are therefore posted twice, under the same
// identifiers.
void EquipmentModel::BonusModelLoadedHandler() {
  RefreshAllEquipmentBonuses();
  RefreshEquipmentSetBonuses();
  RefreshSecondaryEnhancementBonuses();
}

void EquipmentModel::BonusUpdatedHandler(BonusType bonusType) {
  switch (bonusType) {
    case BonusType::AllEquipmentEffect:
    case BonusType::EquippedEquipmentLevel:
    case BonusType::SwordBoost:
    case BonusType::HelmetBoost:
    case BonusType::ArmorBoost:
    case BonusType::AuraBoost:
    case BonusType::SlashBoost: RefreshEquipmentBonus(GetEquipmentCategory(bonusType)); break;
    // A plain repost is not enough for this type: the items must be handed the new total first, or
    // they would post amounts built on the old one.
    case BonusType::EquipmentSecondaryDamageEffect: RefreshSecondaryEnhancementBonuses(); break;
    case BonusType::DamagePerEquipmentSet:
    case BonusType::DamagePerMythicSet:
    case BonusType::DamagePerLegendarySet:
    case BonusType::DamagePerRareSet:
    case BonusType::DamagePerEventSet:
    case BonusType::DamagePerUniqueSet:
    case BonusType::GoldPerMythicSet:
    case BonusType::GoldPerLegendarySet:
    case BonusType::GoldPerRareSet:
    case BonusType::GoldPerEventSet:
    case BonusType::GoldPerUniqueSet: EquipmentSetCountBonusHandler(); break;
    default: break;
  }
}

void EquipmentModel::RemoveAllEquipmentBonus() {
  BonusModel* bonuses = Bonuses();
  if (bonuses == nullptr) return;
  for (EquipmentCategory c :
       {EquipmentCategory::Aura, EquipmentCategory::Hat, EquipmentCategory::Slash,
        EquipmentCategory::Suit, EquipmentCategory::Weapon}) {
    bonuses->RemoveBonus(PrimaryID(c), true);
  }
}

void EquipmentModel::ParseEquipmentEnhancementScalingInfo() {
  // Clearing first keeps types that have left the table from surviving a second parse.
  enhancementScaling_.clear();
  InfoDoc doc = InfoDocs::GetInfoDoc("C_EquipmentEnhancementScalingInfo");
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    BonusType type = BonusType::None;
    EnhancementScalingItem item;
    // A row counts only if all five cells can be read; one unreadable cell skips the whole row, so
    // no half-filled scaling is stored. If a type appears twice, the later row wins.
    if (!doc.TryGetCell(row, "BonusType", type, false) ||
        !doc.TryGetCell(row, "AttributeBase", item.attributeBase, false) ||
        !doc.TryGetCell(row, "PowerBase", item.powerBase, false) ||
        !doc.TryGetCell(row, "PowerInc", item.powerInc, false) ||
        !doc.TryGetCell(row, "PowerExp", item.powerExp, false)) {
      continue;
    }
    enhancementScaling_[type] = item;
  }
}

// With an effective level of 4, powerInc 0.5, powerBase 2, powerExp 2 and attributeBase 1 the
// result is (4 x 0.5 + 2)^2 + 1 = 17. A negative sum raised to a fractional exponent gives NaN,
// which the overload below turns into 0.
double EquipmentModel::GetEnhancementAmount(double level, double attributeBase, double powerBase,
                                            double powerInc, double powerExp) {
  const double e = GetEffectiveLevel(level);
  return std::pow(e * powerInc + powerBase, powerExp) + attributeBase;
}

ZVDouble EquipmentModel::GetEnhancementAmount(double level, const EnhancementScalingItem* item,
                                              EquipmentCategory category) const {
  if (item == nullptr) return ZVDouble();
  const double amount = GetEnhancementAmount(level, item->attributeBase, item->powerBase,
                                             item->powerInc, item->powerExp);
  // Past a double's range the amount is infinite, as the big number can hold; only NaN is none.
  ZVDouble result(std::isnan(amount) ? 0.0 : amount);
  // The effect multiplies the whole amount, attributeBase included: 17 with an effect of 1.5
  // becomes 25.5 on a hat and stays 17 on a suit. Without a bonus model it stays unscaled.
  if (CarriesSecondaryDamage(category)) {
    if (BonusModel* bonuses = Bonuses()) {
      result = result * bonuses->GetBonus(BonusType::EquipmentSecondaryDamageEffect);
    }
  }
  return result;
}
