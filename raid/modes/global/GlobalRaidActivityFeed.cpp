/*
 * Keeps a queue of messages filled by server replies and shows them one by one. Update drives it:
 * with the queue empty it polls for a new batch, otherwise it counts down to the next message and
 * ShowNext moves one from the queue into a pooled item. Requests go through
 * GetAndAddMessagesFromServer, whose waiting flag and earliest time turn away calls that come too
 * soon, so the lifecycle methods, the model's update event and the poll can all lead there. An
 * item whose fade ends comes back through RemoveMessage, which closes the gap it leaves.
 */
#include "raid/modes/global/GlobalRaidActivityFeed.h"

#include <algorithm>
#include <random>

#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolCollections.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/RichText.h"
#include "raid/modes/global/GlobalRaidActivityFeedListItem.h"
#include "raid/modes/global/GlobalRaidModel.h"
#include "server/ServerVarsModel.h"
#include "server/api/RaidsAPI.h"
#include "ui/ZVToolTransform.h"

namespace {

using Json = platform::Json;

// How often an empty queue looks again.
constexpr float kPollSeconds = 0.5f;

DateTime Now() {
  return ZVTime::currentTimeUTC();
}

// A missing key, a null or a number gives an empty string, so an odd field does not cost the whole
// entry.
std::string TextOf(const Json& entry, const char* key) {
  return entry.contains(key) && entry[key].is_string() ? entry[key].get<std::string>() : "";
}

}  // namespace

void GlobalRaidActivityFeed::Awake() {
  request = [this](int last, std::function<void(const ServerResponse&)> done) {
    ServerAPI::GlobalRaidActivityFeed(last, std::move(done), this);
  };
  if (GlobalRaidModel* model = GlobalRaidModel::instance()) {
    // New raid information restarts the feed, or only stops it if the raid is no longer fought.
    // The queue and the earliest request time are kept, but the wait for the next message is drawn
    // anew.
    updated_ = model->GlobalRaidInfoUpdatedDelegate.Connect([this] {
      StopActivityFeed();
      if (IsGlobalEventRunning()) StartActivityFeed();
    });
  }
}

void GlobalRaidActivityFeed::Start() {
  waitingForMessages = false;
  if (IsGlobalEventRunning()) {
    // This call sets the flag and the earliest time that, as a rule, hold back the second request
    // StartActivityFeed makes right after it.
    GetAndAddMessagesFromServer();
    StartActivityFeed();
  }
}

void GlobalRaidActivityFeed::OnEnable() {
  if (IsGlobalEventRunning()) StartActivityFeed();
}

void GlobalRaidActivityFeed::OnDisable() {
  StopActivityFeed();
}

void GlobalRaidActivityFeed::OnDestroy() {
  // The connected callback captures this, so the connection must not outlive the component.
  updated_ = {};
  StopActivityFeed();
}

bool GlobalRaidActivityFeed::IsGlobalEventRunning() const {
  const GlobalRaidModel* model = GlobalRaidModel::instance();
  return model && model->IsEventRunning() && !model->IsEnded();
}

void GlobalRaidActivityFeed::StartActivityFeed() {
  running_ = true;
  // Every message waits its random time, the first too.
  untilNext_ = NextWait();
  untilPoll_ = 0;
  GetAndAddMessagesFromServer();
}

// Only the countdowns stop: queued messages stay for the next start, lines on show finish their
// fades, and a reply still under way is added to the queue when it comes.
void GlobalRaidActivityFeed::StopActivityFeed() {
  running_ = false;
}

void GlobalRaidActivityFeed::GetAndAddMessagesFromServer() {
  // At most one request is open at a time, and a new one waits for the earliest time even if the
  // last has been answered.
  if (waitingForMessages || Now() < earliestTimeCanGetMessages || !request) return;
  // Both guards are set before the request goes out: a reply delivered within the call would
  // otherwise have its cleared flag or its longer wait overwritten.
  waitingForMessages = true;
  earliestTimeCanGetMessages =
      Now() + TimeSpan::FromSeconds(ServerVarsModel::globalRaidMinSecWaitBetweenActivityFeedRequests);
  request(serverLastMessageTimestamp, [this](const ServerResponse& reply) { OnReply(reply); });
}

