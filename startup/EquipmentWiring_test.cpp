// The equipment through the real loading and play scenes: the sword master, the statistics, the
// battle and the menu bar reach the worn items, the drops and the new items through the scenes'
// own wiring, with no stand-ins.
#include <gtest/gtest.h>

#include "achievements/AchievementModel.h"
#include "battle/hud/BattleHudHooks.h"
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "data/LocalizationModel.h"
#include "equipment/EquipmentController.h"
#include "equipment/EquipmentDropScript.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/EquipmentCraftingButtonScript.h"
#include "equipment/ui/EquipmentLookSelectorPanel.h"
#include "equipment/ui/EquipmentSalvagePanel.h"
#include "equipment/ui/EquipmentSetInfoPanels.h"
#include "equipment/ui/EquipmentSetPanelScript.h"
#include "equipment/ui/EquipmentTabScript.h"
#include "foundation/ZVTime.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiEventSystem.h"
#include "player/model/PlayerModel.h"
#include "player/model/PlayerWallet.h"
#include "player/screens/PlayerScreensHooks.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "startup/ScreenReview.h"
#include "startup/StartupTestSupport.h"
#include "testing/LogCapture.h"
#include "testing/ScreenPress.h"
#include "ui/MenuBar.h"
#include "ui/MenuBarHooks.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"
#include "ui/autoplay/ScriptedStrategy.h"

namespace {

using Json = platform::Json;

class EquipmentWiringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as on a device, laid out as drawn.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  startup_test::LaidOutAsDrawn laidOut_;
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
    model = EquipmentModel::instance();
    controller = EquipmentController::instance();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(controller, nullptr);
  }
  EquipmentInfo* Grant(const char* id, long long slot) {
    Json dict = {{"equipment_id", id}, {"slot", slot}, {"level", 30}};
    model->AddRewardedItem(model->ParseEquipmentInfo(dict, true), "Test");
    return model->GetBackpackInfoFromUniqueID(slot);
  }
  // What the screen check finds wrong with the open item panel, at each size.
  static std::vector<std::string> ItemPanelFindings() {
    const int width = platform::Screen::width(), height = platform::Screen::height();
    std::vector<std::string> found;
    for (const ScreenSize& size : ScreenReview::Sizes()) {
      for (const platform::ScreenFinding& f : ScreenReview::CheckNow(size.width, size.height)) {
        if (f.widget.find("EquipmentSalvagePanel") != std::string::npos) {
          found.push_back(size.Name() + " " + f.Describe());
        }
      }
    }
    platform::Screen::SetSize(width, height);
    return found;
  }

  EquipmentModel* model = nullptr;
  EquipmentController* controller = nullptr;
};

TEST_F(EquipmentWiringTest, TheWornSlashReachesTheSwordMasterTheStatisticsAndTheBattle) {
  EquipmentInfo* slash = Grant("Slash_Fire", 901);
  ASSERT_NE(slash, nullptr);
  int refreshed = 0;
  auto heard = PlayerScreensHooks::Get().connectEquipmentBonusRefreshed([&] { ++refreshed; });
  controller->EquipEquipment(slash);
  const std::optional<EquippedItem> worn =
      PlayerControllerHooks::Get().equippedItem(EquipmentCategory::Slash);
  ASSERT_TRUE(worn.has_value());
  EXPECT_EQ(worn->Look, EquipmentID::Slash_Fire);
  EXPECT_EQ(PlayerScreensHooks::Get().slashPrimaryBonus(), slash->PrimaryBonus().Type);
  EXPECT_EQ(StageLogicHooks::Get().equippedSlashBonus(), slash->PrimaryBonus().Type);
  EXPECT_GE(refreshed, 1);
  EXPECT_TRUE(controller->IsThereAnythingOnBatchQueue());
}

TEST_F(EquipmentWiringTest, NewItemsShowOnTheMenuBarsCount) {
  const int before = MenuBarHooks::Get().newBackpackItemCount();
  int changes = 0;
  auto heard = MenuBarHooks::Get().connectBackpackChanged([&] { ++changes; });
  Grant("Hat_Cap", 902);
  EXPECT_EQ(MenuBarHooks::Get().newBackpackItemCount(), before + 1);
  EXPECT_EQ(changes, 1);
}

