/*
 * Builds one server request through chained calls that each return the builder, then sends it at
 * once or hands it to a game-state hook to send later. The shorthands read ids, stage and diamond
 * counters at the moment they are chained, so a deferred request still carries the values of build
 * time. Send moves the request out of the builder, so a builder is good for one send. The
 * ServerApiValues helpers shape values for the body.
 */
#include "server/ServerApiCall.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "server/ServerAPI.h"
#include "server/ServerGameState.h"
#include "server/ServerRequestIdentity.h"

ServerApiCall::ServerApiCall(std::string path, HttpMethod method)
    : request_(std::move(path), method) {}

ServerApiCall& ServerApiCall::Ids() {
  return Add("ad_id", ServerAPI::adID).Add("player_id", ServerAPI::playerID);
}

ServerApiCall& ServerApiCall::IdsPlayerFirst() {
  return Add("player_id", ServerAPI::playerID).Add("ad_id", ServerAPI::adID);
}

// These ids come from the identity hooks, whereas Ids() reads the ServerAPI statics; the keys and
// their order are the same.
ServerApiCall& ServerApiCall::AccountIds() {
  const ServerRequestIdentity& hooks = ServerRequestIdentity::Get();
  return Add("ad_id", hooks.accountAdID()).Add("player_id", hooks.accountPlayerID());
}

ServerApiCall& ServerApiCall::AdOnly() {
  return Add("ad_id", ServerAPI::adID);
}

ServerApiCall& ServerApiCall::CurrentStage() {
  return Add("current_stage", ServerApiValues::BattleStage());
}

ServerApiCall& ServerApiCall::DiamondCounters() {
  const ServerGameState& hooks = ServerGameState::Get();
  return Add("diamond_received_local", hooks.diamondReceivedLocal())
      .Add("diamond_received_achievement", hooks.diamondReceivedAchievement())
      .Add("diamond_spent_local", hooks.diamondSpentLocal());
}

ServerApiCall& ServerApiCall::Add(const std::string& key, platform::Json value) {
  request_.AddData(key, std::move(value));
  return *this;
}

ServerApiCall& ServerApiCall::Cache(double seconds, bool forced) {
  request_.UseCache(seconds, forced);
  return *this;
}

ServerApiCall& ServerApiCall::IgnoreTeapot() {
  request_.SetIgnoreTeapotFlag(true);
  return *this;
}

ServerApiCall& ServerApiCall::SpendsDiamonds() {
  spendsDiamonds_ = true;
  return *this;
}

ServerApiCall& ServerApiCall::AfterSync() {
  afterSync_ = true;
  return *this;
}

// Without either flag the request leaves within this call. With one, the matching hook decides
// when the stored send runs, which may be after the builder is gone.
void ServerApiCall::Send(RequestFinishedDelegate callback, ServerSender sender) {
  if (!spendsDiamonds_ && !afterSync_) {
    request_.Send(std::move(callback), std::move(sender), true);
    return;
  }
  // The body's diamond counters are the device's own, which the sync does not change; the
  // request goes as built, its headers written when it leaves.
  auto request = std::make_shared<ServerRequest>(std::move(request_));
  // std::function needs a copyable callable, so the request sits behind a shared pointer and
  // copies of the callable share it. Running it moves the callback and sender out, hence mutable,
  // and it must run only once.
  auto send = [request, callback = std::move(callback), sender = std::move(sender)]() mutable {
    request->Send(std::move(callback), std::move(sender), true);
  };
  const ServerGameState& state = ServerGameState::Get();
  // AfterSync is tested first, so a request with both flags waits on the sync hook alone.
  if (afterSync_) {
    state.afterPlayerSynced(std::move(send));
  } else {
    state.afterDiamondsReported(std::move(send));
  }
}

void ServerApiCall::SendWithoutSender(RequestFinishedDelegate callback) {
  Send(std::move(callback), ServerSender());
}

namespace ServerApiValues {

// An absent text becomes JSON null, so the key stays in the body; an empty string stays an empty
// string.
platform::Json OptionalText(const std::optional<std::string>& text) {
  return text ? platform::Json(*text) : platform::Json(nullptr);
}

platform::Json NameList(const std::vector<std::string>& names) {
  // Starting from an explicit array makes an empty list go out as [] and not as null.
  platform::Json list = platform::Json::array();
  for (const std::string& name : names) list.push_back(name);
  return list;
}

platform::Json IntList(const std::vector<int>& values) {
  platform::Json list = platform::Json::array();
  for (int value : values) list.push_back(value);
  return list;
}

platform::Json Number(double value) {
  // Whole values go out as integers: 3.0 becomes 3, while 2.5 fails the trunc test and stays a
  // double. The 1e15 bound keeps the cast well inside int64 range, since an overflowing cast is
  // undefined. NaN and infinities skip the cast too.
  if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e15) {
    return static_cast<std::int64_t>(value);
  }
  return value;
}

platform::Json Number(float value) {
  if (!std::isfinite(value)) return Number(static_cast<double>(value));
  char text[32];
  // to_chars writes no terminator, so one byte is held back for the one strtod needs. Parsing the
  // short text gives the double nearest to 0.1 for 0.1f, where plain widening would give
  // 0.10000000149011612.
  auto result = std::to_chars(text, text + sizeof text - 1, value);
  *result.ptr = '\0';
  return Number(std::strtod(text, nullptr));
}

// The fields are printed as they stand and the Z is literal text, so the time passed in must
// already be UTC.
std::string IsoUtc(const DateTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", time.Year(), time.Month(),
                time.Day(), time.Hour(), time.Minute(), time.Second());
  return text;
}

// The month comes first: 5 March 2024 at 07:08:09 gives "03/05/2024 07:08:09".
std::string GeneralText(const DateTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", time.Month(), time.Day(),
                time.Year(), time.Hour(), time.Minute(), time.Second());
  return text;
}

platform::Json GeneralTextList(const std::vector<DateTime>& times) {
  platform::Json list = platform::Json::array();
  for (const DateTime& time : times) list.push_back(GeneralText(time));
  return list;
}

int BattleStage() {
  return ServerRequestIdentity::Get().PlayerStage().value_or(0);
}

}  // namespace ServerApiValues
