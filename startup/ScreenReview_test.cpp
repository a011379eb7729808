// The screen check's running of its cases: each case in a play scene of its own, and the replies
// a case gives its screen's requests.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "player/model/PlayerModel.h"
#include "server/ServerApiCall.h"
#include "server/ServerRequest.h"
#include "server/ServerResponse.h"
#include "startup/ScreenReview.h"
#include "startup/StartupTestSupport.h"
#include "ui/ScreenBlocker.h"
#include "ui/ScreenCases.h"

namespace {

using Json = platform::Json;

constexpr const char* kFolder = "screen-review-test";

// What the cases saw, read by the tests after the run.
struct Seen {
  // Unset until the case has run, so a case that never opened is told from a start with no gold.
  std::optional<double> goldAtStart;
  bool strayFound = false;
  std::optional<std::string> answered;  // the body a request of the case got
  int answers = 0;
};
// Makes an empty record on first use and keeps it for the whole program, so a test that counts
// must reset it first. References stay valid as later names are added, because a std::map does not
// move its entries.
Seen& Record(const std::string& name) {
  static std::map<std::string, Seen> seen;
  return seen[name];
}

void AskList(const std::string& name) {
  ServerApiCall("/screen-review-test/list").Send(
      [name](const ServerResponse& reply) {
        // Counted for a failed reply too, so zero means that nothing came back at all.
        ++Record(name).answers;
        if (reply.IsSuccess) Record(name).answered = reply.GetData().dump();
      },
      {});
}

ServerHttpRequest RequestTo(const char* url) {
  ServerHttpRequest request;
  request.url = url;
  return request;
}

// The block is lifted by the reply alone: without one it stays until CloseAll resets the blocker,
// after the check has seen it.
void AskBehindBlock() {
  const int block = ScreenBlocker::Add(true, 0.1f);
  ServerApiCall("/screen-review-test/list").Send([block](const ServerResponse&) { ScreenBlocker::Remove(block); },
                                                 {});
}

// Registered once for the whole program: a shuffled run repeats the tests, not the registry.
void RegisterCases() {
  static const bool registered = [] {
    // The first leaves behind what play and cases leave: gold won, an object in the scene.
    ScreenCases::Register({kFolder, "srt-a-leaves-state", [] {
                             PlayerModel* player = PlayerModel::instance();
                             if (!player) return false;
                             // Read before the 1000 is added, so both cases record what they
                             // started with: from 0, a wallet carried over would show as 0 here
                             // and 1000 in the next case.
                             Record("srt-a-leaves-state").goldAtStart = static_cast<double>(player->wallet().gold);
                             player->wallet().AddGold(1000);
                             platform::GameObject::Create("ScreenReviewTestStray");
                             return true;
                           }});
    ScreenCases::Register({kFolder, "srt-b-finds-state", [] {
                             PlayerModel* player = PlayerModel::instance();
                             if (!player) return false;
                             Seen& seen = Record("srt-b-finds-state");
                             seen.goldAtStart = static_cast<double>(player->wallet().gold);
                             seen.strayFound = platform::GameObject::Find("ScreenReviewTestStray") != nullptr;
                             return true;
                           }});
    ScreenCases::Register({kFolder, "srt-c-answered", [] {
                             // Set before the request goes out, since the transport looks for an
                             // answer at sending and drops a request that has none.
                             ScreenCases::Answer("/screen-review-test/list", {{"rows", 3}});
                             AskList("srt-c-answered");
                             return true;
                           }});
    ScreenCases::Register({kFolder, "srt-d-unanswered", [] {
                             AskList("srt-d-unanswered");
                             return true;
                           }});
    // A screen that dims the game while it asks for its list, as the event bundle pages do.
    ScreenCases::Register({kFolder, "srt-w-waits", [] {
                             AskBehindBlock();
                             return true;
                           }});
    ScreenCases::Register({kFolder, "srt-w-answered", [] {
                             ScreenCases::Answer("/screen-review-test/list", {{"rows", 3}});
                             // The reply comes with a frame of the settling time and lifts the
                             // block before Waiting looks.
                             AskBehindBlock();
                             return true;
                           }});
    return true;
  }();
  (void)registered;
}

class ScreenReviewTest : public startup_test::StartupTest {
 protected:
  // Shared with ServerRequest, and kept here so that the step function can call Deliver on the
  // same object.
  std::shared_ptr<ScreenReview::CaseTransport> caseTransport = std::make_shared<ScreenReview::CaseTransport>();

