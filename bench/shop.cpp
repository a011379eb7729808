/*
 * Times the shop from the arrival of a product list to the validation of a purchase. LayoutText
 * and ReplyText generate matching synthetic data, joined by the section ids both take from
 * SectionId. Bench builds the models on an engine with a manual clock, and its Apply runs a reply
 * through them. The row benchmark uses a loaded play scene instead, and the purchase benchmark
 * talks to a real server object over a local port.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench/support/AllocCounter.h"
#include "bench/support/PlaySceneBench.h"
#include "localserver/core/GameServer.h"
#include "localserver/core/ProtocolTestClient.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "platform/services/TestStoreBilling.h"
#include "formulas/ShopFormulas.h"
#include "server/ServerLoadState.h"
#include "data/InfoDocs.h"
#include "shop/BundleOfferModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/PromotionModel.h"
#include "shop/ShopLayout.h"
#include "shop/ui/ShopTabScript.h"
#include "testing/ManualClock.h"
#include "ui/MenuBar.h"

// The shop's costs that grow with the catalogue: a shop list of 20 sections of 30 products each
// rearranged and merged into the layout (against a plain parse of the same text), the shop
// tab's rows made again from it, the shop's once-a-second checks, and one store receipt
// validated by the server per request.
namespace {

using Json = platform::Json;

// Changing either count changes the reply's size and the products counter; the daily section's
// bundle document follows kProducts too.
constexpr int kSections = 20;
constexpr int kProducts = 30;

// The first two sections carry the ids of the daily delivery and special bundle sections; the rest
// get numbered ids such as section_bench_2.
std::string SectionId(int s) {
  if (s == 0) return "section_daily_delivery";
  if (s == 1) return "section_special_bundle";
  return "section_bench_" + std::to_string(s);
}

// Each section appears twice, as an entry in the ordered list and as an object under its own id.
// Its product list starts empty, so the products come from the reply.
std::string LayoutText() {
  Json layout = {{"shop_sections", Json::array()}};
  for (int s = 0; s < kSections; ++s) {
    layout["shop_sections"].push_back(SectionId(s));
    layout[SectionId(s)] = {{"title", "SHOP_SECTION_SPECIAL_BUNDLE"}, {"section_prefab", "ShopSectionBundlePrefab"},
                            {"product_prefab", "ShopProductBundlePrefab"}, {"products", Json::array()}};
  }
  return layout.dump();
}

// Builds the reply for the same section ids. Purchase counts run 0, 1, 2 against a maximum of 2,
// so every third product is already bought out. The delivering flag changes every two products: 0
// and 1 are on, 2 and 3 off, which keeps both halves of each pair in the Bench document in the
// same state.
std::string ReplyText() {
  Json reply = Json::object();
  for (int s = 0; s < kSections; ++s) {
    Json products = Json::array();
    for (int p = 0; p < kProducts; ++p) {
      const std::string id = "bundle_" + std::to_string(s) + "_" + std::to_string(p);
      products.push_back({{"product_type", s == 0 ? "daily_delivery_bundle" : "special_bundle"},
                          {"uuid", id}, {"item_type", "special_bundle"}, {"item_id", id},
                          {"cost_type", "iap"}, {"cost_iap_id", "special1"}, {"buy_count", p % 3},
                          {"max_buy_count", 2}, {"image", "bundle_picture_" + std::to_string(p)},
                          {"is_delivering_now", p % 4 < 2}, {"daily_delivery_id", "d" + std::to_string(p)},
                          {"delivery_index", 1}, {"daily_rewards", {{"0", "Diamonds:10"}, {"1", "Diamonds:20"}}}});
    }
    reply[SectionId(s)] = {{"products", products}, {"expire_time", "2030-01-01T00:00:00"}};
  }
  return reply.dump();
}

// Holds the models Apply needs. The engine is declared first, so it is built before the
// constructor body creates objects and destroyed after the destructor body has run.
struct Bench {
  Bench() : engine(std::make_unique<testing_support::ManualClock>()) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    ServerLoadState::Get().isGameLoaded = [] { return true; };
    bundles = platform::GameObject::Create("ShopBundleModel")->AddComponent<ShopBundleModel>();
    // Both tables are emptied so that the only bundles left are those of the document built below.
    bundles->allShopBundleInfo.clear();
    bundles->allParsedShopBundleInfo.clear();
    // The daily section's bundles: ten pairs, half of them being delivered, and ten singles.
    std::string doc = "BundleID,ProductCode,BundleGroup,DailyDeliveryID\n";
    // The ids have to match those ReplyText gives section 0. Product 3, for example, becomes the
    // row bundle_0_3,dailydelivery0,pair1,d3, while product 20 and later have an empty group.
    for (int p = 0; p < kProducts; ++p) {
      const std::string group = p < 20 ? "pair" + std::to_string(p / 2) : "";
      doc += "bundle_0_" + std::to_string(p) + ",dailydelivery0," + group + ",d" + std::to_string(p) + "\n";
    }
    bundles->LoadDocument(InfoDocs::ParseInfoDoc("ShopBundleInfo", doc));
    layout = platform::GameObject::Create("ShopLayout")->AddComponent<ShopLayout>();
    // The layout has to be parsed before Apply, which initialises only sections the layout already
    // knows.
    layout->ParseShopStyleJSON(LayoutText());
    deliveries = platform::GameObject::Create("DailyDeliveryModel")->AddComponent<DailyDeliveryModel>();
    offers = platform::GameObject::Create("BundleOfferModel")->AddComponent<BundleOfferModel>();
    promos = platform::GameObject::Create("PromotionModel")->AddComponent<PromotionModel>();
  }
  // The load state is global, so the always-loaded answer set in the constructor is reset here
  // before another benchmark runs.
  ~Bench() { ServerLoadState::Get() = ServerLoadState{}; }
  // What a shop-list reply goes through before the tab redraws.
  void Apply(const std::string& text) {
    // Parsing on each call gives the steps below a fresh body instead of one already rearranged.
    // It also puts the parse into the measured time; BM_ShopListPlainParse gives the share to
    // subtract.
    Json body = Json::parse(text);
    DailyDeliveryModel::Preprocess(body);
    offers->ClearAllOffers();
    layout->AddToBaseStyleDict(body);
    // Keys in the reply that have no section in the layout are skipped.
    for (const auto& [key, value] : body.items()) {
      if (layout->shopContentDict.contains(key)) layout->InitSection(key);
    }
    deliveries->UpdateFromShopListResponse(body);
  }
  platform::Engine engine;
  ShopBundleModel* bundles = nullptr;
  ShopLayout* layout = nullptr;
  DailyDeliveryModel* deliveries = nullptr;
  BundleOfferModel* offers = nullptr;
  PromotionModel* promos = nullptr;
};

void BM_ShopListPlainParse(benchmark::State& state) {
  const std::string text = ReplyText();
  bench_support::AllocationScope scope(state);
  // The result goes to DoNotOptimize so that the parse cannot be dropped as unused.
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ShopListPlainParse);

void BM_ShopListPreprocessAndMerge(benchmark::State& state) {
  Bench bench;
  const std::string text = ReplyText();
  bench_support::AllocationScope scope(state);
  for (auto _ : state) bench.Apply(text);
  state.counters["products"] = kSections * kProducts;
}
BENCHMARK(BM_ShopListPreprocessAndMerge);

// In the loaded play scene with the shop tab open: the rows of the merged 600 products made again.
void BM_ShopTabRefreshRows(benchmark::State& state) {
  // The game is declared before the scene, so the scene is torn down first.
  bench_support::BenchGame game("skyrend_bench_shop_rows");
  bench_support::LoadedPlayScene scene;
  ShopLayout* layout = ShopLayout::instance();
  ShopTabScript* tab = ShopTabScript::instance();
  MenuBar* bar = MenuBar::instance();
  // The models come from the scene rather than from Bench, so any of them may be absent; the
  // benchmark then reports an error instead of dereferencing null.
  if (!scene.loaded() || layout == nullptr || tab == nullptr || bar == nullptr) {
    state.SkipWithError("the play scene has no shop tab");
    return;
  }
  layout->ParseShopStyleJSON(LayoutText());
  Json body = Json::parse(ReplyText());
  DailyDeliveryModel::Preprocess(body);
  layout->AddToBaseStyleDict(body);
  bar->SwitchTab(Tab::TabPerk, false);
  // Ten frames run before counting starts, so work that follows the tab switch in those frames
  // stays out of the rebuild figures.
  for (int i = 0; i < 10; ++i) scene.Step();
  bench_support::AllocationScope scope(state);
  for (auto _ : state) tab->Rebuild();
  // The row count shows whether the rebuild really covered the merged list.
  state.counters["rows"] = static_cast<double>(tab->Rows().size());
}
BENCHMARK(BM_ShopTabRefreshRows)->Unit(benchmark::kMillisecond);

// What the shop checks every second: a due resync and the complete-the-set offer's expiry.
void BM_ShopOneSecondTick(benchmark::State& state) {
  Bench bench;
  bench.Apply(ReplyText());
  // The flags are set after Apply, so they hold these values when the loop starts.
  bench.layout->isAccountSynced = true;
  bench.layout->isShopSyncing = true;  // a request in flight: the tick only checks
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    bench.layout->RepeatingSyncShop();
    bench.offers->CheckCompleteTheSetOfferExpired();
  }
}
BENCHMARK(BM_ShopOneSecondTick);

// One store receipt validated per request, each a new transaction, on the in-process server.
void BM_PurchaseValidatePerRequest(benchmark::State& state) {
  platform::Log::SetMinimumLevel(platform::LogLevel::Error);
  const std::string key = "bench-store-key";
  // The receipts below are made with this same key, and it is placed in the environment before the
  // server is constructed.
  setenv("SKYREND_IDENTITY_KEY", key.c_str(), 1);
  std::random_device random;
  // The random suffix gives each run its own folder, so players and transactions of an earlier run
  // are not found in the database.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("skyrend-bench-shop-" + std::to_string(random()));
  std::filesystem::create_directories(folder);
  ServerOptions options;
  // Port 0 lets the system choose a free port; the client asks the server for the actual one after
  // Start.
  options.port = 0;
  options.dbPath = (folder / "players.db").string();
  options.documentsDir = folder.string();
  {
    // The block destroys the client and the server before the folder holding their database is
    // removed.
    GameServer server(options);
    if (!server.Start()) {
      state.SkipWithError("server did not start");
      return;
    }
    ProtocolTestClient client("127.0.0.1", server.Port());
    client.adId = "benchshop";
    // Registration comes first because each purchase needs the player id and token it returns. A
    // missing field becomes empty text, which would show up later as refused purchases.
    ProtocolReply registered = client.Post("/player/register", {{"ad_id", client.adId}});
    client.token = registered.body.value("auth_token", "");
    const std::string playerId = registered.body.value("player_id", "");
    const std::string product = ShopFormulas::ProductIdentifier(IAPItem::diamonds1);
    int64_t n = 0, refused = 0;
    for (auto _ : state) {
      // The receipt is nested: the outer JSON holds its payload as text, which has to be parsed a
      // second time to reach the signed data and signature. Making and parsing it happens inside
      // the timed loop, so the figure includes that along with the round trip. The counter makes
      // each transaction id new, from TS.bench.0 upwards.
      const Json outer = Json::parse(
          platform::TestStoreBilling::MakeReceipt(product, "TS.bench." + std::to_string(n++), key));
      const Json payload = Json::parse(outer["Payload"].get<std::string>());
      ProtocolReply reply = client.Post(
          "/purchase/validate", {{"ad_id", client.adId}, {"player_id", playerId}, {"store", "android"},
                                 {"product", product}, {"item_id", ""},
                                 {"receipt", payload["json"]}, {"signature", payload["signature"]}});
      // A reply counts as refused when its status is not 200 or it lacks a true purchase_valid.
      // The timing describes successful validation only if this counter stays at 0.
      if (reply.status != 200 || !reply.body.value("purchase_valid", false)) ++refused;
    }
    state.counters["refused"] = static_cast<double>(refused);
  }
  std::filesystem::remove_all(folder);
  unsetenv("SKYREND_IDENTITY_KEY");
}
BENCHMARK(BM_PurchaseValidatePerRequest)->Unit(benchmark::kMillisecond);

}  // namespace