TEST_F(EquipmentWiringTest, AStageWithDropsWaitingPlacesOneChest) {
  const int min = ServerVarsModel::equipmentStageMin;
  StageLogicController* stages = StageLogicController::instance();
  ASSERT_NE(stages, nullptr);
  model->lastMaxStage = 0;
  stages->currentStage = min + 1;
  StageLogicHooks::Get().tryDropItems(false);
  ASSERT_NE(EquipmentDropScript::instance(), nullptr);
  EquipmentDropScript* first = EquipmentDropScript::instance();
  StageLogicHooks::Get().tryDropItems(true);
  EXPECT_EQ(EquipmentDropScript::instance(), first) << "one chest at a time";
  EXPECT_EQ(first->current, EquipmentDropAnimations::Idle);
  // A finger on the chest: the clock is confirmed with the server, then the items are asked for.
  platform::Camera* camera = platform::Camera::main();
  ASSERT_NE(camera, nullptr);
  const platform::Vector3 at = camera->WorldToScreenPoint(first->look->transform()->position());
  engine.Tap({at.x, at.y});
  engine.Step(3);
  EXPECT_TRUE(EquipmentDropScript::serverLock);
  EXPECT_FALSE(controller->collectInFlight) << "not before the clock is confirmed";
  ASSERT_TRUE(transport->Answer(
      "/server_time", 200,
      R"({"server_time": ")" + ZVTime::DeviceUtcNow().ToString("s") + R"("})"));
  EXPECT_TRUE(controller->collectInFlight);
}

// A row tells its item as the player reads it: the rarity under the name, "Equipped" in place
// of the equip button on the worn one, a lock on a locked one; the stats block names the damage.
TEST_F(EquipmentWiringTest, TheTabRowsMarkRarityWornAndLockedAndTheStatsNameTheMainDamage) {
  EquipmentTabScript* tab = EquipmentTabScript::instance();
  ASSERT_NE(tab, nullptr);
  EquipmentInfo* worn = Grant("Weapon_Bat", 921);
  EquipmentInfo* locked = Grant("Weapon_Basic", 922);
  ASSERT_NE(worn, nullptr);
  ASSERT_NE(locked, nullptr);
  locked->Locked = true;
  controller->EquipEquipment(worn);
  ASSERT_TRUE(PressMenuTab(Tab::TabEquipment));
  tab->SelectSlot(EquipmentCategory::Weapon);
  tab->Rebuild();
  const EquipmentRow* wornRow = nullptr;
  const EquipmentRow* lockedRow = nullptr;
  for (const EquipmentRow& row : tab->Rows()) {
    if (row.uniqueID == 921) wornRow = &row;
    if (row.uniqueID == 922) lockedRow = &row;
  }
  ASSERT_NE(wornRow, nullptr);
  ASSERT_NE(lockedRow, nullptr);
  EXPECT_EQ(wornRow->equipButton.Get(), nullptr);
  ASSERT_NE(wornRow->equippedText.Get(), nullptr);
  EXPECT_EQ(wornRow->equippedText.Get()->GetText(), LocalizationModel::GetLocalizedString("EQUIPPED"));
  EXPECT_EQ(wornRow->lockedIcon.Get(), nullptr);
  EXPECT_NE(lockedRow->lockedIcon.Get(), nullptr);
  EXPECT_NE(lockedRow->equipButton.Get(), nullptr);
  const std::string rarity = model->GetEquipmentRarityString(worn->ID, true);
  ASSERT_FALSE(rarity.empty());
  EXPECT_NE(wornRow->label.Get()->GetText().find(rarity), std::string::npos);
  ASSERT_NE(tab->statsDisplayLabel.Get(), nullptr);
  EXPECT_NE(tab->statsDisplayLabel.Get()->GetText().find(
                LocalizationModel::GetLocalizedString("EQUIPMENT_STATS_MAIN_DPS")),
            std::string::npos);
}

