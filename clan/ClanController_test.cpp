// The clan model and controller: the board's de-duplication and cap, the polling interval, a
// superseded find, create that spends nothing when refused, posting the newest id, roles.
#include <gtest/gtest.h>

#include "clan/ClanTestFixture.h"
#include "foundation/SaveDict.h"
#include "foundation/ZVTime.h"
#include "player/model/PlayerModel.h"
#include "server/ServerRequestIdentity.h"
#include "testing/HookSnapshot.h"

namespace {

using namespace clan_test;

// Adds nothing to ClanFixture; the subclass gives these tests their own suite name while they
// share its controller, model, transport and player.
class ClanControllerTest : public ClanFixture {};

TEST_F(ClanControllerTest, TheBoardStoresEachIdOnceInReplyOrderAndKeepsTheNewestWithinTheCap) {
  // A cap this small lets a handful of ids reach eviction.
  ServerVarsModel::clanMaxMessageStorage = 4;
  JoinClan();
  struct Case {
    const char* what;
    std::vector<long long> ids;
    int announced;
    std::vector<long long> stored;
  };
  // The rows run in order against one model, so each row's stored list is the next row's starting
  // point. In the second, 2 is already known, 4 and 5 are appended to 1, 2, 3, and the cap of four
  // then pushes out 1. Reordering the rows breaks the expected lists.
  const Case cases[] = {
      {"three new", {1, 2, 3}, 3, {1, 2, 3}},
      {"the middle one known", {4, 2, 5}, 2, {2, 3, 4, 5}},
      {"all known evict nothing", {4, 5}, 0, {2, 3, 4, 5}},
      {"over the cap the oldest go", {6, 7}, 2, {4, 5, 6, 7}},
  };
  int unread = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json lines = Json::array();
    for (long long id : c.ids) lines.push_back(Line(id, "Message", "m" + std::to_string(id), "P0", "Mate0"));
    const std::vector<ClanMessage> fresh = controller->ApplyBoardReply(Reply({{"messages", lines}}));
    EXPECT_EQ(static_cast<int>(fresh.size()), c.announced);
    // Nothing here reads the board, so the unread count only grows: 3, 5, 5, 7. It counts
    // announced lines, not stored ones, and so ends at 7 while the store holds four.
    unread += c.announced;
    EXPECT_EQ(model->NumberOfNewMessages(), unread);
    std::vector<long long> stored;
    for (const ClanMessage& m : model->cachedClanMessages) stored.push_back(m.id);
    EXPECT_EQ(stored, c.stored);
    // The id set has to lose an id whenever the store evicts its line, or the two would drift
    // apart.
    EXPECT_EQ(model->cachedClanMessageIDs.size(), stored.size());
  }
  EXPECT_EQ(model->GetLastMessageID(), 7);
}

TEST_F(ClanControllerTest, MembershipLinesFetchTheMembersOnceAndANameLineRenames) {
  JoinClan();
  // Drops whatever joining sent, so the count below covers the board reply alone.
  transport->requests.clear();
  // Join and Promote both change the membership, yet arrive in one reply and must share a single
  // member fetch. The rename is taken from the line's text.
  controller->ApplyBoardReply(Reply({{"messages", Json::array({Line(1, "Join", "Bo"),
                                                               Line(2, "Promote", "Bo", "", "Me"),
                                                               Line(3, "UpdateName", "NewName")})}}));
  EXPECT_EQ(Sent("/clan/member/list"), 1);
  EXPECT_EQ(model->myClan->name, "NewName");
}

TEST_F(ClanControllerTest, AFailedBoardReplyKeepsTheClanAndTheCheckInTime) {
  JoinClan();
  model->myClan->isPrivateClan = true;
  model->UpdateClanCheckInTimestamp(DateTime(2026, 5, 2, 0, 0, 0));
  // The body disagrees with the clan's current private flag, so applying it despite the failure
  // would show below.
  ServerResponse failed = Reply({{"private", false}});
  failed.IsSuccess = false;
  failed.ErrorCode = "500";
  int heard = 0;
  // Adds one only for a call with an empty list, so the expected 1 means listeners were told, and
  // told that no lines came.
  platform::Connection c = controller->newMessagesReceivedDelegate.Connect(
      [&](const std::vector<ClanMessage>& fresh, const ServerResponse&) { heard += fresh.empty(); });
  controller->ApplyBoardReply(failed);
  EXPECT_TRUE(model->myClan->isPrivateClan);
  EXPECT_EQ(model->ClanCheckInCollectTimestamp, DateTime(2026, 5, 2, 0, 0, 0));
  EXPECT_EQ(heard, 1) << "the chat page still hears of it";
}

