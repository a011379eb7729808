/*
 * Reads pet rows from the info documents and turns a pet's experience into its damage and bonus.
 * Experience is the stored quantity; level, passive share and improvement are derived from it and
 * from server values each time they are needed. RefreshBonus ends the chain: it picks the active
 * or passive figures, keeps them in the stats fields and passes them to PetModel. Changes to
 * experience reach those fields only through it.
 */
#include "pets/PetInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "foundation/ZVTool.h"
#include "pets/PetModel.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"

namespace {

constexpr const char* kLog = "pets";

// One is neutral because these totals are used as factors; zero would wipe out the bonus when no
// model exists.
ZVDouble TotalOf(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble::One;
}

bool IsAnyOf(BonusType type, std::initializer_list<BonusType> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// A hash with six or eight hexadecimal digits, or a colour name ("cyan"); the short hash forms
// are not colours of a pet.
bool ParseNameColour(const std::string& text, platform::Color& out) {
  if (!text.empty() && text[0] == '#') {
    // The lengths include the hash, so 7 and 9 stand for six and eight digits.
    if (text.size() != 7 && text.size() != 9) return false;
    if (!std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
      return false;
    }
    out = ZVTool::TryParseHtmlString(text);
    return true;
  }
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c));
      })) {
    return false;
  }
  // The parser answers white for a name it does not know (and logs it).
  out = ZVTool::TryParseHtmlString(text);
  return !(out == platform::Color::White()) || platform::ToLowerAscii(text) == "white";
}

}  // namespace

bool ParsedPetInfo::TryParse(const InfoDoc& doc, int row, ParsedPetInfo& out) {
  std::string idText;
  doc.TryGetCell(row, "PetID", idText, false);
  const PetID id = ParseEnum<PetID>(idText, false, false, PetID::None);
  // Comparing the member's name with the cell demands the exact spelling: "pet1" is refused even
  // if the parser accepts it. A refused row leaves out untouched, since it is reset only below
  // this check.
  if (idText.empty() || id == PetID::None || EnumName(id) != idText) return false;
  out = ParsedPetInfo{};
  out.ID = id;
  std::string text;
  if (doc.TryGetCell(row, "PetType", text, true))
    out.type = ParseEnum(text, true, false, PetType::None);
  doc.TryGetCell(row, "DamageBase", out.damageBase, false);
  doc.TryGetCell(row, "DamageInc1to40", out.damageInc1, false);
  doc.TryGetCell(row, "DamageInc41to80", out.damageInc2, false);
  doc.TryGetCell(row, "DamageInc80on", out.damageInc3, false);
  text.clear();
  if (doc.TryGetCell(row, "BonusType", text, true)) {
    out.bonusType = ParseEnum(text, true, false, BonusType::None);
  }
  text.clear();
  if (doc.TryGetCell(row, "EquipType", text, true)) {
    out.equipType = ParseEnum(text, true, false, PetEquipType::None);
  }
  doc.TryGetCell(row, "BonusBase", out.bonusBase, false);
  doc.TryGetCell(row, "BonusInc", out.bonusInc, false);
  doc.TryGetCell(row, "ImprovementBonus", out.improvementBonus, false);
  doc.TryGetCell(row, "MaxImprovementLevels", out.maxImprovementLevels, false);
  doc.TryGetCell(row, "UnlockStage", out.unlockStage, false);
  out.isActive = true;
  doc.TryGetCell(row, "IsActive", out.isActive, false);
  std::string colour;
  doc.TryGetCell(row, "NameColor", colour, false);
  // A bad or empty colour does not reject the row; the pet is kept with a white name.
  if (!ParseNameColour(colour, out.nameColor)) {
    platform::LogError(kLog,
                       "Could not parse NameColor for pet " + idText + ". Defaulting to white.");
    out.nameColor = platform::Color{1, 1, 1, 1};
  }
  return true;
}

// Keeps one row per id: a repeated id overwrites the earlier row in place, so the last values win
// but the first position stays.
void PetCatalogue::Add(const ParsedPetInfo& info) {
  for (ParsedPetInfo& row : rows_) {
    if (row.ID == info.ID) {
      row = info;
      return;
    }
  }
  rows_.push_back(info);
}

