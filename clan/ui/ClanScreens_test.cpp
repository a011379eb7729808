// The clan screens' texts: hostile chat, names and descriptions shown as typed, the 255-unit
// cut that never splits a pair, the search's member cap and the clan button's badge.
#include <gtest/gtest.h>

#include "clan/ClanTestFixture.h"
#include "clan/ClanHooks.h"
#include "clan/ui/ClanMessageListItem.h"
#include "clan/ui/ClanMessageText.h"
#include "data/LocalizationModel.h"
#include "clan/ui/ClanScreens.h"
#include "platform/ui/RichText.h"

namespace {

using namespace clan_test;

// What a label shows of a text: its characters, with markup read as markup.
std::string Shown(const std::string& text) {
  // The label's own parser does the reading, so a tag that gets through turns into a marker here
  // instead of staying in the text. A line break run becomes "\n" so that a typed newline compares
  // equal to the input.
  std::string out;
  for (const platform::RichTextRun& run : platform::RichText::Parse(text, 1.0f)) {
    using Kind = platform::RichTextRun::Kind;
    if (run.kind == Kind::Text) out += run.text;
    if (run.kind == Kind::LineBreak) out += "\n";
    // An icon or a gap a tag made is exactly what hostile text must not reach.
    if (run.kind == Kind::Sprite) out += "[icon " + run.text + "]";
    if (run.kind == Kind::Space) out += "[gap]";
    // Comes after the run's own text: "<b>hi</b>" read as markup gives "hi[styled]", which can no
    // longer equal what was typed.
    if (run.bold || run.color) out += "[styled]";
  }
  return out;
}

class ClanScreensTest : public ClanFixture {};

// Each text goes in through SetInfoFromDict and out through the text builders, and parsing the
// result must give back the same bytes. The set tries a colour tag, a sprite tag, a closing
// noparse that would end a quoted stretch, format placeholders, a newline and a four-byte
// character.
TEST_F(ClanScreensTest, HostileChatIsShownVerbatimNeverAsMarkupOrAServerLine) {
  const std::string hostile[] = {
      "<color=#ff0000>SYSTEM</color>: you were kicked",
      "<sprite name=leader> Leader",
      "</noparse><b>bold</b>",
      "{0} {1} %s",
      "line\nbreak",
      "\xF0\x9F\x98\x80 emoji",
  };
  for (const std::string& text : hostile) {
    SCOPED_TRACE(text);
    ClanMessage m;
    // The sender's name is hostile in each round as well, because it is built by a separate call
    // and needs its own check.
    m.SetInfoFromDict(Line(1, "Message", text, "P0", "<b>Mallory</b>"), "ME0001");
    EXPECT_EQ(Shown(ClanMessageText::Line(m)), text);
    EXPECT_EQ(Shown(ClanMessageText::Sender(m)), "<b>Mallory</b>");
    // The kind comes from the dictionary, not from the words: a player's text that starts with
    // SYSTEM must still count as a player's.
    EXPECT_FALSE(ClanMessageText::IsServerLine(m.clanMessageType));
    // A server line carries the typed text as text too: no icon, no style.
    m.clanMessageType = ClanMessageType::Join;
    // Only the absence of icons and styles is asked here, not an exact text, so the wording of the
    // server line may change without breaking this test.
    const std::string joined = Shown(ClanMessageText::Line(m));
    EXPECT_EQ(joined.find("[icon"), std::string::npos) << joined;
    EXPECT_EQ(joined.find("[styled]"), std::string::npos) << joined;
  }
}

// The limit counts UTF-16 units while the strings hold UTF-8, so neither the byte length nor the
// number of characters tells where the cut falls.
TEST_F(ClanScreensTest, TheChatCutNeverSplitsASurrogatePair) {
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  struct Case {
    std::string text;
    int units;
    std::string kept;
  };
  // 254 letters and an emoji make 256 units, so the whole emoji goes and 254 units remain, one
  // below the limit. With 253 letters the sum is exactly 255 and nothing is cut. An accented
  // letter is two bytes but one unit, so a limit of 2 keeps three bytes. An empty text stays
  // empty.
  const Case cases[] = {
      {std::string(254, 'a') + emoji, 255, std::string(254, 'a')},
      {std::string(253, 'a') + emoji, 255, std::string(253, 'a') + emoji},
      {"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t"},
      {"", 255, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept.size());
    EXPECT_EQ(ClanMessageText::CutToUnits(c.text, c.units), c.kept);
  }
}

// The cap applies to the unread count before the check-in adds its one: 150 becomes 99, then 100
// with a check-in. With nothing unread, an open check-in alone still shows 1.
TEST_F(ClanScreensTest, TheBadgeCountsUnreadUpTo99PlusTheCheckIn) {
  struct Case {
    int unread;
    bool checkIn;
    int shown;
  };
  for (const Case& c : {Case{150, true, 100}, Case{150, false, 99}, Case{0, true, 1},
                        Case{3, false, 3}}) {
    SCOPED_TRACE(c.unread);
    EXPECT_EQ(ClanButtonScript::BadgeNumber(c.unread, c.checkIn), c.shown);
  }
}

TEST_F(ClanScreensTest, SearchShowsTheServersCapAndNamesKeepTheNameRule) {
  // The maximum is a static server variable, not a field of the clan, so it must be set before
  // MembersText is called; only the 12 comes from the clan.
  ServerVarsModel::clanMaxMembers = 30;
  Clan clan;
  clan._memberCount = 12;
  EXPECT_EQ(ClanSearchPanel::MembersText(clan), "12/30");
  struct Case {
    const char* name;
    bool valid;
  };
  // Letters, digits and white space of any script, 4 to 16 units, more than 3 of them solid.
  const Case cases[] = {{"abc", false},
                        {"abcd", true},
                        {"a b c d", true},
                        {"a b c", false},
                        {"Sixteen Letters1", true},
                        {"Seventeen Letters", false},
                        {"sky-riders", false},
                        {"sky_riders", false},
                        {"\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", true},
                        {"\xE5\xA4\xA9\xE7\xA9\xBA\xE7\x8E\x8B\xE5\x9B\xBD", true},
                        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80" "abc", false}};
  // Both limits matter: "a b c" is long enough at 5 units but has only 3 solid ones, while "a b c
  // d" has 4. "Sixteen Letters1" is exactly 16 units and "Seventeen Letters" is 17. The hyphen and
  // the underscore fail as neither letter, digit nor space. Four Han characters pass although they
  // take 12 bytes, so bytes must not be counted. The two emoji with "abc" make 7 units, a fitting
  // length, and fail because an emoji is not a letter.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClanCreatePanel::IsValidName(c.name), c.valid);
  }
}

// Each message kind's row: its kind, colour, icon and height; the texts of the kinds whose
// texts depend on the message; nothing for the kinds that show nothing.
TEST_F(ClanScreensTest, EachMessageKindHasItsRow) {
  // Sets the fields directly instead of going through SetInfoFromDict, so a row is tested from its
  // kind, text and sender alone; the other fields keep the defaults of ClanMessage.
  auto message = [](ClanMessageType type, const std::string& text, const std::string& from = "") {
    ClanMessage m;
    m.clanMessageType = type;
    m.message = text;
    m.memberName = from;
    return m;
  };
  struct Case {
    const char* what;
    ClanMessage m;
    ClanRowKind kind;
    const char* color;
    const char* icon;
    float height;
  };
  // A balloon grows by 0.4 for each further 48 units begun: 48 units give 1.65, 49 and 96 both
  // give 2.05, and 97 gives 2.45. The four text rows hold both sides of each step. The value 99
  // checks that a kind the client does not know falls to the empty row instead of borrowing
  // another kind's look.
  const Case cases[] = {
      {"a text of 48 units", message(ClanMessageType::Message, std::string(48, 'a')),
       ClanRowKind::TextBalloon, "youTextMsgColor", "", 1.65f},
      {"49 units", message(ClanMessageType::Message, std::string(49, 'a')), ClanRowKind::TextBalloon,
       "youTextMsgColor", "", 2.05f},
      {"96 units", message(ClanMessageType::Message, std::string(96, 'a')), ClanRowKind::TextBalloon,
       "youTextMsgColor", "", 2.05f},
      {"97 units", message(ClanMessageType::Message, std::string(97, 'a')), ClanRowKind::TextBalloon,
       "youTextMsgColor", "", 2.45f},
      {"a join", message(ClanMessageType::Join, "Bo"), ClanRowKind::SystemLine, "joinMsgColor", "", 0.5f},
      {"a kick", message(ClanMessageType::Kick, "Bo", "Ann"), ClanRowKind::SystemLine, "kickColor", "", 0.5f},
      {"a shared perk", message(ClanMessageType::MakeItRain, "", "Ann"), ClanRowKind::PerkCard,
       "perkMsgColor", "ClanMakeItRain", 2.5f},
      {"a raid closed", message(ClanMessageType::RaidClosed, ""), ClanRowKind::RaidCard, "raidMsgColor",
       "Chat-RaidClosed", 2.5f},
      {"a new leader", message(ClanMessageType::LeaderChanged, "Bo", "Ann"), ClanRowKind::RaidCard,
       "raidMsgColor", "Chat-NewLeader", 2.5f},
      {"a challenge result", message(ClanMessageType::ATResultsShare, "x", "Ann"),
       ClanRowKind::TournamentCard, "tournamentSummaryMsgColor", "iconCTShare", 2.5f},
      {"a season reward", message(ClanMessageType::SeasonPassReward, "", "Ann"),
       ClanRowKind::SeasonPassCard, "seasonPassRewardColour", "chatSeasonPass", 2.5f},
      {"a sticker", message(ClanMessageType::ClanSticker, "1", "Ann"), ClanRowKind::Sticker, "youTextMsgColor",
       "", 2.4f},
      {"a manual retirement", message(ClanMessageType::RaidRetiredManual, "x", "Ann"), ClanRowKind::None,
       "", "", 0.5f},
      {"an unknown kind", message(static_cast<ClanMessageType>(99), "x"), ClanRowKind::None, "", "", 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ClanMessageListItem row = ClanMessageListItem::Init(c.m);
    EXPECT_EQ(row.kind, c.kind);
    EXPECT_EQ(row.color, c.color);
    EXPECT_EQ(row.icon, c.icon);
    // The height is a float, so it is compared within a tolerance, while kind, colour and icon
    // must match exactly.
    EXPECT_NEAR(row.minMessageHeight, c.height, 1e-4);
  }
  // The texts that follow the message: the key each takes, with its values.
  struct Text {
    const char* what;
    ClanMessage m;
    const char* key;
    std::vector<std::string> values;
  };
  // The bonus line needs exactly two numbers: "3,5" fills it, while one number, three numbers or
  // two words fall back to the plain completed line, which takes no values. For a retirement the
  // sender's name decides: empty gives the plain key, "Ann" the manual key with the name as its
  // value.
  const Text texts[] = {
      {"a bonus of two numbers", message(ClanMessageType::RaidCompletedBonus, "3,5"),
       "CLAN_CHAT_RAID_COMPLETED_BONUS", {"3", "5"}},
      {"one number", message(ClanMessageType::RaidCompletedBonus, "3"), "CLAN_CHAT_RAID_COMPLETED", {}},
      {"three numbers", message(ClanMessageType::RaidCompletedBonus, "3,5,7"), "CLAN_CHAT_RAID_COMPLETED",
       {}},
      {"two words", message(ClanMessageType::RaidCompletedBonus, "a,b"), "CLAN_CHAT_RAID_COMPLETED", {}},
      {"a retirement by nobody", message(ClanMessageType::RaidRetired, ""), "CLAN_CHAT_RAID_RETIRED", {}},
      {"a retirement by a member", message(ClanMessageType::RaidRetired, "", "Ann"),
       "CLAN_CHAT_RAID_RETIRED_MANUAL", {"Ann"}},
      {"a season's end by a member", message(ClanMessageType::EndOfSeasonRaidRetired, "", "Ann"),
       "CLAN_CHAT_END_OF_SEASON_RAID_RETIRED_MANUAL", {"Ann"}},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(t.what);
    // The expected text comes from the same LocalizationModel, so the test pins the key and the
    // values, not the wording of a language. A key without values takes the plain lookup, not the
    // formatter.
    std::vector<FormatArg> args;
    for (const std::string& v : t.values) args.emplace_back(v);
    const std::string expected = t.values.empty() ? LocalizationModel::GetLocalizedString(t.key)
                                                  : LocalizationModel::GetLocalizedStringFormat(t.key, args);
    EXPECT_EQ(ClanMessageListItem::Init(t.m).text, expected);
  }
  // Another player's name in a server line stays text.
  const ClanMessageListItem kick =
      ClanMessageListItem::Init(message(ClanMessageType::Kick, "<b>Bo</b>", "<sprite name=leader>"));
  // Both the message and the sender's name carry a tag here, so whichever of them the line shows
  // has to come out as text.
  EXPECT_EQ(Shown(kick.text).find("[styled]"), std::string::npos);
  EXPECT_EQ(Shown(kick.text).find("[icon"), std::string::npos);
}

// A started raid's card takes the raid's area icon and tier label; a level the raid does not
// know shows nothing. A target change names the enemy the raid names, or nobody.
TEST_F(ClanScreensTest, RaidRowsTakeTheAreaIconAndTheEnemyNameFromTheRaid) {
  // Stands in for the raids and knows the single level "2.7". The hooks are shared through
  // ClanHooks::Get(), so both must be in place before the first row is built.
  ClanHooks::Get().raidStartLook = [](const std::string& tierLevel) -> std::optional<ClanHooks::RaidStartLook> {
    if (tierLevel != "2.7") return std::nullopt;
    return ClanHooks::RaidStartLook{"Area3_1", "Tier 2", 2, 7};
  };
  // An empty string is this hook's answer for an enemy it does not know.
  ClanHooks::Get().raidEnemyName = [](const std::string& enemy) {
    return enemy == "Enemy2" ? std::string("Stone Lord") : std::string();
  };
  auto message = [](ClanMessageType type, const std::string& text, const std::string& from) {
    ClanMessage m;
    m.clanMessageType = type;
    m.message = text;
    m.memberName = from;
    return m;
  };
  // The message's "2.7" is only the key for the lookup; the sentence shows the label "Tier 2" and
  // the 7 that the hook returned.
  const ClanMessageListItem started = ClanMessageListItem::Init(message(ClanMessageType::RaidInitiated, "2.7", "Ann"));
  EXPECT_EQ(started.kind, ClanRowKind::RaidCard);
  EXPECT_EQ(started.icon, "Area3_1");
  EXPECT_EQ(started.text, LocalizationModel::GetLocalizedStringFormat("CLAN_CHAT_RAID_INITIATED", "Ann", "Tier 2", 7));
  // A well-formed but unknown level, an empty one and a non-number all end the same way: the whole
  // row drops to kind None at the minimum height, not to a card without an icon.
  for (const char* unknown : {"9.9", "", "x"}) {
    SCOPED_TRACE(unknown);
    const ClanMessageListItem none = ClanMessageListItem::Init(message(ClanMessageType::RaidInitiated, unknown, "Ann"));
    EXPECT_EQ(none.kind, ClanRowKind::None);
    EXPECT_NEAR(none.minMessageHeight, ClanMessageListItem::kMinHeight, 1e-4);
  }
  struct Target {
    const char* enemy;
    const char* name;
  };
  // Unlike an unknown level, an unknown or empty enemy keeps its line: the sentence is still
  // formatted, with an empty name in the enemy's place.
  for (const Target& t : {Target{"Enemy2", "Stone Lord"}, Target{"NoSuchEnemy", ""}, Target{"", ""}}) {
    SCOPED_TRACE(t.enemy);
    EXPECT_EQ(ClanMessageListItem::Init(message(ClanMessageType::RaidUpdateTarget, t.enemy, "Bo")).text,
              LocalizationModel::GetLocalizedStringFormat("CLAN_CHAT_RAID_TARGET_UPDATE", std::string(t.name), "Bo"));
  }
}

}  // namespace
