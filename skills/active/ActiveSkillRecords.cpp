// The records' own rules: durations, cooldown texts, text forms and the per-record save.
#include <sstream>

#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/active/GuidedCooldownModel.h"

namespace {

// Gives the parsed rows and the skill records their derived values and text, and saves and
// restores a record's progress. Durations start in the row, which adds the bonuses, and the record
// then applies the rate or the burst and missile rules on top. Records reach rows, levels and
// costs through the ActiveSkillModel singleton and fall back to plain values when it is absent.
// Status is not saved: LoadSaveDict works it out from the timers and the level, so the record's
// ID, type and cooldown must be set before loading.
constexpr const char* kLog = "ActiveSkillModel";

ZVDouble BonusTotal(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble(0);
}

// Returns null when the model is absent or has no row for the skill, so callers test the result
// before using it.
const SkillParsedInfo* Row(ActiveSkillID id) {
  ActiveSkillModel* model = ActiveSkillModel::instance();
  return model ? model->GetSkillParsedInfo(id) : nullptr;
}

// Stream formatting drops trailing zeros, giving "2.5" where std::to_string would give "2.500000",
// but keeps just six significant digits.
std::string Number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

// Built on the first call, in the order of the enum table, and kept for the life of the program,
// so callers may hold the reference.
const std::vector<ActiveSkillID>& AllActiveSkillIDs() {
  static const std::vector<ActiveSkillID> all = [] {
    std::vector<ActiveSkillID> ids;
    for (const auto& entry : GetEnumTable<ActiveSkillID>().entries) ids.push_back(entry.value);
    return ids;
  }();
  return all;
}

// The names follow no single suffix (DualPetDuration but TapBoostSkillDuration), so they are
// listed by hand. None tells GetDuration to skip the flat bonuses, the shared one included.
BonusType SkillParsedInfo::GetSkillDurationBonusType() const {
  switch (ID) {
    case ActiveSkillID::TapBoost: return BonusType::TapBoostSkillDuration;
    case ActiveSkillID::HelperBoost: return BonusType::HelperBoostSkillDuration;
    case ActiveSkillID::CritBoost: return BonusType::CritBoostSkillDuration;
    case ActiveSkillID::ShadowClone: return BonusType::ShadowCloneSkillDuration;
    case ActiveSkillID::HandOfMidas: return BonusType::HandOfMidasSkillDuration;
    case ActiveSkillID::DualPet: return BonusType::DualPetDuration;
    case ActiveSkillID::StreamOfBlades: return BonusType::StreamOfBladesDuration;
    case ActiveSkillID::ThunderVolley: return BonusType::ThunderVolleySkillDuration;
    case ActiveSkillID::TwilightFairy: return BonusType::TwilightFairySkillDuration;
    default: return BonusType::None;
  }
}

// Lists the same skills as the flat switch above. A skill added to one switch alone would get only
// that half of the duration bonuses.
BonusType SkillParsedInfo::GetSkillDurationMultBonusType() const {
  switch (ID) {
    case ActiveSkillID::TapBoost: return BonusType::TapBoostSkillDurationMult;
    case ActiveSkillID::HelperBoost: return BonusType::HelperBoostSkillDurationMult;
    case ActiveSkillID::CritBoost: return BonusType::CritBoostSkillDurationMult;
    case ActiveSkillID::ShadowClone: return BonusType::ShadowCloneSkillDurationMult;
    case ActiveSkillID::HandOfMidas: return BonusType::HandOfMidasSkillDurationMult;
    case ActiveSkillID::DualPet: return BonusType::DualPetDurationMult;
    case ActiveSkillID::StreamOfBlades: return BonusType::StreamOfBladesDurationMult;
    case ActiveSkillID::ThunderVolley: return BonusType::ThunderVolleySkillDurationMult;
    case ActiveSkillID::TwilightFairy: return BonusType::TwilightFairySkillDurationMult;
    default: return BonusType::None;
  }
}

// Flat bonuses are added before the factor applies. A duration of 30 with flat bonuses 5 and 5 and
// multipliers 0.1 and 0.2 gives 40 * 1.3 = 52. Skills of another type, or a missing model, get the
// unmodified duration.
float SkillParsedInfo::GetDuration() const {
  ActiveSkillModel* model = ActiveSkillModel::instance();
  if (!model || model->GetSkillType(ID) != static_cast<int>(SkillType::ActiveSkill)) {
    return duration;
  }
  // The factor starts at 1 because the multiplier bonuses are fractions added to it; totals of 0
  // then leave the duration unchanged.
  ZVDouble addend(0), factor(1);
  if (BonusType type = GetSkillDurationBonusType(); type != BonusType::None) {
    addend = addend + BonusTotal(type) + BonusTotal(BonusType::AllActiveSkillDuration);
  }
  if (BonusType type = GetSkillDurationMultBonusType(); type != BonusType::None) {
    factor = factor + BonusTotal(type) + BonusTotal(BonusType::AllActiveSkillDurationMult);
  }
  return static_cast<float>((ZVDouble(duration) + addend) * factor);
}

// Prints the duration as configured, without the bonuses that GetDuration adds.
std::string SkillParsedInfo::ToString() const {
  std::string text = " ID: " + std::string(EnumName(ID)) +
                     " UnlockLevel: " + std::to_string(unlockLevel) +
                     " UnlockStage: " + std::to_string(unlockStage) +
                     " RequiredTalent: " + requiredTalent + " Amounts: ";
  for (double a : amounts) text += Number(a) + "/";
  text += " Costs: ";
  for (double c : costs) text += Number(c) + "/";
  text += " Cooldown: " + Number(cooldown) + " Duration: " + Number(duration) + " ManaCosts: ";
  for (double m : manaCosts) text += Number(m) + "/";
  text += std::string(" RunWhileInactive: ") + (runWhileInactive ? "True" : "False");
  text += std::string(" CanFairyRandomDrop: ") + (canFairyRandomDrop ? "True" : "False");
  return text;
}

// Starting from the current time keeps time before the record existed out of later elapsed-time
// sums.
ActiveSkillInfo::ActiveSkillInfo() : lastUpdateTime(platform::Time::time()) {}

double ActiveSkillInfo::amount() const {
  ActiveSkillModel* model = ActiveSkillModel::instance();
  return model ? model->GetSkillAmount(ID, level, false) : 0;
}

// The level comes from this record, but GetManaCost takes the fairy flag and status from the
// model's own record for the same ID.
int ActiveSkillInfo::manaCost() const {
  ActiveSkillModel* model = ActiveSkillModel::instance();
  return model ? model->GetManaCost(ID, level) : 0;
}

float ActiveSkillInfo::GetDuration(bool includeDurationCalc, bool isMulticast) const {
  const SkillParsedInfo* row = Row(ID);
  const float d = row ? row->GetDuration() : 0;
  if (includeDurationCalc && !ActiveSkillModel::IsDurationBonusExempt(ID)) {
    // The rate shortens the duration: 30 at a rate of 1.5 becomes 20. A rate of 0, as when there
    // is no BonusModel, leaves it alone and avoids a division by zero. This branch returns before
    // the skill-specific ones, so isMulticast has no effect here.
    const float rate = static_cast<float>(BonusTotal(BonusType::AllActiveSkillDurationRate));
    return rate > 0 ? d / rate : d;
  }
  if (ID == ActiveSkillID::GoldenMissile) return GetGoldenMissileDuration();
  if (ID == ActiveSkillID::BurstDamage) return GetHSBurstDuration(isMulticast);
  return d;
}

// Valid for BurstDamage alone; another skill logs an error and gets -1, which is not a usable
// duration. A multicast adds a fixed server time after the bonuses, so they do not scale it.
float ActiveSkillInfo::GetHSBurstDuration(bool isMulticast) const {
  if (ID != ActiveSkillID::BurstDamage) {
    platform::LogError(kLog, "Trying to get HS duration not in a HS context");
    return -1;
  }
  const SkillParsedInfo* row = Row(ID);
  float d = row ? row->GetDuration() : 0;
  if (isMulticast) d += ServerVarsModel::burstSkillMultiCastAddedTime;
  return d;
}

float ActiveSkillInfo::GetGoldenMissileDuration() const {
  if (ID != ActiveSkillID::GoldenMissile) {
    platform::LogError(kLog, "Trying to get Golden Missile duration not in a Golden Missile context");
    return -1;
  }
  const SkillParsedInfo* row = Row(ID);
  return row ? row->GetDuration() : 0;
}

// The number's unit depends on the skill: gold charges for GoldenMissile, pet attacks for DualPet
// and seconds for the rest.
std::string ActiveSkillInfo::GetLocalizedCooldownString() const {
  ActiveSkillModel* model = ActiveSkillModel::instance();
  float c = model ? model->GetSkillCooldown(*this) : 0;
  if (ID == ActiveSkillID::BurstDamage) {
    // A burst skill that cannot stack shows its cooldown shortened by the rate: 60 at a rate of
    // 0.25 reads 45. Once stacks are available the model's value is shown as it is.
    if (!model || model->GetSkillStackMax(ID) <= 0) c *= 1 - ActiveSkillModel::GetCooldownRate();
    return ZVTool::Format("{0}{1}", c, LocalizationModel::GetLocalizedString("SECONDS_SHORT"));
  }
  if (ID == ActiveSkillID::GoldenMissile) {
    return ZVTool::Format("{0} {1}", c, LocalizationModel::GetLocalizedString("GOLD_CHARGE"));
  }
  if (ID == ActiveSkillID::DualPet) {
    return ZVTool::Format("{0} {1}", c, LocalizationModel::GetLocalizedString("PET_ATTACKS"));
  }
  return ZVTool::Format("{0}{1}", c, LocalizationModel::GetLocalizedString("SECONDS_SHORT"));
}

std::string ActiveSkillInfo::ToString() const {
  return ZVTool::Format("ID: {0} Status: {1} Level {2} activeTimer: {3} cooldownTimer: {4}",
                        std::string(EnumName(ID)), std::string(EnumName(status)), level,
                        activeTimer, cooldownTimer);
}

// The keys must match those read in LoadSaveDict; note that activeTimer is stored as "activeTime"
// and cooldownTimer as "cooldownTime".
platform::Json ActiveSkillInfo::GetSaveDict() const {
  platform::Json dict = platform::Json::object();
  dict["level"] = level;
  dict["activeTime"] = activeTimer;
  dict["cooldownTime"] = cooldownTimer;
  dict["MultiCastStack"] = MultiCastStack;
  return dict;
}

// A missing key keeps the record's current value, and negative levels or stacks become 0. The
// branches run in order of precedence: a running skill, then a cooldown, then a bought skill at
// rest. With no timer and level 0, the status stays as it was.
void ActiveSkillInfo::LoadSaveDict(const platform::Json& dict, bool resetTimers) {
  level = std::max(0, ZVTool::GetValueOrDefault<int>("level", dict, level));
  activeTimer = ZVTool::GetValueOrDefault<float>("activeTime", dict, activeTimer);
  cooldownTimer = ZVTool::GetValueOrDefault<float>("cooldownTime", dict, cooldownTimer);
  MultiCastStack = std::max(0, ZVTool::GetValueOrDefault<int>("MultiCastStack", dict, MultiCastStack));
  ActiveSkillModel* model = ActiveSkillModel::instance();
  const bool guided = GuidedCooldownModel::HasGuidedCooldown(ID);
  // A guided skill saved while running does not resume; it comes back at the start of a full
  // cooldown with its stack cleared.
  if (activeTimer > 0 && guided) {
    activeTimer = 0;
    status = SkillStatus::OnCooldown;
    cooldownTimer = cooldown;
    MultiCastStack = 0;
  } else if (activeTimer > 0) {
    status = SkillStatus::Active;
    // Perks keep their remaining time even when timers are reset. The status stays Active in both
    // cases, and this is the one timer branch that keeps the saved stack.
    if (skillType != SkillType::Perk && resetTimers) activeTimer = 0;
  } else if (cooldownTimer > 0) {
    activeTimer = 0;
    status = SkillStatus::OnCooldown;
    MultiCastStack = 0;
  } else if (level >= 1) {
    activeTimer = cooldownTimer = 0;
    // Without a model castability cannot be checked, and the skill is taken as Ready.
    status = model && !model->IsSkillCastable(ID) ? SkillStatus::Blocked : SkillStatus::Ready;
    MultiCastStack = 0;
  }
}
