// The equipment model on the built-in documents: the per-item formulas, the bonus identifiers of
// worn items, the delayed posts, the set and count-of-sets bonuses, the drop counters, the
// server's list replacing the backpack whole, and the save.
#include "equipment/EquipmentModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "equipment/EquipmentTestFixture.h"
#include "foundation/ZVTime.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "prestige/PrestigeModel.h"
#include "testing/LogCapture.h"

namespace {

using equipment_test::ItemDict;
using equipment_test::Json;

class EquipmentModelTest : public equipment_test::EquipmentFixture {
 protected:
  // Asks whether an identifier is posted under the type, whatever its amount.
  bool Posted(const char* id, BonusType type) const {
    return bonuses->GetAllBonusIDs(type).count(id) != 0;
  }
  // Reads the amount of one identifier, not the type's total, so other sources of the same bonus
  // do not disturb a check.
  double Value(const char* id, BonusType type) const {
    return static_cast<double>(bonuses->GetBonusFromModifierID(id, type));
  }
};

// The default looks must have no catalogue entry, since the parsing relies on a failed lookup to
// refuse them as items.
TEST_F(EquipmentModelTest, TheCatalogueHoldsEveryRealItemAndNoDefault) {
  EXPECT_EQ(model->GetAllEquipmentCount(), 1019);
  for (EquipmentID id : EquipmentModel::DefaultEquipmentIDs) {
    SCOPED_TRACE(EnumName(id));
    EXPECT_EQ(model->GetEquipmentInfo(id, false), nullptr);
  }
  const EquipmentMetaData* viking = model->GetEquipmentInfo(EquipmentID::Hat_Viking);
  ASSERT_NE(viking, nullptr);
  EXPECT_EQ(viking->Category, EquipmentCategory::Hat);
  EXPECT_EQ(viking->SetID, EquipmentSet::Viking);
  // Every slot has items of no set to drop.
  for (EquipmentCategory c : EquipmentModel::Categories) {
    int free = 0;
    for (const auto& [id, meta] : model->GetAllEquipmentInfo()) {
      // Counts the items of this category that belong to no set.
      free += meta.Category == c && meta.SetID == EquipmentSet::None ? 1 : 0;
    }
    EXPECT_GT(free, 10) << EnumName(c);
  }
}

// Puts a fixed display name and a small text table in place, so the expected names do not depend
// on the player or the loaded language.
TEST_F(EquipmentModelTest, TheCorruptedSetCarriesThePlayersNameAndOthersTheirOwn) {
  testing_support::HookSnapshot<PlayerScreensHooks> names;
  PlayerScreensHooks::Get().displayName = [] { return std::string("Aria"); };
  // The shipped English texts of the two sets.
  const auto saved = LocalizationModel::allLocalizations[0];
  // Parsed without exceptions, so a broken document shows up as a value that is not an object and
  // fails the assertion below.
  const platform::Json english = platform::Json::parse(
      InfoDocs::LoadPackagedText("LocalizationInfo_English"), nullptr, false);
  ASSERT_TRUE(english.is_object());
  // The table starts empty and gets two keys, so the names can come from nowhere else.
  LocalizationModel::allLocalizations[0] = LocalizationModel::Table{};
  for (const char* key : {"EQUIPMENT_SET_Corrupted", "EQUIPMENT_SET_Viking"}) {
    ASSERT_TRUE(english.contains(key)) << key;
    LocalizationModel::allLocalizations[0]->insert_or_assign(key, english[key].get<std::string>());
  }
  // Corrupted is formatted with the player's name, Viking is the plain text, and None gives an
  // empty name without any text of its own.
  const struct {
    EquipmentSet set;
    std::string name;
  } cases[] = {
      {EquipmentSet::Corrupted, "Aria's Corruption"},
      {EquipmentSet::Viking, english["EQUIPMENT_SET_Viking"].get<std::string>()},
      {EquipmentSet::None, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.set));
    EXPECT_EQ(model->GetEquipmentSetName(c.set, false), c.name);
  }
  // The table is static and shared with other tests, so the saved one goes back.
  LocalizationModel::allLocalizations[0] = saved;
}

