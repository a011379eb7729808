/*
 * Turns the raid enemy documents into tables that other code looks up by enemy or part. Awake
 * reads the atlas layout and three info documents into parsed rows; OnGameLoaded then turns the
 * enemy rows into RaidEnemyInfo records. Layouts, part rows and enchantments are therefore ready
 * after Awake, while GetRaidEnemyInfo and GetAllEnemyBonuses have nothing to give until the game
 * has loaded. A part's health joins both kinds of row: the enemy's multipliers, the part's
 * description and the server's part counts all go to RaidLordFormulas.
 */
#include "raid/RaidEnemyModel.h"

#include <algorithm>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "formulas/RaidLordFormulas.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/net/Json.h"
#include "server/ServerVarsModel.h"

// Reads documents only; the raid models built on it come after.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ServerVarsModel"), RaidEnemyModel);

namespace {
constexpr const char* kLog = "raid";
// Letter i is the column suffix of bonus slot i: index 0 reads BonusTypeA, index 7 BonusTypeH.
constexpr const char* kSlots = "ABCDEFGH";

template <typename E>
E ReadEnum(const InfoDoc& doc, int row, std::string_view column, bool warn) {
  // The fallback E{} is the enum's zero value.
  return doc.TryGetCellOrDefault<E>(row, column, E{}, warn);
}

}  // namespace

// The three ordered lists run in parallel: one index means the same place on the body in each
// layer, for example index 4 is the left hand in all of them. A change of order belongs in all
// three.
const std::array<RaidEnemyPart, 8> RaidEnemyModel::orderedSkeletonParts = {
    RaidEnemyPart::SkeletonHead,         RaidEnemyPart::SkeletonChestUpper,
    RaidEnemyPart::SkeletonArmUpperLeft, RaidEnemyPart::SkeletonArmUpperRight,
    RaidEnemyPart::SkeletonHandLeft,     RaidEnemyPart::SkeletonHandRight,
    RaidEnemyPart::SkeletonLegUpperLeft, RaidEnemyPart::SkeletonLegUpperRight};
const std::array<RaidEnemyPart, 8> RaidEnemyModel::orderedBodyParts = {
    RaidEnemyPart::BodyHead,         RaidEnemyPart::BodyChestUpper,
    RaidEnemyPart::BodyArmUpperLeft, RaidEnemyPart::BodyArmUpperRight,
    RaidEnemyPart::BodyHandLeft,     RaidEnemyPart::BodyHandRight,
    RaidEnemyPart::BodyLegUpperLeft, RaidEnemyPart::BodyLegUpperRight};
const std::array<RaidEnemyPart, 8> RaidEnemyModel::orderedArmorParts = {
    RaidEnemyPart::ArmorHead,         RaidEnemyPart::ArmorChestUpper,
    RaidEnemyPart::ArmorArmUpperLeft, RaidEnemyPart::ArmorArmUpperRight,
    RaidEnemyPart::ArmorHandLeft,     RaidEnemyPart::ArmorHandRight,
    RaidEnemyPart::ArmorLegUpperLeft, RaidEnemyPart::ArmorLegUpperRight};

const std::unordered_set<BonusType>& RaidEnemyModel::hpMultBonuses() {
  using enum BonusType;
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and the set does not depend on the order in which static objects are initialised.
  static const std::unordered_set<BonusType> set = {
      AllArmsHPMult,   AllHeadHPMult,    AllLegsHPMult,   AllTorsoHPMult,  AllLimbsHPMult,
      AllArmorHPMult,  ArmorArmsHPMult,  ArmorHeadHPMult, ArmorLegsHPMult, ArmorTorsoHPMult,
      ArmorLimbsHPMult, BodyArmsHPMult,  BodyHeadHPMult,  BodyLegsHPMult,  BodyTorsoHPMult};
  return set;
}

