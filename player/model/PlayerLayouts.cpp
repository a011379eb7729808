// The sword master's body-part layout: the atlas description sorted into equipment slots by the
// pieces' names.
#include "player/model/PlayerLayouts.h"

#include <optional>
#include <string_view>

#include "foundation/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/net/Json.h"

namespace {

// Turns the atlas description text into a table of body-part placements, keyed first by equipment
// slot and then by piece name. Loading clears the table, walks the sprite groups, picks a slot
// from each name, converts the frame to bottom-up coordinates and stores the result. Lookups hand
// out pointers into that same table, so a pointer must not be kept across another parse.
constexpr const char* kLog = "player";
// The body-part atlas is 512 texels high; its frames count rows from the top.
constexpr int kAtlasHeight = 512;

// The slot of a piece by its name, first match wins; None for a symbol, which no slot takes.
std::optional<EquipmentCategory> CategoryOf(std::string_view name) {
  auto has = [name](std::string_view part) { return name.find(part) != std::string_view::npos; };
  // Tested before the Hat words, so a name holding both "Neck" and "Hair" lands in Suit.
  if (has("Scarf") || has("Neck")) return EquipmentCategory::Suit;
  if (has("Hair") || has("Hat")) return EquipmentCategory::Hat;
  if (has("Sword")) return EquipmentCategory::Weapon;
  for (std::string_view part : {"Foot", "Leg", "Pelvis", "Shirt", "Shoulder", "Arm"}) {
    if (has(part)) return EquipmentCategory::Suit;
  }
  // Comes after the slot words, so only a symbol without any of them is dropped; an unknown name
  // is logged and still filed under None.
  if (has("Symbol")) return std::nullopt;
  platform::LogError(kLog, std::string(name) + " doesnt fit in any Category");
  return EquipmentCategory::None;
}

int Integer(const platform::Json& object, const char* field) {
  if (!object.is_object()) return 0;
  auto found = object.find(field);
  return found != object.end() && found->is_number() ? found->get<int>() : 0;
}

}  // namespace

void PlayerLayouts::ParsePlayerLayout() {
  allPlayerLayout.clear();
  std::optional<std::string> text = platform::Resources::LoadText("Documents/PlayerLayout");
  if (!text) {
    platform::LogError(kLog, "Can't load PlayerLayout.json");
    return;
  }
  ParsePlayerLayout(*text);
}

void PlayerLayouts::ParsePlayerLayout(std::string_view text) {
  allPlayerLayout.clear();
  // With exceptions off, malformed text gives a discarded value that is not an object, so the
  // check below covers bad syntax too.
  const platform::Json json = platform::Json::parse(std::string(text), nullptr, false);
  if (!json.is_object()) {
    platform::LogError(kLog, "PlayerLayout is not a JSON object");
    return;
  }
  for (const auto& [group, sprites] : json.items()) {
    if (group == "meta" || !sprites.is_object()) continue;
    for (const auto& [key, sprite] : sprites.items()) {
      if (!sprite.is_object()) continue;
      const std::string name = key.substr(0, key.find('.'));
      const std::optional<EquipmentCategory> category = CategoryOf(name);
      if (!category) continue;
      const auto rotatedField = sprite.find("rotated");
      const bool rotated =
          rotatedField != sprite.end() && rotatedField->is_boolean() && rotatedField->get<bool>();
      const platform::Json frame = sprite.value("frame", platform::Json::object());
      const platform::Json source = sprite.value("sourceSize", platform::Json::object());
      const int x = Integer(frame, "x"), y = Integer(frame, "y");
      const int w = Integer(frame, "w"), h = Integer(frame, "h");
      // The y flip needs the height the piece takes up in the atlas, which for a rotated piece is
      // its source width. With y 100 and a source height of 50, the bottom edge is 512 - 100 - 50
      // = 362.
      const int below = rotated ? Integer(source, "w") : Integer(source, "h");
      const platform::Vector2 point{static_cast<float>(x),
                                    static_cast<float>(kAtlasHeight - y - below)};
      const platform::Vector2 size =
          rotated ? platform::Vector2{static_cast<float>(h), static_cast<float>(w)}
                  : platform::Vector2{static_cast<float>(w), static_cast<float>(h)};
      // A name that appears again in the same slot replaces the earlier entry.
      allPlayerLayout[*category][name] = PlayerLayout(name, point, size, rotated);
    }
  }
}

const std::map<std::string, PlayerLayout>* PlayerLayouts::GetPlayerLayout(
    EquipmentCategory category) const {
  auto found = allPlayerLayout.find(category);
  if (found == allPlayerLayout.end() || found->second.empty()) {
    platform::LogError(kLog, std::string(EnumName(category)) + " doesn't have a set of Layouts");
    return nullptr;
  }
  return &found->second;
}
