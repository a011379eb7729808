/*
 * Builds the look of an event from a JSON resource laid over the defaults in the struct. Load
 * picks the resource, first the event's own and then the generic one, and hands it to FromJson.
 * There a small reader per value kind copies a field only when the key is present with a usable
 * type, so one bad entry does not spoil the rest.
 */
#include "events/holiday/HolidayEventVisualData.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/net/Json.h"

namespace {

constexpr const char* kLog = "HolidayEvent";

// A missing key is normal and stays silent. A key that is present with another type, null
// included, is logged, and the field keeps its value.
void ReadText(const platform::Json& json, const char* key, std::string& field) {
  auto it = json.find(key);
  if (it == json.end()) return;
  if (it->is_string()) {
    field = it->get<std::string>();
  } else {
    platform::LogError(kLog, std::string("visual data field ") + key + " is not a text");
  }
}

// Integers and fractions are both accepted. Unlike a text, a value of the wrong type is skipped
// without a log entry.
void ReadNumber(const platform::Json& json, const char* key, float& field) {
  auto it = json.find(key);
  if (it != json.end() && it->is_number()) field = it->get<float>();
}

void ReadColor(const platform::Json& json, const char* key, platform::Color& field) {
  auto it = json.find(key);
  if (it == json.end() || !it->is_array() || it->size() != 4) return;
  // All four parts are checked before the assignment, so a colour is replaced as a whole or not at
  // all. [1, 0.5, 0] fails the size check above, and [1, 0.5, 0, "1"] fails here.
  for (const auto& c : *it) {
    if (!c.is_number()) return;
  }
  field = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
           (*it)[3].get<float>()};
}

}  // namespace

// The id appears twice, as the folder and as the start of the file name: "Winter" gives
// Prefabs/HolidayEventPrefabs/Winter/WinterVisualData.json.
std::string HolidayEventVisualData::PathFor(const std::string& eventId) {
  return "Prefabs/HolidayEventPrefabs/" + eventId + "/" + eventId + "VisualData.json";
}

HolidayEventVisualData HolidayEventVisualData::FromJson(const platform::Json& json) {
  HolidayEventVisualData data;
  if (!json.is_object()) return data;
  ReadText(json, "spriteCollection", data.spriteCollection);
  ReadText(json, "currencySpriteName", data.currencySpriteName);
  ReadText(json, "currencyShopSpriteName", data.currencyShopSpriteName);
  ReadText(json, "eventIconSpriteName", data.eventIconSpriteName);
  ReadText(json, "panelIconSpriteName", data.panelIconSpriteName);
  ReadText(json, "currencyTextSprite", data.currencyTextSprite);
  ReadNumber(json, "eventCurrencyCounterSpriteScale", data.eventCurrencyCounterSpriteScale);
  ReadText(json, "localizationCurrencyNameKey", data.localizationCurrencyNameKey);
  ReadText(json, "eventPanelTitleKey", data.eventPanelTitleKey);
  ReadText(json, "eventPanelDescKey", data.eventPanelDescKey);
  ReadText(json, "currencyStickerSpriteName", data.currencyStickerSpriteName);
  ReadColor(json, "backgroundGlowColor", data.backgroundGlowColor);
  ReadColor(json, "outwardRayColor", data.outwardRayColor);
  ReadText(json, "silhouetteImageName", data.silhouetteImageName);
  ReadNumber(json, "rewardImageScale", data.rewardImageScale);
  // Only a real boolean is taken, so 0 or "false" leaves usesCurrency at its default of true.
  if (auto it = json.find("usesCurrency"); it != json.end() && it->is_boolean()) {
    data.usesCurrency = it->get<bool>();
  }
  ReadText(json, "upcomingEventImage", data.upcomingEventImage);
  ReadColor(json, "upcomingPanelTitleColor", data.upcomingPanelTitleColor);
  ReadColor(json, "upcomingPanelDescColor", data.upcomingPanelDescColor);
  ReadText(json, "rewardImageName", data.rewardImageName);
  // Pairs each JSON key with a pointer to the member it fills, so the loop below can handle the
  // help texts alike. A new help text needs a row here as well as its field.
  const std::pair<const char*, std::string HolidayEventVisualData::*> helpTexts[] = {
      {"eventHelpDesc", &HolidayEventVisualData::eventHelpDesc},
      {"eventHelpTournamentDesc", &HolidayEventVisualData::eventHelpTournamentDesc},
      {"eventHelpChestDesc", &HolidayEventVisualData::eventHelpChestDesc},
      {"eventHelpAttackDesc", &HolidayEventVisualData::eventHelpAttackDesc},
      {"eventHelpFairyDesc", &HolidayEventVisualData::eventHelpFairyDesc},
      {"eventHelpDailyDesc", &HolidayEventVisualData::eventHelpDailyDesc},
      {"eventHelpAchievementDesc", &HolidayEventVisualData::eventHelpAchievementDesc},
      {"eventHelpPrestigeDesc", &HolidayEventVisualData::eventHelpPrestigeDesc},
      {"eventHelpChallengeTournamentDesc", &HolidayEventVisualData::eventHelpChallengeTournamentDesc},
      {"eventHelpGlobalRaidDesc", &HolidayEventVisualData::eventHelpGlobalRaidDesc},
      {"eventHelpAlchemyDesc", &HolidayEventVisualData::eventHelpAlchemyDesc},
  };
  for (const auto& [key, field] : helpTexts) ReadText(json, key, data.*field);
  return data;
}

std::optional<HolidayEventVisualData> HolidayEventVisualData::Load(const std::string& eventId) {
  std::optional<platform::Json> json;
  // An empty id has no path of its own and goes straight to the generic resource.
  if (!eventId.empty()) json = platform::Resources::LoadJson(PathFor(eventId));
  // The generic resource stands in for the whole document and is not merged: a field that the
  // event's own resource leaves out takes the struct's default, not the generic event's value.
  if (!json) json = platform::Resources::LoadJson(kGenericPath);
  if (!json || !json->is_object()) {
    platform::LogError(kLog, "Could not load " + eventId +
                                 " visual data and the GenericEventVisualData");
    return std::nullopt;
  }
  return FromJson(*json);
}
