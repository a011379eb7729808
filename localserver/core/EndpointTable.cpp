/*
 * Keeps endpoints and pages in two separate maps keyed by method and path; lookups return null for
 * an unknown pair.
 */
#include "localserver/core/EndpointTable.h"

void EndpointTable::Add(const std::string& method, const std::string& path, AuthPolicy auth,
                        EndpointHandler handler) {
  // Adding a pair again replaces the whole entry, which also clears allowedWhileDeleting.
  endpoints_[{method, path}] = Endpoint{auth, std::move(handler)};
}

const Endpoint* EndpointTable::Find(const std::string& method, const std::string& path) const {
  auto found = endpoints_.find({method, path});
  return found == endpoints_.end() ? nullptr : &found->second;
}

bool EndpointTable::HasPath(const std::string& path) const {
  // Keys sort by method first, so a path alone needs a walk over the endpoints. Pages are not
  // searched.
  for (const auto& [key, endpoint] : endpoints_) {
    if (key.second == path) return true;
  }
  return false;
}

void EndpointTable::AllowWhileDeleting(const std::string& method, const std::string& path) {
  auto found = endpoints_.find({method, path});
  // Takes effect only after the endpoint was added; an unknown pair is ignored.
  if (found != endpoints_.end()) found->second.allowedWhileDeleting = true;
}

void EndpointTable::AddPage(const std::string& method, const std::string& path,
                            PageHandler handler) {
  pages_[{method, path}] = std::move(handler);
}

const PageHandler* EndpointTable::FindPage(const std::string& method,
                                           const std::string& path) const {
  auto found = pages_.find({method, path});
  return found == pages_.end() ? nullptr : &found->second;
}
