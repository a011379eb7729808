/*
 * Runs the updater against a scripted hash reply and a loopback server that serves the document
 * bodies. The hash reply is delivered inside the send call, while downloads go through the real
 * HTTP client and need Step to pump it. Step also advances a simulated clock and ticks the
 * fixture's runner, so the retry pauses pass in simulated time. A test usually packages a local
 * copy, lists documents with Serve, and then calls RunToEnd and compares the result, the request
 * counts and the text in effect.
 */
#include "server/InfoDocsUpdater.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "data/ZVEncryption.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Time.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Resources.h"
#include "platform/net/HttpClient.h"
#include "server/ServerAPI.h"
#include "server/ServerRequest.h"
#include "server/ServerTransport.h"
#include "testing/LogCapture.h"
#include "testing/LoopbackServer.h"
#include "testing/TempDir.h"

namespace {

using platform::Json;
using testing_support::LoopbackServer;

// Answers "/info_files" with a scripted reply; other paths fail as unreachable.
class ScriptedTransport : public ServerTransport {
 public:
  // Empty until a test sets it, which makes the hash request fail as unreachable too.
  std::optional<ServerHttpResponse> infoFiles;
  int infoFileRequests = 0;

  void Send(ServerHttpRequest request, ServerHttpCompletion completion) override {
    if (request.url.find("/info_files?") != std::string::npos) {
      ++infoFileRequests;
      // Completing inside Send means the hash reply has been handled before Run returns; some
      // tests rely on this and do not step at all.
      completion(infoFiles);
      return;
    }
    completion(std::nullopt);
  }
  void SetDefaultTimeout(double seconds) override { timeout_ = seconds; }
  double DefaultTimeout() const override { return timeout_; }

 private:
  double timeout_ = 30;
};

// The called flag tells a run that reported failure from one that never called back, which is the
// expected outcome during maintenance.
struct RunResult {
  bool called = false;
  bool success = false;
  std::string message;
  std::string errorCode;
};

// Swaps process-wide state (resource root, transport, runner, progress callback) for test
// versions, so whatever SetUp installs must be undone in TearDown.
class InfoDocsUpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(temp_.path() / "res" / "Documents");
    // Read before SetRoot replaces it, so that TearDown can put it back.
    previousResources_ = platform::Resources::Root();
    platform::Resources::SetRoot(temp_.path() / "res");
    ServerAPI::ResetForTests();
    transport_ = std::make_shared<ScriptedTransport>();
    ServerRequest::SetTransport(transport_);
    ServerAPI::Init("no_ad_id", "", "");
    InfoDocsUpdater::SetRoutineRunner(&runner_);
    InfoDocsUpdater::SetProgressUpdate(
        [this](float progress, float weight, float offset, const std::string&) {
          progress_.push_back({progress, weight, offset});
        });
  }

  void TearDown() override {
    // The runner is a member of this fixture and the progress callback captures its address, so
    // both are detached before the fixture is destroyed.
    InfoDocsUpdater::SetRoutineRunner(nullptr);
    InfoDocsUpdater::SetProgressUpdate(nullptr);
    InfoDocsUpdater::SetDownloadListForTesting({});
    ServerRequest::SetTransport(nullptr);
    ServerAPI::ResetForTests();
    platform::Resources::SetRoot(previousResources_);
  }

  // Binary mode keeps the line endings as given; a translated newline would change the bytes and
  // with them the hash that is compared.
  void Package(const std::string& name, const std::string& text) {
    std::ofstream(temp_.path() / "res" / "Documents" / (name + ".csv"), std::ios::binary) << text;
  }

  // Lists the documents on the server: each name gets the hash of `serverText` and an address
  // on the loopback server that answers with `servedText`.
  void Serve(const std::vector<std::tuple<std::string, std::string, std::string>>& docs) {
    // The hash comes from one text and the body from the other. Passing different texts simulates
    // a download that does not match its announced hash.
    Json reply = Json::object();
    for (const auto& [name, serverText, servedText] : docs) {
      reply[name] = {{"hash", ZVEncryption::Md5Sum(serverText)},
                     {"url", http_.BaseUrl() + "/docs/" + name}};
      http_.SetReply("GET", "/docs/" + name, {200, {}, servedText});
    }
    // Replaces the whole scripted reply, so a second call drops the documents of the first from
    // the hash list.
    transport_->infoFiles = ServerHttpResponse{200, "OK", reply.dump()};
  }

  // The callback writes to a local by reference, so maxSeconds must cover any answer the run will
  // give. The default of 20 simulated seconds leaves room for the two 3-second pauses of a run
  // that fails completely.
  RunResult RunToEnd(const std::vector<std::string>& names, double maxSeconds = 20) {
    InfoDocsUpdater::SetDownloadListForTesting(names);
    RunResult result;
    InfoDocsUpdater::Run([&](bool success, const std::string& message, const std::string& code) {
      result = {true, success, message, code};
    });
    Step(maxSeconds, [&] { return result.called; });
    return result;
  }

  // Each pass is worth 0.05 simulated seconds, so a 3-second retry pause takes about 60 passes.
  // The condition is tested before each pass, so a run that has already ended is not stepped.
  template <typename Pred>
  void Step(double seconds, Pred done) {
    for (double t = 0; t < seconds && !done(); t += 0.05) {
      platform::HttpClient::Main().WaitForActivity(2);
      platform::HttpClient::Main().Poll();
      // The clock moves before the tick, so routines resumed in this pass see the new time.
      time_.time += 0.05;
      time_.deltaTime = 0.05;
      ++time_.frameCount;
      runner_.TickUpdate();
    }
  }

  // Adds one for each match through the bool conversion. The path is compared without the query,
  // which differs between requests.
  size_t DownloadsOf(const std::string& name) {
    size_t count = 0;
    for (const auto& request : http_.Requests()) count += request.path == "/docs/" + name;
    return count;
  }

  testing_support::TempDir temp_;
  std::filesystem::path previousResources_;
  std::shared_ptr<ScriptedTransport> transport_;
  LoopbackServer http_;
  // Declared before the runner, which takes it in its constructor; members are initialised in
  // declaration order and destroyed in reverse.
  platform::TimeState time_;
  platform::RoutineRunner runner_{time_};
  std::vector<std::array<float, 3>> progress_;
};

