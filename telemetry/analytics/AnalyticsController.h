#pragma once
// The one way analytics leave the game: every logging call becomes named events raised on the
// controller's events, which the service adapters pass on to their services. Nothing leaves
// while the server client's teapot flag is set. Once-per-device events are remembered in the
// stored preferences (apart for the challenge mode). Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "foundation/EnumNames.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/SaveDict.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "formulas/ShopFormulas.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"

// clang-format off
#define ANALYTIC_EVENT_MEMBERS(X) \
  X(Install, 0) X(StageReached_2, 1) X(StageReached_20, 2) X(StageReached_100, 3) \
  X(StageReached_150, 4) X(StageReached_200, 5) X(StageReached_250, 6) X(StageReached_300, 7) \
  X(StageReached_350, 8) X(StageReached_400, 9) X(StageReached_500, 10) X(StageReached_600, 11) \
  X(StageReached_700, 12) X(StageReached_800, 13) X(StageReached_900, 14) \
  X(StageReached_1000, 15) X(StageReached_2000, 16) X(StageReached_3000, 17) \
  X(StageReached_4000, 18) X(StageReached_5000, 19) X(StageReached_10000, 20) \
  X(StageReached_25000, 21) X(LvX, 22) X(LvX2, 23) X(FirstPurchase, 24) X(JoinClan, 25) \
  X(FirstArtifact, 26) X(FirstTournament, 27) X(OpenShop, 28) X(AccountCreation, 29) \
  X(FirstClanDungeon, 30) X(IAP_Hard, 31) X(IAP_Bundles, 32) X(IAP_BUNDLE_0, 33) \
  X(IAP_BUNDLE_2, 34) X(IAP_BUNDLE_3, 35) X(IAP_BUNDLE_4, 36) X(IAP_BUNDLE_5, 37) \
  X(IAP_BUNDLE_6, 38) X(IAP_BUNDLE_CHURNED, 39) X(IAP_SEASON_PASS, 40) \
  X(IAP_DAILY_DELIVERY, 41) X(AdsWatched, 42) X(SessionStart, 43) X(HC, 44) X(FirstHC, 45) \
  X(LvlXX, 46) X(IAP_NO_STARTER, 47) X(HEARTBEAT, 48) X(BM1, 49) X(BM2, 50) X(BM3, 51)
ZV_ENUM(AnalyticEvent, ANALYTIC_EVENT_MEMBERS)

// The premium resources and what they were gained from or spent on; the services receive the
// member names.
#define RESOURCE_TYPE_MEMBERS(X) \
  X(Diamonds, 0) X(Relics, 1) X(Shards, 2) X(RaidTickets, 3) X(Dust, 4) X(SeasonalRelics, 5)
ZV_ENUM(ResourceType, RESOURCE_TYPE_MEMBERS)
#define RESOURCE_ITEM_TYPE_MEMBERS(X) \
  X(AdChest, 0) X(Artifact, 1) X(Announcement, 2) X(Chests, 3) X(Clan, 4) X(Crafting, 5) \
  X(DailyAchievements, 6) X(DailyCalendar, 7) X(DailyDeals, 8) X(Equipment, 9) X(Event, 10) \
  X(Fairy, 11) X(IAP, 12) X(Perk, 13) X(Prestige, 14) X(SeasonalArtifact, 15) X(SkillTree, 16) \
  X(Tournaments, 17) X(Milestone, 18) X(HolidayEvent, 19) X(PetQuest, 20) X(Unknown, 21)
ZV_ENUM(ResourceItemType, RESOURCE_ITEM_TYPE_MEMBERS)
// clang-format on

// A validated purchase as the adapters receive it.
struct IAPLogData {
  IAPItem iAPItem = IAPItem::None;
  float revenue = 0;
  std::string currencyCode, iapType, iapName, receipt, signature;
};

class AnalyticsController final : public Singleton<AnalyticsController>, public ISavableGlobal {
 public:
  static constexpr float PROFIT_PERCENTAGE = 1.0f;
  static constexpr const char* SESSION_END_SAVE_KEY = "SESSION_END_SAVE_KEY";
  static constexpr const char* SHOP_COST_PREFIX = "cost";
  // Names the attribution service in the design names of campaign events.
  static constexpr const char* CAMPAIGN_PREFIX = "Attribution.";

