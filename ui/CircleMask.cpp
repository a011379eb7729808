/*
 * Shows a fraction as a circle filled in two halves, each a clip box with a half-filled sprite
 * turning inside it. BuildCircleMask creates the parts and hands them to the component; SetPercent
 * then turns the right half for the first 50 percent and the left for the rest.
 */
#include "ui/CircleMask.h"

#include <algorithm>

#include "platform/gfx/Sprite.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

void CircleMask::SetPercent(float fraction) {
  // NaN fails the comparison and so becomes 0, which std::min and std::clamp alone would not
  // ensure.
  float p = fraction >= 0 ? std::min(fraction, 1.0f) : 0.0f;
  percent_ = p;
  float sign = reverseSpin ? 1.0f : -1.0f;
  // Runs from 0 to 1 while p goes from 0 to 0.5, then stays at 1: p = 0.25 gives 0.5, a turn of 90
  // degrees.
  float right = 1 - 2 * std::clamp(0.5f - p, 0.0f, 0.5f);
  SetMask(rightMask.Get(), {0, 0, sign * right * 180});
  bool secondHalf = p >= 0.5f;
  // Below half the left side is hidden whole, so its mask may keep an old angle; it is set again
  // below once shown.
  if (platform::GameObject* icon = leftIcon.Get()) icon->SetActive(secondHalf);
  if (secondHalf) {
    // The same ramp for p from 0.5 to 1: p = 0.75 gives 90 degrees.
    float left = 1 - 2 * std::clamp(1 - p, 0.0f, 0.5f);
    SetMask(leftMask.Get(), {0, 0, sign * left * 180});
  }
}

void CircleMask::SetMask(platform::GameObject* mask, const platform::Vector3& rotation) {
  if (mask == nullptr) return;
  if (useLocalRotation) {
    mask->transform()->SetLocalEulerAngles(rotation);
  } else {
    mask->transform()->SetEulerAngles(rotation);
  }
}

namespace {

platform::GameObject* Part(platform::GameObject* parent, const std::string& name,
                           platform::Vector3 local) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(local);
  return go;
}

// One side's clip box, and in it the frame's other half turning about the circle's centre.
platform::GameObject* Half(platform::GameObject* root, const std::string& name, float side,
                           const CircleMaskLook& look, platform::GameObject** turning) {
  const platform::Vector2 size = look.size;
  platform::GameObject* clip = Part(root, name + "Half", {side * size.x / 4, 0, 0});
  auto* rect = clip->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {size.x / 2, size.y};
  clip->AddComponent<platform::Mask>();
  // Undoes the clip box's offset, so the sprite turns about the circle's centre: with a width of
  // 80 the right box sits at 20 and the mask at -20 within it.
  platform::GameObject* mask = Part(clip, name + "Mask", {-side * size.x / 4, 0, 0});
  auto* sprite = mask->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(look.collection), look.frame);
  sprite->size = size;
  sprite->color = look.tint;
  sprite->showName = false;
  sprite->sortingOrder = look.sortingOrder;
  // The half on the far side of the box, out of sight until it turns.
  sprite->type = platform::SpriteType::Filled;
  sprite->fillMethod = platform::FillMethod::Horizontal;
  sprite->fillOrigin = side > 0 ? platform::FillOrigin::Left : platform::FillOrigin::Right;
  sprite->fillAmount = 0.5f;
  *turning = mask;
  return clip;
}

}  // namespace

CircleMask* BuildCircleMask(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 local, const CircleMaskLook& look) {
  platform::GameObject* root = Part(parent, name, local);
  auto* mask = root->AddComponent<CircleMask>();
  mask->useLocalRotation = true;
  platform::GameObject* right = nullptr;
  platform::GameObject* left = nullptr;
  Half(root, "Right", 1, look, &right);
  mask->rightMask = right;
  mask->leftIcon = Half(root, "Left", -1, look, &left);
  mask->leftMask = left;
  // Comes after the handles are set, because SetMask skips a null mask.
  mask->SetPercent(0);
  return mask;
}
