// Answers the device did not expect, from the built skyrend-server, in the loaded play scenes:
// after each the device shows what the server holds. A milestone collected before its
// objectives are met is refused and stays the server's milestone; a claim of an ad chest the
// server has spent is refused and shows the chest spent; a shop purchase answered after the
// shop's wait is still granted, and one whose answer is lost is neither given back nor lost: the
// account is synced and holds the server's diamonds. A perk bought right after tiers were
// collected is paid by the server from their diamonds, whether or not a sync was already out.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "achievements/AchievementModel.h"
#include "achievements/MilestoneModel.h"
#include "achievements/ui/AchievementScreens.h"
#include "fairies/ShopAdChestTierModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEventSystem.h"
#include "player/screens/PlayerScreensHooks.h"
#include "player/model/PlayerModel.h"
#include "server/ServerAPI.h"
#include "server/ServerApiCall.h"
#include "server/ServerHttpTransport.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequest.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerResponse.h"
#include "server/ServerSettings.h"
#include "server/api/SessionAPI.h"
#include "server/api/ShopAPI.h"
#include "shop/ShopModel.h"
#include "skills/perks/PerkModel.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;

// The real transport, but the answers to one path reach the device only when the test lets
// them (`late`), or never (the server acts either way).
class AnswerHoldingTransport : public ServerTransport {
 public:
  AnswerHoldingTransport(std::shared_ptr<ServerTransport> real, std::string path, bool lose)
      : real_(std::move(real)), path_(std::move(path)), lose_(lose) {}
  void Send(ServerHttpRequest request, ServerHttpCompletion completion) override {
    if (request.url.find(path_) == std::string::npos) {
      real_->Send(std::move(request), std::move(completion));
      return;
    }
    real_->Send(std::move(request),
                [this, completion](const std::optional<ServerHttpResponse>& answer) {
                  held_ = lose_ ? std::nullopt : answer;
                  release_ = completion;
                });
  }
  // Whether the server has answered; the answer is then handed on.
  bool Answered() const { return static_cast<bool>(release_); }
  void Release() {
    ServerHttpCompletion completion = std::exchange(release_, nullptr);
    if (completion) completion(held_);
  }
  void SetDefaultTimeout(double seconds) override { real_->SetDefaultTimeout(seconds); }
  double DefaultTimeout() const override { return real_->DefaultTimeout(); }

 private:
  std::shared_ptr<ServerTransport> real_;
  std::string path_;
  bool lose_;
  std::optional<ServerHttpResponse> held_;
  ServerHttpCompletion release_;
};

class RefusedAndLateAnswersTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    engine.Step(2);
    // What the loading sent is not answered (the account's registration among it).
    while (!transport->pending.empty()) {
      ServerHttpCompletion unanswered = std::move(transport->pending.front().completion);
      transport->pending.pop_front();
      unanswered(std::nullopt);
    }
    engine.Step(2);
    previousBase_ = ServerSettings::Get().baseAddress;
    server_ = std::make_unique<testing_support::ServerProcess>(folder_.path() / "server.db");
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    ServerSettings::Get().baseAddress = "http://127.0.0.1:" + std::to_string(server_->port());
    real_ = std::make_shared<ServerHttpTransport>(platform::HttpClient::Main());
    ServerRequest::SetTransport(real_);
    ASSERT_TRUE(Register());
  }
  // A new player on the server, who is the account from here.
  bool Register() {
    ServerAPI::Init("no_ad_id", "", "");
    std::optional<ServerResponse> registered;
    ServerAPI::Register([&](const ServerResponse& r) { registered = r; });
    Pump([&] { return registered.has_value(); });
    if (!registered || !registered->IsSuccess) return false;
    const std::string id = registered->GetString("player_id", "");
    const std::string token = registered->GetString("auth_token", "");
    ServerAPI::Init("no_ad_id", id, token);
    // The account's own sync asks for this player.
    AccountModel* account = AccountModel::instance();
    if (account == nullptr) return false;
    account->adID = "no_ad_id";
    account->playerID = id;
    account->authToken = token;
    ServerRequestIdentity::Get().accountAdID = [] { return std::string("no_ad_id"); };
    ServerRequestIdentity::Get().accountPlayerID = [id] { return id; };
    ServerLoadState::Get().isPlayerRegistered = [] { return true; };
    return true;
  }
  void TearDown() override {
    engine.Step();
    if (server_) {
      EXPECT_EQ(server_->Stop(), 0);
    }
    server_.reset();
    ServerRequest::SetTransport(transport);
    ServerSettings::Get().baseAddress = previousBase_;
    hooks_.Restore();
    StartupTest::TearDown();
  }
  void Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      platform::HttpClient::Main().WaitForActivity(5);
      platform::HttpClient::Main().Poll();
      engine.Step();
    }
  }
  Json Post(const std::string& path, const Json& fields = Json::object()) {
    std::optional<ServerResponse> answer;
    ServerApiCall call(path);
    call.AccountIds();
    for (const auto& [key, value] : fields.items()) call.Add(key, value);
    call.SendWithoutSender([&](const ServerResponse& r) { answer = r; });
    Pump([&] { return answer.has_value(); });
    return answer ? answer->GetData() : Json::object();
  }
  // The account's own sync: every model takes the server's counters.
  void SyncAccount() {
    std::optional<bool> synced;
    AccountModel::instance()->SyncPlayer(true, [&](bool ok) { synced = ok; });
    Pump([&] { return synced.has_value(); });
    ASSERT_TRUE(synced.value_or(false));
  }
  std::pair<std::string, int> DiamondDeal();
  bool BuyAfterTheWait(const std::string& uuid, int cost, bool lost);
  void ExpectTheServersDiamonds(int expected);
  static int Alerts() {
    int n = 0;
    for (const auto& handle : PanelModel::allPanels())
      n += dynamic_cast<AlertPanelScript*>(handle.Get()) != nullptr;
    return n;
  }

  std::shared_ptr<ServerTransport> real_;
  testing_support::TempDir folder_;
  std::unique_ptr<testing_support::ServerProcess> server_;

 private:
  testing_support::HookSnapshot<ServerRequestIdentity, ServerLoadState> hooks_;
  std::string previousBase_;
};

