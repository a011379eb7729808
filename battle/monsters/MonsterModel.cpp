/*
 * Keeps the record of the monster being fought and computes its health, its gold and the scaling
 * row in force for the stage. NewMonster runs the formulas for the current stage and fills
 * currentMonster; DealDamage then lowers the health in it, and the getters answer from it. The
 * formulas multiply a stage curve by class factors and by bonus totals read from BonusModel.
 * ParseGorakScalingInfo has to run before a row can apply: it loads the rows and follows stage
 * changes. The active row acts through its posted bonuses, its variance and its theme multipliers.
 */
#include "battle/monsters/MonsterModel.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "battle/monsters/MonsterModelHooks.h"
#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/ZVToolCollections.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "player/model/PlayerHooks.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"

namespace {

constexpr std::string_view kLog = "monsters";

// The built-in theme multipliers, for a server list that came down empty.
const std::vector<float>& BuiltInThemeSequence() {
  // Static because callers receive a reference to it. It must not be empty, since
  // GetMonsterHPMultiplier takes a remainder by the list's size.
  static const std::vector<float> sequence{2.0f, 3.0f, 4.0f, 5.0f, 8.0f};
  return sequence;
}

MonsterModelHooks& Hooks() {
  return MonsterModelHooks::Get();
}

// Lists the types whose neutral value is 0, because they are read as a chance, an added share or a
// switch. A new type read that way belongs here too: otherwise, without BonusModel, its total
// would be 1, and a chance of 1 is a sure hit.
bool IsAdditiveReadHere(BonusType type) {
  switch (type) {
    case BonusType::MonsterHP:
    case BonusType::MultiMonstersGold:
    case BonusType::PortarAboveMSOverride:
    case BonusType::ChestChance:
    case BonusType::Goldx10Chance:
    case BonusType::ChestGoldx10Chance:
    case BonusType::BossGoldx10Chance:
    case BonusType::AllGoldx1000Chance:
    case BonusType::BossGoldx1000Chance:
    case BonusType::ChestGoldx1000Chance: return true;
    default: return false;
  }
}

// The bonus total; without the bonus engine, the neutral value of the way it is read here.
ZVDouble Total(BonusType type) {
  if (const BonusModel* bonuses = BonusModel::instance()) return bonuses->GetBonus(type);
  return IsAdditiveReadHere(type) ? ZVDouble::Zero : ZVDouble::One;
}

float Average10x(BonusType chance) {
  // The fallback of 1 leaves the products that use this average unchanged.
  if (const BonusModel* bonuses = BonusModel::instance()) return bonuses->GetAverage10xGold(chance);
  return 1.0f;
}

ZVDouble RadeduvozeMultiplier() {
  if (const BonusModel* bonuses = BonusModel::instance()) return bonuses->GetRadeduvozeMultiplier();
  return ZVDouble(ServerVarsModel::treasureGold);
}

// A row without a type for a bonus contributes nothing under that identifier.
void Post(BonusModel& bonuses, const BonusModifier& modifier, std::string_view identifier) {
  // Removing, rather than skipping, clears whatever an earlier row left under the same identifier.
  if (modifier.type == BonusType::None) {
    bonuses.RemoveBonus(identifier, true);
  } else {
    bonuses.ModifyBonus(modifier, identifier, true);
  }
}

float Uniform01() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(ZVTool::SharedRandom());
}

}  // namespace

// The connected callbacks capture this and are cut in OnDestroy. The stage-change connection is
// not made here but in ParseGorakScalingInfo, once there are enough rows to follow.
MonsterModel::MonsterModel() {
  // While a raid fight exists, DealDamage returns the monster untouched.
  raidConnection_ = Hooks().connectRaidFightExists([this](bool exists) { canBeDamaged = !exists; });
  saveLoadedConnection_ =
      LoadChain::Join(LoadStep::SaveFileLoaded, [this] { ParseGorakScalingInfo(); });
  registeredConnection_ =
      GameEvents::AccountRegistered().Connect([this] { ParseGorakScalingInfo(); });
  // The monsters' drops are gold sources the player model weighs.
  goldSourceFills_.push_back(FillSlot(&PlayerHooks::treasureGoldDrop, [](int stage, int count) {
    // The instance is looked up at call time instead of being captured, so the slot can still be
    // called when no model exists. Variance is off, which keeps the answer free of the random
    // spread.
    MonsterModel* m = instance();
    return m ? m->GetMonsterGoldDrop(stage, MonsterClass::Radeduvoze, count, false) : ZVDouble();
  }));
  goldSourceFills_.push_back(FillSlot(&PlayerHooks::bossGoldDrop, [](int stage) {
    MonsterModel* m = instance();
    return m ? m->GetMonsterGoldDrop(stage, MonsterClass::Boss, 1, false) : ZVDouble();
  }));
}

