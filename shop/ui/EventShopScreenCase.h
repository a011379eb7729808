#pragma once
// For screen cases of the event bundle shops (the holiday event's and the minigames'): the list
// the server sends a shop, made from the shipped bundle document.
#include <string>
#include <vector>

#include "platform/net/Json.h"
#include "shop/EventShopModel.h"

namespace EventShopScreenCase {

// The shop's reply to its list request: each named bundle as the server lists it, the free ones
// unclaimed and the others with `bought` buys each, all ending at `expireAt` (an ISO date).
platform::Json ShopList(const EventShopModel::Key& shop, const std::vector<std::string>& bundleIds,
                        const std::string& expireAt, int bought = 0);

}  // namespace EventShopScreenCase
