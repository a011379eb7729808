/*
 * Runs the controller and the model against a temporary resources folder holding one bundle,
 * "lwf", and a document that mixes good and broken rows. Each test issues requests, steps the
 * headless engine to let routines advance, then checks callbacks, the controller's public maps and
 * the captured log. The tests thereby pin down which answers arrive inside the call and which need
 * a step.
 */
#include "data/AssetBundleController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/AssetBundleModel.h"
#include "data/InfoDocs.h"
#include "data/ZVEncryption.h"
#include "platform/core/GameObject.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Resources.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

class AssetBundleTest : public testing::Test {
 protected:
  // The order matters: the folder, the resource root and the document must be in place before the
  // model component is added, because the model reads its document in Awake. The bundle cache is
  // cleared here and again in TearDown, so that no test sees a bundle cached by another.
  void SetUp() override {
    resourceRoot_ = platform::Resources::Root();
    std::filesystem::path resources = dir_.path() / "resources";
    std::filesystem::create_directories(resources /
                                        "StreamingAssets/AssetBundles/lwf/Assets/BundledAssets");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anything loads it.
    std::ofstream(resources / "StreamingAssets/AssetBundles/lwf/Assets/BundledAssets/Hero.lwf")
        << "hero";
    platform::Resources::SetRoot(resources);
    platform::FileSystem::CreateDirectory("gamedata");
    // One row loads, three break in parsing and one breaks later. The row without an id, the
    // version "one" and the checksum -5 are dropped by the model. "wrongcrc" parses well, points
    // at the same folder as "lwf" and fails once its checksum of 12345 is compared.
    ASSERT_TRUE(platform::FileSystem::WriteAllText(
        InfoDocs::DownloadedPath("AssetBundleInfo"),
        ZVEncryption::SimpleEncrypt("BundleID,BundleURL,BundleVersion,BundleCRC\n"
                                    "lwf,AssetBundles/lwf,1,0\n"
                                    ",x,1,0\n"
                                    "bad,AssetBundles/bad,one,0\n"
                                    "crc,AssetBundles/lwf,1,-5\n"
                                    "wrongcrc,AssetBundles/lwf,2,12345\n")));
    AssetBundle::ClearCache();
    auto* object = platform::GameObject::Create("Bundles");
    model_ = object->AddComponent<AssetBundleModel>();
    controller_ = object->AddComponent<AssetBundleController>();
  }
  void TearDown() override {
    // The root is process-wide, so it must be put back before the temporary folder disappears.
    platform::Resources::SetRoot(resourceRoot_);
    AssetBundle::ClearCache();
  }

  // Members are destroyed in reverse order, so the folder outlives the engine and the log. The log
  // exists before SetUp runs and therefore holds the parsing errors from there.
  testing_support::TempDir dir_;
  testing_support::HeadlessEngine engine_;
  testing_support::LogCapture log_;
  std::filesystem::path resourceRoot_;
  AssetBundleModel* model_ = nullptr;
  AssetBundleController* controller_ = nullptr;
};

constexpr const char* kHero = "Assets/BundledAssets/Hero.lwf";

TEST_F(AssetBundleTest, ModelReadsItsDocumentWhenCreated) {
  // The ids come back in map order, sorted by text, not in row order.
  EXPECT_EQ(AssetBundleModel::GetAllAssetBundleIDs(),
            (std::vector<std::string>{"lwf", "wrongcrc"}));
  EXPECT_TRUE(log_.Contains("Parsing failed at "));
  EXPECT_TRUE(log_.Contains("bundleVersion parsing failed at bad"));
  EXPECT_TRUE(log_.Contains("bundleCRC parsing failed at crc"));
  EXPECT_EQ(AssetBundleModel::GetBundleURL("lwf"),
            "file://" + AssetBundleModel::StreamingAssetsPath() + "/AssetBundles/lwf");
  EXPECT_EQ(AssetBundleModel::GetBundleURL("nope"), "");
  EXPECT_EQ(AssetBundleModel::GetPlatformPath(RuntimePlatform::OSXPlayer), "OSX");
  EXPECT_EQ(AssetBundleModel::GetPlatformPath(RuntimePlatform::LinuxPlayer), "");
  EXPECT_EQ(AssetBundleModel::GetPlatformPath(), "Android");
}

