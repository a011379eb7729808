/*
 * Answers questions about one owned item and turns it into a save entry and back. Category, rarity
 * and the other fixed facts go through MetaData(), which keeps the definition once the model has
 * found it; until then they fall back to None, zero or false. Whether the item is worn, and its
 * look under transmorph, are asked of the model on each call. The primary bonus refreshes its
 * multiplier when read, while the secondaries wait for UpdateSecondaryBonusExtra to push theirs
 * in.
 */
#include "equipment/EquipmentInfo.h"

#include <cmath>
#include <limits>

#include "equipment/EquipmentModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"

namespace {

constexpr const char* kLog = "EquipmentInfo";

// The value goes out as text because the big number can exceed what a JSON double holds. The
// "extra" entry is written but not read back by BonusFromJson.
platform::Json BonusJson(const EquipmentBonus& bonus) {
  return {{"type", std::string(EnumName(bonus.Type))},
          {"value", bonus.Value.ToString()},
          {"extra", bonus.extraBonus.ToString()}};
}

// A saved bonus; its multiplier starts at one again, as every read recomputes it.
std::optional<EquipmentBonus> BonusFromJson(const platform::Json& j) {
  // Without a type key there is no bonus; with one that is not a string, the bonus keeps its
  // default type.
  if (!j.is_object() || !j.contains("type")) return std::nullopt;
  EquipmentBonus bonus;
  if (j["type"].is_string()) {
    bonus.Type = ParseEnum<BonusType>(j["type"].get<std::string>(), true, false, BonusType::None);
  }
  // Takes the value as a plain number or as the text BonusJson writes; any other kind leaves the
  // default value.
  if (j.contains("value")) {
    const platform::Json& v = j["value"];
    if (v.is_number()) bonus.Value = ZVDouble(v.get<double>());
    if (v.is_string()) ZVDouble::TryParse(v.get<std::string>(), bonus.Value, true);
  }
  return bonus;
}

}  // namespace

EquipmentInfo::EquipmentInfo(EquipmentID id, std::int64_t uniqueID, double level, bool locked,
                             bool isNew, std::int64_t oldSlotId)
    : ID(id),
      UniqueID(uniqueID),
      OldSlotID(oldSlotId),
      Level(level),
      Locked(locked),
      IsNew(isNew) {}

// Only a successful lookup is kept, so a call made before the model exists is simply tried again.
// The pointer then stays for the item's life: ID must be settled before the first call.
const EquipmentMetaData* EquipmentInfo::MetaData() const {
  if (metaData_ == nullptr) {
    if (EquipmentModel* model = EquipmentModel::instance()) metaData_ = model->GetEquipmentInfo(ID);
  }
  return metaData_;
}

EquipmentCategory EquipmentInfo::Category() const {
  const EquipmentMetaData* m = MetaData();
  return m ? m->Category : EquipmentCategory::None;
}
int EquipmentInfo::Rarity() const {
  const EquipmentMetaData* m = MetaData();
  return m ? m->Rarity : 0;
}
EquipmentSet EquipmentInfo::SetID() const {
  const EquipmentMetaData* m = MetaData();
  return m ? m->SetID : EquipmentSet::None;
}
bool EquipmentInfo::LimitedTime() const {
  const EquipmentMetaData* m = MetaData();
  return m && m->LimitedTime;
}
double EquipmentInfo::DisplayLevel() const {
  return EquipmentModel::GetDisplayLevel(Level);
}

EquipmentID EquipmentInfo::Look() const {
  EquipmentModel* model = EquipmentModel::instance();
  if (model && model->IsTransmorphEnabled(Category())) return model->GetEquipmentLook(Category());
  return ID;
}

// The model alone decides this; Equipped_old plays no part.
bool EquipmentInfo::Equipped() const {
  EquipmentModel* model = EquipmentModel::instance();
  return model && model->IsEquipmentEquipped(this);
}

EquipmentBonus& EquipmentInfo::PrimaryBonus() {
  if (!primaryBonus) {
    const EquipmentMetaData* m = MetaData();
    // Takes the base value, without the category bonus, since that is set as the multiplier below;
    // GetPrimaryBonus here would count it twice. Level is read only at this point, so a later
    // change of level leaves the stored value alone until the bonus is set again.
    primaryBonus = m ? EquipmentBonus(m->Bonus, m->GetBasePrimaryBonus(Level)) : EquipmentBonus();
  }
  primaryBonus->SetExtraBonus(EquipmentMetaData::GetEquipmentCategoryBonus(Category()));
  return *primaryBonus;
}

