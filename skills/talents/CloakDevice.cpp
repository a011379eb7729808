/*
 * Animates the device's sprites from three clocks, showTime_, hideTime_ and punchTime_, where a
 * negative value means stopped. Event handlers reach Show, Hide and Triggered, which set the flags
 * and clocks, and Update turns the running clocks into positions, scales, turns and colours. Awake
 * has to record the resting places before Place can use them. The second half builds the object as
 * a template for the play scene.
 */
#include "skills/talents/CloakDevice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/GameEvents.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/tween/Ease.h"
#include "skills/talents/Cloaking.h"
#include "skills/talents/TalentSprites.h"

using platform::Ease;
using platform::EaseValue;
using platform::Vector3;

namespace {

constexpr float kCornerSeconds = 0.6f;
constexpr float kCornerPunchSeconds = 0.8f;
constexpr float kEdgePunchSeconds = 0.6f;
constexpr float kPunch = 0.5f;

// How far a stretch beginning at start has run, from 0 to 1, so that several stretches can share
// one clock: Part(0.8, 0.5, 0.6) is 0.5. A duration of zero or less jumps to 1 at start instead of
// dividing by it.
float Part(float time, float start, float duration) {
  if (duration <= 0) return time >= start ? 1.0f : 0.0f;
  return std::clamp((time - start) / duration, 0.0f, 1.0f);
}

// Out and back, springing: 0 at both ends.
float Punch(float t) {
  return std::sin(t * std::numbers::pi_v<float> * 3) * (1 - t);
}

}  // namespace

void CloakDevice::Awake() {
  spriteList = {deviceMain,        deviceBottom,  deviceTop,     deviceLeftBottom,
                deviceRightBottom, deviceLeftTop, deviceRightTop};
  // Missing pieces go before the loop, which dereferences each entry and fills rest_ in step with
  // the list. Place finds a sprite in spriteList and uses the same index in rest_, so the two must
  // keep one order.
  spriteList.erase(std::remove(spriteList.begin(), spriteList.end(), nullptr), spriteList.end());
  for (platform::Sprite* sprite : spriteList) {
    rest_.push_back(sprite->transform()->localPosition());
    sprite->color = clearWhite;
  }
  if (deviceParent) deviceParent->SetActive(false);
}

void CloakDevice::Start() {
  connections_.push_back(GameEvents::StageChanged().Connect([this](int) { Refresh(); }));
  // Without a Cloaking at this point its two events stay unconnected, which is why the scene
  // factory below orders the device after it.
  if (Cloaking* cloaking = Cloaking::instance()) {
    connections_.push_back(cloaking->CloakingBonusesChangedDelegate.Connect([this] { Refresh(); }));
    connections_.push_back(cloaking->CloakingTriggeredDelegate.Connect([this] { Triggered(); }));
  }
  Refresh();
}

void CloakDevice::OnDestroy() {
  connections_.clear();
}

// Acts on a change of state alone, so repeated events while cloaking holds don't restart the
// opening. No Cloaking counts as not cloaked.
void CloakDevice::Refresh() {
  Cloaking* cloaking = Cloaking::instance();
  const bool cloaked = cloaking && cloaking->IsCloaking();
  if (cloaked && !IsShowing) Show();
  if (!cloaked && IsShowing) Hide();
}

void CloakDevice::Show() {
  IsShowing = true;
  hideTime_ = -1;
  punchTime_ = -1;
  showTime_ = 0;
  for (platform::Sprite* sprite : spriteList) sprite->color = platform::Color::White();
  if (deviceParent) deviceParent->SetActive(true);
  // Puts the pieces into their opening pose at once; otherwise they could be seen as the last fade
  // left them, at twice their size.
  Update();
}

// IsShowing drops at once, while deviceParent stays active until Update has finished the fade.
// Stopping the other two clocks keeps them from overwriting the scales the fade sets.
void CloakDevice::Hide() {
  IsShowing = false;
  showTime_ = -1;
  punchTime_ = -1;
  hideTime_ = 0;
}

void CloakDevice::Triggered() {
  ++triggers_;
  if (IsShowing) punchTime_ = 0;
}

void CloakDevice::Place(platform::Sprite* sprite, const Vector3& offset, float scale, float turn) {
  if (sprite == nullptr) return;
  const auto at = std::find(spriteList.begin(), spriteList.end(), sprite);
  const Vector3 rest =
      at == spriteList.end() ? Vector3() : rest_[static_cast<size_t>(at - spriteList.begin())];
  sprite->transform()->SetLocalPosition({rest.x + offset.x, rest.y + offset.y, rest.z});
  sprite->transform()->SetLocalScale({scale, scale, 1});
  sprite->transform()->SetLocalEulerAngles({0, 0, turn});
}

