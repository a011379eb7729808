#pragma once
// The support chat with custom issue fields and metadata, its unread replies and its events.
#include <functional>
#include <map>
#include <string>

namespace platform {

class ISupportChat {
 public:
  // An event of the service by name, with its data ("count" for the unread count). It may
  // arrive on a thread of the service's own.
  using Listener = std::function<void(const std::string& eventName,
                                      const std::map<std::string, std::string>& data)>;
  static constexpr const char* kUnreadCountEvent = "receivedUnreadMessageCount";
  static constexpr const char* kSessionEndedEvent = "supportSessionEnded";

  virtual ~ISupportChat() = default;
  virtual void SetUser(const std::string& userId, const std::string& name) = 0;
  virtual void SetCustomField(const std::string& key, const std::string& value) = 0;
  virtual void ClearCustomFields() = 0;
  virtual void SetCustomMetadata(const std::string& /*key*/, const std::string& /*value*/) {}
  // False when no chat can be shown on this device.
  virtual bool Show() = 0;
  virtual bool ShowConversation() { return false; }
  virtual void SetEventListener(Listener /*listener*/) {}
  // Asks the service's server for the unread count; it arrives as a kUnreadCountEvent.
  virtual void RequestUnreadCount() {}
};

}  // namespace platform
