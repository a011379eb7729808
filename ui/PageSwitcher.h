#pragma once
// Shows one of its pages at a time by activating it and deactivating the others; nothing is
// created or destroyed. Empty entries of `pages` are skipped and never become the active page.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class PageSwitcher : public platform::Component {
 public:
  int startingIndex = 0;
  std::vector<platform::Handle<platform::GameObject>> pages;
  platform::Event<> OnPageSwitched;

  int ActiveIndex() const { return activeIndex; }
  // An index outside the list hides every page, keeps the active page and still reports.
  void ActiveIndex(int value);
  platform::GameObject* ActivePage() const { return activePage.Get(); }
  // An object that is no page changes nothing.
  void ActivePage(platform::GameObject* page);
  void ResetIndex() { ActiveIndex(startingIndex); }
  // Forgets the pages without touching them.
  void ClearPages() { pages.clear(); }

 protected:
  void Awake() override { ActiveIndex(startingIndex); }

 private:
  int activeIndex = 0;
  platform::Handle<platform::GameObject> activePage;
};
