/*
 * Makes the escaped text line and sender label of a clan message, sorts message kinds into server
 * lines and members' own, and cuts text to a length in UTF-16 units. Line and Sender both escape
 * through Verbatim before adding anything of their own.
 */
#include "clan/ui/ClanMessageText.h"

#include "data/LocalizationModel.h"
#include "platform/ui/RichText.h"

namespace {

std::string Format(const char* id, const std::string& a, const std::string& b = "") {
  return LocalizationModel::GetLocalizedStringFormat(id, a, b);
}

}  // namespace

std::string ClanMessageText::Verbatim(const std::string& text) {
  return platform::RichText::Escape(text);
}

bool ClanMessageText::IsServerLine(ClanMessageType type) {
  switch (type) {
    case ClanMessageType::Message:
    case ClanMessageType::BuildShare:
    case ClanMessageType::RaidAttackSummaryShare:
    case ClanMessageType::TournamentResultsShare:
    case ClanMessageType::ATResultsShare:
    case ClanMessageType::ClanSticker: return false;
    // A new kind counts as a server line until it is listed above.
    default: return true;
  }
}

std::string ClanMessageText::Sender(const ClanMessage& m) {
  // The badge is added after escaping, so that its markup still works.
  return Verbatim(m.memberName) + GetClanRoleSprite(m.role);
}

std::string ClanMessageText::Line(const ClanMessage& m) {
  const std::string text = Verbatim(m.message);
  const std::string name = Verbatim(m.memberName);
  switch (m.clanMessageType) {
    case ClanMessageType::None:
    case ClanMessageType::ClanSticker: return "";
    case ClanMessageType::Message:
    case ClanMessageType::BuildShare:
    case ClanMessageType::RaidAttackSummaryShare:
    case ClanMessageType::TournamentResultsShare:
    case ClanMessageType::ATResultsShare: return text;
    case ClanMessageType::Join: return Format("CLAN_MESSAGE_JOIN", text);
    case ClanMessageType::Leave: return Format("CLAN_MESSAGE_LEAVE", text);
    case ClanMessageType::Promote:
    case ClanMessageType::PromoteInactive: return Format("CLAN_MESSAGE_PROMOTE", text, name);
    case ClanMessageType::Demote:
    case ClanMessageType::DemoteInactive: return Format("CLAN_MESSAGE_DEMOTE", text, name);
    case ClanMessageType::Kick:
    case ClanMessageType::KickInactive: return Format("CLAN_MESSAGE_KICK", text, name);
    case ClanMessageType::LeaderChanged: return Format("CLAN_MESSAGE_LEADER_CHANGED", text);
    case ClanMessageType::UpdateName: return Format("CLAN_MESSAGE_UPDATE_NAME", text);
    // The key ends in the kind's enum name, so a new kind needs a matching text.
    default:
      // The other server lines carry nothing a player typed beyond the names.
      return Format(("CLAN_MESSAGE_" + std::string(EnumName(m.clanMessageType))).c_str(), text, name);
  }
}

// With a limit of 2, "a" followed by a four-byte character gives just "a", since the pair would
// cost 3. A limit of zero or less gives an empty string.
std::string ClanMessageText::CutToUnits(const std::string& text, int units) {
  int used = 0;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells the sequence's length; an invalid one counts as a single byte, so the
    // loop still moves on.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3
                                        : (lead >> 3) == 30 ? 4 : 1;
    const int cost = length == 4 ? 2 : 1;
    // The second test drops a sequence that the text's end cuts short.
    if (used + cost > units || i + length > text.size()) break;
    used += cost;
    i += length;
  }
  return text.substr(0, i);
}
