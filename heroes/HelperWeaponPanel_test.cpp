// The masteries panel: what it selects on opening, its slots' ribbons and tints, the set
// progress of both pages, page switching and the test-only buttons.
#include "data/LocalizationModel.h"
#include "heroes/ClanScrollModel.h"
#include "heroes/HelperTabScript.h"
#include "heroes/HelperTestFixture.h"
#include "heroes/HelperUpgradePanelSlot.h"
#include "heroes/HelperWeaponController.h"
#include "heroes/HelperWeaponPanelScript.h"
#include "heroes/LoreBookScript.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelModel.h"

namespace {

using heroes_test::HelperFixture;

// An unset handle reads as an empty string, so a label missing from the template fails a text
// comparison instead of crashing the run.
std::string TextOf(const platform::Handle<RichTextLabel>& label) {
  return label ? label->GetText() : "";
}

// Asks for activity in the whole hierarchy: an object whose own switch is on still counts as
// hidden under an inactive parent. An unset handle counts as hidden too, so a negative check also
// holds when there is no object.
bool Shown(const platform::Handle<platform::GameObject>& go) {
  return go && go->activeInHierarchy();
}

// The roster, the engine and the log come from the base fixture; this one adds the models the
// panel reads. Tests normally put levels in place before calling Open, because the panel picks its
// first selection while opening.
class HelperWeaponPanelTest : public HelperFixture {
 protected:
  void SetUp() override {
    HelperFixture::SetUp();
    localization_ = platform::GameObject::Create("Localization");
    localization_->AddComponent<LocalizationModel>();
    scrolls = platform::GameObject::Create("ClanScrollModel")->AddComponent<ClanScrollModel>();
    // Loading an empty dictionary starts the scroll model as a new game, so each test states the
    // scroll levels it needs.
    SaveDict<ISavableGlobal> newGame;
    scrolls->LoadFromSaveDict(newGame);
    controller = platform::GameObject::Create("HelperWeaponController")
                     ->AddComponent<HelperWeaponController>();
    // The panel list is static and outlives a single test, so entries left by an earlier one are
    // dropped before the new model exists.
    PanelModel::allPanels().clear();
    panels_ = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
  }
  // The panel goes first, while the models it reads and listens to still exist. The base fixture
  // is torn down last, after everything that was built on top of it.
  void TearDown() override {
    Close();
    platform::GameObject::DestroyImmediate(panels_->gameObject());
    platform::GameObject::DestroyImmediate(controller->gameObject());
    platform::GameObject::DestroyImmediate(scrolls->gameObject());
    platform::GameObject::DestroyImmediate(localization_);
    HelperWeaponController::testHooksEnabled = savedHooks_;
    HelperFixture::TearDown();
  }
  // Closes the previous panel first, so a test can call this repeatedly and each panel is built
  // from the current model state. The result is also kept in the member, which the slot helpers
  // and the teardown use.
  HelperWeaponPanelScript* Open() {
    Close();
    panel = PanelFactory::CreateHelperWeaponPanel();
    engine_.Step();  // the slots start and bind their buttons
    return panel;
  }
  void Close() {
    if (panel) platform::GameObject::DestroyImmediate(panel->gameObject());
    // Clearing the pointer makes a second call harmless, which matters because both Open and the
    // teardown close the panel.
    panel = nullptr;
  }
  // Returns null when no slot carries the ID, so it must be called with a panel open and a hero
  // that has an entry.
  HelperWeaponPanelSlot* WeaponSlot(HelperID id) {
    for (HelperWeaponPanelSlot* slot : panel->weaponSlots) {
      if (slot->ID == static_cast<int>(id)) return slot;
    }
    return nullptr;
  }
  float BarScale(const HelperWeaponPanelScript::SetProgressLabels& page) {
    return page.progressBar->transform()->localScale().x;
  }

  ClanScrollModel* scrolls = nullptr;
  HelperWeaponController* controller = nullptr;
  HelperWeaponPanelScript* panel = nullptr;

