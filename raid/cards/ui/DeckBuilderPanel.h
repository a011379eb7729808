#pragma once
// The deck builder: the active deck's row, a tab per deck, and every card not boosted by the
// season in a scrolling grid (unlocked cards first, then locked ones, by category and, within
// one, highest level first). A card's menu equips it into the first empty slot, or into the slot
// the player taps when the deck is full; every equip and unequip flies the card between the grid
// and the row. The builder changes decks only through the card widgets' events and follows the
// model's; it stores and sends nothing. Its second page is the card research.
#include <map>
#include <set>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/cards/RaidCardInfo.h"
#include "raid/cards/RaidSkillDeck.h"
#include "raid/cards/RaidCardTypes.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class CardUISlot;
class DeckPreviewUI;
class DeckSelectionScript;
class PageSwitcher;
class RaidCardBoostDeckBuilderSubpanel;
class TransformFollower;
class UpgradeAllRaidCardsButton;
namespace UI {
class TableLayoutGroup;
class UISection;
}  // namespace UI

class DeckBuilderPanel : public PanelScript {
 public:
  static constexpr int PAGEINDEX_CARDS = 0;
  static constexpr int PAGEINDEX_RESEARCH_TREE = 1;
  enum class CardSortType { Type = 0 };
  static constexpr int kColumns = 5;
  static constexpr platform::Vector2 kCellSize{0.9f, 1.08f};
  static constexpr platform::Vector2 kSpacing{0.12f, 0.62f};
  static constexpr float bottomPadding = 1.8f;
  // Five cells of kCellSize and six spacings across.
  static constexpr float kSectionWidth = kColumns * kCellSize.x + (kColumns + 1) * kSpacing.x;

  platform::Handle<DeckPreviewUI> deckPreview;
  platform::Handle<DeckSelectionScript> deckSelector;
  platform::Handle<PageSwitcher> pageSwitcher;
  // Scrolled by its local y; holds the sections and the card objects.
  platform::Handle<platform::GameObject> cardSpawner;
  // The grid sections' table: its columns, spacing and cell shape; and their background.
  platform::Handle<UI::TableLayoutGroup> templateLayoutGroup;
  platform::Color backgroundColor{1, 1, 1, 1};
  // The visible window of the grid (a clipping rectangle), with its half height.
  platform::Handle<platform::GameObject> cardCollectionRect;
  float windowHalfHeight = 2.6f;
  platform::Handle<RichTextLabel> setText, cardsUnlockedText, cardsTotalLevelText, practiceArenaText, sortButtonText;
  platform::Handle<platform::Button> sortButton, bookButton, practiceArenaButton, researchPageButton, cardsPageButton;
  platform::Handle<platform::GameObject> practiceArenaButtonHolder;
  platform::Handle<platform::GameObject> boostedCardSubPanelParent;
  platform::Handle<RaidCardBoostDeckBuilderSubpanel> currentBoostedCardSubPanel;
  platform::Handle<UpgradeAllRaidCardsButton> upgradeAllButton;
  // The raid wildcard icon and balance.
  platform::Handle<RichTextLabel> wildcardText;

  CardSortType currentSortType = CardSortType::Type;
  int unlockedCount = 0;
  bool needRegroupOnTabSwitched = false;
  std::set<RaidCardID> usedTimerDisplayShowing;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void UpdateLanguage(Language language) override;
  void PerformClose() override;
  void Init(bool showPracticeButton);

  void CycleSortType();
  void BookButtonHandler();
  void PracticeButtonHandler();
  void RefreshData();
  float MinPanelZ() const;
  const std::map<RaidCardID, RaidCardInfo>& GetAllNonBoostCardInfos();
  void ReCacheNonBoostedRaidCard();

  // ---- what screens, tests and the scripted player reach ----
  CardUISlot* GridCard(RaidCardID card) const;
  // The grid in display order: the unlocked section, then the locked one.
  std::vector<CardUISlot*> DisplayedCards() const;
  // Whether the grid shows the card (neither in the active deck nor boosted).
  bool IsShownInGrid(RaidCardID card) const;
  // The grid card's menu equip button (shown once the card is tapped).
  platform::Button* EquipButton(RaidCardID card) const;
  CardUISlot* DeckSlot(int slot) const;
  platform::Button* DeckTab(int deck) const;
  platform::Button* UpgradeAllButton() const;
  platform::Button* PracticeButton() const { return practiceArenaButton.Get(); }
  int SectionCount() const { return static_cast<int>(sections_.size()); }
  // Whether the grid has a section for the unlocked (true) or locked cards, and its bottom padding.
  bool HasSection(bool unlocked) const { return sections_.count(unlocked) > 0; }
  float SectionBottomPadding(bool unlocked) const;
  UI::UISection* Section(bool unlocked) const;
  // The grid's cell height, from the table of the last section laid out.
  float CellHeight() const;
  int FlyingCards() const { return static_cast<int>(transformFollowerList_.size()); }
  bool IsBoosted(RaidCardID card) const;

 private:
  struct GridSection {
    platform::Handle<UI::UISection> section;
  };
  void InitSlots();
  void DestroyGrid();
  void RefreshSlots(const RaidSkillDeck& deck);
  void GroupSlotsByAvailability();
  void SortSlotsByCategory();
  void RefreshLayout(bool teleport);
  void UpdateText();
  void ClearSubscribedFollowEvents();
  void WaitForArrival(CardUISlot* card);
  void OnEquipAnimationEnded(CardUISlot* card);
  void OnRaidCardEquipped(RaidSkillDeck* deck, int slotIndex, RaidCardID previous, RaidCardID current);
  void OnDeckSwitched();
  void OnPageSwitched();
  void OnCardSlotSelected(CardUISlot* widget);
  void OnCardEquippedFullDeck(CardUISlot* widget);
  void OnCardLevelChanged(RaidCardID card, int previous, int current);
  void ReInitCard(RaidCardID card, RaidType type);
  void OnSeasonInfoUpdated();
  void TryShowSeasonCardBoostInfoPanel();
  void RefreshUsedTimerDisplay();
  void ShowCard(CardUISlot* card, bool shown);
  platform::GameObject* Placeholder(const CardUISlot* card) const;
  CardUISlot* CardAt(const platform::GameObject* placeholder) const;

  std::vector<platform::Handle<CardUISlot>> cardUISlotList_;
  std::map<RaidCardID, platform::Handle<CardUISlot>> cardUISlotDict_;
  std::map<const CardUISlot*, platform::Handle<platform::GameObject>> cardTransformDict_;
  std::map<bool, GridSection> sections_;
  std::vector<platform::Handle<TransformFollower>> transformFollowerList_;
  platform::Handle<platform::GameObject> cardGraphicHolder_;
  platform::Handle<CardUISlot> lastSelectedSlot_;
  std::map<RaidCardID, RaidCardInfo> nonBoostedCachedCardInfo_;
  bool cacheMade_ = false;
  std::vector<platform::Connection> connections_;
  std::vector<platform::Connection> gridConnections_;
  platform::Connection sortConnection_;
};
using DeckBuilderPanelScript = DeckBuilderPanel;

namespace PanelFactory {
// "Prefabs/DeckBuilderPanel", initialised; close runs when the builder closes.
DeckBuilderPanel* CreateDeckBuilderPanel(bool showPracticeButton = true, PanelCallback close = {});
}  // namespace PanelFactory
