// The raid cards in the loaded play scene: raid card and raid XP rewards reach the card and
// raid level models through the reward pipeline, the lower folders read the card levels through
// their seams, a fight with a deck posts its cards' bonuses and takes them back, and the card
// levels are the research points the research model spends.
#include <gtest/gtest.h>

#include <string>

#include "data/LocalizationModel.h"
#include "platform/net/Json.h"
#include "platform/ui/UiEventSystem.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "raid/cards/ui/DeckBuilderCurrencyDisplayScript.h"
#include "raid/ClanDungeonScript.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidCardResearchModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "raid/cards/ui/CardUISlot.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/cards/ui/RaidCardInfoPanel.h"
#include "raid/cards/ui/RaidCardResearchPanel.h"
#include "rewards/RewardModel.h"
#include "rewards/RewardRevealHooks.h"
#include "server/ServerResponse.h"
#include "skills/SkillHooks.h"
#include "startup/StartupTestSupport.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"
#include "ui/AlertPanelScript.h"

namespace {

using Json = platform::Json;

class RaidCardsWiringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as on a device.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
    cards = RaidCardModel::instance();
    traits = RaidTraitModel::instance();
    research = RaidCardResearchModel::instance();
    ASSERT_NE(cards, nullptr);
    ASSERT_NE(traits, nullptr);
    ASSERT_NE(research, nullptr);
  }
  static void Reward(const std::string& rewards) {
    RewardModel::ProcessRewards(ServerResponse(Json::parse(R"({"rewards":)" + rewards + "}")), "Test", "", "",
                                "rewards", false, {});
  }
  static bool HasBonusId(const std::string& id) {
    BonusModel* bonuses = BonusModel::instance();
    for (int t = 0; bonuses && t < kBonusTypeCount; ++t) {
      for (const std::string& held : bonuses->GetAllBonusIDs(static_cast<BonusType>(t))) {
        if (held == id) return true;
      }
    }
    return false;
  }
  static RaidCardInfoPanel* OpenCardInfo() {
    RaidCardInfoPanel* info = nullptr;
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* found = dynamic_cast<RaidCardInfoPanel*>(handle.Get()); found && !found->markForDestroy) info = found;
    }
    return info;
  }

  RaidCardModel* cards = nullptr;
  RaidTraitModel* traits = nullptr;
  RaidCardResearchModel* research = nullptr;
};

TEST_F(RaidCardsWiringTest, RewardsReachTheCardsAndTheLowerFoldersReadTheirLevels) {
  const int levelsBefore = cards->GetTotalRaidSkillLevels();
  int levelUps = 0;
  platform::Connection up = SkillHooks::Get().connectRaidCardLevelUp([&] { ++levelUps; });
  Reward(R"([{"item_type":"card_skill","data":{"id":"Fuse","count":3}},
             {"item_type":"player_raid_xp","data":{"count":150}}])");
  const RaidCardInfo* fuse = cards->GetRaidCardInfo(RaidCardID::Fuse, true);
  ASSERT_NE(fuse, nullptr);
  EXPECT_EQ(fuse->CurrentLevel(), 1);
  EXPECT_EQ(fuse->CollectedCards(), 3);
  EXPECT_EQ(levelUps, 1);
  EXPECT_EQ(traits->PlayerExp(), 150);
  EXPECT_EQ(PlayerHooks::Get().raidCardLevelsTotal(), levelsBefore + 1);
  EXPECT_TRUE(RewardRevealHooks::Get().isRaidCardKnown("Fuse"));
  EXPECT_FALSE(RewardRevealHooks::Get().isRaidCardKnown("NoSuchCard"));
  EXPECT_EQ(RewardRevealHooks::Get().raidTraitValue("PlayerLevel", 3), "3");
  // Every card level is a research point.
  EXPECT_EQ(PlayerModel::instance()->currencies().RaidCardResearchPointsReceived(), levelsBefore + 1);
}