// The level cases fit one display level per ten levels, cut down, with 1 as the least: 19.9 stays
// at 1, 20 gives 2 and 35.5 gives 3.
TEST_F(EquipmentModelTest, LevelsAndRarityFollowTheirTables) {
  const struct {
    double level, display;
  } levels[] = {{0, 1}, {19.9, 1}, {20, 2}, {35.5, 3}, {1000, 100}};
  for (const auto& c : levels) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(EquipmentModel::GetDisplayLevel(c.level), c.display);
  }
  EXPECT_EQ(EquipmentModel::GetEffectiveLevel(12.7), 12);
  // 1 to any power is 1, so the expected value is 1 + 357803 = 357804, the level itself.
  EXPECT_EQ(EquipmentModel::GetEffectiveLevel(357804), std::floor(std::pow(1.0, 0.85f) + 357803));
  // The expected multiplier for stage 100 is 0.004 x 1000 = 4.
  EXPECT_NEAR(EquipmentModel::GetStageMultiplier(100), 0.004 * 1000, 1e-6);
  // The limited flag changes the colour and text but not the salvage: rarity 1 pays 1 diamond
  // either way. Limited rarity 4 falls back to white without text yet still pays 100, while the
  // unknown rarity 9 pays nothing.
  const struct {
    int rarity;
    bool limited;
    const char* colour;
    const char* text;
    int salvage;
  } rarities[] = {
      {1, false, "<#FFFFFF>", "", 1},           {1, true, "<#8559C0>", "EVENT", 1},
      {2, false, "<#5F8EED>", "RARE", 5},       {2, true, "<#D63BDF>", "EVENTRARE", 5},
      {3, false, "<#F9D224>", "LEGENDARY", 25}, {4, false, "<#FF9326>", "MYTHIC", 100},
      {5, false, "<#44C7FF>", "UNIQUE", 100},   {4, true, "<#FFFFFF>", "", 100},
      {9, false, "<#FFFFFF>", "", 0},
  };
  for (const auto& r : rarities) {
    SCOPED_TRACE(std::to_string(r.rarity) + (r.limited ? " limited" : ""));
    EXPECT_EQ(EquipmentModel::GetRarityColorString(r.rarity, r.limited), r.colour);
    EXPECT_EQ(EquipmentModel::GetRarityTextID(r.rarity, r.limited), r.text);
    EXPECT_EQ(EquipmentModel::SalvageDiamonds(r.rarity), r.salvage);
  }
}

// An infinite level must come out as infinity, and a NaN level as 0, in both the primary and the
// enhancement formula.
TEST_F(EquipmentModelTest, AmountsPastADoublesRangeAreInfiniteAndOnlyNaNIsNone) {
  const EquipmentMetaData* bats = model->GetEquipmentInfo(EquipmentID::Aura_Bats);
  ASSERT_NE(bats, nullptr);
  const auto scaling = model->EnhancementBonusScalingInfo().find(BonusType::AllDamage);
  ASSERT_NE(scaling, model->EnhancementBonusScalingInfo().end());
  const double inf = std::numeric_limits<double>::infinity();
  const double e10 = EquipmentModel::GetEffectiveLevel(10);
  struct Case {
    double level;
    double primary;      // 1 + (E + 1^E) x 0.002, the row of Aura_Bats
    double enhancement;  // (E x 0.001 + 0)^1 + 1, the scaling row of AllDamage
  };
  // With E = 10 the primary is 1 + 11 x 0.002 = 1.022 and the enhancement is 10 x 0.001 + 1 =
  // 1.01.
  for (const Case& c : {Case{10, 1 + (e10 + 1) * 0.002, e10 * 0.001 + 1}, Case{inf, inf, inf},
                        Case{std::nan(""), 0, 0}}) {
    SCOPED_TRACE(c.level);
    const ZVDouble primary = bats->GetBasePrimaryBonus(c.level);
    const ZVDouble enhancement =
        model->GetEnhancementAmount(c.level, &scaling->second, EquipmentCategory::Aura);
    // Infinity needs its own branch, because the difference of two infinities is NaN and
    // EXPECT_NEAR would fail.
    if (std::isinf(c.primary)) {
      EXPECT_TRUE(ZVDouble::IsPositiveInfinity(primary)) << primary.ToString();
      EXPECT_TRUE(ZVDouble::IsPositiveInfinity(enhancement)) << enhancement.ToString();
    } else {
      EXPECT_NEAR(static_cast<double>(primary), c.primary, 1e-6);
      EXPECT_NEAR(static_cast<double>(enhancement), c.enhancement, 1e-6);
    }
  }
  // A row whose curve overflows a double: 10^E at level 1,000,000 is beyond it, not nothing.
  EquipmentMetaData steep = *bats;
  // The row is changed on a copy, so the catalogue that other checks read stays as it was.
  steep.attributeExpBase = 10;
  steep.attributeInc = 1;
  EXPECT_TRUE(ZVDouble::IsPositiveInfinity(steep.GetBasePrimaryBonus(1e6)));
}

