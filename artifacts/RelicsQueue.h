#pragma once
// The relics of a prestige on their way to the relic counter. The server has credited them
// already; until each icon lands, its share is held back from the spendable balance, so relics
// in flight cannot be spent. Icons land after their flight or all at once when collected.
#include <vector>

#include "foundation/FlyingShares.h"
#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

class RelicsQueue : public platform::Component {
 public:
  static inline const platform::Vector3 relicIconOffset{-2.183f, 0, 0};
  static constexpr float kFlightSeconds = 1.0f;
  static constexpr float kStaggerSeconds = 0.05f;

  // Relics credited by the server and still flying to the counter.
  static inline ZVDouble amountFlying;
  // Icons took off, and one of them landed: the HUD's relic counter follows them.
  static inline platform::Event<> RelicsLaunchedDelegate;
  static inline platform::Event<> RelicLandedDelegate;

  static RelicsQueue* instance();
  // Launches `itemsToSpawn` icons that together carry `totalAmount`. Nothing is held back when
  // nothing is launched (no icons or no amount), so no relics stay unspendable for good.
  static void FlyInHUD(const ZVDouble& totalAmount, platform::Vector3 beginPos, int itemsToSpawn);
  // Lands every icon in flight at once (before a prestige, when the game quits).
  static void CollectAllItems();
  int FlyingCount() const { return flying_.Count(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using Icon = FlyingShares::Share;
  void Launch(const ZVDouble& totalAmount, int itemsToSpawn);
  void OnObjectRecycledHandler(Icon& icon);

  static inline platform::Handle<RelicsQueue> _instance;
  FlyingShares flying_;
  std::vector<SlotFill> hookFills_;
};
