/*
 * Checks the cache's counting, forced unloading, ownership and purging against a fake loader. The
 * fixture counts loader calls in loads_, so a test can tell a cached result from a fresh load. The
 * tests also read the cache's maps directly, because the returned pointers alone do not show
 * counts or owners.
 */
#include "data/ResourceAssetCache.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

namespace {

// Adds nothing to its base; it exists so that a cast from a plain ResourceAsset to it fails.
class TypedAsset : public ResourceAsset {
 public:
  using ResourceAsset::ResourceAsset;
};

class ResourceAssetCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    // The path "missing" stands for a resource that does not exist; any other path gives a new
    // object, so comparing pointers reveals a reload.
    cache_.loader = [this](const std::string& path) -> std::shared_ptr<ResourceAsset> {
      ++loads_;
      if (path == "missing") return nullptr;
      return std::make_shared<ResourceAsset>(path, "data");
    };
  }
  ResourceAssetCache cache_;
  int loads_ = 0;
  testing_support::LogCapture log_;
};

TEST_F(ResourceAssetCacheTest, CountsLoadsAndUnloadsAtZero) {
  auto first = cache_.LoadAsset("Backgrounds/Forest");
  auto second = cache_.LoadAsset("Backgrounds/Forest");
  EXPECT_EQ(first, second);
  EXPECT_EQ(loads_, 1);
  EXPECT_EQ(cache_._loadedAssets.at("Backgrounds/Forest").refCount, 2);
  // The count goes from 2 to 1 here and the asset stays; the next call brings it to 0 and unloads
  // it.
  cache_.UnloadAsset("Backgrounds/Forest", false);
  EXPECT_FALSE(first->IsUnloaded());
  cache_.UnloadAsset("Backgrounds/Forest", false);
  EXPECT_TRUE(first->IsUnloaded());
  EXPECT_EQ(cache_._loadedAssets.count("Backgrounds/Forest"), 0u);
  // The entry is gone by now, so a third unload only logs a warning.
  cache_.UnloadAsset("Backgrounds/Forest", false);
  EXPECT_TRUE(log_.Contains("Trying to unload asset that is not loaded: Backgrounds/Forest"));
}

TEST_F(ResourceAssetCacheTest, ForcedUnloadDestroyedReloadWrongTypeAndMissing) {
  cache_.LoadAsset("a");
  cache_.LoadAsset("a");
  // Forcing removes the entry in one call although two loads were counted.
  cache_.UnloadAsset("a", true);
  EXPECT_EQ(cache_._loadedAssets.count("a"), 0u);

  auto asset = cache_.LoadAsset("b");
  cache_.LoadAsset("b");
  asset->Unload();  // destroyed elsewhere
  // The count was 2, but the reload starts it again at 1 for the new object.
  auto reloaded = cache_.LoadAsset("b");
  EXPECT_NE(reloaded, asset);
  EXPECT_EQ(cache_._loadedAssets.at("b").refCount, 1);

  // The loader gives a plain ResourceAsset, so the typed result is null, yet the load itself
  // succeeded and stays cached with a count of 1.
  EXPECT_EQ(cache_.LoadAsset<TypedAsset>("c"), nullptr);
  EXPECT_EQ(cache_._loadedAssets.at("c").refCount, 1);

  // A failed first load leaves no entry behind.
  EXPECT_EQ(cache_.LoadAsset("missing"), nullptr);
  EXPECT_EQ(cache_._loadedAssets.count("missing"), 0u);
  EXPECT_EQ(cache_.LoadAsset(""), nullptr);
}

TEST_F(ResourceAssetCacheTest, UnownedAssetsGoWhenAllOwnersAreDestroyed) {
  testing_support::HeadlessEngine engine;
  auto* one = platform::GameObject::Create("one");
  auto* two = platform::GameObject::Create("two");
  LWFAsset hero("Assets/Game/Resources/Heroes/Hero1.bytes");
  auto asset = cache_.LoadAndOwn(hero, one);
  cache_.LoadAndOwn(hero, two);
  // Uses the load path that LoadAndOwn derived from the project path; "one" is already listed
  // there, so the owners stay at 2.
  cache_.AddOwnership("Heroes/Hero1", one);
  EXPECT_EQ(cache_._assetOwnershipMap.at("Heroes/Hero1").references.size(), 2u);
  platform::GameObject::DestroyImmediate(one);
  // "two" still lives, so only the id of "one" is dropped and the asset stays loaded.
  cache_.UnloadAllUnowned();
  EXPECT_FALSE(asset->IsUnloaded());
  platform::GameObject::DestroyImmediate(two);
  cache_.UnloadAllUnowned();
  EXPECT_TRUE(asset->IsUnloaded());
  EXPECT_EQ(cache_._assetOwnershipMap.count("Heroes/Hero1"), 0u);
}

TEST_F(ResourceAssetCacheTest, BundledPathsAreIgnoredAndPurgeForgetsEverything) {
  // A bundled path returns before the lookup, so not even the warning for an unknown path is
  // logged.
  cache_.UnloadAsset("Assets/BundledAssets/Heroes/Hero1", false);
  EXPECT_EQ(log_.Entries().size(), 0u);
  auto asset = cache_.LoadAsset("a");
  int purged = 0;
  auto connection = cache_.AssetsPurgedDelegate.Connect([&] { ++purged; });
  cache_.PurgeAssetReferences();
  EXPECT_EQ(purged, 1);
  EXPECT_TRUE(cache_._loadedAssets.empty());
  EXPECT_FALSE(asset->IsUnloaded());  // still used by whoever holds it
}

}  // namespace
