#pragma once
// The minigames the server lists (the quests minigame and the clan and solo prestige races),
// each one's status by its dates and its currency; and the two races' models, which tell the
// prestige rules whether a prestige pays race currency and from which stage. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerInit.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "data/InfoDoc.h"
#include "events/seasons/MinigameShop.h"
#include "profile/LeaderboardInfo.h"
#include "rewards/RewardClass.h"

#define SKYREND_MINIGAME_TYPES(X) X(None, 0) X(Quest, 1) X(ClanPrestigeRace, 2) X(SoloPrestigeRace, 3)
ZV_ENUM(MinigameType, SKYREND_MINIGAME_TYPES)
#define SKYREND_MINIGAME_STATUSES(X) X(None, 0) X(Preview, 1) X(Active, 2) X(Closed, 3)
ZV_ENUM(MinigameStatus, SKYREND_MINIGAME_STATUSES)

struct MinigameInfo {
  std::string minigameId;
  MinigameType minigameType = MinigameType::None;
  int currencyReceived = 0;
  int currencySpent = 0;
  DateTime previewDate = DateTime::MinValue;
  DateTime startDate = DateTime::MinValue;
  DateTime endDate = DateTime::MinValue;
  DateTime reviewDate = DateTime::MinValue;
  std::optional<MinigameShop> minigameShop;  // set by a shop refresh

  int Currency() const { return currencyReceived > currencySpent ? currencyReceived - currencySpent : 0; }
  bool TryParse(const platform::Json& dict);
  // The status at `now`, the comparisons strict: gone after the review, closed after the end,
  // active after the start, announced after the preview.
  MinigameStatus StatusAt(DateTime now) const;
};

class ServerResponse;
struct RewardGrant;
struct RewardGrantResult;

class MinigamesModel final : public Singleton<MinigamesModel>, public IServerSave, public IServerInit {
 public:
  std::map<MinigameType, MinigameInfo> ActiveMinigames;
  platform::Event<> MinigamesUpdatedEvent;
  platform::Event<MinigameType> MinigameCurrencyChangedEvent;
  platform::Event<MinigameType> MinigameShopUpdatedEvent;
  int questCurrencySpent = 0;  // currency the server took for purchases this session

  void ServerInit() override { PullFromServer(); }
  void PullFromServer(bool showBlocker = false, std::function<void()> callback = {});
  // The answer to a refused sync or board pull: the list again for a minigame that is not
  // running, then the alert that says so; the generic error panel for anything else.
  static void ShowRefusal(const ServerResponse& response);
  void ParseMinigamesDict(const platform::Json& dict);
  bool TryGetInfo(MinigameType type, MinigameInfo& out) const;
  MinigameStatus GetEventStatus(MinigameType type) const;
  int GetCurrency(MinigameType type) const;
  static std::string GetCurrencyTextSprite(MinigameType type);
  void AddCurrency(MinigameType type, int amount);
  void SpendCurrency(MinigameType type, int amount);
  void SyncCurrency(MinigameType type, int received, int spent);
  // The grant of the quests minigame's currency from a server reward.
  static RewardGrantResult GrantQuestCurrency(const RewardGrant& grant);

  // The exchange shop (only the quests minigame has one, served by the server).
  void RefreshShop(MinigameType type, std::function<void()> callback = {});
  void ParseShopProducts(MinigameType type, const ServerResponse& response);
  void PurchaseItem(MinigameType type, const MinigameShopItemInfo& item, int buyCount,
                    std::function<void()> callback = {});
  bool CanPurchase(MinigameType type, const MinigameShopItemInfo& item) const;
  int GetMaxPurchaseable(MinigameType type, const MinigameShopItemInfo& item) const;
  void HandleMinigameNotRunningException();
  void HandleMinigameShopOutOfSyncException(MinigameType type);
  void HandleMinigameShopCurrencyOutOfSyncException(MinigameType type, const platform::Json& extra);

  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json&) override {}

 private:
  int generation_ = 0;
};

// One bracket of a race's reward document.
struct PrestigeRaceMinigameRewardInfo {
  int prizeBucket = 0;
  int startRank = 0;
  int endRank = 0;
  std::optional<RewardClass> rewardClass;
};

