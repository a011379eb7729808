#pragma once
// Waits for the e-mail of a new account to be confirmed: it asks the server again on request,
// and lets the player start over with another address.
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class AccountVerifyPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/AccountVerifyPanelPrefab";

  platform::Handle<RichTextLabel> emailText;
  platform::Handle<platform::Button> retryButton;
  platform::Handle<RichTextLabel> retryButtonText;
  platform::Handle<RichTextLabel> newEmailDesc;
  platform::Handle<platform::Button> newEmailButton;
  platform::Handle<RichTextLabel> newEmailButtonText;
  platform::Handle<platform::GameObject> loadingIcon;
  // A Facebook link alone does not count as verified.
  bool ignoreFacebook = false;

  void Validate();
  void EnableRetry(bool isEnabled);
  void SetIgnoreFacebook(bool ignore) { ignoreFacebook = ignore; }
  void UpdateLanguage(Language language) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Validated();
  void NewEmail();
  platform::Connection retryClick_, newEmailClick_;
};
