// The deployment with more than one server: two skyrend-server processes on one PostgreSQL
// database behind HAProxy (the test program's cluster of tools/cluster/cluster). Under a steady
// write load the database is stopped and started again, then a server is killed: requests fail
// cleanly meanwhile, the servers recover by themselves, and every acknowledged write is kept.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "localserver/storage/postgres/PostgresClusterTestSupport.h"
#include "localserver/core/ProtocolTestClient.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kThreads = 8;
// The phases of the fault test.
constexpr int kSteady = 0, kDatabaseAway = 1, kServerKilled = 2;

class PostgreSQLClusterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    cluster_ = testing_support::PostgresTestCluster::Shared(&why);
    ASSERT_TRUE(cluster_) << why;
    ASSERT_GT(cluster_->BalancerPort(), 0);
  }

  ProtocolTestClient Balanced() {
    ProtocolTestClient client("127.0.0.1", cluster_->BalancerPort());
    client.Raw().set_keep_alive(true);
    return client;
  }

  testing_support::PostgresTestCluster* cluster_ = nullptr;
};

// Until `stop`, each thread of its own player sends uploads named uniquely; what each reply was.
class Load {
 public:
  Load(std::function<ProtocolTestClient()> client, int threads) : client_(std::move(client)) {
    for (int t = 0; t < threads; ++t) {
      threads_.emplace_back([this, t] { Run(t); });
    }
  }
  ~Load() { Stop(); }

  void Stop() {
    stop_ = true;
    for (std::thread& thread : threads_) {
      if (thread.joinable()) thread.join();
    }
  }

  // Waits until an upload sent after now succeeds; false after `limit`.
  bool SucceedsAgainWithin(std::chrono::seconds limit) {
    const long long before = sent_.load();
    const Clock::time_point end = Clock::now() + limit;
    while (Clock::now() < end) {
      {
        std::lock_guard lock(mutex_);
        if (lastSuccess_ > before) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  // The statuses of the replies to requests sent in each phase (see SetPhase).
  std::map<int, int> Statuses(int phase) {
    std::lock_guard lock(mutex_);
    return statuses_[phase];
  }
  void SetPhase(int phase) { phase_ = phase; }
  std::set<std::string> Acknowledged() {
    std::lock_guard lock(mutex_);
    return acknowledged_;
  }
  int UnavailableWithoutRetryAfter() const { return withoutRetryAfter_; }

 private:
  void Run(int thread) {
    ProtocolTestClient client = client_();
    ProtocolReply registered = client.Post("/player/register", {{"ad_id", client.adId}});
    if (registered.status != 200) {
      std::lock_guard lock(mutex_);
      ++statuses_[phase_][-registered.status];
      return;
    }
    client.token = registered.body.value("auth_token", "");
    const std::string player = registered.body.value("player_id", "");
    for (int n = 0; !stop_; ++n) {
      const std::string name = "t" + std::to_string(thread) + "-" + std::to_string(n);
      const long long order = ++sent_;
      int phase = phase_;
      ProtocolReply reply = client.Post("/report/upload_save", {{"ad_id", client.adId},
                                                                {"player_id", player},
                                                                {"description", name},
                                                                {"all_save", "{}"}});
      // A request still in flight on the server that is killed goes unanswered whenever it was
      // sent: it counts with the kill.
      if ((reply.status == 0 || reply.status == 502) && phase_ == kServerKilled) {
        phase = kServerKilled;
      }
      std::lock_guard lock(mutex_);
      ++statuses_[phase][reply.status];
      if (reply.status == 200) {
        acknowledged_.insert(name);
        lastSuccess_ = std::max(lastSuccess_, order);
      }
      if (reply.status == 503 && client.RetryAfter().empty()) ++withoutRetryAfter_;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  std::function<ProtocolTestClient()> client_;
  std::vector<std::thread> threads_;
  std::atomic<bool> stop_{false};
  std::atomic<long long> sent_{0};
  std::mutex mutex_;
  long long lastSuccess_ = 0;
  std::atomic<int> phase_{0};
  std::map<int, std::map<int, int>> statuses_;
  std::set<std::string> acknowledged_;
  std::atomic<int> withoutRetryAfter_{0};
};

TEST_F(PostgreSQLClusterTest, TheDatabaseAndAServerGoAwayUnderLoadAndNothingAcknowledgedIsLost) {
  Load load([this] { return Balanced(); }, kThreads);
  ASSERT_TRUE(load.SucceedsAgainWithin(std::chrono::seconds(10))) << "no upload got through";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  // The database goes away: requests are answered 503 with Retry-After, quickly.
  load.SetPhase(kDatabaseAway);
  ASSERT_TRUE(cluster_->StopDatabase());
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ASSERT_TRUE(cluster_->StartDatabase());
  EXPECT_TRUE(load.SucceedsAgainWithin(std::chrono::seconds(10)))
      << "the servers did not recover by themselves";
  EXPECT_GT(load.Statuses(kDatabaseAway)[503], 0);

  // One server is killed: the balancer sends the rest to the other.
  load.SetPhase(kServerKilled);
  ASSERT_TRUE(cluster_->KillServer(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_TRUE(load.SucceedsAgainWithin(std::chrono::seconds(10)));
  load.Stop();

  ProtocolTestClient after = Balanced();
  ProtocolReply registered = after.Post("/player/register", {{"ad_id", after.adId}});
  ASSERT_EQ(registered.status, 200);
  after.token = registered.body.value("auth_token", "");
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(after
                  .Post("/player/sync",
                        {{"ad_id", after.adId}, {"player_id", registered.body["player_id"]}})
                  .status,
              200)
        << "with one server left, request " << i;
  }
  EXPECT_TRUE(cluster_->RestartServer(1));

  // Only clean answers: served, or unavailable while the database was away; and with the
  // server killed, no answer (the balancer's 502, or the connection closed) only for the few
  // requests it had taken and could not answer, so never acknowledged.
  for (int phase : {kSteady, kDatabaseAway, kServerKilled}) {
    SCOPED_TRACE(phase);
    int unanswered = 0;
    for (const auto& [status, count] : load.Statuses(phase)) {
      const bool unavailable = phase == kDatabaseAway && status == 503;
      const bool lostWithTheServer = phase == kServerKilled && (status == 502 || status == 0);
      EXPECT_TRUE(status == 200 || unavailable || lostWithTheServer)
          << count << " replies of status " << status;
      if (lostWithTheServer) unanswered += count;
    }
    EXPECT_LE(unanswered, kThreads);
  }
  EXPECT_EQ(load.UnavailableWithoutRetryAfter(), 0);
  const std::set<std::string> acknowledged = load.Acknowledged();
  const std::vector<std::string> stored = cluster_->Query("SELECT description FROM uploaded_saves");
  const std::set<std::string> kept(stored.begin(), stored.end());
  int lost = 0;
  for (const std::string& name : acknowledged) lost += kept.count(name) == 0;
  EXPECT_EQ(lost, 0) << "of " << acknowledged.size() << " acknowledged uploads";
  EXPECT_GT(acknowledged.size(), 100u);
}

}  // namespace
