// The spell buttons: a tap pays only for a cast the model accepts, full-throttle taps add up the
// stacks the mana covers, and the buttons follow the equipped spells.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/drops/FadingText.h"
#include "data/InfoDocs.h"
#include "foundation/GameFacts.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "player/bonus/BonusModel.h"
#include "skills/SkillsTestFixture.h"
#include "skills/ui/ActiveSkillButton.h"
#include "skills/talents/SkillEffectVisuals.h"
#include "skills/ui/CircleSkillFiller.h"
#include "ui/OptionsController.h"

namespace {

using skills_test::SkillsFixture;

// Base for the button tests: it adds a controller, which brings the buttons, and a log of sound
// names to the skills fixture. The controller is made after the base SetUp and destroyed before
// the base TearDown, so the buttons exist only while the models they listen to do.
class ActiveSkillButtonTest : public SkillsFixture {
 protected:
  void SetUp() override {
    SkillsFixture::SetUp();
    // Keeps just the sound's name, in the order played. Tests clear the list before a tap when
    // they want to compare everything that one tap played.
    UiAudio::Get().playSound = [this](const std::string& s, const std::string&, float) {
      sounds.push_back(s);
    };
    controller = platform::GameObject::Create("Buttons")->AddComponent<ActiveSkillButtonsController>();
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(controller->gameObject());
    SkillsFixture::TearDown();
  }
  // Updates the slots first, so a change to the equipped or learned skills is reflected before the
  // lookup. The result can be null for a skill without a slot, which is why callers assert on it
  // before use.
  ActiveSkillButton* ButtonOf(ActiveSkillID id) {
    controller->UpdateButtons();
    return controller->GetButtonInHUD(id);
  }
  // Two spells with three stacks of mana costs each, loaded.
  void LoadTapBoostAndStrike() {
    // M0 is the mana of the plain cast, 20 for TapBoost and 30 for BurstDamage; the ManaCost
    // columns of the second table price the stacks that follow it. The tests call this before
    // Learn, because it loads the models again from an empty save.
    skills->ParseActiveSkillInfoDoc(InfoDocs::ParseInfoDoc(
        "ActiveSkillInfo",
        "ActiveSkillID,SkillType,BonusTypeA,Duration,Cooldown,UnlockLevel,A0,C0,M0\n"
        "TapBoost,ActiveSkill,TapBoostSkillAmount,30,60,1,2,1,20\n"
        "BurstDamage,ActiveSkill,BurstDamageSkillAmount,1,30,1,2,1,30\n"));
    skills->ParseActiveSkillMultiCastInfoDoc(InfoDocs::ParseInfoDoc(
        "ActiveSkillMultiCastInfo",
        "SkillID,ManaCost1,ManaCost2,ManaCost3\nTapBoost,30,40,50\nBurstDamage,60,90,120\n"));
    LoadAll(SaveDict<ISavableGlobal>());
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
  // One mana short of the price, the closest a tap can come to being affordable in whole points.
  // The tap must leave both the skill and the mana as they were.
  player->mana().SetCurrentMana(static_cast<float>(cost - 1));
  b->ActiveSkillButtonPressed();
  EXPECT_FALSE(skills->IsSkillActive(ActiveSkillID::TapBoost));
  EXPECT_FLOAT_EQ(player->mana().currentMana, static_cast<float>(cost - 1));
  player->mana().SetCurrentMana(100);
  b->ActiveSkillButtonPressed();
  EXPECT_TRUE(skills->IsSkillActive(ActiveSkillID::TapBoost));
  EXPECT_FLOAT_EQ(player->mana().currentMana, static_cast<float>(100 - cost));
  EXPECT_EQ(sounds.back(), "ActiveSkillActivated");
  // The refused first tap left "Unavailable" in the log and the accepted one added its own sound
  // after it, so this looks through the whole list while the line before checks the end.
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Unavailable"), sounds.end());
  // The model refuses this one (the skill has stopped being castable): nothing is paid.
  skills->ForceCooldown(ActiveSkillID::TapBoost, false);
  Run(0.4);
  skills->ResetSkillCooldown(ActiveSkillID::TapBoost);
  skills->SetActiveSkills({});
  // With no skill equipped, the model turns the cast down. Setting the status to Ready by hand
  // lets the tap get past the button's own state, so the refusal comes from the model. Mana is
  // ample here, so a lack of it cannot be the cause.
  b->buttonStatus = SkillStatus::Ready;
  const float before = player->mana().currentMana;
  sounds.clear();
  b->ActiveSkillButtonPressed();
  EXPECT_FLOAT_EQ(player->mana().currentMana, before);
  EXPECT_EQ(sounds, std::vector<std::string>{"Unavailable"});
}

TEST_F(ActiveSkillButtonTest, FullThrottleAddsUpTheStacksTheManaCovers) {
  LoadTapBoostAndStrike();
  // Both skills get three stacks, as many as the cost table prices, so in the cases below it is
  // the mana that limits the level and not the number of stacks.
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
  // TapBoost sums the costs while BurstDamage compares each cost by itself. In the middle case 25
  // mana covers the plain 20 but not 20 + 30 = 50, so the level stays 0 and the cost is 20.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActiveSkillButton* b = ButtonOf(c.id);
    ASSERT_NE(b, nullptr);
    player->mana().SetCurrentMana(c.mana);
    // Asks for the next cast without tapping, so no skill starts and no mana is paid, and each
    // case depends on the mana set just above it.
    const ActiveSkillButton::StackCast cast = b->GetStackCastAndManaAmount();
    EXPECT_EQ(cast.stackLevel, c.level);
    EXPECT_EQ(cast.mana, c.cost);
  }
  platform::GameObject::DestroyImmediate(options->gameObject());
}

TEST_F(ActiveSkillButtonTest, ButtonsFollowTheEquippedSpellsAndHideLockedOnes) {
  // CritBoost is equipped first but not learned. It must therefore hold slot 0 and still be
  // hidden, which shows that the order of slots follows the equipped list and visibility follows
  // learning.
  skills->SetActiveSkills({ActiveSkillID::CritBoost, ActiveSkillID::TapBoost});
  Learn(ActiveSkillID::TapBoost);
  ActiveSkillButton* crit = ButtonOf(ActiveSkillID::CritBoost);
  ActiveSkillButton* tap = ButtonOf(ActiveSkillID::TapBoost);
  ASSERT_NE(crit, nullptr);
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(crit, controller->buttonSlots[0].Get());
  EXPECT_FALSE(crit->gameObject()->activeSelf());
  EXPECT_TRUE(tap->gameObject()->activeSelf());
  // UpdateButtons is not called after this, so the button has to show itself in response to the
  // skill being learned.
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
  player->mana().SetCurrentMana(1);
  sounds.clear();
  b->ActiveSkillButtonPressed();
  EXPECT_FLOAT_EQ(player->mana().currentMana, 1);
  EXPECT_EQ(sounds, std::vector<std::string>{"Unavailable"});
  EXPECT_FLOAT_EQ(b->NotEnoughManaAlpha(), 1);
  // The fade lasts notEnoughManaDelayFade, 2 seconds, so 1 second in the alpha is about 1 - 1/2 =
  // 0.5. A step of 0.05 seconds moves it by 0.025, so the tolerance of 0.05 allows for two steps.
  engine_.RunFor(1.0, 0.05);
  EXPECT_NEAR(b->NotEnoughManaAlpha(), 0.5f, 0.05f);
  // The total is now 2.1 seconds, just past the end of the fade. The alpha must then be exactly 0
  // and the icon's object switched off, not merely transparent.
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
  player->mana().SetCurrentMana(1000);
  b->ActiveSkillButtonPressed();
  EXPECT_EQ(b->buttonStatus, SkillStatus::Active);
  platform::Label* timer = b->cooldownTimer.Get();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->gameObject()->activeSelf());
  // The countdown is read straight after the tap, before any time has run, so it must show the
  // full duration of a plain cast.
  const float duration = skills->GetSkillInfo(ActiveSkillID::TapBoost).GetDuration(false, false);
  EXPECT_EQ(timer->text(), CircleSkillFiller::FormatCountdown(duration));
  // The extra half second carries the run clearly past the end of the effect, so the check doesn't
  // depend on the exact tick at which the status changes. The cooldown wait below does the same.
  Run(duration + 0.5);
  EXPECT_EQ(b->buttonStatus, SkillStatus::OnCooldown);
  EXPECT_FALSE(timer->gameObject()->activeSelf());
  EXPECT_FALSE(b->manaText.Get()->gameObject()->activeSelf());
  Run(skills->GetSkillCooldown(skills->GetSkillInfo(ActiveSkillID::TapBoost)) + 0.5);
  EXPECT_EQ(b->buttonStatus, SkillStatus::Ready);
  EXPECT_TRUE(b->manaText.Get()->gameObject()->activeSelf());
}

