/*
 * Lays out one tab per deck of the card model on page objects and shows a single page at a time.
 * Init discards the old pages, builds new ones with their tabs, then shows the active deck's page,
 * once directly and once more at the end of the frame. ShowPage sets shownPage_, switches the page
 * objects on and off and updates the dots, so a page change has to go through it to keep the three
 * in step.
 */
#include "raid/cards/ui/DeckSelectionScript.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "player/screens/ScreenKit.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/ui/DeckTab.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ScrollSnapSelectionIndexDisplay.h"

namespace {
constexpr float kDotSpacing = 0.3f;
}  // namespace

void DeckSelectionScript::OnDestroy() {
  if (routine_) StopRoutine(routine_);
  routine_ = {};
}

int DeckSelectionScript::TotalDecks() const {
  const RaidCardModel* model = RaidCardModel::instance();
  return model ? model->DeckCount() : 0;
}

// Rounds up so that a part-filled page counts: 11 decks at 5 per page give (11 + 4) / 5 = 3. A
// page size below 1 gives 0 instead of a division by zero.
int DeckSelectionScript::TotalDeckPages() const {
  if (numberOfDecksPerPage < 1) return 0;
  return (TotalDecks() + numberOfDecksPerPage - 1) / numberOfDecksPerPage;
}

int DeckSelectionScript::CurrentSelectedPage() const {
  const RaidCardModel* model = RaidCardModel::instance();
  if (numberOfDecksPerPage < 1 || !model) return 0;
  return model->ActiveDeckIndex / numberOfDecksPerPage;
}

bool DeckSelectionScript::PageAlignedLeft(int page) const {
  return page >= 0 && page < static_cast<int>(alignedLeft_.size()) && alignedLeft_[static_cast<size_t>(page)];
}

void DeckSelectionScript::Init() {
  // The pages of an earlier Init go first, so tabs are never doubled.
  for (const auto& page : pages_) {
    if (platform::GameObject* go = page.Get()) {
      go->SetActive(false);
      platform::GameObject::Destroy(go);
    }
  }
  pages_.clear();
  alignedLeft_.clear();
  tabs_.clear();
  platform::GameObject* parent = deckTabsParent.Get() ? deckTabsParent.Get() : gameObject();
  const int total = TotalDecks();
  const int pages = TotalDeckPages();
  platform::GameObject* page = nullptr;
  int onPage = 0;
  for (int j = 0; j < total && numberOfDecksPerPage >= 1; ++j) {
    if (j % numberOfDecksPerPage == 0) {
      const int index = j / numberOfDecksPerPage;
      page = ScreenKit::Child(parent, "DeckScrollPage" + std::to_string(index), {0, 0, 0});
      pages_.emplace_back(page);
      alignedLeft_.push_back(pages > 1 && index == pages - 1);
      onPage = std::min(numberOfDecksPerPage, total - j);
    }
    const int slot = j % numberOfDecksPerPage;
    const bool left = alignedLeft_.back();
    // A left-aligned last page is spaced as if it were full. With 7 decks, 5 per page and spacing
    // 0.55, its two tabs lie at -1.1 and -0.55, where a full page has its first two; a lone page
    // of 3 is centred at -0.55, 0 and 0.55.
    const int across = left ? numberOfDecksPerPage : onPage;
    const float x = (static_cast<float>(slot) - static_cast<float>(across - 1) / 2) * tabSpacing;
    // DeckTab::Awake connects the tap only if button is already set, so Awake has to wait until
    // the handles below are filled in.
    platform::DeferAwakeScope defer;
    platform::GameObject* go = PanelTemplates::AddButton(page, "DeckSwitcherTab" + std::to_string(j + 1), {x, 0, -0.05f},
                                                         {tabSpacing * 0.9f, 0.42f}, platform::Color::White());
    auto* tab = go->AddComponent<DeckTab>();
    tab->button = go->GetComponent<platform::Button>();
    tab->sprite = go->GetComponent<platform::Sprite>();
    tab->text = go->GetComponentInChildren<RichTextLabel>();
    tab->radioIndex = j;
    tabs_.emplace_back(tab);
  }
  for (const auto& t : tabs_) {
    if (DeckTab* tab = t.Get()) tab->SetRadioIndex(tab->radioIndex);
  }
  // The end-of-frame routine of an earlier Init may still be pending; it is replaced, so that one
  // at most is left waiting.
  if (routine_) StopRoutine(routine_);
  routine_ = StartRoutine(AfterLayout());
  ScrollCurrentPageToActiveDeck();
}

platform::Routine DeckSelectionScript::AfterLayout() {
  co_await platform::EndOfFrame{};
  routine_ = {};
  ScrollCurrentPageToActiveDeck();
}

void DeckSelectionScript::ScrollCurrentPageToActiveDeck() { ShowPage(CurrentSelectedPage()); }

void DeckSelectionScript::ShowPage(int page) {
  // Without pages the clamp's upper bound would be -1, below its lower bound, so that case is
  // handled apart.
  if (pages_.empty()) {
    shownPage_ = 0;
  } else {
    shownPage_ = std::clamp(page, 0, PageCount() - 1);
    for (int i = 0; i < PageCount(); ++i) {
      if (platform::GameObject* go = pages_[static_cast<size_t>(i)].Get()) go->SetActive(i == shownPage_);
    }
  }
  WriteDots();
}

void DeckSelectionScript::WriteDots() {
  ScrollSnapSelectionIndexDisplay* dots = deckIndexDisplay.Get();
  if (!dots) return;
  const int pages = TotalDeckPages();
  dots->gameObject()->SetActive(pages > 1);
  // The dots are made again only when their number is wrong; otherwise just the selection moves.
  // Three pages put them at -0.3, 0 and 0.3.
  if (static_cast<int>(dots->indexDisplays.size()) != pages) {
    dots->Init(pages);
    // In a row under the tabs, drawn with the panel they lie on.
    for (size_t i = 0; i < dots->indexDisplays.size(); ++i) {
      ScrollSnapIndexDisplayItem* dot = dots->indexDisplays[i].Get();
      if (dot == nullptr) continue;
      const float x = (static_cast<float>(i) - static_cast<float>(pages - 1) / 2) * kDotSpacing;
      dot->transform()->SetLocalPosition({x, 0, 0});
      if (platform::Sprite* look = dot->display.Get()) look->sortingOrder = PanelTemplates::kPanelSortingOrder;
    }
  }
  dots->SetSelected(shownPage_);
}

std::vector<DeckTab*> DeckSelectionScript::Tabs() const {
  std::vector<DeckTab*> out;
  for (const auto& t : tabs_) {
    if (DeckTab* tab = t.Get()) out.push_back(tab);
  }
  return out;
}

// Takes the zero-based deck index, one less than the number written on the tab, and gives null
// when no live tab has it.
DeckTab* DeckSelectionScript::Tab(int deck) const {
  for (const auto& t : tabs_) {
    if (DeckTab* tab = t.Get(); tab && tab->radioIndex == deck) return tab;
  }
  return nullptr;
}
