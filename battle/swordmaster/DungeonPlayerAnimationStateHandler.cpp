/*
 * Turns state names into queued steps for a sword master figure: clips on its movie, slashes from
 * a small pool and a cheer sound. AddTo hangs the handler and its pool on the figure; requests
 * then go through SetNextState to the base StateHandler, which asks back for the steps of a state.
 * Each step returns whether the queue has to wait, and a started clip waits until its finish
 * callback calls FinishedWaitingForAction. The attack counter outlives the states, so the clip
 * sequence carries on where it stopped.
 */
#include "battle/swordmaster/DungeonPlayerAnimationStateHandler.h"

#include <utility>

#include "battle/swordmaster/PlayerLWFSprite.h"
#include "battle/swordmaster/SlashLook.h"
#include "foundation/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "presentation/LWFSprite.h"
#include "presentation/audio/AudioController.h"
#include "ui/ZVToolTransform.h"

DungeonPlayerAnimationStateHandler* DungeonPlayerAnimationStateHandler::AddTo(
    PlayerLWFSprite* figure, bool isHud) {
  if (figure == nullptr) return nullptr;
  platform::GameObject* body = figure->gameObject();
  auto* handler = body->AddComponent<DungeonPlayerAnimationStateHandler>();
  handler->playerSprite = platform::Handle<LWFSprite>(figure);
  handler->isHud = isHud;
  // Made at once, so that whoever places the figure places its slashes too.
  platform::GameObject* pool = platform::GameObject::Create("Swipes", body);
  auto* swipes = pool->AddComponent<LWFQueue>();
  swipes->objectCount = kSwipes;
  swipes->objectContainer = body;
  swipes->spawnTemplate = kSwipeTemplate;
  swipes->instantiateAllObjectsOnAwake = true;
  handler->swipesQueue = platform::Handle<LWFQueue>(swipes);
  return handler;
}

int DungeonPlayerAnimationStateHandler::Priority(const State& state) {
  if (!state) return 0;
  if (*state == States::Attacking) return 1;
  if (*state == States::Cheering) return 2;
  return 0;  // idle and any other name
}

// False while cheering and also in a state with an unknown name, although Priority ranks that name
// with idle.
bool DungeonPlayerAnimationStateHandler::ShouldInterrupt() const {
  const State& current = CurrentState();
  return !current || current->empty() || *current == States::Attacking || *current == States::Idle;
}

void DungeonPlayerAnimationStateHandler::DoState(std::string_view state, bool interruptIfSame) {
  SetNextState(State(std::string(state)), true, interruptIfSame);
}

// A repeat of the running state without interruptSameState is still passed on, but as a request
// that does not interrupt. With the flag set, the caller's shouldInterrupt goes through unchanged.
void DungeonPlayerAnimationStateHandler::SetNextState(const State& nextState, bool shouldInterrupt,
                                                      bool interruptSameState) {
  StateHandler::SetNextState(
      nextState, shouldInterrupt && (interruptSameState || CurrentState() != nextState));
}

void DungeonPlayerAnimationStateHandler::CreateActionQueue(const State& state) {
  if (state && *state == States::Attacking) {
    // The count is read before it moves on and has to stay within 0 to 5, as it indexes the array
    // directly: at 5 the sixth clip plays and the count wraps to 0.
    const PlayerAnimations clip = attackAnimations[static_cast<size_t>(attackCount)];
    attackCount = (attackCount + 1) % static_cast<int>(attackAnimations.size());
    // The slash goes first because its step does not wait; behind the clip it would appear only
    // when the swing is over.
    SchedulePlayEffect(clip);
    ScheduleAnimation(clip);
    return;
  }
  if (state && *state == States::Cheering) {
    ScheduleAnimation(PlayerAnimations::CheerInitStart);
    // This step does not wait, so the sound falls between the first two cheer clips without
    // holding up the second.
    ScheduleFunction(
        [] {
          AudioController* audio = AudioController::instance();
          if (audio == nullptr) return;
          AudioSource* source =
              audio->PlaySound(SoundEnum::HeroSlash, AudioGroupEnum::DungeonSoundEffects, 1);
          if (source != nullptr && source != audio->emptySource()) source->pitch = 1.2f;
        },
        false);
    ScheduleAnimation(PlayerAnimations::CheerInitCont);
    // ScheduleAnimation plays this clip once, so it finishes and CheerEnd gets its turn.
    ScheduleAnimation(PlayerAnimations::CheerIdleLoop);
    ScheduleAnimation(PlayerAnimations::CheerEnd);
    return;
  }
  // Idle, nothing asked or any other name: the idle clip over and over.
  ScheduleAnimation(PlayerAnimations::Idle);
}

