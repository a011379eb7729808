#pragma once
// Shows one shop image: a spinner while it loads, the image when it arrives, a fallback
// picture when it cannot be loaded.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "server/ImageDownloader.h"

class ImageDownloadScript : public platform::Component {
 public:
  platform::Handle<platform::GameObject> imageHolder;
  platform::Handle<platform::GameObject> loadingSpinner;
  platform::Handle<platform::GameObject> fallbackImage;
  ImageDownloader::TexturePtr downloadedImage;

  const std::string& ImageName() const { return imageName_; }
  void SetImageName(std::string name) { imageName_ = std::move(name); }

  void StartDownload(const std::string& imageToDownload, std::function<void()> onComplete);
  void UpdateBundleArtFromDownloaded(const ImageDownloader::TexturePtr& downloadedTexture);

 private:
  void Show(bool loaded);
  std::string imageName_;
};
