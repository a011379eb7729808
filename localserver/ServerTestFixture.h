#pragma once
// Test helper: a GameServer on a free loopback port with its own database and documents folder.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "localserver/GameServer.h"
#include "localserver/ProtocolTestClient.h"
#include "platform/core/Log.h"

class ServerTestFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() /
            ("skyrend-localserver-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(root_ / "docs");
    WriteDocument("BonusInfo.csv", "BonusType,Value\nTapDamage,1\n");
    platform::Log::SetStderrEnabled(false);
    sinkId_ = platform::Log::AddSink([this](const platform::LogRecord& record) {
      std::lock_guard lock(logMutex_);
      logs_.push_back(std::string(record.message));
    });
    StartServer();
  }

  void TearDown() override {
    server_.reset();
    platform::Log::RemoveSink(sinkId_);
    platform::Log::SetStderrEnabled(true);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  void RestartServerWithBodyLimit(size_t bytes) {
    server_.reset();
    StartServer(bytes);
  }

  void RestartServerWithLimits(const ConnectionLimits& limits) {
    server_.reset();
    StartServer(16 * 1024 * 1024, limits);
  }

  void StartServer(size_t maxBodyBytes = 16 * 1024 * 1024, ConnectionLimits limits = {}) {
    ServerOptions options;
    options.maxBodyBytes = maxBodyBytes;
    options.connections = limits;
    options.port = 0;
    options.dbPath = (root_ / "players.db").string();
    options.documentsDir = (root_ / "docs").string();
    options.accounts = accounts_;
    options.seed = seed_;
    // The server's clock is the real one, or the moment it was frozen at, moved by
    // `clockShift_`, so tests can let time pass.
    options.clock = [this] {
      long long frozen = frozenAt_.load();
      auto base = frozen != 0 ? std::chrono::system_clock::time_point(std::chrono::seconds(frozen))
                              : std::chrono::system_clock::now();
      return base + std::chrono::seconds(clockShift_.load());
    };
    server_ = std::make_unique<GameServer>(options);
    ASSERT_TRUE(server_->Start());
  }

  void RestartServer() {
    server_.reset();
    StartServer();
  }

  void WriteDocument(const std::string& fileName, const std::string& text) {
    std::ofstream(root_ / "docs" / fileName, std::ios::binary) << text;
  }

  ProtocolTestClient Client() { return ProtocolTestClient("127.0.0.1", server_->Port()); }

  // Registers a new player; the client carries its token afterwards.
  std::string Register(ProtocolTestClient& client) {
    ProtocolReply reply = client.Post("/player/register", {{"ad_id", client.adId}});
    EXPECT_EQ(reply.status, 200);
    client.token = reply.body.value("auth_token", "");
    return reply.body.value("player_id", "");
  }

  std::vector<std::string> Logs() {
    std::lock_guard lock(logMutex_);
    return logs_;
  }

  // Moves the server's clock forward.
  void AdvanceClock(std::chrono::seconds by) { clockShift_ += by.count(); }
  // Stops the server's clock at the current second; only AdvanceClock moves it afterwards, so
  // waits counted in seconds come out exact.
  void FreezeClock() {
    frozenAt_ = std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  }

  std::filesystem::path root_;
  std::unique_ptr<GameServer> server_;
  // The lowest password hashing cost, so the suite stays fast; a test may raise it.
  AccountSettings accounts_ = [] {
    AccountSettings settings;
    settings.passwordOpsLimit = 1;
    settings.passwordMemLimit = 8192;
    settings.identityKey = "test-identity-key";
    return settings;
  }();
  // The seed of the server's draws from the next start on; unpredictable when empty.
  std::optional<std::uint64_t> seed_;
  std::atomic<long long> clockShift_{0};
  std::atomic<long long> frozenAt_{0};  // Unix seconds; 0 while the clock runs

 private:
  int sinkId_ = 0;
  std::mutex logMutex_;
  std::vector<std::string> logs_;
};
