#pragma once
// The ingredient stickers other screens put beside rewards that also pay ingredients while the
// alchemy event runs (ad chests, daily rewards): the ingredient sticker with an amount the host
// writes, and the single ingredient that the host may dim. Made only for a player who has
// prestiged, while the event runs.
#include <string>

#include "events/holiday/ui/HolidayCurrencySticker.h"
#include "platform/core/Handle.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class AlchemyEventCurrencySticker : public HolidayEventCurrencySticker {
 public:
  platform::Handle<platform::Sprite> background;
  // The text, then the background fitted round it.
  void SetAmountText(const std::string& amount) override;
};

namespace AlchemyStickers {
AlchemyEventCurrencySticker* TryInitCurrencySticker(platform::GameObject* parent);
HolidayEventCurrencyStickerSingle* TryInitSingleCurrencySticker(platform::GameObject* parent);
// Whether a sticker may be made now.
bool CanMakeSticker();
}  // namespace AlchemyStickers
