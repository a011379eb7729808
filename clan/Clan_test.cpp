// The clan records read from the server's dictionaries, the loyalty table's questions and the
// sticker catalogue with its owned set.
#include <gtest/gtest.h>

#include "clan/ClanLoyaltyController.h"
#include "clan/ClanStickerModel.h"
#include "clan/ClanTestFixture.h"
#include "rewards/RewardHooks.h"
#include "testing/LogCapture.h"

namespace {

using namespace clan_test;

class ClanRecordsTest : public ClanFixture {};

// The expected order is the sent order reversed, not a ranking: scores 10, 1 and 5 for A, B and C
// give C, B, A. With B at -1 the list still has three entries, and B's place shows A.
TEST_F(ClanRecordsTest, TheMemberListNamesEachMemberOnceAndNeverAnEmptyCode) {
  struct Case {
    const char* what;
    Json members;
    int reported;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"all scored", Json::array({Member("A", "a", "Member", 10), Member("B", "b", "Member", 1),
                                  Member("C", "c", "Member", 5)}),
       0, {"C", "B", "A"}},
      {"one below zero repeats the last", Json::array({Member("A", "a", "Member", 10),
                                                       Member("B", "b", "Member", -1),
                                                       Member("C", "c", "Member", 5)}),
       0, {"C", "A", "A"}},
      {"a repeated code counts once", Json::array({Member("A", "a"), Member("A", "a2")}), 0, {"A"}},
      {"an empty code is dropped", Json::array({Member("", "x"), Member("B", "b")}), 0, {"B"}},
      {"no table", Json::array(), 7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Clan clan(Json{{"clan_code", "X"}, {"clanMembers", c.members}, {"members_count", c.reported}});
    EXPECT_EQ(clan.GetAllClanMembers(), c.expected);
    // Without a member table the count falls back to `members_count`, here 7. The other cases
    // report 0 and check only the codes.
    if (c.members.empty()) {
      EXPECT_EQ(clan.MemberCount(), 7) << "the reported count";
    }
  }
}

TEST_F(ClanRecordsTest, TheCountIsCappedAtTheServersMaximum) {
  // The fixture holds a snapshot of this variable and restores it in TearDown, so the low limit
  // does not reach other tests.
  ServerVarsModel::clanMaxMembers = 2;
  const Clan clan(Json{{"clanMembers", Json::array({Member("A", "a"), Member("B", "b"),
                                                    Member("C", "c")})}});
  EXPECT_EQ(clan.MemberCount(), 2);
}

// "RAIDING" repeats "Raiding" in another case and is dropped, as are the unknown word and the
// number 7. The order is that of first appearance, and it survives the way back to the server.
TEST_F(ClanRecordsTest, TagsAreReadIgnoringCaseEachOnceAndSentInLowerCase) {
  const Clan clan(Json{{"tags", Json::array({"Raiding", "chatty", "nonsense", 7, "RAIDING"})}});
  EXPECT_EQ(clan.Tags, (std::vector<ClanTag>{ClanTag::Raiding, ClanTag::Chatty}));
  EXPECT_EQ(Clan::ClanTagClientToServer(clan.Tags), (std::vector<std::string>{"raiding", "chatty"}));
}

// The raid text is split at the dot, so "4.3" is tier 4 and level 3, while "4-3" gives neither.
TEST_F(ClanRecordsTest, KeysWithoutValuesTakeTheirDefaults) {
  struct Case {
    const char* what;
    Json dict;
    int tier, level, perWeek;
  };
  const Case cases[] = {
      {"tier and level", {{"highest_raid_difficulty", "4.3"}}, 4, 3, 2},
      {"an unreadable raid leaves 0/0", {{"highest_raid_difficulty", "4-3"}}, 0, 0, 2},
      {"starts per week from left and counted",
       {{"raids_left_this_week", 2}, {"raid_count_this_week", 1}}, 0, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Clan clan(c.dict);
    EXPECT_EQ(clan.highestRaidTier, c.tier);
    EXPECT_EQ(clan.highestRaidLevel, c.level);
    // Two starts left and one counted make 3 a week; without those keys the default is 2.
    EXPECT_EQ(clan.raidEntriesPerWeek, c.perWeek);
    // No case sends a key for these two, so each row checks the defaults again.
    EXPECT_TRUE(clan.AutoRaidEnabled);
    EXPECT_EQ(clan.clanIconID, 1);
  }
}

TEST_F(ClanRecordsTest, ThePasswordIsReadOnlyWhenSentAndTheSaveKeepsTheRecord) {
  // An absent password stays an empty optional, which differs from a password that was sent as
  // empty text.
  EXPECT_FALSE(Clan(Json{{"clan_code", "X"}}).passCode);
  Clan clan(Json{{"clan_code", "X"}, {"clan_password", "abc123"}, {"tags", {"expert"}},
                 {"clanMembers", Json::array({Member("A", "a", "Elder")})}});
  ASSERT_EQ(clan.passCode.value_or(""), "abc123");
  // The two dates are set on the record directly, with a different value in each part, so a
  // swapped or lost part shows up in the comparison.
  clan.canNameChangeAt = DateTime(2030, 5, 6, 7, 8, 9);
  clan.raidEntriesResetTime = DateTime(2031, 1, 2, 3, 4, 5);
  // Must exist before the round trip, or errors logged while reading back would not be counted.
  testing_support::LogCapture log;
  const Clan back = Clan::FromJson(clan.ToJson());
  // The saved dates read back without a conversion error logged on every load.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  EXPECT_EQ(back.canNameChangeAt, clan.canNameChangeAt);
  EXPECT_EQ(back.raidEntriesResetTime, clan.raidEntriesResetTime);
  EXPECT_EQ(back.passCode.value_or(""), "abc123");
  EXPECT_EQ(back.Tags, clan.Tags);
  // Stops the test here if the member is lost, as the next line follows the pointer.
  ASSERT_NE(back.GetMember("A"), nullptr);
  EXPECT_EQ(back.GetMember("A")->clanRole, "Elder");
}

TEST_F(ClanRecordsTest, AMemberKeepsTheDefaultLooksItsDictionaryDoesNotReplace) {
  ClanMember member;
  member.SetMemberData(Json{{"player_code", "A"},
                            {"equipment", {{"Hat", "HatViking"}, {"Cape", "CapeRed"}, {"Suit", 3}}}});
  // Text replaces a default look, so the hat changes. The suit was sent as the number 3 and keeps
  // its default, and "Cape" is not taken in although its value is text.
  EXPECT_EQ(member.equipment["Hat"], "HatViking");
  EXPECT_EQ(member.equipment["Suit"], "SuitDefault");
  EXPECT_FALSE(member.equipment.contains("Cape"));
}

// A profile's season place and badges come with the record: the rank as a number or text, the
// bottom of the ranking (1) when missing or blank, the badges newest first.
TEST_F(ClanRecordsTest, AMembersSeasonPlaceAndBadgesComeWithTheRecord) {
  struct Case {
    const char* what;
    Json rank;
    float percentile;
  };
  const Case cases[] = {
      {"a number", 0.25, 0.25f},
      {"a text", "0.05", 0.05f},
      {"a blank text", "", 1.0f},
      {"none", nullptr, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json data = {{"player_code", "A"}, {"previous_currency", 1200}};
    // A null rank in the table stands for a missing key: nothing is put in the dictionary, rather
    // than a JSON null.
    if (!c.rank.is_null()) data["previous_rank"] = c.rank;
    ClanMember member;
    member.SetMemberData(data);
    // The fallback of -1 is none of the expected values, so a record that lacks the key fails
    // instead of passing as the default 1.
    EXPECT_FLOAT_EQ(member.seasonRankPosInfo.value("previous_rank", -1.0f), c.percentile);
    EXPECT_EQ(member.seasonRankPosInfo.value("previous_currency", -1), 1200);
  }
  ClanMember member;
  member.SetMemberData(Json{{"player_code", "A"},
                            {"badge_list", Json::array({{{"badge_id", 1}, {"date_acquired", "2020-01-05T00:00:00Z"}},
                                                        {{"badge_id", 3}, {"date_acquired", "2021-03-01T00:00:00Z"}},
                                                        {{"badge_id", 2}, {"date_acquired", "2020-06-01T00:00:00Z"}}})}});
  // Sent as 1, 3, 2 with dates in January 2020, March 2021 and June 2020, the badges must come out
  // as 3, 2, 1.
  ASSERT_EQ(member.badges.size(), 3u);
  EXPECT_EQ(member.badges[0]["badge_id"], 3);
  EXPECT_EQ(member.badges[2]["badge_id"], 1);
  // The same member is filled again on purpose: the three badges from before must go, and text in
  // place of a list must leave an empty array.
  member.SetMemberData(Json{{"player_code", "A"}, {"badge_list", "none"}});
  EXPECT_TRUE(member.badges.is_array() && member.badges.empty()) << "a refresh without a list keeps none";
}

// A missing kind and an unknown kind differ: without the key the entry is None, while a name
// outside the enumeration is read as an ordinary Message.
TEST_F(ClanRecordsTest, ABoardEntryWithoutAKindIsNoneAndTheOwnCodeIsMine) {
  ClanMessage m;
  m.SetInfoFromDict(Json{{"player_from", "ME0001"}, {"id", 3}}, "ME0001");
  EXPECT_EQ(m.clanMessageType, ClanMessageType::None);
  EXPECT_TRUE(m.isMe);
  m.SetInfoFromDict(Json{{"message_type", "NoSuchKind"}}, "ME0001");
  EXPECT_EQ(m.clanMessageType, ClanMessageType::Message);
  for (ClanRole role : {ClanRole::Member}) EXPECT_EQ(GetClanRoleSprite(role), "");
  // The roles end at 4, so 7 checks a value that a cast can produce but no member names.
  EXPECT_EQ(GetClanRoleSprite(static_cast<ClanRole>(7)), "");
  EXPECT_EQ(GetClanRoleSprite(ClanRole::Leader), "<sprite name=leader>");
}

// The kind is given as the number 0 here, not as a name. Nearly all values differ from what an
// empty message would likely hold, so a field left out of the save shows up.
TEST_F(ClanRecordsTest, ASavedMessageReadsBackWithEveryField) {
  ClanMessage m;
  m.SetInfoFromDict(Json{{"message_type", 0}, {"message", "hi"}, {"player_from", "ME0001"},
                         {"name", "Bo"}, {"timestamp", "2026-01-02T03:04:05"}, {"role", "Leader"},
                         {"current_avatar", "Avatar7"}, {"current_avatar_achievement", 3},
                         {"avatar_frame_id", "Frame2"}, {"id", 42}, {"previous_rank", 0.25},
                         {"previous_currency", 900}},
                    "ME0001");
  // Goes to Json and back through the conversions found for ClanMessage, so a new field has to be
  // handled in both directions.
  const ClanMessage back = Json(m).get<ClanMessage>();
  EXPECT_EQ(back.clanMessageType, m.clanMessageType);
  EXPECT_EQ(back.message, "hi");
  EXPECT_EQ(back.memberName, "Bo");
  EXPECT_EQ(back.timeStamp, m.timeStamp);
  EXPECT_TRUE(back.isMe);
  EXPECT_EQ(back.role, ClanRole::Leader);
  EXPECT_EQ(back.avatarID, "Avatar7");
  EXPECT_EQ(back.avatarIncrementCount, 3);
  EXPECT_EQ(back.frameId, "Frame2");
  EXPECT_EQ(back.id, 42);
  EXPECT_FLOAT_EQ(back.seasonRank, 0.25f);
  EXPECT_EQ(back.seasonCurrency, 900);
}

// ---- loyalty ----

class ClanLoyaltyTest : public ClanFixture {
 protected:
  void SetUp() override {
    ClanFixture::SetUp();
    loyalty = platform::GameObject::Create("Loyalty")->AddComponent<ClanLoyaltyController>();
    // Each row holds the total tickets needed, the level, the damage factor and a flag that stays
    // false in these tests. Levels 1 and 2 start at 10 and 30 tickets.
    loyalty->ParseTable({{0, 0, 1.0, false}, {10, 1, 1.05, false}, {30, 2, 1.1, false}});
  }
  void TearDown() override {
    // The reverse of SetUp: the loyalty object goes while the clan parts it works with still
    // exist.
    platform::GameObject::DestroyImmediate(loyalty->gameObject());
    ClanFixture::TearDown();
  }
  ClanLoyaltyController* loyalty = nullptr;
};

// At 15 tickets on level 1, 15 - 10 = 5 are collected of the 30 - 10 = 20 that lead to level 2,
// which is 0.25.
TEST_F(ClanLoyaltyTest, ProgressAndBonusTextsFollowTheTable) {
  loyalty->SetLoyaltyLevel(1);
  loyalty->SetTicketsCollected(15);
  EXPECT_FLOAT_EQ(loyalty->GetXpPercentage(), 0.25f);
  EXPECT_EQ(loyalty->GetTicketsOnCurrentLevel(), 5);
  EXPECT_EQ(loyalty->GetCurrentLevelTicketsDelta(), 20);
  EXPECT_EQ(loyalty->GetRaidDamageBonusString(1), "+5%");
  EXPECT_EQ(loyalty->GetRaidDamageBonusString(2), "+10%");
}

TEST_F(ClanLoyaltyTest, BonusPercentsRoundHalvesToEvenAndOutOfTableLevelsAreSafe) {
  // 1.125 and 1.375 are exact in binary, so 12.5 and 37.5 are true halves: they go to the even
  // neighbours 12 and 38. Rounding halves up would give 13 for the first.
  loyalty->ParseTable({{0, 0, 1.0, false}, {10, 1, 1.125, false}, {20, 2, 1.375, false}});
  struct Case {
    int level;
    const char* text;
  };
  // Below the table the text is "0%" without a plus, which tells it from level 0's real "+0%".
  // Above the table the last row answers.
  for (const Case& c : {Case{0, "+0%"}, Case{1, "+12%"}, Case{2, "+38%"}, Case{-1, "0%"},
                        Case{9, "+38%"}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(loyalty->GetRaidDamageBonusString(c.level), c.text);
  }
}

// Neutral means no tickets needed, a factor of 1 and the text "0%", so callers can multiply and
// print without asking whether the row exists.
TEST_F(ClanLoyaltyTest, AMissingRowGivesNeutralValues) {
  // Level 7 in a three-row table is dropped; level 2's slot stays empty.
  loyalty->ParseTable({{0, 0, 1.0, false}, {10, 1, 1.05, false}, {70, 7, 2.0, false}});
  EXPECT_EQ(loyalty->GetTicketNeeded(2), 0);
  EXPECT_EQ(static_cast<double>(loyalty->GetRaidDamageBonus(2)), 1.0);
  EXPECT_EQ(loyalty->GetRaidDamageBonusString(2), "0%");
  // An empty table replaces the former rows as well, and the highest level is then reported as 1.
  loyalty->ParseTable({});
  EXPECT_EQ(loyalty->GetXpPercentage(10), 0);
  EXPECT_EQ(loyalty->GetRaidDamageBonusString(1), "0%");
  EXPECT_EQ(static_cast<double>(loyalty->GetRaidDamageBonus(1)), 1.0);
  EXPECT_EQ(loyalty->MaxLevel(), 1);
}

// The first dictionary changes both values and raises each event once. The second brings a level
// below zero and the same 30 tickets, so neither counter moves.
TEST_F(ClanLoyaltyTest, ServerKeysBelowZeroOrUnchangedRaiseNothingAndLeavingResets) {
  int levels = 0, tickets = 0;
  platform::Connection a = loyalty->OnLoyaltyLevelChanged.Connect([&](int) { ++levels; });
  platform::Connection b = loyalty->OnTicketsCollectedChanged.Connect([&](int) { ++tickets; });
  loyalty->ParseTicketAndLoyaltyInfoFromDict(Json{{"loyalty_level", 2}, {"daily_raid_tickets", 30}});
  loyalty->ParseTicketAndLoyaltyInfoFromDict(Json{{"loyalty_level", -1}, {"daily_raid_tickets", 30}});
  EXPECT_EQ(loyalty->LoyaltyLevel(), 2);
  EXPECT_EQ(levels, 1);
  EXPECT_EQ(tickets, 1);
  // The question uses up its own answer: the first call returns true and the second false, so the
  // level-up is shown once.
  EXPECT_TRUE(loyalty->ShouldDisplayClanLoyaltyLevelUp());
  EXPECT_FALSE(loyalty->ShouldDisplayClanLoyaltyLevelUp());
  // The player needs a clan before leaving one can be tested.
  JoinClan();
  model->ClearClanFully(false);
  EXPECT_EQ(loyalty->LoyaltyLevel(), 0);
  EXPECT_EQ(loyalty->TicketsCollected(), 0);
  // The reset to 0 is a change like any other and raises each event a second time.
  EXPECT_EQ(levels, 2);
  EXPECT_EQ(tickets, 2);
}

// ---- stickers ----

TEST_F(ClanRecordsTest, OwnedStickersAreTheDefaultsThenTheServersInItsOrder) {
  // Adding the component is enough to fill the catalogue, as the next check shows; InitModel is
  // still needed for the defaults.
  ClanStickerModel* stickers =
      platform::GameObject::Create("Stickers")->AddComponent<ClanStickerModel>();
  ASSERT_GE(stickers->Catalogue().size(), 10u) << "the built-in catalogue";
  stickers->InitModel();
  const size_t defaults = stickers->GetOwnedStickerList().size();
  EXPECT_EQ(defaults, 8u);
  // "12" as text and 10 as a number are both taken, "x" is skipped and the second 12 is a repeat.
  // Two ids are therefore added behind the eight defaults, with 12 before 10 as sent.
  stickers->ParseStickersFromDict(Json{{"chat_stickers", Json::array({"12", 10, "x", 12})}});
  std::vector<int> owned = stickers->GetOwnedStickerList();
  ASSERT_EQ(owned.size(), defaults + 2);
  EXPECT_EQ(owned[defaults], 12);
  EXPECT_EQ(owned[defaults + 1], 10);
  EXPECT_EQ(stickers->GetStickerInfo("nope"), nullptr);
  // The grant reaches the model through its singleton, so the component created above must still
  // be alive.
  RewardGrant grant;
  grant.rewardItemId = "20";
  EXPECT_EQ(ClanStickerModel::GrantStickerReward(grant).records.size(), 1u);
  EXPECT_TRUE(stickers->IsOwned(20));
  // Readable as a number but not in the catalogue, so nothing is granted and no record is made.
  grant.rewardItemId = "999";
  EXPECT_TRUE(ClanStickerModel::GrantStickerReward(grant).records.empty());
  // The fixture does not know this object, so the test removes it itself.
  platform::GameObject::DestroyImmediate(stickers->gameObject());
}

}  // namespace
