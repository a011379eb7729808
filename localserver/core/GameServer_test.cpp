/*
 * Sends requests to a running server over HTTP and checks the replies, the log lines and the row
 * counts that follow. ProtocolTestClient sends signed requests as the game client does, while
 * RawClient writes bytes that such a client would not. Registration gives out the token that
 * player endpoints demand, so tests of those endpoints register first and carry the token on.
 * Server options are read when the server is built, so a test that changes one restarts the
 * server, and the database outlives the restart. Refusals are checked twice, in the HTTP status
 * and in the code inside the error object.
 */
#include "localserver/core/GameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "localserver/storage/PlayerStore.h"
#include "localserver/core/RawClientTestSupport.h"
#include "localserver/core/ServerContext.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using platform::Json;

class GameServerTest : public BackendTestFixture {};

SKYREND_TEST_ON_BOTH_BACKENDS(GameServerTest);
using GameServerTestOnSqlite = SqliteOnly<GameServerTest>;

TEST_P(GameServerTest, RegistrationIssuesATokenThatSyncAccepts) {
  ProtocolTestClient client = Client();
  // The signing key is derived from adId, so the id in the body has to be the same one. It is set
  // before the first request for that reason; a mismatch is answered with 400, as
  // SignatureMustMatchBodyAndAdIdKey shows.
  client.adId = "abcdef0123";
  ProtocolReply reg = client.Post("/player/register", {{"ad_id", client.adId}});
  ASSERT_EQ(reg.status, 200);
  std::string playerId = reg.body.value("player_id", "");
  std::string token = reg.body.value("auth_token", "");
  EXPECT_FALSE(playerId.empty());
  // Other tests lean on this length: PlayerRequestsWithoutTheRightTokenAreRefused builds its wrong
  // tokens to be 64 characters too, so that they fail for their content and not their size.
  EXPECT_EQ(token.size(), 64u);
  EXPECT_FALSE(reg.body.value("player_code", "").empty());
  EXPECT_TRUE(reg.body["active_ab_tests"].is_array());
  EXPECT_TRUE(reg.body.contains("player_group"));
  // The reply may name either group, so both pass here. The mapping itself is pinned by the two
  // direct calls below, where 2 gives A and 3 gives B.
  const std::string group = reg.body.value("player_group", "");
  EXPECT_TRUE(group == "TutorialEventInfo_A" || group == "TutorialEventInfo_B") << group;
  EXPECT_EQ(PlayerStore::AbGroupFor(2), "TutorialEventInfo_A");
  EXPECT_EQ(PlayerStore::AbGroupFor(3), "TutorialEventInfo_B");

  client.token = token;
  ProtocolReply sync =
      client.Post("/player/sync", {{"ad_id", client.adId}, {"player_id", playerId}});
  ASSERT_EQ(sync.status, 200) << sync.body.dump();
  EXPECT_EQ(sync.body["player_id"], playerId);
  EXPECT_EQ(sync.body["prestige_count"], 0);
  // The token is handed out at registration and not repeated by a sync, so a client that loses it
  // cannot read it back from here.
  EXPECT_FALSE(sync.body.contains("auth_token"));
  EXPECT_FALSE(sync.body.contains("_error"));
}

