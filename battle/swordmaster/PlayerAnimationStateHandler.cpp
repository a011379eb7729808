#include "battle/swordmaster/PlayerAnimationStateHandler.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"

namespace {

struct StateRow {
  std::string_view name;
  int priority;
  float seconds;
  std::string_view cue;  // announced part-way through, empty for none
  float cueAt;
  bool swing;  // the sprite shows the swing
};

constexpr std::array<StateRow, 12> kStates = {{
    {"idle", 0, 1.6f, {}, 0, false},
    {"idle_rest_1", 1, 2.0f, {}, 0, false},
    {"idle_rest_2", 2, 2.4f, {}, 0, false},
    {"idle_stand", 3, 2.0f, {}, 0, false},
    {"idle_stand_loop", 4, 2.0f, {}, 0, false},
    {"power_up_idle", 5, 1.2f, {}, 0, false},
    {"attacking", 100, 0.25f, {}, 0, true},
    {"frenzy_attack", 101, 0.2f, {}, 0, true},
    {"heavenly_strike_up", 299, 0.9f, "heavenly_strike_enhanced", 0.5f, true},
    {"heavenly_strike", 300, 0.8f, "heavenly_strike_attack", 0.45f, true},
    {"doom", 399, 1.0f, {}, 0, true},
    {"prestige", 400, 1.5f, "prestige", 1.0f, false},
}};

constexpr std::array<std::string_view, 13> kEffects = {
    "critical_attack",     "special_critical_attack",
    "golem_player_attack", "start_power_up",
    "end_power_up",        "start_golem",
    "end_golem",           "start_fire_orb",
    "end_fire_orb",        "start_water_orb",
    "end_water_orb",       "start_shadow",
    "end_shadow"};

const StateRow* FindState(std::string_view name) {
  for (const StateRow& row : kStates) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

}  // namespace

PlayerAnimationStateHandler::PlayerAnimationStateHandler() {
  for (const StateRow& row : kStates) {
    platform::AnimationClip clip;
    clip.name = std::string(row.name);
    clip.duration = row.seconds;
    if (!row.cue.empty()) clip.cues.push_back({row.cueAt, std::string(row.cue)});
    player_.AddClip(std::move(clip));
  }
  player_.onComplete = [this](const std::string& clip) { Ended(clip); };
  player_.onCue = [this](const std::string&, const std::string& cue) {
    OnCallbackTriggered.Invoke(cue);
  };
  currentState_.reserve(24);
  nextState_.reserve(24);
}

bool PlayerAnimationStateHandler::IsEffect(std::string_view name) {
  for (std::string_view effect : kEffects) {
    if (effect == name) return true;
  }
  return false;
}

int PlayerAnimationStateHandler::Priority(std::string_view state) {
  const StateRow* row = FindState(state);
  return row ? row->priority : -1;
}

void PlayerAnimationStateHandler::Update() {
  if (!player_.IsPlaying()) Begin(kIdle);
  player_.Advance(platform::Time::deltaTime());
}

void PlayerAnimationStateHandler::DoState(std::string_view state, bool interruptIfSame) {
  StateRequested.Invoke(state);
  if (IsEffect(state)) {
    RunEffect(state);
    return;
  }
  int priority = Priority(state);
  if (priority < 0) return;
  bool playing = player_.IsPlaying() && !ending_;
  if (!playing) {
    Begin(state);
  } else if (state == currentState_) {
    if (interruptIfSame) Begin(state);
  } else if (priority >= Priority(currentState_)) {
    Begin(state);
  } else {
    nextState_.assign(state);
  }
}

void PlayerAnimationStateHandler::SetNextState(std::string_view state, bool shouldInterrupt,
                                               bool interruptSameState) {
  if (shouldInterrupt) {
    DoState(state, interruptSameState);
    return;
  }
  if (Priority(state) < 0) return;
  nextState_.assign(state);
  if (!player_.IsPlaying() && !ending_) Begin(nextState_);
}

void PlayerAnimationStateHandler::Interrupt(bool skipCallback) {
  if (!player_.IsPlaying() || ending_) return;
  std::string state = currentState_;
  nextState_.clear();
  player_.Stop();
  if (skipCallback) {
    Begin(kIdle);
  } else {
    Ended(state);
  }
}

void PlayerAnimationStateHandler::RunEffect(std::string_view effect) {
  if (effect == "start_golem") {
    IfritEnabled = true;
  } else if (effect == "end_golem") {
    IfritEnabled = false;
  } else if (effect == "start_shadow") {
    if (platform::GameObject* clone = shadowCloneObject.Get()) clone->SetActive(true);
    OnCallbackTriggered.Invoke("shadow_clone_begin");
  } else if (effect == "end_shadow") {
    if (platform::GameObject* clone = shadowCloneObject.Get()) clone->SetActive(false);
    OnCallbackTriggered.Invoke("shadow_clone_end");
  }
}

void PlayerAnimationStateHandler::Begin(std::string_view state) {
  ++begun_;
  if (currentState_ == "doom") DoomEnabled = false;
  currentState_.assign(state);
  if (state == "doom") DoomEnabled = true;
  player_.Play(state);
  ShowFrame();
}

void PlayerAnimationStateHandler::Ended(const std::string& state) {
  if (state == "doom") DoomEnabled = false;
  const int begunBefore = begun_;
  nextState_.clear();
  ending_ = true;
  OnStateFinished.Invoke(state);
  ending_ = false;
  if (begun_ != begunBefore) return;  // a listener started the next state itself
  if (!nextState_.empty()) {
    std::string next = std::move(nextState_);
    nextState_.clear();
    Begin(next);
  } else {
    Begin(kIdle);
  }
}

void PlayerAnimationStateHandler::ShowFrame() {
  const StateRow* row = FindState(currentState_);
  bool swing = row && row->swing;
  if (sprite == nullptr || swing == swinging_) return;
  swinging_ = swing;
  sprite->SetSprite(swing ? "swordMasterSwing" : "swordMaster");
}
