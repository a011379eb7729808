/*
 * Maps layer names to indices and bit masks through one table of 32 strings that the whole process
 * shares: Define writes it, the lookups read it, and an empty string marks an unnamed layer.
 */
#include "platform/core/LayerMask.h"

#include <array>

#include "platform/core/Log.h"

namespace platform {
namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < 32; ++i) {
    // Define does not refuse duplicates, so the lowest index wins.
    if (names[i] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    // With the predefined names, {"Water", "UI"} gives 16 | 32 = 48.
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

bool LayerMask::Define(int layer, std::string name) {
  if (layer < 0 || layer > 31 || name.empty()) {
    LogError("LayerMask", "cannot name layer " + std::to_string(layer));
    return false;
  }
  Names()[layer] = std::move(name);
  return true;
}

}  // namespace platform
