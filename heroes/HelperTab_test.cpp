// The hero tab's rows: which exist, what their button offers in each hero state, and buying
// through them.
#include "data/LocalizationModel.h"
#include "heroes/HelperPanelListItem.h"
#include "heroes/HelperTabScript.h"
#include "heroes/HelperTestFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {

using heroes_test::HelperFixture;
using State = HelperPanelListItem::State;

class HelperTabTest : public HelperFixture {
 protected:
  void SetUp() override {
    HelperFixture::SetUp();
    localization_ = platform::GameObject::Create("Localization");
    localization_->AddComponent<LocalizationModel>();
    auto* list = platform::GameObject::Create("Content")->AddComponent<platform::RectTransform>();
    platform::DeferAwakeScope defer;
    tab = platform::GameObject::Create("HelperTab")->AddComponent<HelperTabScript>();
    tab->content = list;
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(tab->gameObject());
    platform::GameObject::DestroyImmediate(localization_);
    HelperFixture::TearDown();
  }
  HelperPanelListItem* Row(HelperID id, int ascension = 0) { return tab->GetHelperListItem(id, ascension); }
  HelperTabScript* tab = nullptr;

 private:
  platform::GameObject* localization_ = nullptr;
};

TEST_F(HelperTabTest, ANewGameListsOnlyTheFirstHeroAndHiringAddsTheNext) {
  tab->Populate();
  EXPECT_EQ(tab->GetHelperListCount(), 1);
  ASSERT_NE(Row(HelperID::H01), nullptr);
  EXPECT_EQ(Row(HelperID::H01)->GetState(), State::Hire);
  EXPECT_FALSE(Row(HelperID::H01)->IsBuyEnabled());  // no gold
  player->SetGold(ZVDouble(100));
  Hero(HelperID::H01).RefreshUpgradeUIAmounts(false);
  Row(HelperID::H01)->Redraw();
  EXPECT_TRUE(Row(HelperID::H01)->IsBuyEnabled());
  Row(HelperID::H01)->buyButton->Click();
  EXPECT_EQ(Hero(HelperID::H01).level, 1);
  EXPECT_TRUE(roster->helperStoryUnlocked.count(HelperID::H01));
  EXPECT_TRUE(HelperModel::isUnreadStory);
  ASSERT_NE(Row(HelperID::H02), nullptr);
  EXPECT_EQ(Row(HelperID::H02)->GetState(), State::Hire);
  EXPECT_EQ(Row(HelperID::H01)->GetState(), State::LevelUp);
  EXPECT_EQ(Row(HelperID::H03), nullptr);
}

TEST_F(HelperTabTest, TheButtonFollowsTheHerosState) {
  HelperInfo& hero = Hero(HelperID::H01);
  const int max = roster->maxHelperLevel();
  struct Case { int level; bool skillsUnlocked; State state; } cases[] = {
      {0, true, State::Hire},
      {5, true, State::LevelUp},
      {10, false, State::UnlockSkill},
      {ServerVarsModel::helperEvolveLevel1, true, State::Evolve},
      {max, true, State::MaxLevel},
  };
  tab->Populate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    hero.level = c.level;
    for (HelperSkillInfo* skill : hero.helperSkills) skill->isUnlocked = c.skillsUnlocked;
    EXPECT_EQ(Row(HelperID::H01)->GetState(), c.state);
  }
}

TEST_F(HelperTabTest, AHeroAtTheMaximumGetsAnAscensionRowOnceThePlayerHeldEnoughGold) {
  HelperInfo& hero = Hero(HelperID::H01);
  hero.SetLevel(roster->maxHelperLevel());
  for (HelperSkillInfo* skill : hero.helperSkills) skill->isUnlocked = true;
  tab->Populate();
  EXPECT_EQ(Row(HelperID::H01, 1), nullptr);
  roster->needToShowAscensionUI = true;
  tab->Populate();
  ASSERT_NE(Row(HelperID::H01, 1), nullptr);
  EXPECT_EQ(Row(HelperID::H01, 1)->GetState(), State::Ascend);
  EXPECT_FALSE(Row(HelperID::H01, 1)->IsBuyEnabled());
  player->SetGold(hero.GetPurchaseCost(1) * ZVDouble(3));
  Row(HelperID::H01, 1)->Redraw();
  EXPECT_TRUE(Row(HelperID::H01, 1)->IsBuyEnabled());
  Row(HelperID::H01, 1)->buyButton->Click();
  EXPECT_EQ(hero.ascensionLevel, 1);
  EXPECT_GE(hero.level, 1);
  engine_.Step();
  // The ascended hero's rows are rebuilt at its new level.
  EXPECT_EQ(Row(HelperID::H01, 0), nullptr);
  ASSERT_NE(Row(HelperID::H01, 1), nullptr);
  EXPECT_EQ(Row(HelperID::H01, 1)->GetState(), State::LevelUp);
}

TEST_F(HelperTabTest, ARowShowsTheLevelAndTheShareOfTheDamage) {
  Buy(HelperID::H01, 20);
  roster->RefreshAllHelperDPS(true);
  roster->RefreshAllHelperDPSPercentage();
  tab->Populate();
  HelperPanelListItem* row = Row(HelperID::H01);
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row->levelText->text().find("20"), std::string::npos) << row->levelText->text();
  EXPECT_NE(row->dpsText->text().find("(100%)"), std::string::npos) << row->dpsText->text();
  EXPECT_EQ(row->nameText->text(), "Bramble");
}

}  // namespace