MonsterModel::~MonsterModel() = default;

// Three of these connections come from the constructor and the fourth from ParseGorakScalingInfo.
// Their callbacks hold a raw this, so a connection added to the class needs its line here as well.
void MonsterModel::OnDestroy() {
  raidConnection_.Disconnect();
  saveLoadedConnection_.Disconnect();
  registeredConnection_.Disconnect();
  stageChangedConnection_.Disconnect();
}

// ---- the record ----

ZVDouble MonsterModel::GetMonsterCurrentHP() const {
  // Zero stands for both no monster and a dead one; a caller that must tell them apart needs
  // another getter, such as GetCurrentMonsterClass.
  return currentMonster ? currentMonster->currentHP : ZVDouble::Zero;
}

ZVDouble MonsterModel::GetMonsterTotalHP() const {
  return currentMonster ? currentMonster->originalHP : ZVDouble::Zero;
}

MonsterClass MonsterModel::GetCurrentMonsterClass() const {
  return currentMonster ? currentMonster->monsterClass : MonsterClass::None;
}

const std::vector<LWFSprite*>* MonsterModel::GetMonsterLWFSprite() const {
  // Points into the record itself, so the next NewMonster changes the contents behind a pointer
  // that was kept.
  return currentMonster ? &currentMonster->lwfSpriteList : nullptr;
}

int MonsterModel::GetMonsterID() const {
  if (!currentMonster) {
    platform::LogError(kLog, "GetMonsterID without a monster");
    return 0;
  }
  return currentMonster->ID;
}

ZVDouble MonsterModel::GetMonsterCurrentGold() const {
  if (!currentMonster) {
    platform::LogError(kLog, "GetMonsterCurrentGold without a monster");
    return ZVDouble::Zero;
  }
  return currentMonster->goldDrop;
}

// The value for a single Normal monster on the same stage, without the class and family factors
// that goldDrop carries.
ZVDouble MonsterModel::GetMonsterBaseGold() const {
  if (!currentMonster) {
    platform::LogError(kLog, "GetMonsterBaseGold without a monster");
    return ZVDouble::Zero;
  }
  return currentMonster->baseGoldDrop;
}

DateTime MonsterModel::GetCurrentMonsterSpawnTime() const {
  return currentMonster ? currentMonster->spawnTime : DateTime::MinValue;
}

std::string MonsterModel::GetMonsterCurrentName() const {
  // An empty name has two causes: no monster, or a type and ID for which there is no text id.
  if (!currentMonster) return {};
  std::string id = MonsterNameTextId(currentMonster->monsterType, currentMonster->ID);
  return id.empty() ? std::string() : LocalizationModel::GetLocalizedString(id);
}

bool MonsterModel::IsBoss() const {
  return currentMonster && IsBossClass(currentMonster->monsterClass);
}

ZVDouble MonsterModel::GetDoomDamage() const {
  // Based on the full health, so the result does not shrink as the monster is worn down. Without a
  // monster it is zero.
  return GetMonsterTotalHP() * ZVDouble(ServerVarsModel::doomMultiplier);
}

// ---- formulas ----

ZVDouble MonsterModel::GetMonsterBase(int stageNum, int levelOff, const ZVDouble& mult,
                                      const ZVDouble& base1, const ZVDouble& base2, double expo1,
                                      double expo2) {
  // The curve has two phases. Up to levelOff the value grows by base1 per stage; beyond it the
  // base1 part stays fixed and base2 takes over. With levelOff 100, stage 150 gives mult *
  // base1^100 * base2^(expo1 * 50^expo2). expo2 must be above 0 for the second phase to be neutral
  // below levelOff, because pow(0, 0) is 1.
  double above = static_cast<double>(std::max(stageNum - levelOff, 0));
  double exponent = expo1 * std::pow(above, expo2);
  return mult * ZVDouble::Pow(base1, static_cast<double>(std::min(stageNum, levelOff))) *
         ZVDouble::Pow(base2, exponent);
}

