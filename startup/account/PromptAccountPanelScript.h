#pragma once
// Now and then asks a player without an account to make one, listing what it brings.
#include "platform/core/Handle.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class PromptAccountPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PromptAccountPanelPrefab";

  platform::Handle<RichTextLabel> rewardText1;
  platform::Handle<RichTextLabel> rewardText2;
  platform::Handle<RichTextLabel> rewardText3;

  void UpdateLanguage(Language language) override;
  void YesButtonHandler() override;

 protected:
  void Start() override;

 private:
  void SetRewardTexts();
};

namespace PanelFactory {
PromptAccountPanelScript* CreatePromptAccountPanel();
}  // namespace PanelFactory
