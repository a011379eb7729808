#pragma once
// The loading screen: the normal or the challenge-tournament background, a gradient over it,
// the loading bar, a headline and a progress line. Each mode has its own colour set. The fill's
// horizontal local scale is the shown progress (0 to 1). It lives in the loading scene as scene
// data and is never opened through the panel manager.
#include <memory>
#include <string>

#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/Texture.h"
#include "platform/ui/Label.h"
#include "ui/PanelScript.h"

class LoadingScenePanelScript : public PanelScript {
 public:
  // The centred background never grows wider than this, however wide the screen.
  static constexpr float kMaxCenteredWidth = 10.8f;

  platform::Handle<platform::GameObject> mainRoot;
  platform::Handle<platform::GameObject> challengeRoot;
  platform::Handle<platform::Sprite> mainBackground;
  platform::Handle<platform::Sprite> challengeBackground;
  platform::Handle<platform::Sprite> gradient;
  platform::Handle<platform::Sprite> loadingBarBg;
  platform::Handle<platform::Sprite> loadingBarFill;
  platform::Handle<platform::Label> loadingText;
  platform::Handle<platform::Label> progressText;
  bool centerMainBgImage = false;
  bool enableMainGradient = true;
  bool enableChallengeGradient = true;

  platform::Color mainLoadingBarBgColor = platform::Color::White();
  platform::Color mainLoadingBarFillColor = platform::Color::White();
  platform::Color mainTextColor = platform::Color::White();
  platform::Color mainSubtextColor = platform::Color::White();
  platform::Color mainGradientColor = platform::Color::Black();
  platform::Color ctLoadingBarBgColor = platform::Color::White();
  platform::Color ctLoadingBarFillColor = platform::Color::White();
  platform::Color ctTextColor = platform::Color::White();
  platform::Color ctSubtextColor = platform::Color::White();
  platform::Color ctGradientColor = platform::Color::Black();

  // The background textures, taken from the background sprites on first activation and let go
  // when the screen is destroyed.
  std::shared_ptr<const platform::Texture> loadingSceneBGCollectionData;
  std::shared_ptr<const platform::Texture> loadingSceneChallengeBGCollectionData;

  // In a challenge tournament, or coming back from one.
  static bool InChallengeMode();

  void AutoResizePanel() override;
  void SetFill(float progress);
  float Fill() const;
  void SetHeadline(const std::string& text);
  void SetProgressLine(const std::string& text);
  std::string Headline() const { return headline_; }
  std::string ProgressLine() const { return progressLine_; }

  // A built-in whole texture by name, or null (the sprite then shows its stand-in box).
  static std::shared_ptr<const platform::Texture> LoadWholeTexture(const std::string& name);
  // Builds the screen's objects under `root`, as its template.
  static LoadingScenePanelScript* Build(platform::GameObject* root);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FitCentered(platform::Sprite* sprite, bool flip);
  void ScaleToWidth(platform::Sprite* sprite);

  std::string headline_;
  std::string progressLine_;
};

namespace PanelFactory {
// The loading screen as a panel of its own, for screens that show it over the play scene.
LoadingScenePanelScript* CreateLoadingScenePanel();
}  // namespace PanelFactory
