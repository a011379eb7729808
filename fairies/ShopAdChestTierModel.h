#pragma once
// The shop's ad chests: what each tier may hold (the "AdChestInfo" document), which tier each
// chest is at and when all reset (the server's ad chest section), the reset timer and the claim.
// Tiers move only by the server's section; the client never moves a chest on by itself.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fairies/AdChestTypes.h"
#include "foundation/DateTime.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "rewards/RewardID.h"

class InfoDoc;
class ServerResponse;

struct VideoChestRewardInfo {
  RewardID RewardCategory = RewardID::None;
  std::string Reward;  // the reward string
  float Chance = 0;
  int Tier = 0;
};

struct AdChestInfo {
  enum class TierState { None = 0, Available = 1, Depleted = 2 };
  static constexpr int DEFAULT_MIN_TIER = 1;

  VideoAdChestType ChestType = VideoAdChestType::None;
  int MinTier = 1;
  int MaxTier = 1;
  std::map<int, std::vector<VideoChestRewardInfo>> allRewardInfosPerTier;
  std::map<std::pair<int, RewardID>, float> totalChancePerTier;
  int CurrentTier = 1;
  int LastClaimedTier = -1;
  TierState CurrentState = TierState::Available;

  bool IsAvailable() const { return CurrentState == TierState::Available; }
  bool IsDepleted() const { return CurrentState == TierState::Depleted; }
  // The chest's video is skipped (VIP level or season pass): the player collects without one,
  // and the opening shows the last tier's chest.
  bool CanCollectAllTiers() const;
  // Some reward of the current tier is an alchemy ingredient.
  bool HasAlchemyReward() const;
  // Adds one document row; false when the row is not taken.
  bool TryParse(const InfoDoc& doc, int row);
  const std::vector<VideoChestRewardInfo>& GetRewardInfoList(int tier) const;
  float GetTotalChance(int tier, RewardID category) const;
};
// A chest type as its document row reads is the chest record itself: no separate parsed row.
using ParsedAdChestInfo = AdChestInfo;

class ShopAdChestTierModel : public Singleton<ShopAdChestTierModel> {
 public:
  // Grants the claim's rewards; the opening runs it once, when the chest opens.
  using Grant = std::function<void()>;
  using Opening = std::function<void(Grant grant, int tier)>;

  std::map<VideoAdChestType, AdChestInfo> allAdChestTierInfo;
  platform::Event<const AdChestInfo&> OnAvailabilityUpdate;
  platform::Event<> OnReset;
  platform::Event<VideoAdChestType> OnCollected;
  platform::Event<> OnAdChestsSynced;
  bool shouldShowMenuNewBadge = true;

  bool WasInitialized() const { return wasInitialized_; }
  DateTime ResetTimeUTC() const { return resetTimeUTC_; }
  bool IsPendingReset() const;

  void ParseAllVideoChestInfo(const InfoDoc& doc);
  void SyncAdChests(const platform::Json& section);
  void ParseSectionAdChestFromServer(const platform::Json& section);
  void ClaimAdChest(Opening opening, VideoAdChestType type, const DateTime& timestampUTC,
                    int claimedTier);
  void ProcessAdChestCollectResponse(const ServerResponse& response, VideoAdChestType type);
  void UpdateAvailability();
  void ResetAllChests();
  void StartTimer();
  void StopTimer();
  // The chest of the type, or a fresh default chest that is not stored.
  AdChestInfo GetVideoChestInfo(VideoAdChestType type) const;
  bool HasCollectedAnyChest() const;
  bool HasAvailableChests() const;
  // Now for an available chest, else the reset.
  DateTime GetNextAdChestAvailability(const AdChestInfo& chest) const;
  // A claim is out: presses wait for its reply.
  bool IsClaiming() const { return claiming_; }
  int claimsGranted = 0;

  static VideoAdChestType ShopProductTypeToVideoChestType(const std::string& productType);
  // "tier3" -> 3; empty or not a number -> -1 and `ok` false.
  static int ConvertServerTierToInt(const std::string& tierId, bool& ok);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetTierState(AdChestInfo& chest, AdChestInfo::TierState state);
  void LoadFromProductDict(AdChestInfo& chest, const platform::Json& product);

  bool wasInitialized_ = false;
  bool claiming_ = false;
  int claimBlock_ = -1;
  DateTime resetTimeUTC_ = DateTime::MinValue;
};
