// A shared attack's chat card lists the deck's cards of the share string the game makes: each
// card with its levels and what it did, a support card as active; a text that is no attack
// lists none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clan/ClanHooks.h"
#include "data/LocalizationModel.h"
#include "foundation/SaveDict.h"
#include "platform/core/GameObject.h"
#include "raid/RaidTestFixture.h"
#include "raid/battle/RaidAttackSummaryData.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/modes/clan/ui/ClanAttackHistoryPanelScript.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"

namespace {

class ChatAttackCardsTest : public raid_test::RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    cards = platform::GameObject::Create("RaidCardModel")->AddComponent<RaidCardModel>();
    SaveDict<ISavableGlobal> newGame;
    cards->LoadFromSaveDict(newGame);
  }
  RaidCardModel* cards = nullptr;
};

TEST_F(ChatAttackCardsTest, TheSharedAttacksCardsShowWhatEachDidAtItsLevels) {
  RaidAttackSummaryData attack;
  attack.Type = RaidType::Clan;
  attack.TapCount = 84;
  attack.TotalDamage = 48210.5;
  attack.DamageFromTaps = 20130.2;
  attack.RaidTier = 1;
  attack.RaidLevel = 3;
  attack.PlayerName = "Bo, the: 100%";
  attack.AvatarID = "Avatar2";
  attack.AvatarFrameId = "None";
  attack.CardContributions = {{RaidCardID::MoonBeam, {14820.4, 5, 1}},
                              {RaidCardID::TeamTactics, {0, 3, 0}},
                              {RaidCardID::BurningAttack, {9260, 4, 0}}};
  const std::vector<ClanHooks::SharedAttackCard> shown =
      ClanHooks::Get().sharedAttackCards(attack.GenerateChatString());
  ASSERT_EQ(shown.size(), 3u);
  struct Row {
    const char* sprite;
    int level;
    std::string amount;
    const char* label;
  };
  const Row rows[] = {{"MoonBeam", 6, "14.82K", "CARD_DAMAGE"},
                      {"TeamTactics", 3, LocalizationModel::GetLocalizedString("ACTIVE"), "SUPPORT"},
                      {"BurningAttack", 4, "9.26K", "CARD_DAMAGE"}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].sprite);
    EXPECT_EQ(shown[i].sprite, rows[i].sprite);
    EXPECT_EQ(shown[i].collection, "RaidCardCollection");
    EXPECT_EQ(shown[i].level, rows[i].level);
    EXPECT_EQ(shown[i].amount, rows[i].amount);
    EXPECT_EQ(shown[i].label, LocalizationModel::GetLocalizedString(rows[i].label));
  }
  for (const char* text : {"", "not an attack", "1,2,3"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(ClanHooks::Get().sharedAttackCards(text).empty());
  }
}

// The attack history lists the shared attacks as the chat's cards, and a press on one opens its
// attack: the rows were bare lines saying "tap to see the attack" that no tap reached.
TEST_F(ChatAttackCardsTest, AHistoryRowPressedOpensItsSharedAttack) {
  testing_support::HookSnapshot<ClanHooks> hooks;
  std::vector<std::string> opened;
  ClanHooks::Get().openSharedAttack = [&opened](const std::string& attack) {
    opened.push_back(attack);
    return true;
  };
  PanelModel* panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
  testing_support::TouchScreen screen(engine_);
  std::vector<ClanMessage> shared(2);
  for (size_t i = 0; i < shared.size(); ++i) {
    shared[i].clanMessageType = ClanMessageType::RaidAttackSummaryShare;
    shared[i].memberName = i == 0 ? "Ann" : "Bo";
    shared[i].message = "attack-" + std::to_string(i);
  }
  ClanAttackHistoryPanelScript* panel = PanelFactory::CreateClanAttackHistoryPanel(shared);
  ASSERT_NE(panel, nullptr);
  engine_.Step();
  ASSERT_EQ(panel->rowButtons.size(), 2u);
  EXPECT_PRESS(engine_, panel->rowButtons[1].Get());
  EXPECT_EQ(opened, (std::vector<std::string>{"attack-1"}));
  panel->DestroyPanel();
  engine_.Step();
  PanelModel::allPanels().clear();
  platform::GameObject::DestroyImmediate(panels->gameObject());
}

}  // namespace
