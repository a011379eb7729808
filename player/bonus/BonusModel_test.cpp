/*
 * Checks how BonusModel folds posted values into totals, when it announces a change, and what it
 * answers for bad data or unknown types. Most tests build a model from the small kKinds document,
 * which has one row per way of folding, then post, move or remove identifiers and read the total
 * back. Tests about announcements record them through the fixture or subscribe directly. A
 * recurring theme is that a total depends on the sources that are live now, not on the posts and
 * removals that led there.
 */
#include "player/bonus/BonusModel.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include "data/InfoDocs.h"
#include "platform/core/GameObject.h"
#include "player/bonus/BonusTestFixture.h"
#include "server/ServerVarsModel.h"

namespace {

using bonus_test::BonusFixture;

// Compares the stored parts instead of using a tolerance or the type's own equality, so a drift in
// the last bit is seen.
bool SameBits(const ZVDouble& a, const ZVDouble& b) {
  return a.Significand() == b.Significand() && a.Exponent() == b.Exponent() &&
         ZVDouble::IsInfinity(a) == ZVDouble::IsInfinity(b) &&
         ZVDouble::IsNaN(a) == ZVDouble::IsNaN(b);
}

// Types of the built-in data that the server defaults post to, with their default values.
struct Default {
  // The type's name also forms the identifier of its default post, "Default." plus the name.
  BonusType type;
  double value;
};
// Must list each type that receives a server default on the built-in data. One left out keeps its
// contribution and fails the neutral check at the end of the test below.
const Default kDefaults[] = {
    {BonusType::CritChance, 0.01f},
    {BonusType::Goldx10Chance, 0.01f},
    {BonusType::ChestChance, 0.01f},
    {BonusType::StageSkipMonsterSpawnChance, 0.001f},
    {BonusType::MultiMonsters, 0.01f},
    {BonusType::MultiMonstersMaxCount, 4},
    {BonusType::ShadowCloneSkillAttackRate, 4},
    {BonusType::ManaMonsterAmount, 4},
    {BonusType::MegaBombSpawnChance, 0.001f},
    {BonusType::MultiMonstersGold, 1},
    {BonusType::MultiMonstersMana, 0.25f},
    {BonusType::MegaBombMaxStacks, 1},
    {BonusType::DualPetAttackPerSecond, 0.33f},
    {BonusType::DualPetAttackCountToBurst, 5},
};

// The built-in document has one row for every member and nothing else, and with nothing posted
// every type reads its neutral value: formulas built on the totals get their plain values.
TEST_F(BonusFixture, BuiltInDataGivesEveryTypeARowAndItsNeutralValue) {
  // Read directly from the document and not through the model, because a second row for a type
  // would just replace the first there and go unnoticed.
  InfoDoc doc = InfoDocs::GetInfoDoc("BonusInfo");
  std::set<std::string> rows;
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    std::string name = doc.GetCellString(r, "BonusType");
    EXPECT_TRUE(rows.insert(name).second) << name << " has two rows";
  }
  for (const auto& entry : GetEnumTable<BonusType>().entries) {
    if (entry.value == BonusType::None) continue;
    EXPECT_EQ(rows.count(std::string(entry.name)), 1u) << entry.name << " has no row";
  }
  // Each member was found above, so an equal count rules out rows that belong to no member.
  EXPECT_EQ(rows.size(), static_cast<size_t>(kBonusTypeCount - 1));

  BonusModel* model = MakeModel();
  // Building the model from the built-in data must not log a single error.
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 0);
  for (const Default& d : kDefaults) {
    SCOPED_TRACE(EnumName(d.type));
    EXPECT_TRUE(model->IsBonusAdditive(d.type));
    // The tolerance is needed because several expected values are float literals: 0.01f widened to
    // double is not exactly 0.01.
    EXPECT_NEAR(static_cast<double>(model->GetBonus(d.type)), d.value, 1e-6);
    // Takes the default off so that the loop below can expect a neutral total. An identifier
    // spelled differently would be ignored here without complaint and show up there.
    model->RemoveBonus("Default." + std::string(EnumName(d.type)));
  }
  for (int i = 1; i < kBonusTypeCount; ++i) {
    auto type = static_cast<BonusType>(i);
    SCOPED_TRACE(EnumName(type));
    // Neutral is 0 for a sum and 1 for a product. Comparing the total with it as well shows that
    // no built-in row carries an offset that shifts an empty total.
    ZVDouble neutral = model->IsBonusAdditive(type) ? ZVDouble::Zero : ZVDouble::One;
    EXPECT_EQ(model->GetBonusIdentity(type), neutral);
    EXPECT_EQ(model->GetBonus(type), neutral);
    EXPECT_TRUE(model->GetAllBonusIDs(type).empty());
  }
}

