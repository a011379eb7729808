/*
 * Applies gear changes to the local model first, then tells the server in folded batches. Equip,
 * lock and salvage each add to their own queue and restart one shared timer. When it fires, the
 * queues move into inFlight_, and BatchRequestCallback then drops them, puts them back or reloads
 * the server's list. Collecting is a separate request whose reply removes items, adds rewards and
 * raises the counting events. Diamonds for a salvage are paid before the server knows of it, so
 * paidSinceBatch_ and inFlight_.paid must move together with the salvage ids.
 */
#include "equipment/EquipmentController.h"

#include <algorithm>

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "platform/core/Log.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeHooks.h"
#include "rewards/RewardAnimationInfo.h"
#include "rewards/RewardHooks.h"
#include "server/EnforcingInfodocsController.h"
#include "server/ServerAPI.h"
#include "server/api/EquipmentAPI.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "ui/NotificationModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("EquipmentModel"), EquipmentController);

namespace {

// Null while no model exists, so callers test the result before using it.
EquipmentModel* Model() {
  return EquipmentModel::instance();
}

void Toast(const std::string& text) {
  if (NotificationModel* n = NotificationModel::instance()) n->ShowNotification(text, 5);
}

PlayerWallet* Wallet() {
  PlayerModel* player = PlayerModel::instance();
  return player ? &player->wallet() : nullptr;
}

// Reads the number as a double and cuts off the fraction, so 12 and 12.0 both give 12. A missing
// key, a string such as "12" or a body that is not an object gives the fallback.
int IntOf(const platform::Json& body, const char* key, int fallback) {
  return body.is_object() && body.contains(key) && body[key].is_number()
             ? static_cast<int>(body[key].get<double>())
             : fallback;
}

}  // namespace

// Reports the diamonds already paid here for salvages the server has not confirmed. With 30 queued
// and 20 in flight it gives 50, and sending a batch leaves the sum unchanged because the amount
// only moves from one counter to the other. Challenge mode reports 0.
void EquipmentController::Awake() {
  unconfirmedFill_ = FillSlot(&PlayerHooks::unconfirmedSalvageDiamonds, [this] {
    return ZVConst::IsInChallengeMode() ? 0 : paidSinceBatch_ + inFlight_.paid;
  });
}

// The fill's lambda captures this, so it has to be released before the controller goes away.
void EquipmentController::OnDestroy() {
  unconfirmedFill_.Reset();
  connections_.clear();
}

// The quiet interval is not waited out when the app leaves: what is queued goes now.
void EquipmentController::OnApplicationPause(bool paused) {
  if (paused && IsThereAnythingOnBatchQueue()) EquipmentBatchRequest();
}

void EquipmentController::OnApplicationQuit() {
  if (IsThereAnythingOnBatchQueue()) EquipmentBatchRequest();
}

// ---------------------------------------------------------------------------------------------
// Queueing

void EquipmentController::EquipEquipment(const std::vector<EquipmentInfo*>& items) {
  std::vector<EquipmentInfo*> open;
  for (EquipmentInfo* item : items) {
    if (item && !item->Equipped() && !item->Feeding) open.push_back(item);
  }
  // Leaving before the flag is set matters: only the timer started below clears it again.
  if (open.empty()) return;
  isProcessingEquipmentChange = true;
  for (EquipmentInfo* item : open) EquipEquipment(item);
  // A second call during the delay restarts it, so the flag stays up until the full delay has
  // passed since the last change.
  CancelInvoke(kFinishCall);
  Invoke(kFinishCall, ServerVarsModel::equipmentProcessingChangeDelay,
         [this] { FinishProcessingEquipmentChange(); });
}

void EquipmentController::EquipEquipment(EquipmentInfo* item) {
  EquipmentModel* model = Model();
  if (item == nullptr || model == nullptr) return;
  // The worn item must be read before model->Equip replaces it. Its id, or -1 for an empty slot,
  // is what BuildBatchActions later uses to tell the server which item comes off.
  const EquipmentInfo* worn = model->GetEquippedInfo(item->Category());
  const std::int64_t previous = worn ? worn->UniqueID : -1;
  if (previous == item->UniqueID) return;
  model->Equip(item);
  batchToEquip.push_back({item->Category(), item->UniqueID, previous});
  ++equippedCount;
  EquipmentBatchCall();
}

