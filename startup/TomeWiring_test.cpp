// The Gorak tome through the real loading and play scenes: its models stand in the play scene,
// the heroes tab holds the tome button, a tap opens the tome after the card list arrived, a
// summon's reply reveals its cards into the collection, and the other folders read the tome's
// answers.
#include <gtest/gtest.h>

#include "foundation/PlayerProfileSources.h"
#include "battle/drops/DiamondsQueue.h"
#include "battle/monsters/MonsterController.h"
#include "heroes/HelperTabScript.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEventSystem.h"
#include "player/screens/PlayerScreensHooks.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "rewards/RewardRevealHooks.h"
#include "server/ServerGameState.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupTestSupport.h"
#include "ui/ScreenBlocker.h"
#include "testing/LogCapture.h"
#include "testing/ScreenPress.h"
#include "foundation/SaveDict.h"
#include "tome/GorakCardModel.h"
#include "tome/GorakGachaModel.h"
#include "tome/GorakResearchModel.h"
#include "shop/ShopHooks.h"
#include "tome/GorakSoulsModel.h"
#include "tome/GorakSoulsQueue.h"
#include "tome/ui/TomeScreens.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "tutorials/TutorialFingerScript.h"
#include "tutorials/TutorialModel.h"
#include "ui/HUD.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/TooltipButton.h"
#include "data/LocalizationModel.h"
#include "player/model/PlayerModel.h"
#include "player/screens/BonusSummaryPanelScript.h"

namespace {

class TomeWiringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as on a device, laid out as drawn.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  startup_test::LaidOutAsDrawn laidOut_;
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
    // The server variables read at the start set the unlock; a new game unlocks from stage 1.
    ServerVarsModel::gorakSoulsUnlockStage = 1;
  }
  void TearDown() override {
    ServerVarsModel::gorakSoulsUnlockStage = unlockStage_;
    StartupTest::TearDown();
  }
  void Register() {
    ASSERT_TRUE(transport->Answer(
        "/player/register", 200,
        R"({"player_id":"player-tome-1","auth_token":"tok","player_code":"TOM"})"));
    engine.Step();
    ASSERT_TRUE(transport->Answer("/player/sync", 200, "{}"));
    engine.Step();
  }
  GorakCardPanelButton* TomeButton() {
    HelperTabScript* heroes = HelperTabScript::instance();
    platform::GameObject* slot = heroes ? heroes->GorakTomeButton() : nullptr;
    return slot ? slot->GetComponentInChildren<GorakCardPanelButton>(true) : nullptr;
  }
  // The heroes tab opened and its tome button pressed, as a player does.
  ::testing::AssertionResult PressTomeButton() {
    if (::testing::AssertionResult tab = PressMenuTab(Tab::TabHelper); !tab) return tab;
    GorakCardPanelButton* tome = TomeButton();
    if (tome == nullptr) return ::testing::AssertionFailure() << "no tome button";
    tome->UpdateButton();
    platform::Button* button = tome->button.Get();
    // The tab slides in before its buttons take a press.
    engine.RunUntil([button] { return static_cast<bool>(testing_support::Pressable(button)); }, 300);
    return testing_support::PressWidget(engine, button);
  }
  // The tome opened by its button and its card list answered, after `steps` frames.
  GorakCardPanel* OpenTome(int steps) {
    if (::testing::AssertionResult pressed = PressTomeButton(); !pressed) {
      ADD_FAILURE() << pressed.message();
      return nullptr;
    }
    engine.Step();
    if (!transport->Answer("/gorak_cards/list", 200, kCardList)) {
      ADD_FAILURE() << "no card list asked for";
      return nullptr;
    }
    engine.Step(steps);
    return GorakCardPanel::OpenPanel();
  }
  // The button a tutorial's finger is attached to.
  platform::Button* FingersButton() {
    TutorialModel* tutorials = TutorialModel::instance();
    if (!tutorials) return nullptr;
    for (TutorialFingerScript* finger : tutorials->LiveFingers()) {
      if (finger->IsInvoking("TimedDestroy")) continue;
      platform::GameObject* parent = finger->gameObject()->parent();
      platform::Button* button = parent ? parent->GetComponent<platform::Button>() : nullptr;
      if (button && button->interactable) return button;
    }
    return nullptr;
  }
  // What a touch at the widget's place reaches, and that touch made as a person's finger makes it.
  platform::Vector2 ScreenPointOf(const platform::Component* widget) {
    platform::Camera* camera = HUD::instance()->HUDCamera.Get();
    const platform::Vector3 at = camera->WorldToScreenPoint(widget->transform()->position());
    return {at.x, at.y};
  }
  platform::Selectable* TopAt(const platform::Component* widget) {
    return platform::UiEventSystem::Raycast(ScreenPointOf(widget));
  }
  void TapOn(const platform::Component* widget) {
    const platform::Vector2 at = ScreenPointOf(widget);
    auto& input = engine.engine().input();
    input.FeedTouch(0, platform::TouchPhase::Began, at);
    engine.Step();
    input.FeedTouch(0, platform::TouchPhase::Ended, at);
    engine.Step();
  }
  static constexpr const char* kCardList =
      R"({"gorak_cards": [{"gorak_id": "Gorak1", "quantity_received": 3, "quantity_spent": 0, "level": 1}]})";

 private:
  int unlockStage_ = ServerVarsModel::gorakSoulsUnlockStage;
};

