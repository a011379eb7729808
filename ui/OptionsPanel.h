#pragma once
// The options menu: a list of labelled entries, each opening a settings panel or an account
// flow, and two lines with the player's support code and the app version. Which entries a menu
// holds, in which order and with which handler, is its template's; the challenge mode has its
// own template. Its rows are the settings lists' shared OptionsButtonListItem.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/Language.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/OptionsButtonListItem.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class OptionsPanel : public PanelScript {
 public:
  std::vector<OptionsPanelItemInfo> optionsListInfo;
  std::vector<platform::Handle<OptionsButtonListItem>> optionsList;
  platform::Handle<RichTextLabel> supportCodeText;
  platform::Handle<platform::GameObject> supportCodeButton;
  platform::Handle<RichTextLabel> versionText;

  // What the entries bind to.
  void AccountButtonPressed();
  void LanguageButtonPressed();
  void GameSettomgsButtonPressed();
  void GraphicsButtonPressed();
  void NumbersButtonPressed();
  // Reports the notification kinds whose switch changed once that panel is closed.
  void NotificationsButtonPressed();
  void ServicesButtonPressed();
  void MediaButtonPressed();

  void UpdateLanguage(Language language) override;

 protected:
  void Start() override;

 private:
  void Init();
};

namespace PanelFactory {
// "Prefabs/OptionsPanel/OptionsPanel", titled "OPTIONS".
OptionsPanel* CreateOptionsPanel();
// "Prefabs/OptionsPanel/OptionsPanelATVariant", titled "OPTIONS": the menu of the challenge mode.
OptionsPanel* CreateATOptionsPanel();
}  // namespace PanelFactory
