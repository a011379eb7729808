#pragma once
// The failure body every refused request gets: {"_error": {"http_code", "message", "extra"}}.
#include <string>

#include "platform/net/Json.h"

struct ErrorReply {
  int status = 500;
  std::string message;
  platform::Json extra = platform::Json::object();

  platform::Json ToJson() const;
};
