#pragma once
// The look of the bomb board: its sprite collection, bar colours and the text ids of its title,
// its key currency and the out-of-keys popup. The default look serves an event without a themed
// one; a themed resource gives only the fields it changes.
#include <string>

#include "platform/gfx/Color.h"
#include "platform/net/JsonFwd.h"

struct BombGameEventVisualData {
  std::string collection = "BombGameCollection";
  platform::Color colorTimerBar{0.95f, 0.55f, 0.25f, 1};
  platform::Color colorRewardsBar{0.35f, 0.75f, 0.35f, 1};
  platform::Color colorRewardsBarLine{0.15f, 0.35f, 0.15f, 1};
  platform::Color colorProgressBarBg{0.15f, 0.12f, 0.2f, 1};
  platform::Color colorProgressBarFill{0.95f, 0.8f, 0.3f, 1};
  std::string locEventPanelTitle = "BOMB_GAME_EVENT_TITLE";
  std::string locCurrencyKey = "BOMB_GAME_CURRENCY";
  std::string locCurrencyPopupTop = "BOMB_GAME_OUT_OF_KEYS_TOP";
  std::string locCurrencyPopupBot = "BOMB_GAME_OUT_OF_KEYS_BOTTOM";
  std::string textSpriteGameCurrency = "<sprite name=bomb_key>";

  static std::string PathFor(const std::string& eventId) {
    return "Prefabs/BombGameEvent/" + eventId + "/BombGameEventVisualData.json";
  }
  // The default look with the resource's fields over it; a wrong type keeps the default.
  static BombGameEventVisualData FromJson(const platform::Json& json);
};
