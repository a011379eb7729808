// The deck screens in the loaded play scene: the player tab's deck button, the deck builder's
// grid with its sections and order, a full deck's slot prompt, upgrade-all with the summary of
// what the server raised, the card book opened from the builder and from a card, and the
// season's boosted cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/net/Json.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEventSystem.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/BonusSummaryPanelScript.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerTabScript.h"
#include "raid/ClanRaidModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "raid/cards/ui/CardUISlot.h"
#include "raid/cards/ui/DeckBuilderButtonScript.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/cards/ui/DeckPreviewUI.h"
#include "raid/cards/ui/RaidCardBoostDeckBuilderSubpanel.h"
#include "raid/cards/ui/RaidCardInfoPanel.h"
#include "raid/cards/ui/RaidCardResearchPanel.h"
#include "raid/cards/ui/RaidCardStatItem.h"
#include "raid/cards/ui/RaidCardUpgradeSummaryPanel.h"
#include "raid/cards/ui/RaidSkillBookPanel.h"
#include "raid/cards/ui/SeasonCardBoostWelcomePanel.h"
#include "raid/modes/clan/ui/ClanAttackSubPanel.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupTestSupport.h"
#include "testing/ScreenPress.h"
#include "ui/MenuBar.h"
#include "ui/OptionsController.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/UISection.h"

namespace {

using Json = platform::Json;

class DeckScreensWiringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as on a device, laid out as drawn.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  startup_test::LaidOutAsDrawn laidOut_;
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
    cards = RaidCardModel::instance();
    ASSERT_NE(cards, nullptr);
    RaidSkillDeck& deck = cards->GetActiveDeck();
    for (int i = 0; i < deck.NumEquippedCardIDs(); ++i) cards->UnequipCardFromActiveDeck(i);
  }
  void TearDown() override {
    CardUISlot::ResetSelection();
    ServerVarsModel::SeasonBoostMinRaidLevel = boostLevel_;
    StartupTest::TearDown();
  }
  static void Reward(const std::string& rewards) {
    RewardModel::ProcessRewards(ServerResponse(Json::parse(R"({"rewards":)" + rewards + "}")), "Test", "", "",
                                "rewards", false, {});
  }
  static void Copies(const char* card, int count) {
    Reward(std::string(R"([{"item_type":"card_skill","data":{"id":")") + card + R"(","count":)" +
           std::to_string(count) + "}}]");
  }
  template <class T>
  static T* Open() {
    T* found = nullptr;
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* panel = dynamic_cast<T*>(handle.Get())) found = panel;
    }
    return found;
  }
  void Settle(DeckBuilderPanel* builder) {
    for (int i = 0; i < 80 && builder->FlyingCards() > 0; ++i) engine.Step();
  }

  RaidCardModel* cards = nullptr;
  int boostLevel_ = ServerVarsModel::SeasonBoostMinRaidLevel;
};

// The tap damage on the player tab's header keeps to one line and clear of the deck button beside
// it however big the number grows, in letters or in scientific notation.
TEST_F(DeckScreensWiringTest, TheHeadersTapDamageStandsClearOfTheDeckButton) {
  DeckBuilderButtonScript* button = DeckBuilderButtonScript::instance();
  ASSERT_NE(button, nullptr);
  PlayerTabScript* tab = PlayerTabScript::instance();
  ASSERT_NE(tab, nullptr);
  OptionsController* options = OptionsController::instance();
  ASSERT_NE(options, nullptr);
  const bool scientific = options->showScientific;
  const platform::GameObject* deck = button->button.Get()->gameObject();
  ASSERT_EQ(deck->transform()->parent(), tab->tapDamageText.Get()->transform()->parent());
  const float deckLeft = deck->transform()->localPosition().x - button->button.Get()->hitSize.x / 2;
  struct Case {
    double significand;
    int exponent;
    bool scientific;
  };
  for (const Case& c : {Case{1, 0, false}, Case{2.77, 46, true}, Case{2.77, 46, false},
                        Case{888.88, 302, true}, Case{888.88, 302, false}}) {
    SCOPED_TRACE(std::to_string(c.exponent) + (c.scientific ? " scientific" : " letters"));
    options->showScientific = c.scientific;
    tab->SetTabHeaderText(ZVDouble(c.significand, c.exponent));
    platform::Label* label = tab->tapDamageText.Get()->label();
    label->ForceMeshUpdate();
    const float left = tab->tapDamageText.Get()->transform()->localPosition().x - label->size.x / 2;
    const platform::Vector2 bounds = label->textBounds();
    EXPECT_LT(bounds.y, 1.5f * label->fontSizeMax) << label->text() << " on one line";
    EXPECT_LE(left + bounds.x + 0.2f, deckLeft) << label->text() << " ends beside the deck button";
  }
  options->showScientific = scientific;
}

