#pragma once
// The skill models with the talent effects on top, on the manual clock: talents are whatever
// the test unlocks, random draws come from a script (0.999 when it runs dry), and every attack
// a talent makes is recorded instead of reaching a monster.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "skills/SkillsTestFixture.h"
#include "skills/talents/TalentHooks.h"
#include "testing/HookSnapshot.h"

namespace talents_test {

struct Attack {
  ZVDouble damage;
  DamageType type;
};

class TalentsFixture : public skills_test::SkillsFixture {
 protected:
  void SetUp() override {
    SkillsFixture::SetUp();
    TalentHooks& t = TalentHooks::Get();
    t.queueMonsterAttack = [this](const ZVDouble& d, DamageType type, bool) {
      attacks.push_back({d, type});
    };
    t.tryQueueMonsterAttack = [this](const ZVDouble& d, DamageType type, BonusType) {
      attacks.push_back({d, type});
    };
    t.uniform01 = [this] {
      if (draws.empty()) return 0.999f;
      float r = draws.front();
      draws.pop_front();
      return r;
    };
    GameFacts::Get().isTalentUnlocked = [this](std::string_view talent) {
      return talents.count(std::string(talent)) > 0;
    };
    SkillHooks::Get().connectSkillTreeReset = [this](SkillHooks::Action a) {
      return treeReset.Connect(std::move(a));
    };
  }
  void TearDown() override {
    SkillsFixture::TearDown();
    hooks_.Restore();
  }

  void Unlock(TalentID talent) { talents.insert(std::string(EnumName(talent))); }
  // Puts a type back to its identity, then posts the value.
  void Set(BonusType type, double value) {
    bonuses->ResetBonus(type, false);
    bonuses->ModifyBonus(type, ZVDouble(value), "Test." + std::string(EnumName(type)), true);
  }
  void Run(double seconds, double dt = 0.01) {
    const int frames = static_cast<int>(seconds / dt + 0.5);
    engine_.Step(frames, dt);
  }
  int Count(DamageType type) const {
    int n = 0;
    for (const Attack& a : attacks) n += a.type == type ? 1 : 0;
    return n;
  }

  std::set<std::string> talents;
  std::vector<Attack> attacks;
  std::deque<float> draws;
  // The game's own signals: raising them reaches every model that joined them.
  platform::Event<>& prestige = GameEvents::Prestige();
  platform::Event<>& prePrestige = GameEvents::PrePrestige();
  platform::Event<>& gameLoadedEvent = LoadChain::Step(LoadStep::GameLoaded);
  platform::Event<> treeReset;

 private:
  testing_support::HookSnapshot<TalentHooks, GameFacts, PlayerControllerHooks, StageLogicHooks>
      hooks_;
};

}  // namespace talents_test
