/*
 * Checks that destroying a scene object unloads the assets listed in its ResourceUnloader and no
 * others.
 */
#include "data/ResourceUnloader.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "testing/HeadlessEngine.h"

namespace {

TEST(ResourceUnloader, UnloadsItsAssetsWhenItsObjectIsDestroyed) {
  testing_support::HeadlessEngine engine;
  // Never put in the list, so it must stay loaded.
  auto kept = std::make_shared<ResourceAsset>("UI/Kept", "data");
  auto first = std::make_shared<ResourceAsset>("UI/Banner", "data");
  auto second = std::make_shared<ResourceAsset>("UI/Frame", "data");
  auto* object = platform::GameObject::Create("panel");
  auto* unloader = object->AddComponent<ResourceUnloader>();
  // The null in the middle checks that an empty slot does not stop the assets after it from being
  // unloaded.
  unloader->resources = {first, nullptr, second};
  object->AddComponent<ResourceUnloader>();  // an empty list does nothing
  platform::GameObject::DestroyImmediate(object);
  // The test's own pointers keep the assets alive past the component, so their flags can still be
  // read.
  EXPECT_TRUE(first->IsUnloaded());
  EXPECT_TRUE(second->IsUnloaded());
  EXPECT_FALSE(kept->IsUnloaded());
}

}  // namespace
