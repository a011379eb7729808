/*
 * Turns game happenings into process-wide telemetry events that other code subscribes to. The
 * static Log methods build a name and pass the RejectLogging gate; design, campaign and resource
 * logging meet in LogDesignEvent, which counts and raises, while campaign and resource events also
 * go out on channels of their own. Unique events leave a key in the preferences, written before
 * the event is raised, so they are not repeated after a restart. The component itself adds what
 * needs a lifetime: the play-time timer, the session check on load and resume, the purchase and
 * video listeners and the saved clan quest count.
 */
#include "telemetry/analytics/AnalyticsController.h"

#include <array>
#include <map>
#include <optional>
#include <utility>

#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "platform/core/Log.h"
#include "platform/io/Preferences.h"
#include "platform/services/Services.h"
#include "server/ServerAPI.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "telemetry/datawarehouse/TelemetrySources.h"
#include "ui/AdsHooks.h"

// Ordered after ServerVarsModel because the session check and the stage filter read its values.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ServerVarsModel"), AnalyticsController);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, AnalyticsController);

// Goes up once for each design event that gets past the gate. A campaign or resource event counts
// once, through its design event, and a tutorial change does not count.
long long AnalyticsController::eventsRaised = 0;

namespace {

// Must stay sorted from high to low, since LogCampaignStageAdvanced stops at the first threshold
// reached. The size has to follow the number of rows: with a row removed and 21 kept, the last
// element would be zero-filled, and its threshold of 0 would match stage 1.
constexpr std::array<std::pair<int, AnalyticEvent>, 21> kStageThresholds = {{
    {25000, AnalyticEvent::StageReached_25000}, {10000, AnalyticEvent::StageReached_10000},
    {5000, AnalyticEvent::StageReached_5000},   {4000, AnalyticEvent::StageReached_4000},
    {3000, AnalyticEvent::StageReached_3000},   {2000, AnalyticEvent::StageReached_2000},
    {1000, AnalyticEvent::StageReached_1000},   {900, AnalyticEvent::StageReached_900},
    {800, AnalyticEvent::StageReached_800},     {700, AnalyticEvent::StageReached_700},
    {600, AnalyticEvent::StageReached_600},     {500, AnalyticEvent::StageReached_500},
    {400, AnalyticEvent::StageReached_400},     {350, AnalyticEvent::StageReached_350},
    {300, AnalyticEvent::StageReached_300},     {250, AnalyticEvent::StageReached_250},
    {200, AnalyticEvent::StageReached_200},     {150, AnalyticEvent::StageReached_150},
    {100, AnalyticEvent::StageReached_100},     {20, AnalyticEvent::StageReached_20},
    {2, AnalyticEvent::StageReached_2},
}};

// Thins out the stages as they grow: 7 and 70 pass, 75 does not, 300 passes, 350 does not, 12000
// passes. Above 30000 multiples of 5000 pass, and those only up to maxStage, so 35000 needs a
// maxStage of at least 35000.
bool PassesStageFilter(int stage, int maxStage) {
  if (stage <= 10) return true;
  if (stage <= 100) return stage % 10 == 0;
  if (stage <= 1000) return stage % 100 == 0;
  if (stage <= 30000) return stage % 1000 == 0;
  return stage <= maxStage && stage % 5000 == 0;
}

// "a_3min", "b_20min", "c_5hr" ...: each unit once, in steps that sort by length of play.
std::string PlayTimeText(long long minutes) {
  if (minutes < 10) return "a_" + std::to_string(minutes) + "min";
  // Minutes 20 and 30 give a text while 25 gives none, which tells LogTimePlayed to skip that
  // minute.
  if (minutes < 60) return minutes % 10 == 0 ? "b_" + std::to_string(minutes) + "min" : "";
  // From here on the division drops the remainder, so a whole span shares one text: 60 to 119
  // minutes are all "c_1hr". The unique logging in LogTimePlayed then sends it once.
  if (minutes < 1440) return "c_" + std::to_string(minutes / 60) + "hr";
  if (minutes < 10080) return "d_" + std::to_string(minutes / 1440) + "d";
  if (minutes < 40320) return "e_" + std::to_string(minutes / 10080) + "wk";
  // A month is four weeks, 40320 minutes, and a year is twelve of those, 483840. The last text is
  // "g_49yr", as 24191999 is one minute short of 50 such years.
  if (minutes < 483840) return "f_" + std::to_string(minutes / 40320) + "month";
  if (minutes <= 24191999) return "g_" + std::to_string(minutes / 483840) + "yr";
  return "";
}

// The result is both the reported name and, for unique events, part of the preference key.
// Renaming an enum member or the prefix would make events already sent count as new.
std::string CampaignName(AnalyticEvent event) {
  return std::string(AnalyticsController::CAMPAIGN_PREFIX) + std::string(EnumName(event));
}

}  // namespace

