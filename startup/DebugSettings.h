#pragma once
// Developer switches; the server client logs its requests and replies while
// `displayServerRequestStrings` is set and the debug log is on. Secrets are masked either way.
struct DebugSettings {
  bool runEditorInBackground = false;
  bool displayServerRequestStrings = true;
  bool displayServerRequestCounter = true;
  bool displayGameAnalytics = false;
  bool blockServerResponses = false;
  bool simulatePoorInternetConnection = false;

  static DebugSettings& instance() {
    static DebugSettings settings;
    return settings;
  }
  void SetRunEditorInBackground(bool) {}
};
