// The set and unique-item screens, and a challenge run's chest, through the real loading and play
// scenes: opened from the equipment tab's crafting button, their rows, tabs and buttons pressed as
// a player would, and what the model did and what the server was asked checked, with no stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "data/LocalizationModel.h"
#include "equipment/EquipmentController.h"
#include "equipment/EquipmentDropScript.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/CraftableEquipmentSet.h"
#include "equipment/ui/EquipmentCraftingButtonScript.h"
#include "equipment/ui/EquipmentSetCraftButton.h"
#include "equipment/ui/EquipmentSetInfoPanels.h"
#include "equipment/ui/EquipmentSetPanelScript.h"
#include "equipment/ui/EquipmentTabScript.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEventSystem.h"
#include "player/model/PlayerModel.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "rewards/ui/RewardAnimationController.h"
#include "server/ServerVarsModel.h"
#include "skills/passive/PassiveSkillModel.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "tutorials/TutorialModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"
#include "ui/TooltipButton.h"
#include "ui/UiAudio.h"

namespace {

using Json = platform::Json;

template <typename T>
T* NewestPanel() {
  const auto& panels = PanelModel::allPanels();
  for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
    auto* panel = dynamic_cast<T*>(it->Get());
    if (panel != nullptr && !panel->markForDestroy) return panel;
  }
  return nullptr;
}

bool InChallenge() {
  return true;
}

class EquipmentCraftingScreensWiringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as on a device, laid out as drawn.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  startup_test::LaidOutAsDrawn laidOut_;
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
    // A player as far as these stages is past the introductions, whose dark screens would take
    // the finger.
    for (TutorialID id : kTutorialRegistrationOrder) {
      TutorialModel::instance()->CompleteTutorial(id);
    }
    // And past the skill that opens its explanation over the screen the first time it can be had.
    PassiveSkillModel::instance()->hasShownSilentMarchExplanation = true;
    model = EquipmentModel::instance();
    player = PlayerModel::instance();
    tab = EquipmentTabScript::instance();
    stages = StageLogicController::instance();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(stages, nullptr);
    // Past every set's stage, with shards for any price.
    stages->currentStage = 1000;
    player->currencies().shardsReceivedServer = 5000;
    for (EquipmentSet set : model->SetOrder()) {
      const EquipmentSetInfo* info = model->GetEquipmentSetInfo(set);
      const auto* pieces = model->GetEquipmentsFromSet(set);
      if (info && info->setType == EquipmentSetType::Unique && pieces && !pieces->empty()) {
        unique = set;
        break;
      }
    }
    ASSERT_NE(unique, EquipmentSet::None);
    piece = model->GetEquipmentsFromSet(unique)->front();
    UiAudio::Get().playSound = [this](const std::string& sound, const std::string&, float) {
      sounds.push_back(sound);
    };
  }
  void TearDown() override {
    ServerVarsModel::unlockStageCraftingPower = unlockStage_;
    ServerVarsModel::craftingPowerForUniqueCrafting = uniquePower_;
    ServerVarsModel::craftingPowerForUniqueCraftingInCT = uniquePowerInChallenge_;
    StartupTest::TearDown();
  }

  // The set screen as the tab's crafting button opens it.
  EquipmentSetPanelScript* OpenSetScreen() {
    EXPECT_TRUE(PressMenuTab(Tab::TabEquipment));
    tab->Rebuild();
    EquipmentCraftingButtonScript* button = tab->craftingButton.Get();
    if (button == nullptr) return nullptr;
    button->UpdateButton();
    EXPECT_PRESS(engine, button->button.Get());
    engine.RunFor(0.5);  // past its opening
    return NewestPanel<EquipmentSetPanelScript>();
  }
  EquipmentUniqueListItem* UniqueRow(EquipmentSetPanelScript* screen) {
    for (platform::Component* child : screen->TabChildren(EquipmentSetTab::Unique)) {
      auto* row = dynamic_cast<EquipmentUniqueListItem*>(child);
      if (row != nullptr && row->set == unique) return row;
    }
    return nullptr;
  }
  // The unique set's item panel, opened by a tap on its row's piece.
  EquipmentUniqueInfoPanel* OpenUniquePanel(EquipmentSetPanelScript* screen) {
    EXPECT_PRESS(engine, screen->tabButton[static_cast<size_t>(EquipmentSetTab::Unique)].Get());
    EquipmentUniqueListItem* row = UniqueRow(screen);
    if (row == nullptr || row->equipmentPiece.Get() == nullptr) return nullptr;
    ScrollIntoView(row->equipmentPiece.Get()->equipmentSlotButton.Get());
    EXPECT_PRESS(engine, row->equipmentPiece.Get()->equipmentSlotButton.Get());
    engine.RunFor(0.5);  // past its opening
    return NewestPanel<EquipmentUniqueInfoPanel>();
  }
  // Scrolls the widget's list down from its top until a finger reaches the widget, as the
  // player's drags would.
  void ScrollIntoView(const platform::Button* widget) {
    auto* view = widget ? widget->GetComponentInParent<platform::ScrollView>() : nullptr;
    if (view == nullptr) return;
    for (int step = 0; step <= 50 && !testing_support::Pressable(widget); ++step) {
      view->SetVerticalNormalizedPosition(1.0f - static_cast<float>(step) / 50.0f);
      engine.Step();
    }
  }
  void Close(PanelScript* panel) {
    if (panel != nullptr) panel->PerformClose();
    engine.Step(2);
  }

  EquipmentModel* model = nullptr;
  PlayerModel* player = nullptr;
  EquipmentTabScript* tab = nullptr;
  StageLogicController* stages = nullptr;
  EquipmentSet unique = EquipmentSet::None;
  const EquipmentMetaData* piece = nullptr;
  std::vector<std::string> sounds;

 private:
  testing_support::HookSnapshot<UiAudio> audio_;
  int unlockStage_ = ServerVarsModel::unlockStageCraftingPower;
  int uniquePower_ = ServerVarsModel::craftingPowerForUniqueCrafting;
  int uniquePowerInChallenge_ = ServerVarsModel::craftingPowerForUniqueCraftingInCT;
};

