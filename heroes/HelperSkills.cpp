// Hero skills: unlocking posts a bonus per skill, an ascension grants the locked skills of the
// finished cycle, and the hero-boost talent adds one boost per bonus type on top.
#include <algorithm>
#include <cmath>

#include "data/InfoDoc.h"
#include "foundation/GameFacts.h"
#include "heroes/HelperModel.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"

namespace {

constexpr const char* kLog = "HelperModel";

// Reports false when there is no BonusModel, so the callers then take the multiplicative branch.
bool IsAdditive(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses && bonuses->IsBonusAdditive(type);
}

// Does nothing without a BonusModel. Posting again under the same id replaces the earlier value,
// which is why the methods below can repost freely instead of removing first.
void Post(BonusType type, double value, const std::string& id) {
  if (BonusModel* bonuses = BonusModel::instance()) bonuses->ModifyBonus(type, ZVDouble(value), id, true);
}

}  // namespace

// The heroes must be parsed first, because a row whose owner is not in allParsedHelperInfos is
// dropped, as is a row without a skill ID. If two rows share an ID, the later one wins.
void HelperModel::ParseHelperSkillInfo(const InfoDoc& doc) {
  allParsedHelperSkillInfos.clear();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    ParsedHelperSkillInfo parsed;
    if (!doc.TryGetCell(row, "HelperSkillID", parsed.skillID)) continue;
    std::string owner;
    doc.TryGetCell(row, "Owner", owner);
    if (!TryParseHelperID(owner, parsed.owner) || !allParsedHelperInfos.count(parsed.owner)) continue;
    std::string bonus;
    // A row without a BonusType cell is still kept, with BonusType::None.
    if (doc.TryGetCell(row, "BonusType", bonus)) {
      parsed.bonusType = ParseEnum<BonusType>(bonus, true, false, BonusType::None);
    }
    doc.TryGetCell(row, "Name", parsed.name);
    doc.TryGetCell(row, "Magnitude", parsed.baseMagnitude);
    doc.TryGetCell(row, "RequiredLevel", parsed.requiredLevel);
    allParsedHelperSkillInfos[parsed.skillID] = parsed;
  }
}

// Unlocking, the ascension grant and the removal all use this one key per skill, so a skill never
// counts twice: a later post takes the place of the earlier one.
std::string HelperModel::GetHelperSkillBonusString(int skillID) {
  return "HelperSkill." + std::to_string(skillID);
}

// An already unlocked skill counts as success but is not announced again, so TryBuyAllSkills does
// not stop on it.
bool HelperModel::PurchaseHelperSkill(int skillID) {
  HelperSkillInfo* skill = GetHelperSkillInfo(skillID);
  if (!skill) return false;
  if (skill->isUnlocked) {
    platform::LogError(kLog, "HelperSkillID <" + std::to_string(skillID) + "> already unlocked.");
    return true;
  }
  PlayerModel* player = PlayerModel::instance();
  // The price is zero, in line with GetUnlockCost, yet the call still goes through the wallet and
  // a refusal there keeps the skill locked.
  if (!player || !player->wallet().SpendGold(ZVDouble::Zero)) return false;
  ApplyHelperSkill(skill);
  // Announced after the skill is applied, so that listeners find isUnlocked set and the bonus
  // posted.
  HelperSkillUpdatedDelegate.Invoke(skill);
  return true;
}

// Returns true when at least one skill was bought, even if the pass stopped early. The first
// buyable skill needs no discovery; without force, the first undiscovered one after it ends the
// pass instead of being skipped. With A, B and C buyable and only C discovered, A is bought, B
// stops the loop and C stays locked.
bool HelperModel::TryBuyAllSkills(HelperInfo* info, bool force) {
  if (!info) return false;
  std::vector<HelperSkillInfo*> list = info->GetListOfBuyableSkills();
  if (list.empty()) return false;
  bool any = false;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0 && !force && !HasDiscoveredHelperSkill(list[i]->skillID)) return any;
    if (!PurchaseHelperSkill(list[i]->skillID)) return any;
    any = true;
  }
  return true;
}

bool HelperModel::HasDiscoveredHelperSkill(int skillID) const {
  PlayerModel* player = PlayerModel::instance();
  if (player && player->GetMaxStageReached() >= ServerVarsModel::discoveredAllHelperSkillsStage) {
    return true;
  }
  return allDiscoveredHelperSkills.count(skillID) > 0;
}

void HelperModel::ApplyHelperSkill(HelperSkillInfo* skill) {
  if (!skill) return;
  auto it = allHelperInfos.find(skill->owner);
  if (it == allHelperInfos.end()) return;
  ApplyHelperSkill(skill, it->second.get());
}

// May be repeated on an unlocked skill: the set insert changes nothing and the bonus is reposted
// at the owner's current ascension. Both refresh methods rely on this.
void HelperModel::ApplyHelperSkill(HelperSkillInfo* skill, HelperInfo* owner) {
  if (!skill || !owner) return;
  skill->isUnlocked = true;
  allDiscoveredHelperSkills.insert(skill->skillID);
  Post(skill->bonusType, skill->GetSkillMagnitude(owner->ascensionLevel),
       GetHelperSkillBonusString(skill->skillID));
  UpdateHelperSkillBoost(skill, owner->ascensionLevel);
}

void HelperModel::UpdateHelperSkillBoost(HelperSkillInfo* skill, int ascension) {
  if (!skill || !allHelperInfos.count(skill->owner)) return;
  ApplyUnlockedHelperBonuses(skill, IsAdditive(skill->bonusType), ascension > 0,
                             skill->GetSkillMagnitude(ascension));
}

