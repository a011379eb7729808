#include "localserver/core/RequestHandler.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>

#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/core/LogText.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/RawBody.h"
#include "localserver/core/ServerCrypto.h"
#include "localserver/core/ReportedStages.h"
#include "platform/core/Log.h"
#include "platform/gfx/SpriteSheetFolder.h"

namespace {

const char* kLog = "localserver";
const char* kDocumentPrefix = "/documents/";
// The drawn profile backgrounds the client downloads (profileBackgroundImagesURL).
const char* kBackgroundPrefix = "/profile_backgrounds/";
constexpr size_t kMaxPictureName = 80;
// The client's codes for a pending deletion and for a deleted account.
constexpr int kDeletionPendingStatus = 433;
constexpr int kAccountDeletedStatus = 333;
// How long a client waits before it asks again while the database is away.
constexpr int kUnavailableRetrySeconds = 1;
constexpr size_t kReplyRoom = 8192;

}  // namespace

HttpAnswer JsonAnswer(const EndpointReply& reply) {
  // Written into room for a sync's reply (some 6 KB): dump() grows its text from nothing,
  // a copy at each doubling.
  std::string text;
  text.reserve(kReplyRoom);
  nlohmann::detail::serializer<platform::Json> writer(
      nlohmann::detail::output_adapter<char, std::string>(text), ' ');
  writer.dump(reply.body, false, false, 0);
  return {reply.status, std::move(text), "application/json; charset=UTF-8"};
}

RequestHandler::RequestHandler(PlayerStore& players, DocumentStore& documents,
                               ProtocolSettings protocol, std::function<std::string()> baseUrl,
                               AccountSettings accounts,
                               std::function<std::chrono::system_clock::time_point()> clock,
                               std::optional<std::uint64_t> seed)
    : players_(players),
      documents_(documents),
      protocol_(std::move(protocol)),
      context_{players_, documents_,
               clock ? std::move(clock) : [] { return std::chrono::system_clock::now(); },
               std::move(baseUrl), std::move(accounts), ServerRandom(seed)} {
  EndpointGroups::AddAll(endpoints_, context_);
}

