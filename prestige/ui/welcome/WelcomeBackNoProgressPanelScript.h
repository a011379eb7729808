#pragma once
// The simpler welcome-back panel: nothing was gained while away. Its check box switches the
// message off for later returns.
#include "platform/core/Handle.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

class WelcomeBackPanelNoProgressScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/WelcomeBackNoProgressPanel";

  platform::Handle<RichTextLabel> noProgressTextTitle, noProgressTextDescr, noProgressCheckBoxText;
  platform::Handle<platform::Button> disableNoProgressWindowButton;
  platform::Handle<platform::GameObject> disableNoProgressWindowCheckMark;

  // Called by the factory right after the panel is made.
  void Init();
  void UpdateLanguage(Language language) override;
  void CheckBoxClicked();
  void RefreshCheckMark();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetTexts();

  platform::Connection checkBox_;
};

namespace PanelFactory {
// "Prefabs/WelcomeBackNoProgressPanel"; nothing in the game opens it yet.
WelcomeBackPanelNoProgressScript* CreateWelcomeBackNoProgressPanel();
}  // namespace PanelFactory
