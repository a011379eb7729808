// The holiday event's bundle page over the shop's event shop model and the built-in bundles: only
// the running event's shop refreshes it, its block lists that shop's bundles in their order, the
// dot follows a free bundle, and once the last bundle's time is up the empty-shop text shows.
#include <gtest/gtest.h>

#include "events/holiday/HolidayTestFixture.h"
#include "events/holiday/ui/HolidayEventBundlesSubPanel.h"
#include "shop/EventShopModel.h"
#include "shop/ShopBundleModel.h"
#include "platform/ui/Button.h"
#include "shop/ui/PortableShopSectionBundleImageScript.h"
#include "ui/RichTextLabel.h"

namespace {

using holiday_test::HolidayFixture;
using holiday_test::kStart;
using Json = platform::Json;

class HolidayEventBundlesTest : public HolidayFixture {
 protected:
  // The event is parsed first, so that GetHolidayEventKey has a running event to name. The page is
  // built last, because its Awake connects to the EventShopModel instance only if there is one by
  // then.
  void SetUp() override {
    HolidayFixture::SetUp();
    model->ParseEventInfoDict(EventReply(0), true);
    bundles = Make<ShopBundleModel>("ShopBundleModel");
    shops = Make<EventShopModel>("EventShopModel");
    page = HolidayEventBundlesSubPanel::Build(platform::GameObject::Create("Page"));
  }
  void TearDown() override {
    // The page goes before the models it listens to. The null test covers a SetUp that stopped
    // before all three were made.
    for (platform::Component* c : std::initializer_list<platform::Component*>{page, shops, bundles}) {
      if (c) platform::GameObject::DestroyImmediate(c->gameObject());
    }
    HolidayFixture::TearDown();
  }
  // A product as the server lists it. The id also makes the uuid, so "HolidayBundle0" gives
  // "bundle_HolidayBundle0", while the purchase item is the same for all of them.
  static Json Bundle(const char* id, const char* cost, int bought, int limit, const DateTime& expires) {
    return {{"product_type", "event_bundle"}, {"uuid", std::string("bundle_") + id},
            {"item_type", "special_bundle"},  {"item_id", id},
            {"cost_type", cost},              {"cost_iap_id", "eventbundle0"},
            {"buy_count", bought},            {"max_buy_count", limit},
            {"expire_time", Date(expires)}};
  }
  // Rows the block shows, by bundle id.
  std::vector<std::string> ShownRows() const {
    std::vector<std::string> ids;
    PortableShopSectionBundleImageScript* block = page->shopSection.Get();
    if (!block) return ids;
    // Keeps the block's own order, so tests can compare order as well as content. A row counts as
    // gone whether its handle is empty or its object is switched off.
    for (const auto& handle : block->shopListItems) {
      PortableShopProductListItemScript* row = handle.Get();
      if (row && row->gameObject()->activeSelf()) ids.push_back(row->productInfo.itemID());
    }
    return ids;
  }
  // An empty handle counts as hidden. Just the object's own switch is read, so a hidden parent
  // doesn't matter here.
  static bool Shown(const platform::Handle<platform::GameObject>& go) { return go.Get() && go.Get()->activeSelf(); }

  ShopBundleModel* bundles = nullptr;
  EventShopModel* shops = nullptr;
  HolidayEventBundlesSubPanel* page = nullptr;
};

TEST_F(HolidayEventBundlesTest, OnlyTheRunningEventsShopFillsThePage) {
  const EventShopModel::Key holiday = EventShopModel::GetHolidayEventKey();
  ASSERT_EQ(holiday.first, "holiday_event");
  ASSERT_FALSE(holiday.second.empty()) << "the running event names its shop";
  // HolidayBundle0 is bought 2 of 2 times and so sold out, yet it stands first in the list: the
  // row order expected below can come only from sorting, not from the order sent.
  const Json list = {{"products", Json::array({Bundle("HolidayBundle0", "iap", 2, 2, kStart.AddDays(2)),
                                                Bundle("HolidayBundle1", "iap", 0, 3, kStart.AddDays(2))})}};
  struct Case {
    const char* name;
    EventShopModel::Key key;
    bool fills;
  };
  // The two foreign keys run first with the very same list, so the page must still be without a
  // block when the third one comes. The second shares "holiday_event" with the real key and
  // differs in its second half alone, which shows that both halves count.
  const Case cases[] = {
      {"a minigame's shop", EventShopModel::GetMinigameKey("Bombs"), false},
      {"another event type's shop", {"holiday_event", "NotTheRunningOne"}, false},
      {"the running event's shop", holiday, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shops->RefreshShopFromDict(c.key, list);
    EXPECT_EQ(page->shopSection.Get() != nullptr, c.fills);
  }
  // The sold-out one after the one still on sale.
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"HolidayBundle1", "HolidayBundle0"}));
  PortableShopSectionBundleImageScript* block = page->shopSection.Get();
  ASSERT_NE(block, nullptr);
  PortableShopProductListItemScript* soldOut = block->shopListItems[1].Get();
  EXPECT_TRUE(Shown(soldOut->soldOutHolder));
  EXPECT_FALSE(Shown(soldOut->buyButtonHolder));
  EXPECT_FALSE(soldOut->button.Get()->interactable);
  EXPECT_EQ(soldOut->progressBarText.Get()->GetText(), "2/2");
  // Bought 2 of 2 gives a fill of 2 / 2 = 1, the full width of the bar.
  EXPECT_FLOAT_EQ(soldOut->progressBarFillObj.Get()->transform()->localScale().x, 1.0f);
  EXPECT_EQ(block->shopListItems[0].Get()->progressBarText.Get()->GetText(), "0/3");
}