TEST_F(DeckScreensWiringTest, TheDeckButtonUnlocksWithTheFirstCardsAndCountsOnThePlayerTab) {
  DeckBuilderButtonScript* button = DeckBuilderButtonScript::instance();
  ASSERT_NE(button, nullptr);
  PlayerTabScript* tab = PlayerTabScript::instance();
  ASSERT_NE(tab, nullptr);
  // The deck button stands on the player tab's header, which has slid in; the list may show
  // where an earlier test left it, so the player scrolls up to the header first.
  ASSERT_TRUE(PressMenuTab(Tab::TabPlayer));
  engine.RunFor(0.5);
  platform::ScrollView* list = MenuBar::instance()->scrollRect.Get();
  list->StopMovement();
  list->SetVerticalNormalizedPosition(1);
  engine.RunFor(0.2);
  if (!cards->HasAnyCards()) {
    EXPECT_TRUE(button->IsLocked());
    EXPECT_PRESS(engine, button->button.Get());
    engine.Step();
    EXPECT_EQ(Open<DeckBuilderPanel>(), nullptr);
  }
  const int before = tab->NotificationCount();
  Copies("Fuse", 1);
  EXPECT_FALSE(button->IsLocked());
  EXPECT_TRUE(button->HasNotification());
  EXPECT_TRUE(button->newIcon.Get()->activeSelf());
  EXPECT_EQ(tab->NotificationCount(), before + 1);
  EXPECT_PRESS(engine, button->button.Get());
  engine.Step();
  EXPECT_NE(Open<DeckBuilderPanel>(), nullptr);
  EXPECT_FALSE(button->newIcon.Get()->activeSelf());
  EXPECT_EQ(tab->NotificationCount(), before);
  // Copies that pay for a level: the notification icon, never with the new icon.
  Copies("Fuse", 5);
  EXPECT_TRUE(button->notificationIcon.Get()->activeSelf());
  EXPECT_FALSE(button->newIcon.Get()->activeSelf());
  EXPECT_EQ(tab->NotificationCount(), before + 1);
}

TEST_F(DeckScreensWiringTest, TheGridShowsUnlockedCardsFirstByCategoryAndHighestLevel) {
  Copies("Fuse", 3);          // affliction
  Copies("MentalFocus", 1);   // support
  Copies("ImpactAttack", 1);  // burst
  Copies("PoisonAttack", 1);  // affliction
  Reward(R"([{"item_type":"card_skill","data":{"id":"Fuse","count":1}}])");
  cards->GetRaidCardInfo(RaidCardID::Fuse, true)->currentLevel = 3;
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  ASSERT_NE(builder, nullptr);
  engine.RunFor(0.5);  // past its opening
  EXPECT_EQ(builder->SectionCount(), 2);
  EXPECT_TRUE(builder->HasSection(true));
  EXPECT_TRUE(builder->HasSection(false));
  // Another section follows the unlocked one: it keeps the small padding.
  EXPECT_LT(builder->SectionBottomPadding(true), DeckBuilderPanel::bottomPadding);
  const std::vector<CardUISlot*> shown = builder->DisplayedCards();
  int lastCategory = 0, lastLevel = 1000;
  bool lockedSeen = false;
  for (CardUISlot* w : shown) {
    const RaidCardInfo* info = w->raidCardInfo();
    ASSERT_NE(info, nullptr);
    if (!info->Unlocked()) {
      lockedSeen = true;
      continue;
    }
    EXPECT_FALSE(lockedSeen) << "an unlocked card after a locked one";
    const int category = static_cast<int>(info->CardCategory);
    EXPECT_GE(category, lastCategory);
    if (category == lastCategory) {
      EXPECT_LE(info->CurrentLevel(), lastLevel);
    }
    lastCategory = category;
    lastLevel = info->CurrentLevel();
  }
  EXPECT_TRUE(lockedSeen);
  EXPECT_EQ(builder->unlockedCount, 4);
  // The one sort type: pressing sort keeps the order and the label.
  const std::string label = builder->sortButtonText.Get()->GetText();
  EXPECT_PRESS(engine, builder->sortButton.Get());
  EXPECT_EQ(builder->DisplayedCards(), shown);
  EXPECT_EQ(builder->sortButtonText.Get()->GetText(), label);
}

TEST_F(DeckScreensWiringTest, AFullDeckLetsThePlayerTapTheSlotItReplaces) {
  Copies("Fuse", 1);
  Copies("Shadow", 1);
  Copies("Rust", 1);
  Copies("Weaken", 1);
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  ASSERT_NE(builder, nullptr);
  engine.RunFor(0.5);  // past its opening
  const int slots = cards->GetActiveDeck().NumEquippedCardIDs();
  const RaidCardID fill[] = {RaidCardID::Fuse, RaidCardID::Shadow, RaidCardID::Rust};
  for (int i = 0; i < slots && i < 3; ++i) {
    ASSERT_PRESS(engine, builder->GridCard(fill[i])->button.Get());
    ASSERT_PRESS(engine, builder->EquipButton(fill[i]));
    Settle(builder);
  }
  ASSERT_LT(cards->GetActiveDeck().GetFirstEmptySlot(), 0) << "the deck is full";
  const RaidCardID replaced = cards->GetActiveDeck().GetRaidSkillBySlot(1);
  ASSERT_PRESS(engine, builder->GridCard(RaidCardID::Weaken)->button.Get());
  ASSERT_PRESS(engine, builder->EquipButton(RaidCardID::Weaken));
  DeckPreviewUI* row = builder->deckPreview.Get();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->IsPrompting());
  EXPECT_FALSE(cards->GetActiveDeck().IsCardEquipped(RaidCardID::Weaken));
  for (int i = 0; i < 10; ++i) engine.Step();
  EXPECT_PRESS(engine, row->GetCardSlotByIndex(1)->button.Get());
  engine.Step();
  EXPECT_FALSE(row->IsPrompting());
  EXPECT_EQ(cards->GetActiveDeck().GetRaidSkillBySlot(1), RaidCardID::Weaken);
  Settle(builder);
  EXPECT_TRUE(builder->IsShownInGrid(replaced));
  EXPECT_FALSE(builder->IsShownInGrid(RaidCardID::Weaken));
  EXPECT_EQ(builder->DeckSlot(1)->Card(), RaidCardID::Weaken);
}

