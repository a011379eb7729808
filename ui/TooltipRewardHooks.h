#pragma once
// What tooltips need of the reward, equipment and clan subsystems, which sit above the
// interface: a clan sticker's image name, an equipment item's coloured name, and the filling of
// a reward row made from its template. Each owner fills its slot; without it a tooltip falls
// back to the reward kind's own texts and rows stay as their template built them.
#include <functional>
#include <optional>
#include <string>

#include "foundation/HookSlots.h"

namespace platform {
class GameObject;
}

struct TooltipRewardHooks : HookSlots<TooltipRewardHooks> {
  // The sticker's imageName for a sticker id given as text; none without a sticker record.
  SKYREND_SLOT(clan, stickerImageName,
               std::function<std::optional<std::string>(const std::string& stickerId)>) =
      [](const std::string&) { return std::nullopt; };
  // The item's localised name coloured by its rarity, for an equipment id given as text; none
  // when the text names no item or the item has no definition.
  SKYREND_SLOT(equipment, equipmentName,
               std::function<std::optional<std::string>(const std::string& equipmentId)>) =
      [](const std::string&) { return std::nullopt; };
  // Initialises a reward row with the entry's kind, value and item id (outline on, regular
  // icons, fixed relics off, no holiday-currency source).
  SKYREND_SLOT(rewards, initRewardRow,
               std::function<void(platform::GameObject* row, int rewardKind,
                                  const std::string& value, const std::string& itemId)>) =
      [](platform::GameObject*, int, const std::string&, const std::string&) {};
};