ZVDouble MonsterModel::GetMonsterBaseHP(int stageNum) const {
  double honour = Hooks().tournamentHonour();
  // Honour makes monsters tougher or weaker by moving the stage fed to the curve. Stage 100 with
  // honour 2 and an offset of 0.25 gives 100.5, which is computed as stage 100.
  double effective = static_cast<double>(stageNum) + honour * ServerVarsModel::honourStageOffset;
  // The stage is whole; an honour with a fraction rounds down, and the sum stays an int.
  int stage = static_cast<int>(std::clamp(std::floor(effective), -2147483648.0, 2147483647.0));
  ZVDouble h =
      GetMonsterBase(stage, ServerVarsModel::monsterHPLevelOff, ServerVarsModel::monsterHPMult,
                     ServerVarsModel::monsterHPBase1, ServerVarsModel::monsterHPBase2,
                     ServerVarsModel::monsterHPExpo1, ServerVarsModel::monsterHPExpo2);
  // The MonsterHP total is a reduction: 0.2 leaves 80 percent of the health. It has to stay below
  // 1 for the health to stay positive.
  h = h * (ZVDouble::One - Total(BonusType::MonsterHP));
  if (!Hooks().isChallengeMode()) h = h * Total(BonusType::MonsterHPScaling);
  return h;
}

ZVDouble MonsterModel::GetMonsterBaseGold(int stageNum) const {
  // Uses the plain stage, without honour or bonuses; the gold bonuses come in later, in
  // GetMonsterGoldDrop.
  return GetMonsterBase(stageNum, ServerVarsModel::monsterGoldLevelOff,
                        ServerVarsModel::monsterGoldMult, ServerVarsModel::monsterGoldBase1,
                        ServerVarsModel::monsterGoldBase2, ServerVarsModel::monsterGoldExpo1,
                        ServerVarsModel::monsterGoldExpo2);
}

// A true result also guarantees that GetCurrentScalingInfo is not null, and the callers
// dereference it on that basis.
bool MonsterModel::RowOverridesApply() const {
  return GetCurrentScalingInfo() != nullptr && !Hooks().isChallengeMode();
}

float MonsterModel::VarianceInForce() const {
  float v = ServerVarsModel::monsterHpVariance;
  // A negative variance in the row means it sets none, and the server's value stands.
  if (RowOverridesApply() && GetCurrentScalingInfo()->variance >= 0.0f) {
    v = GetCurrentScalingInfo()->variance;
  }
  // A spread of 1 or more could draw a factor of 0 or below: a monster without health.
  constexpr float kMaxVariance = 0.99f;
  // Written as a negated comparison so that a NaN is caught too. A value of 1.5 becomes 0.99,
  // while -0.2 or a NaN becomes 0.
  if (!(v >= 0.0f) || v > kMaxVariance) {
    static float lastLogged = 0.0f;
    if (v != lastLogged) {
      platform::LogError(
          kLog, "health variance " + std::to_string(v) + " outside [0, 0.99]: kept inside it");
      lastLogged = v;
    }
    v = v > kMaxVariance ? kMaxVariance : 0.0f;
  }
  return v;
}

// The active row's list comes first, then the server's, then the built-in one, so the result is
// not empty. It may refer into gorakScalingInfos, which ParseGorakScalingInfo clears, so use the
// reference at once and do not store it.
const std::vector<float>& MonsterModel::GetThemeMultiplierSequence() const {
  if (RowOverridesApply() && !GetCurrentScalingInfo()->themeMultiplierSequence.empty()) {
    return GetCurrentScalingInfo()->themeMultiplierSequence;
  }
  if (ServerVarsModel::themeMultiplierSequence.empty()) {
    static bool logged = false;
    if (!logged) {
      platform::LogError(kLog, "themeMultiplierSequence is empty: the built-in one applies");
      logged = true;
    }
    return BuiltInThemeSequence();
  }
  return ServerVarsModel::themeMultiplierSequence;
}

// Serves health and gold alike, so a boss with more health also pays more. Boss classes return
// before the variance branch, which makes useVariance irrelevant to them from stage 1 on.
double MonsterModel::GetMonsterHPMultiplier(int stageNum, MonsterClass monsterClass,
                                            bool useVariance) const {
  if (stageNum >= 1 && IsBossClass(monsterClass)) {
    const std::vector<float>& q = GetThemeMultiplierSequence();
    // The list repeats through the stages. With the built-in 2, 3, 4, 5, 8, stage 1 takes 2, stage
    // 5 takes 8 and stage 6 takes 2 again. The stage check above keeps the index from going
    // negative.
    double item = q[static_cast<size_t>(stageNum - 1) % q.size()];
    // The negated test also turns away a NaN, which would pass a plain "item <= 0".
    if (!(item > 0.0) || !std::isfinite(item)) {
      // A server list may hold anything; a boss without health cannot be fought.
      platform::LogError(kLog, "theme multiplier " + std::to_string(item) + " is not positive");
      item = 1.0;
    }
    // Growth is exponential in the stage up to the bossHPModMax cap. With a base of 2 and a stage
    // multiplier of 0.01, stage 200 gives 2^2 = 4, and a theme item of 3 makes the factor 12.
    float growthPower = ServerVarsModel::bossHPModStageMult * static_cast<float>(stageNum);
    double growth = std::min(static_cast<double>(ServerVarsModel::bossHPModMax),
                             std::pow(static_cast<double>(ServerVarsModel::bossHPModBase),
                                      static_cast<double>(growthPower)));
    return growth * item;
  }
  if (monsterClass == MonsterClass::Tutorial) return ServerVarsModel::petCageHPMultiplier;
  if (useVariance) {
    float v = VarianceInForce();
    // A variance of 0.2 gives a factor between 0.8 and 1.2. VarianceInForce keeps v between 0 and
    // 0.99, so the bounds are in order and the factor stays above 0.
    float u = std::uniform_real_distribution<float>(-v, v)(ZVTool::SharedRandom());
    return 1.0 + static_cast<double>(u);
  }
  return 1.0;
}