 private:
  platform::GameObject* localization_ = nullptr;
  PanelModel* panels_ = nullptr;
  // Captured when the fixture is constructed, before a test body can change the static flag, so
  // the teardown can hand the old value to the next test.
  bool savedHooks_ = HelperWeaponController::testHooksEnabled;
};

TEST_F(HelperWeaponPanelTest, WithoutWeaponsTheFirstHeroIsSelectedAndUnknown) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(panel->weaponSlots.size(), roster->GetAllHelperInfosSorted().size());
  EXPECT_EQ(panel->scrollSlots.size(), 18u);
  // The expected ID is taken from the sorted roster instead of the field's default of 1, so the
  // check follows the sort order.
  EXPECT_EQ(panel->selectedWeaponID,
            static_cast<int>(roster->GetAllHelperInfosSorted().front()->ID));
  EXPECT_EQ(TextOf(panel->selectedTitle), "Unknown");
  EXPECT_FALSE(Shown(panel->levelGroup));
  EXPECT_FALSE(Shown(panel->effectGroup));
  EXPECT_EQ(TextOf(panel->title), "Hero Masteries");
  // No story read yet: the hero is locked.
  EXPECT_TRUE(Shown(panel->lockIcon));
}

TEST_F(HelperWeaponPanelTest, TheFirstHeroWithAWeaponIsSelectedWithItsTexts) {
  // Only this hero has a weapon, so opening must pass over the entries sorted before it. Unlocking
  // the story as well is what removes the lock.
  roster->SetHelperWeaponLevel(HelperID::H04, 3, false);
  roster->UnlockHelperStory(HelperID::H04);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(panel->selectedWeaponID, static_cast<int>(HelperID::H04));
  EXPECT_EQ(TextOf(panel->selectedTitle), "Hilda");
  // The level sits inside a colour tag. Matching from the bracket before the digit to the closing
  // tag ignores the colour and rejects 13, which also ends in 3.
  EXPECT_NE(TextOf(panel->selectedLevel).find(">3</color>"), std::string::npos);
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // the text begins with the prefix.
  EXPECT_EQ(TextOf(panel->selectedEffect).rfind("x", 0), 0u);
  EXPECT_NE(TextOf(panel->selectedEffect).find("Hero Damage"), std::string::npos);
  EXPECT_TRUE(Shown(panel->levelGroup));
  EXPECT_FALSE(Shown(panel->lockIcon));
  EXPECT_EQ(panel->selectedIcon->spriteName(), "H04_0");
  // The cursor is reparented to the selected slot, so its parent shows which entry is marked.
  EXPECT_EQ(panel->cursor->transform()->parent(), WeaponSlot(HelperID::H04)->transform());
}

TEST_F(HelperWeaponPanelTest, RibbonsMarkLevelsInsideTheFullSets) {
  for (HelperInfo* info : roster->GetAllHelperInfosSorted())
    roster->SetHelperWeaponLevel(info->ID, 2, false);
  // The lowest level decides the number of full sets: with every other hero at 2 and this one at
  // 5, there are two. Level 2 lies within them and gets a ribbon, level 5 lies beyond and gets
  // none.
  roster->SetHelperWeaponLevel(HelperID::H05, 5, false);
  ASSERT_EQ(roster->weaponSetCount(), 2);
  ASSERT_NE(Open(), nullptr);
  struct Case {
    HelperID id;
    bool ribbon;
  } cases[] = {{HelperID::H01, true}, {HelperID::H05, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.id));
    HelperWeaponPanelSlot* slot = WeaponSlot(c.id);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(Shown(slot->ribbonObject), c.ribbon);
    EXPECT_TRUE(slot->numberText->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(slot->icon->color.a, 1.0f);
  }
  // Dropping one hero to 1 breaks both sets: every ribbon above 1 goes, at once.
  roster->SetHelperWeaponLevel(HelperID::H02, 1, false);
  EXPECT_EQ(roster->weaponSetCount(), 1);
  // The set count is now 1, so level 2 is outside it and loses its ribbon, while the hero dropped
  // to level 1 is inside and shows one. The panel is not reopened in between.
  EXPECT_FALSE(Shown(WeaponSlot(HelperID::H01)->ribbonObject));
  EXPECT_TRUE(Shown(WeaponSlot(HelperID::H02)->ribbonObject));
  EXPECT_NE(TextOf(panel->weaponProgress.fullSetCount).find(">1</color>"), std::string::npos);
}

TEST_F(HelperWeaponPanelTest, AnEntryWithoutLevelIsFadedWithoutNumberOrRibbon) {
  ASSERT_NE(Open(), nullptr);
  HelperWeaponPanelSlot* slot = WeaponSlot(HelperID::H01);
  EXPECT_FLOAT_EQ(slot->icon->color.a, 0.2f);
  // Reads the object's own switch, so the state of its parents cannot influence the result.
  EXPECT_FALSE(slot->numberText->gameObject()->activeSelf());
  EXPECT_FALSE(Shown(slot->ribbonObject));
  // A collected weapon redraws the slot.
  roster->AddHelperWeapon(HelperID::H01, 1);
  // No engine step runs after the weapon is added, so the redraw has to happen within that call.
  EXPECT_FLOAT_EQ(slot->icon->color.a, 1.0f);
  EXPECT_EQ(TextOf(slot->numberText), "1");
}