TEST_F(EquipmentModelTest, EveryEnhancementStartsFromItsTypesIdentityAndGrowsSlowly) {
  // An added chance rolled at about 1 would make every tap critical.
  ASSERT_FALSE(model->EnhancementBonusScalingInfo().empty());
  for (const auto& [type, item] : model->EnhancementBonusScalingInfo()) {
    SCOPED_TRACE(std::string(EnumName(type)));
    // An additive bonus does nothing at 0 and a multiplying one at 1, so the expected start
    // depends on the type.
    const double identity = bonuses->IsBonusAdditive(type) ? 0 : 1;
    EXPECT_NEAR(static_cast<double>(model->GetEnhancementAmount(0, &item, EquipmentCategory::Aura)),
                identity, 1e-9);
    const double atHundred =
        static_cast<double>(model->GetEnhancementAmount(100, &item, EquipmentCategory::Aura));
    EXPECT_GT(atHundred, identity);
    // By the AllDamage row, level 100 gives 100 x 0.001 + 1 = 1.1, well inside the limit of 1.5.
    // The bound catches a row whose scale is off by a power of ten.
    EXPECT_LT(atHundred, identity + 0.5);
  }
}

// The first weapon carries an unknown bonus between two known ones. The known ones must post under
// indices 0 and 2, so the unknown entry keeps its place and does not shift the one after it.
TEST_F(EquipmentModelTest, WornItemsPostUnderTheirSlotAndReplacingRemovesTheOld) {
  EquipmentInfo* first =
      Own("Weapon_Basic", 1, 10, {{"GoldAll", 1.5}, {"NotABonus", 9}, {"CritDamage", 1.2}});
  EquipmentInfo* second = Own("Weapon_Bat", 2, 10, Json::object());
  model->Equip(first);
  EXPECT_TRUE(Posted("Equipment.Weapon", BonusType::AllDamage));
  EXPECT_TRUE(Posted("Enhancement.Weapon.0", BonusType::GoldAll));
  EXPECT_TRUE(Posted("Enhancement.Weapon.2", BonusType::CritDamage));
  int equipEvents = 0;
  // Counts equip events alone, so other backpack events do not blur the result.
  auto events = model->UpdatedBackpack.Connect([&](EquipmentAction a, EquipmentInfo*) {
    equipEvents += a == EquipmentAction::Equip ? 1 : 0;
  });
  model->Equip(first);  // already worn: nothing
  EXPECT_EQ(equipEvents, 0);
  // The second weapon has no secondaries, so nothing overwrites the first one's enhancement
  // identifiers and they must be removed outright. "Equipment.Weapon" stays posted because both
  // weapons use the identifier of the slot.
  model->Equip(second);
  EXPECT_EQ(equipEvents, 1);
  EXPECT_FALSE(Posted("Enhancement.Weapon.0", BonusType::GoldAll));
  EXPECT_FALSE(Posted("Enhancement.Weapon.2", BonusType::CritDamage));
  EXPECT_TRUE(Posted("Equipment.Weapon", BonusType::AllDamage));
  EXPECT_EQ(model->GetEquippedInfo(EquipmentCategory::Weapon), second);
  EXPECT_FALSE(first->Equipped());
}

// Once the game is loaded, worn items post their bonus after a delay. Equipping a second item
// within that delay must drop the first one's waiting post.
TEST_F(EquipmentModelTest, OnceLoadedOnlyTheLastOfTwoQuickEquipsIsPosted) {
  EquipmentInfo* first = Own("Weapon_Basic", 1, 10, Json::object());
  EquipmentInfo* second = Own("Weapon_Bat", 2, 10, Json::object());
  // The amounts 2 and 3 differ so that the posted value tells which weapon it came from.
  first->SetPrimaryBonus(BonusType::AllDamage, ZVDouble(2));
  second->SetPrimaryBonus(BonusType::AllDamage, ZVDouble(3));
  gameLoaded = true;
  model->Equip(first);
  // Short enough that the first post is still waiting when the second weapon is equipped.
  engine_.RunFor(0.1);
  model->Equip(second);
  EXPECT_FALSE(Posted("Equipment.Weapon", BonusType::AllDamage)) << "the old one went at once";
  // Long enough for the waiting post to run; the value must be the second weapon's 3, with nothing
  // left pending.
  engine_.RunFor(0.5);
  EXPECT_NEAR(Value("Equipment.Weapon", BonusType::AllDamage), 3, 1e-9);
  EXPECT_FALSE(model->HasPendingBonusPost("Equipment.Weapon"));
}

