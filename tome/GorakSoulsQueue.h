#pragma once
// The Gorak souls on their way to the HUD souls counter after a prestige or a reward. The server
// has credited them already: the counter starts at the souls held minus those in flight and
// counts up by each icon's share as it lands, so it reaches the held souls with the last icon.
#include <vector>

#include "foundation/FlyingShares.h"
#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

class GorakSoulsQueue : public platform::Component {
 public:
  static inline const platform::Vector3 iconOffset{-2.183f, 0, 0};
  static constexpr float kFlightSeconds = 1.0f;
  static constexpr float kStaggerSeconds = 0.05f;
  static constexpr int kMaxItems = 10;

  // Souls still flying to the counter.
  static inline ZVDouble amountFlying;

  static GorakSoulsQueue* instance();
  // Launches `itemsToSpawn` icons sharing `totalAmount` equally.
  static void FlyInHUD(const ZVDouble& totalAmount, platform::Vector3 beginPos, int itemsToSpawn);
  // Lands every icon in flight at once.
  static void CollectAllItems();

  // What the HUD counter shows.
  const ZVDouble& DisplayedSouls() const { return displayed_; }
  int FlyingCount() const { return flying_.Count(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using Icon = FlyingShares::Share;
  void Land(Icon& icon);

  static inline platform::Handle<GorakSoulsQueue> _instance;
  ZVDouble displayed_;
  FlyingShares flying_;
  std::vector<SlotFill> hookFills_;
};