int PetInfo::XpPerLevel() {
  return std::max(1, ServerVarsModel::petXpRequiredToLevel);
}

int PetInfo::PassiveLevelGap() {
  // The gap is used as a divisor, so a server value of zero must not get through.
  return std::max(1, ServerVarsModel::petPassiveLevelGap);
}

void PetInfo::AddXp(int xp, bool refreshBonus) {
  if (xp < 1) return;
  // Added in 64 bits and held at the largest int, so a total near the limit stops there and does
  // not wrap to a negative number.
  TotalXp = static_cast<int>(std::min<long long>(static_cast<long long>(TotalXp) + xp, 2147483647));
  if (refreshBonus) RefreshBonus();
}

void PetInfo::AddLevels(int levels, bool refreshBonus) {
  // At 100 experience per level, 3 levels add 300. Zero or negative levels do nothing.
  const long long xp = static_cast<long long>(levels) * XpPerLevel();
  if (xp < 1) return;
  AddXp(static_cast<int>(std::min<long long>(xp, 2147483647)), refreshBonus);
}

void PetInfo::SetXp(int xp, bool refreshBonus) {
  // Replaces the total as given, so unlike AddXp it can also lower it.
  TotalXp = xp;
  if (refreshBonus) RefreshBonus();
}

ZVDouble PetInfo::GetActiveLevelBonus() const {
  PetModel* model = PetModel::instance();
  if (!model || !model->IsEquippedPet(ID)) return ZVDouble::Zero;
  // Extra levels are whole: level 25 with a total of 0.1 gives 2.5, cut to 2. A pet that is not
  // equipped gets none.
  return ZVDouble::Floor(ZVDouble(Level()) * TotalOf(BonusType::ActivePetLevel));
}

float PetInfo::GetPassivePercentage(int level) {
  const int gap = PassiveLevelGap();
  // The integer division makes the share rise in steps. With a gap of 10 and an increment of 0.01,
  // levels 20 to 29 all give 0.2, and the share stops at 1.
  const float share =
      ServerVarsModel::petPassiveLevelIncrement * static_cast<float>(gap * (level / gap));
  return std::min(share, 1.0f);
}

void PetInfo::GetNextLevelPassiveBonusMilestone(int& nextLevel, float& passivePercent) const {
  const int gap = PassiveLevelGap();
  // A pet standing on a milestone is shown the following one: level 20 with a gap of 10 gives 30.
  nextLevel = gap * (Level() / gap + 1);
  passivePercent = GetPassivePercentage(nextLevel);
}

int PetInfo::ImprovementStart() const {
  return type == PetType::Endgame ? ServerVarsModel::endGamePetImprovementLevelStart
                                  : ServerVarsModel::petImprovementLevelStart;
}

int PetInfo::ImprovementDelta() const {
  return std::max(1, type == PetType::Endgame ? ServerVarsModel::endGamePetImprovementLevelDelta
                                              : ServerVarsModel::petImprovementLevelDelta);
}

void PetInfo::GetImprovementBonus(const ZVDouble& petLevel, ZVDouble& improvementLevel,
                                  ZVDouble& improvementBonusOut) const {
  // With a start of 100 and a delta of 50, level 230 gives improvement level 2, and the bonus is
  // squared. The reported level is not capped, only the exponent is. Below the start the level
  // would be negative, which is why GetActiveBonus checks the start first.
  improvementLevel =
      ZVDouble::Floor((petLevel - ZVDouble(ImprovementStart())) / ZVDouble(ImprovementDelta()));
  const ZVDouble exponent = ZVDouble::Min(improvementLevel, ZVDouble(maxImprovementLevels));
  improvementBonusOut = ZVDouble::Pow(ZVDouble(improvementBonus), static_cast<double>(exponent));
}

