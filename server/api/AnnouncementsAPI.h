#pragma once
// The server API's builders for announcements and polls.
#include <string>

#include "platform/net/Json.h"
#include "server/ServerAPI.h"

// What a collected announcement carries to the server.
struct ServerAnnouncementRef {
  platform::Json announcementID;
  std::string category;  // member name; "Poll" adds the answers
  platform::Json pollAnswers = platform::Json::object();
};

namespace ServerAPI {

void GetAnnouncements(Callback callback, Sender sender);
void PostClanAnnouncement(const std::string& iDescription, Callback callback, Sender sender);
void CollectAnnouncement(const ServerAnnouncementRef& info, Callback callback, Sender sender);
void CollectAllAnnouncements(const Names& categories, Callback callback, Sender sender);
void UpdatePollResults(const ServerAnnouncementRef& info, Callback callback, Sender sender);

}  // namespace ServerAPI
