/*
 * Keeps the inbox list in step with the server. A pull turns the reply into typed records,
 * replaces the whole list, sorts it newest first and fires the update event; loading a save takes
 * the same path with the new marks left out. Each reply re-arms a timer that starts the next pull,
 * so pulling goes on for as long as replies arrive. Collecting sends a request behind a screen
 * blocker and changes the records when the answer comes. The badge counts and queries read the
 * same list.
 */
#include "telemetry/inbox/AnnouncementModel.h"

#include <algorithm>
#include <cmath>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/InstanceController.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "platform/core/Log.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarsModel.h"
#include "server/api/AnnouncementsAPI.h"
#include "ui/NotificationModel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Runs after ServerVarsModel because the refresh interval and the manual cooldown are read from
// it.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ServerVarsModel"), AnnouncementModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, AnnouncementModel);

namespace {

constexpr const char* kLog = "AnnouncementModel";

// Without a NotificationModel instance the message is dropped silently.
void Toast(const char* id) {
  if (NotificationModel* toasts = NotificationModel::instance()) {
    toasts->ShowNotification(LocalizationModel::GetLocalizedString(id), 5.0f);
  }
}

// Builds what the server needs to identify a mail: its id and its category by name. For a poll the
// cast succeeds and the chosen answers go along; for other kinds pollAnswers keeps its default.
ServerAnnouncementRef RefOf(const AnnouncementInfo& info) {
  ServerAnnouncementRef ref;
  ref.announcementID = info.AnnouncementID;
  ref.category = std::string(EnumName(info.Category));
  if (const auto* poll = dynamic_cast<const PlayerPollAnnouncementInfo*>(&info)) {
    ref.pollAnswers = poll->GetPollAnswerDict();
  }
  return ref;
}

}  // namespace

AnnouncementModel::AnnouncementModel() = default;

// Listed with the instances, so the play scene's server initialisation starts it once the game
// has loaded and the player is registered.
void AnnouncementModel::Awake() {
  InstanceController::RegisterInstance(this);
}

// Stops the refresh timer, whose callback holds a raw pointer to this object.
void AnnouncementModel::OnDestroy() {
  CancelInvoke();
  connections_.clear();
}

// Starts the first pull once; later calls do nothing. In challenge mode it returns before setting
// the flag, so a later call outside that mode can still start the inbox.
void AnnouncementModel::ServerInit() {
  if (initialised_ || GameFacts::Get().isInChallengeMode()) return;
  initialised_ = true;
  PullFromServer();
}

void AnnouncementModel::PullFromServer() {
  if (!ServerLoadState::Get().isPlayerRegistered()) {
    // No request goes out, so no reply would re-arm the timer: re-arm it here.
    ScheduleRefresh();
    return;
  }
  ServerAPI::GetAnnouncements([this](const ServerResponse& r) { HandlePullReply(r); }, this);
}

// A failed reply leaves the current list as it is. A successful reply without an announcements
// list counts as an empty one and clears the inbox. Both ways end in ScheduleRefresh, without
// which automatic pulling would stop.
void AnnouncementModel::HandlePullReply(const ServerResponse& response) {
  if (response.IsSuccess) {
    const platform::Json* list = response.GetList("announcements");
    ParseList(list ? *list : platform::Json::array(), false);
  } else {
    platform::LogError(kLog, "AnnouncementUpdate response contained no data.");
  }
  ScheduleRefresh();
}

// Sets the time of the next automatic pull and polls the clock once a second until then. With an
// interval of 10 minutes, a reply at 12:00 sets 12:10. The old timer is cancelled first so that
// two never run side by side. The manual cooldown restarts here as well, so an automatic pull also
// holds back the refresh button.
void AnnouncementModel::ScheduleRefresh() {
  nextRefreshTime = ZVTime::currentTimeUTC().AddMinutes(ServerVarsModel::minutesBetweenAnnouncementCheck);
  RenewManualCooldown();
  CancelInvoke("CheckAnnouncementRefresh");
  InvokeRepeating("CheckAnnouncementRefresh", 0.0f, 1.0f, [this] { CheckAnnouncementRefresh(); });
}

