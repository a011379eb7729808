#pragma once
// Keeps its object hidden until the player has prestiged often enough.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class PrestigeObjectHider : public platform::Component {
 public:
  int numPrestigesUntilShown = 1;
  void UpdateVisibility();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection prestige_;
};
