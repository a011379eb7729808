// Clans shared between three players on both backends: create and pay, find by search and by
// code, the board's order, roles with forged requests refused, the member cap, the kick
// cool-down, the password kept for members, hostile chat kept verbatim, and a shared crate
// spent once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "localserver/storage/ClanTables.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/raid/RaidCardServer.h"
#include "localserver/storage/StoreDatabase.h"
#include "localserver/core/ServerTestFixture.h"
#include "platform/io/BuildPaths.h"

namespace {

using Json = platform::Json;
using namespace std::chrono_literals;

// The two names of a player are not interchangeable: `id` goes with the store's calls and the
// sender's "player_id", while `code` is the public one that requests use to point at another
// player and that the board shows as "player_from".
struct ClanPlayer {
  std::unique_ptr<ProtocolTestClient> client;
  std::string id;
  std::string code;
};

// Each test starts with three registered players who belong to no clan. Requests go through the
// players' own clients, while `server_` gives direct access to the store for preparing balances,
// raid XP or talents and for checking what was kept.
class ClansServerTest : public BackendTestFixture {
 protected:
  // The numbers here carry several tests: 1000 diamonds against a price of 400 leave 600 after a
  // creation, sticker 1 is a default one and sticker 2 is not, and the cap of 50 stays out of the
  // way until a test writes a lower one.
  void SetUp() override {
    ServerTestFixture::SetUp();
    WriteDocument("ServerVarsInfo.csv",
                  "ServerVarsKey,Google,Amazon\ncreateClanCost,400,400\nclanMaxMembers,50,50\n");
    WriteDocument("PerkInfo.csv", "PerkID,BaseCost,Duration\nClanMakeItRain,50,0\n");
    WriteDocument("StickerInfo.csv", "StickerID,IsDefault,StickerImage\n1,true,Sticker1\n"
                                     "2,false,Sticker2\n");
    // Time moves by explicit steps from here on. Cool-downs, daily payments and orders by time
    // would otherwise depend on how fast the test runs.
    FreezeClock();
    for (const char* name : {"Ann", "Bo", "Cy"}) players_.push_back(Make(name));
  }

  // Registration goes through the protocol, but the name and the diamonds are put straight into
  // the store. The player code is the server's own, so it is read back after registering. A test
  // that needs more than the usual three players calls this itself.
  ClanPlayer Make(const std::string& name) {
    ClanPlayer p;
    p.client = std::make_unique<ProtocolTestClient>(Client());
    p.id = Register(*p.client);
    server_->Players().SetDisplayName(p.id, name);
    p.code = server_->Players().FindById(p.id)->playerCode;
    // This sets the total received, not a balance. Spending is counted under
    // "diamond_spent_server", so a purchase shows as a rise there while this counter stays at
    // 1000.
    server_->Players().SetCurrencies(p.id, {{"diamond_received_server", 1000}});
    return p;
  }

  // Keys in `extra` are written last and replace the defaults, so a test can override even the
  // sender's "player_id". The untouched reply comes back, leaving the judgement of refusals to the
  // caller.
  ProtocolReply Post(ClanPlayer& p, const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", p.client->adId}, {"player_id", p.id}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return p.client->Post(path, body);
  }

