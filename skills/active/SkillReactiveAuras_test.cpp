// The auras that step aside for the heavenly strike and the prestige, on the real skill model.
#include "skills/active/SkillReactiveAuras.h"

#include <gtest/gtest.h>

#include "foundation/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "skills/SkillsTestFixture.h"

namespace {

using platform::GameObject;
using skills_test::SkillsFixture;

// Each builder makes one aura with just the parts its script switches; On, Shows and Size read
// those parts back, so both tests judge what is seen as well as the script's own flag.
class SkillReactiveAurasTest : public SkillsFixture {
 protected:
  void SetUp() override {
    SkillsFixture::SetUp();
    // Both tests cast this skill through the real model, so it is learned once here.
    Learn(ActiveSkillID::BurstDamage);
    StartTicking();
    Run(0.4);
  }
  // Built inactive so that their parts are given before they start.
  AuraFireKnight* FireKnight() {
    GameObject* aura = GameObject::Create("AuraFireKnight");
    aura->SetActive(false);
    auto* knight = aura->AddComponent<AuraFireKnight>();
    for (int i = 0; i < 2; ++i) {
      auto* wing = GameObject::Create("Wing", aura)->AddComponent<platform::ParticleSystem>();
      wing->Play();
      knight->particleWings.emplace_back(wing);
    }
    aura->SetActive(true);
    return knight;
  }
  AuraTwilightScript* Twilight() {
    GameObject* aura = GameObject::Create("AuraTwilight");
    aura->SetActive(false);
    auto* twilight = aura->AddComponent<AuraTwilightScript>();
    twilight->fadeIn = GameObject::Create("FadeIn", aura);
    twilight->onGoing = GameObject::Create("OnGoing", aura);
    twilight->fadeOut = GameObject::Create("FadeOut", aura);
    aura->SetActive(true);
    return twilight;
  }
  AuraFader* Fader() {
    GameObject* aura = GameObject::Create("AuraFaded");
    aura->SetActive(false);
    auto* fader = aura->AddComponent<AuraFader>();
    GameObject::Create("Glow", aura)->AddComponent<platform::Sprite>();
    aura->SetActive(true);
    return fader;
  }
  // With speed 1 a wing must be playing, with any other speed it must have stopped, and the
  // simulation speed must match exactly. For 4, a wing that still plays at 4 fails, and so does a
  // stopped wing left at 1.
  static bool On(const AuraFireKnight* knight, float speed) {
    for (const auto& wing : knight->particleWings) {
      if (wing.Get()->isPlaying() == (speed != 1) || wing.Get()->simulationSpeed != speed) {
        return false;
      }
    }
    return true;
  }
  // The aura's own object must be active for either answer, so an aura hidden as a whole fails
  // both Shows(true) and Shows(false).
  static bool Shows(const AuraTwilightScript* twilight, bool wings) {
    return twilight->gameObject()->activeSelf() && twilight->fadeIn.Get()->activeSelf() == wings &&
           twilight->onGoing.Get()->activeSelf() == wings &&
           twilight->fadeOut.Get()->activeSelf() == !wings;
  }
  // Folded away: shrunk to nothing; out: at its own size.
  static float Size(const AuraFader* fader) { return fader->transform()->localScale().x; }
  bool BurstActive() const {
    return skills->GetSkillStatus(ActiveSkillID::BurstDamage) == SkillStatus::Active;
  }
};

TEST_F(SkillReactiveAurasTest, TheHeavenlyStrikeAndThePrestigeSwitchEveryAuraAndOthersDoNot) {
  AuraFireKnight* knight = FireKnight();
  AuraTwilightScript* twilight = Twilight();
  AuraFader* fader = Fader();
  engine_.Step();
  EXPECT_TRUE(On(knight, 1));
  EXPECT_TRUE(Shows(twilight, true));
  EXPECT_FALSE(fader->prestigeAnimation());

  struct Step {
    const char* what;
    std::function<void()> run;
    bool wings;
  };
  // The order matters, as each step starts from the state the last one left: out, folded, out,
  // folded, out. The first step only raises the status event for another skill and must change
  // nothing.
  const Step steps[] = {
      {"another skill's status",
       [&] {
         skills->skillStatusChangedDelegate.Invoke(ActiveSkillID::TapBoost, SkillStatus::Active,
                                                   false);
       },
       true},
      {"the heavenly strike cast",
       [&] {
         // A failed ASSERT leaves only this lambda, not the test, so the checks in the loop below
         // still run for the step.
         ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::BurstDamage, false, false, -1));
         ASSERT_TRUE(BurstActive());
       },
       false},
      {"the heavenly strike over",
       [&] {
         // The limit of 100 runs of 0.2, 20 in all, makes a strike that never ends fail the
         // assertion below instead of hanging the test.
         for (int i = 0; i < 100 && BurstActive(); ++i) Run(0.2);
         ASSERT_FALSE(BurstActive());
       },
       true},
      {"before a prestige", [] { GameEvents::PrePrestige().Invoke(); }, false},
      {"the prestige", [] { GameEvents::Prestige().Invoke(); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Read before the step runs, so that a real switch can be told from a step that changes
    // nothing.
    const bool wasFolded = fader->prestigeAnimation();
    step.run();
    // Wings off: they stop and what is out fades four times as fast.
    EXPECT_TRUE(On(knight, step.wings ? 1.0f : 4.0f));
    EXPECT_TRUE(Shows(twilight, step.wings));
    EXPECT_EQ(fader->prestigeAnimation(), !step.wings);
    // A switch plays its animation rather than cutting: on the way it is neither size. (The
    // strike's end runs the clock until it comes, so its animation may be over by then.)
    const float from = wasFolded ? 0.0f : 1.0f;
    if (wasFolded != fader->prestigeAnimation() && Size(fader) == from) {
      engine_.RunFor(AuraFader::kFoldSeconds / 2, 0.02);
      EXPECT_NE(Size(fader), 0.0f);
      EXPECT_NE(Size(fader), 1.0f);
    }
    // After the half fold above, or without it, at least one full fold time has passed here, so
    // the size must have settled at its end value.
    engine_.RunFor(AuraFader::kFoldSeconds, 0.02);
    EXPECT_FLOAT_EQ(Size(fader), step.wings ? 1.0f : 0.0f);
  }
}

TEST_F(SkillReactiveAurasTest, AnAuraPutOnDuringTheStrikeStaysHiddenUntilItsStatusChanges) {
  // The cast comes before the auras exist, so they cannot hear it begin and have to find the
  // running strike for themselves.
  ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::BurstDamage, false, false, -1));
  AuraTwilightScript* twilight = Twilight();
  AuraFader* fader = Fader();
  engine_.Step();
  EXPECT_FALSE(twilight->gameObject()->activeSelf());
  EXPECT_FALSE(fader->gameObject()->activeSelf());
  // Both aura objects are inactive while this runs, so their return depends on the status change
  // reaching them even then.
  for (int i = 0; i < 100 && BurstActive(); ++i) Run(0.2);
  ASSERT_FALSE(BurstActive());
  EXPECT_TRUE(Shows(twilight, true));
  EXPECT_TRUE(fader->gameObject()->activeSelf());
  EXPECT_FALSE(fader->prestigeAnimation());
}

}  // namespace
