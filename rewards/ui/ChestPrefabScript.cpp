/*
 * Plays a crate opening as a chain of routines on one component. OpenChest dresses the crate and
 * starts Open, which waits, shakes the crate, throws the lid up and then hands over to either Fade
 * or Bob. Bob runs until it is stopped, while Fade ends by raising animationFinishedDelegate and
 * destroying the object. The sprites are reached through handles that are checked before use, so a
 * missing part is skipped and the rest still plays.
 */
#include "rewards/ui/ChestPrefabScript.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "rewards/ui/RevealKit.h"

using platform::GameObject;
using platform::Sprite;
using platform::Vector3;
using platform::WaitForSeconds;

namespace {

platform::TweenService& Tweens() {
  return platform::TweenService::Instance();
}

using RevealKit::SetFrame;
using RevealKit::Uniform;

}  // namespace

void ChestPrefabScript::Dress(const std::string& itemServerName) {
  struct Look {
    const char *name, *top, *bottom;
    float scale;
  };
  static const Look kLooks[] = {
      {"crate1", "WoodChestTop", "WoodChestBot", 0.8f},
      {"crate2", "SilverChestTop", "SilverChestBot", 0.9f},
      {"crate3", "GoldChestTop", "GoldChestBot", 1.05f},
  };
  // A name that matches no row falls out of the loop with frames and scale untouched. Since
  // nothing is reset, a crate dressed before keeps its earlier look.
  for (const Look& look : kLooks) {
    if (itemServerName != look.name) continue;
    SetFrame(chestTop, look.top);
    SetFrame(chestBottom, look.bottom);
    if (GameObject* body = crateBody.Get()) {
      body->transform()->SetLocalScale({look.scale, look.scale, 1});
    }
    return;
  }
}

void ChestPrefabScript::OpenChest(const std::string& itemServerName, bool growIn,
                                  bool fadeAfterOpening, float iFadeTime) {
  Dress(itemServerName);
  RevealKit::Show(chestGlow, false);
  // The marker -1 compares exactly as a float. Any other negative value is stored, and Fade treats
  // it as zero.
  if (iFadeTime != -1) fadeTime = iFadeTime;
  // Stops an opening, bob or fade still running from an earlier call; two of them would fight over
  // the same lid and colours.
  StopAllRoutines();
  StartRoutine(Open(growIn, fadeAfterOpening));
}

void ChestPrefabScript::Dim(const platform::Color& color) {
  for (const auto* part : {&chestTop, &chestBottom}) {
    if (Sprite* s = part->Get()) s->color = color;
  }
}

platform::Routine ChestPrefabScript::Open(bool growIn, bool fadeAfterOpening) {
  open_ = false;
  if (growIn) {
    transform()->SetLocalScale({0.4f, 0.4f, 0.4f});
    // Growing takes 0.2 seconds and so is over within the 0.4 second wait that follows.
    Tweens().Scale(gameObject(), {1, 1, 1}, 0.2f).ReplaceRunning(false);
  }
  co_await WaitForSeconds(0.4f);
  Sprite* top = chestTop.Get();
  Sprite* interior = chestInterior.Get();
  if (top) top->transform()->SetLocalPosition(closedPosition);
  if (interior) {
    interior->transform()->SetLocalScale({0, 0, 0});
    interior->gameObject()->SetActive(false);
  }
  // The whole crate trembles around where it stands.
  const Vector3 home = transform()->localPosition();
  for (float t = 0; t < 0.9f; t += platform::Time::deltaTime()) {
    const float angle = Uniform(0, 6.2831853f);
    // The square root spreads the points evenly over the disc; a plain uniform radius would crowd
    // them at the centre. A draw of 0.25 gives half the full radius, 0.025, and the inner half of
    // a disc does hold a quarter of its area.
    const float radius = 0.05f * std::sqrt(Uniform(0, 1));
    transform()->SetLocalPosition(
        {home.x + radius * std::cos(angle), home.y + radius * std::sin(angle), home.z});
    co_await platform::NextFrame{};
  }
  // Each shake offset is taken from home and not from the last position, so the crate never
  // drifts, and this puts it back exactly.
  transform()->SetLocalPosition(home);
  // The sprite is fetched again because it may have been destroyed while the routine was
  // suspended.
  if ((top = chestTop.Get()) != nullptr) {
    Tweens().MoveLocal(top->gameObject(), openPosition, 0.1f).ReplaceRunning(false);
    Tweens().Scale(top->gameObject(), {1, 0.7f, 1}, 0.1f).ReplaceRunning(false);
  }
  if ((interior = chestInterior.Get()) != nullptr) {
    interior->gameObject()->SetActive(true);
    Tweens().Scale(interior->gameObject(), {1, 1, 1}, 0.1f).ReplaceRunning(false);
  }
  RevealKit::Show(chestGlow, true);
  // IsOpen turns true as the lid starts its 0.1 second move, not when it arrives.
  open_ = true;
  co_await WaitForSeconds(1.5f);
  if (fadeAfterOpening) {
    StartRoutine(Fade());
  } else {
    StartRoutine(Bob());
  }
}

