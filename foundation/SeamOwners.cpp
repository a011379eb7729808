#include "foundation/SeamOwners.h"

#include <algorithm>
#include <array>

namespace {

// In the order of the layer table. Every folder that owns a slot is built.
constexpr std::array<std::string_view, 0> kNotBuilt{};

}  // namespace

std::span<const std::string_view> SeamOwners::NotBuilt() {
  return kNotBuilt;
}

bool SeamOwners::IsBuilt(std::string_view folder) {
  return std::find(kNotBuilt.begin(), kNotBuilt.end(), folder) == kNotBuilt.end();
}
