#pragma once
// The key file skyrend-server would leave beside its database, made in a test's folder for the
// stand-in sign-ins to read. SKYREND_IDENTITY_KEY, which would come first, is unset meanwhile;
// both it and the key file named before come back afterwards.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/DesktopIdentity.h"
#include "platform/services/IdentityToken.h"

namespace testing_support {

class IdentityKeyFile {
 public:
  explicit IdentityKeyFile(const std::filesystem::path& folder)
      : file_(folder / platform::IdentityToken::kKeyFileName),
        previousFile_(platform::DesktopIdentity::KeyFile()) {
    if (const char* set = std::getenv("SKYREND_IDENTITY_KEY")) previousEnvironment_ = set;
    ::unsetenv("SKYREND_IDENTITY_KEY");
    key_ = platform::IdentityToken::ReadOrMakeKeyFile(file_);
    platform::DesktopIdentity::SetKeyFile(file_);
  }
  ~IdentityKeyFile() {
    platform::DesktopIdentity::SetKeyFile(previousFile_);
    if (previousEnvironment_) ::setenv("SKYREND_IDENTITY_KEY", previousEnvironment_->c_str(), 1);
  }
  IdentityKeyFile(const IdentityKeyFile&) = delete;
  IdentityKeyFile& operator=(const IdentityKeyFile&) = delete;

  const std::string& key() const { return key_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::filesystem::path previousFile_;
  std::optional<std::string> previousEnvironment_;
  std::string key_;
};

}  // namespace testing_support
