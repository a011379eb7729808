// What a kill pays (gold, the coins that carry it) and the extra monsters and stages one blow
// takes with it.
#include <algorithm>
#include <random>

#include "battle/monsters/MonsterModel.h"
#include "battle/monsters/MonsterModelHooks.h"
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "foundation/ZVToolCollections.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"

namespace {

// Turns one kill into gold, coins, skipped monsters and skipped stages, working from the bonus
// totals and the shared random generator. The two splash steps take their damage type from
// currentSplashAttackData, so it must be set before they run. Each works out a skip count and the
// gold for it, then pays through DoSplashOverkill, which hands the gold to DropCoins and shows the
// kill text. The monster splash also raises the wave's kill count, while the stage splash just
// returns how many stages to advance and leaves the move to its caller.
ZVDouble BonusTotal(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble::Zero;
}
// The same lookup as BonusTotal, for bonuses used as factors: a missing model gives 1, which
// leaves a product unchanged, where 0 would wipe it out.
ZVDouble Mult(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble::One;
}

int ToInt(const ZVDouble& value) { return static_cast<int>(value); }

}  // namespace

// Call it once per kill: it draws the rolls, uses up skipNextJackpot and shows the texts. For a
// drop of 10, an exponent of 2 and a jackpot of 3, the multiplier is 100 * 3 = 300 and the result
// 3000.
ZVDouble StageLogic::CalculateMonsterGoldDrop(const MonsterInfo& monsterInfo, bool& didRollBonus) {
  ZVDouble gold = monsterInfo.goldDrop;
  MonsterModel* monsters = MonsterModel::instance();
  // The roll returns an exponent, not a factor: 1 means ten times the gold and 2 a hundred times.
  int e = monsters ? monsters->Try10xGold() : 0;
  ZVDouble multiplier = e >= 1 ? ZVDouble::Pow(ZVDouble(10), e) : ZVDouble::One;
  ZVDouble jackpot = ZVDouble::One;
  // The flag suppresses the jackpot roll of one kill and is cleared at once. The tenfold roll
  // above is not affected.
  if (skipNextJackpot) {
    skipNextJackpot = false;
  } else if (monsters && monsters->RollGoldBonus(BonusType::JackpotGoldChance)) {
    jackpot = BonusTotal(BonusType::JackpotGold);
    multiplier = multiplier * jackpot;
  }
  gold = gold * multiplier;

  const OptionsController* options = OptionsController::instance();
  bool x10Off = options && options->x10GoldTextOff;
  bool jackpotOff = options && options->jackpotGoldTextOff;
  if (monsters) {
    if (e >= 1 && jackpot > ZVDouble::One) {
      // When both bonuses hit, a single text shows their product, and it is hidden only if both
      // options are off. Missing options count as texts on.
      if (!(x10Off && jackpotOff)) monsters->ShowSpecialGoldText(multiplier);
    } else if (e >= 1) {
      monsters->Show10XGoldText(e);
    } else if (jackpot > ZVDouble::One) {
      monsters->ShowJackpotGoldText(multiplier);
    }
  }
  // Written on every call, so the caller's old value does not matter. It later doubles the coin
  // count.
  didRollBonus = e >= 1 || jackpot > ZVDouble::One;
  return gold;
}

// Coins are (members + 1 or 2), shifted, doubled on a bonus roll, then capped at 12. A family of
// three with a roll gives (3 + 1) * 2 = 8 or (3 + 2) * 2 = 10.
int StageLogic::CalculateCoinDropCount(const MonsterInfo& monsterInfo, bool didRollBonus) const {
  int r = std::uniform_int_distribution<int>(1, 2)(ZVTool::SharedRandom());
  int shift = 0;
  // The shifts do not add up: a boss gets four times the coins whether or not the effect is
  // active, and the effect's factor of two is for other monsters.
  if (MonsterModel::IsBoss(monsterInfo.monsterClass)) {
    shift = 2;
  } else if (MonsterModelHooks::Get().isRadeduvozeEffectActive()) {
    shift = 1;
  }
  // A negative member count is taken as 0, so at least one coin drops. The sum is widened before
  // the shift and the doubling, so a large count meets the cap instead of overflowing.
  long long count = static_cast<long long>(std::max(0, monsterInfo.monsterCount) + r) << shift;
  if (didRollBonus) count *= 2;
  return static_cast<int>(std::min<long long>(12, count));
}

