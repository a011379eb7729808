#pragma once
// The support chat: started with the play scene, it keeps the player's identifying fields in
// the configuration every support screen takes, opens the help screens, and counts the unread
// support replies for the support button's badge. The count is asked for at start, and every
// `unreadMessagePollingRate` seconds once the player has closed the support screens.
#include <map>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"

class SupportChatController final : public Singleton<SupportChatController> {
 public:
  using Fields = std::map<std::string, std::string>;

  void Start() override;
  void OnDestroy() override;

  // False when the service was not started or shows nothing on this device.
  bool ShowFAQ();
  bool ShowConversation();

  int NumUnreadSupportMessages() const { return numUnreadSupportMessages_; }
  platform::Event<int> NumUnreadSupportMessagesChangedDelegate;

  // "customIssueFields" and, after the first change of a field, "customMetadata".
  std::map<std::string, Fields> configMap;

  void HandleSupportChatEvent(const std::string& eventName, const Fields& eventData);
  void UpdateCustomIssueFields();
  void UpdateCustomMetaData();
  void SetUnreadMessageCount(int count);
  // Whether the unread count is polled (from the first close of the support screens on).
  bool IsPolling() const { return polling_; }

 private:
  void InitSupportChat();
  bool Apply();
  void HandleUnreadMessageCountEvent(const std::string& eventName, const Fields& eventData);
  void HandleSupportChatClosedEvent(const std::string& eventName);
  void BroadcastNotificationsChangedEvent();
  void FieldChanged();

  bool started_ = false;
  bool polling_ = false;
  int numUnreadSupportMessages_ = 0;
  std::vector<platform::Connection> connections_;
};
// The support chat is known by its service's name too.
using HelpShiftController = SupportChatController;
