#pragma once
// What the panel manager holds panels back for: critical tutorials, reward animations and
// artifact unlocks. Each owner fills its slots; the defaults hold nothing back.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

struct PanelDeferral : HookSlots<PanelDeferral> {
  using Connect = std::function<platform::Connection(std::function<void()>)>;
  static platform::Connection NoConnection(std::function<void()>) { return {}; }

  // Tutorials: the completed tutorial's id reaches the handler (ArtifactTab is 5).
  SKYREND_SLOT(tutorials, isCriticalTutorialRunning, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(tutorials, areFirstPrestigeTutorialsComplete, std::function<bool()>) = [] {
    return true;
  };
  SKYREND_SLOT(tutorials, connectTutorialComplete,
               std::function<platform::Connection(std::function<void(int tutorialId)>)>) =
      [](std::function<void(int)>) { return platform::Connection(); };

  // The reward reveals on show and their end; the first artifact unlocked.
  SKYREND_SLOT(rewards, isPlayingRewardAnimation, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(rewards, connectRewardAnimationEnded, Connect) = NoConnection;
  SKYREND_SLOT(artifacts, connectArtifactUnlocked, Connect) = NoConnection;
};
