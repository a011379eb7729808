/*
 * Builds the deck builder panel and runs its card grid. Each card has a widget under one holder
 * and an invisible placeholder in the unlocked or locked section; layout moves the placeholders,
 * and each widget's TransformFollower trails its target. Equipping re-aims a widget at a deck
 * slot, and its arrival hides it and rebuilds the deck row. A rebuild has to go through
 * GroupSlotsByAvailability, SortSlotsByCategory and RefreshLayout in that order, since sorting and
 * sizing work on the placeholders that grouping makes. Model, season and page events choose
 * between such a rebuild and refreshing single cards.
 */
#include "raid/cards/ui/DeckBuilderPanel.h"

#include <algorithm>
#include <string>

#include "data/LocalizationModel.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "player/screens/ScreenKit.h"
#include "presentation/MotionComponents.h"
#include "raid/cards/CardSlotEvents.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/ui/CardUISlot.h"
#include "raid/cards/ui/DeckBuilderCurrencyDisplayScript.h"
#include "raid/cards/ui/DeckPreviewUI.h"
#include "raid/cards/ui/DeckSelectionScript.h"
#include "ui/ScrollSnapSelectionIndexDisplay.h"
#include "raid/cards/ui/DeckTab.h"
#include "raid/cards/ui/RaidCardBoostDeckBuilderSubpanel.h"
#include "raid/cards/ui/RaidCardResearchPanel.h"
#include "raid/cards/ui/RaidSkillBookPanel.h"
#include "raid/cards/ui/SeasonCardBoostWelcomePanel.h"
#include "raid/cards/ui/UpgradeAllRaidCardsButton.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "platform/ui/Label.h"
#include "ui/PanelTemplates.h"
#include "ui/TableLayoutGroup.h"
#include "ui/SlicedSpriteAdjustor.h"
#include "ui/UISection.h"
#include "ui/ZVToolTransform.h"

namespace {

using platform::GameObject;
using platform::Handle;
using PanelKit::L;

constexpr platform::Color kButtonTint{0.2f, 0.45f, 0.85f, 1};
constexpr platform::Color kTabTint{0.35f, 0.25f, 0.55f, 1};

// The caption handle may be null when the caller keeps no reference to the label.
platform::Button* AddButton(GameObject* parent, const std::string& name, platform::Vector3 at, platform::Vector2 size,
                            platform::Color tint, Handle<RichTextLabel>* caption) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  if (caption) *caption = go->GetComponentInChildren<RichTextLabel>();
  // Captions shrink to their button's face rather than spill out of it.
  PanelTemplates::FitCaption(go);
  return go->GetComponent<platform::Button>();
}

RichTextLabel* Label(GameObject* parent, const char* name, platform::Vector3 at, platform::Vector2 size, float font) {
  return PanelTemplates::AddLabel(parent, name, at, size, font)->GetComponent<RichTextLabel>();
}

