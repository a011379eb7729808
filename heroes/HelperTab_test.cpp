// The hero tab: which rows exist and in which order, what each row's button offers in each hero
// state, buying through the rows, the header and its buy-amount bar.
#include <string>
#include <vector>

#include "data/LocalizationModel.h"
#include "heroes/HelperPanelListItem.h"
#include "heroes/HelperScreenHooks.h"
#include "heroes/HelperTabScript.h"
#include "heroes/HelperTestFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "server/ServerVarsModel.h"
#include "ui/MenuBar.h"
#include "ui/OptionsController.h"
#include "ui/OptionsHooks.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"

namespace {

using heroes_test::HelperFixture;
using State = HelperPanelListItem::UpgradeButtonState;

// Fixture that builds a real hero tab for each test inside a bare container and usually without a
// menu bar, so a test drives the list through gold, levels, events and frame steps. Work on the
// list is spread over frames, so a test changes the state, calls Settle and only then reads the
// rows.
class HelperTabTest : public HelperFixture {
 protected:
  // The base fixture comes first because the tab reads the player and the roster. The hooks are
  // filled before the tab is built, so whatever it connects or plays from its first moment on
  // reaches the test's own event and sound list.
  void SetUp() override {
    HelperFixture::SetUp();
    // Only the first argument, the sound's name, is kept, so tests compare plain lists of names.
    UiAudio::Get().playSound = [this](const std::string& sound, const std::string&, float) {
      sounds.push_back(sound);
    };
    // Subscribers to the clan dungeon event land on raidFight, which lets a test start and end a
    // fight with a plain Invoke.
    OptionsHooks::Get().connectClanDungeonExistence = [this](std::function<void(bool)> f) {
      return raidFight.Connect(std::move(f));
    };
    localization_ = platform::GameObject::Create("Localization");
    localization_->AddComponent<LocalizationModel>();
    options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
    // One level per purchase is the known starting point: the hiring test expects exactly level 1
    // after a click, and the buy-amount test expects this value to survive an ignored press.
    options->upgradeAmountHelper = UpgradeAmount::Upgrade1;
    list = platform::GameObject::Create("Content")->AddComponent<platform::RectTransform>();
    list->sizeDelta = {10.8f, 0};
    tab = BuildHelperTab(list);
  }
  // The tab goes first, while the list, the options and the roster it works with still exist. It
  // is dereferenced unchecked, so a test that destroys the tab must put a new one in its place.
  void TearDown() override {
    platform::GameObject::DestroyImmediate(tab->gameObject());
    platform::GameObject::DestroyImmediate(list->gameObject());
    platform::GameObject::DestroyImmediate(options->gameObject());
    platform::GameObject::DestroyImmediate(localization_);
    // Writes through the reference into the static server variable, so a test that flips it does
    // not change the ones that run later.
    dungeonDestroys_ = dungeonDestroysSaved_;
    hooks_.Restore();
    HelperFixture::TearDown();
  }
  // Gives null when that hero has no row at that ascension; tests use this to check absence as
  // well as presence.
  HelperPanelListItem* Row(HelperID id, int ascension = 0) {
    return tab->GetHelperListItem(id, ascension);
  }
  // Runs the list's passes to their end: one frame per hero and a few more.
  void Settle() { engine_.Step(120); }
  // Starts a full rebuild and runs it to its end. Tests that need to interrupt a rebuild call
  // Populate themselves and step fewer frames.
  void Rebuild() {
    tab->Populate(false);
    Settle();
  }
  // Heroes from top to bottom. The ascension is dropped, so a hero with both a current row and a
  // preview would appear twice.
  std::vector<HelperID> Order() const {
    std::vector<HelperID> ids;
    for (HelperPanelListItem* row : tab->RowsInOrder()) ids.push_back(row->helperID());
    return ids;
  }

  HelperTabScript* tab = nullptr;
  platform::RectTransform* list = nullptr;
  OptionsController* options = nullptr;
  std::vector<std::string> sounds;
  platform::Event<bool> raidFight;

