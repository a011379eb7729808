#pragma once
// The looks the server keeps for each player and what it owns of them, for the endpoint
// groups that report them: the sync keys and the public record of "/player/info".
#include <memory>
#include <string>

#include "platform/net/Json.h"

struct ServerContext;

namespace ProfileServer {

// "current_avatar", "current_avatar_achievement", "extra_player_avatars", "unlocked_frames",
// "avatar_frame_id", "titles", "current_title", "unlocked_backgrounds",
// "player_background_id" and "raid_background_id".
void AddSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);

// The looks of the player with the public code, as others may see them.
void AddPublicLooks(ServerContext& context, const std::string& playerCode, platform::Json& reply);

// Grants a cosmetic of a kind ("avatar", "frame", "title", "background") the documents know;
// false for an unknown one or one owned already.
bool Grant(ServerContext& context, const std::string& playerId, const std::string& kind,
           const std::string& itemId);

// Whether the documents know a cosmetic of a kind ("avatar", "frame", "title", "background").
bool IsKnown(ServerContext& context, const std::string& kind, const std::string& itemId);

// The looks the documents know and those a player owns by the server's rules (granted, or given
// by its unlock rule: the starting ones, the stages, the pet levels), read once for many asks.
class Ownership {
 public:
  Ownership(ServerContext& context, const std::string& playerId);
  ~Ownership();
  bool Known(const std::string& kind, const std::string& itemId) const;
  bool Owns(const std::string& kind, const std::string& itemId) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ProfileServer