TEST_F(HolidayEventBundlesTest, TheDotFollowsAFreeBundleOnEachRefresh) {
  const EventShopModel::Key holiday = EventShopModel::GetHolidayEventKey();
  struct Case {
    const char* name;
    const char* cost;
    int bought;
    bool ping;
  };
  // The limit is 1 in all three cases: free with 0 bought leaves one to take, free with 1 bought
  // leaves none, and a paid bundle with 0 bought raises no dot, since its price rules it out.
  for (const Case& c : {Case{"a free bundle waiting", "free", 0, true}, Case{"the free bundle taken", "free", 1, false},
                        Case{"only paid bundles", "iap", 0, false}}) {
    SCOPED_TRACE(c.name);
    shops->RefreshShopFromDict(
        holiday, {{"products", Json::array({Bundle("HolidayBundle0", c.cost, c.bought, 1, kStart.AddDays(2))})}});
    EXPECT_EQ(Shown(page->notificationPing), c.ping);
    // The page replaces its block on a refresh, so the row is looked up again in every case
    // instead of being kept from the last one.
    PortableShopProductListItemScript* row = page->shopSection.Get()->shopListItems[0].Get();
    EXPECT_EQ(Shown(row->notificationPingHolder), c.ping);
  }
}

TEST_F(HolidayEventBundlesTest, TheLastBundleGoneTheEmptyShopShows) {
  const EventShopModel::Key holiday = EventShopModel::GetHolidayEventKey();
  // The three end after 30 seconds, 90 seconds and two days. The last has no record and gets no
  // row; if it did, the page could not be empty at 90 seconds.
  shops->RefreshShopFromDict(
      holiday, {{"products", Json::array({Bundle("HolidayBundle0", "iap", 0, 3, kStart.AddSeconds(30)),
                                          Bundle("HolidayBundle1", "iap", 0, 2, kStart.AddSeconds(90)),
                                          Bundle("Unknown", "iap", 0, 1, kStart.AddDays(2))})}});
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"HolidayBundle0", "HolidayBundle1"}))
      << "a bundle without its record is not shown";
  page->CheckExpirations();
  EXPECT_TRUE(Shown(page->shopContent));
  EXPECT_FALSE(Shown(page->emptyShopDisplay));
  // One second past the first bundle's end, while the other has 59 seconds left, so a single row
  // goes and the page stays up.
  clock->Set(kStart.AddSeconds(31));
  page->CheckExpirations();
  EXPECT_EQ(ShownRows(), std::vector<std::string>{"HolidayBundle1"});
  EXPECT_TRUE(Shown(page->shopContent));
  // Exactly the second bundle's end: no time left already counts as expired.
  clock->Set(kStart.AddSeconds(90));
  page->CheckExpirations();
  EXPECT_TRUE(ShownRows().empty());
  EXPECT_FALSE(Shown(page->shopContent));
  EXPECT_TRUE(Shown(page->emptyShopDisplay));
  // A later list without the expired ones makes no rows for bundles whose time is up.
  shops->RefreshShopFromDict(
      holiday, {{"products", Json::array({Bundle("HolidayBundle0", "iap", 0, 3, kStart.AddSeconds(30))})}});
  // Read before the next expiry check, so building the block must itself leave out a bundle whose
  // end is 60 seconds behind the clock.
  EXPECT_TRUE(ShownRows().empty());
  page->CheckExpirations();
  EXPECT_TRUE(Shown(page->emptyShopDisplay));
}

}  // namespace
