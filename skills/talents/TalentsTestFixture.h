#pragma once
// The skill models with the talent effects on top, on the manual clock: talents are whatever
// the test unlocks, random draws come from a script (0.999 when it runs dry), and every attack
// a talent makes is recorded instead of reaching a monster.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "battle/input/BattleInputHooks.h"
#include "battle/input/TouchController.h"
#include "battle/input/TouchManager.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "server/ServerLoadState.h"
#include "skills/SkillsTestFixture.h"
#include "skills/talents/TalentHooks.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"

namespace talents_test {

// The battle's own touch path, for pieces that must answer a finger: a main camera, the touch
// controller and the touch manager. A tap at a battlefield point goes in as a finger on the
// screen and reaches whatever the touch manager finds under it. Make it before the pieces, which
// listen to the controller's swipes from their Awake.
class TouchField {
 public:
  explicit TouchField(testing_support::HeadlessEngine& engine) : engine_(engine) {
    ServerLoadState::Get().isGameLoaded = [] { return true; };
    BattleInputHooks::Get().playerTapHandler = [this](const platform::Vector3&) { ++swordTaps; };
    platform::GameObject* eye = platform::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition({0, 0, -10});
    camera_ = eye->AddComponent<platform::Camera>();
    camera_->orthographicSize = 9.6f;
    camera_->SetPixelSize(540, 960);
    controller = platform::GameObject::Create("TouchController")->AddComponent<TouchController>();
    manager_ = platform::GameObject::Create("TouchManager")->AddComponent<TouchManager>();
  }
  ~TouchField() {
    platform::GameObject::DestroyImmediate(manager_->gameObject());
    platform::GameObject::DestroyImmediate(controller->gameObject());
    platform::GameObject::DestroyImmediate(camera_->gameObject());
    hooks_.Restore();
  }
  TouchField(const TouchField&) = delete;
  TouchField& operator=(const TouchField&) = delete;

  // A finger down and up at the point; returns once both have been read.
  void Tap(const platform::Vector3& battlefield, double dt = 0.01) {
    const platform::Vector3 screen = camera_->WorldToScreenPoint({battlefield.x, battlefield.y, 0});
    engine_.Tap({screen.x, screen.y});
    engine_.Step(2, dt);
  }

  TouchController* controller = nullptr;
  int swordTaps = 0;  // every touch that began on the battlefield also swings the sword

 private:
  testing_support::HeadlessEngine& engine_;
  testing_support::HookSnapshot<ServerLoadState, BattleInputHooks> hooks_;
  platform::Camera* camera_ = nullptr;
  TouchManager* manager_ = nullptr;
};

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
