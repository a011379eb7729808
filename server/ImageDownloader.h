#pragma once
// Fetches the pictures that are not shipped with the game (shop art, profile backgrounds,
// announcement images): one download at a time from a first-in-first-out queue, requests for
// one address merged into one transfer, every loaded image kept in memory, and a copy of each
// on the device so later runs read it from there.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/gfx/Texture.h"

class ImageDownloader : public Singleton<ImageDownloader> {
 public:
  // Decoded pixels, shown by sprites as they are.
  using Texture = platform::Texture;
  using TexturePtr = std::shared_ptr<const Texture>;
  using Completion = std::function<void(TexturePtr)>;
  using Decoder = std::function<TexturePtr(const std::string& bytes)>;

  struct DownloadImageQueue {
    DownloadImageQueue(std::string fileUrlParam, bool logErrorParam)
        : fileUrl(std::move(fileUrlParam)), logError(logErrorParam) {}
    std::string fileUrl;
    bool logError;
  };
  using Requesters = std::vector<std::pair<platform::Handle<platform::GameObject>, Completion>>;

  static constexpr const char* FolderName = "DownloadedImages";

  // What a caller accepts of a picture: at most `maxBytes` (0: any size), only PNG, and at
  // most `maxCached` pictures of its `cacheGroup` kept in memory (0: no bound), the oldest
  // dropped first.
  struct Limits {
    size_t maxBytes = 0;
    bool pngOnly = false;
    std::string cacheGroup;
    size_t maxCached = 0;
  };

  std::deque<DownloadImageQueue> downloadImageQueue;
  std::map<std::string, TexturePtr> cachedImages;
  platform::RoutineHandle activeDownload;
  std::map<std::string, std::optional<Requesters>> downloadingImages;

  // Delivers the image at `url` to `callback`: at once when it is in memory, else after its
  // download. Nothing is called once `sender` has been destroyed.
  void GetImage(const std::string& url, platform::GameObject* sender, Completion callback,
                bool printImageNotFound);
  void GetImage(const std::string& url, platform::GameObject* sender, Completion callback,
                bool printImageNotFound, const Limits& limits);
  void GetShopImage(const std::string& imageName, platform::GameObject* sender, Completion callback,
                    bool printImageNotFound);
  void GetDefaultImage(const std::string& imageName, platform::GameObject* sender,
                       Completion callback, bool printImageNotFound);
  void DownloadNextImage();

  // The cache file of an address: a hash of the whole address, so that no two addresses share
  // a file and no address can name a path.
  static std::string CacheFilePath(const std::string& url);
  // Only https addresses and the configured game server are fetched.
  static bool IsAllowedAddress(const std::string& url);
  // PNG and JPEG through SDL2_image; none for bytes that are not an image.
  static TexturePtr DecodeImage(const std::string& bytes);
  static void SetDecoderForTesting(Decoder decoder);

 private:
  platform::Routine DownloadRoutine(std::string fileUrl, bool logError);
  TexturePtr LoadFromDevice(const std::string& path, const std::string& url);
  void Deliver(const std::string& url, const TexturePtr& texture);
  // Whether the bytes pass the limits of their address; logs why not.
  bool Acceptable(const std::string& url, const std::string& bytes) const;
  void Cache(const std::string& url, const TexturePtr& texture);

  std::map<std::string, Limits> limits_;
  std::map<std::string, std::deque<std::string>> cachedByGroup_;
};