// A few rows cover each way of folding contributions.
constexpr const char* kKinds =
    "StageSkip,None,True,,,,,,,,\n"    // additive
    "TapDamage,Damage,,,,,,,,,\n"      // plain multiplied
    "AllDamage,Damage,,,,,,,,True,\n"  // each value v multiplies by 1 + v
    "GoldAll,Gold,,,,,,,0.5,,\n";      // multiplied with an offset

// One call of ModifyBonus, kept as data so that a case can hold a sequence.
struct Post {
  BonusType type;
  double value;
  const char* identifier;
};

// Each case runs its posts in order on a fresh model, then checks the final total and what the
// last post alone announced.
TEST_F(BonusFixture, PostsFoldByTheTypesKindAndAnnounceOnlyRealChanges) {
  struct Case {
    const char* name;
    std::vector<Post> posts;
    BonusType read;
    // The value as GetBonus gives it, with the offset included: GoldAll with a post of 3 and an
    // offset of 0.5 reads 3.5.
    double total;
    int announcements;  // of the last post
  };
  // An announcement follows a change in the recorded sources, even if the total stays the same: a
  // 0 posted to TapDamage is recorded and announced while the total remains 2. On AllDamage a
  // value v counts as 1 + v, so 1 doubles, 0 changes nothing and -1 would be a factor of 0, which
  // is kept out of the product.
  const Case cases[] = {
      {"additive sums",
       {{BonusType::StageSkip, 0.25, "a"}, {BonusType::StageSkip, 0.5, "b"}},
       BonusType::StageSkip,
       0.75,
       1},
      {"additive replace subtracts the old value",
       {{BonusType::StageSkip, 0.25, "a"}, {BonusType::StageSkip, 0.5, "a"}},
       BonusType::StageSkip,
       0.5,
       1},
      {"repeat of the same value changes nothing",
       {{BonusType::StageSkip, 0.25, "a"}, {BonusType::StageSkip, 0.25, "a"}},
       BonusType::StageSkip,
       0.25,
       0},
      {"identity on additive removes",
       {{BonusType::StageSkip, 0.25, "a"}, {BonusType::StageSkip, 0, "a"}},
       BonusType::StageSkip,
       0,
       1},
      {"identity under an unknown id does nothing",
       {{BonusType::StageSkip, 0, "x"}},
       BonusType::StageSkip,
       0,
       0},
      {"multiplied multiplies",
       {{BonusType::TapDamage, 2, "a"}, {BonusType::TapDamage, 3, "b"}},
       BonusType::TapDamage,
       6,
       1},
      {"multiplied replace",
       {{BonusType::TapDamage, 2, "a"}, {BonusType::TapDamage, 5, "a"}},
       BonusType::TapDamage,
       5,
       1},
      {"identity on multiplied removes",
       {{BonusType::TapDamage, 2, "a"}, {BonusType::TapDamage, 1, "a"}},
       BonusType::TapDamage,
       1,
       1},
      {"zero on multiplied is recorded and ignored",
       {{BonusType::TapDamage, 2, "a"}, {BonusType::TapDamage, 0, "b"}},
       BonusType::TapDamage,
       2,
       1},
      {"offset factor: 1 doubles", {{BonusType::AllDamage, 1, "a"}}, BonusType::AllDamage, 2, 1},
      {"offset factor: 0 is recorded, total unchanged",
       {{BonusType::AllDamage, 0, "a"}},
       BonusType::AllDamage,
       1,
       1},
      {"offset factor: -1 is kept out",
       {{BonusType::AllDamage, 1, "a"}, {BonusType::AllDamage, -1, "b"}},
       BonusType::AllDamage,
       2,
       1},
      {"offset is added on read", {{BonusType::GoldAll, 3, "a"}}, BonusType::GoldAll, 3.5, 1},
      {"None does nothing", {{BonusType::None, 3, "a"}}, BonusType::TapDamage, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BonusModel* model = MakeModel(kKinds);
    Listen(model);
    for (const Post& p : c.posts) {
      // Cleared before each post, so after the loop only the last one's announcements are left to
      // count.
      announced.clear();
      model->ModifyBonus(p.type, p.value, p.identifier);
    }
    // Exact comparison works because sums such as 0.25 + 0.5 have no rounding error in binary.
    EXPECT_EQ(model->GetBonus(c.read), ZVDouble(c.total));
    EXPECT_EQ(static_cast<int>(announced.size()), c.announcements);
    // The model is a singleton, so it is destroyed before the next case creates its own.
    platform::GameObject::DestroyImmediate(model->gameObject());
  }
}

TEST_F(BonusFixture, ZeroPostedToAMultipliedTypeLeavesTheTotalWhenRemoved) {
  BonusModel* model = MakeModel(kKinds);
  model->ModifyBonus(BonusType::TapDamage, 3, "a");
  model->ModifyBonus(BonusType::TapDamage, 0, "zero");
  // The zero counts as a live source and is listed, although the product leaves it out.
  EXPECT_TRUE(model->HasBonus("zero", BonusType::TapDamage));
  EXPECT_EQ(model->GetAllBonusIDs(BonusType::TapDamage), (std::set<std::string>{"a", "zero"}));
  model->RemoveBonus("zero");
  // Removal must not divide the total by the removed value, which is 0 here; the product of the
  // remaining sources is still 3.
  EXPECT_EQ(model->GetBonus(BonusType::TapDamage), ZVDouble(3));
  EXPECT_FALSE(model->HasBonus("zero", BonusType::TapDamage));
}

// Repeated posting and removing must never drift: the total is folded from its sources, so the
// same sources give the same total bit for bit, whatever happened in between.
TEST_F(BonusFixture, AStormOfPostsAndRemovesReturnsTheTotalBitForBit) {
  BonusModel* model = MakeModel(kKinds);
  // Covers a sum, a plain product and a product of 1 + v. Reusing the "keep" identifiers moves
  // them off the previous type, which no longer matters as each round reads just its own type.
  for (BonusType type : {BonusType::StageSkip, BonusType::TapDamage, BonusType::AllDamage}) {
    SCOPED_TRACE(EnumName(type));
    // The three lasting values differ widely in size, so a lost digit or a changed folding order
    // is likely to show in the result.
    model->ModifyBonus(type, 0.1, "keep.1");
    model->ModifyBonus(type, 1.7, "keep.2");
    model->ModifyBonus(type, 3.3e-5, "keep.3");
    // A copy is essential: GetBonus returns a reference, and one kept across the storm could
    // follow the changing total and compare it with itself.
    const ZVDouble before = model->GetBonus(type);
    // The fixed seed makes a failure repeatable and gives each type the same sequence.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> value(0.001, 1e6);
    std::uniform_int_distribution<int> which(0, 9);
    for (int i = 0; i < 10000; ++i) {
      // Only ten identifiers are in play, so the posts mix first-time entries, replacements and
      // removals of names that may not be live.
      std::string id = "storm." + std::to_string(which(rng));
      if (i % 3 == 2) {
        model->RemoveBonus(id);
      } else {
        // Now and then a value of 1e300 is posted. In a running sum it would swallow the small
        // values for good, and the product of two of them is already beyond the range of a double.
        model->ModifyBonus(type, i % 97 == 0 ? 1e300 : value(rng), id);
      }
    }
    // Some of these may be gone already; removing them again has no effect. Afterwards only the
    // three "keep" sources remain.
    for (int k = 0; k < 10; ++k) model->RemoveBonus("storm." + std::to_string(k));
    EXPECT_TRUE(SameBits(model->GetBonus(type), before))
        << model->GetBonus(type).ToString() << " vs " << before.ToString();
  }
}

// An infinite factor taken out again leaves the other sources' product, not NaN.
TEST_F(BonusFixture, RemovingAnInfiniteFactorRestoresTheTotal) {
  BonusModel* model = MakeModel(kKinds);
  model->ModifyBonus(BonusType::TapDamage, 4, "a");
  // Undoing this by division would compute infinity over infinity, which is NaN, so the total can
  // only come back to 4 if the remaining factors are multiplied afresh.
  model->ModifyBonus(BonusType::TapDamage, ZVDouble::PositiveInfinity, "inf");
  EXPECT_TRUE(ZVDouble::IsPositiveInfinity(model->GetBonus(BonusType::TapDamage)));
  model->RemoveBonus("inf");
  EXPECT_EQ(model->GetBonus(BonusType::TapDamage), ZVDouble(4));
}

// Next to 1e30 a value of 0.01 lies far below the last digit a double can hold. Adding and then
// subtracting the huge value would leave 0, so this passes only if the sum is rebuilt from its
// sources.
TEST_F(BonusFixture, AHugeAdditiveValueRemovedLeavesTheSmallOnes) {
  BonusModel* model = MakeModel(kKinds);
  model->ModifyBonus(BonusType::StageSkip, 0.01, "small");
  model->ModifyBonus(BonusType::StageSkip, 1e30, "huge");
  model->RemoveBonus("huge");
  EXPECT_EQ(model->GetBonus(BonusType::StageSkip), ZVDouble(0.01));
}

// One identifier holds one type at a time, so posting it elsewhere changes two totals. The server
// variable decides whether the type it left is announced as well.
TEST_F(BonusFixture, MovingAnIdentifierAnnouncesTheNewTypeThenTheOld) {
  for (bool broadcastsChanges : {true, false}) {
    SCOPED_TRACE(broadcastsChanges);
    ServerVarsModel::modifyBonusBroadcastsTypeChanges = broadcastsChanges;
    BonusModel* model = MakeModel(kKinds);
    Listen(model);
    model->ModifyBonus(BonusType::TapDamage, 2, "moving");
    // Drops the announcement of the first post, leaving only those caused by the move.
    announced.clear();
    model->ModifyBonus(BonusType::StageSkip, 0.5, "moving");
    // The old type loses the contribution in both rounds; the setting affects the announcement and
    // not the total.
    EXPECT_EQ(model->GetBonus(BonusType::TapDamage), ZVDouble(1));
    EXPECT_EQ(model->GetBonus(BonusType::StageSkip), ZVDouble(0.5));
    // An ASSERT, because the lines below index into the list and must not run on a shorter one.
    ASSERT_EQ(announced.size(), broadcastsChanges ? 2u : 1u);
    EXPECT_EQ(announced[0].type, BonusType::StageSkip);
    if (broadcastsChanges) {
      EXPECT_EQ(announced[1].type, BonusType::TapDamage);
    }
    platform::GameObject::DestroyImmediate(model->gameObject());
  }
}

TEST_F(BonusFixture, BeforeTheLoadFlagPostsChangeTotalsSilently) {
  // Puts the load chain back before the model is made, so the model starts in the silent phase.
  LoadChain::Restart();
  BonusModel* model = MakeModel(kKinds);
  Listen(model);
  model->ModifyBonus(BonusType::TapDamage, 2, "a");
  model->ModifyBonus(BonusType::TapDamage, 3, "b");
  model->RemoveBonus("a");
  model->ResetBonus(BonusType::StageSkip);
  // The posts gave 2 x 3 = 6 and removing "a" left 3, so totals are kept up to date while nothing
  // is announced.
  EXPECT_EQ(model->GetBonus(BonusType::TapDamage), ZVDouble(3));
  EXPECT_TRUE(announced.empty());
  // Reaching the step does not replay the earlier changes: the list is still empty after it.
  LoadChain::Raise(LoadStep::BonusModelLoaded);
  // Loading is done now, so the silence here comes from the false argument alone.
  model->ModifyBonus(BonusType::TapDamage, 4, "b", false);
  EXPECT_TRUE(announced.empty());
  model->ModifyBonus(BonusType::TapDamage, 5, "b");
  // Exactly one entry: the silent post of 4 is not made up for later, and the announcement carries
  // the new total of 5.
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0].value, ZVDouble(5));
}