GameObject* Build(GameObject* parent) {
  // The panel's Awake connects to the buttons and the page switcher assigned further down, so it
  // must not run before the whole tree is built.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("DeckBuilderPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<DeckBuilderPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  parts.noButton = false;
  parts.size = {5.8f, 9.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  GameObject* cards = PanelKit::AddGroup(box, "CardsPage");
  GameObject* research = PanelKit::AddGroup(box, "ResearchPage");
  auto* pages = box->AddComponent<PageSwitcher>();
  // The positions in this list are what PAGEINDEX_CARDS and PAGEINDEX_RESEARCH_TREE select, so the
  // order has to match those constants.
  pages->pages = {cards, research};
  panel->pageSwitcher = pages;
  panel->researchPageButton = AddButton(cards, "ResearchButton", {2.2f, 4.05f, -0.1f}, {1.1f, 0.4f}, kTabTint, nullptr);
  if (auto* t = panel->researchPageButton->gameObject()->GetComponentInChildren<RichTextLabel>())
    t->SetText(L("RAID_RESEARCH"));
  panel->cardsPageButton = AddButton(research, "CardsButton", {2.2f, 4.05f, -0.1f}, {1.1f, 0.4f}, kTabTint, nullptr);
  if (auto* t = panel->cardsPageButton->gameObject()->GetComponentInChildren<RichTextLabel>()) t->SetText(L("DECK_BUILDER"));

  panel->setText = Label(cards, "SetText", {-2.5f, 3.55f, -0.1f}, {0.6f, 0.4f}, 0.18f);
  GameObject* tabs = PanelKit::AddGroup(cards, "DeckTabs", {0.2f, 3.55f, -0.1f});
  auto* selector = tabs->AddComponent<DeckSelectionScript>();
  selector->deckIndexDisplay =
      PanelKit::AddGroup(cards, "PageDots", {0.2f, 3.22f, -0.1f})->AddComponent<ScrollSnapSelectionIndexDisplay>();
  panel->deckSelector = selector;
  GameObject* row = PanelKit::AddGroup(cards, "DeckPreview", {0, 2.45f, -0.1f});
  auto* preview = row->AddComponent<DeckPreviewUI>();
  preview->slotSize = DeckBuilderPanel::kCellSize;
  // The spacing is a cell's width plus the grid's gap, so the deck row is spaced like a row of the
  // grid.
  preview->slotSpacing = DeckBuilderPanel::kCellSize.x + DeckBuilderPanel::kSpacing.x;
  panel->deckPreview = preview;

  panel->cardsUnlockedText = Label(cards, "CardsUnlocked", {-1.5f, 1.6f, -0.1f}, {2.6f, 0.3f}, 0.15f);
  panel->cardsTotalLevelText = Label(cards, "CardsTotalLevel", {1.4f, 1.6f, -0.1f}, {2.6f, 0.3f}, 0.15f);
  panel->sortButton = AddButton(cards, "SortButton", {-2.25f, -4.35f, -0.1f}, {1.1f, 0.42f}, kButtonTint, &panel->sortButtonText);
  panel->bookButton = AddButton(cards, "BookButton", {-1.1f, -4.35f, -0.1f}, {1.1f, 0.42f}, kButtonTint, nullptr);
  if (auto* t = panel->bookButton->gameObject()->GetComponentInChildren<RichTextLabel>()) t->SetText(L("RAID_CARD_BOOK"));
  GameObject* practiceHolder = PanelKit::AddGroup(cards, "PracticeArena", {0.05f, -4.35f, -0.1f});
  panel->practiceArenaButton = AddButton(practiceHolder, "Practice", {0, 0, 0}, {1.1f, 0.42f}, kTabTint, &panel->practiceArenaText);
  panel->practiceArenaButtonHolder = practiceHolder;
  panel->upgradeAllButton = UpgradeAllRaidCardsButton::Build(cards, {1.75f, -4.35f, -0.1f}, {1.9f, 0.42f});
  GameObject* balance = PanelTemplates::AddLabel(box, "WildcardBalance", {-1.6f, 4.05f, -0.1f}, {2.0f, 0.35f}, 0.18f);
  panel->wildcardText = balance->GetComponent<RichTextLabel>();
  // The label is shared: the panel keeps the handle, while the display script writes the text.
  balance->AddComponent<DeckBuilderCurrencyDisplayScript>()->wildcardCurrencyOwnedText = panel->wildcardText;
  panel->boostedCardSubPanelParent = PanelKit::AddGroup(cards, "BoostedCards", {0, 0.55f, -0.1f});
  // The grid sections tint their light panel a shade above the panel's own face, so the cards
  // stand out on them.
  panel->backgroundColor = {0.2f, 0.22f, 0.4f, 1};

  // The grid's window clips the scrolled content.
  GameObject* window = PanelKit::AddGroup(cards, "CardCollection", {0, -1.45f, -0.1f});
  auto* rect = window->AddComponent<platform::RectTransform>();
  // The window reaches windowHalfHeight above and below its centre. OnCardSlotSelected scrolls by
  // the same value, so the two must stay in step.
  rect->sizeDelta = {5.6f, 2 * panel->windowHalfHeight};
  window->AddComponent<platform::Mask>();
  panel->cardCollectionRect = window;
  // The spawner starts at the window's top edge, and RefreshLayout stacks the sections downwards
  // from its zero.
  panel->cardSpawner = PanelKit::AddGroup(window, "CardSpawner", {0, panel->windowHalfHeight, 0});
  // The grid sections copy this table: five columns, cells as tall as the cards are.
  GameObject* layout = PanelKit::AddGroup(cards, "GridSectionTemplate");
  layout->AddComponent<platform::RectTransform>();
  auto* table = layout->AddComponent<UI::TableLayoutGroup>();
  table->constraint = platform::GridConstraint::FixedColumnCount;
  table->constraintCount = DeckBuilderPanel::kColumns;
  table->spacing = DeckBuilderPanel::kSpacing;
  table->m_RowSizing = RowSizeType::Aspect;
  // The aspect is height over width: a cell 2 wide and 3 tall would give 1.5.
  table->m_Aspect = DeckBuilderPanel::kCellSize.y / DeckBuilderPanel::kCellSize.x;
  table->childAlignment = platform::TextAnchor::UpperCenter;
  table->cellSize = DeckBuilderPanel::kCellSize;
  // The template is only a source of settings for the sections, so it stays inactive.
  layout->SetActive(false);
  panel->templateLayoutGroup = table;
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// CreateDeckBuilderPanel opens the panel by this same path, so the two strings must match.
const platform::TemplateRegistration kTemplate("Prefabs/DeckBuilderPanel", Build);

RaidCardModel* Model() { return RaidCardModel::instance(); }

int CategoryOrder(RaidSkillCategory c) { return static_cast<int>(c); }

}  // namespace

// ---- lifecycle ----

void DeckBuilderPanel::Awake() {
  // The handlers connected below capture this, which is why OnDestroy has to drop connections_.
  PanelScript::Awake();
  if (PageSwitcher* pages = pageSwitcher.Get())
    connections_.push_back(pages->OnPageSwitched.Connect([this] { OnPageSwitched(); }));
  if (platform::Button* b = researchPageButton.Get())
    connections_.push_back(b->onClick.Connect([this] {
      // The button only changes the index; OnPageSwitched does the work that belongs to the
      // change.
      if (PageSwitcher* pages = pageSwitcher.Get()) pages->ActiveIndex(PAGEINDEX_RESEARCH_TREE);
    }));
  if (platform::Button* b = cardsPageButton.Get())
    connections_.push_back(b->onClick.Connect([this] {
      if (PageSwitcher* pages = pageSwitcher.Get()) pages->ActiveIndex(PAGEINDEX_CARDS);
    }));
  if (platform::Button* b = bookButton.Get()) connections_.push_back(b->onClick.Connect([this] { BookButtonHandler(); }));
  if (platform::Button* b = practiceArenaButton.Get())
    connections_.push_back(b->onClick.Connect([this] { PracticeButtonHandler(); }));
  if (RaidCardModel* model = Model()) {
    connections_.push_back(model->OnDeckSwitched.Connect([this](RaidSkillDeck*, RaidSkillDeck*) { OnDeckSwitched(); }));
    connections_.push_back(model->OnRaidCardEquipped.Connect(
        [this](RaidSkillDeck* deck, int slot, RaidCardID previous, RaidCardID current) {
          OnRaidCardEquipped(deck, slot, previous, current);
        }));
    connections_.push_back(model->RaidCardInfoChangedDelegate.Connect([this](const std::set<RaidCardID>& changed) {
      for (RaidCardID card : changed) ReInitCard(card, RaidType::Clan);
    }));
    connections_.push_back(model->RaidCardLevelUpDelegate.Connect(
        [this](RaidCardID card, int previous, int current) { OnCardLevelChanged(card, previous, current); }));
    connections_.push_back(model->RaidCardsAddedDelegate.Connect([this](RaidCardID card, int) { ReInitCard(card, RaidType::None); }));
    connections_.push_back(model->RaidDecksValidatedDelegate.Connect([this] { RefreshData(); }));
    connections_.push_back(model->RaidDecksLoadedDelegate.Connect([this] {
      // The cache is a copy of the model's records, so it is renewed before RefreshData walks it.
      ReCacheNonBoostedRaidCard();
      RefreshData();
    }));
    // More decks or slots after a raid level-up: the tabs and the row follow.
    connections_.push_back(model->RaidLevelUpDeckRefreshedDelegate.Connect([this] {
      if (DeckSelectionScript* tabs = deckSelector.Get()) tabs->Init();
    }));
  }
  if (RaidMasterTierModel* master = RaidMasterTierModel::instance())
    connections_.push_back(master->SeasonInfoUpdatedDelegate.Connect([this](bool) { OnSeasonInfoUpdated(); }));
  connections_.push_back(CardSlotEvents::ShowUsedTimer().Connect([this](RaidCardID card, bool shown) {
    // The panel remembers which cards have their countdown open, so that RefreshUsedTimerDisplay
    // can open it again after the cards have been rearranged.
    if (shown) usedTimerDisplayShowing.insert(card);
    else usedTimerDisplayShowing.erase(card);
  }));
}

void DeckBuilderPanel::OnEnable() {
  // This connection has its own field instead of joining connections_, so that enabling the panel
  // again replaces the entry rather than adding another.
  if (platform::Button* b = sortButton.Get()) sortConnection_ = b->onClick.Connect([this] { CycleSortType(); });
}

void DeckBuilderPanel::OnDestroy() {
  // The arrival callbacks hold a plain this pointer and live in the followers, not in
  // connections_, so they need their own clearing.
  ClearSubscribedFollowEvents();
  connections_.clear();
  gridConnections_.clear();
  sortConnection_.Disconnect();
  PanelScript::OnDestroy();
}

void DeckBuilderPanel::Init(bool showPracticeButton) {
  // The holder is made once and reused when Init runs again. It sits under the spawner, so
  // scrolling moves the widgets together with their sections.
  if (!cardGraphicHolder_.Get()) {
    if (GameObject* spawner = cardSpawner.Get()) cardGraphicHolder_ = PanelKit::AddGroup(spawner, "cardGraphicHolder");
  }
  RaidCardModel* model = Model();
  if (DeckPreviewUI* row = deckPreview.Get(); row && model) {
    row->SetDeck(&model->GetActiveDeck());
    // The panel calls SetDeck on the row itself, which lets a slot stay empty until the card
    // flying towards it has landed.
    row->automaticUpdate = false;
  }
  if (DeckSelectionScript* tabs = deckSelector.Get()) tabs->Init();
  // InitSlots comes before UpdateText because it counts the unlocked cards that the text prints.
  InitSlots();
  UpdateText();
  if (GameObject* holder = practiceArenaButtonHolder.Get()) holder->SetActive(showPracticeButton);
  TryShowSeasonCardBoostInfoPanel();
}

void DeckBuilderPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateText();
}

