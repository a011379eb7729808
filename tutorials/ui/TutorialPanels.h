#pragma once
// The explanatory panels of the tutorials: the first prestige (a short scene, then the
// invitation), the second prestige (three reasons to prestige) and a generic notice (a picture
// with a title and a text). Their factories live here, beside the panels.
#include <functional>
#include <string>

#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/core/Routine.h"
#include "ui/HelpPanelListScript.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class PrestigeTutorialPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PrestigeTutorialPanelPrefab";
  platform::Handle<platform::GameObject> panelRoot;
  platform::Handle<platform::Sprite> spriteFromTexture;
  platform::Handle<platform::Sprite> whiteFlash;
  platform::Handle<RichTextLabel> topText, bottomText;

  void UpdateLanguage(Language language) override;
  // The top text with its colour and size tags, in the current language.
  static std::string TopText();

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void SetTexts();
  platform::Routine OpeningScene();
  // The dark screen and dialogue the opening scene put up, while they stand.
  bool sceneShown_ = false;
};

class SecondPrestigeTutorialPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath =
      "Prefabs/EarlyRetentionTutorial/SecondPrestigeTutorialPanel";
  platform::Handle<HelpPanelListScript> helpList;
  void Init();
};

class GenericTutorialInfoPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath =
      "Prefabs/EarlyRetentionTutorial/GenericTutorialInfoPanel";
  platform::Handle<RichTextLabel> infoTitleText, infoDescText;
  platform::Handle<platform::Sprite> mainImageSpriteRenderer;
  platform::Handle<platform::Sprite> headerIcon;
  std::string infoTitleLocKey, infoDescLocKey;
  // The text boxes' heights; they grow with longer texts and never shrink.
  float infoTitleHeight = 0, infoDescHeight = 0;

  void Init(const std::string& titleId, const std::string& infoTitleId,
            const std::string& infoDescId, const std::string& picturePath,
            const std::string& headerIconName, platform::SpriteCollection* headerCollection,
            const std::string& yesLabelId);
  void SetMainImage(const std::string& picturePath);
  void SetHeaderIcon(const std::string& name, platform::SpriteCollection* collection);
  void UpdateTexts();
  void UpdateLanguage(Language language) override;
};

namespace PanelFactory {
// Each closes every open panel first, as a first or second prestige takes the whole screen.
PrestigeTutorialPanelScript* CreatePrestigeTutorialPanel(PanelCallback yes, PanelCallback close);
SecondPrestigeTutorialPanel* CreateSecondPrestigeTutorialPanel(PanelCallback yes);
GenericTutorialInfoPanel* CreateGenericTutorialPanel(PanelCallback yes);
}  // namespace PanelFactory
