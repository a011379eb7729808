/*
 * Holds the registered screen cases, the replies given for the standing case and the menu bar's
 * state from before a tab was opened. Register fills the list and All hands out a sorted copy;
 * Answer and AnswerFor share one list of replies. OpenTab keeps a single saved state, so each call
 * needs its CloseTab before the next.
 */
#include "ui/ScreenCases.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "ui/MenuBar.h"

namespace {

// Built on first use, because Register runs from static initialisers in other files, whose order
// is not fixed.
std::vector<ScreenCase>& Registered() {
  static std::vector<ScreenCase> cases;
  return cases;
}

// What the menu bar was before a case showed it.
struct MenuBarState {
  bool hidden = false;
  Tab disabled = Tab::None;
};
MenuBarState menuBarBefore;

struct CaseAnswers {
  std::vector<std::pair<std::string, std::string>> byPath;  // the first that matches answers
  int round = 0;
};
CaseAnswers& Answers() {
  static CaseAnswers answers;
  return answers;
}

}  // namespace

bool ScreenCases::OpenTab(Tab tab) {
  MenuBar* bar = MenuBar::instance();
  platform::Button* button = bar ? bar->GetTabButton(tab) : nullptr;
  if (button == nullptr) return false;
  // Read before the two toggles below, which would otherwise make the bar look shown and the tab
  // available.
  menuBarBefore = {!button->gameObject()->activeInHierarchy(),
                   bar->IsMenuButtonAvailable(tab) ? Tab::None : tab};
  bar->ToggleMenuBar(true);
  bar->ToggleTab(tab, true);
  button->Click();
  return bar->activeTab == tab;
}

void ScreenCases::CloseTab() {
  MenuBar* bar = MenuBar::instance();
  if (bar == nullptr) return;
  if (menuBarBefore.disabled != Tab::None) bar->ToggleTab(menuBarBefore.disabled, false);
  if (menuBarBefore.hidden) bar->ToggleMenuBar(false);
  menuBarBefore = {};
}

bool ScreenCases::Register(ScreenCase screen) {
  std::vector<ScreenCase>& cases = Registered();
  const bool taken = std::any_of(cases.begin(), cases.end(),
                                 [&](const ScreenCase& c) { return c.name == screen.name; });
  if (taken || screen.name.empty() || !screen.open) {
    platform::LogError("ui", "screen case \"" + screen.name + "\" of " + screen.folder +
                                 (taken ? " is listed twice" : " has no name or no opener"));
    return false;
  }
  cases.push_back(std::move(screen));
  return true;
}

std::vector<ScreenCase> ScreenCases::All() {
  std::vector<ScreenCase> cases = Registered();
  std::stable_sort(cases.begin(), cases.end(), [](const ScreenCase& a, const ScreenCase& b) {
    return a.folder != b.folder ? a.folder < b.folder : a.name < b.name;
  });
  return cases;
}

void ScreenCases::Answer(const std::string& path, platform::Json body) {
  Answers().byPath.emplace_back(path, body.dump());
}

std::optional<std::string> ScreenCases::AnswerFor(const std::string& url) {
  // Replies are tried in the order given: one for "list" added before one for "list/all" answers
  // both.
  for (const auto& [path, body] : Answers().byPath) {
    if (url.find(path) != std::string::npos) return body;
  }
  return std::nullopt;
}

void ScreenCases::ForgetAnswers() {
  Answers().byPath.clear();
  ++Answers().round;
}

int ScreenCases::AnswerRound() { return Answers().round; }
