/*
 * SetUp fills the global hook slots with lambdas that read this fixture's own fields, so a test
 * steers the stage, the season or a skill tree reset by assigning a field or invoking an event.
 * The member initializers copy the server variables while the fixture is constructed, before SetUp
 * and the test body can change them, and TearDown writes the copies back. A test calls MakeKinds
 * itself, after setting the variables it needs, which also leaves room for tests that run without
 * a model.
 */
#pragma once
// The four special monster kinds under their model, on a bonus engine of the built-in
// document, with the hooks answered by the test and the server variables they read restored
// after each test.
#include <gtest/gtest.h>

#include <string>

#include "battle/specials/HaystGorakScript.h"
#include "battle/specials/KratosGorakScript.h"
#include "battle/specials/MegaBombGorakScript.h"
#include "battle/specials/RadeduvozeGorakScript.h"
#include "battle/specials/SpecialGorakHooks.h"
#include "battle/specials/SpecialGorakModel.h"
#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "player/bonus/BonusTestFixture.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"

class SpecialGorakTestFixture : public bonus_test::BonusFixture {
 protected:
  // The lambdas capture this, so they must be out of the global slots before the fixture dies;
  // TearDown restores the hooks for that reason.
  void SetUp() override {
    BonusFixture::SetUp();
    SpecialGorakHooks& hooks = SpecialGorakHooks::Get();
    GameFacts& facts = GameFacts::Get();
    facts.currentStage = [this] { return stage; };
    facts.prestigeCount = [this] { return prestiged ? 1 : 0; };
    facts.seasonalMaxStageReached = [this] { return seasonMax; };
    hooks.isMagnumOpusRunning = [this] { return magnumOpus; };
    // Adds up across calls: extensions of 5 and 10 seconds leave 15 in skillSeconds.
    hooks.increaseRunningActiveSkillTime = [this](float seconds) { skillSeconds += seconds; };
    hooks.connectSkillTreeReset = [this](std::function<void()> handler) {
      return skillTreeReset.Connect(std::move(handler));
    };
    // The event carries a string while the handler takes a view, so a small lambda adapts one to
    // the other. The view points into that lambda's own parameter and ends with the call; a
    // handler that keeps the name has to copy it.
    hooks.connectSkillTreeSkillChanged = [this](std::function<void(std::string_view)> handler) {
      return talentChanged.Connect(
          [handler = std::move(handler)](std::string talent) { handler(talent); });
    };
    // Made after the hooks are filled, so whatever it reads through them while being built comes
    // from the test.
    bonuses = MakeModel();
  }
  // Undoes SetUp in reverse order: this fixture's values and hooks first, the base last.
  void TearDown() override {
    ServerVarsModel::haystMonsterSpawnChance = haystChance_;
    ServerVarsModel::haystMonsterMinimumStageRequirement = haystMin_;
    ServerVarsModel::haystMonsterMaximumSpawnStage = haystMax_;
    ServerVarsModel::haystMonsterEffectDuration = haystDuration_;
    ServerVarsModel::haystMonsterBonusAmount = haystBonus_;
    ServerVarsModel::kratosMonsterSpawnChance = kratosChance_;
    ServerVarsModel::kratosMonsterStackCount = kratosStacks_;
    ServerVarsModel::kratosMonsterMinimumStageRequirement = kratosMin_;
    ServerVarsModel::kratosMonsterMinimumSpawnStage = kratosFraction_;
    ServerVarsModel::kratosMonsterBonusAmount = kratosBonus_;
    ServerVarsModel::kratosMonsterSpellDuration = kratosSpell_;
    ServerVarsModel::radeduvozeGoldDuration = radeduvozeDuration_;
    ServerVarsModel::megaBombMonsterMaxStageEffectAmount = megaBombDuration_;
    hooks_.Restore();
    BonusFixture::TearDown();
  }

  // The kinds in the scene's roll order.
  SpecialGorakModel* MakeKinds() {
    // Awake is held back while the scope lives, so the model wakes with specialMonsters already
    // filled.
    platform::DeferAwakeScope defer;
    platform::GameObject* root = platform::GameObject::Create("SpecialGoraks");
    model = root->AddComponent<SpecialGorakModel>();
    kratos = platform::GameObject::Create("Kratos", root)->AddComponent<KratosGorakScript>();
    hayst = platform::GameObject::Create("Hayst", root)->AddComponent<HaystGorakScript>();
    megaBomb = platform::GameObject::Create("MegaBomb", root)->AddComponent<MegaBombGorakScript>();
    radeduvoze =
        platform::GameObject::Create("Radeduvoze", root)->AddComponent<RadeduvozeGorakScript>();
    model->specialMonsters = {kratos, hayst, megaBomb, radeduvoze};
    return model;
  }

  // The source name is built from the type, so two posts of one type share a source.
  void Post(BonusType type, double value) {
    bonuses->ModifyBonus(type, ZVDouble(value), "Test." + std::string(EnumName(type)));
  }
  double Total(BonusType type) const { return static_cast<double>(bonuses->GetBonus(type)); }

  // The hooks read these fields at each call, so a change in the middle of a test counts from the
  // next read. Assigning stage announces nothing; the test invokes StageChanged itself.
  int stage = 1;
  int seasonMax = 0;
  bool prestiged = true;
  bool magnumOpus = false;
  float skillSeconds = 0;
  platform::Event<> skillTreeReset;
  platform::Event<std::string> talentChanged;
  BonusModel* bonuses = nullptr;
  // Null until MakeKinds runs, as are the four kinds below.
  SpecialGorakModel* model = nullptr;
  KratosGorakScript* kratos = nullptr;
  HaystGorakScript* hayst = nullptr;
  MegaBombGorakScript* megaBomb = nullptr;
  RadeduvozeGorakScript* radeduvoze = nullptr;

 private:
  // Constructed with the fixture, hence before SetUp replaces the hooks.
  testing_support::HookSnapshot<SpecialGorakHooks, GameFacts> hooks_;
  // A server variable that a test changes needs a copy here and a line in TearDown, or its value
  // carries over into later tests.
  float haystChance_ = ServerVarsModel::haystMonsterSpawnChance;
  int haystMin_ = ServerVarsModel::haystMonsterMinimumStageRequirement;
  float haystMax_ = ServerVarsModel::haystMonsterMaximumSpawnStage;
  int haystDuration_ = ServerVarsModel::haystMonsterEffectDuration;
  float haystBonus_ = ServerVarsModel::haystMonsterBonusAmount;
  float kratosChance_ = ServerVarsModel::kratosMonsterSpawnChance;
  int kratosStacks_ = ServerVarsModel::kratosMonsterStackCount;
  int kratosMin_ = ServerVarsModel::kratosMonsterMinimumStageRequirement;
  float kratosFraction_ = ServerVarsModel::kratosMonsterMinimumSpawnStage;
  float kratosBonus_ = ServerVarsModel::kratosMonsterBonusAmount;
  float kratosSpell_ = ServerVarsModel::kratosMonsterSpellDuration;
  int radeduvozeDuration_ = ServerVarsModel::radeduvozeGoldDuration;
  int megaBombDuration_ = ServerVarsModel::megaBombMonsterMaxStageEffectAmount;
};
