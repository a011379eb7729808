// Reading the quick-time-event definitions: which rows are kept, and what a bad row becomes.
#include "battle/specials/QTEInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "data/InfoDocs.h"
#include "data/ZVEncryption.h"
#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "platform/io/FileSystem.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

constexpr const char* kInfoHeader =
    "QTEType,TalentID,CooldownBonusType,CooldownTime,ExpireTime,ActiveTime,Randomness\n";

// Each test gets its own directory, engine and log. Members are destroyed in reverse order, so the
// engine is gone before the temporary directory it read from.
class QTEInfoTest : public testing::Test {
 protected:
  // One test replaces the shared isTalentUnlocked, which must not reach the next test.
  void TearDown() override { hooks_.Restore(); }

  // Writes the file first, since adding the component constructs the model and so reads the
  // document.
  QTEModel* MakeModel(const std::string& rows) {
    platform::FileSystem::CreateDirectory("gamedata");
    EXPECT_TRUE(platform::FileSystem::WriteAllText(
        InfoDocs::DownloadedPath("QTEInfo"), ZVEncryption::SimpleEncrypt(kInfoHeader + rows)));
    return platform::GameObject::Create("QTEModel")->AddComponent<QTEModel>();
  }

  testing_support::TempDir dir_;
  testing_support::HeadlessEngine engine_;
  testing_support::LogCapture log_;
  testing_support::HookSnapshot<QTEHooks, GameFacts> hooks_;
};

// Eight rows leave four definitions. The empty type, Goblin and the negative time are dropped, and
// the second PetGold adds no entry of its own.
TEST_F(QTEInfoTest, RowsKeepTheirOrderTheFirstOfATypeWinsAndBadRowsAreLeftOut) {
  QTEModel* model = MakeModel(
      "PetGold,,PetGoldQTECooldown,60,10,5,0.5\n"
      "ClanShip,ClanShipTalent,,30,8,4,0\n"
      ",SomeTalent,,1,1,1,0\n"               // no type: left out
      "Goblin,,,5,5,5,0\n"                   // no schedule
      "Fairy,,,-1,5,5,0\n"                   // a negative time: left out
      "PetGold,PetGoldTalent,,99,99,99,0\n"  // a second PetGold: only its talent counts
      "Helper,,,abc,,,-0.25\n"               // bad and empty numbers read as 0
      "NotAType,,,7,7,7,0\n");               // stored under None
  std::vector<QTEType> order;
  for (const auto& [type, info] : model->allQTEInfo) order.push_back(type);
  EXPECT_EQ(order, (std::vector<QTEType>{QTEType::PetGold, QTEType::ClanShip, QTEType::Helper,
                                         QTEType::None}));
  const QTEInfo* gold = model->Find(QTEType::PetGold);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->cooldownTime, 60.0f);
  // The second PetGold row maps its talent to the type, yet the stored definition stays that of
  // the first row. The type therefore counts as having no talent even though PetGoldTalent leads
  // to it.
  EXPECT_EQ(gold->TalentId, "None");
  const QTEInfo* helper = model->Find(QTEType::Helper);
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->cooldownTime, 0.0f);
  EXPECT_EQ(helper->randomness, -0.25f);
  EXPECT_EQ(model->GetQTETypeFromTalent("PetGoldTalent"), QTEType::PetGold);
  EXPECT_EQ(model->GetQTETypeFromTalent("ClanShipTalent"), QTEType::ClanShip);
  EXPECT_EQ(model->GetQTETypeFromTalent("Unknown"), QTEType::None);
  EXPECT_EQ(model->Find(QTEType::Fairy), nullptr);
  EXPECT_EQ(model->Find(QTEType::Goblin), nullptr);
  // Load itself logs only the negative time among these rows; the other errors come from the
  // helpers that read enums and numbers. A lower bound keeps the test independent of their exact
  // count.
  EXPECT_GE(log_.Count(platform::LogLevel::Error), 3);
}

// Covers the three outcomes for a defined type: no talent, a talent that is locked or unlocked,
// and a malformed talent that falls back to None.
TEST_F(QTEInfoTest, ATypeIsUnlockedByItsTalentOrByHavingNone) {
  QTEModel* model = MakeModel(
      "PetAttack,,,10,5,5,0\n"
      "UltraDagger,UltraDaggers,NotABonus,10,5,5,0\n"
      "RoyalContract,Bad Talent!,,10,5,5,0\n");
  EXPECT_TRUE(model->IsQTEUnlocked(QTEType::PetAttack));
  EXPECT_FALSE(model->IsQTEUnlocked(QTEType::UltraDagger)) << "no skill tree: locked";
  EXPECT_FALSE(model->IsQTEUnlocked(QTEType::Fairy)) << "no definition";
  // The unknown bonus name costs the row only its bonus; the definition itself remains.
  EXPECT_EQ(model->GetCooldownBonusType(QTEType::UltraDagger), BonusType::None);
  // The model is not loaded again. The next question already sees the new answer, because the
  // unlock state is asked on every call.
  GameFacts::Get().isTalentUnlocked = [](std::string_view talent) {
    return talent == "UltraDaggers";
  };
  EXPECT_TRUE(model->IsQTEUnlocked(QTEType::UltraDagger));
  // A talent cell that names nothing is logged and reads as no talent.
  EXPECT_EQ(model->Find(QTEType::RoyalContract)->TalentId, "None");
}

// No document is written here, so the definitions are the ones InfoDocs supplies by itself.
TEST_F(QTEInfoTest, TheBuiltInDefinitionsCoverEveryScheduledType) {
  QTEModel* model = platform::GameObject::Create("QTEModel")->AddComponent<QTEModel>();
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 0);
  // Starts at 1 to pass over None, and Goblin at -1, which have no schedule.
  for (int value = 1; value <= static_cast<int>(QTEType::RoyalContract); ++value) {
    SCOPED_TRACE(value);
    const QTEInfo* info = model->Find(static_cast<QTEType>(value));
    ASSERT_NE(info, nullptr);
    EXPECT_GT(info->cooldownTime, 0.0f);
    // A spread of 1 would let a cooldown shrink to nothing: 60 s with 0.5 goes down to 30 s, with
    // 1 down to 0.
    EXPECT_LT(info->randomness, 1.0f);
  }
}

}  // namespace