TEST_F(ActiveSkillButtonTest, TheGoldenMissileCastsItselfOnlyWithTheOptionAndTheBonus) {
  auto* options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
  // Any button will do here, as the skill id is written into it directly for each case; nothing
  // has to be equipped, learned or cast.
  ActiveSkillButton* b = controller->buttonSlots[0].Get();
  ASSERT_NE(b, nullptr);
  struct Case {
    const char* name;
    ActiveSkillID id;
    bool option;
    bool bonus;
    bool enabled;
  };
  // Each row after the first changes one thing from it: the option, the bonus or the skill. A
  // wrong result therefore points at the one condition that was ignored.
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
    // The bonus counts as absent at its identity, the value it has with no source, and as present
    // one above it. Each case posts under the same source name, so the "no bonus" case relies on
    // its value replacing the one posted before it.
    const double identity = static_cast<double>(
        BonusModel::instance()->GetBonusIdentity(BonusType::AutoActivateGoldenMissileSkill));
    Post(BonusType::AutoActivateGoldenMissileSkill, c.bonus ? identity + 1 : identity, "Auto");
    EXPECT_EQ(b->IsAutoActivateSkillEnabled(), c.enabled);
  }
  platform::GameObject::DestroyImmediate(options->gameObject());
}

}  // namespace

