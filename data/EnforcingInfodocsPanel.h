#pragma once
// The panel that cannot be closed: counts down and restarts the game, or restarts at once when
// its button is pressed. The panel base of the interface hosts it; until that lands it shows
// its texts through these fields.
#include <functional>
#include <string>

#include "foundation/DateTime.h"
#include "platform/core/Component.h"

class EnforcingInfodocsPanel : public platform::Component {
 public:
  std::string countdownText;
  DateTime accountDeletionEndTime;
  std::string titleKey;
  std::string confirmButtonKey;

  void Init();
  void RunCountdownTimer();
  void OnRestartButtonPressed(EnforcingInfodocsPanel* panel);

  // GameController.RestartGame(forceSave, save); the start-up owner installs it.
  static std::function<void(bool forceSave, bool save)>& restartGame();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Restart();
  bool restarting_ = false;
};
