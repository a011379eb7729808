/*
 * Drives three independent scene effects from the engine's `Start`, `Awake` and `Update` calls.
 * The beam moves through its colour list by a fixed step per frame, and the sprite's scale is
 * worked out from the camera's orthographic size and aspect. The boss effect is a small state
 * machine: event methods request a state, and `Update` turns the request into starting or stopping
 * the particles.
 */
#include "presentation/DisplayComponents.h"

#include <algorithm>
#include <random>

#include "presentation/PresentationRandom.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"

namespace {
float Uniform(float low, float high) {
  std::uniform_real_distribution<float> d(low, high);
  return d(PresentationRandom());
}
}  // namespace

// The random index and progress keep beams with the same list from running in step.
// `SetNextBeamNumber` then moves one further and fills in the colour to fade to.
void StageLightsBeamScript::Start() {
  if (!beamColors.empty()) currentBeamNum = std::uniform_int_distribution<int>(0, static_cast<int>(beamColors.size()) - 1)(PresentationRandom());
  beamTime = Uniform(0, 1);
  SetNextBeamNumber();
}

void StageLightsBeamScript::SetNextBeamNumber() {
  const int count = static_cast<int>(beamColors.size());
  ++currentBeamNum;
  if (currentBeamNum < count) {
    nextBeamNum = currentBeamNum + 1;
  } else {
    currentBeamNum = 0;
    nextBeamNum = 1;
  }
  // Closes the circle. With three colours, index 2 fades to 0; with a single colour both indices
  // become 0 and the beam keeps it.
  if (nextBeamNum >= count) nextBeamNum = 0;
}

void StageLightsBeamScript::Update() {
  beamTime += beamSpeed;
  if (beamTime > 1) {
    beamTime = 0;
    SetNextBeamNumber();
  }
  // An empty list leaves both indices at 0, which would already be out of range below.
  if (beamColors.empty()) return;
  currColor = platform::Color::Lerp(beamColors[static_cast<size_t>(currentBeamNum)],
                                    beamColors[static_cast<size_t>(nextBeamNum)],
                                    std::clamp(beamTime, 0.0f, 1.0f));
  if (Beam != nullptr) Beam->SetColor(currColor);
}

void SpriteAutoSizeScript::Awake() {
  if (cameraToMatch == nullptr) cameraToMatch = platform::Camera::main();
  // Must come before `UpdateSize`, which takes the depth scale from `currentScale`.
  if (sprite != nullptr) currentScale = sprite->transform()->localScale();
  UpdateSize();
}

void SpriteAutoSizeScript::UpdateSize() {
  if (cameraToMatch == nullptr || sprite == nullptr) return;
  const float s = cameraToMatch->orthographicSize;
  const float a = cameraToMatch->aspect();
  platform::Vector3 scale = sprite->transform()->localScale();
  // With an orthographic size of 5 and a `halfTargetHeight` of 10, the height below gives 2 * 5 /
  // 10 * 10 = 10, and the width is that times the aspect. An axis that is not matched keeps its
  // present scale.
  if (matchWidth) scale.x = 2 * s * a / 10 * halfTargetHeight;
  if (matchHeight) scale.y = 2 * s / 10 * halfTargetHeight;
  scale.z = currentScale.z;
  sprite->transform()->SetLocalScale(scale);
  currentScale = scale;
}

void BossOnScreenPsScript::Start() {
  gameObject()->SetActive(!lowSettingsMode);
  prevBlockState = BlockState::None;
  for (auto& handle : gravityBlockSprites) {
    platform::GameObject* block = handle.Get();
    if (block == nullptr) continue;
    block->transform()->SetLocalPosition({0, 0, 0});
    float r = Uniform(0.3f, 1.0f);
    if (block->transform()->childCount() > 0) {
      block->transform()->GetChild(0)->SetLocalScale({r, r, 0});
    }
    block->transform()->SetLocalPosition({Uniform(-4, 4), 0, 0});
  }
}

void BossOnScreenPsScript::OnMonsterSpawned(bool isBoss, int stage, int themeSequenceLength) {
  // The length is tested before the remainder, so an empty sequence never divides by zero. With
  // length 5, stage 25 passes and 26 does not.
  if (!isBoss || themeSequenceLength <= 0 || stage % themeSequenceLength != 0) return;
  Invoke("SetBlockStateRise", 1.0f, [this] { currBlockState = BlockState::Rise; });
}

void BossOnScreenPsScript::OnBossFightEnded(bool currentIsBoss) {
  // Matches the name given to `Invoke`. A boss beaten within the first second would otherwise
  // light the effect after its fight.
  CancelInvoke("SetBlockStateRise");
  if (currentIsBoss) currBlockState = BlockState::Fall;
}

void BossOnScreenPsScript::OnPowerModeChanged(bool lowSettings) {
  lowSettingsMode = lowSettings;
  gameObject()->SetActive(!lowSettings);
}

void BossOnScreenPsScript::Update() {
  if (currBlockState == BlockState::Fall) {
    emitting_ = false;
    if (bossPS != nullptr) bossPS->Stop();
    currBlockState = prevBlockState = BlockState::None;
  } else if (currBlockState == BlockState::Rise) {
    // Plays on the change into `Rise` only; later frames in that state leave the running particles
    // alone.
    if (prevBlockState != BlockState::Rise) {
      emitting_ = true;
      if (bossPS != nullptr) bossPS->Play();
    }
    prevBlockState = BlockState::Rise;
  } else {
    prevBlockState = currBlockState;
  }
}
