/*
 * Finish drives the whole path: the raw reply becomes a ServerResponse, and both travel on
 * together because the log level and the deletion warning still need the raw one. Dispatch
 * compares the error code with fixed codes and with those held in ServerVarsModel, then sets
 * static ServerAPI flags, raises ServerRequest events or opens panels through the
 * ServerReplyInterface hooks. The flags also make the maintenance, update and deletion warning
 * reactions happen once.
 */
#include "server/ServerReplyHandler.h"

#include "data/SaveModel.h"
#include "foundation/DateTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/io/Preferences.h"
#include "platform/net/JsonRead.h"
#include "server/ServerAPI.h"
#include "server/ServerCache.h"
#include "server/ServerErrorCode.h"
#include "server/ServerReplyInterface.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarsModel.h"

namespace {
constexpr const char* kLogCategory = "server";
}

ServerReplyHandler::ServerReplyHandler(std::string url, RequestFinishedDelegate callback,
                                       ServerSender sender, std::string cacheKey, bool shouldCache,
                                       double cacheTime)
    : url_(std::move(url)),
      callback_(std::move(callback)),
      sender_(std::move(sender)),
      cacheKey_(std::move(cacheKey)),
      shouldCache_(shouldCache),
      cacheTime_(cacheTime) {}

void ServerReplyHandler::Finish(const std::optional<ServerHttpResponse>& reply) {
  ServerResponse response = ServerResponse::Parse(url_, reply, sender_);
  LogResponse(response, reply);
  // Runs before the callback, so the caller already sees flags such as isUnderMaintenance when it
  // handles its reply.
  Dispatch(response, reply);
  Deliver(callback_, response);
  if (shouldCache_) ServerCache::Save(cacheKey_, cacheTime_, response);
}

void ServerReplyHandler::Deliver(const RequestFinishedDelegate& callback,
                                 const ServerResponse& response) {
  if (!callback || response.Sender.IsOwnerGone()) return;
  callback(response);
}

void ServerReplyHandler::Dispatch(const ServerResponse& response,
                                  const std::optional<ServerHttpResponse>& reply) {
  // A success carries no code at all, so a special code emptied by the server never matches it.
  if (response.IsSuccess) return;
  const std::string& code = response.ErrorCode;
  ServerReplyInterface& hooks = ServerReplyInterface::Get();
  // With no login handler connected, this branch is passed over and the code is still compared
  // with the configurable ones below. The first match ends the chain.
  if (code == ServerErrorCode::Unauthorized && ServerRequest::OnNeedToLogin.HandlerCount() > 0) {
    ServerRequest::OnNeedToLogin.Invoke();
  } else if (code == ServerVarsModel::TeapotErrorCode) {
    ServerAPI::isTeaPot = true;
    ServerRequest::TeapotStatusChangedDelegate.Invoke();
  } else if (code == ServerVarsModel::maintenanceErrorCode) {
    // Replies to requests already on their way can bring the same code again; the flag, set before
    // the panel is made, keeps them from opening a second one.
    if (!ServerAPI::isUnderMaintenance) {
      ServerAPI::isUnderMaintenance = true;
      hooks.createMaintenanceGamePanel();
    }
  } else if (code == ServerVarsModel::gameUpdatedErrorCode) {
    if (!ServerAPI::isOutOfDate) {
      ServerAPI::isOutOfDate = true;
      hooks.createUpdateGamePanel(response.ErrorMessage);
    }
  } else if (code == ServerVarsModel::accountDeletionWarningErrorCode) {
    if (!ServerAPI::isAccountDeleting) {
      ServerAPI::isAccountDeleting = true;
      ServerRequest::AccountDeletingStatusChangedDelegate.Invoke();
      HandleAccountDeletionWarning(reply);
    }
  } else if (code == ServerVarsModel::accountDeletedErrorCode) {
    HandleAccountDeleted();
  }
  // Stands outside the chain, so the endpoint event is raised even when a branch above has matched
  // the same code.
  if (code == ServerErrorCode::ServiceUnavailable &&
      ServerRequest::OnEndpointUnavailable.HandlerCount() > 0) {
    ServerRequest::OnEndpointUnavailable.Invoke(response.ErrorMessage);
  }
}

// Parses the body again because a reply with a failing HTTP status leaves the response's data
// empty. No reply or an empty body ends quietly at the _error lookup, while a body that is not a
// JSON dictionary is logged first.
void ServerReplyHandler::HandleAccountDeletionWarning(
    const std::optional<ServerHttpResponse>& reply) {
  platform::Json body = platform::Json::object();
  if (reply && !reply->body.empty()) {
    std::string error;
    std::optional<platform::Json> parsed = platform::ReadJson(reply->body, &error);
    if (parsed && parsed->is_object()) {
      body = std::move(*parsed);
    } else {
      platform::LogError(kLogCategory,
                         "[Deleting Account] Parse Error! response.DataAsText could not "
                         "Deserialize! " +
                             (parsed ? std::string("not a dictionary") : error));
    }
  }
  auto error = body.find("_error");
  if (error == body.end() || !error->is_object()) return;
  auto extra = error->find("extra");
  if (extra == error->end() || !extra->is_object()) return;
  // If the time is missing, the warning is still opened, with DateTime::MinValue.
  DateTime when =
      ZVTool::GetValueOrDefault<DateTime>("scheduled_deletion_time", *extra, DateTime::MinValue);
  ServerReplyInterface::Get().createAccountDeletionWarning(when);
}

void ServerReplyHandler::HandleAccountDeleted() {
  // The wipe below cannot be undone; keep a copy of the saves for support first.
  SaveModel::BackupSaveFilesBeforeWipe();
  platform::Preferences::DeleteAll();
  // Kept last because it also ends the current run; the backup and the cleared preferences must be
  // done by then.
  SaveModel::DeleteCurrentAccountSaveFilesAndRestart();
}

void ServerReplyHandler::LogResponse(const ServerResponse& response,
                                     const std::optional<ServerHttpResponse>& reply) {
  if (!ServerRequestIdentity::Get().displayServerRequestStrings()) return;
  // Both levels must succeed: an HTTP 200 whose body carries an _error is logged as an error, and
  // so is a missing reply.
  bool httpSuccess = reply && ServerResponse::IsHttpSuccess(reply->statusCode);
  if (httpSuccess && response.IsSuccess) {
    platform::LogInfo(kLogCategory, response.ToString());
  } else {
    platform::LogError(kLogCategory, response.ToString());
  }
}
