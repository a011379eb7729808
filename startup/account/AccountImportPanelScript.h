/*
 * Offers a choice of logins and imports progress with the one tapped. InitPanel stores the two
 * outcome handlers, and Import reads them later, in the callback of its warning, so they should be
 * set before the player can tap.
 */
#pragma once
// The choice of the login whose account this device should play: e-mail, Facebook or Apple.
#include <functional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class AccountImportPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/AccountImportPanelPrefab";
  using Action = std::function<void()>;

  platform::Handle<platform::Button> emailButton;
  platform::Handle<RichTextLabel> emailButtonText;
  platform::Handle<platform::Button> facebookButton;
  platform::Handle<RichTextLabel> facebookButtonText;
  platform::Handle<platform::Button> appleButton;
  platform::Handle<RichTextLabel> appleButtonText;
  Action successHandler;
  Action failHandler;

  void InitPanel(Action success, Action fail);
  void UpdateLanguage(Language language) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Each value belongs to one button; a new one needs a tap connection in Awake and a case in
  // Import's switch.
  enum class Login { Email, Facebook, Apple };
  void Import(Login login);
  std::vector<platform::Connection> clicks_;
};
