// The builder of locally made Gorak lord blueprints.
#include <algorithm>
#include <cmath>
#include <random>

#include "foundation/ZVTool.h"
#include "foundation/ZVToolCollections.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/RaidLevelModel.h"

// Random damage starts at any pair and wraps around, so the order decides only which pair comes
// next. ApplyRandomDamage repeats the length 8 in its start index, its wrap and its idle limit, so
// a change of size must reach all three.
const std::array<std::pair<RaidEnemyPart, RaidEnemyPart>, 8> ClanRaidModel::damageSequence = {{
    {RaidEnemyPart::ArmorHead, RaidEnemyPart::BodyHead},
    {RaidEnemyPart::ArmorArmUpperRight, RaidEnemyPart::BodyArmUpperRight},
    {RaidEnemyPart::ArmorHandRight, RaidEnemyPart::BodyHandRight},
    {RaidEnemyPart::ArmorChestUpper, RaidEnemyPart::BodyChestUpper},
    {RaidEnemyPart::ArmorLegUpperRight, RaidEnemyPart::BodyLegUpperRight},
    {RaidEnemyPart::ArmorLegUpperLeft, RaidEnemyPart::BodyLegUpperLeft},
    {RaidEnemyPart::ArmorHandLeft, RaidEnemyPart::BodyHandLeft},
    {RaidEnemyPart::ArmorArmUpperLeft, RaidEnemyPart::BodyArmUpperLeft},
}};

namespace {
// Without a model the singleton is used. Null means no model or no row, and the callers differ:
// the blueprint falls back to a multiplier of 1, the part list stays empty. The pointer leads into
// the model's own map.
const RaidEnemyInfo* EnemyRow(const RaidEnemyModel* model, RaidEnemy enemy) {
  if (!model) model = RaidEnemyModel::instance();
  if (!model) return nullptr;
  const auto it = model->allRaidEnemyInfo.find(enemy);
  return it == model->allRaidEnemyInfo.end() ? nullptr : &it->second;
}

// Writes through to the caller's JSON. A part that isn't in the map is skipped, as no entry may be
// added for it.
void SetHealth(std::map<RaidEnemyPart, platform::Json*>& parts, RaidEnemyPart part, double hp) {
  const auto it = parts.find(part);
  if (it != parts.end()) (*it->second)["current_hp"] = hp;
}
}  // namespace

platform::Json ClanRaidModel::GetGorakLordBlueprint(RaidEnemy enemyID, bool hasArmor,
                                                    double baseHP, float hpPercent,
                                                    const RaidEnemyModel* model) {
  platform::Json blueprint = platform::Json::object();
  blueprint["enemy_id"] = std::string(EnumName(enemyID));
  blueprint["parts"] = GenerateGorakLordParts(enemyID, hasArmor, baseHP, model);
  const RaidEnemyInfo* info = EnemyRow(model, enemyID);
  // The lord's total is the base health times the row's multiplier, and only damage to body parts
  // lowers it. With a base of 1000, a multiplier of 1.5 and 200 dealt to the body, the lord has
  // 1300 of 1500 left, whatever the armour lost. hpPercent is a fraction, and 1 or more means no
  // damage.
  const double total = (info ? info->BaseHPMult : 1.0) * baseHP;
  const double damage = hpPercent < 1 ? ApplyRandomDamage(blueprint["parts"], hpPercent) : 0.0;
  blueprint["current_hp"] = total - damage;
  blueprint["total_hp"] = total;
  return blueprint;
}

platform::Json ClanRaidModel::GenerateGorakLordParts(RaidEnemy enemyID, bool hasArmor,
                                                     double baseHP, const RaidEnemyModel* model) {
  platform::Json parts = platform::Json::array();
  const RaidEnemyInfo* info = EnemyRow(model, enemyID);
  if (!model) model = RaidEnemyModel::instance();
  if (!info || !model) return parts;
  for (const ParsedRaidEnemyPartInfo& row : model->GetAllParsedRaidEnemyPartInfo()) {
    // Armour rows are left out for a lord without armour, so later lookups of those parts find
    // nothing and read as zero health.
    if (!row.IsDestructible || !row.HasHealth || (!hasArmor && row.IsArmor())) continue;
    const double hp = info->GetPartHP(row, hasArmor, baseHP);
    platform::Json part = platform::Json::object();
    part["part_id"] = std::string(EnumName(row.Part));
    part["current_hp"] = hp;
    part["total_hp"] = hp;
    parts.push_back(std::move(part));
  }
  return parts;
}

