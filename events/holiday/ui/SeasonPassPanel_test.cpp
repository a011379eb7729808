// The season pass offer: the tab it opens on by what the player owns, what was preselected and
// the VIP points; the super pass owner's closing; a purchase of a pass closing it and one of
// anything else leaving it; the time left; and the rewards split over the two lines.
#include <gtest/gtest.h>

#include "data/LocalizationModel.h"
#include "events/holiday/HolidayTestFixture.h"
#include "platform/core/Handle.h"
#include "events/holiday/ui/SeasonScreens.h"
#include "foundation/ZVToolTime.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerVarsModel.h"
#include "shop/IAPModel.h"
#include "shop/VIPModel.h"
#include "testing/ScreenPress.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelModel.h"

namespace {

using holiday_test::HolidayFixture;
using holiday_test::kStart;
using Json = platform::Json;

// Adds the panel, VIP and shop models to the holiday fixture and closes the panels a test leaves
// open.
class SeasonPassPanelTest : public HolidayFixture {
 protected:
  void SetUp() override {
    HolidayFixture::SetUp();
    // The event is parsed before a test opens a panel, since the panel takes its end date, look
    // and owned pass from the model.
    model->ParseEventInfoDict(EventReply(0), true);
    PanelModel::allPanels().clear();
    panels = Make<PanelModel>("PanelModel");
    vip = Make<VIPModel>("VIPModel");
    shop = Make<IAPModel>("IAPModel");
  }
  void TearDown() override {
    // Panels go first, while the models they work with still exist; then the models made here, and
    // the base fixture last, in the reverse of SetUp.
    CloseAll();
    // The list's type is spelled out because the three pointers have different types and a bare
    // braced list could not deduce a common one.
    for (platform::Component* c : std::initializer_list<platform::Component*>{shop, vip, panels}) {
      platform::GameObject::DestroyImmediate(c->gameObject());
    }
    HolidayFixture::TearDown();
  }
  void CloseAll() {
    for (const auto& p : PanelModel::allPanels()) {
      // A handle whose panel is already gone gives null and is skipped.
      if (PanelScript* panel = p.Get()) platform::GameObject::DestroyImmediate(panel->gameObject());
    }
    PanelModel::allPanels().clear();
  }
  // Through a handle: a panel that closes at once is gone by the next frame.
  static bool Closing(const platform::Handle<SeasonPassPanel>& panel) {
    // Both a destroyed panel and one merely marked for destruction count as closing, so the answer
    // does not depend on how many frames have passed.
    const SeasonPassPanel* open = panel.Get();
    return open == nullptr || open->markForDestroy;
  }
  PanelModel* panels = nullptr;
  VIPModel* vip = nullptr;
  IAPModel* shop = nullptr;
};

TEST_F(SeasonPassPanelTest, OpensOnTheTabOfWhatIsLeftToBuy) {
  // One purchase situation and the panel expected for it. `page` and the fields after it are read
  // only where `closes` is false, so their values in the last case play no part.
  struct Case {
    const char* name;
    SeasonPassType owned;
    IAPItem preselected;
    int vipPoints;
    bool closes;
    int page;
    bool tabs;
    IAPItem superProduct;
  } cases[] = {
      {"nothing chosen, few VIP points", SeasonPassType::Free, IAPItem::None, 499, false, 0, true,
       IAPItem::seasonpasssuper},
      {"nothing chosen, the points for the super pass", SeasonPassType::Free, IAPItem::None, 500, false, 1, true,
       IAPItem::seasonpasssuper},
      {"the super pass chosen", SeasonPassType::Free, IAPItem::seasonpasssuper, 0, false, 1, false,
       IAPItem::seasonpasssuper},
      {"the pass chosen", SeasonPassType::Free, IAPItem::seasonpass, 900, false, 0, false, IAPItem::seasonpasssuper},
      {"the pass owned: the upgrade", SeasonPassType::SeasonPass, IAPItem::seasonpass, 0, false, 1, false,
       IAPItem::seasonpassupgrade},
      {"the super pass owned: nothing to buy", SeasonPassType::SuperSeasonPass, IAPItem::None, 0, true, 0, false,
       IAPItem::seasonpasssuper},
  };
  // The threshold is static and outlives the test, so its value is kept here and put back after
  // the cases. At 500 the table covers both sides of the limit: 499 points open page 0 and 500
  // open page 1. A preselected item outweighs the points, as 900 points with the pass chosen still
  // open page 0.
  const int needed = ServerVarsModel::displaySuperVIPPointsNeeded;
  ServerVarsModel::displaySuperVIPPointsNeeded = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model->PassType = c.owned;
    vip->VIPPoints = c.vipPoints;
    SeasonPassPanel* panel = PanelFactory::CreateSeasonPassPanel(c.preselected, "");
    // The handle is taken before the frame runs, because the panel may be destroyed in that frame
    // and the raw pointer would then dangle.
    const platform::Handle<SeasonPassPanel> held(panel);
    engine_.Step();
    EXPECT_EQ(Closing(held), c.closes);
    // The panel's members are touched only when it is expected to stay open.
    if (!c.closes) {
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->pageSwitcher->ActiveIndex(), c.page);
      EXPECT_EQ(panel->tabsContainer->activeSelf(), c.tabs);
      EXPECT_EQ(panel->superSeasonPassInfoTab->productIAPItem(), c.superProduct);
      // The title follows the product: an owner of the plain pass is offered the upgrade under its
      // own title, everyone else in the table the full super pass.
      EXPECT_EQ(panel->superSeasonPassInfoTab->titleText->GetText(),
                LocalizationModel::GetLocalizedString(c.superProduct == IAPItem::seasonpassupgrade
                                                          ? "UPGRADE_SEASON_PASS_TITLE"
                                                          : "SUPER_SEASON_PASS_TITLE"));
    }
    // Each case starts with no panel left from the one before.
    CloseAll();
  }
  ServerVarsModel::displaySuperVIPPointsNeeded = needed;
  model->PassType = SeasonPassType::Free;
}

