/*
 * Moves the parts of one battle background frame by frame. The other methods set start points, end
 * points and countdowns, and Update carries the motion on from them: first the rise of a hero
 * platform, then either the wobble of the picture or its way back to rest. A countdown above zero
 * marks a motion as running. Starting a wobble clears the return and stopping one begins it, so
 * the two do not fight over the picture.
 */
#include "battle/BackgroundScript.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/tween/TweenService.h"
#include "presentation/ZVAnimScript.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"

namespace {
// The picture breathes wider and taller in turn, grown enough that its edges stay off the
// screen, and heaves with the height's breath.
constexpr float kWobbleAmount = 0.07f;
// The scale swings by kWobbleAmount around this, from 1.03 to 1.17, so it stays above the resting
// 1.
constexpr float kWobbleInitScale = 1.1f;
// Radians per second: one full breath takes 2 * pi / 3, about 2.1 seconds.
constexpr float kWobbleSpeed = 3.0f;
// Multiplied by kWobbleAmount before use, so the picture heaves 6 * 0.07 = 0.42 units up and down.
constexpr float kWobbleCentreOffset = 6.0f;
}  // namespace

// The setting is read once here; without an options controller everything stays on.
void BackgroundScript::Start() {
  const OptionsController* options = OptionsController::instance();
  if (options == nullptr || !options->lowSettingsMode) return;
  for (ZVAnimScript* sequence : gameObject()->GetComponentsInChildren<ZVAnimScript>(true)) {
    sequence->SetEnabled(false);
    // What its first step began goes no further either.
    platform::TweenService::Instance().Cancel(sequence->gameObject());
  }
  for (platform::ParticleSystem* particles :
       gameObject()->GetComponentsInChildren<platform::ParticleSystem>(true)) {
    particles->gameObject()->SetActive(false);
  }
}

void BackgroundScript::StartWobbleBackground() {
  if (wobbling_) return;
  wobbling_ = true;
  returnLeft_ = 0;
  if (platform::GameObject* picture = background.Get()) {
    // About its resting height, even when it is still easing back from a wobble before.
    const platform::Vector3 at = picture->transform()->position();
    wobbleCentre_ = {at.x, transform()->position().y + kRestLocalY, at.z};
  }
}

void BackgroundScript::StopWobbleBackground() {
  platform::GameObject* picture = background.Get();
  // Cleared before the null check, so IsBackgroundWobbling turns false even when the picture is
  // gone.
  wobbling_ = false;
  if (picture == nullptr) return;
  returnFromY_ = picture->transform()->localPosition().y;
  returnFromScale_ = picture->transform()->localScale().x;
  // A negative fade counts as zero; a fade of 1 second gives a return of 0.5.
  returnDuration_ = std::max(0.0f, ServerVarsModel::killFadeDuration / 2);
  returnLeft_ = returnDuration_;
  // With no time to ease, Update would skip the return altogether, so the picture is put at rest
  // here.
  if (returnDuration_ <= 0) {
    picture->transform()->SetLocalPosition({0, kRestLocalY, 0});
    picture->transform()->SetLocalScale({1, 1, 1});
  }
}

void BackgroundScript::Update() {
  if (riseLeft_ > 0) {
    riseLeft_ = std::max(0.0f, riseLeft_ - platform::Time::deltaTime());
    if (platform::GameObject* platform = rising_.Get()) {
      // t runs from 0 to 1. With 0.1 of the 0.2 seconds left, t is 0.5 and eased 0.125: half the
      // time, an eighth of the way.
      float t = 1 - riseLeft_ / kRiseSeconds;
      float eased = t * t * t;  // ease-in cubic
      platform->transform()->SetPosition(riseLeft_ > 0 ? riseFrom_ + (riseTo_ - riseFrom_) * eased
                                                       : riseTo_);
    }
  }
  platform::GameObject* picture = background.Get();
  // The rise is handled above this check, so platforms come up even without a picture.
  if (picture == nullptr) return;
  platform::Transform* t = picture->transform();
  if (wobbling_) {
    // On the game's clock, so that a wobble started again goes on in step.
    const float phase = platform::Time::time() * kWobbleSpeed;
    const float z = t->localScale().z;
    // Sine and cosine are a quarter turn apart: at phase 0 the width is 1.1 and the height 1.17, a
    // quarter turn later the reverse.
    t->SetLocalScale({kWobbleInitScale + kWobbleAmount * std::sin(phase),
                      kWobbleInitScale + kWobbleAmount * std::cos(phase), z});
    t->SetPosition({wobbleCentre_.x,
                    wobbleCentre_.y + kWobbleCentreOffset * kWobbleAmount * std::cos(phase),
                    wobbleCentre_.z});
  } else if (returnLeft_ > 0) {
    // StopWobbleBackground sets returnLeft_ and returnDuration_ to the same value, so this branch
    // is reached only with a duration above zero and the division holds.
    returnLeft_ = std::max(0.0f, returnLeft_ - platform::Time::deltaTime());
    float done = 1 - returnLeft_ / returnDuration_;
    float y = returnFromY_ + (kRestLocalY - returnFromY_) * done;
    float scale = returnFromScale_ + (1 - returnFromScale_) * done;
    t->SetLocalPosition({0, y, 0});
    t->SetLocalScale({scale, scale, 1});
  }
}

void BackgroundScript::SetPlatformAvailable(PlatformPosition position,
                                            platform::ParticleSystem* particles,
                                            bool alreadyRisen) {
  if (position == PlatformPosition::All || alreadyRisen) {
    for (auto& platform : platforms) {
      if (platform) platform->SetActive(true);
    }
    return;
  }
  int index = static_cast<int>(position);
  // None (-1) ends here, as does a position whose platform is not set.
  if (index < 0 || index >= static_cast<int>(platforms.size()) || !platforms[index]) return;
  platform::GameObject* raised = platforms[index].Get();
  platform::Vector3 local = raised->transform()->localPosition();
  // TopRight (5) comes 2.5 forward, BottomLeft (0) stays. This happens before rest is read, so the
  // rise and the burst use the shifted depth.
  local.z -= 0.5f * static_cast<float>(index);
  raised->transform()->SetLocalPosition(local);
  raised->SetActive(true);
  // It comes up from under the ground: dropped by its full height, the burst just below where
  // it will stand, then eased back up.
  platform::Vector3 rest = raised->transform()->position();
  platform::Sprite* sprite = raised->GetComponent<platform::Sprite>();
  if (sprite == nullptr) sprite = raised->GetComponentInChildren<platform::Sprite>();
  // Without a sprite the height counts as 0 and the platform starts its rise already in place.
  float half = sprite ? sprite->WorldSize().y / 2 : 0;
  if (platform::GameObject* previous = rising_.Get(); previous && riseLeft_ > 0) {
    previous->transform()->SetPosition(riseTo_);  // an earlier rise ends where it was going
  }
  rising_ = raised;
  riseTo_ = rest;
  // A sprite 2 units high resting at y 3 starts at y 1, with the burst at y 2.
  riseFrom_ = {rest.x, rest.y - 2 * half, rest.z};
  riseLeft_ = kRiseSeconds;
  raised->transform()->SetPosition(riseFrom_);
  if (particles != nullptr) {
    particles->transform()->SetPosition({rest.x, rest.y - half, rest.z - 0.5f});
    particles->Play();
  }
}

platform::Sprite* BackgroundScript::GroundSprite() const {
  platform::GameObject* go = ground.Get();
  return go ? go->GetComponent<platform::Sprite>() : nullptr;
}
