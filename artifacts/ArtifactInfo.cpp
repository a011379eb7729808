/*
 * Turns one artifact's document row and the player's progress on it into the figures the game
 * shows and charges: effect, damage, upgrade size and upgrade price. The getters compute from the
 * live fields on each call, while the Refresh methods store results in fields that stay as they
 * are until the next refresh. A buy amount takes three steps: GetMaxNumUpgrades limits it by
 * option, balance and level cap, ProcessUpgradeAmount rounds it, and the refresh raises it to the
 * smallest permitted step. Regular and seasonal records share these paths and branch on
 * IsSeasonalArtifact for currency, cost formula and damage formula. Saving writes the confirmed
 * copies, and loading sets the live and confirmed values together.
 */
#include "artifacts/ArtifactInfo.h"

#include <cfloat>
#include <cmath>
#include <sstream>

#include "artifacts/ArtifactModel.h"
#include "data/LocalizationModel.h"
#include "formulas/ArtifactFormulas.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/net/JsonObjectBuilder.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"

std::string ParsedArtifactInfo::ToString() const {
  std::ostringstream out;
  out << "artifactID: " << EnumName(artifactID) << ", maxLevel: " << maxLevel
      << ", bonusType: " << EnumName(bonusType) << ", effectPerLevel: " << effectPerLevel
      << ", growthExpo: " << growthExpo << ", damageBonus: " << damageBonus
      << ", costCoef: " << costCoef << ", costExpo: " << costExpo
      << ", discoveryPool: " << discoveryPool << ", enchantmentPool: " << enchantmentPool
      << ", enchantmentMult: " << enchantmentMult << ", bonusIcon: " << EnumName(bonusIcon)
      << ", Tier: " << Tier << ", isSeasonalArtifact: " << isSeasonalArtifact
      << ", isActive: " << isActive << ", damageExpo: " << damageExpo
      << ", categoryID: " << EnumName(categoryID);
  return out.str();
}

ArtifactInfo::ArtifactInfo(const ParsedArtifactInfo& p)
    : artifactID(p.artifactID),
      maxLevel(p.maxLevel),
      bonusType(p.bonusType),
      effectPerLevel(p.effectPerLevel),
      growthExpo(p.growthExpo),
      baseDamageBonus(p.damageBonus),
      costCoef(p.costCoef),
      costExpo(p.costExpo),
      enchantmentMult(p.enchantmentMult),
      discoveryPool(p.discoveryPool),
      enchantmentPool(p.enchantmentPool),
      bonusIcon(p.bonusIcon),
      Tier(p.Tier),
      IsSeasonalArtifact(p.isSeasonalArtifact),
      IsActive(p.isActive),
      DamageExpo(p.damageExpo),
      CategoryID(p.categoryID) {
  // The ids are built in the body because the two suffix constants are declared after
  // damageBonusID and effectBonusID, so they do not exist yet when those members are initialised.
  // The result is the enum name, a dot and the suffix, as in "Artifact7.Damage".
  const std::string name(EnumName(artifactID));
  damageBonusID = name + "." + ARTIFACT_DAMAGE_BONUS_ID;
  effectBonusID = name + "." + ARTIFACT_EFFECT_BONUS_ID;
}

// Both bonus ids stay empty here and IsActive keeps its default of true. A maxLevel of 0 means the
// record has no cap and does not count as maxed.
ArtifactInfo::ArtifactInfo(ArtifactID id) : artifactID(id) {}

bool ArtifactInfo::OptionPercentageUpgrade() const {
  const OptionsController* options = OptionsController::instance();
  // Without options in the scene the record falls back to fixed amounts, and OptionAmountUpgrade
  // to one level at a time.
  if (!options) return false;
  return IsSeasonalArtifact ? options->seasonalArtifactPercentageUpgrades
                            : options->artifactPercentageUpgrades;
}

UpgradeAmount ArtifactInfo::OptionAmountUpgrade() const {
  const OptionsController* options = OptionsController::instance();
  if (!options) return UpgradeAmount::Upgrade1;
  return IsSeasonalArtifact ? options->upgradeAmountSeasonalArtifact
                            : options->upgradeAmountArtifact;
}