TEST_F(EquipmentWiringTest, TheTabMarksTheBetterItemAndItsButtonDressesTheSwordMaster) {
  EquipmentTabScript* tab = EquipmentTabScript::instance();
  ASSERT_NE(tab, nullptr);
  EquipmentInfo* weak = Grant("Weapon_Basic", 911);
  EquipmentInfo* strong = Grant("Weapon_Bat", 912);
  weak->SetPrimaryBonus(BonusType::AllDamage, ZVDouble(1.5));
  strong->SetPrimaryBonus(BonusType::AllDamage, ZVDouble(3));
  controller->EquipEquipment(weak);
  EXPECT_TRUE(EquipmentTabScript::IsHigher(*strong));
  EXPECT_FALSE(EquipmentTabScript::IsHigher(*weak)) << "worn";
  ASSERT_TRUE(PressMenuTab(Tab::TabEquipment));
  tab->Rebuild();
  const EquipmentRow* marked = nullptr;
  for (const EquipmentRow& row : tab->Rows()) {
    if (row.uniqueID == 912) marked = &row;
  }
  ASSERT_NE(marked, nullptr);
  EXPECT_TRUE(marked->higher);
  // The row names its level once, as the level text of the item's display level.
  ASSERT_NE(marked->label.Get(), nullptr);
  const std::string text = marked->label.Get()->GetText();
  const std::string level = EquipmentModel::GetDisplayLevelString(strong->Level);
  EXPECT_NE(text.find(level), std::string::npos) << text;
  EXPECT_EQ(text.find(LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", level)),
            std::string::npos)
      << text;
  ASSERT_NE(marked->equipButton.Get(), nullptr);
  engine.RunFor(1);  // past the equip-input block
  // The tab opens at the top of its list: the row is swiped into view first.
  for (int swipe = 0; swipe < 5; ++swipe) {
    platform::UiLayout::RebuildAll();
    if (ScriptedPlayer::BringIntoView(ScriptedPlayer::TabList(Tab::TabEquipment),
                                      marked->equipButton.Get()->transform())) {
      break;
    }
    engine.RunFor(0.3);
  }
  EXPECT_PRESS(engine, marked->equipButton.Get());
  const std::optional<EquippedItem> worn =
      PlayerControllerHooks::Get().equippedItem(EquipmentCategory::Weapon);
  ASSERT_TRUE(worn.has_value());
  EXPECT_EQ(worn->Look, EquipmentID::Weapon_Bat);
  // Sell all takes what is neither worn nor locked.
  Grant("Hat_Cap", 913)->Locked = true;
  const std::vector<EquipmentInfo*> sellable = EquipmentTabScript::SellableItems();
  ASSERT_EQ(sellable.size(), 1u);
  EXPECT_EQ(sellable[0]->UniqueID, 911);
  tab->Rebuild();
  // The player scrolls the list back up to its sell-all row.
  MenuBar::instance()->scrollRect.Get()->SetVerticalNormalizedPosition(1);
  engine.Step();
  EXPECT_PRESS(engine, tab->sellAllButton.Get());
  ASSERT_NE(tab->sellAllConfirm.Get(), nullptr) << "sell-all asks first";
  EXPECT_NE(model->GetBackpackInfoFromUniqueID(911), nullptr);
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, tab->sellAllConfirm.Get()->yesButton.Get());
  EXPECT_EQ(model->GetBackpackInfoFromUniqueID(911), nullptr);
  EXPECT_EQ(controller->salvagedCount, 1);
}

TEST_F(EquipmentWiringTest, ARowOpensTheItemsPanelWhoseSalePaysDiamonds) {
  EquipmentTabScript* tab = EquipmentTabScript::instance();
  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(player, nullptr);
  EquipmentInfo* rare = Grant("Aura_BlackEnergy", 921);
  ASSERT_NE(rare, nullptr);
  ASSERT_TRUE(PressMenuTab(Tab::TabEquipment));
  tab->Rebuild();
  EXPECT_PRESS(engine, tab->slotButtons[static_cast<size_t>(EquipmentCategory::Aura)].Get());
  const EquipmentRow* row = nullptr;
  for (const EquipmentRow& r : tab->Rows()) {
    if (r.uniqueID == 921) row = &r;
  }
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->infoButton.Get(), nullptr);
  EXPECT_PRESS(engine, row->infoButton.Get());
  engine.RunFor(0.5);  // past its opening
  EquipmentSalvagePanel* panel = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    if (auto* p = dynamic_cast<EquipmentSalvagePanel*>(handle.Get())) panel = p;
  }
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->currentEquipment, rare);
  const int before = player->wallet().GetDiamondsReceived();
  const int pay = rare->GetDiamondsForFeeding();
  ASSERT_NE(panel->salvageButton.Get(), nullptr);
  EXPECT_PRESS(engine, panel->salvageButton.Get());
  EXPECT_EQ(model->GetBackpackInfoFromUniqueID(921), nullptr);
  EXPECT_TRUE(controller->IsBatchPending());
  engine.RunFor(5);  // the diamonds fly to the counter first
  EXPECT_EQ(player->wallet().GetDiamondsReceived(), before + pay);
}

