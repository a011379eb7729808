// libFuzzer target for the server's request handling, without sockets: any method, path, query,
// headers and body get a well-formed reply, never a crash, and every log line stays one line.
//   tools/fuzz/run.sh request [seconds]
//
// Input: one byte choosing the method and what the harness fills in, the request target up to
// the first newline, header lines "Name: value" up to an empty line, then the body. The harness
// can sign the body and use a registered player's token, which a fuzzer could never guess, so
// inputs also reach the body parse and the endpoints.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "localserver/core/DocumentStore.h"
#include "localserver/core/RawBody.h"
#include "localserver/core/RequestHandler.h"
#include "localserver/core/ServerCrypto.h"
#include "localserver/core/SigningKey.h"
#include "localserver/storage/PlayerStore.h"
#include "platform/core/Log.h"
#include "platform/net/JsonRead.h"

namespace {

enum Fill : uint8_t {
  kProtocolHeaders = 1,  // the headers and query values every game request carries
  kSignature = 2,        // the correct signature of the body
  kToken = 4,            // the registered player's token
};

const char* kMethods[] = {"GET", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"};

struct Harness {
  std::unique_ptr<PlayerStore> players;
  std::unique_ptr<DocumentStore> documents;
  std::unique_ptr<RequestHandler> handler;
  std::string token;
  std::string playerId;

  Harness() {
    platform::Log::SetStderrEnabled(false);
    // Client text must never break a log line.
    platform::Log::AddSink([](const platform::LogRecord& record) {
      for (char c : record.message) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) __builtin_trap();
      }
    });
    auto folder = std::filesystem::temp_directory_path() / "skyrend-fuzz-request-docs";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "BonusInfo.csv") << "BonusType,Value\nTapDamage,1\n";
    players = std::make_unique<PlayerStore>(":memory:");
    documents = std::make_unique<DocumentStore>(folder);
    handler = std::make_unique<RequestHandler>(*players, *documents, ProtocolSettings{},
                                               [] { return std::string("http://127.0.0.1:1"); });
    PlayerRecord player = players->Register("fuzz_ad_id", "01/01/2030 00:00:00", 1, &token);
    playerId = player.playerId;
  }
};

void SetHeader(httplib::Request& request, const std::string& name, const std::string& value) {
  request.headers.erase(name);
  request.headers.emplace(name, value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
  if (size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  uint8_t choice = data[0];
  uint8_t fill = choice / 6;

  httplib::Request request;
  request.method = kMethods[choice % 6];
  size_t lineEnd = input.find('\n');
  std::string target(input.substr(0, lineEnd));
  input = lineEnd == std::string_view::npos ? "" : input.substr(lineEnd + 1);
  size_t query = target.find('?');
  request.path = httplib::detail::decode_url(target.substr(0, query), false);
  if (query != std::string::npos) {
    httplib::detail::parse_query_text(target.substr(query + 1), request.params);
  }
  while (!input.empty()) {
    lineEnd = input.find('\n');
    std::string_view line = input.substr(0, lineEnd);
    input = lineEnd == std::string_view::npos ? "" : input.substr(lineEnd + 1);
    if (line.empty()) break;
    size_t colon = line.find(':');
    std::string value(colon == std::string_view::npos ? "" : line.substr(colon + 1));
    if (!value.empty() && value.front() == ' ') value.erase(0, 1);
    request.headers.emplace(std::string(line.substr(0, colon)), value);
  }
  request.body = std::string(input);

  if (fill & kProtocolHeaders) {
    SetHeader(request, "X-HTTP-Method-Override", request.method);
    SetHeader(request, "Accept", "application/vnd.zorvik.vdx4-v1.0+json");
    SetHeader(request, "Content-Type", "application/json; charset=UTF-8");
    if (!request.has_header("Authorization")) SetHeader(request, "Authorization", "token ");
    if (!request.has_param("d")) request.params.emplace("d", "editor");
    if (!request.has_param("v")) request.params.emplace("v", "1.0.0");
  }
  if (fill & kToken) SetHeader(request, "Authorization", "token " + harness.token);
  if (fill & kSignature) {
    RawMember adId = ScanTopLevelMember(request.body, "ad_id");
    std::string key =
        SigningKey::FromAdId(adId.kind == RawMember::Kind::Text ? adId.text : "no_ad_id");
    request.params.erase("s");
    request.params.emplace("s", ServerCrypto::HmacMd5Hex(key, request.body));
  }

  HttpAnswer answer = harness.handler->Answer(request);
  // For reading what a saved input does: SKYREND_FUZZ_PRINT=1 fuzz_request input-file
  static const bool print = std::getenv("SKYREND_FUZZ_PRINT") != nullptr;
  if (print)
    std::printf("%s %s -> %d %s\n", request.method.c_str(), request.path.c_str(), answer.status,
                answer.body.substr(0, 200).c_str());
  if (answer.status < 200 || answer.status > 599) __builtin_trap();
  if (answer.contentType.rfind("application/json", 0) == 0) {
    auto reply = platform::ReadJson(answer.body);
    if (!reply || !reply->is_object()) __builtin_trap();
    if (answer.status >= 400) {
      auto error = reply->find("_error");
      if (error == reply->end() || !error->is_object() ||
          error->value("http_code", 0) != answer.status) {
        __builtin_trap();
      }
      // The raw scan and the parse must read the signed ad_id alike.
      if (error->value("message", "") == "ad_id reads differently from the signed one") {
        __builtin_trap();
      }
      if (answer.status == 500) __builtin_trap();
    }
  }
  return 0;
}