TEST_F(EquipmentCraftingScreensWiringTest, TheCraftingButtonClicksAndNamesItsStageWhileLocked) {
  ServerVarsModel::unlockStageCraftingPower = 1 << 20;
  ASSERT_TRUE(PressMenuTab(Tab::TabEquipment));
  tab->Rebuild();
  EquipmentCraftingButtonScript* button = tab->craftingButton.Get();
  ASSERT_NE(button, nullptr);
  const struct {
    const char* name;
    int unlockStage;
    bool opens;
  } cases[] = {{"locked", 1 << 20, false}, {"open", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ServerVarsModel::unlockStageCraftingPower = c.unlockStage;
    stages->StageChangedDelegate.Invoke(StageType::Main);
    engine.Step();
    // The player first closes what the stage opened by itself (the account's prompt).
    for (int round = 0; round < 5 && !PanelModel::allPanels().empty(); ++round) {
      const auto open = PanelModel::allPanels();  // a copy: a panel leaves the list as it goes
      for (const auto& handle : open) {
        if (PanelScript* panel = handle.Get()) panel->DestroyPanel(true);
      }
      engine.RunFor(0.5);
    }
    TooltipButton* tooltip = button->tooltipButton.Get();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->IsEnabled(), !c.opens);
    EXPECT_EQ(tooltip->titleLoc, "CRAFTING");
    EXPECT_EQ(tooltip->descLoc,
              LocalizationModel::GetLocalizedStringFormat("REACH_STAGE_TO_UNLOCK", c.unlockStage));
    sounds.clear();
    EXPECT_PRESS(engine, button->button.Get());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "TapButton1"), 1);
    EXPECT_EQ(NewestPanel<EquipmentSetPanelScript>() != nullptr, c.opens);
  }
}