ZVDouble MonsterModel::GetMonsterHP(int stageNum, MonsterClass monsterClass,
                                    bool useVariance) const {
  return GetMonsterBaseHP(stageNum) *
         ZVDouble(GetMonsterHPMultiplier(stageNum, monsterClass, useVariance));
}

// Rolls its own variance, apart from the one in GetMonsterHP, so a monster with high health does
// not necessarily pay more.
ZVDouble MonsterModel::GetMonsterGold(int stageNum, MonsterClass monsterClass,
                                      bool useVariance) const {
  return GetMonsterBaseGold(stageNum) *
         ZVDouble(GetMonsterHPMultiplier(stageNum, monsterClass, useVariance));
}

ZVDouble MonsterModel::GetMonsterGoldDrop(int stageNum, MonsterClass monsterClass, int monsterCount,
                                          bool useVariance) const {
  // A class that matches none of the branches keeps a factor of 1 and gets no class bonus.
  ZVDouble classFactor = ZVDouble::One;
  if (monsterClass == MonsterClass::Normal) {
    classFactor = Total(BonusType::GoldMonster);
  } else if (IsBossClass(monsterClass)) {
    classFactor = ZVDouble(ServerVarsModel::maxBossGoldMultiplier) * Total(BonusType::GoldBoss);
  } else if (monsterClass == MonsterClass::Radeduvoze) {
    classFactor = RadeduvozeMultiplier();
  }
  // A linear extra that stops growing at the level-off stage. With a slope of 0.5 and a level-off
  // at 100, stage 250 still adds 50.
  float slope = ServerVarsModel::monsterGoldSlope *
                static_cast<float>(std::min(stageNum, ServerVarsModel::monsterGoldLevelOff));
  ZVDouble g = GetMonsterGold(stageNum, monsterClass, useVariance) *
                   ZVDouble(ServerVarsModel::monsterGoldMultiplier) +
               ZVDouble(slope);
  // The floor of 1 comes before the bonus factors, so they have at least one coin to multiply on
  // the earliest stages.
  g = ZVDouble::Max(g, ZVDouble::One);
  ZVDouble familyFactor = ZVDouble::One;
  if (monsterCount > 1) {
    // Each monster beyond the first adds one share: three monsters with a total of 0.5 give 1 + 2
    // * 0.5 = 2.
    familyFactor = ZVDouble::One + ZVDouble(monsterCount - 1) * Total(BonusType::MultiMonstersGold);
  }
  ZVDouble r = classFactor * familyFactor * g * Total(BonusType::GoldAll) *
               Total(BonusType::RoyalContractBonusGold);
  if (Hooks().isForbiddenContractActive()) r = r * Total(BonusType::ForbiddenContractBonusGold);
  // Small amounts become whole coins, rounded up: 3.2 turns into 4, while 12.7 keeps its fraction.
  if (r < ZVDouble(10)) r = ZVDouble::Ceiling(r);
  return r;
}

ZVDouble MonsterModel::GetRadeduvozeGold(int stage, bool useVariance) const {
  return GetMonsterGoldDrop(stage, MonsterClass::Radeduvoze, 1, useVariance);
}

ZVDouble MonsterModel::GetRadeduvozeGold(bool useVariance) const {
  return GetRadeduvozeGold(GameFacts::Get().currentStage(), useVariance);
}

