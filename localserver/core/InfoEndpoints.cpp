#include <algorithm>
#include <cctype>

#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"

namespace {

// The address the client reached us by, so that download addresses work also when the server
// listens on every interface; a Host header that is not a plain host and port is ignored.
std::string DownloadBase(const ServerContext& context, const httplib::Request& request) {
  std::string host = request.get_header_value("Host");
  bool plain = !host.empty() && host.size() <= 255 &&
               std::all_of(host.begin(), host.end(), [](unsigned char c) {
                 return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
               });
  return (plain ? "http://" + host : context.baseUrl()) + "/documents/";
}

}  // namespace

void AddInfoEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Info, AddInfoEndpoints);

void AddInfoEndpoints(EndpointTable& table, ServerContext& context) {
  // The documents are read and hashed now, so the first client's list is not the slow one; the
  // list still looks at every file when asked.
  context.documents.InfoFiles("");
  // Both come before registration in the loading scene, so they are open.
  table.Add("POST", "/server_time", AuthPolicy::None, [&context](const EndpointRequest&) {
    return EndpointReply{200, {{"server_time", context.NowText()}}};
  });
  table.Add("POST", "/info_files", AuthPolicy::None, [&context](const EndpointRequest& request) {
    return EndpointReply{200, context.documents.InfoFiles(DownloadBase(context, request.http))};
  });
}
