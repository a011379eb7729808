#pragma once
// The slots of the folders below that the tome's models answer, filled while the models live.
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"

// A play-scene component that holds the tome's fills of the lower folders' slots.
class TomeWiring final : public Singleton<TomeWiring> {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<SlotFill> fills_;
};
