/*
 * Holds the default upload, which sends nothing and answers through `done` before it returns.
 */
#include "data/SaveModelHooks.h"

#include "platform/core/Log.h"

void SaveModelHooks::NoServerUpload(const std::string&, const platform::Json&,
                                    std::function<void(bool)> done) {
  platform::LogError("Save", "No server client to upload the saves to");
  if (done) done(false);
}