void GlobalRaidActivityFeed::OnReply(const ServerResponse& reply) {
  waitingForMessages = false;
  if (reply.IsSuccess) {
    ParseAndAddMessagesToPool(reply.data);
  } else if (reply.ErrorCode == "429") {
    // The server's wait replaces the spacing set when the request was sent and counts from the
    // reply. Without a numeric wait it is 10 seconds; a negative one counts as 0.
    double wait = 10;
    if (reply.ErrorExtra.is_object() && reply.ErrorExtra.contains("wait") &&
        reply.ErrorExtra["wait"].is_number()) {
      wait = std::max(0.0, reply.ErrorExtra["wait"].get<double>());
    }
    earliestTimeCanGetMessages = Now() + TimeSpan::FromSeconds(wait);
  } else {
    // The earliest time set at the request still holds, so a later poll simply tries again.
    platform::LogWarning("GlobalRaidActivityFeed",
                         "the feed was not fetched: " + reply.ErrorCode + " " + reply.ErrorMessage);
  }
}

void GlobalRaidActivityFeed::ParseAndAddMessagesToPool(const Json& body) {
  if (!body.is_object()) return;
  const Json feed = body.contains("activity_feed") && body["activity_feed"].is_array()
                        ? body["activity_feed"]
                        : Json::array();
  for (const Json& raw : feed) {
    // An entry that is not an object is read as an empty one and still queues a message, with
    // empty names and zero damage.
    const Json entry = raw.is_object() ? raw : Json::object();
    ActivityFeedData data;
    data.playerName = TextOf(entry, "player_name");
    data.clanName = TextOf(entry, "clan_name");
    data.damage = ZVDouble(static_cast<double>(ZVTool::GetValueOrDefault<int64_t>("damage", entry, 0)));
    data.titleID = ZVTool::GetValueOrDefault<int>("current_title", entry, 0);
    data.avatarIconID = TextOf(entry, "current_avatar");
    data.avatarIncrementCount = ZVTool::GetValueOrDefault<int>("current_avatar_achievement", entry, 0);
    messagePool.push_back(std::move(data));
  }
  // A body without a timestamp keeps the last one, so the next request asks from the same point.
  serverLastMessageTimestamp =
      ZVTool::GetValueOrDefault<int>("timestamp", body, serverLastMessageTimestamp);
}

std::string GlobalRaidActivityFeed::FormatMessage(const ActivityFeedData& data,
                                                  std::string_view wording) {
  // The space after the clan belongs to the clan's part, so a player without a clan leaves no
  // stray gap in the wording.
  const std::string clan = data.clanName.empty()
                               ? std::string()
                               : "<color=#24D3D6>" + platform::RichText::Escape(data.clanName) +
                                     "</color> ";
  const std::string player = "<color=#FFFFFF>" + platform::RichText::Escape(data.playerName) + "</color>";
  const std::string damage =
      "<color=#FFFFFF>" + ZVTool::ShowDoubleInShortString(static_cast<double>(data.damage)) + "</color>";
  return ZVTool::Format(wording, clan, player, damage);
}

float GlobalRaidActivityFeed::NextWait() {
  const float low = ServerVarsModel::globalRaidMinWaitTimeBetweenMessages;
  // The distribution needs low <= high. If the variables are the wrong way round, say 5 and 3, the
  // wait is 5.
  const float high = std::max(low, ServerVarsModel::globalRaidMaxWaitTimeBetweenMessages);
  return std::uniform_real_distribution<float>(low, high)(ZVTool::SharedRandom());
}