void EquipmentInfo::UpdateSecondaryBonusExtra(const ZVDouble& extra) {
  for (EquipmentBonus& bonus : secondaryBonuses) bonus.SetExtraBonus(extra);
}

// The tolerance is the smallest positive float, so in practice the levels must be identical: 10
// and 10.0001 differ. Lock, new mark and bonuses are not compared.
bool EquipmentInfo::Equals(const EquipmentInfo& other) const {
  return ID == other.ID && UniqueID == other.UniqueID &&
         std::abs(Level - other.Level) <= std::numeric_limits<float>::denorm_min();
}

// With a salvage price of 10 and a multiplier of 3, a challenge pays 30 and the normal game 10.
int EquipmentInfo::GetDiamondsForFeeding() const {
  const int pay = EquipmentModel::SalvageDiamonds(Rarity());
  return ZVConst::IsInChallengeMode()
             ? pay * ServerVarsModel::challengeTournamentEquipmentSalvageMultiplier
             : pay;
}

EquipmentSetTab EquipmentInfo::GetRarityTab() const {
  const EquipmentMetaData* m = MetaData();
  return m ? m->GetRarityTab() : EquipmentSetTab::None;
}

void EquipmentInfo::Print() const {
  std::string text =
      "[EquipmentInfo] " + std::string(EnumName(ID)) + "\n    [Level] " + std::to_string(Level);
  // Reads the field, not PrimaryBonus(), so logging neither builds the bonus nor refreshes its
  // multiplier; one not built yet is missing from the text.
  if (primaryBonus) {
    text += "\n    [Primary] " + std::string(EnumName(primaryBonus->Type)) + "\n         [Value] " +
            primaryBonus->Bonus().ToString();
  }
  for (const EquipmentBonus& bonus : secondaryBonuses) {
    text += "\n    [Secondary] " + std::string(EnumName(bonus.Type)) + "\n        [Value] " +
            bonus.Bonus().ToString();
  }
  platform::LogInfo(kLog, text);
}

platform::Json EquipmentInfo::GetSaveDict() const {
  platform::Json dict = {{"equipmentID", std::string(EnumName(ID))},
                         {"uniqueID", UniqueID},
                         {"locked", Locked},
                         {"level", Level},
                         {"isNew", IsNew}};
  // A bonus that was never built or set leaves no key, and after loading it is built from the
  // catalogue on first read.
  if (primaryBonus) dict["PrimaryBonus"] = BonusJson(*primaryBonus);
  platform::Json secondaries = platform::Json::array();
  for (const EquipmentBonus& bonus : secondaryBonuses) secondaries.push_back(BonusJson(bonus));
  dict["SecondaryBonuses"] = std::move(secondaries);
  return dict;
}

bool EquipmentInfo::LoadSaveDict(const platform::Json& dict) {
  // Nothing has changed yet at this return; the later ones leave the item already filled.
  if (!dict.is_object()) return false;
  if (dict.contains("equipmentID") && dict["equipmentID"].is_string()) {
    ID = ParseEnum<EquipmentID>(dict["equipmentID"].get<std::string>(), true, false,
                                EquipmentID::None);
    // A value without a name becomes None, which the check at the end turns away.
    if (EnumName(ID).empty()) ID = EquipmentID::None;
  }
  auto number = [&](const char* key, double fallback) {
    return dict.contains(key) && dict[key].is_number() ? dict[key].get<double>() : fallback;
  };
  auto flag = [&](const char* key) {
    return dict.contains(key) && dict[key].is_boolean() && dict[key].get<bool>();
  };
  UniqueID = static_cast<std::int64_t>(number("uniqueID", -1));
  Level = number("level", -1);
  Locked = flag("locked");
  IsNew = flag("isNew");
  Equipped_old = flag("equipped");
  Feeding = false;
  // A malformed entry empties the bonus, so it too is rebuilt on first read.
  if (dict.contains("PrimaryBonus")) primaryBonus = BonusFromJson(dict["PrimaryBonus"]);
  secondaryBonuses.clear();
  if (dict.contains("SecondaryBonuses") && dict["SecondaryBonuses"].is_array()) {
    for (const platform::Json& j : dict["SecondaryBonuses"]) {
      if (std::optional<EquipmentBonus> bonus = BonusFromJson(j))
        secondaryBonuses.push_back(*bonus);
    }
  }
  if (ID == EquipmentID::None || ID == EquipmentID::Bad) return false;
  EquipmentModel* model = EquipmentModel::instance();
  // Without a model the catalogue cannot be asked, so the item is accepted.
  return model == nullptr || model->GetEquipmentInfo(ID, false) != nullptr;
}
