/*
 * Groups the widgets of one account panel and the handlers behind its buttons. The widgets are
 * public handles, so code outside the class can fill them, while the tap handlers and their
 * connections stay private. The lifecycle hooks and UpdateLanguage override the base panel's, so
 * this panel is driven the same way as the others.
 */
#pragma once
// The account's e-mail, password and linked sign-ins, with the way to unlink Google Play Games.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class AccountDetailsPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/AccountDetailsPanelPrefab";

  platform::Handle<platform::GameObject> emailGO;
  platform::Handle<platform::GameObject> passwordGO;
  platform::Handle<RichTextLabel> emailLabel;
  platform::Handle<RichTextLabel> emailText;
  platform::Handle<RichTextLabel> passwordLabel;
  platform::Handle<platform::Button> passwordButton;
  platform::Handle<platform::Button> fbButton;
  platform::Handle<RichTextLabel> fbButtonText;
  platform::Handle<platform::Button> googleButton;
  platform::Handle<RichTextLabel> googleButtonText;
  platform::Handle<platform::Button> loginButton;
  platform::Handle<RichTextLabel> loginButtonText;
  platform::Handle<platform::Button> unlinkButton;
  platform::Handle<RichTextLabel> unlinkButtonText;
  platform::Handle<platform::Button> privacyButton;
  platform::Handle<RichTextLabel> privacyText;
  platform::Handle<platform::Button> tosButton;
  platform::Handle<RichTextLabel> tosButtonText;
  platform::Handle<platform::Button> saveButton;

  void InitPanel();
  void UpdateLanguage(Language language) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LoginPressed();
  void UnlinkPressed();
  void SendUnlink();
  // Kept as a member so that the tap connections last beyond the method that makes them and can be
  // dropped together.
  std::vector<platform::Connection> clicks_;
};
