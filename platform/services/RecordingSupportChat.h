#pragma once
// Desktop support chat: keeps the user and fields (values never logged); Show reports none.
#include <map>
#include <string>
#include <utility>

#include "platform/services/ISupportChat.h"

namespace platform {

// No chat exists on a desktop: Show logs and reports false; the fields are kept.
class RecordingSupportChat : public ISupportChat {
 public:
  void SetUser(const std::string& userId, const std::string& name) override;
  void SetCustomField(const std::string& key, const std::string& value) override;
  void ClearCustomFields() override { fields_.clear(); }
  void SetCustomMetadata(const std::string& key, const std::string& value) override {
    metadata_[key] = value;
  }
  bool Show() override;
  void SetEventListener(Listener listener) override { listener_ = std::move(listener); }
  void RequestUnreadCount() override { ++unreadCountRequests_; }

  // What a chat service would report, for tests: raises `eventName` to the listener.
  void Emit(const std::string& eventName, const std::map<std::string, std::string>& data) const {
    if (listener_) listener_(eventName, data);
  }
  const std::map<std::string, std::string>& metadata() const { return metadata_; }
  int unreadCountRequests() const { return unreadCountRequests_; }

  const std::map<std::string, std::string>& fields() const { return fields_; }
  const std::string& userId() const { return userId_; }
  const std::string& userName() const { return userName_; }
  int showCount() const { return showCount_; }
  // Scripted answer of Show for tests.
  void SetAvailable(bool available) { available_ = available; }

 private:
  std::map<std::string, std::string> fields_;
  std::map<std::string, std::string> metadata_;
  Listener listener_;
  int unreadCountRequests_ = 0;
  std::string userId_;
  std::string userName_;
  int showCount_ = 0;
  bool available_ = false;
};

}  // namespace platform