void EquipmentController::ToggleLockEquipment(EquipmentInfo* item) {
  EquipmentModel* model = Model();
  if (item == nullptr || model == nullptr) return;
  // Unlocking comes before the cap test, so it works even when the cap is reached.
  if (item->Locked) {
    item->Locked = false;
    model->UpdatedBackpack.Invoke(EquipmentAction::Lock, item);
    LockEquipmentRequest(item, false);
    return;
  }
  // With a cap of 1 and one item locked, a second lock stops here with a message; the item and the
  // queue stay as they were.
  if (model->GetNumOfLocked() >= ServerVarsModel::maxLockableSlots) {
    std::string text = LocalizationModel::GetLocalizedString("MAX_LOCKABLE_ERROR");
    const auto at = text.find("{0}");
    if (at != std::string::npos)
      text.replace(at, 3, std::to_string(ServerVarsModel::maxLockableSlots));
    Toast(text);
    return;
  }
  item->Locked = true;
  model->UpdatedBackpack.Invoke(EquipmentAction::Lock, item);
  LockEquipmentRequest(item, true);
}

// Expects to be called once per flip. Locking id 4 queues {4: true}; unlocking it before the batch
// goes erases that entry, since the server's state already matches. Once the lock has been sent
// the queue is empty again, so the unlock is queued as {4: false}.
void EquipmentController::LockEquipmentRequest(EquipmentInfo* item, bool isLocked) {
  if (item == nullptr) return;
  auto it = batchToLock.find(item->UniqueID);
  if (it != batchToLock.end()) {
    batchToLock.erase(it);
  } else {
    batchToLock[item->UniqueID] = isLocked;
  }
  EquipmentBatchCall();
}

void EquipmentController::FeedMultipleEquipment(const std::vector<EquipmentInfo*>& items) {
  std::vector<EquipmentInfo*> open;
  for (EquipmentInfo* item : items) {
    // Worn, locked and already feeding items are skipped silently; the rest of the selection is
    // still salvaged.
    if (item && !item->Equipped() && !item->Locked && !item->Feeding) open.push_back(item);
  }
  if (open.empty()) return;
  int pay = 0;
  // Ids and pay are gathered while the items are still in the backpack. The removal loop below
  // works from ids alone, because the item pointers may not be used after it.
  std::vector<std::int64_t> ids;
  for (EquipmentInfo* item : open) {
    batchToSalvage.push_back(item->UniqueID);
    ids.push_back(item->UniqueID);
    pay += item->GetDiamondsForFeeding();
  }
  if (PlayerWallet* wallet = Wallet()) {
    wallet->AddDiamondsWithAnimation(pay, ZVConst::IsInChallengeMode()
                                              ? DiamondTransactionType::ChallengeCurrency
                                              : DiamondTransactionType::Server);
  }
  // Grows together with batchToSalvage, so a nonzero amount means that a salvage is queued.
  paidSinceBatch_ += pay;
  salvagedCount += static_cast<int>(ids.size());
  if (!ZVConst::IsInChallengeMode()) EquipmentSoldDelegate.Invoke(static_cast<int>(ids.size()));
  for (std::int64_t id : ids) RemoveEquipmentFromBackpack(id);
  EquipmentBatchCall();
}

// Takes the item out before telling listeners, so they see the backpack without it. The local
// pointer keeps the item alive while they run.
void EquipmentController::RemoveEquipmentFromBackpack(std::int64_t uniqueID) {
  EquipmentModel* model = Model();
  if (model == nullptr) return;
  EquipmentModel::ItemPtr removed = model->TakeFromBackpack(uniqueID);
  model->UpdatedBackpack.Invoke(EquipmentAction::Feed, removed.get());
}

bool EquipmentController::IsThereAnythingOnBatchQueue() const {
  return !batchToSalvage.empty() || !batchToEquip.empty() || !batchToLock.empty();
}

// Each change restarts the wait. With an interval of 3 seconds, changes at 0 and 2 seconds send
// one batch at 5.
void EquipmentController::EquipmentBatchCall() {
  CancelInvoke(kBatchCall);
  Invoke(kBatchCall, ServerVarsModel::equipmentBatchingCallInterval,
         [this] { EquipmentBatchRequest(); });
}