TEST_F(DeckScreensWiringTest, UpgradeAllShowsWhatTheServerRaised) {
  Copies("Fuse", 3);
  Copies("Shadow", 3);
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  ASSERT_NE(builder, nullptr);
  engine.RunFor(0.5);  // past its opening
  platform::Button* upgradeAll = builder->UpgradeAllButton();
  ASSERT_NE(upgradeAll, nullptr);
  ASSERT_TRUE(upgradeAll->interactable);
  EXPECT_PRESS(engine, upgradeAll);
  EXPECT_FALSE(upgradeAll->interactable) << "one request at a time";
  engine.Step();
  // The server raised Fuse to 3 and left Shadow: its counts are the truth, not the client's.
  ASSERT_TRUE(transport->Answer(
      "/raid/card/upgrade_all", 200,
      R"({"cards":[{"skill_name":"Fuse","level":3,"quantity_received":3,"quantity_spent":3},
                   {"skill_name":"Shadow","level":1,"quantity_received":3,"quantity_spent":0}],
          "raid_xp_received":50})"));
  engine.Step();
  RaidCardUpgradeSummaryPanel* summary = Open<RaidCardUpgradeSummaryPanel>();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->Cards(), std::vector<RaidCardID>{RaidCardID::Fuse});
  ASSERT_EQ(summary->rows.size(), 1u);
  EXPECT_EQ(summary->rows[0].Get()->upgradeText.Get()->GetText(), RaidCardUpgradeSummaryListItem::UpgradeText(1, 3));
  EXPECT_EQ(cards->GetRaidCardInfo(RaidCardID::Fuse, true)->CurrentLevel(), 3);
  EXPECT_EQ(RaidTraitModel::instance()->PlayerExp(), 50);
  // A refusal still ends in a summary, empty, with the counters as the server has them.
  summary->DestroyPanel(true);
  engine.Step();
  ASSERT_TRUE(upgradeAll->interactable);
  EXPECT_PRESS(engine, upgradeAll);
  engine.Step();
  ASSERT_TRUE(transport->Answer("/raid/card/upgrade_all", 200,
                                R"({"_error":{"http_code":400,"message":"desync","extra":{"cards":[
                                  {"skill_name":"Shadow","level":1,"quantity_received":1,"quantity_spent":0}]}}})"));
  engine.Step();
  summary = Open<RaidCardUpgradeSummaryPanel>();
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(summary->rows.empty());
  EXPECT_EQ(cards->GetRaidCardInfo(RaidCardID::Shadow, true)->CollectedCards(), 1);
}

TEST_F(DeckScreensWiringTest, TheBookOpensOnTheBurstPageOrAtTheCardItIsGiven) {
  Copies("Fuse", 1);
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  ASSERT_NE(builder, nullptr);
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, builder->bookButton.Get());
  engine.Step();
  RaidSkillBookPanel* book = Open<RaidSkillBookPanel>();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->ShownPage(), RaidSkillBookPanel::BURST_INDEX);
  RaidSkillBookPage* burst = book->Page(RaidSkillBookPanel::BURST_INDEX);
  ASSERT_NE(burst, nullptr);
  ASSERT_FALSE(burst->listItems.empty());
  EXPECT_EQ(burst->SelectedCard(), burst->listItems.front().Get()->GetRaidCardID());
  EXPECT_FLOAT_EQ(burst->ScrollPosition(), 1);
  book->DestroyPanel(true);
  engine.Step();
  // From a card's info panel the book opens at that card's entry.
  RaidCardInfoPanel* info = PanelFactory::CreateRaidCardInfoPanel(RaidCardID::Fuse);
  ASSERT_NE(info, nullptr);
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, info->bookButton.Get());
  engine.Step();
  book = Open<RaidSkillBookPanel>();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->ShownPage(), RaidSkillBookPanel::AFFLICTION_INDEX);
  RaidSkillBookPage* support = book->Page(RaidSkillBookPanel::AFFLICTION_INDEX);
  ASSERT_NE(support, nullptr);
  EXPECT_EQ(support->SelectedCard(), RaidCardID::Fuse);
  EXPECT_EQ(support->BorderCard(), RaidCardID::Fuse);
  for (int i = 0; i < 30 && support->IsScrolling(); ++i) engine.Step();
  // The entries above Fuse's, each as tall as its stat rows make it, scroll out of sight.
  float above = 0;
  for (const auto& entry : support->listItems) {
    if (entry.Get()->GetRaidCardID() == RaidCardID::Fuse) break;
    above += entry.Get()->Height();
  }
  const float d = support->ContentHeight() - RaidSkillBookPage::scrollCanvasHeight;
  EXPECT_NEAR(support->ScrollPosition(), 1 - above / d, 1e-4f);
  // A locked card's entry shows the lock and the grey text.
  const RaidCardInfo* locked = cards->GetRaidCardInfo(RaidCardID::Petrify, true);
  ASSERT_FALSE(locked->Unlocked());
  EXPECT_EQ(RaidSkillBookItem::LevelLine(*locked, 3, "<#FFFFFF>").find("+"), std::string::npos);
}

