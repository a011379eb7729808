/*
 * Estimates how far a player can have come in a given time, and when a stage can have been reached
 * at the earliest. CountHeldSkips turns held talents and account totals into fields of `battle`,
 * which the limit methods hand to StageProgressBound, so it has to run before them for those skips
 * to count. The tables come from optional callbacks; a missing callback or a null table counts as
 * no entries. Each table is held by a shared pointer while it is read.
 */
#include "localserver/core/StageBound.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>

#include "platform/core/Log.h"

// `margin` stretches the time: with 1.5, ten seconds are judged as fifteen. A negative time counts
// as zero.
int64_t StageBound::ActiveLimit(int64_t from, double seconds, int64_t best) const {
  return StageProgressBound::FastestStage(battle, from, std::max(0.0, seconds) * margin, best);
}

double StageBound::ReachedAt(int64_t before, double beforeAt, int64_t stage, double now,
                             int64_t best) const {
  // Written as a negation so that a NaN margin ends here too; the division below needs a positive
  // one.
  if (!(margin > 0)) return now;
  const double earliest = beforeAt + StageProgressBound::FastestSeconds(battle, before, stage, best) / margin;
  // Takes the latest of three moments, but never one after `now`. With now 1000, a late-report
  // allowance of 60, beforeAt 900 and 80 seconds needed at margin 1, these are 940, 980 and 900,
  // so the result is 980. If 200 seconds were needed, the result would be 1000.
  return std::min(now, std::max({now - std::max(0.0, lateReportSeconds), earliest, beforeAt}));
}

// Held overrides add up and replace the default fraction: 0.2 and 0.3 give 0.5, whatever
// `offlineFraction` is. A negative sum gives 0.
double StageBound::OfflineFraction(const std::function<bool(const std::string&)>& holds) const {
  const std::shared_ptr<const OfflineOverrides> overrides =
      offlineOverrides ? offlineOverrides() : nullptr;
  if (!overrides) return offlineFraction;
  double total = 0;
  bool held = false;
  for (const auto& [talent, amount] : *overrides) {
    if (!holds(talent)) continue;
    held = true;
    total += amount;
  }
  // The type adds from 0: a total of 0 is no override, as on the device.
  return held && total != 0 ? std::max(0.0, total) : offlineFraction;
}

std::map<std::string, double> StageBound::PassiveSkips(
    const std::function<bool(const std::string&)>& holds, const AccountTotals& totals) const {
  std::map<std::string, double> posted;
  const std::shared_ptr<const PassiveSkills> skills = passiveSkills ? passiveSkills() : nullptr;
  if (!skills || skills->empty()) return posted;
  // The held cost reduction multiplies every threshold, in single precision as on the device.
  float reduction = 1;
  const std::shared_ptr<const SplashSources> sources = splashSources ? splashSources() : nullptr;
  for (const SplashSource& source : sources ? *sources : SplashSources{}) {
    if (source.type == "PassiveSkillCostReduction" && holds(source.talent)) {
      reduction *= static_cast<float>(source.amount);
    }
  }
  // Counts the thresholds met in order and stops at the first one missed. A reduction of 0.5 turns
  // a threshold of 15 into ceil(7.5) = 8. With `ownLevelsCount` 1 each level gained helps to pay
  // the next: a total of 5 passes thresholds 5 and 6, where 0 would stop after the first.
  auto level = [&](const PassiveSkill& skill, int64_t total, int64_t ownLevelsCount) {
    int at = 0;
    // The table may be shorter than `maxLevel`; the smaller of the two keeps the index inside it.
    const int top = std::min<int>(skill.maxLevel, static_cast<int>(skill.thresholds.size()));
    while (at < top) {
      const float threshold =
          std::ceil(reduction * static_cast<float>(skill.thresholds[static_cast<size_t>(at)]));
      if (static_cast<float>(total + ownLevelsCount * at) < threshold) break;
      ++at;
    }
    return at;
  };
  auto total = [&](const std::string& type) {
    const auto at = totals.find(type);
    return at == totals.end() ? int64_t{0} : std::max<int64_t>(0, at->second);
  };
  // The skill paid by the sum of all levels counts its own levels too, so it comes last.
  int64_t levels = 0;
  std::vector<std::pair<const PassiveSkill*, int>> reached;
  for (const PassiveSkill& skill : *skills) {
    if (skill.upgradeType == "TotalPassiveLevels") continue;
    const int at = level(skill, total(skill.upgradeType), 0);
    levels += at;
    reached.emplace_back(&skill, at);
  }
  for (const PassiveSkill& skill : *skills) {
    if (skill.upgradeType == "TotalPassiveLevels") reached.emplace_back(&skill, level(skill, levels, 1));
  }
  for (const auto& [skill, at] : reached) {
    if (at <= 0 || skill->amounts.empty()) continue;
    // Indexed by level, with entry 0 for level 0. A level past the end uses the last entry: level
    // 5 of a four-entry table reads index 3.
    const double amount = skill->amounts[std::min<size_t>(static_cast<size_t>(at), skill->amounts.size() - 1)];
    if (amount > 0) posted[skill->type] += amount;
  }
  return posted;
}