TEST_F(EquipmentCraftingScreensWiringTest, TheUniquePanelShowsWhatTheCraftingPowerAndTheLookAllow) {
  ServerVarsModel::unlockStageCraftingPower = 0;
  const int power = player->currencies().GetCraftingPower();
  const auto normal = GameFacts::Get().isInChallengeMode;
  const struct {
    const char* name;
    int need;  // the unique crafting power, in and out of a challenge
    bool found;
    bool challenge;
    bool amounts, craftable, active;
  } cases[] = {
      {"below the power, not found", power + 1, false, false, false, false, false},
      {"at the power, not found", power, false, false, true, false, false},
      // A challenge run shows the amounts and crafts without the piece found first.
      {"in a challenge, not found", power + 1, false, true, true, true, false},
      // Found last: a look once owned stays owned.
      {"at the power, found", power, true, false, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ServerVarsModel::craftingPowerForUniqueCrafting = c.need;
    ServerVarsModel::craftingPowerForUniqueCraftingInCT = c.challenge ? 0 : c.need;
    GameFacts::Get().isInChallengeMode = normal;
    if (c.challenge) ZVConst::SetChallengeModeQuery(&InChallenge);
    if (c.found) model->AddToLookList(piece->EquipmentId);
    EquipmentSetPanelScript* screen = OpenSetScreen();
    ASSERT_NE(screen, nullptr);
    EquipmentUniqueInfoPanel* panel = OpenUniquePanel(screen);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->set, unique);
    EXPECT_EQ(panel->equipmentInfo, piece);
    EXPECT_EQ(panel->levelText.Get()->gameObject()->activeSelf(), c.amounts);
    EXPECT_EQ(panel->activeText.Get()->gameObject()->activeSelf(), c.active);
    EXPECT_EQ(panel->craftButton.Get()->gameObject()->activeSelf(), c.craftable);
    EXPECT_EQ(panel->craftButton.Get()->craftButton.Get()->interactable, c.craftable);
    EXPECT_EQ(panel->permanentTitle.Get()->GetText(),
              LocalizationModel::GetLocalizedString("EQIUPMENT_PERMANENT_BONUS"));
    // The row says the same of its set: its type line ends with the active mark once found.
    const std::string active = LocalizationModel::GetLocalizedString("ACTIVE");
    EquipmentUniqueListItem* row = UniqueRow(screen);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->equipmentType.Get()->GetText().find(active) != std::string::npos, c.active);
    // The type line is two words, the rarity's and the category's ("Unique Aura").
    const std::string type = LocalizationModel::GetLocalizedStringFormat("UNIQUE", std::string()) +
                             " " + LocalizationModel::GetLocalizedString(EnumName(piece->Category));
    EXPECT_EQ(row->equipmentType.Get()->GetText().rfind(type, 0), 0u)
        << row->equipmentType.Get()->GetText();
    EXPECT_EQ(panel->equipmentType.Get()->GetText(), type);
    Close(panel);
    Close(screen);
  }
  GameFacts::Get().isInChallengeMode = normal;
}

