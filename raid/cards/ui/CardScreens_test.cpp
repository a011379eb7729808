// The card widget, the deck row and the deck tabs over the card models on the built-in
// documents: what a widget shows for each state of its card, the level text with extra levels,
// the row's slots and its tap prompt, and the tabs' pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "raid/cards/RaidCardTestFixture.h"
#include "raid/cards/ui/CardUISlot.h"
#include "raid/cards/ui/DeckPreviewUI.h"
#include "raid/cards/ui/DeckSelectionScript.h"
#include "ui/ScrollSnapSelectionIndexDisplay.h"
#include "raid/cards/ui/DeckTab.h"
#include "raid/cards/ui/GachaBearDialogue.h"
#include "raid/cards/ui/RaidXPUpgradeDisplayScript.h"
#include "raid/cards/ui/UpgradeAllRaidCardsButton.h"
#include "platform/core/AsciiCase.h"
#include "testing/ScreenPress.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {

using raid_cards_test::CardFixture;
using platform::GameObject;

// Builds widgets on the fixture's card models and steps the engine by hand, so each test decides
// when frames pass. Root objects go into made_ and are destroyed after the test.
class CardScreensTest : public CardFixture {
 protected:
  void TearDown() override {
    // The selected widget is kept outside any one widget, so it is reset while the widgets still
    // exist and the next test starts with none selected. The base fixture comes last, after
    // everything built on its models is gone.
    CardUISlot::ResetSelection();
    for (GameObject* go : made_) GameObject::DestroyImmediate(go);
    CardFixture::TearDown();
  }
  CardUISlot* Widget() {
    GameObject* parent = GameObject::Create("Parent");
    made_.push_back(parent);
    // The resize test takes 0.9 by 1.08 as the size a widget is built with and divides by it; the
    // two must change together.
    CardUISlot* w = CardUISlotTemplate::Build(parent, "Card", {0, 0, 0}, {0.9f, 1.08f});
    engine_.Step();
    return w;
  }
  DeckPreviewUI* Row() {
    GameObject* go = GameObject::Create("Row");
    made_.push_back(go);
    auto* row = go->AddComponent<DeckPreviewUI>();
    engine_.Step();
    return row;
  }
  // Overwrites the model's own row for the card, so widgets reading that row see the values. The
  // copies in hand are received less spent: 5 and 1 leave 4.
  RaidCardInfo* Card(RaidCardID id, int level, int received, int spent) {
    RaidCardInfo* info = cards->GetRaidCardInfo(id, true);
    info->currentLevel = level;
    info->cardsReceivedServer = received;
    info->cardsSpentServer = spent;
    return info;
  }
  static std::string Text(const platform::Handle<RichTextLabel>& label) {
    return label.Get() ? label.Get()->GetText() : std::string();
  }
  // False for a handle whose object is gone as well as for a hidden object.
  static bool Active(const platform::Handle<GameObject>& go) { return go.Get() && go.Get()->activeSelf(); }
  template <class T>
  static bool ActiveOwner(const platform::Handle<T>& part) {
    return part.Get() && part.Get()->gameObject()->activeSelf();
  }
  // A press as a finger makes it, on the widgets as drawn.
  void Press(const platform::Button* button) { EXPECT_PRESS(engine_, button); }
  // Roots only; objects made under one of them are not listed.
  std::vector<GameObject*> made_;
  testing_support::TouchScreen screen_{engine_};
};

