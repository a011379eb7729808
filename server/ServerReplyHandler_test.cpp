// Reply parsing and the client-wide status dispatch, through the send flow with scripted
// replies.
#include "server/ServerReplyHandler.h"

#include <gtest/gtest.h>

#include "data/SaveModel.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Preferences.h"
#include "platform/net/JsonRead.h"
#include "server/ServerAPI.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

// Runs real requests against scripted replies and records in events_ which panel hooks were
// called, in order and with their argument. An empty events_ therefore means that no panel was
// opened.
class ServerDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerRequest::SetTransport(transport_);
    ServerAPI::Init("advertid", "player-123456", "token");
    auto& hooks = ServerReplyInterface::Get();
    hooks.createMaintenanceGamePanel = [this] { events_.push_back("maintenance"); };
    hooks.createUpdateGamePanel = [this](const std::string& v) {
      events_.push_back("update " + v);
    };
    hooks.createAccountDeletionWarning = [this](const DateTime& when) {
      events_.push_back("deletion " + when.ToString("yyyy-MM-dd HH:mm:ss"));
    };
  }

  // Queues one reply, sends one request and returns what the callback received. The callback has
  // to run before Send returns, since it writes to a local variable; if it does not, the
  // expectation fails and a default response is returned.
  ServerResponse Exchange(int status, std::string body, std::string reason = "Reason") {
    transport_->replies.push_back(ServerHttpResponse{status, std::move(reason), std::move(body)});
    std::optional<ServerResponse> reply;
    ServerRequest request("/player/sync", HttpMethod::Post);
    request.Send([&](const ServerResponse& r) { reply = r; }, ServerSender());
    EXPECT_TRUE(reply.has_value());
    return reply.value_or(ServerResponse());
  }

  server_test::ClientStateGuard guard_;
  std::shared_ptr<server_test::RecordingTransport> transport_ =
      std::make_shared<server_test::RecordingTransport>();
  std::vector<std::string> events_;
};

TEST_F(ServerDispatchTest, RepliesBecomeResponses) {
  struct Case {
    int status;
    std::string body;
    bool success;
    std::string code;
    std::string message;
    std::size_t dataSize;
  };
  // The outcome depends on the HTTP status first and the body second. The 404 body is not read, so
  // its data size is 0 and the message is the reason phrase. The 200 with an _error object fails
  // with the code 409 taken from the body, and its data still holds the one _error member. An
  // _error without a usable code becomes Unknown.
  const std::vector<Case> cases = {
      {200, "{\"a\":1,\"b\":[2]}", true, "", "", 2},
      {204, "", true, "", "", 0},
      {304, "null", true, "", "", 0},
      {404, "{\"a\":1}", false, "404", "Reason", 0},
      {200, "{\"_error\":{\"http_code\":409,\"message\":\"taken\",\"extra\":{\"n\":1}}}", false,
       "409", "taken", 1},
      {200, "{\"_error\":\"bad\"}", false, "Unknown",
       "Server response resulted in a null error dictionary", 1},
      {200, "{\"_error\":{\"message\":\"no code\"}}", false, "Unknown", "no code", 1},
  };
  for (const Case& c : cases) {
    ServerResponse r = Exchange(c.status, c.body);
    EXPECT_EQ(r.IsSuccess, c.success) << c.body;
    EXPECT_EQ(r.ErrorCode, c.code) << c.body;
    EXPECT_EQ(r.ErrorMessage, c.message) << c.body;
    EXPECT_EQ(r.data.size(), c.dataSize) << c.body;
    EXPECT_TRUE(r.ErrorExtra.is_object());
  }
  // Index 4 is the 409 row, the one with an extra dictionary; keep the index in step when rows are
  // added or moved.
  ServerResponse withExtra = Exchange(200, cases[4].body);
  EXPECT_EQ(withExtra.ErrorExtra.value("n", 0), 1);
  // None of the codes in the table is a special one, so no panel hook ran.
  EXPECT_TRUE(events_.empty());
}

// Covers both ways to have no dictionary: valid JSON of another kind, and text that does not
// parse. Neither turns an HTTP 200 into a failure.
TEST_F(ServerDispatchTest, BodyThatIsNotAnObjectIsLoggedAndReadAsEmpty) {
  for (const char* body : {"[1,2]", "{broken"}) {
    testing_support::LogCapture log;
    ServerResponse r = Exchange(200, body);
    EXPECT_TRUE(r.IsSuccess) << body;
    EXPECT_TRUE(r.data.empty()) << body;
    EXPECT_TRUE(log.Contains("Error! response.DataAsText could not Deserialize!")) << body;
  }
}

