/*
 * Builds a sword master's root, body, state handler and controller on the player model fixture,
 * and replaces the controller's outside calls with lambdas over the fixture's fields. A test sets
 * inputs such as skills, talents and draws, acts through Tap or SetSkill, then reads the recorded
 * hits, coins, sounds and state requests. The lambdas read those fields at call time, so a change
 * made mid-test counts from the next call. They capture the fixture itself, which is why TearDown
 * destroys the objects before it restores the hooks.
 */
#pragma once
// The sword master on a headless engine with the bonus engine and the player model: his hooks
// record every hit, queued hit, sound and coin, random draws come from a script, and skills,
// talents and perks are whatever the test sets.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModelTestFixture.h"
#include "testing/HookSnapshot.h"
#include "ui/OptionsController.h"

namespace sword_test {

// One recorded attack, whether it landed at once (hits) or was queued (queued).
struct Hit {
  ZVDouble damage;
  DamageType type;
};

// One coin payout; flown is true when it came through flyCoins and false through dropCoins. The
// position is not kept.
struct Coins {
  ZVDouble gold;
  int items;
  SwordMasterCoinSource source;
  bool flown;
};

class SwordMasterFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    PlayerControllerHooks& h = PlayerControllerHooks::Get();
    h.attackMonster = [this](const ZVDouble& d, DamageType t) { hits.push_back({d, t}); };
    h.queueMonsterAttack = [this](const ZVDouble& d, DamageType t, bool) {
      queued.push_back({d, t});
    };
    // Records exactly as queueMonsterAttack does: the bonus type is dropped and no chance is
    // rolled here, so every attempt lands in queued.
    h.tryQueueMonsterAttack = [this](const ZVDouble& d, DamageType t, BonusType) {
      queued.push_back({d, t});
    };
    // Scripted draws are used up front first; once they run out each draw is 0.999, which fails a
    // "draw < chance" check for any chance up to that. With draws {0.1, 0.5}, a third call returns
    // 0.999 and drawCount is 3, since unscripted draws count too.
    h.uniform01 = [this] {
      ++drawCount;
      if (draws.empty()) return 0.999f;
      float r = draws.front();
      draws.pop_front();
      return r;
    };
    h.incrementTapCount = [this] { return acceptTaps; };
    h.playTapParticle = [this](const platform::Vector3&) { ++particles; };
    GameFacts::Get().isTalentUnlocked = [this](std::string_view name) {
      for (TalentID t : talents) {
        if (EnumName(t) == name) return true;
      }
      return false;
    };
    // One level answers for every talent, whether or not it is in the talents set.
    h.talentLevel = [this](TalentID) { return talentLevel; };
    // Hands out a copy of the record; a skill the test never set has none, which differs from one
    // set to an inactive status.
    h.skillRecord = [this](ActiveSkillID s) -> std::optional<ActiveSkillRecord> {
      auto it = skills.find(s);
      if (it == skills.end()) return std::nullopt;
      return it->second;
    };
    h.skillDuration = [](ActiveSkillID) { return 30.0f; };
    h.isPerkActive = [this](PerkID p) { return p == PerkID::Doom && doomPerk; };
    h.playSound = [this](const char* s, float, float) { sounds.push_back(s); };
    h.flyCoins = [this](const ZVDouble& g, const platform::Vector3&, int n,
                        SwordMasterCoinSource s) {
      coins.push_back({g, n, s, true});
    };
    h.dropCoins = [this](const ZVDouble& g, const platform::Vector3&, int n,
                         SwordMasterCoinSource s) {
      coins.push_back({g, n, s, false});
    };
    // The player model's boost checks read the same skills map as skillRecord, so both sides agree
    // on what is running.
    PlayerHooks::Get().isCritBoostRunning = [this] { return Active(ActiveSkillID::CritBoost); };
    PlayerHooks::Get().isTapBoostRunning = [this] { return Active(ActiveSkillID::TapBoost); };