TEST_F(RefusedAndLateAnswersTest, ARefusedMilestoneCollectKeepsTheServersMilestone) {
  MilestoneModel* milestones = MilestoneModel::instance();
  ASSERT_NE(milestones, nullptr);
  std::optional<bool> fetched;
  milestones->GetCurrentMilestoneFromServer([&](bool ok) { fetched = ok; });
  Pump([&] { return fetched.has_value(); });
  ASSERT_TRUE(fetched.value_or(false));
  ASSERT_NE(milestones->CurrentMilestone(), nullptr);
  const int index = milestones->CurrentMilestone()->Index();

  // A new player has met none of the first milestone's objectives: the server refuses.
  const int alerts = Alerts();
  std::optional<bool> collected;
  milestones->CollectMilestone([&](bool ok) { collected = ok; }, -1);
  Pump([&] { return collected.has_value(); });
  ASSERT_TRUE(collected.has_value());
  EXPECT_FALSE(*collected);
  EXPECT_EQ(Alerts(), alerts + 1) << "told it is out of step";
  ASSERT_NE(milestones->CurrentMilestone(), nullptr) << "the server's milestone stays";
  EXPECT_EQ(milestones->CurrentMilestone()->Index(), index);
  EXPECT_FALSE(milestones->CurrentMilestone()->IsCollected);
  EXPECT_TRUE(milestones->CompletedMilestones.empty());
}

TEST_F(RefusedAndLateAnswersTest, AClaimOfAChestTheServerSpentShowsItSpent) {
  ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
  ASSERT_NE(chests, nullptr);
  // Spent on the server behind the device's back (another device of the account).
  const Json spent = Post("/shop/ad_chest", {{"chest_type", "AdChestFree"},
                                             {"ad_time", "2000-01-01T00:00:00Z"}});
  ASSERT_TRUE(spent.contains("rewards")) << spent.dump();
  ASSERT_TRUE(chests->GetVideoChestInfo(VideoAdChestType::AdChestFree).IsAvailable());

  const int alerts = Alerts();
  chests->ClaimAdChest(nullptr, VideoAdChestType::AdChestFree, ZVTime::currentTimeUTC(), 1);
  Pump([&] { return Alerts() > alerts; });
  EXPECT_EQ(Alerts(), alerts + 1);
  EXPECT_EQ(chests->claimsGranted, 0);
  EXPECT_TRUE(chests->GetVideoChestInfo(VideoAdChestType::AdChestFree).IsDepleted())
      << "the refusal's state is the server's";
}

