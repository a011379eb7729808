#pragma once
// Two developer panels for raid fights: one to set up a single fight (tier, level) and one to
// run automatic attacks over many iterations. They hold their fields only: the raid battle is
// not part of this build, so their start buttons have nothing to start yet.
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class TestRaidPanel : public PanelScript {
 public:
  platform::Handle<platform::InputField> tierInputField;
  platform::Handle<platform::InputField> levelInputField;
  platform::Handle<RichTextLabel> blueprintText;
  platform::Handle<RichTextLabel> sequenceText;
  platform::Handle<RichTextLabel> infoText;
  platform::Handle<platform::Button> startButton;
};

class TestRaidAutoAttack : public PanelScript {
 public:
  platform::Handle<platform::InputField> iterationsInputField;
  platform::Handle<platform::InputField> timeScaleInputField;
  platform::Handle<platform::InputField> numPartsToAttackInputField;
  platform::Handle<platform::InputField> attacksPerFrameInputField;
  platform::Handle<platform::InputField> cardLevelsInputField;
  platform::Handle<platform::InputField> bonusTypeAInputField;
  platform::Handle<platform::InputField> bonusAmountAInputField;
  platform::Handle<platform::InputField> bonusTypeBInputField;
  platform::Handle<platform::InputField> bonusAmountBInputField;
  platform::Handle<RichTextLabel> activeDeckText;
  platform::Handle<platform::Button> startButton;
};

namespace PanelFactory {
// "Prefabs/TestRaidPanel" and "Prefabs/TestRaidAutoAttack".
TestRaidPanel* CreateTestRaidPanel();
TestRaidAutoAttack* CreateTestRaidAutoAttack();
}  // namespace PanelFactory
