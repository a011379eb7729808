// The passive skill rows: the level-up button's prompt and face as the account totals move, the
// multi-level offer, and a row without a record.
#include <gtest/gtest.h>

#include "data/InfoDocParser.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVToolNumber.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "skills/SkillsTestFixture.h"
#include "skills/ui/PassiveSkillListItemScript.h"
#include "ui/RichTextLabel.h"

namespace {

using skills_test::SkillsFixture;

// The list object lives inside the base fixture's lifetime: it is created after the base SetUp and
// destroyed before the base TearDown, so the rows built under it still have the fixture's models
// around them.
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
  // The sprite's name is how these tests tell the two button faces apart: goldButtonBig while a
  // level is paid for, grayButtonBig otherwise.
  std::string Face(PassiveSkillListItemScript* row) { return row->buttonSprite.Get()->spriteName(); }
  platform::GameObject* root = nullptr;
};

TEST_F(PassiveSkillRowTest, TheButtonIsFreeOnceTheTotalMeetsTheNextThreshold) {
  const PassiveSkillID id = PassiveSkillID::PetSplashSkip;  // paid by pet levels
  PassiveSkillInfo* info = passives->GetPassiveSkillInfo(id);
  ASSERT_NE(info, nullptr);
  ASSERT_GT(info->maxLevel, 1);
  int total = 0;
  // The hook captures the local variable by reference, so a plain assignment to it later moves the
  // account total the model reads.
  SkillHooks::Get().totalPetLevels = [&] { return total; };
  PassiveSkillListItemScript* row = BuildPassiveSkillListItem(root, 0, id);
  ASSERT_TRUE(row->Initialize());
  ASSERT_FALSE(passives->CanUpgrade(id));
  EXPECT_EQ(Face(row), "grayButtonBig");
  EXPECT_FALSE(row->buyButton.Get()->interactable);
  EXPECT_NE(Cost(row), "FREE");
  // Enough of every total for several levels at once.
  total = 100000;
  // Assigning the variable raises no event, so the row has to be told to read the total again.
  row->UpdateListItem();
  ASSERT_TRUE(passives->CanUpgrade(id));
  EXPECT_EQ(Face(row), "goldButtonBig");
  EXPECT_TRUE(row->buyButton.Get()->interactable);
  const int before = passives->GetPassiveSkillLevel(id);
  row->BuyButtonClickedHandler();
  EXPECT_EQ(passives->GetPassiveSkillLevel(id), before + 1);
  // The offer has to appear exactly when more than one further level is still paid for. Comparing
  // the two sides keeps the check right for any threshold table: with one level left to buy, both
  // are false.
  EXPECT_EQ(row->IsMultiBuyShowing(), passives->GetNextNumOfUpgrades(id) > 1);
  row->MultiBuyClickedHandler();
  EXPECT_FALSE(row->IsMultiBuyShowing());
  // Up to the maximum: the button reads the max text and shows no cost.
  while (passives->CanUpgrade(id)) row->BuyButtonClickedHandler();
  // The loop above also ends if the total runs out before the last level. This assertion makes
  // sure it stopped at the maximum, which the checks below depend on.
  ASSERT_TRUE(passives->IsSkillMaxLevel(id));
  {
    EXPECT_FALSE(row->buttonCostText.Get()->gameObject()->activeSelf());
    EXPECT_EQ(Face(row), "grayButtonBig");
    EXPECT_FALSE(row->buyButton.Get()->interactable);
  }
}

