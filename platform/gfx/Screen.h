#pragma once
// The window's size in pixels and its orientation. The app sets the size; headless runs keep the
// portrait default.
namespace platform {

enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation orientation);
};

}  // namespace platform