// A server started to follow a headless game's calendar takes the latest game date a request
// names and never goes back; one that does not follow keeps its own clock whatever is named.
TEST_P(GameServerTest, AFollowingServerKeepsTheLatestGameDateNamed) {
  // The expected texts below are exact sums on this moment, such as own + 1000, so the server's
  // own clock has to stand still during the test.
  FreezeClock();
  const long long own = frozenAt_.load();
  // Names a game date in the header and returns the server's time as text. An empty value sends no
  // header at all, and a refused request yields an empty text, which matches no expected time.
  auto timeFor = [](ProtocolTestClient& client, const std::string& named) {
    client.headerOverrides["X-Skr-Game-Clock"] = named;
    return client.Post("/server_time", {{"player_id", ""}, {"ad_id", "no_ad_id"}})
        .body.value("server_time", "");
  };
  {
    ProtocolTestClient client = Client();
    EXPECT_EQ(timeFor(client, std::to_string(own + 5000)), FormatUnixTime(own)) << "not following";
  }
  // The clock is wrapped in the GameServer constructor, so the flag has no effect on a server that
  // is already running.
  followClientClock_ = true;
  RestartServer();
  struct Case {
    const char* what;
    std::string named;
    long long expected;
  };
  // The rows build on one another and must stay in this order: the date accepted in one row is the
  // floor for the next. After own + 1000, the date own + 10 loses the comparison and changes
  // nothing, and the time moves again at own + 86400. The row with "x" at its end starts with a
  // later, valid number, so it proves that the whole header must parse and not just its beginning.
  const Case cases[] = {
      {"none named yet: its own clock", "", own},
      {"a later date", std::to_string(own + 1000), own + 1000},
      {"an earlier date does not take it back", std::to_string(own + 10), own + 1000},
      {"not a number", "soon", own + 1000},
      {"a number with more after it", std::to_string(own + 9000) + "x", own + 1000},
      {"below zero", "-5", own + 1000},
      {"none named", "", own + 1000},
      {"later again", std::to_string(own + 86400), own + 86400},
  };
  // One client: with two servers each keeps the dates its own requests named.
  ProtocolTestClient client = Client();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(timeFor(client, c.named), FormatUnixTime(c.expected));
  }
  const std::vector<std::string> logs = Logs();
  // The three are "soon", the number followed by "x", and "-5", which parses but is not above
  // zero. The earlier date own + 10 is readable, so it is passed over without a warning.
  EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                          [](const std::string& line) {
                            return line.find("does not read as Unix seconds") != std::string::npos;
                          }),
            3)
      << "each unreadable date is logged, a missing one is not";
}

TEST_P(GameServerTest, PlayerRequestsWithoutTheRightTokenAreRefused) {
  // Two players are needed so that one row below can use a token that is valid but belongs to
  // somebody else.
  ProtocolTestClient first = Client();
  std::string firstId = Register(first);
  ProtocolTestClient second = Client();
  std::string secondId = Register(second);
  // Syncs the kind has seen read ahead for the player a body names before its token is checked.
  ASSERT_EQ(first.Post("/player/sync", {{"ad_id", "no_ad_id"}, {"player_id", firstId}}).status,
            200);
  ASSERT_EQ(second.Post("/player/sync", {{"ad_id", "no_ad_id"}, {"player_id", secondId}}).status,
            200);

  struct Case {
    const char* name;
    std::string token;
    std::string playerId;
  };
  // The third row keeps 63 characters of a real token and changes the last, so a match on a prefix
  // would let it through. The last row names nobody and still gets 401, not a complaint about the
  // missing id.
  const Case cases[] = {
      {"no token", "", firstId},
      {"unknown token", std::string(64, 'a'), firstId},
      {"token one character off", first.token.substr(0, 63) + "x", firstId},
      {"another player's token", second.token, firstId},
      {"no token and no player id", "", ""},
  };
  for (const Case& c : cases) {
    ProtocolTestClient client = Client();
    client.token = c.token;
    ProtocolReply reply =
        client.Post("/player/sync", {{"ad_id", "no_ad_id"}, {"player_id", c.playerId}});
    EXPECT_EQ(reply.status, 401) << c.name;
    EXPECT_EQ(ErrorCodeOf(reply), 401) << c.name;
  }
  // The second player's token still names the second player.
  ProtocolReply own = second.Post("/player/sync", {{"ad_id", "no_ad_id"}, {"player_id", secondId}});
  EXPECT_EQ(own.status, 200);
}

