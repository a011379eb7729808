#pragma once
// A one-time hint for a player with many relics who keeps buying single artifact upgrades with the
// amount at x1000: after enough of them within a short window, a toast points at the other
// amounts. Shown at most once while the app runs.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class ArtifactInfo;

class ArtifactBuyAmountNotification : public platform::Component {
 public:
  static inline bool hasShownNotificationThisSession = false;

  int counter = 0;
  // Seconds an upgrade counts towards the hint; read from the server variables at start.
  float decrementDelay = 0;

  void ArtifactUpgradeQueuedHandler(ArtifactInfo* info);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection queued_;
};