TEST_F(AssetBundleTest, TwoRequestsInOneFrameShareOneLoad) {
  std::vector<std::shared_ptr<AssetBundle>> got;
  std::vector<float> progress;
  controller_->DownloadAssetBundle(
      "lwf", [&](auto b) { got.push_back(b); }, [&](float p) { progress.push_back(p); });
  controller_->DownloadAssetBundle("lwf", [&](auto b) { got.push_back(b); });
  // Neither callback may run inside the call; the answers come with the engine steps.
  EXPECT_TRUE(got.empty());
  engine_.Step(2);
  ASSERT_EQ(got.size(), 2u);
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[0], got[1]);
  EXPECT_EQ(controller_->loadedAssetBundles.at("lwf").refCount, 2);
  // Just the first request passed a progress callback, and it hears a single 1.0.
  EXPECT_EQ(progress, std::vector<float>{1.0f});
  // Already loaded: answered at once.
  controller_->DownloadAssetBundle(
      "lwf", [&](auto b) { got.push_back(b); }, [&](float p) { progress.push_back(p); });
  EXPECT_EQ(got.size(), 3u);
  EXPECT_EQ(controller_->loadedAssetBundles.at("lwf").refCount, 3);
}

TEST_F(AssetBundleTest, SyncLoadNeedsTheBundleCacheFirst) {
  // Returns null yet starts the load: no other request is made before the bundle turns out to be
  // cached two steps later.
  EXPECT_EQ(controller_->LoadAsset("lwf", kHero), nullptr);
  engine_.Step(2);
  EXPECT_TRUE(AssetBundleController::IsBundleCached("lwf"));
  auto asset = controller_->LoadAsset("lwf", kHero);
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->bytes(), "hero");
  EXPECT_EQ(controller_->LoadAsset("lwf", "Assets/BundledAssets/Missing.lwf"), nullptr);
  EXPECT_EQ(controller_->LoadAsset("lwf", "../../../etc/passwd"), nullptr);
}

TEST_F(AssetBundleTest, AsyncAssetAndFailures) {
  std::shared_ptr<ResourceAsset> asset;
  controller_->LoadAssetAsync("lwf", kHero, [&](auto a) { asset = a; });
  engine_.Step(3);
  ASSERT_NE(asset, nullptr);
  std::vector<std::shared_ptr<AssetBundle>> got;
  controller_->DownloadAssetBundle("nope", [&](auto b) { got.push_back(b); });
  // An unknown id is reported inside the call, without a step, while the checksum failure below
  // needs the load to run.
  EXPECT_TRUE(log_.Contains("nope does not exist"));
  controller_->DownloadAssetBundle("wrongcrc", [&](auto b) { got.push_back(b); });
  engine_.Step(2);
  EXPECT_TRUE(log_.Contains("CRC Mismatch"));
  EXPECT_TRUE(log_.Contains("Failed to load asset bundle: wrongcrc"));
  // Each failed request still answers its callback once, with null, so a waiting caller is not
  // left hanging.
  EXPECT_EQ(got, (std::vector<std::shared_ptr<AssetBundle>>{nullptr, nullptr}));
  // Starting at -1 makes the 0 below prove that the callback ran.
  int64_t size = -1;
  controller_->GetAssetBundleDownloadSize("nope", [&](int64_t s) { size = s; });
  EXPECT_EQ(size, 0);
}

TEST_F(AssetBundleTest, ForcedUnloadJoinsAPendingOne) {
  std::shared_ptr<AssetBundle> bundle;
  controller_->DownloadAssetBundle("lwf", [&](auto b) { bundle = b; });
  engine_.Step(2);
  ASSERT_NE(bundle, nullptr);
  // The delayed unload leaves a pending entry with unloadLoadedAssets true. The forced one passes
  // false but must not weaken it: the entry stays true, and two steps finish the unload without
  // waiting out the grace period.
  controller_->UnloadAssetBundle("lwf", true, false);
  controller_->UnloadAssetBundle("lwf", false, true);
  EXPECT_TRUE(controller_->unloadingOperations.at("lwf").unloadLoadedAssets);
  engine_.Step(2);
  // The test still holds a pointer here, so a shared pointer keeps the object alive but does not
  // keep the bundle loaded.
  EXPECT_TRUE(bundle->IsUnloaded());
  EXPECT_EQ(controller_->loadedAssetBundles.count("lwf"), 0u);
  EXPECT_EQ(controller_->unloadingOperations.count("lwf"), 0u);
}

}  // namespace