// Runs on SQLite alone because it searches the raw bytes of the database file. The sync matters
// too: it sends the token back to the server, so both issuing it and checking it have had a chance
// to write it down.
TEST_F(GameServerTestOnSqlite, TokensAreNeitherStoredNorLoggedInTheClear) {
  ProtocolTestClient client = Client();
  std::string playerId = Register(client);
  client.Post("/player/sync", {{"ad_id", "no_ad_id"}, {"player_id", playerId}});
  server_.reset();  // flush and close the database

  std::ifstream db(root_ / "players.db", std::ios::binary);
  std::stringstream bytes;
  bytes << db.rdbuf();
  EXPECT_EQ(bytes.str().find(client.token), std::string::npos);
  // The captured lines stay readable after the server is gone, but server_ is null from the reset
  // on and must not be used here.
  for (const std::string& line : Logs()) {
    EXPECT_EQ(line.find(client.token), std::string::npos) << line;
  }
}

TEST_P(GameServerTest, StateSurvivesARestartOfTheServer) {
  ProtocolTestClient client = Client();
  std::string playerId = Register(client);
  RestartServer();
  ProtocolTestClient again = Client();
  // The old token is carried over without registering again, so the sync can succeed only if the
  // server kept what it needs to recognise it. The single player row then shows that the restart
  // created no second player.
  again.token = client.token;
  ProtocolReply sync = again.Post("/player/sync", {{"ad_id", "no_ad_id"}, {"player_id", playerId}});
  ASSERT_EQ(sync.status, 200);
  EXPECT_EQ(sync.body["player_id"], playerId);
  EXPECT_EQ(server_->Players().CountRows("players"), 1);
}

TEST_P(GameServerTest, SignatureMustMatchBodyAndAdIdKey) {
  ProtocolTestClient client = Client();
  client.adId = "0123456789";
  // Signed under a different advertising id than the body carries.
  ProtocolTestClient otherKey = Client();
  otherKey.adId = "zyxwvuts";
  // The signature is made with the key of "zyxwvuts" while the body names "0123456789", from which
  // the server derives a different key.
  ProtocolReply wrongKey =
      otherKey.Post("/server_time", {{"player_id", ""}, {"ad_id", client.adId}});
  EXPECT_EQ(wrongKey.status, 400);
  EXPECT_EQ(ErrorCodeOf(wrongKey), 400);

  // Here the key is right but the signature covers "{}" and not the body that is sent, so the
  // refusal comes from the body alone.
  client.forcedSignature = ServerCrypto::HmacMd5Hex(SigningKey::FromAdId(client.adId), "{}");
  ProtocolReply tampered = client.Post("/server_time", {{"player_id", ""}, {"ad_id", client.adId}});
  EXPECT_EQ(tampered.status, 400);

  // With the forced value cleared the client signs for itself again. The same request now passes,
  // which ties the refusal before it to the signature.
  client.forcedSignature.clear();
  ProtocolReply good = client.Post("/server_time", {{"player_id", ""}, {"ad_id", client.adId}});
  EXPECT_EQ(good.status, 200);
}

TEST_P(GameServerTest, QueryStringAndHeadersAreChecked) {
  struct Case {
    const char* name;
    std::string header;
    std::string value;  // empty removes the header
    std::string device = "editor";
    int status;
  };
  // Each row changes one header of an otherwise ordinary request, and the device goes into the
  // query string. The rows also fix which headers may be absent: the session id and vendor id may,
  // the method override and authorization may not. A stage must be a whole number above zero, so
  // "12" passes while "0" and "12a" fail.
  const Case cases[] = {
      {"as the client sends it", "X-Skr-Current-Stage", "12", "android", 200},
      {"no session id", "X-SKR-session-id", "", "ios", 200},
      {"unknown device", "Accept", "application/vnd.zorvik.vdx4-v1.0+json", "windows", 400},
      {"override differs", "X-HTTP-Method-Override", "GET", "editor", 400},
      {"no override", "X-HTTP-Method-Override", "", "editor", 400},
      {"wrong accept", "Accept", "application/json", "editor", 400},
      {"no vendor id", "X-Skr-Vendor-Id", "", "editor", 200},
      {"no authorization", "Authorization", "", "editor", 400},
      {"bearer scheme", "Authorization", "Bearer abc", "editor", 400},
      {"stage zero", "X-Skr-Current-Stage", "0", "editor", 400},
      {"stage not a number", "X-Skr-Current-Stage", "12a", "editor", 400},
      {"plain content type", "Content-Type", "text/plain", "editor", 400},
  };
  for (const Case& c : cases) {
    ProtocolTestClient client = Client();
    client.device = c.device;
    client.headerOverrides[c.header] = c.value;
    ProtocolReply reply = client.Post("/server_time", {{"player_id", ""}, {"ad_id", "no_ad_id"}});
    EXPECT_EQ(reply.status, c.status) << c.name;
    if (c.status != 200) {
      EXPECT_EQ(ErrorCodeOf(reply), c.status) << c.name;
    }
  }

  ProtocolTestClient noVersion = Client();
  noVersion.version = "";
  EXPECT_EQ(noVersion.Post("/server_time", Json::object()).status, 400);
  ProtocolTestClient shortSignature = Client();
  // An HMAC-MD5 in hex has 32 characters, so this one is wrong by its length already.
  shortSignature.forcedSignature = "abc";
  EXPECT_EQ(shortSignature.Post("/server_time", Json::object()).status, 400);
}

