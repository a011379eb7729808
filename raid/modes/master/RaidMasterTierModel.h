#pragma once
// The master tier's seasons as the server announces them, the season's card boosts, the rank
// reward bands and the badges they give, and the marks of the two panels shown once. It fetches
// the season on a one-second check while its cache is stale. Main thread only.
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
#include "foundation/TimeSpan.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/cards/RaidCardTypes.h"
#include "rewards/RewardClass.h"

class InfoDoc;
class MasterTierSeasonAnnouncementInfo;

class RaidMasterTierSeason {
 public:
  int CurrentMasterTierId = -1;
  int CurrentSeasonNumber = 1;
  DateTime CurrentStartDate = DateTime::MinValue;
  DateTime CurrentEndDate = DateTime::MinValue;

  void ClearSeason();
  void UpdateInfo(const RaidMasterTierSeason& season);
  void UpdateInfo(int id, int seasonNumber, DateTime startDate, DateTime endDate);
  // Missing or unconvertible keys take their defaults; a null dictionary changes nothing.
  void ParseSeasonFromServer(const platform::Json* dict) { LoadFromDict(dict); }
  void LoadFromDict(const platform::Json* dict);
  platform::Json GetSaveDict() const;

  bool IsSeasonActiveAndRunning(DateTime now) const;
  bool HasEnded(DateTime now) const;
};

class ParsedRaidMasterTierRewardInfo {
 public:
  virtual ~ParsedRaidMasterTierRewardInfo() = default;
  int StartRank = -1;
  int EndRank = -1;
  std::string RankRewardString;
  // True only when both ranks are 0 or more.
  virtual bool TryParse(const InfoDoc& doc, int row);
};

class RaidMasterTierRewardInfo final : public ParsedRaidMasterTierRewardInfo {
 public:
  RaidMasterTierRewardInfo() = default;
  explicit RaidMasterTierRewardInfo(const ParsedRaidMasterTierRewardInfo& parsed);
  // None for the no-reward record.
  std::optional<RewardClass> RankReward;
  bool TryParse(const InfoDoc&, int) override { return false; }
  bool DoesContainRank(int rank) const { return StartRank <= rank && rank <= EndRank; }
};

#define SKYREND_MASTER_TIER_BADGES(X) \
  X(None, 0) X(TopPlat, 1) X(TopGold, 2) X(TopSilver, 3) X(TopBronze, 4) X(Participant, 5)
ZV_ENUM(MasterTierBadgeType, SKYREND_MASTER_TIER_BADGES)

class RaidMasterTierModel final : public Singleton<RaidMasterTierModel>,
                                  public ISavableGlobal,
                                  public IServerSave,
                                  public IServerInit {
 public:
  RaidMasterTierModel();

  platform::Event<bool> SeasonInfoUpdatedDelegate;
  RaidMasterTierSeason CurrentSeason;
  RaidMasterTierSeason NextSeason;
  DateTime lastUpdateTime = DateTime::MinValue;
  bool forceUpdate = false;
  bool isUpdating = false;
  int lastSeenMasterTierId = -1;
  bool hasSeenCardBoostInfoPanel = false;
  std::map<RaidCardID, int> allRaidCardBoost;

  // The game clock; tests set their own.
  static DateTime Now();

  bool IsSeasonActiveAndRunning() const { return CurrentSeason.IsSeasonActiveAndRunning(Now()); }
  int GetSeasonNumber() const { return CurrentSeason.CurrentSeasonNumber; }
  TimeSpan GetTimeUntilSeasonEnds() const;
  DateTime NextUpdateTime() const;

  const RewardClass* LastSeasonReward() const;
  int LastSeasonRank() const;
  int LastSeasonHighestLevelCompleted() const;
  bool HasPendingSeasonCompletion();
  void MarkCompleteSeasonAsSeen();
  void CheckForSeasonPendingCompletion();

  static MasterTierBadgeType GetBadgeTypeFromRank(int rank);
  // The top rank of a badge's band (its server variable), -1 for the others.
  static int GetBadgeTopValue(MasterTierBadgeType badge);
  const RaidMasterTierRewardInfo& GetRewardInfo(int rank);
  const RaidMasterTierRewardInfo& GetRewardInfoForBadge(MasterTierBadgeType badge);

  bool HasSeasonRaidCardBoostMinRaidLevel() const;
  bool HasAnyActiveSeasonRaidCardBoosts() const;
  int GetRaidCardTotalBoostAmount(RaidCardID card) const;
  int GetActiveSeasonRaidCardBoost(RaidCardID card) const;
  std::map<RaidCardID, int> GetAllActiveSeasonCardBoostInfo() const;
  static bool RaidTypeHasSeasonalLevelBoost(RaidType type) { return type == RaidType::Clan; }
  bool CanShowSeasonCardBoostInfoPanel() const;
  void MarkSeasonCardBoostInfoPanelAsSeen() { hasSeenCardBoostInfoPanel = true; }

  void CheckForUpdates();
  bool IsCacheExpired() const { return IsCacheExpired(Now()); }
  bool IsCacheExpired(DateTime now) const;
  void UpdateSeasonInfo();
  void ParseMasterTierServer(const platform::Json* reply);
  void ParseRaidCardBoostFromServer(const platform::Json* reply);
  void ParseAllRankRewards();
  void InitAllRankRewards();
  platform::Json GetCardBoostSaveDict() const;
  void LoadCardBoostFromSaveDict(const platform::Json* dict);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void ServerInit() override;
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

  // The rank reward rows, for tests that hand in their own document.
  void ParseAllRankRewards(const InfoDoc& doc);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::optional<std::vector<ParsedRaidMasterTierRewardInfo>> allParsedRankRewardInfos_;
  std::optional<std::vector<RaidMasterTierRewardInfo>> allRankRewardInfos_;
  std::shared_ptr<const MasterTierSeasonAnnouncementInfo> lastSeasonInfo_;
  RaidMasterTierRewardInfo noReward_;
  std::vector<platform::Connection> connections_;
  int generation_ = 0;
};
