/*
 * Fills the record of a raid attack from the clan member, the lord and the combat log, and turns
 * it into a comma-separated share string and back. GenerateChatString writes a version, fourteen
 * more fixed fields and then three lists; TryParse reads the same fields by position. The two must
 * change together, and both take the version from ServerVarsModel, so a string written under
 * another version is refused. The setters are independent, except that TakePartsDamageFromLog
 * needs FirstEnemyAttackedIndex to be set first.
 */
#include "raid/battle/RaidAttackSummaryData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "clan/ClanMember.h"
#include "clan/ClanModel.h"
#include "foundation/NetFormat.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "raid/RaidCombatEventLogger.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "server/ServerVarsModel.h"

namespace {
constexpr const char* kLog = "raid";

// Empty pieces are kept, so "a,,b" gives three and an empty text gives one empty piece; the result
// is never empty. The pieces are views into the text and last only as long as it does.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    out.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                    : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

void AppendDouble(std::string& out, double value) {
  NetFormat::AppendShortest(out, value);
}

bool ReadDouble(std::string_view text, double& out) {
  // Damage is finite: "NaN" or "Infinity" in a share is a forgery, not a number.
  return NetFormat::TryParseDouble(text, out) && std::isfinite(out);
}

// Parses into 64 bits within the limits of int, so the cast cannot cut the value; out is left
// alone on failure.
bool ReadInt(std::string_view text, int& out) {
  std::int64_t wide = 0;
  if (!NetFormat::TryParseInteger(text, wide, INT32_MIN, INT32_MAX)) return false;
  out = static_cast<int>(wide);
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void LogParseError(std::string_view text) {
  platform::LogError(kLog, "Error parsing RaidAttackSummary: " + std::string(text));
}
}  // namespace

void RaidAttackSummaryData::SetAttacker(const ClanMember& member) {
  PlayerName = member.playerName;
  PlayerLevel = member.raidPlayerLevel;
  AvatarID = member.avatarID;
  AvatarFrameId = member.frameID;
}

// Clears the old set first, so a record can be filled again for another lord.
void RaidAttackSummaryData::SetEnchantments(const GorakLordInfo& gorakLord) {
  EnchantedParts.clear();
  for (const RaidEnemyPartInfo* part : gorakLord.MonsterParts()) {
    if (part->IsEnchanted) EnchantedParts.insert(part->Part);
  }
  const platform::Color c = ZVTool::TryParseHtmlString(gorakLord.EnchantedBonusColor());
  char hex[9];
  // Maps 0..1 to a byte: 0.5 * 255 = 127.5 rounds to 128, written as 80. The clamp holds each
  // channel to two digits, so eight digits and the terminator exactly fill hex.
  auto channel = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b),
                channel(c.a));
  EnchantedHexColor = hex;
}

// Looks up the damage under FirstEnemyAttackedIndex; when the log has no entry for that lord,
// PartsDamage ends up empty.
void RaidAttackSummaryData::TakePartsDamageFromLog() {
  PartsDamage.clear();
  if (const PartDamageMap* parts =
          RaidCombatEventLogger::TotalDamageToParts().Find(FirstEnemyAttackedIndex)) {
    for (const auto& [part, damage] : *parts) PartsDamage[part] = damage;
  }
}

void RaidAttackSummaryData::CleanUpAndDestroy(bool didSubmitAttack) const {
  if (CleanUpAndDestroyCallback) CleanUpAndDestroyCallback(didSubmitAttack);
}

// Clan membership is looked up at the time of the call, so a player who has left the clan since
// the fight gets false. Practice and None fall to the default.
bool RaidAttackSummaryData::CanSubmitScore() const {
  switch (Type) {
    case RaidType::Solo:
    case RaidType::Global: return true;
    case RaidType::Clan: {
      const ClanModel* clans = ClanModel::instance();
      return clans && clans->myClan.has_value();
    }
    default: return false;
  }
}

// Escapes the characters the format itself uses: "a,b" becomes "a%2Cb". '%' is escaped as well, or
// a name that already contains "%2C" would come back with a comma.
std::string RaidAttackSummaryData::EncodeName(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '%' || c == ',' || c == ':') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