ZVDouble MonsterModel::GetAverageMonsterGoldDrop(int stageNum, bool useVariance,
                                                 bool useMultiMonsterGold) const {
  ZVDouble p = Total(BonusType::ChestChance) * Total(BonusType::AllProbabilityBoost);
  ZVDouble goldMonster = Total(BonusType::GoldMonster);
  ZVDouble chestFactor = ZVDouble::One;
  // A GoldMonster total of 0 would divide by zero; no monster gold means no chest share either.
  if (!goldMonster.isZero()) {
    // Blends chest gold into the Normal drop, which already contains the GoldMonster factor;
    // dividing by it swaps that factor out for the share p. With p 0.1, a chest multiplier of 10
    // and GoldMonster 2, this is 1 + 0.1 * (5 - 1) = 1.4. Times 2 that makes 2.8, the same as 0.9
    // * 2 + 0.1 * 10.
    chestFactor = ZVDouble::One + p * (RadeduvozeMultiplier() / goldMonster - ZVDouble::One);
  }
  ZVDouble r = GetMonsterGoldDrop(stageNum, MonsterClass::Normal, 1, useVariance) *
               ZVDouble(Average10x(BonusType::Goldx10Chance)) *
               ZVDouble(Average10x(BonusType::ChestGoldx10Chance)) * chestFactor;
  if (useMultiMonsterGold) {
    float family = 1.0f;
    if (const BonusModel* bonuses = BonusModel::instance()) {
      family = bonuses->GetAverageMultiMonsterSpawn();
    }
    // Same rule as the family factor in GetMonsterGoldDrop, but with an average family size that
    // may be a fraction: 2.5 counts as 1.5 extra monsters.
    r = r * (ZVDouble::One + ZVDouble(family - 1.0f) * Total(BonusType::MultiMonstersGold));
  }
  return r;
}

ZVDouble MonsterModel::GetAverageBossGoldDrop(int stageNum, bool /*useVariance*/) const {
  ZVDouble jackpot = ZVDouble::One;
  if (const BonusModel* bonuses = BonusModel::instance())
    jackpot = bonuses->GetAverageJackpotGold();
  return GetMonsterGoldDrop(stageNum, MonsterClass::Boss, 1, true) *
         ZVDouble(Average10x(BonusType::Goldx10Chance)) *
         ZVDouble(Average10x(BonusType::BossGoldx10Chance)) * jackpot;
}

namespace {
ZVDouble MidasFactor() {
  if (!Hooks().isHandOfMidasRunning()) return ZVDouble::One;
  // The exponent sets how much of the skill reaches splash gold: an amount of 100 with an exponent
  // of 0.5 multiplies it by 10.
  return ZVDouble::Pow(Total(BonusType::HandOfMidasSkillAmount),
                       ServerVarsModel::splashMidasBonusExpo);
}
}  // namespace

ZVDouble MonsterModel::GetNonBossSplashGoldDrop(int splashKillCount, int stageNum,
                                                bool useVariance) const {
  // The family share is left out by the last false; the kill count alone scales the result, and
  // zero kills give zero.
  return ZVDouble(splashKillCount) * GetAverageMonsterGoldDrop(stageNum, useVariance, false) *
         Total(BonusType::SplashGold) * MidasFactor();
}

ZVDouble MonsterModel::GetBossSplashGoldDrop(int splashKillCount, int stageNum,
                                             bool /*useVariance*/) const {
  return ZVDouble(splashKillCount) * GetAverageBossGoldDrop(stageNum, false) *
         Total(BonusType::SplashGold) * MidasFactor();
}

int MonsterModel::GetStageSkipMonsterStagesSkipped() const {
  int m = GameFacts::Get().seasonalMaxStageReached();
  int c = GameFacts::Get().currentStage();
  int reference = m;
  // In such a tournament the reported progress replaces the highest stage as the limit. The size
  // of the skip is still worked out from the highest stage.
  if (Hooks().isTournamentActive() && !ServerVarsModel::canSpawnStageSkipMonsterPastTournamentMax) {
    reference = Hooks().tournamentProgressReported();
  }
  // The skip is a share of the highest stage, cut to a whole number and capped. A highest stage of
  // 1000, a share of 0.05 and a cap of 30 give min(50, 30) = 30; an amount bonus of 1.5 then makes
  // it 45.
  int d = std::min(
      static_cast<int>(ServerVarsModel::stageSkipMonsterMaxStagePercent * static_cast<float>(m)),
      ServerVarsModel::stageSkipMonsterMaxStageSkipAmount);
  int g = std::max(1, static_cast<int>(ZVDouble(d) * Total(BonusType::StageSkipMonsterAmountMult)));
  // The full skip is given when it ends at or below the reference, or when the override bonus is
  // on. The sum is done in long long because the stage plus the skip could overflow an int.
  if (Total(BonusType::PortarAboveMSOverride) >= ZVDouble::One ||
      static_cast<long long>(reference) >= static_cast<long long>(c) + g) {
    return g;
  }
  // Otherwise the skip ends exactly on the reference: at stage 980 with a reference of 1000, a
  // skip of 45 is cut to 20.
  return reference - c;
}