ParsedRaidEnemyInfo ParsedRaidEnemyInfo::Parse(const InfoDoc& doc, int r) {
  ParsedRaidEnemyInfo row;
  // A row whose ID falls back to None is still parsed to the end; ParseEnemyInfo then drops it.
  row.EnemyID = ReadEnum<RaidEnemy>(doc, r, "EnemyID", false);
  row.ColorHex = doc.TryGetCellOrDefault<std::string>(r, "Color", "#FFFFFF", true);
  row.EnchantColorHex = doc.TryGetCellOrDefault<std::string>(r, "EnchantColor", "#FFFFFF", true);
  // Multipliers fall back to 1, which leaves health unscaled, where 0 would wipe it out.
  row.BaseHPMult = doc.TryGetCellOrDefault<float>(r, "BaseHPMult", 1.0f, true);
  row.BodyHeadMult = doc.TryGetCellOrDefault<double>(r, "BodyHeadMult", 1.0, true);
  row.BodyTorsoMult = doc.TryGetCellOrDefault<double>(r, "BodyTorsoMult", 1.0, true);
  row.BodyArmsMult = doc.TryGetCellOrDefault<double>(r, "BodyArmsMult", 1.0, true);
  row.BodyLegsMult = doc.TryGetCellOrDefault<double>(r, "BodyLegsMult", 1.0, true);
  row.ArmorHeadMult = doc.TryGetCellOrDefault<double>(r, "ArmorHeadMult", 1.0, true);
  row.ArmorTorsoMult = doc.TryGetCellOrDefault<double>(r, "ArmorTorsoMult", 1.0, true);
  row.ArmorArmsMult = doc.TryGetCellOrDefault<double>(r, "ArmorArmsMult", 1.0, true);
  row.ArmorLegsMult = doc.TryGetCellOrDefault<double>(r, "ArmorLegsMult", 1.0, true);
  // Empty slots are ordinary, so these reads pass false for the warning that the colours and
  // multipliers ask for.
  for (int i = 0; i < 8; ++i) {
    const std::string slot(1, kSlots[i]);
    row.BonusTypes[i] = ReadEnum<BonusType>(doc, r, "BonusType" + slot, false);
    row.BonusAmounts[i] = doc.TryGetCellOrDefault<double>(r, "BonusAmount" + slot, 0.0, false);
  }
  return row;
}

RaidEnemyInfo::RaidEnemyInfo(const ParsedRaidEnemyInfo& row) : ParsedRaidEnemyInfo(row) {
  // The base part is copied before this body runs, so the slot arrays are already filled. Adding
  // all eight in order keeps index i equal to slot i.
  for (int i = 0; i < 8; ++i) BonusInfos.emplace_back(BonusTypes[i], BonusAmounts[i]);
}

// Gives the region's multiplier alone, without BaseHPMult. Regions other than these four, such as
// Finger, give 0.
double RaidEnemyInfo::GetRegionHPMult(RaidEnemyPartRegion region, bool isArmored) const {
  switch (region) {
    case RaidEnemyPartRegion::Head: return isArmored ? ArmorHeadMult : BodyHeadMult;
    case RaidEnemyPartRegion::Chest: return isArmored ? ArmorTorsoMult : BodyTorsoMult;
    case RaidEnemyPartRegion::Arm: return isArmored ? ArmorArmsMult : BodyArmsMult;
    case RaidEnemyPartRegion::Leg: return isArmored ? ArmorLegsMult : BodyLegsMult;
    default: return 0;
  }
}

double RaidEnemyInfo::GetPartHP(const ParsedRaidEnemyPartInfo& part, bool isArmored,
                                double baseHP) const {
  // The part's own layer picks the column, not whether the lord wears armour.
  const RaidLordFormulas::EnemyRow enemy{BaseHPMult,    BodyHeadMult,  BodyTorsoMult,
                                         BodyArmsMult,  BodyLegsMult,  ArmorHeadMult,
                                         ArmorTorsoMult, ArmorArmsMult, ArmorLegsMult};
  // Both rows are filled by position, and the enemy row is nothing but numbers: two swapped
  // multipliers would still compile and quietly change the health. Keep the order equal to that of
  // the fields in RaidLordFormulas.
  const RaidLordFormulas::PartRow row{std::string(EnumName(part.Part)),
                                      std::string(EnumName(part.PartType)),
                                      std::string(EnumName(part.PartRegion)), part.IsDestructible,
                                      part.HasHealth};
  const int arms = ServerVarsModel::uniqueGorakLordArmParts;
  const int legs = ServerVarsModel::uniqueGorakLordLegParts;
  // Looks only at the count that concerns this part: a leg with the arm count at 0 logs nothing. A
  // part has one region, so it cannot be arm and leg at once and the message names the right
  // variable.
  if ((part.IsArm() && arms < 1) || (part.IsLeg() && legs < 1)) {
    platform::LogError(kLog, std::string("Server variable ") +
                                 (part.IsArm() ? "uniqueGorakLordArmParts" : "uniqueGorakLordLegParts") +
                                 " is below 1; counting 1 part.");
  }
  return RaidLordFormulas::PartHP(enemy, row, isArmored, baseHP, arms, legs);
}