// The event is a function-local static, made on first use, so a subscriber that runs during static
// initialisation still finds it built. The accessors below work the same way. Arguments are passed
// by reference and are often temporaries, so a handler that keeps one has to copy it.
platform::Event<const std::string&, const ZVDouble&>& AnalyticsController::DesignEvent() {
  static platform::Event<const std::string&, const ZVDouble&> event;
  return event;
}
platform::Event<const std::string&, const ZVDouble&, const std::string&, const std::string&>&
AnalyticsController::ResourceSourceEvent() {
  static platform::Event<const std::string&, const ZVDouble&, const std::string&,
                         const std::string&>
      event;
  return event;
}
platform::Event<const std::string&, const ZVDouble&, const std::string&, const std::string&>&
AnalyticsController::ResourceSinkEvent() {
  static platform::Event<const std::string&, const ZVDouble&, const std::string&,
                         const std::string&>
      event;
  return event;
}
platform::Event<AnalyticEvent, const platform::Json&>& AnalyticsController::CampaignEvent() {
  static platform::Event<AnalyticEvent, const platform::Json&> event;
  return event;
}
// Separate from CampaignEvent: LogUniqueCampaignEvent raises this one and LogCampaignEvent the
// other, so a listener that wants both kinds has to connect to both.
platform::Event<AnalyticEvent, const platform::Json&>& AnalyticsController::CampaignUniqueEvent() {
  static platform::Event<AnalyticEvent, const platform::Json&> event;
  return event;
}
// Carries the currency code and the amount in that currency, already multiplied by
// PROFIT_PERCENTAGE.
platform::Event<const std::string&, double>& AnalyticsController::CampaignRevenueEvent() {
  static platform::Event<const std::string&, double> event;
  return event;
}
platform::Event<const IAPLogData&>& AnalyticsController::IAPPurcahsedEvent() {
  static platform::Event<const IAPLogData&> event;
  return event;
}
platform::Event<const std::string&, const std::string&>& AnalyticsController::TutorialChangedEvent() {
  static platform::Event<const std::string&, const std::string&> event;
  return event;
}

// Sets up the minute timer and the two moments at which a new session can begin. The callbacks
// hold this, so OnDestroy has to end them.
void AnalyticsController::Awake() {
  InvokeRepeating("LogTimePlayed", 1.0f, 60.0f, [this] { LogTimePlayed(); });
  adapters_.push_back(
      LoadChain::Join(LoadStep::GameLoaded, [this] { TryLoggingSessionStart(); }));
  adapters_.push_back(LoadChain::GameResumed().Connect([this](float) { TryLoggingSessionStart(); }));
}

void AnalyticsController::Start() {
  // The purchase signal brings just the item, so receipt and signature go out empty on this path.
  adapters_.push_back(TelemetrySources::Get().connectIAPPurchased(
      [](IAPItem item) { LogIAP(item, std::string(), std::string()); }));
  // Every rewarded video that pays out.
  adapters_.push_back(AdsHooks::Get().connectVideoRewardReceived(
      [](AdsPlacement) { LogCampaignEvent(AnalyticEvent::AdsWatched); }));
}

