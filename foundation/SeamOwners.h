#pragma once
// The folders that own the answers of hook slots (and reward kinds) but are not built yet.
// While a folder is on this list its slots may stay empty; a subsystem, once built, takes its
// name off, and from then on the wiring test fails on every slot of its that the loaded scenes
// leave unfilled.
#include <span>
#include <string_view>

namespace SeamOwners {

std::span<const std::string_view> NotBuilt();
bool IsBuilt(std::string_view folder);

}  // namespace SeamOwners