 private:
  platform::GameObject* localization_ = nullptr;
  // A reference to the server variable itself, paired with a copy taken when the fixture is
  // constructed, before a test can change it.
  bool& dungeonDestroys_ = ServerVarsModel::DungeonDestroyHelperListItems;
  bool dungeonDestroysSaved_ = ServerVarsModel::DungeonDestroyHelperListItems;
  // Constructed with the fixture, ahead of the replacements made in SetUp, so restoring brings
  // back the slots as they were before the test.
  testing_support::HookSnapshot<UiAudio, OptionsHooks, HelperScreenHooks> hooks_;
};

TEST_F(HelperTabTest, ANewGameListsOnlyTheCheapestHeroUntilTheGoldReachesItsPrice) {
  Rebuild();
  EXPECT_EQ(tab->GetHelperListCount(), 1);
  ASSERT_NE(Row(HelperID::H01), nullptr);
  // This price is the threshold for growing the list: it belongs to the cheapest hero not yet
  // affordable, so it moves from the first hero to the second once the gold reaches it.
  EXPECT_EQ(tab->lowestPurchaseCost, Hero(HelperID::H01).nextSingleUpgradeCost);
  // Gold below the price adds nothing.
  player->wallet().SetGold(Hero(HelperID::H01).nextSingleUpgradeCost * ZVDouble(0.5));
  Settle();
  EXPECT_EQ(tab->GetHelperListCount(), 1);
  // At the price the hero keeps its row and the next cheapest gets one.
  player->wallet().SetGold(Hero(HelperID::H01).nextSingleUpgradeCost);
  Settle();
  EXPECT_NE(Row(HelperID::H01), nullptr);
  EXPECT_NE(Row(HelperID::H02), nullptr);
  EXPECT_EQ(Row(HelperID::H03), nullptr);
  EXPECT_EQ(tab->lowestPurchaseCost, Hero(HelperID::H02).nextSingleUpgradeCost);
}

// Rows made while the list is hidden (another tab open) wake only when it shows again; they
// must still know which ascension they stand for, or they read as locked for good.
TEST_F(HelperTabTest, ARowMadeUnderAHiddenListKeepsItsAscensionWhenTheListShows) {
  Rebuild();
  // The gold changes while the container is inactive, so the second hero's row is created under a
  // hidden parent and first becomes active when the list shows.
  list->gameObject()->SetActive(false);
  player->wallet().SetGold(Hero(HelperID::H01).nextSingleUpgradeCost);
  Settle();
  list->gameObject()->SetActive(true);
  Settle();
  HelperPanelListItem* row = Row(HelperID::H02);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->ascensionLevel, 0);
  EXPECT_EQ(row->GetState(), State::Hire);
}

