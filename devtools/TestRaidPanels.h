#pragma once
// Two developer panels for raid fights: one to set up a single practice fight of a ladder level
// (tier, level) and one to run automatic attacks. Their start buttons begin the fight.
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

  // Fights a practice raid of the level the two fields name; a bad level is shown instead.
  bool StartFight();
  platform::Connection startClicked;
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

  // Fights the ladder's first level, tapping as many parts a frame as the field asks (one when
  // it reads no number), until the fight ends.
  bool StartAutoAttack();
  int attacksPerFrame = 1;
  platform::Connection startClicked;
};

namespace PanelFactory {
// "Prefabs/TestRaidPanel" and "Prefabs/TestRaidAutoAttack".
TestRaidPanel* CreateTestRaidPanel();
TestRaidAutoAttack* CreateTestRaidAutoAttack();
}  // namespace PanelFactory