TEST_F(TomeWiringTest, TheTomeButtonOpensTheTomeAndASummonRevealsItsCards) {
  ASSERT_NE(GorakCardModel::instance(), nullptr);
  ASSERT_NE(GorakGachaModel::instance(), nullptr);
  ASSERT_NE(GorakSoulsModel::instance(), nullptr);
  ASSERT_NE(GorakResearchModel::instance(), nullptr);
  ASSERT_NE(GorakSoulsQueue::instance(), nullptr);
  HelperTabScript* heroes = HelperTabScript::instance();
  ASSERT_NE(heroes, nullptr);
  ASSERT_NE(heroes->GorakTomeButton(), nullptr);
  auto* button = heroes->GorakTomeButton()->GetComponentInChildren<GorakCardPanelButton>(true);
  ASSERT_NE(button, nullptr) << "the tome fills the heroes tab's slot";
  button->UpdateButton();
  ASSERT_TRUE(button->IsUnlocked());

  // Registered, the tap asks for the card list and opens the tome with it.
  ASSERT_TRUE(transport->Answer(
      "/player/register", 200,
      R"({"player_id":"player-tome-1","auth_token":"tok","player_code":"TOM"})"));
  engine.Step();
  ASSERT_TRUE(transport->Answer("/player/sync", 200, "{}"));
  engine.Step();
  ASSERT_TRUE(PressTomeButton());
  engine.Step();
  ASSERT_TRUE(transport->Answer("/gorak_cards/list", 200,
                                R"({"gorak_cards": [{"gorak_id": "Gorak1", "quantity_received": 3,
                                                     "quantity_spent": 0, "level": 1}]})"));
  engine.Step();
  GorakCardPanel* tome = GorakCardPanel::OpenPanel();
  ASSERT_NE(tome, nullptr);
  GorakGachaSubPanel* summon = tome->GachaSubPanel();
  ASSERT_NE(summon, nullptr);

  GorakSoulsModel::instance()->LoadFromServer(
      platform::Json{{"gorak_souls_collected", 1000}, {"gorak_souls_spent", 0}});
  summon->TryPerformSummon(5);
  ASSERT_TRUE(transport->Answer(
      "/gorak_cards/gacha", 200,
      R"({"num_summons": 5, "summon_level": 1, "gorak_souls_collected": 1000,
          "gorak_souls_spent": 500, "research_points_received": 5, "research_points_spent": 0,
          "gorak_card_rewards": [{"item_type": "gorak_card", "data": {"id": "Gorak3", "count": 5}}]})"));
  engine.RunUntil([summon] { return !summon->summoning; }, 2000);
  GorakCardModel* cards = GorakCardModel::instance();
  EXPECT_TRUE(cards->Find(GorakCardId::Gorak3)->IsDiscovered());
  EXPECT_EQ(GorakSoulsModel::instance()->GorakSouls(), 500);
  EXPECT_EQ(ShopHooks::Get().isGorakSoulsEnabled(), GorakSoulsModel::instance()->IsFeatureEnabled())
      << "the shop's bundles for the souls ask the tome";
  EXPECT_EQ(PlayerScreensHooks::Get().gorakSummonLevel(), 1);
  EXPECT_EQ(PlayerScreensHooks::Get().gorakCardsLevel(), cards->GetTotalCardsLevel());
  EXPECT_EQ(PlayerScreensHooks::Get().gorakSoulsCollected(), 1000);
  EXPECT_FALSE(RewardRevealHooks::Get().isAutoSummon());
  // A prestige's reply loads the souls counters and reports the gain.
  EXPECT_EQ(PrestigeHooks::Get().syncGorakSouls(
                platform::Json{{"gorak_souls_collected", 1040}, {"gorak_souls_spent", 500}}),
            40);
  EXPECT_GE(ServerGameState::Get().gorakSoulsForCurrentStage(), 0);
  // The prestige screens show the run's pending souls, and a prestige pays them.
  const int pending = GorakSoulsModel::instance()->GetPendingGorakSouls();
  EXPECT_DOUBLE_EQ(static_cast<double>(PrestigeHooks::Get().eventPrestigeReward(PrestigeRewardType::GorakSouls)),
                   pending);
  const auto row = PrestigeScreenHooks::Get().eventReward(PrestigeRewardType::GorakSouls);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->amountText.rfind(std::to_string(pending) + " / ", 0), 0u) << row->amountText;
  EXPECT_EQ(row->dailyLimit, GorakSoulsModel::instance()->GetMaxGorakSoulsPerDay());
  EXPECT_FALSE(PrestigeScreenHooks::Get().eventReward(PrestigeRewardType::HolidayCurrency).has_value())
      << "the other kinds keep their owners' answers";
}

// While the tome is locked its button carries a closed bubble that its tap opens, saying why and
// until when (the text stood under the button at all times, past the screen's edge); unlocked,
// the bubble is off.
TEST_F(TomeWiringTest, TheLockedTomeButtonsBubbleNamesTheStageAndOpensOnlyOnATap) {
  GorakCardPanelButton* button = TomeButton();
  ASSERT_NE(button, nullptr);
  TooltipButton* tip = button->tooltip.Get();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->button.Get(), button->button.Get()) << "the button's own tap opens it";
  ServerVarsModel::gorakSoulsUnlockStage = 4321;
  button->UpdateButton();
  ASSERT_FALSE(button->IsUnlocked());
  MenuBar::instance()->SwitchTab(Tab::TabHelper, false);
  engine.RunFor(1.0);
  EXPECT_FALSE(tip->tooltipRoot.Get()->gameObject()->activeSelf()) << "closed until tapped";
  EXPECT_TRUE(tip->IsEnabled());
  EXPECT_EQ(tip->titleText.Get()->GetText(), LocalizationModel::GetLocalizedString("GORAK_TOME_TOOLTIP_TITLE"));
  EXPECT_NE(tip->descText.Get()->GetText().find("4321"), std::string::npos) << tip->descText.Get()->GetText();

  ServerVarsModel::gorakSoulsUnlockStage = 1;
  button->UpdateButton();
  ASSERT_TRUE(button->IsUnlocked());
  EXPECT_FALSE(tip->IsEnabled());
}