// A rebuild walks one hero a frame; a row pass asked meanwhile (a hire, the gold) walks beside
// it. Neither may take the other's cheapest price for its own and list a far hero.
TEST_F(HelperTabTest, ARowPassDuringARebuildListsNoFarHero) {
  // Read before the loop changes any level, so it is the price of hiring the first hero in a new
  // game.
  const ZVDouble firstPrice = Hero(HelperID::H01).nextSingleUpgradeCost;
  const HelperID hirable[] = {HelperID::H01, HelperID::H02, HelperID::H03};
  struct Case {
    const char* name;
    int hired;  // the first heroes in unlock order that have levels
    int framesIntoRebuild;
    bool byGold;  // the gold reaching the cheapest price starts the pass, else it is asked
    std::vector<HelperID> rows;
  };
  const std::vector<HelperID> hiredThree = {HelperID::H04, HelperID::H03, HelperID::H02,
                                            HelperID::H01};
  const Case cases[] = {
      {"asked at once, none hired", 0, 0, false, {HelperID::H01}},
      {"asked halfway, none hired", 0, 20, false, {HelperID::H01}},
      {"asked at once, three hired", 3, 0, false, hiredThree},
      {"asked a few heroes in, three hired", 3, 3, false, hiredThree},
      {"asked halfway, three hired", 3, 20, false, hiredThree},
      {"asked at the last hero, three hired", 3, 36, false, hiredThree},
      {"gold a few heroes in", 0, 3, true, {HelperID::H02, HelperID::H01}},
      {"gold halfway", 0, 20, true, {HelperID::H02, HelperID::H01}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one roster, so levels are also set back to 0. With three hired, the cheapest
    // hero left is the fourth, which gives the rows H04, H03, H02, H01.
    for (int i = 0; i < 3; ++i) Hero(hirable[i]).level = i < c.hired ? 1 : 0;
    // Starting from no gold makes the later jump to the first price a real crossing of the
    // threshold in the cases driven by gold.
    player->wallet().SetGold(ZVDouble::Zero);
    Rebuild();
    // The call before this one left a settled list; this second rebuild is the one the row pass
    // interrupts. With 0 frames the pass is asked before the rebuild has advanced at all.
    tab->Populate(false);
    engine_.Step(c.framesIntoRebuild);
    if (c.byGold) {
      // Gold equal to the first price keeps H01 and also lists the next cheapest, so H02 stands
      // above it.
      player->wallet().SetGold(firstPrice);
    } else {
      tab->PopulateListItems();
    }
    Settle();
    EXPECT_EQ(Order(), c.rows);
    // In each case the top row is the cheapest hero still to be hired, so its price must be the
    // stored threshold, whichever of the two passes finished last.
    EXPECT_EQ(tab->lowestPurchaseCost, Hero(c.rows.front()).nextSingleUpgradeCost);
  }
}

TEST_F(HelperTabTest, OfTwoEquallyCheapHeroesTheEarlierInUnlockOrderIsListed) {
  // The level is written directly, without a purchase, so no gold moves and no upgrade event
  // starts a pass of its own.
  Hero(HelperID::H01).level = 1;  // out of the race
  Hero(HelperID::H03).nextSingleUpgradeCost = Hero(HelperID::H02).nextSingleUpgradeCost;
  // Runs the row pass alone, without a rebuild before it, so the tie is decided by that pass.
  tab->PopulateListItems();
  Settle();
  EXPECT_NE(Row(HelperID::H02), nullptr);
  EXPECT_EQ(Row(HelperID::H03), nullptr);
}

TEST_F(HelperTabTest, HiringThroughTheRowBuysAndMarksTheStoryUnread) {
  Rebuild();
  player->wallet().SetGold(ZVDouble(100));
  Settle();
  // Without the menu bar's hero tab open the row redraws only when asked.
  Hero(HelperID::H01).RefreshUpgradeUIAmounts(false);
  Row(HelperID::H01)->FormatBuyButton();
  ASSERT_TRUE(Row(HelperID::H01)->IsBuyEnabled());
  // Dropping earlier sounds makes the later comparison exact: one press plays one sound and
  // nothing else.
  sounds.clear();
  Row(HelperID::H01)->buyButton->Click();
  EXPECT_EQ(Hero(HelperID::H01).level, 1);
  EXPECT_TRUE(roster->helperStoryUnlocked.count(HelperID::H01));
  EXPECT_TRUE(HelperModel::isUnreadStory);
  EXPECT_TRUE(tab->storyNewIcon->activeSelf());
  EXPECT_EQ(sounds, std::vector<std::string>{"Upgrade"});
  EXPECT_EQ(Row(HelperID::H01)->GetState(), State::LevelUp);
  // The story button reads it.
  tab->StoryButtonHandler();
  EXPECT_FALSE(HelperModel::isUnreadStory);
  EXPECT_FALSE(tab->storyNewIcon->activeSelf());
}

// Walks one row through a table of hero states and checks everything the button shows. The same
// row is reused throughout, so leftovers from an earlier case would show up as failures.
TEST_F(HelperTabTest, TheButtonFollowsTheHerosState) {
  HelperInfo& hero = Hero(HelperID::H01);
  const int max = roster->maxHelperLevel();
  Rebuild();
  HelperPanelListItem* row = Row(HelperID::H01);
  ASSERT_NE(row, nullptr);
  struct Case {
    const char* name;
    int level;
    bool skillsUnlocked;
    ZVDouble cost;
    double gold;
    State state;
    const char* sprite;
    bool interactable;
    bool marker;
    // The prompt's first line and whether a damage line follows it; the texts of one row are
    // rewritten case after case, longer and shorter, in the same storage.
    const char* prompt;
    bool damageLine;
  };
  const Case cases[] = {
      {"hire, gold equal to the price", 0, true, ZVDouble(50), 50, State::Hire, "goldButtonBig",
       true, true, "Hire", true},
      {"hire, short of gold", 0, true, ZVDouble(50), 49, State::Hire, "grayButtonBig", false,
       false, "Hire", true},
      {"hire at no price", 0, true, ZVDouble::Zero, 50, State::Hire, "grayButtonBig", false, false,
       "Hire", true},
      {"level up, short of gold", 5, true, ZVDouble(50), 10, State::LevelUp, "grayButtonBig", true,
       false, "Level Up", true},
      {"level up", 5, true, ZVDouble(50), 60, State::LevelUp, "buttonOrangeBig", true, false,
       "Level Up", true},
      {"a skill comes before the evolution", ServerVarsModel::helperEvolveLevel1, false,
       ZVDouble(50), 0, State::UnlockSkill, "goldButtonBig", true, false, "Unlock Skill", false},
      {"evolve", ServerVarsModel::helperEvolveLevel1, true, ZVDouble(50), 10, State::Evolve,
       "grayButtonBig", true, false, "Evolve", false},
      {"the cap", max, true, ZVDouble(50), 1e9, State::MaxLevel, "grayButtonBig", false, false,
       "Max Level", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero.level = c.level;
    // With skillsUnlocked false, only skills above the hero's level are marked unlocked. Those the
    // level already allows stay locked, which is what puts the button into UnlockSkill.
    for (HelperSkillInfo* skill : hero.helperSkills)
      skill->isUnlocked = c.skillsUnlocked || skill->requiredLevel > c.level;
    player->wallet().SetGold(ZVDouble(c.gold));
    // The price is set directly and right before the redraw, so the button compares the table's
    // numbers and not the hero's real price. A price of zero counts as no offer: with 50 gold the
    // hire button still stays gray.
    hero.upgradeCost = c.cost;
    row->FormatBuyButton();
    EXPECT_EQ(row->GetState(), c.state);
    EXPECT_EQ(row->ButtonSpriteName(), c.sprite);
    EXPECT_EQ(row->buttonSprite->spriteName(), c.sprite);
    // A gray face does not imply a dead button. Short of gold, a hire cannot be pressed, while a
    // level-up or an evolution stays pressable in gray.
    EXPECT_EQ(row->buyButton->interactable, c.interactable);
    // The marker belongs to a hire that can be paid now; an affordable level-up does not raise it.
    EXPECT_EQ(row->newStatus, c.marker);
    EXPECT_EQ(row->newIcon->activeSelf(), c.marker);
    const std::string prompt = row->buttonPromptText->GetText();
    const std::string cost = row->costButtonText->GetText();
    // For a prompt of one line, find returns npos and substr then yields the whole text.
    const std::string firstLine = prompt.substr(0, prompt.find('\n'));
    EXPECT_EQ(firstLine, c.prompt) << prompt;
    if (c.damageLine) {
      EXPECT_TRUE(prompt.starts_with(std::string(c.prompt) + "\n+") && prompt.ends_with(" DPS"))
          << prompt;
    }
    if (c.state == State::UnlockSkill) {
      // The second line names the first skill still to buy.
      EXPECT_EQ(prompt.substr(firstLine.size()), "\nSharpened Edge") << prompt;
    }
    if (!c.damageLine && c.state != State::UnlockSkill) {
      // Comparing the whole prompt catches a tail left over from a longer text of an earlier case.
      EXPECT_EQ(prompt, c.prompt);
    }
    if (c.state == State::MaxLevel) {
      // At the cap the price is a single space, not an empty text.
      EXPECT_EQ(cost, " ");
    } else {
      // The coin tag is 18 characters long, so a longer text proves that a price follows it.
      EXPECT_TRUE(cost.starts_with("<sprite name=coin>") && cost.size() > 18) << cost;
    }
  }
  // The hero is already at the cap here, so this redraw checks that repeating it changes nothing.
  hero.level = max;
  row->FormatBuyButton();
  EXPECT_EQ(row->costButtonText->GetText(), " ");
  // The row keeps the face it set; one put there by another writer is replaced all the same.
  row->buttonSprite->SetSprite("goldButtonBig");
  row->FormatBuyButton();
  EXPECT_EQ(row->buttonSprite->spriteName(), "grayButtonBig");
  // A press at the cap with nothing to buy does nothing, not even a sound.
  sounds.clear();
  // Called directly because the button is not interactable at the cap; the row itself must refuse
  // the press.
  row->OnBuyButtonPressed();
  EXPECT_EQ(hero.level, max);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(HelperTabTest, ARowShowsTheLevelAndTheWholePercentOfItsShare) {
  Buy(HelperID::H01, 20);
  roster->RefreshAllHelperDPS(true);
  Rebuild();
  HelperPanelListItem* row = Row(HelperID::H01);
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row->levelText->GetText().find("20"), std::string::npos) << row->levelText->GetText();
  EXPECT_EQ(row->nameText->GetText(), "Bramble");
  struct Case {
    int level;
    double percent;
    const char* share;
  } cases[] = {
      {20, 0.005, "(<1%)"}, {20, 0.256, "(25%)"}, {20, 1.0, "(100%)"}, {0, 0.5, "</color>"}};
  // The share is a fraction cut down to whole percent: 0.256 shows as 25%, and 0.005, half a
  // percent, shows as <1%. At level 0 no share is shown, even with a stored fraction of 0.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    Hero(HelperID::H01).level = c.level;
    Hero(HelperID::H01).dpsPercent = ZVDouble(c.percent);
    row->SetHelperStats();
    const std::string text = row->dpsText->GetText();
    EXPECT_NE(text.find(std::string(" ") + c.share), std::string::npos) << text;
    if (c.level == 0) {
      EXPECT_EQ(text.find('%'), std::string::npos) << text;
    }
  }
}

TEST_F(HelperTabTest, AnAscensionPreviewNeedsTheCapThenAscendsAndBuysInOnePress) {
  HelperInfo& hero = Hero(HelperID::H01);
  hero.SetLevel(roster->maxHelperLevel());
  // With every skill unlocked and the level at the cap, nothing is left to buy on the current row
  // before the ascension.
  for (HelperSkillInfo* skill : hero.helperSkills) skill->isUnlocked = true;
  roster->needToShowAscensionUI = true;
  player->wallet().SetGold(hero.GetPurchaseCost(1) * ZVDouble(3) + roster->AscensionMinGold());
  Rebuild();
  HelperPanelListItem* preview = Row(HelperID::H01, 1);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetState(), State::Ascend);
  // The preview is the newest, highest row: it stands first.
  EXPECT_EQ(tab->RowsInOrder().front(), preview);
  // One level short of the cap is enough to turn the preview from Ascend into a button that only
  // states the requirement.
  hero.level = roster->maxHelperLevel() - 1;
  preview->FormatBuyButton();
  EXPECT_EQ(preview->GetState(), State::MaxLevelRequired);
  EXPECT_FALSE(preview->buyButton->interactable);
  hero.level = roster->maxHelperLevel();
  preview->FormatBuyButton();
  ASSERT_TRUE(preview->IsBuyEnabled());
  preview->buyButton->Click();
  EXPECT_EQ(hero.ascensionLevel, 1);
  // The same click that raised the ascension also bought at least one level there.
  EXPECT_GE(hero.level, 1);
  // The old row is removed by the tab over the next frames, not inside the click.
  engine_.Step(2);
  // The old row goes, the preview stays and is now the hero's current row.
  EXPECT_EQ(Row(HelperID::H01, 0), nullptr);
  // Comparing pointers shows that the preview's own row object was kept, not replaced by a new one
  // for the same key.
  ASSERT_EQ(Row(HelperID::H01, 1), preview);
  EXPECT_EQ(preview->GetState(), State::LevelUp);
}

