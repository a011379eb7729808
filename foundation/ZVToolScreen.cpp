/*
 * Fits cameras, layout values, text containers and scrolling lists to the screen. The aspect
 * limits and the HUD camera are read from the shared hook slots on every call, so a newly set
 * query counts from the next call on. Layout values go from the HUD or main camera through the
 * clamped aspect to a linear blend. Orientation changes and scrolling are coroutines that have to
 * be stepped across frames, for which RunRoutine hands them to the engine.
 */
#include "foundation/ZVToolScreen.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Time.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using platform::Camera;
using platform::Handle;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

namespace ZVTool {
namespace {

// Works for function pointers and std::function alike, since both test false when empty. A reset
// copies the slot from a freshly built hooks object, so the default is written down only once, in
// the struct.
template <typename Slot, typename Query>
void FillOrReset(Slot ZVToolScreenHooks::*slot, Query query) {
  if (query) {
    ZVToolScreenHooks::Get().*slot = std::move(query);
  } else {
    ZVToolScreenHooks::Get().*slot = ZVToolScreenHooks{}.*slot;
  }
}

// Width over height, as in GetClampedAspect; ResizeCamera works with the inverse ratio.
constexpr float kPhoneAspect = 0.5625f;  // 9:16
constexpr float kTabletAspect = 0.75f;   // 3:4
constexpr float kVisibleWidth = 10.8f;   // world units on tall screens
constexpr float kHalfHeightUnit = 5.4f;

}  // namespace

RuntimePlatform GetCurrentPlatform() {
  return RuntimePlatform::Android;
}

const char* PlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
  }
  // Reached only by a value outside the enumerators.
  return "Android";
}

void SetHudCameraProvider(std::function<Camera*()> provider) {
  FillOrReset(&ZVToolScreenHooks::hudCamera, std::move(provider));
}

// The HUD camera is asked for on every call, so the main camera takes over as soon as the provider
// returns null.
Camera* HudCameraOrMain() {
  if (Camera* hud = ZVToolScreenHooks::Get().hudCamera()) return hud;
  return Camera::main();
}

void SetCameraAspectLimitsQuery(CameraAspectLimits (*limits)()) {
  FillOrReset(&ZVToolScreenHooks::cameraAspectLimits, limits);
}

CameraAspectLimits CurrentCameraAspectLimits() {
  return ZVToolScreenHooks::Get().cameraAspectLimits();
}

// Without a camera the screen's own size gives the aspect. The casts matter, as an integer
// division would give 0 in portrait. The upper bound is applied last, so it wins over a server
// minimum above 0.75. With the defaults, 1080 x 2400 is 0.45 and becomes 0.506.
float GetClampedAspect(const Camera* camera) {
  float aspect = camera ? camera->aspect()
                        : static_cast<float>(platform::Screen::width()) /
                              static_cast<float>(platform::Screen::height());
  aspect = std::max(aspect, CurrentCameraAspectLimits().minCameraAspectRatioIPhone);
  return std::min(aspect, kTabletAspect);
}

// A straight line through the phone value at 0.5625 and the tablet value at 0.75. Aspects below
// 0.5625 extend it past the phone value: for 100 and 200, 0.65625 gives 150 and 0.506 gives about
// 70.
float ConvertBaseOnAspect(float iphoneValue, float ipadValue) {
  float a = GetClampedAspect(HudCameraOrMain());
  return (ipadValue - iphoneValue) / (kTabletAspect - kPhoneAspect) * (a - kPhoneAspect) +
         iphoneValue;
}

void ResizeCamera(Camera* camera) {
  if (camera == nullptr || camera->pixelWidth() <= 0) return;
  float r = static_cast<float>(camera->pixelHeight()) / static_cast<float>(camera->pixelWidth());
  float minRatio = CurrentCameraAspectLimits().minCameraAspectRatio;
  camera->orthographicSize = minRatio < r ? r * kVisibleWidth * 0.5f : minRatio * kHalfHeightUnit;
}

void ResizeAllCameras() {
  for (Camera* camera : Camera::allCameras()) ResizeCamera(camera);
}

// Goes through screen coordinates, so the result appears at the same screen point in the
// destination camera. With either camera null the position comes back unchanged.
Vector3 ConvertCameraPosition(const Vector3& position, const Camera* source,
                              const Camera* destination) {
  if (source == nullptr || destination == nullptr) return position;
  return destination->ScreenToWorldPoint(source->WorldToScreenPoint(position));
}

