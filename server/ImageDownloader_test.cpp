/*
 * Tests the downloader and the script that shows its images, end to end against a local HTTP
 * server. The fixtures point the game server's address at that server, replace image decoding with
 * a simple text format and pump the HTTP client before engine updates. Tests set a reply, request
 * an image, run the engine until the completion fires, then compare the result with the number of
 * transfers, the memory cache and the device copy. Path naming and real PNG decoding are tested
 * without a fixture, as they need neither engine nor server.
 */
#include "server/ImageDownloader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/FileSystem.h"
#include "platform/net/HttpClient.h"
#include "server/ImageDownloadScript.h"
#include "server/ServerSettings.h"
#include "server/ServerVarsModel.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"
#include "testing/LoopbackServer.h"
#include "testing/TempDir.h"

namespace {

using Texture = ImageDownloader::Texture;
using TexturePtr = ImageDownloader::TexturePtr;
using testing_support::LoopbackServer;

// Stands in for PNG decoding: "IMG<width>" decodes, anything else does not.
TexturePtr FakeDecode(const std::string& bytes) {
  if (bytes.rfind("IMG", 0) != 0) return nullptr;
  auto texture = std::make_shared<Texture>();
  // "IMG7" gives width 7, which lets a test tell which reply a texture came from. A bare "IMG"
  // would make stoi throw, so replies meant to decode need a number.
  texture->width = std::stoi(bytes.substr(3));
  texture->height = 1;
  return texture;
}

// Gives each test its own server, engine and downloader. Members are destroyed in reverse order,
// so the hook connection goes before the engine, and the engine before the temporary directory.
class ImageDownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousBase_ = ServerSettings::Get().baseAddress;
    // The local server does not use https, so its addresses are fetched only because they match
    // the configured game server.
    ServerSettings::Get().baseAddress = http_.BaseUrl();
    ImageDownloader::SetDecoderForTesting(FakeDecode);
    // The test drives the HTTP client itself: without polling, the routine that waits for a reply
    // would not see it arrive.
    poll_ = engine_.engine().AddPreUpdateHook([] {
      platform::HttpClient::Main().WaitForActivity(1);
      platform::HttpClient::Main().Poll();
    });
    downloader_ = MakeDownloader();
    engine_.Step();
  }

  void TearDown() override {
    ImageDownloader::SetDecoderForTesting(nullptr);
    ServerSettings::Get().baseAddress = previousBase_;
  }

  ImageDownloader* MakeDownloader() {
    return platform::GameObject::Create("ImageDownloader")->AddComponent<ImageDownloader>();
  }

  std::string Url(const std::string& name) { return http_.BaseUrl() + "/images/" + name; }

  size_t Transfers(const std::string& name) {
    size_t count = 0;
    // Adds 1 for each request whose path matches exactly. This counts what reached the server, so
    // images read from memory or the device do not show up.
    for (const auto& request : http_.Requests()) count += request.path == "/images/" + name;
    return count;
  }

  testing_support::TempDir temp_;
  testing_support::HeadlessEngine engine_;
  LoopbackServer http_;
  platform::Connection poll_;
  std::string previousBase_;
  ImageDownloader* downloader_ = nullptr;
  // Declared after the engine, so it is created once the engine exists. Tests pass it as a sender
  // that stays alive.
  platform::GameObject* requester_ = platform::GameObject::Create("requester");
};