TEST_F(RaidCardsWiringTest, AFightPostsTheDecksCardBonusesAndTakesThemBack) {
  Reward(R"([{"item_type":"card_skill","data":{"id":"MoonBeam","count":1}}])");
  const RaidDeckCards deck{RaidCardID::MoonBeam};
  ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Invoke(true, deck, RaidType::Practice);
  EXPECT_TRUE(HasBonusId("Raid.MoonBeam.A"));
  EXPECT_TRUE(HasBonusId("Raid.MoonBeam.B"));
  ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Invoke(false, deck, RaidType::Practice);
  EXPECT_FALSE(HasBonusId("Raid.MoonBeam.A"));
  EXPECT_FALSE(HasBonusId("Raid.MoonBeam.B"));
  // The fight's taps hit for the raid level's base damage.
  EXPECT_EQ(ClanDungeonModel::PlayerBaseDamageQuery()(), traits->GetPlayerTraitValue(RaidPlayerTraitID::BaseDamage));
}

TEST_F(RaidCardsWiringTest, TheDeckBuilderEquipsEmptiesAndSwitchesDecks) {
  Reward(R"([{"item_type":"card_skill","data":{"id":"Fuse","count":1}},
             {"item_type":"card_skill","data":{"id":"Shadow","count":1}}])");
  RaidSkillDeck& deck = cards->GetActiveDeck();
  for (int i = 0; i < deck.NumEquippedCardIDs(); ++i) cards->UnequipCardFromActiveDeck(i);
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  ASSERT_NE(builder, nullptr);
  engine.RunFor(0.5);  // past its opening
  // A locked card has no equip button: a tap opens its info. An owned one's menu opens on a tap.
  EXPECT_FALSE(builder->EquipButton(RaidCardID::Petrify)->gameObject()->activeSelf());
  CardUISlot* firstLocked = nullptr;
  for (CardUISlot* shown : builder->DisplayedCards()) {
    if (!firstLocked && shown->raidCardInfo() && !shown->raidCardInfo()->Unlocked()) firstLocked = shown;
  }
  ASSERT_NE(firstLocked, nullptr);
  ASSERT_PRESS(engine, firstLocked->button.Get());
  engine.RunFor(0.5);  // past its opening
  RaidCardInfoPanel* locked = OpenCardInfo();
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->Card(), firstLocked->Card());
  EXPECT_PRESS(engine, locked->smallCloseButton.Get());
  engine.RunFor(0.5);
  EXPECT_EQ(OpenCardInfo(), nullptr);
  CardUISlot* fuse = builder->GridCard(RaidCardID::Fuse);
  ASSERT_NE(fuse, nullptr);
  ASSERT_PRESS(engine, fuse->button.Get());
  ASSERT_TRUE(fuse->IsMenuShown());
  EXPECT_PRESS(engine, builder->EquipButton(RaidCardID::Fuse));
  ASSERT_PRESS(engine, builder->GridCard(RaidCardID::Shadow)->button.Get());
  EXPECT_PRESS(engine, builder->EquipButton(RaidCardID::Shadow));
  EXPECT_EQ(cards->GetActiveDeck().GetRaidSkillBySlot(0), RaidCardID::Fuse);
  EXPECT_EQ(cards->GetActiveDeck().GetRaidSkillBySlot(1), RaidCardID::Shadow);
  // The cards fly into the row, which then shows them in its own slots.
  EXPECT_EQ(builder->FlyingCards(), 2);
  for (int i = 0; i < 60 && builder->FlyingCards() > 0; ++i) engine.Step();
  EXPECT_EQ(builder->FlyingCards(), 0);
  EXPECT_FALSE(builder->IsShownInGrid(RaidCardID::Fuse));
  ASSERT_NE(builder->DeckSlot(0), nullptr);
  EXPECT_EQ(builder->DeckSlot(0)->Card(), RaidCardID::Fuse);
  // The row's menu unequips: the slot empties and the card flies back to the grid.
  CardUISlot* slot = builder->DeckSlot(0);
  ASSERT_PRESS(engine, slot->button.Get());
  EXPECT_EQ(slot->equipButtonText.Get()->GetText(), LocalizationModel::GetLocalizedString("UNEQUIP"));
  EXPECT_PRESS(engine, slot->equipButton.Get());
  EXPECT_EQ(cards->GetActiveDeck().GetRaidSkillBySlot(0), RaidCardID::None);
  EXPECT_EQ(cards->GetActiveDeck().EquippedSkillCount(), 1);
  EXPECT_EQ(builder->DeckSlot(0)->Card(), RaidCardID::None);
  for (int i = 0; i < 60 && builder->FlyingCards() > 0; ++i) engine.Step();
  EXPECT_TRUE(builder->IsShownInGrid(RaidCardID::Fuse));
  // With no copies to spend, upgrade-all is off.
  EXPECT_FALSE(builder->UpgradeAllButton()->interactable);
  // A new player has a deck per starter card; a higher raid level brings more, each with its tab.
  EXPECT_EQ(cards->DeckCount(), 3);
  EXPECT_EQ(builder->DeckTab(3), nullptr);
  traits->SetPlayerExp(5000);
  ASSERT_GT(cards->DeckCount(), 3);
  ASSERT_NE(builder->DeckTab(3), nullptr);
  EXPECT_PRESS(engine, builder->DeckTab(3));
  EXPECT_EQ(cards->ActiveDeckIndex, 3);
  EXPECT_EQ(cards->GetActiveDeck().EquippedSkillCount(), 0);
  // The new deck's row is empty and the grid shows every card again.
  EXPECT_TRUE(builder->IsShownInGrid(RaidCardID::Shadow));
  // The wildcard balance follows the player's counter at once.
  ASSERT_NE(builder->wildcardText.Get(), nullptr);
  EXPECT_EQ(builder->wildcardText->GetText(), DeckBuilderCurrencyDisplayScript::Text(0));
  Reward(R"([{"item_type":"raid_wildcard","data":{"count":7}}])");
  EXPECT_EQ(builder->wildcardText->GetText(), "<sprite name=raid_wildcard> 7");
}