namespace {

// The tolerance absorbs float rounding but is far below one step of an 8-bit channel, 1/255 or
// about 0.0039, so colours that differ by a single step still count as different. Alpha is
// compared too.
bool SameColour(const platform::Color& a, const platform::Color& b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f &&
         std::abs(a.b - b.b) < 1e-4f && std::abs(a.a - b.a) < 1e-4f;
}

// Turns 0 to 255 channels into the 0 to 1 range with full alpha; 83, for example, becomes about
// 0.325.
platform::Color Rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255, 1};
}

// One flag per handle in the same order, so a whole row of effects can be compared at once. A
// handle whose object is gone counts as hidden.
std::vector<bool> ShownFlags(const std::vector<platform::Handle<platform::GameObject>>& objects) {
  std::vector<bool> shown;
  for (const auto& o : objects) shown.push_back(o.Get() && o.Get()->activeSelf());
  return shown;
}

TEST_F(ActiveSkillButtonTest, TheLookTakesTheSkillsPictureColourRingAndCountdownFont) {
  // "None" is listed as unlocked on purpose, so that the TwilightFairy case fails if a skill
  // without a boost talent is looked up under that name. The transparent comparator lets the set
  // be searched with a string_view directly.
  std::set<std::string, std::less<>> unlocked = {"FireTapSkillBoost", "BurstSkillBoost", "None"};
  GameFacts::Get().isTalentUnlocked = [&](std::string_view talent) {
    return unlocked.find(talent) != unlocked.end();
  };
  ActiveSkillButton* b = controller->buttonSlots[0].Get();
  ASSERT_NE(b, nullptr);
  struct Case {
    ActiveSkillID id;
    const char* sprite;
    platform::Color colour;
    ZVBitmapFont font;
    bool ring;
  } cases[] = {
      {ActiveSkillID::TapBoost, "ActiveSkillTapBoost", Rgb(255, 83, 39),
       ZVBitmapFont::ActiveSkillRed, true},
      // Its boost talent is locked.
      {ActiveSkillID::HandOfMidas, "ActiveSkillHandMidas", Rgb(177, 100, 255),
       ZVBitmapFont::ActiveSkillPurple, false},
      {ActiveSkillID::BurstDamage, "ActiveSkillBurstDamage", Rgb(102, 232, 239),
       ZVBitmapFont::ActiveSkillBlue, true},
      // No boost talent at all: no ring, whatever "None" answers.
      {ActiveSkillID::TwilightFairy, "ActiveSkillTwilightFairy", Rgb(102, 232, 239),
       ZVBitmapFont::ActiveSkillGreen, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.id)));
    // The same button is dressed again for each skill. The id has to be set before Init, which
    // takes the picture, colours and font from it, and nothing of the previous skill may remain.
    b->activeSkillID = c.id;
    b->Init();
    EXPECT_EQ(b->buttonSprite.Get()->spriteName(), c.sprite);
    EXPECT_EQ(b->ring.Get()->gameObject()->activeSelf(), c.ring);
    EXPECT_TRUE(SameColour(b->ring.Get()->color, c.colour));
    for (const auto& icon : b->stackIcons) {
      // The stack icons have an alpha of their own, so it is replaced by 1 here and only red,
      // green and blue are compared.
      const platform::Color& got = icon.Get()->color;
      EXPECT_TRUE(SameColour({got.r, got.g, got.b, 1}, c.colour));
    }
    // The stack effects take the colour and keep their own alpha.
    for (platform::ParticleSystem* ps : b->stackPSGroup.Get()->particleSystems) {
      EXPECT_TRUE(SameColour(ps->emitter.color, c.colour));
    }
    EXPECT_TRUE(SameColour(b->cooldownText.Get()->color, c.colour));
    // The countdown takes its colour from the font and not from the skill's colour: TwilightFairy
    // shares its ring colour with BurstDamage, yet its countdown is expected in the green font.
    EXPECT_TRUE(SameColour(b->cooldownTimer.Get()->color, FadingText::FontColor(c.font)));
  }
}

