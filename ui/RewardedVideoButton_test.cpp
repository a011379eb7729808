// The rewarded-video button: a free placement collects at once; otherwise a click plays the
// video, a watched one makes the button collectible, and only the next click collects.
#include "ui/RewardedVideoButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "ui/AdsHooks.h"

namespace {

class RewardedVideoButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdsHooks::Get().loadVideo = [this](AdsPlacement) { ++loads; };
    AdsHooks::Get().showVideo = [this](AdsPlacement, std::function<void(bool)> done) {
      ++shows;
      pending = std::move(done);
    };
    object = platform::GameObject::Create("VideoButton");
    object->AddComponent<platform::Button>();
    button = object->AddComponent<RewardedVideoButton>();
  }
  void TearDown() override {
    if (object) platform::GameObject::DestroyImmediate(object);
    hooks.Restore();
  }
  void Init() {
    button->Init(
        AdsPlacement::WelcomeBackPanel, [this] { ++madeCollectible; }, [this] { ++collected; });
  }
  void Answer(bool watched) {
    auto done = std::move(pending);
    pending = nullptr;
    ASSERT_TRUE(done);
    done(watched);
  }

  testing_support::HeadlessEngine engine;
  testing_support::HookSnapshot<AdsHooks> hooks;
  platform::GameObject* object = nullptr;
  RewardedVideoButton* button = nullptr;
  std::function<void(bool)> pending;
  int loads = 0, shows = 0, madeCollectible = 0, collected = 0;
};

TEST_F(RewardedVideoButtonTest, AFreePlacementCollectsWithoutAVideo) {
  AdsHooks::Get().canSkipPlacement = [](AdsPlacement) { return true; };
  Init();
  EXPECT_TRUE(button->IsCollectible());
  EXPECT_EQ(loads, 0);
  button->Click();
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(shows, 0);
}

TEST_F(RewardedVideoButtonTest, OnlyAWatchedVideoMakesTheNextClickCollect) {
  Init();
  EXPECT_EQ(loads, 1);
  int pressed = 0;
  platform::Connection c = button->DatawarehouseButtonPressedUpdate.Connect([&] { ++pressed; });
  button->Click();
  button->Click();  // while the video plays: not asked for twice
  EXPECT_EQ(shows, 1);
  Answer(false);
  EXPECT_FALSE(button->IsCollectible());
  EXPECT_EQ(madeCollectible, 0);
  button->Click();
  Answer(true);
  EXPECT_TRUE(button->IsCollectible());
  EXPECT_EQ(madeCollectible, 1);
  EXPECT_EQ(collected, 0);
  button->Click();
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(pressed, 4);
}

TEST_F(RewardedVideoButtonTest, AnAnswerAfterTheButtonWentIsDropped) {
  Init();
  button->Click();
  platform::GameObject::DestroyImmediate(object);
  object = nullptr;
  Answer(true);
  EXPECT_EQ(madeCollectible, 0);
}

}  // namespace
