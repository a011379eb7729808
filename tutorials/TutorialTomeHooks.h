#pragma once
// What the tome's tutorials ask of the tome, which sits above them. The defaults stand for a game
// without the tome: its tutorials never run.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

class PanelScript;
namespace platform {
class Button;
class GameObject;
}  // namespace platform

struct TutorialTomeHooks : HookSlots<TutorialTomeHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoConnection(Action) { return {}; }

  SKYREND_SLOT(tome, tomePresent, std::function<bool()>) = [] { return false; };
  // The souls held, whether the souls feature is on, and their changes.
  SKYREND_SLOT(tome, gorakSouls, std::function<long long()>) = [] { return 0LL; };
  SKYREND_SLOT(tome, isSoulsFeatureEnabled, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(tome, connectSoulsChanged, Connect) = NoConnection;
  // Summons ever made, the summon level, the end of a summon's animation, automatic summoning.
  SKYREND_SLOT(tome, numSummons, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(tome, summonLevel, std::function<int()>) = [] { return 1; };
  SKYREND_SLOT(tome, connectSummonAnimationEnded, Connect) = NoConnection;
  SKYREND_SLOT(tome, setAutoSummon, std::function<void(bool)>) = [](bool) {};

  // Whether `panel` is a tome panel; the tome panel in the scene, or null.
  SKYREND_SLOT(tome, isTomePanel, std::function<bool(const PanelScript*)>) = [](const PanelScript*) {
    return false;
  };
  SKYREND_SLOT(tome, findTomePanel, std::function<PanelScript*()>) = [] {
    return static_cast<PanelScript*>(nullptr);
  };
  // The parts of the tome panel in the scene; null without one. Tabs: 0 collection, 1 summon,
  // 2 research.
  SKYREND_SLOT(tome, tabButton, std::function<platform::Button*(int tab)>) = [](int) {
    return static_cast<platform::Button*>(nullptr);
  };
  SKYREND_SLOT(tome, switchTab, std::function<void(int tab)>) = [](int) {};
  // The summon page's last (largest) summon button.
  SKYREND_SLOT(tome, lastSummonButton, std::function<platform::Button*()>) = [] {
    return static_cast<platform::Button*>(nullptr);
  };
  // The button of the collection's first card slot.
  SKYREND_SLOT(tome, firstCardButton, std::function<platform::Button*()>) = [] {
    return static_cast<platform::Button*>(nullptr);
  };
  // The research page's node for the tutorial (the first research without prerequisites).
  SKYREND_SLOT(tome, researchTutorialNode, std::function<platform::GameObject*()>) = [] {
    return static_cast<platform::GameObject*>(nullptr);
  };
  SKYREND_SLOT(tome, refreshResearchPaths, Action) = [] {};
  SKYREND_SLOT(tome, setSkipIntroScroll, std::function<void(bool)>) = [](bool) {};
  // Closes an open card info panel.
  SKYREND_SLOT(tome, closeCardInfoPanel, Action) = [] {};
};
