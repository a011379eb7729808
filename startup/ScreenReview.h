#pragma once
// Every screen the game can open, checked as a person would look at it: each listed screen
// case (ui/ScreenCases.h) opened in the loaded play scene at a phone's and a tablet's size,
// laid out and drawn, and its frame given to the screen check. Behind `skyrend --check-screens`,
// its test and the gallery.
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/services/IStoreBilling.h"
#include "platform/ui/ScreenCheck.h"
#include "server/ServerTransport.h"

namespace platform {
class Renderer;
struct Texture;
}  // namespace platform

struct ScreenSize {
  int width = 540;
  int height = 960;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

struct ScreenReviewResult {
  std::string folder;
  std::string screen;
  ScreenSize size;
  bool opened = false;
  std::vector<platform::ScreenFinding> findings;  // what the allow list does not keep
  std::vector<platform::ScreenFinding> allowed;   // kept on purpose, each with its reason
};

// A finding kept on purpose: the screen ("*" for any), the kind, a part of the widget's path, a
// part of the covering or overlapping widget's path ("" for any), and why.
struct AllowedFinding {
  const char* screen;
  platform::ScreenFindingKind kind;
  const char* widget;
  const char* other;
  const char* reason;
};

namespace ScreenReview {

// The check's store: a device's store lists every product at its shipped price in dollars, so
// the shop's buttons and the points a purchase brings read as a player sees them. Nothing is
// bought: a purchase fails as unavailable.
class PricedStore : public platform::IStoreBilling {
 public:
  void Initialize(const std::vector<std::string>& productIds, platform::StoreListener listener) override;
  bool IsInitialized() const override { return initialized_; }
  void Purchase(const std::string& productId) override;
  void ConfirmPurchase(const std::string&) override {}
  // A product as the store lists it: "$4.99" for 4.99 dollars.
  static platform::StoreProduct Listed(const std::string& productId);

 private:
  platform::StoreListener listener_;
  bool initialized_ = false;
};

// The check's server: no server answers, so a screen shows what it shows before its reply, the
// same at every run, unless the standing case gives the reply (ScreenCases::Answer); that comes
// at the next Deliver, which the check calls before each frame.
class CaseTransport : public ServerTransport {
 public:
  void Send(ServerHttpRequest request, ServerHttpCompletion completion) override;
  void SetDefaultTimeout(double seconds) override { timeout_ = seconds; }
  double DefaultTimeout() const override { return timeout_; }
  // A reply due from a case gone by is dropped: it would land in the next case's screen.
  void Deliver();

 private:
  struct Due {
    int round;
    ServerHttpCompletion completion;
    std::string body;
  };
  std::vector<Due> due_;
  double timeout_ = 30;
};

inline const std::vector<ScreenSize>& Sizes() {
  static const std::vector<ScreenSize> sizes = {{540, 960}, {1536, 2048}};
  return sizes;
}

struct Options {
  // Advances the clock by one frame's time and runs the frame.
  std::function<void()> stepFrame;
  double frameSeconds = 1.0 / 30.0;
  std::vector<ScreenSize> sizes = Sizes();
  // Only screens whose name contains this, of this folder (all when empty).
  std::string filter;
  std::string folder;
  // Called on each checked frame, for pictures.
  std::function<void(const ScreenReviewResult&)> drawn;
};

// Texts measured with the window's font while it lives (an off-screen renderer on the video
// system's dummy driver when there is no display), else by estimate.
class FontMeasure {
 public:
  FontMeasure();
  ~FontMeasure();
  FontMeasure(const FontMeasure&) = delete;
  FontMeasure& operator=(const FontMeasure&) = delete;
  bool WithFont() const { return renderer_ != nullptr; }

 private:
  std::unique_ptr<platform::Renderer> renderer_;
};

// The folders that list screens.
std::vector<std::string> Folders();
// Loads the loading and play scenes and starts the game past its intro.
bool LoadGame(const std::function<void()>& stepFrame);
// The check of the frame as it stands: the screen check's findings and the panels the game
// stacked on its own.
std::vector<platform::ScreenFinding> CheckNow(int width, int height);
// A screen held behind a dimming block: it waits for a server's answer that never comes in the
// check, so the player's screen never shows (the case gives the answer, or the data it brings).
std::optional<platform::ScreenFinding> Waiting();
// The panel an object is on, else its part of the HUD or scene.
const platform::GameObject* ScreenOf(const platform::GameObject* object);
// Runs each case at each size in the loaded game.
std::vector<ScreenReviewResult> Run(const Options& options);
// Closes every open panel and list, as between two screens.
void CloseAll(const std::function<void()>& stepFrame);

const std::vector<AllowedFinding>& AllowList();
bool IsAllowed(const std::string& screen, const platform::ScreenFinding& finding,
               const char** reason = nullptr);

// One line a finding, then a count by kind and by folder; whether none is left.
bool Print(std::ostream& out, const std::vector<ScreenReviewResult>& results);

}  // namespace ScreenReview
