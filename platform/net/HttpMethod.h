#pragma once
// The request methods the HTTP client sends; Merge goes out as a custom "MERGE".
namespace platform {

enum class HttpMethod {
  Get = 0,
  Head = 1,
  Post = 2,
  Put = 3,
  Delete = 4,
  Patch = 5,
  Merge = 6,
  Options = 7
};

// Upper-case verb, as in "GET".
const char* HttpMethodName(HttpMethod method);

}  // namespace platform
