/*
 * Hands out events kept as function-local statics, each built on its accessor's first call, so
 * code running during another file's static initialisation still gets a constructed event.
 */
#include "foundation/GameEvents.h"

platform::Event<int>& GameEvents::StageChanged() {
  static platform::Event<int> event;
  return event;
}

platform::Event<>& GameEvents::PrePrestige() {
  static platform::Event<> event;
  return event;
}

platform::Event<>& GameEvents::Prestige() {
  static platform::Event<> event;
  return event;
}

platform::Event<>& GameEvents::AccountRegistered() {
  static platform::Event<> event;
  return event;
}

platform::Event<>& GameEvents::HelperDPSChanged() {
  static platform::Event<> event;
  return event;
}