TEST_F(RaidCardsWiringTest, TheResearchScreenStagesWithinThePointsAndCommitsTheTree) {
  // Three card levels: three points, and research 1 costs one a level.
  Reward(R"([{"item_type":"card_skill","data":{"id":"Fuse","count":1}},
             {"item_type":"card_skill","data":{"id":"Shadow","count":1}},
             {"item_type":"card_skill","data":{"id":"Rust","count":1}}])");
  PlayerModel* player = PlayerModel::instance();
  const int points = player->currencies().raidCardResearchPoints();
  ASSERT_GE(points, 3);
  RaidCardResearchPanel* screen = PanelFactory::CreateRaidCardResearchPanel();
  ASSERT_NE(screen, nullptr);
  engine.RunFor(0.5);  // past its opening
  // Research 2 needs research 1 at its maximum first.
  EXPECT_FALSE(screen->CanStage(2));
  // The root is selected on opening; a tap on a node selects it, plus stages on the selection.
  ASSERT_NE(screen->NodeButton(1), nullptr);
  EXPECT_PRESS(engine, screen->NodeButton(1));
  EXPECT_EQ(screen->SelectedResearch(), 1);
  for (int i = 0; i < 9 && screen->CanStage(1); ++i) EXPECT_PRESS(engine, screen->incrementButton.Get());
  const int staged = std::min(points, research->GetResearchMaxLevel(1));
  EXPECT_EQ(screen->StagedLevels(1), staged);
  EXPECT_PRESS(engine, screen->applyButton.Get());
  // Apply asks first.
  auto* confirm = dynamic_cast<AlertPanelScript*>(PanelModel::allPanels().back().Get());
  ASSERT_NE(confirm, nullptr);
  engine.RunFor(0.5);  // past its opening
  EXPECT_PRESS(engine, confirm->yesButton.Get());
  ASSERT_TRUE(transport->Answer("/research_tree_card_level/set_tree", 200,
                     R"({"research_tree_card_level":{"1":)" + std::to_string(staged) +
                         R"(},"research_points_card_level_spent":)" + std::to_string(staged) + "}"));
  EXPECT_EQ(research->GetResearchLevel(1), staged);
  EXPECT_EQ(player->currencies().raidCardResearchPoints(), points - staged);
  EXPECT_TRUE(screen->Staged().empty());
}