TEST_F(ImageDownloaderTest, RequestsForOneAddressShareOneTransfer) {
  http_.SetReply("GET", "/images/a.png", {200, {}, "IMG7"});
  std::vector<std::pair<int, TexturePtr>> calls;
  downloader_->GetImage(
      Url("a.png"), requester_,
      [&](TexturePtr t) {
        calls.push_back({1, t});
      },
      true);
  downloader_->GetImage(
      Url("a.png"), requester_,
      [&](TexturePtr t) {
        calls.push_back({2, t});
      },
      true);
  ASSERT_TRUE(engine_.RunUntil([&] { return calls.size() == 2; }, 500));
  EXPECT_EQ(Transfers("a.png"), 1u);
  // Requesters are called in the order in which they asked.
  EXPECT_EQ(calls[0].first, 1);
  ASSERT_TRUE(calls[0].second);
  EXPECT_EQ(calls[0].second->width, 7);
  // Pointer equality: both requesters share one decoded texture rather than equal copies.
  EXPECT_EQ(calls[0].second, calls[1].second);

  // From memory, before GetImage returns.
  TexturePtr again;
  downloader_->GetImage(
      Url("a.png"), requester_, [&](TexturePtr t) { again = t; }, true);
  // No engine step lies between the request and this check, so the completion must have run inside
  // GetImage.
  EXPECT_EQ(again, calls[0].second);
  EXPECT_EQ(Transfers("a.png"), 1u);
}

TEST_F(ImageDownloaderTest, ADestroyedRequesterIsSkipped) {
  http_.SetReply("GET", "/images/a.png", {200, {}, "IMG3", 0.1});
  auto* gone = platform::GameObject::Create("gone");
  int goneCalls = 0;
  int liveCalls = 0;
  downloader_->GetImage(
      Url("a.png"), gone, [&](TexturePtr) { ++goneCalls; }, true);
  downloader_->GetImage(
      Url("a.png"), requester_, [&](TexturePtr) { ++liveCalls; }, true);
  // The first requester started the transfer, and destroying it must not cancel the download for
  // the one who joined.
  platform::GameObject::Destroy(gone);
  ASSERT_TRUE(engine_.RunUntil([&] { return liveCalls == 1; }, 500));
  EXPECT_EQ(goneCalls, 0);
  // A cached image asked for without a live requester calls nothing.
  downloader_->GetImage(
      Url("a.png"), nullptr, [&](TexturePtr) { ++goneCalls; }, true);
  EXPECT_EQ(goneCalls, 0);
}

TEST_F(ImageDownloaderTest, ALaterRunReadsTheDeviceCopyInsteadOfTheNetwork) {
  http_.SetReply("GET", "/images/bg.png", {200, {}, "IMG5"});
  TexturePtr first;
  downloader_->GetImage(
      Url("bg.png"), requester_, [&](TexturePtr t) { first = t; }, true);
  ASSERT_TRUE(engine_.RunUntil([&] { return first != nullptr; }, 500));
  std::string path = ImageDownloader::CacheFilePath(Url("bg.png"));
  EXPECT_TRUE(platform::FileSystem::FileExists(path));

  // A new downloader starts with an empty memory cache, as after a restart, so the image can come
  // only from the device or the network.
  ImageDownloader* fresh = MakeDownloader();
  engine_.Step();
  TexturePtr second;
  fresh->GetImage(
      Url("bg.png"), requester_, [&](TexturePtr t) { second = t; }, true);
  ASSERT_TRUE(engine_.RunUntil([&] { return second != nullptr; }, 500));
  EXPECT_EQ(second->width, 5);
  // Still the single transfer of the first downloader.
  EXPECT_EQ(Transfers("bg.png"), 1u);
}

// Reading the device copy first removes the temporaries that killed writes of it left.
TEST_F(ImageDownloaderTest, ReadingTheDeviceCopyRemovesTemporariesOfKilledWrites) {
  const std::string path = ImageDownloader::CacheFilePath(Url("bg.png"));
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  // A leftover has the cache file's name with a dot in front and a suffix behind, in the same
  // folder.
  const std::string stray = folder + "." + path.substr(folder.size()) + ".k1LL3d";
  // The extra 0 makes this the leftover of a different file name. Matching by the start of the
  // name alone would delete it by mistake.
  const std::string lookalike = folder + "." + path.substr(folder.size()) + "0.k1LL3d";
  // Placed without any download, so width 4 together with zero transfers shows that the device
  // copy was used.
  ASSERT_TRUE(platform::FileSystem::WriteAllText(path, "IMG4"));
  ASSERT_TRUE(platform::FileSystem::WriteAllText(stray, "IMG"));
  ASSERT_TRUE(platform::FileSystem::WriteAllText(lookalike, "kept"));
  TexturePtr image;
  downloader_->GetImage(
      Url("bg.png"), requester_, [&](TexturePtr t) { image = t; }, true);
  ASSERT_TRUE(engine_.RunUntil([&] { return image != nullptr; }, 500));
  EXPECT_EQ(image->width, 4);
  EXPECT_EQ(Transfers("bg.png"), 0u);
  EXPECT_FALSE(platform::FileSystem::Exists(stray));
  EXPECT_TRUE(platform::FileSystem::FileExists(lookalike));
}

