#pragma once
// skyrend-server: answers the game client's protocol over HTTP from one database (a SQLite file,
// or PostgreSQL shared with other servers) and a folder of game-data documents.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "localserver/core/ConnectionServer.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ProtocolCheck.h"
#include "localserver/core/RequestHandler.h"
#include "localserver/events/SeasonServer.h"
#include "platform/io/BuildPaths.h"

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8780;  // 0 picks a free port
  // A SQLite file, or a PostgreSQL connection text (see OpenStoreDatabase).
  std::string dbPath = "skyrend-server.db";
  StoreDatabaseOptions database;
  // The sign-in key's file when SKYREND_IDENTITY_KEY is not set. Empty: "identity-key" beside a
  // SQLite file; PostgreSQL has no such place, so servers sharing one name one file.
  std::string identityKeyFile;
  std::string documentsDir = platform::BuildPaths::ResourceDir() + "/Documents";
  // How often a document is looked at on disk for a change at most; zero: at every read.
  std::chrono::milliseconds documentsLook = std::chrono::seconds(1);
  ProtocolSettings protocol;
  size_t maxBodyBytes = 16 * 1024 * 1024;
  ConnectionLimits connections;
  AccountSettings accounts;
  // The server's time; the system clock when empty.
  std::function<std::chrono::system_clock::time_point()> clock;
  // The server's time is the latest game date a request names ("X-Skr-Game-Clock"), never going
  // back, and the system clock until one does: for a headless game run whose calendar follows its
  // game clock (skyrend --clock-start). Any client can move such a server's time: local play only.
  bool followClientClock = false;
  // The seed of the server's draws (ServerRandom); unpredictable when empty.
  std::optional<std::uint64_t> seed;
  // Print the data-warehouse records kept, counted by kind, and end instead of serving.
  bool countEvents = false;
  // A season, a scheduled bonus event or a minigame put on the calendar from the start on.
  ScheduleStarts starts;
  // A holiday event type to start at once (--start-holiday-event); empty for the schedule.
  std::string startHolidayEvent;
};

class GameServer {
 public:
  // Opens the database; throws std::runtime_error when it cannot.
  explicit GameServer(ServerOptions options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds the listening socket; false when the address is taken or invalid.
  bool Bind();
  // Serves on the calling thread until Stop.
  bool Serve();
  // Bind and serve on a background thread (tests, benchmarks).
  bool Start();
  void Stop();

  int Port() const { return port_; }
  std::string BaseUrl() const;
  PlayerStore& Players() { return players_; }

 private:
  // The latest game date a request named (Unix seconds); 0 before any.
  std::shared_ptr<std::atomic<std::int64_t>> followedClock_ = std::make_shared<std::atomic<std::int64_t>>(0);
  ServerOptions options_;
  PlayerStore players_;
  DocumentStore documents_;
  RequestHandler handler_;
  ConnectionServer http_;
  std::atomic<int> port_{0};
  std::thread thread_;
};
