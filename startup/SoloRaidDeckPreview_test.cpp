// A solo raid floor's deck in the deck selector of the loaded play scene: the slots the deck
// leaves empty are hidden but for one, each card shows its picture and category icon (at half
// strength for a used deck), its level, and its copies' bar with the wildcards' bar behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "player/model/PlayerModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/modes/solo/ui/SoloRaidDeckSelectorPanel.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupTestSupport.h"

namespace {

// Builds a one-deck selector panel in the loaded play scene and compares what its card slots
// display with the deck, the card records and the player's wildcards. Deck turns a list of cards
// into a raid deck, Show opens a fresh panel on it and hands back the slots, and the tests read
// the widgets inside them. Card levels, copies and wildcards have to be set before Show, since the
// checks read the panel it builds. The slot pointers belong to that panel, so they must not be
// used after the next Show, which destroys it.
class SoloRaidDeckPreviewTest : public startup_test::StartupTest {
 protected:
  // A fatal failure here keeps the test body from running, so the tests use both models without
  // checking them again.
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    ASSERT_NE(RaidCardModel::instance(), nullptr);
    ASSERT_NE(PlayerModel::instance(), nullptr);
  }
  // The deck's slots as the selector shows them.
  std::vector<SoloRaidCardPreview*> Show(const SoloRaidDeck& deck) {
    // The panel of the previous call goes first, with a step of its own, so that two selectors do
    // not stand in the scene together.
    if (SoloRaidDeckSelectorPanel* old = selector.Get()) old->DestroyPanel(true);
    engine.Step();
    SoloRaidDeckSelectorPanel* panel = PanelFactory::CreateSoloRaidDeckSelectorPanel(1, {deck});
    selector = panel;
    engine.Step();
    std::vector<SoloRaidCardPreview*> slots;
    // ASSERT macros cannot be used in a function that returns a value, so a missing panel or
    // preview gives an empty list, which the callers' size checks turn into a failure.
    if (!panel || !panel->deckPreview.Get()) return slots;
    for (const auto& slot : panel->deckPreview.Get()->raidCards) slots.push_back(slot.Get());
    return slots;
  }
  // The deck gets as many slots as there are cards listed, and None entries are equipped too, so
  // index i in the list stays slot i.
  static SoloRaidDeck Deck(const std::vector<RaidCardID>& cards, bool used) {
    SoloRaidDeck deck;
    deck.Deck = RaidSkillDeck(static_cast<int>(cards.size()));
    for (size_t i = 0; i < cards.size(); ++i) deck.Deck.EquipRaidCard(cards[i], static_cast<int>(i));
    deck.IsUsed = used;
    return deck;
  }
  // Strips the markup around a colour tag, so "<#12AB34>" is parsed as "12AB34". A tag that does
  // not parse yields white.
  static platform::Color Hex(const char* tag) {
    std::string hex(tag);
    std::erase_if(hex, [](char c) { return c == '<' || c == '>' || c == '#'; });
    return platform::Color::FromHex(hex).value_or(platform::Color::White());
  }
  platform::Handle<SoloRaidDeckSelectorPanel> selector;
};