// The book's entries list each card's stats as rows, in the rows' order, at the card's level;
// a support card keeps only its bonuses, and MirrorForce's text carries the raid's mirror force
// boost from its special cards.
// The card screens draw everything they hold over their panel's frame: in a window the grid's
// cards, the book's entries and the info panel's rows were drawn beneath it and never seen.
TEST_F(DeckScreensWiringTest, TheCardScreensDrawTheirCardsOverTheirFrame) {
  Copies("Fuse", 1);
  struct Case {
    const char* screen;
    std::function<PanelScript*()> open;
  };
  const Case cases[] = {
      {"deck builder", [] { return PanelFactory::CreateDeckBuilderPanel(); }},
      {"card book",
       [] {
         return PanelFactory::CreateRaidSkillBookPanel(nullptr, RaidCardID::Fuse, RaidType::Clan);
       }},
      {"card info", [] { return PanelFactory::CreateRaidCardInfoPanel(RaidCardID::Fuse); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    PanelScript* panel = c.open();
    ASSERT_NE(panel, nullptr);
    engine.Step(3);
    const auto drawn = panel->gameObject()->GetComponentsInChildren<platform::Drawable>(true);
    ASSERT_GT(drawn.size(), 20u);
    for (const platform::Drawable* d : drawn) {
      EXPECT_GE(d->sortingOrder, PanelTemplates::kPanelSortingOrder) << d->gameObject()->name();
    }
    panel->DestroyPanel(true);
    engine.Step();
  }
}

TEST_F(DeckScreensWiringTest, TheBookListsEachCardsStatRowsAndMirrorForcesBoost) {
  Copies("Fuse", 1);
  ClanRaidModel* raid = ClanRaidModel::instance();
  ASSERT_NE(raid, nullptr);
  raid->ClanRaidData->SpecialCardBonuses = {RaidBonusInfo(BonusType::MirrorForceBoost, 0.25)};
  const BonusModel* bonuses = BonusModel::instance();
  ASSERT_NE(bonuses, nullptr);
  RaidSkillBookPanel* book = PanelFactory::CreateRaidSkillBookPanel(nullptr, RaidCardID::None, RaidType::Clan);
  ASSERT_NE(book, nullptr);
  engine.RunFor(0.5);  // past its opening
  auto entry = [&](RaidCardID card) -> RaidSkillBookItem* {
    for (int page = 0; page < 3; ++page) {
      for (const auto& item : book->Page(page)->listItems)
        if (item.Get()->GetRaidCardID() == card) return item.Get();
    }
    return nullptr;
  };
  using T = RaidCardStatType;
  struct Row { T type; const char* icon; std::string value; };
  auto bonus = [&](RaidCardID id, char letter) {
    const RaidCardInfo* card = cards->GetRaidCardInfo(id, true);
    const int level = card->GetLevelWithBoost(cards->GetTotalExtraCardLevels(RaidType::Clan, id));
    const double amount = letter == 'A' ? card->GetBonusAmountA(level)
                          : letter == 'B' ? card->GetBonusAmountB(level) : card->BonusAmountC;
    const BonusType type = letter == 'A' ? card->BonusTypeA : letter == 'B' ? card->BonusTypeB : card->BonusTypeC;
    return bonuses->GetBonusDisplayStringPrefix(ZVDouble(amount), type, "", true);
  };
  struct Case { RaidCardID card; std::vector<Row> rows; };
  const Case cases[] = {
      {RaidCardID::Fuse,
       {{T::BonusA, "CardStatAffliction", bonus(RaidCardID::Fuse, 'A')},
        {T::BonusB, "CardStatChest", bonus(RaidCardID::Fuse, 'B')},
        {T::Chance, "CardStatChance", "30%"},
        {T::Duration, "CardStatDuration", "6" + LocalizationModel::GetLocalizedString("SECONDS_SHORT")},
        {T::MaxStacks, "CardStatMaxStacks", "5"},
        {T::BestAgainst, "CardStatBestAgainst", LocalizationModel::GetLocalizedString("CHEST")}}},
      {RaidCardID::MirrorForce,
       {{T::BonusA, "CardStatBurst", bonus(RaidCardID::MirrorForce, 'A')},
        {T::BonusB, "CardStatAll", bonus(RaidCardID::MirrorForce, 'B')},
        {T::BonusC, "CardStatBonus", bonus(RaidCardID::MirrorForce, 'C')},
        {T::Chance, "CardStatChance", "25%"},
        {T::MaxStacks, "CardStatMaxStacks", "1"}}},
      // Its chance is set, but a support card shows only its bonuses.
      {RaidCardID::MentalFocus,
       {{T::BonusA, "CardStatSupport", bonus(RaidCardID::MentalFocus, 'A')},
        {T::BonusB, "CardStatAll", bonus(RaidCardID::MentalFocus, 'B')},
        {T::BonusC, "CardStatBonus", bonus(RaidCardID::MentalFocus, 'C')}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.card));
    RaidSkillBookItem* item = entry(c.card);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->statItems.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      const RaidCardStatItem* row = item->statItems[i].Get();
      EXPECT_EQ(row->statType, c.rows[i].type);
      EXPECT_EQ(row->icon.Get()->spriteName(), c.rows[i].icon);
      EXPECT_EQ(row->Value(), c.rows[i].value);
    }
    EXPECT_GE(item->Height(), RaidSkillBookItem::kHeight);
  }
  const std::string mirror = entry(RaidCardID::MirrorForce)->descriptionText.Get()->GetText();
  EXPECT_NE(mirror.find(bonuses->GetBonusDisplayStringPrefix(raid->GetPreviewSpecialCardBonus(BonusType::MirrorForceBoost),
                                                             BonusType::MirrorForceBoost, "", true)),
            std::string::npos)
      << mirror;
  EXPECT_EQ(mirror.find("{0}"), std::string::npos);
  book->DestroyPanel(true);
  engine.Step();
}

TEST_F(DeckScreensWiringTest, SeasonBoostedCardsLeaveTheGridForTheirOwnGroup) {
  Copies("Fuse", 1);
  ServerVarsModel::SeasonBoostMinRaidLevel = 0;
  RaidMasterTierModel* master = RaidMasterTierModel::instance();
  ASSERT_NE(master, nullptr);
  const DateTime now = RaidMasterTierModel::Now();
  Json reply = {{"master_tier_id", 7}, {"season", 2}};
  reply["start_date"] = now.AddSeconds(-3600);
  reply["end_date"] = now.AddSeconds(86400);
  reply["skill_boost_cards"] = Json::array({{{"skill_name", "Fuse"}, {"boost", 2}}});
  master->ParseMasterTierServer(&reply);
  ASSERT_TRUE(master->HasAnyActiveSeasonRaidCardBoosts());
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  ASSERT_NE(builder, nullptr);
  engine.RunFor(0.5);  // past its opening
  EXPECT_FALSE(builder->IsShownInGrid(RaidCardID::Fuse));
  RaidCardBoostDeckBuilderSubpanel* group = builder->currentBoostedCardSubPanel.Get();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->Slots().size(), 3u);  // the boosted card and two empty slots
  EXPECT_EQ(group->Slots()[0]->Card(), RaidCardID::Fuse);
  EXPECT_EQ(group->Slots()[1]->Card(), RaidCardID::None);
  EXPECT_TRUE(group->HasUpdatedCardBoost());
  // The welcome panel opened once, and only once.
  SeasonCardBoostWelcomePanel* welcome = Open<SeasonCardBoostWelcomePanel>();
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(welcome->gridItems.size(), 1u);
  EXPECT_FALSE(master->CanShowSeasonCardBoostInfoPanel());
  // Equipped, the boosted card leaves its slot empty and shows in the row.
  group->Slots()[0]->ForceEquipClick();
  EXPECT_EQ(cards->GetActiveDeck().GetRaidSkillBySlot(0), RaidCardID::Fuse);
  EXPECT_EQ(group->Slots()[0]->Card(), RaidCardID::None);
  EXPECT_EQ(builder->DeckSlot(0)->Card(), RaidCardID::Fuse);
  cards->UnequipCardFromActiveDeck(0);
  EXPECT_EQ(group->Slots()[0]->Card(), RaidCardID::Fuse);
  // Another master tier closes the welcome panel.
  reply["master_tier_id"] = 8;
  master->ParseMasterTierServer(&reply);
  engine.Step();
  EXPECT_EQ(Open<SeasonCardBoostWelcomePanel>(), nullptr);
}

}  // namespace

