// Builds as share texts: the legacy comma form written and read back, and the JSON import with
// its adjustments, warnings and failures.
#include "skilltree/SkillTreeStringReader.h"

#include <gtest/gtest.h>

#include "skilltree/SkillTreeTestFixture.h"

namespace {

using skilltree_test::SkillTreeFixture;
using T = TalentID;
using W = SkillTreeStringReader::ImportWarnings;

class ShareTextTest : public SkillTreeFixture {};

TEST_F(ShareTextTest, TheLegacyFormCarriesPointsBranchesAndTalents) {
  Points(120);
  // TapDmg's three levels cost 1 + 1 + 2 = 4 points and UltraDagger's two cost 1 + 1 = 2. These
  // give the 4 in Red's field, the 2 in Purple's and the total of 6 checked below.
  Apply({{T::TapDmg, 3}, {T::UltraDagger, 2}});
  // Blue, Red, Green, Yellow, Orange, Purple; talents in document order.
  EXPECT_EQ(model->GenerateSkillTreeString(), "10,120,0,4,0,0,0,2,TapDmg:3,UltraDagger:2");
  // The second argument picks the form to read: false for the comma text, true for JSON as in the
  // round trip at the end. The text counts as current because it starts with the "10" the fixture
  // sets as share version.
  const SkillTreeStringReader reader(model->GenerateSkillTreeString(), false);
  EXPECT_FALSE(reader.IsOutdated());
  EXPECT_EQ(reader.GetPlayerSkillPoints(), 120);
  EXPECT_EQ(reader.GetPointsSpentInBranch(SkillTreeBranchType::BranchRed), 4);
  EXPECT_EQ(reader.GetTotalPointsSpent(), 6);
  EXPECT_EQ(reader.GetTalentLevel(T::UltraDagger), 2);
}

TEST_F(ShareTextTest, LegacyTextsReadWhatTheyCan) {
  struct Case {
    const char* name;
    const char* text;
    bool outdated;
    int points;
    int red;
    int tapDmg;
    int dagger;
  };
  // Fields run version, received points, six branch counts, then talents, so Red is the fourth. A
  // different version leaves the whole text unread, while a bad or absent number only turns into
  // 0: "10,7,3,4" still gives 7 points and 4 in Red, with no talents.
  const Case cases[] = {
      {"another share version", "9,120,0,4,0,0,0,2,TapDmg:3", true, 0, 0, 0, 0},
      {"a number for the talent", "10,5,0,1,0,0,0,0,1:3", false, 5, 1, 3, 0},
      {"a field without \":\" ends the talents",
       "10,5,0,1,0,0,0,0,TapDmg:1,UltraDagger-2,UltraDagger:1", false, 5, 1, 1, 0},
      // Cut short: never read past its end.
      {"fewer than eight fields", "10,7,3,4", false, 7, 4, 0, 0},
      {"only the version", "10", false, 0, 0, 0, 0},
      {"a talent named twice keeps the later", "10,1,0,0,0,0,0,0,TapDmg:1,TapDmg:2", false, 1, 0, 2,
       0},
      {"numbers that are not", "10,x,0,y,0,0,0,0,TapDmg:z", false, 0, 0, 0, 0},
      // No build holds fewer than none.
      {"counts below 0", "10,-5,0,-4,0,0,0,0,TapDmg:-3", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SkillTreeStringReader reader(c.text, false);
    EXPECT_EQ(reader.IsOutdated(), c.outdated);
    EXPECT_EQ(reader.GetPlayerSkillPoints(), c.points);
    EXPECT_EQ(reader.GetPointsSpentInBranch(SkillTreeBranchType::BranchRed), c.red);
    EXPECT_EQ(reader.GetTalentLevel(T::TapDmg), c.tapDmg);
    EXPECT_EQ(reader.GetTalentLevel(T::UltraDagger), c.dagger);
  }
  // Six branch counts at an int's top sum to no more than it.
  const SkillTreeStringReader full(
      "10,1,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647", false);
  // A plain int sum of these six counts would overflow, which is undefined for signed numbers, so
  // the total has to stop at the limit.
  EXPECT_EQ(full.GetTotalPointsSpent(), 2147483647);
}

TEST_F(ShareTextTest, JsonImports) {
  // Three received points are the budget the imports are measured against; the cost of a build
  // beyond it brings a warning, not a failure.
  Points(3);
  struct Case {
    const char* name;
    std::string text;
    std::string error;
    std::vector<W> warnings;
    int tapDmg;
  };
  // HeavyStrikes asks for 2 points in Red and its own levels, at 1 point each, count towards them:
  // level 1 alone fails with 1, level 2 passes with 2 although TapDmg is not listed. TapDmg at 99
  // is cut to its maximum of 3, which costs 4 against the 3 received, hence two warnings. Version
  // 6.3 lies below the fixture's minimum of 6.4 and is still imported, with a warning.
  const Case cases[] = {
      {"a plain build", R"({"Version":"7.0","Skills":{"TapDmg":2}})", "", {}, 2},
      {"quoted as a spreadsheet exports it",
       R"("{""Version"":""7.0"",""Skills"":{""TapDmg"":2}}")",
       "",
       {},
       2},
      {"without a version", R"({"Skills":{"TapDmg":2}})", "ERROR_MISSING_VERSION", {}, 0},
      {"an unknown talent",
       R"({"Version":"7.0","Skills":{"Nope":2}})",
       "ERROR_FAILED_TO_PARSE",
       {},
       0},
      {"a level that is not a number",
       R"({"Version":"7.0","Skills":{"TapDmg":"abc"}})",
       "ERROR_FAILED_TO_PARSE",
       {},
       0},
      {"beyond the maximum",
       R"({"Version":"7.0","Skills":{"TapDmg":99}})",
       "",
       {W::LevelAdjustments, W::LoadoutExceedSkillPts},
       3},
      {"a retired talent",
       R"({"Version":"7.0","Skills":{"LessMonsters":2,"TapDmg":1}})",
       "",
       {W::LevelAdjustments, W::OutdatedSkill},
       1},
      {"an older version",
       R"({"Version":"6.3","Skills":{"TapDmg":1}})",
       "",
       {W::OutdatedVersion},
       1},
      {"a version that is not one",
       R"({"Version":"seven","Skills":{}})",
       "ERROR_FAILED_TO_PARSE",
       {},
       0},
      {"the prerequisite listed at 0",
       R"({"Version":"7.0","Skills":{"TapDmg":0,"HeavyStrikes":1}})",
       "ERROR_FAILED_TO_PARSE",
       {},
       0},
      {"too few points in the branch",
       R"({"Version":"7.0","Skills":{"HeavyStrikes":1}})",
       "ERROR_FAILED_TO_PARSE",
       {},
       0},
      {"the prerequisite not listed, points enough",
       R"({"Version":"7.0","Skills":{"HeavyStrikes":2}})",
       "",
       {},
       0},
      {"a stage not reached",
       R"({"Version":"7.0","Skills":{"CloneDmg":1}})",
       "ERROR_FAILED_TO_PARSE",
       {},
       0},
      {"blank", "  ", "ERROR_FAILED_TO_PARSE", {}, 0},
      {"not an object", "[1,2]", "ERROR_FAILED_TO_PARSE", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SkillTreeStringReader::Import imported =
        SkillTreeStringReader::ValidateAndParseJSONFormat(c.text);
    EXPECT_EQ(imported.error, c.error);
    EXPECT_EQ(imported.success, c.error.empty());
    // The three results have to agree: a build is present exactly when the error text is empty,
    // and warnings alone never withhold it.
    EXPECT_EQ(imported.build.has_value(), c.error.empty());
    // Vectors compare element by element, so the order of the warnings matters as well as their
    // presence.
    EXPECT_EQ(imported.warnings, c.warnings);
    // A failed import has no build to read, so the tapDmg of 0 in those cases is never compared.
    if (imported.build) {
      EXPECT_EQ(imported.build->GetTalentLevel(T::TapDmg), c.tapDmg);
    }
  }
}

TEST_F(ShareTextTest, TheJsonFormRoundTrips) {
  Apply({{T::TapDmg, 2}, {T::Transmutation, 1}});
  const std::string text = model->MainSkillTreeBuild().GetSkillTreeLevelBuildJSONString();
  EXPECT_NE(text.find(R"("Skills":{"TapDmg":2,"Transmutation":1})"), std::string::npos) << text;
  const SkillTreeStringReader reader(text, true);
  EXPECT_EQ(reader.GetTalentLevel(T::Transmutation), 1);
  // Read from JSON, the reader reports no points spent, as the text gave it levels only.
  // FromReader then prices the levels itself: 1 + 1 for TapDmg and 1 for Transmutation make 3.
  EXPECT_EQ(reader.GetTotalPointsSpent(), 0);
  const SkillTreeLevelBuild build = SkillTreeLevelBuild::FromReader(reader);
  EXPECT_EQ(build.GetTotalInvestedPoints(), 3);
}

}  // namespace