TEST_F(ClanControllerTest, ThePollingIntervalGrowsByItsFallOffAndStartsAgainAtItsMinimum) {
  JoinClan();
  // Closed: the first poll after loading stays at the maximum.
  model->UpdateSecondsUntilNextClanChatMessagesSync();
  // This is the closed maximum; the closed steps further down climb back to the same value.
  EXPECT_EQ(model->secondsUntilNextClanChatMessagesSync, 300);
  model->SetClanChatPanelOpen(true);
  struct Step {
    const char* what;
    float seconds;
  };
  // Each fetch multiplies the wait by three until the open maximum: 10, 30, then 90 cut to 60,
  // where it stays.
  const Step open[] = {{"opened", 10}, {"after a fetch", 30}, {"again", 60}, {"capped", 60}};
  // Opening the panel resets the interval by itself, with no update call, which is why the loop
  // starts at index 1.
  EXPECT_EQ(model->secondsUntilNextClanChatMessagesSync, open[0].seconds);
  for (int i = 1; i < 4; ++i) {
    SCOPED_TRACE(open[i].what);
    model->UpdateSecondsUntilNextClanChatMessagesSync();
    EXPECT_EQ(model->secondsUntilNextClanChatMessagesSync, open[i].seconds);
  }
  model->SetClanChatPanelOpen(false);
  // Closing drops the wait from 60 to the closed minimum of 20. It then triples to 60 and 180, and
  // 540 is cut to 300.
  const float closed[] = {20, 60, 180, 300, 300};
  EXPECT_EQ(model->secondsUntilNextClanChatMessagesSync, closed[0]);
  for (int i = 1; i < 5; ++i) {
    model->UpdateSecondsUntilNextClanChatMessagesSync();
    EXPECT_EQ(model->secondsUntilNextClanChatMessagesSync, closed[i]) << i;
  }
}

TEST_F(ClanControllerTest, BadPollingVariablesFallBackToTheBuiltInValues) {
  // Neither value could drive the polling: a maximum of zero leaves no wait at all, and a
  // multiplier of one would never lengthen it.
  ServerVarsModel::clanChatOpenMaxSecondsBetweenChecking = 0;
  ServerVarsModel::clanChatClosedFallOffMultiplier = 1;
  // Sets the flag directly because the getters choose between the open and closed variables by it;
  // the interval itself is not under test here.
  model->clanChatPanelOpen = true;
  EXPECT_EQ(model->GetMaxSecondsBetweenCheckingMessages(), 30);
  model->clanChatPanelOpen = false;
  EXPECT_EQ(model->GetClanChatFallOffMultiplier(), 2);
}

TEST_F(ClanControllerTest, ASupersededFindCallsBackWithNone) {
  std::vector<std::string> results;
  auto record = [&](std::optional<Clan> clan) { results.push_back(clan ? clan->clanCode : "none"); };
  testing_support::HookSnapshot<ServerRequestIdentity> identity;
  ServerRequestIdentity::Get().accountAuthToken = [] { return std::string("token"); };
  controller->ClanFind("FIRST", record);
  controller->ClanFind("SECOND", record);
  // Checked before any reply is delivered: the second call itself must finish off the first
  // callback.
  ASSERT_EQ(results, std::vector<std::string>{"none"}) << "the first hears at once";
  // The request may need a few frames to reach the transport. The loop stops as soon as one is
  // held and gives up after three, so a request that never comes fails the test instead of hanging
  // it.
  for (int i = 0; i < 3 && transport->HeldCount() == 0; ++i) engine_.Step();
  transport->AnswerAll({200, "OK", R"({"clan_code":"SECOND","name":"Two"})"});
  // Exactly two entries also proves that the first callback is not called a second time when the
  // reply arrives.
  EXPECT_EQ(results, (std::vector<std::string>{"none", "SECOND"}));
}

