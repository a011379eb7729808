// A new game's start through the real loading and play scenes: the intro, then the naming panel
// alone; the bundle offers the first shop list brings wait until the name is chosen, then come
// one at a time. At no frame does a panel the game opened lie over another.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventSystem.h"
#include "profile/PlayerPanelScript.h"
#include "shop/ShopBundleModel.h"
#include "shop/ui/BundlePopupPanelScript.h"
#include "shop/ui/TargetedBundleController.h"
#include "startup/ShopPicturesTestSupport.h"
#include "startup/StartupTestSupport.h"
#include "tutorials/ui/GameIntroScript.h"
#include "ui/HUD.h"
#include "ui/PanelModel.h"

namespace {

using platform::Json;

// The bundles a new player's first shop list offers with their popups, as the local server
// lists them.
const char* const kNewBundles[][2] = {{"StarterBundle", "starterlow"},
                                      {"StarterBundleMid", "startermid"}};

Json NewBundlesList() {
  Json products = Json::array();
  for (const auto& [id, product] : kNewBundles) {
    products.push_back({{"product_type", "special_bundle"}, {"uuid", std::string("bundle_") + id},
                        {"item_type", "special_bundle"}, {"item_id", id},
                        {"cost_type", "iap"}, {"cost_iap_id", product}, {"buy_count", 0},
                        {"max_buy_count", 1}, {"is_new", true}});
  }
  return {{"section_special_bundle", {{"products", products}}}};
}

class PanelLineWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    keepGameIntro = true;
    ASSERT_TRUE(LoadRealScenes());
    widgets = platform::UiEventSystem::Attach(engine.engine());
    // The popups' pictures, as the shop's image host serves them.
    pictures.emplace();
    for (const auto& [id, product] : kNewBundles) {
      auto record = ShopBundleModel::instance()->GetShopBundleInfo(id, true);
      ASSERT_NE(record, nullptr) << id;
      const std::string name = record->GetBundleImageBaseName();
      startup_test::ShopDevicePictures::Put(name + "Popup", 10);
      startup_test::ShopDevicePictures::Put(name + "PopupBannerIcon", 2);
    }
    opened = PanelModel::instance()->PanelOpenedDelegate.Connect([this](PanelScript* panel) {
      int others = 0;
      for (const auto& entry : PanelModel::allPanels()) {
        others += entry.Get() != nullptr && entry.Get() != panel && !entry.Get()->markForDestroy;
      }
      if (others > 0) ++openedOverOthers;
    });
  }
  void TearDown() override {
    opened.Disconnect();
    widgets.Disconnect();
    platform::UiEventSystem::CancelAll();
    pictures.reset();
    StartupTest::TearDown();
  }

  // One frame, with the replies a server gives a new player: its registration, its sync and a
  // shop list with new bundles; the rest stay unanswered.
  void Frame() {
    for (size_t i = 0; i < transport->pending.size();) {
      const std::string url = transport->pending[i].request.url;
      std::string body;
      if (url.find("/player/register") != std::string::npos) {
        body = R"({"player_id":"player-line-1","auth_token":"tok","player_code":"LIN"})";
      } else if (url.find("/player/sync") != std::string::npos ||
                 url.find("/shop/server_bundles") != std::string::npos) {
        body = "{}";
      } else if (url.find("/shop/list") != std::string::npos) {
        body = NewBundlesList().dump();
        listAnswered = true;
      } else {
        ++i;
        continue;
      }
      auto held = std::move(transport->pending[i]);
      transport->pending.erase(transport->pending.begin() + static_cast<std::ptrdiff_t>(i));
      held.completion(ServerHttpResponse{200, "OK", body});
    }
    engine.Step();
    ++frames;
    const auto stacked = PanelModel::StackedPanels();
    if (!stacked.empty() && stackedFrames++ == 0) {
      firstStacked = "frame " + std::to_string(frames) + ": " + Name(stacked.front().second) +
                     " over " + Name(stacked.front().first);
    }
  }
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frame();
    return done();
  }
  void RunFor(int frameCount) {
    for (int i = 0; i < frameCount; ++i) Frame();
  }

  static std::string Name(const PanelScript* panel) { return panel->gameObject()->name(); }
  // The panels open now, back to front, by their objects' names.
  static std::vector<std::string> Open() {
    std::vector<std::string> names;
    for (const auto& entry : PanelModel::allPanels()) {
      const PanelScript* panel = entry.Get();
      if (panel != nullptr && !panel->markForDestroy) names.push_back(Name(panel));
    }
    return names;
  }

  // A finger down and up at a point of the HUD's screen, a frame each.
  void TouchHud(platform::Vector3 world) {
    const platform::Vector3 screen = HUD::instance()->HUDCamera.Get()->WorldToScreenPoint(world);
    engine.engine().input().FeedTouch(0, platform::TouchPhase::Began, {screen.x, screen.y});
    Frame();
    engine.engine().input().FeedTouch(0, platform::TouchPhase::Ended, {screen.x, screen.y});
    Frame();
  }
  // The player presses a button they see: a touch there reaches it, nothing lies over it.
  void PressShown(const platform::Button* button) {
    ASSERT_NE(button, nullptr);
    const platform::Vector3 at = button->transform()->position();
    const platform::Vector3 screen = HUD::instance()->HUDCamera.Get()->WorldToScreenPoint(at);
    const platform::Selectable* top = platform::UiEventSystem::Raycast({screen.x, screen.y});
    ASSERT_TRUE(top != nullptr && top->gameObject() == button->gameObject())
        << button->gameObject()->name() << " is covered or off the screen";
    TouchHud(at);
  }

  std::optional<startup_test::ShopDevicePictures> pictures;
  platform::Connection widgets, opened;
  int openedOverOthers = 0;
  int frames = 0;
  int stackedFrames = 0;
  std::string firstStacked;
  bool listAnswered = false;
};

