#pragma once
// Prestige and its count. So far what start-up and the account model read.
#include "foundation/Singleton.h"

class PrestigeModel : public Singleton<PrestigeModel> {
 public:
  // True while a prestige is in progress (its load chain runs again).
  static inline bool isPrestiging = false;
  int prestigeCount = 0;

  int GetPrestigeCount() const { return prestigeCount; }
};