TEST_F(EquipmentCraftingScreensWiringTest,
       TheUniquePanelsCraftAsksFirstAndAsksTheServerForItsPiece) {
  ServerVarsModel::unlockStageCraftingPower = 0;
  ServerVarsModel::craftingPowerForUniqueCrafting = player->currencies().GetCraftingPower();
  model->AddToLookList(piece->EquipmentId);
  EquipmentSetInfo* record = model->GetEquipmentSetInfo(unique);
  record->notificationStatus = EquipSetNotificationStatus::Active;
  EquipmentSetPanelScript* screen = OpenSetScreen();
  ASSERT_NE(screen, nullptr);
  platform::GameObject* tabDot =
      screen->tabNotification[static_cast<size_t>(EquipmentSetTab::Unique)].Get()->gameObject();
  EXPECT_TRUE(tabDot->activeSelf());
  EquipmentUniqueInfoPanel* panel = OpenUniquePanel(screen);
  ASSERT_NE(panel, nullptr);
  // Opening it marks the set seen; the tab's dot goes when no other set of it waits.
  EXPECT_EQ(record->notificationStatus, EquipSetNotificationStatus::Seen);
  bool otherWaits = false;
  for (const auto& [set, info] : model->GetEquipmentSetInfo()) {
    otherWaits = otherWaits || (info.setType == EquipmentSetType::Unique &&
                                info.notificationStatus == EquipSetNotificationStatus::Active);
  }
  EXPECT_EQ(tabDot->activeSelf(), otherWaits);
  EXPECT_FALSE(UniqueRow(screen)->notificationIcon.Get()->gameObject()->activeSelf());

  const int cost = record->GetCurrentCraftCost();
  ASSERT_GE(cost, 0);
  const size_t items = static_cast<size_t>(model->GetBackpackCount());
  EXPECT_PRESS(engine, panel->craftButton.Get()->craftButton.Get());
  EXPECT_EQ(transport->Count("/equipment/craft"), 0) << "it asks first";
  AlertPanelScript* confirm = NewestPanel<AlertPanelScript>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->title.Get()->GetText(),
            LocalizationModel::GetLocalizedString("CRAFT_UNIQUE_EQUIPMENT_TITLE"));
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, confirm->yesButton.Get());
  const int at = transport->Find("/equipment/craft");
  ASSERT_GE(at, 0);
  const Json body = Json::parse(*transport->pending[static_cast<size_t>(at)].request.body);
  EXPECT_EQ(body["equipment_set"], EnumName(unique));
  EXPECT_EQ(body["equipment_id"], EnumName(piece->EquipmentId));
  EXPECT_EQ(body["shard_cost"], cost);

  // The server's piece reaches the backpack, the shards are its counters, and the panel redraws.
  int crafted = 0;
  auto heard = model->EquipmentCraftedDelegate.Connect([&](EquipmentSet set, EquipmentID id) {
    crafted += set == unique && id == piece->EquipmentId;
  });
  const Json reply = {
      {"rewards",
       {{{"item_type", "equipment"},
         {"data",
          {{"equipment_id", EnumName(piece->EquipmentId)}, {"slot", 7001}, {"level", 40}}}}}},
      {"equipment_shards_received", 5000},
      {"equipment_shards_spent", cost}};
  ASSERT_TRUE(transport->Answer("/equipment/craft", 200, reply.dump()));
  engine.RunFor(3);
  EXPECT_EQ(crafted, 1);
  EXPECT_EQ(static_cast<size_t>(model->GetBackpackCount()), items + 1);
  ASSERT_NE(model->GetBackpackInfoFromUniqueID(7001), nullptr);
  EXPECT_EQ(player->currencies().shards(), 5000 - cost);
  EXPECT_NE(panel->shardText.Get()->GetText().find(std::to_string(5000 - cost)), std::string::npos);
}

