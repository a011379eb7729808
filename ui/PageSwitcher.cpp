/*
 * Switches pages by index; a switch by object looks up the index first, so both report through
 * OnPageSwitched once.
 */
#include "ui/PageSwitcher.h"

void PageSwitcher::ActiveIndex(int value) {
  activeIndex = value;
  for (size_t i = 0; i < pages.size(); ++i) {
    platform::GameObject* page = pages[i].Get();
    if (page == nullptr) continue;
    bool active = static_cast<int>(i) == value;
    page->SetActive(active);
    if (active) activePage = page;
  }
  OnPageSwitched.Invoke();
}

void PageSwitcher::ActivePage(platform::GameObject* page) {
  if (page == nullptr) return;
  // Searched from the back, so a page listed twice gives its last index.
  for (size_t i = pages.size(); i-- > 0;) {
    if (pages[i].Get() == page) {
      activePage = page;
      ActiveIndex(static_cast<int>(i));
      return;
    }
  }
}