// A daily deal the player buys for diamonds: the community pages pay the diamonds (once each),
// the account takes them from the server, and the deal is one the server sells for diamonds
// today (a player whose day draws none is replaced by a new one).
std::pair<std::string, int> RefusedAndLateAnswersTest::DiamondDeal() {
  for (int player = 0; player < 20; ++player) {
    if (player > 0 && !Register()) break;
    const Json list = Post("/shop/list");
    for (const Json& p : list["section_daily_deals"]["products"]) {
      if (p.value("cost_type", "") != "diamonds") continue;
      for (const char* page : {"facebook", "twitter", "instagram", "reddit", "discord"})
        Post("/shop/social_reward", {{"social_id", page}});
      SyncAccount();
      return {p.value("uuid", ""), p.value("cost_amount", 0)};
    }
  }
  ADD_FAILURE() << "no player's day draws a diamond deal";
  return {};
}

// Buys `uuid`, the server's answer reaching the device after the shop's wait, or never when
// `lost`: whether the device took it as bought.
bool RefusedAndLateAnswersTest::BuyAfterTheWait(const std::string& uuid, int cost, bool lost) {
  PlayerModel* player = PlayerModel::instance();
  ShopModel* shop = ShopModel::instance();
  auto held = std::make_shared<AnswerHoldingTransport>(real_, "/shop/purchase", lost);
  ServerRequest::SetTransport(held);
  const int before = player->wallet().Diamonds();
  std::optional<bool> done;
  shop->BuyItem(uuid, "diamonds", cost, ResourceItemType::DailyDeals, nullptr,
                [&](bool ok, bool) { done = ok; });
  EXPECT_TRUE(shop->IsBuying());
  Pump([&] { return held->Answered(); });
  EXPECT_TRUE(held->Answered()) << "the server answered";
  engine.RunFor(ShopModel::kReplyTimeoutSeconds + 1, 0.5);
  EXPECT_FALSE(done.has_value());
  EXPECT_EQ(player->wallet().Diamonds(), before - cost) << "nothing given back meanwhile";
  held->Release();
  ServerRequest::SetTransport(real_);
  Pump([&] { return done.has_value(); });
  EXPECT_TRUE(done.has_value());
  return done.value_or(false);
}

// The device's diamonds are the server's after the purchase: spent once, not given back.
void RefusedAndLateAnswersTest::ExpectTheServersDiamonds(int expected) {
  engine.RunFor(3, 0.1);  // flying diamonds land
  std::optional<ServerResponse> synced;
  ServerAPI::Sync([&](const ServerResponse& r) { synced = r; });
  Pump([&] { return synced.has_value(); });
  ASSERT_TRUE(synced && synced->IsSuccess);
  PlayerModel* player = PlayerModel::instance();
  EXPECT_EQ(player->wallet().diamondSpentServer,
            synced->GetValueOrDefault<int>("diamond_spent_server", -1));
  EXPECT_EQ(player->wallet().Diamonds(), expected);
}

TEST_F(RefusedAndLateAnswersTest, AShopPurchaseAnsweredAfterTheWaitIsGranted) {
  const auto [uuid, cost] = DiamondDeal();
  ASSERT_FALSE(uuid.empty());
  ShopModel* shop = ShopModel::instance();
  const int before = PlayerModel::instance()->wallet().Diamonds();
  ASSERT_GE(before, cost);
  const int bought = shop->itemsBought;
  EXPECT_TRUE(BuyAfterTheWait(uuid, cost, false));
  EXPECT_EQ(shop->itemsBought, bought + 1) << "the server's sale is granted";
  ExpectTheServersDiamonds(before - cost);
}

TEST_F(RefusedAndLateAnswersTest, AShopPurchaseWhoseAnswerIsLostResyncsTheAccount) {
  const auto [uuid, cost] = DiamondDeal();
  ASSERT_FALSE(uuid.empty());
  ShopModel* shop = ShopModel::instance();
  const int before = PlayerModel::instance()->wallet().Diamonds();
  ASSERT_GE(before, cost);
  const int bought = shop->itemsBought;
  // The server sells, but its answer never reaches the device.
  EXPECT_FALSE(BuyAfterTheWait(uuid, cost, true));
  EXPECT_EQ(shop->itemsBought, bought);
  // The account asks the server what it holds.
  Pump([&] { return !AccountModel::instance()->IsRequestInFlight(); });
  ExpectTheServersDiamonds(before - cost);
}