TEST_F(TomeWiringTest, ACardSlotOfTheCollectionOpensItsCardsInfoThroughTheTomeButton) {
  testing_support::LogCapture log;
  Register();
  GorakCardPanelButton* button = TomeButton();
  ASSERT_NE(button, nullptr);
  GorakCardPanel* tome = OpenTome(2);
  ASSERT_NE(tome, nullptr);
  // With fewer souls than its pull needs, the summon tutorial the first opening queued has ended.
  EXPECT_EQ(TutorialModel::instance()->GetTutorialStatus(TutorialID::GorakGacha), TutorialStatus::Completed);
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, tome->GetTabButton(GorakCardPanel::GORAK_COLLECTION_TAB));
  GorakCardCollectionSubpanel* collection = tome->CollectionSubPanel();
  ASSERT_NE(collection, nullptr);
  GorakCardListItem* slot = collection->ListItem(GorakCardId::Gorak1);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(collection->GetFirstGorakCard(), slot) << "the one discovered card leads the collection";
  ASSERT_TRUE(slot->gameObject()->activeInHierarchy());
  EXPECT_PRESS(engine, slot->Button());
  engine.RunFor(0.5);  // past its opening
  auto* info = PanelModel::FindOpenPanel<GorakCardInfoPanel>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->card, GorakCardId::Gorak1);
  EXPECT_EQ(info->listItem.Get(), slot);
  EXPECT_EQ(info->nameText.Get()->GetText(), GorakCardModel::instance()->GetNameString(GorakCardId::Gorak1));
  EXPECT_FALSE(info->leftButton.Get()->interactable);
  EXPECT_FLOAT_EQ(info->leftButtonSprite.Get()->color.a, 0.5f) << "the first card's left arrow is dimmed";
  // The card's monster as the battle shows it, while the battle leaves its colour alone.
  MonsterController* battle = MonsterController::instance();
  ASSERT_NE(battle, nullptr);
  EXPECT_FALSE(battle->settingMonsterColorEnabled);
  const GorakCardInfo* card = GorakCardModel::instance()->Find(GorakCardId::Gorak1);
  const std::string rarity(EnumName(card->rarity));
  const std::string levelUp = GorakCardModel::instance()->CanUpgrade(GorakCardId::Gorak1)
                                  ? "MonsterInfo_LevelUp" + rarity
                                  : std::string("MonsterInfo_LevelUpGray");
  struct Look {
    const char* name;
    float monster, background;
    std::string star, levelUp;
  };
  auto check = [info](const Look& look) {
    SCOPED_TRACE(look.name);
    platform::GameObject* monster = info->newMonster.Get();
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->parent(), info->monsterParent.Get());
    for (platform::Sprite* sprite : monster->GetComponentsInChildren<platform::Sprite>(true)) {
      EXPECT_FLOAT_EQ(sprite->color.r, look.monster);
    }
    EXPECT_FLOAT_EQ(info->gorakBackgroundSprite.Get()->color.r, look.background);
    EXPECT_EQ(info->starSprite.Get()->spriteName(), look.star);
    EXPECT_EQ(info->buttonSprite.Get()->spriteName(), look.levelUp);
  };
  check({"a discovered card", 1, 1, "MonsterInfo_Level" + rarity, levelUp});
  const platform::Handle<platform::GameObject> shown = info->newMonster;
  EXPECT_PRESS(engine, info->rightButton.Get());
  EXPECT_NE(info->card, GorakCardId::Gorak1);
  EXPECT_EQ(info->listItem.Get(), collection->DisplayOrder()[1]);
  engine.Step();
  EXPECT_EQ(shown.Get(), nullptr) << "the last card's view is gone";
  check({"an undiscovered card, darkened", 0.1f, 0.5f, "MonsterInfo_LevelGray", "MonsterInfo_LevelUpGray"});
  EXPECT_PRESS(engine, info->leftButton.Get());
  check({"back to the discovered card", 1, 1, "MonsterInfo_Level" + rarity, levelUp});
  info->PerformClose();
  engine.RunFor(1);
  EXPECT_TRUE(battle->settingMonsterColorEnabled) << "the battle colours its monster again";
  EXPECT_FALSE(log.Contains("animation info does not exist"))
      << "a monster body without its idle clip bobs as in battle";
}

