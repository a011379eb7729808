/*
 * Turns shared build texts into talent levels, in a lenient and a strict way. The constructor
 * reads either form and keeps what it can, and the getters answer 0 for whatever the text did not
 * hold. ValidateAndParseJSONFormat does not use that path: it parses the text itself, checks the
 * version, then names and levels, then each talent's requirements, and returns a complete build or
 * only an error id. It takes the limits from the SkillTreeModel and PlayerModel instances, so
 * results depend on the talents loaded and the points received.
 */
#include "skilltree/SkillTreeStringReader.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <sstream>

#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/model/PlayerModel.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarsModel.h"
#include "skilltree/SkillTreeModel.h"

namespace {

constexpr const char* kLog = "skilltree";

// Keeps empty fields, so positions stay meaningful, and returns at least one field, which lets
// ReadLegacy use fields[0] unchecked.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(text);
  while (std::getline(in, field, separator)) fields.push_back(field);
  // getline yields nothing after a final separator: "a," would give one field, and this adds the
  // empty second one.
  if (!text.empty() && text.back() == separator) fields.emplace_back();
  if (text.empty()) fields.emplace_back();
  return fields;
}

// Accepts an optional sign followed by digits only. std::stoi alone would take "12abc" as 12 and
// skip leading spaces.
std::optional<int> WholeNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  size_t start = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (start == text.size()) return std::nullopt;
  for (size_t i = start; i < text.size(); ++i) {
    // isdigit is undefined for negative values, which a plain char can hold for non-ASCII text,
    // hence the cast.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  }
  try {
    return std::stoi(text);
  } catch (...) {
    // Digits that do not fit an int, such as "99999999999", make stoi throw and count as no
    // number.
    return std::nullopt;
  }
}

std::optional<std::vector<int>> VersionParts(const std::string& text) {
  const std::vector<std::string> pieces = Split(text, '.');
  if (pieces.size() < 2 || pieces.size() > 4) return std::nullopt;
  std::vector<int> parts;
  for (const std::string& piece : pieces) {
    std::optional<int> value = WholeNumber(piece);
    // The sign is tested on the text because "-0" and "+1" pass the value test. piece[0] exists
    // here, as WholeNumber has already refused an empty piece, for example the one after the dot
    // in "1.".
    if (!value || *value < 0 || piece[0] == '-' || piece[0] == '+') return std::nullopt;
    parts.push_back(*value);
  }
  return parts;
}

// Empty text counts as blank too, since all_of is true for an empty range.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

SkillTreeStringReader::SkillTreeStringReader(const std::string& text, bool isJsonFormat) {
  if (isJsonFormat) {
    ReadJson(text);
  } else {
    ReadLegacy(text);
  }
}

void SkillTreeStringReader::ReadLegacy(const std::string& text) {
  // Set before the version check, so an outdated legacy text holds six zeros, while the JSON form
  // leaves the array unset. GetPointsSpentInBranch gives 0 for both.
  branchPoints_ = std::array<int, 6>{};
  const std::vector<std::string> fields = Split(text, ',');
  // The share version must match exactly. With any other one the field positions cannot be relied
  // on, so nothing more is read.
  if (fields[0] != ServerVarsModel::skillTreeShareVersion) {
    isOutdated_ = true;
    return;
  }
  // A text of the current version cut short reads the fields it has; the rest count 0, as does
  // a count below 0, which no build can hold.
  auto field = [&fields](size_t i) {
    return i < fields.size() ? std::max(0, WholeNumber(fields[i]).value_or(0)) : 0;
  };
  pointsEarned_ = field(1);
  // Fields 2 to 7 are the branch counts in SkillTreeBranchType order, which is why the talents
  // start at field 8.
  for (size_t b = 0; b < 6; ++b) (*branchPoints_)[b] = field(2 + b);
  for (size_t i = 8; i < fields.size(); ++i) {
    const std::vector<std::string> pieces = Split(fields[i], ':');
    // A trailing comma ends here too, as its empty field splits into one piece. Talents read
    // before the bad field are kept.
    if (pieces.size() != 2) {
      platform::LogError(kLog,
                         "Parse error in SkillTreeString.  Expected \"TalentID:Level\" format!");
      return;
    }
    const TalentID id = ParseEnum<TalentID>(pieces[0], true, false, TalentID::None);
    // A talent named twice keeps its later level.
    talentLevels_[id] = std::max(0, WholeNumber(pieces[1]).value_or(0));
  }
}

