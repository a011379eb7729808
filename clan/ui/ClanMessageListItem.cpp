/*
 * Turns one clan message into the data of one chat row and draws nothing itself. Init chooses by
 * message type and fills the row directly for balloons and stickers, or through System, Card and
 * Raid for the rest. Names and texts are escaped before they are put into a localized string,
 * while the raw message is kept for measuring, parsing numbers and asking the raid hooks. A
 * message that cannot be shown gives a default row of kind None, which Shown turns into an empty
 * string.
 */
#include "clan/ui/ClanMessageListItem.h"

#include <cmath>
#include <cstdlib>

#include "clan/ClanHooks.h"
#include "clan/ui/ClanMessageText.h"
#include "data/LocalizationModel.h"
#include "clan/ClanTypes.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Log.h"
#include "platform/ui/InputField.h"

namespace {


std::string L(const std::string& id) {
  return LocalizationModel::GetLocalizedString(id);
}

// Arguments go in as they are, so anything a player typed must be escaped by the caller.
template <typename... Args>
std::string F(const char* id, const Args&... args) {
  return LocalizationModel::GetLocalizedStringFormat(id, args...);
}

// Takes the raw name and escapes it here, so an already escaped name would be escaped twice. The
// colour tag goes on afterwards, or it would be escaped along with the name.
std::string Highlight(const std::string& name) {
  return "<color=#EECA48>" + ClanMessageText::Verbatim(name) + "</color>";
}

std::string TimeText(const std::string& stamp) {
  // A message without a stamp shows no time.
  if (stamp.empty()) return "";
  return ZVTool::GetTimePassedString(std::string_view(stamp), false);
}

// Two whole numbers joined by one comma.
bool TwoNumbers(const std::string& text, std::string& a, std::string& b) {
  const size_t comma = text.find(',');
  // Exactly one comma is accepted: "12,500" passes on to the digit check, while "12" and "1,2,3"
  // fail here.
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) return false;
  // Both outputs are written before the digits are checked, so they mean something only when the
  // result is true.
  a = text.substr(0, comma);
  b = text.substr(comma + 1);
  auto whole = [](const std::string& s) {
    if (s.empty()) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    // A lone minus sign is not a number. Spaces and plus signs fail in the loop below, and since
    // the parts stay text, long numbers cannot overflow.
    if (i == s.size()) return false;
    for (; i < s.size(); ++i) {
      if (s[i] < '0' || s[i] > '9') return false;
    }
    return true;
  };
  return whole(a) && whole(b);
}

ClanMessageListItem System(const std::string& line, const char* color) {
  ClanMessageListItem row;
  row.kind = ClanRowKind::SystemLine;
  row.text = line;
  row.color = color;
  const int lines = ClanMessageListItem::BalloonLines(line);
  // One line would give 0.4 and is raised to the minimum of 0.5. A line of 60 units counts as two
  // and gives 0.8.
  row.minMessageHeight = std::max(ClanMessageListItem::kMinHeight, 0.4f * static_cast<float>(lines));
  return row;
}

// Header and text must arrive localized and escaped; the message is used only for its time. The
// height is fixed, however long the text is.
ClanMessageListItem Card(ClanRowKind kind, const std::string& header, const std::string& text,
                         const ClanMessage& m, const char* color, const char* icon = "") {
  ClanMessageListItem row;
  row.kind = kind;
  row.header = header;
  row.text = text;
  row.time = TimeText(m.timeStamp);
  row.color = color;
  row.icon = icon;
  row.minMessageHeight = ClanMessageListItem::kCardHeight;
  return row;
}

// The title is a localization key looked up here, whereas the text must already be localized.
ClanMessageListItem Raid(const std::string& title, const std::string& text, const ClanMessage& m,
                         const char* icon) {
  return Card(ClanRowKind::RaidCard, L(title), text, m, "raidMsgColor", icon);
}

}  // namespace

int ClanMessageListItem::BalloonLines(const std::string& message) {
  const size_t units = platform::InputField::ToUtf16(message).size();
  // Adding 47 rounds the division up: 48 units give one line and 49 give two. An empty message
  // would give zero, so it is raised to one.
  return std::max(1, static_cast<int>((units + 47) / 48));
}

float ClanMessageListItem::BalloonHeight(const std::string& message) {
  // One line stands 1.65 tall and each further line adds 0.4, so 100 units, three lines, give
  // 2.45.
  return static_cast<float>(BalloonLines(message) - 1) * 0.4f + 1.65f;
}