// A salvage pays at once and its batch goes a moment later: a reply that does not count it yet
// (a sync, a collect) is not the server being behind, and the device keeps the diamonds; only
// a reply behind by more than the unanswered salvages is.
TEST_F(EquipmentWiringTest, SalvageDiamondsPaidAheadOfTheirBatchAreNotOutOfSync) {
  PlayerWallet& wallet = PlayerModel::instance()->wallet();
  auto reply = [](int received) {
    return Json{{"diamond_received_server", received}, {"diamond_spent_server", 0}};
  };
  Json start = reply(100);
  wallet.SyncDiamondsToServer(&start, false, false);
  ASSERT_EQ(wallet.diamondReceivedServer, 100);
  EquipmentInfo* item = Grant("Aura_BlackEnergy", 941);
  ASSERT_NE(item, nullptr);
  const int pay = item->GetDiamondsForFeeding();
  ASSERT_GT(pay, 0);
  controller->FeedMultipleEquipment({item});
  engine.RunFor(5);  // the diamonds land
  ASSERT_EQ(wallet.diamondReceivedServer, 100 + pay);

  testing_support::LogCapture log;
  struct Step {
    const char* why;
    bool sendBatch;
    bool batchReply;
    int serverReceived;
    int expected;
    bool outOfSync;
  };
  const Step steps[] = {
      {"a sync before the batch is sent", false, false, 100, 100 + pay, false},
      {"a sync while the batch is unanswered", true, false, 100, 100 + pay, false},
      {"a sync the server answered after the batch", false, false, 100 + pay, 100 + pay, false},
      {"the batch's reply", false, true, 100 + pay, 100 + pay, false},
      {"a reply behind once all is answered", false, false, 100, 100, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.why);
    log.Clear();
    if (step.sendBatch) controller->EquipmentBatchRequest();
    Json body = reply(step.serverReceived);
    if (step.batchReply) {
      body["diamonds_received"] = pay;
      controller->BatchRequestCallback(ServerResponse(body));
    } else {
      wallet.SyncDiamondsToServer(&body, false, false);
    }
    EXPECT_EQ(wallet.diamondReceivedServer, step.expected);
    EXPECT_EQ(log.Contains("diamondReceivedServer on client"), step.outOfSync);
  }
  EXPECT_FALSE(controller->IsBatchPending());
}

// The sold equipment daily counts the player's salvages and those a collect makes to keep the
// room; the collect's total raises the collected ladder.
TEST_F(EquipmentWiringTest, SalvagesOfThePlayerAndOfACollectCountTowardsTheSoldEquipmentDaily) {
  AchievementModel* achievements = AchievementModel::instance();
  ASSERT_NE(achievements, nullptr);
  achievements->UpdateAchievementProgressFromServerResponse(
      Json::array({{{"daily_achievement", "SoldEquipment"}, {"accomplished", 0}}}));
  auto sold = [&] {
    const DailyAchievementTracker* t = achievements->Tracker(DailyAchievementType::SoldEquipment);
    return t ? t->Progress : -1;
  };
  ASSERT_EQ(sold(), 0);
  controller->FeedMultipleEquipment({Grant("Hat_Cap", 931), Grant("Suit_Casual", 932)});
  EXPECT_EQ(sold(), 2);
  controller->CollectEquipmentCallback(
      ServerResponse(Json{{"did_collect", true},
                          {"reward", Json::array()},
                          {"diamonds_received", 4},
                          {"number_equipments_salvaged", 1},
                          {"total_equipment_collected", 640}}),
      0);
  EXPECT_EQ(sold(), 3);
  EXPECT_EQ(achievements->FindAchievement(AchievementType::EquipmentCollected)->progress,
            ZVDouble(640));
}

