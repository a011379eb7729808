#pragma once
// What the player sync tells of a player's equipment, and the items other features grant.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "localserver/storage/PlayerStore.h"
#include "platform/net/Json.h"

struct PlayerRecord;
struct ServerContext;

namespace EquipmentServer {

// Puts "equipment_sync_sum", "player_look_count", "max_equipment_stage",
// "total_equipment_collected", "equipment_drop_stage_list", "equipments_left_to_farm" and
// "uncollected_farmed_equipment" into a sync reply.
void AddSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);
// Puts the farming counters a prestige reply carries: "max_equipment_stage",
// "equipment_drop_stage_list", "equipments_left_to_farm" and "num_farmed_uncollected_equipment".
void AddPrestigeKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);

// The level of an equipment fairy's item for a seasonal maximum stage: the stage multiplier at
// the integer part of "equipmentFairyRewardMaxStageModifier" times the stage, rounded down.
int64_t FairyItemLevel(ServerContext& context, int64_t maxStage);
// Puts an equipment fairy's item into `change` (made from `state`): a rare catalogue piece that
// is not of limited time, at `level`, in the backpack's next slot, with its look. Returns the
// reward list of the item; none (and `change` untouched) for any other id.
std::optional<platform::Json> AddFairyItem(ServerContext& context, const PlayerRecord& player,
                                           const std::string& equipmentId, int64_t level,
                                           const PlayerStore::EquipmentState& state,
                                           PlayerStore::EquipmentChange& change);

// Whether the equipment catalogue holds pieces of `set`.
bool HasSet(ServerContext& context, const std::string& set);
// Puts every piece of an equipment set into `change` (made from `state`), each at the level a
// craft gives at `believedStage`, in the backpack's next slots, with their looks (completing the
// set). Returns the reward list of the items; none (and `change` untouched) for a set the
// catalogue does not hold.
std::optional<platform::Json> AddSetPieces(ServerContext& context, const PlayerRecord& player,
                                           const std::string& set, int64_t believedStage,
                                           const PlayerStore::EquipmentState& state,
                                           PlayerStore::EquipmentChange& change);

// Puts `count` pieces into `change` (made from `state`), each drawn as a drop draws its rarity
// and kind, at the level a craft gives at `believedStage`, as AddSetPieces does. None (and
// `change` untouched) when the catalogue has nothing to draw.
std::optional<platform::Json> AddDrawnPieces(ServerContext& context, const PlayerRecord& player,
                                             int count, int64_t believedStage,
                                             const PlayerStore::EquipmentState& state,
                                             PlayerStore::EquipmentChange& change);

// The newest legendary piece whose set is not complete yet, by the order of the looks owned:
// its set (enabled in the set document) and the pieces of that set whose look was never owned,
// in catalogue order. Sets in `passed` are not considered; none when no set qualifies.
struct UnfinishedSet {
  std::string set;
  std::vector<std::string> missing;
};
std::optional<UnfinishedSet> NewestUnfinishedLegendarySet(ServerContext& context,
                                                          const PlayerStore::EquipmentState& state,
                                                          const std::set<std::string>& passed);
// The pieces of `set` whose look `state` never owned (empty for a set the catalogue lacks).
std::vector<std::string> MissingPieces(ServerContext& context,
                                       const PlayerStore::EquipmentState& state,
                                       const std::string& set);
// Puts the catalogue pieces `pieces` into `change` as AddSetPieces does. None (and `change`
// untouched) when a piece is not in the catalogue or the list is empty.
std::optional<platform::Json> AddPieces(ServerContext& context, const PlayerRecord& player,
                                        const std::vector<std::string>& pieces,
                                        int64_t believedStage,
                                        const PlayerStore::EquipmentState& state,
                                        PlayerStore::EquipmentChange& change);

// The look each category shows, category -> look name, for other players to see: the chosen
// look while its switch is on, else the worn item; a category with neither is absent.
platform::Json ShownLooks(const PlayerStore::EquipmentState& state);

}  // namespace EquipmentServer
