/*
 * Sets up the models for each test and gives it the means to play the server. A test builds a
 * reply with EventReply, delivers it with Answer, and checks what was sent through LastPath and
 * LastBody. SetUp puts the clock and transport in place before creating the models, and TearDown
 * destroys the models before it releases the state they ran on.
 */
#pragma once
// The holiday models on the built-in documents, over the bonus engine and the player model,
// with a transport that holds each request until the test answers it and a game clock the test
// sets (2026-06-01 12:00 UTC at the start).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/SeasonBadgeModel.h"
#include "events/holiday/SeasonRankingModel.h"
#include "foundation/SaveDict.h"
#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerAPI.h"
#include "server/ServerRequest.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "ui/ScreenBlocker.h"

namespace holiday_test {

inline const DateTime kStart(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc);

class HolidayFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    client_ = std::make_unique<server_test::ClientStateGuard>();
    clock = std::make_unique<Clock>();
    clock->Set(kStart);
    transport = std::make_shared<server_test::HeldTransport>();
    // Installed before any model exists, so a request made while a model is being created is
    // already held for the test.
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("test_ad_id", "testplayer01", "token");
    ranking = Make<SeasonRankingModel>("SeasonRankingModel");
    badges = Make<SeasonBadgeModel>("SeasonBadgeModel");
    model = Make<HolidayEventModel>("HolidayEventModel");
  }
  void TearDown() override {
    // Reverse order of creation, so the ranking model outlives the badge and event models that
    // were made after it. The null check covers a SetUp that stopped before every model was made.
    for (platform::Component* c : std::initializer_list<platform::Component*>{model, badges, ranking}) {
      if (c) platform::GameObject::DestroyImmediate(c->gameObject());
    }
    ScreenBlocker::Reset();
    // These are static and would carry a test's changes into the next test.
    ServerVarsModel::holidayEventFinalizationJitter = jitter_;
    ServerVarsModel::holidayEventFinalizationSeconds = finalization_;
    clock.reset();
    client_.reset();
    PlayerFixture::TearDown();
  }
  template <typename T>
  T* Make(const char* name) {
    return platform::GameObject::Create(name)->AddComponent<T>();
  }
  // Goes through the Json conversion of DateTime, so the text has the same form as any other date
  // written to JSON.
  static std::string Date(const DateTime& at) { return platform::Json(at).get<std::string>(); }
  // An event that started a day ago and runs two more days, collectable for one more.
  static platform::Json EventReply(int currency, int tiers = 3) {
    platform::Json rewards = platform::Json::array();
    // Tiers are listed from the highest index down, so code that relies on ascending order must
    // sort them itself. With 3 tiers the indices are 2, 1, 0 and the requirements 30, 20, 10.
    for (int i = tiers - 1; i >= 0; --i) {
      rewards.push_back({{"holiday_reward_index", i},
                         {"holiday_currency_required", 10 * (i + 1)},
                         {"holiday_reward", "Diamonds:5"},
                         {"season_pass_reward", "Diamonds:10"},
                         {"super_season_pass_reward", "Diamonds:20"}});
    }
    // With the clock at kStart the event began on 31 May, ends on 3 June and can be collected
    // until 4 June, each at 12:00 UTC. The bank tiers give only the free track, so their paid
    // tracks parse as no reward.
    return {{"holiday_currency", currency},
            {"event",
             {{"holiday_event_id", "Winter"},
              {"holiday_event_type_id", 1},
              {"start_date", Date(kStart.AddDays(-1))},
              {"end_date", Date(kStart.AddDays(2))},
              {"end_collection_date", Date(kStart.AddDays(3))},
              {"rewards", rewards},
              {"bonus_bank_rewards",
               platform::Json::array({{{"holiday_reward_index", 0},
                                       {"holiday_currency_required", 100},
                                       {"holiday_reward", "Diamonds:50"}},
                                      {{"holiday_reward_index", 1},
                                       {"holiday_currency_required", 200},
                                       {"holiday_reward", "Diamonds:60"}}})}}}};
  }
  void Answer(int status, const platform::Json& body) {
    // One call answers all held requests with the same status and body.
    transport->AnswerAll({status, status == 200 ? "OK" : "Error", body.dump()});
  }
  std::string LastPath() const {
    if (transport->requests.empty()) return {};
    const std::string& url = transport->requests.back().url;
    // Skips the two slashes after the scheme, so the next slash is the start of the path. For a
    // path /a/b with the query x=1 the result is /a/b; without a query, substr stops at the end of
    // the text.
    const size_t start = url.find('/', url.find("//") + 2);
    return url.substr(start, url.find('?') - start);
  }
  platform::Json LastBody() const {
    if (transport->requests.empty() || !transport->requests.back().body) return {};
    // With exceptions turned off, a body that is not JSON gives a discarded value instead of
    // throwing. No request, or one without a body, gives null.
    return platform::Json::parse(*transport->requests.back().body, nullptr, false);
  }

  // The device clock of the client state guard.
  struct Clock {
    void Set(const DateTime& now) { server_test::SetNow(now); }
  };
  std::unique_ptr<Clock> clock;
  std::shared_ptr<server_test::HeldTransport> transport;
  SeasonRankingModel* ranking = nullptr;
  SeasonBadgeModel* badges = nullptr;
  HolidayEventModel* model = nullptr;

 private:
  std::unique_ptr<server_test::ClientStateGuard> client_;
  // Member initializers run when the fixture is constructed, before SetUp and the test body, so
  // these hold the values from before the test.
  int jitter_ = ServerVarsModel::holidayEventFinalizationJitter;
  int finalization_ = ServerVarsModel::holidayEventFinalizationSeconds;
};

}  // namespace holiday_test
