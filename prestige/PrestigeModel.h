#pragma once
// Prestige and its count. So far what start-up and the account model read.
#include "foundation/Singleton.h"
#include "platform/core/Event.h"

class PrestigeModel : public Singleton<PrestigeModel> {
 public:
  // True while a prestige is in progress (its load chain runs again).
  static inline bool isPrestiging = false;
  int prestigeCount = 0;
  // The highest stage reached before a prestige.
  int maxPrestigeStageCount = 0;
  // Raised when the server's reply to a prestige has been applied.
  platform::Event<> prestigeDelegate;

  int GetPrestigeCount() const { return prestigeCount; }
};