TEST_F(ImageDownloaderTest, FailuresDeliverNoneAndAreNotCached) {
  testing_support::LogCapture logs;
  // The three replies fail at different points: the bytes do not decode, the status is not a
  // success, and the body is empty despite a 200.
  http_.SetReply("GET", "/images/bad.png", {200, {}, "<html>not an image</html>"});
  http_.SetReply("GET", "/images/missing.png", {404, {}, ""});
  http_.SetReply("GET", "/images/empty.png", {200, {}, ""});
  for (const char* name : {"bad.png", "missing.png", "empty.png"}) {
    bool called = false;
    // Starts as a real texture, so the null check below can pass only if the completion delivered
    // null.
    TexturePtr got = std::make_shared<Texture>();
    downloader_->GetImage(
        Url(name), requester_,
        [&](TexturePtr t) {
          called = true;
          got = t;
        },
        true);
    ASSERT_TRUE(engine_.RunUntil([&] { return called; }, 500)) << name;
    EXPECT_EQ(got, nullptr) << name;
    EXPECT_EQ(downloader_->cachedImages.count(Url(name)), 0u) << name;
    // A refused body must not be saved either, or a later run would read it from the device.
    EXPECT_FALSE(platform::FileSystem::FileExists(ImageDownloader::CacheFilePath(Url(name))));
    EXPECT_TRUE(logs.Contains("Error while downloading image at url " + Url(name))) << name;
  }
  // Once the host serves the image, the next request gets it.
  http_.SetReply("GET", "/images/bad.png", {200, {}, "IMG2"});
  TexturePtr fixed;
  downloader_->GetImage(
      Url("bad.png"), requester_, [&](TexturePtr t) { fixed = t; }, false);
  ASSERT_TRUE(engine_.RunUntil([&] { return fixed != nullptr; }, 500));
  // One transfer for the failure and one for the success: the failure was not remembered.
  EXPECT_EQ(Transfers("bad.png"), 2u);
}

TEST_F(ImageDownloaderTest, OnlyHttpsAndTheGameServerAreFetched) {
  testing_support::LogCapture logs;
  // The last entry begins with the server's own text but continues the host name instead of
  // starting a path; "https:/" falls one slash short of the required prefix.
  const std::string refused[] = {
      "http://example.com/a.png",
      "file:///etc/passwd",
      "ftp://example.com/a.png",
      "https:/",
      http_.BaseUrl() + ".evil.example/a.png",
  };
  for (const std::string& url : refused) {
    EXPECT_FALSE(ImageDownloader::IsAllowedAddress(url)) << url;
    bool called = false;
    // A refused address still completes, with null, so a requester is not left waiting.
    downloader_->GetImage(
        url, requester_, [&](TexturePtr t) { called = t == nullptr; }, true);
    ASSERT_TRUE(engine_.RunUntil([&] { return called; }, 50)) << url;
  }
  // The requests were turned down before anything was sent, rather than failing at the server.
  EXPECT_EQ(http_.RequestCount(), 0u);
  EXPECT_TRUE(ImageDownloader::IsAllowedAddress("https://images.example.com/shop/a.png"));
  EXPECT_TRUE(ImageDownloader::IsAllowedAddress(Url("a.png")));
}

