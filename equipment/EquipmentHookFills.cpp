// What the folders below ask of the equipment: the worn items and their events for the sword
// master and the statistics, the drop boss and the drops for the battle, the new-item badge,
// the completed sets, the hat's share of a hero's damage, item names and the drop times. Also
// the owners of the equipment rewards.
#include "battle/hud/BattleHudHooks.h"
#include "battle/specials/SpecialGorakHooks.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "equipment/EquipmentController.h"
#include "equipment/EquipmentDropScript.h"
#include "equipment/EquipmentModel.h"
#include "foundation/PlayerProfileSources.h"
#include "heroes/HelperHooks.h"
#include "platform/core/Log.h"
#include "player/screens/PlayerScreensHooks.h"
#include "rewards/RewardHooks.h"
#include "server/ServerGameState.h"
#include "ui/MenuBarHooks.h"
#include "ui/TooltipRewardHooks.h"

namespace {

// Null while there is no model, so each caller below tests the result and falls back to an empty
// answer. Asking anew on every call also means that no slot holds on to a pointer from an earlier
// model.
EquipmentModel* Model() {
  return EquipmentModel::instance();
}

// The parameter is not const because PrimaryBonus() may build the item's bonus and resets its
// multiplier on the way. Look() gives the transmorphed look where one is on, so the first two
// fields need not describe the same kind of item as its ID.
EquippedItem AsEquipped(EquipmentInfo& info) {
  return {info.Category(), info.Look(), info.PrimaryBonus().Type};
}

// Fills two slots below, one for the player screens and one for the stage logic, so both see the
// same answer: no value when nothing is worn as a slash.
std::optional<BonusType> SlashPrimary() {
  EquipmentModel* model = Model();
  EquipmentInfo* slash = model ? model->GetEquippedInfo(EquipmentCategory::Slash) : nullptr;
  if (slash == nullptr) return std::nullopt;
  return slash->PrimaryBonus().Type;
}

// An equipment reward: the item of its "data" enters the backpack as new.
RewardGrantResult GrantEquipment(const RewardGrant& grant) {
  // Both early returns hand this back without a record, so a reward that could not be turned into
  // an item adds nothing to show.
  RewardGrantResult result;
  EquipmentModel* model = Model();
  if (model == nullptr || grant.data == nullptr) {
    platform::LogError("EquipmentModel", "An equipment reward was not granted");
    return result;
  }
  EquipmentModel::ItemPtr item = model->ParseEquipmentInfo(*grant.data, true);
  if (!item) return result;
  // Copied out before the item is moved into the model on the next statement; after that move
  // `item` is null and must not be read.
  EquipmentRewardItem shown{std::string(EnumName(item->ID)), item->Rarity(), item->LimitedTime(),
                            EquipmentModel::GetDisplayLevelString(item->Level)};
  model->AddRewardedItem(std::move(item), grant.sourceItemType);
  result.records.push_back(std::make_shared<EquipmentRewardAnimationInfo>(shown, nullptr));
  return result;
}

// The server salvaged an item: its unique id leaves the backpack (-1: none).
RewardGrantResult GrantEquipmentSalvage(const RewardGrant& grant) {
  EquipmentController* controller = EquipmentController::instance();
  // Without a controller, or with data that is not a number, the reward passes without any change
  // to the backpack.
  if (controller && grant.data && grant.data->is_number()) {
    const auto id = grant.data->get<std::int64_t>();
    if (id != -1) controller->RemoveEquipmentFromBackpack(id);
  }
  return {};
}

// Carries a number and no ids, so nothing leaves the backpack here. The same amount goes out
// twice: three items salvaged on arrival are announced as three salvaged and also as three
// collected.
RewardGrantResult GrantNumEquipmentSalvage(const RewardGrant& grant) {
  if (EquipmentController* controller = EquipmentController::instance()) {
    controller->BroadcastEquipmentAutoSalvaged(grant.amount);
    controller->BroadcastEquipmentCollected(grant.amount);
  }
  return {};
}

}  // namespace