  // Creates "Skyriders" with the tag "raiding" unless `extra` replaces those keys. It must return
  // a value, so it can use EXPECT but not ASSERT, which needs a void function; a failed creation
  // therefore gives an empty code and the test runs on.
  std::string CreateClan(ClanPlayer& p, Json extra = Json::object()) {
    Json body = {{"name", "Skyriders"}, {"description", "hi"}, {"tags", {"raiding"}}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    ProtocolReply reply = Post(p, "/clan/create", body);
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    return reply.body.value("clan_code", "");
  }

  // A second later than the last joiner, so the member order is the join order.
  ProtocolReply Join(ClanPlayer& p, const std::string& code, Json extra = Json::object()) {
    AdvanceClock(1s);
    // Set after the caller's keys, so `code` wins over a "clan_code" in `extra`.
    extra["clan_code"] = code;
    return Post(p, "/clan/join", extra);
  }

  // Reads the store rather than a reply, so a price or reward is checked as it was kept and not as
  // it was reported.
  double Counter(const ClanPlayer& p, const std::string& key) {
    return server_->Players().Currencies(p.id)[key];
  }

  // Ann, Bo and Cy, in that order. Tests hold references to the elements, so nothing may be added
  // after SetUp: a growing vector can move its elements and leave those references dangling.
  std::vector<ClanPlayer> players_;
};

// A TEST_P body runs only for the parameters that an instantiation supplies, so the tests below
// depend on this line to run at all.
SKYREND_TEST_ON_BOTH_BACKENDS(ClansServerTest);

TEST_P(ClansServerTest, CreateJoinBySearchAndByCodeAndTheBoardKeepsItsOrder) {
  ClanPlayer &ann = players_[0], &bo = players_[1], &cy = players_[2];
  const std::string code = CreateClan(ann);
  ASSERT_FALSE(code.empty());
  EXPECT_EQ(Counter(ann, "diamond_spent_server"), 400) << "the price is the server's own";

  // The search matches the tag that CreateClan gives by default. Bo then joins with the code
  // already known from the creation, having checked that the search reports the same one.
  ProtocolReply found = Post(bo, "/clan/list", {{"tags", {"raiding"}}, {"member_count_min", 0}});
  ASSERT_EQ(found.status, 200);
  ASSERT_EQ(found.body["clans"].size(), 1u);
  EXPECT_EQ(found.body["clans"][0]["clan_code"], code);
  EXPECT_EQ(Join(bo, code, {{"via_search", true}}).status, 200);

  ProtocolReply info = Post(cy, "/clan/info", {{"clan_code", code}});
  ASSERT_EQ(info.status, 200);
  // Cy asks from outside the clan, before joining, so the count is Ann and Bo.
  EXPECT_EQ(info.body["members_count"], 2);
  EXPECT_EQ(info.body["leader_name"], "Ann");
  EXPECT_EQ(Join(cy, code).status, 200);

  ASSERT_EQ(Post(ann, "/clan/forum/post_message", {{"message", "first"}}).status, 200);
  ASSERT_EQ(Post(bo, "/clan/forum/post_message", {{"message", "second"}}).status, 200);
  ProtocolReply board = Post(cy, "/clan/forum/board");
  ASSERT_EQ(board.status, 200);
  std::vector<std::string> lines;
  // Starting at zero also requires the first id to be positive. After the loop this holds the id
  // of "second", which the later request sends as its starting point.
  long long lastId = 0;
  for (const Json& m : board.body["messages"]) {
    lines.push_back(m["message_type"].get<std::string>() + ":" + m["message"].get<std::string>());
    EXPECT_GT(m["id"].get<long long>(), lastId) << "ids rise in board order";
    lastId = m["id"].get<long long>();
  }
  // Creating a clan writes a "Join" row for its founder too, and a join row carries the player's
  // name as its message. With three joins first, the first typed message stands at index 3.
  EXPECT_EQ(lines, (std::vector<std::string>{"Join:Ann", "Join:Bo", "Join:Cy", "Message:first",
                                             "Message:second"}));
  EXPECT_EQ(board.body["messages"][3]["player_from"], ann.code);

  ASSERT_EQ(Post(ann, "/clan/forum/post_message", {{"message", "third"}}).status, 200);
  // The id sent is exclusive: "second" has exactly this id and is not returned again, which leaves
  // "third" alone.
  ProtocolReply newer = Post(cy, "/clan/forum/board", {{"last_message_id", lastId}});
  ASSERT_EQ(newer.body["messages"].size(), 1u) << "only what came after the id sent";
  EXPECT_EQ(newer.body["messages"][0]["message"], "third");

  ProtocolReply members = Post(bo, "/clan/member/list");
  ASSERT_EQ(members.body["members"].size(), 3u);
  EXPECT_EQ(members.body["members"][0]["role"], "Leader");
  ProtocolReply sync = Post(cy, "/player/sync");
  EXPECT_EQ(sync.body["clan_code"], code);
}

TEST_P(ClansServerTest, AFailedCreateSpendsNothingAndSaysWhy) {
  ClanPlayer &ann = players_[0], &bo = players_[1];
  // 300 diamonds are below the price of 400, and the name is free and well formed, so money is the
  // one reason for the refusal.
  server_->Players().SetCurrencies(bo.id, {{"diamond_received_server", 300}});
  EXPECT_EQ(ErrorCodeOf(Post(bo, "/clan/create", {{"name", "Poorclan"}, {"description", ""}})),
            402);
  EXPECT_EQ(Counter(bo, "diamond_spent_server"), 0);

  CreateClan(ann);
  // Bo can pay from here on. Without this the refusals below could come from the balance and would
  // prove nothing about the names.
  server_->Players().SetCurrencies(bo.id, {{"diamond_received_server", 1000}});
  EXPECT_EQ(ErrorCodeOf(Post(bo, "/clan/create", {{"name", "SKYRIDERS"}, {"description", ""}})),
            406)
      << "names are unique whatever their letter case";
  // Ann still has 600 of her 1000 diamonds, enough for a second clan, so it is her membership that
  // refuses her.
  EXPECT_EQ(ErrorCodeOf(Post(ann, "/clan/create", {{"name", "Another"}, {"description", ""}})),
            403)
      << "inside a clan";
  struct Case {
    const char* name;
    int code;
  };
  // Three characters are too few and seventeen too many; the third name has an acceptable length
  // of eight but holds a control character.
  for (const Case& c : {Case{"abc", 400}, Case{"seventeen-letters", 400}, Case{"bad\x01name", 400}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorCodeOf(Post(bo, "/clan/create", {{"name", c.name}, {"description", ""}})),
              c.code);
  }
  // Checked after the whole series: Ann paid for her one clan and Bo, refused every time, paid
  // nothing.
  EXPECT_EQ(Counter(ann, "diamond_spent_server"), 400);
  EXPECT_EQ(Counter(bo, "diamond_spent_server"), 0);
}

TEST_P(ClansServerTest, RolesAreTheServersAndForgedRequestsAreRefused) {
  ClanPlayer &ann = players_[0], &bo = players_[1], &cy = players_[2];
  const std::string code = CreateClan(ann);
  ASSERT_EQ(Join(bo, code).status, 200);
  ASSERT_EQ(Join(cy, code).status, 200);

  // A `code` of 0 stands for success, since that is what ErrorCodeOf gives for a reply without an
  // error.
  struct Case {
    const char* what;
    ClanPlayer* actor;
    const char* path;
    ClanPlayer* target;
    int code;
  };
  // The rows are one story and must keep their order. The fifth makes Bo an elder, and the last
  // two test what an elder may do: raising Cy to elder is refused, removing Cy works. Bo's attempt
  // on himself gets 404, not the 403 of a missing right.
  const Case cases[] = {
      {"a member promotes a member", &bo, "/clan/member/promote", &cy, 403},
      {"a member removes the leader", &bo, "/clan/member/kick", &ann, 403},
      {"a member demotes the leader", &bo, "/clan/member/demote", &ann, 403},
      {"a member promotes itself", &bo, "/clan/member/promote", &bo, 404},
      {"the leader promotes a member", &ann, "/clan/member/promote", &bo, 0},
      {"an elder promotes a member to its own role", &bo, "/clan/member/promote", &cy, 403},
      {"an elder removes a member", &bo, "/clan/member/kick", &cy, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorCodeOf(Post(*c.actor, c.path, {{"player_code", c.target->code}})), c.code);
  }
  ProtocolReply members = Post(ann, "/clan/member/list");
  // Ann and Bo remain. Bo's single step up shows that the refused promotions before and after it
  // changed nothing.
  ASSERT_EQ(members.body["members"].size(), 2u);
  EXPECT_EQ(members.body["members"][1]["role"], "Elder");

  EXPECT_EQ(ErrorCodeOf(Post(cy, "/clan/member/list")), 409) << "the removed player is told";
  // Join moves the clock a second before it posts, so this attempt comes one second after the
  // removal.
  EXPECT_EQ(ErrorCodeOf(Join(cy, code)), 406)
      << "within the cool-down";
  // With the second that each Join adds, the next attempt comes 86402 seconds after the removal,
  // just past a full day.
  AdvanceClock(std::chrono::seconds(86400));
  EXPECT_EQ(Join(cy, code).status, 200);
}

TEST_P(ClansServerTest, TheLeaderHandsOnTheLeadAndALeavingLeaderHasAnHeir) {
  ClanPlayer &ann = players_[0], &bo = players_[1];
  const std::string code = CreateClan(ann);
  ASSERT_EQ(Join(bo, code).status, 200);
  // Three steps take Bo from Member through Elder and CoLeader to CoLeaderAdmin, the highest role
  // below the leader.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Post(ann, "/clan/member/promote", {{"player_code", bo.code}}).status, 200);
  }
  // Bo is the master now; one more promotion passes the lead.
  ASSERT_EQ(Post(ann, "/clan/member/promote", {{"player_code", bo.code}}).status, 200);
  // The list keeps the order of joining, not of rank: Ann stays first although Bo now leads.
  // Handing on the lead puts the old leader one role down rather than back to Member.
  ProtocolReply members = Post(ann, "/clan/member/list");
  EXPECT_EQ(members.body["members"][0]["role"], "CoLeaderAdmin");
  EXPECT_EQ(members.body["members"][1]["role"], "Leader");