TEST(ImageDownloaderCacheTest, CacheFilesAreNamedByAHashOfTheWholeAddress) {
  std::string a = ImageDownloader::CacheFilePath("https://host/a/bc.png");
  // Has the same letters as `a` with one slash moved, so a name made by dropping the slashes would
  // collide. The next address differs from `a` in its scheme alone.
  std::string b = ImageDownloader::CacheFilePath("https://host/ab/c.png");
  std::string c = ImageDownloader::CacheFilePath("http://host/a/bc.png");
  EXPECT_NE(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a.rfind("DownloadedImages/", 0), 0u);
  std::string name = a.substr(std::string("DownloadedImages/").size());
  // SHA-256 yields 32 bytes, written as 64 hex digits.
  EXPECT_EQ(name.size(), 64u);
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos);
  std::string climbing = ImageDownloader::CacheFilePath("https://h/../../x");
  EXPECT_EQ(climbing.find(".."), std::string::npos);
  // The first and last slash are the same one, the separator after the folder, so the address adds
  // no path parts of its own.
  EXPECT_EQ(climbing.find('/'), climbing.rfind('/'));
}

TEST(ImageDownloaderCodecTest, DecodesARealPngAndRefusesGarbage) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
  testing_support::TempDir temp;
  std::string path = (temp.path() / "x.png").string();
  ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();

  TexturePtr texture = ImageDownloader::DecodeImage(bytes.str());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 3);
  EXPECT_EQ(texture->height, 2);
  // 3 by 2 pixels of four bytes each make 24.
  ASSERT_EQ(texture->rgba.size(), 24u);
  // Byte 0 is red and byte 2 is blue, so swapped channels would fail here.
  EXPECT_EQ(texture->rgba[0], 10);
  EXPECT_EQ(texture->rgba[2], 30);
  EXPECT_EQ(ImageDownloader::DecodeImage(""), nullptr);
  // The signature is right but no picture follows, so matching the first bytes is not enough to
  // decode.
  EXPECT_EQ(ImageDownloader::DecodeImage("\x89PNG\r\n\x1a\n truncated"), nullptr);
}

// Stands in for decoding any bytes: the width is their length.
TexturePtr AnyDecode(const std::string& bytes) {
  // Accepts any bytes, so in the test below a missing picture is due to the limits and not to
  // decoding.
  auto texture = std::make_shared<Texture>();
  texture->width = static_cast<int>(bytes.size());
  texture->height = 1;
  return texture;
}

TEST_F(ImageDownloaderTest, LimitedPicturesArePngsUnderTheirCapAndABoundedFew) {
  ImageDownloader::SetDecoderForTesting(AnyDecode);
  // The signature's eight bytes and "pixels" make 14, well under the cap of 32. The oversized case
  // adds 40 and reaches 54.
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "pixels";
  ImageDownloader::Limits limits;
  limits.maxBytes = 32;
  limits.pngOnly = true;
  limits.cacheGroup = "test";
  limits.maxCached = 2;
  struct Case {
    const char* what;
    std::string body;
    bool delivered;
  };
  const Case cases[] = {
      {"a small PNG", png, true},
      {"a picture that is no PNG", "GIF89a-pixels", false},
      {"a PNG over the cap", png + std::string(40, 'x'), false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "limited" + std::to_string(n++) + ".png";
    http_.SetReply("GET", "/images/" + name, {200, {}, c.body});
    bool called = false;
    TexturePtr got;
    downloader_->GetImage(
        Url(name), requester_,
        [&](TexturePtr t) {
          called = true;
          got = t;
        },
        false, limits);
    ASSERT_TRUE(engine_.RunUntil([&] { return called; }, 500));
    EXPECT_EQ(got != nullptr, c.delivered);
    // A refused picture does not enter the memory cache, so it takes no place in the group counted
    // below.
    EXPECT_EQ(downloader_->cachedImages.count(Url(name)) > 0, c.delivered);
  }
  // A third picture of the group pushes the oldest out of memory.
  for (const char* name : {"b1.png", "b2.png", "b3.png"}) {
    http_.SetReply("GET", std::string("/images/") + name, {200, {}, png});
    bool called = false;
    downloader_->GetImage(
        Url(name), requester_, [&](TexturePtr) { called = true; }, false, limits);
    ASSERT_TRUE(engine_.RunUntil([&] { return called; }, 500));
  }
  EXPECT_EQ(downloader_->cachedImages.count(Url("limited0.png")), 0u);
  EXPECT_EQ(downloader_->cachedImages.count(Url("b1.png")), 0u);
  EXPECT_EQ(downloader_->cachedImages.count(Url("b2.png")), 1u);
  EXPECT_EQ(downloader_->cachedImages.count(Url("b3.png")), 1u);
}

}  // namespace

