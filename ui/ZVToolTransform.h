#pragma once
// ZVTool helpers that move, scale, rotate and fade scene objects, slide UI elements in and out,
// swap sprites, set coordinates and layers, build a sprite from a texture, shake objects and
// evaluate Bezier curves. Movement, scale and rotation are tweens of the tween service; a new
// tween of one kind on an object completes the one it replaces (its onComplete runs).
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/Texture.h"
#include "platform/tween/TweenService.h"

namespace platform {
class Label;
class RectTransform;
}  // namespace platform

namespace ZVTool {

using Action = std::function<void()>;
// Scene object (by instance id) to the id of the tween of one kind last started on it here.
// Entries come and go with every tween, so their nodes are kept for reuse instead of being
// freed and allocated again.
class TweenRegistry {
 public:
  // The tween last registered for key; 0 when none.
  platform::TweenId Find(int key) const;
  void Set(int key, platform::TweenId id);
  // Removes key's entry when it still names id.
  void EraseIfCurrent(int key, platform::TweenId id);
  size_t size() const { return map_.size(); }
  size_t count(int key) const { return map_.count(key); }

 private:
  using Map = std::unordered_map<int, platform::TweenId>;
  Map map_;
  std::vector<Map::node_type> spare_;
};

TweenRegistry& allMoveTweens();
TweenRegistry& allScaleTweens();
TweenRegistry& allRotateTweens();

using platform::Ease;
using platform::GameObject;
using platform::Vector3;

void MoveTo(GameObject* obj, const Vector3& position, float duration, float delay = 0,
            Ease easing = Ease::Linear, Action onStart = {}, Action onComplete = {});
void MoveToLocal(GameObject* obj, const Vector3& position, float duration, float delay = 0,
                 Ease easing = Ease::Linear, Action onStart = {}, Action onComplete = {});
void Move(GameObject* obj, const Vector3& begin, const Vector3& end, float duration,
          float delay = 0, Ease easing = Ease::Linear, Action onStart = {}, Action onComplete = {});
void Move(GameObject* obj, float beginX, float beginY, float beginZ, float endX, float endY,
          float endZ, float duration, float delay = 0, Ease easing = Ease::Linear,
          Action onStart = {}, Action onComplete = {});
void MoveLocal(GameObject* obj, const Vector3& begin, const Vector3& end, float duration,
               float delay = 0, Ease easing = Ease::Linear, Action onStart = {},
               Action onComplete = {});
void ScaleTo(GameObject* obj, const Vector3& scale, float duration, float delay = 0,
             Ease easing = Ease::Linear, Action onStart = {}, Action onComplete = {});
void ScaleTo(GameObject* obj, float x, float y, float z, float duration, float delay = 0,
             Ease easing = Ease::Linear, Action onStart = {}, Action onComplete = {});
void Scale(GameObject* obj, const Vector3& begin, const Vector3& destination, float duration,
           float delay = 0, Ease easing = Ease::Linear, Action onStart = {},
           Action onComplete = {});
void RotateTo(GameObject* obj, const Vector3& endAngles, float duration, float delay = 0,
              Ease easing = Ease::Linear, Action onStart = {}, Action onComplete = {});
void RotateToLocal(GameObject* obj, const Vector3& endAngles, float duration, float delay = 0,
                   Ease easing = Ease::Linear, Action onStart = {}, Action onComplete = {});
void Rotate(GameObject* obj, const Vector3& beginAngles, const Vector3& endAngles, float duration,
            float delay = 0, Ease easing = Ease::Linear, Action onStart = {},
            Action onComplete = {});
void RotateLocal(GameObject* obj, const Vector3& beginAngles, const Vector3& endAngles,
                 float duration, float delay = 0, Ease easing = Ease::Linear, Action onStart = {},
                 Action onComplete = {});

void FadeTo(GameObject* obj, const platform::Color& endColor, float duration, float delay = 0,
            bool looped = false, Action onStart = {}, Action onComplete = {});
void FadeTo(GameObject* obj, float r, float g, float b, float a, float duration, float delay = 0,
            bool looped = false, Action onStart = {}, Action onComplete = {});
void Fade(GameObject* obj, const platform::Color& beginColor, const platform::Color& endColor,
          float duration, float delay = 0, bool looped = false, Action onStart = {},
          Action onComplete = {});
void StopFade(GameObject* obj);
void StopAnimation(GameObject* obj, bool callOnComplete);
// Finishes a tween's set-up: easing, delay, replacement in the registry, callbacks.
void SetTween(platform::TweenRef tween, float delay, Ease easing, Action onStart, Action onComplete,
              TweenRegistry* registry);

void MoveUI(GameObject* obj, bool moveIn, bool useAnimation, Action onStart = {},
            Action onComplete = {});
void MoveUIToggle(GameObject* obj, bool useAnimation, Action onStart = {}, Action onComplete = {});

void SetPosition(GameObject* obj, float x, float y, float z);
void SetPositionX(GameObject* obj, float x);
void SetPositionY(GameObject* obj, float y);
void SetPositionZ(GameObject* obj, float z);
void SetLocalPosition(GameObject* obj, float x, float y, float z);
void SetLocalPosition(GameObject* obj, const Vector3& position);
void SetLocalPositionX(GameObject* obj, float x);
void SetLocalPositionY(GameObject* obj, float y);
void SetLocalPositionZ(GameObject* obj, float z);
void SetLocalScale(GameObject* obj, float x, float y, float z);
void SetLocalScaleX(GameObject* obj, float x);
void SetLocalScaleY(GameObject* obj, float y);
void SetLocalScaleZ(GameObject* obj, float z);

void SetAlpha(platform::Drawable* drawable, float alpha);
platform::Color GetColorWithAlpha(const platform::Color& color, float alpha);

bool ChangeSprite(platform::Sprite* sprite, std::string_view spriteName, bool logErrors = true);
void ChangeSprite(platform::Sprite* sprite, int spriteId);
bool ChangeSprite(platform::Sprite* sprite, platform::SpriteCollection* collection,
                  std::string_view spriteName, bool logErrors = true);

// Templates are code-registered ("Prefabs/..." paths): a copy under the parent with the
// template's own local placement, or at a world position and rotation without parent.
GameObject* InstantiateTemplate(std::string_view templatePath, GameObject* parent);
GameObject* InstantiateTemplate(std::string_view templatePath, const Vector3& position,
                                const Vector3& rotation);
// Deferred to the end of the frame while the engine runs.
void ZVDestroy(platform::Object* object);
void SetLayer(GameObject* obj, std::string_view layerName, bool recursive);
// A missing object does nothing.
void SetLayerRecursively(GameObject* obj, int layer);

GameObject* CreateSceneObjectFromTexture(std::shared_ptr<const platform::Texture> texture,
                                         platform::RectTransform* parent, bool matchParentSize,
                                         bool preserveAspect);
void ClearTexture(platform::Texture* texture);

// A routine that swings the object sideways around its local origin and puts it back there.
platform::Routine ShakeIt(platform::Handle<GameObject> obj, float animationDuration);

Vector3 Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);
Vector3 Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
               const Vector3& p4, float t);
Vector3 GetRandomPositionInRadius(const Vector3& centre, float radius);

}  // namespace ZVTool