TEST_F(SoloRaidDeckPreviewTest, EmptySlotsAreHiddenButOneAndCardsShowTheirPictures) {
  // The slot limit is static and outlives the test. The destructor puts it back even when an
  // ASSERT returns early.
  struct Restore {
    int slots = ServerVarsModel::maxDeckSlots;
    ~Restore() { ServerVarsModel::maxDeckSlots = slots; }
  } restore;
  ServerVarsModel::maxDeckSlots = 4;
  const RaidCardID a = RaidCardID::MoonBeam, b = RaidCardID::RazorWind, none = RaidCardID::None;
  struct Case {
    const char* what;
    std::vector<RaidCardID> cards;
    bool used;
    std::vector<bool> active;
  };
  // The flags in active match the slots by index. With no cards at all, the one slot left showing
  // is the last, index 3.
  const Case cases[] = {
      {"cards in the first and third slot", {a, none, b, none}, false, {true, false, true, false}},
      {"a used deck", {a, none, b, none}, true, {true, false, true, false}},
      {"an empty deck keeps one empty card", {none, none, none, none}, false, {false, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<SoloRaidCardPreview*> slots = Show(Deck(c.cards, c.used));
    ASSERT_EQ(slots.size(), c.active.size());
    for (size_t j = 0; j < slots.size(); ++j) {
      SCOPED_TRACE(j);
      ASSERT_NE(slots[j], nullptr);
      EXPECT_EQ(slots[j]->gameObject()->activeSelf(), c.active[j]);
      if (!c.active[j]) continue;
      const RaidCardID card = c.cards[j];
      EXPECT_EQ(slots[j]->emptyCard.Get()->activeSelf(), card == none);
      EXPECT_EQ(slots[j]->cardGroup.Get()->activeSelf(), card != none);
      // The slot kept for an empty deck has no card record to compare with, so its checks end
      // here.
      if (card == none) continue;
      const RaidCardInfo* info = RaidCardModel::instance()->GetRaidCardInfo(card, false);
      ASSERT_NE(info, nullptr);
      EXPECT_EQ(slots[j]->cardSprite.Get()->spriteName(), std::string(EnumName(card)));
      EXPECT_EQ(slots[j]->typeSprite.Get()->spriteName(), "Icon" + std::string(EnumName(info->CardCategory)));
      EXPECT_FLOAT_EQ(slots[j]->cardSprite.Get()->GetColor().a, c.used ? 0.5f : 1.0f);
      EXPECT_FLOAT_EQ(slots[j]->typeSprite.Get()->GetColor().a, c.used ? 0.5f : 1.0f);
      // The expected number comes from the slot's own figures, so this checks the localized format
      // and not the level itself.
      EXPECT_EQ(slots[j]->levelText.Get()->GetText(),
                ZVTool::Format(LocalizationModel::GetLocalizedString("LEVEL_SHORT"), slots[j]->figures.shownLevel));
    }
  }
  // Show closes the panel of the call before it, so the last one has to be closed here.
  if (SoloRaidDeckSelectorPanel* panel = selector.Get()) panel->DestroyPanel(true);
  engine.Step();
}

// Copies short of the next level fill the bar by their share, the wildcards the bar behind it;
// enough of both turns the bar to its full colour. An unowned card says so in grey, without the
// wildcards' bar.
TEST_F(SoloRaidDeckPreviewTest, TheBarsShowTheCopiesAndTheWildcardsTowardsTheNextLevel) {
  RaidCardInfo* owned = RaidCardModel::instance()->GetRaidCardInfo(RaidCardID::MoonBeam, false);
  RaidCardInfo* unowned = RaidCardModel::instance()->GetRaidCardInfo(RaidCardID::RazorWind, false);
  ASSERT_TRUE(owned && unowned);
  owned->SetCurrentLevel(1);
  unowned->SetCurrentLevel(0);
  const int cost = owned->GetUpgradeCostCards();
  // With a cost of at least 2, copies is at least 1 and still short of the cost, so the bar is
  // neither empty nor full.
  ASSERT_GE(cost, 2);
  const int copies = cost - 1;
  // Adding to the spent count makes the difference exactly the copies wanted, whatever was spent
  // before.
  owned->cardsReceivedServer = owned->cardsSpentServer + copies;
  PlayerCurrencies& wallet = PlayerModel::instance()->currencies();
  // The wildcards alone cover the cost. At a cost of 5 there are 4 copies and 5 wildcards: the
  // front bar stands at 0.8, the one behind at 1.0, and together they suffice for the full colour.
  wallet.wildcardCurrencyReceivedServer = wallet.wildcardCurrencySpentServer + cost;
  const std::vector<SoloRaidCardPreview*> slots = Show(Deck({RaidCardID::MoonBeam, RaidCardID::RazorWind}, false));
  ASSERT_GE(slots.size(), 2u);
  const SoloRaidCardPreview* a = slots[0];
  EXPECT_EQ(a->barText.Get()->GetText(), std::to_string(copies) + "/" + std::to_string(cost));
  EXPECT_EQ(a->barText.Get()->label()->color, platform::Color::White());
  EXPECT_NEAR(a->barSlider.Get()->fillAmount, static_cast<float>(copies) / static_cast<float>(cost), 1e-6);
  EXPECT_TRUE(a->wildcardBarSlider.Get()->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(a->wildcardBarSlider.Get()->fillAmount, 1.0f);
  EXPECT_EQ(a->barSprite.Get()->GetColor(), Hex(ZVConst::COLORHEX_RAID_CARD_BAR_FULL));
  const SoloRaidCardPreview* b = slots[1];
  EXPECT_EQ(b->barText.Get()->GetText(), LocalizationModel::GetLocalizedString("UNOWNED"));
  EXPECT_EQ(b->barText.Get()->label()->color, Hex(ZVConst::COLORHEX_GRAYTEXT));
  EXPECT_FALSE(b->wildcardBarSlider.Get()->gameObject()->activeSelf());
  // Without the wildcards the first card's bar keeps its plain colour.
  wallet.wildcardCurrencyReceivedServer = wallet.wildcardCurrencySpentServer;
  // The colour is read from a newly built panel. The copies are still one short and there are now
  // no wildcards to make up the difference.
  const std::vector<SoloRaidCardPreview*> again = Show(Deck({RaidCardID::MoonBeam, RaidCardID::RazorWind}, false));
  ASSERT_GE(again.size(), 1u);
  EXPECT_EQ(again[0]->barSprite.Get()->GetColor(), Hex(ZVConst::COLORHEX_RAID_CARD_BAR));
  if (SoloRaidDeckSelectorPanel* panel = selector.Get()) panel->DestroyPanel(true);
  engine.Step();
}

}  // namespace