// Leaving the game stamps the time that TryLoggingSessionStart measures from on return.
void AnalyticsController::OnApplicationPause(bool paused) {
  if (paused) SetSessionEndTime();
}

// Logs a session start when the last stamp is older than the allowed gap. With a gap of 30, a
// return after exactly 30 minutes continues the old session and one after 31 begins a new one.
void AnalyticsController::TryLoggingSessionStart() {
  DateTime end = DateTime::MinValue;
  if (!DateTime::TryParse(platform::Preferences::GetString(SESSION_END_SAVE_KEY, ""), end)) {
    // No stamp or an unreadable one counts as the earliest possible time, so a first launch always
    // exceeds the gap.
    end = DateTime::MinValue;
  }
  if ((ZVTime::currentTimeUTC() - end).TotalMinutes() <= ServerVarsModel::newSessionMintues) return;
  LogCampaignEvent(AnalyticEvent::SessionStart);
  // Moves the stamp forward at once, so that a load and a resume close together do not log two
  // starts. This holds for registered players, as SetSessionEndTime writes nothing for others.
  SetSessionEndTime();
}

// Gives the product name used in purchase reports. The cases are items whose reported name differs
// from the enum member, such as special0, reported as "Bundle0"; the rest fall back to the
// member's own name.
std::string AnalyticsController::IAPName(IAPItem item) {
  using I = IAPItem;
  switch (item) {
    case I::diamonds1: return "Diamonds1";
    case I::diamonds2: return "Diamonds2";
    case I::diamonds3: return "Diamonds3";
    case I::diamonds4: return "Diamonds4";
    case I::diamonds5: return "Diamonds5";
    case I::diamonds6: return "Diamonds6";
    case I::special0: return "Bundle0";
    case I::special2: return "Bundle2";
    case I::special3: return "Bundle3";
    case I::special4: return "Bundle4";
    case I::special5: return "Bundle5";
    case I::special6: return "Bundle6";
    case I::dailydelivery0: return "DailyDelivery0";
    case I::dailydelivery1: return "DailyDelivery1";
    case I::dailydelivery2: return "DailyDelivery2";
    default: return std::string(EnumName(item));
  }
}

// Reports one purchase in two stages: first the full record to the purchase listeners, then the
// campaign events. No item, or refused logging, reports nothing.
void AnalyticsController::LogIAP(IAPItem item, const std::string& receipt,
                                 const std::string& signature) {
  if (item == IAPItem::None || RejectLogging()) return;
  IAPLogData data;
  data.iAPItem = item;
  data.revenue = TelemetrySources::Get().iapCurrencyAmount(item) * PROFIT_PERCENTAGE;
  data.currencyCode = TelemetrySources::Get().iapCurrencyCode(item);
  // Anything that IsIAPBundle denies is filed under Diamonds, whatever it holds.
  data.iapType = ShopFormulas::IsIAPBundle(item) ? "Bundles" : "Diamonds";
  data.iapName = IAPName(item);
  data.receipt = receipt;
  data.signature = signature;
  IAPPurcahsedEvent().Invoke(data);
  LogCampaignIAPEvent(item);
}