// The general bonus and the one of the attack's family are added first, then multiplied, and made
// whole once at the end. With 2, 3 and a multiplier of 2 a pet attack skips (2 + 3) * 2 = 10
// monsters.
int StageLogic::GetGorakSkip(DamageType damageType) const {
  ZVDouble base;
  const ZVDouble skip = BonusTotal(BonusType::GorakSkip);
  switch (damageType) {
    case DamageType::Test: base = ZVDouble(5); break;
    case DamageType::Tap: case DamageType::TapCrit: case DamageType::TapSpecialCrit:
    case DamageType::Helper: case DamageType::HelperCrit: case DamageType::HelperEnhanced:
    case DamageType::HelperEnhancedCrit: case DamageType::HelperQTE:
      base = skip; break;
    case DamageType::Pet: case DamageType::PetCrit:
      base = skip + BonusTotal(BonusType::PetAttackGorakSkip); break;
    case DamageType::ActiveSkillHeavenlyStrike: case DamageType::ActiveSkillHeavenlyStrikeCrit:
    case DamageType::TwilightFairy:
      base = skip + BonusTotal(BonusType::BurstSkillGorakSkip); break;
    case DamageType::ActiveSkillShadowClone: case DamageType::ActiveSkillShadowCloneCrit:
      base = skip + BonusTotal(BonusType::ShadowCloneGorakSkip); break;
    case DamageType::ClanShip: case DamageType::ClanShipCrit: case DamageType::ClanShipTapped:
    case DamageType::SummonClanMate: case DamageType::SummonClanMateCrit:
      base = skip + BonusTotal(BonusType::ClanShipGorakSkip); break;
    case DamageType::Dagger: case DamageType::DaggerCrit:
      base = skip + BonusTotal(BonusType::UltraDaggerGorakSkip); break;
    case DamageType::GoldGunRegular: case DamageType::GoldGunMagnumOpus:
      base = skip + BonusTotal(BonusType::GoldGunGorakSkip); break;
    // A type without a case skips nothing, so a new damage type needs a case here to splash.
    default: return 0;
  }
  return ToInt(base * Mult(BonusType::GorakSkipMult));
}

// The gold is for the full n even when the wave has fewer monsters left, while the kill count
// stops at the wave size. With 6 of 8 killed and n = 5 the count becomes 8. The offset moves only
// the stage the gold is worked out for.
void StageLogic::DoSplashGorakSkip(int stageOffset) {
  int n = GetGorakSkip(currentSplashAttackData.damageType);
  if (n < 1) return;
  MonsterModel* monsters = MonsterModel::instance();
  ZVDouble gold = monsters ? monsters->GetNonBossSplashGoldDrop(n, currentStage() + stageOffset, true)
                           : ZVDouble::Zero;
  DoSplashOverkill(n, gold);
  long long kills = static_cast<long long>(enemyKillCount()) + n;
  setEnemyKillCount(static_cast<int>(std::min<long long>(GetMonsterCountPerStage(), kills)));
}

// Adds up the stage skip by damage type. Unlike the monster skip there is no common multiplier at
// the end; the factors belong to single cases. Heavenly Strike with 1 general, 2 burst and a
// factor of 3 gives (1 + 2) * 3 = 9.
int StageLogic::GetStageSkip(DamageType damageType, const std::any& miscData) const {
  const ZVDouble ss = BonusTotal(BonusType::StageSkip);
  const ZVDouble p = BonusTotal(BonusType::PetAttackStageSkip);
  const ZVDouble q = BonusTotal(BonusType::PetQTEStageSkip);
  const ZVDouble u = BonusTotal(BonusType::UltraDaggerStageSkip);
  ZVDouble value;
  switch (damageType) {
    case DamageType::Test: value = ZVDouble(7); break;
    case DamageType::Pet: case DamageType::PetCrit: value = ss + p; break;
    case DamageType::PetBurst: case DamageType::PetBurstCrit: value = ss + p + q; break;
    // These two multiply the pet sum, whereas DualZip below adds a separate bonus to it.
    case DamageType::PetZip: case DamageType::DualBurst:
      value = (ss + p + q) * Mult(BonusType::DualPetStageSkipMult); break;
    case DamageType::DualZip: value = ss + p + q + BonusTotal(BonusType::DualPetStageSkip); break;
    case DamageType::ActiveSkillHeavenlyStrike: case DamageType::ActiveSkillHeavenlyStrikeCrit:
      value = (ss + BonusTotal(BonusType::BurstSkillStageSkip)) *
              Mult(BonusType::BurstSkillStageSkipMult);
      break;
    case DamageType::ActiveSkillShadowClone: case DamageType::ActiveSkillShadowCloneCrit:
      value = (ss + BonusTotal(BonusType::ShadowCloneStageSkip)) *
              Mult(BonusType::ShadowCloneStageSkipMult);
      break;
    case DamageType::ClanShip: case DamageType::ClanShipCrit: case DamageType::ClanShipTapped:
      value = ss + BonusTotal(BonusType::ClanShipStageSkip); break;
    case DamageType::ClanShipThunderVolley: case DamageType::ClanShipThunderVolleyCrit:
      value = ss + BonusTotal(BonusType::ClanShipStageSkip) + BonusTotal(BonusType::ThunderVolleyStageSkip);
      break;
    case DamageType::Dagger: value = ss + u; break;
    case DamageType::DaggerCrit: {
      // An attack without its dagger data counts no targets.
      int targets = 0;
      // The pointer form of any_cast yields null for an empty or different content instead of
      // throwing.
      if (const auto* data = std::any_cast<UltraDaggerSplashData>(&miscData)) {
        targets = data->TargetCount;
      }
      value = ss + u + ZVDouble(targets) * BonusTotal(BonusType::UltraDaggerTargetComboStageSkip);
      break;
    }
    case DamageType::DaggerCyclone: {
      // The dagger count enters twice. With 4 daggers and a server factor of 0.5 the base is
      // multiplied by 0.5 * 4 + 1 = 3, and the combo bonus counts 4 + 1 = 5 times.
      int n = ToInt(BonusTotal(BonusType::UltraDaggerCount));
      float factor = ServerVarsModel::daggerCycloneStageSkipMult * static_cast<float>(n) + 1.0f;
      value = (ss + u) * ZVDouble(factor) +
              ZVDouble(static_cast<double>(n) + 1) *
                  BonusTotal(BonusType::UltraDaggerTargetComboStageSkip);
      break;
    }
    case DamageType::GoldGunMagnumOpus: value = ss + BonusTotal(BonusType::GoldGunStageSkip); break;
    case DamageType::GoldenMissile: value = ss + BonusTotal(BonusType::GoldenMissileStageSkip); break;
    case DamageType::TwilightFairy: value = ss + BonusTotal(BonusType::TwilightFairyStageSkip); break;
    default: return 0;
  }
  return ToInt(value);
}

