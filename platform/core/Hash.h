#pragma once
// 32-bit FNV-1a over bytes. Unlike std::hash it gives the same value in every run, build and
// machine, so a pick made from it (a colour, a tone) never changes.
#include <cstdint>
#include <string_view>

namespace platform {

constexpr uint32_t Fnv1a32(std::string_view bytes) {
  uint32_t h = 2166136261u;
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

}  // namespace platform
