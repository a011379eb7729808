/*
 * Builds the JSON body of a refusal, replacing an extra that is not an object with an empty one.
 */
#include "localserver/core/ErrorReply.h"

platform::Json ErrorReply::ToJson() const {
  platform::Json error = platform::Json::object();
  error["http_code"] = status;
  error["message"] = message;
  error["extra"] = extra.is_object() ? extra : platform::Json::object();
  platform::Json body = platform::Json::object();
  body["_error"] = std::move(error);
  return body;
}
