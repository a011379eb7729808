/*
 * Holds the one settings object, built with its defaults on first use.
 */
#include "server/ServerSettings.h"

ServerSettings& ServerSettings::Get() {
  static ServerSettings settings;
  return settings;
}
