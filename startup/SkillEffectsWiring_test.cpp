// The spells' looks in the loaded play scene: the shadow clone's figure comes out with the clone,
// a multi-cast heavenly strike shows the stacked effect of its level on the sword master, the
// HUD's spell buttons take their skill's colours, font and buffer effects, and a spell's row in
// the player tab redraws when one of its bonuses changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "data/LocalizationModel.h"
#include "data/TextLabels.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Label.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "skills/ui/ActiveSkillButton.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/talents/SkillEffectVisuals.h"
#include "skills/ui/ActiveSkillListItemScript.h"
#include "skills/ui/SelectSpellListItemScript.h"
#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "ui/MenuBar.h"
#include "ui/RichTextLabel.h"

namespace {

// Each test here runs in freshly loaded scenes and reaches the game through four singletons, which
// SetUp fetches once loading has succeeded. The tests change those models directly and then read
// the scene objects to see whether the look followed.
class SkillEffectsWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // The scenes must load before the instances are read. A fatal failure in SetUp keeps gtest
    // from running the test body, so the tests use the four pointers without checking them again.
    ASSERT_TRUE(LoadRealScenes());
    skills = ActiveSkillModel::instance();
    player = PlayerModel::instance();
    bonuses = BonusModel::instance();
    swordMaster = PlayerController::instance();
    ASSERT_NE(skills, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(bonuses, nullptr);
    ASSERT_NE(swordMaster, nullptr);
  }

  // Bought and equipped, as a player who has the gold does it.
  void Learn(ActiveSkillID id) {
    // Raises the level just far enough and never lowers it: with an unlock level of 50, a player
    // at 1 goes to 50 and one at 80 stays at 80.
    player->levels().level = std::max(player->levels().level, skills->GetSkillInfo(id).unlockLevel);
    // The gold has to be there before the upgrade on the next line is bought.
    player->wallet().SetGold(ZVDouble(1e15));
    skills->UpgradeSkill(id, 1);
    // Adds the spell to a copy of the equipped list and sets the whole list back, so spells
    // already equipped keep their places and none is entered twice.
    if (!skills->IsSkillEquipped(id)) {
      std::vector<ActiveSkillID> equipped = skills->CurrentActiveSkills();
      equipped.push_back(id);
      skills->SetActiveSkills(equipped);
    }
    ASSERT_EQ(skills->GetSkillStatus(id), SkillStatus::Ready);
  }

  ActiveSkillModel* skills = nullptr;
  PlayerModel* player = nullptr;
  BonusModel* bonuses = nullptr;
  PlayerController* swordMaster = nullptr;
};

TEST_F(SkillEffectsWiringTest, TheShadowCloneBringsItsFigureOutAttackingUntilItEnds) {
  ASSERT_NE(swordMaster->stateHandler, nullptr);
  platform::GameObject* figure = swordMaster->stateHandler->shadowCloneObject.Get();
  ASSERT_NE(figure, nullptr);
  EXPECT_FALSE(figure->activeSelf());
  Learn(ActiveSkillID::ShadowClone);
  ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::ShadowClone, false, false, -1));
  EXPECT_TRUE(figure->activeSelf());
  // One frame passes between the cast and the look at the clip, whereas the figure itself must be
  // active straight after the cast.
  engine.Step();
  auto* clips = figure->GetComponent<ShadowHeroLWFSprite>();
  ASSERT_NE(clips, nullptr);
  EXPECT_TRUE(clips->IsPlaying(ShadowHeroAnimations::AttackLoop));
  EXPECT_TRUE(clips->IsLooping());
  // It stands and swings in turn, again and again.
  std::vector<std::string> frames;
  // Sixty steps of 0.05 cover 3.0 of game time, long enough to watch the loop come round several
  // times.
  for (int i = 0; i < 60; ++i) {
    engine.Step(1, 0.05);
    const std::string& frame = figure->GetComponent<platform::Sprite>()->spriteName();
    // Records a sprite only when it differs from the last one, so A A B B A becomes A B A and the
    // list's length counts changes, not frames.
    if (frames.empty() || frames.back() != frame) frames.push_back(frame);
  }
  // Eight entries mean at least seven changes of sprite, which a swing played once and then held
  // could not give.
  EXPECT_GE(frames.size(), 8u);
  // The set drops order and repeats, leaving the check that these two sprites appear and no other
  // does.
  EXPECT_EQ(std::set<std::string>(frames.begin(), frames.end()),
            (std::set<std::string>{"swordMaster", "swordMasterSwing"}));
  // Ends the spell by hand instead of waiting out its duration; the figure must be gone with no
  // further step.
  skills->StopActivatedSkill(skills->GetSkillInfo(ActiveSkillID::ShadowClone));
  EXPECT_FALSE(figure->activeSelf());
}