TEST_F(SeasonPassPanelTest, APassBoughtClosesItAndAnythingElseLeavesItTheTimeLeftAndTheTabs) {
  testing_support::TouchScreen screen(engine_);
  SeasonPassPanel* panel = PanelFactory::CreateSeasonPassPanel(IAPItem::None, "");
  const platform::Handle<SeasonPassPanel> held(panel);
  ASSERT_NE(panel, nullptr);
  engine_.RunFor(0.5);
  // The expected time left is counted from kStart, the fixture's start time, to the event's end.
  EXPECT_EQ(panel->subDescText->GetText(),
            LocalizationModel::GetLocalizedStringFormat("SEASON_PASS_DESC2",
                                                        ZVTool::ShowTimeSpan(model->EndDate - kStart)));
  // One second past the end the text changes to the closing message instead of showing a negative
  // time.
  EXPECT_EQ(SeasonPassPanel::TimerText(model->EndDate.AddSeconds(1)),
            LocalizationModel::GetLocalizedString("EVENT_IS_OVER"));
  // The frame's title band names the event.
  const HolidayEventVisualData* look = model->LoadVisualData();
  // Without visual data the expected title falls back to the general key, so the check holds with
  // or without the event's art.
  const std::string eventTitle = LocalizationModel::GetLocalizedString(look ? look->eventPanelTitleKey
                                                                             : "EVENT_PANEL_TITLE");
  // Rules out an empty title, with which the comparison below could pass on two empty strings.
  EXPECT_FALSE(eventTitle.empty());
  EXPECT_EQ(panel->title->GetText(), eventTitle);
  // The tabs as a finger presses them; the tinted band follows the page.
  ASSERT_PRESS(engine_, panel->superSeasonPassTabButton.Get());
  EXPECT_EQ(panel->pageSwitcher->ActiveIndex(), 1);
  EXPECT_EQ(panel->baseColorItems[0]->color, panel->secondTabBaseColor);
  // Going back proves that the page and the tint both return, not just that the first press
  // changed them.
  ASSERT_PRESS(engine_, panel->seasonPassTabButton.Get());
  EXPECT_EQ(panel->pageSwitcher->ActiveIndex(), 0);
  EXPECT_EQ(panel->baseColorItems[0]->color, panel->firstTabBaseColor);

  // The purchase is announced through the shop's delegate, with no real store involved. Diamonds
  // must change neither the panel nor the owned pass.
  shop->iAPPurchasedDelegate.Invoke(IAPItem::diamonds1);
  EXPECT_FALSE(Closing(held));
  EXPECT_EQ(model->PassType, SeasonPassType::Free);
  // The same announcement for the pass must both record the ownership in the model and close the
  // panel.
  shop->iAPPurchasedDelegate.Invoke(IAPItem::seasonpass);
  EXPECT_TRUE(Closing(held));
  EXPECT_EQ(model->PassType, SeasonPassType::SeasonPass);
  model->PassType = SeasonPassType::Free;
}

TEST_F(SeasonPassPanelTest, FiveRewardKindsLayThreeOnTheFirstLineAndTwoOnTheSecond) {
  Json reply = EventReply(0, 5);
  const char* kinds[] = {"Diamonds:10", "Relics:5", "SkillPoint:1", "ChestTokens:3", "PetXP:7"};
  // Each tier takes its reward by its own index, which must lie in 0 to 4 to stay inside `kinds`:
  // the tier with index 3 gets "ChestTokens:3". The five strings name five different kinds, so
  // there are five entries to lay out.
  for (Json& tier : reply["event"]["rewards"]) {
    tier["season_pass_reward"] = kinds[tier["holiday_reward_index"].get<int>()];
  }
  // The reply is parsed again, over the one from SetUp, and before the panel is created, so that
  // the panel is built from the changed rewards.
  model->ParseEventInfoDict(reply, true);
  SeasonPassPanel* panel = PanelFactory::CreateSeasonPassPanel(IAPItem::seasonpass, "");
  ASSERT_NE(panel, nullptr);
  engine_.Step(2);
  SeasonPassRewardList* list = panel->seasonPassInfoTab->rewardList.Get();
  ASSERT_NE(list, nullptr);
  // Items are counted in the tree under each line: 3 and 2 account for all five kinds.
  EXPECT_EQ(list->rewardListFirstLine->GetComponentsInChildren<RewardListItem>().size(), 3u);
  EXPECT_EQ(list->rewardListSecondLine->GetComponentsInChildren<RewardListItem>().size(), 2u);
}

}  // namespace