int StageBound::SplashSkip(const std::function<bool(const std::string&)>& holds,
                           const AccountTotals* totals) const {
  const std::shared_ptr<const SplashSources> sources = splashSources ? splashSources() : nullptr;
  std::map<std::string, double> added, factors;
  for (const SplashSource& source : sources ? *sources : SplashSources{}) {
    if (!holds(source.talent)) continue;
    if (source.type.ends_with("Mult")) {
      // A new factor starts at 1, so the first amount is kept as it is and later ones multiply it.
      factors.try_emplace(source.type, 1.0).first->second *= source.amount;
    } else {
      added[source.type] += source.amount;
    }
  }
  if (totals) {
    for (const auto& [type, amount] : PassiveSkips(holds, *totals)) added[type] += amount;
  }
  if (added.empty()) return 0;
  auto sum = [&](const char* type) {
    const auto at = added.find(type);
    return at == added.end() ? 0.0 : at->second;
  };
  auto factor = [&](const char* type) {
    const auto at = factors.find(type);
    return at == factors.end() ? 1.0 : at->second;
  };
  const double base = sum("StageSkip");
  const double pet = base + sum("PetAttackStageSkip") + sum("PetQTEStageSkip");
  // A dagger passes at most the targets a storm sets out, one more than the daggers held; the
  // storm's last dagger multiplies its skip by the daggers.
  const double daggers = std::trunc(std::clamp(sum("UltraDaggerCount"), 0.0, 1e6));
  const double dagger = base + sum("UltraDaggerStageSkip");
  const double combo = sum("UltraDaggerTargetComboStageSkip");
  // With a cyclone factor of 0.5 and 4 daggers this is 0.5 * 4 + 1 = 3.
  const float cyclone = static_cast<float>(daggerCycloneFactor) * static_cast<float>(daggers) + 1.0f;
  // The entries compete and are not added together. With a dagger skip of 2, a combo of 1, 4
  // daggers and a cyclone of 3, the two dagger entries give 2 + 5 = 7 and 2 * 3 + 5 = 11.
  const double attacks[] = {
      pet,
      pet * factor("DualPetStageSkipMult"),
      pet + sum("DualPetStageSkip"),
      (base + sum("BurstSkillStageSkip")) * factor("BurstSkillStageSkipMult"),
      (base + sum("ShadowCloneStageSkip")) * factor("ShadowCloneStageSkipMult"),
      base + sum("ClanShipStageSkip") + sum("ThunderVolleyStageSkip"),
      dagger + (daggers + 1) * combo,
      dagger * static_cast<double>(cyclone) + (daggers + 1) * combo,
      base + sum("GoldGunStageSkip"),
      base + sum("GoldenMissileStageSkip"),
      base + sum("TwilightFairyStageSkip"),
  };
  double most = 0;
  for (double skip : attacks) {
    // An infinite or NaN product is passed over, and starting from 0 keeps negative skips from
    // winning.
    if (std::isfinite(skip)) most = std::max(most, skip);
  }
  // Capped before the cast so the value fits an int; the fraction is dropped, so 7.9 becomes 7.
  return static_cast<int>(std::min(most, 1e6));
}

