/*
 * Reads a raid card's definition from the data tables and keeps the player's counters for it.
 * TryParse must run before TryParseCost, because the cost check and the per-level lists depend on
 * MaxLevel. The level and bonus queries then read those lists, while AddCollectedCards and
 * LoadSaveDict change the received, spent and level counters.
 */
#include "raid/cards/RaidCardInfo.h"

#include <algorithm>
#include <cctype>

#include "data/InfoDoc.h"
#include "formulas/RaidCardFormulas.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kLog = "raid-cards";

template <typename T>
T Cell(const InfoDoc& doc, int row, const char* column, T fallback) {
  return doc.TryGetCellOrDefault<T>(row, column, fallback, false);
}

// "#RRGGBB" or "#RRGGBBAA"; none for any other text.
std::optional<platform::Color> ParseHex(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  // Alpha starts at 1, so the six-digit form is opaque. "#FF8000" gives 255, 128 and 0, which
  // become 1, about 0.5 and 0.
  float parts[4] = {0, 0, 0, 1};
  for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    int value = 0;
    for (size_t j = i; j < i + 2; ++j) {
      // The cast to unsigned char is needed because tolower is undefined for negative values,
      // which a plain char can hold for non-ASCII text.
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[j])));
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    parts[k] = static_cast<float>(value) / 255.0f;
  }
  return platform::Color{parts[0], parts[1], parts[2], parts[3]};
}

// Levels count from 1 and the list from 0. With {10, 20, 30}, level 2 gives 20, level 5 warns and
// gives 30, and level 0 gives 10 without a warning. An empty list gives 0.
double ClampedLookup(const std::vector<double>& list, int level, const char* what) {
  if (list.empty()) return 0;
  if (level > static_cast<int>(list.size())) {
    platform::LogWarning(kLog, std::string(what) + " does not have a bonus amount specified for level " +
                                   std::to_string(level) + ".  Clamping index.");
  }
  if (level < 1) return list.front();
  return list[static_cast<size_t>(std::min(level, static_cast<int>(list.size())) - 1)];
}

// A missing or negative counter reads as 0.
int ReadCounter(const platform::Json& entry, const char* key) {
  return std::max(0, ZVTool::GetValueOrDefault<int>(key, entry, 0));
}

}  // namespace

// Returns false for a row whose card is unknown, having changed ID and no other field. Bad values
// in the other columns do not reject the row.
bool ParsedRaidCardInfo::TryParse(const InfoDoc& doc, int row) {
  const std::string id = doc.GetCellString(row, "CardID", false);
  ID = ParseEnum<RaidCardID>(id, false, false, RaidCardID::None);
  // A number would otherwise read as the card of that value.
  if (EnumName(ID) != id) ID = RaidCardID::None;
  if (ID == RaidCardID::None) return false;
  CardType = ParseEnum<RaidCardType>(doc.GetCellText(row, "Type", false), false, false, RaidCardType::None);
  CardCategory = ParseEnum<RaidSkillCategory>(doc.GetCellText(row, "Category", false), false, false,
                                              RaidSkillCategory::None);
  Tier = Cell<int>(doc, row, "Tier", 0);
  const std::string best = doc.GetCellString(row, "BestAgainst", false);
  // An empty cell and a dash both mean that the card has no best target.
  if (best.empty() || best == "-") {
    BestAgainst.reset();
  } else {
    BestAgainst = best;
  }
  MaxStacks = Cell<int>(doc, row, "MaxStacks", 0);
  Duration = Cell<float>(doc, row, "Duration", 0);
  Chance = Cell<float>(doc, row, "Chance", 0);
  SpatialLength = Cell<float>(doc, row, "SpatialLength", 0);
  BaseCooldown = Cell<float>(doc, row, "BaseCooldown", 0);
  if (std::optional<platform::Color> color = ParseHex(doc.GetCellText(row, "Color", false))) {
    Color = *color;
  } else {
    platform::LogError(kLog, "Could not parse color hex for " + id);
    // An unreadable colour is logged and becomes fully transparent black; the card is still
    // accepted.
    Color = platform::Color{0, 0, 0, 0};
  }
  MaxLevel = Cell<int>(doc, row, "MaxLevel", 0);
  // The order of the pointers must match the letters below, as the index pairs each field with its
  // column.
  BonusType* types[] = {&BonusTypeA, &BonusTypeB, &BonusTypeC, &BonusTypeD, &BonusTypeE, &BonusTypeF};
  const char* letters = "ABCDEF";
  for (int i = 0; i < 6; ++i) {
    const std::string column = std::string("BonusType") + letters[i];
    *types[i] = ParseEnum<BonusType>(doc.GetCellText(row, column, false), false, false, BonusType::None);
  }
  BonusAmountA.clear();
  BonusAmountB.clear();
  // A MaxLevel of 3 reads columns A1 to A3 and B1 to B3. With 0 both lists stay empty and the
  // lookups return 0.
  for (int level = 1; level <= MaxLevel; ++level) {
    BonusAmountA.push_back(Cell<double>(doc, row, ("A" + std::to_string(level)).c_str(), 0));
    BonusAmountB.push_back(Cell<double>(doc, row, ("B" + std::to_string(level)).c_str(), 0));
  }
  BonusAmountC = Cell<double>(doc, row, "BonusAmountC", 0);
  BonusAmountD = Cell<double>(doc, row, "BonusAmountD", 0);
  BonusAmountE = Cell<double>(doc, row, "BonusAmountE", 0);
  BonusAmountF = Cell<double>(doc, row, "BonusAmountF", 0);
  IsActive = Cell<bool>(doc, row, "IsActive", true);
  return true;
}

