/*
 * Helpers for settings panels that fill on/off rows, pass each choice to the running options
 * store, and show or hide rows.
 */
#include "ui/SettingsRows.h"

#include "platform/core/Log.h"
#include "ui/OptionsController.h"

// The order matters: SetUpOnOff reads position 0 as on, so choosing "OFF", position 1, passes
// false to the setter.
std::vector<std::string> SettingsRows::OnOffLabels() {
  return {"ON", "OFF"};
}

void SettingsRows::SetUpOnOff(OptionSelectorButton* row, const std::string& labelId, bool on,
                              std::function<void(OptionsController&, bool on)> set) {
  if (row == nullptr) return;
  row->Init(labelId, OnOffLabels(), PositionOf(on), [set = std::move(set)](int position) {
    // The store is looked up on each choice: the panel may outlive a game restart.
    if (OptionsController* options = OptionsController::instance()) set(*options, position == 0);
  });
}

// Can return null after logging, so callers must check the result.
OptionsController* SettingsRows::StoreFor(const char* panel) {
  OptionsController* options = OptionsController::instance();
  if (options == nullptr) {
    platform::LogError("UI", std::string(panel) + ": no options store runs; its rows stay empty");
  }
  return options;
}

void SettingsRows::Show(const platform::Handle<OptionSelectorButton>& row, bool shown) {
  // A handle that yields null is skipped silently.
  if (OptionSelectorButton* r = row.Get()) r->gameObject()->SetActive(shown);
}
