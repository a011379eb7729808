/*
 * Plays short clips on an LWFSprite in a headless engine and checks when the wrapper goes back to
 * its pool. The fixture swaps the shared asset cache's loader for one that builds a movie and its
 * clip table in memory, and puts the old loader back afterwards.
 */
#include "presentation/RecyclableLWFWrapper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/ResourceAssetCache.h"
#include "platform/core/GameObject.h"
#include "presentation/LWFSpriteTestSupport.h"
#include "testing/HeadlessEngine.h"

namespace {

class RecyclableLWFWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::RegisterTestMovieSheet();
    // Purged before and after the test, so that assets cached under the same paths cannot pass
    // from one test to another.
    cache.PurgeAssetReferences();
    saved = cache.loader;
    cache.loader = [](const std::string& path) -> std::shared_ptr<ResourceAsset> {
      if (path == "LWF/slash/slash")
        return std::make_shared<ResourceAsset>(path, testing_support::TestMovie(12));
      if (path == "LWF/slash/slash_flags") {
        return std::make_shared<ResourceAsset>(path, "Attack01,1,4\nAttack02,5,8\n");
      }
      return nullptr;
    };
    auto* go = platform::GameObject::Create("Slash");
    // Kept inactive until the assets, playOnStart and the wrapper's sprite are set, so that
    // activation finds them complete.
    go->SetActive(false);
    sprite = go->AddComponent<LWFSprite>();
    sprite->animationBytesAsset = LWFAsset("Assets/Resources/LWF/slash/slash.bytes");
    sprite->animationFlagsAsset = LWFAsset("Assets/Resources/LWF/slash/slash_flags.txt");
    sprite->playOnStart = false;
    wrapper = go->AddComponent<RecyclableLWFWrapper>();
    wrapper->sprite = sprite;
    go->SetActive(true);
    wrapper->Spawn();
  }
  void TearDown() override {
    cache.loader = saved;
    cache.PurgeAssetReferences();
  }
  ResourceAssetCache& cache = ResourceAssetCache::instance();
  ResourceAssetLoader saved;
  testing_support::HeadlessEngine engine;
  LWFSprite* sprite = nullptr;
  RecyclableLWFWrapper* wrapper = nullptr;
};

TEST_F(RecyclableLWFWrapperTest, AOnceClipReturnsItAtItsEndUnlessReplacedOrKept) {
  wrapper->PlayAnimation("Attack01", LWFAnimationClipType::PlayOnce);
  engine.Step(2, 1.0 / 30);
  // Replaced before its end: the first clip's end never comes; the second's does.
  wrapper->PlayAnimation("Attack02", LWFAnimationClipType::PlayOnce);
  engine.Step(4, 1.0 / 30);
  EXPECT_EQ(wrapper->recycleState, RecycleState::Spawned);
  engine.Step(6, 1.0 / 30);
  EXPECT_EQ(wrapper->recycleState, RecycleState::Recycled);
  EXPECT_FALSE(wrapper->gameObject()->activeSelf());

  // Recycling left the object inactive, so it is spawned again before the next clip.
  wrapper->Spawn();
  wrapper->recycleOnAnimationFinished = false;
  wrapper->PlayAnimation("Attack01", LWFAnimationClipType::PlayOnce);
  engine.Step(8, 1.0 / 30);
  EXPECT_EQ(wrapper->recycleState, RecycleState::Spawned) << "stays on its last frame";
  // The clip table gives Attack01 the frames 1 to 4, so 4 is its last.
  EXPECT_EQ(sprite->currentFrame(), 4);
  // The third argument recycles this once although recycleOnAnimationFinished is still false.
  wrapper->PlayAnimation("Attack01", LWFAnimationClipType::PlayOnce, true);
  engine.Step(8, 1.0 / 30);
  EXPECT_EQ(wrapper->recycleState, RecycleState::Recycled);
}

}  // namespace
