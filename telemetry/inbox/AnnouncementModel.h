#pragma once
// The inbox: the player's announcements pulled from the game server at start, on its timer, on
// the refresh button and when a feature expects a new mail; kept in the save; counted for the
// badges; collected one by one or by category through the server and the reward path. Main
// thread only.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerInit.h"
#include "foundation/SaveDict.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "server/ServerResponse.h"
#include "telemetry/inbox/AnnouncementInfo.h"

// What the inbox asks of the folders above: granting a reply's rewards (then `done`), and the
// purchase state a delivered purchase carries.
struct InboxHooks : HookSlots<InboxHooks> {
  SKYREND_SLOT(startup, processRewards,
               std::function<void(const ServerResponse& reply, std::function<void()> done)>) =
      [](const ServerResponse&, std::function<void()> done) {
        if (done) done();
      };
  SKYREND_SLOT(shop, loadVipFromServer, std::function<void(const ServerResponse& reply)>) =
      [](const ServerResponse&) {};
};

class AnnouncementModel final : public Singleton<AnnouncementModel>,
                                public ISavableGlobal,
                                public IServerInit {
 public:
  using Info = std::shared_ptr<AnnouncementInfo>;
  using Categories = std::vector<AnnouncementCategory>;

  AnnouncementModel();
  void Awake() override;
  void OnDestroy() override;

  std::vector<Info> AllAnnouncementInfos;
  bool PullOnNextPanelOpen = false;
  const Categories ClanCollectCategories = {
      AnnouncementCategory::RaidCollect, AnnouncementCategory::SeasonPassRewardCollect,
      AnnouncementCategory::UniverseCollect, AnnouncementCategory::FastTravelCollect,
      AnnouncementCategory::GlobalRaidCollect};
  const std::set<AnnouncementCategory> DeprecatedAnnouncementCategories = {
      AnnouncementCategory::SoloCollect, AnnouncementCategory::FarmingPortalCollect,
      AnnouncementCategory::TowerCollect};

  platform::Event<> AnnouncementInfoUpdatedDelegate;
  platform::Event<> ManualRefreshCooldownUpdatedDelegate;

  void ServerInit() override;
  void PullFromServer();
  void ManualPullFromServer();
  double GetSecondsUntilNextCooldown() const;
  void CollectReward(const Info& info, std::function<void(const ServerResponse&)> callback);
  void CollectAll(const Categories& categories, std::function<void()> callback);
  void CollectAllClanAnnouncements(std::function<void()> callback) {
    CollectAll(ClanCollectCategories, std::move(callback));
  }
  bool CanCollectAnnouncements(const Categories& categories) const;
  bool CanCollectClanAnnouncements() const { return CanCollectAnnouncements(ClanCollectCategories); }
  bool HasRaidRewardBeenReceived(int raidID) const;
  static AnnouncementTab GetAnnouncementListType(AnnouncementCategory category);
  Info GetAnnouncementInfo(const std::string& announcementID) const;
  int GetAnnouncementNotificationCount(AnnouncementTab tab) const;
  int GetAnnouncementNotificationCount() const;
  void MarkAnnouncementsAsSeen();
  void MarkAnnouncementsAsSeen(AnnouncementTab tab);
  void AddAnnouncementInfo(Info info);
  void ClearAnnouncements(AnnouncementCategory category);
  // The record a dictionary makes (null for no category or a deprecated one).
  Info MakeInfo(const platform::Json& dict, bool fromSave) const;

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

  // Rewards collected and polls answered in this run, for the scripted player's line.
  int collectedCount = 0;
  // Collect requests sent and not answered yet.
  int collectsInFlight = 0;
  int pollsAnswered = 0;

 private:
  void ParseList(const platform::Json& list, bool fromSave);
  void Sort();
  void HandlePullReply(const ServerResponse& response);
  void ScheduleRefresh();
  void CheckAnnouncementRefresh();
  void RenewManualCooldown();

  bool initialised_ = false;
  std::vector<platform::Connection> connections_;
  DateTime nextRefreshTime = DateTime::MinValue;
  DateTime nextManualPullTime = DateTime::MinValue;
};
