#pragma once
// The built skyrend-server for a test: started on a free port, reached through the real HTTP
// transport, and a request sent and pumped until its reply, stepping the test's engine.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/io/BuildPaths.h"
#include "platform/net/HttpClient.h"
#include "server/ServerAPI.h"
#include "server/ServerHttpTransport.h"
#include "server/ServerRequest.h"
#include "server/ServerResponse.h"
#include "server/ServerSettings.h"
#include "testing/HeadlessEngine.h"
#include "testing/ServerProcess.h"

namespace server_test {

// The server variables of the built-in documents with the stage bound's margin raised a
// thousandfold: for tests that weigh what a stage pays, not how fast play reaches it, so that a
// second of the test's time believes about as many stages as they report (a few hundred).
inline std::string ServerVarsBelievingFastPlay() {
  return testing_support::BuiltInServerVarsWith({{"stageReportMargin", "1500,1500"}});
}

class LocalServer {
 public:
  // Starts the server on `db` and points the client's requests at it; an empty `documents`
  // serves the built-in documents.
  explicit LocalServer(const std::filesystem::path& db,
                       const std::filesystem::path& documents = {})
      : process_(std::make_unique<testing_support::ServerProcess>(db, documents)) {
    if (process_->port() == 0) return;
    ServerSettings::Get().baseAddress = "http://127.0.0.1:" + std::to_string(process_->port());
    ServerRequest::SetTransport(
        std::make_shared<ServerHttpTransport>(platform::HttpClient::Main()));
  }
  // The server must stop cleanly; the client has no transport afterwards.
  ~LocalServer() {
    EXPECT_EQ(process_->Stop(), 0);
    ServerRequest::SetTransport(nullptr);
  }
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  int port() const { return process_->port(); }
  std::string firstLine() const { return process_->firstLine(); }
  testing_support::ServerProcess& process() { return *process_; }

 private:
  std::unique_ptr<testing_support::ServerProcess> process_;
};

// Steps the engine, with the network polled, until `done` or about ten seconds.
inline void Pump(testing_support::HeadlessEngine& engine, const std::function<bool()>& done) {
  for (int i = 0; i < 2000 && !done(); ++i) {
    platform::HttpClient::Main().WaitForActivity(5);
    platform::HttpClient::Main().Poll();
    engine.Step();
  }
}

// Sends the request the builder makes and waits for its reply.
inline ServerResponse Call(testing_support::HeadlessEngine& engine,
                           const std::function<void(ServerAPI::Callback)>& builder) {
  std::optional<ServerResponse> reply;
  builder([&](const ServerResponse& response) { reply = response; });
  Pump(engine, [&] { return reply.has_value(); });
  EXPECT_TRUE(reply) << "no reply";
  return reply.value_or(ServerResponse());
}

}  // namespace server_test
