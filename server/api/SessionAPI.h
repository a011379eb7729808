#pragma once
// The server API's builders for the server time, the document versions, registration and the sync.
#include "server/ServerAPI.h"

namespace ServerAPI {

void ServerTime(Callback callback);
void ServerTimeDelayed(Callback callback);
void InfoFilesVersion(Callback callback);
// Register and Sync take an owner as the builders below do; a caller without one omits it.
void Register(Callback callback, Sender sender = {});
void GetIsAppTrackingEnabled(Callback callback);
void Sync(Callback callback, Sender sender = {});

}  // namespace ServerAPI
