#pragma once
// The reveal queue in a play scene of its own: the player model, a controller and quiet sounds,
// with helpers that queue records and tap through the waves.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "player/model/PlayerModelTestFixture.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardRevealHooks.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "rewards/ui/RewardAnimationController.h"
#include "rewards/ui/RewardPS.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "ui/HudLayout.h"
#include "ui/UiAudio.h"

namespace reveal_test {

using T = RewardAnimationType;

inline RewardAnimationInfoPtr Rec(T type, int rarity = 2, std::function<void()> action = {}) {
  return std::make_shared<RewardAnimationInfo>(type, std::string(EnumName(type)), "",
                                               std::move(action), rarity);
}
inline RewardAnimationInfoPtr MustWatch(T type, int priority, std::function<void()> action = {}) {
  RewardAnimationInfoPtr r = Rec(type, 2, std::move(action));
  r->MustWatchAnimation = true;
  r->DisplayPriority = priority;
  return r;
}

class RevealTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    UiAudio::Get().playSound = [](const std::string&, const std::string&, float) {};
    controller = platform::GameObject::Create("Rewards")->AddComponent<RewardAnimationController>();
    controller->RewardAnimationEndedDelegate.ConnectForever([this] { ++allEnded; });
    // A camera as the HUD's at the phone's size, and touches that reach the widgets.
    hudCamera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
    hudCamera->orthographicSize = 9.6f;
    hudCamera->SetPixelSize(platform::Screen::width(), platform::Screen::height());
    hudCamera->transform()->SetPosition({0, 0, -10});
    widgets_ = platform::UiEventSystem::Attach(engine_.engine());
  }
  void TearDown() override {
    widgets_.Disconnect();
    platform::UiEventSystem::CancelAll();
    platform::GameObject::DestroyImmediate(hudCamera->gameObject());
    platform::GameObject::DestroyImmediate(controller->gameObject());
    engine_.Step();
    hooks_.Restore();
    PlayerFixture::TearDown();
  }
  MultiAnimationScreen* Current() { return controller->currentAnimationPlaying.Get(); }
  std::vector<T> WaveTypes() {
    std::vector<T> types;
    if (MultiAnimationScreen* s = Current()) {
      for (auto& slot : s->rewardPSSlots) {
        if (slot.Get()) types.push_back(slot->info->rewardAnimationType);
      }
    }
    return types;
  }
  // Taps until every reveal of the current wave has ended (the first tap reveals, later ones
  // dismiss once the display delay has passed).
  void TapThroughWave() {
    MultiAnimationScreen* s = Current();
    ASSERT_NE(s, nullptr);
    platform::Handle<MultiAnimationScreen> screen(s);
    const std::vector<platform::Handle<RewardPS>> wave = s->rewardPSSlots;
    auto over = [&] {
      for (const auto& slot : wave) {
        if (slot.Get() && !slot->HasEnded()) return false;
      }
      return true;
    };
    for (int i = 0; i < 40 && screen.Get() && !over(); ++i) {
      ASSERT_PRESS(engine_, screen->darkScreen.Get());
      engine_.RunFor(0.05);
      if (over()) break;
      engine_.RunFor(0.35);
    }
  }
  // A tap on the screen's skip button, as a player skips.
  void PressSkip() { ASSERT_PRESS(engine_, Current() ? Current()->skipButton.Get() : nullptr); }
  // A tap on the dark screen behind the reveals.
  void TapScreen() { ASSERT_PRESS(engine_, Current() ? Current()->darkScreen.Get() : nullptr); }
  void Queue(RewardAnimationInfoList list, std::function<void()> end, int perScreen = 5) {
    ASSERT_TRUE(controller->QueueMultiRewardAnimation(&list, std::move(end), perScreen, ""));
  }

  testing_support::HookSnapshot<RewardHooks, RewardRevealHooks, UiAudio, HudLayout> hooks_;
  RewardAnimationController* controller = nullptr;
  int allEnded = 0;
  platform::Camera* hudCamera = nullptr;

 private:
  platform::Connection widgets_;
};


}  // namespace reveal_test