TEST_F(SkillEffectsWiringTest, AMultiCastHeavenlyStrikeShowsTheStackedEffectOfItsLevel) {
  auto* stacked = platform::GameObject::FindObjectOfType<HeavenlyStrikePSStackedScript>(true);
  ASSERT_NE(stacked, nullptr);
  ASSERT_EQ(stacked->stacks.size(), 3u);
  platform::GameObject* single = swordMaster->burstSkillPS1.Get();
  ASSERT_NE(single, nullptr);
  // The stack bonus is in place before the spell is learnt and cast, so the casts below may ask
  // for up to three stacks.
  bonuses->ModifyBonus(BonusType::BurstDamageSkillStacks, ZVDouble(3), "Test.Stacks", true);
  Learn(ActiveSkillID::BurstDamage);
  // Reads the active flags in list order, so {true, true, false} means the first two stacks show
  // and the third is hidden.
  auto shown = [&] {
    std::vector<bool> s;
    for (platform::GameObject* o : stacked->stacks) s.push_back(o->activeSelf());
    return s;
  };
  struct Case {
    const char* name;
    int stackLevel;
    std::vector<bool> stacks;
    // The order of the cases matters because they share one scene: the single cast must clear the
    // two stacks left before it, and the three stacks must then hide the single effect again.
    bool singleCast;
  } cases[] = {
      {"two stacks", 2, {true, true, false}, false},
      {"a single cast", 0, {false, false, false}, true},
      {"three stacks", 3, {true, true, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Learn leaves the strike Ready, so the first case skips this. Later cases find it still
    // active or cooling down, and stopping it and clearing the cooldown lets them cast without
    // waiting.
    if (skills->GetSkillStatus(ActiveSkillID::BurstDamage) != SkillStatus::Ready) {
      skills->StopActivatedSkill(skills->GetSkillInfo(ActiveSkillID::BurstDamage));
      skills->ResetSkillCooldown(ActiveSkillID::BurstDamage);
    }
    ASSERT_EQ(skills->GetSkillStatus(ActiveSkillID::BurstDamage), SkillStatus::Ready);
    ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::BurstDamage, false, false, c.stackLevel));
    // The sword master's effect waits a moment after the cast.
    engine.RunFor(0.3, 0.05);
    EXPECT_EQ(shown(), c.stacks);
    EXPECT_EQ(single->activeSelf(), c.singleCast);
  }
}

TEST_F(SkillEffectsWiringTest, TheHudButtonsTakeTheirSkillsLookAndShowTheBufferedStrike) {
  ActiveSkillButtonsController* buttons = ActiveSkillButtonsController::instance();
  ASSERT_NE(buttons, nullptr);
  bonuses->ModifyBonus(BonusType::BurstDamageSkillStacks, ZVDouble(3), "Test.Stacks", true);
  Learn(ActiveSkillID::BurstDamage);
  buttons->UpdateButtons();
  ActiveSkillButton* burst = buttons->GetButtonInHUD(ActiveSkillID::BurstDamage);
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->buttonSprite.Get()->spriteName(), "ActiveSkillBurstDamage");
  const platform::Color colour = ActiveSkillModel::GetSkillColor(ActiveSkillID::BurstDamage);
  // One colour channel stands for the whole here: green for the cooldown text, blue for the
  // particles.
  EXPECT_FLOAT_EQ(burst->cooldownText.Get()->color.g, colour.g);
  for (platform::ParticleSystem* ps : burst->stackPSGroup.Get()->particleSystems) {
    EXPECT_FLOAT_EQ(ps->emitter.color.b, colour.b);
  }
  ASSERT_NE(LocalizationModel::instance, nullptr);
  auto* font = burst->cooldownTimer.Get()->GetComponent<TextMeshLabel>();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetFontAsset(),
            LocalizationModel::instance->GetBitmapFontData(ZVBitmapFont::ActiveSkillBlue));
  // Without the skill tree nothing is unlocked: no ring.
  EXPECT_FALSE(burst->ring.Get()->gameObject()->activeSelf());

  // The press below goes through the button and not through ActivateSkill, so the player is given
  // mana first.
  player->mana().SetCurrentMana(1000);
  burst->ActiveSkillButtonPressed();
  ASSERT_EQ(skills->GetSkillStatus(ActiveSkillID::BurstDamage), SkillStatus::Active);
  EXPECT_TRUE(burst->preBufferPS.Get()->activeSelf());
  EXPECT_FALSE(burst->lockedBufferPS.Get()->activeSelf());
  // The first press cast the strike. This one comes while it is still Active, so it buffers
  // another cast and the locked effect replaces the waiting one.
  burst->ActiveSkillButtonPressed();
  EXPECT_FALSE(burst->preBufferPS.Get()->activeSelf());
  EXPECT_TRUE(burst->lockedBufferPS.Get()->activeSelf());
}

TEST_F(SkillEffectsWiringTest, ASpellsRowInThePlayerTabRedrawsWhenASharedSkillBonusChanges) {
  Learn(ActiveSkillID::TapBoost);
  // The rows live in the player tab; the section makes them afresh for the spells equipped.
  MenuBar* bar = MenuBar::instance();
  ASSERT_NE(bar, nullptr);
  bar->SwitchTab(Tab::TabPlayer, false);
  engine.RunFor(1.0);
  // The spells are set again after the tab has opened, so the section builds its rows while it
  // exists; TapBoost is then the sole spell equipped.
  skills->SetActiveSkills({ActiveSkillID::TapBoost});
  auto* section = platform::GameObject::FindObjectOfType<SelectSpellListItemScript>(true);
  ASSERT_NE(section, nullptr);
  ActiveSkillListItemScript* row = nullptr;
  for (const auto& handle : section->rows) {
    // A handle may be empty, so it is tested before its id is read.
    if (ActiveSkillListItemScript* r = handle.Get(); r && r->id == ActiveSkillID::TapBoost) row = r;
  }
  ASSERT_NE(row, nullptr);
  // A marker neither text would hold by itself, so any redraw is seen without knowing the right
  // wording.
  row->descriptionText.Get()->SetText("stale");
  row->buttonPromptText.Get()->SetText("stale");
  // This bonus is not tied to TapBoost, so the row has to follow shared bonuses as well as its
  // own.
  bonuses->ModifyBonus(BonusType::AllActiveSkillAmount, ZVDouble(2), "Test.AllSkills", true);
  EXPECT_NE(row->descriptionText.Get()->GetText(), "stale");
  // The description must change within the bonus call itself, while the button's prompt is given a
  // short run of frames to catch up.
  engine.RunFor(0.2, 0.02);
  EXPECT_NE(row->buttonPromptText.Get()->GetText(), "stale");
}

}  // namespace
