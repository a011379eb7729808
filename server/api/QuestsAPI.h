#pragma once
// The server API's builders for quests and their shop.
#include <string>

#include "server/ServerAPI.h"

namespace ServerAPI {

void QuestsSync(Callback callback, Sender sender);
void QuestsCollect(const std::string& questId, Callback callback, Sender sender);
void QuestsGetShop(Callback callback, Sender sender);
void QuestsShopPurchase(int dealId, int buyCount, Callback callback, Sender sender);

}  // namespace ServerAPI
