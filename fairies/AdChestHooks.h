#pragma once
// What the ad chest screens ask of the folders above them: whether the alchemy event runs (its
// ingredients then show among a chest's rewards, with a sticker beside the chest), how the
// running event's currency looks, the ingredient stickers themselves, the event's state a claim
// brings back, and the VIP points, whose level may skip the chests' videos. The defaults stand
// for "no event" and "no VIP".
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/net/Json.h"

// An ingredient sticker made under a holder; `object` is empty when none was made.
struct AdChestSticker {
  platform::Handle<platform::GameObject> object;
  std::function<void(const std::string& amount)> setAmount = [](const std::string&) {};
  std::function<void(bool visible)> setDarkLayer = [](bool) {};
};

// The running holiday event's currency as a reward row shows it.
struct HolidayCurrencyLook {
  bool running = false;
  bool usesCurrency = false;
  std::string collection;
  std::string shopSprite;
  std::string nameKey;
};

struct AdChestHooks : HookSlots<AdChestHooks> {
  SKYREND_SLOT(events, isAlchemyEventRunning, std::function<bool()>) = [] { return false; };
  // The ingredient sticker (`single`: the one that dims while its chest is unavailable) under
  // `holder`, made only for a player who has prestiged while the alchemy event runs.
  SKYREND_SLOT(events, createAlchemySticker,
               std::function<AdChestSticker(platform::GameObject* holder, bool single)>) =
      [](platform::GameObject*, bool) { return AdChestSticker{}; };
  // A claim's reply carries the running alchemy event's state when the chest paid ingredients;
  // the event's counts follow it, not the reward's amount.
  SKYREND_SLOT(events, syncAlchemyState, std::function<void(const platform::Json& state)>) =
      [](const platform::Json&) {};
  SKYREND_SLOT(events, holidayCurrencyLook, std::function<HolidayCurrencyLook()>) = [] {
    return HolidayCurrencyLook{};
  };
  // Hears every update of the holiday event's information.
  SKYREND_SLOT(events, connectEventInfoUpdated,
               std::function<platform::Connection(std::function<void()>)>) =
      [](std::function<void()>) { return platform::Connection(); };
  SKYREND_SLOT(shop, connectVipPointsChanged,
               std::function<platform::Connection(std::function<void()>)>) =
      [](std::function<void()>) { return platform::Connection(); };
};
