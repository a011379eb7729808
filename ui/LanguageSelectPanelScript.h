#pragma once
// The language panel: one button per offered language and a switch that shows the string ids
// instead of the texts. Picking a language applies and stores it at once and closes the panel;
// the localisation model does the switching, the storing and the relabelling of open screens.
#include <vector>

#include "data/Language.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

// A language button: the language it picks and the sprite that marks it as the current one.
class LanguageButtonUIItem : public platform::Button {
 public:
  Language language = Language::English;
  platform::Handle<platform::Sprite> background;
};

class LanguageSelectPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/LanguageSelectPanelPrefab";
  static constexpr platform::Color kSelectedColor{0.23f, 0.23f, 0.3f, 1};

  // Set by the template; the buttons in the template's order.
  std::vector<platform::Handle<LanguageButtonUIItem>> buttons;
  platform::Handle<platform::GameObject> checkmark;
  platform::Handle<RichTextLabel> languageTitleText;
  platform::Handle<platform::Button> forceKeyDisplayButton;
  platform::Handle<platform::GameObject> forceKeyDisplayCheckMark;

  // Marks the current language: its button darkened and the tick moved beside it. The opener
  // calls it right after creating the panel.
  void UpdateSelectedLanguageUI();
  void SetLanguage(Language language);
  void OnForceKeyDisplayClick();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowForceKeyDisplayCheckMark();

  std::vector<platform::Connection> languageClicks_;
  platform::Connection forceKeyClick_;
};

namespace PanelFactory {
// "Prefabs/LanguageSelectPanelPrefab", title "LANGUAGE".
LanguageSelectPanelScript* CreateLanguageSelectPanel();
}  // namespace PanelFactory