TEST_F(HelperWeaponPanelTest, TheProgressBarsFollowTheOwnedShareAndKeepASliver) {
  // The bar's scale is owned divided by total: 9 of 18 gives 0.5 and 17 of 18 about 0.944. With
  // nothing owned it stays at 0.01 instead of 0. Owning all 18 would complete a set, which the
  // assertion on the set count rules out here.
  struct Case {
    int owned;
    const char* text;
    float scale;
  } cases[] = {{0, "0/18 ", 0.01f}, {9, "9/18 ", 0.5f}, {17, "17/18 ", 17.0f / 18.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owned);
    // Every scroll is written in each pass, those past the owned count back to 0, so no case
    // depends on the one before it.
    for (int i = 1; i <= kScrollCount; ++i) {
      scrolls->SetScrollLevel(static_cast<ScrollID>(i), i <= c.owned ? 1 : 0);
    }
    ASSERT_EQ(scrolls->GetScrollSetCount(), 0);
    ASSERT_NE(Open(), nullptr);
    // Called directly because the panel opens on the weapon page, and the check should not depend
    // on the page shown.
    panel->FormatScrollSetProgress();
    EXPECT_EQ(TextOf(panel->scrollProgress.progress).rfind(c.text, 0), 0u);
    EXPECT_NEAR(BarScale(panel->scrollProgress), c.scale, 1e-6);
    EXPECT_NE(TextOf(panel->scrollProgress.fullSetCount).find(">0</color>"), std::string::npos);
  }
  // The weapon page on a new game: none of 37, the sliver.
  panel->FormatSetWeaponProgress();
  EXPECT_EQ(TextOf(panel->weaponProgress.progress).rfind("0/37 ", 0), 0u);
  EXPECT_NEAR(BarScale(panel->weaponProgress), 0.01f, 1e-6);
}

TEST_F(HelperWeaponPanelTest, SwitchingPagesReselectsThatPagesEntry) {
  scrolls->SetScrollLevel(ScrollID::ScrollId7, 2);
  ASSERT_NE(Open(), nullptr);
  // Set without a click while the weapon page is showing; the page switch must then pick this
  // entry up by itself.
  panel->selectedScrollID = static_cast<int>(ScrollID::ScrollId7);
  panel->pageSwitcher->ActiveIndex(1);
  EXPECT_EQ(panel->activeTab, HelperWeaponPanelScript::Tab::Scroll);
  EXPECT_EQ(panel->selectedIcon->spriteName(), "H09S");  // scroll 7 belongs to H09
  EXPECT_FALSE(Shown(panel->lockIcon));
  EXPECT_FLOAT_EQ(panel->cursor->transform()->localScale().x, 1.33f);
  EXPECT_NE(TextOf(panel->selectedLevel).find(">2</color>"), std::string::npos);
  EXPECT_FALSE(TextOf(panel->selectedEffect).empty());
  // Progress counts scrolls, not copies: one scroll at level 2 still gives 1 of 18.
  EXPECT_EQ(TextOf(panel->scrollProgress.progress).rfind("1/18 ", 0), 0u);
  // Tapping a scroll without copies shows it locked and unknown (its slot starts once shown).
  engine_.Step();
  HelperScrollPanelSlot* other = panel->scrollSlots.front();
  ASSERT_NE(other->ID, static_cast<int>(ScrollID::ScrollId7));
  other->button->Click();
  EXPECT_TRUE(Shown(panel->lockIcon));
  EXPECT_EQ(TextOf(panel->selectedTitle), "Unknown");
  // Back on the weapons, the weapon chosen before is selected again at the plain scale.
  panel->pageSwitcher->ActiveIndex(0);
  EXPECT_EQ(panel->activeTab, HelperWeaponPanelScript::Tab::Weapon);
  EXPECT_FLOAT_EQ(panel->cursor->transform()->localScale().x, 1.0f);
  // No hero has a weapon in this test, so the entry chosen on opening was the first slot.
  EXPECT_EQ(panel->cursor->transform()->parent(), panel->weaponSlots.front()->transform());
}

