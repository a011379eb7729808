// The player's own public profile record and the name change.
#include <string>

#include "localserver/accounts/AccountSupport.h"
#include "localserver/storage/ClanTables.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/raid/RaidCardServer.h"
#include "localserver/core/ServerContext.h"

namespace {

constexpr size_t kMaxNameCharacters = 24;

// The profile record in the member names the client's record reads. The server knows only
// what it keeps itself; the rest the client fills from its own models. The raid experience is
// the server's own count, which every raid request is checked against: a record without it
// would report none after the next pull.
EndpointReply Profile(ServerContext& context, const EndpointRequest& request) {
  const PlayerRecord& player = *request.player;
  platform::Json reply = platform::Json::object();
  reply["playerID"] = player.playerCode;
  reply["playerName"] = player.displayName;
  reply["countryCode"] = player.countryCode;
  context.players.ReadClans([&](ClanTables& t) {
    reply["raidTotalXP"] = RaidCardServer::RaidXp(t.Session(), player.playerId);
  });
  return {200, reply};
}

// Characters of well-formed UTF-8 with no control characters; none when the text is not.
std::optional<size_t> NameCharacters(const std::string& name) {
  size_t count = 0;
  for (size_t i = 0; i < name.size(); ++count) {
    unsigned char lead = static_cast<unsigned char>(name[i]);
    size_t length = lead < 0x80         ? 1
                    : (lead >> 5) == 6  ? 2
                    : (lead >> 4) == 14 ? 3
                    : (lead >> 3) == 30 ? 4
                                        : 0;
    if (length == 0 || i + length > name.size()) return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(name[i + k]) >> 6) != 2) return std::nullopt;
    }
    if (length == 1 && (lead < 0x20 || lead == 0x7f)) return std::nullopt;
    i += length;
  }
  return count;
}

EndpointReply ChangeName(ServerContext& context, const EndpointRequest& request) {
  auto sent = TextField(request.body, "display_name");
  if (!sent) return FailedReply({400, "display_name must be a text", {}});
  std::string name = *sent;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!name.empty() && blank(name.front())) name.erase(name.begin());
  while (!name.empty() && blank(name.back())) name.pop_back();
  std::optional<size_t> characters = NameCharacters(name);
  if (!characters) return FailedReply({400, "display_name holds characters not allowed", {}});
  if (*characters == 0) return FailedReply({400, "display_name is empty", {}});
  if (*characters > kMaxNameCharacters) return FailedReply({400, "display_name is too long", {}});
  context.players.SetDisplayName(request.player->playerId, name);
  PlayerRecord updated = *request.player;
  updated.displayName = name;
  return {200, Account::Json(updated)};
}

}  // namespace

void AddProfileEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Profile, AddProfileEndpoints);

void AddProfileEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/player/profile", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Profile(context, r); });
  table.Add("POST", "/player/change_name", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return ChangeName(context, r); });
}
