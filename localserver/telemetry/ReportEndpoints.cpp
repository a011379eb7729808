/*
 * Stores crash reports and uploaded saves sent by POST. Each handler reads its text fields from
 * the body, answers 400 if one yields no value, and otherwise writes to the player store with the
 * context's current time text.
 */
#include "localserver/core/EndpointGroups.h"
#include "localserver/storage/PlayerStore.h"

namespace {

EndpointReply Crash(ServerContext& context, const EndpointRequest& request) {
  auto adId = TextField(request.body, "ad_id", "no_ad_id");
  auto traceback = TextField(request.body, "traceback");
  if (!adId || !traceback) return FailedReply({400, "ad_id and traceback must be texts", {}});
  context.players.AddCrashReportOnce(*adId, *traceback, context.NowText());
  return {};
}

// Dereferences request.player without a check, so its route must stay on AuthPolicy::Required;
// Crash uses no player and is registered with None.
EndpointReply UploadSave(ServerContext& context, const EndpointRequest& request) {
  auto description = TextField(request.body, "description");
  auto allSave = TextField(request.body, "all_save", "{}");
  if (!description || !allSave) {
    return FailedReply({400, "description and all_save must be texts", {}});
  }
  context.players.AddUploadedSave(request.player->playerId, *description, *allSave,
                                  context.NowText());
  return {};
}

}  // namespace

// Declared ahead because the macro line names the function before its definition.
void AddReportEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Report, AddReportEndpoints);

// The handlers hold the context by reference, so it must outlive the table's use of them.
void AddReportEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/report/crash", AuthPolicy::None,
            [&context](const EndpointRequest& r) { return Crash(context, r); });
  table.Add("POST", "/report/upload_save", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return UploadSave(context, r); });
}