TEST_F(EquipmentCraftingScreensWiringTest, TheSetScreenHearsTheStagesWhileLockedAndTheLanguage) {
  // Opened while crafting is still locked (from a build guide, say): no dot until a stage opens it.
  ServerVarsModel::unlockStageCraftingPower = 1 << 30;
  model->GetEquipmentSetInfo(unique)->notificationStatus = EquipSetNotificationStatus::Active;
  EquipmentSetPanelScript* screen = PanelFactory::CreateEquipmentSetPanel();
  ASSERT_NE(screen, nullptr);
  platform::GameObject* tabDot =
      screen->tabNotification[static_cast<size_t>(EquipmentSetTab::Unique)].Get()->gameObject();
  EquipmentUniqueListItem* row = UniqueRow(screen);
  ASSERT_NE(row, nullptr);
  platform::GameObject* rowDot = row->notificationIcon.Get()->gameObject();
  EXPECT_FALSE(tabDot->activeSelf());
  EXPECT_FALSE(rowDot->activeSelf());
  stages->StageChangedDelegate.Invoke(StageType::Main);
  EXPECT_FALSE(tabDot->activeSelf()) << "still locked";
  ServerVarsModel::unlockStageCraftingPower = 0;
  stages->StageChangedDelegate.Invoke(StageType::Main);
  EXPECT_TRUE(tabDot->activeSelf());
  EXPECT_TRUE(rowDot->activeSelf());

  // A language change redraws the title, the headers named by id, the rows and the open panels.
  EquipmentSetListHeader* header = nullptr;
  EquipmentSetListItem* setRow = nullptr;
  for (platform::Component* child : screen->TabChildren(EquipmentSetTab::Unique)) {
    if (auto* h = dynamic_cast<EquipmentSetListHeader*>(child); h && !header) header = h;
  }
  for (platform::Component* child : screen->TabChildren(EquipmentSetTab::Rare)) {
    if (auto* r = dynamic_cast<EquipmentSetListItem*>(child); r && !setRow) setRow = r;
  }
  ASSERT_NE(header, nullptr);
  ASSERT_NE(setRow, nullptr);
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, screen->tabButton[static_cast<size_t>(EquipmentSetTab::Rare)].Get());
  EXPECT_PRESS(engine, setRow->equipmentSetInfoButton.Get());
  EquipmentSetCraftingInfoPanelScript* info = NewestPanel<EquipmentSetCraftingInfoPanelScript>();
  ASSERT_NE(info, nullptr);
  ASSERT_FALSE(info->bonusGroup.Get()->rows.empty());
  EquipmentSetBonusListItemScript* bonus = info->bonusGroup.Get()->rows.front().Get();
  ASSERT_NE(bonus, nullptr);
  const std::string bonusText = bonus->titleText.Get()->GetText();
  LocalizationModel::SetForceKeyDisplay(true);
  EXPECT_EQ(screen->title.Get()->GetText(), "EQUIPMENTS_SET");
  EXPECT_EQ(header->progressText.Get()->GetText(), header->headerStringID);
  EXPECT_NE(row->whenEquippedText.Get()->GetText().find("EQUIPMENT_UNIQUE_WHEN_EQUIPPED"),
            std::string::npos);
  EXPECT_NE(info->title.Get()->GetText().find("EQUIPMENT_SET_INFO_PANEL_TITLE"), std::string::npos);
  EXPECT_NE(bonus->titleText.Get()->GetText(), bonusText);
  LocalizationModel::SetForceKeyDisplay(false);
  EXPECT_EQ(bonus->titleText.Get()->GetText(), bonusText);
}

TEST_F(EquipmentCraftingScreensWiringTest, APreviewGrowsInWithATapAndClosingItLetsGoOfThePiece) {
  ServerVarsModel::unlockStageCraftingPower = 0;
  EquipmentSetPanelScript* screen = OpenSetScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_PRESS(engine, screen->tabButton[static_cast<size_t>(EquipmentSetTab::Rare)].Get());
  EquipmentSetListItem* row = nullptr;
  for (platform::Component* child : screen->TabChildren(EquipmentSetTab::Rare)) {
    if ((row = dynamic_cast<EquipmentSetListItem*>(child))) break;
  }
  ASSERT_NE(row, nullptr);
  EquipmentSetPieceSlot* slot =
      row->craftableEquipmentSet.Get()->GetEquipmentSlot(static_cast<int>(EquipmentCategory::Hat));
  ASSERT_NE(slot, nullptr);
  sounds.clear();
  EXPECT_PRESS(engine, slot->equipmentSlotButton.Get());
  EquipmentSetCraftingInfoPanelScript* info = NewestPanel<EquipmentSetCraftingInfoPanelScript>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "TapButton1"), 1) << "the preview's";
  EquipmentPreviewPopupScript* preview = info->preview.Get();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->equipmentSetPieceItem.Get()->equipmentID, slot->equipmentID);
  EXPECT_LT(preview->transform()->localScale().x, 1.0f) << "it starts small";
  engine.RunFor(1);
  EXPECT_NEAR(preview->transform()->localScale().x, 1.0f, 1e-3f);
  EXPECT_EQ(info->craftButton.Get()->CategorySelected, static_cast<int>(EquipmentCategory::Hat));
  EXPECT_PRESS(engine, preview->closeButton.Get());
  EXPECT_EQ(info->craftButton.Get()->CategorySelected, -1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "TapButton1"), 2) << "and its close";
}