// AlphaInfo is packaged with the very text the server hashes, so it is skipped; BetaInfo differs
// in its one data row and is fetched.
TEST_F(InfoDocsUpdaterTest, DownloadsOnlyChangedDocumentsAndStoresThemScrambled) {
  Package("AlphaInfo", "Id\n1\n");
  Package("BetaInfo", "Id\n1\n");
  Serve({{"AlphaInfo", "Id\n1\n", "Id\n1\n"}, {"BetaInfo", "Id\n2\n", "Id\n2\n"}});

  RunResult result = RunToEnd({"AlphaInfo", "BetaInfo"});
  ASSERT_TRUE(result.called);
  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.message, "");
  EXPECT_EQ(result.errorCode, "");
  EXPECT_EQ(DownloadsOf("AlphaInfo"), 0u);
  EXPECT_EQ(DownloadsOf("BetaInfo"), 1u);
  EXPECT_EQ(InfoDocs::LoadAsText("BetaInfo"), "Id\n2\n");
  auto stored = platform::FileSystem::ReadAllText(InfoDocs::DownloadedPath("BetaInfo"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, ZVEncryption::SimpleEncrypt("Id\n2\n"));
  // Skipped documents do not count towards progress: one remains, so there is a single report at 0
  // / 1.
  ASSERT_EQ(progress_.size(), 1u);
  EXPECT_EQ(progress_[0], (std::array<float, 3>{0.0f, 0.5f, 0.0f}));
  // The cache-defeating parameter rides on the address.
  ASSERT_FALSE(http_.Requests().empty());
  // A match at position 0 means the query starts with this parameter.
  EXPECT_EQ(http_.Requests()[0].query.rfind("time=", 0), 0u);
}

// There is no Step here: the reply arrives inside Run, and with nothing to download the routine
// calls back before its first suspension.
TEST_F(InfoDocsUpdaterTest, NothingChangedCallsBackAtOnce) {
  Package("AlphaInfo", "Id\n1\n");
  Serve({{"AlphaInfo", "Id\n1\n", "Id\n1\n"}});
  InfoDocsUpdater::SetDownloadListForTesting({"AlphaInfo"});
  RunResult result;
  InfoDocsUpdater::Run([&](bool success, const std::string& message, const std::string& code) {
    result = {true, success, message, code};
  });
  EXPECT_TRUE(result.called);
  EXPECT_TRUE(result.success);
  EXPECT_TRUE(progress_.empty());
}

TEST_F(InfoDocsUpdaterTest, ADamagedDownloadIsNeverStoredAndThePackagedCopyStaysInEffect) {
  testing_support::LogCapture logs;
  Package("AlphaInfo", "Id\n1\n");
  // An older downloaded copy exists, and the server's body does not match its own hash.
  ASSERT_TRUE(platform::FileSystem::WriteAllText(InfoDocs::DownloadedPath("AlphaInfo"),
                                                 ZVEncryption::SimpleEncrypt("Id\n0\n")));
  // The body lacks the final newline of the hashed text, so every attempt yields a different hash.
  Serve({{"AlphaInfo", "Id\n2\n", "Id\n2"}});

  RunResult result = RunToEnd({"AlphaInfo"});
  ASSERT_TRUE(result.called);
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.message, "AlphaInfo");
  // All three attempts go to the one document.
  EXPECT_EQ(DownloadsOf("AlphaInfo"), 3u);
  EXPECT_EQ(InfoDocs::LoadAsText("AlphaInfo"), "Id\n1\n");
  // The older downloaded copy is gone as well, which is why the packaged text is the one in
  // effect.
  EXPECT_FALSE(platform::FileSystem::FileExists(InfoDocs::DownloadedPath("AlphaInfo")));
  EXPECT_TRUE(logs.Contains("Failed to download infodoc <AlphaInfo>"));
}