void AnnouncementModel::CheckAnnouncementRefresh() {
  if (!(ZVTime::currentTimeUTC() > nextRefreshTime)) return;
  // The timer stops and the target moves to MaxValue before the request goes out, so no second
  // automatic pull starts while this one waits. ScheduleRefresh sets both again.
  CancelInvoke("CheckAnnouncementRefresh");
  nextRefreshTime = DateTime::MaxValue;
  PullFromServer();
}

void AnnouncementModel::RenewManualCooldown() {
  nextManualPullTime =
      ZVTime::currentTimeUTC().AddSeconds(ServerVarsModel::announcementManualRefreshCooldown);
  ManualRefreshCooldownUpdatedDelegate.Invoke();
}

// Ignored while the cooldown runs. The cooldown starts when the request is sent, which blocks
// repeated presses during the wait, and starts afresh when the reply arrives.
void AnnouncementModel::ManualPullFromServer() {
  if (!(ZVTime::currentTimeUTC() > nextManualPullTime)) return;
  PullFromServer();
  RenewManualCooldown();
}

// Zero or negative once a manual pull is nearly or fully due; before the first cooldown it is
// hugely negative, as the target is still MinValue.
double AnnouncementModel::GetSecondsUntilNextCooldown() const {
  return (nextManualPullTime - ZVTime::currentTimeUTC()).TotalSeconds();
}

// Builds a throwaway base record to learn the category, then builds the final record of the
// matching class from the same dictionary. Categories without a class of their own, such as News,
// stay plain AnnouncementInfo.
AnnouncementModel::Info AnnouncementModel::MakeInfo(const platform::Json& dict,
                                                    bool fromSave) const {
  AnnouncementInfo probe(dict);
  const AnnouncementCategory category = probe.Category;
  if (category == AnnouncementCategory::None || DeprecatedAnnouncementCategories.count(category)) {
    return nullptr;
  }
  Info info;
  switch (category) {
    case AnnouncementCategory::Clan: info = std::make_shared<ClanAnnouncementInfo>(dict); break;
    case AnnouncementCategory::RaidCollect:
      info = std::make_shared<RaidCollectAnnouncementInfo>(dict);
      break;
    case AnnouncementCategory::EventCollect:
      info = std::make_shared<EventCollectAnnouncementInfo>(dict);
      break;
    case AnnouncementCategory::SeasonPassRewardCollect:
      info = std::make_shared<SeasonPassAnnouncementInfo>(dict);
      break;
    case AnnouncementCategory::ScheduledDeliveryCollect:
      info = std::make_shared<ScheduledDeliveryAnnouncementInfo>(dict);
      break;
    case AnnouncementCategory::Poll: info = std::make_shared<PlayerPollAnnouncementInfo>(dict); break;
    case AnnouncementCategory::LinkAccount:
      info = std::make_shared<LinkAccountAnnouncementInfo>(dict);
      break;
    case AnnouncementCategory::MasterTierSeason:
      info = std::make_shared<MasterTierSeasonAnnouncementInfo>(dict);
      break;
    case AnnouncementCategory::EndGameSeason:
      info = std::make_shared<EndgameAnnouncementInfo>(dict);
      break;
    default: info = std::make_shared<AnnouncementInfo>(dict); break;
  }
  // Looks the id up in the list as it stood before this pull, so ParseList must not replace the
  // list until its records are made. Records from the save are never marked here. An empty id is
  // never found and therefore counts as unseen.
  const bool unseen = !fromSave && GetAnnouncementInfo(info->AnnouncementID) == nullptr;
  const AnnouncementInfo& made = *info;
  // Compares the exact type, so this marks plain records only. A raid or poll mail is not marked
  // here, and a clan post has its own rule below.
  if (unseen && typeid(made) == typeid(AnnouncementInfo)) info->IsNew = true;
  if (unseen && category == AnnouncementCategory::Clan) {
    const auto& post = static_cast<const ClanAnnouncementInfo&>(*info);
    if (post.PlayerCode != ServerRequestIdentity::Get().accountPlayerID()) info->IsNew = true;
  }
  return info;
}

// Replaces the whole list; records missing from the new one are dropped. Input that is not an
// array gives an empty inbox, and entries that are not objects are skipped. The new list is
// gathered apart because MakeInfo still searches the old one.
void AnnouncementModel::ParseList(const platform::Json& list, bool fromSave) {
  std::vector<Info> parsed;
  if (list.is_array()) {
    for (const auto& dict : list) {
      if (!dict.is_object()) continue;
      if (Info info = MakeInfo(dict, fromSave)) parsed.push_back(std::move(info));
    }
  }
  AllAnnouncementInfos = std::move(parsed);
  Sort();
  AnnouncementInfoUpdatedDelegate.Invoke();
}

