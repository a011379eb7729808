#pragma once
// The server API's builders for the heroes' weapons and the clan scrolls.
#include "server/ServerAPI.h"

namespace ServerAPI {

void HelperWeaponList(Callback callback, Sender sender);
void ClanScrollList(Callback callback, Sender sender);

}  // namespace ServerAPI