// A collect reply's drops left to farm today set the farming daily to what of the day's cap was
// farmed; a reply without the count leaves it.
TEST_F(EquipmentWiringTest, ACollectReplysDropsLeftToFarmSetTheFarmingDaily) {
  AchievementModel* achievements = AchievementModel::instance();
  ASSERT_NE(achievements, nullptr);
  achievements->UpdateAchievementProgressFromServerResponse(
      Json::array({{{"daily_achievement", "DailyEquipment"}, {"accomplished", 0}}}));
  auto farmed = [&] {
    const DailyAchievementTracker* t = achievements->Tracker(DailyAchievementType::DailyEquipment);
    return t ? t->Progress : -1;
  };
  ASSERT_EQ(farmed(), 0);
  const int cap = ServerVarsModel::dailyFarmedEquipmentMax;
  ASSERT_GT(cap, 2);
  Json reply{{"did_collect", true}, {"reward", Json::array()}, {"equipments_left_to_farm", cap - 2}};
  controller->CollectEquipmentCallback(ServerResponse(reply), 0);
  EXPECT_EQ(farmed(), 2);
  reply.erase("equipments_left_to_farm");
  controller->CollectEquipmentCallback(ServerResponse(reply), 0);
  EXPECT_EQ(farmed(), 2);
}

TEST_F(EquipmentWiringTest, TheTabsCraftingButtonOpensTheSetScreenOnceAStagePassesItsMark) {
  EquipmentTabScript* tab = EquipmentTabScript::instance();
  StageLogicController* stages = StageLogicController::instance();
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(stages, nullptr);
  const int unlock = ServerVarsModel::unlockStageCraftingPower;
  ServerVarsModel::unlockStageCraftingPower = 1 << 30;
  ASSERT_TRUE(PressMenuTab(Tab::TabEquipment));
  tab->Rebuild();
  EquipmentCraftingButtonScript* button = tab->craftingButton.Get();
  ASSERT_NE(button, nullptr);
  auto setPanels = [] {
    int n = 0;
    for (const auto& handle : PanelModel::allPanels()) {
      auto* p = dynamic_cast<EquipmentSetPanelScript*>(handle.Get());
      n += p != nullptr && !p->markForDestroy;
    }
    return n;
  };
  EXPECT_TRUE(button->lockGroup.Get()->activeSelf());
  EXPECT_PRESS(engine, button->button.Get());
  EXPECT_EQ(setPanels(), 0);
  // The next stage change past the mark unlocks it.
  ServerVarsModel::unlockStageCraftingPower = 0;
  stages->StageChangedDelegate.Invoke(StageType::Main);
  EXPECT_FALSE(button->lockGroup.Get()->activeSelf());
  EXPECT_PRESS(engine, button->button.Get());
  ASSERT_EQ(setPanels(), 1);
  EquipmentSetPanelScript* panel = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    if (auto* p = dynamic_cast<EquipmentSetPanelScript*>(handle.Get())) panel = p;
  }
  ASSERT_NE(panel, nullptr);
  EquipmentSetListItem* row = nullptr;
  for (platform::Component* child : panel->TabChildren(EquipmentSetTab::Rare)) {
    if ((row = dynamic_cast<EquipmentSetListItem*>(child))) break;
  }
  ASSERT_NE(row, nullptr);
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, panel->tabButton[static_cast<size_t>(EquipmentSetTab::Rare)].Get());
  // A row opens its set's crafting panel.
  EXPECT_PRESS(engine, row->equipmentSetInfoButton.Get());
  EquipmentSetCraftingInfoPanelScript* info = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    if (auto* p = dynamic_cast<EquipmentSetCraftingInfoPanelScript*>(handle.Get())) info = p;
  }
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->set, row->set);
  ServerVarsModel::unlockStageCraftingPower = unlock;
}

