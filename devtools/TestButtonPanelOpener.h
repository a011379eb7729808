#pragma once
// Opens the test-button panel in a developer build, and runs the buttons' hotkeys: Shift+` opens
// the panel, hides it and shows it again; a button's own hotkey runs it whether the panel shows
// or not (making the panel first when there is none). Keys typed into a text field are text,
// not hotkeys.
#include <memory>
#include <vector>

#include "devtools/TestButtonPanelScript.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/input/Keyboard.h"

class TestButtonPanelOpener : public platform::Component {
 public:
  static constexpr platform::Hotkey kOpenHotkey{platform::KeyCode::BackQuote,
                                                platform::KeyModifier::Shift};

  std::vector<std::shared_ptr<ScriptableTestButton>> buttons =
      TestButtonPanelScript::DefaultButtons();

  // Opens the panel, or shows it again when hidden; hides it when it shows.
  void Toggle();
  TestButtonPanelScript* panel() const { return panel_.Get(); }

 protected:
  void Update() override;

 private:
  TestButtonPanelScript* EnsurePanel();
  platform::Handle<TestButtonPanelScript> panel_;
};