// ---- kill-time gold ----

bool MonsterModel::RollGoldBonus(BonusType bonusType) const {
  // The comparison is strict because the draw can be exactly 0: a chance of 0 must not hit.
  return Uniform01() < static_cast<float>(Total(bonusType));
}

// Returns a power of ten, not a multiplier: 3 means x1000. The general roll and the boss or chest
// roll add up, so two thousandfold hits give 6. Tenfold chances are rolled only when no
// thousandfold roll hit.
int MonsterModel::Try10xGold() const {
  bool a = RollGoldBonus(BonusType::AllGoldx1000Chance);
  bool x = Hooks().isRadeduvozeEffectActive();
  if (IsBoss() && RollGoldBonus(BonusType::BossGoldx1000Chance)) return a ? 6 : 3;
  if (x && RollGoldBonus(BonusType::ChestGoldx1000Chance)) return a ? 6 : 3;
  if (a) return 3;
  // Rolled before the class-specific chances, because their result depends on it: both hitting
  // gives 2, which is x100.
  bool c = RollGoldBonus(BonusType::Goldx10Chance);
  if (IsBoss() && RollGoldBonus(BonusType::BossGoldx10Chance)) return c ? 2 : 1;
  if (x && RollGoldBonus(BonusType::ChestGoldx10Chance)) return c ? 2 : 1;
  return c ? 1 : 0;
}

void MonsterModel::Show10XGoldText(int goldx10Expo) const {
  const OptionsController* options = OptionsController::instance();
  if (options && options->x10GoldTextOff) return;
  long long power = 1;
  // The clamp keeps the product inside a long long, which holds 10^18 but not 10^19.
  for (int i = 0; i < std::clamp(goldx10Expo, 0, 18); ++i) power *= 10;
  ShowSpecialGoldText(LocalizationModel::GetLocalizedString("GOLD") + "x" + std::to_string(power));
}

void MonsterModel::ShowJackpotGoldText(const ZVDouble& multiplier) const {
  const OptionsController* options = OptionsController::instance();
  if (options && options->jackpotGoldTextOff) return;
  ShowSpecialGoldText(multiplier);
}

void MonsterModel::ShowSpecialGoldText(const ZVDouble& multiplier) const {
  ShowSpecialGoldText("x" + ZVTool::ShowDoubleInShortString(multiplier));
}

void MonsterModel::ShowSpecialGoldText(const std::string& displayString) const {
  Language language = LocalizationModel::currentLanguage;
  // The flag is wider than its name, since it also covers Russian.
  bool asian = language == Language::ChineseTrad || language == Language::ChineseSimp ||
               language == Language::Japanese || language == Language::Korean ||
               language == Language::Russian;
  Hooks().showSpecialGoldText(displayString, asian);
}

// ---- life of the monster ----

const MonsterInfo& MonsterModel::NewMonster(MonsterType monsterType, int ID, int monsterCount,
                                            int monsterCountVisual,
                                            const std::vector<LWFSprite*>& lwfSpriteList,
                                            MonsterClass monsterClass) {
  int stage = GameFacts::Get().currentStage();
  int offset = 0;
  MonsterClass goldClass = monsterClass;
  if (monsterClass == MonsterClass::StageSkipBoss) {
    // The offset moves only the gold to the later stage; the health below stays that of the
    // current one.
    offset = GetStageSkipMonsterStagesSkipped();
  } else if (monsterClass != MonsterClass::Boss && Hooks().isRadeduvozeEffectActive()) {
    // Only the gold is computed as Radeduvoze. The record keeps the class that was passed in, so
    // IsBoss and GetCurrentMonsterClass do not see the change.
    goldClass = MonsterClass::Radeduvoze;
  }
  ZVDouble health = GetMonsterHP(stage, monsterClass, true);
  ZVDouble gold = GetMonsterGoldDrop(stage + offset, goldClass, monsterCount, true);
  ZVDouble baseGold = GetMonsterGoldDrop(stage + offset, MonsterClass::Normal, 1, true);

  if (!currentMonster) currentMonster.emplace();
  MonsterInfo& info = *currentMonster;
  // The old vector is taken out before the reset and refilled, so its storage can be reused from
  // spawn to spawn. The lwfSpriteList argument must therefore not be the record's own list, which
  // GetMonsterLWFSprite exposes: it would already be empty when copied.
  std::vector<LWFSprite*> list = std::move(info.lwfSpriteList);
  // Resets all fields, so that nothing from the previous monster survives if a field is not set
  // below.
  info = MonsterInfo{};
  list.assign(lwfSpriteList.begin(), lwfSpriteList.end());
  info.lwfSpriteList = std::move(list);
  info.originalHP = health;
  info.currentHP = health;
  info.goldDrop = ZVDouble::Max(ServerVarsModel::monsterMinGoldDrop, gold);
  info.baseGoldDrop = ZVDouble::Max(ServerVarsModel::monsterMinGoldDrop, baseGold);
  info.monsterPosition = MonsterPosition::Main;
  info.monsterType = monsterType;
  info.ID = ID;
  info.monsterClass = monsterClass;
  info.monsterCount = monsterCount;
  info.monsterCountVisual = monsterCountVisual;
  info.spawnTime = DateTime::Now();
  info.spawnRealtime = platform::Time::realtimeSinceStartup();
  // Comes last so that listeners find a complete record.
  Hooks().monsterSpawned(*currentMonster);
  return *currentMonster;
}

