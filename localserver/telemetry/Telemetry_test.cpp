// The server keeps each data-warehouse record once, pays the rating once per account, and
// collects each inbox record once, on both backends.
#include <gtest/gtest.h>

#include <string>

#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;

// Gives each test a running server and one registered player. Tests act through client_ for the
// protocol and look at server_ directly to see what was really stored.
class TelemetryServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    // The server must be up before a client can be made and registered on it.
    ServerTestFixture::SetUp();
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }
  ProtocolReply Post(ProtocolTestClient& client, const std::string& player, const std::string& path,
                     Json extra = Json::object()) {
    Json body = {{"ad_id", client.adId}, {"player_id", player}};
    // Extra fields are written last, so a test can replace even ad_id or player_id.
    for (auto& [key, value] : extra.items()) body[key] = value;
    return client.Post(path, body);
  }
  ProtocolReply Post(const std::string& path, Json extra = Json::object()) {
    return Post(*client_, playerId_, path, std::move(extra));
  }
  static Json Record(const std::string& name, const std::string& id, Json extra = Json::object()) {
    // The timestamp is fixed, so records built twice with the same arguments are identical.
    Json record = {{"event_name", name}, {"id", id}, {"timestamp", "2026-01-01T00:00:00.000000"}};
    for (auto& [key, value] : extra.items()) record[key] = value;
    return record;
  }
  ProtocolReply Send(const Json& records) {
    // The endpoint expects the list as JSON text, hence the dump inside the body.
    return Post("/dw/events", {{"events", records.dump()}});
  }
  void AddRecord(const std::string& id, const std::string& category, int diamonds,
                 Json extra = Json::object()) {
    Json record = {{"Title", {{"English", id}}}};
    for (auto& [key, value] : extra.items()) record[key] = value;
    // Writes straight to the store, so a test picks its own rewards and poll ends without an inbox
    // file.
    server_->Players().AddAnnouncement({id, category, "", record.dump(), diamonds, false},
                                       "2026-01-01T00:00:00");
  }
  double Diamonds(const std::string& player) {
    // Reads the balance from the store, not from a reply, so the tests check what was paid and not
    // just what was reported.
    return server_->Players().Currencies(player)["diamond_received_server"];
  }

  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(TelemetryServerTest);

TEST_P(TelemetryServerTest, BatchesAreStoredARowPerRecordAndAResentBatchOnce) {
  Json first = Json::array(), second = Json::array();
  // SESSION_END and PERK_USE have no unique key, so these rows are told apart by their ids, a0 to
  // a29 and b0 to b29.
  for (int i = 0; i < 30; ++i) first.push_back(Record("SESSION_END", "a" + std::to_string(i)));
  for (int i = 0; i < 30; ++i) second.push_back(Record("PERK_USE", "b" + std::to_string(i)));
  ASSERT_EQ(Send(first).status, 200);
  ASSERT_EQ(Send(second).status, 200);
  // A batch whose reply was lost comes again whole; nothing is stored twice.
  ASSERT_EQ(Send(second).status, 200);
  EXPECT_EQ(server_->Players().CountRows("dw_records"), 60);
  const auto counts = server_->Players().DwRecordCounts();
  EXPECT_EQ(counts.at("SESSION_END"), 30);
  EXPECT_EQ(counts.at("PERK_USE"), 30);
}

TEST_P(TelemetryServerTest, UniqueRecordsAreKeptOnceAndTheirKeysComeBackInTheSync) {
  ASSERT_EQ(Send(Json::array({Record("STAGE", "s1", {{"current_stage", "10"}}),
                              Record("STAGE", "s2", {{"current_stage", "10"}}),
                              Record("FTUE_LOADING", "f1", {{"loading_name", "first_appclick"}})}))
                .status,
            200);
  // The two STAGE records differ in id but share the key for stage 10, so three records sent leave
  // two rows.
  EXPECT_EQ(server_->Players().CountRows("dw_records"), 2);
  ProtocolReply sync = Post("/player/sync");
  ASSERT_EQ(sync.status, 200);
  // The keys are expected in alphabetical order, not in the order they were sent.
  EXPECT_EQ(sync.body["sentEventUniqueKeys"],
            Json::array({"FTUELoadingDataWarehouseEvent.first_appclick",
                         "StageDataWarehouseEvent.10"}));
}

