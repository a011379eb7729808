/*
 * Pins down how a load path is cut from a project path, including repeated markers, several dots
 * and no extension.
 */
#include "data/LWFAsset.h"

#include <gtest/gtest.h>

namespace {

TEST(LWFAssetTest, ResourcesPath) {
  const char* cases[][2] = {
      {"", ""},
      {"Assets/Resources/LWF/Hero/hero.bytes", "LWF/Hero/hero"},
      {"Assets/Resources/A/Resources/b.c.png", "b.c"},
      {"Assets/BundledAssets/x/y.lwf", "Assets/BundledAssets/x/y"},
      {"Assets/Resources/noext", "noext"},
  };
  for (const auto& c : cases) EXPECT_EQ(LWFAsset(c[0]).GetResourcesPath(), c[1]) << c[0];
}

TEST(LWFAssetTest, ComputedOnce) {
  LWFAsset asset("Assets/Resources/a.png");
  EXPECT_EQ(asset.GetResourcesPath(), "a");
  // The first call has already fixed the result, so the new path is ignored.
  asset.assetPath = "Assets/Resources/b.png";
  EXPECT_EQ(asset.GetResourcesPath(), "a");
}

}  // namespace