TEST_P(GameServerTest, UnknownPathsAndMethodsGetAnErrorObject) {
  ProtocolTestClient client = Client();
  ProtocolReply unknown = client.Post("/no_such/endpoint", {{"ad_id", "no_ad_id"}});
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(ErrorCodeOf(unknown), 404);
  EXPECT_TRUE(unknown.body["_error"]["message"].is_string());
  // This holds even when the refusal supplies no extra, because ErrorReply::ToJson puts an empty
  // object in its place.
  EXPECT_TRUE(unknown.body["_error"]["extra"].is_object());

  // The path exists but not for GET, which gives 405; a path unknown to the server gives 404, as
  // above.
  ProtocolReply wrongMethod = client.Send("GET", "/player/sync", "{}");
  EXPECT_EQ(wrongMethod.status, 405);
  EXPECT_EQ(ErrorCodeOf(wrongMethod), 405);

  // PUT reaches the server's own table because GameServer registers its handler for that method
  // too, so the answer carries the error object.
  auto raw = client.Raw().Put("/player/sync", "{}", "application/json");
  ASSERT_TRUE(raw);
  EXPECT_EQ(Json::parse(raw->body, nullptr, false)["_error"]["http_code"], 405);
}

TEST_P(GameServerTest, OversizedBodiesGetTheErrorObjectToo) {
  RestartServerWithBodyLimit(1024);
  ProtocolTestClient client = Client();
  // The body is 4,098 bytes against a limit of 1,024. The HTTP library refuses it before
  // RequestHandler sees it, and the error handler set in GameServer fills in the body.
  ProtocolReply reply = client.Send("POST", "/player/register", std::string(4096, ' ') + "{}");
  EXPECT_EQ(reply.status, 413);
  EXPECT_EQ(ErrorCodeOf(reply), 413);
}

