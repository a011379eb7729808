#pragma once
// How far the battle can have gone in a time: every stage is a wave of kills and then its boss,
// and no monster dies sooner after its spawn than its protection allows. Below the player's best
// stage a boss may be a stage-skip boss, which carries the battle over several stages. The game
// counts its waves with the same wave size, and the server believes a reported stage (the run's,
// a tournament's, a challenge's) only up to what this allows since the last one it accepted.
#include <cstdint>

namespace StageProgressBound {

// The rules as the server variables set them (their defaults here).
struct Rules {
  int waveBase = 8;             // "monsterCountBase"
  int waveIncrease = 148;       // "monsterCountInc"
  int waveStageDelta = 32000;   // "monsterCountStageDelta"
  double killSeconds = 0.3;     // "spawnInvulnerabilityDuration": the least time a kill takes
  double skipBossSeconds = 1;   // "specialMonsterInvulnerableSecs": a stage-skip boss's protection
  int skipBossStages = 50;      // "stageSkipMonsterMaxStageSkipAmount"
  double skipBossShare = 0.05;  // "stageSkipMonsterMaxStagePercent" of the best stage
  // The factor of the stages a stage-skip boss carries (the held "StageSkipMonsterAmountMult"),
  // and whether stage-skip bosses come past the best stage too, carrying their whole skip (a
  // held "PortarAboveMSOverride").
  double skipBossFactor = 1;
  bool skipBossPastBest = false;
  int64_t maxStage = 1000000;   // "maxStage"
  // The stages a splash attack that fells a boss carries the battle over besides the boss's
  // own (the largest the player's skip bonuses give an attack): every boss may fall so.
  int splashSkip = 0;
  // The monsters of its wave a kill takes along besides itself (the largest the player's skip
  // bonuses give an attack): a wave takes that many fewer kills.
  int gorakSkip = 0;
  // The monsters fewer than the curve's in every wave (the player's wave bonuses), at least one
  // left.
  int fewerMonsters = 0;
};

// The kills a wave of `wave` monsters takes when every kill takes the gorak skip along, the
// first ones perhaps taken by the blow that felled the boss before: never below 0.
int64_t KillsPerWave(const Rules& rules, int64_t wave);

// The monsters a stage spawns before its boss, before bonuses: base + increase x stage /
// (stage + delta), in single precision, halves to even.
int WaveSize(int64_t stage, int base, int increase, int stageDelta);

// The stages a stage-skip boss on `stage` carries the battle over when the best stage is `best`
// (at least 1; up to the best stage, never past it unless the boss may come past it).
int64_t SkipBossStages(const Rules& rules, int64_t stage, int64_t best);

// The stages the battle moves on from `stage` once its boss falls: the stage-skip boss's carry
// below `best`, else one, and the splash skip on top.
int64_t StagesPerBoss(const Rules& rules, int64_t stage, int64_t best);

// The highest stage the battle can stand on `seconds` after it stood on `from`: whole stages
// only, each its wave's kills and its boss, a stage-skip boss on every stage below `best`, a
// splash skip after every boss. Never
// below `from` nor above the highest stage; a time that is not a positive number counts as none.
int64_t FastestStage(const Rules& rules, int64_t from, double seconds, int64_t best);

// The least seconds the battle takes from standing on `from` to standing on `to` or past it, by
// the same waves, bosses and stage-skip bosses; 0 when `to` is not above `from`. The inverse of
// FastestStage: FastestStage(from, FastestSeconds(from, to)) reaches `to`.
double FastestSeconds(const Rules& rules, int64_t from, int64_t to, int64_t best);

}  // namespace StageProgressBound
