#pragma once
// The button with which the clan's leader or co-leader admins give up the running raid, after a
// first confirmation and the last-chance dialog. It shows only for them, and not while the raid
// is being finalised.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

class ClanRaidRetireButton : public platform::Component {
 public:
  platform::Handle<platform::Button> button;

  void UpdateButton();
  void OnPressed();
  // The first confirmation's surrender: the last-chance dialog.
  static void OpenLastChance();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