// Null means there is no monster. A refused hit returns the unchanged record, so a result that is
// not null does not prove that damage was dealt.
const MonsterInfo* MonsterModel::DealDamage(const ZVDouble& damage, DamageType damageType) {
  if (!currentMonster) return nullptr;
  MonsterInfo& monster = *currentMonster;
  if (monster.currentHP <= ZVDouble::Zero || GameFacts::Get().isPrestigeInProgress() ||
      !canBeDamaged) {
    return &monster;
  }
  // A negative hit would heal the monster past anything the attack path means to do.
  if (damage < ZVDouble::Zero) {
    platform::LogError(kLog, "negative damage " + damage.ToString() + " ignored");
    return &monster;
  }
  monster.currentHP = ZVDouble::Max(monster.currentHP - damage, ZVDouble::Zero);
  // Splash alone never finishes the monster it lands on.
  if (damageType == DamageType::Splash) {
    // With 30 health and a splash of 50, the step above gives 0 and this one brings it back to 1.
    monster.currentHP = ZVDouble::Max(monster.currentHP, ZVDouble::One);
  }
  // The hooks receive the full damage of the hit, not the part that was taken off: a hit of 50 on
  // 30 health is passed on as 50.
  Hooks().damageDealtToMonster(damage, damageType);
  if (CanShowDamageText(damageType)) Hooks().showDamageText(damage, damageType);
  // Looks at currentMonster again instead of returning the earlier reference, because the hooks
  // ran in between.
  return currentMonster ? &*currentMonster : nullptr;
}

// Groups the kinds by the option that hides them. The options say "off", hence the negations, and
// without an options controller all text is allowed.
bool MonsterModel::CanShowDamageText(DamageType damageType) {
  const OptionsController* options = OptionsController::instance();
  if (!options) return true;
  switch (damageType) {
    case DamageType::Tap:
    case DamageType::TapCrit:
    case DamageType::TapSpecialCrit:
    case DamageType::ActiveSkillFireGolem:
    case DamageType::ActiveSkillFireGolemCrit: return !options->zezadEvudizDamageTextOff;
    case DamageType::Pet:
    case DamageType::PetCrit:
    case DamageType::PetBurst:
    case DamageType::PetBurstCrit:
    case DamageType::PetZip:
    case DamageType::DualZip:
    case DamageType::DualBurst: return !options->petDamageTextOff;
    case DamageType::ClanShip:
    case DamageType::ClanShipCrit:
    case DamageType::ClanShipTapped:
    case DamageType::SummonClanMate:
    case DamageType::SummonClanMateCrit:
    case DamageType::ClanShipThunderVolley:
    case DamageType::ClanShipThunderVolleyCrit: return !options->clanShipDamageTextOff;
    case DamageType::DamageOverTime:
    case DamageType::Doom:
    case DamageType::LightningStrike: return !options->specialAttackDamageTextOff;
    case DamageType::ActiveSkillHeavenlyStrike:
    case DamageType::ActiveSkillHeavenlyStrikeCrit:
    case DamageType::TwilightFairy: return !options->heavenlyStrikeDamageTextOff;
    case DamageType::ActiveSkillShadowClone:
    case DamageType::ActiveSkillShadowCloneCrit: return !options->shadowCloneDamageTextOff;
    case DamageType::Dagger:
    case DamageType::DaggerCrit:
    case DamageType::DaggerCyclone: return !options->daggerDamageTextOff;
    case DamageType::GoldGunRegular:
    case DamageType::GoldGunMagnumOpus:
    case DamageType::GoldenMissile: return !options->goldGunDamageTextOff;
    // A kind without an option passes here, and so does a new DamageType until it is added to a
    // group above.
    default: return true;
  }
}

