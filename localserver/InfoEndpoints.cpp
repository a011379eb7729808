#include "localserver/DocumentStore.h"
#include "localserver/EndpointGroups.h"

void AddInfoEndpoints(EndpointTable& table, ServerContext& context) {
  // Both come before registration in the loading scene, so they are open.
  table.Add("POST", "/server_time", AuthPolicy::None, [&context](const EndpointRequest&) {
    return EndpointReply{200, {{"server_time", context.NowText()}}};
  });
  table.Add("POST", "/info_files", AuthPolicy::None, [&context](const EndpointRequest&) {
    return EndpointReply{200, context.documents.InfoFiles(context.baseUrl() + "/documents/")};
  });
}
