// The read-only services on top of the totals: display texts, expected values, the support
// export and the developers' listing. Nothing here changes a total.
#include <algorithm>
#include <limits>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/NetFormat.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusHooks.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"

namespace {

// All short numbers in this file go through here with the same second argument, so a value reads
// alike in the display texts, the support export and the debug listing.
std::string Short(const ZVDouble& value) {
  return ZVTool::ShowDoubleInShortString(value, true);
}

// Text keys are built from the enumerator's own name: TapDamage gives BONUS_TapDamage. Renaming a
// member therefore changes its key, and the localisation table has to follow.
std::string NameId(BonusType type) {
  return "BONUS_" + std::string(EnumName(type));
}

}  // namespace

// The amount comes from the caller and need not be the current total; the type's entry supplies
// just the display flags. Parts are appended in a fixed order: colour tag, operator, number with
// unit, closing tag.
std::string BonusModel::GetBonusDisplayStringPrefix(const ZVDouble& amount, BonusType type,
                                                    std::string_view prefixColourString,
                                                    bool showOperator) const {
  const Bonus* bonus = Find(type);
  if (!bonus) {
    // Called for its log entry alone; the fallback of 1 it returns is dropped, because an unknown
    // type has no flags to format by.
    MissingBonus(type);
    return "";
  }
  std::string text(prefixColourString);
  // The operator is chosen from the amount as passed in, before the sign is turned below. Moving
  // this after the flip would make a subtracted -0.25 look like a reduction.
  if (showOperator) text += bonus->GetOperatorDisplay(amount);
  // The operator already says which way a subtracted value goes.
  ZVDouble value = amount;
  // For a subtracted type, -0.25 becomes 0.25 here and reads "+" and 25%, not a plus followed by a
  // minus. Types without the flag keep the sign in the number itself.
  if (bonus->isSubtracted && value < ZVDouble::Zero) value = value * ZVDouble::MinusOne;
  std::string number;
  // The order of the branches is the precedence: percent wins over seconds, and both win over the
  // per-stage case. Percent totals are held as fractions, so 0.05 is shown as 5%.
  if (bonus->isPercent) {
    number = Short(value * ZVDouble(100)) + "%";
  } else if (bonus->isSeconds) {
    number = Short(value) + LocalizationModel::GetLocalizedString("SECONDS_SHORT");
  } else if (type == BonusType::DamagePerMaxStage &&
             value < ZVDouble(std::numeric_limits<double>::max())) {
    // A per-stage factor such as 1.0001 would round to 1 in the short display.
    number = NetFormat::FormatDouble(static_cast<double>(value), "G7");
  } else {
    // DamagePerMaxStage also ends up here once its value reaches the largest double, as the cast
    // in the branch above could no longer hold it.
    number = Short(value);
  }
  // A hidden value drops the number and its unit, while colour and operator stay. With a colour,
  // what is left may be just the opening and closing tags.
  if (!bonus->hideValue && !number.empty()) text += number;
  // The prefix is expected to be one complete opening tag such as <#F9D224>; without a prefix
  // there is nothing to close.
  if (!prefixColourString.empty()) text += "</color>";
  return text;
}

std::string BonusModel::GetBonusDisplayStringPrefix(BonusType type,
                                                    std::string_view prefixColourString,
                                                    bool showOperator) const {
  return GetBonusDisplayStringPrefix(GetBonus(type), type, prefixColourString, showOperator);
}

// The operator is always asked for here. For an unknown type the value part is empty, which leaves
// the blank and the name.
std::string BonusModel::GetBonusDisplayString(const ZVDouble& amount, BonusType type,
                                              std::string_view prefixColourString) const {
  return GetBonusDisplayStringPrefix(amount, type, prefixColourString, true) + " " +
         GetBonusDisplayStringPostfix(type);
}

std::string BonusModel::GetBonusDisplayString(BonusType type,
                                              std::string_view prefixColourString) const {
  return GetBonusDisplayString(GetBonus(type), type, prefixColourString);
}

std::string BonusModel::GetBonusDisplayStringPostfix(BonusType type) const {
  return LocalizationModel::GetLocalizedString(NameId(type));
}

