#pragma once
// A headless engine with the bonus engine and the player model on top; the hooks and the server
// variables the model reads come back after each test.
#include <gtest/gtest.h>

#include <string>

#include "data/InfoDocs.h"
#include "foundation/SaveDict.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "player/bonus/BonusTestFixture.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "player/model/PlayerSaveSections.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarHooks.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"
#include "ui/CurrencyHooks.h"
#include "ui/HudHooks.h"

namespace player_test {

inline bool g_challenge = false;
inline bool ChallengeQuery() {
  return g_challenge;
}

class PlayerFixture : public bonus_test::BonusFixture {
 protected:
  void SetUp() override {
    BonusFixture::SetUp();
    g_challenge = false;
    ZVConst::SetChallengeModeQuery(ChallengeQuery);
    ServerLoadState::Get().isGameLoaded = [this] { return gameLoaded; };
    bonuses = MakeModel();
    player = platform::GameObject::Create("PlayerModel")->AddComponent<PlayerModel>();
    SaveDict<ISavableGlobal> newGame;
    player->LoadFromSaveDict(newGame);
  }
  void TearDown() override {
    if (player) platform::GameObject::DestroyImmediate(player->gameObject());
    g_challenge = false;
    vars_.Restore();
    playerHooks_.Restore();
    BonusFixture::TearDown();
  }

  // A small table: x2 at 10, x3 at 20, x5 at 50.
  void UseTable(const std::string& rows = "Level,AmountNew,TotalNew\n10,2,2\n20,3,6\n50,5,30\n") {
    player->levels().LoadImprovements(InfoDocs::ParseInfoDoc("PlayerImprovementsInfo", rows));
  }
  // One identifier holds one type at a time: give each concurrent post its own.
  void Post(BonusType type, double value, const char* id = "Test") {
    bonuses->ModifyBonus(type, ZVDouble(value), id, true);
  }

  bool gameLoaded = true;
  BonusModel* bonuses = nullptr;
  PlayerModel* player = nullptr;

 private:
  // The server variables these tests change.
  testing_support::ValueSnapshot vars_{
      ServerVarsModel::maxGold, ServerVarsModel::playerUpgradeCostBase,
      ServerVarsModel::playerUpgradeCostGrowth, ServerVarsModel::manaCapPerSkill};
  testing_support::HookSnapshot<PlayerHooks, ServerLoadState, HudHooks, CurrencyHooks,
                                ServerVarHooks, ServerRequestIdentity, PlayerSaveSections>
      playerHooks_;
};

}  // namespace player_test