TEST_F(BonusFixture, ResetForgetsIdentifiersAndModifierReadsAddTheirOwnOffset) {
  BonusModel* model = MakeModel(kKinds);
  model->ModifyBonus(BonusType::TapDamage, 2, "a");
  model->ModifyBonus(BonusType::TapDamage, 3, "b");
  model->ResetBonus(BonusType::TapDamage);
  EXPECT_EQ(model->GetBonus(BonusType::TapDamage), ZVDouble(1));
  EXPECT_TRUE(model->GetAllBonusIDs(BonusType::TapDamage).empty());
  // The identifier was forgotten by the reset. If it still counted as live, this call would take
  // its value off a second time.
  model->RemoveBonus("a");
  EXPECT_EQ(model->GetBonus(BonusType::TapDamage), ZVDouble(1));
  // The same value as before the reset must be accepted as a new contribution and not be dismissed
  // as a repeat.
  model->ModifyBonus(BonusType::TapDamage, 2, "a");
  EXPECT_EQ(model->GetBonus(BonusType::TapDamage), ZVDouble(2));

  model->ModifyBonus(BonusType::GoldAll, 3, "gold");
  // The type passed in matters only for an unknown identifier. "gold" was posted to GoldAll, so
  // that type's offset is used: 3 + 0.5 = 3.5.
  EXPECT_EQ(model->GetBonusFromModifierID("gold", BonusType::TapDamage), ZVDouble(3.5));
  // An unknown identifier gives the identity of the type asked for: 0 for a sum here, 1 for a
  // product on the next line.
  EXPECT_EQ(model->GetBonusFromModifierID("unknown", BonusType::StageSkip), ZVDouble(0));
  EXPECT_EQ(model->GetBonusFromModifierID("unknown", BonusType::TapDamage), ZVDouble(1));
}