bool IsChromeOs() {
  return false;
}

platform::Routine ChangeOrientation(platform::ScreenOrientation orientation) {
  co_await platform::WaitForSeconds{0.1};
  platform::Screen::SetOrientation(orientation);
}

void AdjustVerticalTextContainer(RectTransform* rect, platform::Label* label, float extraHeight,
                                 float minHeight) {
  if (rect == nullptr || label == nullptr) return;
  // Must come before the preferred size is read, so that the measure follows the current text. The
  // minimum applies to the padded size: 40 + 20 with a minimum of 80 gives 80.
  label->ForceMeshUpdate();
  float height = std::max(label->preferredHeight() + extraHeight, minHeight);
  rect->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);
}

void AdjustHorizontalTextContainer(RectTransform* rect, platform::Label* label, float extraWidth,
                                   float minWidth) {
  if (rect == nullptr || label == nullptr) return;
  label->ForceMeshUpdate();
  float width = std::max(label->preferredWidth() + extraWidth, minWidth);
  rect->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, width);
}

void SynchronizeLabelAutosize(const std::vector<platform::Label*>& labels,
                              bool forceFontSizeUpdate) {
  if (forceFontSizeUpdate) {
    for (platform::Label* label : labels) {
      if (label != nullptr) label->ForceMeshUpdate();
    }
  }
  // Infinity remains only if no label sizes itself, and then the loop below assigns nothing.
  float smallest = std::numeric_limits<float>::infinity();
  for (platform::Label* label : labels) {
    if (label != nullptr && label->enableAutoSizing) smallest = std::min(smallest, label->fontSize);
  }
  for (platform::Label* label : labels) {
    if (label == nullptr || !label->enableAutoSizing) continue;
    // With autosizing left on, a label could pick its own size again. A later call therefore skips
    // these labels unless the caller turns autosizing back on.
    label->enableAutoSizing = false;
    label->fontSize = smallest;
  }
}

platform::Routine ScrollToItem(RectTransform* scrollView, RectTransform* content,
                               RectTransform* item, float scrollTime, float offset) {
  // The objects may be destroyed between frames, so the list is held by handle and looked up again
  // on each step. The view and the item are used only before the first wait.
  Handle<RectTransform> view(scrollView), list(content), entry(item);
  if (!view || !list || !entry) co_return;
  Vector2 currentPos = list->anchoredPosition;
  // Both points are taken in the view's space, so their difference does not depend on the current
  // scroll position. Content at y 0 and an item at -300 with offset 50 give a target of 250.
  Vector3 c = view->transform()->InverseTransformPoint(list->transform()->position());
  Vector3 i = view->transform()->InverseTransformPoint(entry->transform()->position());
  Vector2 desiredPos{c.x - i.x, c.y - i.y - offset};
  float timer = 0;
  while (true) {
    RectTransform* target = list.Get();
    if (target == nullptr) co_return;  // the list went away while scrolling
    // Sets the exact target, free of blending error. A scroll time of 0 gets here on the first
    // pass and jumps without waiting a frame.
    if (timer >= scrollTime) {
      target->anchoredPosition = desiredPos;
      target->Apply();
      co_return;
    }
    timer += platform::Time::deltaTime();
    float t = scrollTime > 0 ? std::min(1.0f, timer / scrollTime) : 1.0f;
    target->anchoredPosition = currentPos + (desiredPos - currentPos) * t;
    target->Apply();
    co_await platform::NextFrame{};
  }
}

// An ordinary function, not a coroutine: the height is read at the call, before ScrollToItem
// checks for null, hence the check here.
platform::Routine ScrollItemToTop(RectTransform* scrollView, RectTransform* content,
                                  RectTransform* item, float scrollTime) {
  float offset = item ? item->height() * 0.5f : 0;
  return ScrollToItem(scrollView, content, item, scrollTime, offset);
}

platform::Routine ScrollItemToMiddle(RectTransform* scrollView, RectTransform* content,
                                     RectTransform* item, float scrollTime) {
  float offset = scrollView ? scrollView->height() * 0.5f : 0;
  return ScrollToItem(scrollView, content, item, scrollTime, offset);
}

void RunRoutine(platform::Routine routine) {
  platform::Engine* engine = platform::Engine::Current();
  // The routine is dropped here, so none of its remaining steps run.
  if (engine == nullptr) {
    platform::LogError("ZVTool", "RunRoutine without a running engine");
    return;
  }
  engine->routines().Start(std::move(routine));
}

}  // namespace ZVTool