// ---- scaling rows ----

void MonsterModel::ParseGorakScalingInfo() {
  // Taken before the rows are cleared, because the comparison at the end needs to know which row
  // was active.
  int beforeIndex = GetCurrentScalingInfo() ? currentScalingIndex : -1;
  // The bonuses of the row active now go with it: the new rows post their own, and a document
  // that no longer has a row for this stage must not leave the old ones behind.
  RemoveCurrentScalingBonuses();
  gorakScalingInfos.clear();
  currentScalingIndex = -1;
  InfoDoc doc = InfoDocs::GetABTestInfoDoc("GorakScalingInfo");
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    gorakScalingInfos.push_back(GorakScalingInfo::FromRow(doc, row));
  }
  // Passes false because the old bonuses are already off and the index is already -1.
  UpdateCurrentScalingInfo(false);
  // Followed while any row can apply, not only while one does: a prestige sends the stage back
  // into the range of an earlier row.
  if (gorakScalingInfos.size() >= 2) {
    // It takes two rows for one to apply, since the last row only closes a range. The check keeps
    // a second parse from connecting the handler twice.
    if (!stageChangedConnection_.IsConnected()) {
      stageChangedConnection_ = Hooks().connectStageChangedPreSpawn(
          [this](StageType stageType) { StageChangedPreSpawnHandler(stageType); });
    }
  } else {
    stageChangedConnection_.Disconnect();
  }
  int afterIndex = GetCurrentScalingInfo() ? currentScalingIndex : -1;
  // A monster that spawned under another row still has that row's health, so it is recomputed when
  // the index changes.
  if (afterIndex != beforeIndex && currentMonster) Hooks().recomputeCurrentMonsterHP();
}

void MonsterModel::UpdateCurrentScalingInfo(bool removeBonuses) {
  int before = GetCurrentScalingInfo() ? currentScalingIndex : -1;
  int after = GetScalingIndex(GameFacts::Get().currentStage());
  // Taking the bonuses off only when the row changes keeps a stage change inside one row from
  // announcing the same totals twice.
  if (removeBonuses && before != after) {
    currentScalingIndex = before;
    // Has to run while the index still names the old row, because RemoveCurrentScalingBonuses does
    // nothing without an active one.
    RemoveCurrentScalingBonuses();
  }
  currentScalingIndex = after;
  const GorakScalingInfo* row = GetCurrentScalingInfo();
  BonusModel* bonuses = BonusModel::instance();
  // Past the last range there is no row: nothing is posted, and the bonuses taken off above stay
  // off.
  if (row && bonuses) {
    Post(*bonuses, row->bonusA, gorakScalingIdA);
    Post(*bonuses, row->bonusB, gorakScalingIdB);
  }
}

// Both identifiers are the same for all rows, so this clears the bonuses of whichever row posted
// them. Call it before changing the index or the rows.
void MonsterModel::RemoveCurrentScalingBonuses() {
  BonusModel* bonuses = BonusModel::instance();
  if (GetCurrentScalingInfo() && bonuses) {
    bonuses->RemoveBonus(gorakScalingIdA, true);
    bonuses->RemoveBonus(gorakScalingIdB, true);
  }
}

// An index of -1 means that no row applies. The pointer leads into the vector and is valid only
// until the next parse clears it.
const GorakScalingInfo* MonsterModel::GetCurrentScalingInfo() const {
  if (currentScalingIndex < 0 ||
      currentScalingIndex >= static_cast<int>(gorakScalingInfos.size())) {
    return nullptr;
  }
  return &gorakScalingInfos[static_cast<size_t>(currentScalingIndex)];
}

int MonsterModel::GetScalingIndex(int stage) const {
  // A row covers the stages up to one below the next row's; the first row also covers the
  // stages below its own, and the last one only closes the range before it. The search always
  // starts at the first row, so a lower stage finds its earlier row again.
  int count = static_cast<int>(gorakScalingInfos.size());
  // Relies on the rows being in ascending order of stage. With rows at 1, 100 and 500, stage 50
  // gives 0, stages 100 and 499 give 1, and stage 500 gives -1. With fewer than two rows the loop
  // does not run and the result is -1.
  for (int a = 0; a + 1 < count; ++a) {
    if (stage < gorakScalingInfos[static_cast<size_t>(a + 1)].stage) return a;
  }
  return -1;
}

// The row has to be switched before NewMonster runs, because its formulas read the variance, theme
// multipliers and bonus totals that the row sets.
void MonsterModel::StageChangedPreSpawnHandler(StageType /*stageType*/) {
  UpdateCurrentScalingInfo(true);
}
