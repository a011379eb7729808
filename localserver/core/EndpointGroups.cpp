/*
 * Collects endpoint groups in one process-wide map, filled by static initialisers in the groups'
 * own files, and later runs them over a server's table. It also holds helpers that build error
 * replies and read text fields from a request body.
 */
#include "localserver/core/EndpointGroups.h"

#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/net/JsonRead.h"

namespace {

std::map<std::string, EndpointGroup>& Groups() {
  // Built on first use, so a registration finds the map ready whatever order the files' static
  // initialisers run in.
  static std::map<std::string, EndpointGroup> groups;
  return groups;
}

}  // namespace

bool EndpointGroups::Register(const char* name, EndpointGroup add) {
  if (!Groups().emplace(name, add).second) {
    platform::LogError("server", std::string("Endpoint group registered twice: ") + name);
    return false;
  }
  return true;
}

void EndpointGroups::AddAll(EndpointTable& table, ServerContext& context) {
  for (const auto& [name, add] : Groups()) add(table, context);
}

EndpointReply FailedReply(const ErrorReply& error) {
  return {error.status, error.ToJson()};
}

EndpointReply FailedReplyInBody(const ErrorReply& error) {
  return {200, error.ToJson()};
}

std::optional<std::string> TextField(const platform::Json& body, const char* key,
                                     const std::string& fallback) {
  auto found = body.find(key);
  if (found == body.end() || found->is_null()) return fallback;
  if (!found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::optional<std::string> JsonArrayTextField(const platform::Json& body, const char* key) {
  // The fallback is itself an empty array, so an absent or null field passes as an empty batch.
  auto text = TextField(body, key, "[]");
  if (!text) return std::nullopt;
  // The batch is client text too: the same bounds as a body apply.
  auto parsed = platform::ReadJson(*text);
  if (!parsed || !parsed->is_array()) return std::nullopt;
  return text;
}