TEST_P(GameServerTest, MalformedBodiesAreRefusedAndTheServerKeepsServing) {
  ProtocolTestClient client = Client();
  std::string playerId = Register(client);
  // The bodies run from empty text, through valid JSON of the wrong shape, to bytes that are not
  // text. The one with \xff needs its explicit length of 6, since a plain literal would end at the
  // NUL inside it. In the last, \xc3 opens a two-byte UTF-8 sequence that \x28 does not continue.
  const std::string bodies[] = {
      "",
      "[]",
      "{",
      "null",
      "\"text\"",
      "{\"ad_id\": 5}",
      "{\"ad_id\": \"no_ad_id\", \"player_id\": [1]}",
      "{\"ad_id\": \"no_ad_id\", \"player_id\": \"" + playerId + "\", \"events\": 3}",
      "{\"ad_id\": \"no_ad_id\", \"player_id\": \"" + playerId + "\", \"events\": \"not json\"}",
      "{\"ad_id\": \"no_ad_id\", \"player_id\": \"" + playerId + "\", \"events\": \"{}\"}",
      std::string(20000, '[') + std::string(20000, ']'),
      std::string("\xff\xfe{\x00\x01}", 6),
      "{\"ad_id\": \"\xc3\x28\"}",
  };
  const char* paths[] = {"/player/sync", "/player/download_progress", "/dw/events", "/report/crash",
                         "/player/register"};
  // Every body goes to every path, 65 requests in all. The exact status is left open because a
  // body may be wrong for one endpoint and acceptable to another. What must hold is that a reply
  // comes, that it is not a 500, and that a refusal carries the error object.
  for (const char* path : paths) {
    for (const std::string& body : bodies) {
      ProtocolReply reply = client.Send("POST", path, body);
      ASSERT_NE(reply.status, 0) << path << " " << body.substr(0, 40);
      if (reply.status != 200) {
        EXPECT_NE(ErrorCodeOf(reply), 0) << path;
      }
      EXPECT_NE(reply.status, 500) << path << " " << body.substr(0, 40);
    }
  }
  // The player's token still works after all those requests, so they neither stopped the server
  // nor damaged the player's record.
  ProtocolReply sync =
      client.Post("/player/sync", {{"ad_id", "no_ad_id"}, {"player_id", playerId}});
  EXPECT_EQ(sync.status, 200);
}

// A body nested 100,000 deep (200 KB) once overflowed the stack while parsed, before any check.
TEST_P(GameServerTest, DeeplyNestedBodiesAreRefusedWithoutParsingThem) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string body =
      "{\"deep\":" + deep + ",\"ad_id\":\"no_ad_id\",\"player_id\":\"\",\"x\":1}";
  ASSERT_GT(body.size(), 200000u);
  struct Case {
    const char* path;
    int status;
    const char* message;
  };
  // The messages are compared as well as the statuses, since a 400 for some other reason would not
  // prove that the depth check came first. The client has not registered, so /player/sync stops at
  // the token.
  const Case cases[] = {
      {"/player/register", 400, "body nests deeper than 512 levels"},
      {"/server_time", 400, "body nests deeper than 512 levels"},
      {"/dw/events", 400, "body nests deeper than 512 levels"},
      // Without a token the body of a player endpoint is never read.
      {"/player/sync", 401, "auth token required"},
  };
  ProtocolTestClient client = Client();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ProtocolReply reply = client.Send("POST", c.path, body);
    ASSERT_EQ(reply.status, c.status);
    EXPECT_EQ(ErrorCodeOf(reply), c.status);
    EXPECT_EQ(reply.body["_error"].value("message", ""), c.message);
  }
  // The events batch is a text holding JSON; the same bound applies to it.
  ProtocolReply batch = client.Post(
      "/dw/events", {{"ad_id", "no_ad_id"}, {"player_id", ""}, {"events", "[" + deep + "]"}});
  EXPECT_EQ(batch.status, 400);
  std::vector<std::string> logs = Logs();
  EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& line) {
    return line.find("/player/register 400 body nests deeper than 512 levels") != std::string::npos;
  }));
  // A refusal has to come before anything is stored, so neither the registrations nor the batch
  // may leave a row.
  EXPECT_EQ(server_->Players().CountRows("players"), 0);
  EXPECT_EQ(server_->Players().CountRows("events"), 0);
  ProtocolReply after = client.Post("/server_time", {{"player_id", ""}, {"ad_id", "no_ad_id"}});
  EXPECT_EQ(after.status, 200);
}