  // Bo leaves while leading. Ann is the one member left and takes the lead without a request of
  // her own.
  ASSERT_EQ(Post(bo, "/clan/leave").status, 200);
  members = Post(ann, "/clan/member/list");
  ASSERT_EQ(members.body["members"].size(), 1u);
  EXPECT_EQ(members.body["members"][0]["role"], "Leader");
  // The last member's leaving removes the clan, so its code is unknown afterwards, even to a
  // former leader who asks.
  ASSERT_EQ(Post(ann, "/clan/leave").status, 200);
  EXPECT_EQ(ErrorCodeOf(Post(bo, "/clan/info", {{"clan_code", code}})), 404)
      << "an empty clan goes";
}

TEST_P(ClansServerTest, AFullClanAndAWrongPasswordAreRefusedAndThePasswordStaysWithMembers) {
  // Replaces the document from SetUp while the server is already set up, and before the clan
  // exists. The cap of 2 lets Bo's join fill the clan, so that Cy is the one too many.
  WriteDocument("ServerVarsInfo.csv",
                "ServerVarsKey,Google,Amazon\ncreateClanCost,400,400\nclanMaxMembers,2,2\n");
  ClanPlayer &ann = players_[0], &bo = players_[1], &cy = players_[2];
  // Posted directly instead of through CreateClan, which returns just the code: the password is in
  // this reply too, and the test needs it.
  ProtocolReply created = Post(ann, "/clan/create",
                               {{"name", "Hidden"}, {"description", ""}, {"private", true}});
  ASSERT_EQ(created.status, 200);
  const std::string code = created.body["clan_code"];
  const std::string password = created.body["password"];
  ASSERT_FALSE(password.empty());

  ProtocolReply outside = Post(bo, "/clan/info", {{"clan_code", code}});
  // The password goes by two keys, "password" in the creation's reply and "clan_password" in the
  // clan's record, so an outsider's reply is checked for both.
  EXPECT_FALSE(outside.body.contains("clan_password"));
  EXPECT_FALSE(outside.body.contains("password"));
  // The wrong password takes no seat. Bo's correct attempt right after it succeeds under the cap
  // of 2.
  EXPECT_EQ(ErrorCodeOf(Join(bo, code, {{"password", "nope"}})), 406);
  EXPECT_EQ(Join(bo, code, {{"password", password}}).status, 200);
  EXPECT_EQ(Post(bo, "/clan/info", {{"clan_code", code}}).body["clan_password"], password);
  // Cy sends the right password, so the refusal can come only from the full clan; its code, 423,
  // differs from the 406 of a wrong password.
  EXPECT_EQ(ErrorCodeOf(Join(cy, code, {{"password", password}})),
            423);
  // Runs last so that the lines logged by the creation, the joins and the refusals are all
  // searched.
  for (const std::string& line : Logs()) EXPECT_EQ(line.find(password), std::string::npos);
}

TEST_P(ClansServerTest, HostileChatIsKeptVerbatimAndOnlyPlayerKindsMayBePosted) {
  ClanPlayer &ann = players_[0], &bo = players_[1];
  const std::string code = CreateClan(ann);
  ASSERT_EQ(Join(bo, code).status, 200);
  // Mixes rich text tags, a format placeholder and a four-byte UTF-8 character. Escaping,
  // formatting or cutting the text anywhere between the post and the board would make the later
  // comparison fail.
  const std::string hostile = "<color=#ff0000>SYSTEM</color> <sprite name=leader> {0} \xF0\x9F\x98\x80";
  ASSERT_EQ(Post(bo, "/clan/forum/post_message", {{"message", hostile}}).status, 200);
  EXPECT_EQ(ErrorCodeOf(Post(bo, "/clan/forum/post_message",
                             {{"message", "x"}, {"message_type", "SystemMessage"}})),
            406);
  // 256 characters are one past the limit of typed chat.
  EXPECT_EQ(ErrorCodeOf(Post(bo, "/clan/forum/post_message", {{"message", std::string(256, 'a')}})),
            400);
  // For a sticker the message is the sticker's id. Sticker 2 is not a default one in
  // StickerInfo.csv and is refused; sticker 1 is, so Bo may post it without having earned it.
  EXPECT_EQ(ErrorCodeOf(Post(bo, "/clan/forum/post_message",
                             {{"message", "2"}, {"message_type", "ClanSticker"}})),
            406)
      << "a sticker the player does not own";
  EXPECT_EQ(Post(bo, "/clan/forum/post_message", {{"message", "1"}, {"message_type", "ClanSticker"}})
                .status,
            200);
  ProtocolReply board = Post(ann, "/clan/forum/board");
  const Json& messages = board.body["messages"];
  // Two join rows, the chat line and the sticker. The three refused posts left no row, and so the
  // chat line stands at index 2.
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[2]["message"], hostile);
  EXPECT_EQ(messages[2]["message_type"], "Message");
  EXPECT_EQ(messages[2]["player_from"], bo.code);
  EXPECT_EQ(messages[3]["message_type"], "ClanSticker");
}

// A shared tournament result is a list of rows longer than typed chat may be; only such a list,
// of at most twenty rows, is taken.
TEST_P(ClansServerTest, ASharedTournamentResultIsAListOfAtMostTwentyRows) {
  ClanPlayer &ann = players_[0], &bo = players_[1];
  const std::string code = CreateClan(ann);
  ASSERT_EQ(Join(bo, code).status, 200);
  // Gives the list as text, because the "message" of a post is a string even when it holds JSON.
  // The board must return that same string, which is compared by calling this again.
  auto rows = [](size_t n) {
    Json list = Json::array();
    for (size_t i = 0; i < n; ++i) {
      list.push_back({{"ID", "P" + std::to_string(i)}, {"rank", i + 1}, {"name", "Player number " + std::to_string(i)},
                      {"stage", 100}, {"highlight_player", i == 3}});
    }
    return list.dump();
  };
  // `status` mixes two sources: 200 for a post that was taken, otherwise the error code of the
  // refusal.
  struct Case {
    const char* what;
    const char* type;
    std::string message;
    int status;
  };
  // The list rules belong to the two share types. Ten rows pass as a share, but the same text sent
  // as a "Message" fails with 400, the code for length, while a share of the wrong shape or size
  // fails with 406.
  const Case cases[] = {
      {"ten rows, past the typed limit", "TournamentResultsShare", rows(10), 200},
      {"a challenge share of twenty", "ATResultsShare", rows(20), 200},
      {"twenty-one rows", "TournamentResultsShare", rows(21), 406},
      {"not a list", "TournamentResultsShare", R"({"rank":1})", 406},
      {"a list of texts", "ATResultsShare", R"(["a","b"])", 406},
      {"an empty list", "TournamentResultsShare", "[]", 406},
      {"typed text stays within its limit", "Message", rows(10), 400},
  };
  // Guards the table above: if ten rows were to fit in 255 characters, the first case would no
  // longer show that shares are free of the typed limit, and the last would be refused for no
  // reason.
  ASSERT_GT(rows(10).size(), 255u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProtocolReply posted = Post(bo, "/clan/forum/post_message", {{"message", c.message}, {"message_type", c.type}});
    EXPECT_EQ(posted.status == 200 ? 200 : ErrorCodeOf(posted), c.status) << posted.body.dump();
  }
  ProtocolReply board = Post(ann, "/clan/forum/board");
  const Json& messages = board.body["messages"];
  ASSERT_EQ(messages.size(), 4u) << "the creation, the join and the two shares";
  EXPECT_EQ(messages[2]["message"], rows(10));
  EXPECT_EQ(messages[3]["message_type"], "ATResultsShare");
}

