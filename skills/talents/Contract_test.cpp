// The two contracts: the offer, the signing window, the mana burn ladder and its multiplier,
// their coupling, the events that end them and the resumed burn after a reload.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "skills/talents/ForbiddenContract.h"
#include "skills/talents/ForbiddenContractQTE.h"
#include "skills/talents/SkillTreeSkills.h"
#include "skills/talents/TalentsTestFixture.h"

namespace {

using talents_test::TalentsFixture;

// Fixture with both talents unlocked and round numbers that can be traced by hand: the forbidden
// burn costs 10, 20, 30 and so on and reaches its multiplier of 4 at ten ticks, the royal one has
// a base of 5 and reaches 16 at four.
class ContractTest : public TalentsFixture {
 protected:
  void SetUp() override {
    TalentsFixture::SetUp();
    Unlock(TalentID::ForbiddenContract);
    Unlock(TalentID::RoyalContract);
    Set(BonusType::ForbiddenContractManaCostBase, 10);
    Set(BonusType::ForbiddenContractTimeUntilMaxDamage, 10);
    Set(BonusType::ForbiddenContractMaxDamage, 4);
    Set(BonusType::RoyalContractManaCostBase, 5);
    Set(BonusType::RoyalContractTimeUntilMaxGold, 4);
    Set(BonusType::RoyalContractMaxGold, 16);
    // Ten forbidden ticks cost 550 mana and eleven cost 660, so 1000 keeps the longest burn here
    // from ending early for lack of mana.
    player->mana().currentMana = 1000;
    Make();
  }
  void TearDown() override {
    Destroy();
    TalentsFixture::TearDown();
  }
  // Only creates the pair. The contracts start with the next engine step, which leaves a test room
  // to load a saved state in between.
  void Make() {
    platform::DeferAwakeScope defer;
    forbidden = platform::GameObject::Create("Forbidden")->AddComponent<ForbiddenContract>();
    royal = platform::GameObject::Create("Royal")->AddComponent<RoyalContract>();
  }
  // Can be called repeatedly: the pointers are cleared, so a test that rebuilds the pair midway
  // and the later TearDown do not destroy anything twice.
  void Destroy() {
    if (royal) platform::GameObject::DestroyImmediate(royal->gameObject());
    if (forbidden) platform::GameObject::DestroyImmediate(forbidden->gameObject());
    royal = nullptr;
    forbidden = nullptr;
  }
  double Posted(const char* id, BonusType type) {
    return static_cast<double>(bonuses->GetBonusFromModifierID(id, type));
  }
  double DamageMultiplier() {
    return Posted("ForbiddenContractDamage", BonusType::ForbiddenContractBonusDamage);
  }

