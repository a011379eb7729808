#pragma once
// The fairy's offer panel sits above the fairy model: the controller opens it through this slot.
// The default stands for "no panel": the controller then shows the video itself.
#include <functional>
#include <memory>
#include <optional>

#include "fairies/FairyEquipmentOffer.h"
#include "fairies/FairyReward.h"
#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "player/SkillIds.h"

class FairyShowDataWarehouseEvent;
namespace platform {
class GameObject;
}  // namespace platform

struct FairyOffer {
  FairyReward reward = FairyReward::None;
  ZVDouble gold{};
  // Collect (after the video, or at once when the placement may be skipped), decline, and the
  // offer turning collectible.
  std::function<void()> yes, no, madeCollectible;
  // An equipment fairy's item, shown on the panel's equipment card.
  std::optional<EquipmentFairyData> equipment;
  // The offer's telemetry record, none when there is no data warehouse: the panel counts its
  // video time-outs and the use of its close button on it.
  std::shared_ptr<FairyShowDataWarehouseEvent> record;
};

struct FairyScreenHooks : HookSlots<FairyScreenHooks> {
  // Opens the offer panel; false when none opened.
  SKYREND_SLOT(fairies, openOfferPanel, std::function<bool(FairyOffer)>) = [](FairyOffer) {
    return false;
  };
  // Announces a paid fairy reward in a bar; `skill` is the skill cast for it, or None.
  SKYREND_SLOT(fairies, showRewardBar, std::function<void(FairyReward, ZVDouble, ActiveSkillID)>) =
      [](FairyReward, ZVDouble, ActiveSkillID) {};
  // The holiday event's currency sticker showing `amount` under `holder`, made only while the
  // event runs and pays its currency; null when none was made.
  SKYREND_SLOT(events, createHolidaySticker,
               std::function<platform::GameObject*(platform::GameObject* holder, int amount)>) =
      [](platform::GameObject*, int) -> platform::GameObject* { return nullptr; };
};
