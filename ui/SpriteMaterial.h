#pragma once
// The material a sprite is drawn with: a shader by its resource path and named shader values.
// The renderer draws a sprite through the material on its object once it supports shaders;
// until then the values are kept for it.
#include <map>
#include <optional>
#include <string>

#include "platform/core/Component.h"

class SpriteMaterial : public platform::Component {
 public:
  std::string shader;

  void SetFloat(const std::string& name, float value) { values_[name] = value; }
  std::optional<float> GetFloat(const std::string& name) const;

 private:
  std::map<std::string, float> values_;
};