namespace {

TEST_F(DeckScreensWiringTest, TheResearchPageHoldsBackTheRegroupAndUncommittedLevelsAskFirst) {
  Copies("Fuse", 1);
  Copies("Shadow", 1);
  Copies("Rust", 1);
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  ASSERT_NE(builder, nullptr);
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, builder->researchPageButton.Get());
  engine.RunFor(0.5);  // past the research screen's opening
  RaidCardResearchPanel* research = Open<RaidCardResearchPanel>();
  ASSERT_NE(research, nullptr);
  // A card unlocked meanwhile joins the unlocked section only back on the cards page.
  Copies("Weaken", 1);
  EXPECT_TRUE(builder->needRegroupOnTabSwitched);
  // The research screen covers the builder's research page and its way back: the switch is the
  // code's here.
  builder->cardsPageButton.Get()->onClick.Invoke();
  EXPECT_FALSE(builder->needRegroupOnTabSwitched);
  bool inUnlocked = false;
  for (CardUISlot* w : builder->DisplayedCards()) {
    if (w->Card() == RaidCardID::Weaken) inUnlocked = true;
    if (w->raidCardInfo() && !w->raidCardInfo()->Unlocked()) break;
  }
  EXPECT_TRUE(inUnlocked);
  // Staged research keeps the builder open until the player confirms.
  ASSERT_NE(research->NodeButton(1), nullptr);
  EXPECT_PRESS(engine, research->NodeButton(1));
  EXPECT_PRESS(engine, research->incrementButton.Get());
  ASSERT_TRUE(research->HasUncommittedLevels());
  const size_t panels = PanelModel::allPanels().size();
  builder->PerformClose();
  engine.Step();
  EXPECT_NE(Open<DeckBuilderPanel>(), nullptr);
  EXPECT_EQ(PanelModel::allPanels().size(), panels + 1) << "a confirmation opened";
}

