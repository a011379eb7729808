/*
 * Drives the panel through its own field and button against a loopback HTTP server, with a fake
 * decoder that turns short text replies into textures. The fixture points the shared server
 * settings at that server, creates the downloader and pumps the HTTP client from the engine's
 * frames, so a load makes progress while the engine is stepped. A test reads the outcome from two
 * things: how many live panels PanelModel lists and which sprite sits in the holder. Load waits
 * for either of them to change.
 */
#include "ui/ImageDownloaderPanel.h"

#include <gtest/gtest.h>

#include "platform/gfx/Sprite.h"
#include "platform/net/HttpClient.h"
#include "server/ServerSettings.h"
#include "testing/LoopbackServer.h"
#include "testing/TempDir.h"
#include "ui/PanelTemplates.h"
#include "ui/UiTestFixture.h"

namespace {

using TexturePtr = ImageDownloader::TexturePtr;

// "IMG<width>" decodes to a picture that wide and one texel high; anything else is no image.
TexturePtr FakeDecode(const std::string& bytes) {
  // Searching from position 0 only matches a prefix: "IMG300" passes, while the HTML reply gives
  // null and so takes the error path.
  if (bytes.rfind("IMG", 0) != 0) return nullptr;
  auto texture = std::make_shared<platform::Texture>();
  // The rest must start with a number, as std::stoi throws otherwise; "IMG300" gives a width of
  // 300.
  texture->width = std::stoi(bytes.substr(3));
  texture->height = 1;
  return texture;
}

class ImageDownloaderPanelTest : public UiTestFixture {
 protected:
  void SetUp() override {
    UiTestFixture::SetUp();
    MakeModel();
    // The settings object outlives the fixture, so its address is kept here and put back in
    // TearDown.
    previousBase_ = ServerSettings::Get().baseAddress;
    ServerSettings::Get().baseAddress = http_.BaseUrl();
    ImageDownloader::SetDecoderForTesting(FakeDecode);
    poll_ = engine.engine().AddPreUpdateHook([] {
      platform::HttpClient::Main().WaitForActivity(1);
      platform::HttpClient::Main().Poll();
    });
    platform::GameObject::Create("ImageDownloader")->AddComponent<ImageDownloader>();
    http_.SetReply("GET", "/images/wide.png", {200, {}, "IMG300"});
    http_.SetReply("GET", "/images/narrow.png", {200, {}, "IMG40"});
    http_.SetReply("GET", "/images/missing.png", {404, {}, ""});
    http_.SetReply("GET", "/images/page.png", {200, {}, "<html>not an image</html>"});
    engine.Step();
  }

  void TearDown() override {
    // The hook goes first, so that no frame run later in the teardown polls the client.
    poll_.Disconnect();
    ImageDownloader::SetDecoderForTesting(nullptr);
    ServerSettings::Get().baseAddress = previousBase_;
    UiTestFixture::TearDown();
  }

  std::string Url(const std::string& name) { return http_.BaseUrl() + "/images/" + name; }

  // Types the address, taps go and waits for the picture or the alert.
  void Load(ImageDownloaderPanel* panel, const std::string& address) {
    // Both baselines are taken before the tap, because the wait below looks for a change and not
    // for a fixed state.
    size_t panelsBefore = OpenPanels();
    platform::Sprite* before = Shown(panel);
    panel->inputField->SetInputText(address);
    panel->goButton->Click();
    // The limit of 500 ends the wait when neither outcome comes; the caller's own checks then
    // fail.
    engine.RunUntil([&] { return OpenPanels() > panelsBefore || Shown(panel) != before; }, 500);
    engine.Step(2);  // replaced pictures are gone at the end of a frame
  }

  size_t OpenPanels() const {
    size_t n = 0;
    // A listed handle can be empty once its panel is destroyed; the comparison adds 1 for a live
    // panel and 0 for an empty handle.
    for (const auto& entry : PanelModel::allPanels()) n += entry.Get() != nullptr;
    return n;
  }

