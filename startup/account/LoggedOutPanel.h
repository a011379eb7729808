#pragma once
// The yes/no dialog of a needed sign-in or an import to confirm, with an other-logins button
// that leads to the account import choice.
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class LoggedOutPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/LoggedOutPanelPrefab";

  platform::Handle<platform::Button> otherLoginsButton;
  platform::Handle<RichTextLabel> otherLoginsButtonText;
  // Logged-out panels alive.
  static inline int panelCount = 0;

  void HideOtherLogins();
  void UpdateLanguage(Language language) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection otherLoginsClick_;
  bool counted_ = false;
};
