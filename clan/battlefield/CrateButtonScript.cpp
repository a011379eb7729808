/*
 * Plays one fired crate from the cannon to its gold. Spawn builds the object and its pictures,
 * Init starts the fall, and tweens then lead through Land and CollectCrate to AnimationEnd, which
 * destroys the object. Where a tween for a step cannot be made, the next step is called directly,
 * so the crate still opens. phase_ only moves forward and keeps landing and payout from happening
 * twice. The tween callbacks hold a handle and check it, since the object may be gone when they
 * run.
 */
#include "clan/battlefield/CrateButtonScript.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/tween/TweenService.h"
#include "presentation/audio/AudioController.h"
#include "ui/PlayfieldLayout.h"

namespace {

constexpr const char* kCollection = "ClanCollection";
// In front of the monster and the sword master (5), under the coins it drops (30).
constexpr int kCrateOrder = 8;

platform::Sprite* Picture(platform::GameObject* parent, const char* name, const char* frame,
                          platform::Vector2 size, int order) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kCollection), frame);
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = order;
  return sprite;
}

void Play(SoundEnum sound) {
  if (AudioController* audio = AudioController::instance()) audio->PlaySound(sound, AudioGroupEnum::SoundEffects, 1);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

CrateButtonScript* CrateButtonScript::Spawn(const Crate& crate, float x, const platform::Vector3& cannon) {
  platform::GameObject* go = platform::GameObject::Create("LaunchedCrate");
  // The object stays at the landing x while its picture moves. The coins later drop from this x,
  // wherever the picture is.
  go->transform()->SetPosition({x, 0, kZ});
  auto* script = go->AddComponent<CrateButtonScript>();
  script->lwf = Picture(go, "Crate", "clanCrate", {kSize, kSize}, kCrateOrder);
  platform::Sprite* burst = Picture(go, "Burst", "clanCrateBurst", {2.4f, 2.4f}, kCrateOrder + 1);
  burst->gameObject()->SetActive(false);
  script->ps = burst;
  platform::Sprite* smoke = Picture(go, "Smoke", "clanCrateSmoke", {1.6f, 1.2f}, kCrateOrder - 1);
  smoke->gameObject()->SetActive(false);
  script->smokePS = smoke;
  // Comes after the pictures are assigned: Init uses them at once and, without tweens, can run on
  // as far as the burst.
  script->Init(crate, cannon);
  return script;
}

platform::Vector3 CrateButtonScript::LandingPoint() const {
  // Relative to the crate's object, which stands at height 0. Half the crate's size is added so
  // that a picture centred on this point rests on the ground.
  return {0, PlayfieldLayout::Get().groundTop() + kSize / 2, 0};
}

void CrateButtonScript::Init(const Crate& fired, const platform::Vector3& cannon) {
  crate = fired;
  const platform::Vector3 at = transform()->position();
  // Turns the cannon's world position into an offset from this object: a cannon at x -1.6 and a
  // landing x of 0.5 give -2.1.
  start_ = {cannon.x - at.x, cannon.y - at.y, 0};
  if (platform::Sprite* picture = lwf.Get()) picture->transform()->SetLocalPosition(start_);
  Play(SoundEnum::CrateLaunch);
  // The shot's smoke stays at the cannon.
  if (platform::Sprite* smoke = smokePS.Get()) {
    smoke->transform()->SetLocalPosition({start_.x + 0.5f, start_.y - 0.2f, 0});
    smoke->transform()->SetLocalScale({0.5f, 0.5f, 1});
    smoke->gameObject()->SetActive(true);
    platform::TweenService::Instance().Alpha(smoke->gameObject(), 0, 0.4f);
  }
  platform::Handle<CrateButtonScript> self(this);
  platform::TweenRef fall = platform::TweenService::Instance().Value(gameObject(), 0.0f, 1.0f, kFallSeconds, [self](float t) {
    if (CrateButtonScript* crateScript = self.Get()) crateScript->Fall(t);
  });
  if (!fall) {
    // No tween to carry it: it lands at once rather than hanging in the sky.
    Fall(1);
    Land();
    return;
  }
  fall.SetOnComplete([self] {
    if (CrateButtonScript* crateScript = self.Get()) crateScript->Land();
  });
}

// Thrown from the cannon: it rises a little, drops onto the ground and bounces twice, spinning
// until it first touches down.
void CrateButtonScript::Fall(float t) {
  platform::Sprite* picture = lwf.Get();
  if (!picture) return;
  const platform::Vector3 land = LandingPoint();
  // The sideways travel is complete at t = 1 / 1.4, about 0.71; after that the crate only bounces
  // in place.
  const float across = platform::EaseValue(platform::Ease::OutQuad, std::min(1.0f, t * 1.4f));
  const float drop = platform::EaseValue(platform::Ease::OutBounce, t);
  // The extra height is one half wave that ends at t = 1 / 2.8, about 0.36, close to the first
  // touch of the OutBounce curve. Halfway, at t = 0.18, it is about 0.9 * 0.82 = 0.74.
  const float rise = 0.9f * std::sin(std::min(1.0f, t * 2.8f) * 3.14159265f) * (1 - t);
  picture->transform()->SetLocalPosition({Lerp(start_.x, land.x, across), Lerp(start_.y, land.y, drop) + rise, 0});
  // The spin angle runs from 300 degrees down to 0 at t = 0.36, so the crate is upright when it
  // touches down; at t = 0.18 it is 150.
  const float spin = t < 0.36f ? (1 - t / 0.36f) * 300.0f : 0.0f;
  picture->transform()->SetLocalEulerAngles({0, 0, spin});
}

void CrateButtonScript::Land() {
  if (phase_ != Phase::Falling) return;
  phase_ = Phase::Landed;
  if (platform::Sprite* picture = lwf.Get()) {
    picture->transform()->SetLocalPosition(LandingPoint());
    picture->transform()->SetLocalEulerAngles({0, 0, 0});
  }
  // The dust it throws up where it lands.
  if (platform::Sprite* smoke = smokePS.Get()) {
    platform::GameObject* dust = smoke->gameObject();
    // The launch smoke is reused as dust. Its old fade is cancelled and its colour set back to
    // opaque, or the dust could stay invisible.
    platform::TweenService::Instance().Cancel(dust);
    smoke->SetColor({1, 1, 1, 1});
    dust->transform()->SetLocalPosition({0.2f, PlayfieldLayout::Get().groundTop() + 0.3f, 0});
    dust->transform()->SetLocalScale({0.6f, 0.6f, 1});
    dust->SetActive(true);
    platform::TweenService::Instance().Scale(dust, {1.3f, 1.3f, 1}, 0.5f).SetEase(platform::Ease::OutQuad);
    platform::TweenService::Instance().Alpha(dust, 0, 0.5f).SetEase(platform::Ease::InQuad);
  }
  platform::Handle<CrateButtonScript> self(this);
  platform::TweenRef wait = platform::TweenService::Instance().DelayedCall(gameObject(), kOpenDelay, [self] {
    if (CrateButtonScript* crateScript = self.Get()) crateScript->CollectCrate();
  });
  if (!wait) CollectCrate();
}

void CrateButtonScript::CollectCrate() {
  if (phase_ == Phase::Bursting) return;
  // Set before the payout below, so another call returns at the guard and the gold drops once.
  phase_ = Phase::Bursting;
  Play(SoundEnum::Sparkle);
  Play(SoundEnum::ClanCrateOpen);
  Play(SoundEnum::CollectCoin2);
  platform::TweenService& tweens = platform::TweenService::Instance();
  if (platform::Sprite* burst = ps.Get()) {
    platform::GameObject* flash = burst->gameObject();
    flash->transform()->SetLocalPosition(LandingPoint());
    flash->transform()->SetLocalScale({0.3f, 0.3f, 1});
    flash->SetActive(true);
    tweens.Scale(flash, {1, 1, 1}, kBurstSeconds).SetEase(platform::Ease::OutBack);
    tweens.Alpha(flash, 0, kBurstSeconds).SetEase(platform::Ease::InQuad);
  }
  if (platform::Sprite* picture = lwf.Get()) {
    // The crate's picture is gone after 60 percent of the burst, while the flash goes on to the
    // end.
    tweens.Scale(picture->gameObject(), {1.4f, 1.4f, 1}, kBurstSeconds * 0.6f).SetEase(platform::Ease::OutQuad);
    tweens.Alpha(picture->gameObject(), 0, kBurstSeconds * 0.6f);
  }
  AnimationStart();
  platform::Handle<CrateButtonScript> self(this);
  // The object outlives the payout by the length of the burst, and the ship counts the crate as
  // launched until then.
  platform::TweenRef end = tweens.DelayedCall(gameObject(), kBurstSeconds, [self] {
    if (CrateButtonScript* crateScript = self.Get()) crateScript->AnimationEnd();
  });
  if (!end) AnimationEnd();
}

void CrateButtonScript::AnimationStart() {
  const platform::Vector3 at = transform()->position();
  if (ClanShipController* ship = ClanShipController::instance()) {
    ship->OnCrateBurst(crate, {at.x, PlayfieldLayout::Get().groundTop() - 0.8f, at.z});
  }
}

void CrateButtonScript::AnimationEnd() {
  platform::GameObject::Destroy(gameObject());
}