void DeckBuilderPanel::UpdateText() {
  SetTitle("DECK_BUILDER");
  PanelKit::SetText(setText, L("SET"));
  PanelKit::SetText(practiceArenaText, L("DECK_BUILDER_TEST_BUILD"));
  PanelKit::SetText(cardsUnlockedText, LocalizationModel::GetLocalizedStringFormat("DECK_BUILDER_CLAN_SKILLS_UNLOCKED", unlockedCount));
  const RaidCardModel* model = Model();
  PanelKit::SetText(cardsTotalLevelText, LocalizationModel::GetLocalizedStringFormat(
                                             "DECK_BUILDER_TOTAL_CARD_LEVELS", model ? model->GetTotalRaidSkillLevels() : 0));
  PanelKit::SetText(sortButtonText, L("DECK_BUILDER_SORT_TYPE"));
}

namespace {
RaidCardResearchPanel* OpenResearchPanel() {
  // The open panels are searched by type. An expired handle gives null, which the cast passes on
  // as null, so it is skipped.
  for (const auto& handle : PanelModel::allPanels()) {
    if (auto* found = dynamic_cast<RaidCardResearchPanel*>(handle.Get())) return found;
  }
  return nullptr;
}
}  // namespace

// Closing with uncommitted research levels turns to the research page and asks first; the panel
// then closes only from the confirmation's callback. That callback calls the base class version by
// name, since this override would ask the same question again.
void DeckBuilderPanel::PerformClose() {
  const RaidCardResearchPanel* research = OpenResearchPanel();
  if (research && research->HasUncommittedLevels()) {
    if (PageSwitcher* pages = pageSwitcher.Get()) pages->ActiveIndex(PAGEINDEX_RESEARCH_TREE);
    // The answer may come after the panel is gone, so the callback holds a handle rather than
    // this.
    platform::Handle<DeckBuilderPanel> self(this);
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateConfirmationPanel("RAID_CARD_RESEARCH_LEVEL_UNCOMMITTED_WARN_TITLE",
                                      "RAID_CARD_RESEARCH_LEVEL_UNCOMMITTED_WARN_DESCR", [self](PanelScript*) {
                                        if (DeckBuilderPanel* panel = self.Get()) panel->PanelScript::PerformClose();
                                      });
    }
    return;
  }
  PanelScript::PerformClose();
}

// ---- buttons ----

void DeckBuilderPanel::CycleSortType() {
  constexpr int cardSortTypeLength = 1;
  // With a length of 1 the next type is (0 + 1) % 1 = 0, so a tap sorts the grid again by the same
  // type.
  currentSortType = static_cast<CardSortType>((static_cast<int>(currentSortType) + 1) % cardSortTypeLength);
  SortSlotsByCategory();
  RefreshLayout(false);
  UpdateText();
}

void DeckBuilderPanel::BookButtonHandler() {
  PanelKit::PlayTap();
  RaidCardModel* model = Model();
  PanelFactory::CreateRaidSkillBookPanel(model ? &model->GetActiveDeck() : nullptr, RaidCardID::None, RaidType::Clan);
}

void DeckBuilderPanel::PracticeButtonHandler() {
  PanelFactory::Open<PanelScript>({.path = "Prefabs/ClanRaidPracticePanel", .title = "PRACTICE_RAID"});
}

// The depth given to flying cards: a panel at z 0 yields -4.9999, in front of the panel's own
// parts, which sit at small negative offsets.
float DeckBuilderPanel::MinPanelZ() const { return gameObject()->transform()->position().z - 4.9999f; }

// ---- the cached records ----

const std::map<RaidCardID, RaidCardInfo>& DeckBuilderPanel::GetAllNonBoostCardInfos() {
  // A flag marks the cache as made, not its contents, so an empty result is kept and not asked for
  // again on each call.
  if (!cacheMade_) ReCacheNonBoostedRaidCard();
  return nonBoostedCachedCardInfo_;
}