TEST_F(HelperTabTest, RowsStandByAscensionThenLatestHeroFirst) {
  Buy(HelperID::H01, 1);
  Buy(HelperID::H02, 1);
  Rebuild();
  // H03 is listed without a level because it is the cheapest hero still to hire.
  EXPECT_EQ(Order(), (std::vector<HelperID>{HelperID::H03, HelperID::H02, HelperID::H01}));
  // The rows stand one under the other below the header.
  const auto& rows = tab->RowsInOrder();
  for (size_t i = 0; i < rows.size(); ++i) {
    auto* rt = rows[i]->gameObject()->GetComponent<platform::RectTransform>();
    // With the default offset of 2.05 and a row height of 1.4, the third row stands at -2.05 - 2 *
    // 1.4 = -4.85.
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y,
                    -tab->listItemTopOffset - static_cast<float>(i) * HelperTabScript::kRowHeight);
  }
}

TEST_F(HelperTabTest, AnUpgradeAllRunEmptiesTheListUnlessTheAutomaticBuyerRunsIt) {
  Buy(HelperID::H01, 1);
  Rebuild();
  ASSERT_EQ(tab->GetHelperListCount(), 2);
  // The second argument, reverseOrder, is what tells the automatic buyer's run apart; with it set
  // the rows stay.
  roster->AutoUpgradeStatusChangedDelegate.Invoke(true, true);
  EXPECT_EQ(tab->GetHelperListCount(), 2);
  roster->AutoUpgradeStatusChangedDelegate.Invoke(true, false);
  EXPECT_TRUE(tab->isAutoUpgrading);
  // Checked without a frame in between: the list is emptied by the event itself, whereas refilling
  // it after the run takes frames.
  EXPECT_EQ(tab->GetHelperListCount(), 0);
  player->wallet().SetGold(ZVDouble(1e6));  // ignored during the run
  Settle();
  EXPECT_EQ(tab->GetHelperListCount(), 0);
  roster->AutoUpgradeStatusChangedDelegate.Invoke(false, false);
  Settle();
  EXPECT_FALSE(tab->isAutoUpgrading);
  EXPECT_GE(tab->GetHelperListCount(), 2);
}

