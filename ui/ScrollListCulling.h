#pragma once
// Parks its object far off screen while a menu-bar list is fully open, so that what the list
// covers is not drawn, and brings it back to its local origin when the list starts to close.
// Its object must therefore rest at local (0, 0, 0).
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class ScrollListCulling : public platform::Component {
 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowAtOrigin();

  platform::Connection switchStart_, switchEnd_, closing_;
};