void DungeonPlayerAnimationStateHandler::ScheduleAnimation(PlayerAnimations animation) {
  // The checks run when the step is reached, not when it is queued, so a movie that loads in
  // between still plays its clip.
  ScheduleAction([this, animation] {
    LWFSprite* sprite = playerSprite.Get();
    const std::string_view name = EnumName(animation);
    if (sprite == nullptr || !sprite->isLoaded() || sprite->GetLWFAnimationInfo(name) == nullptr) {
      // Nothing to wait for: a frame stands in, so the loop still pauses.
      return BlockForFrames(1);
    }
    ++clipsPlayed_;
    lastClip_ = animation;
    // The movie may call back after this handler is gone, so the callback holds a handle and not
    // the bare pointer.
    platform::Handle<DungeonPlayerAnimationStateHandler> self(this);
    sprite->PlayAnimation(name, LWFAnimationClipType::PlayOnce, 0, {}, [self] {
      if (DungeonPlayerAnimationStateHandler* handler = self.Get()) {
        handler->PlayerAnimationFinishedHandler();
      }
    });
    return true;
  });
}

void DungeonPlayerAnimationStateHandler::ScheduleFunction(std::function<void()> func,
                                                          bool needToWaitToFinishBeforeMovingOn) {
  ScheduleAction([func = std::move(func), needToWaitToFinishBeforeMovingOn] {
    if (func) func();
    return needToWaitToFinishBeforeMovingOn;
  });
}

void DungeonPlayerAnimationStateHandler::SchedulePlayEffect(PlayerAnimations animation) {
  ScheduleAction([this, animation] {
    PlaySwipeEffect(animation, {});
    return false;
  });
}

void DungeonPlayerAnimationStateHandler::SetSlash(EquipmentID look) {
  slashLook = look;
  SlashLook::ApplyFromPool(swipesQueue.Get(), look);
}

void DungeonPlayerAnimationStateHandler::PlaySwipeEffect(PlayerAnimations animation,
                                                         platform::Vector3 offset) {
  LWFQueue* queue = swipesQueue.Get();
  RecyclableLWFWrapper* swipe = queue ? queue->GetRecycled() : nullptr;
  if (swipe == nullptr) return;
  if (swipe->sprite == nullptr || !swipe->sprite->isLoaded()) {
    // Given back at once: in a pool of three, a slash kept here without playing would be missed by
    // later swings.
    swipe->Recycle();
    return;
  }
  swipe->transform()->SetPosition(transform()->position() + offset);
  // On the figure's layer and just in front of it, so a figure shown in a screen shows its
  // slashes over the screen with it (its movie's drawing is made on first play, at the
  // battlefield's order, behind any screen).
  if (isHud) {
    if (swipe->gameObject()->layer() != gameObject()->layer()) {
      ZVTool::SetLayerRecursively(swipe->gameObject(), gameObject()->layer());
    }
    if (LWFSprite* figure = playerSprite.Get()) {
      // Follows the figure's order at each play: a figure at order 10 gets its slash at 11.
      swipe->sprite->animation()->sortingOrder = figure->animation()->sortingOrder + 1;
    }
  }
  SlashLook::Apply(*swipe, slashLook);
  swipe->PlayAnimation(EnumName(animation), LWFAnimationClipType::PlayOnce, true);
}
