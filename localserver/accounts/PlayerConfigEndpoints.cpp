/*
 * Takes a player's boolean game flags and a save text, and stores both with the player. The
 * handler checks the whole request before its single write, so a refusal changes nothing. Sent
 * flags are laid over the stored ones, and the merged set is both stored and sent back.
 */
#include <optional>
#include <string>

#include "localserver/core/EndpointGroups.h"
#include "localserver/accounts/PlayerConfiguration.h"
#include "localserver/storage/PlayerStore.h"
#include "platform/core/Log.h"
#include "platform/net/JsonRead.h"

namespace PlayerConfiguration {

// Decides which sent keys are kept; a new flag has to be added here or the handler drops it
// silently.
bool IsKnownFlag(std::string_view serverId) {
  return serverId == "salvage_all_common_equipment";
}

// Damaged text reads as no flags, so the next accepted request replaces it with a readable set.
platform::Json Stored(const PlayerRecord& player) {
  std::optional<platform::Json> parsed = platform::ReadJson(player.gameConfiguration);
  if (parsed && parsed->is_object()) return std::move(*parsed);
  platform::LogError("server", "stored game configuration of a player is damaged; read as none");
  return platform::Json::object();
}

}  // namespace PlayerConfiguration

namespace {

// The flags are the player's own choice, so they are taken as sent; the server save that comes
// with them is kept as the player's copy for a later progress download, never read for balances.
EndpointReply SetConfiguration(ServerContext& context, const EndpointRequest& request) {
  auto saveString = TextField(request.body, "save_string");
  if (!saveString) return FailedReply({400, "save_string must be a text", {}});
  if (!saveString->empty()) {
    std::optional<platform::Json> save = platform::ReadJson(*saveString);
    if (!save || !save->is_object()) {
      return FailedReply({400, "save_string must be the JSON text of a dictionary", {}});
    }
  }
  auto sent = request.body.find("player_server_game_configuration");
  if (sent == request.body.end() || !sent->is_object()) {
    return FailedReply({400, "player_server_game_configuration must be a dictionary", {}});
  }
  // Starting from the stored set keeps a flag the request leaves out: true stays true when an
  // empty dictionary is sent.
  platform::Json flags = PlayerConfiguration::Stored(*request.player);
  for (const auto& [key, value] : sent->items()) {
    // Tested before the type, so an unknown key is skipped whatever its value.
    if (!PlayerConfiguration::IsKnownFlag(key)) continue;
    if (!value.is_boolean()) {
      return FailedReply({400, "configuration flags must be true or false", {}});
    }
    flags[key] = value.get<bool>();
  }
  context.players.SetGameConfiguration(request.player->playerId, flags.dump(), *saveString);
  platform::Json reply = platform::Json::object();
  reply["player_server_game_configuration"] = std::move(flags);
  return {200, reply};
}

}  // namespace

void AddPlayerConfigEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(PlayerConfig, AddPlayerConfigEndpoints);

void AddPlayerConfigEndpoints(EndpointTable& table, ServerContext& context) {
  // The handler dereferences request.player and relies on Required for it. The context is captured
  // by reference and must outlive the table.
  table.Add("POST", "/player/player_game_configuration", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return SetConfiguration(context, r); });
}