  void SetUp() override {
    StartupTest::SetUp();
    ServerRequest::SetTransport(caseTransport);
    RegisterStartupScenes();
    RegisterCases();
  }
  std::vector<ScreenReviewResult> RunCases(const std::string& filter) {
    ScreenReview::Options options;
    options.stepFrame = [this] {
      // Replies go out ahead of the step, so the frame that follows already works with them.
      caseTransport->Deliver();
      engine.Step();
    };
    options.sizes = {{540, 960}};
    // The play screen's folder is "ui", so it still runs as the base but gives no result here;
    // with one size there is one result a case.
    options.folder = kFolder;
    options.filter = filter;
    return ScreenReview::Run(options);
  }
};

TEST_F(ScreenReviewTest, EachCaseOpensInAPlaySceneOfItsOwn) {
  const std::vector<ScreenReviewResult> results = RunCases("srt-");
  // One size times the six cases registered above.
  ASSERT_EQ(results.size(), 6u);
  for (const ScreenReviewResult& r : results) EXPECT_TRUE(r.opened) << r.screen;
  const Seen& first = Record("srt-a-leaves-state");
  const Seen& second = Record("srt-b-finds-state");
  ASSERT_TRUE(first.goldAtStart && second.goldAtStart);
  EXPECT_EQ(*second.goldAtStart, *first.goldAtStart) << "the gold the first case won stayed with its scene";
  EXPECT_FALSE(second.strayFound) << "the object the first case left stayed with its scene";
}

TEST_F(ScreenReviewTest, ACaseAnswersItsScreensRequestsAndNoOtherCases) {
  // Other tests run these cases too and the records outlive them, so a count left from before
  // would make answers 2.
  Record("srt-c-answered") = {};
  Record("srt-d-unanswered") = {};
  // Both cases run in one go, the answered one first, so that an answer outliving its case would
  // reach the second.
  RunCases("srt-");
  const Seen& answered = Record("srt-c-answered");
  EXPECT_EQ(answered.answers, 1);
  ASSERT_TRUE(answered.answered);
  EXPECT_EQ(Json::parse(*answered.answered), (Json{{"rows", 3}}));
  EXPECT_EQ(Record("srt-d-unanswered").answers, 0) << "the answer went with the case that gave it";
}

// A screen left waiting behind the dimmed spinner is found; the same screen answered is not.
TEST_F(ScreenReviewTest, AScreenLeftWaitingForItsAnswerIsFound) {
  const std::vector<ScreenReviewResult> results = RunCases("srt-w-");
  ASSERT_EQ(results.size(), 2u);
  for (const ScreenReviewResult& r : results) {
    SCOPED_TRACE(r.screen);
    const bool waits = r.screen == "srt-w-waits";
    int found = 0;
    // Counts by kind, so that other findings on the same screen do not disturb the number.
    for (const platform::ScreenFinding& f : r.findings) found += f.kind == platform::ScreenFindingKind::Waiting;
    EXPECT_EQ(found, waits ? 1 : 0);
  }
}

TEST_F(ScreenReviewTest, AReplyDueWhenItsCaseEndsIsDropped) {
  int calls = 0;
  ScreenCases::Answer("/screen-review-test/list", {{"rows", 1}});
  // Uses the transport alone, with no case run: this request is queued under the present round,
  // while the next one has no answer and is dropped at once.
  caseTransport->Send(RequestTo("http://localhost/screen-review-test/list"),
                      [&](const std::optional<ServerHttpResponse>&) { ++calls; });
  caseTransport->Send(RequestTo("http://localhost/other"), [&](const std::optional<ServerHttpResponse>&) { ++calls; });
  // Moves the round on while the reply is still queued, so Deliver finds that the rounds differ
  // and lets it go uncalled.
  ScreenCases::ForgetAnswers();
  caseTransport->Deliver();
  EXPECT_EQ(calls, 0);

  ScreenCases::Answer("/screen-review-test/list", {{"rows", 2}});
  std::string body;
  caseTransport->Send(RequestTo("http://localhost/screen-review-test/list"),
                      [&](const std::optional<ServerHttpResponse>& r) { body = r ? r->body : ""; });
  EXPECT_TRUE(body.empty()) << "the reply comes with the next frame, not within the send";
  caseTransport->Deliver();
  EXPECT_EQ(Json::parse(body), (Json{{"rows", 2}}));
  // The answers are static, so one left here could meet the requests of a later test.
  ScreenCases::ForgetAnswers();
}

}  // namespace