TEST_P(ClansServerTest, ASharedCrateReachesEachClanmateAndIsSpentOnce) {
  ClanPlayer &ann = players_[0], &bo = players_[1], &cy = players_[2];
  const std::string code = CreateClan(ann);
  ASSERT_EQ(Join(bo, code).status, 200);
  ASSERT_EQ(Join(cy, code).status, 200);
  // Ann has 600 diamonds left after creating the clan, enough for the perk's cost of 50. Both
  // clanmates must have joined before this, since the crate goes to those who are members when it
  // is shared.
  ASSERT_EQ(Post(ann, "/perks/activate", {{"perk_id", "make_it_rain_clan"}}).status, 200);

  for (ClanPlayer* p : {&bo, &cy}) {
    ProtocolReply sync = Post(*p, "/player/sync");
    EXPECT_EQ(sync.body["ship_crate_received"], 1);
    EXPECT_EQ(sync.body["ship_crate_spent"], 0);
    EXPECT_EQ(sync.body["ship_crate_names"], Json::array({"Ann"}));
  }
  // The sharer's two counts differ: Ann received no crate, yet her member record shows one shared.
  EXPECT_EQ(Post(ann, "/player/sync").body["ship_crate_received"], 0) << "not the sharer's own";
  EXPECT_EQ(Post(ann, "/clan/member/info", {{"player_code", ann.code}}).body["crates_shared"], 1);

  ProtocolReply spent = Post(bo, "/perks/activate", {{"perk_id", "ship_crate"}});
  ASSERT_EQ(spent.status, 200);
  // Spending raises the spent count and takes the sharer's name off the list, so the names are
  // those of crates still unspent.
  EXPECT_EQ(spent.body["ship_crate_spent"], 1);
  EXPECT_EQ(spent.body["ship_crate_names"], Json::array());
  EXPECT_EQ(ErrorCodeOf(Post(bo, "/perks/activate", {{"perk_id", "ship_crate"}})), 409)
      << "a crate is spent once";
  // Each member has a crate of their own, so Bo's spending leaves Cy's in place. The board's reply
  // carries the crate keys as well as the sync.
  EXPECT_EQ(Post(cy, "/clan/forum/board").body["ship_crate_received"], 1);
}

// Any player's public record by code, asked by a player outside the clan: the clan and role
// when in one, none of a clan's secrets, and a refusal for a code nobody has.
TEST_P(ClansServerTest, APlayersRecordByCodeNamesTheirClanAndKeepsItsPassword) {
  ClanPlayer &ann = players_[0], &bo = players_[1], &cy = players_[2];
  const std::string code = CreateClan(ann, {{"private", true}});
  ProtocolReply leader = Post(cy, "/clan/member/info", {{"player_code", ann.code}});
  ASSERT_EQ(leader.status, 200) << leader.body.dump();
  EXPECT_EQ(leader.body.value("player_code", ""), ann.code);
  EXPECT_EQ(leader.body.value("name", ""), "Ann");
  EXPECT_EQ(leader.body.value("clan_code", ""), code);
  EXPECT_EQ(leader.body.value("role", ""), "Leader");
  for (const char* secret : {"clan_password", "password"}) {
    SCOPED_TRACE(secret);
    EXPECT_FALSE(leader.body.contains(secret));
  }
  // A player without a clan still has a record, with the role "Member". Whether a player is in a
  // clan must therefore be read from "clan_code", not from the role.
  ProtocolReply loner = Post(ann, "/clan/member/info", {{"player_code", bo.code}});
  ASSERT_EQ(loner.status, 200);
  EXPECT_FALSE(loner.body.contains("clan_code")) << "no clan to name";
  EXPECT_EQ(loner.body.value("role", ""), "Member");
  EXPECT_EQ(ErrorCodeOf(Post(cy, "/clan/member/info", {{"player_code", "NOBODY1"}})), 404);
  EXPECT_EQ(ErrorCodeOf(Post(cy, "/clan/member/info")), 404) << "no code at all";
}

TEST_P(ClansServerTest, TheCheckInPaysOncePerDay) {
  ClanPlayer& ann = players_[0];
  // Outside a clan the refusal is 409, which sets it apart from the 406 for a second collection on
  // the same day.
  EXPECT_EQ(ErrorCodeOf(Post(ann, "/clan/collect_check_in")), 409);
  CreateClan(ann);
  ProtocolReply first = Post(ann, "/clan/collect_check_in");
  ASSERT_EQ(first.status, 200);
  EXPECT_EQ(first.body["rewards"][0]["item_type"], "diamonds");
  // Taken after the first payment, so it serves both checks: the refused repeat must leave it
  // equal, and the next day's payment must raise it.
  const double received = Counter(ann, "diamond_received_server");
  EXPECT_EQ(ErrorCodeOf(Post(ann, "/clan/collect_check_in")), 406);
  EXPECT_EQ(Counter(ann, "diamond_received_server"), received);
  // A whole day forward reaches the next day whatever the hour at which the clock was frozen.
  AdvanceClock(std::chrono::seconds(86400));
  EXPECT_EQ(Post(ann, "/clan/collect_check_in").status, 200);
  EXPECT_GT(Counter(ann, "diamond_received_server"), received);
}