void AnalyticsController::LogCampaignIAPEvent(IAPItem item) {
  if (RejectLogging()) return;
  using I = IAPItem;
  // The campaign arguments use the default price in dollars, while the revenue event at the end
  // uses the item's own currency. The two amounts are therefore not interchangeable, though both
  // are scaled by PROFIT_PERCENTAGE.
  const platform::Json args = {
      {"USD_Amount", ShopFormulas::DefaultPriceInUSD(item) * PROFIT_PERCENTAGE}};
  LogUniqueCampaignEvent(AnalyticEvent::FirstPurchase, args);
  // A bundle raises two events, its own and the common one: special2 gives IAP_BUNDLE_2 and then
  // IAP_Bundles. Listeners that add up amounts should pick one of them, as both carry the same
  // arguments.
  auto bundle = [&args](AnalyticEvent event) {
    LogCampaignEvent(event, args);
    LogCampaignEvent(AnalyticEvent::IAP_Bundles, args);
  };
  switch (item) {
    case I::special2: bundle(AnalyticEvent::IAP_BUNDLE_2); break;
    case I::special3: bundle(AnalyticEvent::IAP_BUNDLE_3); break;
    case I::special0: bundle(AnalyticEvent::IAP_BUNDLE_0); break;
    case I::special4: bundle(AnalyticEvent::IAP_BUNDLE_4); break;
    case I::special5: bundle(AnalyticEvent::IAP_BUNDLE_CHURNED); break;
    case I::special6: bundle(AnalyticEvent::IAP_BUNDLE_6); break;
    default:
      // The first matching test decides, so an item that fits more than one kind is reported as
      // the earliest. What fits none of them, and has no case above, becomes IAP_Hard.
      if (ShopFormulas::IsMilestoneBundle(item)) {
        bundle(AnalyticEvent::IAP_BUNDLE_5);
      } else if (ShopFormulas::IsSeasonPass(item)) {
        LogCampaignEvent(AnalyticEvent::IAP_SEASON_PASS, args);
      } else if (ShopFormulas::IsDailyDelivery(item)) {
        LogCampaignEvent(AnalyticEvent::IAP_DAILY_DELIVERY, args);
      } else {
        LogCampaignEvent(AnalyticEvent::IAP_Hard, args);
      }
  }
  CampaignRevenueEvent().Invoke(TelemetrySources::Get().iapCurrencyCode(item),
                                PROFIT_PERCENTAGE * TelemetrySources::Get().iapCurrencyAmount(item));
}

// The timer and the connections call back into this object, so both are ended before it goes.
void AnalyticsController::OnDestroy() {
  CancelInvoke();
  adapters_.clear();
}

// Read afresh on each call, so logging stops and resumes as the flag changes while the game runs.
bool AnalyticsController::RejectLogging() { return ServerAPI::isTeaPot; }

namespace {

// Appends to the key without clearing it, which is left to the caller. Challenge mode has its own
// prefix, so a unique event can go out once in each mode: "analytics_event_Stage.a_5" and
// "CT_analytics_event_Stage.a_5".
void AppendEventSaveKey(std::string& key, const std::string& name) {
  if (GameFacts::Get().isInChallengeMode()) key += "CT_";
  key += "analytics_event_";
  key += name;
}

}  // namespace

std::string AnalyticsController::GetEventSaveKey(const std::string& name) {
  std::string key;
  AppendEventSaveKey(key, name);
  return key;
}

bool AnalyticsController::IsEventTracked(const std::string& name) {
  // Asked every minute for the play time: the key is made in one kept buffer.
  static std::string key;
  // The buffer still holds the key of the previous call, and the new one would be added behind it.
  // Being shared, the buffer also requires that calls do not overlap on different threads.
  key.clear();
  AppendEventSaveKey(key, name);
  return platform::Preferences::HasKey(key);
}

void AnalyticsController::SetEventAsTracked(const std::string& name) {
  // The value 1 carries no meaning, as IsEventTracked asks only whether the key exists.
  platform::Preferences::SetInt(GetEventSaveKey(name), 1);
  platform::Preferences::SaveSoon();
}

void AnalyticsController::LogDesignEvent(const std::string& name, const ZVDouble& value) {
  if (RejectLogging()) return;
  ++eventsRaised;
  DesignEvent().Invoke(name, value);
}

