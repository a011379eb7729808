#pragma once
// The one path by which what the server pays out becomes the player's: each reward item of a
// reply goes to the model that owns its kind, is shown by a reveal record, and the currencies
// that fly into the HUD are totalled and credited when their flight starts. Also the small
// operations on parsed reward strings.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ZVDouble.h"
#include "foundation/ZVTool.h"
#include "rewards/RewardAnimationInfo.h"
#include "rewards/RewardClass.h"
#include "rewards/RewardHooks.h"

class ServerResponse;

class RewardModel {
 public:
  using Action = std::function<void()>;

  // The totals of one call, credited when the reveals of that call end.
  struct Totals {
    int totalRewardDiamonds = 0;
    int totalEquipmentSalvagedDiamonds = 0;
    int totalHolidayCurrency = 0;
    int totalChallengeCurrency = 0;
    int totalGorakSouls = 0;
    ZVDouble totalMonsterGoldAmount;
  };

  // Grants the item list under `rewardStringId` of the reply. The caller's end action runs after
  // the reveals and the flying currencies, and also when there is nothing to reveal.
  // `serverSyncsAtGrant` as below, for a reward shown later than the server granted it; by
  // default the grant is now.
  static void ProcessRewards(const ServerResponse& response, const std::string& sourceItemType,
                             const std::string& sourceItemName, const std::string& rewardMessage,
                             const std::string& rewardStringId, bool showAnimations,
                             Action endAnimationAction,
                             std::optional<int> serverSyncsAtGrant = std::nullopt);
  static void ProcessRewardList(const std::vector<ServerResponse>& items,
                                const std::string& sourceItemType,
                                const std::string& sourceItemName, const std::string& rewardMessage,
                                bool showAnimations, Action endAnimationAction,
                                std::optional<int> serverSyncsAtGrant = std::nullopt);
  static void ProcessReward(RewardAnimationInfoList& records, const RewardGrant& info,
                            Totals& totals);
  // `serverSyncsAtGrant`: the wallet's count of server diamond syncs when the reward was granted
  // (-1: none taken); a sync since then has counted the reward's diamonds already.
  static void RewardFlyingCurrencyAfterAnimation(const Totals& totals,
                                                 const std::string& sourceItemType,
                                                 const std::string& sourceItemName,
                                                 int serverSyncsAtGrant = -1);

  static RewardID ConvertServerToReward(std::string_view itemType) {
    return RewardIDs::FromServerItemType(itemType);
  }
  // The perk member name of a server perk type; "None" for any other text.
  static std::string ConvertServerToPerkID(std::string_view perkType);

  // Equal kinds summed; entries with item ids and values that are not ints kept apart.
  static void CombineRewards(const RewardClass& reward, std::vector<RewardID>& newIds,
                             std::vector<std::string>& newValues,
                             std::vector<std::string>& newItemIds);
  template <typename T>
  static T GetSpecificRewardType(const std::string& rewardItemId, const std::string& rewardString) {
    if (rewardItemId.empty() && RewardClass::ParseInt(rewardString)) return T{};
    return ZVTool::GetEnum<T>(rewardItemId.empty() ? rewardString : rewardItemId, false, false,
                              T{});
  }
  template <typename T>
  static T GetSpecificRewardType(const RewardClass& reward) {
    if (reward.GetNumRewards() == 0) return T{};
    return GetSpecificRewardType<T>(reward.RewardItemIDs[0].value_or(""),
                                    reward.RewardValues[0].value_or(""));
  }
  static std::string GetRewardStringID(RewardID id);
  static ZVDouble GetDailyRewardGold(int rewardMultiplier);
};