TEST_F(ActiveSkillButtonTest, TheRingFollowsItsBoostTalentAndATalentCanUnlockAHiddenButton) {
  skills->ParseActiveSkillInfoDoc(InfoDocs::ParseInfoDoc(
      "ActiveSkillInfo",
      "ActiveSkillID,SkillType,BonusTypeA,Duration,Cooldown,UnlockLevel,RequiredTalentID,A0,C0,M0\n"
      "TapBoost,ActiveSkill,TapBoostSkillAmount,30,60,1,None,2,1,20\n"
      "ShadowClone,ActiveSkill,ShadowCloneSkillAmount,30,60,1,CloneDmg,2,1,20\n"));
  LoadAll(SaveDict<ISavableGlobal>());
  // The clone's required talent is open while the clone is learned and is taken away afterwards.
  // That leaves a learned skill whose talent is locked, the state in which its button must be
  // hidden.
  std::set<std::string, std::less<>> unlocked = {"CloneDmg"};
  GameFacts::Get().isTalentUnlocked = [&](std::string_view talent) {
    return unlocked.find(talent) != unlocked.end();
  };
  platform::Event<const std::string&> talentChanged;
  // Hands the buttons an event owned by the test, so each step below can announce a talent change
  // by name.
  SkillHooks::Get().connectSkillTreeSkillChanged = [&](std::function<void(const std::string&)> f) {
    return talentChanged.Connect(std::move(f));
  };
  // The buttons hear the skill tree from when they are made.
  platform::GameObject::DestroyImmediate(controller->gameObject());
  controller =
      platform::GameObject::Create("Buttons")->AddComponent<ActiveSkillButtonsController>();
  Learn(ActiveSkillID::TapBoost);
  Learn(ActiveSkillID::ShadowClone);
  unlocked.clear();
  ActiveSkillButton* tap = ButtonOf(ActiveSkillID::TapBoost);
  ActiveSkillButton* clone = ButtonOf(ActiveSkillID::ShadowClone);
  ASSERT_NE(tap, nullptr);
  ASSERT_NE(clone, nullptr);
  EXPECT_FALSE(tap->ring.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(clone->gameObject()->activeSelf());

  struct Step {
    const char* name;
    std::set<std::string, std::less<>> unlocked;
    const char* changed;
    bool tapRing;
    bool cloneShown;
  } steps[] = {
      {"its talent unlocks", {"FireTapSkillBoost"}, "FireTapSkillBoost", true, false},
      // Another talent's change leaves the ring as it is, even though the answer changed.
      {"another talent", {}, "CritSkillBoostDmg", true, false},
      {"its talent resets", {}, "FireTapSkillBoost", false, false},
      {"the clone's required talent", {"CloneDmg"}, "CloneDmg", false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // The new answers are put in place before the event is raised, because the handler asks for
    // the talent's state while the event is running. The steps build on each other: each starts
    // from the rings and buttons the last one left.
    unlocked = s.unlocked;
    talentChanged.Invoke(s.changed);
    EXPECT_EQ(tap->ring.Get()->gameObject()->activeSelf(), s.tapRing);
    EXPECT_EQ(clone->gameObject()->activeSelf(), s.cloneShown);
  }
  // The clone's boost talent is the one it needed: its ring came with it.
  EXPECT_TRUE(clone->ring.Get()->gameObject()->activeSelf());
  EXPECT_EQ(clone->buttonStatus, SkillStatus::Ready);
}

TEST_F(ActiveSkillButtonTest, StackEffectsShowOnePerStackCastWhileTheSkillRuns) {
  Post(BonusType::TapBoostSkillStacks, 3, "Stacks");
  Learn(ActiveSkillID::TapBoost);
  StartTicking();
  ActiveSkillButton* b = ButtonOf(ActiveSkillID::TapBoost);
  ASSERT_NE(b, nullptr);
  // There are four effects but the bonus gives three stacks, so the last one has to stay off in
  // every step.
  ASSERT_EQ(b->stackPSs.size(), 4u);
  player->mana().SetCurrentMana(1000);
  auto group = [&] { return b->stackPSGroup.Get()->gameObject()->activeSelf(); };
  struct Step {
    const char* name;
    bool groupShown;
    std::vector<bool> effects;
  } steps[] = {
      {"the first cast", false, {false, false, false, false}},
      {"one stack", true, {true, false, false, false}},
      {"two stacks", true, {true, true, false, false}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    b->ActiveSkillButtonPressed();
    EXPECT_EQ(group(), s.groupShown);
    EXPECT_EQ(ShownFlags(b->stackPSs), s.effects);
  }
  // Waits out the longest form of the duration plus a second, since stacked casts may have
  // extended it, and then expects the cooldown to have cleared every effect.
  Run(skills->GetSkillInfo(ActiveSkillID::TapBoost).GetDuration(true, true) + 1);
  ASSERT_EQ(b->buttonStatus, SkillStatus::OnCooldown);
  EXPECT_EQ(ShownFlags(b->stackPSs), (std::vector<bool>{false, false, false, false}));
}

TEST_F(ActiveSkillButtonTest, TheHeavenlyStrikeShowsWhetherItsNextCastCanBeBuffered) {
  LoadTapBoostAndStrike();
  Post(BonusType::BurstDamageSkillStacks, 3, "BurstStacks");
  Learn(ActiveSkillID::TapBoost);
  Learn(ActiveSkillID::BurstDamage);
  StartTicking();
  ActiveSkillButton* burst = ButtonOf(ActiveSkillID::BurstDamage);
  ASSERT_NE(burst, nullptr);
  // Reads both effects afresh on each call: first whether a cast could be buffered now, then
  // whether one is already buffered.
  auto state = [&] {
    return std::pair<bool, bool>(burst->preBufferPS.Get()->activeSelf(),
                                 burst->lockedBufferPS.Get()->activeSelf());
  };
  EXPECT_EQ(state(), std::make_pair(false, false));  // ready: nothing to buffer yet
  player->mana().SetCurrentMana(1000);
  burst->ActiveSkillButtonPressed();
  ASSERT_EQ(skills->GetSkillStatus(ActiveSkillID::BurstDamage), SkillStatus::Active);
  EXPECT_EQ(state(), std::make_pair(true, false));
  // The next stack costs 60: the mana falling below it and rising again.
  player->mana().SetCurrentMana(10);
  EXPECT_EQ(state(), std::make_pair(false, false));
  player->mana().SetCurrentMana(1000);
  EXPECT_EQ(state(), std::make_pair(true, false));
  // The strike is still active, so this tap is held as a buffered cast. The first effect gives way
  // to the second; the two are not shown together.
  burst->ActiveSkillButtonPressed();
  ASSERT_TRUE(skills->GetSkillInfo(ActiveSkillID::BurstDamage).bufferSkill);
  EXPECT_EQ(state(), std::make_pair(false, true));
  // The strike lasts 1 second in the loaded table, so 5 seconds let both it and the buffered cast
  // run out.
  Run(5);
  EXPECT_EQ(state(), std::make_pair(false, false));

  // Any other skill keeps the buffer effect hidden.
  ActiveSkillButton* tap = ButtonOf(ActiveSkillID::TapBoost);
  ASSERT_NE(tap, nullptr);
  // The effect is switched on by hand, so finding it off afterwards proves that UpdateButton hides
  // it for this skill and that it was not just left at its default.
  tap->preBufferPS.Get()->SetActive(true);
  tap->UpdateButton(false);
  EXPECT_FALSE(tap->preBufferPS.Get()->activeSelf());
}

}  // namespace
