// The pet model on the built-in documents: the level and damage formulas at their breaks, the
// passive share, the choice of active pets, the egg timers on a set clock, egg replies applied
// with the reply, and the guards on server values that would divide by zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pets/PetTestFixture.h"
#include "server/ServerResponse.h"

namespace {

using pet_test::PetFixture;
using Json = platform::Json;

class PetModelTest : public PetFixture {};

// A new game gives Pet1 one level, so the totals that later tests compare start from 1 and not
// from 0. Pet1 fills the damage slot, which leaves the support slot at None.
TEST_F(PetModelTest, TheCatalogueHoldsEveryPetAndANewGameStartsWithPet1) {
  EXPECT_EQ(model->AllPetInfos().size(), 45u);
  EXPECT_EQ(model->AllPetInfos().front().ID, PetID::Pet1);
  EXPECT_EQ(model->AllPetInfos().back().ID, PetID::SeasonalPet15);
  EXPECT_EQ(model->ActiveVisiblePet, PetID::Pet1);
  EXPECT_EQ(model->ActiveDamagePet, PetID::Pet1);
  EXPECT_EQ(model->ActiveSupportPet, PetID::None);
  EXPECT_EQ(model->totalPetLevels, 1);
  EXPECT_EQ(Pet(PetID::Pet1).Level(), 1);
}

// Experience turns into levels at 100 a level here: 4150 gives level 41 with 50 left over. A level
// above 0 is what makes a pet unlocked, so 99 experience still counts as locked.
TEST_F(PetModelTest, LevelAndDamageFollowTheirBreaks) {
  PetInfo pet;
  pet.damageBase = 1;
  pet.damageInc1 = 0.1;
  pet.damageInc2 = 0.2;
  pet.damageInc3 = 0.5;
  struct Case {
    int xp;
    int level;
    int levelXp;
  };
  for (const Case& c : {Case{99, 0, 99}, Case{100, 1, 0}, Case{4150, 41, 50}}) {
    SCOPED_TRACE(c.xp);
    pet.SetXp(c.xp, false);
    EXPECT_EQ(pet.Level(), c.level);
    EXPECT_EQ(pet.LevelXp(), c.levelXp);
    EXPECT_EQ(pet.IsUnlocked(), c.level > 0);
  }
  // The damage figures add up by hand: 1 + 40 × 0.1 = 5 at level 40, then 40 steps of 0.2 give 13
  // at level 80, and one step of 0.5 gives 13.5 at level 81.
  struct Damage {
    int level;
    double damage;
  };
  // 40 still uses the first step, 41 adds one second step, 81 one third step.
  for (const Damage& d :
       {Damage{0, 1}, Damage{40, 5}, Damage{41, 5.2}, Damage{80, 13}, Damage{81, 13.5}}) {
    SCOPED_TRACE(d.level);
    EXPECT_NEAR(static_cast<double>(pet.GetActiveDamage(ZVDouble(d.level))), d.damage, 1e-9);
  }
}

// The share is counted in steps of five levels worth 0.05 each. Level 99 falls back to the step at
// 95 and gives 0.95, while 250 would give 2.5 and is held at 1.
TEST_F(PetModelTest, ThePassiveShareRisesInWholeStepsAndCapsAtOne) {
  struct Case {
    int level;
    float share;
  };
  for (const Case& c : {Case{4, 0}, Case{5, 0.05f}, Case{99, 0.95f}, Case{100, 1}, Case{250, 1}}) {
    SCOPED_TRACE(c.level);
    EXPECT_NEAR(PetInfo::GetPassivePercentage(c.level), c.share, 1e-6);
  }
  struct Milestone {
    int level;
    int next;
  };
  // A pet that stands exactly on a step looks to the following one: level 10 names 15, not 10.
  for (const Milestone& m : {Milestone{3, 5}, Milestone{10, 15}}) {
    PetInfo pet;
    pet.SetXp(m.level * 100, false);
    int next = 0;
    float share = 0;
    pet.GetNextLevelPassiveBonusMilestone(next, share);
    EXPECT_EQ(next, m.next) << m.level;
  }
}

// The bonus is improvementBonus raised to the number of improvement levels reached. For a Legacy
// pet these count from level 100, one for every 20: 119 has none, 120 has one, and 500 would have
// 20 but stops at maxImprovementLevels, so the bonus is 2^3 = 8.
TEST_F(PetModelTest, ImprovementsStartAtTheirLevelAndStopAtTheMaximum) {
  PetInfo pet;
  pet.improvementBonus = 2;
  pet.maxImprovementLevels = 3;
  struct Case {
    PetType type;
    int level;
    double exponent;
  };
  const Case cases[] = {{PetType::Legacy, 100, 0}, {PetType::Legacy, 120, 1},
                        {PetType::Legacy, 119, 0}, {PetType::Legacy, 500, 3},
                        {PetType::Endgame, 12, 1}, {PetType::Endgame, 6, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    pet.type = c.type;
    ZVDouble level, bonus;
    pet.GetImprovementBonus(ZVDouble(c.level), level, bonus);
    EXPECT_NEAR(static_cast<double>(bonus), std::pow(2.0, c.exponent), 1e-9);
  }
  // A step of 0 or less counts as 1.
  ServerVarsModel::petImprovementLevelDelta = 0;
  // The loop above left the type at Endgame, so it is set back. With a step of 1, level 102 lies
  // two steps past 100, which is still under the maximum of 3.
  pet.type = PetType::Legacy;
  ZVDouble level, bonus;
  pet.GetImprovementBonus(ZVDouble(102), level, bonus);
  EXPECT_EQ(static_cast<double>(level), 2);
}

// With a requirement of 1 experience per level, 7 experience is level 7 with nothing left over.
// With a gap of 1 the passive share rises by 0.01 each level, so level 3 gives 0.03.
TEST_F(PetModelTest, ServerValuesOfZeroCountAsOneInsteadOfDividingByZero) {
  ServerVarsModel::petXpRequiredToLevel = 0;
  ServerVarsModel::petPassiveLevelGap = 0;
  PetInfo pet;
  pet.SetXp(7, false);
  EXPECT_EQ(pet.Level(), 7);
  EXPECT_EQ(pet.LevelXp(), 0);
  EXPECT_NEAR(PetInfo::GetPassivePercentage(3), 0.03f, 1e-6);
  ServerVarsModel::hoursToCollectEgg = 0;
  EXPECT_GT(model->HoursToCollectEgg(), 0);
}

// A multiplied bonus has 1 as its identity, so the share is taken of the distance from 1 and not
// of the bonus itself. At level 50 the share is 0.5: an active bonus of 3 would be posted as (3 -
// 1) × 0.5 + 1 = 2.
TEST_F(PetModelTest, APassivePetMovesItsBonusOnlyItsShareFromTheIdentity) {
  // Pet2 (support, a multiplied helper bonus) is not active while Pet1 is the only active pet.
  PetInfo& pet = Pet(PetID::Pet2);
  pet.SetXp(50 * 100, true);
  const double active = static_cast<double>(pet.GetActiveBonus(ZVDouble(50)));
  const double passive = static_cast<double>(pet.statsBonus);
  EXPECT_NEAR(passive, (active - 1) * 0.5 + 1, 1e-9);
  // The same figure must have reached the bonus model under the pet's own modifier, otherwise the
  // pet's page and the game would disagree.
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonusFromModifierID("PetBonusPet2", pet.bonusType)),
              passive, 1e-9);
}

