// Reading "ActiveSkillInfo" and "ActiveSkillMultiCastInfo" into the model's rows, and the
// fixed per-skill tables.
#include <cctype>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "skills/active/ActiveSkillModel.h"

namespace {

constexpr const char* kLog = "ActiveSkillModel";

// "<prefix><first>", "<prefix><first + 1>" ... until a missing, empty or "-" cell. A cell that
// is not a number ends the list too, with a log line: a level past it would read garbage.
std::vector<double> NumberedCells(const InfoDoc& doc, int row, const std::string& prefix,
                                  int first = 0) {
  // The position in the list is the column number minus first: A0 lands at index 0 when counting
  // from 0, and ManaCost1 lands at index 0 when counting from 1.
  std::vector<double> values;
  for (int i = first;; ++i) {
    const std::string column = prefix + std::to_string(i);
    if (doc.ColumnIndex(column) < 0) break;
    std::string_view text = InfoDocCell::TrimBlanks(doc.GetCellText(row, column, false));
    // A gap hides whatever follows it: cells 2, "-", 5 give just {2}. Skipping the gap would shift
    // later levels onto the wrong index.
    if (text.empty() || text == "-") break;
    double value = 0;
    std::string failure;
    if (!InfoDocCell::Convert(text, value, failure)) {
      platform::LogError(kLog, doc.sheetName + " row " + std::to_string(row) + " " + column +
                                   ": " + failure);
      break;
    }
    values.push_back(value);
  }
  return values;
}

// One optional cell: none when missing, empty or "-".
void SingleCell(const InfoDoc& doc, int row, const char* column, std::vector<double>& out) {
  // Nothing is added for a blank cell, so an empty list means the sheet gave no value, which
  // differs from a list holding 0.
  std::string_view text = InfoDocCell::TrimBlanks(doc.GetCellText(row, column, false));
  if (text.empty() || text == "-") return;
  double value = 0;
  std::string failure;
  if (InfoDocCell::Convert(text, value, failure)) {
    out.push_back(value);
  } else {
    platform::LogError(kLog, doc.sheetName + " row " + std::to_string(row) + " " + column + ": " +
                                 failure);
  }
}

// T is taken from the fallback, so 0.0f reads a float and 0 an int. A text fallback must be a
// std::string, because a bare literal would make T a character pointer.
template <typename T>
T Cell(const InfoDoc& doc, int row, const char* column, T fallback) {
  return doc.TryGetCellOrDefault<T>(row, column, fallback, false);
}

// The columns that fairy and active skills share. It leaves the amount and cost lists alone, since
// the two kinds read those from different columns.
void CommonCells(const InfoDoc& doc, int row, SkillParsedInfo& info) {
  info.bonusTypeA = Cell(doc, row, "BonusTypeA", BonusType::None);
  info.bonusTypeB = Cell(doc, row, "BonusTypeB", BonusType::None);
  info.duration = Cell(doc, row, "Duration", 0.0f);
  info.cooldown = Cell(doc, row, "Cooldown", 0.0f);
  info.unlockLevel = Cell(doc, row, "UnlockLevel", 0);
  const int cap = Cell(doc, row, "SkillCap", 1);
  // The cap is at least 1: a cell of 0 or -3 becomes 1, while 2 and above are kept.
  info.defaultSkillCap = cap < 2 ? 1 : cap;
  info.runWhileInactive = Cell(doc, row, "RunWhileInactive", false);
}

std::string Upper(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is required, since toupper is undefined for a negative char.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void ActiveSkillModel::ParseActiveSkillInfoDoc() {
  ParseActiveSkillInfoDoc(InfoDocs::GetInfoDoc("ActiveSkillInfo", true));
}

void ActiveSkillModel::ParseActiveSkillInfoDoc(const InfoDoc& doc) {
  // Starts from nothing, so a skill absent from the new sheet disappears. The multi-cast values
  // live in the same rows and go too, so that document must be read again afterwards.
  allSkillParsedInfos.clear();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    ActiveSkillID id = ActiveSkillID::None;
    // A row whose ID cannot be read is skipped, and the rest of the sheet still loads.
    if (!doc.TryGetCell(row, "ActiveSkillID", id)) continue;
    SkillParsedInfo info;
    info.ID = id;
    info.skillType = Cell(doc, row, "SkillType", SkillType::None);
    // A fairy skill has one value per column where an active skill has a numbered series, so each
    // list gets at most one entry. Its stage, talent and random-drop fields keep their defaults.
    if (info.skillType == SkillType::Fairy) {
      SingleCell(doc, row, "Amount", info.amounts);
      SingleCell(doc, row, "SecondaryAmount", info.secondaryAmounts);
      SingleCell(doc, row, "Cost", info.costs);
      SingleCell(doc, row, "ManaCost", info.manaCosts);
      CommonCells(doc, row, info);
    } else if (info.skillType == SkillType::ActiveSkill) {
      info.amounts = NumberedCells(doc, row, "A");
      info.secondaryAmounts = NumberedCells(doc, row, "B");
      info.costs = NumberedCells(doc, row, "C");
      CommonCells(doc, row, info);
      info.manaCosts = NumberedCells(doc, row, "M");
      info.canFairyRandomDrop = Cell(doc, row, "CanFairyRandomDrop", false);
      info.unlockStage = Cell(doc, row, "UnlockStage", 0);
      std::string talent = Cell(doc, row, "RequiredTalentID", std::string("None"));
      // An empty cell is turned into "None", so a skill without a required talent has a single
      // spelling.
      info.requiredTalent = talent.empty() ? "None" : talent;
    } else {
      // Rows of another type, or of none, get no entry, and the multi-cast pass then ignores them
      // as well.
      continue;
    }
    // If an ID appears twice, the later row replaces the earlier one completely.
    allSkillParsedInfos[id] = std::move(info);
  }
}

void ActiveSkillModel::ParseActiveSkillMultiCastInfoDoc() {
  ParseActiveSkillMultiCastInfoDoc(InfoDocs::GetInfoDoc("ActiveSkillMultiCastInfo", true));
}

void ActiveSkillModel::ParseActiveSkillMultiCastInfoDoc(const InfoDoc& doc) {
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    ActiveSkillID id = ActiveSkillID::None;
    if (!doc.TryGetCell(row, "SkillID", id)) continue;
    // Looks the row up without creating it: a skill known only to this sheet would otherwise get
    // an entry with no type, duration or cost.
    auto it = allSkillParsedInfos.find(id);
    if (it == allSkillParsedInfos.end()) continue;
    SkillParsedInfo& info = it->second;
    // Counts from 1 because level 0 is the plain cast, priced from the M columns. With M0 = 20 and
    // ManaCost1 = 30, level 0 costs 20 and level 1 costs 30, the first entry of this list. The
    // lists are assigned whole, so reading the sheet again does not append to them.
    info.MultiCastManaCost = NumberedCells(doc, row, "ManaCost", 1);
    info.MultiCastBonusTypeA = Cell(doc, row, "BonusTypeA", BonusType::None);
    info.MultiCastBonusValueA = NumberedCells(doc, row, "A", 1);
    info.MultiCastBonusTypeB = Cell(doc, row, "BonusTypeB", BonusType::None);
    info.MultiCastBonusValueB = NumberedCells(doc, row, "B", 1);
  }
}