void SkillTreeStringReader::ReadJson(const std::string& text) {
  // With exceptions turned off, malformed text gives a value that is not an object, so the next
  // line covers it.
  const platform::Json parsed = platform::Json::parse(text, nullptr, false);
  if (!parsed.is_object()) return;
  auto skills = parsed.find("Skills");
  if (skills == parsed.end() || !skills->is_object()) return;
  for (const auto& [name, value] : skills->items()) {
    const TalentID id = ParseEnum<TalentID>(name, false, false, TalentID::None);
    int level = 0;
    // An unknown name or an unreadable level drops that entry only; the validator refuses the
    // whole text for the same thing.
    if (id != TalentID::None && ZVTool::TryConvert<int>(value, level)) {
      talentLevels_[id] = std::max(0, level);
    }
  }
}

int SkillTreeStringReader::GetPointsSpentInBranch(SkillTreeBranchType branch) const {
  // Branch values start at 1 and array slots at 0. A value of 0 becomes -1 and is caught by the
  // range check below.
  const int index = static_cast<int>(branch) - 1;
  if (!branchPoints_ || index < 0 || index >= 6) return 0;
  return (*branchPoints_)[static_cast<size_t>(index)];
}

int SkillTreeStringReader::GetTotalPointsSpent() const {
  // Six counts from another player's text: their sum may pass an int.
  long long total = 0;
  for (SkillTreeBranchType branch : kSkillTreeBranches) total += GetPointsSpentInBranch(branch);
  // Two counts of 2000000000 add up to 4000000000 and are returned as 2147483647.
  return static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
}

int SkillTreeStringReader::GetTalentLevel(TalentID id) const {
  // ReadLegacy stores names it cannot match under None, so that key must not be answered from the
  // map.
  if (id == TalentID::None) return 0;
  auto it = talentLevels_.find(id);
  return it == talentLevels_.end() ? 0 : it->second;
}

std::string SkillTreeStringReader::WarningLocalizationId(ImportWarnings warning) {
  switch (warning) {
    case ImportWarnings::OutdatedVersion: return "SKILLTREE_IMPORT_WARNING_OUTDATED_VERSION";
    case ImportWarnings::LevelAdjustments: return "SKILLTREE_IMPORT_WARNING_LEVEL_ADJUSTMENTS";
    case ImportWarnings::LoadoutExceedSkillPts:
      return "SKILLTREE_IMPORT_WARNING_LOADOUT_EXCEED_SKILL_POINTS";
    case ImportWarnings::OutdatedSkill: return "SKILLTREE_IMPORT_WARNING_OUTDATED_SKILL_IGNORED";
    default: return {};
  }
}

std::string SkillTreeStringReader::AppVersion() {
  return ServerRequestIdentity::Get().appVersion();
}

std::optional<int> SkillTreeStringReader::CompareVersions(const std::string& a,
                                                          const std::string& b) {
  const std::optional<std::vector<int>> left = VersionParts(a), right = VersionParts(b);
  if (!left || !right) return std::nullopt;
  for (size_t i = 0; i < 4; ++i) {
    // A missing part counts as -1, so "1.2" comes before "1.2.0". Parts compare as numbers, which
    // puts "1.10" after "1.9".
    const int l = i < left->size() ? (*left)[i] : -1;
    const int r = i < right->size() ? (*right)[i] : -1;
    if (l != r) return l < r ? -1 : 1;
  }
  return 0;
}

