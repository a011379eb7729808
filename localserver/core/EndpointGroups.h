#pragma once
// Each group of endpoints registers itself, in its own file, with SKYREND_ENDPOINT_GROUP; the
// server adds every registered group to its table, so a new group edits no list.
#include "localserver/core/EndpointTable.h"
#include "localserver/core/ErrorReply.h"
#include "localserver/core/ServerContext.h"

using EndpointGroup = void (*)(EndpointTable& table, ServerContext& context);

class EndpointGroups {
 public:
  // A second group under one name is refused with a logged error.
  static bool Register(const char* name, EndpointGroup add);
  // Adds every group, by name, so each build serves the same table.
  static void AddAll(EndpointTable& table, ServerContext& context);
};

// In the group's .cpp, at namespace scope: SKYREND_ENDPOINT_GROUP(Player, AddPlayerEndpoints);
#define SKYREND_ENDPOINT_GROUP(Name, Function) \
  static const bool skyrendEndpointGroup_##Name = EndpointGroups::Register(#Name, Function)

// A reply carrying the error object with its status.
EndpointReply FailedReply(const ErrorReply& error);
// The error object under a success status. The client reads the body of 2xx replies only, so
// an error whose "extra" it must see (a wait), or whose code must not look like a redirect,
// travels this way.
EndpointReply FailedReplyInBody(const ErrorReply& error);

// The text under `key`: `fallback` when absent or null, none when it holds another kind.
std::optional<std::string> TextField(const platform::Json& body, const char* key,
                                     const std::string& fallback = "");

// A text field that must hold the JSON text of an array (event batches); none otherwise.
std::optional<std::string> JsonArrayTextField(const platform::Json& body, const char* key);
