// Connects the save files (which sit below the server client) to the save-upload request.
// SaveModelHooks lives in a function-local static, so filling it at static initialisation is
// safe whatever order the libraries initialise in.
#include "data/SaveModelHooks.h"
#include "server/api/ReportsAPI.h"

namespace {

const bool kUploadInstalled = [] {
  SaveModelHooks::Get().uploadSave = [](const std::string& description,
                                        const platform::Json& allSave,
                                        std::function<void(bool)> done) {
    ServerAPI::UploadSave(description, allSave,
                          [done](const ServerResponse& reply) {
                            if (done) done(reply.IsSuccess);
                          },
                          {});
  };
  return true;
}();

}  // namespace