// Neither document is packaged, so both need a download. The replies are changed between steps to
// make AlphaInfo fail once and BetaInfo fail until the shared budget is spent.
TEST_F(InfoDocsUpdaterTest, FailuresAreRetriedAfterThreeSecondsAndShareThreeAttempts) {
  testing_support::LogCapture logs;
  Serve({{"AlphaInfo", "a\n1\n", "a\n1\n"}, {"BetaInfo", "b\n1\n", "b\n1\n"}});
  http_.SetReply("GET", "/docs/AlphaInfo", {500, {}, "down"});
  InfoDocsUpdater::SetDownloadListForTesting({"AlphaInfo", "BetaInfo"});
  RunResult result;
  InfoDocsUpdater::Run([&](bool success, const std::string& message, const std::string& code) {
    result = {true, success, message, code};
  });
  // The condition is never true, so the full 2.5 seconds pass, which is still short of the
  // 3-second pause.
  Step(2.5, [] { return false; });
  EXPECT_EQ(DownloadsOf("AlphaInfo"), 1u);  // still waiting out the first pause
  // The second attempt succeeds; the two left for BetaInfo are one fewer than at the start.
  http_.SetReply("GET", "/docs/AlphaInfo", {200, {}, "a\n1\n"});
  http_.SetReply("GET", "/docs/BetaInfo", {404, {}, ""});
  Step(20, [&] { return result.called; });
  ASSERT_TRUE(result.called);
  EXPECT_EQ(DownloadsOf("AlphaInfo"), 2u);
  // AlphaInfo's failure took the budget from 3 to 2, so BetaInfo's first failure leaves 1 for a
  // retry and its second leaves 0.
  EXPECT_EQ(DownloadsOf("BetaInfo"), 2u);
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.message, "BetaInfo");
  EXPECT_EQ(InfoDocs::LoadAsText("AlphaInfo"), "a\n1\n");
}

// A listed name that the reply lacks is dropped before the downloads start, so it does not turn
// the result into a failure.
TEST_F(InfoDocsUpdaterTest, AMissingMemberIsLoggedAndTheRestIsProcessed) {
  testing_support::LogCapture logs;
  Serve({{"BetaInfo", "b\n2\n", "b\n2\n"}});
  RunResult result = RunToEnd({"SupportInfo", "BetaInfo"});
  EXPECT_TRUE(result.success);
  EXPECT_TRUE(logs.Contains("Expected infodoc <SupportInfo> but server did not return hash"));
  EXPECT_EQ(InfoDocs::LoadAsText("BetaInfo"), "b\n2\n");
}

// The status becomes the error code text. Status 555 is the one that must not call back, since the
// maintenance branch returns early.
TEST_F(InfoDocsUpdaterTest, FailedHashRequests) {
  struct Case {
    int status;
    bool calledBack;
    const char* log;
  };
  const Case cases[] = {
      {403, true, "Error 403 - Not Enough Pylons"},
      {500, true, "Error 500"},
      {555, false, "Error 555 - Maintenance Code Response. Infodocs not updated."},
  };
  for (const Case& c : cases) {
    // Created anew for each case, so a message from an earlier status cannot satisfy a later
    // check.
    testing_support::LogCapture logs;
    ServerAPI::ResetForTests();
    ServerAPI::Init("no_ad_id", "", "");
    transport_->infoFiles = ServerHttpResponse{c.status, "Nope", ""};
    // A short limit is enough because the scripted reply comes inside Run; for 555 it bounds the
    // wait for a callback that must not come.
    RunResult result = RunToEnd({"AlphaInfo"}, 0.2);
    EXPECT_EQ(result.called, c.calledBack) << c.status;
    EXPECT_TRUE(logs.Contains(c.log)) << c.status;
    if (c.calledBack) {
      EXPECT_FALSE(result.success);
      EXPECT_EQ(result.errorCode, std::to_string(c.status));
      EXPECT_EQ(result.message, LocalizationModel::GetLocalizedString("INFODOCS_UPDATE_FAILED"));
    }
  }
}