void DeckBuilderPanel::ReCacheNonBoostedRaidCard() {
  cacheMade_ = true;
  nonBoostedCachedCardInfo_.clear();
  // No boost filter is applied here. Boosted cards are kept out of the grid by the IsBoosted
  // checks wherever a card is shown.
  if (const RaidCardModel* model = Model()) nonBoostedCachedCardInfo_ = model->GetAllRaidCardInfo();
}

bool DeckBuilderPanel::IsBoosted(RaidCardID card) const {
  const RaidMasterTierModel* master = RaidMasterTierModel::instance();
  // Without a season model no card counts as boosted.
  return master && master->GetActiveSeasonRaidCardBoost(card) > 0;
}

// ---- the grid ----

void DeckBuilderPanel::DestroyGrid() {
  // Callbacks and connections go first, so that no event from a widget being torn down reaches the
  // panel.
  ClearSubscribedFollowEvents();
  gridConnections_.clear();
  for (const auto& handle : cardUISlotList_) {
    if (CardUISlot* w = handle.Get()) {
      // The widget is hidden before it is destroyed, so the old grid does not show beside the new
      // one even if the destruction takes effect later.
      w->gameObject()->SetActive(false);
      GameObject::Destroy(w->gameObject());
    }
  }
  for (auto& [key, grid] : sections_) {
    if (UI::UISection* section = grid.section.Get()) {
      section->gameObject()->SetActive(false);
      GameObject::Destroy(section->gameObject());
    }
  }
  // These containers refer to the same widgets and are emptied together. cardTransformDict_ is
  // keyed by raw pointers, so an entry left behind would name a destroyed widget.
  sections_.clear();
  cardUISlotList_.clear();
  cardUISlotDict_.clear();
  cardTransformDict_.clear();
}

void DeckBuilderPanel::InitSlots() {
  RaidCardModel* model = Model();
  GameObject* holder = cardGraphicHolder_.Get();
  if (!model || !holder) return;
  // Starting from an empty grid makes the method repeatable: a second call replaces the widgets
  // instead of doubling them.
  DestroyGrid();
  // Each card id gets an entry with an empty handle, so a card without a record is found but
  // yields null from GridCard.
  for (int k = 0; k < kRaidCardIDCount; ++k) cardUISlotDict_[static_cast<RaidCardID>(k)] = {};
  unlockedCount = 0;
  const RaidSkillDeck& active = model->GetActiveDeck();
  for (const auto& [id, info] : GetAllNonBoostCardInfos()) {
    CardUISlot* w = CardUISlotTemplate::Build(holder, "Card" + std::string(EnumName(id)), {0, 0, -0.05f}, kCellSize);
    // The follower has to be there before GroupSlotsByAvailability, which points it at the card's
    // placeholder.
    w->gameObject()->AddComponent<TransformFollower>();
    // The cached map decides which cards get a widget and feeds the unlocked count; the widget
    // itself is filled from the model's current record.
    w->Init(model->GetRaidCardInfo(id, false), false, RaidType::None);
    w->SetHasNotifications(true);
    gridConnections_.push_back(w->OnCardSlotSelected.Connect([this](CardUISlot* s) { OnCardSlotSelected(s); }));
    gridConnections_.push_back(w->OnCardEquippedFullDeck.Connect([this](CardUISlot* s) { OnCardEquippedFullDeck(s); }));
    cardUISlotList_.emplace_back(w);
    cardUISlotDict_[id] = w;
    // No placeholder exists yet, so this sets the widget's visibility alone; the placeholder gets
    // the same state when it is made.
    ShowCard(w, !active.IsCardEquipped(id) && !IsBoosted(id));
    if (info.CurrentLevel() > 0) ++unlockedCount;
  }
  RefreshSlots(active);
  GroupSlotsByAvailability();
  SortSlotsByCategory();
  // The new widgets all start at the holder's origin. Teleporting puts them straight onto their
  // placeholders instead of letting them fly in from there.
  RefreshLayout(true);
}

// A card and its place in the grid are shown or hidden together.
void DeckBuilderPanel::ShowCard(CardUISlot* card, bool shown) {
  if (!card) return;
  card->gameObject()->SetActive(shown);
  auto it = cardTransformDict_.find(card);
  if (it != cardTransformDict_.end()) {
    if (GameObject* place = it->second.Get()) place->SetActive(shown);
  }
}

GameObject* DeckBuilderPanel::Placeholder(const CardUISlot* card) const {
  auto it = cardTransformDict_.find(card);
  return it == cardTransformDict_.end() ? nullptr : it->second.Get();
}

// Brings the grid in line with the given deck after a switch. Only cards held by some deck can
// change: one in the first deck but not the second has to appear when the second becomes active,
// while a card in no deck is already shown. That is why the loops walk the decks and not the whole
// grid.
void DeckBuilderPanel::RefreshSlots(const RaidSkillDeck& deck) {
  RaidCardModel* model = Model();
  if (!model) return;
  for (const RaidSkillDeck& each : model->decks) {
    for (RaidCardID id : each) {
      if (id == RaidCardID::None) continue;
      CardUISlot* w = GridCard(id);
      GameObject* place = Placeholder(w);
      if (!w || !place) continue;
      ShowCard(w, !deck.IsCardEquipped(id) && !IsBoosted(id));
      if (auto* follower = w->gameObject()->GetComponent<TransformFollower>()) {
        // The card may still be following a deck slot from an earlier equip, so it is aimed at its
        // own place again.
        follower->Follow(place);
        follower->TeleportToTarget();
      }
    }
  }
}

