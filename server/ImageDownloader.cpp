/*
 * Serves images from three places in turn: the memory map, the device copy and the network.
 * GetImage answers from memory at once; otherwise it records the requester under the address and
 * queues the address if nobody else is waiting for it. DownloadNextImage runs one DownloadRoutine
 * at a time, which loads, checks and decodes the bytes, caches the texture, and has Deliver call
 * the waiting requesters. The routine then clears activeDownload and starts the next entry, so the
 * queue keeps moving after failures too.
 */
#include "server/ImageDownloader.h"

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/net/Crypto.h"
#include "platform/net/HttpClient.h"
#include "platform/sdl/SdlLibrary.h"
#include "server/ServerSettings.h"
#include "server/ServerVarsModel.h"

// The pictures that are not shipped (shop art, profile backgrounds, the inbox's and the start-up
// message's images) come through the one downloader of the play scene; it reads the server's
// address only when asked for a picture.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ServerVarsModel"), ImageDownloader);

namespace {

constexpr std::string_view kLog = "ImageDownloader";

// Empty unless a test sets it, in which case Decode uses it in place of DecodeImage.
ImageDownloader::Decoder& DecoderOverride() {
  static ImageDownloader::Decoder decoder;
  return decoder;
}

ImageDownloader::TexturePtr Decode(const std::string& bytes) {
  if (DecoderOverride()) return DecoderOverride()(bytes);
  return ImageDownloader::DecodeImage(bytes);
}

// Shared by the routine and the HTTP callback, so a reply that arrives after the routine is gone
// still writes to live memory.
struct TransferState {
  bool done = false;
  platform::HttpResponse response;
};

}  // namespace

ImageDownloader::TexturePtr ImageDownloader::DecodeImage(const std::string& bytes) {
  if (bytes.empty()) return nullptr;
  const platform::sdl::Image* image = platform::sdl::LoadImage();
  if (!image) return nullptr;
  const platform::sdl::Core& sdl = *platform::sdl::LoadCore();
  SDL_RWops* source = sdl.SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) return nullptr;
  // The 1 hands `source` over: SDL_image closes it on failure as well, so it must not be closed
  // here.
  SDL_Surface* loaded = image->IMG_Load_RW(source, 1);
  if (!loaded) return nullptr;
  // RGBA32 means the bytes lie in the order red, green, blue, alpha on any byte order, four per
  // pixel.
  SDL_Surface* rgba = sdl.SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  sdl.SDL_FreeSurface(loaded);
  if (!rgba) return nullptr;
  auto texture = std::make_shared<Texture>();
  texture->width = rgba->w;
  texture->height = rgba->h;
  texture->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  sdl.SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    // Rows are copied one by one because the pitch may include padding. A picture 3 pixels wide
    // takes 12 bytes of each row, and row 1 starts at byte 12 of the result.
    const auto* line = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
    std::copy(line, line + rgba->w * 4, texture->rgba.begin() + row * rgba->w * 4);
  }
  sdl.SDL_UnlockSurface(rgba);
  sdl.SDL_FreeSurface(rgba);
  return texture;
}

void ImageDownloader::SetDecoderForTesting(Decoder decoder) {
  DecoderOverride() = std::move(decoder);
}

std::string ImageDownloader::CacheFilePath(const std::string& url) {
  return std::string(FolderName) + "/" + platform::Crypto::Sha256Hex(url);
}

bool ImageDownloader::IsAllowedAddress(const std::string& url) {
  if (url.rfind("https://", 0) == 0 && url.size() > 8) return true;
  const std::string& server = ServerSettings::Get().baseAddress;
  return !server.empty() && url.rfind(server + "/", 0) == 0;
}

void ImageDownloader::GetImage(const std::string& url, platform::GameObject* sender,
                               Completion callback, bool printImageNotFound) {
  auto cached = cachedImages.find(url);
  if (cached != cachedImages.end()) {
    if (sender && callback) callback(cached->second);
    return;
  }
  auto waiting = downloadingImages.find(url);
  if (waiting == downloadingImages.end()) {
    // The entry must exist before the download starts, because Deliver finds the requesters
    // through it. Later requests for the address join it and queue nothing.
    downloadingImages[url] = Requesters{{platform::Handle<platform::GameObject>(sender), callback}};
    // The first requester's logging choice holds for the whole transfer; those who join later do
    // not change it.
    downloadImageQueue.emplace_back(url, printImageNotFound);
    DownloadNextImage();
    return;
  }
  if (!waiting->second) {
    platform::LogError(kLog, "downloadingImages contains url " + url +
                                 " but the list of callbacks is null, creating a new list");
    waiting->second = Requesters{};
  }
  waiting->second->emplace_back(platform::Handle<platform::GameObject>(sender), callback);
}

void ImageDownloader::GetImage(const std::string& url, platform::GameObject* sender,
                               Completion callback, bool printImageNotFound, const Limits& limits) {
  // Limits belong to the address, not to the call: the latest ones replace earlier ones, and a
  // picture already in memory is delivered without being checked against them.
  limits_[url] = limits;
  GetImage(url, sender, std::move(callback), printImageNotFound);
}

bool ImageDownloader::Acceptable(const std::string& url, const std::string& bytes) const {
  auto it = limits_.find(url);
  if (it == limits_.end()) return true;
  const Limits& limits = it->second;
  // A picture of exactly maxBytes still passes.
  if (limits.maxBytes != 0 && bytes.size() > limits.maxBytes) {
    platform::LogError(kLog, "The image at " + url + " is larger than " +
                                 std::to_string(limits.maxBytes) + " bytes");
    return false;
  }
  static constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
  // Bytes shorter than the eight of the signature compare as different and are refused too.
  if (limits.pngOnly && bytes.compare(0, 8, kPngSignature, 8) != 0) {
    platform::LogError(kLog, "The image at " + url + " is not a PNG");
    return false;
  }
  return true;
}

