#include "formulas/StageProgressBound.h"

#include <algorithm>
#include <cmath>

namespace StageProgressBound {

int WaveSize(int64_t stage, int base, int increase, int stageDelta) {
  // Single precision as the curve was tuned; halves round to even.
  const int64_t denominator = stage + stageDelta;
  if (denominator == 0) return std::max(1, base);
  const float v = static_cast<float>(stage) * static_cast<float>(increase) /
                      static_cast<float>(denominator) +
                  static_cast<float>(base);
  return static_cast<int>(std::clamp(std::nearbyint(v), -2e9f, 2e9f));
}

int64_t SkipBossStages(const Rules& rules, int64_t stage, int64_t best) {
  const double share = std::isfinite(rules.skipBossShare) ? rules.skipBossShare : 0;
  const int64_t most = std::min<int64_t>(
      static_cast<int64_t>(std::clamp(share * static_cast<double>(best), 0.0, 2e9)), rules.skipBossStages);
  const double factor = std::isfinite(rules.skipBossFactor) ? std::max(0.0, rules.skipBossFactor) : 1;
  const int64_t skip = std::max<int64_t>(
      1, static_cast<int64_t>(std::clamp(static_cast<double>(most) * factor, 0.0, 2e9)));
  if (rules.skipBossPastBest) return skip;
  return std::max<int64_t>(1, std::min(skip, best - stage));
}

namespace {

// The monsters of the wave of `stage`, the player's fewer taken off: at least one.
int64_t Wave(const Rules& rules, int64_t stage) {
  const int64_t fewer = std::clamp<int64_t>(rules.fewerMonsters, 0, 2000000000);
  return std::max<int64_t>(
      1, WaveSize(stage, rules.waveBase, rules.waveIncrease, rules.waveStageDelta) - fewer);
}

// Whether the boss of `stage` may be a stage-skip boss that carries the battle further than a
// boss: below the best stage, or past it when the boss may come there.
bool SkipBossOn(const Rules& rules, int64_t stage, int64_t best) {
  return stage < best || (rules.skipBossPastBest && SkipBossStages(rules, stage, best) > 1);
}

}  // namespace

int64_t KillsPerWave(const Rules& rules, int64_t wave) {
  const int64_t along = std::clamp<int64_t>(rules.gorakSkip, 0, 2000000000);
  if (along == 0) return wave;
  const int64_t left = std::max<int64_t>(0, wave - along);
  return (left + along) / (along + 1);
}

int64_t StagesPerBoss(const Rules& rules, int64_t stage, int64_t best) {
  const int64_t own = SkipBossOn(rules, stage, best) ? SkipBossStages(rules, stage, best) : 1;
  return own + std::clamp<int64_t>(rules.splashSkip, 0, 2000000000);
}

int64_t FastestStage(const Rules& rules, int64_t from, double seconds, int64_t best) {
  const int64_t top = std::max<int64_t>(1, rules.maxStage);
  int64_t stage = std::clamp<int64_t>(from, 1, top);
  if (!(seconds > 0) || stage >= top) return stage;
  const double kill = rules.killSeconds > 0 ? rules.killSeconds : 0.3;
  const double skipBoss = std::max(kill, std::isfinite(rules.skipBossSeconds) ? rules.skipBossSeconds : 0);
  auto wave = [&](int64_t s) { return Wave(rules, s); };
  auto kills = [&](int64_t s) { return static_cast<double>(KillsPerWave(rules, wave(s))); };
  // When even the slowest stage of the way up fits that often, the top is in reach; the curve
  // is monotonic, so its largest wave lies at one end.
  const double slowest = (std::max(wave(stage), wave(top)) + 1) * kill;
  if (seconds >= slowest * static_cast<double>(top - stage)) return top;
  double left = seconds;
  while (stage < top) {
    const bool skipping = SkipBossOn(rules, stage, best);
    const double cost = kills(stage) * kill + (skipping ? skipBoss : kill);
    if (cost > left) break;
    left -= cost;
    stage += StagesPerBoss(rules, stage, best);
  }
  return std::min(stage, top);
}

double FastestSeconds(const Rules& rules, int64_t from, int64_t to, int64_t best) {
  const int64_t top = std::max<int64_t>(1, rules.maxStage);
  int64_t stage = std::clamp<int64_t>(from, 1, top);
  to = std::min(to, top);
  const double kill = rules.killSeconds > 0 ? rules.killSeconds : 0.3;
  const double skipBoss = std::max(kill, std::isfinite(rules.skipBossSeconds) ? rules.skipBossSeconds : 0);
  double seconds = 0;
  while (stage < to) {
    const bool skipping = SkipBossOn(rules, stage, best);
    seconds += static_cast<double>(KillsPerWave(rules, Wave(rules, stage))) * kill + (skipping ? skipBoss : kill);
    stage += StagesPerBoss(rules, stage, best);
  }
  return seconds;
}

}  // namespace StageProgressBound
