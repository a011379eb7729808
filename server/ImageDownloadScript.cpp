/*
 * Drives three child objects so that one of them is visible per state: spinner, image or fallback.
 * A download sets the spinner, hands a completion to the shared ImageDownloader, and that
 * completion stores the texture and switches to the final state.
 */
#include "server/ImageDownloadScript.h"

#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"

namespace {

void SetActive(const platform::Handle<platform::GameObject>& object, bool active) {
  if (platform::GameObject* live = object.Get()) live->SetActive(active);
}

}  // namespace

void ImageDownloadScript::StartDownload(const std::string& imageToDownload,
                                        std::function<void()> onComplete) {
  imageName_ = imageToDownload;
  // The loading state is set before the request because a cached image completes inside
  // GetShopImage; set afterwards, it would hide the finished image again.
  SetActive(imageHolder, false);
  SetActive(fallbackImage, false);
  SetActive(loadingSpinner, true);
  // The caller's onComplete runs last, so it sees the final picture and visibility, on failure as
  // well.
  auto completion = [this, onComplete](ImageDownloader::TexturePtr texture) {
    if (texture) UpdateBundleArtFromDownloaded(texture);
    Show(texture != nullptr);
    if (onComplete) onComplete();
  };
  ImageDownloader* downloader = ImageDownloader::instance();
  if (!downloader) {
    // Without the downloader the image can never come; show the fallback rather than spin.
    platform::LogError("ImageDownloadScript", "No ImageDownloader for " + imageToDownload);
    completion(nullptr);
    return;
  }
  // Passing this object as the sender keeps the completion, which captures `this`, from running
  // after the object is destroyed.
  downloader->GetShopImage(imageToDownload, gameObject(), completion, true);
}

void ImageDownloadScript::UpdateBundleArtFromDownloaded(
    const ImageDownloader::TexturePtr& downloadedTexture) {
  if (!downloadedTexture) return;
  downloadedImage = downloadedTexture;
  // The holder shows the texture at its own size, centred; the cache shares the pixels.
  platform::GameObject* holder = imageHolder.Get();
  if (holder == nullptr) return;
  auto* sprite = holder->GetComponent<platform::Sprite>();
  // The sprite is added on the first success and reused by later downloads.
  if (sprite == nullptr) sprite = holder->AddComponent<platform::Sprite>();
  sprite->texture = downloadedTexture;
}

void ImageDownloadScript::Show(bool loaded) {
  SetActive(imageHolder, loaded);
  SetActive(fallbackImage, !loaded);
  SetActive(loadingSpinner, false);
}
