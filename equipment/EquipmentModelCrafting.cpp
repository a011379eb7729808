// Crafting: a set's next price by the looks held, the gate of stage, shards and (for a unique
// set) crafting power, and the craft request whose reply either grants the piece or names the
// reason it was refused. Shards change only through the server's counters in the reply.
#include <map>

#include "battle/stage/StageLogicController.h"
#include "equipment/EquipmentHooks.h"
#include "equipment/EquipmentModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/Log.h"
#include "platform/ui/RichText.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeHooks.h"
#include "rewards/RewardModel.h"
#include "server/EnforcingInfodocsController.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/EquipmentAPI.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

constexpr const char* kLog = "EquipmentModel";

// With no player this gives 0, as the shard count below does, so any positive stage or price
// requirement fails.
int MaxStageReached() {
  const PlayerModel* player = PlayerModel::instance();
  return player ? player->GetMaxStageReached() : 0;
}

int Shards() {
  const PlayerModel* player = PlayerModel::instance();
  return player ? player->currencies().shards() : 0;
}

void Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}

// The refusals the server names, each with its own explanation.
const std::map<std::string, std::string>& KnownRefusals() {
  // The keys are matched against the reply's error_type, and the values are the alert's text. A
  // reason without an entry here ends up in the generic error panel.
  static const std::map<std::string, std::string> known = {
      {"SHARD_MISMATCH", "SHARD_MISMATCH_DESC"},
      {"INVALID_SET", "INVALID_SET_DESC"},
      {"INSUFFICIENT_SHARDS", "INSUFFICIENT_SHARDS_DESC"},
      {"STAGE_REQUIREMENT_NOT_MET", "STAGE_REQUIREMENT_NOT_MET_DESC"},
      {"LOW_CRAFTING_LEVEL_FOR_UNIQUE", "LOW_CRAFTING_LEVEL_FOR_UNIQUE_DESC"},
  };
  return known;
}

}  // namespace

// The number of pieces held picks the price: with costs 10, 20, 30 the first piece costs 10 and
// the third 30. A complete set goes back to the first price, 10. The result -1 means there is no
// price, and callers must test for it before comparing.
int EquipmentSetInfo::GetCurrentCraftCost() const {
  const EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr) return -1;
  // This has to come before the lookup by count, since a complete set's count can lie past the
  // last price.
  if (model->IsSetComplete(setID)) return craftCosts.empty() ? -1 : craftCosts.front();
  const int owned = model->GetEquipmentsCollectedForSet(setID);
  return owned >= 0 && owned < static_cast<int>(craftCosts.size())
             ? craftCosts[static_cast<size_t>(owned)]
             : -1;
}

bool EquipmentSetInfo::CanCraft() const {
  const bool challenge = ZVConst::IsInChallengeMode();
  const bool stageMet = challenge || MaxStageReached() >= stageReq;
  const int cost = GetCurrentCraftCost();
  // The test for a negative cost is needed: a missing price of -1 would otherwise pass as
  // affordable even with 0 shards.
  const bool shardsMet = cost >= 0 && Shards() >= cost;
  if (!stageMet || !shardsMet) return false;
  if (setType != EquipmentSetType::Unique) return true;
  // Only unique sets get this far. Challenge mode has its own power threshold and, besides waiving
  // the stage requirement above, also skips the look check below.
  const int needed = challenge ? ServerVarsModel::craftingPowerForUniqueCraftingInCT
                               : ServerVarsModel::craftingPowerForUniqueCrafting;
  if (CraftingPower() < needed) return false;
  if (challenge) return true;
  const EquipmentModel* model = EquipmentModel::instance();
  const auto* pieces = model ? model->GetEquipmentsFromSet(setID) : nullptr;
  // Outside challenge mode the look of the set's first listed piece must already be owned. A
  // missing or empty piece list refuses the craft.
  return pieces != nullptr && !pieces->empty() && model->OwnedLookID(pieces->front()->EquipmentId);
}