// Sorts the widgets into an unlocked and a locked section, making a fresh placeholder for each.
// The old sections go with their placeholders, so cardTransformDict_ is cleared along with them.
// Callers sort and lay out afterwards, because the new placeholders stand in the order of the
// widget list.
void DeckBuilderPanel::GroupSlotsByAvailability() {
  GameObject* spawner = cardSpawner.Get();
  const UI::TableLayoutGroup* templ = templateLayoutGroup.Get();
  if (!spawner || !templ) return;
  // Placeholders are remade with their sections; the cards keep their objects.
  for (auto& [key, grid] : sections_) {
    if (UI::UISection* section = grid.section.Get()) {
      section->gameObject()->SetActive(false);
      GameObject::Destroy(section->gameObject());
    }
  }
  sections_.clear();
  cardTransformDict_.clear();
  const RaidMasterTierModel* master = RaidMasterTierModel::instance();
  if (master && master->HasAnyActiveSeasonRaidCardBoosts()) {
    // The subpanel is built once and only initialised again on later regroupings, until
    // OnSeasonInfoUpdated discards it.
    if (!currentBoostedCardSubPanel.Get()) {
      if (GameObject* parent = boostedCardSubPanelParent.Get())
        currentBoostedCardSubPanel = RaidCardBoostDeckBuilderSubpanel::Build(parent);
    }
    if (RaidCardBoostDeckBuilderSubpanel* sub = currentBoostedCardSubPanel.Get()) sub->Init(deckPreview.Get());
  }
  const RaidSkillDeck* active = Model() ? &Model()->GetActiveDeck() : nullptr;
  for (const auto& handle : cardUISlotList_) {
    CardUISlot* w = handle.Get();
    const RaidCardInfo* info = w ? w->raidCardInfo() : nullptr;
    if (!info) continue;
    // The map's key is the unlocked state. A section is made when its first card turns up, so a
    // player with no locked cards has no locked section and Section(false) returns null.
    const bool key = info->Unlocked();
    GridSection& grid = sections_[key];
    if (!grid.section.Get()) {
      UI::UISection* section =
          UI::UISection::CreateSectionFromTemplate<UI::TableLayoutGroup>(spawner, "", backgroundColor, true, *templ);
      // Without a section the card gets no placeholder; the next card of the same group tries
      // again.
      if (!section) continue;
      section->gameObject()->SetName(key ? "UnlockedSection" : "LockedSection");
      section->SetWidth(kSectionWidth);
      if (platform::Sprite* back = section->backgroundSprite.Get()) {
        ZVTool::ChangeSprite(back, platform::SpriteCollection::Get("RaidCardCollection"), "SectionBackground");
        // The sliced background follows the section as it grows with its cards; alone it kept
        // its first hundred pixels, a blank box in the grid's middle.
        auto* fit = back->gameObject()->AddComponent<SlicedSpriteAdjustor>();
        fit->scaleSplicedSprites = false;
        fit->preserveAspect = false;
        fit->adjustPivot = false;
        fit->adjustCollider = false;
        fit->RefreshSpriteSize();
      }
      grid.section = section;
    }
    GameObject* place = GameObject::Create("Place" + std::string(EnumName(info->ID)));
    place->AddComponent<platform::RectTransform>();
    grid.section->AddChild(place->transform(), false);
    cardTransformDict_[w] = place;
    // The same test as in ShowCard's callers: a card has a place only while it is neither in the
    // active deck nor boosted. Without a model nothing is shown.
    const bool shown = active && !active->IsCardEquipped(info->ID) && !IsBoosted(info->ID);
    place->SetActive(shown);
    // The placeholder followed until now has gone with its section, so the follower needs the new
    // one.
    if (auto* follower = w->gameObject()->GetComponent<TransformFollower>()) follower->Follow(place);
  }
  // The locked cards come last; the unlocked ones take the table's spacing round them, and the
  // bottom padding when nothing follows.
  const float sx = templ->spacing.x, sy = templ->spacing.y;
  UI::UISection* unlocked = Section(true);
  UI::UISection* locked = Section(false);
  if (locked) {
    // Sections are created in the order their first cards come up, so the locked one may have been
    // made first.
    locked->transform()->SetAsLastSibling();
    if (unlocked) unlocked->SetContentPadding(sx, sy);
  } else if (unlocked) {
    unlocked->SetContentPadding(sx, sy, sx, bottomPadding);
  }
  for (UI::UISection* section : {unlocked, locked}) {
    if (!section) continue;
    // These sections are created after the template was built and set up for drawing, so they need
    // the layer and the panel's draw setup applied here.
    ZVTool::SetLayerRecursively(section->gameObject(), spawner->layer());
    PanelTemplates::DrawWithPanel(section->gameObject());
  }
  // Without teleporting, the cards glide to their new places. Callers that want them there at once
  // call RefreshLayout(true) afterwards.
  RefreshLayout(false);
}

UI::UISection* DeckBuilderPanel::Section(bool unlocked) const {
  auto it = sections_.find(unlocked);
  return it == sections_.end() ? nullptr : it->second.section.Get();
}

float DeckBuilderPanel::SectionBottomPadding(bool unlocked) const {
  const UI::UISection* section = Section(unlocked);
  // A section that does not exist has a padding of 0.
  return section ? section->padding[3] : 0;
}

float DeckBuilderPanel::CellHeight() const {
  // The template's height is the fallback. The loop visits the locked section last, so its table
  // decides when both sections exist.
  float h = 0;
  const UI::TableLayoutGroup* templ = templateLayoutGroup.Get();
  if (templ) h = templ->cellSize.y;
  for (bool key : {true, false}) {
    const UI::UISection* section = Section(key);
    if (const auto* table = section ? dynamic_cast<const UI::TableLayoutGroup*>(section->layoutGroup()) : nullptr)
      h = table->cellSize.y;
  }
  return h;
}

void DeckBuilderPanel::SortSlotsByCategory() {
  // The list runs support, affliction, burst, each from its lowest level; every placeholder in
  // turn goes first among its siblings, so the grid shows burst first, highest level first.
  auto before = [](const platform::Handle<CardUISlot>& a, const platform::Handle<CardUISlot>& b) {
    const RaidCardInfo* x = a.Get() ? a.Get()->raidCardInfo() : nullptr;
    const RaidCardInfo* y = b.Get() ? b.Get()->raidCardInfo() : nullptr;
    // Widgets without a record sort before those with one, and two of them compare as equal, which
    // keeps the strict ordering std::sort requires.
    if (!x || !y) return x == nullptr && y != nullptr;
    if (x->CardCategory != y->CardCategory) return CategoryOrder(x->CardCategory) > CategoryOrder(y->CardCategory);
    if (x->CurrentLevel() != y->CurrentLevel()) return x->CurrentLevel() < y->CurrentLevel();
    // Equal cards are listed by falling ID, so the grid shows them by rising ID. The reversal for
    // levels works the same way: levels 3 and 7 are listed as 3, 7, each placeholder moves to the
    // front in turn, and the grid reads 7, 3.
    return x->ID > y->ID;
  };
  std::sort(cardUISlotList_.begin(), cardUISlotList_.end(), before);
  for (const auto& handle : cardUISlotList_) {
    if (GameObject* place = Placeholder(handle.Get())) place->transform()->SetAsFirstSibling();
  }
}