// The reveal's dark screen is drawn over the open tome, so a tap there continues the cards and
// never reaches the tome's box or close area beneath it.
TEST_F(TomeWiringTest, ATapOnASummonsRevealContinuesTheCardsAndLeavesTheTomeOpen) {
  const platform::Connection widgets = platform::UiEventSystem::Attach(engine.engine());
  Register();
  GorakCardPanelButton* button = TomeButton();
  ASSERT_NE(button, nullptr);
  GorakCardPanel* tome = OpenTome(2);
  ASSERT_NE(tome, nullptr);
  ASSERT_NE(tome->bigCloseButton.Get(), nullptr);
  engine.RunFor(1);  // the panel has come in
  TapOn(tome->GetTabButton(GorakCardPanel::GORAK_GACHA_TAB));
  GorakGachaSubPanel* summon = tome->GachaSubPanel();
  ASSERT_NE(summon, nullptr);
  ASSERT_EQ(tome->SelectedIndex(), GorakCardPanel::GORAK_GACHA_TAB);
  GorakGachaModel::instance()->SetAutoSummon(false);
  GorakGachaModel::instance()->SetFastSummon(false);

  GorakSoulsModel::instance()->LoadFromServer(
      platform::Json{{"gorak_souls_collected", 1000}, {"gorak_souls_spent", 0}});
  summon->TryPerformSummon(5);
  ASSERT_TRUE(transport->Answer(
      "/gorak_cards/gacha", 200,
      R"({"num_summons": 5, "summon_level": 1, "gorak_souls_collected": 1000,
          "gorak_souls_spent": 500, "research_points_received": 5, "research_points_spent": 0,
          "gorak_card_rewards": [{"item_type": "gorak_card", "data": {"id": "Gorak3", "count": 2}},
                                 {"item_type": "gorak_card", "data": {"id": "Gorak4", "count": 3}}]})"));
  MultiAnimationScreen* reveal = nullptr;
  ASSERT_TRUE(engine.RunUntil([&reveal] {
    reveal = platform::GameObject::FindObjectOfType<MultiAnimationScreen>(false);
    return reveal && reveal->darkScreen.Get() && reveal->darkScreen.Get()->isActiveAndEnabled();
  }, 2000));
  const platform::Handle<MultiAnimationScreen> shown(reveal);
  EXPECT_EQ(TopAt(reveal->darkScreen.Get()), reveal->darkScreen.Get())
      << "the reveal's dark screen, not the tome beneath it, takes the touch";

  // Tapped through as a person would, a tap now and then until the summon has ended.
  int taps = 0;
  while (summon->summoning && taps < 60) {
    if (MultiAnimationScreen* now = shown.Get(); now && now->darkScreen.Get() &&
                                                 now->darkScreen.Get()->isActiveAndEnabled()) {
      TapOn(now->darkScreen.Get());
      ++taps;
    }
    engine.RunFor(0.5);
    ASSERT_EQ(GorakCardPanel::OpenPanel(), tome) << "after tap " << taps;
  }
  EXPECT_FALSE(summon->summoning);
  EXPECT_GE(taps, 1);
  EXPECT_TRUE(shown.Get() == nullptr || shown.Get()->HasEnded()) << "the reveal went on to its end";
  EXPECT_TRUE(GorakCardModel::instance()->Find(GorakCardId::Gorak3)->IsDiscovered());
  EXPECT_TRUE(GorakCardModel::instance()->Find(GorakCardId::Gorak4)->IsDiscovered());
  EXPECT_EQ(GorakCardPanel::OpenPanel(), tome);
}

// The research tree lies in a clipped scrolling view: a finger drags it (the tree fits, so it
// springs back), a node takes a tap, and a node scrolled out of the view takes none.
TEST_F(TomeWiringTest, TheResearchTreeDragsInItsClippedViewAndItsNodesTakeTaps) {
  const platform::Connection widgets = platform::UiEventSystem::Attach(engine.engine());
  Register();
  GorakCardPanelButton* button = TomeButton();
  ASSERT_NE(button, nullptr);
  GorakCardPanel* tome = OpenTome(2);
  ASSERT_NE(tome, nullptr);
  engine.RunFor(1);
  TapOn(tome->GetTabButton(GorakCardPanel::GORAK_RESEARCH_TAB));
  GorakResearchSubPanel* research = tome->ResearchSubPanel();
  ASSERT_NE(research, nullptr);
  ASSERT_EQ(tome->SelectedIndex(), GorakCardPanel::GORAK_RESEARCH_TAB);
  platform::ScrollView* view = research->scrollCanvas.Get();
  ASSERT_NE(view, nullptr);
  engine.RunFor(0.15);  // past the layout's first pass: the spacer collapses
  // Whether the intro still runs here depends on what the tome built before the tab opened.
  EXPECT_EQ(view->interactable, !research->IsIntroRunning()) << "no drags while the tree scrolls in";
  engine.RunFor(1.5);
  ASSERT_FALSE(research->IsIntroRunning());
  EXPECT_TRUE(view->interactable);

  // A tap on another root selects it.
  const std::vector<const GorakResearchInfo*> roots =
      GorakResearchModel::instance()->GetGorakResearchInfoWithoutRequirements();
  ASSERT_GE(roots.size(), 2u);
  const int other = roots[0]->ResearchID == research->selectedResearchID ? roots[1]->ResearchID
                                                                         : roots[0]->ResearchID;
  platform::Button* nodeButton = research->Node(other)->selectionButton.Get();
  EXPECT_EQ(TopAt(nodeButton), nodeButton);
  TapOn(nodeButton);
  EXPECT_EQ(research->selectedResearchID, other);

  // A drag from the view's middle moves the tree with the finger, and it springs back after.
  platform::RectTransform* content = research->ContentRect();
  ASSERT_NE(content, nullptr);
  const float rest = content->anchoredPosition.y;
  const platform::Vector2 from = ScreenPointOf(view);
  ASSERT_EQ(TopAt(view), view) << "the view, not the panel's box, takes a finger between nodes";
  auto& input = engine.engine().input();
  input.FeedTouch(0, platform::TouchPhase::Began, from);
  engine.Step();
  for (int step = 1; step <= 6; ++step) {
    input.FeedTouch(0, platform::TouchPhase::Moved, {from.x, from.y + 15.0f * static_cast<float>(step)});
    engine.Step();
  }
  EXPECT_GT(content->anchoredPosition.y, rest + 0.05f) << "the tree follows the finger up";
  input.FeedTouch(0, platform::TouchPhase::Ended, {from.x, from.y + 90.0f});
  engine.Step();
  EXPECT_EQ(research->selectedResearchID, other) << "a drag selects nothing";
  engine.RunFor(1.5);
  EXPECT_NEAR(content->anchoredPosition.y, rest, 0.01f) << "back within the tree's reach";

  // Scrolled far up, the first row stands above the view: its node is clipped away from touches.
  platform::GameObject* firstRow = research->researchRows.front().Get();
  platform::Button* topButton = firstRow->GetComponentInChildren<GorakTomeResearchNode>()->selectionButton.Get();
  EXPECT_EQ(TopAt(topButton), topButton);
  content->anchoredPosition.y = rest + research->viewHeight;
  content->Apply();
  EXPECT_NE(TopAt(topButton), topButton);
}