void AnalyticsController::LogUniqueDesignEvent(const std::string& name, double value) {
  // As for the unique campaign events: a refused one must not be marked as sent.
  if (RejectLogging() || IsEventTracked(name)) return;
  // Marked before it is raised, so a handler that logs the same name again finds it already used.
  SetEventAsTracked(name);
  LogDesignEvent(name, ZVDouble(value));
}

void AnalyticsController::LogCampaignEvent(AnalyticEvent event, const platform::Json& args) {
  if (RejectLogging()) return;
  LogDesignEvent(CampaignName(event));
  // A session start goes out as a design event and is kept from the campaign listeners.
  if (event == AnalyticEvent::SessionStart) return;
  CampaignEvent().Invoke(event, args);
}

void AnalyticsController::LogUniqueCampaignEvent(AnalyticEvent event, const platform::Json& args) {
  // The teapot test comes first: a unique event met while logging is refused stays unused.
  if (RejectLogging()) return;
  const std::string name = CampaignName(event);
  if (IsEventTracked(name)) return;
  SetEventAsTracked(name);
  LogDesignEvent(name);
  CampaignUniqueEvent().Invoke(event, args);
}

namespace {

constexpr const char* kLog = "AnalyticsController";

// The member names of a resource event, or none (logged) for a resource that is no member; an
// item type that is none is logged and named Unknown.
std::optional<std::pair<std::string, std::string>> ResourceNames(ResourceType resource,
                                                                 ResourceItemType item) {
  const std::string_view resourceName = EnumName(resource);
  if (resourceName.empty()) {
    platform::LogError(kLog, "A resource event names no resource type (" +
                                 std::to_string(static_cast<int>(resource)) + "); not reported");
    return std::nullopt;
  }
  std::string_view itemName = EnumName(item);
  if (itemName.empty()) {
    platform::LogError(kLog, "A resource event names no item type (" +
                                 std::to_string(static_cast<int>(item)) + "); reported as Unknown");
    itemName = EnumName(ResourceItemType::Unknown);
  }
  return std::make_pair(std::string(resourceName), std::string(itemName));
}

// A text names a member only by the member's own name: numbers and joined names are none.
template <typename E>
E MemberNamed(const std::string& text, E none) {
  for (const auto& entry : GetEnumTable<E>().entries) {
    if (entry.name == text) return entry.value;
  }
  return none;
}

std::optional<std::pair<ResourceType, ResourceItemType>> ParseResource(
    const std::string& resourceType, const std::string& itemType) {
  // Minus one stands for no match. It has no member name, so the empty EnumName below detects it.
  const ResourceType resource = MemberNamed(resourceType, static_cast<ResourceType>(-1));
  if (EnumName(resource).empty()) {
    platform::LogError(kLog, "A resource event names an unknown resource type \"" + resourceType +
                                 "\"; not reported");
    return std::nullopt;
  }
  ResourceItemType item = MemberNamed(itemType, static_cast<ResourceItemType>(-1));
  if (EnumName(item).empty()) {
    platform::LogError(kLog, "A resource event names an unknown item type \"" + itemType +
                                 "\"; reported as Unknown");
    item = ResourceItemType::Unknown;
  }
  return std::make_pair(resource, item);
}

}  // namespace

// Raises the resource event first and then a design event with the same amount, named from its
// parts, such as "Resource.Source.Diamonds.Perk.MakeItRain". An unnamed resource type ends the
// call before either is raised.
void AnalyticsController::LogResourceSource(ResourceType resourceType, const ZVDouble& amount,
                                            ResourceItemType itemType,
                                            const std::string& itemName) {
  if (RejectLogging()) return;
  const auto names = ResourceNames(resourceType, itemType);
  if (!names) return;
  ResourceSourceEvent().Invoke(names->first, amount, names->second, itemName);
  LogDesignEvent("Resource.Source." + names->first + "." + names->second + "." + itemName,
                 amount);
}