// In a challenge run the chest asks the run's own path, and what the server salvaged is paid in
// the challenge currency, not in diamonds.
TEST_F(EquipmentCraftingScreensWiringTest, AChallengeRunsChestAsksItsOwnPathAndPaysItsCurrency) {
  const auto normal = GameFacts::Get().isInChallengeMode;
  ZVConst::SetChallengeModeQuery(&InChallenge);
  // A collect another case left unanswered holds no tap of this scene back.
  EquipmentDropScript::serverLock = false;
  model->lastMaxStage = 0;
  stages->currentStage = ServerVarsModel::equipmentStageMin + 1;
  StageLogicHooks::Get().tryDropItems(false);
  EquipmentDropScript* chest = EquipmentDropScript::instance();
  ASSERT_NE(chest, nullptr);
  chest->OnClickHandler();
  // The clock is confirmed before the chest asks.
  ASSERT_TRUE(transport->Answer(
      "/server_time", 200,
      R"({"server_time": ")" + ZVTime::DeviceUtcNow().ToString("s") + R"("})"));
  engine.RunFor(1);  // the batch goes first, then the collect
  for (const auto& held : transport->pending) {
    const std::string& url = held.request.url;
    EXPECT_TRUE(url.find("/equipment/") == std::string::npos ||
                url.find("/challenge_tournament/equipment/") != std::string::npos)
        << url;
  }
  ASSERT_EQ(transport->Count("/challenge_tournament/equipment/collect"), 1);
  const int currency = player->currencies().ChallengeCurrency;
  const int diamonds = player->wallet().GetDiamondsReceived();
  const size_t items = static_cast<size_t>(model->GetBackpackCount());
  const Json reply = {{"did_collect", true},
                      {"reward", {{{"equipment_id", "Hat_Cap"}, {"slot", 8101}, {"level", 12}}}},
                      {"slots_deleted", Json::array()},
                      {"diamonds_received", 0},
                      {"currency_added", 6},
                      {"number_equipments_salvaged", 2},
                      {"last_collected", ServerVarsModel::equipmentStageMin}};
  ASSERT_TRUE(transport->Answer("/challenge_tournament/equipment/collect", 200, reply.dump()));
  // The reward screens play, and are skipped, before the pay lands.
  RewardAnimationController* reveals = RewardAnimationController::instance();
  ASSERT_NE(reveals, nullptr);
  for (int screens = 0; screens < 5; ++screens) {
    if (!engine.RunUntil([&] { return reveals->IsPlayingAnimation(); }, 200)) break;
    ASSERT_TRUE(PressRevealSkip());
  }
  engine.RunFor(5);
  EXPECT_EQ(static_cast<size_t>(model->GetBackpackCount()), items + 1);
  EXPECT_NE(model->GetBackpackInfoFromUniqueID(8101), nullptr);
  EXPECT_EQ(player->currencies().ChallengeCurrency, currency + 6);
  EXPECT_EQ(player->wallet().GetDiamondsReceived(), diamonds);
  GameFacts::Get().isInChallengeMode = normal;
}

}  // namespace