// Any player's record by code, whether in the player's clan or not: what the server sent, or
// none for a refusal or a body that is no record.
TEST_F(ClanControllerTest, APlayersRecordByCodeIsTheServersOrNone) {
  struct Case {
    const char* what;
    ServerHttpResponse reply;
    bool found;
  };
  // Status 200 alone is not enough: the body must parse, be an object and carry a player code
  // before it counts as a record.
  const Case cases[] = {
      {"a record", {200, "OK", R"({"player_code":"Q7","name":"<b>Eve</b>","role":"Elder","max_stage":420,)"
                               R"("weekly_ticket_count":3})"},
       true},
      {"an unknown player", {404, "Not Found", R"({"_error":"no such player"})"}, false},
      {"a list for a body", {200, "OK", "[1,2]"}, false},
      {"a record without a code", {200, "OK", R"({"name":"Eve"})"}, false},
      {"a torn body", {200, "OK", R"({"player_code":)"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transport->requests.clear();
    // Collecting the answers in a list exposes both a callback that never runs and one that runs
    // twice.
    std::vector<std::optional<ClanMember>> heard;
    controller->GetClanMemberInfoNonClan("Q7", [&](std::optional<ClanMember> m) { heard.push_back(std::move(m)); });
    ASSERT_NE(LastUrl().find("/clan/member/info"), std::string::npos);
    EXPECT_EQ(LastBody().value("player_code", ""), "Q7");
    transport->AnswerAll(c.reply);
    ASSERT_EQ(heard.size(), 1u) << "one answer per request";
    // An assert, because the lines below dereference the record and must not run when it is
    // missing.
    ASSERT_EQ(heard[0].has_value(), c.found);
    if (!c.found) continue;
    EXPECT_EQ(heard[0]->playerID, "Q7");
    EXPECT_EQ(heard[0]->playerName, "<b>Eve</b>") << "kept as typed";
    EXPECT_EQ(heard[0]->clanRole, "Elder");
    EXPECT_EQ(heard[0]->stageCount, 420);
    EXPECT_EQ(heard[0]->weeklyTicketCount, 3);
  }
}

TEST_F(ClanControllerTest, CreateWithoutTheDiamondsSendsNothingAndARefusedOneRefunds) {
  ServerVarsModel::createClanCost = 400;
  PlayerWallet& wallet = player->wallet();
  wallet.SetDiamondReceivedServer(300);
  // 300 diamonds against a cost of 400. The callback is empty too, so the refusal path must not
  // call it unchecked.
  controller->ClanCreate("Skyriders", "", false, false, 0, 0, 0, true, 1, {}, {});
  EXPECT_EQ(Sent("/clan/create"), 0);
  wallet.SetDiamondReceivedServer(1000);
  const int before = wallet.Diamonds();
  // Starts as true so that the false expected later can only come from the callback.
  bool answered = true;
  controller->ClanCreate("Skyriders", "", false, false, 0, 0, 0, true, 1, {},
                         [&](bool success) { answered = success; });
  EXPECT_EQ(Sent("/clan/create"), 1);
  // The cost leaves the wallet when the request is sent, not when it is answered, so every refusal
  // has to give it back.
  EXPECT_EQ(wallet.Diamonds(), before - 400) << "held while the server decides";
  transport->AnswerAll({406, "Error", R"({"_error":{"http_code":406,"message":"taken"}})"});
  EXPECT_FALSE(answered);
  EXPECT_EQ(wallet.Diamonds(), before) << "a refused create spends nothing";
  EXPECT_FALSE(model->myClan);
}

TEST_F(ClanControllerTest, CreateInsideAClanSaysWhyAndSendsNothing) {
  JoinClan();
  bool answered = true;
  controller->ClanCreate("Another", "", false, false, 0, 0, 0, true, 1, {},
                         [&](bool success) { answered = success; });
  EXPECT_FALSE(answered);
  EXPECT_EQ(Sent("/clan/create"), 0);
}

TEST_F(ClanControllerTest, PostingSendsTheNewestIdOnlyWhenTheStoreHasOne) {
  JoinClan();
  controller->ClanPostMessage("hi", ClanMessageType::Message, {});
  // With an empty store the key is left out altogether, not sent as zero.
  EXPECT_FALSE(LastBody().contains("last_message_id"));
  EXPECT_EQ(LastBody()["message_type"], "Message");
  transport->AnswerAll({200, "OK", "{}"});
  EXPECT_TRUE(model->forceClanChatMessagesCheck) << "no lines came back: the next frame fetches";
  controller->ApplyBoardReply(Reply({{"messages", Json::array({Line(9, "Message", "x")})}}));
  controller->ClanPostMessage("again", ClanMessageType::Message, {});
  EXPECT_EQ(LastBody()["last_message_id"], 9);
}

TEST_F(ClanControllerTest, PromotingTheMasterHandsTheLeadToIt) {
  JoinClan();
  // Puts the mate on the last step below the lead, so one promotion makes him Leader.
  model->UpdateMyClanMemberRole("P0", ClanRole::CoLeaderAdmin);
  controller->ClanPromoteMember("P0", {});
  // The reply names no roles, so both changes checked below are worked out on the client: the mate
  // takes the lead and the player steps down to the mate's former role.
  transport->AnswerAll({200, "OK", "{}"});
  ASSERT_NE(model->myClan->GetMember("P0"), nullptr);
  EXPECT_EQ(model->myClan->GetMember("P0")->clanRole, "Leader");
  ASSERT_NE(model->player(), nullptr);
  EXPECT_EQ(model->player()->clanRole, "CoLeaderAdmin");
}

TEST_F(ClanControllerTest, ClearingTheClanEmptiesTheStoreAndTellsListenersWithNone) {
  JoinClan();
  controller->ApplyBoardReply(Reply({{"messages", Json::array({Line(1, "Message", "x")})}}));
  // Both events write to one list, false standing for a null clan. Two entries mean two calls in
  // all, neither with a clan.
  std::vector<bool> heard;
  platform::Connection a =
      model->ClanChangedDelegate.Connect([&](const Clan* c) { heard.push_back(c != nullptr); });
  platform::Connection b =
      model->ClanJoinedOrLeftDelegate.Connect([&](const Clan* c) { heard.push_back(c != nullptr); });
  model->ClearClanFully(false);
  EXPECT_TRUE(model->cachedClanMessages.empty());
  EXPECT_EQ(model->NumberOfNewMessages(), 0);
  EXPECT_EQ(heard, (std::vector<bool>{false, false}));
  EXPECT_TRUE(model->showJoinReminder);
}

TEST_F(ClanControllerTest, TheServerRecordsCodeFollowsTheMembership) {
  JoinClan();
  transport->requests.clear();
  model->LoadFromServer(Json{{"clan_code", "CLAN01"}});
  EXPECT_EQ(Sent("/clan/info"), 0) << "the same clan asks nothing";
  // A record without the key says nothing about membership, unlike one whose key is present but no
  // longer matches the clan.
  model->LoadFromServer(Json::object());
  EXPECT_TRUE(model->myClan) << "no key leaves the membership";
  model->LoadFromServer(Json{{"clan_code", ""}});
  EXPECT_FALSE(model->myClan);
  EXPECT_TRUE(model->shouldShowKickedPanel);
}

// The join reminder over successive starts: shown once, then skipped on every second start,
// again once its time has come, and never after the check box.
TEST_F(ClanControllerTest, TheJoinReminderComesOnItsStartsAndStopsForGood) {
  int shown = 0;
  platform::Connection heard = model->JoinReminderDueDelegate.Connect([&] { ++shown; });
  model->SetJoinReminder(true);
  struct Case {
    const char* start;
    bool remindTimePassed;
    int shownAfter;
    int countAfter;
  };
  // The count decides the skip. Showing sets it to 1, the next start uses that up and returns it
  // to 0, and the third start is held back only by the time. The fourth passes both checks and
  // sets it to 1 again.
  const Case starts[] = {{"the first start shows it and sets the time", false, 1, 1},
                         {"the next start is skipped", false, 1, 0},
                         {"a start before the time shows nothing", false, 1, 0},
                         {"a start after the time shows it again", true, 2, 1}};
  for (const Case& c : starts) {
    SCOPED_TRACE(c.start);
    // Moves the due time a day into the past instead of waiting for it.
    if (c.remindTimePassed) model->remindTime = ZVTime::currentTimeUTC().AddDays(-1);
    model->CheckThenShowReminderPanel();
    EXPECT_EQ(shown, c.shownAfter);
    EXPECT_EQ(model->currentShowCount, c.countAfter);
  }
  EXPECT_EQ(model->remindTime, DateTime::MinValue);
  // Clears the skip count and arms the reminder again, so the check box is the one thing left that
  // can hold it back.
  model->currentShowCount = 0;
  model->SetJoinReminder(true);
  model->dontShowReminderAgain = true;
  model->CheckThenShowReminderPanel();
  EXPECT_EQ(shown, 2) << "refused for good";
}

// The last raid lord the attack page showed survives a save; a save without it (or with a
// value of the wrong kind) reads as never seen.
TEST_F(ClanControllerTest, TheLastSeenRaidLordSurvivesASave) {
  model->UpdateOldMonsterState("CLAN01", 2, 15, 1234.5, 60);
  SaveDict<ISavableGlobal> saved;
  model->SaveToSaveDict(saved);
  struct Case {
    const char* what;
    Json dict;
    std::string clan;
    int index, raid;
    double health, armor;
  };
  // Only two values are spoiled, a number turned into text and another into a list. The rest must
  // still load, which shows that the fallback works key by key.
  Json forged = saved.AsJson();
  forged["monsterHealth"] = "lots";
  forged["lastSeenRaidID"] = Json::array();
  const Case cases[] = {
      {"saved", saved.AsJson(), "CLAN01", 2, 15, 1234.5, 60},
      {"an older save", Json::object(), "", -1, -1, -1, -1},
      {"values of the wrong kind", forged, "CLAN01", 2, -1, -1, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fills the model with other values before each load, so the expected -1 must be written by
    // the load and cannot be left over from the previous row.
    model->UpdateOldMonsterState("X", 9, 9, 9, 9);
    SaveDict<ISavableGlobal> read(c.dict);
    model->LoadFromSaveDict(read);
    EXPECT_EQ(model->monsterClan, c.clan);
    EXPECT_EQ(model->monsterInSequence, c.index);
    EXPECT_EQ(model->lastSeenRaidID, c.raid);
    EXPECT_DOUBLE_EQ(model->monsterHealth, c.health);
    EXPECT_DOUBLE_EQ(model->monsterArmor, c.armor);
  }
}

}  // namespace