TEST_F(PetModelTest, ChoosingPetsFillsTheirSlots) {
  model->AddPetLevels(PetID::Pet2, 3);
  int changes = 0;
  platform::Connection c =
      model->CurrentPetChangedDelegate.Connect([&](PetID, PetID) { ++changes; });
  // Below the two-pet threshold a support pet is the only active one.
  model->SetCurrentPet(PetID::Pet2);
  EXPECT_EQ(model->ActiveSupportPet, PetID::Pet2);
  EXPECT_EQ(model->ActiveDamagePet, PetID::None);
  EXPECT_EQ(model->ActiveVisiblePet, PetID::Pet2);
  // Pet2 is the visible pet by now, Pet9 has no levels, and Darkness is no catalogue pet. None of
  // them may raise the event again, so the count stays at the one real change.
  for (PetID unchanged : {PetID::Pet2, PetID::Pet9, PetID::Darkness}) {
    SCOPED_TRACE(EnumName(unchanged));
    model->SetCurrentPet(unchanged);
  }
  EXPECT_EQ(changes, 1) << "the visible pet, a locked pet and an unknown id change nothing";
  // Pet1's one level and Pet2's three make exactly 4, so reaching the threshold is enough to open
  // the second slot.
  ServerVarsModel::twoPetsTotalPetsRequired = 4;
  model->SetCurrentPet(PetID::Pet1);
  EXPECT_EQ(model->ActiveSupportPet, PetID::Pet2) << "two pets: the support pet stays";
  EXPECT_EQ(model->ActiveSecondaryPet(), PetID::Pet2);
}

