#include "data/SaveModelHooks.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

SaveModelHooks::SaveModelHooks()
    : uploadSave([](const std::string&, const platform::Json&, std::function<void(bool)> done) {
        platform::LogError("Save", "No server client to upload the saves to");
        if (done) done(false);
      }),
      quitApplication([] {
        if (platform::Engine* engine = platform::Engine::Current()) engine->RequestQuit();
      }) {}

SaveModelHooks& SaveModelHooks::Get() {
  static SaveModelHooks hooks;
  return hooks;
}
