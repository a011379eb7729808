/*
 * Stateless lookups from a request method to its texts and its body rule.
 */
#include "server/HttpMethod.h"

const char* HttpMethodMemberName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get: return "Get";
    case HttpMethod::Head: return "Head";
    case HttpMethod::Post: return "Post";
    case HttpMethod::Put: return "Put";
    case HttpMethod::Delete: return "Delete";
    case HttpMethod::Patch: return "Patch";
    case HttpMethod::Merge: return "Merge";
    case HttpMethod::Options: return "Options";
  }
  // A value that no case lists is named as a Get.
  return "Get";
}

std::string HttpMethodUpperName(HttpMethod method) {
  return platform::HttpMethodName(method);
}

bool HttpMethodCarriesBody(HttpMethod method) {
  // Get is among the methods with a body; Delete, Patch and Merge are not.
  return method == HttpMethod::Get || method == HttpMethod::Post || method == HttpMethod::Put;
}
