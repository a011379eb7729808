/*
 * Looks up a shader value, telling an unset name from a stored zero.
 */
#include "ui/SpriteMaterial.h"

std::optional<float> SpriteMaterial::GetFloat(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}
