#pragma once
// Asks the server to send a password-reset e-mail to the typed address.
#include "platform/core/Handle.h"
#include "ui/PanelScript.h"
#include "ui/ZVInputFieldScript.h"

class AccountPasswordResetPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/AccountPasswordResetPanelPrefab";

  platform::Handle<ZVInputFieldScript> emailInputField;

  void YesButtonHandler() override;
  void UpdateLanguage(Language language) override;

 protected:
  void Start() override;
};

namespace PanelFactory {
AccountPasswordResetPanelScript* CreateAccountPasswordResetPanel();
}  // namespace PanelFactory