// Folds the equips of a category into one step from the first item taken off to the last one put
// on. With 1 worn, equipping 2 and then 3 queues (new 2, previous 1) and (new 3, previous 2),
// which becomes "equip 3, unequip 1".
platform::Json EquipmentController::BuildBatchActions() const {
  platform::Json actions = platform::Json::array();
  std::vector<EquipmentCategory> order;
  std::map<EquipmentCategory, std::pair<std::int64_t, std::int64_t>> span;  // first, last
  for (const EquipmentEquipAction& a : batchToEquip) {
    auto it = span.find(a.Category);
    if (it == span.end()) {
      order.push_back(a.Category);
      span[a.Category] = {a.PreviousUniqueID, a.NewUniqueID};
    } else {
      it->second.second = a.NewUniqueID;
    }
  }
  // The separate order list keeps the categories in the order they were first changed; the map
  // alone would sort them.
  for (EquipmentCategory c : order) {
    const auto [first, last] = span[c];
    // Ending on the item that was worn at the start needs no action, as with 1 to 2 and back to 1.
    if (last == first) continue;
    platform::Json args = {{"slot_to_equip", last}};
    if (first != -1) args["slot_to_un_equip"] = first;
    actions.push_back({{"equip", std::move(args)}});
  }
  for (const auto& [id, locked] : batchToLock) {
    actions.push_back({{"lock", {{"slot", id}, {"value", locked}}}});
  }
  // Salvages follow the changes that free an item: if 2 replaced 1 and 1 was then salvaged, the
  // list takes 1 off before salvaging it. The same holds for an unlock followed by a salvage.
  for (std::int64_t id : batchToSalvage) actions.push_back({{"salvage", {{"slot", id}}}});
  return actions;
}

void EquipmentController::EquipmentBatchRequest() {
  // The timer is cancelled even when the request then waits for a batch in flight.
  // BatchRequestCallback starts a new one after a confirmed or unheard batch.
  CancelInvoke(kBatchCall);
  // One batch at a time: what is queued meanwhile goes after its reply.
  if (batchInFlight_ || !IsThereAnythingOnBatchQueue()) return;
  platform::Json actions = BuildBatchActions();
  // The raw queues are kept, not the folded actions, so that an unheard batch can be folded again
  // with later changes.
  inFlight_ = {batchToSalvage, batchToEquip, batchToLock, paidSinceBatch_};
  batchToSalvage.clear();
  batchToEquip.clear();
  batchToLock.clear();
  paidSinceBatch_ = 0;
  // Happens when the equips cancel out. No pay is lost by dropping the copy, since a queued
  // salvage would have produced an action.
  if (actions.empty()) {
    inFlight_ = {};
    return;
  }
  batchInFlight_ = true;
  ServerAPI::EquipmentBatchActions(
      actions, [this](const ServerResponse& reply) { BatchRequestCallback(reply); }, this);
}

void EquipmentController::BatchRequestCallback(const ServerResponse& reply) {
  batchInFlight_ = false;
  EquipmentModel* model = Model();
  if (!reply.IsSuccess) {
    // The error code "Unknown" is handled like a failed connection, so the batch is kept for
    // another try.
    const bool unreachable = reply.CouldNotConnectToServer() || reply.ErrorCode == "Unknown";
    Toast("<sprite name=equipment> " +
          (unreachable ? LocalizationModel::GetLocalizedString("INTERNET_REQUIRED")
                       : LocalizationModel::GetLocalizedStringFormat("ERROR_GENERIC_CODE",
                                                                     reply.ErrorCode)));
    if (unreachable) {
      // Not heard: the changes go again, ahead of what was queued since.
      batchToSalvage.insert(batchToSalvage.begin(), inFlight_.salvage.begin(),
                            inFlight_.salvage.end());
      // Going in front keeps the fold's starting item right: an unheard (new 2, previous 1) before
      // a queued (new 3, previous 2) still gives 1 to 3.
      batchToEquip.insert(batchToEquip.begin(), inFlight_.equip.begin(), inFlight_.equip.end());
      for (const auto& [id, locked] : inFlight_.lock) {
        // A toggle made while the batch was out is newer and wins over the one that was sent.
        if (!batchToLock.count(id)) batchToLock[id] = locked;
      }
      paidSinceBatch_ += inFlight_.paid;
      inFlight_ = {};
      EquipmentBatchCall();
      return;
    }
    // Refused: the server's list and diamonds are the truth again.
    inFlight_ = {};
    if (model) model->SyncEquipmentList();
    PrestigeHooks::Get().syncPlayer();
    return;
  }
  // Cleared before the diamond sync below, so the unconfirmed amount no longer includes salvages
  // this reply has settled.
  inFlight_ = {};
  if (model == nullptr) return;
  const platform::Json& body = reply.data;
  if (body.is_object() && body.contains("equipments") && body["equipments"].is_array()) {
    for (const platform::Json& entry : body["equipments"]) {
      // The parsed item only supplies the unique id; the backpack's own item is the one put on.
      // Calling the model directly keeps the server's answer from being queued as a new change.
      EquipmentModel::ItemPtr parsed = model->ParseEquipmentInfo(entry, false, false);
      if (!parsed || !entry.value("is_equipped", false)) continue;
      if (EquipmentInfo* mine = model->GetBackpackInfoFromUniqueID(parsed->UniqueID))
        model->Equip(mine);
    }
  }
  if (body.contains("diamonds_received") && !ZVConst::IsInChallengeMode()) {
    if (PlayerWallet* wallet = Wallet()) wallet->SyncDiamondsToServer(&body, false, false);
  }
  model->SyncEquipmentLook(body);
  if (IsThereAnythingOnBatchQueue()) EquipmentBatchCall();
}