// A reply nested 50,000 deep crashed the client while it was copied for the log, which is on
// during the loading scene. It is now a failed reply, logged, whatever its brackets.
TEST_F(ServerDispatchTest, ReplyNestedTooDeepFailsAndIsLogged) {
  // Switches on reply logging, which is needed for the second error line expected below.
  ServerRequestIdentity::Get().displayServerRequestStrings = [] { return true; };
  const int depth = 50000;
  std::string objects;
  for (int i = 0; i < depth; ++i) objects += "{\"a\":";
  objects += "1" + std::string(depth, '}');
  struct Case {
    const char* name;
    std::string body;
  } cases[] = {
      {"objects", objects},
      {"lists inside a dictionary",
       "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}"},
      {"one level past the limit", std::string(platform::kJsonMaxDepth + 1, '[') +
                                       std::string(platform::kJsonMaxDepth + 1, ']')},
      {"unclosed", std::string(depth, '[')},
  };
  // The unclosed row is also broken JSON, yet it must report the depth: the limit is reached long
  // before the missing brackets could be noticed. The row just past the limit pins the boundary at
  // kJsonMaxDepth.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::LogCapture log;
    ServerResponse r = Exchange(200, c.body);
    EXPECT_FALSE(r.IsSuccess);
    EXPECT_EQ(r.ErrorCode, "Unknown");
    EXPECT_EQ(r.ErrorMessage, "Server response is nested too deep to read");
    EXPECT_TRUE(r.data.empty());
    EXPECT_TRUE(log.Contains("nested too deep"));
    EXPECT_GE(log.Count(platform::LogLevel::Error), 2);  // the reading and the reply itself
  }
  EXPECT_TRUE(events_.empty());
}

TEST_F(ServerDispatchTest, MaintenanceAndUpdateOpenTheirPanelOnceAndThenBlockSending) {
  // The HTTP status is 200 here, so the 555 that triggers maintenance comes from the body's
  // http_code.
  ServerResponse first = Exchange(200, "{\"_error\":{\"http_code\":555,\"message\":\"m\"}}");
  EXPECT_EQ(first.ErrorCode, "555");
  EXPECT_FALSE(first.IsSuccess);
  EXPECT_TRUE(ServerAPI::isUnderMaintenance);
  EXPECT_EQ(events_, std::vector<std::string>{"maintenance"});

  // Cleared by hand because requests are refused while the flag is set, and the 422 below has to
  // get through.
  ServerAPI::isUnderMaintenance = false;
  // With an empty body the reason phrase becomes the error message, which is what the update panel
  // receives. The first 422 sets isOutOfDate, so 2.5.0 never reaches the panel.
  Exchange(422, "", "2.4.0");
  Exchange(422, "", "2.5.0");
  EXPECT_TRUE(ServerAPI::isOutOfDate);
  EXPECT_EQ(events_, (std::vector<std::string>{"maintenance", "update 2.4.0"}));
}

TEST_F(ServerDispatchTest, SecondMaintenanceReplyChangesNothing) {
  Exchange(555, "");
  // Requests are refused from now on, so a second reply can only come from one already out.
  ServerReplyHandler::Dispatch(ServerResponse::Parse("u", ServerHttpResponse{555, "M", ""}, {}),
                               std::nullopt);
  EXPECT_EQ(events_, std::vector<std::string>{"maintenance"});
}

TEST_F(ServerDispatchTest, ServerVariablesMoveTheSpecialCodes) {
  // The codes are static and shared by all tests, so the old value is kept and put back at the
  // end.
  std::string saved = ServerVarsModel::maintenanceErrorCode;
  ServerVarsModel::maintenanceErrorCode = "599";
  // 555 has become an ordinary error code, and only 599 now sets the flag.
  Exchange(555, "");
  EXPECT_FALSE(ServerAPI::isUnderMaintenance);
  Exchange(599, "");
  EXPECT_TRUE(ServerAPI::isUnderMaintenance);
  ServerVarsModel::maintenanceErrorCode = saved;
  // An emptied code matches no success, whose code is empty too.
  ServerAPI::isUnderMaintenance = false;
  std::string savedUpdate = ServerVarsModel::gameUpdatedErrorCode;
  ServerVarsModel::gameUpdatedErrorCode = "";
  // Success and the emptied code are both empty strings; Dispatch returns on success before it
  // compares them.
  EXPECT_TRUE(Exchange(200, "{}").IsSuccess);
  EXPECT_FALSE(ServerAPI::isOutOfDate);
  ServerVarsModel::gameUpdatedErrorCode = savedUpdate;
}