// Reads the flag that RefreshFavouriteCost stores, so that must have run for the current level and
// balance. With fixed amounts any record below its cap qualifies; with percentage amounts it is
// refused when its share of the balance buys less than the smallest step.
bool ArtifactInfo::IsFavouriteUpgradable() const {
  if (isMaxed()) return false;
  return !OptionPercentageUpgrade() || !enforceMinUpgradeFav;
}

int ArtifactInfo::GetDiscoveryPool() const {
  if (ZVConst::IsInChallengeMode()) {
    ArtifactModel* model = ArtifactModel::instance();
    // In challenge mode the record's own pool is not consulted, and -1 stands in when no model is
    // present.
    return model ? model->GetChallengeTournamentDiscoveryPool(artifactID) : -1;
  }
  return discoveryPool;
}

ZVDouble ArtifactInfo::BonusAmount(const ZVDouble& atLevel) const {
  return ArtifactFormulas::EffectAtLevel(atLevel, effectPerLevel, growthExpo);
}

// Only damage and gold effects have an all-artifact boost; an effect of another class gets the
// neutral factor 1.
ZVDouble ArtifactInfo::GetArtifactBonusMultipier() const {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return ZVDouble::One;
  switch (bonuses->GetBonusClass(bonusType)) {
    case BonusClass::Damage: return bonuses->GetBonus(BonusType::AllArtifactDamageEffect);
    case BonusClass::Gold: return bonuses->GetBonus(BonusType::AllArtifactGoldEffect);
    default: return ZVDouble::One;
  }
}

// Adds the levelled amount to the type's identity before multiplying, so the boosts scale the
// whole effect. With 0.5 per level, growth 1 and identity 1, level 4 gives 1 + 2 = 3; a damage
// boost of 2 makes it 6, and an enchantment multiplier of 2 makes it 12.
ZVDouble ArtifactInfo::GetEffectBonus(const ZVDouble& atLevel, bool enchanted) const {
  BonusModel* bonuses = BonusModel::instance();
  const ZVDouble identity = bonuses ? bonuses->GetBonusIdentity(bonusType) : ZVDouble::Zero;
  // Seasonal records skip the all-artifact boosts, but the enchantment factor below still applies
  // to them.
  const ZVDouble multiplier = IsSeasonalArtifact ? ZVDouble::One : GetArtifactBonusMultipier();
  ZVDouble enchantment = ZVDouble::One;
  if (enchanted) {
    enchantment =
        ZVDouble(enchantmentMult) *
        (bonuses ? bonuses->GetBonus(BonusType::ArtifactEnchantmentBoost) : ZVDouble::One);
  }
  return (identity + BonusAmount(atLevel)) * multiplier * enchantment;
}

ZVDouble ArtifactInfo::GetEffectBonus(const ZVDouble& atLevel) const {
  return GetEffectBonus(atLevel, IsEnchanted());
}

ZVDouble ArtifactInfo::GetDamageBonus(const ZVDouble& atLevel) const {
  // Regular damage is linear: a base of 1.5 at level 4 gives 6, and level 0 gives 0.
  if (!IsSeasonalArtifact) return ZVDouble(baseDamageBonus) * atLevel;
  // Seasonal damage is a power whose exponent is itself the level raised to DamageExpo. A base of
  // 1.1 with DamageExpo 0.5 at level 9 gives 1.1 to the power 3, which is 1.331. At level 0 a
  // positive DamageExpo gives the exponent 0 and so the neutral factor 1.
  const double exponent = std::pow(static_cast<double>(atLevel), DamageExpo);
  return ZVDouble::Pow(ZVDouble(baseDamageBonus), exponent);
}

ZVDouble ArtifactInfo::GetUpgradeCost(const ZVDouble& numUpgrades) const {
  return IsSeasonalArtifact ? GetUpgradeCostSeasonalArtifact(numUpgrades)
                            : GetUpgradeCostRegularArtifact(numUpgrades);
}

// Prices a purchase from a starting level other than the record's own without changing the record;
// GetUpgradeCost starts from the live level.
ZVDouble ArtifactInfo::GetUpgradeCostFrom(const ZVDouble& from,
                                          const ZVDouble& numUpgrades) const {
  return IsSeasonalArtifact
             ? ArtifactFormulas::SeasonalUpgradeCost(from, numUpgrades, costCoef, costExpo)
             : ArtifactFormulas::RegularUpgradeCost(from, numUpgrades, costCoef, costExpo);
}

