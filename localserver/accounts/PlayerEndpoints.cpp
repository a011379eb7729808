#include "localserver/accounts/AccountSupport.h"
#include "localserver/core/ProtocolCheck.h"
#include "localserver/clan/ClanServer.h"
#include "localserver/economy/AchievementServer.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/economy/FairyRecords.h"
#include "localserver/economy/EquipmentServer.h"
#include "localserver/economy/HeroCollection.h"
#include "localserver/economy/PetServer.h"
#include "localserver/accounts/PlayerConfiguration.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/economy/PlayerSkills.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/accounts/ProfileServer.h"
#include "localserver/raid/RaidCardServer.h"
#include "localserver/economy/ShopServer.h"
#include "localserver/events/TournamentServer.h"
#include "localserver/economy/SkillTreeServer.h"
#include "localserver/core/ReportedStages.h"
#include "localserver/telemetry/TelemetryServer.h"
#include "localserver/events/SeasonServer.h"
#include "localserver/economy/TomeServer.h"

namespace {

platform::Json AccountJson(const PlayerRecord& player) {
  return Account::Json(player);
}

EndpointReply Register(ServerContext& context, const EndpointRequest& request) {
  auto adId = TextField(request.body, "ad_id", "no_ad_id");
  if (!adId) return FailedReply({400, "ad_id must be a text", {}});
  std::string token;
  PlayerRecord player = context.players.Register(*adId, context.NowText(), context.random.Word(), &token,
                                                 TomeServer::StartingCounters(context.documents));
  // The time the first stages may take counts from here.
  context.players.StartFirstRun(player.playerId, NowSeconds(context));
  platform::Json reply = AccountJson(player);
  reply["auth_token"] = token;
  return {200, reply};
}

// Each key of `from` into `to`, moved rather than copied.
void MoveKeys(platform::Json from, platform::Json& to) {
  for (auto it = from.begin(); it != from.end(); ++it) to[it.key()] = std::move(it.value());
}

// The last sync is shown to clanmates to the minute ("mm/dd/yyyy HH:MM"): a sync in the minute
// already kept writes nothing.
constexpr size_t kLastSyncMinute = 16;

// The keys of a sync's reply, with room to spare (some 120 now).
constexpr size_t kSyncReplyKeys = 192;

EndpointReply Sync(ServerContext& context, const EndpointRequest& request) {
  const std::string now = context.NowText();
  if (request.player->lastSync.compare(0, kLastSyncMinute, now, 0, kLastSyncMinute) != 0) {
    context.players.TouchSync(request.player->playerId, now);
  }
  platform::Json reply = AccountJson(*request.player);
  // A JSON object is a list of pairs whose names cannot be moved: each time the reply's list
  // grew, every part already in it was copied whole.
  if (reply.is_object()) reply.get_ref<platform::Json::object_t&>().reserve(kSyncReplyKeys);
  // The tiers first: the diamonds they pay count towards what a local spend may take.
  AchievementServer::ApplySync(context, *request.player, request.body, reply);
  PlayerCurrencies::ApplyClientDiamondCounters(context, *request.player, request.body);
  MoveKeys(PlayerCurrencies::CounterJson(context, request.player->playerId), reply);
  MoveKeys(PlayerSkills::Json(context, request.player->playerId), reply);
  HeroCollection::AddSyncSums(context, request.player->playerId, reply);
  reply["build_guide"] = SkillTreeServer::BuildGuideJson(context, request.player->playerId);
  FairyRecords::AddSyncKeys(context, request.player->playerId, reply);
  EquipmentServer::AddSyncKeys(context, request.player->playerId, reply);
  PetServer::AddSyncKeys(context, request.player->playerId, reply);
  TelemetryServer::AddSyncKeys(context, request.player->playerId, reply);
  ClanServer::AddSyncKeys(context, *request.player, reply);
  ShopServer::KeepDeviceCopies(context, request.player->playerId, request.body);
  ShopServer::AddSyncKeys(context, request.player->playerId, reply);
  ProfileServer::AddSyncKeys(context, request.player->playerId, reply);
  TomeServer::AddSyncKeys(context, request.player->playerId, reply);
  RaidCardServer::AddSyncKeys(context, request.player->playerId, reply);
  TournamentServer::AddSyncKeys(context, request.player->playerId, reply);
  SeasonServer::AddSyncKeys(context, request.player->playerId, reply);
  HolidayServer::AddSyncKeys(context, request.player->playerId, reply);
  return {200, std::move(reply)};
}

EndpointReply DownloadProgress(ServerContext& context, const EndpointRequest& request) {
  auto events = JsonArrayTextField(request.body, "events");
  if (!events) return FailedReply({400, "events must be the JSON text of a list", {}});
  context.players.AddEvents(request.player->playerId, "download_progress", *events,
                            context.NowText());
  platform::Json reply = AccountJson(*request.player);
  reply["save_string"] = request.player->saveString;
  // The game applies the download in place of its global save, which held the token: the
  // caller's own token comes back with it (the server keeps only its hash).
  reply["auth_token"] = ProtocolCheck::BearerToken(request.http);
  return {200, reply};
}

}  // namespace

void AddPlayerEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Player, AddPlayerEndpoints);

void AddPlayerEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/player/register", AuthPolicy::None,
            [&context](const EndpointRequest& r) { return Register(context, r); });
  table.Add("POST", "/player/sync", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Sync(context, r); });
  table.Add("POST", "/player/download_progress", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return DownloadProgress(context, r); });
}
