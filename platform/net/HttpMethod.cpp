/*
 * Turns a request method into the verb sent on the wire.
 */
#include "platform/net/HttpMethod.h"

namespace platform {

const char* HttpMethodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Head: return "HEAD";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Delete: return "DELETE";
    case HttpMethod::Patch: return "PATCH";
    case HttpMethod::Merge: return "MERGE";
    case HttpMethod::Options: return "OPTIONS";
  }
  // Reached only by a value that matches no enumerator, such as a cast 8.
  return "GET";
}

}  // namespace platform