TEST_F(PanelLineWiringTest, ANewGamesNamingPanelOpensAloneAndTheOffersFollowOneByOne) {
  auto* intro = platform::GameObject::FindObjectOfType<GameIntroScript>(true);
  ASSERT_NE(intro, nullptr) << "a new game has the intro";
  TargetedBundleController* popups = TargetedBundleController::instance();
  ASSERT_NE(popups, nullptr);

  // The first tap, once the intro takes it, then its skip button.
  ASSERT_TRUE(RunUntil([&] { return intro->currentAnimationIndex == 0; }, 120));
  TouchHud({0, 0, 0});
  ASSERT_EQ(intro->currentAnimationIndex, 1);
  ASSERT_TRUE(RunUntil([&] { return listAnswered; }, 300)) << "the shop's first list";
  EXPECT_EQ(stackedFrames, 0) << firstStacked;
  RunFor(30);
  EXPECT_TRUE(Open().empty()) << "the offers wait for the intro's end";
  EXPECT_EQ(popups->popupsOpened, 0);
  PressShown(intro->skipButton.Get());

  auto naming = [] { return PanelModel::FindOpenPanel<PlayerPanelScript>(); };
  ASSERT_TRUE(RunUntil([&] { return naming() != nullptr; }, 600));
  EXPECT_EQ(Open(), std::vector<std::string>{"PlayerPanel"}) << "the naming panel comes first";
  RunFor(180);
  EXPECT_EQ(Open(), std::vector<std::string>{"PlayerPanel"}) << "and stays alone";
  EXPECT_EQ(popups->popupsOpened, 0);
  PressShown(naming()->smallCloseButton.Get());

  // Then each offer in turn, alone, until the player closes it.
  auto popup = [] { return PanelModel::FindOpenPanel<BundlePopupPanelScript>(); };
  for (size_t shown = 1; shown <= std::size(kNewBundles); ++shown) {
    SCOPED_TRACE(shown);
    ASSERT_TRUE(RunUntil([&] { return popup() != nullptr; }, 120));
    EXPECT_EQ(Open(), std::vector<std::string>{"BundlePopupPanel"});
    EXPECT_EQ(popups->popupsOpened, static_cast<int>(shown));
    RunFor(30);
    PressShown(popup()->smallCloseButton.Get());
  }
  RunFor(180);
  EXPECT_TRUE(Open().empty());
  EXPECT_EQ(openedOverOthers, 0);
  EXPECT_EQ(stackedFrames, 0) << firstStacked;
}

}  // namespace