TEST_F(InfoDocsUpdaterTest, AFailedWriteKeepsTheOldCopyAndFails) {
  testing_support::LogCapture logs;
  ASSERT_TRUE(platform::FileSystem::WriteAllText(InfoDocs::DownloadedPath("AlphaInfo"),
                                                 ZVEncryption::SimpleEncrypt("Id\n0\n")));
  Serve({{"AlphaInfo", "Id\n2\n", "Id\n2\n"}});
  // The fault makes every write fail while the download itself is good, which separates this case
  // from a damaged body.
  platform::FileSystem::SetWriteFaultForTesting([](const std::filesystem::path&) { return true; });
  RunResult result = RunToEnd({"AlphaInfo"});
  // Removed before the assertions, because a failing ASSERT returns from the test and would leave
  // the fault in place for the next one.
  platform::FileSystem::SetWriteFaultForTesting(nullptr);
  ASSERT_TRUE(result.called);
  EXPECT_FALSE(result.success);
  // Unlike after a damaged download, the older downloaded copy survives and remains the text in
  // effect.
  EXPECT_EQ(InfoDocs::LoadAsText("AlphaInfo"), "Id\n0\n");
}

TEST_F(InfoDocsUpdaterTest, BeforeTheServerClientIsReadyTheSyncFails) {
  testing_support::LogCapture logs;
  // Undoes the initialisation made in SetUp, so requesting the versions throws and the updater
  // answers with its own code, "Unknown".
  ServerRequest::ResetForTests();
  RunResult result = RunToEnd({"AlphaInfo"}, 0.1);
  ASSERT_TRUE(result.called);
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.errorCode, "Unknown");
}

TEST_F(InfoDocsUpdaterTest, TheLocalizationUpdateAloneCanBeRefreshed) {
  testing_support::LogCapture logs;
  Serve({{"LocalizationUpdateInfo", "Key,English\nHI,Hello\n", "Key,English\nHI,Hello\n"},
         {"BetaInfo", "b\n2\n", "b\n2\n"}});
  std::optional<std::pair<bool, std::string>> result;
  InfoDocsUpdater::UpdateLocalizationUpdate([&](bool success, const std::string& message) {
    result = {success, message};
  });
  Step(5, [&] { return result.has_value(); });
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->first);
  EXPECT_EQ(DownloadsOf("LocalizationUpdateInfo"), 1u);
  // BetaInfo has changed on the server too, yet this entry point looks at one document only.
  EXPECT_EQ(DownloadsOf("BetaInfo"), 0u);
  EXPECT_EQ(InfoDocs::LoadAsText("LocalizationUpdateInfo"), "Key,English\nHI,Hello\n");

  transport_->infoFiles = ServerHttpResponse{500, "Oops", ""};
  result.reset();
  InfoDocsUpdater::UpdateLocalizationUpdate([&](bool success, const std::string& message) {
    result = {success, message};
  });
  // No step is needed: a failed hash reply is reported from inside the call.
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->first);
  EXPECT_EQ(result->second, LocalizationModel::GetLocalizedString("LOCALIZATION_UPDATE_FAILED"));
}

TEST_F(InfoDocsUpdaterTest, ADownloadedLocalizationUpdateIsReadBeforeTheNextDocument) {
  Serve({{"LocalizationUpdateInfo", "StringID,English\nUPDATER_FRESH_TEXT,Fresh\n",
          "StringID,English\nUPDATER_FRESH_TEXT,Fresh\n"},
         {"BetaInfo", "b\n2\n", "b\n2\n"}});
  std::vector<std::string> seen;
  // Used as a probe: progress is reported before each download, so the first reading precedes the
  // new text and the second follows its parsing. It replaces the fixture's callback.
  InfoDocsUpdater::SetProgressUpdate([&](float, float, float, const std::string&) {
    seen.push_back(LocalizationModel::GetLocalizedString("UPDATER_FRESH_TEXT", Language::English));
  });
  RunResult result = RunToEnd({"LocalizationUpdateInfo", "BetaInfo"});
  ASSERT_TRUE(result.called);
  EXPECT_TRUE(result.success);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0], "Fresh");
  EXPECT_EQ(seen[1], "Fresh");
}

TEST_F(InfoDocsUpdaterTest, ClearAllInfoDocsDeletesOnlyDownloadedCopies) {
  InfoDocsUpdater::ClearAllInfoDocs();  // no folder yet: nothing happens
  ASSERT_TRUE(platform::FileSystem::WriteAllText("gamedata/a.fadat", "x"));
  // Lies in the same folder with another extension, so it shows that the deletion goes by
  // extension.
  ASSERT_TRUE(platform::FileSystem::WriteAllText("gamedata/keep.txt", "x"));
  InfoDocsUpdater::ClearAllInfoDocs();
  EXPECT_FALSE(platform::FileSystem::FileExists("gamedata/a.fadat"));
  EXPECT_TRUE(platform::FileSystem::FileExists("gamedata/keep.txt"));
}

}  // namespace
