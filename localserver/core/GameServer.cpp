#include "localserver/core/GameServer.h"

#include <charconv>
#include <exception>
#include <stdexcept>
#include <filesystem>

#include "localserver/core/EndpointGroups.h"
#include "localserver/core/LogText.h"
#include "platform/core/Log.h"

namespace {

const char* kLog = "localserver";
// The game date a headless run names in each request (the client's own header name).
const char* kGameClockHeader = "X-Skr-Game-Clock";

void Write(httplib::Response& response, HttpAnswer answer) {
  response.status = answer.status;
  if (answer.retryAfterSeconds > 0) {
    response.set_header("Retry-After", std::to_string(answer.retryAfterSeconds));
  }
  // The type through set_content, the body moved in: set_content copies it.
  response.set_content("", 0, answer.contentType);
  response.body = std::move(answer.body);
}

// Mail that is not sent lands beside a SQLite file unless a folder was named (in the working
// folder for PostgreSQL); without a key of the deployment's, the sign-in key is read from the
// key file, made at the first start: beside a SQLite file unless one was named.
AccountSettings WithOutboxAndKey(AccountSettings accounts, const ServerOptions& options) {
  const bool shared = NamesPostgreSQL(options.dbPath);
  const std::filesystem::path folder =
      shared ? std::filesystem::path() : std::filesystem::path(options.dbPath).parent_path();
  if (accounts.outboxDir.empty()) accounts.outboxDir = (folder / "outbox").string();
  if (!accounts.identityKey.empty()) {
    platform::LogInfo(kLog, "identity key: the one given in the settings or SKYREND_IDENTITY_KEY");
    return accounts;
  }
  if (shared && options.identityKeyFile.empty()) {
    platform::LogError(kLog,
                       "no identity key: with PostgreSQL give --identity-key-file or "
                       "SKYREND_IDENTITY_KEY, the same for every server; sign-in tokens are "
                       "refused");
    return accounts;
  }
  const std::filesystem::path keyFile = options.identityKeyFile.empty()
                                            ? folder / platform::IdentityToken::kKeyFileName
                                            : std::filesystem::path(options.identityKeyFile);
  std::string why;
  accounts.identityKey = platform::IdentityToken::ReadOrMakeKeyFile(keyFile, &why);
  if (accounts.identityKey.empty()) {
    platform::LogError(kLog, "no identity key (" + why + "): sign-in tokens are refused");
  } else {
    platform::LogInfo(kLog, "identity key kept in " + keyFile.string());
  }
  return accounts;
}

ServerOptions FollowingClock(ServerOptions options,
                             const std::shared_ptr<std::atomic<std::int64_t>>& followed) {
  if (!options.followClientClock) return options;
  options.clock = [followed, base = options.clock] {
    const std::int64_t seconds = followed->load();
    if (seconds > 0) return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
    return base ? base() : std::chrono::system_clock::now();
  };
  return options;
}

// Takes a later game date a request names; a missing or unreadable one changes nothing.
void Follow(const httplib::Request& request, std::atomic<std::int64_t>& followed) {
  if (!request.has_header(kGameClockHeader)) return;
  const std::string text = request.get_header_value(kGameClockHeader);
  std::int64_t seconds = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || seconds <= 0) {
    platform::LogWarning(kLog, "a game date that does not read as Unix seconds is not followed");
    return;
  }
  std::int64_t seen = followed.load();
  while (seconds > seen && !followed.compare_exchange_weak(seen, seconds)) {
  }
}

}  // namespace

GameServer::GameServer(ServerOptions options)
    : options_(FollowingClock(std::move(options), followedClock_)),
      players_(options_.dbPath, options_.database),
      documents_(options_.documentsDir, options_.documentsLook),
      handler_(
          players_, documents_, options_.protocol, [this] { return BaseUrl(); },
          WithOutboxAndKey(options_.accounts, options_), options_.clock, options_.seed),
      http_(options_.connections) {
  http_.set_payload_max_length(options_.maxBodyBytes);
  const ScheduleStarts& starts = options_.starts;
  if (starts.season || !starts.scheduledEvent.empty() || !starts.minigame.empty()) {
    const auto now = options_.clock ? options_.clock() : std::chrono::system_clock::now();
    const int64_t unix = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    std::string why;
    if (!SeasonServer::Start(players_, documents_, starts, unix, &why)) {
      throw std::runtime_error(why);
    }
  }
  // Every method and path goes through our own table; the library only reads the request.
  auto handle = [this](const httplib::Request& request, httplib::Response& out) {
    if (options_.followClientClock) Follow(request, *followedClock_);
    Write(out, handler_.Answer(request));
  };
  // "." would stop at a decoded line break, leaving such paths to the library unlogged.
  const char* anyPath = "[\\s\\S]*";
  http_.Get(anyPath, handle);
  http_.Post(anyPath, handle);
  http_.Put(anyPath, handle);
  http_.Patch(anyPath, handle);
  http_.Delete(anyPath, handle);
  http_.Options(anyPath, handle);
  // Refusals made by the HTTP library itself (oversized or unreadable requests) get the same
  // error object as ours.
  http_.set_error_handler([](const httplib::Request& request, httplib::Response& out) {
    if (!out.body.empty()) return;
    platform::LogInfo(kLog, LogText(request.method) + " " + LogText(request.path) + " " +
                                std::to_string(out.status) + " refused by the HTTP layer");
    Write(out, JsonAnswer(FailedReply({out.status, "request refused by the HTTP layer", {}})));
  });
  http_.set_exception_handler([](const httplib::Request& request, httplib::Response& out,
                                 std::exception_ptr) {
    platform::LogError(
        kLog, LogText(request.method) + " " + LogText(request.path) + " failed in the HTTP layer");
    Write(out, JsonAnswer(FailedReply({500, "internal server error", {}})));
  });
}

GameServer::~GameServer() {
  Stop();
}

bool GameServer::Bind() {
  if (options_.port == 0) {
    int port = http_.BindToAnyPort(options_.host);
    if (port <= 0) return false;
    port_ = port;
    return true;
  }
  if (!http_.BindToPort(options_.host, options_.port)) return false;
  port_ = options_.port;
  return true;
}

bool GameServer::Serve() {
  return http_.Serve();
}

bool GameServer::Start() {
  if (!Bind()) return false;
  thread_ = std::thread([this] { Serve(); });
  // Stop must see a running server, or it could not end the accept loop.
  for (int i = 0; i < 2000 && !http_.is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return http_.is_running();
}

void GameServer::Stop() {
  http_.stop();
  if (thread_.joinable()) thread_.join();
}

std::string GameServer::BaseUrl() const {
  return "http://" + options_.host + ":" + std::to_string(port_.load());
}