// Newest first. The stable sort keeps records with equal timestamps in their incoming order, so
// they do not swap places between refreshes.
void AnnouncementModel::Sort() {
  std::stable_sort(AllAnnouncementInfos.begin(), AllAnnouncementInfos.end(),
                   [](const Info& a, const Info& b) { return a->Timestamp > b->Timestamp; });
}

// Collects one mail, or submits one poll. A null record returns at once without calling the
// callback. The reply handler shares ownership of the record, so it stays valid even if a pull
// replaces the list in the meantime.
void AnnouncementModel::CollectReward(const Info& info,
                                      std::function<void(const ServerResponse&)> callback) {
  if (!info) return;
  const int block = ScreenBlocker::Add(true, 0.5f);
  // The reply may come after the model is gone, so the handler asks this handle before it touches
  // any member.
  platform::Handle<AnnouncementModel> self(this);
  ++collectsInFlight;
  ServerAPI::CollectAnnouncement(
      RefOf(*info),
      [self, info, block, callback = std::move(callback)](const ServerResponse& response) {
        ScreenBlocker::Remove(block);
        AnnouncementModel* model = self.Get();
        if (model) --model->collectsInFlight;
        info->IsNew = false;
        // The caller's callback runs before the update event. The handle is asked again
        // afterwards, since the callback may have destroyed the model.
        auto finish = [self, callback, response] {
          if (callback) callback(response);
          if (AnnouncementModel* m = self.Get()) m->AnnouncementInfoUpdatedDelegate.Invoke();
        };
        if (response.IsSuccess) {
          info->Collected = true;
          if (model) {
            ++model->collectedCount;
            if (info->Category == AnnouncementCategory::Poll) ++model->pollsAnswered;
          }
          InboxHooks::Get().processRewards(response, nullptr);
          if (info->Category == AnnouncementCategory::PurchaseCollect) {
            InboxHooks::Get().loadVipFromServer(response);
          }
        } else if (response.ErrorCode == "406") {
          // The server says the reward was taken earlier. The record is marked to match, but no
          // reward is granted and collectedCount stays as it is.
          Toast("ANNOUNCEMENT_ALREADY_COLLECTED");
          info->Collected = true;
        } else {
          // Any other error leaves Collected false, so the mail can be tried again. Code 409 only
          // adds a log line; the player sees the same message.
          if (response.ErrorCode == "409") {
            platform::LogError(
                kLog, "409: Player likely needs to sell equipment in order to collect this reward.");
          }
          Toast("ANNOUNCEMENT_COLLECT_ERROR");
        }
        finish();
      },
      this);
}

// Collects whole categories with one request, naming the categories rather than the mails. The
// callback runs on success and failure alike and is not told which it was.
void AnnouncementModel::CollectAll(const Categories& categories, std::function<void()> callback) {
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::Names names;
  for (AnnouncementCategory c : categories) names.emplace_back(EnumName(c));
  ++collectsInFlight;
  ServerAPI::CollectAllAnnouncements(
      names,
      [this, categories, block, callback = std::move(callback)](const ServerResponse& response) {
        ScreenBlocker::Remove(block);
        --collectsInFlight;
        if (response.IsSuccess) {
          InboxHooks::Get().processRewards(response, nullptr);
          for (const Info& info : AllAnnouncementInfos) {
            if (std::find(categories.begin(), categories.end(), info->Category) ==
                categories.end()) {
              continue;
            }
            // Count before setting Collected, because IsCollectible is false afterwards. Of three
            // matching mails, one open, one already collected and one without a reward, the count
            // rises by 1 while all three end up marked.
            if (info->IsCollectible()) ++collectedCount;
            info->Collected = true;
          }
        } else {
          if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateAlertPanel(LocalizationModel::GetLocalizedString("OOPS"),
                                     LocalizationModel::GetLocalizedString("ERROR_GENERIC"));
          }
          platform::LogError(kLog, response.ErrorMessage);
        }
        if (callback) callback();
        AnnouncementInfoUpdatedDelegate.Invoke();
      },
      this);
}