TEST_F(DeckScreensWiringTest, TheResearchStatsButtonOpensTheBonusSummaryWithItsTitleAndDescription) {
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  ASSERT_NE(builder, nullptr);
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, builder->researchPageButton.Get());
  engine.RunFor(0.5);  // past the research screen's opening
  RaidCardResearchPanel* research = Open<RaidCardResearchPanel>();
  ASSERT_NE(research, nullptr);
  EXPECT_PRESS(engine, research->statsButton.Get());
  engine.Step();
  auto* summary = dynamic_cast<BonusSummaryPanelScript*>(PanelModel::instance()->GetFrontPanel());
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->titleString, "RAID_CARD_RESEARCH_SUMMARY_TITLE");
  EXPECT_EQ(summary->descString, "RAID_CARD_RESEARCH_SUMMARY_DESCR");
  // Its words are in the texts: without them the id itself would be shown.
  ASSERT_NE(summary->description.Get(), nullptr);
  const std::string shown = summary->description.Get()->GetText();
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(shown.find("RAID_CARD_RESEARCH"), std::string::npos) << shown;
  EXPECT_TRUE(summary->description.Get()->gameObject()->activeInHierarchy()) << "the line is shown";
}

TEST_F(DeckScreensWiringTest, TheClanAttackPagesDeckButtonOpensTheBuilderWithPractice) {
  platform::GameObject* go = platform::Templates::Instantiate(ClanAttackSubPanel::kTemplatePath);
  ASSERT_NE(go, nullptr);
  auto* page = go->GetComponent<ClanAttackSubPanel>();
  ASSERT_NE(page, nullptr);
  engine.Step();
  ASSERT_NE(page->deckButton.Get(), nullptr);
  EXPECT_PRESS(engine, page->deckButton.Get());
  engine.Step();
  DeckBuilderPanel* builder = Open<DeckBuilderPanel>();
  ASSERT_NE(builder, nullptr);
  EXPECT_TRUE(builder->practiceArenaButtonHolder.Get()->activeSelf());
  platform::GameObject::Destroy(go);
}

}  // namespace