void AnalyticsController::LogResourceSink(ResourceType resourceType, const ZVDouble& amount,
                                          ResourceItemType itemType,
                                          const std::string& itemName) {
  if (RejectLogging()) return;
  const auto names = ResourceNames(resourceType, itemType);
  if (!names) return;
  ResourceSinkEvent().Invoke(names->first, amount, names->second, itemName);
  LogDesignEvent("Resource.Sink." + names->first + "." + names->second + "." + itemName, amount);
}

// The text form turns both names into enum members and passes them to the overload above. An
// unknown resource stops here, while an unknown item type goes on as Unknown.
void AnalyticsController::LogResourceSource(const std::string& resourceType,
                                            const ZVDouble& amount, const std::string& itemType,
                                            const std::string& itemName) {
  if (RejectLogging()) return;
  if (const auto parsed = ParseResource(resourceType, itemType)) {
    LogResourceSource(parsed->first, amount, parsed->second, itemName);
  }
}

void AnalyticsController::LogResourceSink(const std::string& resourceType, const ZVDouble& amount,
                                          const std::string& itemType,
                                          const std::string& itemName) {
  if (RejectLogging()) return;
  if (const auto parsed = ParseResource(resourceType, itemType)) {
    LogResourceSink(parsed->first, amount, parsed->second, itemName);
  }
}

// Raises the highest milestone reached and no lower one: stage 375 gives StageReached_350, and
// stage 1 gives nothing. A jump from 90 to 260 therefore raises 250 without 100, 150 or 200. The
// event is unique, so the stages up to the next threshold stay quiet.
void AnalyticsController::LogCampaignStageAdvanced(int stage) {
  if (RejectLogging()) return;
  for (const auto& [threshold, event] : kStageThresholds) {
    if (stage >= threshold) {
      LogUniqueCampaignEvent(event);
      return;
    }
  }
}

// The two reports are independent. Stage 70 asks for StageReached_20, usually sent long before,
// and passes the filter as "Stage.b_70"; stage 250 reaches a milestone but does not pass the
// filter.
void AnalyticsController::LogStageAdvanced(int stage) {
  LogCampaignStageAdvanced(stage);
  if (CheckIfNeedToLogStage(stage)) {
    LogUniqueDesignEvent("Stage." + GetNumberWithOrderPrefix(stage), 0);
  }
}

void AnalyticsController::LogActiveSkill(const std::string& skill) {
  LogDesignEvent("ActiveSkill." + skill);
}

// Every change is passed on, repeats included, and no design event goes with it.
void AnalyticsController::LogTutorialChanged(const std::string& tutorialID,
                                             const std::string& tutorialStatus) {
  if (RejectLogging()) return;
  TutorialChangedEvent().Invoke(tutorialID, tutorialStatus);
}

bool AnalyticsController::CheckIfNeedToLogStage(int stage) {
  return PassesStageFilter(stage, ServerVarsModel::maxStage);
}

// The same steps as the stage filter, but with a fixed end: 30000 is the last count that passes,
// so 35000 does not.
bool AnalyticsController::PassesCountFilter(long long count) {
  if (count <= 10) return true;
  if (count <= 100) return count % 10 == 0;
  if (count <= 1000) return count % 100 == 0;
  if (count <= 30000) return count % 1000 == 0;
  return false;
}

// The first-quest event needs no component, but the running count lives in the instance and is
// skipped without one. The count also rises while logging is refused, since only the raising is
// gated.
void AnalyticsController::LogClanQuest() {
  LogUniqueCampaignEvent(AnalyticEvent::FirstClanDungeon);
  AnalyticsController* self = instance();
  if (self == nullptr) return;
  const int count = ++self->clanQuestContributionCount;
  if (CheckIfNeedToLogClanQuest(count)) {
    LogUniqueDesignEvent("ClanQuest." + GetNumberWithOrderPrefix(count), 0);
  }
}