TEST_F(ServerDispatchTest, TeapotSetsTheFlagAndTellsSubscribers) {
  int raised = 0;
  auto connection = ServerRequest::TeapotStatusChangedDelegate.Connect([&] { ++raised; });
  // The 418 comes from the HTTP status alone, with no body, and still selects the teapot branch.
  Exchange(418, "");
  EXPECT_TRUE(ServerAPI::isTeaPot);
  EXPECT_EQ(raised, 1);
}

TEST_F(ServerDispatchTest, UnauthorizedRaisesLoginOnlyWithAHandler) {
  // Without a handler the 401 has no client-wide effect, but the caller still gets its failed
  // response.
  ServerResponse plain = Exchange(401, "");
  EXPECT_EQ(plain.ErrorCode, "401");
  int raised = 0;
  auto connection = ServerRequest::OnNeedToLogin.Connect([&] { ++raised; });
  Exchange(401, "");
  EXPECT_EQ(raised, 1);
}

TEST_F(ServerDispatchTest, EndpointUnavailableGetsTheReasonAndBodyIsNotRead) {
  std::vector<std::string> messages;
  auto connection = ServerRequest::OnEndpointUnavailable.Connect(
      [&](const std::string& m) { messages.push_back(m); });
  // The body names the maintenance code on purpose. Since the status 503 is a failure, the body is
  // not parsed, so the code stays 503 and maintenance is not switched on.
  ServerResponse r = Exchange(503, "{\"_error\":{\"http_code\":555}}", "Service Unavailable");
  EXPECT_EQ(r.ErrorCode, "503");
  EXPECT_TRUE(r.HasServerError());
  EXPECT_FALSE(r.CouldNotConnectToServer());
  EXPECT_TRUE(r.data.empty());
  EXPECT_FALSE(ServerAPI::isUnderMaintenance);
  EXPECT_EQ(messages, std::vector<std::string>{"Service Unavailable"});
}

TEST_F(ServerDispatchTest, DeletionWarningReadsTheTimeFromTheRawBodyOnce) {
  int raised = 0;
  auto connection = ServerRequest::AccountDeletingStatusChangedDelegate.Connect([&] { ++raised; });
  const char* body =
      "{\"_error\":{\"http_code\":433,\"extra\":{\"scheduled_deletion_time\":"
      "\"2026-06-01T10:00:00Z\"}}}";
  // The code comes from the HTTP status 433 and the time from the body. The second reply finds
  // isAccountDeleting already set, so neither the event nor the warning is repeated.
  Exchange(433, body);
  Exchange(433, body);
  EXPECT_TRUE(ServerAPI::isAccountDeleting);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(events_, std::vector<std::string>{"deletion 2026-06-01 10:00:00"});
}

TEST_F(ServerDispatchTest, DeletionWarningWithUnreadableBodyOpensNoPanel) {
  testing_support::LogCapture log;
  // The flag is set before the body is read, so it holds even though the text cannot be parsed.
  // The parse error is logged, and with no _error found the panel hook is not called.
  Exchange(433, "not json");
  EXPECT_TRUE(ServerAPI::isAccountDeleting);
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(log.Contains("[Deleting Account] Parse Error!"));
}

TEST_F(ServerDispatchTest, AccountDeletedBacksUpSavesBeforeWiping) {
  // The wipe really deletes files and preferences, so it runs in a temporary directory, with an
  // engine present to take the quit request.
  testing_support::TempDir device;
  testing_support::HeadlessEngine engine;
  ASSERT_TRUE(platform::FileSystem::WriteAllText("ISavableGlobal.adat", "global"));
  // A .bak file is included to show that backup copies of saves are preserved and deleted in the
  // same way as the saves.
  ASSERT_TRUE(platform::FileSystem::WriteAllText("ISavableSystem.adat.bak", "system"));
  platform::Preferences::SetString("current_language", "German");
  Exchange(333, "");
  // The copies hold what the wipe then deleted.
  EXPECT_EQ(platform::FileSystem::ReadAllText("ISavableGlobal.adat.wiped"), "global");
  EXPECT_EQ(platform::FileSystem::ReadAllText("ISavableSystem.adat.bak.wiped"), "system");
  EXPECT_FALSE(platform::FileSystem::Exists("ISavableGlobal.adat"));
  EXPECT_FALSE(platform::FileSystem::Exists("ISavableSystem.adat.bak"));
  EXPECT_FALSE(platform::Preferences::HasKey("current_language"));
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(engine.engine().quitRequested());
  // The setting is static and outlasts this test, so saving is allowed again for those that
  // follow.
  SaveModel::AllowSaving(true);
}

