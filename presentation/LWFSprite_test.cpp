#include "presentation/LWFSprite.h"

#include <gtest/gtest.h>

#include "data/ResourceAssetCache.h"
#include "platform/core/GameObject.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

namespace {

class LWFSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cache.PurgeAssetReferences();
    saved = cache.loader;
    cache.loader = [](const std::string& path) -> std::shared_ptr<ResourceAsset> {
      if (path.find("missing") != std::string::npos) return nullptr;
      return std::make_shared<ResourceAsset>(path, "data");
    };
  }
  void TearDown() override {
    cache.loader = saved;
    cache.PurgeAssetReferences();
  }
  ResourceAssetCache& cache = ResourceAssetCache::instance();
  ResourceAssetLoader saved;
  testing_support::HeadlessEngine engine;
};

TEST_F(LWFSpriteTest, LoadsOwnsAndReleasesItsAssetSet) {
  auto* sprite = platform::GameObject::Create("Hero")->AddComponent<LWFSprite>();
  sprite->animationAsset = LWFAsset("Assets/Resources/LWF/hero/hero.bytes");
  sprite->textureAssets = {LWFAsset("Assets/Resources/LWF/hero/hero_0.png")};
  ASSERT_TRUE(sprite->LoadLWF());
  EXPECT_EQ(cache._loadedAssets.count("LWF/hero/hero"), 1u);
  EXPECT_EQ(cache._loadedAssets.count("LWF/hero/hero_0"), 1u);
  EXPECT_EQ(cache._assetOwnershipMap.at("LWF/hero/hero").references.size(), 1u);
  ASSERT_TRUE(sprite->LoadLWF());  // again: the old loads are released first
  EXPECT_EQ(cache._loadedAssets.at("LWF/hero/hero").refCount, 1);
  sprite->UnloadLWF();
  EXPECT_TRUE(cache._loadedAssets.empty());
  EXPECT_NE(sprite->animation(), nullptr);
  EXPECT_EQ(sprite->animation(), sprite->animation());
}

TEST_F(LWFSpriteTest, MissingAnimationDataIsAnErrorNotACrash) {
  auto* sprite = platform::GameObject::Create("Ghost")->AddComponent<LWFSprite>();
  sprite->animationAsset = LWFAsset("Assets/Resources/LWF/missing.bytes");
  testing_support::LogCapture logs;
  EXPECT_FALSE(sprite->LoadLWF());
  EXPECT_TRUE(logs.Contains("animation data not found: LWF/missing"));
  sprite->UnloadLWF();
  EXPECT_TRUE(cache._loadedAssets.empty());
}

}  // namespace