ZVDouble ArtifactInfo::GetUpgradeCostRegularArtifact(const ZVDouble& numUpgrades) const {
  return ArtifactFormulas::RegularUpgradeCost(level, numUpgrades, costCoef, costExpo);
}

ZVDouble ArtifactInfo::GetUpgradeCostSeasonalArtifact(const ZVDouble& numUpgrades) const {
  return ArtifactFormulas::SeasonalUpgradeCost(level, numUpgrades, costCoef, costExpo);
}

ZVDouble ArtifactInfo::GetSeasonalRelicsAtLevel(const ZVDouble& atLevel) const {
  return ArtifactFormulas::SeasonalRelicsAtLevel(atLevel, costCoef, costExpo);
}

ZVDouble ArtifactInfo::GetTotalLevelsForSeasonalRelics(const ZVDouble& relics) const {
  return ArtifactFormulas::SeasonalLevelsForRelics(relics, costCoef, costExpo);
}

ZVDouble ArtifactInfo::GetUpgradesForSeasonalRelics(const ZVDouble& relics) const {
  // The cost curve depends on the total level, so the relics the current level stands for are
  // added first, the sum is turned into a total level, and the levels already held are taken off
  // again.
  return GetTotalLevelsForSeasonalRelics(relics + GetSeasonalRelicsAtLevel(level)) - level;
}

// The smallest step is a share of the level, rounded up and at least 1. At a precision of 0.01,
// level 1050 gives 10.5 and so 11, while level 0 gives 1.
ZVDouble ArtifactInfo::GetMinNumUpgrades() const {
  return ZVDouble::Max(
      ZVDouble::One,
      ZVDouble::Ceiling(level * ZVDouble(ServerVarsModel::artifactMinUpgradePrecision)));
}

ZVDouble ArtifactInfo::Balance() const {
  PlayerModel* player = PlayerModel::instance();
  if (!player) return ZVDouble::Zero;
  return IsSeasonalArtifact ? player->wallet().seasonalRelics() : player->wallet().relics();
}

// Gives how many levels one purchase should cover, before rounding. Percentage mode spends a share
// of the balance; fixed mode takes the chosen count. The result is at least 1 even with an empty
// balance or no levels left, so it does not show by itself that the purchase can be paid.
ZVDouble ArtifactInfo::GetMaxNumUpgrades(int favouriteDivisor) const {
  ZVDouble budget = PlayerWallet::GetExponentReducedAmountRelics(Balance(), 2);
  const bool percentage = OptionPercentageUpgrade();
  const UpgradeAmount amount = OptionAmountUpgrade();
  if (percentage) {
    // Favourites split the budget evenly: four of them get a quarter each. Counts below 2 mean the
    // whole budget, which also keeps 0 out of the division.
    const int divisor = favouriteDivisor >= 2 ? favouriteDivisor : 1;
    // The division is done in float and then widened, so a third carries float precision. Doing it
    // in double would shift the budget slightly.
    const double share = static_cast<double>(1.0f / static_cast<float>(divisor));
    switch (amount) {
      case UpgradeAmount::Upgrade1:
        budget = budget * ZVDouble(ServerVarsModel::artifactUpgradePercent1 * share);
        break;
      case UpgradeAmount::Upgrade10:
        budget = budget * ZVDouble(ServerVarsModel::artifactUpgradePercent2 * share);
        break;
      case UpgradeAmount::Upgrade100:
        budget = budget * ZVDouble(ServerVarsModel::artifactUpgradePercent3 * share);
        break;
      case UpgradeAmount::UpgradeMax: budget = budget * ZVDouble(share); break;
      default: {
        const OptionsController* options = OptionsController::instance();
        // Any other amount spends the balance less the precision share, rounded up: at 0.01 that
        // is 99 percent. With rounding on the budget stays whole here, and favouriteDivisor has no
        // effect in this branch.
        if (!(options && options->roundUpgrades)) {
          budget = ZVDouble::Ceiling(budget *
                                     ZVDouble(1 - ServerVarsModel::artifactMinUpgradePrecision));
        }
        break;
      }
    }
  }
  ZVDouble affordable;
  if (IsSeasonalArtifact) {
    affordable = GetUpgradesForSeasonalRelics(budget) - ZVDouble::One;
  } else {
    affordable = ArtifactFormulas::RegularAffordableLevels(budget, level, costCoef, costExpo);
  }
  // This is negative for a record without a cap (0 minus level), so it may be used only behind the
  // maxLevel checks below.
  const ZVDouble left = ZVDouble(maxLevel) - level;
  if (percentage) {
    if (maxLevel != 0) return ZVDouble::Max(ZVDouble::One, ZVDouble::Min(left, affordable));
    return ZVDouble::Max(ZVDouble::One, affordable);
  }
  // The enum's numeric value is used as the level count, so Upgrade10 has to keep the value 10.
  const ZVDouble chosen(static_cast<double>(static_cast<int>(amount)));
  // A capped record is limited by the levels left and not by the balance: choosing 100 at level 45
  // of 50 gives 5 whatever the player holds.
  if (maxLevel != 0) return ZVDouble::Max(ZVDouble::One, ZVDouble::Min(left, chosen));
  return ZVDouble::Max(ZVDouble::One, ZVDouble::Min(affordable, chosen));
}