// Each row sets the card's level, copies and wildcards in the models and then builds a new widget,
// so nothing carries over from the row before.
TEST_F(CardScreensTest, AWidgetShowsEachStateOfItsCard) {
  struct Case {
    const char* name;
    // A level of -1 stands for the card's own maximum. The copies are counted from the upgrade's
    // cost, so -2 means two fewer than the next level needs.
    int level, copies;  // copies in hand; the cost is the next level's
    int wildcards;
    bool atMax;
  };
  const Case cases[] = {
      {"locked", 0, 0, 0, false},
      {"at its maximum", -1, 0, 0, true},
      {"two copies short, two wildcards", 2, -2, 2, false},
      {"copies only", 2, -1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaidCardInfo* info = cards->GetRaidCardInfo(RaidCardID::MoonBeam, true);
    const int level = c.level < 0 ? info->MaxLevel : c.level;
    info->currentLevel = level;
    // Asked only after the level is set, because the cost belongs to the level the card is at.
    const int cost = info->GetUpgradeCostCards();
    // A locked card and one at its maximum get no copies in hand; the others get the cost plus the
    // row's offset.
    const int hand = c.level <= 0 ? 0 : cost + c.copies;
    // Ten copies are received and spent on top, so a widget that showed the received total and not
    // the copies in hand would fail.
    Card(RaidCardID::MoonBeam, level, 10 + hand, 10);
    player->currencies().wildcardCurrencyReceivedServer = c.wildcards;
    CardUISlot* w = Widget();
    w->Init(info, false, RaidType::None);
    const bool locked = level == 0;
    EXPECT_EQ(w->cardImage.Get()->spriteName(), locked ? "MoonBeamGray" : "MoonBeam");
    EXPECT_EQ(Active(w->cardTypeHolder), !locked);
    EXPECT_EQ(ActiveOwner(w->equipButton), !locked);
    if (locked) {
      EXPECT_EQ(Text(w->collectedCardsText), std::string(ZVConst::COLORHEX_GRAYTEXT) + PanelKit::L("LOCKED"));
      EXPECT_FLOAT_EQ(w->WildcardValue(), 0);
    } else if (c.atMax) {
      EXPECT_EQ(Text(w->collectedCardsText), platform::ToUpperAscii(PanelKit::L("MAX")));
      EXPECT_FLOAT_EQ(w->FillerValue(), 1);
      EXPECT_FALSE(ActiveOwner(w->wildcardProgressBarSlider));
    } else {
      EXPECT_EQ(Text(w->collectedCardsText), std::to_string(hand) + "/" + std::to_string(cost));
      EXPECT_FLOAT_EQ(w->FillerValue(), static_cast<float>(hand) / static_cast<float>(cost));
      // In the third row two wildcards make up the two missing copies, so this bar is full while
      // the copies' own bar is not. In the last row, without wildcards, both bars stand at the
      // same value.
      EXPECT_FLOAT_EQ(w->WildcardValue(), std::min(1.0f, static_cast<float>(hand + c.wildcards) / static_cast<float>(cost)));
      EXPECT_TRUE(ActiveOwner(w->wildcardProgressBarSlider));
    }
    // Notifications are switched on in every row, yet the dot is expected in none: the card is
    // locked, at its maximum or short of copies, and wildcards do not make up for copies here.
    w->SetHasNotifications(true);
    // The dot counts the card's own copies only.
    EXPECT_EQ(Active(w->notificationIcon), !locked && !c.atMax && c.copies >= 0);
  }
}

// The text depends on where level plus effective extra levels ends up, not on the total alone.
TEST_F(CardScreensTest, TheLevelTextShowsTheExtraLevelsUpToTheMaximum) {
  const std::string max = std::string(ZVConst::COLOR_YELLOW_TEXT) + " (" + PanelKit::L("MAX") + ")</color>";
  struct Case {
    int level, maxLevel, total, effective;
    std::string tail;
  };
  // 5 + 3 = 8 stays below 10 and gives a green +3. 8 + 3 would pass 10, so only 2 count, in yellow
  // with the maximum note. At level 10 no extra level counts and the note stands alone.
  const Case cases[] = {
      {5, 10, 0, 0, ""},
      {5, 10, 3, 3, std::string(ZVConst::COLOR_GREEN_TEXT) + " +3</color>"},
      {8, 10, 3, 2, std::string(ZVConst::COLOR_YELLOW_TEXT) + " +2</color>" + max},
      {10, 10, 2, 0, max},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    EXPECT_EQ(CardUISlot::LevelText(c.level, c.maxLevel, c.total, c.effective),
              LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", c.level) + c.tail);
  }
}

// Goes through the equip button's cases on one widget: an empty slot, a card already in the deck,
// and a full deck where the player has to choose a slot.
TEST_F(CardScreensTest, TheMenuEquipsIntoTheFirstEmptySlotAndUnequipsACardAlreadyThere) {
  Card(RaidCardID::Fuse, 1, 1, 0);
  RaidSkillDeck& deck = cards->GetActiveDeck();
  // Empties the deck so that slot 0 is the first free one, which the check after the press relies
  // on.
  for (int i = 0; i < deck.NumEquippedCardIDs(); ++i) cards->UnequipCardFromActiveDeck(i);
  CardUISlot* w = Widget();
  w->Init(cards->GetRaidCardInfo(RaidCardID::Fuse, true), false, RaidType::None);
  Press(w->button.Get());
  EXPECT_TRUE(w->IsMenuShown());
  EXPECT_TRUE(w->IsSelected());
  Press(w->equipButton.Get());
  EXPECT_EQ(cards->GetActiveDeck().GetRaidSkillBySlot(0), RaidCardID::Fuse);
  // Hidden but still selected: a second tap does nothing.
  EXPECT_FALSE(w->IsMenuShown());
  Press(w->button.Get());
  EXPECT_FALSE(w->IsMenuShown());
  // The card is in the deck by now, so the same click takes it out again.
  w->ForceEquipClick();
  EXPECT_FALSE(cards->GetActiveDeck().IsCardEquipped(RaidCardID::Fuse));
  // A full deck only reports; nothing changes until a slot is chosen.
  for (int i = 0; i < deck.NumEquippedCardIDs(); ++i) cards->EquipCardToActiveDeck(RaidCardID::Shadow, i);
  Card(RaidCardID::Shadow, 1, 1, 0);
  // Fills every slot with another card, so there is no free slot and Fuse is not in the deck.
  cards->GetActiveDeck().EquippedCardIDs.assign(cards->GetActiveDeck().EquippedCardIDs.size(), RaidCardID::Rust);
  int full = 0;
  // The connection is held in a local so that the handler stays connected for the clicks that
  // follow.
  platform::Connection c = w->OnCardEquippedFullDeck.Connect([&](CardUISlot*) { ++full; });
  w->ForceEquipClick();
  EXPECT_EQ(full, 1);
  EXPECT_FALSE(cards->GetActiveDeck().IsCardEquipped(RaidCardID::Fuse));
  // The chosen slot's card is replaced, though the deck was full.
  w->EquipCardToSlotIndex(1);
  EXPECT_EQ(cards->GetActiveDeck().GetRaidSkillBySlot(1), RaidCardID::Fuse);
}

// Covers the row's three duties: showing slots by position, asking for a slot, and following the
// deck or leaving that to its owner.
TEST_F(CardScreensTest, TheRowShowsEverySlotAndItsPromptHandsOverTheTappedIndex) {
  Card(RaidCardID::Fuse, 1, 1, 0);
  Card(RaidCardID::Shadow, 1, 1, 0);
  RaidSkillDeck& deck = cards->GetActiveDeck();
  deck.SetDeckSlots(3);
  // The gap in the middle checks that an empty slot keeps its place and the cards after it do not
  // move up.
  deck.EquippedCardIDs = {RaidCardID::Fuse, RaidCardID::None, RaidCardID::Shadow};
  DeckPreviewUI* row = Row();
  row->SetDeck(&deck);
  ASSERT_EQ(row->SlotCount(), 3);
  EXPECT_EQ(row->GetCardSlotByIndex(0)->Card(), RaidCardID::Fuse);
  EXPECT_EQ(row->GetCardSlotByIndex(1)->Card(), RaidCardID::None);
  EXPECT_TRUE(Active(row->GetCardSlotByIndex(1)->emptyImage));
  // One past the last slot gives null.
  EXPECT_EQ(row->GetCardSlotByIndex(3), nullptr);
  int chosen = -1, calls = 0;
  row->PromptUserToSelectIndex([&](int index) {
    chosen = index;
    ++calls;
  });
  // Follows the first slot for 40 frames and keeps its largest tilt. It must pass half a degree,
  // which proves that it moves, and stay within the limit apart from rounding.
  float widest = 0;
  for (int i = 0; i < 40; ++i) {
    engine_.Step();
    const float angle = row->GetCardSlotByIndex(0)->gameObject()->transform()->localEulerAngles().z;
    widest = std::max(widest, std::fabs(angle));
  }
  EXPECT_GT(widest, 0.5f);
  EXPECT_LE(widest, DeckPreviewUI::kMaxWobble + 1e-4f);
  Press(row->GetCardSlotByIndex(2)->button.Get());
  // The step after the press gives the row a frame to set the slots straight before the angle is
  // read.
  engine_.Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(chosen, 2);
  EXPECT_FLOAT_EQ(row->GetCardSlotByIndex(0)->gameObject()->transform()->localEulerAngles().z, 0);
  // Cancelled: straight again, no callback.
  row->PromptUserToSelectIndex([&](int) { ++calls; });
  // A few frames let the wobble get under way, so the cancel has something to undo.
  for (int i = 0; i < 5; ++i) engine_.Step();
  row->CancelUserIndexSelection();
  // After a cancel a press on a slot must reach no callback, so the count stays at the 1 from the
  // first prompt.
  Press(row->GetCardSlotByIndex(0)->button.Get());
  engine_.Step();
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(row->GetCardSlotByIndex(1)->gameObject()->transform()->localEulerAngles().z, 0);
  // Without automatic update an equip leaves the widgets to the owner.
  row->automaticUpdate = false;
  // The model's deck changes here, but the widget goes on showing an empty slot.
  cards->EquipCardToActiveDeck(RaidCardID::Shadow, 1);
  EXPECT_EQ(row->GetCardSlotByIndex(1)->Card(), RaidCardID::None);
  row->automaticUpdate = true;
  // With updates on again, the next change to the deck reaches the widgets without a call to the
  // row.
  cards->UnequipCardFromActiveDeck(0);
  EXPECT_EQ(row->GetCardSlotByIndex(0)->Card(), RaidCardID::None);
}

TEST_F(CardScreensTest, TheWobbleSwingsBetweenPlusAndMinusFourAndAHalfDegrees) {
  // A triangle wave with a period of 18: it climbs one degree per unit from -4.5 at 0 to 4.5 at 9
  // and falls back by 18. The value at 27 equals the one at 9, which shows that it repeats.
  const std::pair<float, float> cases[] = {{0, -4.5f}, {4.5f, 0}, {9, 4.5f}, {13.5f, 0}, {18, -4.5f}, {27, 4.5f}};
  for (const auto& [t, angle] : cases) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(DeckPreviewUI::WobbleAngle(t), angle, 1e-4f);
  }
}

TEST_F(CardScreensTest, TheTabsFormPagesOfTheirSizeAndOpenOnTheActiveDecksPage) {
  struct Case {
    int decks, perPage, active;
    int pages, page;
    bool dots, lastLeft;
  };
  // Pages round up: 7 decks at 3 a page make 3 pages, the last with a single tab, which is aligned
  // left. Deck 4 lies on page 4 / 3 = 1, counted from 0. A single page needs no dots.
  const Case cases[] = {
      {7, 3, 0, 3, 0, true, true},
      {3, 3, 0, 1, 0, false, false},
      {7, 3, 4, 3, 1, true, true},
      {2, 0, 1, 0, 0, false, false},  // no tabs a page: nothing to divide by
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.decks) + " decks, " + std::to_string(c.perPage) + " a page");
    cards->decks.assign(static_cast<size_t>(c.decks), RaidSkillDeck(2));
    // Set before Init, which opens the page holding the active deck.
    cards->ActiveDeckIndex = c.active;
    GameObject* go = GameObject::Create("Tabs");
    made_.push_back(go);
    auto* tabs = go->AddComponent<DeckSelectionScript>();
    tabs->numberOfDecksPerPage = c.perPage;
    GameObject* dots = GameObject::Create("Dots", go);
    tabs->deckIndexDisplay = dots->AddComponent<ScrollSnapSelectionIndexDisplay>();
    tabs->Init();
    tabs->Init();  // a second Init makes the pages again
    engine_.Step();
    EXPECT_EQ(tabs->TotalDeckPages(), c.pages);
    EXPECT_EQ(tabs->PageCount(), c.pages);
    // Also checks the second Init: had it added to the first one's pages, 7 decks would give 14
    // tabs.
    EXPECT_EQ(static_cast<int>(tabs->Tabs().size()), c.perPage < 1 ? 0 : c.decks);
    EXPECT_EQ(tabs->ShownPage(), c.page);
    EXPECT_EQ(dots->activeSelf(), c.dots);
    // One dot a page, the shown page's lit.
    const auto& shownDots = tabs->deckIndexDisplay->indexDisplays;
    // An assertion that stops the test, because the loop below indexes the dots by page.
    ASSERT_EQ(static_cast<int>(shownDots.size()), c.pages);
    for (int i = 0; i < c.pages; ++i) {
      const ScrollSnapIndexDisplayItem* dot = shownDots[static_cast<size_t>(i)].Get();
      ASSERT_NE(dot, nullptr);
      EXPECT_EQ(dot->display->color, i == c.page ? dot->selectedColour : dot->unselectedColour);
    }
    if (c.pages > 0) {
      EXPECT_EQ(tabs->PageAlignedLeft(c.pages - 1), c.lastLeft);
      // With several pages the first one is full and so is not aligned left.
      EXPECT_FALSE(tabs->PageAlignedLeft(0) && c.pages > 1);
    }
  }
}