  // The events, static so that the loading scene and every scene reach the same adapters.
  static platform::Event<const std::string&, const ZVDouble&>& DesignEvent();
  static platform::Event<const std::string&, const ZVDouble&, const std::string&,
                         const std::string&>&
  ResourceSourceEvent();
  static platform::Event<const std::string&, const ZVDouble&, const std::string&,
                         const std::string&>&
  ResourceSinkEvent();
  static platform::Event<AnalyticEvent, const platform::Json&>& CampaignEvent();
  static platform::Event<AnalyticEvent, const platform::Json&>& CampaignUniqueEvent();
  static platform::Event<const std::string&, double>& CampaignRevenueEvent();
  static platform::Event<const IAPLogData&>& IAPPurcahsedEvent();
  // A tutorial changed state: its id and status member names (the tutorials sit above).
  static platform::Event<const std::string&, const std::string&>& TutorialChangedEvent();

  void Awake() override;
  // The purchase model is there once every Awake ran.
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  static bool RejectLogging();
  static std::string GetEventSaveKey(const std::string& name);
  static bool IsEventTracked(const std::string& name);
  static void SetEventAsTracked(const std::string& name);

  static void LogDesignEvent(const std::string& name, const ZVDouble& value = ZVDouble::Zero);
  static void LogUniqueDesignEvent(const std::string& name, double value);
  static void LogCampaignEvent(AnalyticEvent event, const platform::Json& args = nullptr);
  static void LogUniqueCampaignEvent(AnalyticEvent event, const platform::Json& args = nullptr);
  static void LogResourceSource(ResourceType resourceType, const ZVDouble& amount,
                                ResourceItemType itemType, const std::string& itemName);
  static void LogResourceSink(ResourceType resourceType, const ZVDouble& amount,
                              ResourceItemType itemType, const std::string& itemName);
  // The same from the folders that name the kinds as text: a resource that is no member is
  // logged and not reported, an item type that is none is logged and reported as Unknown.
  static void LogResourceSource(const std::string& resourceType, const ZVDouble& amount,
                                const std::string& itemType, const std::string& itemName);
  static void LogResourceSink(const std::string& resourceType, const ZVDouble& amount,
                              const std::string& itemType, const std::string& itemName);
  static void LogStageAdvanced(int stage);
  static void LogCampaignStageAdvanced(int stage);
  static void LogActiveSkill(const std::string& skill);
  static void LogTutorialChanged(const std::string& tutorialID, const std::string& tutorialStatus);
  // A clan raid attack the server took: counted even while logging is refused, its milestones
  // logged once each.
  static void LogClanQuest();
  // The clan's replies: a join, a leave and a removal the server reported.
  static void LogJoinClan();
  static void LogLeftClan();
  static void LogKickedFromClan();
  // Every stage update: LvlXX once per device as soon as the run may prestige. The stage logic
  // sits below the prestige and passes the question along; it is asked only while the event is
  // still open.
  static void LogUniquePrestigeLevelRequirement(const std::function<bool()>& canPrestige);
  // A prestige completed, with the count it reached.
  static void LogPrestigeEvent(int count);
  // Counts up to 10, then every 10th to 100, every 100th to 1000, every 1000th to 30000.
  static bool PassesCountFilter(long long count);
  static bool CheckIfNeedToLogPrestige(long long count) { return PassesCountFilter(count); }
  static bool CheckIfNeedToLogClanQuest(long long count) { return PassesCountFilter(count); }
  // Stages thin out the same way, and above 30000 every 5000th up to the server's maxStage.
  static bool CheckIfNeedToLogStage(int stage);
  // A purchase the game server validated: its record for the adapters and its campaign events.
  static void LogIAP(IAPItem item, const std::string& receipt, const std::string& signature);
  static void LogCampaignIAPEvent(IAPItem item);
  static std::string IAPName(IAPItem item);
  static void LogWelcomePanelEvent(bool videoAvailable, bool isClicked, bool vip);
  // A regular or fat fairy spawned or was tapped.
  static void LogFairyShown();
  static void LogFairyClicked();
  static void LogFatFairyShown();
  static void LogFatFairyClicked();
  // The fairy video offer opened, was accepted: the reward's member name, under VIP when the
  // player may skip the fairy's video.
  static void LogFairyVideoShown(std::string_view reward);
  static void LogFairyVideoAccepted(std::string_view reward);
  // The account's calls, by their operation's name ("LogTempAcountCreated", ...); false for a
  // name that is none of them.
  static bool LogNamed(const std::string& operation);
  static std::string GetNumberWithOrderPrefix(long long n);
  static std::string GetChestAnalyticsName(int chestType, int tier);

  void LogTimePlayed();
  void SetSessionEndTime();
  // At game load and on every return: a SessionStart after an absence of more than
  // `newSessionMintues` minutes since the stored session end.
  void TryLoggingSessionStart();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

  int clanQuestContributionCount = 0;
  // Events that left the controller in this run (design and campaign), for the scripted line.
  static long long eventsRaised;

 private:
  std::vector<platform::Connection> adapters_;
};
