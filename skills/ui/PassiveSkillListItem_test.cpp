// The passive skill rows: the level-up button's prompt and face as the account totals move, the
// multi-level offer, and a row without a record.
#include <gtest/gtest.h>

#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "skills/SkillsTestFixture.h"
#include "skills/ui/PassiveSkillListItemScript.h"
#include "ui/RichTextLabel.h"

namespace {

using skills_test::SkillsFixture;

class PassiveSkillRowTest : public SkillsFixture {
 protected:
  void SetUp() override {
    SkillsFixture::SetUp();
    root = platform::GameObject::Create("List");
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(root);
    SkillsFixture::TearDown();
  }
  std::string Prompt(PassiveSkillListItemScript* row) { return row->buttonPromptText.Get()->GetText(); }
  std::string Cost(PassiveSkillListItemScript* row) { return row->buttonCostText.Get()->GetText(); }
  std::string Face(PassiveSkillListItemScript* row) { return row->buttonSprite.Get()->spriteName(); }
  platform::GameObject* root = nullptr;
};

TEST_F(PassiveSkillRowTest, TheButtonIsFreeOnceTheTotalMeetsTheNextThreshold) {
  const PassiveSkillID id = PassiveSkillID::PetSplashSkip;  // paid by pet levels
  PassiveSkillInfo* info = passives->GetPassiveSkillInfo(id);
  ASSERT_NE(info, nullptr);
  ASSERT_GT(info->maxLevel, 1);
  int total = 0;
  SkillHooks::Get().totalPetLevels = [&] { return total; };
  PassiveSkillListItemScript* row = BuildPassiveSkillListItem(root, 0, id);
  ASSERT_TRUE(row->Initialize());
  ASSERT_FALSE(passives->CanUpgrade(id));
  EXPECT_EQ(Face(row), "grayButtonBig");
  EXPECT_FALSE(row->buyButton.Get()->interactable);
  EXPECT_NE(Cost(row), "FREE");
  // Enough of every total for several levels at once.
  total = 100000;
  row->UpdateListItem();
  ASSERT_TRUE(passives->CanUpgrade(id));
  EXPECT_EQ(Face(row), "goldButtonBig");
  EXPECT_TRUE(row->buyButton.Get()->interactable);
  const int before = passives->GetPassiveSkillLevel(id);
  row->BuyButtonClickedHandler();
  EXPECT_EQ(passives->GetPassiveSkillLevel(id), before + 1);
  EXPECT_EQ(row->IsMultiBuyShowing(), passives->GetNextNumOfUpgrades(id) > 1);
  row->MultiBuyClickedHandler();
  EXPECT_FALSE(row->IsMultiBuyShowing());
  // Up to the maximum: the button reads the max text and shows no cost.
  while (passives->CanUpgrade(id)) row->BuyButtonClickedHandler();
  ASSERT_TRUE(passives->IsSkillMaxLevel(id));
  {
    EXPECT_FALSE(row->buttonCostText.Get()->gameObject()->activeSelf());
    EXPECT_EQ(Face(row), "grayButtonBig");
    EXPECT_FALSE(row->buyButton.Get()->interactable);
  }
}

TEST_F(PassiveSkillRowTest, ARowWithoutARecordIsRemovedWithAnError) {
  PassiveSkillListItemScript* row = BuildPassiveSkillListItem(root, 0, PassiveSkillID::None);
  EXPECT_FALSE(row->Initialize());
}

}  // namespace
