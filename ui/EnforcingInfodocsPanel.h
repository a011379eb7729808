#pragma once
// The panel that cannot be closed when the server requires newer game data: it counts down and
// restarts the game, or restarts at once when its button is pressed.
#include "foundation/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class EnforcingInfodocsPanel : public PanelScript {
 public:
  // The description with the time left.
  platform::Handle<RichTextLabel> countdownText;
  DateTime accountDeletionEndTime;

  // Called by the factory right after the panel is made.
  void Init();
  void RunCountdownTimer();
  void OnRestartButtonPressed(PanelScript* panel);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Restart();
  bool restarting_ = false;
  platform::Connection restartButton_;
};

namespace PanelFactory {
// "Prefabs/EnforcingInfodocsPanel", started and not closable.
EnforcingInfodocsPanel* CreateEnforcingInfodocWarning();
}  // namespace PanelFactory