TEST_F(EquipmentWiringTest, TheTabListsTheSelectedSlotWornFirstThenByLevelAndKeepsItsOrderOpen) {
  EquipmentTabScript* tab = EquipmentTabScript::instance();
  MenuBar* menu = MenuBar::instance();
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(menu, nullptr);
  auto levels = [&] {
    std::vector<long long> ids;
    for (const EquipmentRow& row : tab->Rows()) ids.push_back(row.uniqueID);
    return ids;
  };
  auto grant = [&](long long slot, double level) {
    Json dict = {{"equipment_id", "Hat_Cap"}, {"slot", slot}, {"level", level}};
    model->AddRewardedItem(model->ParseEquipmentInfo(dict, true), "Test");
  };
  grant(931, 5);
  grant(932, 9);
  grant(933, 9);
  menu->tabSwitchDelegate.Invoke(Tab::None, Tab::TabEquipment);
  tab->SelectSlot(EquipmentCategory::Hat);
  // Equal keys: the later backpack entry first.
  EXPECT_EQ(levels(), (std::vector<long long>{933, 932, 931}));
  // Equipping while the tab is open moves no row; leaving and coming back puts the worn first.
  engine.RunFor(1);
  controller->EquipEquipment(model->GetBackpackInfoFromUniqueID(931));
  tab->Rebuild();
  EXPECT_EQ(levels(), (std::vector<long long>{933, 932, 931}));
  menu->tabSwitchDelegate.Invoke(Tab::TabEquipment, Tab::None);
  menu->tabSwitchDelegate.Invoke(Tab::None, Tab::TabEquipment);
  EXPECT_EQ(levels(), (std::vector<long long>{931, 933, 932}));
  EXPECT_NE(tab->equipmentCountText.Get()->GetText().find(" / " +
                                                         std::to_string(ServerVarsModel::maxEquipmentSlots)),
            std::string::npos);
  // A slot with nothing in it says so and hides sell-all.
  tab->SelectSlot(EquipmentCategory::Suit);
  if (tab->Rows().empty()) {
    EXPECT_TRUE(tab->noEquipmentDescText.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(tab->sellAllButton.Get()->gameObject()->activeSelf());
  }
  tab->SelectSlot(EquipmentCategory::Hat);
  EXPECT_FALSE(tab->noEquipmentDescText.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(tab->sellAllButton.Get()->gameObject()->activeSelf());
}

TEST_F(EquipmentWiringTest, AWornItemsPanelOpensTheLookSelectorOfItsSlot) {
  EquipmentTabScript* tab = EquipmentTabScript::instance();
  ASSERT_NE(tab, nullptr);
  EquipmentInfo* worn = Grant("Hat_Cap", 941);
  ASSERT_NE(worn, nullptr);
  engine.RunFor(1);
  controller->EquipEquipment(worn);
  ASSERT_TRUE(PressMenuTab(Tab::TabEquipment));
  tab->Rebuild();
  tab->SelectSlot(EquipmentCategory::Hat);
  const EquipmentRow* row = nullptr;
  for (const EquipmentRow& r : tab->Rows()) {
    if (r.uniqueID == 941) row = &r;
  }
  ASSERT_NE(row, nullptr);
  EXPECT_PRESS(engine, row->infoButton.Get());
  engine.RunFor(0.5);  // past its opening
  EquipmentSalvagePanel* panel = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    if (auto* p = dynamic_cast<EquipmentSalvagePanel*>(handle.Get())) panel = p;
  }
  ASSERT_NE(panel, nullptr);
  EXPECT_PRESS(engine, panel->morphButton.Get());
  engine.RunFor(0.5);  // past its opening
  EquipmentLookSelectorPanel* selector = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    if (auto* p = dynamic_cast<EquipmentLookSelectorPanel*>(handle.Get())) selector = p;
  }
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->currentSelectedCategory, EquipmentCategory::Hat);
  // The switch on with the bare look picked is a change to send.
  EXPECT_PRESS(engine, selector->onButton.Get());
  selector->EquipmentLookSelected(EquipmentID::HatDefault);
  EXPECT_TRUE(selector->IsTransmorphEnabled(EquipmentCategory::Hat));
}

// The item panel is the only place an item's enhancements show: its bonus rows are drawn over the
// panel (they were under its background), and a worn item's "Equipped" stands apart from the
// looks button (it was drawn over its caption).
TEST_F(EquipmentWiringTest, AWornItemsPanelShowsItsBonusRowsAndLooksButtonUncovered) {
  EquipmentInfo* worn = Grant("Hat_AirshipEngineer", 951);
  ASSERT_NE(worn, nullptr);
  engine.RunFor(1);  // past the equip-input block
  controller->EquipEquipment(worn);
  EquipmentSalvagePanel* panel = PanelFactory::CreateEquipmentSalvagePanel(worn);
  ASSERT_NE(panel, nullptr);
  engine.RunFor(1);  // past its opening
  EXPECT_FALSE(panel->scrollRectItems.empty());
  EXPECT_TRUE(panel->morphButton.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(panel->equippedText.Get()->gameObject()->activeSelf());
  EXPECT_EQ(ItemPanelFindings(), std::vector<std::string>{});
}

}  // namespace