ParsedRaidEnemyPartInfo ParsedRaidEnemyPartInfo::Parse(const InfoDoc& doc, int r) {
  // State has no column in the document and stays None here.
  ParsedRaidEnemyPartInfo row;
  row.Part = ReadEnum<RaidEnemyPart>(doc, r, "Part", false);
  row.PartType = ReadEnum<RaidEnemyPartType>(doc, r, "PartType", false);
  row.PartRegion = ReadEnum<RaidEnemyPartRegion>(doc, r, "PartRegion", false);
  row.ProtectingPart = ReadEnum<RaidEnemyPart>(doc, r, "ProtectingPart", false);
  row.ProtectedPart = ReadEnum<RaidEnemyPart>(doc, r, "ProtectedPart", false);
  row.OppositePart = ReadEnum<RaidEnemyPart>(doc, r, "OppositePart", false);
  // Both flags fall back to false, so a row without these cells describes a part that has no
  // health and cannot be destroyed.
  row.IsDestructible = doc.TryGetCellOrDefault<bool>(r, "IsDestructible", false, false);
  row.HasHealth = doc.TryGetCellOrDefault<bool>(r, "HasHealth", false, false);
  row.linkedParts = ParseLinkedParts(doc.GetCellText(r, "LinkedParts", false));
  return row;
}

std::vector<RaidEnemyPart> ParsedRaidEnemyPartInfo::ParseLinkedParts(std::string_view cell) {
  std::vector<RaidEnemyPart> parts;
  std::size_t start = 0;
  // For "A, B" the size is 4: the first pass takes "A" and sets start to 2, the second takes " B",
  // trims it and sets start to 5, which ends the loop. After a trailing comma start equals the
  // size; substr allows that and gives an empty piece, which is dropped. An empty cell goes the
  // same way.
  while (start <= cell.size()) {
    std::size_t end = cell.find(',', start);
    // Needed for the loop to end: npos + 1 wraps round to 0, and parsing would start again from
    // the beginning.
    if (end == std::string_view::npos) end = cell.size();
    std::string_view piece = cell.substr(start, end - start);
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    if (!piece.empty()) {
      const RaidEnemyPart part = ZVTool::GetEnum<RaidEnemyPart>(piece, false, false,
                                                                RaidEnemyPart::None);
      if (part != RaidEnemyPart::None) parts.push_back(part);
    }
    start = end + 1;
  }
  return parts;
}

void RaidEnemyModel::Awake() {
  // The callback captures this, so its connection is kept in gameLoaded_ and released in
  // OnDestroy.
  gameLoaded_ = LoadChain::Join(LoadStep::GameLoaded, [this] { OnGameLoaded(); });
  const auto layout = platform::Resources::LoadText("Documents/RaidEnemyLayout");
  if (layout) {
    ParseLayout(*layout);
  } else {
    // A missing layout costs only the pictures' positions; the info documents below are still
    // read.
    allParsedRaidEnemyLayout.clear();
    platform::LogError(kLog, "Can't load Documents/RaidEnemyLayout");
  }
  ParseEnemyInfo(InfoDocs::GetInfoDoc("RaidEnemyInfo"));
  ParsePartInfo(InfoDocs::GetInfoDoc("RaidEnemyPartInfo"));
  ParseEnchantmentInfo(InfoDocs::GetInfoDoc("RaidEnemyEnchantmentInfo"));
  // Covers a model made after the game has loaded. It must follow the parsing: OnGameLoaded marks
  // itself done on its first run, so running it before the rows exist would leave the enemy
  // records empty for good.
  if (LoadChain::Reached(LoadStep::GameLoaded)) OnGameLoaded();
}

