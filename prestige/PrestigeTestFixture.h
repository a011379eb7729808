#pragma once
// The player model, the battle's stage stand-in and the prestige model on a headless engine;
// the hooks and server variables they read come back after each test.
#include <gtest/gtest.h>

#include "battle/stage/StageLogicController.h"
#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerModelTestFixture.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/PrestigeModel.h"
#include "rewards/RewardHooks.h"
#include "testing/HookSnapshot.h"

namespace prestige_test {

class PrestigeFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    PrestigeModel::isPrestiging = false;
    stages =
        platform::GameObject::Create("StageLogicController")->AddComponent<StageLogicController>();
    prestige = platform::GameObject::Create("PrestigeModel")->AddComponent<PrestigeModel>();
    SaveDict<ISavableGlobal> newGame;
    prestige->LoadFromSaveDict(newGame);
  }
  void TearDown() override {
    if (prestige) platform::GameObject::DestroyImmediate(prestige->gameObject());
    if (stages) platform::GameObject::DestroyImmediate(stages->gameObject());
    PrestigeModel::isPrestiging = false;
    hooks_.Restore();
    PlayerFixture::TearDown();
  }

  testing_support::HookSnapshot<PrestigeHooks, RewardHooks, GameFacts> hooks_;
  StageLogicController* stages = nullptr;
  PrestigeModel* prestige = nullptr;
};

}  // namespace prestige_test
