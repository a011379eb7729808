#pragma once
// How far a player can have come since the server last accepted a stage from them: the fastest
// the battle's rules let a stage advance while playing, over the time passed, and for an absence
// long enough to earn sneaks, the cap of the offline walk. The stages a client reports (the
// current-stage header, a prestige's or a collection's stage) are believed up to that bound and
// no further.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formulas/StageProgressBound.h"


struct StageBound {
  // The fastest active progress: every stage its wave of kills and its boss, no kill sooner than
  // the spawn protection, a stage-skip boss on every stage below the best one
  // (StageProgressBound).
  StageProgressBound::Rules battle;
  // "stageReportMargin": how much faster than that a report may still be believed.
  double margin = 1.5;
  // The offline walk: from `offlineAfterSeconds` of absence on it may reach its cap,
  // `offlineFraction` of the way from the run's start stage to the highest prestige stage.
  double offlineFraction = 0.994;
  double offlineAfterSeconds = 600;
  // The talents whose holding replaces `offlineFraction` by the sum of their amounts (a skill
  // tree row's fourth bonus "InactiveMaxStageOverride"), as the device's offline walk reads the
  // total: talent and amount, as the documents keep them. Looked up only for an absence long
  // enough for the walk: a bound is read for every request.
  using OfflineOverrides = std::vector<std::pair<std::string, double>>;
  std::function<std::shared_ptr<const OfflineOverrides>()> offlineOverrides;

  // The offline walk's cap for a player who holds the talents `holds` answers yes for.
  double OfflineFraction(const std::function<bool(const std::string&)>& holds) const;

  // The talents whose holding gives a splash attack its stage skip or a kill its gorak skip (a
  // skill tree row's fourth bonus of a skip type: "StageSkip", "GorakSkip", an attack's own, their
  // multipliers, the stage-skip boss's, a contract's fewer monsters; and the daggers a talent's
  // levels give at most,
  // "UltraDaggerCount", which size the daggers' skips): talent, type, amount.
  // Looked up only for a report past the bound without them.
  struct SplashSource {
    std::string talent, type;
    double amount = 0;
  };
  using SplashSources = std::vector<SplashSource>;
  std::function<std::shared_ptr<const SplashSources>()> splashSources;

  // The passive skills of a skip type (a row of "PassiveSkillInfo"): a level is taken once the
  // account total of its upgrade type reaches the level's threshold, each level its amount.
  struct PassiveSkill {
    std::string id, upgradeType, type;
    int maxLevel = 0;
    std::vector<int64_t> thresholds;
    std::vector<double> amounts;
  };
  using PassiveSkills = std::vector<PassiveSkill>;
  std::function<std::shared_ptr<const PassiveSkills>()> passiveSkills;
  // "daggerCycloneStageSkipMult": the storm's last dagger multiplies its skip by this a dagger.
  double daggerCycloneFactor = 0.4;
  // "petXpRequiredToLevel": a pet's level from the experience the server keeps.
  double petXpPerLevel = 100;

  // The account totals the passive levels are paid by, by upgrade type, as the server keeps
  // them; a type it does not name counts 0.
  using AccountTotals = std::map<std::string, int64_t>;

  // The amounts by bonus type the passive skills of a skip type post at the highest levels the
  // totals reach, their thresholds lowered by the held talents' cost reduction.
  std::map<std::string, double> PassiveSkips(const std::function<bool(const std::string&)>& holds,
                                             const AccountTotals& totals) const;

  // The largest stage skip an attack gets from the talents `holds` answers yes for and the
  // passive skills the totals reach (none without them), as the device's battle adds them: the
  // base skip and the attack's own, times the attack's factor.
  int SplashSkip(const std::function<bool(const std::string&)>& holds,
                 const AccountTotals* totals = nullptr) const;
  // The most monsters of its wave a kill takes along, from the talents `holds` answers yes for:
  // the base and the attack's own, times the factor of them all.
  int GorakSkip(const std::function<bool(const std::string&)>& holds) const;
  // Sets the battle's splash and gorak skips, the stage-skip boss's carry and the monsters fewer
  // in a wave to what the held talents and the passive skills the totals reach give; true when
  // any goes beyond none.
  bool CountHeldSkips(const std::function<bool(const std::string&)>& holds,
                      const AccountTotals* totals);

  // How long after reaching a stage a report of it may come: the device names its stage on
  // every request, and a quiet minute passes between some.
  double lateReportSeconds = 30;

  // The highest stage a report may be believed at, `seconds` after `accepted` was accepted.
  int64_t Limit(int64_t accepted, double seconds, int64_t highestPrestigeStage,
                int64_t startStage) const;
  // The highest stage a play of `seconds` from `from` may be believed at, widened by the
  // margin, stage-skip bosses counted below `best` (no offline walk).
  int64_t ActiveLimit(int64_t from, double seconds, int64_t best) const;
  // When `stage`, believed `now` over `before` (believed since `beforeAt`), may have been
  // reached: up to `lateReportSeconds` before the report, never sooner than play reaches it from
  // `before`. The next report's bound runs from there, so a stage reported late is not charged
  // the wait for the report (the next one, a wave-clearing attack later, was refused).
  double ReachedAt(int64_t before, double beforeAt, int64_t stage, double now, int64_t best) const;
  // The highest stage a run's report may be believed at: what play reaches from the stage last
  // accepted since it was, or from the run's start stage since the run began, whichever is
  // higher. A stage is accepted only when reported, some time after it was reached, and an
  // attack that clears a whole wave (a burst skill, a pet's burst, the clan ship) takes the next
  // stage at once; counted from the acceptance alone, such a stage soon after a late report was
  // refused though play reached it.
  int64_t RunLimit(int64_t accepted, double sinceAccepted, int64_t startStage, double sinceStart,
                   int64_t best) const;
};

// Unix seconds of the invariant "MM/dd/yyyy HH:mm:ss" text the server writes; none when it does
// not read.
bool ParseInvariantTime(const std::string& text, double& unixSeconds);