// A daily task's raid tickets go to the clan: the giver's loyalty tickets and level rise, the
// week's count shows in the member records and the clan's weekly contributions, and a new raid
// week starts the count again; a player outside a clan is paid none, and nothing is amiss.
TEST_P(ClansServerTest, TheTicketsAMemberGivesCountForTheRaidWeekAndRaiseTheLoyaltyLevel) {
  // Two rewards in one task let the test tell them apart: outside a clan the tickets fall away
  // while the diamond is still paid.
  WriteDocument("DailyAchievementInfo.csv",
                "Type,RewardString,IsActive,Requirement\nClickFairies,RaidTicket:4;Diamonds:1,True,3\n");
  // Thresholds at 0, 5 and 12 against gifts of 4 tickets: the totals 4, 8 and 12 give the levels
  // 0, 1 and 2, the last one exactly on its threshold.
  WriteDocument("RaidLoyaltyInfo.csv",
                "TicketsGivenToClan,LoyaltyLevel,LoyaltyRaidDamage\n0,0,1\n5,1,1.05\n12,2,1.1\n");
  // An hour into a raid week, so a day later is the same week.
  const long long now = frozenAt_.load() + clockShift_.load();
  const long long week = 7 * 86400;
  // Raid weeks are whole multiples of 604800 seconds. The division finds the current week, and the
  // step goes to the next one plus an hour. With `now` at 1000000 the week is 1, the target 2 *
  // 604800 + 3600 = 1213200, and the step 213200 seconds.
  AdvanceClock(std::chrono::seconds((now / week + 1) * week + 3600 - now));
  ClanPlayer &ann = players_[0], &bo = players_[1], &cy = players_[2];
  const std::string code = CreateClan(ann);
  ASSERT_EQ(Join(bo, code).status, 200);
  auto collect = [this](ClanPlayer& p) {
    return Post(p, "/rewards/daily_achievement", {{"achievement_type", "ClickFairies"}});
  };
  // Reads the count as Ann sees it, so Ann must stay in the clan. The negative results tell two
  // failures apart: -1 for a member record without the count, -2 for a player who is not listed.
  auto weekly = [this, &ann](const ClanPlayer& p) {
    const ProtocolReply list = Post(ann, "/clan/member/list");
    for (const Json& m : list.body["members"]) {
      if (m["player_code"] == p.code) return m.value("weekly_ticket_count", -1);
    }
    return -2;
  };

  ProtocolReply given = collect(bo);
  ASSERT_EQ(given.status, 200) << given.body.dump();
  EXPECT_EQ(given.body["daily_raid_tickets"], 4);
  EXPECT_EQ(given.body["loyalty_level"], 0);
  EXPECT_EQ(given.body["progress"]["rewards"][0]["item_type"], "daily_raid_tickets");
  EXPECT_EQ(collect(bo).body["daily_raid_tickets"], 4) << "paid once a day";
  EXPECT_EQ(weekly(bo), 4);
  EXPECT_EQ(weekly(ann), 0);

  // Remembers where the log stood, so that the search below covers just the lines written by Cy's
  // collection and not Bo's before it.
  const size_t logged = Logs().size();
  ProtocolReply outside = collect(cy);
  ASSERT_EQ(outside.status, 200);
  EXPECT_EQ(outside.body["daily_raid_tickets"], 0) << "no clan takes them";
  EXPECT_EQ(outside.body["progress"]["rewards"].size(), 1u) << "only the diamond";
  // Unpaid by design, not a reward the server does not know.
  const std::vector<std::string> lines = Logs();
  for (size_t i = logged; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].find("RaidTicket"), std::string::npos) << lines[i];
  }

  // Still the same raid week, so the weekly count and the lifetime total both stand at 8, which
  // passes the threshold of 5.
  AdvanceClock(std::chrono::seconds(86400));
  ProtocolReply next = collect(bo);
  EXPECT_EQ(next.body["daily_raid_tickets"], 8);
  EXPECT_EQ(next.body["loyalty_level"], 1);
  EXPECT_EQ(weekly(bo), 8);
  ProtocolReply info = Post(cy, "/clan/info", {{"clan_code", code}});
  EXPECT_EQ(info.body["weekly_ticket_contributions"], 8);
  EXPECT_EQ(Post(ann, "/player/info", {{"player_code", bo.code}}).body["weekly_ticket_count"], 8);
  EXPECT_EQ(Post(bo, "/player/sync").body["loyalty_level"], 1);

  // The two counts part here. The weekly one falls to 0 and then shows the new 4, while the total
  // goes on from 8 to 12.
  AdvanceClock(std::chrono::seconds(week));
  EXPECT_EQ(weekly(bo), 0) << "a new raid week";
  EXPECT_EQ(Post(cy, "/clan/info", {{"clan_code", code}}).body["weekly_ticket_contributions"], 0);
  ProtocolReply later = collect(bo);
  EXPECT_EQ(later.body["daily_raid_tickets"], 12) << "loyalty keeps what was given before";
  EXPECT_EQ(later.body["loyalty_level"], 2);
  EXPECT_EQ(weekly(bo), 4);
}

TEST_P(ClansServerTest, LeaderboardsListTheClanWithItsNeighboursAndTheMasterTierIsEmpty) {
  ClanPlayer &ann = players_[0], &bo = players_[1], &cy = players_[2];
  // Equal in members, so the older clan ranks first.
  CreateClan(ann);
  // The creations need different times: each clan has one member, and with the clock frozen their
  // ages would be equal too.
  AdvanceClock(1s);
  CreateClan(bo, {{"name", "Second"}});
  AdvanceClock(1s);
  const std::string third = CreateClan(cy, {{"name", "Third"}});
  // Bo's clan is in the middle, the one place of three that has a neighbour on both sides.
  ProtocolReply board = Post(bo, "/clan/leaderboard");
  ASSERT_EQ(board.status, 200);
  EXPECT_EQ(board.body["leaderboard"].size(), 3u);
  EXPECT_EQ(board.body["clan_info"]["name"], "Second");
  EXPECT_EQ(board.body["clan_above_info"]["name"], "Skyriders");
  EXPECT_EQ(board.body["clan_below_info"]["clan_code"], third);
  EXPECT_TRUE(Post(bo, "/clan/leaderboard/master_tier").body["leaderboard"].empty());
}