// The switch event is raised even when the tapped deck is already the active one, so listeners
// must not take it as proof that the deck changed.
TEST_F(CardScreensTest, TappingTheActiveDecksTabRaisesTheSwitchAgain) {
  cards->decks.assign(2, RaidSkillDeck(2));
  cards->ActiveDeckIndex = 1;
  GameObject* go = GameObject::Create("Tabs");
  made_.push_back(go);
  auto* tabs = go->AddComponent<DeckSelectionScript>();
  tabs->Init();
  engine_.Step();
  int switches = 0;
  platform::Connection c = cards->OnDeckSwitched.Connect([&](RaidSkillDeck*, RaidSkillDeck*) { ++switches; });
  // Deck 1 is active already, yet the press counts as one switch and the tab keeps its selected
  // look.
  Press(tabs->Tab(1)->button.Get());
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(tabs->Tab(1)->sprite.Get()->spriteName(), "cardTabSelected");
  // A real change of deck: the model's index moves and the tab left behind is drawn unselected.
  Press(tabs->Tab(0)->button.Get());
  EXPECT_EQ(cards->ActiveDeckIndex, 0);
  EXPECT_EQ(tabs->Tab(1)->sprite.Get()->spriteName(), "cardTabUnselected");
}

TEST_F(CardScreensTest, TheBearsBubbleStaysThenFadesToTransparent) {
  // With 2 seconds of stay and 1 of fade, strength is full up to 2, 1 - 0.5 / 1 = 0.5 at 2.5, and
  // 0 from 3 on. The value at 10 checks that it does not go below zero.
  const std::pair<float, float> cases[] = {{1, 1}, {2, 1}, {2.5f, 0.5f}, {3, 0}, {10, 0}};
  for (const auto& [shown, strength] : cases) {
    SCOPED_TRACE(shown);
    EXPECT_FLOAT_EQ(GachaBearDialogue::Strength(shown, 2, 1), strength);
  }
  // Without a fade it keeps its colours.
  EXPECT_FLOAT_EQ(GachaBearDialogue::Strength(100, 2, 0), 1);
  GameObject* go = GameObject::Create("Bubble");
  made_.push_back(go);
  auto* bubble = go->AddComponent<GachaBearDialogue>();
  GameObject* text = GameObject::Create("Text", go);
  // The label is attached before the engine steps, so that it is there for the greeting's text.
  bubble->dialogueText = text->AddComponent<RichTextLabel>();
  engine_.Step();
  // The index becomes part of the text's key below, so a negative one ends the test here. The
  // largest index is itself allowed.
  ASSERT_GE(bubble->greeting, 0);
  EXPECT_LE(bubble->greeting, GachaBearDialogue::MAX_GREETING_INDEX);
  EXPECT_EQ(bubble->dialogueText.Get()->GetText(),
            LocalizationModel::GetLocalizedString("NECROBEAR_GREETING_" + std::to_string(bubble->greeting)));
}

