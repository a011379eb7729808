/*
 * Builds the state of one raid fight from a JSON dictionary and moves it from lord to lord.
 * TryParse fills the area, the bonuses, one blueprint per enemy kind and the sequence, which holds
 * only enemy kinds; a lord is built by looking its kind up in Blueprints. GorakLordIndex is the
 * position in the sequence, and SetupNextGorakLord advances it before building the lord found
 * there. Parsing logs a missing blueprint and carries on, so IsFightable gives the verdict on the
 * finished data.
 */
#include "raid/RaidData.h"

#include "foundation/ZVTool.h"
#include "platform/core/Log.h"

namespace {
constexpr const char* kLog = "raid";

// Returns a new map on each call, so the enemies set up by the constructor do not share one set of
// targets.
std::shared_ptr<RaidData::TargetMap> EmptyTargets() {
  auto map = std::make_shared<RaidData::TargetMap>();
  for (const auto& entry : GetEnumTable<RaidEnemyTargetPart>().entries) {
    if (entry.value != RaidEnemyTargetPart::None) (*map)[entry.value] = RaidEnemyTargetType::None;
  }
  return map;
}
}  // namespace

RaidData::RaidData(RaidType raidType, GlobalRaidPhase phase) : Type(raidType), globalPhase(phase) {
  for (const auto& entry : GetEnumTable<RaidEnemy>().entries) {
    if (entry.value != RaidEnemy::None) MonsterTargetInfo[entry.value] = EmptyTargets();
  }
}

// A field added to the class must be listed here too: one left out takes its default value instead
// of the source's.
RaidData::RaidData(const RaidData& other)
    : Tier(other.Tier),
      Level(other.Level),
      Area(other.Area),
      RaidAreaBonuses(other.RaidAreaBonuses),
      TicketBoostBonuses(other.TicketBoostBonuses),
      SpecialCardBonuses(other.SpecialCardBonuses),
      Blueprints(other.Blueprints),
      Sequence(other.Sequence),
      GorakLordIndex(other.GorakLordIndex),
      CurrentGorakLord(other.CurrentGorakLord
                           ? std::make_unique<GorakLordInfo>(*other.CurrentGorakLord)
                           : nullptr),
      Type(other.Type),
      MonsterTargetInfo(other.MonsterTargetInfo),
      Mode(other.Mode),
      globalPhase(other.globalPhase) {}

std::vector<RaidBonusInfo> RaidData::ParseRaidAreaBonuses(const platform::Json& dict) {
  return RaidBonusInfo::ListFromJson(ZVTool::detail::Find("bonuses", &dict));
}

std::unique_ptr<RaidData> RaidData::TryParse(const platform::Json& dict, RaidType raidType) {
  auto data = std::make_unique<RaidData>(raidType, GlobalRaidPhase::None);
  // Input that is no object still gives a usable result, with the target maps filled by the
  // constructor.
  if (!dict.is_object()) return data;
  data->Area = ZVTool::GetValueOrDefault<RaidArea>("area_id", dict, RaidArea::None);
  data->RaidAreaBonuses = ParseRaidAreaBonuses(dict);
  if (const platform::Json* blueprints = ZVTool::detail::Find("blueprints", &dict);
      blueprints && blueprints->is_array()) {
    for (const platform::Json& blueprint : *blueprints) {
      if (!blueprint.is_object()) continue;
      const RaidEnemy enemy =
          ZVTool::GetValueOrDefault<RaidEnemy>("enemy_id", blueprint, RaidEnemy::None);
      // Keyed by enemy, so a second blueprint for the same enemy replaces the first.
      data->Blueprints[enemy] = blueprint;
    }
  }
  if (const platform::Json* sequence = ZVTool::detail::Find("sequence", &dict);
      sequence && sequence->is_array()) {
    for (const platform::Json& name : *sequence) {
      const std::string text = name.is_string() ? name.get<std::string>() : name.dump();
      // Each entry adds one element, with None as the fallback for an unknown name, so positions
      // still match currentIndex.
      data->Sequence->push_back(ZVTool::GetEnum<RaidEnemy>(text, true, false, RaidEnemy::None));
    }
  }
  for (std::size_t i = 0; i < data->Sequence->size(); ++i) {
    const RaidEnemy enemy = (*data->Sequence)[i];
    if (!data->Blueprints.contains(enemy)) {
      platform::LogError(kLog, "Raid sequence entry " + std::to_string(i) + " (" +
                                   std::string(EnumName(enemy)) +
                                   ") has no blueprint; the raid cannot be fought.");
    }
  }
  data->GorakLordIndex = ZVTool::GetInt("currentIndex", dict, 0);
  if (const platform::Json* current = ZVTool::detail::Find("current", &dict);
      current && current->is_object()) {
    // The lord under way has its own entry because its health may already be below that of its
    // blueprint.
    data->CurrentGorakLord = std::make_unique<GorakLordInfo>(*current, 1.0);
  }
  return data;
}

bool RaidData::SetGoraklordFromBlueprint(int sequenceIndex) {
  const std::vector<RaidEnemy>& sequence = *Sequence;
  // Tested while still signed: cast to size_t, -1 would become a huge index.
  if (sequenceIndex < 0 || sequenceIndex >= static_cast<int>(sequence.size())) {
    platform::LogError(kLog, "No Gorak lord at sequence index " + std::to_string(sequenceIndex));
    CurrentGorakLord.reset();
    return false;
  }
  const RaidEnemy enemy = sequence[static_cast<std::size_t>(sequenceIndex)];
  const auto it = Blueprints.find(enemy);
  if (it == Blueprints.end()) {
    platform::LogError(kLog, "No blueprint for the Gorak lord " + std::string(EnumName(enemy)) +
                                 " at sequence index " + std::to_string(sequenceIndex));
    // Drops the former lord, so a failed call cannot leave the wrong one in place.
    CurrentGorakLord.reset();
    return false;
  }
  CurrentGorakLord = std::make_unique<GorakLordInfo>(it->second, 1.0);
  return true;
}

bool RaidData::CanSpawnGorakLord() const {
  // With three entries, index 1 gives next 2 and passes; index 2 gives 3 and ends the raid.
  const int next = GorakLordIndex + 1;
  return next >= 0 && next < static_cast<int>(Sequence->size());
}

void RaidData::SetupNextGorakLord() {
  if (!CanSpawnGorakLord()) {
    platform::LogError(kLog, "Cannot setup next goraklord.");
    return;
  }
  ++GorakLordIndex;
  SetGoraklordFromBlueprint(GorakLordIndex);
}

bool RaidData::IsFightable() const {
  if (!CurrentGorakLord || CurrentGorakLord->UnknownPartEntries() > 0) return false;
  // Covers the whole sequence, lords already beaten included; an empty sequence passes.
  for (RaidEnemy enemy : *Sequence) {
    if (!Blueprints.contains(enemy)) return false;
  }
  return true;
}