ZVDouble ArtifactInfo::ProcessUpgradeAmount(const ZVDouble& numUpgrades) const {
  const OptionsController* options = OptionsController::instance();
  const bool round = options && options->roundUpgrades;
  if (OptionPercentageUpgrade()) {
    // The rounding below works in double, so an amount at or beyond its range is returned as it
    // came.
    if (!round || !(numUpgrades < ZVDouble(DBL_MAX))) return numUpgrades;
    const double n = static_cast<double>(numUpgrades);
    // Takes the largest power of ten within the amount, then trims the purchase so that the new
    // level is a multiple of it. From level 1234 with 567 levels the step is 100; 1801 leaves 1,
    // so 566 are bought and the level becomes 1800. The logarithm needs a positive amount, which
    // GetMaxNumUpgrades ensures by returning at least 1.
    const double power = std::pow(10.0, std::floor(std::log10(n)));
    const double remainder = std::fmod(n + static_cast<double>(level), power);
    return ZVDouble::Max(ZVDouble::One, numUpgrades - ZVDouble(remainder));
  }
  const double amount = static_cast<double>(static_cast<int>(OptionAmountUpgrade()));
  if (round && amount > 0) {
    // Buys only up to the next multiple of the chosen amount: at level 123 with 10 chosen that is
    // 7, landing on 130. A level already on a multiple gets the full amount. The test for a
    // positive amount keeps zero out of fmod.
    const double toStep = amount - std::fmod(static_cast<double>(level), amount);
    return ZVDouble::Min(numUpgrades, ZVDouble(toStep));
  }
  return ZVDouble::Min(numUpgrades, ZVDouble(amount));
}

void ArtifactInfo::RefreshBonusInfo() {
  // The state is read once so that the current and next figures are compared on the same terms.
  // The next figures are for level + 1 even when the record is maxed.
  const bool enchanted = IsEnchanted();
  totalEffectBonus = GetEffectBonus(level, enchanted);
  nextBonus = GetEffectBonus(level + ZVDouble::One, enchanted);
  totalDamageBonus = GetDamageBonus(level);
  nextDamageBonus = GetDamageBonus(level + ZVDouble::One);
}

void ArtifactInfo::RefreshCostInfo() {
  const ZVDouble lo = GetMinNumUpgrades();
  ZVDouble hi = ProcessUpgradeAmount(GetMaxNumUpgrades(1));
  // When the option buys less than the smallest step, the step replaces it before pricing. At
  // level 1000 and precision 0.01, a choice of 1 becomes 10. After this multiUpgradeLevels is not
  // below minUpgradeLevel, and enforceMinUpgrade tells that the amount was raised.
  const bool enforce = lo > hi;
  if (enforce) hi = lo;
  minUpgradeLevel = lo;
  minUpgradeCost = GetUpgradeCost(lo);
  multiUpgradeLevels = hi;
  multiUpgradeCost = GetUpgradeCost(hi);
  enforceMinUpgrade = enforce;
}

// The favourite figures are not covered, because they depend on how many favourites share the
// balance; RefreshFavouriteCost takes that count.
void ArtifactInfo::RefreshInfo() {
  RefreshBonusInfo();
  RefreshCostInfo();
}

