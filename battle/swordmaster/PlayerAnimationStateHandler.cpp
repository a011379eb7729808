/*
 * Runs the sword master's battle states on a timeline, player_, that keeps going even without a
 * movie. DoState and SetNextState take requests by name: states compete by the priorities in a
 * table, while effects such as critical_attack run beside the current state and leave it alone.
 * Begin starts a state and marks its clips as pending; the next Update chooses them, fits the
 * timeline to their length and advances it. The timeline's cues go out through
 * OnCallbackTriggered, and its end leads to Ended, which reports the finish and starts the
 * follow-up or idle.
 */
#include "battle/swordmaster/PlayerAnimationStateHandler.h"

#include <algorithm>
#include <array>
#include <random>

#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/SlashLook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "player/model/PlayerModel.h"
#include "presentation/LWFSprite.h"
#include "presentation/MainCamera.h"
#include "presentation/PresentationRandom.h"
#include "presentation/audio/AudioController.h"

namespace {

// A running state gives way to a higher priority: frenzy_attack at 101 cuts into attacking at 100,
// but not into heavenly_strike at 300. cueAt is a point within seconds, and both stretch together
// when the movie's clips set the pace.
struct StateRow {
  std::string_view name;
  int priority;
  float seconds;
  std::string_view cue;  // announced part-way through, empty for none
  float cueAt;
  bool swing;  // the sprite shows the swing
};

constexpr std::array<StateRow, 13> kStates = {{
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
    {"test_everything", 500, 1.6f, {}, 0, false},
}};

// Names that DoState hands to RunEffect. A new effect needs both an entry here and a branch there;
// with the branch alone it has no priority and is ignored.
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
    if (row.name == "doom") {
      // The doom creature lands and roars part-way through; each shakes the screen.
      clip.cues.push_back({0.35f, "_land"});
      clip.cues.push_back({0.55f, "_roar"});
    }
    player_.AddClip(std::move(clip));
  }
  player_.onComplete = [this](const std::string& clip) { Ended(clip); };
  player_.onCue = [this](const std::string& clip, const std::string& cue) {
    if (cue == "_land" || cue == "_roar") {
      if (MainCamera* camera = MainCamera::instance()) {
        camera->ShakeCamera(cue == "_land" ? 0.8f : 0.7f, cue == "_land" ? 0.1f : 0.01f, false);
      }
      return;
    }
    OnCallbackTriggered.Invoke(cue);
    // The solo ends at the cue, 1.0 into a timeline of 1.5, ahead of the end of the state.
    // Clearing the flag keeps LeaveState from releasing the mixer a second time.
    if (clip == "prestige" && soloed_) {
      soloed_ = false;
      if (AudioController* audio = AudioController::instance()) audio->UnSoloSpecialFade();
    }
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

// -1 marks a name that is no state and tells it from idle at 0; effect names get -1 too.
int PlayerAnimationStateHandler::Priority(std::string_view state) {
  const StateRow* row = FindState(state);
  return row ? row->priority : -1;
}

void PlayerAnimationStateHandler::Start() {
  IfritEnabled = false;
  DoomEnabled = false;
  if (auto* controller = GetComponent<PlayerController>()) {
    attacks_ = controller->PlayerAttackDelegate.Connect([this] { PlayerAttackHandler(); });
  }
  if (platform::GameObject* power = powerUpObject.Get()) power->SetActive(false);
}

void PlayerAnimationStateHandler::OnDestroy() {
  attacks_.Disconnect();
  // An object destroyed in the middle of a prestige would otherwise leave the mixer soloed.
  LeaveState(currentState_);
}

void PlayerAnimationStateHandler::Update() {
  if (!player_.IsPlaying()) Begin(kIdle);
  // A state's clips are chosen at the loop's next pass, after the request's own attack event.
  if (clipsPending_) PlayStateClips();
  // Advanced last, since PlayStateClips may just have set the speed. The advance can end the state
  // and begin another, whose clips then wait for the next Update.
  player_.Advance(platform::Time::deltaTime());
}

void PlayerAnimationStateHandler::PlaySound(std::string_view sound, std::string_view group) {
  if (AudioController* audio = AudioController::instance()) audio->PlaySoundNamed(sound, group, 1);
}

namespace {

// Without the movie or its clip the state still runs on its own timing. The seconds the clip
// plays; 0 when it does not.
float PlayOn(LWFSprite* movie, PlayerAnimations clip, bool queue) {
  if (movie == nullptr || !movie->isLoaded()) return 0;
  const LWFAnimationInfo* info = movie->FindClip(EnumName(clip));
  if (info == nullptr) return 0;
  using A = PlayerAnimations;
  // The resting clips go on until the next state's clip replaces them.
  const bool loop = clip == A::Idle || clip == A::PowerUpIdle || clip == A::IdleWaitLoop ||
                    clip == A::ShadowCloneLoop || clip == A::CheerIdleLoop;
  const LWFAnimationClipType type =
      loop ? LWFAnimationClipType::Loop : LWFAnimationClipType::PlayOnce;
  if (queue) {
    movie->QueueAnimation(*info, type);
  } else {
    movie->PlayAnimation(*info, type);
  }
  // Guards the division against a speed of zero or less. A looping clip counts as one pass.
  const float speed = movie->playSpeed > 0 ? movie->playSpeed : 1;
  return static_cast<float>(info->frameCount) / LWFSprite::kFrameRate / speed;
}

}  // namespace

void PlayerAnimationStateHandler::PlayClip(PlayerAnimations clip) {
  ++clipsPlayed_;
  lastClip_ = clip;
  // The first clip of a state replaces what is playing and the following ones queue behind it.
  // Only the figure's own movie adds to the state's length; the front and back effect movies run
  // the same clip uncounted.
  const bool queue = stateClips_++ > 0;
  stateClipSeconds_ += PlayOn(playerSprite, clip, queue);
  for (LWFSprite* movie : {fxFrontSprite, fxBackSprite}) PlayOn(movie, clip, queue);
}

void PlayerAnimationStateHandler::PlayStateClips() {
  clipsPending_ = false;
  // Reset before the choice, since PlayClip counts up from here: a stale count would queue the new
  // state's first clip behind the old state's clips.
  stateClips_ = 0;
  stateClipSeconds_ = 0;
  PlayChosenClips();
  // The state lasts as long as his clips play, its cues at their places in that time; without
  // his movie it keeps its own timing.
  const StateRow* row = FindState(currentState_);
  // Example: heavenly_strike has 0.8 seconds in the table. If its two clips last 1.6, the speed is
  // 0.5, so the state takes 1.6 seconds and its cue at 0.45 comes after 0.9. With no clip playing
  // the sum is 0, and speed 1 avoids dividing by it.
  player_.speed = row != nullptr && stateClipSeconds_ > 0 ? row->seconds / stateClipSeconds_ : 1;
}

void PlayerAnimationStateHandler::PlayChosenClips() {
  using A = PlayerAnimations;
  const std::string& s = currentState_;
  if (s == "attacking") {
    // The six attack clips need consecutive enum values. A count of 7 gives 1, the second clip.
    PlayClip(static_cast<A>(static_cast<int>(A::Attack01) + attackCount % 6));
  } else if (s == "frenzy_attack") {
    PlayClip(A::FrenzyAttack);
  } else if (s == "heavenly_strike") {
    PlayClip(A::HeavenlyStrikeStart);
    PlayClip(A::HeavenlyStrikeAttack1);
  } else if (s == "heavenly_strike_up") {
    PlayClip(A::HeavenlyAngelStrikeStart);
    PlayClip(A::HeavenlyAngelStrikeAttack2);
  } else if (s == "power_up_idle") {
    PlayClip(A::PowerUpIdle);
  } else if (s == "idle_stand") {
    PlayClip(A::IdleWaitStart);
    PlayClip(A::IdleWaitStand);
  } else if (s == "idle_stand_loop") {
    PlayClip(A::IdleWaitLoop);
  } else if (s == "idle_rest_1") {
    PlayClip(A::IdleRest1);
  } else if (s == "idle_rest_2") {
    PlayClip(A::IdleRest2);
  } else if (s == "prestige") {
    PlayClip(A::Prestige);
  } else if (s == "doom") {
    PlayClip(A::DoomStart);
    PlayClip(A::LandStart);
    PlayClip(A::LendEnd);
  } else {
    // Idle and test_everything end up here, as would a new table row without a branch of its own.
    PlayClip(A::Idle);
  }
}

void PlayerAnimationStateHandler::PlaySwipeEffect(PlayerAnimations clip, platform::Vector3 offset,
                                                  platform::Vector3 scaleOffset) {
  if (swipesQueue == nullptr) return;
  RecyclableLWFWrapper* swipe = swipesQueue->GetRecycled();
  if (swipe == nullptr || swipe->sprite == nullptr || !swipe->sprite->isLoaded()) {
    if (swipe != nullptr) swipe->Recycle();
    return;
  }
  platform::Transform* place = swipe->transform();
  // Place and scale are both set at each play because a pooled slash may still carry those of its
  // last use. The scale offset is added to one: 0.6 gives 1.6, and zero leaves the plain size.
  place->SetLocalPosition(offset);
  place->SetLocalScale(platform::Vector3{1, 1, 1} + scaleOffset);
  lastSwipe_ = platform::Handle<RecyclableLWFWrapper>(swipe);
  // Another figure may have painted its own look since.
  SlashLook::Apply(*swipe, slashLook);
  // Back in the pool when its clip ends.
  swipe->PlayAnimation(EnumName(clip), LWFAnimationClipType::PlayOnce, true);
}

void PlayerAnimationStateHandler::SetSlash(EquipmentID look) {
  slashLook = look;
  SlashLook::ApplyFromPool(swipesQueue, look);
}

void PlayerAnimationStateHandler::CriticalShake(float base) {
  MainCamera* camera = MainCamera::instance();
  if (camera == nullptr) return;
  float chance = 0;
  if (PlayerModel* model = PlayerModel::instance()) chance = model->damage().critChance;
  // The shake grows with the crit chance up to 0.04 and then stays at double: a chance of 0.02
  // gives c = 0.5, so a base of 0.1 becomes 0.15 before the random 5 percent either way. Without a
  // player model the base is not raised.
  float c = std::clamp(chance / 0.04f, 0.0f, 1.0f);
  std::uniform_real_distribution<float> spread(0.95f, 1.05f);
  camera->ShakeCamera(spread(PresentationRandom()) * base * (1 + c), 0.05f, false);
}

// Undoes what Begin switched on. It can run twice for one state, from Ended and again from the
// Begin that follows, so its steps have to be harmless when repeated.
void PlayerAnimationStateHandler::LeaveState(std::string_view state) {
  if (state == "doom") DoomEnabled = false;
  // However the prestige ends, the mixer comes back.
  if (soloed_) {
    soloed_ = false;
    if (AudioController* audio = AudioController::instance()) audio->UnSoloSpecialFade();
  }
}

void PlayerAnimationStateHandler::DoState(std::string_view state, bool interruptIfSame) {
  StateRequested.Invoke(state);
  if (IsEffect(state)) {
    RunEffect(state);
    return;
  }
  int priority = Priority(state);
  if (priority < 0) return;
  // While OnStateFinished is being raised the old state counts as over, so a listener's request
  // starts at once whatever its priority.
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

// Without shouldInterrupt, StateRequested is not raised, and effect names are turned away because
// their priority is -1. The state is stored without comparing its priority to that of the running
// one.
void PlayerAnimationStateHandler::SetNextState(std::string_view state, bool shouldInterrupt,
                                               bool interruptSameState) {
  if (shouldInterrupt) {
    DoState(state, interruptSameState);
    return;
  }
  if (Priority(state) < 0) return;
  nextState_.assign(state);
  // During the finish call nothing is begun here, as Ended reads nextState_ once its listeners
  // have returned.
  if (!player_.IsPlaying() && !ending_) Begin(nextState_);
}

// Cuts the running state short whatever its priority. With skipCallback idle follows and
// OnStateFinished stays silent; otherwise the state ends as if it had played out, and listeners
// may choose what comes next. Either way LeaveState runs.
void PlayerAnimationStateHandler::Interrupt(bool skipCallback) {
  if (!player_.IsPlaying() || ending_) return;
  // A copy, because Ended hands the name to listeners by reference, and one of them may begin
  // another state and overwrite currentState_.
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
  if (effect == "critical_attack" || effect == "special_critical_attack") {
    // The slash of the crit that goes with the attack clip; a special one is larger and lower.
    const bool special = effect == "special_critical_attack";
    const auto crit =
        static_cast<PlayerAnimations>(static_cast<int>(PlayerAnimations::Crit01) + attackCount);
    PlaySwipeEffect(crit, special ? platform::Vector3{0, -1, 0} : platform::Vector3{0, 0.6f, 0},
                    special ? platform::Vector3{0.6f, 0.6f, 0.6f} : platform::Vector3{});
    CriticalShake(special ? 0.2f : 0.1f);
  } else if (effect == "start_golem" || effect == "end_golem") {
    HandleGolemHelper(effect == "start_golem");
  } else if (effect == "golem_player_attack") {
    HandleGolemAttack();
  } else if (effect == "start_fire_orb" || effect == "end_fire_orb") {
    HandleOrb(fireOrbs_, PlayerAnimations::FireOrb, effect == "start_fire_orb");
  } else if (effect == "start_water_orb" || effect == "end_water_orb") {
    HandleOrb(waterOrbs_, PlayerAnimations::WaterOrb, effect == "start_water_orb");
  } else if (effect == "start_shadow") {
    if (platform::GameObject* clone = shadowCloneObject.Get()) clone->SetActive(true);
    CloneEffects(PlayerAnimations::ShadowCloneStart);
    OnCallbackTriggered.Invoke("shadow_clone_begin");
  } else if (effect == "end_shadow") {
    // A clone that is not out ends nothing, not even the report; a scene without the figure
    // still reports, so that the clone's attacks stop.
    platform::GameObject* clone = shadowCloneObject.Get();
    if (clone != nullptr && !clone->activeSelf()) return;
    if (clone != nullptr) clone->SetActive(false);
    CloneEffects(PlayerAnimations::ShadowCloneEnd);
    OnCallbackTriggered.Invoke("shadow_clone_end");
  } else if (effect == "start_power_up" || effect == "end_power_up") {
    if (platform::GameObject* power = powerUpObject.Get()) {
      power->SetActive(effect == "start_power_up");
    }
  }
}

// Takes a wrapper whose movie is loaded and puts it at the queue's place, moved by dz in depth;
// null when there is none. The caller has to see that it goes back, with Recycle or by playing it
// with the recycling flag, or the pool loses it.
RecyclableLWFWrapper* PlayerAnimationStateHandler::TakeEffect(LWFQueue* queue, float dz) {
  if (queue == nullptr) return nullptr;
  RecyclableLWFWrapper* effect = queue->GetRecycled();
  if (effect == nullptr) return nullptr;
  if (effect->sprite == nullptr || !effect->sprite->isLoaded()) {
    effect->Recycle();
    return nullptr;
  }
  effect->transform()->SetPosition(queue->transform()->position() + platform::Vector3{0, 0, dz});
  return effect;
}

void PlayerAnimationStateHandler::HandleGolemHelper(bool start) {
  // A golem still out leaves first; its effects go back to their pools when it has gone.
  if (RecyclableLWFWrapper* front = ifritFront_.Get()) {
    IfritEnabled = false;
    // The exit callback needs handles of its own: the members are emptied below and may name a new
    // golem before the exit clip ends. The back layer is recycled by the front's callback, so the
    // two leave together.
    platform::Handle<RecyclableLWFWrapper> leavingFront = ifritFront_;
    platform::Handle<RecyclableLWFWrapper> leavingBack = ifritBack_;
    front->sprite->PlayAnimation(EnumName(PlayerAnimations::IfritExit),
                                 LWFAnimationClipType::PlayOnce, 0, {},
                                 [leavingFront, leavingBack] {
                                   if (auto* f = leavingFront.Get()) f->Recycle();
                                   if (auto* b = leavingBack.Get()) b->Recycle();
                                 });
    if (RecyclableLWFWrapper* back = ifritBack_.Get()) {
      back->sprite->PlayAnimation(EnumName(PlayerAnimations::IfritExit),
                                  LWFAnimationClipType::PlayOnce);
    }
  } else if (!start) {
    // A golem enabled without a figure has no exit to play; only its attacks are switched off.
    IfritEnabled = false;
  }
  ifritFront_ = {};
  ifritBack_ = {};
  if (!start) return;
  RecyclableLWFWrapper* front = TakeEffect(fxFrontQueue, 0.1f);
  RecyclableLWFWrapper* back = TakeEffect(fxBackQueue, 0.1f);
  if (front == nullptr) {
    // Nothing to show it on: it is there at once.
    if (back != nullptr) back->Recycle();
    IfritEnabled = true;
    return;
  }
  ifritFront_ = platform::Handle<RecyclableLWFWrapper>(front);
  if (back != nullptr) ifritBack_ = platform::Handle<RecyclableLWFWrapper>(back);
  platform::Handle<PlayerAnimationStateHandler> self(this);
  platform::Handle<RecyclableLWFWrapper> entering = ifritFront_;
  front->sprite->PlayAnimation(EnumName(PlayerAnimations::IfritEnter),
                               LWFAnimationClipType::PlayOnce, 0, {}, [self, entering] {
                                 PlayerAnimationStateHandler* handler = self.Get();
                                 // A golem sent away or replaced while entering no longer matches
                                 // ifritFront_, so a late callback cannot enable its attacks.
                                 if (handler != nullptr && handler->ifritFront_ == entering) {
                                   handler->GolemEntered();
                                 }
                               });
  if (back != nullptr) {
    back->sprite->PlayAnimation(EnumName(PlayerAnimations::IfritEnter),
                                LWFAnimationClipType::PlayOnce);
  }
}

// Attacks count only from the end of the enter clip; until then HandleGolemAttack returns without
// a report.
void PlayerAnimationStateHandler::GolemEntered() {
  IfritEnabled = true;
  GolemToIdle();
}

void PlayerAnimationStateHandler::GolemToIdle() {
  for (RecyclableLWFWrapper* effect : {ifritFront_.Get(), ifritBack_.Get()}) {
    if (effect != nullptr) {
      effect->sprite->PlayAnimation(EnumName(PlayerAnimations::IfritIdle),
                                    LWFAnimationClipType::Loop);
    }
  }
}

void PlayerAnimationStateHandler::HandleGolemAttack() {
  if (!IfritEnabled) return;
  // Reported before any clip is looked for, so listeners hear of the attack even when the golem
  // has no figure.
  OnCallbackTriggered.Invoke("golem_attack");
  // Alternates between 0 and 1: after 0 comes 1, the right punch, then 0 again, the left.
  ifritAttackCount = (ifritAttackCount + 1) % 2;
  const PlayerAnimations punch =
      ifritAttackCount == 0 ? PlayerAnimations::IfritAttackLeft : PlayerAnimations::IfritAttackRight;
  platform::Handle<PlayerAnimationStateHandler> self(this);
  platform::Handle<RecyclableLWFWrapper> punching = ifritFront_;
  if (RecyclableLWFWrapper* front = ifritFront_.Get()) {
    front->sprite->PlayAnimation(EnumName(punch), LWFAnimationClipType::PlayOnce, 0, {},
                                 [self, punching] {
                                   PlayerAnimationStateHandler* handler = self.Get();
                                   // Without this check, a punch that ends after its golem was
                                   // replaced could put the new one to idle in the middle of its
                                   // entry.
                                   if (handler != nullptr && handler->ifritFront_ == punching) {
                                     handler->GolemToIdle();
                                   }
                                 });
  }
  if (RecyclableLWFWrapper* back = ifritBack_.Get()) {
    back->sprite->PlayAnimation(EnumName(punch), LWFAnimationClipType::PlayOnce);
  }
}

void PlayerAnimationStateHandler::HandleOrb(
    std::array<platform::Handle<RecyclableLWFWrapper>, 2>& orbs, PlayerAnimations clip,
    bool start) {
  // Start and end both clear the old pair first, so a repeated start renews the orbs instead of
  // stacking them. The clips loop and are played without the recycling flag, so these handles are
  // needed to give the wrappers back.
  for (auto& orb : orbs) {
    if (RecyclableLWFWrapper* effect = orb.Get()) effect->Recycle();
    orb = {};
  }
  if (!start) return;
  LWFQueue* queues[2] = {fxFrontQueue, fxBackQueue};
  for (int i = 0; i < 2; ++i) {
    RecyclableLWFWrapper* effect = TakeEffect(queues[i]);
    // Each layer stands alone here: if only one wrapper is to be had, the orb shows on that layer.
    if (effect == nullptr) continue;
    orbs[i] = platform::Handle<RecyclableLWFWrapper>(effect);
    effect->sprite->PlayAnimation(EnumName(clip), LWFAnimationClipType::Loop);
  }
}

void PlayerAnimationStateHandler::CloneEffects(PlayerAnimations clip) {
  RecyclableLWFWrapper* front = TakeEffect(fxFrontQueue);
  RecyclableLWFWrapper* back = TakeEffect(fxBackQueue);
  // Both or neither: half a puff would look broken.
  if (front == nullptr || back == nullptr) {
    if (front != nullptr) front->Recycle();
    if (back != nullptr) back->Recycle();
    return;
  }
  for (RecyclableLWFWrapper* effect : {front, back}) {
    effect->PlayAnimation(EnumName(clip), LWFAnimationClipType::PlayOnce, true);
  }
}

// Starts a state without asking about priority; that is left to the callers. The count lets Ended
// notice that a listener has begun a state.
void PlayerAnimationStateHandler::Begin(std::string_view state) {
  ++begun_;
  // Left before the new flags are set: restarting doom has to switch DoomEnabled off and then on,
  // not the reverse.
  LeaveState(currentState_);
  currentState_.assign(state);
  clipsPending_ = true;
  // Drops the last state's stretch; PlayStateClips sets the new speed once the clip lengths are
  // known.
  player_.speed = 1;
  if (state == "doom") {
    DoomEnabled = true;
    PlaySound("Doom", "SoundEffects");
  } else if (state == "heavenly_strike") {
    PlaySound("HeavenlyStrike1", "Special");
  } else if (state == "heavenly_strike_up") {
    PlaySound("HeavenlyStrike2", "Special");
  } else if (state == "prestige") {
    if (AudioController* audio = AudioController::instance()) {
      audio->SoloSpecialMixer();
      soloed_ = true;
    }
    PlaySound("soundPrestige", "Special");
  }
  player_.Play(state);
  ShowFrame();
}

void PlayerAnimationStateHandler::Ended(const std::string& state) {
  if (state == "doom") PlaySound("MonsterDeath", "SoundEffects");
  // Done before the listeners run: a doom begun by one of them would lose its flag if this came
  // after.
  LeaveState(state);
  const int begunBefore = begun_;
  // Only a follow-up named during the finish call is taken; a state stored while this one was
  // running is cleared here.
  nextState_.clear();
  ending_ = true;
  OnStateFinished.Invoke(state);
  ending_ = false;
  if (begun_ != begunBefore) return;  // a listener started the next state itself
  if (!nextState_.empty()) {
    // Moved out first, so that the slot is empty for requests made once the next state runs.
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
  // One swing after another, such as attacking into frenzy_attack, keeps the picture and sets
  // nothing.
  if (sprite == nullptr || swing == swinging_) return;
  swinging_ = swing;
  sprite->SetSprite(swing ? "swordMasterSwing" : "swordMaster");
}