  // The picture shown in the holder, or null; fails on more than one.
  static platform::Sprite* Shown(ImageDownloaderPanel* panel) {
    platform::RectTransform* holder = panel->imageHolder.Get();
    platform::Sprite* shown = nullptr;
    int alive = 0;
    for (platform::Transform* child : holder->transform()->children()) {
      // A replaced picture stays a child until the frame ends, so counting it would report two
      // pictures during a swap.
      if (child->gameObject()->IsDestroyPending()) continue;
      ++alive;
      shown = child->gameObject()->GetComponent<platform::Sprite>();
    }
    EXPECT_LE(alive, 1);
    return shown;
  }

  testing_support::TempDir temp_;
  testing_support::LoopbackServer http_;
  platform::Connection poll_;
  std::string previousBase_;
};

TEST_F(ImageDownloaderPanelTest, TheTypedAddressIsShownAndALaterOneReplacesIt) {
  ImageDownloaderPanel* panel = ImageDownloaderPanel::Open();
  ASSERT_NE(panel, nullptr);
  Load(panel, Url("wide.png"));
  platform::Sprite* first = Shown(panel);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->texture);
  EXPECT_EQ(first->texture->width, 300);
  EXPECT_EQ(first->sortingOrder, PanelTemplates::kPanelSortingOrder) << "in front of the box";
  EXPECT_FLOAT_EQ(first->transform()->localPosition().z, -0.2f);
  // Centred in the holder.
  platform::Vector3 holder = panel->imageHolder->transform()->position();
  // World positions are compared, so the check holds wherever the panel stands; z is left out
  // because the picture is moved forward on purpose.
  EXPECT_NEAR(first->transform()->position().x, holder.x, 1e-4);
  EXPECT_NEAR(first->transform()->position().y, holder.y, 1e-4);

  Load(panel, Url("narrow.png"));
  platform::Sprite* second = Shown(panel);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->texture->width, 40);
  EXPECT_EQ(OpenPanels(), 1u) << "no alert on success";
}

TEST_F(ImageDownloaderPanelTest, AnAddressWithoutAPictureOpensTheErrorAlert) {
  struct Case {
    const char* name;
    std::string address;
  };
  const std::vector<Case> cases = {
      {"not found", Url("missing.png")},
      {"not an image", Url("page.png")},
      {"refused host", "http://elsewhere.invalid/a.png"},
      {"empty field", ""},
  };
  ImageDownloaderPanel* panel = ImageDownloaderPanel::Open();
  ASSERT_NE(panel, nullptr);
  // One panel serves all the cases, so each also shows that the panel still works after the
  // failure before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(panel, c.address);
    // The two are the image panel and its alert, which is last in the list because it opened last.
    ASSERT_EQ(OpenPanels(), 2u);
    PanelScript* alert = PanelModel::allPanels().back().Get();
    EXPECT_EQ(alert->titleString, "ERROR");
    EXPECT_EQ(alert->descString, "Could not find image at: " + c.address);
    EXPECT_EQ(alert->yesButtonString, "OKAY");
    EXPECT_EQ(Shown(panel), nullptr);
    alert->yesButton->Click();
    engine.Step();
    ASSERT_EQ(OpenPanels(), 1u);
  }
}

TEST_F(ImageDownloaderPanelTest, APictureArrivingAfterThePanelClosedIsDropped) {
  http_.SetReply("GET", "/images/slow.png", {200, {}, "IMG8", 0.1});
  ImageDownloaderPanel* panel = ImageDownloaderPanel::Open();
  ASSERT_NE(panel, nullptr);
  panel->inputField->SetInputText(Url("slow.png"));
  panel->goButton->Click();
  panel->smallCloseButton->Click();
  ImageDownloader* downloader = ImageDownloader::instance();
  // The cache entry proves that the download finished; without this wait the final check could
  // pass before the picture had arrived.
  EXPECT_TRUE(engine.RunUntil(
      [&] { return downloader->cachedImages.count(Url("slow.png")) > 0; }, 500));
  // Two more frames give a late alert the chance to appear before the count.
  engine.Step(2);
  EXPECT_EQ(OpenPanels(), 0u) << "neither the panel nor an alert";
}

}  // namespace
