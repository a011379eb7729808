// The Hand of Midas pot in the loaded play scene: the pot stands on the monster while the spell
// runs, drawn from its own movie, and bursts when the monster dies.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/monsters/MonsterController.h"
#include "battle/monsters/MonsterModel.h"
#include "player/model/PlayerModel.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "presentation/LWFSprite.h"
#include "skills/active/ActiveSkillModel.h"
#include "startup/StartupTestSupport.h"
#include "testing/TempDir.h"
#include "ui/ScreenBlocker.h"

namespace {

class MidasPotWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // Only the pot's sheet, as the game program registers it with the rest of the art.
    const std::filesystem::path art = platform::SpriteSheetFolder::DefaultFolder();
    // The sheet is a picture and a JSON file with the same stem. Linking just these two into an
    // empty folder keeps the rest of the art out of the test.
    for (const char* extension : {".png", ".json"}) {
      const std::string file = std::string("MidasPotMovie") + extension;
      std::filesystem::create_symlink(art / file, sheets.path() / file);
    }
    // create_symlink succeeds even when its target does not exist, so this count is what shows
    // that the art was really there.
    ASSERT_EQ(platform::SpriteSheetFolder::RegisterAll(sheets.path()).collections, 1);
    ASSERT_TRUE(LoadRealScenes());
    ScreenBlocker::Reset();
  }
  testing_support::TempDir sheets;
};

TEST_F(MidasPotWiringTest, ThePotEntersOnTheMonsterFromItsMovieAndBurstsAtItsDeath) {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  PlayerModel* player = PlayerModel::instance();
  MonsterController* monsters = MonsterController::instance();
  MonsterModel* monster = MonsterModel::instance();
  ASSERT_NE(skills, nullptr);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(monsters, nullptr);
  ASSERT_NE(monster, nullptr);
  // Raises the player to the skill's unlock level but keeps a higher level as it is.
  player->levels().level =
      std::max(player->levels().level, skills->GetSkillInfo(ActiveSkillID::HandOfMidas).unlockLevel);
  skills->UpgradeSkill(ActiveSkillID::HandOfMidas, 1);
  if (!skills->IsSkillEquipped(ActiveSkillID::HandOfMidas)) {
    // Works on a copy with the new skill added, so the skills already equipped stay equipped.
    std::vector<ActiveSkillID> equipped = skills->CurrentActiveSkills();
    equipped.push_back(ActiveSkillID::HandOfMidas);
    skills->SetActiveSkills(equipped);
  }
  engine.RunFor(1.0, 0.1);  // a monster on the field
  ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::HandOfMidas, false, false, -1));
  // Two short steps: enough for the pot to appear, while its enter clip is still the current one
  // for the check below.
  engine.RunFor(0.1, 0.05);

  platform::GameObject* pot = monsters->currentMidasPot();
  ASSERT_NE(pot, nullptr);
  EXPECT_TRUE(pot->activeInHierarchy());
  auto* lwf = pot->GetComponent<LWFSprite>();
  ASSERT_NE(lwf, nullptr);
  EXPECT_TRUE(lwf->isLoaded()) << "the pot draws its movie, not a stand-in box";
  std::vector<std::string> clips;
  // Connected after the enter clip has begun, so the list holds only clips that start from here
  // on.
  platform::Connection started =
      lwf->animationStartDelegate.Connect([&](const std::string& clip) { clips.push_back(clip); });
  // Clip names end in the pot's type number; type 2 would give Enter2 and Collect2.
  const std::string type = std::to_string(MonsterController::MidasPotType());
  ASSERT_NE(lwf->currentAnimationClip(), nullptr);
  EXPECT_EQ(lwf->currentAnimationClip()->animInfo.animation, "Enter" + type);
  engine.RunFor(1.0, 0.05);
  EXPECT_TRUE(pot->activeInHierarchy()) << "the pot stays on the monster once it has landed";

  monsters->PlayMidasPotShatter();
  // No frame has run since the call, so the burst clip starts inside it. The list was also
  // recording during the second before, so equality proves that no other clip started while the
  // pot stood.
  EXPECT_EQ(clips, (std::vector<std::string>{"Collect" + type}));
  EXPECT_TRUE(pot->activeInHierarchy());
  engine.RunFor(1.0, 0.05);
  EXPECT_FALSE(pot->activeInHierarchy()) << "the burst pot goes when its clip ends";
}

}  // namespace