TEST_P(TelemetryServerTest, BadBatchesAreRefusedWhole) {
  struct Case {
    const char* what;
    std::string events;
  } cases[] = {
      {"no list", "{}"},
      {"a record without an id", Json::array({{{"event_name", "STAGE"}}}).dump()},
      {"a record that is no object", "[1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Post("/dw/events", {{"events", c.events}}).status, 400);
  }
  Json big = Json::array();
  // 101 records is one over the limit, and the answer is 413, where malformed batches get 400.
  for (int i = 0; i < 101; ++i) big.push_back(Record("PERK_USE", "x" + std::to_string(i)));
  EXPECT_EQ(Send(big).status, 413);
  // Checked after all the refusals, this shows that none of them left part of a batch behind.
  EXPECT_EQ(server_->Players().CountRows("dw_records"), 0);
}

TEST_P(TelemetryServerTest, TheRatingPaysOncePerAccount) {
  // Zero is just below the range. The refusal must not use up the one payment, which the next
  // request still gets.
  EXPECT_EQ(Post("/player/rate", {{"rating", 0}}).status, 400);
  ProtocolReply first = Post("/player/rate", {{"rating", 5}});
  ASSERT_EQ(first.status, 200) << first.body.dump();
  // No server variable is set by the test, so 25 is the fallback amount in Rate.
  EXPECT_EQ(first.body["diamonds_received"], 25);
  EXPECT_EQ(Post("/player/rate", {{"rating", 4}}).status, 406);
  EXPECT_EQ(Diamonds(playerId_), 25);
}

TEST_P(TelemetryServerTest, AnInboxRewardCollectedTwiceIsPaidOnce) {
  AddRecord("mail-1", "SupportCollect", 50);
  ProtocolReply list = Post("/v3.7/announcements/get");
  ASSERT_EQ(list.status, 200);
  ASSERT_EQ(list.body["announcements"].size(), 1u);
  EXPECT_EQ(list.body["announcements"][0]["Collected"], false);
  const Json collect = {{"announcement_id", "mail-1"}, {"category", "SupportCollect"}};
  ProtocolReply first = Post("/v3.7/announcements/collect", collect);
  ASSERT_EQ(first.status, 200) << first.body.dump();
  EXPECT_EQ(first.body["rewards"][0]["data"]["count"], 50);
  EXPECT_EQ(Post("/v3.7/announcements/collect", collect).status, 406);
  // The category collect finds the row already collected and answers with an empty list, where the
  // single collect above answers 406.
  EXPECT_EQ(Post("/v3.7/announcements/categories/collect",
                 {{"categories", Json::array({"SupportCollect"})}})
                .body["rewards"],
            Json::array());
  EXPECT_EQ(Diamonds(playerId_), 50);
  EXPECT_EQ(Post("/v3.7/announcements/get").body["announcements"][0]["Collected"], true);
}

TEST_P(TelemetryServerTest, APollAnsweredByTwoPlayersIsCountedAfterItsEnd) {
  const Json questions = Json::array(
      {{{"question_id", "q1"}, {"answers", Json::array({{{"text", "A"}}, {{"text", "B"}}})}}});
  // The end lies far in the future, so the poll accepts answers for as long as the test runs.
  AddRecord("poll-1", "Poll", 10, {{"poll_questions", questions}, {"PollEndUnix", 4102358400LL}});
  // A player can collect a poll once, so the second answer needs a second registered account.
  ProtocolTestClient other = Client();
  const std::string otherId = Register(other);
  // The text that is not one of the poll's answers is dropped without failing the request, and
  // does not show up in the counts below.
  ASSERT_EQ(Post("/v3.7/announcements/collect",
                 {{"announcement_id", "poll-1"},
                  {"category", "Poll"},
                  {"poll_responses", {{"q1", Json::array({"A", "not an answer"})}}}})
                .status,
            200);
  ASSERT_EQ(Post(other, otherId, "/v3.7/announcements/collect",
                 {{"announcement_id", "poll-1"},
                  {"category", "Poll"},
                  {"poll_responses", {{"q1", Json::array({"B"})}}}})
                .status,
            200);
  EXPECT_EQ(Post("/v3.7/announcements/poll", {{"announcement_id", "poll-1"}}).status, 409);
  // The endpoint gives no results before the end, so the counts are read from the store.
  EXPECT_EQ(server_->Players().PollCounts("poll-1"),
            (std::map<std::string, std::map<std::string, int64_t>>{{"q1", {{"A", 1}, {"B", 1}}}}));
}

TEST_P(TelemetryServerTest, NobodyPostsWithoutAClanAndLongPostsAreRefused) {
  // A newly registered player is in no clan, so the store refuses the post and the reply is 403.
  EXPECT_EQ(Post("/v3.7/announcements/post", {{"description", "hello <b>clan</b>"}}).status, 403);
  // 256 characters is one too many. The length is checked before the clan, which is why the same
  // player gets 400 here and not 403.
  EXPECT_EQ(Post("/v3.7/announcements/post", {{"description", std::string(256, 'x')}}).status,
            400);
}

TEST_P(TelemetryServerTest, ACrashMessageIsKeptOnce) {
  for (int i = 0; i < 3; ++i) {
    // Each repeat is answered with 200, though only the first adds a row.
    ASSERT_EQ(Post("/report/crash", {{"traceback", "NullReference\n at Main"}}).status, 200);
  }
  EXPECT_EQ(server_->Players().CountRows("crash_reports"), 1);
}

}  // namespace
