/*
 * Keeps the player's badges and turns each into a modifier in the bonus engine. BonusDict, built
 * from the ranking model's table once the game has loaded, says which bonus a rank gives. Lists
 * from the badge request, the server's save and the local save all pass through
 * ParseBadgeListAndApply, which swaps the whole list and its modifiers. Badges may arrive before
 * the table does, so building the table ends by applying them.
 */
#include "events/holiday/SeasonBadgeModel.h"

#include "events/holiday/SeasonRankingModel.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/PlayerProfileSources.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "server/ServerResponse.h"
#include "server/api/ProfileAPI.h"

// Reads the rank table of the ranking model when the game has loaded.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel", "SeasonRankingModel"),
                        SeasonBadgeModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, SeasonBadgeModel);
SKYREND_SERVER_SAVE_PARTICIPANT(SeasonBadgeModel);

// The slots are filled on construction, but their functions look the models up when called, so
// they cope with either model being absent.
SeasonBadgeModel::SeasonBadgeModel() {
  // The player screens and the own profile record show the badges that count.
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::seasonBadges, [] {
    std::vector<PlayerScreensHooks::SeasonBadge> shown;
    SeasonBadgeModel* model = instance();
    SeasonRankingModel* ranking = SeasonRankingModel::instance();
    if (!model) return shown;
    for (const Badge& badge : model->Badges) {
      auto info = model->BonusDict.find(badge.BadgeId);
      // A badge whose rank has no row in the table stays in Badges but is not shown, because there
      // is no bonus to show with it.
      if (badge.BadgeId == SeasonBadgeRank::NonParticipant || info == model->BonusDict.end()) continue;
      const SeasonRankingInfo::PositionInfo* position =
          ranking ? ranking->GetPositionInfo(static_cast<int>(badge.BadgeId)) : nullptr;
      // Without a position the badge is still shown, with an empty name.
      shown.push_back({static_cast<int>(badge.BadgeId), position ? position->RankLocName : "",
                       badge.BonusId, info->second.bonusType});
    }
    return shown;
  }));
  hookFills_.push_back(FillSlot(&PlayerProfileSources::badges, [] {
    platform::Json list = platform::Json::array();
    if (SeasonBadgeModel* model = instance()) {
      // The profile gets every badge, including those the screens leave out.
      for (const Badge& badge : model->Badges) list.push_back(badge.GetDict());
    }
    return list;
  }));
  hookFills_.push_back(FillSlot(&PlayerProfileSources::seasonRankPosInfo, [] {
    SeasonRankingModel* ranking = SeasonRankingModel::instance();
    return ranking ? platform::Json{{"previous_rank", ranking->PreviousPercentileRank},
                                    {"previous_currency", ranking->PreviousHolidayCurrency}}
                   : platform::Json::object();
  }));
}
SeasonBadgeModel::~SeasonBadgeModel() = default;

void SeasonBadgeModel::Awake() {
  // Waits for the load to finish, since the table comes from the ranking model.
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { InitBonusDict(); }));
}

// The load step's callback captures this, so its connection must not outlive the model. The slot
// fills are dropped with it.
void SeasonBadgeModel::OnDestroy() {
  connections_.clear();
  hookFills_.clear();
}

void SeasonBadgeModel::InitBonusDict() {
  // A filled table is never rebuilt, so repeated calls do not apply the badges again. If the
  // ranking model was absent or had no rows, a later call tries again.
  if (!BonusDict.empty()) return;
  SeasonRankingModel* ranking = SeasonRankingModel::instance();
  if (!ranking) return;
  for (const SeasonRankingInfo::PositionInfo& info : ranking->AllPositionInfos()) {
    // The first row of a position holds; a second one of the same position is ignored.
    BonusDict.emplace(static_cast<SeasonBadgeRank>(info.PositionIndex),
                      BadgeInfo{info.BadgeBonus, static_cast<double>(info.BadgeBonusAmount)});
  }
  // Badges loaded with the save before the table was known take their bonuses now.
  ApplyBadgeBonus();
}

// A failed reply keeps the current badges, and so does a successful one without a badge_list. The
// callback reports only whether the request succeeded, not whether the list changed, and it may be
// empty.
void SeasonBadgeModel::UpdateBadgeInfo(std::function<void(bool)> callback) {
  ServerAPI::GetSeasonBadgeList(
      [this, callback = std::move(callback)](const ServerResponse& reply) {
        if (reply.IsSuccess) {
          if (const platform::Json* list = reply.GetList("badge_list")) ParseBadgeListAndApply(*list);
        }
        if (callback) callback(reply.IsSuccess);
      },
      this);
}

void SeasonBadgeModel::ParseBadgeListAndApply(const platform::Json& list) {
  // Must run while Badges still holds the old list, because the modifiers are removed by the old
  // badges' BonusId. After the swap, a badge missing from the new list would leave its bonus in
  // the engine.
  RemoveBadgeBonus();
  Badges = ParseBadgeList(list);
  ApplyBadgeBonus();
}

std::vector<Badge> SeasonBadgeModel::ParseBadgeList(const platform::Json& list) {
  std::vector<Badge> badges;
  if (!list.is_array()) return badges;
  for (const platform::Json& element : list) {
    Badge badge;
    badge.ParseFromDict(element);
    badges.push_back(std::move(badge));
  }
  return badges;
}

void SeasonBadgeModel::RemoveBadgeBonus() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  for (const Badge& badge : Badges) {
    // Uses the same table test as ApplyBadgeBonus, so only ranks that could have been applied are
    // removed.
    if (BonusDict.contains(badge.BadgeId)) bonuses->RemoveBonus(badge.BonusId);
  }
}

void SeasonBadgeModel::ApplyBadgeBonus() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  for (const Badge& badge : Badges) {
    auto it = BonusDict.find(badge.BadgeId);
    // While the table is still empty every badge is skipped here; InitBonusDict calls this again
    // once the table is filled.
    if (it == BonusDict.end()) continue;
    bonuses->ModifyBonus(it->second.bonusType, ZVDouble(it->second.bonusAmt), badge.BonusId, true);
  }
}

// Returns -1 when the ranking model is absent or has no such rank, so callers must check for it
// before using the result as a percentile.
float SeasonBadgeModel::GetPercentileFromRank(int rank) const {
  SeasonRankingModel* ranking = SeasonRankingModel::instance();
  const SeasonRankingInfo::PositionInfo* info = ranking ? ranking->GetPositionInfo(rank) : nullptr;
  return info ? info->Percentile : -1.0f;
}

void SeasonBadgeModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  platform::Json list = platform::Json::array();
  for (const Badge& badge : Badges) list.push_back(badge.GetDict());
  writeToThis["Badges"] = std::move(list);
}

void SeasonBadgeModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  const platform::Json& dict = readFromThis.AsJson();
  // A save without a Badges array leaves the current badges alone, while an empty array clears
  // them and removes their bonuses.
  if (auto it = dict.find("Badges"); it != dict.end() && it->is_array()) {
    ParseBadgeListAndApply(*it);
  }
}

void SeasonBadgeModel::ServerInit() {
  // In challenge mode no request is sent, and the badges already held stay in force.
  if (!GameFacts::Get().isInChallengeMode()) UpdateBadgeInfo();
}

void SeasonBadgeModel::LoadFromServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  // The key here is "badge_list", as in the badge request's reply, not the "Badges" of the local
  // save.
  if (auto it = dict.find("badge_list"); it != dict.end() && it->is_array()) {
    ParseBadgeListAndApply(*it);
  }
}
