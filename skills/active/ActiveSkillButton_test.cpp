// The spell buttons: a tap pays only for a cast the model accepts, full-throttle taps add up the
// stacks the mana covers, and the buttons follow the equipped spells.
#include <gtest/gtest.h>

#include "data/InfoDocs.h"
#include "platform/ui/Button.h"
#include "skills/SkillsTestFixture.h"
#include "skills/active/ActiveSkillButton.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Label.h"
#include "player/bonus/BonusModel.h"
#include "skills/ui/CircleSkillFiller.h"
#include "ui/OptionsController.h"

namespace {

using skills_test::SkillsFixture;

// Adds the button controller to the skill models and records every sound name, so a test can tell
// an accepted tap from a refused one.
class ActiveSkillButtonTest : public SkillsFixture {
 protected:
  void SetUp() override {
    SkillsFixture::SetUp();
    // Set after the base SetUp, whose fixture restores the UiAudio hooks when the test ends, so
    // this lambda does not outlive the test object it captures.
    UiAudio::Get().playSound = [this](const std::string& s, const std::string&, float) {
      sounds.push_back(s);
    };
    // Created after the skill models, because Awake connects to the model instance that exists at
    // that moment.
    controller = platform::GameObject::Create("Buttons")->AddComponent<ActiveSkillButtonsController>();
  }
  void TearDown() override {
    // Goes before the models are destroyed, the reverse of the order of creation.
    platform::GameObject::DestroyImmediate(controller->gameObject());
    SkillsFixture::TearDown();
  }
  // Deals the equipped skills out to the slots again before looking, so a skill learned a moment
  // ago is found. Null if it is not equipped.
  ActiveSkillButton* ButtonOf(ActiveSkillID id) {
    controller->UpdateButtons();
    return controller->GetButtonInHUD(id);
  }

