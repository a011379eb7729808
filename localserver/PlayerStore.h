#pragma once
// The server's SQLite file: players, received event batches, crash reports and uploaded saves.
// One connection guarded by a mutex; the HTTP worker threads share it.
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "localserver/PlayerRecord.h"
#include "localserver/SqliteStatement.h"

class PlayerStore {
 public:
  // Opens (or creates) the file and its tables; throws std::runtime_error when it cannot.
  explicit PlayerStore(const std::string& path);
  ~PlayerStore();
  PlayerStore(const PlayerStore&) = delete;
  PlayerStore& operator=(const PlayerStore&) = delete;

  // A new player. `token` receives the clear auth token; only its hash is stored.
  PlayerRecord Register(std::string_view adId, std::string_view createdAt, std::string* token);

  std::optional<PlayerRecord> FindByTokenHash(std::string_view tokenHash);
  void TouchSync(std::string_view playerId, std::string_view when);

  // Keeps the player's configuration flags (the JSON text of an object) and, when not empty,
  // the server save that came with them.
  void SetGameConfiguration(std::string_view playerId, std::string_view configuration,
                            std::string_view saveString);

  // The version the schema steps have brought the file to.
  static constexpr int64_t kSchemaVersion = 2;
  int64_t SchemaVersion();

  void AddEvents(std::string_view playerId, std::string_view source, std::string_view events,
                 std::string_view when);
  void AddCrashReport(std::string_view adId, std::string_view traceback, std::string_view when);
  void AddUploadedSave(std::string_view playerId, std::string_view description,
                       std::string_view allSave, std::string_view when);

  int64_t CountRows(std::string_view table);

  // The player's currency counters by their server key; absent ones are 0.
  std::map<std::string, double> Currencies(std::string_view playerId);
  void SetCurrencies(std::string_view playerId, const std::map<std::string, double>& counters);

 private:
  void CreateTables();
  // Throws for a file a newer server has stepped beyond kSchemaVersion.
  void RefuseNewerSchema();
  // Brings a file made by an older server up to kSchemaVersion, one step at a time.
  void MigrateSchema();
  bool PlayerIdTaken(std::string_view playerId);

  sqlite3* db_ = nullptr;
  SqliteStatementCache statements_;  // the queries of every request
  std::mutex mutex_;
};
