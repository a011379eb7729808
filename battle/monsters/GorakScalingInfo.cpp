/*
 * Reads one document row into a GorakScalingInfo and turns its comma-separated multiplier text
 * into numbers. Cells are read one by one with their own defaults, so one bad cell does not spoil
 * the rest of the row. Errors found here are logged with the row number, and reading goes on.
 */
#include "battle/monsters/GorakScalingInfo.h"

#include <charconv>
#include <string>

#include "data/InfoDocCell.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"

namespace {

constexpr std::string_view kLog = "monsters";

// A blank cell means no bonus and is not an error. The range check compares as unsigned, so a
// negative number turns into a very large one and is refused by the same test as one past the last
// member.
BonusType ReadBonusType(const InfoDoc& doc, int row, std::string_view column) {
  std::string_view text = InfoDocCell::TrimBlanks(doc.GetCellText(row, column, false));
  if (text.empty()) return BonusType::None;
  BonusType type = ZVTool::GetEnum<BonusType>(text, true, false);
  // A number names a type as well; one outside the members is as bad as an unknown name.
  if (static_cast<unsigned>(type) >= static_cast<unsigned>(kBonusTypeCount)) {
    platform::LogError(kLog, "GorakScalingInfo row " + std::to_string(row) + " " +
                                 std::string(column) +
                                 " names no bonus type: " + std::string(text));
    return BonusType::None;
  }
  return type;
}

}  // namespace

GorakScalingInfo GorakScalingInfo::FromRow(const InfoDoc& doc, int row) {
  GorakScalingInfo info;
  info.stage = doc.TryGetCellOrDefault(row, "Stage", 0, false);
  info.bonusA.type = ReadBonusType(doc, row, "BonusTypeA");
  info.bonusA.amount = doc.TryGetCellOrDefault(row, "BonusAmountA", ZVDouble::Zero, false);
  info.bonusB.type = ReadBonusType(doc, row, "BonusTypeB");
  info.bonusB.amount = doc.TryGetCellOrDefault(row, "BonusAmountB", ZVDouble::Zero, false);
  info.variance = doc.TryGetCellOrDefault(row, "Variance", -1.0f, false);
  info.themeMultiplierSequence =
      ParseSequence(doc.GetCellText(row, "ThemeMultiplierSequence", false),
                    "GorakScalingInfo row " + std::to_string(row));
  return info;
}

std::vector<float> GorakScalingInfo::ParseSequence(std::string_view text, std::string_view where) {
  std::vector<float> out;
  size_t start = 0;
  // Allowing start to equal the size lets a trailing comma end in an empty piece, which is
  // dropped: "2," gives just 2.
  while (start <= text.size() && !text.empty()) {
    size_t comma = text.find(',', start);
    std::string_view piece = InfoDocCell::TrimBlanks(text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    int value = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be used up, so "2.5" and "3x" are dropped silently, as is a number too
    // large for an int. For example "2, x, 0, 4" gives 2 and 4, and logs the 0.
    if (!piece.empty() && error == std::errc() && end == piece.data() + piece.size()) {
      if (value >= 1) {
        out.push_back(static_cast<float>(value));
      } else {
        platform::LogError(kLog, std::string(where) + " ThemeMultiplierSequence holds " +
                                     std::string(piece) + ", below 1: dropped");
      }
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}