void AnalyticsController::LogJoinClan() {
  // Sent on each joining, while the campaign event below goes out once.
  LogDesignEvent("Clan.Joined");
  LogUniqueCampaignEvent(AnalyticEvent::JoinClan);
}

void AnalyticsController::LogLeftClan() { LogDesignEvent("Clan.Left"); }

void AnalyticsController::LogKickedFromClan() { LogDesignEvent("Clan.Kicked"); }

void AnalyticsController::LogUniquePrestigeLevelRequirement(
    const std::function<bool()>& canPrestige) {
  if (RejectLogging()) return;
  // Asked on every stage: the name is made once and the key in IsEventTracked's buffer.
  static const std::string name = CampaignName(AnalyticEvent::LvlXX);
  // The checks run from cheap to costly: once the event is tracked, canPrestige is no longer
  // called. An empty function counts as not able to prestige.
  if (IsEventTracked(name) || !canPrestige || !canPrestige()) return;
  LogUniqueCampaignEvent(AnalyticEvent::LvlXX);
}

void AnalyticsController::LogPrestigeEvent(int count) {
  if (!CheckIfNeedToLogPrestige(count)) return;
  LogUniqueDesignEvent("PrestigeCount." + GetNumberWithOrderPrefix(count), 0);
  // Not tied to a count of 1: the first count that passes the check raises it, and the unique key
  // silences later ones. LvX2, by contrast, needs a count of exactly 2.
  LogUniqueCampaignEvent(AnalyticEvent::LvX);
  if (count == 2) LogUniqueCampaignEvent(AnalyticEvent::LvX2);
}

void AnalyticsController::LogWelcomePanelEvent(bool videoAvailable, bool isClicked, bool vip) {
  // Without a video the click is ignored and the state is Shown_NoVideo. A VIP who clicks an
  // available one gives "WelcomePanel.VIP_100.Clicked".
  const std::string state = videoAvailable ? (isClicked ? "Clicked" : "Shown") : "Shown_NoVideo";
  LogDesignEvent(std::string("WelcomePanel.") + (vip ? "VIP_100" : "NON_VIP_100") + "." + state);
}

void AnalyticsController::LogFairyShown() { LogDesignEvent("Fairy.Regular.Shown"); }
void AnalyticsController::LogFairyClicked() { LogDesignEvent("Fairy.Regular.Clicked"); }
void AnalyticsController::LogFatFairyShown() { LogDesignEvent("Fairy.Fat.Shown"); }
void AnalyticsController::LogFatFairyClicked() { LogDesignEvent("Fairy.Fat.Clicked"); }

namespace {

// The pieces are joined without separators, so action has to bring its own dots: ".Shown." and a
// reward "Gold" give "FairyAdPanel.VIP.Shown.Gold". VIP here means that the Fairy placement can be
// skipped at this moment.
void LogFairyVideoEvent(const char* action, std::string_view reward) {
  const bool vip = AdsHooks::Get().canSkipPlacement(AdsPlacement::Fairy);
  AnalyticsController::LogDesignEvent(std::string("FairyAdPanel.") + (vip ? "VIP" : "NON_VIP") +
                                      action + std::string(reward));
}

}  // namespace

void AnalyticsController::LogFairyVideoShown(std::string_view reward) {
  LogFairyVideoEvent(".Shown.", reward);
}

void AnalyticsController::LogFairyVideoAccepted(std::string_view reward) {
  LogFairyVideoEvent(".Clicked.", reward);
}

