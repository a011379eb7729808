#pragma once
// Asks the player to accept the terms of service and the privacy statement; both documents
// open in the browser in the device's language. Acceptance is remembered on the device.
#include "data/Language.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class PrivacyPolicyPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PrivacyPolicyPanelPrefab";

  platform::Handle<platform::Button> tosButton;
  platform::Handle<platform::Button> privacyButton;
  platform::Handle<platform::Button> acceptButton;
  platform::Handle<RichTextLabel> tosButtonText;
  platform::Handle<RichTextLabel> privacyButtonText;
  platform::Handle<RichTextLabel> acceptButtonText;
  platform::Handle<RichTextLabel> zezadevudizText;
  platform::Event<> AcceptedDelegate;
  Language systemLanguage = Language::English;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Accept();
  platform::Connection tosClick_, privacyClick_, acceptClick_;
};

namespace PanelFactory {
PrivacyPolicyPanelScript* CreatePrivacyPanel();
}  // namespace PanelFactory