// One item is worn and one is merely held, because a change of the equipment effect must refresh
// the rows of both.
TEST_F(EquipmentModelTest, AnEquipmentEffectChangeRepostsWornItemsAndRefreshesEveryRow) {
  EquipmentInfo* worn = Own("Weapon_Basic", 1, 10, Json::object());
  Own("Hat_Cap", 2, 10, Json::object());
  worn->SetPrimaryBonus(BonusType::AllDamage, ZVDouble(2));
  model->Equip(worn);
  int refreshed = 0;
  auto rows = model->EquipmentBonusRefreshedDelegate.Connect(
      [&](std::int64_t, EquipmentInfo*) { ++refreshed; });
  // The worn weapon's 2 is posted again as 2 x 1.5 = 3, and both held items report a refresh.
  Post(BonusType::AllEquipmentEffect, 1.5, "Boost");
  EXPECT_EQ(refreshed, 2);
  EXPECT_NEAR(Value("Equipment.Weapon", BonusType::AllDamage), 3, 1e-9);
  refreshed = 0;
  // A gold bonus has no part in the items' amounts, so no row may refresh.
  Post(BonusType::GoldAll, 2, "Other");
  EXPECT_EQ(refreshed, 0);
}

// Checks the two ways a set's bonus grows, with the time passed in so that the result does not
// depend on the clock.
TEST_F(EquipmentModelTest, SetBonusesGrowWithCraftingPowerAndDaysUpToTheirCap) {
  const DateTime now(2026, 5, 10, 12, 0, 0, DateTimeKind::Utc);
  EquipmentSetInfo perDay(EquipmentSet::Viking, {BonusType::AllDamage}, {1.05}, {1}, {0}, {true},
                          {ZVDouble(1.2)}, EquipmentSetType::Rare, {}, 0, false, 0);
  // A set without an unlock date gives its plain amount.
  EXPECT_NEAR(static_cast<double>(perDay.GetBonus(0, 1, now)), 1.05, 1e-9) << "no date";
  const struct {
    int daysAgo;
    double bonus;
  } days[] = {{0, 1.05}, {1, 1.05 * 1.05}, {30, 1.2}};
  // The amount is multiplied by itself once more for each day: one day gives 1.05 x 1.05 = 1.1025.
  // After 30 days it would be about 4.54, so the cap of 1.2 applies.
  for (const auto& d : days) {
    SCOPED_TRACE(d.daysAgo);
    perDay.SetUnlockDate(now.AddDays(-d.daysAgo));
    EXPECT_NEAR(static_cast<double>(perDay.GetBonus(0, 1, now)), d.bonus, 1e-9);
  }
  // The first bonus starts at 3 with an increment of 2. At power 1 it is still 3, and at power 4
  // it has doubled three times to 24.
  EquipmentSetInfo grows(EquipmentSet::Viking, {BonusType::AllDamage, BonusType::None}, {3, 3},
                         {2, 2}, {1, 1}, {false, false}, {ZVDouble(), ZVDouble()},
                         EquipmentSetType::Rare, {}, 0, false, 0);
  EXPECT_NEAR(static_cast<double>(grows.GetBonus(0, 1, now)), 3, 1e-9);
  EXPECT_NEAR(static_cast<double>(grows.GetBonus(0, 4, now)), 24, 1e-9);
  EXPECT_TRUE(grows.GetBonus(1, 4, now).isZero()) << "a None type gives nothing";
  // An index past the last bonus gives zero and does not read outside the list.
  EXPECT_TRUE(grows.GetBonus(5, 4, now).isZero());
  // No priority was set on this info, so it reports the largest int.
  EXPECT_EQ(grows.GetBuildPriority(3), 2147483647);
}

// Completes two sets, one while the server answers and one while it cannot be reached, and checks
// where each completion date comes from.
TEST_F(EquipmentModelTest, ACompletedSetIsDatedByTheServerOrByTheClockWhenItCannotBeAsked) {
  const DateTime served(2026, 4, 1, 8, 0, 0, DateTimeKind::Utc);
  const struct {
    const char* name;
    bool reached;
  } cases[] = {{"answered", true}, {"unreachable", false}};
  // Two different sets are needed, because a completed set would not complete a second time for
  // the other case.
  std::vector<EquipmentSet> sets;
  for (EquipmentSet set : model->SetOrder()) {
    const auto* pieces = model->GetEquipmentsFromSet(set);
    if (pieces && pieces->size() == 5 && sets.size() < 2) sets.push_back(set);
  }
  ASSERT_EQ(sets.size(), 2u);
  // The looks pile up over both cases. The reply replaces the model's whole look list, so it has
  // to name every piece for the set to stay complete.
  Json looks = Json::array();
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].name);
    const EquipmentSet set = sets[i];
    // Older requests are answered and cleared first, so the count below covers this set alone.
    transport->AnswerAll();
    transport->requests.clear();
    for (const EquipmentMetaData* piece : *model->GetEquipmentsFromSet(set)) {
      model->AddToLookList(piece->EquipmentId);
      looks.push_back(EnumName(piece->EquipmentId));
    }
    // Five looks are added but just the last one completes the set, so exactly one request is
    // expected.
    size_t asked = 0;
    for (const auto& request : transport->requests)
      asked += request.url.find("/equipment/look_list") != std::string::npos;
    EXPECT_EQ(asked, 1u) << "the completion asks the server for the looks and their dates";
    const DateTime before = ZVTime::currentTimeUTC();
    if (cases[i].reached) {
      // The reply gives the completion as the same moment that served holds, so the ticks can be
      // compared exactly.
      const Json reply = {
          {"equipment_look_list", looks},
          {"equipment_set_data", {{EnumName(set), {{"completed_at", "2026-04-01T08:00:00Z"}}}}}};
      transport->AnswerAll({200, "OK", reply.dump()});
      EXPECT_EQ(model->GetEquipmentSetInfo(set)->UnlockDate.Ticks(), served.Ticks());
    } else {
      // With no answer the date is the device's time at the failure, so it must lie between the
      // time noted before and the present.
      transport->FailAll();
      const DateTime date = model->GetEquipmentSetInfo(set)->UnlockDate;
      EXPECT_GE(date.Ticks(), before.Ticks());
      EXPECT_LE(date.Ticks(), ZVTime::currentTimeUTC().Ticks());
    }
    EXPECT_TRUE(model->IsSetComplete(set));
  }
}