  ForbiddenContract* forbidden = nullptr;
  RoyalContract* royal = nullptr;
};

TEST_F(ContractTest, EachTickCostsOneBaseMoreAndTheMultiplierClimbsToItsMaximum) {
  engine_.Step();
  forbidden->Activate();
  ASSERT_EQ(forbidden->CurrentState, ContractState::Active);
  Run(0.01);  // the first tick comes at once
  EXPECT_FLOAT_EQ(player->mana().currentMana, 990);
  // Ticks fall at 0, 1, 2 and 3 seconds, so 3.01 seconds hold four. The margin of 0.01 keeps each
  // check clear of a tick's own moment.
  Run(3.0);
  EXPECT_EQ(forbidden->manaBurnDamageCount(), 4);
  EXPECT_FLOAT_EQ(player->mana().currentMana, 900);  // 10 + 20 + 30 + 40
  Run(1.0);
  EXPECT_NEAR(DamageMultiplier(), 2.0, 1e-6);  // 4 ^ (5 / 10)
  Run(5.0);
  EXPECT_EQ(forbidden->manaBurnDamageCount(), 10);
  EXPECT_NEAR(DamageMultiplier(), 4.0, 1e-6);
  // The eleventh tick. Without a cap on the exponent the multiplier would be 4 ^ (11 / 10), about
  // 4.59.
  Run(1.0);
  EXPECT_NEAR(DamageMultiplier(), 4.0, 1e-6);  // and stays there
}

TEST_F(ContractTest, RunningOutOfManaEndsBothContractsWhicheverRunsOut) {
  for (bool royalRunsOut : {true, false}) {
    SCOPED_TRACE(royalRunsOut ? "royal runs out" : "forbidden runs out");
    Destroy();
    Make();
    engine_.Step();
    player->mana().currentMana = 1000;
    forbidden->Activate();
    royal->Activate();
    Run(0.01);
    ASSERT_EQ(royal->CurrentState, ContractState::Active);
    // The next tick of one of them finds too little mana, the other's still has enough.
    player->mana().currentMana = royalRunsOut ? 15 : 8;
    Set(BonusType::RoyalContractManaCostBase, royalRunsOut ? 100 : 1);
    Set(BonusType::ForbiddenContractManaCostBase, royalRunsOut ? 1 : 100);
    int ended = 0;
    platform::Connection a = forbidden->ContractEndedEvent.Connect([&] { ++ended; });
    platform::Connection b = royal->ContractEndedEvent.Connect([&] { ++ended; });
    Run(1.0);
    EXPECT_EQ(forbidden->CurrentState, ContractState::Inactive);
    EXPECT_EQ(royal->CurrentState, ContractState::Inactive);
    EXPECT_EQ(ended, 2);  // each ends once: the echo comes back to an inactive contract
    EXPECT_FALSE(bonuses->HasBonus("ForbiddenContractDamage", BonusType::ForbiddenContractBonusDamage));
  }
}

// The second pass reuses the contract that the first one ended, so it also shows that a burn can
// start again after a prestige.
TEST_F(ContractTest, APrestigeOrASkillTreeResetEndsTheBurnAndRemovesTheMultiplier) {
  for (bool prestigeIt : {true, false}) {
    SCOPED_TRACE(prestigeIt ? "prestige" : "skill tree reset");
    player->mana().currentMana = 1000;  // the player model resets the run's mana on the prestige
    engine_.Step();
    forbidden->Activate();
    Run(0.01);
    ASSERT_GT(DamageMultiplier(), 1.0);
    int broadcasts = 0;
    // Connected only after the first tick has posted its multiplier, so that a broadcast counted
    // here comes from the removal and not from the burn.
    platform::Connection c = bonuses->bonusUpdatedDelegate.Connect(
        [&](BonusType t, const ZVDouble&) { broadcasts += t == BonusType::ForbiddenContractBonusDamage; });
    (prestigeIt ? prestige : treeReset).Invoke();
    EXPECT_EQ(forbidden->CurrentState, ContractState::Inactive);
    EXPECT_FALSE(bonuses->HasBonus("ForbiddenContractDamage", BonusType::ForbiddenContractBonusDamage));
    EXPECT_GE(broadcasts, 1);
  }
}

TEST_F(ContractTest, ABurnSavedWhileActiveResumesWithTheNextTick) {
  engine_.Step();
  forbidden->Activate();
  Run(6.5);
  ASSERT_EQ(forbidden->manaBurnDamageCount(), 7);
  SaveDict<ISavableGlobal> saved = forbidden->GetSaveDict();
  Destroy();
  player->mana().currentMana = 1000;
  Make();
  // Loaded before the step, because the start decides from the loaded state whether to resume.
  forbidden->LoadFromDict(saved);
  engine_.Step();  // starts: the burn resumes
  ASSERT_EQ(forbidden->CurrentState, ContractState::Active);
  Run(0.01);
  // The eighth tick comes at once rather than after the half second that was left of the interval,
  // and costs 8 * 10 = 80 of the 1000 mana: the burn goes on from its place on the ladder.
  EXPECT_EQ(forbidden->manaBurnDamageCount(), 8);
  EXPECT_FLOAT_EQ(player->mana().currentMana, 920);
}

TEST_F(ContractTest, ASavedStateOtherThanActiveOrAnUnreadableOneIsNotResumed) {
  struct Case {
    const char* name;
    platform::Json state;
  } cases[] = {{"signable", "Signable"}, {"unknown", "Burning"}, {"a number", 3.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Destroy();
    Make();
    // The count of 4 is readable and must still be dropped: unless the burn resumes, the contract
    // starts over at count 0 with the base of 10 as its cost.
    forbidden->LoadFromDict(SaveDict<ISavableGlobal>(platform::Json{
        {"CurrentState", c.state}, {"manaBurnCost", "x"}, {"manaBurnDamageCount", 4}}));
    engine_.Step();
    EXPECT_EQ(forbidden->CurrentState, ContractState::Inactive);
    EXPECT_EQ(forbidden->manaBurnDamageCount(), 0);
    EXPECT_FLOAT_EQ(forbidden->manaBurnCost, 10);
  }
}

TEST_F(ContractTest, AnOfferNeedsTheTalentTheRightEventAnIdleContractAndTheMana) {
  engine_.Step();
  // Each refused case breaks a single condition and has 1000 mana unless mana is the point. The
  // offer needs the cost of one tick: exactly 10 is enough, 9.5 is not.
  struct Case {
    const char* name;
    QTEType type;
    bool unlocked;
    float mana;
    bool offered;
  } cases[] = {
      {"offered", QTEType::ForbiddenContract, true, 10, true},
      {"another event", QTEType::RoyalContract, true, 1000, false},
      {"talent locked", QTEType::ForbiddenContract, false, 1000, false},
      {"too little mana", QTEType::ForbiddenContract, true, 9.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forbidden->CurrentState = ContractState::Inactive;
    // Drops the unlocks made in SetUp and by earlier cases, or the locked case would still find
    // its talent.
    talents.clear();
    if (c.unlocked) Unlock(TalentID::ForbiddenContract);
    player->mana().currentMana = c.mana;
    forbidden->OnQTEReadyHandler(c.type);
    EXPECT_EQ(forbidden->CurrentState == ContractState::Signable, c.offered);
    EXPECT_EQ(forbidden->HasWheel(), c.offered);
    forbidden->OnQTEExpireHandler(QTEType::ForbiddenContract);
    Run(0.7);  // the wheel shrinks away
    EXPECT_EQ(forbidden->CurrentState, ContractState::Inactive);
    EXPECT_FALSE(forbidden->HasWheel());
  }
}

TEST_F(ContractTest, SignaturesFadeOverThreeSecondsAndATouchRestartsTheWindow) {
  engine_.Step();
  forbidden->OnQTEReadyHandler(QTEType::ForbiddenContract);
  for (int g = 0; g < 4; ++g) forbidden->TapGlyph(g);
  Run(2.9);
  // The fade starts at once and ends at a strength of 0.15, not at zero; after 2.9 seconds 1 -
  // 0.82 leaves about 0.18.
  EXPECT_NEAR(forbidden->SignatureStrength(), 1 - 0.85 * 2.9 / 3, 0.01);
  forbidden->TapGlyph(0);  // already signed: the window starts again
  EXPECT_FLOAT_EQ(forbidden->SignatureStrength(), 1);
  // Glyph 3 was last touched 5.8 seconds ago by the end of this run and is still signed, because
  // the touch on glyph 0 renewed the one window that the signatures share.
  Run(2.9);
  EXPECT_TRUE(forbidden->IsGlyphSigned(3));
  Run(0.2);
  for (int g = 0; g < 4; ++g) EXPECT_FALSE(forbidden->IsGlyphSigned(g));
  EXPECT_EQ(forbidden->CurrentState, ContractState::Signable);
}

TEST_F(ContractTest, TheForbiddenBurnStartsAfterTheFlyInAndALapseNoLongerStopsIt) {
  engine_.Step();
  forbidden->OnQTEReadyHandler(QTEType::ForbiddenContract);
  for (int g = 0; g < forbidden->GlyphCount(); ++g) forbidden->TapGlyph(g);
  EXPECT_EQ(forbidden->CurrentState, ContractState::Signed);
  forbidden->OnQTEExpireHandler(QTEType::ForbiddenContract);
  forbidden->TapGlyph(0);  // signed contracts take no touches
  // 1.6 and then 1.7 seconds lie on either side of kFlyInSeconds, 1.65.
  Run(1.6);
  EXPECT_EQ(forbidden->CurrentState, ContractState::Signed);
  Run(0.1);
  EXPECT_EQ(forbidden->CurrentState, ContractState::Active);
}

TEST_F(ContractTest, AutoSigningSignsTheFifthGlyphFourTenthsOfASecondAfterTheOffer) {
  Set(BonusType::AutoActivateForbiddenContractQTE, 1);
  engine_.Step();
  forbidden->OnQTEReadyHandler(QTEType::ForbiddenContract);
  // 0.36 and then 0.43 seconds lie on either side of the fifth signature at 0.4. No touch is made,
  // so the last signature completes the contract by itself.
  Run(0.36);
  EXPECT_TRUE(forbidden->IsGlyphSigned(3));
  EXPECT_FALSE(forbidden->IsGlyphSigned(4));
  Run(0.07);
  EXPECT_EQ(forbidden->CurrentState, ContractState::Signed);
}

TEST_F(ContractTest, TheRoyalContractBurnsAtOnceAndItsSignaturesLastFourSeconds) {
  engine_.Step();
  EXPECT_FLOAT_EQ(royal->StartRotation(), 45);  // four glyphs
  royal->OnQTEReadyHandler(QTEType::RoyalContract);
  royal->TapGlyph(0);
  Run(3.9);
  // Full strength holds for the first second and then falls to zero over three: at 3.9 seconds 1 -
  // 2.9 / 3 is about 0.03.
  EXPECT_NEAR(royal->SignatureStrength(), 1 - 2.9 / 3, 0.01);
  EXPECT_TRUE(royal->IsGlyphSigned(0));
  Run(0.15);
  EXPECT_FALSE(royal->IsGlyphSigned(0));
  // No time passes in this loop. The royal contract has no fly-in to wait for, so the fourth touch
  // itself starts the burn.
  for (int g = 0; g < royal->GlyphCount(); ++g) royal->TapGlyph(g);
  EXPECT_EQ(royal->CurrentState, ContractState::Active);  // within the same touch
  Run(0.01);
  EXPECT_NEAR(Posted("RoyalContractGold", BonusType::RoyalContractBonusGold), 2.0, 1e-6);  // 16^(1/4)
}

// The wheel as an offer shows it, with the battle's touch path in front of it.
class ContractWheelTest : public ContractTest {
 protected:
  // The base fixture has already made a pair without a touch field. That pair is replaced so that
  // the field stands before the contracts start.
  void SetUp() override {
    ContractTest::SetUp();
    Destroy();
    touch = std::make_unique<talents_test::TouchField>(engine_);
    Make();
    engine_.Step();
  }
  void TearDown() override {
    // The contracts go before the touch field, and the base TearDown then finds nothing left to
    // destroy.
    Destroy();
    touch.reset();
    ContractTest::TearDown();
  }
  // Makes the offer and returns the wheel's component, or null when no wheel appeared, which the
  // tests assert on first. The glyphs are read only after the one step made here.
  ForbiddenContractQTE* Offer() {
    forbidden->OnQTEReadyHandler(QTEType::ForbiddenContract);
    platform::GameObject* wheel = forbidden->Wheel();
    if (wheel == nullptr) return nullptr;
    engine_.Step(1, 0.01);  // the wheel starts
    return wheel->GetComponent<ForbiddenContractQTE>();
  }
  // Read this right before each touch: the wheel turns, so an earlier position goes stale.
  platform::Vector3 GlyphAt(ForbiddenContractQTE* qte, int i) {
    return qte->glyphs[static_cast<size_t>(i)]->transform()->position();
  }

  std::unique_ptr<talents_test::TouchField> touch;
};

TEST_F(ContractWheelTest, FingersOnEveryGlyphSignTheContractWhichFliesInAndBurns) {
  ForbiddenContractQTE* qte = Offer();
  ASSERT_NE(qte, nullptr);
  ASSERT_EQ(qte->glyphs.size(), 5u);
  EXPECT_EQ(qte->connectingLinesList.size(), 10u) << "the outline and the star";
  touch->Tap(qte->transform()->position());
  EXPECT_EQ(forbidden->GlyphCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(forbidden->IsGlyphSigned(i)) << "the wheel's centre";
  // In any order.
  for (int i : {3, 0, 4, 1, 2}) {
    SCOPED_TRACE(i);
    touch->Tap(GlyphAt(qte, i));
    EXPECT_TRUE(forbidden->IsGlyphSigned(i));
    EXPECT_TRUE(qte->glyphs[static_cast<size_t>(i)]->IsGlyphSigned);
  }
  EXPECT_EQ(forbidden->CurrentState, ContractState::Signed);
  Run(1.6);
  EXPECT_EQ(forbidden->CurrentState, ContractState::Signed) << "still flying in";
  Run(0.1);
  EXPECT_EQ(forbidden->CurrentState, ContractState::Active);
  EXPECT_FLOAT_EQ(player->mana().currentMana, 990);
}

TEST_F(ContractWheelTest, AGlyphTakesTouchesOnlyWhileTheContractCanBeSigned) {
  ForbiddenContractQTE* qte = Offer();
  ASSERT_NE(qte, nullptr);
  // The tap below lands while the wheel is still shrinking, so the glyph is there to be hit but no
  // longer takes the touch.
  forbidden->OnQTEExpireHandler(QTEType::ForbiddenContract);
  ASSERT_EQ(forbidden->CurrentState, ContractState::Expiring);
  touch->Tap(GlyphAt(qte, 0));
  EXPECT_FALSE(forbidden->IsGlyphSigned(0));
  Run(0.7);  // shrunk away
  EXPECT_EQ(forbidden->CurrentState, ContractState::Inactive);
  engine_.Step();
  EXPECT_EQ(forbidden->Wheel(), nullptr);
}

TEST_F(ContractWheelTest, ASwipeSignsTheGlyphsWithinItsRadius) {
  ForbiddenContractQTE* qte = Offer();
  ASSERT_NE(qte, nullptr);
  // The radius lies between 1.4 and 1.5, or 1.96 and 2.25 squared. Each case has its own glyph, so
  // that a signature from the first cannot be taken for the second's result.
  struct Case {
    int glyph;
    float distance;
    bool signs;
  } cases[] = {{0, 1.4f, true}, {1, 1.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // Straight out from the wheel's centre, where no other glyph is near.
    const platform::Vector3 centre = qte->transform()->position();
    const platform::Vector3 at = GlyphAt(qte, c.glyph);
    const float dx = at.x - centre.x, dy = at.y - centre.y;
    // Dividing by the length turns the way from the centre to the glyph into a unit direction,
    // which the swipe point follows outwards by the case's distance.
    const float length = std::sqrt(dx * dx + dy * dy);
    touch->controller->SwipeAttackedDelegate.Invoke(
        {at.x + dx / length * c.distance, at.y + dy / length * c.distance, 0});
    EXPECT_EQ(forbidden->IsGlyphSigned(c.glyph), c.signs);
  }
}

// The registry keeps both contracts' states under their talents' names and answers for the
// battle; talents missing from the scene are left out of the save.
class SkillTreeSkillsTest : public ContractTest {
 protected:
  // Needs the contracts to exist first, as a test expects two entries in it right away. The
  // fixture does not keep the registry, so each test destroys its own.
  SkillTreeSkills* MakeRegistry() {
    platform::DeferAwakeScope defer;
    return platform::GameObject::Create("Registry")->AddComponent<SkillTreeSkills>();
  }
};

TEST_F(SkillTreeSkillsTest, SavesEachContractUnderItsTalentAndResumesItFromThere) {
  SkillTreeSkills* registry = MakeRegistry();
  ASSERT_EQ(registry->skills.size(), 2u) << "only the two contracts exist here";
  engine_.Step();
  forbidden->Activate();
  Run(2.5);
  SaveDict<ISavableGlobal> saved;
  registry->SaveToSaveDict(saved);
  EXPECT_TRUE(saved.ContainsKey("ForbiddenContract"));
  EXPECT_TRUE(saved.ContainsKey("RoyalContract"));
  EXPECT_FALSE(saved.ContainsKey("Cloaking"));

  // The registry goes before the contracts it lists, and the new one is built after the new pair
  // so that it lists those.
  platform::GameObject::DestroyImmediate(registry->gameObject());
  Destroy();
  Make();
  registry = MakeRegistry();
  registry->LoadFromSaveDict(saved);
  engine_.Step();
  EXPECT_EQ(forbidden->CurrentState, ContractState::Active);
  EXPECT_EQ(royal->CurrentState, ContractState::Inactive);
  platform::GameObject::DestroyImmediate(registry->gameObject());
}

TEST_F(SkillTreeSkillsTest, AMissingOrUnreadableEntryLoadsTheContractFromNothing) {
  SkillTreeSkills* registry = MakeRegistry();
  for (const char* text : {R"({})", R"({"ForbiddenContract": [1, 2]})",
                           R"({"ForbiddenContract": "Active"})"}) {
    SCOPED_TRACE(text);
    // No engine step is made in this test, so no start overwrites the 99; a changed value could
    // only come from the load.
    forbidden->manaBurnCost = 99;
    SaveDict<ISavableGlobal> save(platform::Json::parse(text));
    registry->LoadFromSaveDict(save);
    EXPECT_EQ(forbidden->CurrentState, ContractState::Inactive);
    EXPECT_FLOAT_EQ(forbidden->manaBurnCost, 99) << "an empty dictionary keeps what it holds";
  }
  platform::GameObject::DestroyImmediate(registry->gameObject());
}

TEST_F(SkillTreeSkillsTest, OnlyARunningContractCountsAsActive) {
  SkillTreeSkills* registry = MakeRegistry();
  // The state is set by hand, without a burn behind it. Signed is the wait before the burn and
  // does not count yet.
  forbidden->CurrentState = ContractState::Signed;
  EXPECT_FALSE(registry->IsForbiddenContractActive());
  EXPECT_FALSE(registry->IsAnyContractActive());
  forbidden->CurrentState = ContractState::Active;
  EXPECT_TRUE(registry->IsForbiddenContractActive());
  EXPECT_TRUE(registry->IsAnyContractActive());
  EXPECT_FALSE(registry->IsRoyalContractActive());
  platform::GameObject::DestroyImmediate(registry->gameObject());
}

}  // namespace