// The order is fixed: the second document adds to rows that the first one clears and rebuilds.
void ActiveSkillModel::ParseAllSkillInfos() {
  ParseActiveSkillInfoDoc();
  ParseActiveSkillMultiCastInfoDoc();
}

platform::Color ActiveSkillModel::GetSkillColor(ActiveSkillID id) {
  // Takes channels from 0 to 255 and scales them to 0 to 1, always fully opaque. The parameters
  // are floats, so the division keeps its fraction: 102 becomes 0.4.
  auto rgb = [](float r, float g, float b) { return platform::Color{r / 255, g / 255, b / 255, 1}; };
  switch (id) {
    case ActiveSkillID::TapBoost:
    case ActiveSkillID::DualPet: return rgb(255, 83, 39);
    case ActiveSkillID::HelperBoost:
    case ActiveSkillID::ThunderVolley: return rgb(255, 220, 40);
    case ActiveSkillID::CritBoost:
    case ActiveSkillID::StreamOfBlades: return rgb(177, 214, 28);
    case ActiveSkillID::ShadowClone: return rgb(231, 173, 117);
    case ActiveSkillID::BurstDamage:
    case ActiveSkillID::TwilightFairy: return rgb(102, 232, 239);
    // Purple, to match the countdown's font.
    case ActiveSkillID::HandOfMidas:
    case ActiveSkillID::GoldenMissile: return rgb(177, 100, 255);
    default: return platform::Color::White();
  }
}

