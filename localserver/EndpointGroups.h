#pragma once
// Each group of endpoints adds its handlers to the table; the server calls all of them.
#include "localserver/EndpointTable.h"
#include "localserver/ErrorReply.h"
#include "localserver/ServerContext.h"

void AddInfoEndpoints(EndpointTable& table, ServerContext& context);
void AddPlayerEndpoints(EndpointTable& table, ServerContext& context);
void AddReportEndpoints(EndpointTable& table, ServerContext& context);

// A reply carrying the error object with its status.
EndpointReply FailedReply(const ErrorReply& error);

// The text under `key`: `fallback` when absent or null, none when it holds another kind.
std::optional<std::string> TextField(const platform::Json& body, const char* key,
                                     const std::string& fallback = "");

// A text field that must hold the JSON text of an array (event batches); none otherwise.
std::optional<std::string> JsonArrayTextField(const platform::Json& body, const char* key);