// Taking a level off a research takes the staged levels of the researches that needed it; a
// commit the server refuses says so and leaves the tree as the server has it.
TEST_F(RaidCardsWiringTest, MinusTakesTheDependentLevelsAndARefusedCommitSaysSo) {
  // Every card level held is a point: eight of them.
  std::string rewards = "[";
  for (const char* card : {"Fuse", "Shadow", "Rust", "Weaken", "SkullBash", "PoisonAttack", "ImpactAttack", "RazorWind"})
    rewards += std::string(rewards.size() > 1 ? "," : "") + R"({"item_type":"card_skill","data":{"id":")" + card + R"(","count":1}})";
  Reward(rewards + "]");
  PlayerModel* player = PlayerModel::instance();
  const int points = player->currencies().raidCardResearchPoints();
  const int top = research->GetResearchMaxLevel(1);
  ASSERT_GT(points, top) << "room for a level of research 2";
  RaidCardResearchPanel* screen = PanelFactory::CreateRaidCardResearchPanel();
  ASSERT_NE(screen, nullptr);
  engine.RunFor(0.5);
  EXPECT_PRESS(engine, screen->NodeButton(1));
  for (int i = 0; i < top; ++i) EXPECT_PRESS(engine, screen->incrementButton.Get());
  ASSERT_TRUE(screen->CanStage(2)) << "its prerequisite is staged to its top";
  // The tree opens at its root, with the row above it in view.
  EXPECT_PRESS(engine, screen->NodeButton(2));
  EXPECT_PRESS(engine, screen->incrementButton.Get());
  EXPECT_EQ(screen->StagedLevels(2), 1);
  EXPECT_PRESS(engine, screen->NodeButton(1));
  EXPECT_PRESS(engine, screen->decrementButton.Get());
  EXPECT_EQ(screen->StagedLevels(1), top - 1);
  EXPECT_EQ(screen->StagedLevels(2), 0);
  EXPECT_EQ(screen->AvailablePoints(), points - (top - 1));

  EXPECT_PRESS(engine, screen->applyButton.Get());
  auto* confirm = dynamic_cast<AlertPanelScript*>(PanelModel::allPanels().back().Get());
  ASSERT_NE(confirm, nullptr);
  engine.RunFor(0.5);
  EXPECT_PRESS(engine, confirm->yesButton.Get());
  ASSERT_TRUE(transport->Answer("/research_tree_card_level/set_tree", 200,
                                R"({"_error":{"http_code":409,"message":"refused","extra":{"research_tree":{"1":0}}}})"));
  engine.Step();
  auto* alert = dynamic_cast<AlertPanelScript*>(PanelModel::allPanels().back().Get());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->titleString, "ERROR");
  EXPECT_EQ(research->GetResearchLevel(1), 0);
  EXPECT_FALSE(screen->HasUncommittedLevels());
}

TEST_F(RaidCardsWiringTest, ASlotsInfoPanelUpgradesItsCardThroughTheServer) {
  // Three copies: level 1 comes with the first, level 2 costs two.
  Reward(R"([{"item_type":"card_skill","data":{"id":"Fuse","count":3}}])");
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  ASSERT_NE(builder, nullptr);
  engine.RunFor(0.5);  // past its opening
  RaidSkillDeck& deck = cards->GetActiveDeck();
  for (int i = 0; i < deck.NumEquippedCardIDs(); ++i) cards->UnequipCardFromActiveDeck(i);
  ASSERT_PRESS(engine, builder->GridCard(RaidCardID::Fuse)->button.Get());
  ASSERT_PRESS(engine, builder->EquipButton(RaidCardID::Fuse));
  for (int i = 0; i < 60 && builder->FlyingCards() > 0; ++i) engine.Step();
  // The deck card's menu: its info button reads upgrade while copies or wildcards pay.
  CardUISlot* slot = builder->DeckSlot(0);
  ASSERT_NE(slot, nullptr);
  ASSERT_PRESS(engine, slot->button.Get());
  EXPECT_EQ(slot->infoButtonText.Get()->GetText(), LocalizationModel::GetLocalizedString("UPGRADE"));
  ASSERT_PRESS(engine, slot->infoButton.Get());
  engine.RunFor(0.5);  // past its opening
  RaidCardInfoPanel* info = OpenCardInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Card(), RaidCardID::Fuse);
  ASSERT_TRUE(info->upgradeButton.Get()->interactable);
  EXPECT_PRESS(engine, info->upgradeButton.Get());
  engine.Step();
  ASSERT_TRUE(transport->Answer(
      "/raid/card/upgrade", 200,
      R"({"card":{"skill_name":"Fuse","level":2,"quantity_received":3,"quantity_spent":2},"raid_xp_received":20})"));
  EXPECT_EQ(cards->GetRaidCardInfo(RaidCardID::Fuse, true)->CurrentLevel(), 2);
  EXPECT_EQ(traits->PlayerExp(), 20);
  // One copy left, no wildcards: the next level is out of reach and the button stops reacting.
  EXPECT_FALSE(info->upgradeButton.Get()->interactable);
  EXPECT_EQ(info->upgradeButtonSpriteName, "buttonLightGrayDisabled");
}

}  // namespace
