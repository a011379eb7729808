// The shop list asked on a prestige reports the stage of the run the prestige starts, in its
// body and in the stage header every request carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "prestige/PrestigeTestFixture.h"
#include "server/ServerAPI.h"
#include "server/ServerResponse.h"
#include "server/ServerTestSupport.h"
#include "shop/ShopLayout.h"

namespace {

// Sends requests into a recording transport and reads the stage back from what was recorded, once
// from the body and once from the header.
class ShopPrestigeListTest : public prestige_test::PrestigeFixture {
 protected:
  // The transport is in place before the layout exists, so a request from the layout can only
  // reach the recorder.
  void SetUp() override {
    PrestigeFixture::SetUp();
    ServerAPI::Init("no_ad_id", "player-123456", "token");
    transport = std::make_shared<server_test::RecordingTransport>();
    ServerRequest::SetTransport(transport);
    layout = platform::GameObject::Create("ShopLayout")->AddComponent<ShopLayout>();
  }
  void TearDown() override {
    // The layout is null if SetUp stopped before creating it.
    if (layout) platform::GameObject::DestroyImmediate(layout->gameObject());
    PrestigeFixture::TearDown();
  }
  // The "stage" of each shop list sent.
  std::vector<int> ListStages() const {
    std::vector<int> stages;
    for (const ServerHttpRequest& r : transport->requests) {
      if (r.url.find("/shop/list") == std::string::npos || !r.body) continue;
      // A body without a stage gives -1, so it fails the comparison visibly instead of being left
      // out.
      stages.push_back(platform::Json::parse(*r.body).value("stage", -1));
    }
    return stages;
  }
  // The stage header of each shop list sent.
  std::vector<std::string> HeaderStages() const {
    std::vector<std::string> stages;
    for (const ServerHttpRequest& r : transport->requests) {
      if (r.url.find("/shop/list") == std::string::npos) continue;
      // A list sent without the header still gets an entry, "none", which keeps one entry per
      // list.
      std::string stage = "none";
      for (const auto& [name, value] : r.headers) {
        if (name == "X-Skr-Current-Stage") stage = value;
      }
      stages.push_back(stage);
    }
    return stages;
  }

  server_test::ClientStateGuard client;
  std::shared_ptr<server_test::RecordingTransport> transport;
  ShopLayout* layout = nullptr;
};

TEST_F(ShopPrestigeListTest, TheListAskedOnAPrestigeReportsTheNewRunsStartStage) {
  struct Case {
    const char* why;
    const char* reply;
    int expected;
  };
  // Without a start stage in the reply the new run begins at stage 1.
  const Case cases[] = {
      {"an advanced start", R"({"start_stage": 37})", 37},
      {"a reply without a start stage", "{}", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Emptied each round, so the expected single entry also proves that exactly one list was sent.
    transport->requests.clear();
    layout->isShopSyncing = false;
    // The old run's stage differs from both expected values, so a list that reported it would
    // fail.
    stages->currentStage = 754;
    ServerResponse response(platform::Json::parse(c.reply));
    response.IsSuccess = true;
    PrestigeModel::isPrestiging = true;
    prestige->HandlePrestigeResult(754, response);
    // The list goes out by the next engine step, not necessarily inside the call above.
    engine_.Step();
    EXPECT_EQ(ListStages(), std::vector<int>{c.expected});
    EXPECT_EQ(HeaderStages(), std::vector<std::string>{std::to_string(c.expected)});
    // The new run's start stage is only held until the list is sent; kept longer, it would replace
    // the played stage in later lists.
    EXPECT_FALSE(prestige->StartStageOfNewRun().has_value());
  }
  // Any other time the list reports the stage played.
  transport->requests.clear();
  layout->isShopSyncing = false;
  stages->currentStage = 120;
  layout->SyncNow();
  EXPECT_EQ(ListStages(), std::vector<int>{120});
  EXPECT_EQ(HeaderStages(), std::vector<std::string>{"120"});
}

}  // namespace
