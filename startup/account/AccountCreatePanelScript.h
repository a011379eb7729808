#pragma once
// The choice of how to make an account: with an e-mail address or Apple, or by importing the
// progress of an existing one.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class AccountCreatePanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/AccountCreatePanelPrefab";

  platform::Handle<platform::Button> createAccountEmailButton;
  platform::Handle<RichTextLabel> createAccountEmailDesc;
  platform::Handle<RichTextLabel> createAccountEmailReward;
  platform::Handle<platform::Button> createAccountAppleButton;
  platform::Handle<RichTextLabel> createAccountAppleDesc;
  platform::Handle<platform::Button> importProgressButton;
  platform::Handle<RichTextLabel> importProgressDesc;
  platform::Handle<RichTextLabel> importProgressDesc2;
  platform::Handle<platform::Button> privacyButton;
  platform::Handle<RichTextLabel> privacyText;
  platform::Handle<platform::Button> tosButton;
  platform::Handle<RichTextLabel> tosButtonText;

  // The prompted version offers no import.
  void ShowPromptVersion();
  void UpdateLanguage(Language language) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Stacks the shown options from the top, so a hidden one leaves no hole.
  void StackOptions();
  std::vector<platform::Connection> clicks_;
};