// Stacks the sections, then passes the resulting cell sizes on to the deck row and the widgets.
// With teleport false the followers travel to the changed places by themselves; with true they
// jump there at once.
void DeckBuilderPanel::RefreshLayout(bool teleport) {
  float top = 0;
  for (bool key : {true, false}) {
    UI::UISection* section = Section(key);
    if (!section) continue;
    // Each section lays itself out before its height is read, because the height depends on its
    // rows. With heights 4 and 3 the unlocked section lands at 0 and the locked one at -4.
    section->RefreshLayout();
    section->transform()->SetLocalPosition({0, top, 0.05f});
    const platform::RectTransform* rt = section->sectionRT.Get();
    top -= rt ? rt->height() : 0;
  }
  if (DeckPreviewUI* row = deckPreview.Get()) {
    row->SetScalingStyle(DeckPreviewScalingStyle::Set);
    // The row takes the cell height the sections have just worked out, so this has to follow the
    // loop above.
    row->SetCardScale(CellHeight());
  }
  // The cards take their places' sizes.
  for (const auto& handle : cardUISlotList_) {
    CardUISlot* w = handle.Get();
    const GameObject* place = Placeholder(w);
    const auto* rt = place ? place->GetComponent<platform::RectTransform>() : nullptr;
    if (rt) w->SetSize(rt->size());
  }
  if (!teleport) return;
  for (const auto& handle : cardUISlotList_) {
    if (CardUISlot* w = handle.Get()) {
      if (auto* follower = w->gameObject()->GetComponent<TransformFollower>()) follower->TeleportToTarget();
    }
  }
}

void DeckBuilderPanel::RefreshData() {
  RaidCardModel* model = Model();
  if (!model) return;
  if (DeckPreviewUI* row = deckPreview.Get()) {
    // A prompt to choose a slot belongs to the deck as it was, so it is dropped before the deck is
    // set again.
    row->CancelUserIndexSelection();
    row->SetDeck(&model->GetActiveDeck());
  }
  ClearSubscribedFollowEvents();
  for (const auto& [id, info] : GetAllNonBoostCardInfos()) {
    // The widgets keep their objects and are only filled again; cards without a widget are
    // skipped.
    if (CardUISlot* w = GridCard(id)) w->Init(model->GetRaidCardInfo(id, false), false, RaidType::None);
  }
  const PageSwitcher* pages = pageSwitcher.Get();
  // The grid is regrouped only while the cards page is up. A panel without a page switcher counts
  // as being on that page.
  if (!pages || pages->ActiveIndex() == PAGEINDEX_CARDS) {
    GroupSlotsByAvailability();
    SortSlotsByCategory();
    RefreshLayout(true);
  }
}

// ---- flying cards ----

void DeckBuilderPanel::ClearSubscribedFollowEvents() {
  for (const auto& handle : transformFollowerList_) {
    // Only the callback is removed: a follower on its way keeps its target, but its arrival no
    // longer reaches the panel.
    if (TransformFollower* f = handle.Get()) f->OnReachedTarget = nullptr;
  }
  transformFollowerList_.clear();
}

void DeckBuilderPanel::WaitForArrival(CardUISlot* card) {
  auto* follower = card->gameObject()->GetComponent<TransformFollower>();
  if (!follower) return;
  // A card sent off again before landing is already listed, so it is not added twice; its callback
  // is simply replaced.
  const bool listed = std::any_of(transformFollowerList_.begin(), transformFollowerList_.end(),
                                  [follower](const auto& h) { return h.Get() == follower; });
  if (!listed) transformFollowerList_.emplace_back(follower);
  // The widget is held by handle in case the grid is rebuilt during the flight. The plain this is
  // covered by ClearSubscribedFollowEvents in OnDestroy.
  platform::Handle<CardUISlot> handle(card);
  follower->OnReachedTarget = [this, handle] {
    if (CardUISlot* w = handle.Get()) OnEquipAnimationEnded(w);
  };
}

void DeckBuilderPanel::OnEquipAnimationEnded(CardUISlot* card) {
  auto* follower = card->gameObject()->GetComponent<TransformFollower>();
  if (!follower) return;
  // The callback serves one flight, and the list drops this follower together with handles that
  // have expired.
  follower->OnReachedTarget = nullptr;
  std::erase_if(transformFollowerList_, [follower](const auto& h) { return h.Get() == follower || !h.Get(); });
  follower->TeleportToTarget();
  RaidCardModel* model = Model();
  // Cards flying in either direction end here. One returning to the grid is not in the active deck
  // and stays visible at its place; an equipped one is hidden, and the row is redrawn to show it
  // in its slot.
  if (model && model->GetActiveDeck().IsCardEquipped(card->Card())) {
    card->gameObject()->SetActive(false);
    DeckPreviewUI* row = deckPreview.Get();
    if (!row) return;
    row->SetDeck(&model->GetActiveDeck());
    // The rebuilt row has new slots: cards still flying in head for those.
    for (const auto& handle : transformFollowerList_) {
      TransformFollower* follower = handle.Get();
      auto* flying = follower ? follower->gameObject()->GetComponent<CardUISlot>() : nullptr;
      const int slot = flying ? model->GetActiveDeck().GetIndexOfSkill(flying->Card()) : -1;
      // A flying card with no slot in the row keeps its present target, as one on its way back to
      // the grid does.
      if (CardUISlot* target = row->GetCardSlotByIndex(slot)) follower->Follow(target->gameObject());
    }
  }
}