HttpAnswer RequestHandler::Answer(const httplib::Request& request) {
  EndpointReply reply;
  // A read the request repeats is answered once; the log line tells what reached the database.
  RequestReads reads;
  DocumentStore::RequestLook look;
  const auto began = std::chrono::steady_clock::now();
  try {
    if (auto document = ServeDocument(request)) return *document;
    if (auto picture = ServeBackgroundPicture(request)) return *picture;
    if (const PageHandler* page = endpoints_.FindPage(request.method, request.path)) {
      PageReply answer = (*page)(request);
      // The query holds the link's token: only the path and the status are logged.
      platform::LogInfo(kLog, LogText(request.method) + " " + LogText(request.path) + " " +
                                  std::to_string(answer.status));
      return {answer.status, std::move(answer.html), std::move(answer.contentType)};
    }
    reply = Dispatch(request);
  } catch (const DatabaseUnavailable& error) {
    platform::LogError(kLog, LogText(request.method) + " " + LogText(request.path) +
                                 " unavailable: " + LogText(error.what()));
    HttpAnswer answer =
        JsonAnswer(FailedReply({503, "database unavailable; try again shortly", {}}));
    answer.retryAfterSeconds = kUnavailableRetrySeconds;
    return answer;
  } catch (const std::exception& error) {
    platform::LogError(kLog, LogText(request.method) + " " + LogText(request.path) +
                                 " failed: " + LogText(error.what()));
    reply = FailedReply({500, "internal server error", {}});
  }
  std::string line =
      LogText(request.method) + " " + LogText(request.path) + " " + std::to_string(reply.status);
  // Refusal reasons name the failed check, never a header or body value.
  if (reply.body.contains("_error")) {
    const platform::Json& error = reply.body["_error"];
    if (reply.status < 400) line += " " + std::to_string(error.value("http_code", 0));
    line += " " + error.value("message", "");
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
  char timing[128];
  std::snprintf(timing, sizeof timing, " (%.2f ms, %d statements, %d read ahead, %d writes)",
                took.count(), reads.Sent(), reads.Ahead(), reads.Writes());
  line += timing;
  platform::LogInfo(kLog, line);
  return JsonAnswer(reply);
}

std::optional<HttpAnswer> RequestHandler::ServeDocument(const httplib::Request& request) {
  if (request.method != "GET" || request.path.rfind(kDocumentPrefix, 0) != 0) return std::nullopt;
  std::string name = request.path.substr(std::string(kDocumentPrefix).size());
  auto text = documents_.Read(name);
  HttpAnswer answer;
  answer.contentType = "text/plain; charset=UTF-8";
  if (!text) {
    answer.status = 404;
    answer.body = "document not found";
  } else {
    answer.body = std::move(*text);
  }
  platform::LogInfo(kLog, "GET document " + std::to_string(answer.status));
  return answer;
}

// Only a plain file name ending in ".png" is looked up, so no request reaches past the folder.
std::optional<HttpAnswer> RequestHandler::ServeBackgroundPicture(const httplib::Request& request) {
  if (request.method != "GET" || request.path.rfind(kBackgroundPrefix, 0) != 0) return std::nullopt;
  const std::string name = request.path.substr(std::string(kBackgroundPrefix).size());
  const std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
  const bool plain = name.size() <= kMaxPictureName && name.size() > 4 &&
                     name.compare(name.size() - 4, 4, ".png") == 0 &&
                     std::all_of(stem.begin(), stem.end(), [](unsigned char c) {
                       return std::isalnum(c) || c == '_' || c == '-';
                     });
  HttpAnswer answer;
  answer.contentType = "text/plain; charset=UTF-8";
  answer.status = 404;
  answer.body = "picture not found";
  if (plain) {
    std::ifstream in(platform::SpriteSheetFolder::DefaultFolder() / "profile_backgrounds" / name,
                     std::ios::binary);
    if (in) {
      std::ostringstream bytes;
      bytes << in.rdbuf();
      answer.status = 200;
      answer.body = bytes.str();
      answer.contentType = "image/png";
    }
  }
  platform::LogInfo(kLog, "GET profile background " + std::to_string(answer.status));
  return answer;
}

EndpointReply RequestHandler::Dispatch(const httplib::Request& request) {
  const Endpoint* endpoint = endpoints_.Find(request.method, request.path);
  if (!endpoint) {
    if (endpoints_.HasPath(request.path)) return FailedReply({405, "method not allowed", {}});
    return FailedReply({404, "no such endpoint", {}});
  }
  if (auto refused = protocol_.CheckForm(request)) return FailedReply(*refused);
  // The signature covers the raw bytes and the token is a header: both are checked before any
  // value is built from the body.
  RawMember adId = ScanTopLevelMember(request.body, "ad_id");
  if (adId.kind == RawMember::Kind::NotAnObject) {
    return FailedReply({400, "body is not a JSON object", {}});
  }
  if (adId.kind == RawMember::Kind::Other) return FailedReply({400, "ad_id must be a text", {}});
  if (adId.kind == RawMember::Kind::Missing) adId.text = "no_ad_id";
  if (!protocol_.SignatureMatches(request, adId.text)) {
    return FailedReply({400, "signature does not match the body", {}});
  }
  // Deletions fall due on the server's clock and are looked for once a second of it, before any
  // token is looked up; a player whose own deletion is due is told so at once (CheckToken).
  const int64_t now = context_.NowUnix();
  int64_t swept = deletionsSweptAt_.load();
  if (swept != now && deletionsSweptAt_.compare_exchange_strong(swept, now)) {
    players_.RemoveDueDeletions(now);
  }
  // The reads this kind of request made for its player before go out together, and what this
  // one reads teaches the next. They go out for the player the body names, the token's lookup
  // among them: the token decides who the player is below, and a body naming another is
  // refused, so what was read for it is never used.
  bool readAhead = false;
  if (endpoint->auth != AuthPolicy::None) {
    const std::string token = ProtocolCheck::BearerToken(request);
    const RawMember claimed = ScanTopLevelMember(request.body, "player_id");
    if (!token.empty() && claimed.kind == RawMember::Kind::Text && !claimed.text.empty()) {
      readAhead =
          players_.ReadAheadWithToken(endpoint, claimed.text, ServerCrypto::Sha256Hex(token));
    }
  }
  std::optional<PlayerRecord> player;
  if (auto refused = CheckToken(*endpoint, request, player)) {
    if (refused->status == kAccountDeletedStatus) return FailedReplyInBody(*refused);
    return FailedReply(*refused);
  }
  platform::Json body;
  if (auto refused = ParseBody(request.body, body)) return FailedReply(*refused);
  if (TextField(body, "ad_id", "no_ad_id") != adId.text) {
    return FailedReply({400, "ad_id reads differently from the signed one", {}});
  }
  if (auto refused = CheckClaimedPlayer(*endpoint, body, player)) return FailedReply(*refused);
  if (player && player->deletionDue != 0 && !endpoint->allowedWhileDeleting) {
    platform::Json extra = platform::Json::object();
    extra["scheduled_deletion_time"] = FormatUnixTime(player->deletionDue);
    return FailedReplyInBody({kDeletionPendingStatus, "account deletion is scheduled", extra});
  }
  // The stage a signed-in player's request reports counts before the request is handled, so a
  // prestige reported from the stage it was reached at goes through. The header was checked as
  // 1 to 10 decimal digits; what the stage may be is for the bound to say.
  if (player && request.has_header("X-Skr-Current-Stage")) {
    NoteReportedStage(context_, *player,
                      std::stoll(request.get_header_value("X-Skr-Current-Stage")));
  }
  if (!player) return endpoint->handler(EndpointRequest{request, std::move(body), std::nullopt});
  const std::string playerId = player->playerId;
  if (readAhead) {
    // The checks' own reads are not of the kind.
    if (RequestReads* reads = RequestReads::Current()) reads->ForgetAsked();
  } else {
    players_.ReadAhead(endpoint, playerId);
  }
  EndpointReply reply =
      endpoint->handler(EndpointRequest{request, std::move(body), std::move(player)});
  players_.LearnReads(endpoint, playerId);
  return reply;
}

std::optional<ErrorReply> RequestHandler::CheckToken(const Endpoint& endpoint,
                                                     const httplib::Request& request,
                                                     std::optional<PlayerRecord>& player) {
  if (endpoint.auth == AuthPolicy::None) return std::nullopt;
  std::string token = ProtocolCheck::BearerToken(request);
  // An optional endpoint without a token is anonymous, if the body then names no player.
  if (token.empty()) {
    if (endpoint.auth == AuthPolicy::Optional) return std::nullopt;
    return ErrorReply{401, "auth token required", {}};
  }
  std::string tokenHash = ServerCrypto::Sha256Hex(token);
  player = players_.FindByTokenHash(tokenHash);
  if (player && player->deletionDue != 0 && player->deletionDue <= context_.NowUnix()) {
    players_.RemoveDueDeletions(context_.NowUnix());
    player.reset();
  }
  if (!player) {
    if (players_.IsDeletedToken(tokenHash)) {
      return ErrorReply{kAccountDeletedStatus, "account has been deleted", {}};
    }
    return ErrorReply{401, "auth token not recognised", {}};
  }
  return std::nullopt;
}

std::optional<ErrorReply> RequestHandler::CheckClaimedPlayer(const Endpoint& endpoint,
                                                             const platform::Json& body,
                                                             std::optional<PlayerRecord>& player) {
  if (endpoint.auth == AuthPolicy::None) return std::nullopt;
  auto claimedId = TextField(body, "player_id");
  if (!claimedId) return ErrorReply{400, "player_id must be a text", {}};
  // No player here means an optional endpoint reached without a token.
  if (!player) {
    if (claimedId->empty()) return std::nullopt;
    return ErrorReply{401, "auth token required", {}};
  }
  // The token decides who the player is; a body naming someone else is refused.
  if (!claimedId->empty() && *claimedId != player->playerId) {
    player.reset();
    return ErrorReply{401, "auth token does not belong to this player", {}};
  }
  return std::nullopt;
}

std::optional<ErrorReply> ParseBody(const std::string& text, platform::Json& body) {
  if (text.empty()) {
    body = platform::Json::object();
    return std::nullopt;
  }
  auto parsed = platform::ReadJson(text, nullptr, kMaxBodyDepth);
  if (!parsed) {
    // The parser's own message quotes the text; the reply and the log name the rule only.
    if (text.find('\0') != std::string::npos) return ErrorReply{400, "body holds a NUL byte", {}};
    if (!platform::JsonDepthWithin(text, kMaxBodyDepth)) {
      return ErrorReply{
          400, "body nests deeper than " + std::to_string(kMaxBodyDepth) + " levels", {}};
    }
    return ErrorReply{400, "body is not one JSON value", {}};
  }
  if (!parsed->is_object()) return ErrorReply{400, "body is not a JSON object", {}};
  body = std::move(*parsed);
  return std::nullopt;
}