// ---------------------------------------------------------------------------------------------
// Collect

void EquipmentController::CollectEquipment() {
  // Queued changes are sent ahead of the collect. The collect then follows half a second later by
  // timer, not on the batch's reply.
  if (IsThereAnythingOnBatchQueue()) {
    EquipmentBatchRequest();
    Invoke(kCollectCall, 0.5f, [this] { CollectRequest(); });
    return;
  }
  CollectRequest();
}

void EquipmentController::CollectRequest() {
  EquipmentModel* model = Model();
  if (model == nullptr || collectInFlight) return;
  // Counted now and carried into the callback, because the model's number may have changed when
  // the reply comes.
  const int count = model->GetUncollectedEquipments();
  collectInFlight = true;
  const StageLogicController* stage = StageLogicController::instance();
  ServerAPI::EquipmentReward(
      stage ? stage->currentStage : 1,
      [this, count](const ServerResponse& reply) { CollectEquipmentCallback(reply, count); }, this);
}

void EquipmentController::CollectEquipmentCallback(const ServerResponse& reply,
                                                   int collectedEquipmentCount) {
  // Cleared on success and failure alike, so a failed collect can be tried again.
  collectInFlight = false;
  EquipmentModel* model = Model();
  if (!reply.IsSuccess || model == nullptr) {
    Toast("<sprite name=equipment> " +
          LocalizationModel::GetLocalizedString("NEED_INTERNET_TO_COLLECT_EQUIPMENT"));
    PrestigeHooks::Get().syncPlayer();
    CollectFinishedDelegate.Invoke(false);
    return;
  }
  const platform::Json& body = reply.data;
  int deleted = 0;
  if (body.contains("slots_deleted") && body["slots_deleted"].is_array()) {
    for (const platform::Json& id : body["slots_deleted"]) {
      if (!id.is_number()) continue;
      // The server's deletions are applied before the rewards are added: 4 items with 1 deleted
      // and 2 rewarded end at 5.
      RemoveEquipmentFromBackpack(id.get<std::int64_t>());
      ++deleted;
    }
  }
  const bool didCollect = body.value("did_collect", false);
  if (!didCollect) {
    Toast("<sprite name=equipment> " +
          LocalizationModel::GetLocalizedString("ALREADY_COLLECTED_EQUIP_WARNING"));
  }
  CollectFinishedDelegate.Invoke(true);
  // The count taken before the request, whatever the server found; its own total follows.
  EquipmentCollectedDelegate.Invoke(collectedEquipmentCount);
  // A provisional total, replaced further down when the reply carries the server's own figure.
  if (didCollect) model->totalCollected += collectedEquipmentCount;
  if (body.contains("reward")) ProcessEquipmentRewardList(reply, body["reward"]);
  if (body.contains("equipment_drop_stage_list") && body["equipment_drop_stage_list"].is_array()) {
    std::vector<int> stages;
    for (const platform::Json& s : body["equipment_drop_stage_list"]) {
      if (s.is_number()) stages.push_back(static_cast<int>(s.get<double>()));
    }
    std::sort(stages.begin(), stages.end());
    model->SetNewEquipmentDropStages(stages);
  }
  if (body.contains("equipments_left_to_farm")) {
    model->ServerDailyEquipmentLeftToFarm =
        IntOf(body, "equipments_left_to_farm", model->ServerDailyEquipmentLeftToFarm);
    EquipmentLeftToFarmDelegate.Invoke(model->ServerDailyEquipmentLeftToFarm);
  }
  if (body.contains("num_farmed_uncollected_equipment")) {
    model->SetNumFarmedUncollectedEquipment(IntOf(body, "num_farmed_uncollected_equipment",
                                                  model->ServerNumFarmedUncollectedEquipment));
  }
  if (body.contains("total_equipment_collected")) {
    model->totalCollected = IntOf(body, "total_equipment_collected", model->totalCollected);
  }
  if (EnforcingInfodocsController* docs = EnforcingInfodocsController::instance()) {
    docs->UpdateMinimumInfodocsDate(body);
  }
  (void)deleted;
}