// A gain that crosses several levels is told once with the number gained: 50 + 200 = 250
// experience takes Pet3 from 0 to 2 in one event. Both lists are compared before SeasonalPet1
// gains its level, which would add to them.
TEST_F(PetModelTest, ExperienceRaisesLevelsWithOneEventPerGain) {
  std::vector<std::pair<PetID, int>> levels;
  std::vector<PetID> received;
  platform::Connection a = model->PetLevelChangedDelegate.Connect(
      [&](PetID id, int gained) { levels.emplace_back(id, gained); });
  platform::Connection b =
      model->ReceivedNewPetDelegate.Connect([&](PetID id) { received.push_back(id); });
  model->AddPetXp(PetID::Pet3, 50);
  EXPECT_TRUE(levels.empty());
  model->AddPetXp(PetID::Pet3, 200);
  EXPECT_EQ(levels, (std::vector<std::pair<PetID, int>>{{PetID::Pet3, 2}}));
  EXPECT_EQ(received, std::vector<PetID>{PetID::Pet3});
  EXPECT_TRUE(Pet(PetID::Pet3).isNew);
  model->AddPetXp(PetID::SeasonalPet1, 100);
  // Pet1 brings 1 level and Pet3 brings 2. The season pet's level shows up just in the total with
  // the endgame pets.
  EXPECT_EQ(model->totalPetLevels, 3) << "season pets count apart";
  EXPECT_EQ(model->totalPetLevelsWithEndGame, 4);
  // Gains of zero or less are ignored, so the experience stays at 250 and cannot be taken away
  // through this call.
  for (int none : {0, -5}) model->AddPetXp(PetID::Pet3, none);
  model->AddPetLevels(PetID::Pet3, 0);
  EXPECT_EQ(Pet(PetID::Pet3).TotalXp, 250);
}

// With Pet1 ignored, Pet5 is the one unlocked pet left, so every draw has to return it. That makes
// a random choice testable without fixing the seed.
TEST_F(PetModelTest, ARandomPetIsAnUnlockedCataloguePetAndTheCallersListStaysAsItWas) {
  model->AddPetLevels(PetID::Pet5, 1);
  const std::vector<PetID> ignored = {PetID::Pet1};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(model->GetRandomPetID(ignored, true), PetID::Pet5);
  EXPECT_EQ(ignored, std::vector<PetID>{PetID::Pet1});
  EXPECT_EQ(model->GetRandomPetID({PetID::Pet1, PetID::Pet5}, true), PetID::None);
  // Without the unlocked filter, each draw must still be an id that the catalogue knows, as the
  // ids need not be a gapless range.
  for (int i = 0; i < 50; ++i) {
    const PetID any = model->GetRandomPetID({}, false);
    EXPECT_NE(model->FindPetInfo(any), nullptr) << static_cast<int>(any);
  }
}

// The cases share one model and run forward in time, so each builds on the eggs of the case
// before. At 9 hours the second egg has moved the period start to 8. At 30 hours the eggs are
// full, so neither the count nor the start moves.
TEST_F(PetModelTest, EggsRipenOnTheClockUpToTheCap) {
  model->StartGivingPets();
  const DateTime start = Now();
  struct Case {
    double hoursLater;
    int eggs;
    double periodStartHours;  // after the start
  };
  // 4-hour periods, 2 eggs at most; exactly one period is not yet an egg.
  const Case cases[] = {{4, 0, 0}, {4.001, 1, 4}, {9, 2, 8}, {30, 2, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hoursLater);
    SetNow(start.AddHours(c.hoursLater));
    model->CheckTimer();
    EXPECT_EQ(model->NumberOfEggs(), c.eggs);
    EXPECT_NEAR((model->lastEggCollectionTime - start).TotalHours(), c.periodStartHours, 1e-6);
  }
}

