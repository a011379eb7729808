#include "ui/ScreenCases.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace {

std::vector<ScreenCase>& Registered() {
  static std::vector<ScreenCase> cases;
  return cases;
}

}  // namespace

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
