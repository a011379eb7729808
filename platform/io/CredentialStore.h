#pragma once
// Secrets the game keeps between runs (server tokens): each in a file of its own in the data
// root's "credentials" folder, which only the user may enter and whose files only the user may
// read or write, never in the preferences. A key is stored under its hex spelling, so no key
// names a path. Main thread only.
#include <string>
#include <string_view>

namespace platform::CredentialStore {

// False (and logged) when the secret could not be written; an empty secret removes the key.
bool Store(std::string_view key, std::string_view secret);
// The stored secret, or empty when there is none.
std::string Read(std::string_view key);

}  // namespace platform::CredentialStore