// Works with whatever sets the document ships: the first set of five pieces fixes the type and the
// next one of that type joins it.
TEST_F(EquipmentModelTest, CompleteSetsPostTheirBonusesAndTheCountsRaiseTheirTypesTotals) {
  // Two complete sets of one type.
  std::vector<EquipmentSet> complete;
  EquipmentSetType type = EquipmentSetType::None;
  for (const auto& [set, info] : model->GetEquipmentSetInfo()) {
    const auto* pieces = model->GetEquipmentsFromSet(set);
    if (!pieces || pieces->size() != 5) continue;
    if (type == EquipmentSetType::None) type = info.setType;
    // Sets of another type are skipped, since the expected power of two needs both sets in one
    // count.
    if (info.setType != type) continue;
    complete.push_back(set);
    for (const EquipmentMetaData* piece : *pieces) model->AddToLookList(piece->EquipmentId);
    if (complete.size() == 2) break;
  }
  ASSERT_EQ(complete.size(), 2u);
  engine_.RunFor(0.1);  // the refresh after a new look
  // The per-set bonus arrives after the sets are complete, so the count bonus has to be worked out
  // again by itself: 1.5 x 1.5 = 2.25.
  Post(EquipmentModel::GetDamagePerSetBonusType(type), 1.5, "PerSet");
  const std::string countId = "SetCount." + std::string(EnumName(type)) + ".AllDamage";
  EXPECT_NEAR(Value(countId.c_str(), BonusType::AllDamage), 1.5 * 1.5, 1e-9);
  // The count over all types holds the same two sets, so it gives 1.1 x 1.1 = 1.21.
  Post(BonusType::DamagePerEquipmentSet, 1.1, "AllSets");
  EXPECT_NEAR(Value("SetCount.AllCompletedEquipmentSets", BonusType::AllDamage), 1.1 * 1.1, 1e-9);
  EXPECT_TRUE(model->IsSetComplete(complete[0]));
  const std::string setId = "EquipmentSet." + std::string(EnumName(complete[0])) + ".0";
  EXPECT_TRUE(Posted(setId.c_str(), model->GetEquipmentSetInfo(complete[0])->bonusTypes[0]));
  // Nothing has marked the set as seen, so its notice must still be active.
  EXPECT_EQ(model->GetEquipmentSetInfo(complete[0])->notificationStatus,
            EquipSetNotificationStatus::Active);
}

// The shipped sets carry bonuses of their own: completing the set that names one moves that
// type's total off its identity by the set's amount, in the type's own unit.
TEST_F(EquipmentModelTest, AShippedSetsOwnBonusReachesItsTypesTotal) {
  const struct {
    BonusType type;
    double total;
  } cases[] = {
      {BonusType::CritBoostSkillManaMult, 0.9},  {BonusType::TapBoostSkillDuration, 2},
      {BonusType::SwordAttackDamage, 1.5},       {BonusType::BossGoldx10Chance, 0.05},
      {BonusType::HelperUpgradeCost, 0.05},      {BonusType::AutoActivateFrenzy, 1},
      {BonusType::DamagePerOwnedArtifact, 1.02},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.type));
    // The type must stand at its identity before its set is completed. This also shows that the
    // sets completed for earlier cases did not touch it.
    EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(c.type)),
                static_cast<double>(bonuses->GetBonusIdentity(c.type)), 1e-12);
    EquipmentSet named = EquipmentSet::None;
    // Finds a set by the bonus it lists, so the test does not depend on a set's name.
    for (const auto& [set, info] : model->GetEquipmentSetInfo()) {
      for (BonusType type : info.bonusTypes) {
        if (type == c.type) named = set;
      }
    }
    ASSERT_NE(named, EquipmentSet::None) << "no shipped set names it";
    const auto* pieces = model->GetEquipmentsFromSet(named);
    ASSERT_TRUE(pieces && !pieces->empty());
    for (const EquipmentMetaData* piece : *pieces) model->AddToLookList(piece->EquipmentId);
    engine_.RunFor(0.1);  // the refresh after a new look
    // The total is compared, not one identifier, so the bonus is followed all the way into what
    // the game reads.
    EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(c.type)), c.total, 1e-9);
  }
}