TEST(ServerResponseReadsTest, ListsAndNestedResponses) {
  testing_support::LogCapture log;
  ServerResponse r(platform::Json::parse(
      R"({"ints":["3",4,null,"x",4.0,4.5],"longs":[9007199254740993,"-5",null],"one":{"_error":"e"},
          "many":[{"a":1},{"b":2},3,{"c":4}],"notList":7,"flag":"true","n":"12.5"})"));
  // An element that cannot be read as a whole number becomes 0 and keeps its place: "3" gives 3
  // and 4.0 gives 4, while null, "x" and 4.5 give 0.
  EXPECT_EQ(r.GetIntList("ints"), (std::vector<int>{3, 4, 0, 0, 4, 0}));
  // 9007199254740993 is 2 to the power 53 plus 1, which a double cannot hold, so this also shows
  // that long values are not read through floating point.
  EXPECT_EQ(r.GetLongList("longs"), (std::vector<std::int64_t>{9007199254740993LL, -5, 0}));
  EXPECT_TRUE(r.GetIntList("missing").empty());
  EXPECT_TRUE(log.Contains("can't parse key:missing"));
  EXPECT_TRUE(r.GetLongList("notList").empty());
  EXPECT_TRUE(log.Contains("can't parse key: notList"));
  ASSERT_TRUE(r.GetServerResponse("one"));
  // The nested dictionary carries an _error of its own, so it is read as a failed response
  // although the outer one succeeded.
  EXPECT_FALSE(r.GetServerResponse("one")->IsSuccess);
  EXPECT_FALSE(r.GetServerResponse("notList"));
  auto many = r.GetServerResponseList("many");
  ASSERT_TRUE(many);
  EXPECT_EQ(many->size(), 2u);  // stops at the first element that is not an object
  // A missing key gives no list at all, whereas a key of the wrong kind gives an empty one;
  // callers can tell the two apart.
  EXPECT_FALSE(r.GetServerResponseList("missing"));
  EXPECT_TRUE(r.GetServerResponseList("notList")->empty());
  EXPECT_TRUE(r.GetValueOrDefault<bool>("flag", false));
  EXPECT_DOUBLE_EQ(r.GetValueOrDefault<double>("n", 0), 12.5);
  // The key exists but holds a list, so the int read falls back to its default.
  EXPECT_EQ(r.GetValueOrDefault<int>("ints", 5), 5);
  EXPECT_EQ(r.GetString("missing", "d"), "d");
}

// Every copy of a response (its callback, the cache) would recurse once per level of its data.
TEST(ServerResponseReadsTest, DataNestedTooDeepFailsTheResponse) {
  testing_support::LogCapture log;
  platform::Json data = platform::Json::object();
  platform::Json* at = &data;
  for (int i = 0; i < 50000; ++i) at = &((*at)["a"] = platform::Json::object());
  // The data is moved in, because copying a value 50,000 levels deep would itself recurse once per
  // level.
  ServerResponse r("http://h/x", std::move(data));
  EXPECT_FALSE(r.IsSuccess);
  EXPECT_EQ(r.ErrorMessage, "Server response is nested too deep to read");
  EXPECT_TRUE(r.data.empty());
  EXPECT_TRUE(log.Contains("nested too deep"));
  // The copy works because the constructor has already dropped the deep data; had it been kept,
  // this line would overflow the stack.
  ServerResponse copy = r;
  EXPECT_FALSE(copy.IsSuccess);
}

TEST(ServerResponseReadsTest, ToStringMasksTheAuthToken) {
  ServerResponse r("http://h/x", platform::Json::parse(R"({"auth_token":"abc","n":1})"));
  // Compares the full text, so the field order, the capitalised True and the empty error fields
  // are fixed here along with the mask.
  EXPECT_EQ(r.ToString(),
            "[ServerResponse: url=http://h/x, data={\"auth_token\":\"***\",\"n\":1}, "
            "success=True, error_code=, error_msg=, error_extra={}]");
}

}  // namespace