// Adds the strongest single attack's skip to the shared base, then applies one common factor: base
// 2, pet 3, burst 1 and factor 1.5 give (2 + 3) * 1.5 = 7.5, returned as 7.
int StageBound::GorakSkip(const std::function<bool(const std::string&)>& holds) const {
  const std::shared_ptr<const SplashSources> sources = splashSources ? splashSources() : nullptr;
  std::map<std::string, double> added;
  double factor = 1;
  for (const SplashSource& source : sources ? *sources : SplashSources{}) {
    if (!source.type.ends_with("GorakSkip") && source.type != "GorakSkipMult") continue;
    if (!holds(source.talent)) continue;
    if (source.type == "GorakSkipMult") {
      factor *= source.amount;
    } else {
      added[source.type] += source.amount;
    }
  }
  if (added.empty()) return 0;
  // The lookup inserts 0 when only attack-specific skips are held, so the base is then 0.
  const double base = added["GorakSkip"];
  double most = base;
  for (const char* own : {"PetAttackGorakSkip", "BurstSkillGorakSkip", "ShadowCloneGorakSkip",
                          "ClanShipGorakSkip", "UltraDaggerGorakSkip", "GoldGunGorakSkip"}) {
    const auto at = added.find(own);
    if (at != added.end()) most = std::max(most, base + at->second);
  }
  const double along = most * factor;
  return std::isfinite(along) ? static_cast<int>(std::clamp(along, 0.0, 1e6)) : 0;
}

// Overwrites the skip fields of `battle` on each call, so nothing adds up between calls. Null
// totals leave the passive skills out. The result tells whether anything held speeds up progress.
bool StageBound::CountHeldSkips(const std::function<bool(const std::string&)>& holds,
                                const AccountTotals* totals) {
  battle.splashSkip = SplashSkip(holds, totals);
  battle.gorakSkip = GorakSkip(holds);
  // The stage-skip boss's carry and whether it comes past the best stage.
  const std::shared_ptr<const SplashSources> sources = splashSources ? splashSources() : nullptr;
  double factor = 1, pastBest = 0, fewer = 0;
  for (const SplashSource& source : sources ? *sources : SplashSources{}) {
    if (source.type == "StageSkipMonsterAmountMult" && holds(source.talent)) factor *= source.amount;
    if (source.type == "PortarAboveMSOverride" && holds(source.talent)) pastBest += source.amount;
    // A contract may run all the while.
    if (source.type == "AnyContractMonsterCount" && holds(source.talent)) fewer += std::trunc(source.amount);
  }
  battle.skipBossFactor = factor;
  battle.skipBossPastBest = pastBest >= 1;
  // Waves with fewer monsters: the passive skill's levels, and a contract's.
  if (totals) {
    const std::map<std::string, double> passives = PassiveSkips(holds, *totals);
    const auto less = passives.find("MonsterCountPerStage");
    if (less != passives.end()) fewer += std::trunc(less->second);
  }
  battle.fewerMonsters = static_cast<int>(std::clamp(fewer, 0.0, 1e6));
  return battle.splashSkip > 0 || battle.gorakSkip > 0 || factor > 1 || battle.skipBossPastBest ||
         battle.fewerMonsters > 0;
}

int64_t StageBound::RunLimit(int64_t accepted, double sinceAccepted, int64_t startStage,
                             double sinceStart, int64_t best) const {
  // Progress may be measured from the last accepted stage or from the start of the run; the more
  // generous limit holds.
  return std::max(ActiveLimit(accepted, sinceAccepted, best), ActiveLimit(startStage, sinceStart, best));
}

int64_t StageBound::Limit(int64_t accepted, double seconds, int64_t highestPrestigeStage,
                          int64_t startStage) const {
  seconds = std::max(0.0, seconds);
  int64_t from = accepted;
  // After a long enough gap the starting point may rise to a share of the way to the highest
  // stage: fraction 0.5, start 200 and highest 1000 give 600. An accepted stage beyond that stays.
  if (seconds >= offlineAfterSeconds) {
    const double cap = std::floor(
        offlineFraction * static_cast<double>(highestPrestigeStage - startStage) + startStage);
    // Clamped while still a double, so that the conversion stays in range.
    from = std::max(from, static_cast<int64_t>(std::clamp(cap, 1.0, 2e9)));
  }
  return ActiveLimit(from, seconds, highestPrestigeStage);
}

bool ParseInvariantTime(const std::string& text, double& unixSeconds) {
  std::tm when{};
  char tail = 0;
  // `tail` catches trailing text: a seventh conversion makes the count differ from 6 and the text
  // is refused. `unixSeconds` is left untouched then.
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &when.tm_mon, &when.tm_mday, &when.tm_year,
                  &when.tm_hour, &when.tm_min, &when.tm_sec, &tail) != 6) {
    return false;
  }
  // std::tm counts months from 0 and years from 1900, so 03/05/2024 is stored as month 2, year
  // 124. timegm reads the fields as UTC.
  when.tm_mon -= 1;
  when.tm_year -= 1900;
  unixSeconds = static_cast<double>(timegm(&when));
  return true;
}