TEST_F(TomeWiringTest, TheSummonTutorialLeadsToTheFirstCardAndTheResearchOneToTheFirstNode) {
  const platform::Connection widgets = platform::UiEventSystem::Attach(engine.engine());
  Register();
  TutorialModel* tutorials = TutorialModel::instance();
  ASSERT_NE(tutorials, nullptr);
  ASSERT_EQ(tutorials->GetTutorialStatus(TutorialID::GorakGacha), TutorialStatus::Incomplete);
  ASSERT_EQ(tutorials->GetTutorialStatus(TutorialID::GorakResearch), TutorialStatus::Incomplete);
  GorakSoulsModel* souls = GorakSoulsModel::instance();
  // Exactly the starting amount does not start it; one soul more does.
  souls->LoadFromServer(platform::Json{{"gorak_souls_collected", ServerVarsModel::gorakSoulsStartingAmount},
                                       {"gorak_souls_spent", 0}});
  engine.Step(2);
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::GorakGacha), TutorialStatus::Incomplete);
  souls->LoadFromServer(platform::Json{{"gorak_souls_collected", ServerVarsModel::gorakSoulsStartingAmount + 1000},
                                       {"gorak_souls_spent", 0}});
  engine.Step(2);
  ASSERT_EQ(tutorials->GetTutorialStatus(TutorialID::GorakGacha), TutorialStatus::Active);
  EXPECT_TRUE(tutorials->darkScreen.Get()->activeSelf());

  // The hero tab (unless it is open), then the tome button, each under the finger.
  platform::Button* pressed = FingersButton();
  ASSERT_NE(pressed, nullptr);
  if (MenuBar::instance()->activeTab != Tab::TabHelper) {
    EXPECT_EQ(pressed, MenuBar::instance()->tab2TabButton.Get());
    EXPECT_PRESS(engine, pressed);
    engine.Step();
    pressed = FingersButton();
    ASSERT_NE(pressed, nullptr);
  }
  EXPECT_EQ(pressed, TomeButton()->button.Get());
  // The tab slides in before its buttons take a press.
  engine.RunUntil([pressed] { return pressed->isActiveAndEnabled(); }, 300);
  EXPECT_PRESS(engine, pressed);
  engine.Step();
  ASSERT_TRUE(transport->Answer("/gorak_cards/list", 200, kCardList));
  engine.Step(2);
  GorakCardPanel* tome = GorakCardPanel::OpenPanel();
  ASSERT_NE(tome, nullptr);
  EXPECT_FALSE(tome->isClosedByBackButton) << "the walk-through keeps the tome open";

  // The summon tab, then its largest summon, once the tome has opened.
  engine.RunFor(0.5);
  pressed = FingersButton();
  ASSERT_EQ(pressed, tome->GetTabButton(GorakCardPanel::GORAK_GACHA_TAB));
  EXPECT_PRESS(engine, pressed);
  engine.Step();
  GorakGachaSubPanel* summon = tome->GachaSubPanel();
  ASSERT_NE(summon, nullptr);
  pressed = FingersButton();
  ASSERT_EQ(pressed, summon->summonButtons.back().Get());
  EXPECT_PRESS(engine, pressed);
  engine.Step();
  EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf()) << "the summon plays in the open";
  ASSERT_TRUE(transport->Answer(
      "/gorak_cards/gacha", 200,
      R"({"num_summons": 50, "summon_level": 2, "gorak_souls_collected": 6000,
          "gorak_souls_spent": 5000, "research_points_received": 50, "research_points_spent": 0,
          "gorak_card_rewards": [{"item_type": "gorak_card", "data": {"id": "Gorak3", "count": 50}}]})"));
  // The reveal is tapped through, as the player would.
  for (int turn = 0; summon->summoning && turn < 200; ++turn) {
    auto* reveal = platform::GameObject::FindObjectOfType<MultiAnimationScreen>(false);
    platform::Button* tap = reveal ? reveal->darkScreen.Get() : nullptr;
    if (tap && tap->isActiveAndEnabled()) TapOn(tap);
    engine.RunFor(0.5);
  }
  ASSERT_FALSE(summon->summoning);
  ASSERT_EQ(GorakCardPanel::OpenPanel(), tome);
  engine.Step();

  // The collection tab, then its first card, whose info opens; the words stay three seconds.
  pressed = FingersButton();
  ASSERT_EQ(pressed, tome->GetTabButton(GorakCardPanel::GORAK_COLLECTION_TAB));
  EXPECT_TRUE(tutorials->darkScreen.Get()->activeSelf());
  EXPECT_PRESS(engine, pressed);
  engine.Step();
  pressed = FingersButton();
  GorakCardListItem* first = tome->CollectionSubPanel()->GetFirstGorakCard();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(pressed, first->Button());
  EXPECT_PRESS(engine, pressed);
  engine.Step();
  ASSERT_NE(PanelModel::FindOpenPanel<GorakCardInfoPanel>(), nullptr);
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::GorakGacha), TutorialStatus::Active);
  engine.RunFor(3.5);
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::GorakGacha), TutorialStatus::Completed);

  // The summon raised the summon level to 2: the research tutorial came next, closed the card's
  // info and shows the research tab, then the first node, each taken by a tap.
  engine.Step(2);
  ASSERT_EQ(tutorials->GetTutorialStatus(TutorialID::GorakResearch), TutorialStatus::Active);
  EXPECT_EQ(PanelModel::FindOpenPanel<GorakCardInfoPanel>(), nullptr);
  EXPECT_FALSE(tome->isClosedByBackButton);
  // The tap a section waits for, once its delay lets it through.
  auto tapOn = [&] {
    auto target = [tutorials]() -> platform::Button* {
      platform::Button* focus = tutorials->darkScreenFocusButton.Get();
      return focus ? focus : tutorials->darkScreenButton.Get();
    };
    engine.RunUntil([&] { return target() && target()->interactable; }, 600);
    ASSERT_TRUE(tutorials->IsTapToContinueArmed());
    ASSERT_NE(target(), nullptr);
    EXPECT_EQ(TopAt(target()), target()) << "the tutorial's tap is the top-most there";
    TapOn(target());
  };
  tapOn();
  EXPECT_EQ(tome->SelectedIndex(), GorakCardPanel::GORAK_RESEARCH_TAB);
  GorakResearchSubPanel* research = tome->ResearchSubPanel();
  ASSERT_NE(research, nullptr);
  EXPECT_TRUE(research->skipIntroScroll);
  ASSERT_NE(research->GetTutorialSelectionNode(), nullptr);
  tapOn();
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::GorakResearch), TutorialStatus::Active);
  engine.RunFor(3.5);
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::GorakResearch), TutorialStatus::Completed);
  EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf());
  EXPECT_TRUE(tome->isClosedByBackButton);
  EXPECT_TRUE(tutorials->LiveFingers().empty());
}