// Nested posts from a subscriber finish before the outer post returns, and a repeated value
// ends the chain.
TEST_F(BonusFixture, ASubscriberMayPostAgainFromInsideAnAnnouncement) {
  BonusModel* model = MakeModel(kKinds);
  std::vector<BonusType> seen;
  auto chain = model->bonusUpdatedDelegate.Connect([&](BonusType type, ZVDouble value) {
    seen.push_back(type);
    // Each mirrors the other; the second round repeats the value and stops.
    if (type == BonusType::TapDamage) model->ModifyBonus(BonusType::StageSkip, value, "mirror");
    // By now "mirror" already holds this value, so the post changes nothing and announces nothing,
    // which ends the recursion.
    if (type == BonusType::StageSkip) model->ModifyBonus(BonusType::StageSkip, value, "mirror");
  });
  model->ModifyBonus(BonusType::TapDamage, 2, "a");
  EXPECT_EQ(model->GetBonus(BonusType::StageSkip), ZVDouble(2));
  // Two entries, not three: TapDamage is recorded first, then the nested StageSkip, and the
  // repeated post adds none.
  EXPECT_EQ(seen, (std::vector<BonusType>{BonusType::TapDamage, BonusType::StageSkip}));
}

// The two calls differ on purpose of their contract: ModifyBonus logs what a subscriber throws,
// while RemoveBonus lets it reach the caller.
TEST_F(BonusFixture, ASubscriberErrorIsLoggedByModifyAndPassedOnByRemove) {
  BonusModel* model = MakeModel(kKinds);
  auto thrower = model->bonusUpdatedDelegate.Connect(
      [](BonusType, ZVDouble) { throw std::runtime_error("listener broke"); });
  model->ModifyBonus(BonusType::TapDamage, 2, "a");
  EXPECT_TRUE(log_.Contains("TapDamage\nlistener broke"));
  // The total is updated before the announcement, so an error in a subscriber does not undo the
  // post.
  EXPECT_EQ(model->GetBonus(BonusType::TapDamage), ZVDouble(2));
  EXPECT_THROW(model->RemoveBonus("a"), std::runtime_error);
  // The removal is complete as well, although the call ended in an exception.
  EXPECT_EQ(model->GetBonus(BonusType::TapDamage), ZVDouble(1));
}