void EquipmentController::ProcessEquipmentRewardList(const ServerResponse& reply,
                                                     const platform::Json& rewardList) {
  EquipmentModel* model = Model();
  if (model == nullptr) return;
  const platform::Json& body = reply.data;
  const bool challenge = ZVConst::IsInChallengeMode();
  const int pay = IntOf(body, challenge ? "currency_added" : "diamonds_received", 0);
  // An empty list still goes on when there is pay, so the diamonds are shown and granted.
  if (!rewardList.is_array() || (rewardList.empty() && pay < 1)) return;
  // The highest stage never goes down, even if the reply names a lower one or none.
  model->lastMaxStage = std::max(model->lastMaxStage, IntOf(body, "last_collected", 0));
  RewardAnimationInfoList records;
  for (const platform::Json& entry : rewardList) {
    EquipmentModel::ItemPtr item = model->ParseEquipmentInfo(entry, true);
    if (!item) continue;
    // The display data is copied out first, because the item is moved into the model two lines
    // below.
    EquipmentRewardItem shown{std::string(EnumName(item->ID)), item->Rarity(), item->LimitedTime(),
                              EquipmentModel::GetDisplayLevelString(item->Level)};
    model->AddRewardedItem(std::move(item), "Equipment");
    records.push_back(std::make_shared<EquipmentRewardAnimationInfo>(shown, nullptr));
  }
  if (pay > 0) {
    records.push_back(std::make_shared<DiamondRewardAnimationInfo>(
        pay, LocalizationModel::GetLocalizedString("SALVAGE_EQUIPMENT_DIAMONDS"), nullptr));
  }
  int deleted = 0;
  if (body.contains("slots_deleted") && body["slots_deleted"].is_array()) {
    deleted = static_cast<int>(body["slots_deleted"].size());
  }
  const int salvaged = IntOf(body, "number_equipments_salvaged", 0);
  // What the server salvaged counts as sold, and as collected once more on top of the count
  // the collect itself reported.
  if (salvaged > 0) {
    EquipmentSoldDelegate.Invoke(salvaged);
    EquipmentCollectedDelegate.Invoke(salvaged);
  }
  if (body.contains("total_equipment_collected")) {
    TotalEquipmentCollectedDelegate.Invoke(IntOf(body, "total_equipment_collected", 0));
  }
  // Deleted backpack items are taken off the salvaged count: 3 salvaged with 1 deleted reports 2.
  // The floor of 0 covers a reply that lists more deletions than salvages.
  EquipmentAutoSalvagedDelegate.Invoke(std::max(0, salvaged - deleted));
  // The animation's callback can run after this reply is gone, so it holds its own copy of the
  // body, and a handle that tells it whether the controller still exists.
  platform::Handle<EquipmentController> self(this);
  const platform::Json replyBody = body;
  RewardHooks::Get().queueMultiRewardAnimation(
      std::move(records), "", [self, pay, challenge, replyBody] {
        if (pay < 1 || !self.Get()) return;
        PlayerWallet* wallet = Wallet();
        if (wallet == nullptr) return;
        // Challenge currency is added by amount, while the main game takes its diamonds from the
        // saved reply.
        if (challenge) {
          wallet->AddDiamondsWithAnimation(pay, DiamondTransactionType::ChallengeCurrency);
        } else {
          wallet->SyncDiamondsToServer(&replyBody, true, false);
        }
      });
}
