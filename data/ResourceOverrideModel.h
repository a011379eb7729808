#pragma once
// Loads built-in resources by path through the active override rules: rules added while the
// game runs come first, then the rules configured with the model, then the path itself.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ResourceOverrideData.h"
#include "foundation/Singleton.h"
#include "platform/net/JsonFwd.h"

class ResourceOverrideModel : public Singleton<ResourceOverrideModel> {
 public:
  // The path a load of `resourcePath` reads.
  std::string ResolvePath(const std::string& resourcePath);

  // Loads the resolved path with `loader` (a function of the path giving an optional T); an
  // active rule whose resource is missing gives none, without trying the standard resource.
  template <typename T, typename Loader>
  std::optional<T> Load(const std::string& resourcePath, Loader loader) {
    return loader(ResolvePath(resourcePath));
  }
  std::optional<std::string> LoadText(const std::string& resourcePath);
  std::optional<platform::Json> LoadJson(const std::string& resourcePath);

  void AddOverrideData(const std::shared_ptr<ResourceOverrideData>& data);
  void RemoveOverrideData(const std::shared_ptr<ResourceOverrideData>& data);

  std::vector<std::shared_ptr<ResourceOverrideData>> resourceOverrideData;
  // Owned by the event models that add them; a rule that is gone is skipped.
  std::vector<std::weak_ptr<ResourceOverrideData>> runtimeOverrideData;
};