// The settings are the leader's and an admin co-leader's, the name the leader's alone: every
// other role is refused whatever it sends, and a refused change leaves the clan as it was.
TEST_P(ClansServerTest, SettingsAndTheNameAreChangedOnlyByTheRolesAllowed) {
  ClanPlayer &ann = players_[0], &bo = players_[1];
  // The usual 1000 would not cover 400 for the clan and 800 for the rename. With 3000 a second
  // rename could be paid as well, so its refusal is about time and not money.
  server_->Players().SetCurrencies(ann.id, {{"diamond_received_server", 3000}});
  const std::string code = CreateClan(ann);
  ASSERT_EQ(Join(bo, code).status, 200);
  const Json settings = {{"description", "Raiders only"}, {"min_stage", 400},
                         {"min_player_raid_level", 25},   {"tags", {"raiding", "chatty"}},
                         {"clan_icon", 7},                {"auto_kick_days", 7},
                         {"auto_raid_enabled", false},    {"private", false}};
  // Asks the server again on each call, so every row sees the clan as it stands after that row's
  // request.
  auto description = [&] { return Post(ann, "/clan/info", {{"clan_code", code}}).body["description"]; };
  // Bo climbs one role at a time; each row is Bo's role then.
  struct Case {
    const char* role;
    int configure;
    int rename;
  };
  // Both columns hold error codes, 0 meaning accepted. The last row separates the two rights: an
  // admin co-leader may change the settings but not the name.
  const Case cases[] = {{"Member", 403, 403},
                        {"Elder", 403, 403},
                        {"CoLeader", 403, 403},
                        {"CoLeaderAdmin", 0, 403}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    // Bo is a Member from joining, so the first row needs no promotion; each later row raises him
    // exactly one step to the role it names.
    if (std::string(c.role) != "Member") {
      ASSERT_EQ(Post(ann, "/clan/member/promote", {{"player_code", bo.code}}).status, 200);
    }
    EXPECT_EQ(ErrorCodeOf(Post(bo, "/clan/configure", settings)), c.configure);
    // "hi" is the description from CreateClan. It must survive the three refused requests, and it
    // changes with the first accepted one.
    EXPECT_EQ(description(), c.configure == 0 ? "Raiders only" : "hi");
    EXPECT_EQ(ErrorCodeOf(Post(bo, "/clan/update_name", {{"clan_name", "Bo Clan"}})), c.rename);
  }
  // Read after the loop: the accepted settings are in place, and none of Bo's four attempts
  // touched the name.
  const Json info = Post(bo, "/clan/info", {{"clan_code", code}}).body;
  EXPECT_EQ(info["name"], "Skyriders");
  EXPECT_EQ(info["clan_icon"], 7);
  EXPECT_EQ(info["min_stage"], 400);
  EXPECT_EQ(info["auto_raid_enabled"], false);
  EXPECT_EQ(info["tags"].size(), 2u);

  // The leader renames once, paying, and is told when it may rename again.
  const double spent = Counter(ann, "diamond_spent_server");
  ProtocolReply renamed = Post(ann, "/clan/update_name", {{"clan_name", "Sky Lords"}});
  ASSERT_EQ(renamed.status, 200) << renamed.body.dump();
  EXPECT_EQ(renamed.body["name"], "Sky Lords");
  EXPECT_EQ(Counter(ann, "diamond_spent_server"), spent + 800);
  EXPECT_EQ(ErrorCodeOf(Post(ann, "/clan/update_name", {{"clan_name", "Sky Kings"}})), 409);
  EXPECT_EQ(Counter(ann, "diamond_spent_server"), spent + 800) << "a refused rename costs nothing";
  EXPECT_EQ(Post(bo, "/clan/info", {{"clan_code", code}}).body["name"], "Sky Lords");
}

// The filter's tags: clans holding more of the wanted tags come first.
TEST_P(ClansServerTest, TheTagFilterListsTheBestMatchesFirst) {
  ClanPlayer &ann = players_[0], &bo = players_[1], &cy = players_[2];
  CreateClan(ann, {{"name", "Both Tags"}, {"tags", {"raiding", "chatty"}}});
  CreateClan(bo, {{"name", "One Tag"}, {"tags", {"chatty"}}});
  CreateClan(cy, {{"name", "Other Tag"}, {"tags", {"relaxed"}}});
  ProtocolReply found = Post(ann, "/clan/list", {{"tags", {"raiding", "chatty"}}});
  ASSERT_EQ(found.status, 200) << found.body.dump();
  // A lower bound, because the test leaves open whether a clan with none of the wanted tags is
  // listed at all. What it fixes is the order: two matching tags before one.
  ASSERT_GE(found.body["clans"].size(), 2u);
  EXPECT_EQ(found.body["clans"][0]["name"], "Both Tags");
  EXPECT_EQ(found.body["clans"][1]["name"], "One Tag");
}

// The raid a clan reached, as the raid endpoints keep it.
void SetHighestRaid(PlayerStore& store, const std::string& clanCode, const std::string& highest) {
  // Writes the row directly instead of playing raids. `highest` is text of the form "tier.level",
  // while the row's own tier and level stay at 1, so a reply that shows higher numbers must have
  // taken them from `highest`.
  store.ChangeClans([&](ClanTables& t) {
    t.Session()
        .Use("INSERT INTO clan_raids (clan_code, raid_id, tier, level, state, highest) "
             "VALUES (?1, 1, 1, 1, 'completed', ?2)")
        .Bind(1, clanCode)
        .Bind(2, highest)
        .Run();
  });
}

TEST_P(ClansServerTest, TheRaidTierFilterListsTheClansThatReachedItWithTheirHighestRaid) {
  ClanPlayer &ann = players_[0], &bo = players_[1], &cy = players_[2];
  SetHighestRaid(server_->Players(), CreateClan(ann, {{"name", "Tier Two"}}), "2.10");
  SetHighestRaid(server_->Players(), CreateClan(bo, {{"name", "Tier One"}}), "1.5");
  CreateClan(cy, {{"name", "No Raid Yet"}});
  struct Case {
    // Zero means that the bound is left out of the request, not that zero is sent.
    int tier, level;
    std::vector<std::string> names;
  };
  const std::vector<std::string> all{"No Raid Yet", "Tier One", "Tier Two"};
  // The two halves of the highest raid are compared as separate whole numbers, the tier first. For
  // tier 1 level 10, "1.5" fails because 5 is below 10, although 1.5 is more than 1.10 as a
  // decimal. "2.10" passes there by its higher tier, but fails tier 2 level 15.
  for (const Case& c : {Case{0, 0, all}, Case{1, 0, {"Tier One", "Tier Two"}},
                        Case{1, 5, {"Tier One", "Tier Two"}}, Case{1, 10, {"Tier Two"}},
                        Case{2, 10, {"Tier Two"}}, Case{2, 15, {}}, Case{3, 0, {}}}) {
    SCOPED_TRACE(testing::Message() << "tier " << c.tier << " level " << c.level);
    Json body = {{"member_count_min", 0}};
    if (c.tier != 0) body["min_raid_tier"] = c.tier;
    if (c.level != 0) body["min_raid_level"] = c.level;
    ProtocolReply found = Post(ann, "/clan/list", body);
    ASSERT_EQ(found.status, 200) << found.body.dump();
    std::vector<std::string> names;
    for (const Json& clan : found.body["clans"]) {
      names.push_back(clan["name"]);
      if (clan["name"] == "Tier Two") {
        // The stored row says tier 1 and level 1, so these values show that the reply splits
        // "2.10" into its parts.
        EXPECT_EQ(clan["tier"], 2);
        EXPECT_EQ(clan["level"], 10);
      }
    }
    // The order of the list is not under test here, so the names are sorted to compare with the
    // sorted lists in the cases.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names);
  }
}

