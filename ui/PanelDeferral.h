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
  std::function<bool()> isCriticalTutorialRunning = [] { return false; };
  std::function<bool()> areFirstPrestigeTutorialsComplete = [] { return true; };
  std::function<platform::Connection(std::function<void(int tutorialId)>)> connectTutorialComplete =
      [](std::function<void(int)>) { return platform::Connection(); };

  // Reward animations and artifact unlocks.
  std::function<bool()> isPlayingRewardAnimation = [] { return false; };
  Connect connectRewardAnimationEnded = NoConnection;
  Connect connectArtifactUnlocked = NoConnection;
};