// Reverses EncodeName: "%2C" gives 2 * 16 + 12 = 44, the comma. A cut or non-hex escape refuses
// the whole name instead of being kept as text.
std::optional<std::string> RaidAttackSummaryData::DecodeName(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      out += field[i];
      continue;
    }
    // Two characters must follow the '%': in "a%2" it sits at 1, and 1 + 2 >= 3 is refused before
    // reading past the end.
    if (i + 2 >= field.size()) return std::nullopt;
    const int hi = HexDigit(field[i + 1]), lo = HexDigit(field[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

// The order of these calls is the format. The version opens the string without a comma and becomes
// field 0, so the name is field 6 and the two counts are fields 13 and 14. RaidId,
// FirstEnemyAttackedID and the clean-up callback are not written.
std::string RaidAttackSummaryData::GenerateChatString() const {
  std::string s = ServerVarsModel::raidAttackShareVersion;
  auto field = [&](std::string_view text) {
    s += ',';
    s += text;
  };
  auto number = [&](double v) {
    s += ',';
    AppendDouble(s, v);
  };
  auto whole = [&](int v) { field(std::to_string(v)); };
  number(TotalDamage);
  whole(TapCount);
  number(DamageFromTaps);
  whole(RaidTier);
  whole(RaidLevel);
  field(EncodeName(PlayerName));
  whole(PlayerLevel);
  field(EnumName(Type));
  field(AvatarID);
  field(AvatarFrameId);
  whole(FirstEnemyAttackedIndex);
  field(EnchantedHexColor);
  // The lists follow each other with no marker between them, so the reader needs these two counts
  // to find where each ends. Cards take whatever is left and need no count.
  whole(static_cast<int>(EnchantedParts.size()));
  whole(static_cast<int>(PartsDamage.size()));
  for (RaidEnemyPart part : EnchantedParts) field(EnumName(part));
  for (const auto& [part, damage] : PartsDamage) {
    field(EnumName(part));
    s += ':';
    AppendDouble(s, damage);
  }
  for (const auto& [card, info] : CardContributions) {
    field(EnumName(card));
    s += ':';
    AppendDouble(s, info.stacksOrDamage);
    s += ':' + std::to_string(info.cardLevel) + ':' + std::to_string(info.cardLevelBoost);
  }
  return s;
}

std::optional<RaidAttackSummaryData> RaidAttackSummaryData::TryParse(std::string_view text) {
  const std::vector<std::string_view> f = Split(text, ',');
  // Checked before any field is read, which makes the fixed indexes up to 14 valid below. Another
  // version is refused without a log line.
  if (f.size() < 15 || f[0] != ServerVarsModel::raidAttackShareVersion) return std::nullopt;
  RaidAttackSummaryData d;
  d.Type = ZVTool::GetEnum<RaidType>(f[8], true, false, RaidType::None);
  d.AvatarID = std::string(f[9]);
  d.AvatarFrameId = std::string(f[10]);
  int enchanted = 0, damaged = 0;
  const std::optional<std::string> name = DecodeName(f[6]);
  // The chain stops at the first unreadable field; the half-filled record is then dropped.
  const bool ok = ReadDouble(f[1], d.TotalDamage) && ReadInt(f[2], d.TapCount) &&
                  ReadDouble(f[3], d.DamageFromTaps) && ReadInt(f[4], d.RaidTier) &&
                  ReadInt(f[5], d.RaidLevel) && ReadInt(f[7], d.PlayerLevel) &&
                  ReadInt(f[11], d.FirstEnemyAttackedIndex) && ReadInt(f[13], enchanted) &&
                  ReadInt(f[14], damaged);
  if (!ok || !name || d.Type == RaidType::None || d.AvatarID.empty() || d.AvatarID == "None") {
    LogParseError(text);
    return std::nullopt;
  }
  d.PlayerName = *name;
  d.EnchantedHexColor = std::string(f[12]);
  const std::size_t rest = f.size() - 15;
  // Keeps the two loops below inside f. The sign test must come first: as size_t, counts of -1 and
  // 1 would wrap to a sum of 0 and pass.
  if (enchanted < 0 || damaged < 0 ||
      static_cast<std::size_t>(enchanted) + static_cast<std::size_t>(damaged) > rest) {
    return std::nullopt;
  }
  std::size_t i = 15;
  for (int k = 0; k < enchanted; ++k, ++i) {
    // An unknown part name is left out, but its field is still consumed, so the damage list starts
    // at the right place.
    const RaidEnemyPart part = ZVTool::GetEnum<RaidEnemyPart>(f[i], true, false, RaidEnemyPart::None);
    if (part != RaidEnemyPart::None) d.EnchantedParts.insert(part);
  }
  for (int k = 0; k < damaged; ++k, ++i) {
    const auto pieces = Split(f[i], ':');
    double damage = 0;
    // A malformed damage entry is skipped without refusing the record, unlike a malformed card
    // below.
    if (pieces.size() == 2 && ReadDouble(pieces[1], damage)) {
      d.PartsDamage[ZVTool::GetEnum<RaidEnemyPart>(pieces[0], true, false, RaidEnemyPart::None)] =
          damage;
    }
  }
  // Everything left is a card of three or more pieces: "MoonBeam:5:2" reads as 5 stacks or damage
  // at level 2, with boost 0. One bad card refuses the whole string.
  for (; i < f.size(); ++i) {
    const auto pieces = Split(f[i], ':');
    if (pieces.size() == 2) return std::nullopt;
    if (pieces.size() == 1) {
      platform::LogError(kLog,
                         "Parse error in RaidAttackSummaryData.  Expected \"RaidCardID:Contribution\" "
                         "format! Got: '" + std::string(f[i]) + "'");
      return std::nullopt;
    }
    CardContributionInfo info;
    const RaidCardID card = ZVTool::GetEnum<RaidCardID>(pieces[0], true, false, RaidCardID::None);
    if (card == RaidCardID::None || !ReadDouble(pieces[1], info.stacksOrDamage) ||
        !ReadInt(pieces[2], info.cardLevel)) {
      LogParseError(text);
      return std::nullopt;
    }
    // The boost is optional, so an unreadable one falls back to 0 and the card is kept.
    if (pieces.size() == 4 && !ReadInt(pieces[3], info.cardLevelBoost)) info.cardLevelBoost = 0;
    d.CardContributions.emplace_back(card, info);
  }
  return d;
}
