#pragma once
// Entries of the player's save dictionary and of its server dictionaries whose owners sit above
// the player. Their keys lie among the player's own, so the player lays them out where the file
// has always had them and asks each owner for its entries; the owner fills its slots while it
// lives. Without the owner its entries are neither written nor read.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/net/JsonFwd.h"

struct PlayerSaveSections : HookSlots<PlayerSaveSections> {
  // The gold and the heroes' damage that the prestiges so far took away: "dpsLostToPrestige"
  // and "goldLostToPrestige", the same in the file and towards the server. Reading the file
  // (`fromServer` false) an absent entry gives 0; a server reply without it changes nothing.
  SKYREND_SLOT(prestige, writePrestigeLosses, std::function<void(platform::Json& dict)>) =
      [](platform::Json&) {};
  SKYREND_SLOT(prestige, readPrestigeLosses,
               std::function<void(const platform::Json& dict, bool fromServer)>) =
      [](const platform::Json&, bool) {};
  // The account's records that no feature of their own keeps yet: the players it reported (the
  // clan's chat), the holiday bundle's e-mail and the shop dialogue's place ("reportedPlayers",
  // "holidayBundleEmail", "shopDialogueCurrentIndex", "lastViewedDialogue"). Only the dialogue's
  // time goes to and comes from the server. `otherFile`: the player's entries in the other save
  // file (the regular one during a challenge game, the challenge one otherwise), or null.
  SKYREND_SLOT(startup, writeAccountRecords,
               std::function<void(platform::Json& dict, bool toServer)>) =
      [](platform::Json&, bool) {};
  SKYREND_SLOT(startup, readAccountRecords,
               std::function<void(const platform::Json& dict, const platform::Json* otherFile,
                                  bool fromServer)>) =
      [](const platform::Json&, const platform::Json*, bool) {};
};