// Each move takes 2 seconds and each turn 4, so the lid rests 2 seconds at either end. With the
// default openPosition it sinks from 5.2 to 5.15 and back every 8 seconds. Both targets are
// absolute, so errors don't add up.
platform::Routine ChestPrefabScript::Bob() {
  for (bool down = true;; down = !down) {
    if (Sprite* top = chestTop.Get()) {
      const Vector3 to =
          down ? Vector3{openPosition.x, openPosition.y - 0.05f, openPosition.z} : openPosition;
      Tweens().MoveLocal(top->gameObject(), to, 2).ReplaceRunning(false);
    }
    co_await WaitForSeconds(4);
  }
}

// Runs all four sprites from opaque white to transparent black, replacing whatever tint they had,
// including one from Dim. With a fade time of 0.5, at 0.125 seconds f is 0.25 and every channel is
// 0.75.
platform::Routine ChestPrefabScript::Fade() {
  for (auto& effect : particleEffects) RevealKit::Show(effect, false);
  const platform::Color from{1, 1, 1, 1}, to{0, 0, 0, 0};
  const float d = std::max(fadeTime, 0.0f);
  for (float t = 0;; t += platform::Time::deltaTime()) {
    // A zero duration gives f = 1 at once, which avoids dividing by zero and still writes the
    // final colour before the loop ends.
    const float f = d > 0 ? std::clamp(t / d, 0.0f, 1.0f) : 1.0f;
    const platform::Color c{from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f,
                            from.b + (to.b - from.b) * f, from.a + (to.a - from.a) * f};
    for (const auto* part : {&chestTop, &chestBottom, &chestInterior, &chestGlow}) {
      if (Sprite* s = part->Get()) s->color = c;
    }
    if (f >= 1) break;
    co_await platform::NextFrame{};
  }
  // Listeners are told before the destroy request, while the crate is still there to be used.
  animationFinishedDelegate.Invoke();
  GameObject::Destroy(gameObject());
}

GameObject* ChestPrefabScript::Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  using RevealKit::AddSprite;
  GameObject* root = GameObject::Create("ChestPrefab", parent);
  auto* crate = root->AddComponent<ChestPrefabScript>();
  // Dress scales this body while Open scales the root, so the grow-in to 1 doesn't wipe out a
  // dressing scale such as 0.8.
  GameObject* body = RevealKit::Child(root, "Crate", {0, 0, 0});
  crate->crateBody = body;
  crate->chestGlow = AddSprite(body, "Glow", {0, 4.2f, 0.3f}, {4, 4}, "glow", {1, 0.9f, 0.5f, 1});
  crate->chestInterior = AddSprite(body, "Interior", {0, 3.9f, 0.2f}, {2.2f, 0.6f}, "backingCircle",
                                   {1, 0.95f, 0.6f, 1});
  crate->chestBottom = AddSprite(body, "Bottom", {0, 3.0f, 0}, {2.6f, 1.5f}, "WoodChestBot");
  crate->chestTop = AddSprite(body, "Top", crate->closedPosition, {2.7f, 1.0f}, "WoodChestTop");
  crate->particleEffects.emplace_back(RevealKit::Child(body, "Sparkles", {0, 4.2f, 0}));
  RevealKit::Show(crate->chestGlow, false);
  RevealKit::Show(crate->chestInterior, false);
  return root;
}

namespace {
// Registering at static initialisation lets Templates::Instantiate find Build by kPath without
// anyone calling into this file.
const platform::TemplateRegistration kCrate(ChestPrefabScript::kPath, ChestPrefabScript::Build);
}  // namespace