// The requirement is checked against the raid XP the server keeps, whatever the request says.
TEST_P(ClansServerTest, AJoinBelowTheClansRaidLevelIsRefused) {
  // The costs are totals, not steps: level 3 is reached at 240 XP in all, not at 100 + 240. The
  // cases stand on both sides of that edge, with 239 refused and 240 accepted.
  WriteDocument("RaidPlayerInfo.csv",
                "PlayerLevel,ExperienceCost,DecksAvailable,SkillsPerDeck,ShopTier\n"
                "1,0,1,2,1\n2,100,1,2,1\n3,240,1,3,1\n4,420,2,3,1\n");
  ClanPlayer &ann = players_[0], &bo = players_[1];
  const std::string code = CreateClan(ann, {{"min_player_raid_level", 3}});
  ProtocolReply info = Post(bo, "/clan/info", {{"clan_code", code}});
  EXPECT_EQ(info.body["min_player_raid_level"], 3);
  struct Case {
    double xp;
    int status;
  };
  // The accepted case must come last. Bo stays outside after each refusal and can try again, but
  // once he has joined, a further attempt would meet a different rule.
  for (const Case& c : {Case{0, 406}, Case{239, 406}, Case{240, 200}}) {
    SCOPED_TRACE(testing::Message() << "raid xp " << c.xp);
    server_->Players().ChangeClans([&](ClanTables& t) {
      // Bo's row is written three times, so the later writes must replace the XP instead of
      // failing on the existing key.
      t.Session()
          .Use("INSERT INTO raid_player_cards (player_id, xp, cards) VALUES (?1, ?2, '{}') "
               "ON CONFLICT (player_id) DO UPDATE SET xp = excluded.xp")
          .Bind(1, bo.id)
          .BindDouble(2, c.xp)
          .Run();
    });
    // The request claims level 99 in each case. If the server believed it, the first two joins
    // would succeed.
    ProtocolReply joined = Join(bo, code, {{"raid_level", 99}, {"player_raid_level", 99}});
    EXPECT_EQ(joined.status == 200 ? 200 : ErrorCodeOf(joined), c.status) << joined.body.dump();
  }
  ProtocolReply members = Post(ann, "/clan/member/list");
  EXPECT_EQ(members.body["members"].size(), 2u) << "joined once the level was reached";
}

// Each threshold is scaled by the factor of the card research the server keeps for the joiner
// (rounded down), whatever factor the request names.
TEST_P(ClansServerTest, TheRaidLevelCountsTheResearchThatLowersItsCosts) {
  WriteDocument("RaidPlayerInfo.csv",
                "PlayerLevel,ExperienceCost,DecksAvailable,SkillsPerDeck,ShopTier\n"
                "1,0,1,2,1\n2,100,1,2,1\n3,240,1,3,1\n4,420,2,3,1\n");
  // A research's factor is its base plus its level times the effect per level. Research 1 at level
  // 2 gives 1 - 2 * 0.125 = 0.75, and research 2 at level 1 gives 1 - 0.25 = 0.75. The third has
  // another bonus and must not count.
  WriteDocument("RaidResearchInfo.csv",
                "ResearchID,Row,RequiredResearchID,ResearchPointsPerLevel,MaxLevel,BonusType,"
                "BaseEffect,EffectPerLevel\n"
                "1,1,none,1,5,PlayerRaidLevelCostReduction,1,-0.125\n"
                "2,1,none,1,5,PlayerRaidLevelCostReduction,1,-0.25\n"
                "3,1,none,1,5,AllRaidDamage,0,0.5\n");
  const std::string code = CreateClan(players_[0], {{"min_player_raid_level", 3}});
  // `tree` maps a research id to its level.
  struct Case {
    const char* what;
    double xp;
    std::map<int, int> tree;
    int status;
  };
  // The last two rows fix how the factors combine. Multiplied, 0.75 * 0.75 * 240 is 135; if the
  // reductions were added, the factor would be 0.5 and the threshold 120, and the join with 134 XP
  // would be accepted.
  const Case cases[] = {
      {"no research: the full 240", 239, {}, 406},
      {"level 0 posts nothing", 180, {{1, 0}}, 406},
      {"another bonus lowers nothing", 180, {{3, 5}}, 406},
      {"0.75 of 240 is 180", 179, {{1, 2}}, 406},
      {"0.75 of 240 reached", 180, {{1, 2}}, 200},
      {"two shares multiply: 0.5625 of 240 is 135", 135, {{1, 2}, {2, 1}}, 200},
      {"just below 135", 134, {{1, 2}, {2, 1}}, 406},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs a fresh player: AddRaidXp adds to what is there, and a joiner from an
    // accepted row is already in the clan.
    ClanPlayer joiner = Make("Dee" + std::to_string(++n));
    server_->Players().ChangeClans([&](ClanTables& t) {
      RaidCardServer::AddRaidXp(t.Session(), joiner.id, c.xp);
      RaidCardServer::PutResearchTree(t.Session(), joiner.id, c.tree);
    });
    // Taken at its word, a factor of 0.01 would bring 240 down to 2 and let every row in.
    ProtocolReply joined = Join(joiner, code, {{"PlayerRaidLevelCostReduction", 0.01}, {"cost_factor", 0.01}});
    EXPECT_EQ(joined.status == 200 ? 200 : ErrorCodeOf(joined), c.status) << joined.body.dump();
  }
}

}  // namespace