  ActiveSkillButtonsController* controller = nullptr;
  std::vector<std::string> sounds;
};

TEST_F(ActiveSkillButtonTest, ATapCastsAndPaysAndARefusedTapCostsNothing) {
  Learn(ActiveSkillID::TapBoost);
  StartTicking();
  ActiveSkillButton* b = ButtonOf(ActiveSkillID::TapBoost);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  const int cost = skills->GetManaCost(ActiveSkillID::TapBoost);
  // One mana short of the price, the closest amount that must still be refused.
  player->SetCurrentMana(static_cast<float>(cost - 1));
  b->ActiveSkillButtonPressed();
  EXPECT_FALSE(skills->IsSkillActive(ActiveSkillID::TapBoost));
  EXPECT_FLOAT_EQ(player->currentMana, static_cast<float>(cost - 1));
  player->SetCurrentMana(100);
  b->ActiveSkillButtonPressed();
  EXPECT_TRUE(skills->IsSkillActive(ActiveSkillID::TapBoost));
  EXPECT_FLOAT_EQ(player->currentMana, static_cast<float>(100 - cost));
  EXPECT_EQ(sounds.back(), "ActiveSkillActivated");
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Unavailable"), sounds.end());
  // The model refuses this one (the skill has stopped being castable): nothing is paid.
  skills->ForceCooldown(ActiveSkillID::TapBoost, false);
  Run(0.4);
  // Clears the cooldown so that it cannot be the cause of the refusal; with the skill unequipped
  // on the next line, the model itself has to turn the cast down.
  skills->ResetSkillCooldown(ActiveSkillID::TapBoost);
  skills->SetActiveSkills({});
  // Forces the button's copy to Ready, so the tap is handled as a first cast at level 0 and gets
  // as far as the model.
  b->buttonStatus = SkillStatus::Ready;
  const float before = player->currentMana;
  sounds.clear();
  b->ActiveSkillButtonPressed();
  EXPECT_FLOAT_EQ(player->currentMana, before);
  // Exactly one sound: the refused tap must not also play the success sound.
  EXPECT_EQ(sounds, std::vector<std::string>{"Unavailable"});
}

TEST_F(ActiveSkillButtonTest, FullThrottleAddsUpTheStacksTheManaCovers) {
  // Fixed prices keep the sums below independent of the game's own data. M0 is the plain cast,
  // here 20 and 30.
  skills->ParseActiveSkillInfoDoc(InfoDocs::ParseInfoDoc(
      "ActiveSkillInfo",
      "ActiveSkillID,SkillType,BonusTypeA,Duration,Cooldown,UnlockLevel,A0,C0,M0\n"
      "TapBoost,ActiveSkill,TapBoostSkillAmount,30,60,1,2,1,20\n"
      "BurstDamage,ActiveSkill,BurstDamageSkillAmount,1,30,1,2,1,30\n"));
  // Has to follow the skill document: it only fills in rows that document has created, and parsing
  // that one again would drop them. ManaCost1 to ManaCost3 price stack levels 1 to 3.
  skills->ParseActiveSkillMultiCastInfoDoc(InfoDocs::ParseInfoDoc(
      "ActiveSkillMultiCastInfo",
      "SkillID,ManaCost1,ManaCost2,ManaCost3\nTapBoost,30,40,50\nBurstDamage,60,90,120\n"));
  LoadAll(SaveDict<ISavableGlobal>());
  // Allows three extra stacks for each skill, so levels 0 to 3 are all open and only the mana
  // limits the result.
  Post(BonusType::TapBoostSkillStacks, 3, "Stacks");
  Post(BonusType::BurstDamageSkillStacks, 3, "BurstStacks");
  auto* options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
  options->fullThrottleMulticast = true;
  Learn(ActiveSkillID::TapBoost);
  Learn(ActiveSkillID::BurstDamage);
  StartTicking();
  struct Case {
    const char* name;
    ActiveSkillID id;
    float mana;
    int level, cost;
  } cases[] = {
      // 20 + 30 = 50 and + 40 = 90 are covered, + 50 = 140 is not: level 2 for 90.
      {"stacked first cast", ActiveSkillID::TapBoost, 100, 2, 90},
      {"only the plain cast", ActiveSkillID::TapBoost, 25, 0, 20},
      // Heavenly strike: 30 and 60 each covered alone, 90 not: level 1 for 60.
      {"heavenly strike", ActiveSkillID::BurstDamage, 70, 1, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActiveSkillButton* b = ButtonOf(c.id);
    ASSERT_NE(b, nullptr);
    player->SetCurrentMana(c.mana);
    // Only asks for the price and never taps, so no mana is spent and both skills stay ready from
    // one case to the next.
    const ActiveSkillButton::StackCast cast = b->GetStackCastAndManaAmount();
    EXPECT_EQ(cast.stackLevel, c.level);
    EXPECT_EQ(cast.mana, c.cost);
  }
  // The controller is reached through a static instance, so it is removed here to keep full
  // throttle out of later tests.
  platform::GameObject::DestroyImmediate(options->gameObject());
}

TEST_F(ActiveSkillButtonTest, ButtonsFollowTheEquippedSpellsAndHideLockedOnes) {
  // Equips both but buys only TapBoost, which leaves CritBoost equipped and still locked.
  skills->SetActiveSkills({ActiveSkillID::CritBoost, ActiveSkillID::TapBoost});
  Learn(ActiveSkillID::TapBoost);
  ActiveSkillButton* crit = ButtonOf(ActiveSkillID::CritBoost);
  ActiveSkillButton* tap = ButtonOf(ActiveSkillID::TapBoost);
  ASSERT_NE(crit, nullptr);
  ASSERT_NE(tap, nullptr);
  // CritBoost was listed first, so it takes slot 0 even though it is hidden.
  EXPECT_EQ(crit, controller->buttonSlots[0].Get());
  EXPECT_FALSE(crit->gameObject()->activeSelf());
  EXPECT_TRUE(tap->gameObject()->activeSelf());
  // The buttons are not dealt out again after this, so the hidden one can only appear through the
  // controller's handler for level changes.
  Learn(ActiveSkillID::CritBoost);
  EXPECT_TRUE(crit->gameObject()->activeSelf());
}

}  // namespace

namespace {

TEST_F(ActiveSkillButtonTest, ATapShortOfManaFadesTheShortIconAndCostsNothing) {
  Learn(ActiveSkillID::TapBoost);
  StartTicking();
  ActiveSkillButton* b = ButtonOf(ActiveSkillID::TapBoost);
  ASSERT_NE(b, nullptr);
  // A single mana is below the skill's price, so the cast fails on mana and not on its status.
  player->SetCurrentMana(1);
  sounds.clear();
  b->ActiveSkillButtonPressed();
  EXPECT_FLOAT_EQ(player->currentMana, 1);
  EXPECT_EQ(sounds, std::vector<std::string>{"Unavailable"});
  EXPECT_FLOAT_EQ(b->NotEnoughManaAlpha(), 1);
  // Frames of 0.05 seconds instead of Run's 0.2 let the alpha be sampled closely: about half after
  // one second, and gone by 2.1 seconds in all.
  engine_.RunFor(1.0, 0.05);
  EXPECT_NEAR(b->NotEnoughManaAlpha(), 0.5f, 0.05f);
  engine_.RunFor(1.1, 0.05);
  EXPECT_FLOAT_EQ(b->NotEnoughManaAlpha(), 0);
  EXPECT_FALSE(b->manaNotEnoughIcons[0].Get()->gameObject()->activeSelf());
}

TEST_F(ActiveSkillButtonTest, TheButtonFollowsTheSkillFromReadyThroughActiveAndCooldown) {
  Learn(ActiveSkillID::TapBoost);
  StartTicking();
  ActiveSkillButton* b = ButtonOf(ActiveSkillID::TapBoost);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->buttonStatus, SkillStatus::Ready);
  // Plenty of mana, so the label and the status depend on the skill's phase and not on a shortage.
  player->SetCurrentMana(1000);
  b->ActiveSkillButtonPressed();
  EXPECT_EQ(b->buttonStatus, SkillStatus::Active);
  platform::Label* timer = b->cooldownTimer.Get();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->gameObject()->activeSelf());
  const float duration = skills->GetSkillInfo(ActiveSkillID::TapBoost).GetDuration(false, false);
  // Checked before any frame has run since the tap, so the full duration must still be on the
  // label.
  EXPECT_EQ(timer->text(), CircleSkillFiller::FormatCountdown(duration));
  // Half a second past the end leaves room for the 0.2-second frames, so the skill has surely left
  // its active phase.
  Run(duration + 0.5);
  EXPECT_EQ(b->buttonStatus, SkillStatus::OnCooldown);
  EXPECT_FALSE(timer->gameObject()->activeSelf());
  EXPECT_FALSE(b->manaText.Get()->gameObject()->activeSelf());
  // Uses the model's computed cooldown rather than the raw figure from the document, so bonuses
  // that change it cannot break the test.
  Run(skills->GetSkillCooldown(skills->GetSkillInfo(ActiveSkillID::TapBoost)) + 0.5);
  EXPECT_EQ(b->buttonStatus, SkillStatus::Ready);
  EXPECT_TRUE(b->manaText.Get()->gameObject()->activeSelf());
}

