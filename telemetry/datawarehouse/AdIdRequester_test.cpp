// The advertising id reaches its asker in lower case, on the main thread, "no_ad_id" for none.
#include "telemetry/datawarehouse/AdIdRequester.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "platform/core/MainThread.h"
#include "platform/services/Services.h"
#include "testing/LogCapture.h"

namespace {

// A component that answers on a thread of its own.
class ThreadedAdId : public platform::IAdvertisingId {
 public:
  explicit ThreadedAdId(std::string id) : id_(std::move(id)) {}
  void Request(std::function<void(const std::string&)> done) override {
    // Joining means the answer has been given, from the other thread, by the time Request returns,
    // so the test needs no waiting.
    std::thread([done, id = id_] { done(id); }).join();
  }

 private:
  std::string id_;
};

// Runs the whole path for a normal id and for an empty one: the answer is first queued, then
// delivered by the queue's update.
TEST(AdIdRequesterTest, TheAnswerIsCleanedAndHandedToTheMainThread) {
  ASSERT_TRUE(platform::IsMainThread()) << "the test's thread is the main one";
  struct Case {
    const char* what;
    std::string given, received;
  } cases[] = {{"upper case", "ABCD-12EF", "abcd-12ef"}, {"none", "", "no_ad_id"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::LogCapture log;
    // Clears what the previous case installed before a new component goes in.
    platform::Services::Reset();
    platform::Services::Install(std::make_unique<ThreadedAdId>(c.given));
    std::optional<std::string> received;
    bool onMain = false;
    AdIdRequester::GetAdId([&](const std::string& id) {
      received = id;
      onMain = platform::IsMainThread();
    });
    // GetAdId has returned and the component has answered, yet the callback must still be waiting
    // in the queue.
    EXPECT_FALSE(received) << "nothing runs on the component's thread";
    platform::Services::Queue().Update(0);
    ASSERT_TRUE(received);
    EXPECT_EQ(*received, c.received);
    EXPECT_TRUE(onMain);
    // The error is expected for the empty id and must be absent for the other.
    EXPECT_EQ(log.Contains("null or empty"), c.given.empty());
  }
  platform::Services::Reset();
}

TEST(AdIdRequesterTest, ANullCallbackAsksNothing) {
  testing_support::LogCapture log;
  AdIdRequester::GetAdId(nullptr);
  EXPECT_TRUE(log.Contains("callback must not be null"));
}

}  // namespace
