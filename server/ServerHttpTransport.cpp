/*
 * Translates a server request into a platform HTTP request and reports the outcome through the
 * completion.
 */
#include "server/ServerHttpTransport.h"

void ServerHttpTransport::Send(ServerHttpRequest request, ServerHttpCompletion completion) {
  platform::HttpRequest http;
  http.method = request.method;
  http.url = std::move(request.url);
  http.headers = std::move(request.headers);
  if (request.body) http.body = std::move(*request.body);
  http.timeoutSeconds = request.timeoutSeconds;
  client_.Send(std::move(http), [completion](platform::HttpResponse& response) {
    // A transport error arrives as nullopt; otherwise the status is passed on unjudged, so a 500
    // is still a response here.
    if (response.IsTransportError()) {
      completion(std::nullopt);
      return;
    }
    completion(ServerHttpResponse{response.status, response.reason, std::move(response.body)});
  });
}
