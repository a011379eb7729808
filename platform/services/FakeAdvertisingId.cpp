/*
 * Posts the advertising id to the service queue, copied at the request, so later changes to the
 * field do not reach a waiting answer.
 */
#include "platform/services/FakeAdvertisingId.h"

#include "platform/services/Services.h"

namespace platform {

void FakeAdvertisingId::Request(std::function<void(const std::string&)> done) {
  Services::Queue().Post(
      [answer = id, done = std::move(done)] {
        if (done) done(answer);
      },
      delaySeconds);
}

}  // namespace platform
