#pragma once
// The server calls' texts and body rule for the HTTP client's request methods.
#include <string>

#include "platform/net/HttpMethod.h"

using platform::HttpMethod;

// The member name ("Get", "Post", ...).
const char* HttpMethodMemberName(HttpMethod method);
// The member name in upper case, as the method-override header carries it.
std::string HttpMethodUpperName(HttpMethod method);
// Whether a request of this method carries the JSON body and its content type.
bool HttpMethodCarriesBody(HttpMethod method);