// A NUL once ended the parse early, so whatever followed it was accepted unread.
TEST_P(GameServerTest, BytesAfterTheBodyValueAreRefused) {
  const std::string value = R"({"ad_id":"no_ad_id","player_id":""})";
  struct Case {
    std::string body;
    int status;
    const char* message;
  };
  // Spaces, line breaks and tabs after the value are legal JSON whitespace and pass. The NUL is
  // appended as a one-character string because a literal would end at it. A NUL with nothing
  // behind it is refused as well, and with its own message.
  const Case cases[] = {
      {value, 200, ""},
      {value + " \r\n\t", 200, ""},
      {value + std::string(1, '\0') + "garbage", 400, "body holds a NUL byte"},
      {value + std::string(1, '\0'), 400, "body holds a NUL byte"},
      {value + " garbage", 400, "body is not one JSON value"},
      {value + "{}", 400, "body is not one JSON value"},
      {value + "}", 400, "body is not one JSON value"},
  };
  ProtocolTestClient client = Client();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.body));
    ProtocolReply reply = client.Send("POST", "/report/crash", c.body);
    ASSERT_EQ(reply.status, c.status);
    if (c.status == 200) continue;
    EXPECT_EQ(ErrorCodeOf(reply), c.status);
    EXPECT_EQ(reply.body["_error"].value("message", ""), c.message);
  }
  // /report/crash keeps one row per message: both accepted requests carried the same one.
  EXPECT_EQ(server_->Players().CountRows("crash_reports"), 1);
}

// The path arrives URL-decoded: "%1b" once reached the log as a terminal escape, "%00" cut the
// line and "%0a" started a forged one.
TEST_P(GameServerTest, LoggedPathsShowControlCharactersEscaped) {
  struct Case {
    const char* target;
    const char* logged;
  };
  // Control bytes appear as \x and two hex digits, while %20 stays a plain space. The last row
  // covers characters beyond ASCII: %c2%9b is a control character and %e2%80%ae reverses the text
  // direction. The %00 row also shows that the path is not cut at the NUL, since "/player/sync"
  // alone would be a known path and not a 404.
  const Case cases[] = {
      {"/server_time%1b[2J%1b]0;owned%07", "POST /server_time\\x1b[2J\\x1b]0;owned\\x07 404"},
      {"/player/sync%00hidden", "POST /player/sync\\x00hidden 404"},
      {"/dw/events%0a2030-01-01%20forged%20line%0d",
       "POST /dw/events\\x0a2030-01-01 forged line\\x0d 404"},
      {"/report/%c2%9b31m%e2%80%aeexe", "POST /report/\\xc2\\x9b31m\\xe2\\x80\\xaeexe 404"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // Written to the socket by hand so that the percent escapes arrive exactly as listed.
    RawClient raw(server_->Port());
    ASSERT_TRUE(raw.Connected());
    raw.Send(std::string("POST ") + c.target +
             "?d=editor HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n");
    std::string reply = raw.ReadReply(std::chrono::seconds(5));
    EXPECT_EQ(reply.rfind("HTTP/1.1 404", 0), 0u) << reply;
    std::vector<std::string> logs = Logs();
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [&](const std::string& line) {
      // Matches at the start of the line, so the method and path must come first. The query string
      // is not part of what is logged.
      return line.rfind(c.logged, 0) == 0;
    })) << ::testing::PrintToString(logs);
  }
  for (const std::string& line : Logs()) {
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
      // The cast is needed where char is signed: bytes from 0x80 up would be negative there and
      // count as below 0x20.
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    })) << ::testing::PrintToString(line);
  }
}

TEST_P(GameServerTest, RefusalsOfTheHttpLayerGetTheErrorObjectAndALogLine) {
  struct Case {
    const char* name;
    std::string request;
    int status;
    std::string logged;
  };
  // These requests fail before RequestHandler is called, so both the reply body and the log line
  // come from the error handler in GameServer. The expected log text starts at the status because
  // the method and path may be missing or, for the long target, unwieldy.
  const Case cases[] = {
      {"no request line", "GARBAGE\r\n\r\n", 400, " 400 refused by the HTTP layer"},
      {"unknown method", "BREW /server_time HTTP/1.1\r\n\r\n", 400,
       " 400 refused by the HTTP layer"},
      {"target too long",
       "POST /server_time?x=" + std::string(9000, 'a') + " HTTP/1.1\r\nContent-Length: 0\r\n\r\n",
       414, " 414 refused by the HTTP layer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient raw(server_->Port());
    ASSERT_TRUE(raw.Send(c.request));
    std::string reply = raw.ReadReply(std::chrono::seconds(5));
    ASSERT_EQ(reply.rfind("HTTP/1.1 " + std::to_string(c.status), 0), 0u) << reply;
    // The JSON starts after the blank line that ends the headers; the 4 skips its "\r\n\r\n".
    // Parsing without exceptions turns a bad body into a discarded value instead of a throw.
    Json body = Json::parse(reply.substr(reply.find("\r\n\r\n") + 4), nullptr, false);
    EXPECT_EQ(ErrorCodeOf({c.status, body}), c.status);
    std::vector<std::string> logs = Logs();
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [&](const std::string& line) {
      return line.find(c.logged) != std::string::npos;
    })) << ::testing::PrintToString(logs);
  }
}

