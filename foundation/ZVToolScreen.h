#pragma once
// ZVTool helpers that fit the game to the screen: values between the phone and tablet layouts,
// camera sizes, positions carried between cameras, text containers sized to their labels, one
// font size for a group of labels, list scrolling to an item, the platform constant, and the
// routine runner without an owner. (ScheduleCallback and ClearScheduledCallbacks live in
// foundation/ZVToolCallbacks.h.)
#include <functional>
#include <vector>

#include "foundation/HookSlots.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Screen.h"

namespace platform {
class Camera;
class Label;
class RectTransform;
}  // namespace platform

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer };

namespace ZVTool {

RuntimePlatform GetCurrentPlatform();
const char* PlatformName(RuntimePlatform platform);

// The server variables the camera sizing reads.
struct CameraAspectLimits {
  float minCameraAspectRatio = 1.778f;
  float minCameraAspectRatioIPhone = 0.506f;
};

}  // namespace ZVTool

// What the screen helpers ask of the folders above: the server variables' aspect limits (the
// defaults above without them) and the HUD's camera (none without a HUD: the main camera
// stands in).
struct ZVToolScreenHooks : HookSlots<ZVToolScreenHooks> {
  SKYREND_SLOT(server, cameraAspectLimits, std::function<ZVTool::CameraAspectLimits()>) = [] {
    return ZVTool::CameraAspectLimits{};
  };
  SKYREND_SLOT(ui, hudCamera, std::function<platform::Camera*()>) = [] {
    return static_cast<platform::Camera*>(nullptr);
  };
};

namespace ZVTool {

// Fill the slots above; nullptr puts the default back.
void SetCameraAspectLimitsQuery(CameraAspectLimits (*limits)());
CameraAspectLimits CurrentCameraAspectLimits();
void SetHudCameraProvider(std::function<platform::Camera*()> provider);
platform::Camera* HudCameraOrMain();
// The camera's width-to-height aspect clamped to [minCameraAspectRatioIPhone, 0.75].
float GetClampedAspect(const platform::Camera* camera);

float ConvertBaseOnAspect(float iphoneValue, float ipadValue);
void ResizeAllCameras();
void ResizeCamera(platform::Camera* camera);
platform::Vector3 ConvertCameraPosition(const platform::Vector3& position,
                                        const platform::Camera* source,
                                        const platform::Camera* destination);
// There is no Android bridge on this platform, so never.
bool IsChromeOs();
platform::Routine ChangeOrientation(platform::ScreenOrientation orientation);

void AdjustVerticalTextContainer(platform::RectTransform* rect, platform::Label* label,
                                 float extraHeight, float minHeight);
void AdjustHorizontalTextContainer(platform::RectTransform* rect, platform::Label* label,
                                   float extraWidth, float minWidth);
void SynchronizeLabelAutosize(const std::vector<platform::Label*>& labels,
                              bool forceFontSizeUpdate);

platform::Routine ScrollToItem(platform::RectTransform* scrollView,
                               platform::RectTransform* content, platform::RectTransform* item,
                               float scrollTime, float offset);
platform::Routine ScrollItemToTop(platform::RectTransform* scrollView,
                                  platform::RectTransform* content, platform::RectTransform* item,
                                  float scrollTime);
platform::Routine ScrollItemToMiddle(platform::RectTransform* scrollView,
                                     platform::RectTransform* content,
                                     platform::RectTransform* item, float scrollTime);

// Runs the routine on the engine's runner, stepped once per frame, with no owner and no tag.
void RunRoutine(platform::Routine routine);

}  // namespace ZVTool