TEST_F(HelperTabTest, ARaidFightTakesTheListDownOnlyWhenTheServerSaysSo) {
  Rebuild();
  ServerVarsModel::DungeonDestroyHelperListItems = false;
  raidFight.Invoke(true);
  EXPECT_EQ(tab->GetHelperListCount(), 1);
  ServerVarsModel::DungeonDestroyHelperListItems = true;
  raidFight.Invoke(true);
  EXPECT_EQ(tab->GetHelperListCount(), 0);
  // Even gold far above the threshold must not bring rows back while the fight lasts.
  player->wallet().SetGold(ZVDouble(1e9));
  Settle();
  EXPECT_EQ(tab->GetHelperListCount(), 0);
  raidFight.Invoke(false);
  Settle();
  // The fight's end refills the list for the present gold, so the growth held back meanwhile shows
  // up now.
  EXPECT_GT(tab->GetHelperListCount(), 1);
}

TEST_F(HelperTabTest, TheHeaderShowsTheHeroDamageAndFlooredGold) {
  player->wallet().SetGold(ZVDouble(57.9));
  tab->SetCoinText();
  // 57.9 is cut down to 57, not rounded up, so the header does not promise gold the player lacks.
  EXPECT_EQ(tab->coinText->GetText(), std::string(ZVConst::TEXT_SPRITE_COIN()) + " 57");
  tab->SetTabHeaderText();
  EXPECT_NE(tab->heroDamageText->GetText().find("<color=#9E9E9E>Hero DPS</color>"),
            std::string::npos);
  tab->TabSwitchedHandler(Tab::TabPlayer);
  EXPECT_FALSE(tab->coinText->gameObject()->activeSelf());
  tab->TabSwitchedHandler(Tab::TabHelper);
  EXPECT_TRUE(tab->heroDamageText->gameObject()->activeSelf());
}

