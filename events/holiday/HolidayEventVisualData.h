#pragma once
// The look of a holiday event: its sprite collection and the names of the currency and event
// sprites in it, the currency's name and inline sprite, and the reward reveal's colours. Read
// from the event's own resource, else the generic event's; a field a resource leaves out keeps
// its default.
#include <optional>
#include <string>

#include "platform/gfx/Color.h"
#include "platform/net/JsonFwd.h"

struct HolidayEventVisualData {
  std::string spriteCollection = "HolidayEventCollection";
  std::string currencySpriteName = "iconEventCurrency";
  std::string currencyShopSpriteName = "iconShopEventReward";
  std::string eventIconSpriteName = "eventIcon";
  std::string panelIconSpriteName = "iconEventCurrency";
  std::string currencyTextSprite = "<sprite name=holiday_currency>";
  float eventCurrencyCounterSpriteScale = 1;
  std::string localizationCurrencyNameKey = "HOLIDAY_CURRENCY_NAME";
  std::string eventPanelTitleKey = "EVENT_PANEL_TITLE";
  std::string eventPanelDescKey = "EVENT_PANEL_DESC";
  std::string currencyStickerSpriteName = "holidayCurrencySticker";
  platform::Color backgroundGlowColor{1, 0.85f, 0.4f, 1};
  platform::Color outwardRayColor{1, 0.95f, 0.7f, 1};
  std::string silhouetteImageName = "iconEventCurrencySilhouette";
  float rewardImageScale = 1;
  bool usesCurrency = true;

  static std::string PathFor(const std::string& eventId);
  static constexpr const char* kGenericPath =
      "Prefabs/HolidayEventPrefabs/GenericEvent/GenericEventVisualData.json";
  // The event's look, else the generic one; none when neither resource loads.
  static std::optional<HolidayEventVisualData> Load(const std::string& eventId);
  // Reads the fields a resource gives over the defaults; a wrong type keeps the default.
  static HolidayEventVisualData FromJson(const platform::Json& json);
};