TEST_F(TomeWiringTest, TheSummonTutorialEndsWhenTheTomeClosesAndNeverComesToAPlayerWhoSummoned) {
  Register();
  TutorialModel* tutorials = TutorialModel::instance();
  ASSERT_NE(tutorials, nullptr);
  // A player who has summoned before: the tutorial completes at start-up.
  GorakGachaModel::instance()->NumSummons = 1;
  {
    SaveDict<ISavableGlobal> save;
    tutorials->SaveToSaveDict(save);
    tutorials->BuildRegistry();
    tutorials->LoadFromSaveDict(save);
    tutorials->SaveFileLoadedHandler();
  }
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::GorakGacha), TutorialStatus::Completed);

  // Without a summon, the tome opened first queues it at once over the open tome, which stays.
  GorakGachaModel::instance()->NumSummons = 0;
  {
    SaveDict<ISavableGlobal> save;
    tutorials->BuildRegistry();
    tutorials->LoadFromSaveDict(save);
    tutorials->SaveFileLoadedHandler();
  }
  ASSERT_EQ(tutorials->GetTutorialStatus(TutorialID::GorakGacha), TutorialStatus::Incomplete);
  GorakSoulsModel::instance()->LoadFromServer(
      platform::Json{{"gorak_souls_collected", ServerVarsModel::gorakSoulsStartingAmount}, {"gorak_souls_spent", 0}});
  GorakCardPanel* tome = OpenTome(3);
  ASSERT_NE(tome, nullptr);
  ASSERT_EQ(tutorials->GetTutorialStatus(TutorialID::GorakGacha), TutorialStatus::Active)
      << "exactly the starting amount pays the tutorial's pull";
  ASSERT_EQ(FingersButton(), tome->GetTabButton(GorakCardPanel::GORAK_GACHA_TAB));
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, FingersButton());
  engine.Step();
  ASSERT_EQ(FingersButton(), tome->GachaSubPanel()->summonButtons.back().Get());
  // Closed at the summon step: the tutorial ends as completed and takes its presentation down.
  tome->PerformClose();
  engine.RunFor(1);
  EXPECT_EQ(GorakCardPanel::OpenPanel(), nullptr);
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::GorakGacha), TutorialStatus::Completed);
  EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf());
  EXPECT_TRUE(tutorials->LiveFingers().empty());
  EXPECT_FALSE(tutorials->IsCriticalTutorialRunning());
}

