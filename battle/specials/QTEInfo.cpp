/*
 * Turns the rows of the "QTEInfo" document into a list of definitions and a map from talent to
 * type, which the lookups below search in order. Load checks each row cell by cell: a bad talent
 * or bonus is reduced to None and the row stays, while a negative time or an unusable type drops
 * the row. Both lists are rebuilt together, so they always describe the same document. Whether a
 * talent is unlocked is not stored but asked of GameFacts each time.
 */
#include "battle/specials/QTEInfo.h"

#include <cctype>

#include "data/InfoDocCell.h"
#include "data/InfoDocs.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"

namespace {

constexpr std::string_view kLog = "qte";

// A talent cell: a member-like name, or None. Anything else (blanks inside, punctuation) names
// no talent and is logged.
std::string ReadTalent(const InfoDoc& doc, int row) {
  std::string_view text = InfoDocCell::TrimBlanks(doc.GetCellText(row, "TalentID", false));
  if (text.empty() || text == "None") return "None";
  // The casts to unsigned char matter because isupper and isalnum are undefined for negative char
  // values. "Bad Talent!" fails on its blank and its exclamation mark.
  bool wellFormed = std::isupper(static_cast<unsigned char>(text.front())) != 0;
  for (char ch : text) wellFormed = wellFormed && std::isalnum(static_cast<unsigned char>(ch));
  if (!wellFormed) {
    platform::LogError(
        kLog, "QTEInfo row " + std::to_string(row) + " names no talent: " + std::string(text));
    return "None";
  }
  return std::string(text);
}

// An empty or unreadable number becomes 0, which passes the check for negative times, so such a
// row is kept.
float ReadSeconds(const InfoDoc& doc, int row, std::string_view column) {
  return doc.TryGetCellOrDefault(row, column, 0.0f, false);
}

}  // namespace

QTEModel::QTEModel() {
  Load();
}

void QTEModel::Load() {
  // Clearing both lists lets Load run again without keeping old rows. It also invalidates the
  // pointers that Find has handed out.
  allQTEInfo.clear();
  talentToQTEDict.clear();
  InfoDoc doc = InfoDocs::GetInfoDoc("QTEInfo");
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    std::string_view typeText = InfoDocCell::TrimBlanks(doc.GetCellText(row, "QTEType", false));
    if (typeText.empty()) continue;
    QTEInfo info;
    info.qteType = ZVTool::GetEnum<QTEType>(typeText, true, false);
    info.TalentId = ReadTalent(doc, row);
    std::string_view bonusText =
        InfoDocCell::TrimBlanks(doc.GetCellText(row, "CooldownBonusType", false));
    if (!bonusText.empty()) {
      info.CooldownBonusType = ZVTool::GetEnum<BonusType>(bonusText, true, false);
      // As unsigned, a negative value becomes a very large one, so this single comparison rejects
      // numbers on both sides of the valid range.
      if (static_cast<unsigned>(info.CooldownBonusType) >= static_cast<unsigned>(kBonusTypeCount)) {
        platform::LogError(kLog, "QTEInfo row " + std::to_string(row) +
                                     " names no bonus type: " + std::string(bonusText));
        info.CooldownBonusType = BonusType::None;
      }
    }
    info.cooldownTime = ReadSeconds(doc, row, "CooldownTime");
    info.expireTime = ReadSeconds(doc, row, "ExpireTime");
    info.activeTime = ReadSeconds(doc, row, "ActiveTime");
    info.randomness = doc.TryGetCellOrDefault(row, "Randomness", 0.0f, false);
    // Randomness is left out of this check: a row with -0.25 is kept as written.
    if (info.cooldownTime < 0 || info.expireTime < 0 || info.activeTime < 0) {
      platform::LogError(kLog, "QTEInfo row " + std::to_string(row) + " has a negative time");
      continue;
    }
    // Goblin (and any negative type) has no schedule; a number past the members names none.
    int value = static_cast<int>(info.qteType);
    if (value < 0) continue;
    // RoyalContract, 9, is the highest member, so a row with type 10 is logged and dropped. A
    // member added after it must take its place here. None, 0, passes and is stored.
    if (value > static_cast<int>(QTEType::RoyalContract)) {
      platform::LogError(
          kLog, "QTEInfo row " + std::to_string(row) + " names no type: " + std::string(typeText));
      continue;
    }
    // A repeated type keeps its first definition, but the row still goes on to the talent mapping
    // below.
    if (!Find(info.qteType)) allQTEInfo.emplace_back(info.qteType, info);
    if (info.HasTalent()) {
      bool mapped = false;
      // For talents the last row wins, the reverse of the rule for types: a talent named again is
      // pointed at the later row's type.
      for (auto& [talent, type] : talentToQTEDict) {
        if (talent == info.TalentId) {
          type = info.qteType;
          mapped = true;
        }
      }
      if (!mapped) talentToQTEDict.emplace_back(info.TalentId, info.qteType);
    }
  }
}

// The pointer leads into allQTEInfo and holds only until that list changes. Null means the type
// has no definition.
const QTEInfo* QTEModel::Find(QTEType type) const {
  for (const auto& [key, info] : allQTEInfo) {
    if (key == type) return &info;
  }
  return nullptr;
}

// A type without a definition counts as locked, one without a talent as unlocked.
bool QTEModel::IsQTEUnlocked(QTEType type) const {
  const QTEInfo* info = Find(type);
  if (!info) return false;
  if (!info->HasTalent()) return true;
  return GameFacts::Get().isTalentUnlocked(info->TalentId);
}

QTEType QTEModel::GetQTETypeFromTalent(std::string_view talent) const {
  for (const auto& [name, type] : talentToQTEDict) {
    if (name == talent) return type;
  }
  return QTEType::None;
}

// None is the answer both for an undefined type and for a defined one without a bonus.
BonusType QTEModel::GetCooldownBonusType(QTEType type) const {
  const QTEInfo* info = Find(type);
  return info ? info->CooldownBonusType : BonusType::None;
}
