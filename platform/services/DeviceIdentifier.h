#pragma once
// The device's unique identifier, as the server client's vendor header carries it. A desktop
// has none to report, so one is made at random on first use and kept in a file of its own in the
// data folder: it outlives a wipe of the preferences and of the account's saves, as a device's
// identifier does.
#include <string>

namespace platform {

std::string DeviceUniqueIdentifier();

}  // namespace platform