SkillTreeStringReader::Import SkillTreeStringReader::ValidateAndParseJSONFormat(
    const std::string& text) {
  Import result;
  auto fail = [&result](const char* error) {
    // Starts from a fresh result so that warnings raised before the failure are not returned with
    // the error.
    result = Import{};
    result.error = error;
    return result;
  };
  // Several talents can raise the same warning; it is listed once, at its first place.
  auto warn = [&result](ImportWarnings warning) {
    if (std::find(result.warnings.begin(), result.warnings.end(), warning) ==
        result.warnings.end()) {
      result.warnings.push_back(warning);
    }
  };
  if (IsBlank(text)) return fail(kErrorFailedToParse);
  platform::Json parsed = platform::Json::parse(text, nullptr, false);
  if (!parsed.is_object()) {
    // A spreadsheet's export: wrapped in quotes, every inner quote doubled.
    std::string unwrapped = text;
    if (unwrapped.size() >= 2 && unwrapped.front() == '"' && unwrapped.back() == '"') {
      unwrapped = unwrapped.substr(1, unwrapped.size() - 2);
    }
    std::string single;
    for (size_t i = 0; i < unwrapped.size(); ++i) {
      single += unwrapped[i];
      // Keeps one quote of each pair: {""Version"":""1.2""} becomes {"Version":"1.2"}, and the
      // four quotes of an empty string value become two.
      if (unwrapped[i] == '"' && i + 1 < unwrapped.size() && unwrapped[i + 1] == '"') ++i;
    }
    if (single.empty()) return fail(kErrorFailedToParse);
    parsed = platform::Json::parse(single, nullptr, false);
    if (!parsed.is_object()) return fail(kErrorFailedToParse);
  }
  auto versionIt = parsed.find("Version");
  const std::string version =
      versionIt != parsed.end() && versionIt->is_string() ? versionIt->get<std::string>() : "";
  if (version.empty()) return fail(kErrorMissingVersion);
  // A version that cannot be compared is an error, an older one only a warning, and a newer one
  // passes silently.
  const std::optional<int> order = CompareVersions(version, ServerVarsModel::minBuildImportVersion);
  if (!order) return fail(kErrorFailedToParse);
  if (*order < 0) warn(ImportWarnings::OutdatedVersion);

  const SkillTreeModel* model = SkillTreeModel::instance();
  std::vector<std::pair<TalentID, int>> imported;
  auto skills = parsed.find("Skills");
  if (skills != parsed.end() && skills->is_object()) {
    for (const auto& [name, value] : skills->items()) {
      const TalentID id = ParseEnum<TalentID>(name, false, false, TalentID::None);
      int level = 0;
      if (id == TalentID::None || !ZVTool::TryConvert<int>(value, level)) {
        return fail(kErrorFailedToParse);
      }
      // A talent that is not in the tree has the maximum -1, so whatever level it carries raises
      // LevelAdjustments.
      const int max = model && model->DoesSkillExist(id) ? model->GetTalentMaxLevel(id) : -1;
      if (level < 0 || level > max) {
        warn(ImportWarnings::LevelAdjustments);
        level = level < 0 ? 0 : max;
      }
      if (static_cast<int>(id) < 0) warn(ImportWarnings::OutdatedSkill);
      auto same = std::find_if(imported.begin(), imported.end(),
                               [id](const auto& entry) { return entry.first == id; });
      // Keeps one entry per talent, because a map built from repeated keys does not promise which
      // level it takes.
      if (same != imported.end()) {
        same->second = level;
      } else {
        imported.emplace_back(id, level);
      }
    }
  }
  const std::map<TalentID, int> levels(imported.begin(), imported.end());
  SkillTreeLevelBuild build = SkillTreeLevelBuild::FromLevels(levels);
  // A second pass, because a talent's prerequisite and the rest of its branch may come later in
  // the text. It works on the adjusted levels, and talents at level 0 or outside the tree are not
  // checked.
  for (const auto& [id, level] : imported) {
    if (!model || !model->DoesSkillExist(id) || build.GetTalentLevel(id) <= 0) continue;
    const Talent* talent = model->FindTalent(id);
    auto prerequisite = levels.find(talent->requirement);
    if (model->DoesSkillExist(talent->requirement) && prerequisite != levels.end() &&
        prerequisite->second == 0) {
      return fail(kErrorFailedToParse);
    }
    // The requirement of a level is stored one index below it: for a talent at level 2 this checks
    // entry 1, that of the last level bought.
    if (!model->GetStageReqMet(id, build.GetTalentLevel(id) - 1)) return fail(kErrorFailedToParse);
    if (build.GetBranchPoints(talent->skillTreeBranchType) < talent->sameTreePointRequirement) {
      return fail(kErrorFailedToParse);
    }
  }
  build.RecalculateBranchPoints();
  const PlayerModel* player = PlayerModel::instance();
  // Without a player model the limit is 0, so any invested point warns. Exceeding the limit does
  // not stop the import; the caller still gets the build.
  if (build.GetTotalInvestedPoints() >
      (player ? player->currencies().skillPointsReceivedServer : 0)) {
    warn(ImportWarnings::LoadoutExceedSkillPts);
  }
  // Set only after the last check, so the failing returns above carry neither success nor a build.
  result.success = true;
  result.build = std::move(build);
  return result;
}
