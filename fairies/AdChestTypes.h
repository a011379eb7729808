#pragma once
// The shop's ad chest types. Member names are the document's "ChestType", the claim's
// "chest_type" and the texts' "SHOP_AD_CHEST_" suffix.
#include <string>
#include <vector>

#include "foundation/EnumNames.h"
#include "ui/AdsPlacement.h"

// clang-format off
#define VIDEO_AD_CHEST_TYPE_MEMBERS(X) \
  X(None, -1) X(AdChest, 0) X(AdChestDiamonds, 1) X(AdChestPets, 2) X(AdChestFree, 3)
ZV_ENUM(VideoAdChestType, VIDEO_AD_CHEST_TYPE_MEMBERS)
// clang-format on

// The video chests, in the order the requests list them; the free chest is not among them.
inline std::vector<std::string> AdChestTypeNames() {
  return {"AdChest", "AdChestPets", "AdChestDiamonds"};
}

// The placement whose video opens the chest; the free chest needs none.
constexpr AdsPlacement AdChestPlacement(VideoAdChestType type) {
  switch (type) {
    case VideoAdChestType::AdChest: return AdsPlacement::AdChest;
    case VideoAdChestType::AdChestDiamonds: return AdsPlacement::DiamondChest;
    case VideoAdChestType::AdChestPets: return AdsPlacement::PetChest;
    default: return AdsPlacement::None;
  }
}
