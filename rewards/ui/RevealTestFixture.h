#pragma once
// The reveal queue in a play scene of its own: the player model, a controller and quiet sounds,
// with helpers that queue records and tap through the waves.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "player/model/PlayerModelTestFixture.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardRevealHooks.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "rewards/ui/RewardAnimationController.h"
#include "rewards/ui/RewardPS.h"
#include "testing/HookSnapshot.h"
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
  }
  void TearDown() override {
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
      screen->OnDarkScreenClicked();
      engine_.RunFor(0.05);
      if (over()) break;
      engine_.RunFor(0.35);
    }
  }
  void Queue(RewardAnimationInfoList list, std::function<void()> end, int perScreen = 5) {
    ASSERT_TRUE(controller->QueueMultiRewardAnimation(&list, std::move(end), perScreen, ""));
  }

  testing_support::HookSnapshot<RewardHooks, RewardRevealHooks, UiAudio, HudLayout> hooks_;
  RewardAnimationController* controller = nullptr;
  int allEnded = 0;
};


}  // namespace reveal_test
