// The inbox record's reward rows: the reward merged, then a row per entry the player is shown.
// With two or more entries a title or avatar already owned adds nothing worth a row, and an
// endgame reward shows only while the player's season runs.
#include <optional>

#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "rewards/RewardClass.h"
#include "rewards/RewardModel.h"
#include "rewards/ui/RewardListItem.h"
#include "telemetry/ui/InboxRewardRows.h"

namespace {

bool ShowsEntry(std::size_t entries, RewardID id, const std::string& value) {
  const RewardListHooks& hooks = RewardListHooks::Get();
  if (hooks.isEndgameReward(id) && !GameFacts::Get().isPlayerSeasonActive()) return false;
  if (entries < 2) return true;
  if (id == RewardID::Title) {
    const std::optional<int> title = RewardClass::ParseInt(value);
    return title.has_value() && !hooks.isTitleOwned(*title);
  }
  // An avatar the avatar table lacks has nothing to show.
  if (id == RewardID::Avatar) return hooks.isAvatar(value) && !hooks.isAvatarUnlocked(value);
  return true;
}

std::vector<platform::GameObject*> CreateRows(platform::GameObject* parent,
                                              const std::string& reward) {
  std::vector<platform::GameObject*> rows;
  if (parent == nullptr || reward.empty()) return rows;
  std::vector<RewardID> ids;
  std::vector<std::string> values, itemIds;
  RewardModel::CombineRewards(RewardClass(reward), ids, values, itemIds);
  for (std::size_t k = 0; k < ids.size(); ++k) {
    if (!ShowsEntry(ids.size(), ids[k], values[k])) continue;
    RewardListItem* row = RewardListItem::Create(parent, {0, 0, -0.1f});
    row->Init(ids[k], values[k], itemIds[k], true, RewardListItem::IconType::Default, true, 0);
    rows.push_back(row->gameObject());
  }
  return rows;
}

const bool kFilled = [] {
  InboxRewardHooks::Get().createRewardRows = CreateRows;
  return true;
}();

}  // namespace