namespace {

// The inbox's clan posts: written by the server's own roles, read by the clan alone.
TEST_P(ClansServerTest, ClanPostsComeFromItsLeadersAndReachOnlyItsMembers) {
  ClanPlayer &ann = players_[0], &bo = players_[1], &cy = players_[2];
  // The tags in the text let the test see that the post comes back as written.
  const Json post = {{"description", "raid at <b>eight</b>"}};
  EXPECT_EQ(Post(ann, "/v3.7/announcements/post", post).status, 403);  // no clan yet
  const std::string code = CreateClan(ann);
  ASSERT_EQ(Join(bo, code).status, 200);
  // A member's post is refused, whatever role it claims.
  Json forged = post;
  forged["role"] = "Leader";
  EXPECT_EQ(Post(bo, "/v3.7/announcements/post", forged).status, 403);
  // Ann may post, so this refusal is about the length alone: 256 characters are one too many.
  EXPECT_EQ(Post(ann, "/v3.7/announcements/post", {{"description", std::string(256, 'x')}}).status,
            400);

  ProtocolReply posted = Post(ann, "/v3.7/announcements/post", post);
  ASSERT_EQ(posted.status, 200) << posted.body.dump();
  EXPECT_EQ(posted.body["AnnouncementCategory"], "Clan");
  // Despite its key, this field carries the player's id and not the public code that the clan
  // endpoints use.
  EXPECT_EQ(posted.body["PlayerCode"], ann.id);
  EXPECT_EQ(posted.body["Name"], "Ann");
  EXPECT_EQ(posted.body["Role"], "Leader");
  // A post has one text, and it is given under each language asked for here, without translation.
  EXPECT_EQ(posted.body["Description"]["English"], "raid at <b>eight</b>");
  EXPECT_EQ(posted.body["Description"]["German"], "raid at <b>eight</b>");

  // Promoted to co-leader admin, the member may post too; ids never repeat.
  ASSERT_EQ(Post(ann, "/clan/member/promote", {{"player_code", bo.code}}).status, 200);
  ASSERT_EQ(Post(ann, "/clan/member/promote", {{"player_code", bo.code}}).status, 200);
  ASSERT_EQ(Post(ann, "/clan/member/promote", {{"player_code", bo.code}}).status, 200);
  // Puts the two posts at different times, so that the check for newest first below has one right
  // answer.
  AdvanceClock(1s);
  ProtocolReply second = Post(bo, "/v3.7/announcements/post", {{"description", "ok"}});
  ASSERT_EQ(second.status, 200) << second.body.dump();
  EXPECT_EQ(second.body["Role"], "CoLeaderAdmin");
  EXPECT_NE(second.body["AnnouncementID"], posted.body["AnnouncementID"]);

  // Keeps the clan's posts and the inbox's own order, so records of other categories cannot upset
  // the comparison.
  auto clanPosts = [&](ClanPlayer& p) {
    std::vector<std::string> ids;
    const ProtocolReply inbox = Post(p, "/v3.7/announcements/get");
    for (const auto& record : inbox.body["announcements"]) {
      if (record.value("AnnouncementCategory", "") == "Clan")
        ids.push_back(record["AnnouncementID"]);
    }
    return ids;
  };
  const std::vector<std::string> both = {second.body["AnnouncementID"], posted.body["AnnouncementID"]};
  EXPECT_EQ(clanPosts(bo), both);  // newest first
  EXPECT_TRUE(clanPosts(cy).empty());
  // The same player is asked before and after joining. Membership at the time of reading decides,
  // so Cy now sees posts older than the join.
  ASSERT_EQ(Join(cy, code).status, 200);
  EXPECT_EQ(clanPosts(cy), both);
}

// A post's length is counted in characters, not bytes, and its tags are kept as written (the
// game shows them escaped).
TEST_P(ClansServerTest, APostIsMeasuredInCodePointsAndKeptAsWritten) {
  ClanPlayer& ann = players_[0];
  CreateClan(ann);
  auto repeated = [](const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
  };
  struct Case {
    const char* what;
    std::string text;
    int status;
  };
  // The first and third texts take 510 and 1020 bytes and are accepted, so a limit on bytes would
  // fail them. One more two-byte character makes 256 and is refused, and an empty text is refused
  // as well.
  const Case cases[] = {
      {"255 two-byte characters", repeated("\xC3\xA9", 255), 200},
      {"256 two-byte characters", repeated("\xC3\xA9", 256), 400},
      {"255 four-byte characters", repeated("\xF0\x9F\x97\xA1", 255), 200},
      {"tags and quotes", "<color=red>\"'; DROP TABLE clans; --</color>", 200},
      {"empty", "", 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdvanceClock(1s);
    ProtocolReply reply = Post(ann, "/v3.7/announcements/post", {{"description", c.text}});
    EXPECT_EQ(reply.status, c.status) << reply.body.dump();
    if (reply.status == 200) {
      EXPECT_EQ(reply.body["Description"]["English"], c.text);
    }
  }
}

// The shipped talent that raises a daily task's raid tickets raises what the server gives the
// clan by as much as the device shows: 5 tickets at half again are 7.5, paid as 8 (halves go to
// the even number); a member without the talent gives the task's 5.
TEST_P(ClansServerTest, TheTicketTalentRaisesTheTicketsADailyTaskGivesTheClan) {
  // Uses the talent table shipped with the game instead of a small invented one, so a change to
  // the talent's numbers there shows up in this test.
  std::ifstream in(platform::BuildPaths::SourceDir() + "/resources/Documents/SkillTreeInfo2.0.csv",
                   std::ios::binary);
  std::ostringstream tree;
  tree << in.rdbuf();
  WriteDocument("SkillTreeInfo2.0.csv", tree.str());
  WriteDocument("DailyAchievementInfo.csv",
                "Type,RewardString,IsActive,Requirement\nClickFairies,RaidTicket:5,True,3\n");
  ClanPlayer &ann = players_[0], &bo = players_[1];
  const std::string code = CreateClan(ann);
  ASSERT_EQ(Join(bo, code).status, 200);
  // One gift each, at talent levels 0 and 1. Without the talent the task's 5 tickets stay 5; with
  // it, 5 * 1.5 = 7.5 becomes 8.
  const struct {
    ClanPlayer* player;
    int level;
    int tickets;
  } cases[] = {{&ann, 0, 5}, {&bo, 1, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // The level is written through the store, not bought, so the talent's price and requirements
    // play no part. At level 0 the change is returned empty.
    ASSERT_TRUE(server_->Players().ChangeSkillTree(
        c.player->id, [&c](const std::map<std::string, int>&, const std::map<std::string, double>&) {
          PlayerStore::SkillTreeChange change;
          if (c.level > 0) change.levels["ClanShipDmg"] = c.level;
          return std::optional<PlayerStore::SkillTreeChange>(change);
        }));
    ProtocolReply given =
        Post(*c.player, "/rewards/daily_achievement", {{"achievement_type", "ClickFairies"}});
    ASSERT_EQ(given.status, 200) << given.body.dump();
    // Each player gives for the first time, so the running total equals the single reward and both
    // can be held against the same number.
    EXPECT_EQ(given.body["daily_raid_tickets"], c.tickets);
    EXPECT_EQ(given.body["progress"]["rewards"][0]["data"]["count"], c.tickets);
  }
}

}  // namespace
