#pragma once
// Numbered input blocks. Add takes a block and returns its id, Remove gives it back. While any
// block is held a layer in front of everything catches all touches: clear blocks use an
// invisible layer, dim blocks a dark layer with a spinner that darkens only after a delay (so
// quick requests do not flicker). Every block expires after its time-out, so a request that
// never answers cannot lock the game. Ids are never reused, not even across a reset, so a late
// Remove or expiry of an old block cannot release a newer one.
// The same object plays the full-screen prestige flash and the stage-theme banner.
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "ui/RichTextLabel.h"

class ScreenBlocker : public Singleton<ScreenBlocker> {
 public:
  static constexpr float kDimAlpha = 185.0f / 255.0f;

  platform::Handle<platform::GameObject> clearBlocker;
  platform::Handle<platform::Sprite> dimBlocker;
  platform::Handle<platform::Sprite> whiteBlocker;
  platform::Handle<platform::Sprite> spinner;
  platform::Handle<platform::GameObject> themeGO;
  platform::Handle<platform::Sprite> themeBar;
  platform::Handle<platform::Sprite> themeBar2;
  platform::Handle<platform::Sprite> themeIcon;
  platform::Handle<platform::Sprite> themeIconFront;
  platform::Handle<platform::Sprite> themeIconBack;
  platform::Handle<RichTextLabel> themeText;
  platform::Vector3 OriginalPosition() const { return originalPosition_; }

  static inline std::set<int> clearBlockers;
  static inline std::set<int> dimBlockers;
  static inline int counter = 0;
  static inline float requestTimeoutSeconds = 0;
  static inline platform::Event<> DimBlockerShowingDelegate;
  static inline platform::Event<> DimBlockerHiddenDelegate;
  static inline platform::Event<> ThemeChangeStartedDelegate;
  static inline platform::Event<> ThemeChangeEndedDelegate;

  // A block with the default time-out.
  static int Add(bool dimScreen = true, float dimDelay = 0.5f);
  // A block that expires after `duration` seconds; 0 or less never expires.
  static int Add(float duration, bool dimScreen, float dimDelay);
  static void Remove(int ID);
  static void Reset();
  static void SetPosition(const platform::Vector3& position);
  static void ResetPosition();
  static void DoPrestigeAnimation();
  // The battle passes its background type's member name ("Cybertown", ...).
  static void PlayThemeChangeAnimation(std::string_view backgroundType,
                                       std::function<void()> onComplete);
  // The banner's colour for a background type (0..1 channels); black for any other name.
  static platform::Color ThemeColor(std::string_view backgroundType);

  bool IsClearLayerOn() const;
  bool IsDimLayerOn() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int Take(float duration, bool dimScreen, float dimDelay, int id);
  void ShowDimLayer(float dimDelay, int id);
  void AddDimDelay();
  void ApplyLayers();
  void HideAllLayers();
  static void SetActive(platform::Component* c, bool on);
  static platform::Routine DelayRemove(int id, float duration);
  platform::Routine PlayPrestigeBlocker();
  platform::Routine ThemeChangeAnimation(std::string name, std::function<void()> onComplete);
  void StopBannerTweens();

  platform::Vector3 originalPosition_;
  platform::Connection reset_;
};
