/*
 * Starts from the default look and lays the JSON's text fields over it one by one; a missing key,
 * a value that is not a string or a JSON that is not an object leaves the default standing.
 */
#include "events/holiday/bomb_board/BombGameEventVisualData.h"

#include "platform/net/Json.h"

BombGameEventVisualData BombGameEventVisualData::FromJson(const platform::Json& json) {
  BombGameEventVisualData data;
  if (!json.is_object()) return data;
  auto text = [&](const char* key, std::string& field) {
    auto it = json.find(key);
    if (it != json.end() && it->is_string()) field = it->get<std::string>();
  };
  text("collection", data.collection);
  text("locEventPanelTitle", data.locEventPanelTitle);
  text("locCurrencyKey", data.locCurrencyKey);
  text("locCurrencyPopupTop", data.locCurrencyPopupTop);
  text("locCurrencyPopupBot", data.locCurrencyPopupBot);
  text("textSpriteGameCurrency", data.textSpriteGameCurrency);
  return data;
}