SKYREND_REWARD_OWNER(Equipment, equipment, &GrantEquipment);
SKYREND_REWARD_OWNER(EquipmentSalvage, equipment, &GrantEquipmentSalvage);
SKYREND_REWARD_OWNER(NumEquipmentSalvage, equipment, &GrantNumEquipmentSalvage);

// Every fill is kept in hookFills_, and none of the functions put in captures this model; they
// look it up when called. A connect slot asked while there is no model drops the handler and
// returns an empty connection, so that subscriber has to connect again once a model exists.
void EquipmentModel::FillHooks() {
  using PCH = PlayerControllerHooks;
  hookFills_.push_back(
      FillSlot(&PCH::equippedItem, [](EquipmentCategory c) -> std::optional<EquippedItem> {
        EquipmentModel* model = Model();
        EquipmentInfo* info = model ? model->GetEquippedInfo(c) : nullptr;
        if (info == nullptr) return std::nullopt;
        return AsEquipped(*info);
      }));
  hookFills_.push_back(
      FillSlot(&PCH::connectUpdatedBackpack,
               [](std::function<void(EquipmentAction, const EquippedItem*)> handler) {
                 EquipmentModel* model = Model();
                 if (!model) return platform::Connection();
                 return model->UpdatedBackpack.Connect(
                     [handler = std::move(handler)](EquipmentAction action, EquipmentInfo* info) {
                       // Some handlers need only the action, so a change without an item is passed
                       // on as null, and subscribers must test for it.
                       if (info == nullptr) return handler(action, nullptr);
                       // The handler gets the address of this local, which is gone once the call
                       // returns; it has to copy whatever it wants to keep.
                       const EquippedItem item = AsEquipped(*info);
                       handler(action, &item);
                     });
               }));
  hookFills_.push_back(FillSlot(
      &PCH::connectUpdatedLook, [](std::function<void(EquipmentCategory, EquipmentID)> handler) {
        EquipmentModel* model = Model();
        return model ? model->UpdatedLook.Connect(std::move(handler)) : platform::Connection();
      }));
  // One adapter for two slots whose listeners take no arguments: it drops the id and the item, so
  // a listener knows only that some bonus was refreshed and has to read the values again.
  auto bonusRefreshed = [](std::function<void()> handler) {
    EquipmentModel* model = Model();
    if (!model) return platform::Connection();
    return model->EquipmentBonusRefreshedDelegate.Connect(
        [handler = std::move(handler)](std::int64_t, EquipmentInfo*) { handler(); });
  };
  hookFills_.push_back(FillSlot(&PCH::connectEquipmentBonusRefreshed, bonusRefreshed));
  hookFills_.push_back(
      FillSlot(&PlayerScreensHooks::connectEquipmentBonusRefreshed, bonusRefreshed));
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::slashPrimaryBonus, SlashPrimary));
  hookFills_.push_back(FillSlot(&StageLogicHooks::equippedSlashBonus, SlashPrimary));
  hookFills_.push_back(FillSlot(&StageLogicHooks::tryDropItems, [](bool doAnimation) {
    EquipmentModel* model = Model();
    // The count is tested first so that a call with nothing left to collect makes no chest.
    if (model && model->GetUncollectedEquipments() > 0) {
      EquipmentDropScript::DropEquipment(doAnimation);
    }
  }));
  hookFills_.push_back(FillSlot(&BattleHudHooks::isEquipmentDropBoss, [] {
    EquipmentModel* model = Model();
    return model && model->IsEquipmentDropBoss();
  }));
  // The action is dropped along with the item, so the menu bar is told of every backpack update,
  // whatever its kind.
  auto backpackChanged = [](std::function<void()> handler) {
    EquipmentModel* model = Model();
    if (!model) return platform::Connection();
    return model->UpdatedBackpack.Connect(
        [handler = std::move(handler)](EquipmentAction, EquipmentInfo*) { handler(); });
  };
  hookFills_.push_back(FillSlot(&MenuBarHooks::connectBackpackChanged, backpackChanged));
  hookFills_.push_back(
      FillSlot(&MenuBarHooks::connectEquipmentNewIconChanged, [](std::function<void()> handler) {
        EquipmentModel* model = Model();
        if (!model) return platform::Connection();
        return model->UpdateNewIcons.Connect(
            [handler = std::move(handler)](EquipmentCategory) { handler(); });
      }));
  hookFills_.push_back(FillSlot(&MenuBarHooks::newBackpackItemCount, [] {
    EquipmentModel* model = Model();
    return model ? model->NumOfNewEquipment() : 0;
  }));
  hookFills_.push_back(
      FillSlot(&SpecialGorakHooks::connectEquipmentSetComplete, [](std::function<void()> handler) {
        EquipmentModel* model = Model();
        if (!model) return platform::Connection();
        return model->EquipmentSetCompleteDelegate.Connect(
            [handler = std::move(handler)](EquipmentSet) { handler(); });
      }));
  // Multiplies together those of the hat's bonuses that apply to this hero. A matching primary of
  // 1.5 and one matching secondary of 1.2 give 1.8; a bonus of another type changes nothing, and
  // no hat gives 1.
  hookFills_.push_back(FillSlot(&HelperHooks::hatDamageFactor, [](int classType, int spatialType) {
    EquipmentModel* model = Model();
    EquipmentInfo* hat = model ? model->GetEquippedInfo(EquipmentCategory::Hat) : nullptr;
    ZVDouble factor(1);
    if (hat == nullptr) return factor;
    // Both hero types arrive as the integer values of BonusType. A bonus that equals both still
    // counts once, and None is ruled out so that an empty bonus cannot match a hero type with the
    // same number.
    auto counts = [&](BonusType type) {
      const int t = static_cast<int>(type);
      return type != BonusType::None && (t == classType || t == spatialType);
    };
    // This read brings the primary's multiplier up to date. The secondaries are used with the
    // multiplier they were last given, so they depend on UpdateSecondaryBonusExtra having run.
    const EquipmentBonus& primary = hat->PrimaryBonus();
    if (counts(primary.Type)) factor = factor * primary.Bonus();
    for (const EquipmentBonus& bonus : hat->SecondaryBonuses()) {
      if (counts(bonus.Type)) factor = factor * bonus.Bonus();
    }
    return factor;
  }));
  hookFills_.push_back(FillSlot(
      &TooltipRewardHooks::equipmentName,
      [](const std::string& text) -> std::optional<std::string> {
        EquipmentModel* model = Model();
        if (model == nullptr) return std::nullopt;
        const EquipmentID id = ParseEnum<EquipmentID>(text, false, false, EquipmentID::None);
        // Refuses an id without an enum name as well as one the catalogue lacks, so the title is
        // asked for only when a definition exists.
        if (EnumName(id).empty() || model->GetEquipmentInfo(id, false) == nullptr)
          return std::nullopt;
        return model->GetEquipmentTitleString(id, true);
      }));
  // The profile record shows the worn looks by slot.
  hookFills_.push_back(FillSlot(&PlayerProfileSources::equipment, [] {
    platform::Json looks = platform::Json::object();
    EquipmentModel* model = Model();
    if (model == nullptr) return looks;
    // A slot with nothing worn gets no key at all, and without a model the record is an empty
    // object, not null. The value is the look on show, which under transmorph differs from the
    // item's own id.
    for (EquipmentCategory c : EquipmentModel::Categories) {
      if (EquipmentInfo* worn = model->GetEquippedInfo(c)) {
        looks[std::string(EnumName(c))] = std::string(EnumName(worn->Look()));
      }
    }
    return looks;
  }));
  // Returned by value: the caller gets its own copy, and changing it does not reach the model.
  hookFills_.push_back(FillSlot(&ServerGameState::equipmentDropTimestamps, [] {
    EquipmentModel* model = Model();
    return model ? model->EquipmentDropTimestamps : std::vector<DateTime>();
  }));
}