    // Kept inactive until the references below are assigned, because activating the root wakes its
    // components. Effect layers, pools and particle handles are not assigned here.
    root = platform::GameObject::Create("PlayerController");
    root->SetActive(false);
    platform::GameObject* body = platform::GameObject::Create("PlayerSprite", root);
    sprite = body->AddComponent<platform::Sprite>();
    lwf = body->AddComponent<PlayerLWFSprite>();
    lwf->sprite = sprite;
    handler = root->AddComponent<PlayerAnimationStateHandler>();
    controller = root->AddComponent<PlayerController>();
    controller->playerSprite = lwf;
    controller->stateHandler = handler;
    controller->skrPlayerTransform = root->transform();
    root->SetActive(true);
    // Requests made before this connection are not recorded; those from the controller's Start,
    // run by the step below, are.
    requestsConnection_ = handler->StateRequested.Connect(
        [this](std::string_view state) { requests.emplace_back(state); });
    // Crits off and the damage known: level 10, nothing else.
    player->levels().UpgradeToLevel(10);
    player->damage().RefreshCriticalValues(false);
    player->damage().RefreshCurrentDamage(false);
    engine_.Step();  // starts the controller: it subscribes in its Start
  }
  void TearDown() override {
    // Disconnected while the handler still exists, as the lambda writes into this fixture.
    requestsConnection_.Disconnect();
    if (root) platform::GameObject::DestroyImmediate(root);
    if (options) platform::GameObject::DestroyImmediate(options->gameObject());
    hooks_.Restore();
    PlayerFixture::TearDown();
  }

  bool Active(ActiveSkillID s) const {
    auto it = skills.find(s);
    return it != skills.end() && it->second.status == SkillStatus::Active;
  }
  // Sets a skill's state and announces it as the skill model does.
  void SetSkill(ActiveSkillID s, SkillStatus status, bool freshCast = true, int stack = 0) {
    // The record is filled before the controller is told, so a lookup through skillRecord during
    // the call already sees the new state.
    ActiveSkillRecord& record = skills[s];
    record.status = status;
    record.activeTimer = status == SkillStatus::Active ? 30.0f : 0.0f;
    record.cooldown = 60;
    record.MultiCastStack = stack;
    // Holds only during the notification and is cleared right after, so later lookups do not see a
    // fresh cast again.
    record.IsZeroCastFlag = freshCast;
    controller->OnActiveSkillStatusChanged(s, status, false);
    record.IsZeroCastFlag = false;
  }
  // Created on first use, so a test that never calls this runs without an options object and
  // TearDown has none to destroy.
  OptionsController* Options() {
    if (options == nullptr) {
      options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
    }
    return options;
  }
  // Puts a type back to its identity, then posts the value.
  void Set(BonusType type, double value) {
    bonuses->ResetBonus(type, false);
    bonuses->ModifyBonus(type, ZVDouble(value), "Test." + std::string(EnumName(type)), true);
  }
  // Counts exact matches since SetUp; a state name that merely starts with the request does not
  // count.
  int Count(std::string_view request) const {
    int n = 0;
    for (const std::string& r : requests) n += r == request ? 1 : 0;
    return n;
  }
  void Tap() { controller->PlayerTapHandler({0, 1.5f, 0}); }

  platform::GameObject* root = nullptr;
  platform::Sprite* sprite = nullptr;
  PlayerLWFSprite* lwf = nullptr;
  PlayerAnimationStateHandler* handler = nullptr;
  PlayerController* controller = nullptr;
  OptionsController* options = nullptr;
  std::vector<Hit> hits, queued;
  std::vector<Coins> coins;
  std::vector<std::string> sounds, requests;
  std::deque<float> draws;
  int drawCount = 0;
  int particles = 0;
  bool acceptTaps = true;
  bool doomPerk = false;
  int talentLevel = 0;
  std::set<TalentID> talents;
  std::map<ActiveSkillID, ActiveSkillRecord> skills;

 private:
  testing_support::HookSnapshot<PlayerControllerHooks, GameFacts> hooks_;
  platform::Connection requestsConnection_;
};

// The tolerance is relative with a small absolute floor: about 1e-6 for an expected 1000, and
// 1e-12 for an expected 0, where a purely relative one would allow nothing.
inline void ExpectNear(const ZVDouble& actual, const ZVDouble& expected, const char* what = "") {
  const double a = static_cast<double>(actual), e = static_cast<double>(expected);
  EXPECT_NEAR(a, e, std::abs(e) * 1e-9 + 1e-12) << what;
}

}  // namespace sword_test