// Damage grows in three stretches, each adding its own increment to the total reached at the end
// of the one before, so there is no jump at the borders. With base 10, increments 2 and 3 and a
// first border at 40, level 50 gives 10 + 80 + 30 = 120.
ZVDouble PetInfo::GetActiveDamage(const ZVDouble& level) const {
  const int l1 = ServerVarsModel::petDamageIncLevel1;
  const int l2 = ServerVarsModel::petDamageIncLevel2;
  if (level <= ZVDouble(l1)) return ZVDouble(damageBase) + level * ZVDouble(damageInc1);
  if (level <= ZVDouble(l2)) {
    return ZVDouble(damageBase + damageInc1 * l1) + (level - ZVDouble(l1)) * ZVDouble(damageInc2);
  }
  return ZVDouble(damageBase + damageInc1 * l1 + damageInc2 * (l2 - l1)) +
         (level - ZVDouble(l2)) * ZVDouble(damageInc3);
}

// Picks at most one extra factor from the pet's type and bonus. Pairs not listed, and endgame pets
// altogether, get one.
ZVDouble PetInfo::KindMultiplier() const {
  using B = BonusType;
  if (type == PetType::Exotic) {
    if (IsAnyOf(bonusType,
                {B::ArmorBoost, B::AuraBoost, B::HelmetBoost, B::SlashBoost, B::SwordBoost})) {
      return TotalOf(B::EquipmentPetEffect);
    }
    if (IsAnyOf(bonusType, {B::BossDamage, B::CritDamage, B::FlyingHelperDamage,
                            B::GroundHelperDamage, B::GorakDamage})) {
      return TotalOf(B::ExoticPetDamageEffect);
    }
    if (IsAnyOf(bonusType, {B::FairyGold, B::GoldBoss, B::GoldPrestige, B::MultiMonstersGold})) {
      return TotalOf(B::ExoticPetGoldEffect);
    }
  } else if (type == PetType::Legacy) {
    if (IsAnyOf(bonusType, {B::AllDamage, B::AllHelperDamage, B::MeleeHelperDamage,
                            B::RangedHelperDamage, B::SpellHelperDamage, B::TapDamage})) {
      return TotalOf(B::LegacyPetDamageEffect);
    }
    if (IsAnyOf(bonusType, {B::GoldAll, B::JackpotGold})) return TotalOf(B::LegacyPetGoldEffect);
  }
  return ZVDouble::One;
}

ZVDouble PetInfo::GetActiveBonus(const ZVDouble& level) const {
  ZVDouble improvement = ZVDouble::One;
  if (level >= ZVDouble(ImprovementStart())) {
    ZVDouble ignored;
    GetImprovementBonus(level, ignored, improvement);
  }
  return (ZVDouble(bonusBase) + ZVDouble(bonusInc) * level) * improvement * KindMultiplier();
}

ZVDouble PetInfo::GetPassiveDamage(const ZVDouble& level) const {
  return GetActiveDamage(level) * ZVDouble(static_cast<double>(GetPassivePercentage(Level())));
}

ZVDouble PetInfo::GetPassiveBonus(int level) const {
  BonusModel* bonuses = BonusModel::instance();
  const ZVDouble identity = bonuses ? bonuses->GetBonusIdentity(bonusType) : ZVDouble::Zero;
  const ZVDouble share(static_cast<double>(GetPassivePercentage(level)));
  // Scales only the distance from the bonus's neutral value. An active bonus of 3 with identity 1
  // and share 0.2 gives 1.4; scaling the whole value would give 0.6 and turn the bonus into a
  // penalty.
  return (GetActiveBonus(ZVDouble(level)) - identity) * share + identity;
}

void PetInfo::RefreshBonus() {
  PetModel* model = PetModel::instance();
  // Without a pet model the pet counts as passive, and the new figures stay in its own fields.
  const bool active = model && model->IsActivePet(ID);
  if (active) {
    statsDamage = GetActiveDamage();
    statsBonus = GetActiveBonus();
  } else {
    statsDamage = GetPassiveDamage();
    statsBonus = GetPassiveBonus(Level());
  }
  if (model) model->PetBonusUpdateHandler(statsDamage, statsBonus, bonusType, ID);
}
