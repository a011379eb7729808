/*
 * Resolves a resource path through the first active rule that maps it, then loads the result.
 * Rules are asked again on each call, so a change of event state takes effect on the next load.
 * The replacement is not resolved a second time, so rules do not chain.
 */
#include "data/ResourceOverrideModel.h"

#include "platform/io/Resources.h"
#include "platform/net/Json.h"

std::string ResourceOverrideModel::ResolvePath(const std::string& resourcePath) {
  for (const auto& weak : runtimeOverrideData) {
    // The lock keeps the rule alive for both calls below; an expired one gives null and is
    // skipped.
    auto rule = weak.lock();
    if (rule && rule->ShouldOverride(resourcePath)) return rule->GetOverridePath(resourcePath);
  }
  for (const auto& rule : resourceOverrideData) {
    if (rule && rule->ShouldOverride(resourcePath)) return rule->GetOverridePath(resourcePath);
  }
  return resourcePath;
}

std::optional<std::string> ResourceOverrideModel::LoadText(const std::string& resourcePath) {
  return Load<std::string>(
      resourcePath, [](const std::string& path) { return platform::Resources::LoadText(path); });
}

std::optional<platform::Json> ResourceOverrideModel::LoadJson(const std::string& resourcePath) {
  return Load<platform::Json>(
      resourcePath, [](const std::string& path) { return platform::Resources::LoadJson(path); });
}

void ResourceOverrideModel::AddOverrideData(const std::shared_ptr<ResourceOverrideData>& data) {
  if (data) runtimeOverrideData.push_back(data);
}

void ResourceOverrideModel::RemoveOverrideData(const std::shared_ptr<ResourceOverrideData>& data) {
  if (!data) return;
  for (auto it = runtimeOverrideData.begin(); it != runtimeOverrideData.end(); ++it) {
    // An expired entry locks to null and cannot equal the non-null data, so it stays in the list.
    if (it->lock() == data) {
      runtimeOverrideData.erase(it);
      // The erase invalidated the iterator, so the loop must end here; a rule added twice needs
      // two removals.
      return;
    }
  }
}
