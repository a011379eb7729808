// The shop's and store purchases' server side on documents of its own: a pack validated once
// whatever is sent again, forged and foreign receipts refused, bundles with their limits and
// reward picks, daily deals and chests priced and paid from the server's counters, the community
// pages' one-time diamonds and the sync keys, on both backends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "formulas/ShopFormulas.h"
#include "foundation/DateTime.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/events/SeasonServer.h"
#include "localserver/core/ServerContext.h"
#include "localserver/core/ServerTestFixture.h"
#include "platform/services/TestStoreBilling.h"

namespace {

using Json = platform::Json;

// StoreReceipt signs with this key unless told otherwise, and receipts signed with it are accepted
// in these tests. A receipt made with another key must be refused, as the first case of the forged
// receipts shows.
constexpr const char* kKey = "test-identity-key";

struct Receipt {
  std::string data;
  std::string signature;
};

// The purchase data and signature the test store would put in its receipt.
Receipt StoreReceipt(const std::string& product, const std::string& transaction,
                     const std::string& key = kKey) {
  // The receipt is JSON inside JSON: Payload is a string that has to be parsed again to reach the
  // purchase data and its signature. The data is taken out as the exact text it holds and not
  // parsed further, since the signature belongs to that text and a rewritten copy might differ
  // from it.
  const Json outer = Json::parse(platform::TestStoreBilling::MakeReceipt(product, transaction, key));
  const Json payload = Json::parse(outer["Payload"].get<std::string>());
  return {payload["json"].get<std::string>(), payload["signature"].get<std::string>()};
}

// Tests name a product by its enum value and get the store's identifier from the same formulas the
// program uses, so no identifier of a product on sale is spelled out in a test.
std::string Product(IAPItem item) {
  return ShopFormulas::ProductIdentifier(item);
}

// Gives each test a small shop of its own, a stopped clock and one registered player. Requests go
// out through Post and Validate, while Counter and Give work on the player store directly, so a
// test can compare what a reply claims with what was really kept.
class ShopServerTest : public BackendTestFixture {
 protected:
  // The base fixture is set up first, then the documents are written, the clock is frozen and last
  // the player registers, so the player meets the shop and the time the tests reckon with. Several
  // later figures come from these documents: 25 VIP points per dollar, 20 relics to a pack and 30
  // diamonds for a community page.
  void SetUp() override {
    ServerTestFixture::SetUp();
    WriteDocument("ServerVarsInfo.csv",
                  "ServerVarsKey,Google,Amazon\nusdToVIPPoints,25,25\nminShopRelicCount,20,20\n"
                  "twitterFollowDiamonds,30,30\n");
    // Each row serves one kind of test. A MaximumPurchaseCount of 0 sets no limit: SlotBundle has
    // it and is bought five times by one player below. The rewards to choose from within a slot
    // are parted by commas, hence the quoted cells, while the rewards of a RewardString are parted
    // by semicolons. The set named Gone is in none of the equipment documents, on purpose for the
    // refusal case.
    WriteDocument("ShopBundleInfo.csv",
                  "BundleID,ProductCode,Diamonds,CraftingShards,SkillPoints,PerkSets,"
                  "MaximumPurchaseCount,SelectionSlotContents1,SelectionSlotContents2,"
                  "RewardString,DailyDeliveryID,DurationDays,HideIfHolidayEventIsNotActive\n"
                  "StarterBundle,starterlow,100,20,0,0,1,,,,,,\n"
                  "SlotBundle,special2,50,0,2,1,0,\"Diamonds:10,SkillPoint:1\",\"PerkDoom:3\",,,,\n"
                  "Vault,diamondvault,900,0,0,0,0,,,,,,\n"
                  "Weekly,dailydelivery2,0,0,0,0,0,,,Diamonds:40;SkillPoint:1,Weekly,3,\n"
                  "Holiday,eventbundle0,70,5,0,0,2,,,,,,TRUE\n"
                  "Souls,special5,30,0,0,0,3,,,GorakSouls:60,,,\n"
                  "SetBundle,special7,20,0,0,0,0,\"EquipmentSet:Alpha,EquipmentSet:Beta,"
                  "EquipmentSet:Gone\",,,,,\n");
    // Of the two crates of type 3, the one with the highest UnlockByStage reached is sold: none at
    // stage 10, crate3 at 60 and crate3b in its place at 600. The mystery chest's cost of 5 is in
    // chest tokens, the other crates' cost in diamonds.
    WriteDocument("ShopDisplayInfo.csv",
                  "chestID,chestType,cost,shards,skillPoints,UnlockByStage\n"
                  "crate1,1,100,10,0,0\ncrate2,2,300,30,1,0\ncrate3,3,800,80,3,50\n"
                  "crate3b,3,900,120,5,500\nmystery_chest,0,5,0,0,0\n");
    FreezeClock();
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }
  // Moves the frozen clock a minute past the collection end of the holiday event the server
  // shows now, if any; the server's time after it, in Unix seconds.
  long long PastTheShownHolidayEvent() {
    // The starting time is frozenAt_, which AdvanceClock leaves as it was, so this has to be
    // called before a test moves the clock itself. With a collection end 100 seconds ahead the
    // clock moves by 160 and the result is that end plus 60. With no event, no collection date or
    // an end already past, the clock stays and the frozen time comes back.
    const long long now = frozenAt_.load();
    const Json shown = Post("/holiday_event/get").body;
    if (!shown.contains("event") || !shown["event"].contains("end_collection_date")) return now;
    const DateTime collectEnd = shown["event"]["end_collection_date"].get<DateTime>();
    const long long at = static_cast<long long>((collectEnd - DateTime::UnixEpoch).TotalSeconds());
    if (at < now) return now;
    AdvanceClock(std::chrono::seconds(at - now + 60));
    return at + 60;
  }
  // Speaks for whichever player client_ and playerId_ hold at the moment. Fields of extra are
  // copied over the two identity fields, so a field of the same name in extra wins.
  ProtocolReply Post(const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", client_->adId}, {"player_id", playerId_}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return client_->Post(path, body);
  }
  // The optional fields, such as item_id and the reward picks, come in through extra. The store,
  // product and receipt fields are written after them and so cannot be overridden by a caller; a
  // test that needs odd values there builds its own body, as the forged receipts do. The purchase
  // data goes out under two names, receipt and data.
  ProtocolReply Validate(const std::string& product, const Receipt& r, Json extra = Json::object()) {
    extra["store"] = "android";
    extra["product"] = product;
    extra["receipt"] = r.data;
    extra["data"] = r.data;
    extra["signature"] = r.signature;
    return Post("/purchase/validate", extra);
  }
  // Reads the store and not a reply, so an answer that reports a grant without keeping it, or one
  // that is sent twice and kept twice, is noticed.
  double Counter(const std::string& key) { return server_->Players().Currencies(playerId_)[key]; }
  // The amount is a change added to the counter, not its new value: two gifts of 500 pay for an
  // offer of 600 further down. Diamonds are given by raising what was received; purchases raise
  // diamond_spent_server and leave this counter alone.
  void Give(const std::string& counter, double amount) {
    server_->Players().ChangeCurrencies(playerId_, [&](const auto&) {
      return std::map<std::string, double>{{counter, amount}};
    });
  }