// Only the two Shadow Clone types draw a number; other types pass without touching the generator.
// The critical clone rolls against the server's base chance, the ordinary one against its bonus
// times the general boost.
bool StageLogic::PerformStageSkipProbabilityCheck(DamageType damageType) const {
  std::mt19937& random = ZVTool::SharedRandom();
  if (damageType == DamageType::ActiveSkillShadowCloneCrit) {
    double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    return roll < ServerVarsModel::shadowCloneCritSplashThroughBossBase;
  }
  if (damageType == DamageType::ActiveSkillShadowClone) {
    // The roll starts at 0.01, so a chance of 0.01 or less never passes, and a chance of 0.505
    // passes about half the time.
    double roll = std::uniform_real_distribution<double>(0.01, 1.0)(random);
    return ZVDouble(roll) <
           BonusTotal(BonusType::ShadowCloneBossSplash) * Mult(BonusType::AllProbabilityBoost);
  }
  return true;
}

int StageLogic::DoSplashStageSkip(int stageOffset) {
  const DamageType t = currentSplashAttackData.damageType;
  int n = GetStageSkip(t, currentSplashAttackData.miscData);
  // The check runs before n is tested, so a clone attack uses up a random number even when it
  // skips nothing. Swapping the order would change the rolls that follow in a seeded run.
  bool passed = PerformStageSkipProbabilityCheck(t);
  if (n < 1 || !passed) return 0;
  StageLogicController* c = StageLogicController::instance();
  MonsterModel* monsters = MonsterModel::instance();
  const int s = currentStage() + stageOffset;
  long long kills = 0;
  ZVDouble gold;
  for (int i = 0; i < n; ++i) {
    kills += c ? c->GetMonsterCountPerStage(s, i, false) : GetMonsterCountPerStage(s, i, false);
    // Boss gold is added stage by stage: for s = 3 and n = 2 it comes from stages 3 and 4.
    if (monsters) gold = gold + monsters->GetBossSplashGoldDrop(1, s + i, true);
  }
  // The cap keeps the sum inside an int and leaves room for the one that the kill text adds.
  DoSplashOverkill(static_cast<int>(std::min<long long>(kills, 1000000000LL)), gold);
  return n;
}

// The cap of 50 limits the coins, not the gold or the number shown. The text adds one for the
// monster that was hit directly.
void StageLogic::DoSplashOverkill(int splashKillCount, const ZVDouble& splashGold) {
  DropCoins(splashGold, std::min(splashKillCount, 50), true);
  const OptionsController* options = OptionsController::instance();
  if (!(options && options->splashAmountTextOff)) {
    StageLogicHooks::Get().showMultiMonsterText(splashKillCount + 1);
  }
}

void StageLogic::DropCoins(const ZVDouble& gold, int coinCount, bool fromSplash) {
  // A splash keeps its own source even while the effect is active; the effect is looked at for
  // direct kills only.
  CoinDropSource source = fromSplash ? CoinDropSource::GorakSplash
                          : MonsterModelHooks::Get().isRadeduvozeEffectActive()
                              ? CoinDropSource::Radeduvoze
                              : CoinDropSource::Gorak;
  StageLogicHooks& hooks = StageLogicHooks::Get();
  // The slot is empty by default, so it must be tested before the call. Exactly one of the two
  // branches may pay, or the gold would count twice.
  if (hooks.dropCoins) {
    hooks.dropCoins(gold, source, coinCount, false);
  } else if (PlayerModel* player = PlayerModel::instance()) {
    // Without the coins queue nothing flies: the gold is the player's at once.
    player->wallet().AddGold(gold);
  }
}

ZVDouble StageLogic::GetLargestGoldSourceAmount(int stage) {
  return PlayerWallet::GetLargestGoldSourceAmount(stage);
}
