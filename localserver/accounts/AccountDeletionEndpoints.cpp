// Scheduling and calling off an account deletion. The deletion runs on the server's clock once
// the delay has passed (see RequestHandler); until then every other request of the player is
// answered with the pending deletion and its time.
#include "localserver/accounts/AccountSupport.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/storage/PlayerStore.h"

namespace {

platform::Json DeletionJson(int64_t due) {
  platform::Json reply = platform::Json::object();
  reply["scheduled_deletion_time"] = FormatUnixTime(due);
  return reply;
}

// Asking again keeps the first date, so repeating the request never postpones the deletion.
EndpointReply Schedule(ServerContext& context, const EndpointRequest& request) {
  int64_t due = request.player->deletionDue;
  if (due == 0) {
    due = context.NowUnix() + context.accounts.deletionDelay.count();
    context.players.ScheduleDeletion(request.player->playerId, due);
  }
  return {200, DeletionJson(due)};
}

EndpointReply Cancel(ServerContext& context, const EndpointRequest& request) {
  context.players.CancelDeletion(request.player->playerId);
  return {200, platform::Json::object()};
}

}  // namespace

void AddAccountDeletionEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(AccountDeletion, AddAccountDeletionEndpoints);

void AddAccountDeletionEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/account/schedule_deletion", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Schedule(context, r); });
  table.Add("POST", "/account/cancel_deletion", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Cancel(context, r); });
  table.AllowWhileDeleting("POST", "/account/schedule_deletion");
  table.AllowWhileDeleting("POST", "/account/cancel_deletion");
}