// The row keeps its texts while what they are built from is unchanged: each change below must
// still leave the texts a freshly built row shows.
TEST_F(PassiveSkillRowTest, AKeptRowShowsWhatAFreshRowShowsAfterEachChange) {
  const PassiveSkillID id = PassiveSkillID::PetSplashSkip;  // paid by pet levels
  PassiveSkillInfo* info = passives->GetPassiveSkillInfo(id);
  ASSERT_NE(info, nullptr);
  ASSERT_GT(info->maxLevel, 2);
  int total = 0;
  SkillHooks::Get().totalPetLevels = [&] { return total; };
  // These three statics are shared by the whole test program. They are saved before the first
  // change and put back at the end, so that later tests find the texts and language they expect.
  const auto tables = LocalizationModel::allLocalizations;
  const Language language = LocalizationModel::currentLanguage;
  const bool forceKeys = LocalizationModel::ForceKeyDisplay;
  // Being static, both variables can be read by the captureless query lambdas below and still be
  // changed by the steps in the table.
  static double minScientific = 1e30;
  static bool scientific = false;
  ZVTool::SetShowScientificQuery([] { return scientific; });
  ZVTool::SetMinScientificQuery([] { return minScientific; });
  // The shown texts: a hidden label keeps whatever it last read.
  auto texts = [](PassiveSkillListItemScript* row) {
    std::vector<std::string> all;
    for (const auto* label : {&row->nameText, &row->levelText, &row->descriptionText,
                              &row->buttonPromptText, &row->buttonCostText,
                              &row->multiUpgradeText, &row->multiBuyCost}) {
      const bool shown = label->Get()->gameObject()->activeSelf();
      all.push_back(shown ? label->Get()->GetText() : "(hidden)");
    }
    return all;
  };
  PassiveSkillListItemScript* kept = BuildPassiveSkillListItem(root, 0, id);
  ASSERT_TRUE(kept->Initialize());
  // The steps build on each other, so their order matters: the level is gained after the total has
  // fallen back to 0, and the higher scientific threshold follows a very low one. Going back to an
  // earlier language is a step of its own, because the kept row must then drop the German texts
  // again.
  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"the total pays for the next level", [&] { total = passives->GetPassiveSkillNextUpgradeCost(id); }},
      {"the total pays for more levels", [&] { total = 100000; }},
      {"the total falls back", [&] { total = 0; }},
      {"a level is gained", [&] { info->SetCurrentLevel(info->CurrentLevel() + 1); }},
      {"another language", [&] { LocalizationModel::currentLanguage = Language::German; }},
      {"the language again", [&] { LocalizationModel::currentLanguage = language; }},
      {"keys shown", [&] { LocalizationModel::ForceKeyDisplay = true; }},
      {"keys hidden", [&] { LocalizationModel::ForceKeyDisplay = forceKeys; }},
      {"an updated text document",
       [&] {
         // Just the text tables change here. Language, level and total stay the same, so a row
         // that compared those alone would go on showing its old level text.
         const InfoDoc doc = InfoDocParser::Parse(
             "Update", "StringID,English,German\nLEVEL_SHORT,Rank {0},Rang {0}\n"
                       "MAX,Top,Spitze\n");
         LocalizationModel::ParseLocalizationInfoDocFromCSV(&doc, "Update", false);
       }},
      {"numbers in scientific form", [&] { scientific = true; minScientific = 1e-9; }},
      {"a higher scientific threshold", [&] { minScientific = 1e30; }},
      {"the maximum level", [&] { info->SetCurrentLevel(info->maxLevel); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    c.apply();
    kept->UpdateListItem();
    // A new row has no earlier texts to keep and builds them all, which makes it the reference. It
    // is destroyed before the next step, so the kept row alone carries state from one change to
    // another.
    PassiveSkillListItemScript* fresh = BuildPassiveSkillListItem(root, 2, id);
    ASSERT_TRUE(fresh->Initialize());
    EXPECT_EQ(texts(kept), texts(fresh));
    platform::GameObject::DestroyImmediate(fresh->gameObject());
  }
  LocalizationModel::allLocalizations = tables;
  LocalizationModel::currentLanguage = language;
  LocalizationModel::ForceKeyDisplay = forceKeys;
  ZVTool::SetShowScientificQuery(nullptr);
  ZVTool::SetMinScientificQuery(nullptr);
}

TEST_F(PassiveSkillRowTest, ARowWithoutARecordIsRemovedWithAnError) {
  // The id None has no record, so Initialize fails and the row is destroyed. The pointer must not
  // be used after that call.
  PassiveSkillListItemScript* row = BuildPassiveSkillListItem(root, 0, PassiveSkillID::None);
  EXPECT_FALSE(row->Initialize());
}

}  // namespace
