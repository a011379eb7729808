/*
 * Measures the client side of a server call in both directions, without a network. Setup installs
 * a transport that answers inside Send, so building, signing, parsing and dispatch all happen
 * within the timed iteration. The transport is global to ServerRequest, so each benchmark installs
 * its own and removes it at the end.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/AllocCounter.h"
#include "platform/net/Json.h"
#include "server/ServerAPI.h"
#include "server/ServerRequest.h"
#include "server/ServerTransport.h"

namespace {

// Takes the request and answers at once with a prepared reply, so only the client's own work
// is measured.
class ReplyingTransport : public ServerTransport {
 public:
  // While this is empty, Send drops the completion uncalled; the build benchmark relies on that to
  // leave reply handling out of its time.
  std::optional<ServerHttpResponse> reply;
  void Send(ServerHttpRequest request, ServerHttpCompletion completion) override {
    benchmark::DoNotOptimize(request.url.data());
    if (reply) completion(reply);
  }
  void SetDefaultTimeout(double) override {}
  double DefaultTimeout() const override { return 30; }
};

// Adds events until their text reaches the wanted size, overshooting by less than one event. The
// extra 1 stands for a comma; the dumped array is one byte longer than the sum, since two brackets
// replace one missing comma. Zero bytes gives an empty array.
platform::Json Body(std::size_t bytes) {
  platform::Json events = platform::Json::array();
  std::size_t size = 0;
  for (int i = 0; size < bytes; ++i) {
    platform::Json event = {{"event", "stage_complete"},
                            {"stage", i},
                            {"gold", 1.5e42 + i},
                            {"hero", "SwordMaster"},
                            {"ts", "2026-05-01T13:45:10Z"}};
    // The size has to be taken before the move below empties the event.
    size += event.dump().size() + 1;
    events.push_back(std::move(event));
  }
  return events;
}

// Ownership is shared: ServerRequest uses the transport while the caller keeps a pointer for
// setting the reply.
std::shared_ptr<ReplyingTransport> Setup() {
  auto transport = std::make_shared<ReplyingTransport>();
  ServerRequest::SetTransport(transport);
  ServerAPI::Init("bench-advertising-id", "bench-player-id", "bench-token");
  return transport;
}

}  // namespace

// Build, serialise, sign and hand over a request whose body is about 100 KB.
static void BM_BuildSerialiseSign100KB(benchmark::State& state) {
  auto transport = Setup();
  platform::Json events = Body(100 * 1024);
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    ServerRequest request("/dw/events", HttpMethod::Post);
    request.AddData("ad_id", ServerAPI::adID);
    request.AddData("player_id", ServerAPI::playerID);
    request.AddData("events", events);
    request.Send(nullptr, true);
    benchmark::DoNotOptimize(request.rawData.data());
  }
  // Throughput uses the nominal 100 KB, not the exact length of the signed body.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 100 * 1024);
  ServerRequest::SetTransport(nullptr);
}
BENCHMARK(BM_BuildSerialiseSign100KB)->Unit(benchmark::kMicrosecond);

// Parse a reply of about 1 MB, dispatch it and hand it to the caller.
static void BM_ParseDispatch1MB(benchmark::State& state) {
  auto transport = Setup();
  platform::Json reply = {{"events", Body(1024 * 1024)}, {"auth_token", "t"}};
  transport->reply = ServerHttpResponse{200, "OK", reply.dump()};
  bench_support::AllocationScope scope(state);
  std::size_t seen = 0;
  for (auto _ : state) {
    ServerRequest request("/player/sync", HttpMethod::Post);
    // The callback may capture a local by reference because the transport completes before Send
    // returns.
    request.Send([&](const ServerResponse& r) { seen += r.data.size(); }, true);
  }
  benchmark::DoNotOptimize(seen);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(transport->reply->body.size()));
  ServerRequest::SetTransport(nullptr);
}
BENCHMARK(BM_ParseDispatch1MB)->Unit(benchmark::kMicrosecond);