TEST_F(HelperWeaponPanelTest, FaultySelectionsAreLoggedAndChangeNothing) {
  ASSERT_NE(Open(), nullptr);
  const int before = panel->selectedWeaponID;
  panel->SlotClicked(nullptr);
  EXPECT_TRUE(log_.Contains("Cannot select a null slot!"));
  // The slot itself is real and only its ID is wrong, which reaches the hero check behind the null
  // check.
  panel->weaponSlots.front()->ID = 99;  // no such hero
  panel->SlotClicked(panel->weaponSlots.front());
  EXPECT_TRUE(log_.Contains("Slot does not belong to a legal helper!"));
  EXPECT_EQ(panel->selectedWeaponID, before);
  panel->SelectHelperWeaponByID(123);  // no slot: nothing happens
  EXPECT_EQ(panel->selectedWeaponID, before);
}

TEST_F(HelperWeaponPanelTest, WithoutTheRosterThePanelBuildsNoSlots) {
  platform::GameObject::DestroyImmediate(roster->gameObject());
  roster = nullptr;
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(panel->weaponSlots.empty());
  EXPECT_TRUE(log_.Contains(
      "cannot find HelperModel.instance!  This function will only work in the PlayScene."));
}

TEST_F(HelperWeaponPanelTest, TheTestButtonsAppearAndActOnlyWithTestHooks) {
  HelperWeaponController::testHooksEnabled = false;
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(Shown(panel->testGrantButton));
  EXPECT_FALSE(Shown(panel->testCollectButton));
  HelperWeaponController::testHooksEnabled = true;
  // The panel is opened again after the flag changes, so the buttons are judged on a panel built
  // with the hooks on.
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Shown(panel->testGrantButton));
  panel->testGrantButton->GetComponent<platform::Button>()->Click();
  EXPECT_EQ(controller->GetWeaponsToCollectCount(), 4);
  // Without the reward presentation each weapon is collected at once.
  panel->testCollectButton->GetComponent<platform::Button>()->Click();
  EXPECT_EQ(controller->GetWeaponsToCollectCount(), 0);
  EXPECT_EQ(roster->GetHelperWeaponLevel(HelperID::H01), 2);
  EXPECT_EQ(TextOf(WeaponSlot(HelperID::H01)->numberText), "2");
  EXPECT_EQ(panel->selectedWeaponID,
            static_cast<int>(roster->GetAllHelperInfosSorted().front()->ID));
  // Four weapons reached three heroes: H01 took two and stands at level 2, and two others took one
  // each. Progress counts heroes, hence 3 of 37.
  EXPECT_EQ(TextOf(panel->weaponProgress.progress).rfind("3/37 ", 0), 0u);
}

TEST_F(HelperWeaponPanelTest, APanelShownAgainKeepsItsGrid) {
  roster->SetHelperWeaponLevel(HelperID::H03, 1, false);
  ASSERT_NE(Open(), nullptr);
  // Switching off and on runs the enable step again on a panel that is already built. Comparing
  // the child count with the slot list would expose a second set of entries even if the list
  // itself had been refilled.
  panel->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(panel->weaponSlots.size(), roster->GetAllHelperInfosSorted().size());
  EXPECT_EQ(panel->weaponListParent->transform()->childCount(),
            static_cast<int>(panel->weaponSlots.size()));
  EXPECT_EQ(panel->cursor->transform()->parent(), WeaponSlot(HelperID::H03)->transform());
}

TEST_F(HelperWeaponPanelTest, TheHeroTabsButtonsOpenTheMasteriesAndTheLoreBook) {
  auto* tab = platform::GameObject::Create("HelperTab")->AddComponent<HelperTabScript>();
  tab->OpenHelperWeaponPanel();
  // The tab does not hand the panel back, so it is looked up in the scene. Storing it in the
  // member lets the teardown destroy it.
  panel = platform::GameObject::FindObjectOfType<HelperWeaponPanelScript>();
  EXPECT_NE(panel, nullptr);
  HelperModel::isUnreadStory = true;
  tab->StoryButtonHandler();
  EXPECT_FALSE(HelperModel::isUnreadStory);
  LoreBookScript* book = platform::GameObject::FindObjectOfType<LoreBookScript>();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->selectedButton->buttonId, "ZEZADEVUDIZ");
  // The fixture does not know the book or the tab, so the test removes both itself.
  platform::GameObject::DestroyImmediate(book->gameObject());
  platform::GameObject::DestroyImmediate(tab->gameObject());
}

}  // namespace