TEST_F(PetModelTest, TheSyncRecountsEggsAndAdEggsAndNeverGoesBelowZero) {
  model->StartGivingPets();
  struct Case {
    double hoursAgo;
    int adTaken;
    int eggs;
    int adEggs;
  };
  // At least i periods for egg i: exactly 4 hours gives one; more ad eggs taken than allowed
  // leave none, never a negative count.
  const Case cases[] = {{4, 1, 1, 1}, {3.9, 0, 0, 2}, {12, 5, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hoursAgo);
    // The experience sum equals the local total on purpose: another sum would mean that the
    // server's pet list has to replace the local pets, which is not what this test is about.
    const Json sync = {{"pet_last_collect", Now().AddHours(-c.hoursAgo)},
                       {"ad_eggs_collection", c.adTaken},
                       {"pet_xp_sync_sum", model->totalPetXpWithEndGame}};
    // Twelve hours hold three whole periods, yet the cap leaves 2 eggs. An exact 4 hours counts
    // here, whereas CheckTimer asks for more than the whole period.
    model->SyncToServer(sync);
    EXPECT_EQ(model->NumberOfEggs(), c.eggs);
    EXPECT_EQ(model->NumberOfAdEggs(), c.adEggs);
    EXPECT_TRUE(model->isInABGroup);
  }
  model->SyncToServer(Json::object());
  EXPECT_FALSE(model->isInABGroup);
}

// The refill goes by the UTC date and not by hours passed: half an hour after 23:59 is 00:29 of
// the next day. Afterwards the collection time returns to MaxValue, its value while no refill is
// pending.
TEST_F(PetModelTest, AnAdEggTakenLateRefillsAfterTheNextUtcMidnight) {
  model->StartGivingPets();
  SetNow(DateTime(2026, 5, 1, 23, 59, 0, DateTimeKind::Utc));
  model->lastAdEggCollectionTime = Now();
  model->SetNumberOfAdEggs(0);
  AdvanceHours(0.5);
  model->CheckTimer();
  EXPECT_EQ(model->NumberOfAdEggs(), ServerVarsModel::RewardedVideoAdEggsPerDay);
  EXPECT_EQ(model->lastAdEggCollectionTime, DateTime::MaxValue);
}

TEST_F(PetModelTest, EggLevelsAreAppliedWithTheReplyAndKeptInTheSave) {
  model->StartGivingPets();
  model->SetNumberOfEggs(1);
  // Pet99 is unknown and Pet5 brings zero levels. Both stand in the list to show that such entries
  // do not keep Pet4 from getting its levels.
  const Json reply = {{"did_collect", true},
                      {"last_collected", Now()},
                      {"reward", Json::array({{{"id", "Pet4"}, {"level", 3}},
                                              {{"id", "Pet99"}, {"level", 3}},
                                              {{"id", "Pet5"}, {"level", 0}}})}};
  model->CollectRegularPetsCallback(ServerResponse(reply));
  EXPECT_EQ(Pet(PetID::Pet4).Level(), 3) << "before any animation has played";
  EXPECT_EQ(model->NumberOfEggs(), 0);
  EXPECT_EQ(revealed, 1);
  SaveDict<ISavableGlobal> save;
  model->SaveToSaveDict(save);
  SaveDict<ISavableGlobal> reload(save.AsJson());
  model->LoadFromSaveDict(reload);
  EXPECT_EQ(Pet(PetID::Pet4).Level(), 3);
  EXPECT_TRUE(model->eggTimerStarted);
}