TEST_F(TomeWiringTest, PanelsOverTheTomeNeitherHoldTheSummonTutorialNorHideUnderItsDarkScreen) {
  Register();
  TutorialModel* tutorials = TutorialModel::instance();
  GorakSoulsModel::instance()->LoadFromServer(
      platform::Json{{"gorak_souls_collected", ServerVarsModel::gorakSoulsStartingAmount}, {"gorak_souls_spent", 0}});
  GorakCardPanel* tome = OpenTome(3);
  ASSERT_NE(tome, nullptr);
  ASSERT_EQ(tutorials->GetTutorialStatus(TutorialID::GorakGacha), TutorialStatus::Active);
  engine.RunFor(0.5);
  // A panel held back until the tutorials end stands in front of nothing: the steps go on.
  AlertPanelScript* held = PanelModel::instance()->CreateConfirmationPanel("OK", "OK");
  ASSERT_NE(held, nullptr);
  ASSERT_FALSE(held->gameObject()->activeSelf());
  EXPECT_PRESS(engine, FingersButton());
  engine.Step();
  GorakGachaSubPanel* summon = tome->GachaSubPanel();
  ASSERT_EQ(FingersButton(), summon->summonButtons.back().Get());
  EXPECT_PRESS(engine, FingersButton());
  engine.Step();
  // A panel opens over the tome while the summon plays (a late reply's offer).
  AlertPanelScript* offer = PanelModel::instance()->CreateAlertPanel("OK", "OK");
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(transport->Answer(
      "/gorak_cards/gacha", 200,
      R"({"num_summons": 1, "summon_level": 1, "gorak_souls_collected": 5000,
          "gorak_souls_spent": 5000, "research_points_received": 0, "research_points_spent": 0,
          "gorak_card_rewards": [{"item_type": "gorak_card", "data": {"id": "Gorak3", "count": 1}}]})"));
  for (int turn = 0; summon->summoning && turn < 200; ++turn) {
    auto* reveal = platform::GameObject::FindObjectOfType<MultiAnimationScreen>(false);
    platform::Button* tap = reveal ? reveal->darkScreen.Get() : nullptr;
    if (tap && tap->isActiveAndEnabled()) TapOn(tap);
    engine.RunFor(0.5);
  }
  ASSERT_FALSE(summon->summoning);
  engine.RunFor(1);

  // The walk-through waits behind the panel, whose button a finger reaches; closed, it goes on.
  ASSERT_EQ(PanelModel::instance()->GetFrontPanel(), offer);
  EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf());
  EXPECT_EQ(FingersButton(), nullptr);
  EXPECT_PRESS(engine, offer->yesButton.Get());
  engine.RunFor(1);
  EXPECT_TRUE(tutorials->darkScreen.Get()->activeSelf());
  platform::Button* collection = tome->GetTabButton(GorakCardPanel::GORAK_COLLECTION_TAB);
  ASSERT_EQ(FingersButton(), collection);
  EXPECT_PRESS(engine, collection);
  engine.Step();
  ASSERT_EQ(FingersButton(), tome->CollectionSubPanel()->GetFirstGorakCard()->Button());
  EXPECT_PRESS(engine, FingersButton());
  engine.RunFor(3.5);
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::GorakGacha), TutorialStatus::Completed);
  EXPECT_TRUE(held->gameObject()->activeSelf()) << "shown once the tutorials are done";
}

TEST_F(TomeWiringTest, ASummonLeavingTheSummonLevelAtOneDoesNotStartTheResearchTutorial) {
  Register();
  TutorialModel* tutorials = TutorialModel::instance();
  ASSERT_NE(tutorials, nullptr);
  tutorials->CompleteTutorial(TutorialID::GorakGacha);
  GorakCardPanel* tome = OpenTome(2);
  ASSERT_NE(tome, nullptr);
  GorakGachaSubPanel* summon = tome->GachaSubPanel();
  struct Case {
    const char* name;
    int summonLevel;
    TutorialStatus research;
  } cases[] = {
      {"the summon level stays at 1", 1, TutorialStatus::Incomplete},
      {"the summon level reaches 2", 2, TutorialStatus::Active},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GorakSoulsModel::instance()->LoadFromServer(
        platform::Json{{"gorak_souls_collected", 1000}, {"gorak_souls_spent", 0}});
    GorakGachaModel::instance()->SetAutoSummon(true);
    summon->TryPerformSummon(5);
    const std::string reply = R"({"num_summons": 5, "summon_level": )" + std::to_string(c.summonLevel) +
                              R"(, "gorak_souls_collected": 1000, "gorak_souls_spent": 500,
          "research_points_received": 5, "research_points_spent": 0,
          "gorak_card_rewards": [{"item_type": "gorak_card", "data": {"id": "Gorak3", "count": 5}}]})";
    ASSERT_TRUE(transport->Answer("/gorak_cards/gacha", 200, reply));
    int frame = 0;
    engine.RunUntil([summon, &frame, this] {
      auto* reveal = platform::GameObject::FindObjectOfType<MultiAnimationScreen>(false);
      platform::Button* tap = reveal ? reveal->darkScreen.Get() : nullptr;
      if (tap && ++frame % 30 == 0) tap->Click();
      // An automatic chain asks again: the next summon is refused, which ends the chain.
      if (transport->Find("/gorak_cards/gacha") >= 0) {
        transport->Answer("/gorak_cards/gacha", 403, R"({"error":"not enough souls"})");
      }
      return !summon->summoning && !GorakGachaModel::instance()->IsAutoSummon;
    }, 6000);
    engine.Step(2);
    EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::GorakResearch), c.research);
    EXPECT_FALSE(GorakGachaModel::instance()->IsAutoSummon);
  }
}