TEST_F(HelperTabTest, TheBuyAmountBarStoresTheHeroAmountOnlyWhileItIsOut) {
  BuyAmountBar* bar = tab->amountBar.Get();
  ASSERT_NE(bar, nullptr);
  // The bar is still in, so this press must leave the stored amount alone.
  tab->pressX10Button();
  EXPECT_EQ(options->upgradeAmountHelper, UpgradeAmount::Upgrade1);
  tab->pressMultiplierButton();
  // The bar slides, and isMultiplierShowing is read only after the movement has had time to end.
  engine_.RunFor(0.5);
  ASSERT_TRUE(bar->isMultiplierShowing);
  tab->pressX10Button();
  EXPECT_EQ(options->upgradeAmountHelper, UpgradeAmount::Upgrade10);
  EXPECT_EQ(options->upgradeAmount,
            UpgradeAmount::UpgradePrestigeTutorial);  // the sword master's stays
  EXPECT_EQ(bar->mulitplierText->GetText(), "Buy x10");
  // Choosing an amount sends the bar back in without another press on the toggle.
  engine_.RunFor(0.5);
  EXPECT_FALSE(bar->isMultiplierShowing);
  // The prestige tutorial's amount selects no choice and keeps the caption.
  tab->pressNumUpgradesButton(UpgradeAmount::UpgradePrestigeTutorial);
  EXPECT_EQ(bar->mulitplierText->GetText(), "Buy x10");
  const platform::Color selected{93 / 255.0f, 114 / 255.0f, 118 / 255.0f, 1};
  for (auto sprite :
       {bar->x1ButtonSprite, bar->x10ButtonSprite, bar->x100ButtonSprite, bar->maxButtonSprite}) {
    // A different red channel is enough to prove that a sprite does not carry the selected tint.
    EXPECT_NE(sprite->color.r, selected.r);
  }
}