// Plays a deck change as two flights. When A in slot 2 gives way to B, A's place reappears and A
// starts from slot 2 towards it, the slot is emptied, B's place closes and B flies from there to
// slot 2. The slot shows B only when OnEquipAnimationEnded rebuilds the row. An equip sets
// previous to None for an empty slot, and an unequip sets current to None; each then plays one
// flight.
void DeckBuilderPanel::OnRaidCardEquipped(RaidSkillDeck* deck, int slotIndex, RaidCardID previous, RaidCardID current) {
  RaidCardModel* model = Model();
  // Only the active deck is on show, so changes to other decks need no animation.
  if (!model || deck != &model->GetActiveDeck()) return;
  DeckPreviewUI* row = deckPreview.Get();
  CardUISlot* slot = row ? row->GetCardSlotByIndex(slotIndex) : nullptr;
  const float z = MinPanelZ();
  CardUISlot* back = previous == RaidCardID::None ? nullptr : GridCard(previous);
  // Boosted cards are kept out of the grid, so they have no place to fly back to.
  if (back && !IsBoosted(previous)) {
    ShowCard(back, true);
    if (slot) {
      const platform::Vector3 at = slot->gameObject()->transform()->position();
      // The card starts on top of the slot it leaves, at the depth that keeps it in front of the
      // panel during the flight.
      back->gameObject()->transform()->SetPosition({at.x, at.y, z});
    }
    if (auto* follower = back->gameObject()->GetComponent<TransformFollower>()) follower->Follow(Placeholder(back));
    WaitForArrival(back);
  }
  // The slot is emptied at once so the outgoing card is not seen twice. It is left alone when the
  // previous card is boosted, since no flight covers that change.
  if (slot && (previous == RaidCardID::None || !IsBoosted(previous))) slot->Init(nullptr, true, RaidType::Clan);
  CardUISlot* in = current == RaidCardID::None ? nullptr : GridCard(current);
  if (in && !IsBoosted(current)) {
    // Only the place is hidden here. The widget stays active, because it is what flies, and is
    // hidden on arrival.
    if (GameObject* place = Placeholder(in)) place->SetActive(false);
    auto* follower = in->gameObject()->GetComponent<TransformFollower>();
    if (GameObject* place = Placeholder(in)) {
      // The start is read before RefreshLayout closes the gap, while the place still stands where
      // the card was.
      const platform::Vector3 at = place->transform()->position();
      in->gameObject()->transform()->SetPosition({at.x, at.y, z});
    }
    if (slot && follower) {
      follower->Follow(slot->gameObject());
      WaitForArrival(in);
    }
  }
  // No teleport here: it would end the flights just started, while the other cards slide together
  // on their own.
  RefreshLayout(false);
  RefreshUsedTimerDisplay();
}

void DeckBuilderPanel::OnDeckSwitched() {
  RaidCardModel* model = Model();
  if (!model) return;
  DeckPreviewUI* row = deckPreview.Get();
  if (row) row->CancelUserIndexSelection();
  // The callbacks go before the new deck is drawn, since OnEquipAnimationEnded would judge a late
  // arrival by the new deck and not by the one the card was meant for.
  ClearSubscribedFollowEvents();
  if (row) row->SetDeck(&model->GetActiveDeck());
  RefreshSlots(model->GetActiveDeck());
  // A switch shows its result at once, so cards still in the air are put on their places.
  RefreshLayout(true);
  RefreshUsedTimerDisplay();
}

void DeckBuilderPanel::OnPageSwitched() {
  if (DeckPreviewUI* row = deckPreview.Get()) {
    row->CancelUserIndexSelection();
    row->ForceDeselect();
  }
  ClearSubscribedFollowEvents();
  if (CardUISlot* last = lastSelectedSlot_.Get()) last->ForceDeselect();
  const PageSwitcher* pages = pageSwitcher.Get();
  if (pages && pages->ActiveIndex() == PAGEINDEX_RESEARCH_TREE) {
    // The research tree is its own panel over the builder, opened once; closed, the cards show.
    if (OpenResearchPanel()) return;
    platform::Handle<DeckBuilderPanel> self(this);
    if (RaidCardResearchPanel* research = PanelFactory::CreateRaidCardResearchPanel()) {
      research->SetCloseCallback("DeckBuilderPanel", [self](PanelScript*) {
        DeckBuilderPanel* panel = self.Get();
        PageSwitcher* switcher = panel ? panel->pageSwitcher.Get() : nullptr;
        // Closing the research panel turns back to the cards, which runs this handler again on its
        // cards branch and so carries out a postponed regroup.
        if (switcher && switcher->ActiveIndex() != PAGEINDEX_CARDS) switcher->ActiveIndex(PAGEINDEX_CARDS);
      });
    }
    return;
  }
  // A card unlocked while the research page was up could not change sections then, so the move is
  // made now.
  if (needRegroupOnTabSwitched) {
    needRegroupOnTabSwitched = false;
    GroupSlotsByAvailability();
    SortSlotsByCategory();
    RefreshLayout(false);
  }
}

// Scrolls the grid just far enough to bring the tapped card, with its menu, inside the window.
// With a window from -3 to 1 and a card reaching down to -3.5, the shift is -0.5 and the spawner
// rises by 0.5. The bottom edge is tested first, so it wins when both edges stick out.
void DeckBuilderPanel::OnCardSlotSelected(CardUISlot* widget) {
  if (!widget || !widget->raidCardInfo()) return;
  GameObject* window = cardCollectionRect.Get();
  GameObject* spawner = cardSpawner.Get();
  if (window && spawner) {
    const float centre = window->transform()->position().y;
    const float bottom = centre - windowHalfHeight, top = centre + windowHalfHeight;
    const auto [low, high] = widget->GetBoundsY();
    float shift = 0;
    if (low < bottom) shift = low - bottom;
    else if (high > top) shift = high - top;
    if (shift != 0) {
      platform::Vector3 at = spawner->transform()->localPosition();
      at.y -= shift;
      spawner->transform()->SetLocalPosition(at);
    }
  }
  // Kept so that OnPageSwitched can close the card's menu when the page changes.
  lastSelectedSlot_ = widget;
}

void DeckBuilderPanel::OnCardEquippedFullDeck(CardUISlot* widget) {
  DeckPreviewUI* row = deckPreview.Get();
  if (!row || !widget) return;
  // The player may take a while to pick a slot, and the grid can be rebuilt meanwhile, so the
  // prompt holds a handle to the card.
  platform::Handle<CardUISlot> handle(widget);
  row->PromptUserToSelectIndex([handle](int index) {
    if (CardUISlot* w = handle.Get()) w->EquipCardToSlotIndex(index);
  });
}