// Follows the steps of RefreshCostInfo but with the balance split by numFavUpgradable, and stores
// into separate fields so that the single-purchase figures survive.
void ArtifactInfo::RefreshFavouriteCost(int numFavUpgradable) {
  const ZVDouble lo = GetMinNumUpgrades();
  ZVDouble hi = ProcessUpgradeAmount(GetMaxNumUpgrades(numFavUpgradable));
  const bool enforce = lo > hi;
  if (enforce) hi = lo;
  favouriteUpgradeLevel = hi;
  favouriteUpgradeCost = GetUpgradeCost(hi);
  enforceMinUpgradeFav = enforce;
}

// Clears live and confirmed progress together, so the next save holds zeros. Enchantment and the
// derived figures are left alone; RefreshInfo is needed before the latter match level 0.
void ArtifactInfo::ResetArtifact() {
  level = savedLevel = relicsSpent = savedRelicsSpent = ZVDouble::Zero;
  Favourite = false;
}

std::string ArtifactInfo::GetLocalizedName() const {
  return LocalizationModel::GetLocalizedString("ARTIFACT_NAME_" +
                                               std::string(EnumName(artifactID)));
}

std::string ArtifactInfo::GetLevelString(const ZVDouble& atLevel) const {
  std::string text =
      std::string(ZVConst::COLORHEX_LEVEL) + ZVTool::ShowDoubleInShortString(atLevel);
  // The cap is shown only for a started, unfinished record, as in "7 / 50". isMaxed tests the
  // record's own level, not atLevel.
  if (atLevel > ZVDouble::Zero && maxLevel > 0 && !isMaxed()) {
    text += " / " + ZVTool::ShowDoubleInShortString(maxLevel);
  }
  return text + "</color>";
}

// Live values not yet confirmed are left out: a record confirmed at 12 and bought up to 20 is
// saved as 12. Favourite has no confirmed copy, so its live value is written.
platform::Json ArtifactInfo::GetSaveDict() const {
  platform::Json dict = platform::JsonObjectBuilder::WithRoom(5);
  dict["level"] = savedLevel;
  dict["relics_spent"] = savedRelicsSpent;
  dict["enchantment_level"] = savedEnchantmentLevel;
  dict["disenchantment_date"] = savedDisenchantmentDate;
  dict["is_favourite"] = Favourite;
  return dict;
}

// Each key is handled on its own, and an absent one leaves its field unchanged. A present value
// sets the live and saved copies alike, so nothing counts as pending after a load. The derived
// figures are not recomputed here.
void ArtifactInfo::LoadSaveDict(const platform::Json& dict) {
  if (!dict.is_object()) return;
  if (dict.contains("level")) {
    savedLevel = level = ZVTool::GetValueOrDefault<ZVDouble>("level", dict, ZVDouble::Zero);
  }
  if (dict.contains("relics_spent")) {
    savedRelicsSpent = relicsSpent =
        ZVTool::GetValueOrDefault<ZVDouble>("relics_spent", dict, ZVDouble::Zero);
  }
  if (dict.contains("enchantment_level")) {
    savedEnchantmentLevel = enchantmentLevel =
        ZVTool::GetValueOrDefault<double>("enchantment_level", dict, 0.0);
  }
  if (dict.contains("disenchantment_date")) {
    savedDisenchantmentDate = disenchantmentDate =
        ZVTool::GetValueOrDefault<DateTime>("disenchantment_date", dict, DateTime::MinValue);
  }
  if (dict.contains("is_favourite")) {
    Favourite = ZVTool::GetValueOrDefault<bool>("is_favourite", dict, false);
  }
}

std::string ArtifactInfo::ToString() const {
  std::ostringstream out;
  // The bonus figures are the stored ones, so they show the state at the last RefreshBonusInfo.
  out << "artifactID: " << EnumName(artifactID) << ", level: " << level.ToString()
      << ", relicsSpent: " << relicsSpent.ToString()
      << ", totalEffectBonus: " << totalEffectBonus.ToString()
      << ", nextBonus: " << nextBonus.ToString()
      << ", totalDamageBonus: " << totalDamageBonus.ToString()
      << ", nextDamageBonus: " << nextDamageBonus.ToString() << ", damageBonusID: " << damageBonusID
      << ", effectBonusID: " << effectBonusID << ", isUnlocked: " << isUnlocked()
      << ", isMaxed: " << isMaxed();
  return out.str();
}