namespace {

// Adds a script with its three child objects to the downloader fixture, whose server and decoder
// it reuses.
class ImageDownloadScriptTest : public ImageDownloaderTest {
 protected:
  void SetUp() override {
    ImageDownloaderTest::SetUp();
    previousShop_ = ServerVarsModel::shopImagesURL;
    // GetShopImage appends the name and ".png" to this, so "bundle1" is requested as
    // /images/shop/bundle1.png.
    ServerVarsModel::shopImagesURL = http_.BaseUrl() + "/images/shop/";
    auto* object = platform::GameObject::Create("bundle");
    script_ = object->AddComponent<ImageDownloadScript>();
    script_->imageHolder = platform::GameObject::Create("holder", object);
    script_->loadingSpinner = platform::GameObject::Create("spinner", object);
    script_->fallbackImage = platform::GameObject::Create("fallback", object);
    engine_.Step();
  }
  void TearDown() override {
    // The address is a static shared with other tests, so it is restored here, before the base
    // fixture undoes its own changes.
    ServerVarsModel::shopImagesURL = previousShop_;
    ImageDownloaderTest::TearDown();
  }

  // holder, spinner, fallback
  std::array<bool, 3> Visible() const {
    return {script_->imageHolder->activeSelf(), script_->loadingSpinner->activeSelf(),
            script_->fallbackImage->activeSelf()};
  }

  std::string previousShop_;
  ImageDownloadScript* script_ = nullptr;
  const platform::Sprite* HolderSprite() const {
    return script_->imageHolder->GetComponent<platform::Sprite>();
  }
};

TEST_F(ImageDownloadScriptTest, SpinnerThenImageAndAtOnceWhenCached) {
  http_.SetReply("GET", "/images/shop/bundle1.png", {200, {}, "IMG4"});
  int completions = 0;
  script_->StartDownload("bundle1", [&] { ++completions; });
  EXPECT_EQ(script_->ImageName(), "bundle1");
  // Checked before any engine step, so this is the loading state that StartDownload sets by
  // itself.
  EXPECT_EQ(Visible(), (std::array<bool, 3>{false, true, false}));
  ASSERT_TRUE(engine_.RunUntil([&] { return completions == 1; }, 500));
  EXPECT_EQ(Visible(), (std::array<bool, 3>{true, false, false}));
  ASSERT_TRUE(script_->downloadedImage);
  // The holder was created without a sprite; the arriving image added it.
  ASSERT_NE(HolderSprite(), nullptr);
  EXPECT_EQ(HolderSprite()->texture, script_->downloadedImage) << "the cached pixels, shared";
  EXPECT_EQ(script_->downloadedImage->width, 4);

  script_->StartDownload("bundle1", [&] { ++completions; });
  EXPECT_EQ(completions, 2);  // before StartDownload returned
  // The spinner was turned on and off again within the one call, and the image is visible at its
  // end.
  EXPECT_EQ(Visible(), (std::array<bool, 3>{true, false, false}));
}

TEST_F(ImageDownloadScriptTest, AFailedImageShowsTheFallback) {
  testing_support::LogCapture logs;
  http_.SetReply("GET", "/images/shop/missing.png", {404, {}, ""});
  bool done = false;
  script_->StartDownload("missing", [&] { done = true; });
  // The completion fires for a failed image as well, so a caller can rely on it to continue.
  ASSERT_TRUE(engine_.RunUntil([&] { return done; }, 500));
  EXPECT_EQ(Visible(), (std::array<bool, 3>{false, false, true}));
  // A sprite is added only for a texture that arrived, so after a failure the holder has none.
  EXPECT_EQ(HolderSprite(), nullptr);
}

}  // namespace