TEST_P(GameServerTest, ServerTimeIsTheInvariantUtcText) {
  ProtocolTestClient client = Client();
  ProtocolReply reply = client.Post("/server_time", {{"player_id", ""}, {"ad_id", "no_ad_id"}});
  ASSERT_EQ(reply.status, 200) << reply.body.dump();
  std::string text = reply.body.value("server_time", "");
  // The whole text must match, so the fields are zero-padded to a fixed width, as in "01/02/2030
  // 03:04:05". The pattern checks digits and separators, not whether the date exists.
  EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)"))) << text;
}

TEST_P(GameServerTest, ReportsAndEventsAreStored) {
  ProtocolTestClient anonymous = Client();
  Json events = Json::array(
      {{{"event_name", "FTUE_LOADING"}, {"id", "e1"}, {"loading_name", "first_appclick"}}});
  // The records travel as JSON text inside the JSON body, hence the dump. An empty player_id marks
  // the batch as anonymous, and such a batch needs no token.
  ProtocolReply early = anonymous.Post(
      "/dw/events", {{"ad_id", "no_ad_id"}, {"player_id", ""}, {"events", events.dump()}});
  EXPECT_EQ(early.status, 200);
  ProtocolReply crash =
      anonymous.Post("/report/crash", {{"ad_id", "no_ad_id"}, {"traceback", "boom at 0x1"}});
  EXPECT_EQ(crash.status, 200);
  // Naming a player without its token is refused, even where anonymous batches are fine.
  ProtocolReply claimed = anonymous.Post(
      "/dw/events", {{"ad_id", "no_ad_id"}, {"player_id", "someone"}, {"events", "[]"}});
  EXPECT_EQ(claimed.status, 401);
  // Unlike /dw/events, this endpoint has no anonymous form: even an empty player_id is refused
  // without a token.
  ProtocolReply upload = anonymous.Post(
      "/report/upload_save", {{"ad_id", "no_ad_id"}, {"player_id", ""}, {"description", "x"}});
  EXPECT_EQ(upload.status, 401);

  ProtocolTestClient player = Client();
  std::string playerId = Register(player);
  Json saves = {{"ISavableGlobal", "abc"}};
  EXPECT_EQ(player
                .Post("/report/upload_save", {{"ad_id", "no_ad_id"},
                                              {"player_id", playerId},
                                              {"description", "force_send"},
                                              {"all_save", saves.dump()}})
                .status,
            200);
  ProtocolReply progress =
      player.Post("/player/download_progress",
                  {{"ad_id", "no_ad_id"}, {"player_id", playerId}, {"events", events.dump()}});
  ASSERT_EQ(progress.status, 200);
  EXPECT_EQ(progress.body["player_id"], playerId);
  EXPECT_TRUE(progress.body["save_string"].is_string());

  // The download's records arrive as one text; a batch's records are kept a row each.
  EXPECT_EQ(server_->Players().CountRows("events"), 1);
  EXPECT_EQ(server_->Players().CountRows("dw_records"), 1);
  EXPECT_EQ(server_->Players().CountRows("crash_reports"), 1);
  // Two uploads were sent, and the one refused for lack of a token left no row.
  EXPECT_EQ(server_->Players().CountRows("uploaded_saves"), 1);
}

}  // namespace
