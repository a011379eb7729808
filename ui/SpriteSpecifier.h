#pragma once
// Names one sprite of one sprite collection. Two are equal when they name the same collection
// object (or both none) and the same id.
#include <string>

#include "platform/gfx/SpriteCollection.h"

struct SpriteSpecifier {
  platform::SpriteCollection* Collection = nullptr;
  int IconSpriteID = 0;

  bool Equals(const SpriteSpecifier& other) const {
    return Collection == other.Collection && IconSpriteID == other.IconSpriteID;
  }
  // Anything that is not a specifier.
  template <typename T>
  bool Equals(const T&) const {
    return false;
  }
  bool operator==(const SpriteSpecifier& other) const { return Equals(other); }
  bool operator!=(const SpriteSpecifier& other) const { return !Equals(other); }
  int GetHashCode() const;
  std::string ToString() const;
};