TEST_F(BonusFixture, BadDocumentRowsAreLoggedAndSkipped) {
  // The rows hold an unknown name, a number outside the enum, an empty name, three unreadable
  // cells, and two rows for one type. Loading must get through them all.
  BonusModel* model = MakeModel(
      "NoSuchType,Damage,True,,,,,,,,\n"
      "9999,Damage,True,,,,,,,,\n"
      ",Damage,True,,,,,,,,\n"
      "CritChance,Nonsense,maybe,,,,,,lots,,\n"
      "TapDamage,Damage,True,,,,,,,,\n"
      "TapDamage,Gold,,True,,,,,2,,\n");
  EXPECT_TRUE(log_.Contains("NoSuchType"));
  EXPECT_TRUE(log_.Contains("9999"));
  // A bad cell keeps its default: CritChance stays multiplied, with no offset and no class.
  EXPECT_FALSE(model->IsBonusAdditive(BonusType::CritChance));
  EXPECT_EQ(model->GetBonusClass(BonusType::CritChance), BonusClass::None);
  EXPECT_EQ(model->GetBonusOffset(BonusType::CritChance), ZVDouble(0));
  // The later of two rows wins.
  EXPECT_FALSE(model->IsBonusAdditive(BonusType::TapDamage));
  // The later row replaces the earlier one as a whole: class and folding both come from it, so the
  // additive flag of the first row is gone.
  EXPECT_EQ(model->GetBonusClass(BonusType::TapDamage), BonusClass::Gold);
  // Nothing is posted to this type: the identity 1 plus the offset 2 gives 3.
  EXPECT_EQ(model->GetBonus(BonusType::TapDamage), ZVDouble(3));
}