// Records what each skill adds to the boost of its bonus type. An additive skill stores its
// magnitude, to be summed; any other stores 1.0, so that the sum is a count of skills, used as an
// exponent.
void HelperModel::ApplyUnlockedHelperBonuses(HelperSkillInfo* skill, bool isAdditive,
                                             bool isAscended, double magnitude) {
  const double v = isAdditive ? magnitude : 1.0;
  auto& perType = unlockedHelperBonuses[skill->bonusType];
  auto it = perType.find(skill->skillID);
  if (it == perType.end()) {
    perType[skill->skillID] = v;
  } else if (isAdditive) {
    it->second = magnitude;
  } else if (!isAscended) {
    it->second = 1.0;
  }
  if (GameFacts::Get().isTalentUnlocked("HelperBoost")) ApplyHelperSkillBoost(skill->bonusType);
}

// Grants the locked skills' bonuses without unlocking them: isUnlocked stays false, so each can
// still be bought, and the purchase then replaces the value posted here under the same ID.
void HelperModel::AddUnappliedRegularSkillBonuses(HelperID id, int ascension) {
  if (ascension < 0) return;
  auto it = allHelperInfos.find(id);
  if (it == allHelperInfos.end()) return;
  const auto& skills = it->second->helperSkills;
  for (size_t i = 0; i < skills.size(); ++i) {
    HelperSkillInfo* skill = skills[i];
    if (!skill) {
      platform::LogError(kLog, std::string(EnumName(id)) + " does not contains helperSkills[" +
                                   std::to_string(i) + "]");
      continue;
    }
    if (skill->isUnlocked) continue;
    Post(skill->bonusType, skill->GetSkillMagnitude(ascension), GetHelperSkillBonusString(skill->skillID));
    UpdateHelperSkillBoost(skill, ascension);
    if (GameFacts::Get().isTalentUnlocked("HelperBoost")) ApplyHelperSkillBoost(skill->bonusType);
  }
}

double HelperModel::GetUnlockedHelperBonusesMagnitude(BonusType type) const {
  auto it = unlockedHelperBonuses.find(type);
  if (it == unlockedHelperBonuses.end()) return 0;
  double sum = 0;
  for (const auto& [id, value] : it->second) sum += value;
  return sum;
}

ZVDouble HelperModel::GetHelperUnlockSkillBonus(BonusType type) const {
  return GetBonus(IsAdditive(type) ? BonusType::HelperAdditiveSkillBoost
                                   : BonusType::HelperMultiplicativeSkillBoost);
}

// Posts one entry per bonus type, recomputed from the whole sum each time. Multiplicative: a boost
// of 1.1 and three skills give 1.1^3 = 1.331. Additive: a boost of 1.1 and magnitudes 0.05 and
// 0.10 give (1.1 - 1) * 0.15 = 0.015.
void HelperModel::ApplyHelperSkillBoost(BonusType type) {
  ZVDouble g = GetHelperUnlockSkillBonus(type);
  if (!(g > ZVDouble::Zero)) return;
  double s = GetUnlockedHelperBonusesMagnitude(type);
  ZVDouble value = IsAdditive(type) ? (g - ZVDouble::One) * ZVDouble(s) : ZVDouble::Pow(g, s);
  if (BonusModel* bonuses = BonusModel::instance()) {
    bonuses->ModifyBonus(type, value, helperBoostPrefix + std::string(EnumName(type)), true);
  }
}

void HelperModel::UpdateAllHelperSkillBoosts() {
  // ApplyHelperSkillBoost only reads unlockedHelperBonuses; inserting there would disturb this
  // loop.
  for (const auto& [type, skills] : unlockedHelperBonuses) ApplyHelperSkillBoost(type);
}

void HelperModel::RemoveAllHelperSkillBonuses() {
  BonusModel* bonuses = BonusModel::instance();
  if (bonuses) {
    for (const auto& [id, skill] : allHelperSkillInfos) {
      bonuses->RemoveBonus(GetHelperSkillBonusString(id), true);
    }
    // The boost ids are derived from the keys of this map, so it may be cleared only after the
    // loop. The isUnlocked flags are left alone, which lets RefreshAllHelperSkills post everything
    // again.
    for (const auto& [type, skills] : unlockedHelperBonuses) {
      bonuses->RemoveBonus(helperBoostPrefix + std::string(EnumName(type)), true);
    }
  }
  unlockedHelperBonuses.clear();
}

void HelperModel::RefreshAllHelperSkills() {
  for (auto& [id, skill] : allHelperSkillInfos) {
    auto owner = allHelperInfos.find(skill->owner);
    if (owner == allHelperInfos.end()) {
      platform::LogError(kLog, "allHelperInfos doesn't contain HelperID " +
                                   std::string(EnumName(skill->owner)) + " for skill " + std::to_string(id));
      continue;
    }
    if (skill->isUnlocked) {
      ApplyHelperSkill(skill.get(), owner->second.get());
    } else if (owner->second->ascensionLevel >= 1) {
      // A locked skill has not been bought in the current cycle, so it is worth what the finished
      // one gave: at ascension 2 it posts the magnitude of ascension 1. The call covers all locked
      // skills of the hero, and repeating it for the next one just posts the same values.
      AddUnappliedRegularSkillBonuses(skill->owner, owner->second->ascensionLevel - 1);
      HelperAscendChangedDelegate.Invoke(owner->second.get());
    }
  }
}

void HelperModel::RefreshUnlockedHelperSkills(HelperID id) {
  auto it = allHelperInfos.find(id);
  if (it == allHelperInfos.end()) return;
  for (HelperSkillInfo* skill : it->second->GetUnlockedSkills()) ApplyHelperSkill(skill, it->second.get());
}
