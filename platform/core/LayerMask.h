#pragma once
// Layer names (0..31) and masks. Layers 0, 1, 2, 4 and 5 come predefined (Default, TransparentFX,
// Ignore Raycast, Water, UI); the game names the others.
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class LayerMask {
 public:
  static constexpr int kEverything = -1;

  // -1 for a name that is no layer.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer.
  static std::string LayerToName(int layer);
  // Unknown names are skipped.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Names a layer; false (and an error log) for an index outside 0..31 or an empty name.
  static bool Define(int layer, std::string name);
  static constexpr bool Contains(int mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
  }
};

}  // namespace platform