// Grouped separately from GetSkillColor, so a change in one does not carry over: TwilightFairy
// shares the green font with CritBoost here but shares BurstDamage's colour there. BurstDamage and
// StreamOfBlades get the blue font through the default.
ZVBitmapFont ActiveSkillModel::GetSkillFont(ActiveSkillID id) {
  switch (id) {
    case ActiveSkillID::TapBoost:
    case ActiveSkillID::DualPet: return ZVBitmapFont::ActiveSkillRed;
    case ActiveSkillID::HelperBoost:
    case ActiveSkillID::ThunderVolley: return ZVBitmapFont::ActiveSkillOrange;
    case ActiveSkillID::CritBoost:
    case ActiveSkillID::TwilightFairy: return ZVBitmapFont::ActiveSkillGreen;
    case ActiveSkillID::ShadowClone: return ZVBitmapFont::ActiveSkillBrown;
    case ActiveSkillID::HandOfMidas:
    case ActiveSkillID::GoldenMissile: return ZVBitmapFont::ActiveSkillPurple;
    default: return ZVBitmapFont::ActiveSkillBlue;
  }
}

// The names follow no single pattern, so they are listed rather than built from the enum name; an
// ID not listed falls back to the mana icon.
std::string ActiveSkillModel::GetSquareSprite(ActiveSkillID id) {
  switch (id) {
    case ActiveSkillID::TapBoost: return "fireSkillSquare";
    case ActiveSkillID::HelperBoost: return "helperdmgSkillSquare";
    case ActiveSkillID::CritBoost: return "critSkillSquare";
    case ActiveSkillID::ShadowClone: return "shadowSkillSquare";
    case ActiveSkillID::BurstDamage: return "jumpatkSkillSquare";
    case ActiveSkillID::HandOfMidas: return "midasSkillSquare";
    case ActiveSkillID::DualPet: return "DualPetSkillSquare";
    case ActiveSkillID::StreamOfBlades: return "streamOfBladesSkillSquare";
    case ActiveSkillID::ThunderVolley: return "ThunderVolleySkillSquare";
    case ActiveSkillID::TwilightFairy: return "TwilightFairySkillSquare";
    case ActiveSkillID::GoldenMissile: return "GoldenMissileSkillSquare";
    default: return "Artifact-ManaIcon";
  }
}

// TwilightFairy is not listed, so it gives "None" like an unknown ID; callers must be ready for
// that value.
std::string ActiveSkillModel::GetBoostTalentForSkill(ActiveSkillID id) {
  switch (id) {
    case ActiveSkillID::TapBoost: return "FireTapSkillBoost";
    case ActiveSkillID::HelperBoost: return "HelperDmgSkillBoost";
    case ActiveSkillID::CritBoost: return "CritSkillBoostDmg";
    case ActiveSkillID::ShadowClone: return "CloneDmg";
    case ActiveSkillID::BurstDamage: return "BurstSkillBoost";
    case ActiveSkillID::HandOfMidas: return "MidasSkillBoost";
    case ActiveSkillID::DualPet: return "DualPetBoost";
    case ActiveSkillID::StreamOfBlades: return "CriticalHit";
    case ActiveSkillID::ThunderVolley: return "ClanShipVoltage";
    case ActiveSkillID::GoldenMissile: return "ExplosivesExpert";
    default: return "None";
  }
}

// Three skills have a text of their own and the rest share the default one. The battle button
// leaves a blocked skill tappable so that this tooltip can be opened.
std::string ActiveSkillModel::GetBlockedTooltipLocalizationKey(ActiveSkillID id) {
  switch (id) {
    case ActiveSkillID::DualPet: return "DualPetSkill_BLOCKED_TOOLTIP_DESC";
    case ActiveSkillID::ThunderVolley: return "ThunderVolleySkill_BLOCKED_TOOLTIP_DESC";
    case ActiveSkillID::GoldenMissile: return "GoldenMissileSkill_BLOCKED_TOOLTIP_DESC";
    default: return "Default_BLOCKED_TOOLTIP_DESC";
  }
}

std::string ActiveSkillModel::GetSkillName(ActiveSkillID id) {
  // The key holds the enum name in capitals with no separator between its words, so TapBoost looks
  // up ACTIVE_SKILL_NAME_TAPBOOST. Renaming an enum value therefore changes the key.
  return LocalizationModel::GetLocalizedString("ACTIVE_SKILL_NAME_" +
                                               Upper(EnumName(id)));
}

std::string ActiveSkillModel::GetSkillDetails(ActiveSkillID id) {
  // The text's placeholders are filled by position with amount, cost and duration, so this order
  // has to match the localized strings. The values come from the live row and so follow the
  // skill's current state.
  const ActiveSkillInfo& r = GetSkillInfo(id);
  return LocalizationModel::GetLocalizedStringFormat(
      "ACTIVE_SKILL_DESC_" + Upper(EnumName(id)), r.amount(),
      std::string(r.cost), r.GetDuration(false, false));
}