void RaidEnemyModel::OnDestroy() {
  gameLoaded_ = {};
}

void RaidEnemyModel::ParseLayout(std::string_view text) {
  allParsedRaidEnemyLayout.clear();
  // With false as the third argument, bad syntax gives a discarded value instead of an exception.
  // That value is no object, so the check below catches broken text and a wrong top-level type
  // alike.
  const platform::Json json = platform::Json::parse(text, nullptr, false);
  if (!json.is_object()) {
    platform::LogError(kLog, "Documents/RaidEnemyLayout is not a JSON object");
    return;
  }
  if (const auto meta = json.find("meta"); meta != json.end() && meta->is_object()) {
    const platform::Json* size = ZVTool::detail::Find("size", &*meta);
    // Read before the frames, because each frame's vertical position is worked out from the atlas
    // height.
    textureDimensions = {ZVTool::GetInt("w", size, 0), ZVTool::GetInt("h", size, 0)};
  }
  const auto frames = json.find("frames");
  if (frames == json.end() || !frames->is_object()) return;
  const int atlasHeight = textureDimensions.second;
  for (auto it = frames->begin(); it != frames->end(); ++it) {
    const RaidEnemyPart part = ZVTool::GetEnum<RaidEnemyPart>(it.key(), true, false,
                                                              RaidEnemyPart::None);
    // The first frame for a part wins, whereas in the enemy and part documents the last row does.
    if (allParsedRaidEnemyLayout.contains(part) || !it->is_object()) continue;
    const platform::Json* frame = ZVTool::detail::Find("frame", &*it);
    const int x = ZVTool::GetInt("x", frame, 0), y = ZVTool::GetInt("y", frame, 0);
    const int w = ZVTool::GetInt("w", frame, 0), h = ZVTool::GetInt("h", frame, 0);
    RaidEnemyLayout layout;
    layout.part = part;
    layout.rotated = ZVTool::GetValueOrDefault<bool>("rotated", *it, false);
    layout.fileName = ZVTool::GetValueOrDefault<std::string>("filename", *it, "");
    // Turns a y counted from the top into one counted from the bottom, at the picture's lower
    // edge. A rotated picture lies on its side in the atlas, so its width is the height it takes
    // up. With an atlas height of 1024, y 100, w 30 and h 50, the result is 874 upright and 894
    // rotated.
    layout.point = {static_cast<float>(x),
                    static_cast<float>(atlasHeight - y - (layout.rotated ? w : h))};
    // Size as it lies in the atlas: w 30 and h 50 become 50 by 30 when rotated.
    layout.size = {static_cast<float>(layout.rotated ? h : w),
                   static_cast<float>(layout.rotated ? w : h)};
    allParsedRaidEnemyLayout[part] = layout;
  }
}

void RaidEnemyModel::ParseEnemyInfo(const InfoDoc& doc) {
  allParsedRaidEnemyInfo.clear();
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    ParsedRaidEnemyInfo row = ParsedRaidEnemyInfo::Parse(doc, r);
    // A later row for the same enemy replaces the earlier one. The key is still intact when it is
    // read: std::move is only a cast, and the contents move in the assignment, after the lookup.
    if (row.EnemyID != RaidEnemy::None) allParsedRaidEnemyInfo[row.EnemyID] = std::move(row);
  }
}

void RaidEnemyModel::ParsePartInfo(const InfoDoc& doc) {
  allParsedRaidEnemyPartInfo.clear();
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    ParsedRaidEnemyPartInfo row = ParsedRaidEnemyPartInfo::Parse(doc, r);
    if (row.Part == RaidEnemyPart::None) continue;
    // Rows stay in a vector to keep document order, so a repeat has to be searched for. Rows for
    // parts P, Q and again P end as the second P, then Q.
    auto same = std::find_if(allParsedRaidEnemyPartInfo.begin(), allParsedRaidEnemyPartInfo.end(),
                             [&](const ParsedRaidEnemyPartInfo& p) { return p.Part == row.Part; });
    if (same != allParsedRaidEnemyPartInfo.end()) {
      *same = std::move(row);
    } else {
      allParsedRaidEnemyPartInfo.push_back(std::move(row));
    }
  }
}