TEST_F(ActiveSkillButtonTest, TheGoldenMissileCastsItselfOnlyWithTheOptionAndTheBonus) {
  auto* options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
  // Slot 0 is used directly and given an ID below, so the skill need not be learned or equipped.
  ActiveSkillButton* b = controller->buttonSlots[0].Get();
  ASSERT_NE(b, nullptr);
  struct Case {
    const char* name;
    ActiveSkillID id;
    bool option;
    bool bonus;
    bool enabled;
  };
  // The first case meets all three conditions, and each of the others drops just one, so a failure
  // points to the condition that was ignored.
  const Case cases[] = {
      {"option and bonus", ActiveSkillID::GoldenMissile, true, true, true},
      {"no option", ActiveSkillID::GoldenMissile, false, true, false},
      {"no bonus", ActiveSkillID::GoldenMissile, true, false, false},
      {"another skill", ActiveSkillID::TapBoost, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b->activeSkillID = c.id;
    options->autoActivateGoldenMissileSkill = c.option;
    // The bonus counts as absent at its identity value, which is read from the model rather than
    // taken to be 0; one above it stands for owning the bonus.
    const double identity = static_cast<double>(
        BonusModel::instance()->GetBonusIdentity(BonusType::AutoActivateGoldenMissileSkill));
    // Posted under the same name each time: the third case holds only if the new value replaces
    // the one before it.
    Post(BonusType::AutoActivateGoldenMissileSkill, c.bonus ? identity + 1 : identity, "Auto");
    EXPECT_EQ(b->IsAutoActivateSkillEnabled(), c.enabled);
  }
  platform::GameObject::DestroyImmediate(options->gameObject());
}

}  // namespace