std::string BonusModel::GetBonusDescDisplayString(BonusType type) const {
  // The argument may view this text, so it lives to the end of the call.
  std::string text;
  // Each description is formatted with exactly one argument. Types without a case of their own
  // receive their localised name.
  FormatArg argument;
  switch (type) {
    case BonusType::DamagePerConsecutiveLoginDay:
      argument = FormatArg(BonusHooks::Get().loginStreakCapped());
      break;
    case BonusType::DamagePerManaCap:
      text = NetFormat::FormatDouble(ServerVarsModel::maximumManaCapBonusAmount, "F0");
      argument = FormatArg(text);
      break;
    case BonusType::DamagePerMaxStage:
      argument = FormatArg(GameFacts::Get().seasonalMaxStageReached());
      break;
    default:
      text = GetBonusDisplayStringPostfix(type);
      argument = FormatArg(text);
      break;
  }
  std::string id = "BONUS_DESC_" + std::string(EnumName(type));
  // Only the key changes in challenge mode; the argument is still the type's name chosen above.
  if (type == BonusType::DamagePerATParticipation && ZVConst::IsInChallengeMode()) {
    id += "_CHALLENGE_TOURNAMENT";
  }
  return LocalizationModel::GetLocalizedStringFormat(id, std::vector<FormatArg>{argument});
}

// The caller decides the sign, and no total is read. ArmDamage with true gives
// RAID_BONUS_TITLE_POS_ArmDamage.
std::string BonusModel::GetRaidBonusTitleString(BonusType type, bool isPositive) const {
  return LocalizationModel::GetLocalizedString(
      (isPositive ? "RAID_BONUS_TITLE_POS_" : "RAID_BONUS_TITLE_NEG_") +
      std::string(EnumName(type)));
}

float BonusModel::GetAverage10xGold(BonusType x10GoldChanceBonus) const {
  switch (x10GoldChanceBonus) {
    case BonusType::Goldx10Chance:
    case BonusType::BossGoldx10Chance:
    case BonusType::ChestGoldx10Chance:
      // A chance p of ten times the gold is worth 1 + 9p on average.
      return static_cast<float>(GetBonus(x10GoldChanceBonus)) * 9.0f + 1.0f;
    default:
      // Any other type is logged and answered with 1, which leaves a product it is multiplied into
      // unchanged.
      platform::LogError("bonus", "Bonus type " + std::string(EnumName(x10GoldChanceBonus)) +
                                      " is not a valid Gold Chance bonus type");
      return 1.0f;
  }
}

// The mean of a factor that is jackpot^exponent with the given chance and 1 otherwise. With
// jackpot 50, chance 0.1 and exponent 1 this is 5 - 0.1 + 1 = 5.9; a chance of 0 gives 1.
ZVDouble BonusModel::GetAverageJackpotGold() const {
  const ZVDouble& jackpot = GetBonus(BonusType::JackpotGold);
  const ZVDouble& chance = GetBonus(BonusType::JackpotGoldChance);
  double exponent = static_cast<double>(ServerVarsModel::jackpotGoldBonusExpo);
  return chance * ZVDouble::Pow(jackpot, exponent) - chance + ZVDouble::One;
}

ZVDouble BonusModel::GetRadeduvozeMultiplier() const {
  return ZVDouble(static_cast<double>(ServerVarsModel::treasureGold)) *
         GetBonus(BonusType::ChestAmount);
}

// Half the sum of the smallest and largest count is the mean of an even spread. It is weighted by
// the boosted chance, and the added 1 keeps the result at 1 when that chance is 0.
float BonusModel::GetAverageMultiMonsterSpawn() const {
  float chance = static_cast<float>(GetBonus(BonusType::MultiMonsters) *
                                    GetBonus(BonusType::AllProbabilityBoost));
  return (ServerVarsModel::minMultiMonsterSpawns +
          static_cast<float>(GetBonus(BonusType::MultiMonstersMaxCount))) *
             0.5f * chance +
         1.0f;
}