// Checks the preview at two points of one raid level and then at the top level, using the XP that
// the card's next upgrade would give.
TEST_F(CardScreensTest, TheXPPreviewFillsTheBarWithTheNextUpgradesShare) {
  RaidCardInfo* info = Card(RaidCardID::Fuse, 1, 1, 0);
  GameObject* go = GameObject::Create("Preview");
  made_.push_back(go);
  auto* preview = go->AddComponent<RaidXPUpgradeDisplayScript>();
  auto label = [go](const char* name) { return GameObject::Create(name, go)->AddComponent<RichTextLabel>(); };
  preview->currentRaidLevelText = label("Level");
  preview->nextRaidLevelText = label("Next");
  preview->raidTotalText = label("Total");
  preview->arrowText = label("ArrowText");
  // The sprite and slider members share one object here, as they do for the current level's bar.
  preview->nextRaidLevelSprite = preview->nextRaidLevelSlider = GameObject::Create("NextBar", go)->AddComponent<platform::Sprite>();
  preview->currentRaidLevelSprite = preview->currentRaidLevelSlider =
      GameObject::Create("Bar", go)->AddComponent<platform::Sprite>();
  preview->nextRaidArrowSlider = GameObject::Create("Arrow", go);
  engine_.Step();
  const int x = traits->GetBonusXPFromCardLevel(info->GetNextLevel());
  // The second case relies on this: one XP short of the next level, any positive gain fills the
  // bar.
  ASSERT_GT(x, 0);
  const double start = traits->GetExpCost(), next = traits->GetNextExpCost();
  struct Case {
    const char* name;
    double xp;
    bool full;
  };
  // The bar is full when the gain covers what is missing. At the level's start that is the whole
  // span, so the expected value is worked out from the models and not fixed; one short, the gap is
  // 1 and x is at least 1.
  const Case cases[] = {{"at the level's start", start, next - start <= x}, {"one upgrade short", next - 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    traits->SetPlayerExp(c.xp);
    preview->Init(RaidCardID::Fuse);
    EXPECT_EQ(preview->BarsFull(), c.full);
    EXPECT_EQ(preview->currentRaidLevelSprite.Get()->GetColor(),
              platform::Color::FromHex(c.full ? "#FF9325" : "#4AA0C1").value());
    EXPECT_TRUE(preview->ArrowShown());
    EXPECT_EQ(preview->arrowText.Get()->GetText(), "+" + std::to_string(x));
  }
  // At the top raid level only the maximum text is left.
  traits->SetPlayerExp(1e12);
  // Makes sure that the XP set above really reaches the top level before the texts for it are
  // checked.
  ASSERT_GE(traits->GetPercentToMaxPlayerLevel(), 1);
  preview->Init(RaidCardID::Fuse);
  EXPECT_EQ(preview->currentRaidLevelText.Get()->GetText(), PanelKit::L("RAID_LEVEL_MAX_TEXT"));
  EXPECT_FALSE(preview->nextRaidLevelText.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(preview->ArrowShown());
}

// The button and the dot are separate components on separate objects; the test ties both to the
// same answer from the card model.
TEST_F(CardScreensTest, UpgradeAllAndItsDotTurnOnTogetherWhenCopiesPayForALevel) {
  Card(RaidCardID::Fuse, 1, 1, 0);
  GameObject* parent = GameObject::Create("Parent");
  made_.push_back(parent);
  UpgradeAllRaidCardsButton* button = UpgradeAllRaidCardsButton::Build(parent, {0, 0, 0}, {2, 0.5f});
  auto* dot = GameObject::Create("Dot", parent)->AddComponent<UpgradeAllRaidCardsNotification>();
  dot->notification = GameObject::Create("Shown", parent);
  engine_.Step();
  // Checks the starting point: if the one copy already paid for an upgrade, the change below would
  // prove nothing.
  ASSERT_FALSE(cards->CanUpgradeAllRaidSkills());
  EXPECT_FALSE(button->button.Get()->interactable);
  EXPECT_FALSE(dot->notification.Get()->activeSelf());
  // No engine step follows, so the button and the dot must react to the model's change itself and
  // not on a later frame.
  cards->AddRaidCards(RaidCardID::Fuse, 10);
  ASSERT_TRUE(cards->CanUpgradeAllRaidSkills());
  EXPECT_TRUE(button->button.Get()->interactable);
  EXPECT_EQ(button->buttonSprite.Get()->spriteName(), "buttonGreenSmall");
  EXPECT_TRUE(dot->notification.Get()->activeSelf());
}

// The widget's badges follow its rectangle: the category badge keeps its shape at its share of
// the shorter side, the level badge and the used marker take their share of each side, and the
// picture stretches; with auto scaling off nothing moves.
TEST_F(CardScreensTest, TheBadgesResizeWithTheWidgetsRectangle) {
  Card(RaidCardID::Fuse, 2, 5, 1);
  struct Case {
    const char* what;
    platform::Vector2 size;
    bool autoScaling;
  };
  // The narrower case changes the width alone, so the shorter side becomes 0.6 and the category
  // badge shrinks while the height stays. The larger one doubles both sides.
  const Case cases[] = {
      {"as built", {0.9f, 1.08f}, true},
      {"narrower", {0.6f, 1.08f}, true},
      {"larger", {1.8f, 2.16f}, true},
      {"scaling off", {1.8f, 2.16f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new widget for each case, so every resize starts from the built size.
    CardUISlot* w = Widget();
    w->Init(cards->GetRaidCardInfo(RaidCardID::Fuse, true), false, RaidType::None);
    // Taken before the resize, as the sizes that must still hold when scaling is off.
    const platform::Vector2 badge = w->CategoryBadgeSize(), level = w->LevelBadgeSize(), used = w->UsedHolderSize();
    w->useAutoTransformScaling = c.autoScaling;
    w->SetSize(c.size);
    EXPECT_EQ(w->Size(), c.size);
    if (!c.autoScaling) {
      EXPECT_EQ(w->CategoryBadgeSize(), badge);
      EXPECT_EQ(w->LevelBadgeSize(), level);
      EXPECT_EQ(w->UsedHolderSize(), used);
      continue;
    }
    const float shorter = std::min(c.size.x, c.size.y);
    // The share is taken of the shorter side for both directions, which keeps the badge square: at
    // 0.6 by 1.08 both its sides come from 0.6.
    EXPECT_NEAR(w->CategoryBadgeSize().x, w->cardClassHolderSizeDelta.x * shorter, 1e-5f);
    EXPECT_NEAR(w->CategoryBadgeSize().x, w->CategoryBadgeSize().y, 1e-5f) << "square at any size";
    EXPECT_NEAR(w->LevelBadgeSize().x, c.size.x * w->cardLevelHolderParentSizeDelta.x, 1e-5f);
    EXPECT_NEAR(w->LevelBadgeSize().y, c.size.y * w->cardLevelHolderParentSizeDelta.y, 1e-5f);
    EXPECT_NEAR(w->UsedHolderSize().x, c.size.x * w->cardUsedHolderSizeDelta.x, 1e-5f);
    EXPECT_NEAR(w->UsedHolderSize().y, c.size.y * w->cardUsedHolderSizeDelta.y, 1e-5f);
    const platform::Vector3 stretch = w->stretchedParts.Get()->transform()->localScale();
    // The picture is scaled against the built size: the larger case gives 2 and 2, the narrower
    // one about 0.667 and 1.
    EXPECT_NEAR(stretch.x, c.size.x / 0.9f, 1e-5f);
    EXPECT_NEAR(stretch.y, c.size.y / 1.08f, 1e-5f);
  }
  // A size that is no size changes nothing.
  CardUISlot* w = Widget();
  // A width of zero is refused as a whole; the height of 1 is not taken over either.
  w->SetSize({0, 1});
  EXPECT_EQ(w->Size(), (platform::Vector2{0.9f, 1.08f}));
}

}  // namespace