namespace {

// The copies and raid wildcards against the next level's cost: the copies' bar, the wildcards'
// reach, the arrow midway and what the upgrade would take of the wildcards.
TEST(RaidCardInfoProgress, TheBarsAndTheWildcardsTheUpgradeTakes) {
  struct Case {
    const char* name;
    int have, wild, cost;
    float bar, wildcard, arrow;
    bool full, usedShown, taking;
    int used;
  };
  const Case cases[] = {
      {"wildcards fall short", 3, 5, 10, 0.3f, 0.8f, 0.55f, false, true, true, 5},
      {"wildcards make up the rest", 3, 9, 10, 0.3f, 1.0f, 0.65f, true, true, false, 7},
      {"copies alone pay", 12, 4, 10, 1.0f, 1.0f, 1.0f, true, false, false, 0},
      {"no wildcards", 2, 0, 10, 0.2f, 0.2f, 0.2f, false, false, true, 0},
      {"no cost reads empty", 3, 2, 0, 0.0f, 0.0f, 0.0f, true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RaidCardInfoPanel::UpgradeProgress p = RaidCardInfoPanel::Progress(c.have, c.wild, c.cost);
    EXPECT_FLOAT_EQ(p.bar, c.bar);
    EXPECT_FLOAT_EQ(p.wildcard, c.wildcard);
    EXPECT_FLOAT_EQ(p.arrow, c.arrow);
    EXPECT_EQ(p.barFull, c.full);
    EXPECT_EQ(p.usedShown, c.usedShown);
    if (c.usedShown) {
      EXPECT_EQ(p.usedTaking, c.taking);
    }
    EXPECT_EQ(p.used, c.used);
  }
}

// The info panel in the loaded play scene: a locked card has no upgrade section; a card to level
// shows the next level's bonuses, its copies and the wildcards, the raid XP and a button that
// reacts only while copies and wildcards pay, with its dot only when the copies alone do; a card
// at the top shows its spare copies; the deck's potion adds bonus levels in the level line and
// its box.
TEST_F(DeckScreensWiringTest, TheCardInfoPanelShowsTheNextLevelsProgressAndTheBonusLevels) {
  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(player, nullptr);
  auto wildcards = [player](int n) {
    player->currencies().wildcardCurrencyReceivedServer = player->currencies().wildcardCurrencySpentServer + n;
  };
  wildcards(0);
  const std::string green = ZVConst::COLOR_GREEN_TEXT;
  // Locked.
  RaidCardInfoPanel* info = PanelFactory::CreateRaidCardInfoPanel(RaidCardID::Petrify);
  ASSERT_NE(info, nullptr);
  engine.RunFor(0.5);  // past its opening
  EXPECT_EQ(info->levelText.Get()->GetText(),
            std::string(ZVConst::COLORHEX_GRAY_31) + LocalizationModel::GetLocalizedString("LOCKED"));
  EXPECT_FALSE(info->bottomInfoHolder.Get()->activeSelf());
  EXPECT_FALSE(info->maxLevelInfoHolder.Get()->activeSelf());
  info->DestroyPanel(true);
  engine.Step();
  // One copy: level 1, the next level's cost ahead.
  Copies("Fuse", 1);
  RaidCardInfo* fuse = cards->GetRaidCardInfo(RaidCardID::Fuse, true);
  ASSERT_NE(fuse, nullptr);
  const int cost = fuse->GetUpgradeCostCards();
  ASSERT_GT(cost, 1);
  info = PanelFactory::CreateRaidCardInfoPanel(RaidCardID::Fuse);
  ASSERT_NE(info, nullptr);
  engine.RunFor(0.5);  // past its opening
  EXPECT_TRUE(info->bottomInfoHolder.Get()->activeSelf());
  EXPECT_FALSE(info->maxLevelInfoHolder.Get()->activeSelf());
  EXPECT_EQ(info->nextUpgradeText.Get()->GetText(), LocalizationModel::GetLocalizedString("NEXT_UPGRADE"));
  EXPECT_EQ(info->nextUpgradeBonusAText.Get()->GetText(),
            BonusModel::instance()->GetBonusDisplayString(ZVDouble(fuse->GetBonusAmountA(2)), fuse->BonusTypeA, ""));
  EXPECT_EQ(info->upgradeBarText.Get()->GetText(), "1/" + std::to_string(cost));
  EXPECT_NEAR(info->upgradeBarFillSprite.Get()->transform()->localScale().x, 1.0f / static_cast<float>(cost), 1e-5f);
  EXPECT_FALSE(info->wildcardUsedGroup.Get()->activeSelf());
  EXPECT_EQ(info->raidXPIncreaseText.Get()->GetText(),
            LocalizationModel::GetLocalizedStringFormat("RAID_CARD_XP_EARNED",
                                                        RaidTraitModel::instance()->GetBonusXPFromCardLevel(2)));
  EXPECT_TRUE(info->upgradeButton.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(info->upgradeButton.Get()->interactable);
  EXPECT_EQ(info->upgradeButtonSpriteName, "buttonLightGrayDisabled");
  EXPECT_FALSE(info->upgradeButtonNotification.Get()->activeSelf());
  EXPECT_FALSE(info->levelBoostGroup.Get()->activeSelf());
  // Wildcards make up the rest: the button reacts, without its dot; the copies do too, with it.
  wildcards(cost);
  info->Refresh();
  EXPECT_TRUE(info->wildcardUsedGroup.Get()->activeSelf());
  EXPECT_EQ(info->wildcardUsedText.Get()->GetText(),
            LocalizationModel::GetLocalizedStringFormat("WILDCARD_USED_TEXT", cost - 1));
  EXPECT_TRUE(info->upgradeButton.Get()->interactable);
  EXPECT_EQ(info->upgradeButtonSpriteName, "buttonYellowSmall-9slice");
  EXPECT_FALSE(info->upgradeButtonNotification.Get()->activeSelf());
  Copies("Fuse", cost);
  info->Refresh();
  EXPECT_TRUE(info->upgradeButtonNotification.Get()->activeSelf());
  wildcards(0);
  // The potion in the deck lends Fuse levels: the level line and the box say so.
  Copies("MagicPotion", 1);
  cards->EquipCardToActiveDeck(RaidCardID::Fuse, 0);
  cards->EquipCardToActiveDeck(RaidCardID::MagicPotion, 1);
  const int fromDeck = cards->GetExtraCardLevelsFromDeck(RaidType::Clan, cards->GetActiveDeck(), RaidCardID::Fuse);
  ASSERT_GT(fromDeck, 0);
  info->Refresh();
  EXPECT_NE(info->levelText.Get()->GetText().find(green), std::string::npos);
  EXPECT_EQ(info->GetEffectiveExtraCardLevels(), std::min(fromDeck, fuse->GetTotalLevelsUntilMaxUpgrade()));
  EXPECT_TRUE(info->levelBoostGroup.Get()->activeSelf());
  EXPECT_EQ(info->levelBoostDescText.Get()->GetText(),
            LocalizationModel::GetLocalizedStringFormat("LEVEL_BOOSTED_INFO_DESC_NEW", 0, fromDeck));
  // At the top level: the spare copies, no upgrade section, and the box's top-level text.
  fuse->SetCurrentLevel(fuse->MaxLevel);
  info->Refresh();
  EXPECT_FALSE(info->bottomInfoHolder.Get()->activeSelf());
  EXPECT_TRUE(info->maxLevelInfoHolder.Get()->activeSelf());
  EXPECT_EQ(info->maxLevelText.Get()->GetText(), LocalizationModel::GetLocalizedString("MAX_LEVEL_REACHED"));
  EXPECT_EQ(info->maxLevelBarText.Get()->GetText(),
            LocalizationModel::GetLocalizedStringFormat("EXTRA_CARDS", fuse->CollectedCards()));
  EXPECT_EQ(info->levelBoostDescText.Get()->GetText(),
            LocalizationModel::GetLocalizedString("LEVEL_BOOSTED_MAX_INFO_DESC"));
  EXPECT_EQ(info->GetEffectiveExtraCardLevels(), 0);
}

// The level line: the bonus levels in green, and the top level in yellow once they reach it.
TEST_F(DeckScreensWiringTest, TheCardInfoLevelLineNamesTheBonusLevelsAndTheTop) {
  Copies("Fuse", 1);
  RaidCardInfo fuse = *cards->GetRaidCardInfo(RaidCardID::Fuse, true);
  fuse.SetCurrentLevel(fuse.MaxLevel - 2);
  const std::string green = ZVConst::COLOR_GREEN_TEXT, yellow = ZVConst::COLOR_YELLOW_TEXT;
  struct Case {
    int boost;
    bool green, yellow;
  };
  for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
    SCOPED_TRACE(c.boost);
    const std::string text = RaidCardInfoPanel::LevelText(fuse, c.boost);
    EXPECT_EQ(text.find(green) != std::string::npos, c.green) << text;
    EXPECT_EQ(text.find(yellow) != std::string::npos, c.yellow) << text;
    EXPECT_EQ(text.rfind(ZVConst::COLORHEX_WHITE, 0), 0u) << text;
  }
}

// The grid's sections are tables: the unlocked cards' section takes the table's spacing round
// its cells, with the bottom padding when no locked section follows; the locked section comes
// below with its own padding; the places are laid out five across at the table's cells, and each
// card takes its place's size and stands on it.
TEST_F(DeckScreensWiringTest, TheGridsSectionsAreTablesWithTheirPadding) {
  struct Case {
    const char* what;
    bool unlockAll, unlockSome;
    bool unlocked, locked;
  };
  const Case cases[] = {
      {"only locked cards", false, false, false, true},
      {"both", false, true, true, true},
      {"only unlocked cards", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.unlockSome) Copies("Fuse", 1);
    if (c.unlockAll) {
      for (int k = 1; k < kRaidCardIDCount; ++k) {
        const auto id = static_cast<RaidCardID>(k);
        if (cards->GetRaidCardInfo(id, false)) cards->AddRaidCards(id, 1);
      }
    }
    DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
    ASSERT_NE(builder, nullptr);
    engine.Step(3);
    ASSERT_EQ(builder->HasSection(true), c.unlocked);
    ASSERT_EQ(builder->HasSection(false), c.locked);
    const platform::Vector2 spacing = DeckBuilderPanel::kSpacing;
    if (c.unlocked) {
      const UI::UISection::Padding want =
          c.locked ? UI::UISection::Padding{spacing.x, spacing.y, spacing.x, spacing.y}
                   : UI::UISection::Padding{spacing.x, spacing.y, spacing.x, DeckBuilderPanel::bottomPadding};
      EXPECT_EQ(builder->Section(true)->padding, want);
      if (!c.locked) {
        EXPECT_NEAR(builder->CellHeight(), DeckBuilderPanel::kCellSize.y, 1e-4f);
      }
    }
    if (c.locked) {
      EXPECT_EQ(builder->Section(false)->padding, (UI::UISection::Padding{0.2f, 0.3f, 0.2f, 0})) << "the template's";
    }
    // Each section's sliced background fills its section, as the section grows with its cards:
    // it kept its first hundred pixels, a blank box in the grid's middle.
    for (bool key : {true, false}) {
      const UI::UISection* section = builder->HasSection(key) ? builder->Section(key) : nullptr;
      const platform::Sprite* back = section ? section->backgroundSprite.Get() : nullptr;
      if (!back) continue;
      const platform::LayoutRect r = section->sectionRT->WorldRect();
      EXPECT_NEAR(back->WorldSize().x, r.width, 1e-3f) << (key ? "unlocked" : "locked");
      EXPECT_NEAR(back->WorldSize().y, r.height, 1e-3f) << (key ? "unlocked" : "locked");
      EXPECT_NEAR(back->WorldCentre().y, r.y + r.height * 0.5f, 1e-3f) << (key ? "unlocked" : "locked");
    }
    if (c.unlocked && c.locked) {
      // The locked section starts where the unlocked one ends.
      const platform::LayoutRect u = builder->Section(true)->sectionRT->WorldRect();
      const platform::LayoutRect l = builder->Section(false)->sectionRT->WorldRect();
      EXPECT_NEAR(l.yMax(), u.y, 1e-4f);
    }
    const std::vector<CardUISlot*> shown = builder->DisplayedCards();
    ASSERT_GE(shown.size(), 2u);
    // The first row: five across, a cell and a spacing apart, the cards on their places.
    CardUISlot* first = shown[0];
    CardUISlot* second = shown[1];
    const bool sameSection = first->raidCardInfo()->Unlocked() == second->raidCardInfo()->Unlocked();
    if (sameSection) {
      // In the grid's own units: the panel is scaled on the screen.
      const UI::UISection* section = builder->Section(first->raidCardInfo()->Unlocked());
      const float scale = section->sectionRT->WorldRect().width / DeckBuilderPanel::kSectionWidth;
      const float step = (second->transform()->position().x - first->transform()->position().x) / scale;
      EXPECT_NEAR(step, first->Size().x + spacing.x, 1e-3f);
      EXPECT_NEAR(second->transform()->position().y, first->transform()->position().y, 1e-3f);
    }
    EXPECT_NEAR(first->Size().y / first->Size().x, DeckBuilderPanel::kCellSize.y / DeckBuilderPanel::kCellSize.x, 1e-3f);
    EXPECT_NEAR(first->CategoryBadgeSize().x,
                first->cardClassHolderSizeDelta.x * std::min(first->Size().x, first->Size().y), 1e-4f);
    builder->DestroyPanel(true);
    engine.Step(2);
  }
}

}  // namespace
