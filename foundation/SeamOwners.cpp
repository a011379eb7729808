#include "foundation/SeamOwners.h"

#include <algorithm>

namespace {

// In the order of the layer table.
constexpr std::string_view kNotBuilt[] = {
    "events",
};

}  // namespace

std::span<const std::string_view> SeamOwners::NotBuilt() {
  return kNotBuilt;
}

bool SeamOwners::IsBuilt(std::string_view folder) {
  return std::find(std::begin(kNotBuilt), std::end(kNotBuilt), folder) == std::end(kNotBuilt);
}
