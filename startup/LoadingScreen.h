#pragma once
// The loading screen's bar, headline and progress line. The fill's horizontal scale is the
// shown progress (0 to 1).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Label.h"

class LoadingScreen : public platform::Component {
 public:
  platform::Handle<platform::GameObject> loadingBarFill;
  platform::Handle<platform::Label> loadingText;
  platform::Handle<platform::Label> progressText;

  void SetFill(float progress);
  float Fill() const;
  void SetHeadline(const std::string& text);
  void SetProgressLine(const std::string& text);
  std::string Headline() const { return headline_; }
  std::string ProgressLine() const { return progressLine_; }

  // Builds the screen's objects under `root`.
  static LoadingScreen* Build(platform::GameObject* root);

 private:
  std::string headline_;
  std::string progressLine_;
};
