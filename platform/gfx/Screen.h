#pragma once
// The window's size in pixels, its orientation and how soon the display may sleep. The app sets
// the size; headless runs keep the portrait default. A desktop keeps its own sleep settings: the
// game's choice is kept but changes nothing; so are the orientation settings.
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
  // Whether automatic rotation may turn the screen to either landscape side. A desktop window
  // keeps its shape: the choice is kept but changes nothing.
  static bool autorotateToLandscapeLeft();
  static bool autorotateToLandscapeRight();
  static void SetLandscapeAutorotation(bool left, bool right);

  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  // Seconds without input before the display sleeps, or one of the constants above.
  static int sleepTimeout();
  static void SetSleepTimeout(int seconds);
};

}  // namespace platform
