#include "localserver/core/StageBound.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>

#include "platform/core/Log.h"

int64_t StageBound::ActiveLimit(int64_t from, double seconds, int64_t best) const {
  return StageProgressBound::FastestStage(battle, from, std::max(0.0, seconds) * margin, best);
}

double StageBound::ReachedAt(int64_t before, double beforeAt, int64_t stage, double now,
                             int64_t best) const {
  if (!(margin > 0)) return now;
  const double earliest = beforeAt + StageProgressBound::FastestSeconds(battle, before, stage, best) / margin;
  return std::min(now, std::max({now - std::max(0.0, lateReportSeconds), earliest, beforeAt}));
}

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

int StageBound::SplashSkip(const std::function<bool(const std::string&)>& holds) const {
  const std::shared_ptr<const SplashSources> sources = splashSources ? splashSources() : nullptr;
  if (!sources || sources->empty()) return 0;
  std::map<std::string, double> added, factors;
  for (const SplashSource& source : *sources) {
    if (!holds(source.talent)) continue;
    if (source.type.ends_with("Mult")) {
      factors.try_emplace(source.type, 1.0).first->second *= source.amount;
    } else {
      added[source.type] += source.amount;
    }
  }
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
  const double attacks[] = {
      pet,
      pet * factor("DualPetStageSkipMult"),
      pet + sum("DualPetStageSkip"),
      (base + sum("BurstSkillStageSkip")) * factor("BurstSkillStageSkipMult"),
      (base + sum("ShadowCloneStageSkip")) * factor("ShadowCloneStageSkipMult"),
      base + sum("ClanShipStageSkip") + sum("ThunderVolleyStageSkip"),
      base + sum("UltraDaggerStageSkip"),
      base + sum("GoldGunStageSkip"),
      base + sum("GoldenMissileStageSkip"),
      base + sum("TwilightFairyStageSkip"),
  };
  double most = 0;
  for (double skip : attacks) {
    if (std::isfinite(skip)) most = std::max(most, skip);
  }
  return static_cast<int>(std::min(most, 1e6));
}

int64_t StageBound::RunLimit(int64_t accepted, double sinceAccepted, int64_t startStage,
                             double sinceStart, int64_t best) const {
  return std::max(ActiveLimit(accepted, sinceAccepted, best), ActiveLimit(startStage, sinceStart, best));
}

int64_t StageBound::Limit(int64_t accepted, double seconds, int64_t highestPrestigeStage,
                          int64_t startStage) const {
  seconds = std::max(0.0, seconds);
  int64_t from = accepted;
  if (seconds >= offlineAfterSeconds) {
    const double cap = std::floor(
        offlineFraction * static_cast<double>(highestPrestigeStage - startStage) + startStage);
    from = std::max(from, static_cast<int64_t>(std::clamp(cap, 1.0, 2e9)));
  }
  return ActiveLimit(from, seconds, highestPrestigeStage);
}

bool ParseInvariantTime(const std::string& text, double& unixSeconds) {
  std::tm when{};
  char tail = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &when.tm_mon, &when.tm_mday, &when.tm_year,
                  &when.tm_hour, &when.tm_min, &when.tm_sec, &tail) != 6) {
    return false;
  }
  when.tm_mon -= 1;
  when.tm_year -= 1900;
  unixSeconds = static_cast<double>(timegm(&when));
  return true;
}
