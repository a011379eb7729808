#pragma once
// The player model on a manual clock with the pickup pools of the play scene: coins, diamonds,
// seasonal relics and the floating texts. Hooks and options come back after each test.
#include <gtest/gtest.h>

#include <string>

#include "battle/drops/CoinsQueue.h"
#include "battle/drops/DiamondsQueue.h"
#include "battle/drops/DropsHooks.h"
#include "battle/drops/FadingTextQueue.h"
#include "battle/drops/SeasonalRelicsQueue.h"
#include "battle/input/BattleInputHooks.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerModelTestFixture.h"
#include "testing/HookSnapshot.h"
#include "ui/OptionsController.h"

namespace drops_test {

class DropsFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    testing_support::HookSnapshot<DropsHooks, BattleInputHooks>::ResetAll();
    ZVTool::SharedRandom().seed(17);
    options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
    texts = MakeQueue<FadingTextQueue>("FadingTextQueue", 20);
    coins = MakeQueue<CoinsQueue>("CoinsQueue", coinPoolSize);
  }
  void TearDown() override {
    dropsHooks_.Restore();
    PlayerFixture::TearDown();
  }

  template <typename Queue>
  Queue* MakeQueue(const char* name, int count) {
    platform::GameObject* go = platform::GameObject::Create(name);
    go->SetActive(false);
    Queue* queue = go->AddComponent<Queue>();
    queue->objectCount = count;
    queue->objectContainer = platform::GameObject::Create(std::string(name) + "Items", go);
    go->SetActive(true);
    return queue;
  }

  // Runs frames of 1/60 s for about that many seconds.
  void Run(double seconds) { engine_.RunFor(seconds); }
  double Gold() const { return static_cast<double>(player->wallet().gold); }

  int coinPoolSize = 30;
  OptionsController* options = nullptr;
  FadingTextQueue* texts = nullptr;
  CoinsQueue* coins = nullptr;

 private:
  testing_support::HookSnapshot<DropsHooks, BattleInputHooks> dropsHooks_;
};

}  // namespace drops_test
