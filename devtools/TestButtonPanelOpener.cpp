/*
 * Polls the keyboard each frame while no UI element has focus. The open hotkey and the buttons'
 * own hotkeys share one panel, which is made on first need.
 */
#include "devtools/TestButtonPanelOpener.h"

#include "platform/input/InputSystem.h"
#include "platform/ui/UiEventSystem.h"

void TestButtonPanelOpener::Toggle() {
  TestButtonPanelScript* open = panel_.Get();
  if (open == nullptr || open->IsDestroyPending()) {
    EnsurePanel();
  } else if (open->IsHidden()) {
    open->Show();
  } else {
    open->Hide();
  }
}

TestButtonPanelScript* TestButtonPanelOpener::EnsurePanel() {
  TestButtonPanelScript* open = panel_.Get();
  // The handle can still reach a panel that is waiting to be destroyed. Such a panel counts as
  // none, so a new one replaces it and no button runs on a dying panel.
  if (open != nullptr && !open->IsDestroyPending()) return open;
  panel_ = PanelFactory::CreateTestButtonPanel(buttons);
  return panel_.Get();
}

void TestButtonPanelOpener::Update() {
  if (platform::UiEventSystem::focused() != nullptr) return;
  if (platform::Input::GetHotkeyDown(kOpenHotkey)) Toggle();
  // A copy: a button may change the list (a test's, say) while it runs.
  std::vector<std::shared_ptr<ScriptableTestButton>> current = buttons;
  for (const auto& button : current) {
    if (button == nullptr || !button->useHotkey || button->hotkey == platform::KeyCode::None) {
      continue;
    }
    if (!platform::Input::GetHotkeyDown(button->GetHotkey())) continue;
    if (TestButtonPanelScript* target = EnsurePanel()) target->Press(button);
  }
}
