/*
 * Animates the summon page's souls and the moving parts of its cauldron and necrobear. A soul's
 * motion is split over two transforms: its own object makes the flight, and its sprite child does
 * the wandering. Blinking and idling run as two routines from OnEnable to OnDisable;
 * FlyIntoCauldron stops the idling and sets `needsReset`, and Reset or Snap then brings the soul
 * home. The animator turns the clip's cues into events and works out the pose from the clip's time
 * on each Update.
 */
#include "tome/ui/GorakGachaScene.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/tween/TweenService.h"
#include "tome/GorakGachaModel.h"
#include "tome/ui/TomeScreens.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;
using platform::Vector3;

namespace {

platform::TweenService& Tweens() {
  return platform::TweenService::Instance();
}

bool UseFast() {
  const GorakGachaModel* gacha = GorakGachaModel::instance();
  return gacha && gacha->UseFastSummon;
}

void SetAlpha(platform::Sprite* sprite, float alpha) {
  if (!sprite) return;
  platform::Color c = sprite->color;
  c.a = alpha;
  sprite->color = c;
}

}  // namespace

// ---- a floating soul ----

GorakGachaSoul* GorakGachaSoul::Create(GameObject* parent, Vector3 at, unsigned seed) {
  if (parent == nullptr) return nullptr;
  // Awake reads the position and draws from `rng_`, and OnEnable uses the sprite and the trail, so
  // both are held back until this function has set them.
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("GorakGachaSoul", parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  auto* soul = go->AddComponent<GorakGachaSoul>();
  // The standard engine turns a seed of 0 into 1, so without the added 1 the seeds 0 and 1 would
  // give twin souls.
  soul->rng_.seed(seed + 1);
  GameObject* trail = GameObject::Create("Trail", go);
  trail->SetLayer(go->layer());
  auto* particles = trail->AddComponent<platform::ParticleSystem>();
  particles->emitter.emissionRate = 30;
  particles->emitter.lifetime = 0.35f;
  particles->emitter.speed = 0.1f;
  particles->emitter.size = 0.06f;
  particles->emitter.color = {0.6f, 1, 0.85f, 0.8f};
  particles->sortingOrder = PanelTemplates::kPanelSortingOrder;
  soul->trail = particles;
  GameObject* look = GameObject::Create("Sprite", go);
  look->SetLayer(go->layer());
  auto* sprite = look->AddComponent<platform::Sprite>();
  sprite->SetCollection(platform::SpriteCollection::Get(kGorakCardCollection));
  sprite->size = {0.3f, 0.4f};
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  soul->sprite = sprite;
  return soul;
}

float GorakGachaSoul::Random(float low, float high) {
  // An empty or inverted range, which the distribution does not accept, gives `low` and draws
  // nothing from `rng_`.
  if (!(high > low)) return low;
  std::uniform_real_distribution<float> pick(low, high);
  return pick(rng_);
}

void GorakGachaSoul::Awake() {
  startPos = transform()->localPosition();
  // The remainder 0 to 2 becomes an id of 1 to 3; id 2 uses the sprites "Soul2" and "Soul2Blink".
  soulId = 1 + static_cast<int>(rng_() % 3);
  names_[0] = "Soul" + std::to_string(soulId);
  names_[1] = names_[0] + "Blink";
}

const std::string& GorakGachaSoul::SpriteName() const {
  static const std::string none;
  const platform::Sprite* s = sprite.Get();
  return s ? s->spriteName() : none;
}

void GorakGachaSoul::OnEnable() {
  // Disabling can cut a blink or a teleport short, so the open-eyed sprite and full alpha are set
  // again here.
  if (platform::Sprite* s = sprite.Get()) {
    s->SetSprite(platform::SpriteCollection::Get(kGorakCardCollection), names_[0]);
    SetAlpha(s, 1);
  }
  if (platform::ParticleSystem* t = trail.Get(); t && !needsReset) t->Stop(true);
  blink_ = StartRoutine(BlinkRoutine());
  StartIdle();
}

void GorakGachaSoul::OnDisable() {
  if (blink_) StopRoutine(blink_);
  if (idle_) StopRoutine(idle_);
  blink_ = {};
  idle_ = {};
}

void GorakGachaSoul::StartIdle() {
  // Reset can come while an idle routine is already running; two at once would both move the same
  // sprite.
  if (idle_) StopRoutine(idle_);
  idle_ = StartRoutine(IdleRoutine());
}

platform::Routine GorakGachaSoul::BlinkRoutine() {
  platform::SpriteCollection* sheet = platform::SpriteCollection::Get(kGorakCardCollection);
  for (;;) {
    // The handle is read again after each wait, as the sprite may have been destroyed meanwhile.
    if (platform::Sprite* s = sprite.Get()) s->SetSprite(sheet, names_[0]);
    co_await platform::WaitForSeconds{Random(minSecsBetweenBlinks, maxSecsBetweenBlinks)};
    if (platform::Sprite* s = sprite.Get()) s->SetSprite(sheet, names_[1]);
    co_await platform::WaitForSeconds{blinkDuration};
  }
}

platform::Routine GorakGachaSoul::IdleRoutine() {
  // A random first wait keeps souls that appear together from moving in step.
  co_await platform::WaitForSeconds{Random(0, idleDelayInit)};
  for (;;) {
    if (Random(0, 1) < teleportChance) {
      co_await TeleportRoutine();
    } else {
      co_await MoveRoutine();
    }
  }
}

Vector3 GorakGachaSoul::PickPoint() {
  // A point within the radius of the soul's own place, in the sprite's frame.
  const float angle = Random(0, 6.2831853f);
  // The square root spreads the points evenly over the disc's area. A draw of 0.25 with radius
  // 0.25 reaches 0.125, so a quarter of the points fall within half the radius, which is a quarter
  // of the area; without the root half of them would crowd there.
  const float reach = idleRadius * std::sqrt(Random(0, 1));
  return {reach * std::cos(angle), reach * std::sin(angle), 0};
}

void GorakGachaSoul::Face(const Vector3& point) {
  platform::Sprite* s = sprite.Get();
  if (!s) return;
  s->flipX = point.x < s->transform()->localPosition().x;
}

platform::Routine GorakGachaSoul::MoveRoutine() {
  platform::Sprite* s = sprite.Get();
  if (!s) co_return;
  const Vector3 point = PickPoint();
  Face(point);
  const Vector3 from = s->transform()->localPosition();
  const float dx = point.x - from.x, dy = point.y - from.y;
  // Dividing by the speed gives long and short moves the same average pace: 0.15 units at 0.3 a
  // second take 0.5 seconds. A speed of zero or less gives a duration of 0 and avoids the
  // division.
  const float duration = idleSpeed > 0 ? std::sqrt(dx * dx + dy * dy) / idleSpeed : 0;
  Tweens().MoveLocal(s->gameObject(), point, duration).SetEase(idleEase);
  // The tween runs alongside this routine, so the wait covers its duration as well as the pause
  // after it.
  co_await platform::WaitForSeconds{duration + Random(idleDelayMin, idleDelayMax)};
}

platform::Routine GorakGachaSoul::TeleportRoutine() {
  platform::Sprite* s = sprite.Get();
  if (!s) co_return;
  const Vector3 point = PickPoint();
  Face(point);
  Tweens().Alpha(s->gameObject(), 0, teleportFadeOutDur);
  co_await platform::WaitForSeconds{teleportFadeOutDur + teleportAppearDelay};
  if (platform::Sprite* again = sprite.Get()) {
    again->transform()->SetLocalPosition(point);
    // The soul left by fading but returns by growing, so it is shrunk to nothing as its alpha goes
    // back to 1; otherwise it would pop up at full size.
    again->transform()->SetLocalScale({0, 0, 1});
    SetAlpha(again, 1);
    Tweens().Scale(again->gameObject(), {1, 1, 1}, teleportAppearDur).SetEase(teleportAppearEase);
  }
  co_await platform::WaitForSeconds{teleportAppearDur + Random(teleportDelayMin, teleportDelayMax)};
}

void GorakGachaSoul::FlyIntoCauldron() {
  // A running idle routine would start new wander tweens that pull the sprite away during the
  // flight.
  if (idle_) StopRoutine(idle_);
  idle_ = {};
  needsReset = true;
  if (platform::ParticleSystem* t = trail.Get()) {
    t->Stop(true);
    t->Play();
  }
  // A teleport or a Reset may have been cut off half grown or half faded, so scale and alpha are
  // made whole before the flight.
  transform()->SetLocalScale({1, 1, 1});
  platform::Sprite* s = sprite.Get();
  if (s) {
    s->transform()->SetLocalScale({1, 1, 1});
    SetAlpha(s, 1);
  }
  // Fast mode multiplies both delay and duration by 1 / 2.5 = 0.4. With the default ranges the
  // longest flight, 0.35 + 0.8 = 1.15 seconds, shrinks to 0.46.
  const float scale = UseFast() ? fastSpeedScaling : 1.0f;
  const float delay = Random(minDelay, maxDelay);
  const float duration = Random(minDuration, maxDuration);
  // Old tweens are cancelled before the new ones start; the other order would cancel the flight
  // itself.
  Tweens().Cancel(gameObject());
  if (s) Tweens().Cancel(s->gameObject());
  // Into the cauldron's mouth, the souls' common origin; the wander comes back onto the soul.
  Tweens().MoveLocal(gameObject(), {0, 0, startPos.z}, scale * duration).SetDelay(scale * delay).SetEase(easeCurve);
  // This tween has no delay, so the sprite is back at the soul's centre no later than the soul
  // reaches the cauldron.
  if (s) Tweens().MoveLocal(s->gameObject(), {0, 0, 0}, scale * duration).SetEase(idleEase);
}

void GorakGachaSoul::Reset(std::function<void()> done) {
  if (!needsReset) {
    if (done) done();
    return;
  }
  needsReset = false;
  Tweens().Cancel(gameObject());
  transform()->SetLocalPosition(startPos);
  if (platform::ParticleSystem* t = trail.Get()) t->Stop(true);
  transform()->SetLocalScale({0, 0, 1});
  if (platform::Sprite* s = sprite.Get()) {
    Tweens().Cancel(s->gameObject());
    s->transform()->SetLocalPosition({0, 0, 0});
    SetAlpha(s, 1);
  }
  platform::TweenRef grow = Tweens().Scale(gameObject(), {1, 1, 1}, resetDuration).SetEase(resetEaseCurve);
  if (grow) {
    // `done` waits for the growth to end. If no tween came back there is no completion to wait
    // for, so it is called directly.
    grow.SetOnComplete(std::move(done));
  } else if (done) {
    transform()->SetLocalScale({1, 1, 1});
    done();
  }
  // An inactive soul gets no routine here; OnEnable starts its wandering when it is shown again.
  if (gameObject()->activeInHierarchy()) StartIdle();
}

// Cancels the tweens before placing the soul, so that none can move it afterwards. Idling is left
// to OnEnable, and with `needsReset` cleared a later Reset does no more than call its `done`.
void GorakGachaSoul::Snap() {
  needsReset = false;
  Tweens().Cancel(gameObject());
  transform()->SetLocalPosition(startPos);
  transform()->SetLocalScale({1, 1, 1});
  if (platform::ParticleSystem* t = trail.Get()) t->Stop(true);
  if (platform::Sprite* s = sprite.Get()) {
    Tweens().Cancel(s->gameObject());
    s->transform()->SetLocalPosition({0, 0, 0});
    SetAlpha(s, 1);
  }
}

// ---- the cauldron's and the necrobear's animators ----

void GorakGachaAnimator::Awake() {
  player.AddClip({kIdle, 2.0f, {}});
  // The first two cue times match the steps in Pose: the shake starts at 0.45 and the lid is shut
  // at 1.55. Change them together, or the events drift from what is seen.
  player.AddClip({kGacha, 2.6f, {{0.45f, "CauldronShake"}, {1.55f, "LidDropped"}, {2.5f, "Result"}}});
  player.onCue = [this](const std::string&, const std::string& cue) {
    if (cue == "CauldronShake") {
      OnCauldronShakeEvent.Invoke();
    } else if (cue == "LidDropped") {
      OnLidDroppedEvent.Invoke();
    } else if (cue == "Result") {
      AnimationCallback.Invoke();
    }
  };
  player.Play(kIdle, true);
}

void GorakGachaAnimator::SetTrigger(const std::string& trigger) {
  if (trigger == kGacha) player.Play(kGacha, false);
}

void GorakGachaAnimator::PlayState(const std::string& state) {
  // Only the idle state loops; another state plays once and Update then returns to idle.
  player.Play(state, state == kIdle);
}

bool GorakGachaAnimator::IsSummoning() const {
  return player.IsPlaying() && player.CurrentClip() == kGacha;
}

void GorakGachaAnimator::Update() {
  // Copied on each Update, so a change of `speed` takes effect even in the middle of a clip.
  player.speed = speed;
  player.Advance(platform::Time::deltaTime());
  // The summon's clip ends in the idle state.
  if (!player.IsPlaying()) player.Play(kIdle, true);
  Pose();
}

void GorakGachaAnimator::Pose() {
  GameObject* shake = shaken.Get();
  GameObject* lift = lifted.Get();
  // The rest positions are read once, so each pose is an offset from a fixed base and offsets do
  // not add up. `shaken` and `lifted` must be set before the first Update, as the base of one set
  // later is not read.
  if (!posed_) {
    if (shake) shakenBase_ = shake->transform()->localPosition();
    if (lift) liftedBase_ = lift->transform()->localPosition();
    posed_ = true;
  }
  const float t = player.CurrentTime();
  float jitter = 0, rise = 0, bob = 0;
  // At 0.225 seconds `rise` is 0.5, which with the default liftHeight lifts the lid 0.25; it stays
  // at 1 until 1.45, and at 1.5 it has fallen back to 0.5. From 1.55 on the offsets are 0 while
  // the clip plays out.
  if (IsSummoning()) {
    // The lid rises, the pot shakes beneath it, then the lid falls shut.
    if (t < 0.45f) rise = t / 0.45f;
    else if (t < 1.45f) rise = 1, jitter = 0.04f * std::sin(t * 70.0f);
    else if (t < 1.55f) rise = 1 - (t - 1.45f) / 0.1f;
  } else {
    // The sine's period is 2 seconds, the idle clip's length, so the bob has no jump where the
    // loop restarts.
    bob = bobHeight * std::sin(t * 3.14159265f);
  }
  if (shake) shake->transform()->SetLocalPosition({shakenBase_.x + jitter, shakenBase_.y + bob, shakenBase_.z});
  if (lift) lift->transform()->SetLocalPosition({liftedBase_.x, liftedBase_.y + liftHeight * rise + bob, liftedBase_.z});
}