// The jolt comes last so that it wins during the opening: it sets the scales of corners and edges
// after Place has.
void CloakDevice::Update() {
  const float dt = platform::Time::deltaTime();
  if (showTime_ >= 0) {
    const float t = showTime_;
    if (deviceParent) {
      const float s = 2 - EaseValue(Ease::OutCubic, Part(t, 0, spawnTime));
      deviceParent->transform()->SetLocalScale({s, s, 1});
    }
    Place(deviceMain, {}, EaseValue(Ease::OutBack, Part(t, 0, spawnTime + 0.3f)), 0);
    const float close = EaseValue(Ease::InQuad, Part(t, 0, spawnTime * 0.5f));
    // The top piece starts 0.5 below its place and the bottom one 0.5 above, which is the device's
    // centre for the template's positions. Both arrive after 0.25 s at the default spawnTime.
    Place(deviceTop, {0, -0.5f * (1 - close), 0}, 1, 0);
    Place(deviceBottom, {0, 0.5f * (1 - close), 0}, 1, 0);
    const float grow = 1.2f - 0.2f * EaseValue(Ease::InElastic, Part(t, 0, kCornerSeconds));
    const float back = 1 - EaseValue(Ease::OutBounce, Part(t, spawnTime, kCornerSeconds));
    Place(deviceRightTop, {}, grow, 45 * back);
    Place(deviceLeftBottom, {}, grow, 45 * back);
    Place(deviceLeftTop, {}, grow, -45 * back);
    Place(deviceRightBottom, {}, grow, -45 * back);
    // The last movement, the corners turning back, ends at spawnTime + 0.6, or 1.1 s by default.
    // The clock stops 0.3 s later, after a frame that has set the final pose.
    showTime_ = t >= spawnTime + kCornerSeconds + 0.3f ? -1 : t + dt;
  }
  if (hideTime_ >= 0) {
    const float p = Part(hideTime_, 0, destroyTime);
    for (platform::Sprite* sprite : spriteList) {
      sprite->transform()->SetLocalScale({1 + p, 1 + p, 1});
      sprite->color = platform::Color::Lerp(platform::Color::White(), clearWhite, p);
    }
    if (p >= 1) {
      hideTime_ = -1;
      if (deviceParent) deviceParent->SetActive(false);
    } else {
      hideTime_ += dt;
    }
  }
  if (punchTime_ >= 0) {
    const float corner = 1 + kPunch * Punch(Part(punchTime_, 0, kCornerPunchSeconds));
    const float edge = 1 + kPunch * Punch(Part(punchTime_, 0, kEdgePunchSeconds));
    for (platform::Sprite* s :
         {deviceLeftTop, deviceRightTop, deviceLeftBottom, deviceRightBottom}) {
      if (s) s->transform()->SetLocalScale({corner, corner, 1});
    }
    for (platform::Sprite* s : {deviceTop, deviceBottom}) {
      if (s) s->transform()->SetLocalScale({edge, edge, 1});
    }
    // The stopping frame has brought both scales back to 1, since Part is clamped and Punch ends
    // at 0. The shorter edge jolt rests there for the last 0.2 s.
    punchTime_ = punchTime_ >= kCornerPunchSeconds ? -1 : punchTime_ + dt;
  }
}

// --- the device in the play scene --------------------------------------------------------------

namespace {

using platform::GameObject;
using talent_sprites::Look;

// On the left, between the HUD's side buttons and the sword master's read-outs.
constexpr int kDeviceOrder = 30;
constexpr Vector3 kDevicePlace{-3.9f, 4.9f, 2};

// The component sits on the root and the sprites on a child, so switching deviceParent off leaves
// the root active. Awake takes the positions given here as the resting places.
GameObject* MakeCloakDevice(GameObject* parent) {
  GameObject* root = GameObject::Create("CloakDevice", parent);
  root->transform()->SetPosition(kDevicePlace);
  GameObject* device = GameObject::Create("Device", root);
  auto* cloak = root->AddComponent<CloakDevice>();
  cloak->deviceParent = device;
  auto piece = [&](const char* name, const char* frame, Vector3 at, platform::Vector2 size,
                   int order) {
    platform::Sprite* sprite = Look(device, name, frame, order, size);
    sprite->transform()->SetLocalPosition(at);
    return sprite;
  };
  cloak->deviceMain = piece("Main", "cloakMain", {0, 0, 0}, {0.8f, 0.8f}, kDeviceOrder + 1);
  cloak->deviceTop = piece("Top", "cloakTop", {0, 0.5f, 0}, {0.7f, 0.25f}, kDeviceOrder);
  cloak->deviceBottom = piece("Bottom", "cloakBottom", {0, -0.5f, 0}, {0.7f, 0.25f}, kDeviceOrder);
  const platform::Vector2 corner{0.3f, 0.3f};
  cloak->deviceLeftTop = piece("LeftTop", "cloakCorner", {-0.5f, 0.5f, 0}, corner, kDeviceOrder);
  cloak->deviceRightTop = piece("RightTop", "cloakCorner", {0.5f, 0.5f, 0}, corner, kDeviceOrder);
  cloak->deviceLeftBottom =
      piece("LeftBottom", "cloakCorner", {-0.5f, -0.5f, 0}, corner, kDeviceOrder);
  cloak->deviceRightBottom =
      piece("RightBottom", "cloakCorner", {0.5f, -0.5f, 0}, corner, kDeviceOrder);
  return root;
}

const platform::TemplateRegistration deviceTemplate("Prefabs/CloakDevice", MakeCloakDevice);

}  // namespace

// Reaches the cloaking talent and the stage events when it starts; after the talents' registry,
// where it has always come.
SKYREND_SCENE_FACTORY(PlayScene,
                      SceneOrder::After("StageLogicController", "Cloaking", "SkillTreeSkills"),
                      CloakDevice, [](platform::Scene&) {
                        platform::Templates::Instantiate("Prefabs/CloakDevice");
                      });