// The research page in the real tome: the apply asks in the game's confirmation panel and sends
// only on yes, the server's answer commits the levels, and the statistics open the bonus summary.
TEST_F(TomeWiringTest, TheResearchPageAppliesAfterItsConfirmationAndListsItsBonuses) {
  Register();
  TutorialModel::instance()->CompleteTutorial(TutorialID::GorakGacha);
  TutorialModel::instance()->CompleteTutorial(TutorialID::GorakResearch);
  GorakCardPanel* tome = PanelFactory::CreateGorakCardPanel();
  ASSERT_NE(tome, nullptr);
  tome->SwitchTab(GorakCardPanel::GORAK_RESEARCH_TAB);
  engine.Step(30, 1.0 / 60);
  GorakResearchSubPanel* page = tome->ResearchSubPanel();
  ASSERT_NE(page, nullptr);
  GorakResearchModel* research = GorakResearchModel::instance();
  const GorakResearchInfo* root = research->GetGorakResearchInfoWithoutRequirements().front();
  platform::Json counters = {{"research_points_received", root->ResearchPointsPerLevel}, {"research_points_spent", 0}};
  PlayerModel::instance()->currencies().SyncGorakResearchPoints(&counters);
  page->SetSelectedNode(root->ResearchID);
  EXPECT_FALSE(page->helpToolTipButton.Get()->activeSelf()) << "the points pay for a level";
  EXPECT_PRESS(engine, page->incrementButton.Get());
  ASSERT_TRUE(page->applyButton.Get()->gameObject()->activeSelf());
  EXPECT_PRESS(engine, page->applyButton.Get());
  engine.Step();
  auto* ask = dynamic_cast<AlertPanelScript*>(page->applyConfirm.Get());
  ASSERT_NE(ask, nullptr) << "the apply asks first";
  EXPECT_EQ(PanelModel::instance()->GetFrontPanel(), ask);
  EXPECT_EQ(transport->Count("/research_tree/set_tree"), 0);
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, ask->yesButton.Get());
  engine.Step();
  ASSERT_TRUE(transport->Answer(
      "/research_tree/set_tree", 200,
      R"({"research_tree": {")" + std::to_string(root->ResearchID) + R"(": 1}, "research_points_received": )" +
          std::to_string(root->ResearchPointsPerLevel) + R"(, "research_points_spent": )" +
          std::to_string(root->ResearchPointsPerLevel) + "}"));
  engine.Step(5, 1.0 / 60);
  EXPECT_EQ(research->GetResearchLevel(root->ResearchID), 1);
  EXPECT_FALSE(page->HasUncommittedLevels());
  EXPECT_EQ(page->researchCurrencyText.Get()->GetText(), "0");
  EXPECT_EQ(page->helpToolTip.Get()->descLoc, "GORAK_RESEARCH_TOOLTIP_NOT_ENOUGH_POINTS_FOR_UPGRADE");

  engine.RunFor(1);  // past the apply's white flash
  EXPECT_PRESS(engine, page->researchStatsButton.Get());
  engine.Step();
  auto* summary = PanelModel::FindOpenPanel<BonusSummaryPanelScript>();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->titleString, "GORAK_SOULS_RESEARCH_SUMMARY_TITLE");
  EXPECT_EQ(summary->rows.size(), 1u) << "the one bonus the committed level gives";
}

// A summon pressed while diamonds still fly to the counter waits for them behind a block, at most
// a few seconds, then asks as usual.
TEST_F(TomeWiringTest, ASummonWaitsForDiamondsStillFlyingToTheCounter) {
  Register();
  TutorialModel::instance()->CompleteTutorial(TutorialID::GorakGacha);
  TutorialModel::instance()->CompleteTutorial(TutorialID::GorakResearch);
  GorakCardPanel* tome = PanelFactory::CreateGorakCardPanel();
  ASSERT_NE(tome, nullptr);
  tome->SwitchTab(GorakCardPanel::GORAK_GACHA_TAB);
  engine.Step(5, 1.0 / 60);
  GorakGachaSubPanel* summon = tome->GachaSubPanel();
  ASSERT_NE(summon, nullptr);
  DiamondsQueue* diamonds = DiamondsQueue::instance();
  ASSERT_NE(diamonds, nullptr) << "the play scene holds the flying diamonds";
  GorakSoulsModel::instance()->LoadFromServer(
      platform::Json{{"gorak_souls_collected", 100000}, {"gorak_souls_spent", 0}});
  struct Case {
    const char* name;
    bool landBeforeTimeOut;
  } cases[] = {{"the diamonds land", true}, {"the wait times out", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    diamonds->NumObjectsFlying = 2;
    EXPECT_PRESS(engine, summon->summonButtons.front().Get());
    engine.Step(30, 1.0 / 60);
    EXPECT_EQ(transport->Count("/gorak_cards/gacha"), 0) << "waiting";
    EXPECT_GE(summon->diamondBlockerId, 0);
    if (c.landBeforeTimeOut) {
      diamonds->NumObjectsFlying = 0;
      engine.Step(2, 1.0 / 60);
    } else {
      engine.Step(5 * 60, 1.0 / 60);
    }
    EXPECT_EQ(transport->Count("/gorak_cards/gacha"), 1);
    EXPECT_EQ(summon->diamondBlockerId, -1);
    // Refused, the page is ready for the next case.
    ASSERT_TRUE(transport->Answer("/gorak_cards/gacha", 409, R"({"_error": {"http_code": 409, "message": "no"}})"));
    engine.Step(5, 1.0 / 60);
    for (const auto& panel : PanelModel::allPanels()) {
      if (auto* alert = dynamic_cast<AlertPanelScript*>(panel.Get()); alert && !alert->markForDestroy) {
        alert->DestroyPanel(true);
      }
    }
    engine.Step(5, 1.0 / 60);
  }
  diamonds->NumObjectsFlying = 0;
}

}  // namespace
