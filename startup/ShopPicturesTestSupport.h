#pragma once
// Shop pictures a test puts on the device under a made-up host, read back as "IMG<width>"
// textures so a test can tell them apart; a name without a file, or a file that is no picture,
// fails at once (the host is not an address the game fetches from).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gfx/Texture.h"
#include "platform/io/FileSystem.h"
#include "server/ImageDownloader.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"

namespace startup_test {

class ShopDevicePictures {
 public:
  ShopDevicePictures() {
    ServerVarsModel::shopImagesURL = "testshop/";
    ImageDownloader::SetDecoderForTesting([](const std::string& bytes) -> ImageDownloader::TexturePtr {
      if (bytes.rfind("IMG", 0) != 0) return nullptr;
      auto texture = std::make_shared<platform::Texture>();
      texture->width = std::stoi(bytes.substr(3));
      texture->height = 1;
      return texture;
    });
  }
  ~ShopDevicePictures() {
    ImageDownloader::SetDecoderForTesting(nullptr);
    vars_.Restore();
  }
  ShopDevicePictures(const ShopDevicePictures&) = delete;
  ShopDevicePictures& operator=(const ShopDevicePictures&) = delete;

  // A file of these bytes under the picture's name.
  static void Put(const std::string& name, const std::string& bytes) {
    const std::string url = ServerVarsModel::shopImagesURL + name + ".png";
    ASSERT_TRUE(platform::FileSystem::WriteAllText(ImageDownloader::CacheFilePath(url), bytes));
  }
  // A picture of this width.
  static void Put(const std::string& name, int width) { Put(name, "IMG" + std::to_string(width)); }

 private:
  testing_support::ValueSnapshot vars_{ServerVarsModel::shopImagesURL};
};

}  // namespace startup_test