// Logs an event chosen by the operation's name, which must match exactly, spelling included. False
// means that the name is unknown; true means that it was recognised, even if logging is refused or
// a unique event was already sent.
bool AnalyticsController::LogNamed(const std::string& operation) {
  static const std::map<std::string, std::string> kDesignNames = {
      {"LogAccountCreatedEmail", "Account.Create.Email"},
      {"LogAccountCreatedApple", "Account.Create.Apple"},
      {"LogAccountCreatedGoogle", "Account.Create.Google"},
      {"LogAccountCreatedFacebook", "Account.Create.Facebook"},
      {"LogAccountReLoginFacebook", "Account.ReLogin.Facebook"},
      {"LogAccountReLoginEmail", "Account.ReLogin.Email"},
      {"LogAccountImportFacebook", "Account.Import.Facebook"},
      {"LogAccountImportEmail", "Account.Import.Email"},
      {"LogAccountErrorFacebookToken", "Account.Error.FacebookToken"},
      {"LogAccountErrorAppleToken", "Account.Error.AppleToken"},
      {"LogAccountErrorGoogleToken", "Account.Error.GoogleToken"},
      {"LogAccountErrorFacebookLogin", "Account.Error.FacebookLogin"},
      {"LogAccountErrorEmailLogin", "Account.Error.EmailLogin"},
      {"LogAccountResyncPrestigeCount", "Account.Resync.PrestigeCount"},
  };
  // These two operations raise unique events, so they are handled ahead of the table, whose
  // entries are sent on every call.
  if (operation == "LogTempAcountCreated") {
    LogUniqueDesignEvent("Account.TempAccountCreated", 0);
    LogUniqueCampaignEvent(AnalyticEvent::Install);
    return true;
  }
  if (operation == "LogUniqueCampaignAccountCreated") {
    LogUniqueCampaignEvent(AnalyticEvent::AccountCreation);
    return true;
  }
  auto it = kDesignNames.find(operation);
  if (it == kDesignNames.end()) return false;
  LogDesignEvent(it->second);
  return true;
}

// The letter grows with the number of digits, so names sort as text in numeric order where plain
// numbers would put 10 before 9: 9 is "a_9", 10 is "b_10" and 99999 is "e_99999". From 100000 on
// the letter stays f.
std::string AnalyticsController::GetNumberWithOrderPrefix(long long n) {
  const char* prefix = n < 10      ? "a_"
                       : n < 100   ? "b_"
                       : n < 1000  ? "c_"
                       : n < 10000 ? "d_"
                       : n <= 99999 ? "e_"
                                    : "f_";
  return prefix + std::to_string(n);
}

// Names a chest by kind and tier, so type 2 with tier 3 is "Silver.3". A type without a name keeps
// its number, as in "7.1".
std::string AnalyticsController::GetChestAnalyticsName(int chestType, int tier) {
  switch (chestType) {
    case 1: return "Wood." + std::to_string(tier);
    case 2: return "Silver." + std::to_string(tier);
    case 3: return "Gorak." + std::to_string(tier);
    default: return std::to_string(chestType) + "." + std::to_string(tier);
  }
}

// Runs on the minute timer and drops the seconds, so 20 minutes and 59 seconds still give
// "PlayTime.b_20min". Minutes between the tens have no text and end the call.
void AnalyticsController::LogTimePlayed() {
  const long long minutes = static_cast<long long>(ZVTime::totalActiveGameTime / 60.0);
  const std::string text = PlayTimeText(minutes);
  if (minutes >= 10 && minutes < 60 && text.empty()) return;
  LogUniqueDesignEvent("PlayTime." + text, 0);
}

void AnalyticsController::SetSessionEndTime() {
  // Without a registered player no stamp is written, so the next check measures from the older
  // stamp or from none.
  if (!ServerLoadState::Get().isPlayerRegistered()) return;
  // TryLoggingSessionStart parses this text back, so the two formats have to stay in step.
  platform::Preferences::SetString(SESSION_END_SAVE_KEY, ZVTime::currentTimeUTC().ToString());
  platform::Preferences::SaveSoon();
}

void AnalyticsController::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis["clanQuestContributionCount"] = clanQuestContributionCount;
}

void AnalyticsController::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  // The key must match the one written in SaveToSaveDict. A save without it starts the count at 0.
  clanQuestContributionCount = readFromThis.GetValueOrDefault<int>("clanQuestContributionCount", 0);
}