TEST_F(BonusFixture, UnknownTypesAndAnEngineWithoutTablesGiveTheFallbacks) {
  auto* object = platform::GameObject::Create("Inactive");
  // Deactivated before the component is added, so Awake does not run and the tables stay empty.
  object->SetActive(false);
  BonusModel* model = object->AddComponent<BonusModel>();
  // Posting to a model without tables must neither throw nor leave a contribution.
  model->ModifyBonus(BonusType::TapDamage, 2, "a");
  EXPECT_EQ(model->GetBonus(BonusType::TapDamage), ZVDouble(1));
  EXPECT_FALSE(model->HasBonus(BonusType::TapDamage));
  EXPECT_TRUE(log_.Contains("currentBonuses does not contain key: TapDamage"));

  BonusModel* live = MakeModel(kKinds);
  // Past the end of the arrays, so it tests the range check and not merely an empty slot.
  auto outside = static_cast<BonusType>(kBonusTypeCount + 3);
  // Entries from the model without tables are dropped here, so the count below covers only the
  // reads that follow.
  log_.Clear();
  EXPECT_EQ(live->GetBonus(outside), ZVDouble(1));
  EXPECT_EQ(live->GetBonusOffset(outside), ZVDouble(0));
  // The identity falls back to 0 although GetBonus and GetBonusFromModifierID fall back to 1, so
  // the fallbacks cannot be swapped for one another.
  EXPECT_EQ(live->GetBonusIdentity(outside), ZVDouble(0));
  EXPECT_EQ(live->GetBonusClass(outside), BonusClass::None);
  EXPECT_FALSE(live->IsBonusAdditive(outside));
  EXPECT_FALSE(live->IsCombinationBonus(outside));
  EXPECT_FALSE(live->HasBonus(outside));
  EXPECT_EQ(live->GetBonusFromModifierID("x", outside), ZVDouble(1));
  // Eight reads leave six errors, so not all of them log an unknown type. A change in which ones
  // do shows up here.
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 6);
  live->ModifyBonus(outside, 2, "x");
  // The failed post must not leave its identifier behind as a live source.
  EXPECT_FALSE(live->HasBonus("x", outside));
}

TEST_F(BonusFixture, ADelayedPostLandsAfterItsDelayAndReportsItsIdentifier) {
  BonusModel* model = MakeModel(kKinds);
  std::string completed;
  // The routine runs on the model's own component. The callback holds a reference to the local
  // string, which outlives it because the engine is only advanced inside this test.
  model->StartRoutine(
      BonusModel::DelayedModifyBonus(BonusType::TapDamage, 3, "later", 1.0f, true,
                                     [&](const std::string& id) { completed = id; }));
  // Half a second is short of the delay of 1, so the total is still neutral.
  engine_.RunFor(0.5);
  EXPECT_EQ(model->GetBonus(BonusType::TapDamage), ZVDouble(1));
  // In all 1.1 seconds have passed, just over the delay, which leaves room for the frame in which
  // the routine resumes.
  engine_.RunFor(0.6);
  EXPECT_EQ(model->GetBonus(BonusType::TapDamage), ZVDouble(3));
  EXPECT_EQ(completed, "later");
}

}  // namespace