ClanMessageListItem ClanMessageListItem::Init(const ClanMessage& m) {
  const std::string message = ClanMessageText::Verbatim(m.message);
  const std::string sender = ClanMessageText::Verbatim(m.memberName);
  switch (m.clanMessageType) {
    case ClanMessageType::Message: {
      ClanMessageListItem row;
      row.kind = ClanRowKind::TextBalloon;
      row.header = ClanMessageText::Sender(m);
      row.sender = sender;
      // The key is built from the role's enum name, so renaming a role also changes the text that
      // is looked up.
      row.role = L("CLAN_ROLE_" + std::string(EnumName(m.role))) + GetClanRoleSprite(m.role);
      row.text = message;
      row.time = TimeText(m.timeStamp);
      row.color = m.isMe ? "meTextMsgColor" : "youTextMsgColor";
      // Measured on the raw message, since characters added by escaping would count towards the
      // lines.
      row.minMessageHeight = BalloonHeight(m.message);
      return row;
    }
    // The player named in the line comes from the message field, not from memberName.
    case ClanMessageType::Join: return System(F("CLAN_CHAT_WELCOME", message), "joinMsgColor");
    case ClanMessageType::Leave: return System(F("CLAN_CHAT_LEAVE", message), "leaveMsgColor");
    case ClanMessageType::SystemMessage: return System("System message", "sysMsgColor");
    case ClanMessageType::MakeItRain: {
      ClanMessageListItem row = Card(ClanRowKind::PerkCard, F("CLAN_CHAT_SHARED_A_PERK_MESSAGE", Highlight(m.memberName)),
                  L("PERK_TITLE_ClanMakeItRain") + "\n" + L("PERK_MESSAGE_DESC_ClanMakeItRain"), m,
                  "perkMsgColor", "ClanMakeItRain");
      // The perks' pictures, under their own names.
      row.iconCollection = "DungeonQuestCollection";
      return row;
    }
    case ClanMessageType::LevelUp: {
      // Text that is not a number reads as 0, and the clamp keeps the result from going below
      // zero: "12" gives 11, "0" and "abc" give 0.
      const int level = std::max(0, std::atoi(m.message.c_str()) - 1);
      return Card(ClanRowKind::LevelUpCard, F("CLAN_CHAT_LEVEL_UP_TITLE", "", level),
                  L("CLAN_CHAT_LEVEL_UP_DESC"), m, "clanMsgColor", "chatClanLevelUp");
    }
    case ClanMessageType::Promote:
      // The message holds the member acted on and the sender is the one who acted, as when Bo
      // promotes Cy. Swapping the arguments would reverse the sentence.
      return System(F("CLAN_CHAT_PROMOTE", message, sender), "promotionColor");
    case ClanMessageType::Demote: return System(F("CLAN_CHAT_DEMOTE", message, sender), "demotionColor");
    case ClanMessageType::Kick: return System(F("CLAN_CHAT_KICK", message, sender), "kickColor");
    case ClanMessageType::DemoteInactive:
      // The inactivity kinds pass no second name, so their texts can only mention the affected
      // member.
      return System(F("CLAN_CHAT_INACTIVEDEMOTE", message), "demotionColor");
    case ClanMessageType::KickInactive: return System(F("CLAN_CHAT_INACTIVEKICK", message), "kickColor");
    case ClanMessageType::PromoteInactive:
      return System(F("CLAN_CHAT_INACTIVEPROMOTE", message), "promotionColor");
    case ClanMessageType::ManualTeapot:
      return System(F("CLAN_CHAT_MANUALTEAPOT", message, sender), "manualTeapotColor");
    case ClanMessageType::BuildShare:
      // The shared build in the message is left out of the row; the card shows a fixed description
      // instead.
      return Card(ClanRowKind::BuildCard, F("CLAN_CHAT_SHARED_A_BUILD_MESSAGE", Highlight(m.memberName)),
                  L("SKILLBUILD_MESSAGE_DESC_"), m, "buildMsgColor", "chatBuildShare");
    case ClanMessageType::RaidInitiated: {
      // The raid knows the level and its area; a level or area it does not know shows nothing.
      const std::optional<ClanHooks::RaidStartLook> look = ClanHooks::Get().raidStartLook(m.message);
      if (!look) return {};
      ClanMessageListItem row = Raid("CLAN_CHAT_RAID_INITIATED_TITLE",
                                     F("CLAN_CHAT_RAID_INITIATED", sender, look->tierLabel, look->level), m, "");
      // Icon and collection have to change together, as the default collection is the one for the
      // other raid icons.
      row.icon = look->areaIcon;
      row.iconCollection = "RaidMasterTierCollection";
      return row;
    }
    case ClanMessageType::RaidActive:
      return Raid("CLAN_CHAT_RAID_ACTIVE_TITLE", L("CLAN_CHAT_RAID_ACTIVE"), m, "Chat-ImgActiveRaid");
    case ClanMessageType::RaidCompleted:
      return Raid("CLAN_CHAT_RAID_COMPLETED_TITLE", L("CLAN_CHAT_RAID_COMPLETED"), m,
                  "Chat-ImgGorakDefeated");
    case ClanMessageType::RaidFailed:
      return Raid("CLAN_CHAT_RAID_FAILED_TITLE", L("CLAN_CHAT_RAID_FAILED"), m, "Chat-ImgGorakDefeated");
    case ClanMessageType::RaidClosed:
      return Raid("CLAN_CHAT_RAID_CLOSED_TITLE", L("CLAN_CHAT_RAID_CLOSED"), m, "Chat-RaidClosed");
    case ClanMessageType::RaidAttackSummaryShare:
      return Card(ClanRowKind::AttackCard,
                  F("CLAN_CHAT_SHARED_AN_ATTACK_MESSAGE", Highlight(m.memberName)),
                  L("ATTACK_SHARE_MESSAGE_DESC"), m, "raidSummaryMsgColor", "chatSharedAttack");
    case ClanMessageType::RaidRetired:
      return Raid("CLAN_CHAT_RAID_RETIRED_TITLE",
                  m.memberName.empty() ? L("CLAN_CHAT_RAID_RETIRED")
                                       : F("CLAN_CHAT_RAID_RETIRED_MANUAL", sender),
                  m, "Chat-ImgGorakDefeated");
    case ClanMessageType::LeaderChanged:
      // Highlight does the escaping, so it gets the raw fields rather than the escaped copies made
      // above.
      return Raid("NEW_LEADER_CHAT_MESSAGE_TITLE",
                  F("NEW_LEADER_CHAT_MESSAGE_DESC", Highlight(m.message), Highlight(m.memberName)), m,
                  "Chat-NewLeader");
    case ClanMessageType::SeasonPassReward:
      return Card(ClanRowKind::SeasonPassCard,
                  F("CLAN_CHAT_SEASON_PASS_REWARD_TITLE", Highlight(m.memberName)),
                  F("CLAN_CHAT_SEASON_PASS_REWARD", sender), m, "seasonPassRewardColour", "chatSeasonPass");
    case ClanMessageType::TournamentResultsShare:
      return Card(ClanRowKind::TournamentCard,
                  F("CLAN_CHAT_TOURNAMENT_RESULTS_SHARED_MESSAGE", Highlight(m.memberName)),
                  L("SKILLBUILD_MESSAGE_DESC_"), m, "tournamentSummaryMsgColor", "iconTournamentShare");
    case ClanMessageType::RaidUpdateTarget:
      // The enemy's name is the raid's: empty when the text names no enemy.
      return System(F("CLAN_CHAT_RAID_TARGET_UPDATE", ClanHooks::Get().raidEnemyName(m.message), sender),
                    "targetUpdateColor");
    case ClanMessageType::RaidCompletedBonus: {
      // Filled by TwoNumbers before the bonus text reads them. A message such as "1200,300" gets
      // that text, and any other form falls back to the plain completion text.
      std::string a, b;
      return Raid("CLAN_CHAT_RAID_COMPLETED_TITLE",
                  TwoNumbers(m.message, a, b) ? F("CLAN_CHAT_RAID_COMPLETED_BONUS", a, b)
                                              : L("CLAN_CHAT_RAID_COMPLETED"),
                  m, "Chat-ImgGorakDefeated");
    }
    case ClanMessageType::ATResultsShare:
      return Card(ClanRowKind::TournamentCard,
                  F("CLAN_CHAT_AT_TOURNAMENT_RESULTS_SHARED_MESSAGE", Highlight(m.memberName)),
                  L("SKILLBUILD_MESSAGE_DESC_"), m, "tournamentSummaryMsgColor", "iconCTShare");
    case ClanMessageType::ClanSticker: {
      ClanMessageListItem row;
      row.kind = ClanRowKind::Sticker;
      row.header = ClanMessageText::Sender(m);
      row.sender = sender;
      row.role = L("CLAN_ROLE_" + std::string(EnumName(m.role))) + GetClanRoleSprite(m.role);
      row.time = TimeText(m.timeStamp);
      row.color = m.isMe ? "meTextMsgColor" : "youTextMsgColor";
      // The row carries no text, so the height is the sticker container's rather than one counted
      // from lines.
      row.minMessageHeight = kStickerHeight;
      return row;
    }
    case ClanMessageType::EndOfSeasonRaidRetired:
      return Raid("CLAN_CHAT_END_OF_SEASON_RAID_RETIRED_TITLE",
                  m.memberName.empty() ? L("CLAN_CHAT_END_OF_SEASON_RAID_RETIRED")
                                       : F("CLAN_CHAT_END_OF_SEASON_RAID_RETIRED_MANUAL", sender),
                  m, "Chat-ImgGorakDefeated");
    case ClanMessageType::UpdateName:
      return System(F("CLAN_NAME_CHANGE_SYSTEM_MSG", message), "sysMsgColor");
    // This kind gives an empty row; the wording for a manual retirement is reached through
    // RaidRetired with a member name.
    case ClanMessageType::RaidRetiredManual:
    case ClanMessageType::None:
    default: return {};
  }
}

std::string ClanMessageListItem::Shown() const {
  // A balloon reads like "Bo: Morning, everyone!", with the role badge after the name, and a card
  // joins title and text with a dash. A new row kind takes the card form unless it gets its own
  // case.
  switch (kind) {
    case ClanRowKind::None:
    case ClanRowKind::Sticker: return "";
    case ClanRowKind::TextBalloon: return header + ": " + text;
    case ClanRowKind::SystemLine: return text;
    default: return header + " - " + text;
  }
}