void DeckBuilderPanel::ReInitCard(RaidCardID card, RaidType type) {
  RaidCardModel* model = Model();
  CardUISlot* w = GridCard(card);
  const RaidCardInfo* info = model ? model->GetRaidCardInfo(card, true) : nullptr;
  // A card without a widget or without a record is left as it is.
  if (w && info) w->Init(info, false, type);
}

void DeckBuilderPanel::OnCardLevelChanged(RaidCardID card, int previous, int current) {
  // A first level, such as 0 to 1, moves the card from the locked to the unlocked section and so
  // needs a regroup; a step from 3 to 4 only refreshes the widget where it stands.
  if (previous == 0 && current >= 1) {
    const PageSwitcher* pages = pageSwitcher.Get();
    if (!pages || pages->ActiveIndex() == PAGEINDEX_CARDS) {
      ReInitCard(card, RaidType::Clan);
      GroupSlotsByAvailability();
      SortSlotsByCategory();
      RefreshLayout(false);
    } else {
      // Off the cards page the rebuild waits for OnPageSwitched, which clears this flag.
      needRegroupOnTabSwitched = true;
    }
    return;
  }
  ReInitCard(card, RaidType::Clan);
}

void DeckBuilderPanel::RefreshUsedTimerDisplay() {
  for (const auto& handle : cardUISlotList_) {
    CardUISlot* w = handle.Get();
    // Only remembered countdowns that are no longer visible are opened; those still showing are
    // left alone.
    if (w && usedTimerDisplayShowing.count(w->Card()) && !w->IsUsedTimerShown()) w->SetShowNextUsedTimer(true);
  }
}

// ---- the season ----

void DeckBuilderPanel::OnSeasonInfoUpdated() {
  const RaidMasterTierModel* master = RaidMasterTierModel::instance();
  RaidCardBoostDeckBuilderSubpanel* sub = currentBoostedCardSubPanel.Get();
  // With a subpanel on show its own HasUpdatedCardBoost decides; without one, the rebuild is
  // needed once the season has any boosts to show.
  const bool rebuild = sub ? !sub->HasUpdatedCardBoost()
                           : master && !master->GetAllActiveSeasonCardBoostInfo().empty();
  if (!rebuild) return;
  DestroyGrid();
  if (sub) {
    sub->gameObject()->SetActive(false);
    GameObject::Destroy(sub->gameObject());
    // The emptied handle makes GroupSlotsByAvailability, called from InitSlots, build a new
    // subpanel if boosts are still active.
    currentBoostedCardSubPanel = {};
  }
  InitSlots();
  TryShowSeasonCardBoostInfoPanel();
}

void DeckBuilderPanel::TryShowSeasonCardBoostInfoPanel() {
  const RaidMasterTierModel* master = RaidMasterTierModel::instance();
  if (master && master->CanShowSeasonCardBoostInfoPanel()) PanelFactory::CreateSeasonCardBoostWelcomePanel();
}

// ---- queries ----

CardUISlot* DeckBuilderPanel::GridCard(RaidCardID card) const {
  auto it = cardUISlotDict_.find(card);
  return it == cardUISlotDict_.end() ? nullptr : it->second.Get();
}

// Lists the cards as the player sees them: the unlocked section first, then the locked one, each
// in sibling order, which is the order SortSlotsByCategory set. Children that are no placeholder
// or are hidden are left out.
std::vector<CardUISlot*> DeckBuilderPanel::DisplayedCards() const {
  std::vector<CardUISlot*> out;
  for (bool key : {true, false}) {
    const UI::UISection* section = Section(key);
    const platform::RectTransform* content = section ? section->layoutGroupTransform.Get() : nullptr;
    if (!content) continue;
    for (platform::Transform* child : content->transform()->children()) {
      CardUISlot* w = CardAt(child->gameObject());
      if (w && child->gameObject()->activeSelf()) out.push_back(w);
    }
  }
  return out;
}

CardUISlot* DeckBuilderPanel::CardAt(const GameObject* placeholder) const {
  // The map runs from card to place, so the way back is a search through its entries. The cast
  // only removes the const of the key type; the widgets themselves are not const objects.
  for (const auto& [card, place] : cardTransformDict_)
    if (place.Get() == placeholder) return const_cast<CardUISlot*>(card);
  return nullptr;
}

bool DeckBuilderPanel::IsShownInGrid(RaidCardID card) const {
  const CardUISlot* w = GridCard(card);
  const GameObject* place = Placeholder(w);
  // Both objects have to be active: a card flying to a deck slot is still active itself, but its
  // place is already hidden, so it no longer counts as in the grid.
  return w && place && place->activeSelf() && w->gameObject()->activeSelf();
}

platform::Button* DeckBuilderPanel::EquipButton(RaidCardID card) const {
  const CardUISlot* w = GridCard(card);
  return w ? w->equipButton.Get() : nullptr;
}

CardUISlot* DeckBuilderPanel::DeckSlot(int slot) const {
  const DeckPreviewUI* row = deckPreview.Get();
  return row ? row->GetCardSlotByIndex(slot) : nullptr;
}

// Inside the class the plain name DeckTab means this method, so the tab's type has to be written
// with a leading ::.
platform::Button* DeckBuilderPanel::DeckTab(int deck) const {
  const DeckSelectionScript* tabs = deckSelector.Get();
  ::DeckTab* tab = tabs ? tabs->Tab(deck) : nullptr;
  return tab ? tab->button.Get() : nullptr;
}

platform::Button* DeckBuilderPanel::UpgradeAllButton() const {
  const UpgradeAllRaidCardsButton* b = upgradeAllButton.Get();
  return b ? b->button.Get() : nullptr;
}

DeckBuilderPanel* PanelFactory::CreateDeckBuilderPanel(bool showPracticeButton, PanelCallback close) {
  // Init runs from the callback given to Open. The template alone has no cards: the grid, the
  // texts and the practice button's visibility all come from Init.
  return Open<DeckBuilderPanel>({.path = "Prefabs/DeckBuilderPanel", .title = "DECK_BUILDER", .close = std::move(close)},
                                [showPracticeButton](DeckBuilderPanel& panel) { panel.Init(showPracticeButton); });
}