// True if at least one uncollected reward lies in the given categories; an empty category list
// gives false.
bool AnnouncementModel::CanCollectAnnouncements(const Categories& categories) const {
  return std::any_of(AllAnnouncementInfos.begin(), AllAnnouncementInfos.end(),
                     [&categories](const Info& info) {
                       return info->IsCollectible() &&
                              std::find(categories.begin(), categories.end(), info->Category) !=
                                  categories.end();
                     });
}

// A mail counts whether or not its reward has been collected, as long as it is still in the list.
bool AnnouncementModel::HasRaidRewardBeenReceived(int raidID) const {
  return std::any_of(AllAnnouncementInfos.begin(), AllAnnouncementInfos.end(),
                     [raidID](const Info& info) {
                       auto* raid = dynamic_cast<const RaidCollectAnnouncementInfo*>(info.get());
                       return raid && raid->RaidId == raidID;
                     });
}

// The cases are the numeric values of AnnouncementCategory: 3 is RaidCollect and goes to Clan, 5
// is EventCollect and falls through to News. A new category lands in News unless it is added here.
// The tab is wider than ClanCollectCategories, which leaves out Clan (2) and
// PlayerRaidRewardCooldown (4).
AnnouncementTab AnnouncementModel::GetAnnouncementListType(AnnouncementCategory category) {
  switch (static_cast<int>(category)) {
    case 2: case 3: case 4: case 6: case 7: case 8: case 11: return AnnouncementTab::Clan;
    default: return AnnouncementTab::News;
  }
}

// Returns the first match, or null for an empty or unknown id. The caller shares ownership, so the
// record outlives a list refresh, though it may then no longer be the one in the inbox.
AnnouncementModel::Info AnnouncementModel::GetAnnouncementInfo(
    const std::string& announcementID) const {
  if (announcementID.empty()) return nullptr;
  for (const Info& info : AllAnnouncementInfos) {
    if (info->AnnouncementID == announcementID) return info;
  }
  return nullptr;
}

int AnnouncementModel::GetAnnouncementNotificationCount(AnnouncementTab tab) const {
  return static_cast<int>(std::count_if(
      AllAnnouncementInfos.begin(), AllAnnouncementInfos.end(), [tab](const Info& info) {
        return GetAnnouncementListType(info->Category) == tab && info->IsNotificationAvailable();
      }));
}

// Each category belongs to exactly one of the two tabs, so the sum counts no record twice.
int AnnouncementModel::GetAnnouncementNotificationCount() const {
  return GetAnnouncementNotificationCount(AnnouncementTab::News) +
         GetAnnouncementNotificationCount(AnnouncementTab::Clan);
}

// Inactive records keep their new mark.
void AnnouncementModel::MarkAnnouncementsAsSeen() {
  for (const Info& info : AllAnnouncementInfos) {
    if (info->IsActive()) info->IsNew = false;
  }
  AnnouncementInfoUpdatedDelegate.Invoke();
}

void AnnouncementModel::MarkAnnouncementsAsSeen(AnnouncementTab tab) {
  for (const Info& info : AllAnnouncementInfos) {
    if (info->IsActive() && GetAnnouncementListType(info->Category) == tab) info->IsNew = false;
  }
  AnnouncementInfoUpdatedDelegate.Invoke();
}

// Puts the record in its place by timestamp. It does not look for a duplicate id and does not fire
// the update event.
void AnnouncementModel::AddAnnouncementInfo(Info info) {
  if (!info) return;
  AllAnnouncementInfos.push_back(std::move(info));
  Sort();
}

// Removal keeps the order of the rest, so no new sort is needed. The update event is not fired.
void AnnouncementModel::ClearAnnouncements(AnnouncementCategory category) {
  std::erase_if(AllAnnouncementInfos,
                [category](const Info& info) { return info->Category == category; });
}

void AnnouncementModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  platform::Json list = platform::Json::array();
  for (const Info& info : AllAnnouncementInfos) list.push_back(info->GetSaveDict());
  writeToThis["savedAnnouncements"] = std::move(list);
}

// A save without the key gives an empty inbox. The loaded ids then serve as the known ones, so the
// first pull does not mark those mails as unseen.
void AnnouncementModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  const platform::Json& dict = readFromThis.AsJson();
  auto it = dict.find("savedAnnouncements");
  ParseList(it != dict.end() ? *it : platform::Json::array(), true);
}
