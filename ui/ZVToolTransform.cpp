/*
 * Turns short requests on scene objects into tweens, fades or direct writes. Moves, scales and
 * rotations are created by the tween service and then pass through SetTween, which sets easing,
 * delay and callbacks and keeps one registry entry per object and kind, so that a newer tween
 * finds and completes the older one. Fades take another path: they are FadeScript components on
 * the object, outside the registries, which is why StopAnimation has to stop both. The
 * begin-to-end forms for transforms write the begin value and hand over to the matching To form.
 */
#include "ui/ZVToolTransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <random>
#include <string>

#include "foundation/ZVToolCollections.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/io/Templates.h"
#include "platform/tween/IColorable.h"
#include "platform/ui/RectTransform.h"
#include "presentation/FadeScript.h"
#include "ui/UILocationInfo.h"

using platform::Color;
using platform::TweenRef;
using platform::TweenService;

namespace ZVTool {
namespace {

void LogError(const std::string& message) {
  platform::LogError("ZVTool", message);
}

// An object without a colourable component counts as white, so FadeTo on it starts from white.
Color CurrentColor(GameObject* obj) {
  if (auto* colorable = obj->GetComponent<platform::IColorable>()) return colorable->GetColor();
  return Color::White();
}

void StartFade(GameObject* obj, const Color& from, const Color& to, float duration, float delay,
               bool looped, Action onStart, Action onComplete) {
  if (obj == nullptr) return;
  // StopFade destroys every FadeScript it finds on the object, so it has to run before the new one
  // is added, or it would take that one too.
  StopFade(obj);
  auto* fade = obj->AddComponent<FadeScript>();
  fade->Fade(from, to, duration, delay, looped, std::move(onStart), std::move(onComplete));
}

}  // namespace

// Zero stands for no tween, which lets SetTween use the result directly as a condition.
platform::TweenId TweenRegistry::Find(int key) const {
  auto it = map_.find(key);
  return it == map_.end() ? 0 : it->second;
}

void TweenRegistry::Set(int key, platform::TweenId id) {
  auto it = map_.find(key);
  if (it != map_.end()) {
    it->second = id;
    return;
  }
  // A node is allocated only when no spare is left, so map_ and spare_ together never hold more
  // nodes than the largest number of entries that existed at one time.
  if (spare_.empty()) {
    map_.emplace(key, id);
    return;
  }
  // A key inside the map is const; only an extracted node lets it be changed. The lookup above has
  // shown that the key is absent, so the insert below cannot be refused and lose the node.
  Map::node_type node = std::move(spare_.back());
  spare_.pop_back();
  node.key() = key;
  node.mapped() = id;
  map_.insert(std::move(node));
}

void TweenRegistry::EraseIfCurrent(int key, platform::TweenId id) {
  auto it = map_.find(key);
  // If tween 7 was followed by tween 9 under the same key, a late completion of 7 finds 9 here and
  // leaves the entry alone.
  if (it == map_.end() || it->second != id) return;
  // Extracting unlinks the node without freeing it, ready for the next Set.
  spare_.push_back(map_.extract(it));
}

namespace {
// One registry per kind; completions name theirs by index, which keeps their callbacks small
// enough to be stored without an allocation.
std::array<TweenRegistry, 3>& Registries() {
  // Built at first use and kept until the program ends, so the references handed out and the
  // indices held by completions stay valid while tweens run. The order is fixed by the three
  // accessors below.
  static std::array<TweenRegistry, 3> registries;
  return registries;
}
}  // namespace

// World and local moves share this registry, so MoveToLocal completes a running MoveTo on the same
// object.
TweenRegistry& allMoveTweens() {
  return Registries()[0];
}
TweenRegistry& allScaleTweens() {
  return Registries()[1];
}
// Shared by world and local rotations, in the same way as the moves.
TweenRegistry& allRotateTweens() {
  return Registries()[2];
}

// Takes a tween that the service has already created. With a null registry the tween neither
// replaces another nor is found by a later one; its callbacks still work.
void SetTween(TweenRef tween, float delay, Ease easing, Action onStart, Action onComplete,
              TweenRegistry* registry) {
  // Validity is tested before the target is read. On this path no callback is attached, so neither
  // onStart nor onComplete runs.
  if (!tween.valid() || tween.target() == nullptr) {
    LogError("SetTween: the tween or its object is missing");
    return;
  }
  tween.SetEase(easing).SetDelay(delay);
  int key = tween.target()->GetInstanceID();
  if (registry != nullptr) {
    if (platform::TweenId replaced = registry->Find(key)) {
      // Completing the replaced tween runs its own completion step: entry out, its onComplete.
      TweenService::Instance().Cancel(replaced, true);
    }
    // Registered after the replaced tween has completed: its completion step moves the old node to
    // spare_, and Set can take that node up again.
    registry->Set(key, tween.uniqueId());
  }
  if (onStart) tween.SetOnStart(std::move(onStart));
  platform::TweenId id = tween.uniqueId();
  if (onComplete) {
    // The entry is removed before onComplete runs. A follow-up tween of the same kind started in
    // onComplete would otherwise find this finishing tween and cancel it with completion once
    // more.
    tween.SetOnComplete([registry, key, id, onComplete = std::move(onComplete)] {
      if (registry != nullptr) registry->EraseIfCurrent(key, id);
      onComplete();
    });
    return;
  }
  if (registry == nullptr) return;
  std::array<TweenRegistry, 3>& all = Registries();
  // A registry inside the shared array is named by its index; &allScaleTweens() gives 1. One that
  // a caller owns is captured by pointer instead and has to outlive the tween.
  if (registry >= all.data() && registry < all.data() + all.size()) {
    const auto index = static_cast<std::uint8_t>(registry - all.data());
    tween.SetOnComplete([id, key, index] { Registries()[index].EraseIfCurrent(key, id); });
  } else {
    tween.SetOnComplete([registry, key, id] { registry->EraseIfCurrent(key, id); });
  }
}

// The object goes to the service unchecked; a tween that comes back invalid or without a target is
// reported by SetTween.
void MoveTo(GameObject* obj, const Vector3& position, float duration, float delay, Ease easing,
            Action onStart, Action onComplete) {
  SetTween(TweenService::Instance().Move(obj, position, duration), delay, easing,
           std::move(onStart), std::move(onComplete), &allMoveTweens());
}

void MoveToLocal(GameObject* obj, const Vector3& position, float duration, float delay, Ease easing,
                 Action onStart, Action onComplete) {
  SetTween(TweenService::Instance().MoveLocal(obj, position, duration), delay, easing,
           std::move(onStart), std::move(onComplete), &allMoveTweens());
}

void Move(GameObject* obj, const Vector3& begin, const Vector3& end, float duration, float delay,
          Ease easing, Action onStart, Action onComplete) {
  if (obj == nullptr) return;
  // Written before the tween is created, so the object stands at begin from this call on, during
  // the delay as well.
  obj->transform()->SetPosition(begin);
  MoveTo(obj, end, duration, delay, easing, std::move(onStart), std::move(onComplete));
}

void Move(GameObject* obj, float beginX, float beginY, float beginZ, float endX, float endY,
          float endZ, float duration, float delay, Ease easing, Action onStart, Action onComplete) {
  Move(obj, Vector3{beginX, beginY, beginZ}, Vector3{endX, endY, endZ}, duration, delay, easing,
       std::move(onStart), std::move(onComplete));
}

void MoveLocal(GameObject* obj, const Vector3& begin, const Vector3& end, float duration,
               float delay, Ease easing, Action onStart, Action onComplete) {
  if (obj == nullptr) return;
  obj->transform()->SetLocalPosition(begin);
  MoveToLocal(obj, end, duration, delay, easing, std::move(onStart), std::move(onComplete));
}

void ScaleTo(GameObject* obj, const Vector3& scale, float duration, float delay, Ease easing,
             Action onStart, Action onComplete) {
  // An object already at the target scale gets no tween, and then neither onStart nor onComplete
  // runs. Callers that chain steps through onComplete must allow for this.
  if (obj == nullptr || Vector3::Approximately(obj->transform()->localScale(), scale)) return;
  SetTween(TweenService::Instance().Scale(obj, scale, duration), delay, easing, std::move(onStart),
           std::move(onComplete), &allScaleTweens());
}

void ScaleTo(GameObject* obj, float x, float y, float z, float duration, float delay, Ease easing,
             Action onStart, Action onComplete) {
  ScaleTo(obj, Vector3{x, y, z}, duration, delay, easing, std::move(onStart),
          std::move(onComplete));
}

void Scale(GameObject* obj, const Vector3& begin, const Vector3& destination, float duration,
           float delay, Ease easing, Action onStart, Action onComplete) {
  // With begin and destination about equal nothing is written, not even begin, and no callback
  // runs. Past this check, the object is set to begin, which differs from the destination, so
  // ScaleTo does not take its own early return.
  if (obj == nullptr || Vector3::Approximately(begin, destination)) return;
  obj->transform()->SetLocalScale(begin);
  ScaleTo(obj, destination, duration, delay, easing, std::move(onStart), std::move(onComplete));
}

void RotateTo(GameObject* obj, const Vector3& endAngles, float duration, float delay, Ease easing,
              Action onStart, Action onComplete) {
  SetTween(TweenService::Instance().Rotate(obj, endAngles, duration), delay, easing,
           std::move(onStart), std::move(onComplete), &allRotateTweens());
}

void RotateToLocal(GameObject* obj, const Vector3& endAngles, float duration, float delay,
                   Ease easing, Action onStart, Action onComplete) {
  SetTween(TweenService::Instance().RotateLocal(obj, endAngles, duration), delay, easing,
           std::move(onStart), std::move(onComplete), &allRotateTweens());
}

void Rotate(GameObject* obj, const Vector3& beginAngles, const Vector3& endAngles, float duration,
            float delay, Ease easing, Action onStart, Action onComplete) {
  if (obj == nullptr) return;
  obj->transform()->SetEulerAngles(beginAngles);
  RotateTo(obj, endAngles, duration, delay, easing, std::move(onStart), std::move(onComplete));
}

void RotateLocal(GameObject* obj, const Vector3& beginAngles, const Vector3& endAngles,
                 float duration, float delay, Ease easing, Action onStart, Action onComplete) {
  if (obj == nullptr) return;
  obj->transform()->SetLocalEulerAngles(beginAngles);
  RotateToLocal(obj, endAngles, duration, delay, easing, std::move(onStart), std::move(onComplete));
}

void FadeTo(GameObject* obj, const Color& endColor, float duration, float delay, bool looped,
            Action onStart, Action onComplete) {
  if (obj == nullptr) return;
  // The colour is read before StartFade stops earlier fades, so a fade that interrupts another
  // continues from the colour reached so far instead of jumping.
  StartFade(obj, CurrentColor(obj), endColor, duration, delay, looped, std::move(onStart),
            std::move(onComplete));
}

void FadeTo(GameObject* obj, float r, float g, float b, float a, float duration, float delay,
            bool looped, Action onStart, Action onComplete) {
  FadeTo(obj, Color{r, g, b, a}, duration, delay, looped, std::move(onStart),
         std::move(onComplete));
}

void Fade(GameObject* obj, const Color& beginColor, const Color& endColor, float duration,
          float delay, bool looped, Action onStart, Action onComplete) {
  // The given begin colour is used whatever the object shows now; a null object is handled by
  // StartFade.
  StartFade(obj, beginColor, endColor, duration, delay, looped, std::move(onStart),
            std::move(onComplete));
}

void StopFade(GameObject* obj) {
  if (obj == nullptr) return;
  for (FadeScript* fade : obj->GetComponents<FadeScript>()) GameObject::Destroy(fade);
}

// callOnComplete goes to the tween service alone; fades are destroyed in the same way whichever
// value it has.
void StopAnimation(GameObject* obj, bool callOnComplete) {
  if (obj == nullptr) return;
  TweenService::Instance().Cancel(obj, callOnComplete);
  StopFade(obj);
}

void MoveUI(GameObject* obj, bool moveIn, bool useAnimation, Action onStart, Action onComplete) {
  if (obj == nullptr) return;
  auto* info = obj->GetComponent<UILocationInfo>();
  if (info == nullptr) {
    LogError(obj->name() + " doesn't have UILocationInfo");
    return;
  }
  // Whatever still animates the object is stopped without completion, so the onComplete of an
  // interrupted slide is not asked for. This differs from a plain MoveTo, which completes the move
  // it replaces.
  StopAnimation(obj, false);
  Vector3 target = info->GetBakedPosition(moveIn);
  // A duration of zero or less takes the immediate path even when animation is requested; the
  // delay is then ignored too.
  if (useAnimation && info->animDuration > 0) {
    MoveTo(obj, target, info->animDuration, info->delay,
           moveIn ? info->easeInAnimation : info->easeOutAnimation, std::move(onStart),
           std::move(onComplete));
    // The new state is recorded when the slide starts, not when it ends, so MoveUIToggle called in
    // mid-slide turns the element round.
    info->SetIsIn(moveIn);
    return;
  }
  // Without animation both callbacks run inside this call, around the placement, and the state is
  // recorded after them.
  if (onStart) onStart();
  obj->transform()->SetPosition(target);
  if (onComplete) onComplete();
  info->SetIsIn(moveIn);
}

void MoveUIToggle(GameObject* obj, bool useAnimation, Action onStart, Action onComplete) {
  if (obj == nullptr) return;
  auto* info = obj->GetComponent<UILocationInfo>();
  if (info == nullptr) {
    LogError(obj->name() + " doesn't have UILocationInfo");
    return;
  }
  // The direction is the opposite of the last one recorded by MoveUI; both the animated and the
  // immediate path record it.
  MoveUI(obj, !info->isIn, useAnimation, std::move(onStart), std::move(onComplete));
}

// The setters from here to SetLocalScaleZ ignore a null object, write the transform directly and
// stop no running tween; StopAnimation does that.
void SetPosition(GameObject* obj, float x, float y, float z) {
  if (obj) obj->transform()->SetPosition({x, y, z});
}
void SetPositionX(GameObject* obj, float x) {
  if (!obj) return;
  // The whole position is read and written back with one coordinate changed: (1, 2, 3) with x = 9
  // becomes (9, 2, 3). The other one-axis setters work alike.
  Vector3 p = obj->transform()->position();
  obj->transform()->SetPosition({x, p.y, p.z});
}
void SetPositionY(GameObject* obj, float y) {
  if (!obj) return;
  Vector3 p = obj->transform()->position();
  obj->transform()->SetPosition({p.x, y, p.z});
}
void SetPositionZ(GameObject* obj, float z) {
  if (!obj) return;
  Vector3 p = obj->transform()->position();
  obj->transform()->SetPosition({p.x, p.y, z});
}
void SetLocalPosition(GameObject* obj, float x, float y, float z) {
  if (obj) obj->transform()->SetLocalPosition({x, y, z});
}
void SetLocalPosition(GameObject* obj, const Vector3& position) {
  if (obj) obj->transform()->SetLocalPosition(position);
}
// Local coordinates are relative to the parent, so under a moved parent the same x gives another
// place than SetPositionX does.
void SetLocalPositionX(GameObject* obj, float x) {
  if (!obj) return;
  Vector3 p = obj->transform()->localPosition();
  obj->transform()->SetLocalPosition({x, p.y, p.z});
}
void SetLocalPositionY(GameObject* obj, float y) {
  if (!obj) return;
  Vector3 p = obj->transform()->localPosition();
  obj->transform()->SetLocalPosition({p.x, y, p.z});
}
void SetLocalPositionZ(GameObject* obj, float z) {
  if (!obj) return;
  Vector3 p = obj->transform()->localPosition();
  obj->transform()->SetLocalPosition({p.x, p.y, z});
}
void SetLocalScale(GameObject* obj, float x, float y, float z) {
  if (obj) obj->transform()->SetLocalScale({x, y, z});
}
void SetLocalScaleX(GameObject* obj, float x) {
  if (!obj) return;
  Vector3 s = obj->transform()->localScale();
  obj->transform()->SetLocalScale({x, s.y, s.z});
}
void SetLocalScaleY(GameObject* obj, float y) {
  if (!obj) return;
  Vector3 s = obj->transform()->localScale();
  obj->transform()->SetLocalScale({s.x, y, s.z});
}
void SetLocalScaleZ(GameObject* obj, float z) {
  if (!obj) return;
  Vector3 s = obj->transform()->localScale();
  obj->transform()->SetLocalScale({s.x, s.y, z});
}

void SetAlpha(platform::Drawable* drawable, float alpha) {
  // Red, green and blue are kept because the current colour is read first.
  if (drawable) drawable->SetColor(drawable->GetColor().WithAlpha(alpha));
}

Color GetColorWithAlpha(const Color& color, float alpha) {
  return color.WithAlpha(alpha);
}

// Returns whether the sprite took the name. Missing arguments, an unknown frame and exceptions all
// end in false, with a message only when logErrors is set.
bool ChangeSprite(platform::Sprite* sprite, std::string_view spriteName, bool logErrors) {
  if (sprite == nullptr || spriteName.empty()) {
    if (logErrors) LogError("iSprite is null or path is null/empty string");
    return false;
  }
  try {
    platform::SpriteCollection* collection = sprite->collection();
    if (collection != nullptr && collection->HasFrame(spriteName))
      return sprite->SetSprite(spriteName);
    // An open collection is given the name even though HasFrame did not find it; SetSprite then
    // decides the result.
    if (collection != nullptr && collection->isOpen()) return sprite->SetSprite(spriteName);
    if (logErrors) LogError("Sprite not found in collection: " + std::string(spriteName));
    return false;
  } catch (const std::exception& e) {
    if (logErrors) LogError("Failed to set sprite: " + std::string(spriteName) + "\n" + e.what());
    return false;
  }
}

void ChangeSprite(platform::Sprite* sprite, int spriteId) {
  if (sprite == nullptr) {
    LogError("iSprite is null or path is null/empty string");
    return;
  }
  try {
    sprite->SetSprite(spriteId);
  } catch (const std::exception& e) {
    LogError(std::string("crashed because iSprite's collection is corrupted: ") + e.what());
  }
}

bool ChangeSprite(platform::Sprite* sprite, platform::SpriteCollection* collection,
                  std::string_view spriteName, bool logErrors) {
  if (sprite == nullptr || spriteName.empty()) {
    if (logErrors) LogError("iSprite is null or path is null/empty string");
    return false;
  }
  if (collection == nullptr) {
    if (logErrors) LogError("Sprite collection data is null");
    return false;
  }
  try {
    // A refusal is thrown so that it ends in the same handler as an exception raised by SetSprite
    // itself.
    if (!sprite->SetSprite(collection, spriteName)) throw std::out_of_range("platform/gfx");
    return true;
  } catch (const std::exception& e) {
    LogError(std::string("crashed because iSprite's collection is corrupted: ") + e.what());
    return false;
  }
}

GameObject* InstantiateTemplate(std::string_view templatePath, GameObject* parent) {
  return platform::Templates::Instantiate(templatePath, parent);
}

GameObject* InstantiateTemplate(std::string_view templatePath, const Vector3& position,
                                const Vector3& rotation) {
  GameObject* copy = platform::Templates::Instantiate(templatePath, nullptr);
  // When no object was made, placement is skipped and the caller receives null, so the result
  // needs a check before use.
  if (copy != nullptr) {
    copy->transform()->SetPosition(position);
    copy->transform()->SetEulerAngles(rotation);
  }
  return copy;
}

void ZVDestroy(platform::Object* object) {
  GameObject::Destroy(object);
}

void SetLayer(GameObject* obj, std::string_view layerName, bool recursive) {
  if (obj == nullptr) return;
  int layer = platform::LayerMask::NameToLayer(layerName);
  // A negative number means that the name is unknown; the object then keeps its layer and the name
  // is logged.
  if (layer < 0) {
    platform::LogError("gfx",
                       "A game object can only be in one layer. The layer needs to be in "
                       "the range [0...31]: " +
                           std::string(layerName));
  } else {
    obj->SetLayer(layer);
  }
  if (!recursive) return;
  for (platform::Transform* child : obj->transform()->children()) {
    // Each level looks the name up again. With the numeric layer at hand, SetLayerRecursively
    // visits the same tree without lookups.
    SetLayer(child->gameObject(), layerName, true);
  }
}

void SetLayerRecursively(GameObject* obj, int layer) {
  if (obj == nullptr) return;
  // The number is applied as given, first to the object and then depth first to its descendants.
  obj->SetLayer(layer);
  for (platform::Transform* child : obj->transform()->children()) {
    SetLayerRecursively(child->gameObject(), layer);
  }
}

GameObject* CreateSceneObjectFromTexture(std::shared_ptr<const platform::Texture> texture,
                                         platform::RectTransform* parent, bool matchParentSize,
                                         bool preserveAspect) {
  GameObject* obj = GameObject::Create("TextureGO");
  if (obj == nullptr) return nullptr;
  // Without a parent the object stays at the root of the scene, and matchParentSize has no effect.
  if (parent != nullptr) obj->transform()->SetParent(parent->transform(), true);
  SetLayer(obj, "HUD", true);
  // Pixels are converted with the sprite's own scale. The size has to be taken here, because the
  // texture pointer is moved into the sprite below; a null texture gives 0 by 0.
  float w = texture ? texture->width / platform::Sprite::kPixelsPerUnit : 0;
  float h = texture ? texture->height / platform::Sprite::kPixelsPerUnit : 0;
  auto* sprite = obj->AddComponent<platform::Sprite>();
  sprite->texture = std::move(texture);
  sprite->anchor = {0.5f, 0.5f};
  sprite->showName = false;
  auto* rect = obj->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {w, h};
  if (parent != nullptr && matchParentSize) {
    // A zero width or height is replaced by 1 to avoid dividing by zero.
    float sx = parent->width() / (w > 0 ? w : 1);
    float sy = parent->height() / (h > 0 ? h : 1);
    // The larger factor is used for both axes, so the image covers the parent and may stick out. A
    // 2 x 2 image in a 4 x 2 parent has factors 2 and 1; with 2 for both it becomes 4 x 4.
    if (preserveAspect) sx = sy = std::max(sx, sy);
    obj->transform()->SetLocalScale({sx, sy, 1});
  }
  return obj;
}

void ClearTexture(platform::Texture* texture) {
  if (texture == nullptr) {
    LogError("Texture is null.");
    return;
  }
  // Negative sizes count as 0, and the cast before the multiplication keeps large textures from
  // overflowing int. Four zeros are written per pixel, so 2 x 3 pixels give 24 values, and the old
  // buffer size does not matter.
  size_t pixels = static_cast<size_t>(std::max(0, texture->width)) *
                  static_cast<size_t>(std::max(0, texture->height));
  texture->rgba.assign(pixels * 4, 0);
}

platform::Routine ShakeIt(platform::Handle<GameObject> obj, float animationDuration) {
  float t = 0;
  // A duration of zero or less skips the loop, so the divisions by d are never reached.
  while (t < animationDuration) {
    // The handle is resolved again after each wait, since the object may be destroyed between
    // frames; the routine then just ends.
    GameObject* go = obj.Get();
    if (go == nullptr) co_return;
    float d = animationDuration;
    // The first sine is an envelope that rises from 0 and falls back to 0, the second makes five
    // full swings. With d = 1, x is about 0.023 at t = 0.05 and about 0.148 at t = 0.45.
    float x = 0.15f * std::sin(static_cast<float>(M_PI) * t / d) *
              std::sin(10.0f * static_cast<float>(M_PI) * t / d);
    go->transform()->SetLocalPosition({x, 0, 0});
    co_await platform::NextFrame{};
    t += platform::Time::deltaTime();
  }
  // The last step rarely lands exactly on the duration, so the rest position is written out. It is
  // the local zero, not where the object stood before.
  if (GameObject* go = obj.Get()) go->transform()->SetLocalPosition({0, 0, 0});
}

namespace {
// De Casteljau in place; flying pickups evaluate curves every frame, so no heap use.
template <size_t N>
Vector3 Reduce(std::array<Vector3, N> points, float t) {
  // Values outside 0 to 1 stay on the end points instead of running past the curve.
  t = std::clamp(t, 0.0f, 1.0f);
  // Each round leaves one point fewer. For x values 0, 0, 10, 10 and t = 0.5 the rounds give 0, 5,
  // 10, then 2.5, 7.5, then 5.
  for (size_t n = N; n > 1; --n) {
    // Going upwards makes the in-place work possible: points[i + 1] still holds the previous
    // round's value when it is read. The array is a by-value copy, so the caller's points do not
    // change.
    for (size_t i = 0; i + 1 < n; ++i) points[i] = Vector3::Lerp(points[i], points[i + 1], t);
  }
  return points[0];
}
}  // namespace

Vector3 Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
               float t) {
  return Reduce<4>({p0, p1, p2, p3}, t);
}

Vector3 Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
               const Vector3& p4, float t) {
  return Reduce<5>({p0, p1, p2, p3, p4}, t);
}

Vector3 GetRandomPositionInRadius(const Vector3& centre, float radius) {
  std::uniform_real_distribution<float> angle(0.0f, 2.0f * static_cast<float>(M_PI));
  // A negative radius counts as 0 and gives the centre itself.
  std::uniform_real_distribution<float> distance(0.0f, std::max(0.0f, radius));
  float a = angle(SharedRandom());
  float d = distance(SharedRandom());
  // The distance is uniform, not the area, so points gather towards the centre: with radius 2
  // about half lie within 1 of it, on a quarter of the disc. z is kept.
  return {centre.x + std::cos(a) * d, centre.y + std::sin(a) * d, centre.z};
}

}  // namespace ZVTool
