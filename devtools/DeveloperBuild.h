#pragma once
// Whether the running program is a developer build: the game program built with
// SKYREND_DEVELOPER_TOOLS. The tools' own tests run without it, as a player's build would.
struct DeveloperBuild {
  static bool enabled;
};
