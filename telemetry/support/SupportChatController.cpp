/*
 * Connects the game to the support chat service: it keeps the player's details ready for the chat
 * and tracks the number of unread messages. Changes to the details only rewrite configMap; Apply
 * sends them to the service just before a chat screen opens. Service events arrive through one
 * listener, are moved to the main thread and end in a delayed broadcast of the unread count. Start
 * must run before the screens can open.
 */
#include "telemetry/support/SupportChatController.h"

#include <charconv>

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Handle.h"
#include "platform/core/MainThread.h"
#include "platform/services/Services.h"
#include "server/ServerAPI.h"
#include "server/ServerRequest.h"
#include "server/ServerVarsModel.h"
#include "telemetry/datawarehouse/TelemetrySources.h"

// Reads the server variables for its poll only once it polls.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ServerVarsModel"), SupportChatController);

namespace {

constexpr const char* kIssueFields = "customIssueFields";
constexpr const char* kMetadata = "customMetadata";
constexpr const char* kPoll = "PollUnreadMessages";
constexpr const char* kBroadcast = "BroadcastNotificationsChangedEvent";

const char* YesNo(bool flag) {
  return flag ? "YES" : "NO";
}

}  // namespace

void SupportChatController::Start() {
  InitSupportChat();
  UpdateCustomIssueFields();
  // This assignment replaces the whole list, so it has to come before the two push_back calls.
  connections_ = TelemetrySources::Get().connectSupportFieldChanges([this] { FieldChanged(); });
  connections_.push_back(
      ServerRequest::TeapotStatusChangedDelegate.Connect([this] { FieldChanged(); }));
  connections_.push_back(
      ServerRequest::AccountDeletingStatusChangedDelegate.Connect([this] { FieldChanged(); }));
}

void SupportChatController::OnDestroy() {
  connections_.clear();
  // Stops both the unread poll and a waiting broadcast, whose callback captures this.
  CancelInvoke();
  if (started_) platform::Services::SupportChat().SetEventListener(nullptr);
}

void SupportChatController::InitSupportChat() {
  platform::ISupportChat& chat = platform::Services::SupportChat();
  platform::Handle<SupportChatController> self(this);
  // The service may report on a thread of its own; the count is handled on the main one.
  chat.SetEventListener([self](const std::string& name, const Fields& data) {
    // Name and data are copied into the closure because the references may be gone by the time the
    // queue runs it. The handle is checked only then, so an event that arrives after the
    // component's end is dropped.
    auto handle = [self, name, data] {
      if (SupportChatController* controller = self.Get())
        controller->HandleSupportChatEvent(name, data);
    };
    if (platform::IsMainThread()) return handle();
    platform::Services::Queue().Post(handle);
  });
  started_ = true;
  // Asked for only after the listener is set, so that the answer has a receiver.
  chat.RequestUnreadCount();
}

void SupportChatController::FieldChanged() {
  UpdateCustomIssueFields();
  UpdateCustomMetaData();
}

void SupportChatController::UpdateCustomIssueFields() {
  TelemetrySources& sources = TelemetrySources::Get();
  configMap[kIssueFields] = {{"support_code", sources.supportCode()},
                             {"vip_level", std::to_string(sources.vipLevel())},
                             {"teapot_status", YesNo(ServerAPI::isTeaPot)},
                             {"account_deleting", YesNo(ServerAPI::isAccountDeleting)}};
}

void SupportChatController::UpdateCustomMetaData() {
  TelemetrySources& sources = TelemetrySources::Get();
  configMap[kMetadata] = {{"Support Code", sources.supportCode()},
                          {"VIP Level", std::to_string(sources.vipLevel())},
                          {"Teapot Status", YesNo(ServerAPI::isTeaPot)},
                          {"Account Deleting", YesNo(ServerAPI::isAccountDeleting)}};
}

bool SupportChatController::Apply() {
  // Without a started service nothing is sent, and the false result keeps ShowFAQ and
  // ShowConversation from opening a screen.
  if (!started_) return false;
  platform::ISupportChat& chat = platform::Services::SupportChat();
  chat.ClearCustomFields();
  for (const auto& [key, value] : configMap[kIssueFields]) chat.SetCustomField(key, value);
  // Start fills only the issue fields; the metadata first appears after a field change, so it may
  // be absent here.
  auto metadata = configMap.find(kMetadata);
  if (metadata != configMap.end()) {
    for (const auto& [key, value] : metadata->second) chat.SetCustomMetadata(key, value);
  }
  return true;
}

bool SupportChatController::ShowFAQ() {
  return Apply() && platform::Services::SupportChat().Show();
}

bool SupportChatController::ShowConversation() {
  return Apply() && platform::Services::SupportChat().ShowConversation();
}

void SupportChatController::HandleSupportChatEvent(const std::string& eventName,
                                                   const Fields& eventData) {
  // Both handlers see every event, and each ignores names other than its own.
  HandleUnreadMessageCountEvent(eventName, eventData);
  HandleSupportChatClosedEvent(eventName);
}

void SupportChatController::HandleUnreadMessageCountEvent(const std::string& eventName,
                                                          const Fields& eventData) {
  if (eventName != platform::ISupportChat::kUnreadCountEvent) return;
  auto count = eventData.find("count");
  if (count == eventData.end()) return;
  int value = 0;
  const std::string& text = count->second;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number that fits an int: "3" is taken, while "3x", an empty text or
  // an overflow leaves the old count in place.
  if (error != std::errc() || end != text.data() + text.size()) return;
  SetUnreadMessageCount(value);
}

void SupportChatController::HandleSupportChatClosedEvent(const std::string& eventName) {
  if (eventName != platform::ISupportChat::kSessionEndedEvent) return;
  platform::Services::SupportChat().RequestUnreadCount();
  // One poll at a time: a later close starts it anew.
  CancelInvoke(kPoll);
  // The poll never runs more often than once a second: a server value of 0.2 becomes 1. Its first
  // request waits one full interval, since a count was already requested above.
  const float rate = std::max(1.0f, ServerVarsModel::unreadMessagePollingRate);
  InvokeRepeating(kPoll, rate, rate,
                  [] { platform::Services::SupportChat().RequestUnreadCount(); });
  polling_ = true;
}

void SupportChatController::SetUnreadMessageCount(int count) {
  numUnreadSupportMessages_ = count;
  // A burst of counts gives one broadcast, with the last.
  CancelInvoke(kBroadcast);
  // Each new count restarts the 0.2 seconds: counts at 0 and 0.1 seconds give a single broadcast
  // at about 0.3.
  Invoke(kBroadcast, 0.2f, [this] { BroadcastNotificationsChangedEvent(); });
}

void SupportChatController::BroadcastNotificationsChangedEvent() {
  NumUnreadSupportMessagesChangedDelegate.Invoke(numUnreadSupportMessages_);
}