void RaidEnemyModel::ParseEnchantmentInfo(const InfoDoc& doc) {
  AllRaidEnemyEnchantmentInfos.clear();
  // Index 0 is reserved for no enchantment, so real ones start at 1. Rows without a bonus type are
  // left out, and the indexes after them move up.
  AllRaidEnemyEnchantmentInfos.emplace_back(BonusType::None, 0);
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    const BonusType type = ReadEnum<BonusType>(doc, r, "BonusType", false);
    const double amount = doc.TryGetCellOrDefault<double>(r, "BonusAmount", 0.0, false);
    if (type != BonusType::None) AllRaidEnemyEnchantmentInfos.emplace_back(type, amount);
  }
}

void RaidEnemyModel::OnGameLoaded() {
  // Makes a second call harmless, but also means that enemy rows parsed after the first run do not
  // reach allRaidEnemyInfo while isInit is set.
  if (isInit) return;
  isInit = true;
  for (const auto& [enemy, row] : allParsedRaidEnemyInfo) allRaidEnemyInfo[enemy] = RaidEnemyInfo(row);
}

// Logs and returns null for an unknown enemy, and for any enemy before OnGameLoaded has run, so
// callers must check. The pointer leads into the map and must not outlive its entry.
const RaidEnemyInfo* RaidEnemyModel::GetRaidEnemyInfo(RaidEnemy enemy) const {
  const auto it = allRaidEnemyInfo.find(enemy);
  if (it != allRaidEnemyInfo.end()) return &it->second;
  platform::LogError(kLog, "allRaidEnemyInfo does not contain key: " + std::string(EnumName(enemy)));
  return nullptr;
}

// ParseLayout clears this map, so do not keep the pointer across another parse.
const RaidEnemyLayout* RaidEnemyModel::GetRaidEnemyLayout(RaidEnemyPart part) const {
  const auto it = allParsedRaidEnemyLayout.find(part);
  if (it != allParsedRaidEnemyLayout.end()) return &it->second;
  platform::LogError(kLog, "allParsedRaidEnemyLayout does not contain key: " +
                               std::string(EnumName(part)));
  return nullptr;
}

// Returns null without logging, unlike the two lookups above. The pointer leads into a vector, so
// parsing the part rows again invalidates it.
const ParsedRaidEnemyPartInfo* RaidEnemyModel::GetParsedPartInfo(RaidEnemyPart part) const {
  for (const ParsedRaidEnemyPartInfo& row : allParsedRaidEnemyPartInfo) {
    if (row.Part == part) return &row;
  }
  return nullptr;
}

std::string RaidEnemyModel::GetNameKey(RaidEnemy enemy) {
  // The key contains the enum name itself: renaming an enemy value also changes which text is
  // looked up.
  return "RAID_ENEMY_NAME_" + std::string(EnumName(enemy));
}

std::string RaidEnemyModel::GetName(RaidEnemy enemy) {
  return LocalizationModel::GetLocalizedString(GetNameKey(enemy));
}

std::vector<RaidBonusInfo> RaidEnemyModel::GetAllEnemyBonuses(bool includeNone) const {
  std::vector<RaidBonusInfo> out;
  // Added before the enemies, so that None is the first entry of the list.
  if (includeNone) out.emplace_back(BonusType::None, 0);
  // Visits the enemies in the order of their enum values, not in document order.
  for (const auto& [enemy, info] : allRaidEnemyInfo) AppendDistinctBonuses(out, info.BonusInfos);
  return out;
}

std::string RaidEnemyModel::GetMappedEnchantedBonusColor(
    const std::vector<RaidBonusInfo>& bonuses) {
  // Calling front() on an empty list is undefined, so an empty list skips to the default colour,
  // which also serves other bonus types.
  if (!bonuses.empty()) {
    switch (bonuses.front().bonusType) {
      case BonusType::AfflictedDamagePerEnchant: return "<#8F58AF>";
      case BonusType::BodyDamagePerEnchant: return "<#E7A600>";
      case BonusType::BurstDamagePerEnchant: return "<#B03C24>";
      default: break;
    }
  }
  return "<#C7016D>";
}
