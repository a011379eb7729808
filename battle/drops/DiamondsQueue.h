#pragma once
// Diamond icons that fly in the HUD's space to the diamond counter and credit their diamonds
// (or the challenge currency in a challenge tournament) when they arrive. Screens that spend
// diamonds wait until NumObjectsFlying is 0.
#include "battle/drops/DroppedItemQueue.h"
#include "battle/drops/SceneInstance.h"
#include "foundation/HookSlots.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "player/model/DiamondTransactionType.h"

class CurrencyDisplay;

// The diamond channel a diamond pickup carries until it is collected.
class DiamondType : public platform::Component {
 public:
  DiamondTransactionType diamondTransactionType = DiamondTransactionType::Local;
};

class DiamondsQueue : public DroppedItemQueue, public SceneInstance<DiamondsQueue> {
 public:
  static constexpr const char* kTemplate = "Prefabs/Battle/Diamond";
  static constexpr platform::Vector3 diamondIconOffset{-2.183f, 0, -11};

  CurrencyDisplay* display = nullptr;
  platform::Vector3 diamondCounterPosHUD;
  int NumObjectsFlying = 0;

  void FlyInHUD(double totalAmount, const platform::Vector3& beginPos, DiamondTransactionType type,
                int itemsToSpawn);
  void DropInGame(double totalAmount, DiamondTransactionType type, int itemsToSpawn);
  static void CollectAllItems();
  void ItemBeginFlying(DroppedItem* item, bool isHUD) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnObjectRecycledHandler(DroppedItem* item) override;

 private:
  // (icons, share); icons below 1 means nothing to show.
  static void Split(double totalAmount, int itemsToSpawn, int& icons, double& share);
  platform::Vector3 EndPoint();
  SlotFill flyFill_, collectFill_;
};
