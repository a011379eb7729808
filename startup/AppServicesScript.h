#pragma once
// Kept across scenes for the whole run: polls the HTTP client and drains the service callbacks
// each frame, writes the preferences left for later at the end of each frame once the game has
// loaded, and saves them when the app pauses or quits.
#include <chrono>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class AppServicesScript : public platform::Component {
 public:
  // When set (headless runs on a stepping clock), a frame with transfers in flight waits up to
  // this long for network activity, so replies arrive within a bounded number of frames.
  static inline int networkWaitMilliseconds = 0;
  // When set (the scripted player's runs), a frame waits for every transfer in flight, so each
  // reply arrives on the frame after its request and a run repeats whatever the network's pace.
  static inline bool waitForEveryReply = false;
  // When above 0 (headless fast runs, where a frame takes far less than a file sync), the
  // changes left for later are written at most once per this many seconds of real time, not
  // at the end of every frame that made one; a pause or the quit still writes them at once.
  static inline double preferencesFlushSeconds = 0;

  // Creates the kept object once per engine.
  static AppServicesScript* EnsureExists();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  platform::Connection http_;
  platform::Connection services_;
  platform::Connection preferences_;
  std::optional<std::chrono::steady_clock::time_point> lastPreferencesFlush_;
};
