#pragma once
// Request methods, numbered like the HTTP client's own list.
#include <string>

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

// The member name ("Get", "Post", ...).
const char* HttpMethodName(HttpMethod method);
// The member name in upper case, as the method-override header carries it.
std::string HttpMethodUpperName(HttpMethod method);
// Whether a request of this method carries the JSON body and its content type.
bool HttpMethodCarriesBody(HttpMethod method);