// The queue must not be empty; Update checks that first. The message leaves the queue and is
// counted even when no item can be had to show it.
void GlobalRaidActivityFeed::ShowNext() {
  ActivityFeedData data = std::move(messagePool.front());
  messagePool.pop_front();
  ++shownCount;
  GlobalRaidRecycleActivityFeed* pool = displayedMessage.Get();
  GlobalRaidActivityFeedListItem* item = pool ? pool->GetRecycled() : nullptr;
  if (!item) return;
  // A recycled message leaves its old place.
  std::erase_if(shownMessages, [item](const auto& h) { return !h.Get() || h.Get() == item; });
  if (platform::GameObject* list = messageList.Get()) {
    item->transform()->SetParent(list->transform(), false);
    // The pool makes its messages as they are first needed, after the screen holding the feed
    // took its layer: each goes on the list's, so the screen's camera draws it.
    ZVTool::SetLayerRecursively(item->gameObject(), list->layer());
  }
  // One line above the top, set before LayoutMessages, which takes it as the slide's start.
  item->transform()->SetLocalPosition({0, messageHeight, 0});
  item->Init(data);
  shownMessages.insert(shownMessages.begin(), platform::Handle<GlobalRaidActivityFeedListItem>(item));
  LayoutMessages(true);
  // Comes last because an item without a text background completes within this call, and
  // RemoveMessage must then find it in the list. The handle covers a feed destroyed during the
  // fade: the item then recycles itself.
  item->RunAnimation([handle = platform::Handle<GlobalRaidActivityFeed>(this)](GlobalRaidActivityFeedListItem* done) {
    if (GlobalRaidActivityFeed* self = handle.Get()) {
      self->RemoveMessage(done);
    } else {
      done->Recycle();
    }
  });
}

void GlobalRaidActivityFeed::RemoveMessage(GlobalRaidActivityFeedListItem* item) {
  if (!item) return;
  std::erase_if(shownMessages, [item](const auto& h) { return !h.Get() || h.Get() == item; });
  item->Recycle();
  // No slide here: with lines of 0.65, removing the second of three puts the third from -1.3
  // straight to -0.65, and a slide under way is cut short.
  LayoutMessages();
}

void GlobalRaidActivityFeed::LayoutMessages(bool slide) {
  slideFrom_.clear();
  slideLeft_ = slide ? kSlideSeconds : 0;
  for (size_t i = 0; i < shownMessages.size(); ++i) {
    GlobalRaidActivityFeedListItem* item = shownMessages[i].Get();
    // A line that is gone still gets an entry, so the heights stay matched to shownMessages by
    // index.
    slideFrom_.push_back(item ? item->transform()->localPosition().y : 0);
  }
  // A zero step applies the layout now: t is 0 for a slide, leaving lines where they stand, and 1
  // otherwise, putting them in place.
  StepSlide(0);
}

// Halfway through the 0.1 seconds t is 0.5: a new line coming from 0.65 stands at 0.325, and the
// one it pushes from 0 to -0.65 stands at -0.325.
void GlobalRaidActivityFeed::StepSlide(float dt) {
  slideLeft_ = std::max(0.0f, slideLeft_ - dt);
  const float t = 1 - slideLeft_ / kSlideSeconds;
  for (size_t i = 0; i < shownMessages.size(); ++i) {
    GlobalRaidActivityFeedListItem* item = shownMessages[i].Get();
    if (!item) continue;
    const float to = -messageHeight * static_cast<float>(i);
    const float from = i < slideFrom_.size() ? slideFrom_[i] : to;
    item->transform()->SetLocalPosition({0, from + (to - from) * t, 0});
  }
}

void GlobalRaidActivityFeed::Update() {
  // A slide under way ends in place even after the feed stopped.
  if (slideLeft_ > 0) StepSlide(platform::Time::deltaTime());
  if (!running_) return;
  if (!IsGlobalEventRunning()) {
    StopActivityFeed();
    return;
  }
  const float dt = platform::Time::deltaTime();
  if (messagePool.empty()) {
    // The message countdown rests while the queue is empty, so a new batch first waits out what is
    // left of it.
    untilPoll_ -= dt;
    if (untilPoll_ <= 0) {
      untilPoll_ = kPollSeconds;
      GetAndAddMessagesFromServer();
    }
    return;
  }
  untilNext_ -= dt;
  if (untilNext_ > 0) return;
  ShowNext();
  untilNext_ = NextWait();
}