// The race rules shared by the clan and the solo race; the two models differ in their type,
// documents, variables and sync key.
class PrestigeRaceRules {
 public:
  struct Kind {
    MinigameType type;
    const char* document;
    const char* dailyCountKey;
    bool needsClan;
  };
  explicit PrestigeRaceRules(Kind kind) : kind_(kind) {}
  using ReplyCallback = std::function<void(const ServerResponse&)>;

  std::map<int, PrestigeRaceMinigameRewardInfo> RewardsDict;
  std::vector<int> bucketOrder;  // the order in which the buckets were first read
  int NoPrizeBucket = -1;
  int GameCurrencyPrestigeCount = 0;
  DateTime GameCurrencyPrestigeLimitExpiry = DateTime::MinValue;
  // The server's board: clan rows in the clan race, player rows in the solo race.
  std::vector<std::shared_ptr<LeaderboardInfo>> Leaderboard;
  std::shared_ptr<LeaderboardInfo> MyLeaderboardInfo;
  platform::Object* owner = nullptr;  // the model, the sender of its requests

  // The clan race's members of the player's clan with what each earned for it.
  std::vector<PlayerLeaderboardInfo> ContributionLeaderboard;

  MinigameType Type() const { return kind_.type; }
  void PullLeaderboardFromServer(bool showBlocker, ReplyCallback callback);
  // The clan race only; the solo race has no contributions.
  void PullContributionLeaderboardFromServer(bool showBlocker, ReplyCallback callback);
  void ParseLeaderboard(const platform::Json& body);
  // Pulls the board and opens the race's preview or panel by its status; a refusal opens none
  // and says why. The callback runs once the reply was handled.
  void PullLeaderboardAndOpenPanel(std::function<void()> callback = {});
  const PrestigeRaceMinigameRewardInfo* GetRewardInfo(int bucket) const;

  void ReadRewards(const InfoDoc& doc);
  void ReadRewardDocument();
  int GetPrizeBucket(int rank) const;
  // A bucket's share of the way from the no-prize bucket, for the screens' ship speeds: 0 when
  // there is no usable no-prize bucket (0 or -1), so nothing divides by it.
  double BucketShare(int bucket) const;
  static int PerformStageScalingFormula(int advancedStart, int maxPrestigeStage, float fraction);
  int GetPrestigeLimit() const;
  double FarmFraction() const;
  int GetPrestigeCurrencyAmount() const;
  int GetCurrencyFarmStage() const;
  bool HasReachedCurrencyLimit() const { return GameCurrencyPrestigeCount >= GetPrestigeLimit(); }
  bool CanReceivePrestigeCurrency() const;
  void CheckPrestigeLimitReset();
  void SyncDailyCount(const platform::Json& dict);

 private:
  Kind kind_;
};

class ClanPrestigeRaceMinigameModel final : public Singleton<ClanPrestigeRaceMinigameModel>,
                                            public ISavableGlobal,
                                            public IServerSave {
 public:
  PrestigeRaceRules rules{{MinigameType::ClanPrestigeRace, "MinigameClanPrestigeGameRewardInfo",
                           "minigame_clan_prestige_race_daily_limit_prestige_count", true}};
  void SaveToSaveDict(SaveDict<ISavableGlobal>& w) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& r) override;
  void SyncToServer(const platform::Json& dict) override { rules.SyncDailyCount(dict); }
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json&) override {}

 protected:
  void Awake() override;
};

class SoloPrestigeRaceMinigameModel final : public Singleton<SoloPrestigeRaceMinigameModel>,
                                            public ISavableGlobal,
                                            public IServerSave {
 public:
  PrestigeRaceRules rules{{MinigameType::SoloPrestigeRace, "MinigameSoloPrestigeGameRewardInfo",
                           "minigame_solo_prestige_race_daily_limit_prestige_count", false}};
  void SaveToSaveDict(SaveDict<ISavableGlobal>& w) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& r) override;
  void SyncToServer(const platform::Json& dict) override { rules.SyncDailyCount(dict); }
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json&) override {}

 protected:
  void Awake() override;
};
