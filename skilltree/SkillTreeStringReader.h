#pragma once
// A build shared as text: the legacy comma form of the clan chat (share version, the sharer's
// points, the branch points, then "Talent:level" fields) and the JSON form of the clipboard
// ({"Version", "Skills"}), with the validator that imports the JSON form. Reading never fails
// as a whole; the validator fails with an error id and never returns part of a build.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/EnumNames.h"
#include "skilltree/SkillTreeLevelBuild.h"
#include "skilltree/SkillTreeTypes.h"

class SkillTreeStringReader {
 public:
#define SKILL_TREE_IMPORT_WARNING_MEMBERS(X) \
  X(None, 0)                                 \
  X(OutdatedVersion, 1) X(LevelAdjustments, 2) X(LoadoutExceedSkillPts, 3) X(OutdatedSkill, 4)
  ZV_NESTED_ENUM(ImportWarnings, SKILL_TREE_IMPORT_WARNING_MEMBERS)

  static constexpr const char* kErrorFailedToParse = "ERROR_FAILED_TO_PARSE";
  static constexpr const char* kErrorMissingVersion = "ERROR_MISSING_VERSION";

  SkillTreeStringReader(const std::string& text, bool isJsonFormat);

  bool IsOutdated() const {
    return isOutdated_;
  }
  int GetPlayerSkillPoints() const {
    return pointsEarned_;
  }
  int GetPointsSpentInBranch(SkillTreeBranchType branch) const;
  int GetTotalPointsSpent() const;
  int GetTalentLevel(TalentID id) const;

  struct Import {
    bool success = false;
    std::optional<SkillTreeLevelBuild> build;
    std::vector<ImportWarnings> warnings;  // in the order first raised
    std::string error;
  };
  static Import ValidateAndParseJSONFormat(const std::string& text);
  // The localisation id of a warning; empty for none.
  static std::string WarningLocalizationId(ImportWarnings warning);
  // The app's version as the JSON form carries it.
  static std::string AppVersion();
  // Dotted versions of two to four numbers, left to right, a missing part below 0; none when
  // either is not such a version.
  static std::optional<int> CompareVersions(const std::string& a, const std::string& b);

 private:
  void ReadLegacy(const std::string& text);
  void ReadJson(const std::string& text);

  std::map<TalentID, int> talentLevels_;
  std::optional<std::array<int, 6>> branchPoints_;
  int pointsEarned_ = 0;
  bool isOutdated_ = false;
};
