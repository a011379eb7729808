#pragma once
// A headless engine with the bonus engine, the player model and the hero roster on the built-in
// hero documents, restored to a new game; the hooks come back after each test.
#include <gtest/gtest.h>

#include <string>

#include "foundation/GameFacts.h"
#include "heroes/ClanScrollModel.h"
#include "heroes/HelperHooks.h"
#include "heroes/HelperModel.h"
#include "player/model/PlayerModelTestFixture.h"
#include "testing/HookSnapshot.h"

namespace heroes_test {

class HelperFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    roster = platform::GameObject::Create("HelperModel")->AddComponent<HelperModel>();
    SaveDict<ISavableGlobal> newGame;
    roster->LoadFromSaveDict(newGame);
    roster->BonusModelLoadedHandler();
  }
  void TearDown() override {
    if (roster) platform::GameObject::DestroyImmediate(roster->gameObject());
    heroHooks_.Restore();
    PlayerFixture::TearDown();
  }

  HelperInfo& Hero(HelperID id) { return *roster->GetHelperInfo(id); }
  // Gives the gold and buys the levels; the purchase must succeed.
  void Buy(HelperID id, int levels) {
    player->wallet().SetGold(Hero(id).GetFullUpgradeCost(levels, Hero(id).ascensionLevel) *
                             ZVDouble(2));
    ASSERT_TRUE(roster->UpgradeHelper(id, levels, true)) << EnumName(id);
  }

  HelperModel* roster = nullptr;

 private:
  testing_support::HookSnapshot<HelperHooks, GameFacts> heroHooks_;
};

}  // namespace heroes_test