bool EquipmentModel::IsEquipmentSetCraftingFeatureUnlocked() const {
  return MaxStageReached() >= ServerVarsModel::unlockStageCraftingPower;
}

void EquipmentModel::CraftEquipment(EquipmentSet setID, EquipmentID equipmentID) {
  const EquipmentSetInfo* info = GetEquipmentSetInfo(setID);
  if (info == nullptr) {
    platform::LogError(kLog, "Equipment Set " + std::string(EnumName(setID)) + "does not exist");
    return;
  }
  // An unmet requirement ends the call without a message, so a screen that wants to explain it
  // must ask CanCraft itself.
  if (!info->CanCraft()) return;
  // The price is fixed before the request. The same number is sent to the server and later logged
  // as spent, because after the grant the set's current price may already be that of the next
  // piece.
  const int cost = info->GetCurrentCraftCost();
  const StageLogicController* stage = StageLogicController::instance();
  const int currentStage = stage ? stage->currentStage : 1;
  // Completeness must be read before the request, since the reply grants the piece and afterwards
  // it could no longer be told whether this craft finished the set.
  const bool hadSet = IsSetComplete(setID);
  // The blocker stays up until the reply arrives, and its number is captured so the callback
  // removes exactly this one.
  const int block = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<EquipmentModel> self(this);
  ServerAPI::EquipmentCraft(
      std::string(EnumName(setID)), std::string(EnumName(equipmentID)), cost, currentStage,
      [self, setID, equipmentID, cost, hadSet, block](const ServerResponse& reply) {
        // Removed before the handle is checked, so the screen is released even if the model has
        // gone in the meantime.
        ScreenBlocker::Remove(block);
        if (EquipmentModel* model = self.Get()) {
          model->CraftReply(reply, setID, equipmentID, cost, hadSet);
        }
      },
      this);
}

// Failure comes in two layers. A failed request shows an error and returns with nothing synced,
// while a successful reply can still carry a refusal in error_type, and that path goes on to the
// syncing at the end.
void EquipmentModel::CraftReply(const ServerResponse& reply, EquipmentSet setID,
                                EquipmentID equipmentID, int cost, bool hadSet) {
  if (!reply.IsSuccess) {
    if (reply.ErrorMessage.empty()) {
      if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel(reply.ErrorCode);
    } else {
      // Server text shows as written: no tag of it takes effect in the label.
      Alert("ERROR", platform::RichText::Escape(reply.ErrorCode + "\n" + reply.ErrorMessage));
    }
    return;
  }
  // A reply without the field reads as "null", the value that stands for a granted craft below.
  const std::string errorType = reply.GetString("error_type", "null");
  auto known = KnownRefusals().find(errorType);
  if (known != KnownRefusals().end()) {
    Alert("OOPS", known->second);
  } else if (errorType != "null") {
    // A reason this client does not know still tells the player the craft did not happen.
    platform::LogError(kLog, "Craft refused for an unknown reason");
    if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel(errorType);
  } else {
    // Rewards go first because the completeness check that follows has to see the new piece.
    RewardModel::ProcessRewards(reply, "Crafting", "", "", "rewards", true, {});
    // The full set bonus is added only when this craft completes the set. A further craft from a
    // set already complete has hadSet true and adds nothing.
    if (!hadSet && IsSetComplete(setID)) {
      AddFullSetBonuses(setID);
      if (setID == EquipmentSet::FirstMate) PrestigeHooks::Get().syncPlayer();
    }
    ++craftedCount;
    EquipmentCraftedDelegate.Invoke(setID, equipmentID);
    EquipmentHooks::Get().logResourceSink("Shards", cost, "Crafting",
                                          std::string(EnumName(setID)));
  }
  // This runs for refusals too, so after a SHARD_MISMATCH the client takes over the server's count
  // and the next attempt starts from it.
  if (PlayerModel* player = PlayerModel::instance()) player->currencies().SyncShards(reply);
  if (EnforcingInfodocsController* docs = EnforcingInfodocsController::instance()) {
    docs->UpdateMinimumInfodocsDate(reply.GetData());
  }
}
