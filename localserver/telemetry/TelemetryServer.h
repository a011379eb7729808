#pragma once
// The server's telemetry and inbox parts that other endpoint groups use.
#include <filesystem>
#include <string>

#include "localserver/core/ServerContext.h"
#include "platform/net/Json.h"

namespace TelemetryServer {

// The key under which a record is kept once per player: its kind's unique key when it has one,
// empty for kinds kept by their "id".
std::string RecordKey(const platform::Json& record);
// Puts "sentEventUniqueKeys" into a sync reply.
void AddSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);
// Adds the built-in inbox records of the file, once each.
void LoadInbox(ServerContext& context, const std::filesystem::path& file);

}  // namespace TelemetryServer
