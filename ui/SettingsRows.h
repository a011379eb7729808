#pragma once
// The ON/OFF rows of the settings panels: position 0 is "ON" and 1 "OFF", so a setting kept as
// an off flag shows the flag itself and one kept as an on flag its negation.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "ui/OptionSelector.h"

class OptionsController;

namespace SettingsRows {

// The "ON", "OFF" labels every panel makes.
std::vector<std::string> OnOffLabels();
inline int PositionOf(bool on) { return on ? 0 : 1; }

// Sets the row up at `on`; a choice calls `set` with the running options store and whether ON
// was chosen. A missing row is skipped.
void SetUpOnOff(OptionSelectorButton* row, const std::string& labelId, bool on,
                std::function<void(OptionsController&, bool on)> set);

// The store, or null with a logged error naming the panel.
OptionsController* StoreFor(const char* panel);

void Show(const platform::Handle<OptionSelectorButton>& row, bool shown);

}  // namespace SettingsRows