TEST_F(PetModelTest, AFailedOrEmptyEggReplyKeepsTheEggs) {
  model->StartGivingPets();
  struct Case {
    const char* why;
    Json reply;
  };
  const Case cases[] = {{"not collected", {{"did_collect", false}}},
                        {"no reward", {{"did_collect", true}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The eggs are set back to 2 for each case, so that a loss in the first cannot hide behind the
    // second.
    model->SetNumberOfEggs(2);
    model->CollectRegularPetsCallback(ServerResponse(c.reply));
    EXPECT_EQ(model->NumberOfEggs(), 2);
  }
  // The test-only shortcut empties the eggs and restarts the period.
  pet_test::TEST_CollectPets(*model);
  EXPECT_EQ(model->NumberOfEggs(), 0);
  EXPECT_EQ(model->lastEggCollectionTime, Now());
}

// The list is the whole truth and not an addition. An entry may give levels, where 3 becomes 300
// experience, or plain experience; Pet7's 400 falls to 0 because no entry names it. The levels
// then total 3 + 2 = 5.
TEST_F(PetModelTest, TheServerListReplacesTheLocalExperience) {
  model->AddPetLevels(PetID::Pet7, 4);
  int synced = 0;
  platform::Connection c = model->PetsSyncedDelegate.Connect([&] { ++synced; });
  model->LoadAndRefreshPetList(Json::array({{{"pet_id", "Pet2"}, {"level", 3}},
                                            {{"pet_id", "Pet1"}, {"xp", 250}},
                                            {{"pet_id", "NoSuchPet"}, {"xp", 100}}}));
  EXPECT_EQ(Pet(PetID::Pet2).TotalXp, 300);
  EXPECT_EQ(Pet(PetID::Pet1).TotalXp, 250);
  EXPECT_EQ(Pet(PetID::Pet7).TotalXp, 0) << "absent from the list";
  EXPECT_EQ(model->totalPetLevels, 5);
  EXPECT_EQ(synced, 1);
}

TEST_F(PetModelTest, TwentyTapsMakeOneAttackAndTheTapCountIsNeverZero) {
  controller = platform::GameObject::Create("PetController")->AddComponent<PetController>();
  int queued = 0;
  PlayerControllerHooks::Get().queueMonsterAttack = [&](const ZVDouble&, DamageType type, bool) {
    EXPECT_EQ(type, DamageType::Pet);
    ++queued;
  };
  for (int i = 0; i < 19; ++i) PlayerControllerHooks::Get().incrementPetTapCount();
  EXPECT_EQ(queued, 0);
  PlayerControllerHooks::Get().incrementPetTapCount();
  EXPECT_EQ(queued, 1);
  EXPECT_EQ(controller->petAttacks, 1);
  // A reduction of 50 would take the count of 20 far below zero. It stops at 1, so from here a
  // single tap is a whole attack.
  bonuses->ModifyBonus(BonusType::PetTapCountToAttack, ZVDouble(50), "Test", true);
  EXPECT_EQ(model->tapCountToAttack, 1);
  PlayerControllerHooks::Get().incrementPetTapCount();
  EXPECT_EQ(queued, 2);
}

// A hit is deadly when Crit Boost runs and the draw lies under the chance. A draw equal to the
// chance is a plain hit, so a chance of 0 can never strike.
TEST_F(PetModelTest, UnderCritBoostEachHitDrawsItsOwnDeadlyStrike) {
  EXPECT_DOUBLE_EQ(ServerVarsModel::deadlyStrikeExpoPet, 0.7);
  bonuses->ModifyBonus(BonusType::DeadlyChance, ZVDouble(0.25), "TestDeadly", true);
  bonuses->ModifyBonus(BonusType::CritBoostSkillAmount, ZVDouble(8), "TestCritBoost", true);
  const double chance = static_cast<double>(bonuses->GetBonus(BonusType::DeadlyChance) *
                                            bonuses->GetBonus(BonusType::AllProbabilityBoost));
  // The third case draws 0.01 below the chance, so the chance needs room above zero for that draw
  // to stay in range.
  ASSERT_GT(chance, 0.1);
  const double plain = static_cast<double>(model->GetNormalAttack(false));
  // With no damage at all, the plain and the deadly hit would both be 0 and the cases could not
  // tell them apart.
  ASSERT_GT(plain, 0);
  // The Crit Boost amount enters through a power: an amount of 8 multiplies the deadly strike by
  // 8^0.7, about 4.29, and not by 8.
  const double deadly = plain * static_cast<double>(bonuses->GetBonus(BonusType::DeadlyDamagePet)) *
                        std::pow(static_cast<double>(bonuses->GetBonus(BonusType::CritBoostSkillAmount)), 0.7);
  struct Case {
    bool critBoost;
    float draw;
    bool isDeadly;
  };
  for (const Case& c : {Case{false, 0.0f, false}, Case{true, 0.0f, true},
                        Case{true, static_cast<float>(chance) - 0.01f, true},
                        Case{true, static_cast<float>(chance), false}, Case{true, 0.99f, false}}) {
    SCOPED_TRACE(testing::Message() << c.critBoost << " draw " << c.draw);
    EXPECT_NEAR(static_cast<double>(model->GetNormalAttackHit(c.critBoost, c.draw)),
                c.isDeadly ? deadly : plain, plain * 1e-9);
  }
}

}  // namespace