// The row at index MaxLevel - 1 must carry that level: for a top level of 10, row 9 must say 10.
// Further rows are ignored. On failure the earlier CardCosts are kept.
bool ParsedRaidCardInfo::TryParseCost(const InfoDoc& costs) {
  const int last = MaxLevel - 1;
  if (last < 0 || last >= costs.GetRowCount() || Cell<int>(costs, last, "Level", 0) != MaxLevel) {
    platform::LogError(kLog, "Max card level does not match match max upgrade cost level");
    return false;
  }
  CardCosts.clear();
  for (int row = 0; row <= last; ++row) CardCosts.push_back(Cell<int>(costs, row, "Cost", 0));
  return true;
}

int RaidCardInfo::GetCardCosts(int level) const {
  if (level > static_cast<int>(CardCosts.size())) {
    platform::LogWarning(kLog, "CardCosts does not have a bonus amount specified for level " +
                                   std::to_string(level) + ".  Clamping index.");
  }
  // The level is passed on as given; the warning above does not change it.
  return RaidCardFormulas::CostOfLevel(CardCosts, level);
}

double RaidCardInfo::GetBonusAmountA(int level) const {
  return ClampedLookup(BonusAmountA, level, "Bonus A");
}

double RaidCardInfo::GetBonusAmountB(int level) const {
  return ClampedLookup(BonusAmountB, level, "Bonus B");
}

int RaidCardInfo::GetLevelForCardCount(int cardCount, int levelOffset) const {
  return RaidCardFormulas::LevelForCardCount(CardCosts, cardCount, levelOffset);
}

// A locked card stays at 0 whatever the boost. At level 9 of 10, a boost of 3 gives 10.
int RaidCardInfo::GetLevelWithBoost(int levelBoost) const {
  if (CurrentLevel() < 1) return 0;
  return std::min(CurrentLevel() + levelBoost, MaxLevel);
}

bool RaidCardInfo::AddCollectedCards(int amount) {
  if (amount < 1) {
    platform::LogError(kLog, "Failed to add card amount: " + std::to_string(amount) +
                                 " for cardID: " + std::string(EnumName(ID)));
    return false;
  }
  // The first cards unlock the card at level 1. This must come before the addition, which would
  // make the received count non-zero and the test fail.
  if (cardsReceivedServer == 0 && CurrentLevel() == 0) currentLevel = 1;
  cardsReceivedServer += amount;
  return true;
}

// False means either that the response holds no card or that the card brought no change.
bool RaidCardInfo::SyncRaidSkillInfo(const platform::Json& response) {
  if (!response.is_object() || !response.contains("card")) return false;
  return LoadSaveDict(response["card"]);
}

// LoadSaveDict reads back the level and both quantities under these same keys, so rename them in
// both places. It does not read skill_name.
platform::Json RaidCardInfo::GetSaveDict() const {
  return platform::Json{{"skill_name", std::string(EnumName(ID))},
                        {"level", CurrentLevel()},
                        {"quantity_received", cardsReceivedServer},
                        {"quantity_spent", cardsSpentServer}};
}

// Replaces all three counters instead of merging: a key left out resets its counter to 0, and an
// entry that is not an object resets them all. The old values are saved first to tell whether
// anything changed.
bool RaidCardInfo::LoadSaveDict(const platform::Json& entry) {
  const int oldReceived = cardsReceivedServer, oldSpent = cardsSpentServer, oldLevel = CurrentLevel();
  const platform::Json& e = entry.is_object() ? entry : platform::Json::object();
  cardsReceivedServer = ReadCounter(e, "quantity_received");
  cardsSpentServer = ReadCounter(e, "quantity_spent");
  currentLevel = ReadCounter(e, "level");
  return oldReceived != cardsReceivedServer || oldSpent != cardsSpentServer || oldLevel != CurrentLevel();
}
