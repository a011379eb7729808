// Pictures of the battle pets for a person to look at: with SKYREND_PANEL_PICTURES set to a
// folder (and a display, e.g. under xvfb-run), the real play scene is drawn at moments of the
// boss event, its finisher and a mash burst, and with the quest help open, into
// <folder>/pet-<moment>.png. Without the variable the tests are skipped.
#include <gtest/gtest.h>

#include <string>

#include "battle/specials/QTEController.h"
#include "battle/stage/StageLogicController.h"
#include "battle/swordmaster/PlayerController.h"
#include "pets/PetController.h"
#include "pets/PetHooks.h"
#include "pets/PetObject.h"
#include "pets/ui/PetPanels.h"
#include "player/bonus/BonusModel.h"
#include "startup/PicturesTestSupport.h"
#include "testing/HookSnapshot.h"

namespace {

class PetBattlePicturesTest : public startup_test::PicturesTest {
 protected:
  void SetUp() override {
    PicturesTest::SetUp();
    if (!Started()) return;
    engine.Step(30, 1.0 / 60);
  }
  void Picture(const std::string& name) { PicturesTest::Picture("pet-" + name); }
  testing_support::HookSnapshot<PetHooks> talents_;
};

TEST_F(PetBattlePicturesTest, BossEventAndFinisher) {
  PetController* controller = PetController::instance();
  StageLogicController* stage = StageLogicController::instance();
  ASSERT_TRUE(controller && stage);
  PetHooks::Get().isBossDmgQTEUnlocked = [] { return true; };
  stage->isBossBattle = true;
  controller->StartBossQTE();
  engine.Step(15, 1.0 / 60);
  Picture("boss-jump");
  for (int tap = 0; tap < 3; ++tap) {
    controller->PetTapped();
    engine.Step(15, 1.0 / 60);
  }
  Picture("boss-over");
  controller->PetTapped();
  engine.Step(20, 1.0 / 60);
  Picture("finisher");
}

TEST_F(PetBattlePicturesTest, MashChargeAndBurst) {
  PetController* controller = PetController::instance();
  PlayerController* player = PlayerController::instance();
  QTEController* qte = QTEController::instance();
  BonusModel* bonuses = BonusModel::instance();
  ASSERT_TRUE(controller && player && qte && bonuses);
  PetHooks::Get().isPetQTEUnlocked = [] { return true; };
  bonuses->ModifyBonus(BonusType::PetBossQTEDuration, ZVDouble(30), "PetBattlePictures", true);
  qte->OnQTEReady.Invoke(QTEType::PetAttack);
  engine.Step(40, 1.0 / 60);
  for (int i = 0; i < controller->mashQTENumTaps; ++i) player->PlayerTapDelegate.Invoke({0, 0, 0});
  engine.Step(30, 1.0 / 60);
  Picture("mash-charged");
  PetObject::instance()->PetFigureTapped();
  engine.Step(20, 1.0 / 60);
  Picture("mash-burst");
  engine.Step(90, 1.0 / 60);
  Picture("charged-trail");
}

TEST_F(PetBattlePicturesTest, QuestHelp) {
  ASSERT_NE(PanelFactory::CreatePetQuestHelpPanel(), nullptr);
  engine.Step(30, 1.0 / 60);
  Picture("quest-help");
}

}  // namespace