TEST_F(HelperTabTest, TheListIsPaddedToTheScrollAreaAndNeverBelowZero) {
  Rebuild();
  tab->AdjustScrollListHeight();  // no menu bar: a scroll area of height 0
  // With a scroll area of height 0 the filler would come out negative, so it is held at 0. The
  // content is then just the header offset and one row, 2.05 + 1.4 = 3.45.
  EXPECT_EQ(tab->listItemInvisible, 0);
  EXPECT_FLOAT_EQ(list->sizeDelta.y, tab->listItemTopOffset + HelperTabScript::kRowHeight);
}

TEST_F(HelperTabTest, RowsRedrawOnceAfterABurstAndOnlyWhileTheHeroTabIsOpen) {
  platform::GameObject* menuRoot = platform::Templates::Instantiate("Prefabs/MenuBar");
  ASSERT_NE(menuRoot, nullptr);
  MenuBar* menu = menuRoot->GetComponent<MenuBar>();
  Rebuild();
  HelperPanelListItem* row = Row(HelperID::H01);
  ASSERT_NE(row, nullptr);
  // Brings the hero's displayed amounts up to date, so the button starts out disabled for lack of
  // gold and not for lack of a price.
  Hero(HelperID::H01).RefreshUpgradeUIAmounts(false);
  ASSERT_FALSE(row->IsBuyEnabled());
  menu->activeTab = Tab::TabPlayer;
  player->wallet().SetGold(ZVDouble(1e6));
  engine_.RunFor(0.3);
  EXPECT_FALSE(row->IsBuyEnabled()) << "another tab is open";
  menu->activeTab = Tab::TabHelper;
  for (int i = 0; i < 3; ++i) {
    // Each amount differs from the last and follows it after two frames, so the redraw keeps being
    // put off until the changes stop.
    player->wallet().SetGold(ZVDouble(1e6 + i));
    engine_.Step(2);
  }
  EXPECT_FALSE(row->IsBuyEnabled()) << "the burst is still going on";
  engine_.RunFor(0.15);
  EXPECT_TRUE(row->IsBuyEnabled());
  // The new tab also gives TearDown a live object to destroy.
  platform::GameObject::DestroyImmediate(tab->gameObject());
  tab = BuildHelperTab(list);  // the rows go before the menu bar they count on
  platform::GameObject::DestroyImmediate(menuRoot);
}

TEST_F(HelperTabTest, AnOfferedHireCountsOnceOnTheTabAndLeavesWithItsRow) {
  platform::GameObject* menuRoot = platform::Templates::Instantiate("Prefabs/MenuBar");
  ASSERT_NE(menuRoot, nullptr);
  MenuBar* menu = menuRoot->GetComponent<MenuBar>();
  // Taken before any row exists, so the checks measure only what the rows add to the tab's count.
  const int before = menu->GetNotificationCount(Tab::TabHelper);
  Rebuild();
  HelperPanelListItem* row = Row(HelperID::H01);
  ASSERT_NE(row, nullptr);
  Hero(HelperID::H01).RefreshUpgradeUIAmounts(false);
  player->wallet().SetGold(Hero(HelperID::H01).upgradeCost);
  row->FormatBuyButton();
  // The second redraw of the same offer must not count it again.
  row->FormatBuyButton();
  EXPECT_EQ(menu->GetNotificationCount(Tab::TabHelper), before + 1);
  // Removing the row has to take its notification back, or the tab's badge would keep counting an
  // offer that is gone.
  tab->DestroyHelperListItems();
  EXPECT_EQ(menu->GetNotificationCount(Tab::TabHelper), before);
  platform::GameObject::DestroyImmediate(menuRoot);
}

TEST_F(HelperTabTest, TheStoryAndMasteriesButtonsOpenTheirPanelsThroughTheirSlots) {
  std::vector<std::string> opened;
  HelperScreenHooks::Get().openLoreBook = [&](const std::string& id) {
    opened.push_back("book:" + id);
  };
  HelperScreenHooks::Get().openHelperWeaponPanel = [&] { opened.push_back("weapons"); };
  tab->storyButton->Click();
  tab->helperWeaponPanelButton->Click();
  // The exact list shows that each click reached its own slot once, in the order of the clicks.
  EXPECT_EQ(opened, (std::vector<std::string>{"book:", "weapons"}));
}

}  // namespace