// Tiers pay their diamonds on the device at their collect, and on the server with the sync that
// claims them a few seconds later. A perk bought in between is paid from them: its request waits
// for that sync's answer, also when a sync built before the collect is out; and the device then
// holds what the server does.
TEST_F(RefusedAndLateAnswersTest, APerkBoughtRightAfterCollectedTiersIsPaidFromTheirDiamonds) {
  const struct {
    const char* name;
    bool syncOut;  // a sync built before the collect is waiting for its answer
  } cases[] = {{"nothing out", false}, {"a sync out", true}};
  const platform::Connection fingers = platform::UiEventSystem::Attach(engine.engine());
  PlayerModel* player = PlayerModel::instance();
  PerkModel* perks = PerkModel::instance();
  AchievementModel* achievements = AchievementModel::instance();
  ASSERT_TRUE(player && perks && achievements);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SyncAccount();
    // The next tier of taps and of critical hits, which the server takes of the stages played.
    const AchievementType types[] = {AchievementType::TapCount, AchievementType::CriticalCount};
    for (AchievementType type : types) {
      achievements->SetProgress(type, achievements->GetCurrentTierRequirement(type), false);
    }
    const int tiers = achievements->GetCurrentTierDiamondReward(types[0]) +
                      achievements->GetCurrentTierDiamondReward(types[1]);
    // A perk the diamonds held cannot pay and the tiers' diamonds can; the community pages
    // raise what is held until one is.
    std::optional<PerkID> perk;
    const char* pages[] = {"facebook", "twitter", "instagram", "reddit", "discord"};
    for (size_t page = 0; !perk; ++page) {
      const int held = player->wallet().Diamonds();
      for (PerkID id : {PerkID::PowerOfSwipe, PerkID::ManaPotion, PerkID::DoubleDamage,
                        PerkID::MakeItRain, PerkID::Doom}) {
        const int cost = perks->GetPerkCost(id);
        if (perks->GetPerkCredits(id) == 0 && held < cost && cost <= held + tiers) perk = id;
      }
      if (perk) break;
      ASSERT_LT(page, std::size(pages)) << "no perk costs between " << held << " and "
                                        << held + tiers;
      Post("/shop/social_reward", {{"social_id", pages[page]}});
      SyncAccount();
    }
    // The sync's answer is held until the perk has been asked for.
    std::optional<bool> synced;
    std::shared_ptr<AnswerHoldingTransport> held;
    if (c.syncOut) {
      held = std::make_shared<AnswerHoldingTransport>(real_, "/player/sync", false);
      ServerRequest::SetTransport(held);
      AccountModel::instance()->SyncPlayer(true, [&](bool ok) { synced = ok; });
      Pump([&] { return held->Answered(); });
      ASSERT_TRUE(held->Answered());
    }

    ScreenBlocker::Reset();
    PlayerScreensHooks::Get().openAchievementPanel(-1);
    AchievementPanelScript* panel = nullptr;
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* found = dynamic_cast<AchievementPanelScript*>(handle.Get())) panel = found;
    }
    ASSERT_NE(panel, nullptr);
    const int before = player->wallet().Diamonds();
    for (AchievementType type : types) {
      AchievementListItem* row = panel->allAchievementItems[type].Get();
      ASSERT_NE(row, nullptr);
      // Scrolled down the list until the row's button shows.
      auto* view = row->GetComponentInParent<platform::ScrollView>();
      ASSERT_NE(view, nullptr);
      for (float at = 1; at >= 0 && !testing_support::Pressable(row->collectButton.Get());
           at -= 0.02f) {
        view->SetVerticalNormalizedPosition(at);
        engine.Step();
      }
      ASSERT_PRESS(engine, row->collectButton.Get());
    }
    // The flying diamonds land, before the tiers' sync goes.
    for (int frame = 0; frame < 25 && player->wallet().Diamonds() != before + tiers; ++frame) {
      engine.RunFor(0.1, 0.1);
    }
    ASSERT_EQ(player->wallet().Diamonds(), before + tiers) << "each collect pays its tier";
    ASSERT_TRUE(achievements->HasTiersAwaitingSync()) << "no sync has claimed the tiers yet";
    panel->DestroyPanel(true);

    const int alerts = Alerts();
    std::optional<bool> bought;
    perks->TryActivatePerk(*perk, [&](bool ok) { bought = ok; });
    if (held) {
      ServerRequest::SetTransport(real_);
      engine.Step();
      EXPECT_FALSE(bought.has_value()) << "the perk waits for the sync";
      held->Release();
    }
    Pump([&] { return bought.has_value(); });
    EXPECT_EQ(bought, std::optional<bool>(true));
    EXPECT_EQ(Alerts(), alerts) << "no refusal shown";
    if (c.syncOut) {
      EXPECT_EQ(synced, std::optional<bool>(true));
    }
    ExpectTheServersDiamonds(before + tiers - perks->GetPerkCost(*perk));
  }
}

}  // namespace