void ImageDownloader::Cache(const std::string& url, const TexturePtr& texture) {
  const bool known = cachedImages.count(url) > 0;
  cachedImages[url] = texture;
  auto it = limits_.find(url);
  // An address already in memory is not listed a second time, as a duplicate would use up a place
  // in its group.
  if (known || it == limits_.end() || it->second.maxCached == 0) return;
  std::deque<std::string>& group = cachedByGroup_[it->second.cacheGroup];
  group.push_back(url);
  const size_t maxCached = it->second.maxCached;
  // With maxCached 2, caching a third picture drops the first. Holders of its texture keep it
  // through their shared pointers, and the device copy stays, so a later request need not use the
  // network.
  while (group.size() > maxCached) {
    cachedImages.erase(group.front());
    if (group.front() != url) limits_.erase(group.front());
    group.pop_front();
  }
}

void ImageDownloader::GetShopImage(const std::string& imageName, platform::GameObject* sender,
                                   Completion callback, bool printImageNotFound) {
  GetImage(ServerVarsModel::shopImagesURL + imageName + ".png", sender, std::move(callback),
           printImageNotFound);
}

void ImageDownloader::GetDefaultImage(const std::string& imageName, platform::GameObject* sender,
                                      Completion callback, bool printImageNotFound) {
  GetImage(ServerVarsModel::defaultImagesURL + imageName + ".png", sender, std::move(callback),
           printImageNotFound);
}

void ImageDownloader::DownloadNextImage() {
  if (activeDownload || downloadImageQueue.empty()) return;
  // Copied out, since pop_front destroys the queue's entry.
  DownloadImageQueue next = downloadImageQueue.front();
  downloadImageQueue.pop_front();
  activeDownload = StartRoutine(DownloadRoutine(next.fileUrl, next.logError));
}

ImageDownloader::TexturePtr ImageDownloader::LoadFromDevice(const std::string& path,
                                                            const std::string& url) {
  platform::FileSystem::RemoveStaleTemporaries(path);
  auto bytes = platform::FileSystem::ReadAllBytes(path);
  if (!bytes) return nullptr;
  const std::string text(bytes->begin(), bytes->end());
  // Limits are checked on the device copy as well, as it may have been saved under looser ones.
  TexturePtr texture = Acceptable(url, text) ? Decode(text) : nullptr;
  // A damaged copy is dropped so that the image is fetched again.
  if (!texture) platform::FileSystem::Delete(path);
  return texture;
}

// The address is taken by value: the routine keeps running across frames, after the caller's
// string is gone.
platform::Routine ImageDownloader::DownloadRoutine(std::string fileUrl, bool logError) {
  const std::string path = CacheFilePath(fileUrl);
  TexturePtr texture = LoadFromDevice(path, fileUrl);
  if (!texture) {
    std::string error;
    if (!IsAllowedAddress(fileUrl)) {
      error = "only https addresses and the game server are fetched";
    } else {
      auto state = std::make_shared<TransferState>();
      platform::HttpRequest request;
      request.url = fileUrl;
      platform::HttpClient::Main().Send(std::move(request),
                                        [state](platform::HttpResponse& response) {
                                          state->response = std::move(response);
                                          state->done = true;
                                        });
      // A named awaitable: GCC 12 destroys capturing temporaries in a co_await twice.
      platform::WaitUntil received{[done = &state->done] { return *done; }};
      co_await received;
      const platform::HttpResponse& response = state->response;
      if (response.IsTransportError() || !response.IsSuccessStatus() || response.body.empty()) {
        error = response.IsTransportError() ? response.errorMessage
                                            : "HTTP " + std::to_string(response.status);
      } else if (!Acceptable(fileUrl, response.body)) {
        error = "the received bytes are not accepted";
      } else if (!(texture = Decode(response.body))) {
        // Not cached: a later request tries again instead of getting none forever.
        error = "the received bytes are not an image";
      } else if (!platform::FileSystem::WriteAllText(path, response.body)) {
        platform::LogError(kLog, "Failed to save downloaded image to device: " + path);
      }
    }
    if (!texture && logError) {
      platform::LogError(kLog, "Error while downloading image at url " + fileUrl + "\n" + error);
    }
  }
  // Cached before delivery, so a completion that asks for the same address is answered from
  // memory.
  if (texture) Cache(fileUrl, texture);
  // For a device copy this is the one suspension before delivery, so requests made in the meantime
  // can still join the list.
  co_await platform::NextFrame{};
  Deliver(fileUrl, texture);
  // Must be cleared before the next call, which does nothing while a download is active. Requests
  // made by completions above have been queued and are picked up now.
  activeDownload = {};
  DownloadNextImage();
}

void ImageDownloader::Deliver(const std::string& url, const TexturePtr& texture) {
  auto waiting = downloadingImages.find(url);
  if (waiting == downloadingImages.end()) {
    platform::LogError(kLog, "url " + url + " not in downloadingImages dict!");
    return;
  }
  if (!waiting->second) {
    platform::LogError(kLog, "senderCallbackList was null for url " + url + "!");
  } else {
    // Taken out first: a completion may ask for more images.
    Requesters requesters = std::move(*waiting->second);
    waiting->second.reset();
    // With the entry gone, a completion that asks again for a failed address starts a new download
    // instead of joining a list already being delivered.
    downloadingImages.erase(url);
    for (auto& [sender, callback] : requesters) {
      // The sender is looked up right before its own call, because an earlier completion may have
      // destroyed it.
      if (callback && sender.Get()) callback(texture);
    }
    return;
  }
  downloadingImages.erase(url);
}
