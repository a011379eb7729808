// A shared attack's chat card lists the deck's cards of the share string the game makes: each
// card with its levels and what it did, a support card as active; a text that is no attack
// lists none.
#include <gtest/gtest.h>

#include "clan/ClanHooks.h"
#include "data/LocalizationModel.h"
#include "foundation/SaveDict.h"
#include "platform/core/GameObject.h"
#include "raid/RaidTestFixture.h"
#include "raid/battle/RaidAttackSummaryData.h"
#include "raid/cards/RaidCardModel.h"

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

}  // namespace