void BonusModel::ExportToDict(platform::Json& writeToThis) {
  static constexpr BonusType kSplashTypes[] = {
      BonusType::GorakSkip,
      BonusType::GorakSkipMult,
      BonusType::PetAttackGorakSkip,
      BonusType::BurstSkillGorakSkip,
      BonusType::ShadowCloneGorakSkip,
      BonusType::ClanShipGorakSkip,
      BonusType::UltraDaggerGorakSkip,
      BonusType::GoldGunGorakSkip,
      BonusType::StageSkip,
      BonusType::PetAttackStageSkip,
      BonusType::PetQTEStageSkip,
      BonusType::DualPetStageSkipMult,
      BonusType::DualPetStageSkip,
      BonusType::BurstSkillStageSkip,
      BonusType::BurstSkillStageSkipMult,
      BonusType::ShadowCloneStageSkip,
      BonusType::ShadowCloneStageSkipMult,
      BonusType::ClanShipStageSkip,
      BonusType::UltraDaggerStageSkip,
      BonusType::UltraDaggerTargetComboStageSkip,
      BonusType::ThunderVolleyStageSkip,
      BonusType::GoldGunStageSkip,
      BonusType::GoldenMissileStageSkip,
      BonusType::TwilightFairyStageSkip,
  };
  platform::Json stats = platform::Json::object();
  // With None as the modifier the last argument has no effect: the plain totals are written in the
  // short form.
  for (BonusType type : kSplashTypes) ExportSplashStat(stats, type, BonusType::None, false, false);
  // An object keeps its other keys and only "splashStats" is replaced; any other kind of value is
  // discarded for a fresh object.
  if (!writeToThis.is_object()) writeToThis = platform::Json::object();
  writeToThis["splashStats"] = std::move(stats);
}

void BonusModel::ExportSplashStat(platform::Json& dict, BonusType bonusType, BonusType modifierType,
                                  bool useScientific, bool shouldMultiply) const {
  // Support reads the export in English whatever the player's language.
  std::string key = LocalizationModel::GetLocalizedString(NameId(bonusType), Language::English);
  ZVDouble value = GetBonus(bonusType);
  if (modifierType != BonusType::None) {
    // With StageSkip at 3 and itself as modifier, multiplying gives 9 and adding gives 6.
    value = shouldMultiply ? value * GetBonus(modifierType) : value + GetBonus(modifierType);
  }
  if (!dict.is_object()) dict = platform::Json::object();
  // Entries are keyed by the English name, so a type added to the export needs a name of its own
  // there; a repeated key overwrites the earlier entry.
  dict[key] = useScientific ? ZVTool::ShowDoubleInScientific(value, 3) : Short(value);
}

std::string BonusModel::DebugGetAllBonuses() const {
  std::vector<BonusType> types;
  for (int i = 0; i < kBonusTypeCount; ++i) {
    // Types that currently have no recorded identifier are left out.
    if (hasSet_[i] && !sourcesPerType_[i].empty()) types.push_back(static_cast<BonusType>(i));
  }
  std::sort(types.begin(), types.end(),
            [](BonusType a, BonusType b) { return EnumName(a) < EnumName(b); });
  std::string text;
  for (BonusType type : types) {
    text += "<line-height=50%>\n</line-height>";
    text += EnumName(type);
    text += " ";
    text += ZVConst::COLORHEX_PERK_GREEN;
    text += Short(GetBonus(type));
    text += "</color>\n";
    std::vector<const Source*> listed;
    for (BonusSourceKey key : sourcesPerType_[static_cast<unsigned>(type)]) {
      // These pointers lead into sources_ and hold only because nothing posts while the listing is
      // built; a new identifier could make the vector grow.
      listed.push_back(&sources_[key]);
    }
    std::sort(listed.begin(), listed.end(),
              [](const Source* a, const Source* b) { return a->identifier < b->identifier; });
    for (const Source* source : listed) {
      text += "   <#CCCCCC>[" + source->identifier + "]  </color>";
      text += ZVConst::COLORHEX_LEVEL;
      // This is the value as posted, whereas the total in the heading includes the type's offset,
      // so the two need not match even for a single source.
      text += Short(source->amount);
      text += "</color>\n";
    }
  }
  return text;
}