// With a first rung of 16 and a step of 20, stage 56 has passed the rungs 16, 36 and 56, which
// makes 3. Two farmed drops on the server make it 5. Below the first rung the count is 0, even
// with 4 farmed drops waiting.
TEST_F(EquipmentModelTest, TheLadderCountsRungsAboveTheLastCollectedStage) {
  const struct {
    const char* name;
    int min, delta, stage, farmedUncollected, count;
  } cases[] = {
      {"below the first rung", 16, 20, 15, 4, 0},
      {"first rung and two more", 16, 20, 56, 0, 3},
      {"with farmed drops the server holds", 16, 20, 56, 2, 5},
      {"a step of 0 has only the first rung", 16, 0, 500, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The server variables are static, so each case sets both of them and takes nothing from the
    // case before.
    ServerVarsModel::equipmentStageMin = c.min;
    ServerVarsModel::equipmentStageDelta = c.delta;
    maxStage = c.stage;
    model->lastMaxStage = 0;
    model->ServerNumFarmedUncollectedEquipment = c.farmedUncollected;
    EXPECT_EQ(model->GetUncollectedEquipments(), c.count);
    // Once the first rung is reached, counting also lifts a last stage of 0 to one below that
    // rung, here 15, so the first rung itself still counts.
    if (c.stage >= c.min) {
      EXPECT_EQ(model->lastMaxStage, c.min - 1);
    }
  }
}

// A prestige's reply hands the model the farming counters and drop stages the new run starts
// with (the drop stages sorted); a reply without them leaves them as they were.
TEST_F(EquipmentModelTest, APrestigesReplySetsTheFarmingCountersAndDropStages) {
  model->lastMaxStage = 40;
  model->ServerDailyEquipmentLeftToFarm = 3;
  // This reply has none of the farming keys, so the values set above must stay.
  PrestigeModel::PrestigeReplyDelegate().Invoke(Json{{"prestige_count", 2}});
  EXPECT_EQ(model->lastMaxStage, 40);
  EXPECT_EQ(model->ServerDailyEquipmentLeftToFarm, 3);
  // The stages come unsorted, and the model must hold them in ascending order.
  PrestigeModel::PrestigeReplyDelegate().Invoke(Json{{"max_equipment_stage", 120},
                                                     {"equipments_left_to_farm", 7},
                                                     {"num_farmed_uncollected_equipment", 2},
                                                     {"equipment_drop_stage_list", {90, 30, 60}}});
  EXPECT_EQ(model->lastMaxStage, 120);
  EXPECT_EQ(model->ServerDailyEquipmentLeftToFarm, 7);
  EXPECT_EQ(model->ServerNumFarmedUncollectedEquipment, 2);
  EXPECT_EQ(model->extraEquipmentDrops, (std::vector<int>{30, 60, 90}));
}

// The old weapon is worn when the list arrives, so the test also shows that its bonus and its
// place in the slot go away with it.
TEST_F(EquipmentModelTest, TheServersListReplacesTheBackpackWholeInValueOrder) {
  EquipmentInfo* old = Own("Weapon_Basic", 7, 50, Json::object());
  model->Equip(old);
  // Two of the four entries are usable. The unknown item and the plain text must be dropped
  // without stopping the rest, which leaves a count of 2.
  Json list = Json::array({ItemDict("Weapon_Bat", 1, 20, Json::object()),
                           ItemDict("Hat_Cap", 2, 35.5, Json::object(), true),
                           ItemDict("NoSuchItem", 3, 10), Json("not an item")});
  // An item named by "id" alone reads the same.
  list[0].erase("equipment_id");
  list[0]["id"] = "Weapon_Bat";
  model->LoadFromServer({{"equipment_list", list}});
  ASSERT_EQ(model->GetBackpackCount(), 2);
  // The same key the model sorts by; the list must come out in ascending order of it.
  auto key = [this](int i) {
    const EquipmentInfo* item = model->GetBackpackInfo(i);
    return item->Level * EquipmentModel::RarityModifier(*item);
  };
  EXPECT_LE(key(0), key(1));
  EXPECT_EQ(model->GetBackpackInfoFromUniqueID(7), nullptr);
  EXPECT_EQ(model->GetEquippedInfo(EquipmentCategory::Weapon), nullptr);
  EXPECT_FALSE(Posted("Equipment.Weapon", BonusType::AllDamage));
  ASSERT_NE(model->GetEquippedInfo(EquipmentCategory::Hat), nullptr);
  EXPECT_EQ(model->GetEquippedInfo(EquipmentCategory::Hat)->UniqueID, 2);
  EXPECT_FALSE(model->GetBackpackInfo(0)->IsNew);
  // The level of 35.5 is cut to 35 before it is added, so the sum is 55.
  EXPECT_EQ(model->GetEquipmentLevelSum(), 20 + 35);
  // A number already held is not added again.
  testing_support::LogCapture log;
  // The hat with number 2 is already held, so the same number at level 99 must not get in, and the
  // count stays at 2.
  model->AddToBackpack(model->ParseEquipmentInfo(ItemDict("Hat_Cap", 2, 99), true));
  EXPECT_EQ(model->GetBackpackCount(), 2);
}

// An item has a single primary bonus. Two entries make the choice unclear, so the whole item is
// refused and exactly one error is logged.
TEST_F(EquipmentModelTest, APrimaryOfTwoEntriesGivesNoItem) {
  testing_support::LogCapture log;
  Json dict = ItemDict("Hat_Cap", 1, 10);
  dict["bonuses"] = {{"primary", {{"AllDamage", 2}, {"GoldAll", 3}}}};
  EXPECT_EQ(model->ParseEquipmentInfo(dict, false), nullptr);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

TEST_F(EquipmentModelTest, TheSaveBringsBackItemsWornLockedAndLooks) {
  EquipmentInfo* hat = Own("Hat_Viking", 5, 42.5, {{"GoldAll", 1.5}});
  Own("Weapon_Basic", 6, 12, Json::object())->Locked = true;
  model->Equip(hat);
  model->AddToLookList(EquipmentID::Hat_Viking);
  // The default hat look is offered as well, so the comparison below shows that it does not enter
  // the list.
  model->AddToLookList(EquipmentID::HatDefault);
  model->lastMaxStage = 35;
  SaveDict<ISavableGlobal> save;
  model->SaveToSaveDict(save);
  // The model is destroyed and a new one loads the save, so whatever is found afterwards must have
  // come from the save.
  platform::GameObject::DestroyImmediate(model->gameObject());
  model = platform::GameObject::Create("EquipmentModel")->AddComponent<EquipmentModel>();
  model->LoadFromSaveDict(save);
  ASSERT_EQ(model->GetBackpackCount(), 2);
  ASSERT_NE(model->GetEquippedInfo(EquipmentCategory::Hat), nullptr);
  EXPECT_EQ(model->GetEquippedInfo(EquipmentCategory::Hat)->UniqueID, 5);
  EXPECT_EQ(model->GetEquippedInfo(EquipmentCategory::Hat)->Level, 42.5);
  EXPECT_TRUE(model->GetBackpackInfoFromUniqueID(6)->Locked);
  EXPECT_EQ(model->GetLookList(), std::vector<EquipmentID>{EquipmentID::Hat_Viking});
  EXPECT_EQ(model->lastMaxStage, 35);
  // Loading has to post the worn hat's bonuses again, not just put it in its slot.
  EXPECT_TRUE(Posted("Enhancement.Hat.0", BonusType::GoldAll));
}

// One saved entry gives no item and one worn number, 77, belongs to none. Both are passed over,
// while the hat with number 3 is loaded and worn.
TEST_F(EquipmentModelTest, ASaveNamingAMissingWornItemLoadsTheRest) {
  SaveDict<ISavableGlobal> save;
  save["allEquipment"] = {{"3", {{"equipmentID", "Hat_Cap"}, {"uniqueID", 3}, {"level", 10}}},
                          {"4", {{"equipmentID", "9999"}, {"uniqueID", 4}, {"level", 10}}}};
  save["equippedItems"] = Json::array({3, 77});
  testing_support::LogCapture log;
  model->LoadFromSaveDict(save);
  EXPECT_EQ(model->GetBackpackCount(), 1);
  EXPECT_NE(model->GetEquippedInfo(EquipmentCategory::Hat), nullptr);
  EXPECT_GE(log.Count(platform::LogLevel::Error), 1);
  // The save has no daily farming counter, so the model starts from the daily maximum.
  EXPECT_EQ(model->ServerDailyEquipmentLeftToFarm, ServerVarsModel::dailyFarmedEquipmentMax);
}

}  // namespace

namespace {

// The look state a server dictionary carries, read per category over a chosen hat and aura with
// their switches on and a hat worn; only the categories present change, and a category raises
// its new final look only when the switch or the final look changed.
TEST_F(EquipmentModelTest, TheServersLookStateIsReadPerCategoryPresent) {
  // A plain hat is worn so that cases without a chosen look have something to fall back to and can
  // be told apart from the chosen hat.
  model->Equip(Own("Hat_Cap", 1, 10));
  const Json start = Json::parse(R"({"equipment_looks":{
      "Hat":{"id":"Hat_Alien","activated":true},"Aura":{"id":"Aura_Fire","activated":true}}})");
  // The enum value is turned into text, so the case stays right if the enum is renumbered.
  const std::string vikingNumber = std::to_string(static_cast<int>(EquipmentID::Hat_Viking));
  struct Case {
    const char* what;
    Json hat;  // the "Hat" entry; null leaves the category out
    bool on;
    EquipmentID stored, shown;
    bool raised;
  };
  // The stored look and the shown look differ when the switch is off or no look is chosen: the
  // worn Hat_Cap shows then. An entry without the switch keeps its look but turns off, while one
  // that is not a dictionary loses both.
  const Case cases[] = {
      {"a member name", {{"id", "Hat_Viking"}, {"activated", true}}, true, EquipmentID::Hat_Viking,
       EquipmentID::Hat_Viking, true},
      {"a number as text", {{"id", vikingNumber}, {"activated", true}}, true,
       EquipmentID::Hat_Viking, EquipmentID::Hat_Viking, true},
      {"no id: the worn hat shows", {{"activated", true}}, true, EquipmentID::None,
       EquipmentID::Hat_Cap, true},
      {"an unknown id", {{"id", "Hat_Nowhere"}, {"activated", true}}, true, EquipmentID::None,
       EquipmentID::Hat_Cap, true},
      {"no switch: off, the look kept", {{"id", "Hat_Alien"}}, false, EquipmentID::Hat_Alien,
       EquipmentID::Hat_Cap, true},
      {"not a dictionary", "Hat_Viking", false, EquipmentID::None, EquipmentID::Hat_Cap, true},
      {"the same state", {{"id", "Hat_Alien"}, {"activated", true}}, true, EquipmentID::Hat_Alien,
       EquipmentID::Hat_Alien, false},
      {"left out", nullptr, true, EquipmentID::Hat_Alien, EquipmentID::Hat_Alien, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case goes back to the same start before the listener is connected, so events from the
    // reset are not recorded.
    model->SyncEquipmentLook(start);
    std::vector<std::pair<EquipmentCategory, EquipmentID>> raised;
    auto watch = model->UpdatedLook.Connect(
        [&](EquipmentCategory category, EquipmentID look) { raised.emplace_back(category, look); });
    // An extra "Cape" entry goes along in every case and must raise nothing.
    Json looks = {{"Cape", {{"id", "Hat_Viking"}, {"activated", true}}}};
    // Leaving the key out is different from sending an empty entry: a category that is absent
    // keeps its look and its switch.
    if (!c.hat.is_null()) looks["Hat"] = c.hat;
    {
      testing_support::LogCapture log;
      model->SyncEquipmentLook({{"equipment_looks", looks}});
    }
    EXPECT_EQ(model->IsTransmorphEnabled(EquipmentCategory::Hat), c.on);
    EXPECT_EQ(model->GetLook(EquipmentCategory::Hat), c.stored);
    EXPECT_EQ(model->GetEquipmentLookFinal(EquipmentCategory::Hat), c.shown);
    using Raised = std::vector<std::pair<EquipmentCategory, EquipmentID>>;
    // One event at most, carrying the look that now shows. Sending the same state again must raise
    // none.
    const Raised expected = c.raised ? Raised{{EquipmentCategory::Hat, c.shown}} : Raised{};
    EXPECT_EQ(raised, expected);
    // The aura is missing from every second dictionary, so its switch and its look must survive
    // all the cases.
    EXPECT_TRUE(model->IsTransmorphEnabled(EquipmentCategory::Aura));
    EXPECT_EQ(model->GetEquipmentLookFinal(EquipmentCategory::Aura), EquipmentID::Aura_Fire);
  }
  // A dictionary without the key changes nothing.
  model->SyncEquipmentLook(Json{{"equipment_list", Json::array()}});
  // The last case left the hat at its starting look, which must still be stored.
  EXPECT_EQ(model->GetLook(EquipmentCategory::Hat), EquipmentID::Hat_Alien);
}

}  // namespace
