#pragma once
// Applies equip, lock and salvage at once and queues them for the server, sending one batch
// when no change has come for equipmentBatchingCallInterval seconds; collects the drops. A
// queued change stays queued until the server has confirmed it: a batch that fails is kept and
// sent again, and the queues are also sent when the app goes to the background or quits.
#include <cstdint>
#include <map>
#include <vector>

#include "equipment/EquipmentModel.h"
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"

class ServerResponse;

class EquipmentController final : public Singleton<EquipmentController> {
 public:
  static constexpr const char* kBatchCall = "EquipmentBatchRequest";
  static constexpr const char* kCollectCall = "CollectRequest";
  static constexpr const char* kFinishCall = "FinishProcessingEquipmentChange";

  platform::Event<int> EquipmentCollectedDelegate;
  platform::Event<int> EquipmentAutoSalvagedDelegate;
  // Items of the main game salvaged: by the player, or by the server to keep the room at a
  // collect (the sold equipment daily counts them).
  platform::Event<int> EquipmentSoldDelegate;
  // The server's count of every item ever collected, as a collect reply gives it.
  platform::Event<int> TotalEquipmentCollectedDelegate;
  // The server's count of today's drops still to farm, as a collect reply gives it.
  platform::Event<int> EquipmentLeftToFarmDelegate;
  // The collect reply arrived (true) or failed (false); the drop object listens.
  platform::Event<bool> CollectFinishedDelegate;

  bool isProcessingEquipmentChange = false;
  std::vector<std::int64_t> batchToSalvage;
  std::vector<EquipmentEquipAction> batchToEquip;
  std::map<std::int64_t, bool> batchToLock;
  bool collectInFlight = false;
  int equippedCount = 0;  // items put on by the player since start (the scripted player's line)
  int salvagedCount = 0;  // items salvaged

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void EquipEquipment(const std::vector<EquipmentInfo*>& items);
  void EquipEquipment(EquipmentInfo* item);
  void ToggleLockEquipment(EquipmentInfo* item);
  void LockEquipmentRequest(EquipmentInfo* item, bool isLocked);
  void FeedEquipment(EquipmentInfo* item) { FeedMultipleEquipment({item}); }
  void FeedMultipleEquipment(const std::vector<EquipmentInfo*>& items);
  void RemoveEquipmentFromBackpack(std::int64_t uniqueID);
  void BroadcastEquipmentCollected(int count) { EquipmentCollectedDelegate.Invoke(count); }
  void BroadcastEquipmentAutoSalvaged(int count) { EquipmentAutoSalvagedDelegate.Invoke(count); }
  bool IsThereAnythingOnBatchQueue() const;
  // Something queued or sent and not answered yet.
  bool IsBatchPending() const { return batchInFlight_ || IsThereAnythingOnBatchQueue(); }
  void EquipmentBatchCall();
  void EquipmentBatchRequest();
  // The "actions" list of what is queued now (equips first, salvages last).
  platform::Json BuildBatchActions() const;
  void BatchRequestCallback(const ServerResponse& reply);
  void FinishProcessingEquipmentChange() { isProcessingEquipmentChange = false; }

  // ---- collect ----
  void CollectEquipment();
  void CollectRequest();
  void CollectEquipmentCallback(const ServerResponse& reply, int collectedEquipmentCount);
  void ProcessEquipmentRewardList(const ServerResponse& reply, const platform::Json& rewardList);

 private:
  // The actions of the batch in flight, put back in front of the queues when it fails.
  struct Queues {
    std::vector<std::int64_t> salvage;
    std::vector<EquipmentEquipAction> equip;
    std::map<std::int64_t, bool> lock;
    int paid = 0;  // diamonds granted at once for the salvages
  };
  Queues inFlight_;
  bool batchInFlight_ = false;
  int paidSinceBatch_ = 0;
  std::vector<platform::Connection> connections_;
  SlotFill unconfirmedFill_;
};