  // Held by pointer so that a test can put a new player in its place. It must change together with
  // playerId_, since Post sends the identity of both and Counter reads the store under playerId_.
  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(ShopServerTest);

TEST_P(ShopServerTest, APackIsGrantedOnceWhateverIsSentAgain) {
  const std::string product = Product(IAPItem::diamonds1);
  EXPECT_EQ(Post("/purchase/prevalidate", {{"product", product}}).body["valid"], true);
  const Receipt receipt = StoreReceipt(product, "TS.one");
  const ProtocolReply first = Validate(product, receipt);
  ASSERT_EQ(first.status, 200) << first.body.dump();
  EXPECT_EQ(first.body["purchase_valid"], true);
  EXPECT_EQ(first.body["transaction_id"], "TS.one");
  EXPECT_EQ(first.body["diamonds_added"], 360);  // the first purchase's bonus
  // The pack costs 1.99 dollars, half of the 3.98 that the sync below reports after two purchases.
  // At 25 points a dollar that is 49.75, counted as 50.
  EXPECT_EQ(first.body["vip_points"], 50);
  EXPECT_TRUE(first.body["list"].contains("section_iap"));
  EXPECT_EQ(Counter("diamond_received_server"), 360);
  // The same receipt again (a retry, a restart before the answer): the first answer, no more.
  for (int retry = 0; retry < 2; ++retry) {
    // Both retries carry the same transaction, TS.one. The answer still says 360 diamonds were
    // added, because it repeats the first answer; the replayed flag tells it apart, and the
    // counter read after the loop shows that nothing was paid again.
    const ProtocolReply again = Validate(product, receipt);
    EXPECT_EQ(again.body["purchase_valid"], true);
    EXPECT_EQ(again.body["replayed"], true);
    EXPECT_EQ(again.body["diamonds_added"], 360);
  }
  EXPECT_EQ(Counter("diamond_received_server"), 360);
  EXPECT_EQ(server_->Players().Shop(playerId_).vipPoints, 50);
  EXPECT_EQ(server_->Players().Shop(playerId_).purchaseCount, 1);
  // A second transaction pays the base amount.
  EXPECT_EQ(Validate(product, StoreReceipt(product, "TS.two")).body["diamonds_added"], 180);
  // The first purchase paid 360, twice the base, and the second 180, which makes 540. Only the
  // transaction differs between the two receipts, so it is the transaction that decides whether a
  // purchase is new.
  EXPECT_EQ(Counter("diamond_received_server"), 540);
  const ProtocolReply sync = Post("/player/sync");
  EXPECT_EQ(sync.body["vip_points"], 100);
  // Two purchases at 1.99. The comparison has a tolerance because such prices have no exact binary
  // form and their sum may be off in the last digits.
  EXPECT_NEAR(sync.body["total_usd_spent"].get<double>(), 3.98, 1e-4);
  EXPECT_TRUE(sync.body.contains("bundleIdToSelectionsMap"));
  EXPECT_EQ(sync.body["shop_bundle_reset"], false);
}

TEST_P(ShopServerTest, ForgedAndForeignReceiptsAreRefusedWithoutAGrant) {
  const std::string pack = Product(IAPItem::diamonds2);
  const Receipt good = StoreReceipt(pack, "TS.good");
  // This purchase has to succeed before the cases run: the last of them sends the same receipt
  // from a second account, which is only a foreign transaction once the first account owns it.
  ASSERT_EQ(Validate(pack, good).body["purchase_valid"], true);
  const double before = Counter("diamond_received_server");
  ProtocolTestClient other = Client();
  const std::string otherId = Register(other);
  struct Case {
    const char* name;
    std::string product;
    Receipt receipt;
    bool otherAccount;
  };
  // Properly signed, for a transaction that is not granted at any point. Had the cases used the
  // receipt bought above, a refusal could come from the transaction being taken already and would
  // prove nothing about the signature or the product.
  const Receipt another = StoreReceipt(pack, "TS.x");
  const std::vector<Case> cases = {
      {"signed with another key", pack, StoreReceipt(pack, "TS.k", "some-other-key"), false},
      {"signature of other data", pack, {another.data, good.signature}, false},
      {"no signature", pack, {another.data, ""}, false},
      {"product differs from the data", Product(IAPItem::diamonds6), another, false},
      {"no such product", "com.zorvikcorp.skyrend.diamonds99", another, false},
      {"another account's transaction", pack, good, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The body is put together here and not by Validate, since one case posts it through the other
    // client with that account's identity. In the other cases Post adds the fixture's player.
    Json body = {{"store", "android"}, {"product", c.product}, {"receipt", c.receipt.data},
                 {"signature", c.receipt.signature}};
    ProtocolReply reply;
    if (c.otherAccount) {
      body["ad_id"] = other.adId;
      body["player_id"] = otherId;
      reply = other.Post("/purchase/validate", body);
    } else {
      reply = Post("/purchase/validate", body);
    }
    // A refused receipt is still an ordinary answer with status 200; the verdict is in
    // purchase_valid. A test that looked at the status alone would take a refusal for a sale.
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    EXPECT_EQ(reply.body["purchase_valid"], false) << reply.body.dump();
  }
  EXPECT_EQ(Counter("diamond_received_server"), before);
  // Neither account may gain: the first keeps the count it had after its one valid purchase, and
  // the second, which sent that purchase's receipt as its own, stays at zero.
  EXPECT_EQ(server_->Players().Currencies(otherId)["diamond_received_server"], 0);
}

TEST_P(ShopServerTest, BundlesSellUnderTheirLimitWithValidPicks) {
  const std::string starter = Product(IAPItem::starterlow);
  const std::string slots = Product(IAPItem::special2);
  struct Case {
    const char* name;
    std::string product;
    std::string bundle;
    Json picks;
    bool valid;
  };
  // These cases only ask whether a sale would be allowed and buy nothing, so they do not influence
  // one another. Picks are indexes from 0, one for each slot. SlotBundle offers two rewards in its
  // first slot and one in its second, so 1 and 0 are valid while 2 in the first slot is past the
  // end.
  const std::vector<Case> cases = {
      {"starter", starter, "StarterBundle", nullptr, true},
      {"starter for the wrong product", slots, "StarterBundle", nullptr, false},
      {"unknown bundle", starter, "NoSuchBundle", nullptr, false},
      {"picks for both slots", slots, "SlotBundle", Json::array({1, 0}), true},
      {"no picks for a bundle with slots", slots, "SlotBundle", nullptr, false},
      {"one pick for two slots", slots, "SlotBundle", Json::array({1}), false},
      {"a pick out of range", slots, "SlotBundle", Json::array({2, 0}), false},
      {"a negative pick", slots, "SlotBundle", Json::array({-1, 0}), false},
      {"a diamond pack", Product(IAPItem::diamonds3), "", nullptr, true},
      {"a bundle item without its bundle", starter, "", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json body = {{"product", c.product}};
    // An empty bundle name and null picks leave their fields out altogether, which is how a
    // request without a bundle or without picks looks to the server.
    if (!c.bundle.empty()) body["item_id"] = c.bundle;
    if (!c.picks.is_null()) body["selection_bundle_indexes"] = c.picks;
    EXPECT_EQ(Post("/purchase/prevalidate", body).body["valid"], c.valid);
  }
  const ProtocolReply bought = Validate(slots, StoreReceipt(slots, "TS.slots"),
                                        {{"item_id", "SlotBundle"},
                                         {"selection_bundle_indexes", Json::array({1, 0})}});
  ASSERT_EQ(bought.body["purchase_valid"], true) << bought.body.dump();
  // Just the bundle's own 50: pick 1 in the first slot takes the skill point, so the 10 diamonds
  // that slot also offers are not paid.
  EXPECT_EQ(Counter("diamond_received_server"), 50);
  EXPECT_EQ(Counter("skill_points_received"), 3);  // two of the bundle, one picked
  EXPECT_EQ(Counter("doom_received"), 4);           // a perk set and the picked three
  EXPECT_EQ(bought.body["rewards"].size(), 9u) << bought.body["rewards"].dump();
  // The starter sells once: after it, prevalidation refuses and the list leaves it out.
  ASSERT_EQ(Validate(starter, StoreReceipt(starter, "TS.st"), {{"item_id", "StarterBundle"}})
                .body["purchase_valid"],
            true);
  EXPECT_EQ(Post("/purchase/prevalidate", {{"product", starter}, {"item_id", "StarterBundle"}})
                .body["valid"],
            false);
  const Json list = Post("/shop/list").body;
  for (const Json& p : list["section_special_bundle"]["products"]) {
    EXPECT_NE(p["item_id"], "StarterBundle");
  }
  EXPECT_EQ(Post("/shop/server_bundles").body["section_server_bundle"]["vault_count"], 0)
      << "a player who never prestiged has an empty vault";
}

// The diamond vault is the player's own: each prestige at 98 % of the best stage before it adds
// 25 diamonds (up to 1000), a purchase pays exactly what the vault holds and closes it for its
// cooldown, in which prestiges add nothing; the shop list tells the count and the cooldown.
TEST_P(ShopServerTest, TheDiamondVaultGrowsByQualifyingPrestigesAndPaysWhatItHolds) {
  long long prestiges = 0;
  // The sync carries the stage in a header before the prestige names it, so the server has been
  // told of the stage first. prestige_count is the number of prestiges before this one and grows
  // only after an accepted one. The ASSERT lines leave this lambda and not the test; the cases'
  // own checks go on after a failure.
  auto prestige = [&](long long stage) {
    AdvanceClock(std::chrono::hours(1));
    client_->headerOverrides["X-Skr-Current-Stage"] = std::to_string(stage);
    ASSERT_EQ(Post("/player/sync").status, 200);
    const ProtocolReply r =
        Post("/prestige/prestige", {{"stage", stage}, {"prestige_count", prestiges}});
    ASSERT_EQ(r.status, 200) << r.body.dump();
    ++prestiges;
  };
  // Finds the vault's tile in the server bundles. It returns a value, so it reports a missing tile
  // with ADD_FAILURE, as ASSERT can only be used where nothing is returned. The empty object it
  // then gives is caught by the check on the second reading in the loop.
  auto shown = [&] {
    const Json list = Post("/shop/server_bundles").body;
    for (const Json& p : list.value("section_server_bundle", Json::object()).value("products", Json::array())) {
      if (p.value("item_id", "") == "Vault") return p;
    }
    ADD_FAILURE() << list.dump();
    return Json::object();
  };
  // The vault needs no item_id: its product alone is enough to sell it. The body is checked to be
  // an object first because value() throws on anything else, which would hide the server's actual
  // answer.
  auto buy = [&](const std::string& transaction) {
    const std::string product = Product(IAPItem::diamondvault);
    const ProtocolReply r = Validate(product, StoreReceipt(product, transaction));
    ASSERT_TRUE(r.body.is_object()) << r.status << " " << r.body.dump();
    EXPECT_EQ(r.body.value("purchase_valid", false), true) << r.body.dump();
  };
  struct Case {
    const char* why;
    std::function<void()> step;
    long long vault;
    bool cooldown;
  };
  // The steps run in order on one player, each building on the last. The first prestige, at 100,
  // sets the best stage; 97 is below the 98 needed and adds nothing; 98 brings the vault to 50;
  // the purchase empties it. The prestige at 120 during the cooldown adds nothing, and the one
  // after it starts again at 25.
  const Case cases[] = {
      {"a first prestige", [&] { prestige(100); }, 25, false},
      {"below 98 % of the best (98 needed)", [&] { prestige(97); }, 25, false},
      {"at 98 % of the best", [&] { prestige(98); }, 50, false},
      {"bought: paid what it held, then closed", [&] { buy("V.1"); }, 0, true},
      {"a prestige in the cooldown adds nothing", [&] { prestige(120); }, 0, true},
      {"after the cooldown it grows again",
       [&] {
         // Three days pass, and prestige moves the clock one more hour before it reports, so the
         // prestige falls after the cooldown's end and not on it.
         AdvanceClock(std::chrono::seconds(259200));
         prestige(120);
       },
       25, true},
  };
  double diamonds = Counter("diamond_received_server");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Json before = shown();
    c.step();
    const Json after = shown();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after["diamond_number"], c.vault);
    EXPECT_EQ(after.contains("cool_down_expire_time"), c.cooldown);
    const double now = Counter("diamond_received_server");
    // The payout check is chosen by the words of the case, so a case whose text no longer starts
    // with "bought" would lose it without any failure. For the purchase the difference must equal
    // the 50 diamonds shown just before.
    if (std::string(c.why).rfind("bought", 0) == 0) {
      EXPECT_EQ(now - diamonds, before["diamond_number"].get<double>()) << "what the vault showed";
    }
    diamonds = now;
  }
  EXPECT_EQ(Post("/player/sync").body["active_ab_tests"], Json::array({"diamondVaultActive"}));
}

// A paid purchase whose picks are missing, out of range or negative (a device that lost them,
// or tampered with them) is still granted, each such slot taking its first reward; valid picks
// are kept. Prevalidation refuses such picks before the store is paid (above).
TEST_P(ShopServerTest, AValidatedPurchaseTakesTheFirstRewardForAnUnusablePick) {
  const std::string slots = Product(IAPItem::special2);
  // Slot 1: Diamonds:10 or SkillPoint:1; slot 2: PerkDoom:3. The bundle: 50 diamonds, 2 skill
  // points and a perk set (one doom).
  struct Case {
    const char* name;
    Json picks;
    double diamonds, skillPoints, doom;
  };
  // Each row holds what one purchase adds. With valid picks it is 50 diamonds, 2 + 1 skill points
  // and 1 + 3 doom. When the first slot's pick is unusable its first reward pays instead, so
  // diamonds become 50 + 10 and skill points stay at 2. The second slot has a single reward, so a
  // bad pick there gives the same 4 doom. One bad pick does not spoil the other.
  const std::vector<Case> cases = {
      {"valid picks", Json::array({1, 0}), 50, 3, 4},
      {"no picks", nullptr, 60, 2, 4},
      {"a pick out of range", Json::array({2, 0}), 60, 2, 4},
      {"a negative pick", Json::array({1, -1}), 50, 3, 4},
      {"too few picks", Json::array({1}), 50, 3, 4},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double diamonds = Counter("diamond_received_server"), skillPoints = Counter("skill_points_received"),
                 doom = Counter("doom_received");
    Json extra = {{"item_id", "SlotBundle"}};
    if (!c.picks.is_null()) extra["selection_bundle_indexes"] = c.picks;
    // The number makes each transaction new. With the same one in every case the server would
    // answer from the first purchase and add nothing, and the differences measured below would be
    // zero.
    const ProtocolReply bought = Validate(slots, StoreReceipt(slots, "TS.picks" + std::to_string(n++)), extra);
    ASSERT_EQ(bought.body["purchase_valid"], true) << bought.body.dump();
    EXPECT_EQ(Counter("diamond_received_server") - diamonds, c.diamonds);
    EXPECT_EQ(Counter("skill_points_received") - skillPoints, c.skillPoints);
    EXPECT_EQ(Counter("doom_received") - doom, c.doom);
  }
}

// A picked equipment set is its pieces, each a backpack item at the level a craft gives, with
// its look, in the purchase's own transaction: sent again the receipt adds none. A set the
// equipment documents lack is refused at prevalidation; a store purchase made all the same is
// told in the log and the rest of the bundle still pays.
TEST_P(ShopServerTest, APickedEquipmentSetGrantsItsPiecesOnce) {
  WriteDocument("C_EquipmentInfo.csv",
                "EquipmentCategory,EquipmentID,BonusType,UniqueEnhancement,AttributeBaseAmount,"
                "AttributeBaseInc,AttributeExp1,AttributeExp2,AttributeExpBase,Rarity,LimitedTime,"
                "EquipmentSet\n"
                "Weapon,Weapon_Alpha,TapDamage,None,1,0.006,1,1,1,3,FALSE,Alpha\n"
                "Hat,Hat_Alpha,AllDamage,None,1,0.006,1,1,1,3,FALSE,Alpha\n"
                "Suit,Suit_Alpha,GoldAll,None,1,0.006,1,1,1,3,FALSE,Alpha\n"
                "Weapon,Weapon_Beta,TapDamage,None,1,0.004,1,1,1,2,FALSE,Beta\n"
                "Hat,Hat_Beta,AllDamage,None,1,0.004,1,1,1,2,FALSE,Beta\n"
                "Hat,Hat_Plain,AllDamage,None,1,0.002,1,1,1,1,FALSE,None\n");
  WriteDocument("EquipmentSetInfo.csv",
                "EquipmentSet,Enabled,SetType,CraftCost1,CraftCost2,CraftCost3,CraftCost4,"
                "CraftCost5,StageReq\nAlpha,TRUE,Legendary,1,1,1,1,1,0\nBeta,TRUE,Rare,1,1,1,1,1,0\n");
  const std::string product = Product(IAPItem::special7);
  struct Case {
    const char* name;
    int pick;
    std::vector<std::string> pieces;
  };
  // The pick is the position of the set in SetBundle's slot: 0 is Alpha, 1 Beta and 2 Gone. The
  // expected pieces stand in sorted order, because the granted ones are sorted before they are
  // compared. Buying Alpha a second time in a new transaction grants its three pieces again.
  const std::vector<Case> cases = {
      {"a legendary set", 0, {"Hat_Alpha", "Suit_Alpha", "Weapon_Alpha"}},
      {"a rare set", 1, {"Hat_Beta", "Weapon_Beta"}},
      {"a set the documents lack", 2, {}},
      {"the first set again", 0, {"Hat_Alpha", "Suit_Alpha", "Weapon_Alpha"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Before the store is paid: a set the server could not grant is not on sale.
    EXPECT_EQ(Post("/purchase/prevalidate", {{"product", product},
                                             {"item_id", "SetBundle"},
                                             {"selection_bundle_indexes", Json::array({c.pick})}})
                  .body["valid"],
              !c.pieces.empty());
    // Both totals are taken before the two attempts and not between them. The second attempt must
    // therefore end at the same totals as the first, which shows that the repeated receipt added
    // neither pieces nor diamonds though its answer lists the rewards again.
    const size_t before = server_->Players().Equipment(playerId_).items.size();
    const double diamonds = Counter("diamond_received_server");
    const Receipt receipt = StoreReceipt(product, "TS.set" + std::to_string(n++));
    const Json extra = {{"item_id", "SetBundle"}, {"selection_bundle_indexes", Json::array({c.pick})}};
    for (int attempt = 0; attempt < 2; ++attempt) {
      SCOPED_TRACE(attempt == 0 ? "validated" : "sent again");
      const ProtocolReply bought = Validate(product, receipt, extra);
      ASSERT_EQ(bought.body["purchase_valid"], true) << bought.body.dump();
      std::vector<std::string> granted;
      std::set<long long> slots;
      for (const Json& item : bought.body["rewards"]) {
        if (item["item_type"] != "equipment") continue;
        granted.push_back(item["data"]["equipment_id"].get<std::string>());
        slots.insert(item["data"]["slot"].get<long long>());
        EXPECT_GT(item["data"]["level"].get<double>(), 0) << item.dump();
      }
      std::sort(granted.begin(), granted.end());
      EXPECT_EQ(granted, c.pieces) << bought.body["rewards"].dump();
      // A std::set keeps equal slot numbers once, so its size matches the number of pieces only if
      // no two of them share a slot.
      EXPECT_EQ(slots.size(), c.pieces.size()) << "each piece in a slot of its own";
      // Holds for the missing set too: its purchase grants no piece but still pays the bundle's 20
      // diamonds.
      EXPECT_EQ(Counter("diamond_received_server") - diamonds, 20);
      const PlayerStore::EquipmentState state = server_->Players().Equipment(playerId_);
      EXPECT_EQ(state.items.size(), before + c.pieces.size());
      for (const std::string& piece : c.pieces) {
        EXPECT_NE(std::find(state.looks.begin(), state.looks.end(), piece), state.looks.end()) << piece;
      }
    }
  }
  // Every piece's look owned: the sets count as complete.
  const PlayerStore::EquipmentState state = server_->Players().Equipment(playerId_);
  EXPECT_TRUE(state.setDates.count("Alpha"));
  EXPECT_TRUE(state.setDates.count("Beta"));
  // Alpha was bought twice, so its pieces are in the backpack twice, but a look is recorded once
  // however often its piece is granted.
  EXPECT_EQ(std::count(state.looks.begin(), state.looks.end(), "Hat_Alpha"), 1);
}

// A bundle's Gorak souls join what the tome counts as collected, once per transaction, apart
// from the souls a day's runs may bring; the tome's sync shows them.
TEST_P(ShopServerTest, ABundlesGorakSoulsJoinTheTomesCountOnce) {
  const std::string product = Product(IAPItem::special5);
  const Receipt receipt = StoreReceipt(product, "TS.souls");
  // Beside the souls a new player starts with.
  const double start = Counter("gorak_souls_collected");
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt == 0 ? "validated" : "sent again");
    const ProtocolReply bought = Validate(product, receipt, {{"item_id", "Souls"}});
    ASSERT_EQ(bought.body["purchase_valid"], true) << bought.body.dump();
    // The starting count was read before the loop, so the sum is the same in both rounds: 60 souls
    // for the first sending and none for the second.
    EXPECT_EQ(Counter("gorak_souls_collected"), start + 60);
    EXPECT_EQ(Counter("diamond_received_server"), 30);
    bool souls = false;
    for (const Json& item : bought.body["rewards"]) {
      if (item["item_type"] == "gorak_souls") souls = item["data"]["count"] == 60;
    }
    EXPECT_TRUE(souls) << bought.body["rewards"].dump();
  }
  const Json synced = Post("/player/sync").body;
  EXPECT_EQ(synced.value("gorak_souls_collected", 0.0), start + 60) << synced.dump();
  // The fallback of -1 makes a missing field fail, since the expected value is 0. The bundle's 60
  // souls must not use up what a day's runs may still bring.
  EXPECT_EQ(synced.value("daily_gorak_souls_collected", -1.0), 0) << "not a run's souls";
}

TEST_P(ShopServerTest, DealsAndChestsArePricedAndPaidByTheServer) {
  // Stage 10 lies below both type 3 crates, which begin at 50 and 500, so the chests listed are
  // the first two crates and the mystery chest.
  const Json list = Post("/shop/list", {{"stage", 10}}).body;
  const Json& deal = list["section_daily_deals"]["products"][0];
  ASSERT_TRUE(deal.contains("uuid")) << list.dump();
  const std::string dealId = deal["uuid"].get<std::string>();
  std::vector<std::string> chests;
  for (const Json& c : list["section_chests"]["products"]) chests.push_back(c["item_id"]);
  // The gold crates wait for their stage bands.
  EXPECT_EQ(chests, (std::vector<std::string>{"crate1", "crate2", "mystery_chest"}));

  // A device's own figures buy nothing: the price and the balance are the server's.
  const ProtocolReply poor = Post("/shop/purchase", {{"shop_id", "crate2"}, {"cost_amount", 0}});
  EXPECT_EQ(poor.body["did_purchase"], false);
  EXPECT_EQ(poor.body["error_type"], "NOT_ENOUGH_DIAMONDS");
  Give("diamond_received_server", 1000);
  const ProtocolReply crate = Post("/shop/purchase", {{"shop_id", "crate2"}});
  ASSERT_EQ(crate.body["did_purchase"], true) << crate.body.dump();
  EXPECT_EQ(crate.body["mystery_chest_type"], "crate2");
  EXPECT_EQ(Counter("diamond_spent_server"), 300);
  EXPECT_EQ(Counter("equipment_shards_received"), 30);
  EXPECT_EQ(Counter("skill_points_received"), 1);
  EXPECT_TRUE(crate.body["list"].contains("section_chests"));

  // The player can now afford little, but the error is about the id and not about diamonds: a
  // crate outside the player's stage band is not on sale at all, so its price is not what decides.
  EXPECT_EQ(Post("/shop/purchase", {{"shop_id", "crate3"}}).body["error_type"],
            "INVALID_PURCHASE_ID");
  // About 700 of the given diamonds are still there and do not help, because this chest is paid in
  // tokens. It opens as one of the crates on sale, so the type in the answer below is crate1 or
  // crate2.
  EXPECT_EQ(Post("/shop/purchase", {{"shop_id", "mystery_chest"}}).body["error_type"],
            "NOT_ENOUGH_CHEST_TOKENS");
  Give("chest_tokens", 5);
  const ProtocolReply mystery = Post("/shop/purchase", {{"shop_id", "mystery_chest"}});
  ASSERT_EQ(mystery.body["did_purchase"], true) << mystery.body.dump();
  const std::string crateType = mystery.body["mystery_chest_type"];
  EXPECT_TRUE(crateType == "crate1" || crateType == "crate2") << crateType;
  // Tokens are taken from the counter itself, 5 - 5 = 0, unlike diamonds, whose spending has a
  // counter of its own.
  EXPECT_EQ(Counter("chest_tokens"), 0);

  const ProtocolReply dealBuy = Post("/shop/purchase", {{"shop_id", dealId}});
  Give("chest_tokens", 5);
  const ProtocolReply again = Post("/shop/purchase", {{"shop_id", dealId}});
  // The test does not fix what the day's first deal is or costs, so the first try may fail for
  // want of means. Only after a successful purchase must the second be refused as an invalid id.
  // For the same reason the last check accepts any diamonds spent beyond the crate's 300.
  if (dealBuy.body["did_purchase"] == true) {
    EXPECT_EQ(again.body["error_type"], "INVALID_PURCHASE_ID");  // one of each deal a day
  }
  EXPECT_GE(Counter("diamond_spent_server"), 300);
}

// The crates on sale follow the best stage the server believes, whatever the run's stage: a
// prestige leaves them as they were, so the tiles the device holds stay buyable.
TEST_P(ShopServerTest, TheCratesFollowTheBestStageAcrossAPrestige) {
  long long prestiges = 0;
  long long runStage = 1;
  // Plays a run up to a stage: eight hours pass, then a sync carries the stage in its header.
  // runStage remembers it so that the loop sends the same stage with its shop requests.
  auto report = [&](long long stage) {
    AdvanceClock(std::chrono::hours(8));
    client_->headerOverrides["X-Skr-Current-Stage"] = std::to_string(stage);
    ASSERT_EQ(Post("/player/sync").status, 200);
    runStage = stage;
  };
  // Reaches the stage, prestiges there and then reports stage 1, as the new run would. After it
  // the run's stage and the best stage differ, which is what the last two cases depend on.
  auto prestige = [&](long long stage) {
    report(stage);
    const ProtocolReply r =
        Post("/prestige/prestige", {{"stage", stage}, {"prestige_count", prestiges}});
    ASSERT_EQ(r.status, 200) << r.body.dump();
    ++prestiges;
    report(1);
  };
  auto chestsOf = [](const Json& list) {
    std::vector<std::string> ids;
    for (const Json& c : list["section_chests"]["products"]) ids.push_back(c["item_id"]);
    return ids;
  };
  using Ids = std::vector<std::string>;
  struct Case {
    const char* why;
    std::function<void()> step;
    Ids sold;
  };
  // The cases share one player and have to run in this order. Stage 60 is past 50 and brings
  // crate3; 600 is past 500 and puts crate3b in its place. After the prestige the run is at 1,
  // then at 300, a stage that by itself would bring crate3, but the best stays 600 and crate3b
  // stays on sale.
  const Case cases[] = {
      {"a new player", [] {}, {"crate1", "crate2", "mystery_chest"}},
      {"the run reaches a gold band", [&] { report(60); },
       {"crate1", "crate2", "crate3", "mystery_chest"}},
      {"and the next", [&] { report(600); }, {"crate1", "crate2", "crate3b", "mystery_chest"}},
      {"a prestige keeps the best stage's crates", [&] { prestige(600); },
       {"crate1", "crate2", "crate3b", "mystery_chest"}},
      {"a new run below the best", [&] { report(300); },
       {"crate1", "crate2", "crate3b", "mystery_chest"}},
  };
  // Enough for every tile in all five cases: the crates come to 5,500 diamonds together and the
  // mystery chests to 25 tokens. A failed purchase is then about what is on sale and not about the
  // balance.
  Give("diamond_received_server", 100000);
  Give("chest_tokens", 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    c.step();
    const Json stage = {{"stage", runStage}, {"current_stage", runStage}};
    EXPECT_EQ(chestsOf(Post("/shop/list", stage).body), c.sold);
    for (const std::string& id : c.sold) {
      Json buy = stage;
      buy["shop_id"] = id;
      const ProtocolReply r = Post("/shop/purchase", buy);
      EXPECT_EQ(r.body["did_purchase"], true) << id << " " << r.body.dump();
    }
    // A crate of another band is refused with the list of what is sold.
    Json stale = stage;
    // Picks a type 3 crate that this case does not sell: crate3b, unless it is the one on sale,
    // then crate3. The refusal must bring the current list, so a device with an outdated tile can
    // replace it without asking again.
    stale["shop_id"] = std::find(c.sold.begin(), c.sold.end(), "crate3b") == c.sold.end()
                           ? "crate3b"
                           : "crate3";
    const ProtocolReply refused = Post("/shop/purchase", stale);
    EXPECT_EQ(refused.body["error_type"], "INVALID_PURCHASE_ID");
    EXPECT_EQ(chestsOf(refused.body["list"]), c.sold);
  }
}

TEST_P(ShopServerTest, ACommunityPagePaysOncePerAccount) {
  const ProtocolReply first = Post("/shop/social_reward", {{"social_id", "twitter"}});
  ASSERT_EQ(first.status, 200) << first.body.dump();
  EXPECT_EQ(first.body["diamonds_added"], 30);
  // A repeated claim for a known page is answered with 0 diamonds added, while an unknown page is
  // refused with status 400. Of the three requests one pays, which leaves the counter at 30, and
  // the claimed page is gone from the list.
  EXPECT_EQ(Post("/shop/social_reward", {{"social_id", "twitter"}}).body["diamonds_added"], 0);
  EXPECT_EQ(Post("/shop/social_reward", {{"social_id", "nowhere"}}).status, 400);
  EXPECT_EQ(Counter("diamond_received_server"), 30);
  const ProtocolReply list = Post("/shop/list");
  for (const Json& p : list.body["section_social"]["products"]) {
    EXPECT_NE(p["item_id"], "twitter");
  }
}

TEST_P(ShopServerTest, ADailyDeliveryHandsOutOneDayADayOnce) {
  const std::string product = Product(IAPItem::dailydelivery2);
  auto deliveryOf = [&](const Json& list) {
    for (const Json& p : list["section_daily_delivery"]["products"]) {
      if (p["item_id"] == "Weekly") return p;
    }
    // Null when the list has no such tile. The caller's is_object check relies on it.
    return Json();
  };
  Json before = deliveryOf(Post("/shop/list").body);
  ASSERT_TRUE(before.is_object());
  EXPECT_EQ(before["is_delivering_now"], false);
  // Before a purchase the index is -1. Once bought it counts the days handed out, so it is 1
  // straight after the purchase and 3 when the schedule is done.
  EXPECT_EQ(before["delivery_index"], -1);
  EXPECT_EQ(before["daily_rewards"].size(), 3u);
  EXPECT_EQ(before["daily_rewards"]["2"], "Diamonds:40;SkillPoint:1");
  const ProtocolReply bought =
      Validate(product, StoreReceipt(product, "TS.weekly"), {{"item_id", "Weekly"}});
  ASSERT_EQ(bought.body["purchase_valid"], true) << bought.body.dump();
  EXPECT_EQ(Counter("diamond_received_server"), 40) << "the first day comes with the purchase";
  EXPECT_EQ(deliveryOf(bought.body["list"])["is_delivering_now"], true);
  EXPECT_EQ(Post("/purchase/prevalidate", {{"product", product}, {"item_id", "Weekly"}}).body["valid"],
            false)
      << "one schedule at a time";
  struct Step {
    int days;          // the clock moved forward by this many days
    double diamonds;   // received in all
    int index;         // days handed out
    bool delivering;
  };
  // The clock moves on from step to step. Asking twice on one day pays once, a day later brings
  // the second 40, and after a gap of five days the last day is paid and the total ends at 3 x 40
  // = 120. A further day adds nothing and the schedule is no longer running.
  const std::vector<Step> steps = {
      {0, 40, 1, true}, {1, 80, 2, true}, {0, 80, 2, true}, {5, 120, 3, false}, {1, 120, 3, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.days);
    AdvanceClock(std::chrono::hours(24 * step.days));
    // Asking for the list is what hands out a day that is due: between two readings of the counter
    // the test does nothing else but move the clock. The counter must therefore be read after this
    // request.
    const Json list = Post("/shop/list").body;
    EXPECT_EQ(Counter("diamond_received_server"), step.diamonds);
    EXPECT_EQ(deliveryOf(list)["delivery_index"], step.index);
    EXPECT_EQ(deliveryOf(list)["is_delivering_now"], step.delivering);
  }
  EXPECT_EQ(Counter("skill_points_received"), 3);
  // Done, it is on sale again and starts a new schedule.
  EXPECT_EQ(Post("/purchase/prevalidate", {{"product", product}, {"item_id", "Weekly"}}).body["valid"],
            true);
  ASSERT_EQ(Validate(product, StoreReceipt(product, "TS.weekly2"), {{"item_id", "Weekly"}})
                .body["purchase_valid"],
            true);
  // 120 from the finished schedule and 40 for the first day of the new one, whose index is back at
  // 1.
  EXPECT_EQ(Counter("diamond_received_server"), 160);
  EXPECT_EQ(deliveryOf(Post("/shop/list").body)["delivery_index"], 1);
  // No event runs a shop here: its list is empty.
  const ProtocolReply events =
      Post("/shop/bundle_panel/list", {{"panel_type", "minigame"}, {"event_type", "Bombs"}});
  EXPECT_EQ(events.body["products"], Json::array());
}

// The holiday event's bundle sells only from its event's page while the event runs: the page of
// another type, the main shop and the event's collection days after its end have none of it.
TEST_P(ShopServerTest, TheHolidayBundleSellsOnlyWhileItsEventRuns) {
  const std::string product = Product(IAPItem::eventbundle0);
  auto page = [&](const char* type) {
    return Post("/shop/bundle_panel/list", {{"panel_type", "holiday_event"}, {"event_type", type}}).body;
  };
  auto onSale = [&] {
    return Post("/purchase/prevalidate", {{"product", product}, {"item_id", "Holiday"}}).body["valid"];
  };
  // Past the collection of the event the schedule shows now, where none is shown: the event the
  // test starts, with an hour left to run, is the only one.
  const long long now = PastTheShownHolidayEvent();
  const long long end = now + 3600;
  // The event is started seven days before its end, so that an hour is left to run. The expiry
  // checked below confirms that the shop reckons the same end. A start at the present time would
  // put the end a week away and the step of 3601 seconds would not reach it.
  HolidayServer::StartEventNow(server_->Players(), "Prestige", end - 7 * 86400);
  const Json listed = page("Prestige");
  EXPECT_EQ(listed["type"], "holiday_event:Prestige");
  ASSERT_EQ(listed["products"].size(), 1u);
  const Json& bundle = listed["products"][0];
  EXPECT_EQ(bundle["item_id"], "Holiday");
  EXPECT_EQ(bundle["cost_iap_id"], "eventbundle0");
  EXPECT_EQ(bundle["buy_count"], 0);
  EXPECT_EQ(bundle["max_buy_count"], 2);
  EXPECT_EQ(bundle["expire_time"], FormatIsoUnixTime(end)) << "it ends with the event";
  EXPECT_EQ(page("Tournament")["products"], Json::array()) << "another type's page";
  EXPECT_EQ(Post("/shop/bundle_panel/list", {{"panel_type", "minigame"}, {"event_type", "Prestige"}})
                .body["products"],
            Json::array());
  ProtocolReply mainShop = Post("/shop/list");
  for (const Json& p : mainShop.body["section_special_bundle"]["products"]) {
    EXPECT_NE(p["item_id"], "Holiday") << "never in the main shop";
  }

  EXPECT_EQ(onSale(), true);
  ASSERT_EQ(Validate(product, StoreReceipt(product, "TS.holiday1"), {{"item_id", "Holiday"}})
                .body["purchase_valid"],
            true);
  EXPECT_EQ(Counter("diamond_received_server"), 70);
  // One of two purchases is used, so the bundle is still listed and later disappears because of
  // the event's end and not because of its limit.
  EXPECT_EQ(page("Prestige")["products"][0]["buy_count"], 1);

  // Its collection days: the event is over for its shop.
  AdvanceClock(std::chrono::seconds(3601));
  EXPECT_EQ(page("Prestige")["products"], Json::array());
  EXPECT_EQ(onSale(), false);
}

// The event shops sell while their events run: the holiday event's marked bundles and each
// minigame's own, and give their free products once per event, whatever a device sends.
TEST_P(ShopServerTest, TheEventShopsGiveTheirFreeProductsOncePerEvent) {
  // Replaces the fixture's bundles for this test. Rows with the product code free are the gifts.
  // The Quest rows have no column that names their minigame, so the gift's BundleID is all that
  // ties it to one. Both gifts have a purchase limit of 0, yet a free product is shown and kept as
  // one per event.
  WriteDocument("ShopBundleInfo.csv",
                "BundleID,ProductCode,Diamonds,SkillPoints,MaximumPurchaseCount,"
                "HideIfHolidayEventIsNotActive\n"
                "Holiday,eventbundle0,70,0,2,TRUE\n"
                "HolidayGift,free,40,0,0,TRUE\n"
                "QuestMinigameGift,free,25,1,0,FALSE\n"
                "QuestMinigameBundle,eventbundle3,300,0,2,FALSE\n"
                "StarterBundle,starterlow,100,0,1,FALSE\n");
  auto page = [&](const char* panel, const char* type) {
    std::vector<std::string> ids;
    const Json body =
        Post("/shop/bundle_panel/list", {{"panel_type", panel}, {"event_type", type}}).body;
    for (const Json& p : body["products"]) ids.push_back(p["item_id"].get<std::string>());
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  // The count of 5 and the cost are a device's own figures and must have no effect: the first
  // claim of HolidayGift adds 40 diamonds, not 200.
  auto claim = [&](const char* item) {
    return Post("/shop/bundle_panel/reward", {{"item_id", item}, {"count", 5}, {"cost_amount", 0}});
  };
  auto questOnSale = [&] {
    return Post("/purchase/prevalidate",
                {{"product", Product(IAPItem::eventbundle3)}, {"item_id", "QuestMinigameBundle"}})
        .body["valid"];
  };
  EXPECT_EQ(claim("QuestMinigameGift").status, 406) << "no minigame runs";
  EXPECT_EQ(page("minigame", "Quest"), std::vector<std::string>());
  EXPECT_EQ(questOnSale(), false);

  // Past any holiday event the schedule shows now: the one the test starts is the only one.
  const long long now = PastTheShownHolidayEvent();
  HolidayServer::StartEventNow(server_->Players(), "Prestige", now + 3600 - 7 * 86400);
  {
    // The documents are opened from the folder the fixture writes to, so the season starts from
    // the same data the server under test uses. Just the minigame is named in the starts; if it
    // cannot start, the reason in why is printed.
    DocumentStore documents((root_ / "docs").string());
    ScheduleStarts starts;
    starts.minigame = "Quest";
    std::string why;
    ASSERT_TRUE(SeasonServer::Start(server_->Players(), documents, starts, now, &why)) << why;
  }
  struct Shop {
    const char* panel;
    const char* type;
    std::vector<std::string> ids;
  };
  // The ids are in sorted order, as page sorts what it returns. A running event fills only the
  // page of its own type; asking for another type of the same panel gives an empty list and not an
  // error.
  const std::vector<Shop> shops = {
      {"holiday_event", "Prestige", {"Holiday", "HolidayGift"}},
      {"holiday_event", "Tournament", {}},
      {"minigame", "Quest", {"QuestMinigameBundle", "QuestMinigameGift"}},
      {"minigame", "ClanPrestigeRace", {}},
  };
  for (const Shop& shop : shops) {
    SCOPED_TRACE(std::string(shop.panel) + ":" + shop.type);
    EXPECT_EQ(page(shop.panel, shop.type), shop.ids);
  }
  const Json list = Post("/shop/list").body;  // kept: the loop below reads into it
  for (const Json& p : list["section_special_bundle"]["products"]) {
    EXPECT_EQ(p["item_id"], "StarterBundle") << "the event shops' bundles stay in their pages";
  }
  EXPECT_EQ(questOnSale(), true);

  struct Claim {
    const char* item;
    int status;
    double diamonds, skillPoints;
  };
  // The claims run in order, each gift twice, the second time refused. The two bundles sold for
  // money are refused here although their events run, or a device could get them without paying.
  // An unknown id gets the same 406.
  const std::vector<Claim> claims = {
      {"HolidayGift", 200, 40, 0},        {"HolidayGift", 406, 0, 0},
      {"QuestMinigameGift", 200, 25, 1},  {"QuestMinigameGift", 406, 0, 0},
      {"QuestMinigameBundle", 406, 0, 0}, {"Holiday", 406, 0, 0},
      {"NoSuchGift", 406, 0, 0},
  };
  for (const Claim& c : claims) {
    SCOPED_TRACE(c.item);
    const double diamonds = Counter("diamond_received_server");
    const double points = Counter("skill_points_received");
    const ProtocolReply reply = claim(c.item);
    EXPECT_EQ(reply.status, c.status) << reply.body.dump();
    EXPECT_EQ(Counter("diamond_received_server") - diamonds, c.diamonds);
    EXPECT_EQ(Counter("skill_points_received") - points, c.skillPoints);
    if (c.status != 200) continue;
    // The reply carries the new total and not the amount added, so it has to equal the stored
    // counter.
    EXPECT_EQ(reply.body["diamond_received_server"], Counter("diamond_received_server"));
    ASSERT_TRUE(reply.body["type"].is_string());
    bool listed = false;
    for (const Json& p : reply.body["products"]) {
      if (p["item_id"] != c.item) continue;
      listed = true;
      EXPECT_EQ(p["cost_type"], "free");
      EXPECT_EQ(p["buy_count"], 1);
      EXPECT_EQ(p["max_buy_count"], 1);
    }
    EXPECT_TRUE(listed) << "the claim's reply refreshes its shop: " << reply.body.dump();
  }

  // The minigame's shop closes with its end; the next one gives its gift again.
  AdvanceClock(std::chrono::hours(3 * 24 + 1));
  EXPECT_EQ(page("minigame", "Quest"), std::vector<std::string>());
  EXPECT_EQ(questOnSale(), false);
  EXPECT_EQ(claim("QuestMinigameGift").status, 406);
  {
    DocumentStore documents((root_ / "docs").string());
    ScheduleStarts starts;
    starts.minigame = "Quest";
    std::string why;
    ASSERT_TRUE(SeasonServer::Start(server_->Players(), documents, starts,
                                    now + 3 * 24 * 3600 + 3600, &why))
        << why;
  }
  EXPECT_EQ(claim("QuestMinigameGift").status, 200);
  EXPECT_EQ(claim("QuestMinigameGift").status, 406);
}

// Adds equipment sets of different kinds to the shop, and helpers that put pieces in the backpack
// and read the offer made for them. The offers depend on the player's pieces, so the tests change
// the equipment first and ask for the list after.
class CompleteSetOfferTest : public ShopServerTest {
 protected:
  void SetUp() override {
    ShopServerTest::SetUp();
    // Alpha and Gamma legendary, Beta rare, Off legendary but not enabled for crafting.
    WriteDocument(
        "C_EquipmentInfo.csv",
        "EquipmentCategory,EquipmentID,BonusType,UniqueEnhancement,AttributeBaseAmount,"
        "AttributeBaseInc,AttributeExp1,AttributeExp2,AttributeExpBase,Rarity,LimitedTime,"
        "EquipmentSet\n"
        "Weapon,Weapon_Alpha,TapDamage,None,1,0.006,1,1,1,3,FALSE,Alpha\n"
        "Hat,Hat_Alpha,AllDamage,None,1,0.006,1,1,1,3,FALSE,Alpha\n"
        "Suit,Suit_Alpha,GoldAll,None,1,0.006,1,1,1,3,FALSE,Alpha\n"
        "Weapon,Weapon_Beta,TapDamage,None,1,0.004,1,1,1,2,FALSE,Beta\n"
        "Hat,Hat_Beta,AllDamage,None,1,0.004,1,1,1,2,FALSE,Beta\n"
        "Weapon,Weapon_Gamma,TapDamage,None,1,0.006,1,1,1,3,FALSE,Gamma\n"
        "Aura,Aura_Gamma,AllDamage,None,1,0.006,1,1,1,3,FALSE,Gamma\n"
        "Weapon,Weapon_Off,TapDamage,None,1,0.006,1,1,1,3,FALSE,Off\n"
        "Hat,Hat_Off,AllDamage,None,1,0.006,1,1,1,3,FALSE,Off\n"
        "Hat,Hat_Plain,AllDamage,None,1,0.002,1,1,1,1,FALSE,None\n");
    WriteDocument("EquipmentSetInfo.csv",
                  "EquipmentSet,Enabled,SetType,CraftCost1,CraftCost2,CraftCost3,CraftCost4,"
                  "CraftCost5,StageReq\nAlpha,TRUE,Legendary,1,1,1,1,1,0\n"
                  "Beta,TRUE,Rare,1,1,1,1,1,0\nGamma,TRUE,Legendary,1,1,1,1,1,0\n"
                  "Off,FALSE,Legendary,1,1,1,1,1,0\n");
  }
  // The player finds pieces, as a drop collected would give them.
  void Find(const std::vector<std::string>& pieces) {
    // Works on a copy of the state the store hands in. Every piece takes the next slot number from
    // that copy, and the raised number goes back with the change, so later pieces do not get a
    // slot already in use. Looks are added beside the items because set completion is judged by
    // the looks owned. An empty list is accepted and changes nothing but still counts as success.
    ASSERT_TRUE(server_->Players().ChangeEquipment(
        playerId_,
        [&](const auto& state, const auto&) -> std::optional<PlayerStore::EquipmentChange> {
          PlayerStore::EquipmentChange change;
          change.state = state;
          for (const std::string& id : pieces) {
            change.items.push_back({change.state.nextSlot++, id, 10, false, false, "{}"});
            change.newLooks.push_back(id);
          }
          return change;
        }));
  }
  // The offer of a shop list, or null.
  Json Offer() {
    const Json list = Post("/shop/list", {{"stage", 10}}).body;
    // The section has to be in the list even when there is no offer; it is null then. A list
    // without the field is a failure, not a missing offer. When an offer exists it is a single
    // one.
    EXPECT_TRUE(list.contains("section_complete_set_offer")) << list.dump();
    const Json& section = list["section_complete_set_offer"];
    if (section.is_null()) return nullptr;
    EXPECT_EQ(section["products"].size(), 1u) << section.dump();
    return section["products"][0];
  }
  // Keeps the server's order. One test below compares it directly and so also fixes that order;
  // where it does not matter the caller sorts first. Granted, in contrast, sorts its result
  // itself.
  std::vector<std::string> Pieces(const Json& offer) {
    std::vector<std::string> pieces;
    for (const Json& p : offer["equipments"]) pieces.push_back(p.get<std::string>());
    return pieces;
  }
  std::vector<std::string> Granted(const Json& reply) {
    std::vector<std::string> ids;
    for (const Json& item : reply["rewards"]) {
      if (item["item_type"] == "equipment") ids.push_back(item["data"]["equipment_id"]);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

// Tests with parameters are instantiated for each suite by name, so this class needs its own line
// although its base has one. The base's tests are not repeated here.
SKYREND_TEST_ON_BOTH_BACKENDS(CompleteSetOfferTest);

// Which pieces make an offer: a legendary one of an enabled set not complete yet, the newest
// such piece deciding the set.
TEST_P(CompleteSetOfferTest, TheNewestUnfinishedLegendarySetIsOffered) {
  struct Case {
    const char* name;
    std::vector<std::string> found;
    std::string set;  // empty: no offer
    std::vector<std::string> pieces;
  };
  // Order counts in the found pieces, as the last one is the newest. Weapon_Alpha and then
  // Weapon_Gamma make Gamma the offered set, with Aura_Gamma the one piece missing. Gamma has two
  // pieces in all, so finding both leaves nothing to offer.
  const std::vector<Case> cases = {
      {"nothing found", {}, "", {}},
      {"a plain piece", {"Hat_Plain"}, "", {}},
      {"a rare set", {"Weapon_Beta"}, "", {}},
      {"a set not enabled", {"Weapon_Off"}, "", {}},
      {"a whole legendary set", {"Weapon_Gamma", "Aura_Gamma"}, "", {}},
      {"a legendary piece", {"Hat_Alpha"}, "Alpha", {"Suit_Alpha", "Weapon_Alpha"}},
      {"the newest of two sets", {"Weapon_Alpha", "Weapon_Gamma"}, "Gamma", {"Aura_Gamma"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a new player, because found pieces and offers made stay with the account and
    // would decide the next case. The client and the id are replaced together.
    ProtocolTestClient other = Client();
    client_ = std::make_unique<ProtocolTestClient>(std::move(other));
    playerId_ = Register(*client_);
    Find(c.found);
    const Json offer = Offer();
    if (c.set.empty()) {
      EXPECT_TRUE(offer.is_null()) << offer.dump();
      continue;
    }
    ASSERT_FALSE(offer.is_null());
    EXPECT_EQ(offer["item_id"], c.set);
    EXPECT_EQ(offer["bundle_id"], "COMPLETE_EQUIPMENT_SET");
    std::vector<std::string> pieces = Pieces(offer);
    std::sort(pieces.begin(), pieces.end());
    EXPECT_EQ(pieces, c.pieces);
    // 300 diamonds for each missing piece: 600 for Alpha's two and 300 for Gamma's one.
    EXPECT_EQ(offer["cost_amount"], 300 * static_cast<long long>(c.pieces.size()));
    EXPECT_EQ(offer["expire_time"], FormatIsoUnixTime(frozenAt_.load() + 24 * 3600));
  }
}

TEST_P(CompleteSetOfferTest, TheOfferIsBoughtOnceAtTheServersPriceWithThePiecesItShows) {
  Find({"Weapon_Alpha"});
  ASSERT_EQ(Pieces(Offer()), (std::vector<std::string>{"Hat_Alpha", "Suit_Alpha"}));
  // Asked again later: the same offer, its deadline kept.
  AdvanceClock(std::chrono::hours(2));
  const Json offer = Offer();
  // frozenAt_ does not move with the clock, so this is 24 hours after the offer was first seen and
  // 22 from the present. A deadline that was renewed with every list would be two hours later.
  EXPECT_EQ(offer["expire_time"], FormatIsoUnixTime(frozenAt_.load() + 24 * 3600));
  EXPECT_EQ(offer["cost_amount"], 600);

  // A device's own figures buy nothing.
  Give("diamond_received_server", 500);
  const ProtocolReply poor = Post("/shop/purchase", {{"shop_id", "Alpha"}, {"cost_amount", 1}});
  EXPECT_EQ(poor.body["did_purchase"], false);
  EXPECT_EQ(poor.body["error_type"], "NOT_ENOUGH_DIAMONDS");
  EXPECT_EQ(server_->Players().Equipment(playerId_).items.size(), 1u);
  EXPECT_EQ(Counter("diamond_spent_server"), 0);

  Give("diamond_received_server", 500);
  // The refused try granted nothing, so this is the one piece found. The purchase then adds
  // exactly the two pieces shown.
  const size_t before = server_->Players().Equipment(playerId_).items.size();
  const ProtocolReply bought = Post("/shop/purchase", {{"shop_id", "Alpha"}, {"cost_amount", 1}});
  ASSERT_EQ(bought.body["did_purchase"], true) << bought.body.dump();
  EXPECT_EQ(Granted(bought.body), (std::vector<std::string>{"Hat_Alpha", "Suit_Alpha"}));
  EXPECT_EQ(Counter("diamond_spent_server"), 600);
  EXPECT_TRUE(bought.body["list"]["section_complete_set_offer"].is_null());
  const PlayerStore::EquipmentState state = server_->Players().Equipment(playerId_);
  EXPECT_EQ(state.items.size(), before + 2);
  EXPECT_TRUE(state.setDates.count("Alpha")) << "the set counts as complete";

  // Sent again (a retry after a lost answer): paid and granted once.
  const ProtocolReply again = Post("/shop/purchase", {{"shop_id", "Alpha"}});
  EXPECT_EQ(again.body["did_purchase"], false);
  // About 400 diamonds are left, too few for another 600, but the error speaks of the id: the
  // offer ended with the purchase, and the retry fails for that reason and not for the balance.
  EXPECT_EQ(again.body["error_type"], "INVALID_PURCHASE_ID");
  EXPECT_EQ(Counter("diamond_spent_server"), 600);
  EXPECT_EQ(server_->Players().Equipment(playerId_).items.size(), before + 2);
  EXPECT_TRUE(Offer().is_null());
}

// The pieces and the price follow the equipment: one found after the offer was made is not sold.
TEST_P(CompleteSetOfferTest, APieceFoundMeanwhileLeavesTheOffer) {
  Find({"Weapon_Alpha"});
  ASSERT_EQ(Offer()["cost_amount"], 600);
  Find({"Suit_Alpha"});
  const Json offer = Offer();
  // Alpha has three pieces. With the weapon alone two were missing for 600; now that the suit is
  // found as well the hat is left for 300, and the purchase below charges and grants just that.
  EXPECT_EQ(Pieces(offer), (std::vector<std::string>{"Hat_Alpha"}));
  EXPECT_EQ(offer["cost_amount"], 300);
  Give("diamond_received_server", 1000);
  const ProtocolReply bought = Post("/shop/purchase", {{"shop_id", "Alpha"}});
  ASSERT_EQ(bought.body["did_purchase"], true) << bought.body.dump();
  EXPECT_EQ(Granted(bought.body), (std::vector<std::string>{"Hat_Alpha"}));
  EXPECT_EQ(Counter("diamond_spent_server"), 300);
}

TEST_P(CompleteSetOfferTest, AnExpiredOfferIsRefusedAndEachSetOfferedOnce) {
  Give("diamond_received_server", 5000);
  Find({"Weapon_Alpha"});
  ASSERT_EQ(Offer()["item_id"], "Alpha");
  EXPECT_EQ(Post("/shop/purchase", {{"shop_id", "Beta"}}).body["error_type"], "INVALID_PURCHASE_ID")
      << "a set never offered";
  // Exactly at the deadline: an offer of 24 hours is already over when the 24 hours are full. The
  // player has 5000 diamonds, so the refusal cannot come from the balance.
  AdvanceClock(std::chrono::hours(24));
  const ProtocolReply late = Post("/shop/purchase", {{"shop_id", "Alpha"}});
  EXPECT_EQ(late.body["did_purchase"], false);
  EXPECT_EQ(late.body["error_type"], "INVALID_PURCHASE_ID");
  EXPECT_EQ(Counter("diamond_spent_server"), 0);
  EXPECT_EQ(server_->Players().Equipment(playerId_).items.size(), 1u);
  EXPECT_TRUE(Offer().is_null()) << "not offered again";
  // Another set's legendary piece brings its own offer.
  Find({"Aura_Gamma"});
  const Json next = Offer();
  ASSERT_FALSE(next.is_null());
  EXPECT_EQ(next["item_id"], "Gamma");
  // The first offer used up 24 hours and the new one runs another 24 from now, hence 48 from the
  // frozen start.
  EXPECT_EQ(next["expire_time"], FormatIsoUnixTime(frozenAt_.load() + 48 * 3600));
}

// The gold-chest promotions the sync schedules: each the occurrence running or the next one;
// while one runs the gold crates give what their tiles show.
TEST_P(ShopServerTest, TheGoldCratesGiveWhatTheRunningPromotionShows) {
  // Gold gives 2 relic packs. With the 20 relics a pack set in the fixture's server variables that
  // makes 40 in an ordinary purchase.
  WriteDocument("ShopDisplayInfo.csv",
                "chestID,chestType,cost,shards,skillPoints,relics,UnlockByStage\n"
                "gold,3,100,80,3,2,0\nsilver,2,100,30,1,0,0\n");
  Give("diamond_received_server", 100000);
  // Looks a promotion up by its type in a new sync each time, so the occurrence it returns belongs
  // to the present clock. The sync always lists three, and for a missing one the empty object
  // makes the caller's check for start_date fail.
  auto promo = [&](const std::string& type) {
    const Json promos = Post("/player/sync").body["scheduled_promos"];
    EXPECT_EQ(promos.size(), 3u) << promos.dump();
    for (const Json& p : promos) {
      if (p["promo_type"] == type) return p;
    }
    ADD_FAILURE() << "no " << type << " in " << promos.dump();
    return Json::object();
  };
  auto unix = [](const Json& text) {
    const DateTime at = text.get<DateTime>();
    return static_cast<long long>((at - DateTime::UnixEpoch).TotalSeconds());
  };
  // The frozen start and the shift have to be added here, as this test moves the clock again and
  // again and frozenAt_ alone would stay at the beginning.
  auto now = [&] { return frozenAt_.load() + clockShift_.load(); };
  struct Case {
    const char* name;
    const char* promo;
    bool atEnd;  // a minute past its end instead of a minute past its start
    std::string chest;
    double skillPoints, shards, relics;
  };
  // Each row is what one purchase adds. Gold normally gives 3 skill points, 80 shards and 40
  // relics; the promotions turn these into 3 x 2 = 6, 80 + 50 = 130 and 40 x 1.5 = 60, one figure
  // at a time. The silver crate is bought while skill points are doubled and still gives 1.
  const std::vector<Case> cases = {
      {"skill points doubled", "GoldChest:SkillPoint", false, "gold", 6, 80, 40},
      {"a silver crate keeps its own", "GoldChest:SkillPoint", false, "silver", 1, 30, 0},
      {"shards added to", "GoldChest:EquipmentShards", false, "gold", 3, 130, 40},
      {"after the shards' end", "GoldChest:EquipmentShards", true, "gold", 3, 80, 40},
      {"relic packs half again", "GoldChest:Relics", false, "gold", 3, 80, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json p = promo(c.promo);
    ASSERT_TRUE(p.contains("start_date"));
    const long long start = unix(p["start_date"]), end = unix(p["client_end_date"]);
    EXPECT_LT(start, end);
    EXPECT_GE(end, now()) << "running or to come";
    const long long at = (c.atEnd ? end : start) + 60;
    // The clock can only go forward. For the silver crate the same occurrence is still running a
    // minute after its start, so the target equals the present and nothing moves. For the case
    // past the end, the running shard promotion is the one found, and the clock goes to a minute
    // after its client end.
    if (at > now()) AdvanceClock(std::chrono::seconds(at - now()));
    const double skill = Counter("skill_points_received"),
                 shards = Counter("equipment_shards_received"),
                 relics = Counter("relics_received_server");
    const ProtocolReply bought = Post("/shop/purchase", {{"shop_id", c.chest}});
    ASSERT_EQ(bought.body["did_purchase"], true) << bought.body.dump();
    EXPECT_EQ(Counter("skill_points_received") - skill, c.skillPoints);
    EXPECT_EQ(Counter("equipment_shards_received") - shards, c.shards);
    EXPECT_EQ(Counter("relics_received_server") - relics, c.relics);
  }
}

}  // namespace