double ClanRaidModel::GetPartHealth(const std::map<RaidEnemyPart, platform::Json*>& partsMap,
                                    RaidEnemyPart partID) {
  const auto it = partsMap.find(partID);
  if (it == partsMap.end()) return 0;
  return ZVTool::GetValueOrDefault<double>("current_hp", *it->second, 0.0);
}

double ClanRaidModel::ApplyRandomDamage(platform::Json& gorakLordParts, double hpPercent) {
  if (!gorakLordParts.is_array()) return 0;
  std::map<RaidEnemyPart, platform::Json*> parts;
  double sum = 0;
  for (platform::Json& part : gorakLordParts) {
    if (!part.is_object()) continue;
    const RaidEnemyPart id = ZVTool::GetEnum<RaidEnemyPart>(
        ZVTool::GetValueOrDefault<std::string>("part_id", part, ""), false, false,
        RaidEnemyPart::None);
    // The map points into the array, so no part may be added or removed while it is in use. If an
    // id repeats, the last part is the one damaged, though both count towards the sum.
    parts[id] = &part;
    sum += ZVTool::GetValueOrDefault<double>("current_hp", part, 0.0);
  }
  double budget = (1 - hpPercent) * sum;
  double dealt = 0;
  int k = ZVTool::RandomIndex(8);
  // The distribution leaves out its upper bound, so the bound is the next float above 0.5 to let
  // 0.5 itself be drawn.
  std::uniform_real_distribution<float> share(0.25f, std::nextafter(0.5f, 1.0f));
  // The budget is counted over every part but spent on the sixteen of the sequence only: a full
  // pass that deals nothing means they are spent, and the loop ends there.
  int idleSteps = 0;
  while (budget > 0 && idleSteps < 8) {
    const auto [armour, body] = damageSequence[static_cast<std::size_t>(k)];
    // Taking a quarter to a half each time would shrink the budget without ever ending it, so
    // below 100 the rest goes in one piece.
    double chunk = budget < 100 ? budget : budget * share(ZVTool::SharedRandom());
    const double before = budget;
    // Armour takes the chunk first and the body gets what is left. A chunk of 150 against armour
    // of 40 empties the armour and passes 110 on; all 150 can leave the budget, but only the 110
    // count as dealt.
    if (const double h = GetPartHealth(parts, armour); h > 0) {
      if (chunk > h) {
        SetHealth(parts, armour, 0);
        budget -= h;
        chunk -= h;
      } else {
        SetHealth(parts, armour, h - chunk);
        budget -= chunk;
        chunk = 0;
      }
    }
    if (const double h = GetPartHealth(parts, body); chunk > 0 && h > 0) {
      const double d = std::min(chunk, h);
      SetHealth(parts, body, h - d);
      budget -= d;
      dealt += d;
    }
    idleSteps = budget < before ? 0 : idleSteps + 1;
    k = (k + 1) % 8;
  }
  return dealt;
}

std::unique_ptr<RaidData> ClanRaidModel::BuildLocalRaidData(const RaidLevelInfo& level, RaidType type) {
  auto data = std::make_unique<RaidData>(type, GlobalRaidPhase::None);
  data->Tier = level.TierID;
  data->Level = level.LevelID;
  data->Area = level.AreaID;
  for (RaidEnemy enemy : level.EnemyIDs) {
    data->Blueprints[enemy] = GetGorakLordBlueprint(enemy, level.HasArmor, level.BaseHP, 1.0f);
  }
  // The sequence cycles through the level's enemies: three enemies and a count of 5 give indices
  // 0, 1, 2, 0, 1. The check for an empty list also keeps the remainder from dividing by zero.
  for (int i = 0; i < level.GorakCount && !level.EnemyIDs.empty(); ++i) {
    data->Sequence->push_back(level.EnemyIDs[static_cast<std::size_t>(i) % level.EnemyIDs.size()]);
  }
  // The first lord is taken from the blueprints, so both they and the sequence must be filled by
  // now.
  if (!data->Sequence->empty()) data->SetGoraklordFromBlueprint(0);
  return data;
}
