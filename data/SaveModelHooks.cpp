#include "data/SaveModelHooks.h"

#include "platform/core/Engine.h"
#include "server/ServerAPI.h"
#include "server/ServerClientHooks.h"
#include "server/ServerVarsModel.h"

SaveModelHooks::SaveModelHooks()
    : isInChallengeMode([] { return ServerClientHooks::Get().isInChallengeMode(); }),
      minutesToAutoSave([] { return ServerVarsModel::minutesToAutoSave; }),
      uploadSave([](const std::string& description, const platform::Json& allSave,
                    std::function<void(bool)> done) {
        ServerAPI::UploadSave(description, allSave,
                              [done](const ServerResponse& reply) {
                                if (done) done(reply.IsSuccess);
                              },
                              {});
      }),
      quitApplication([] {
        if (platform::Engine* engine = platform::Engine::Current()) engine->RequestQuit();
      }) {}

SaveModelHooks& SaveModelHooks::Get() {
  static SaveModelHooks hooks;
  return hooks;
}
