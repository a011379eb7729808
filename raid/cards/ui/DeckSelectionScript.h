#pragma once
// The deck tabs: one DeckTab per deck of the card model, in pages of numberOfDecksPerPage, with
// page dots shown only for more than one page. The page shown is the active deck's; a second
// Init makes the pages again rather than adding to the first ones.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class DeckTab;
class ScrollSnapSelectionIndexDisplay;

class DeckSelectionScript final : public platform::Component {
 public:
  int numberOfDecksPerPage = 5;
  float tabSpacing = 0.55f;
  platform::Handle<platform::GameObject> deckTabsParent;
  // The page dots, one per page in a row, the shown page's lit.
  platform::Handle<ScrollSnapSelectionIndexDisplay> deckIndexDisplay;

  void OnDestroy() override;
  void Init();
  void ScrollCurrentPageToActiveDeck();
  // Shows another page, as a swipe of the paged view would.
  void ShowPage(int page);

  int TotalDecks() const;
  int TotalDeckPages() const;
  int CurrentSelectedPage() const;
  int ShownPage() const { return shownPage_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Middle-left for the last page of several, else middle-centre.
  bool PageAlignedLeft(int page) const;
  std::vector<DeckTab*> Tabs() const;
  DeckTab* Tab(int deck) const;

 private:
  platform::Routine AfterLayout();
  void WriteDots();
  std::vector<platform::Handle<platform::GameObject>> pages_;
  std::vector<bool> alignedLeft_;
  std::vector<platform::Handle<DeckTab>> tabs_;
  int shownPage_ = 0;
  platform::RoutineHandle routine_;
};
