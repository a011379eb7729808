/*
 * Links one tab to a page switcher in both directions: a tap sends panelIndex to the switcher, and
 * the switcher's event brings the tab back through RefreshUI. RefreshUI derives the whole look
 * from the switcher's current index, so the tab stores no active flag of its own. Awake makes both
 * connections and OnDestroy drops them.
 */
#include "ui/PanelTab.h"

#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"

namespace {
void Tint(platform::Component* text, const platform::Color& color) {
  if (text == nullptr) return;
  // A RichTextLabel is coloured through the label it hands out; for other components the Label is
  // looked up beside them.
  auto* rich = dynamic_cast<RichTextLabel*>(text);
  platform::Label* label = rich ? rich->label() : text->GetComponent<platform::Label>();
  if (label != nullptr) label->color = color;
}
}  // namespace

void PanelTab::Awake() {
  LocalizedText::Awake();
  // Overwrites all four colours, so useInspectorColors must be set before Awake for custom ones to
  // survive.
  if (!useInspectorColors) {
    inactiveColor = ZVTool::TryParseHtmlString(ZVConst::COLORHEX_TAB_BG_INACTIVE);
    activeColor = ZVTool::TryParseHtmlString(ZVConst::COLORHEX_TAB_BG_ACTIVE);
    inactiveTextColor = ZVTool::TryParseHtmlString(ZVConst::COLORHEX_TAB_TEXT_INACTIVE);
    activeTextColor = ZVTool::TryParseHtmlString(ZVConst::COLORHEX_TAB_TEXT_ACTIVE);
  }
  PageSwitcher* switcher = pageSwitcher.Get();
  // Without a switcher the tab stays unconnected and unpainted, though its colours are already
  // set.
  if (switcher == nullptr) return;
  if (!button) button = GetComponent<platform::Button>();
  if (platform::Button* b = button.Get()) click_ = b->onClick.Connect([this] { OnTap(); });
  if (!displaySprite) displaySprite = GetComponentInChildren<platform::Sprite>(true);
  switched_ = switcher->OnPageSwitched.Connect([this] { RefreshUI(); });
  // Paints the current page now, since the event only reports later switches.
  RefreshUI();
}

void PanelTab::OnDestroy() {
  // Both callbacks capture this, so they must not outlive the tab.
  click_.Disconnect();
  switched_.Disconnect();
  LocalizedText::OnDestroy();
}

void PanelTab::OnTap() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  // No repaint here; that is left to OnPageSwitched.
  if (PageSwitcher* switcher = pageSwitcher.Get()) switcher->ActiveIndex(panelIndex);
}

void PanelTab::UpdateInspectorButtonColors(const platform::Color& active,
                                           const platform::Color& inactive,
                                           bool refreshAfterUpdate) {
  if (!useInspectorColors) {
    platform::LogWarning(
        "UI", "Trying to update inspector color on PanelTab that has inspector color disabled.");
    return;
  }
  // Only the sprite's pair changes; the text colours stay.
  activeColor = active;
  inactiveColor = inactive;
  if (refreshAfterUpdate) RefreshUI();
}

void PanelTab::RefreshUI() {
  PageSwitcher* switcher = pageSwitcher.Get();
  // With panelIndex 2, page 2 gives active and page 0 inactive; no switcher also counts as
  // inactive.
  bool active = switcher != nullptr && switcher->ActiveIndex() == panelIndex;
  if (platform::Sprite* sprite = displaySprite.Get()) {
    sprite->color = active ? activeColor : inactiveColor;
  }
  const platform::Color& text = active ? activeTextColor : inactiveTextColor;
  Tint(targetText, text);
  // Both pointers may name the same component, which then needs only one tint.
  if (uiText != nullptr && static_cast<platform::Component*>(uiText) != targetText) {
    Tint(uiText, text);
  }
  for (const auto& o : enableIfActive) {
    if (platform::GameObject* go = o.Get()) go->SetActive(active);
  }
  for (const auto& o : enableIfInactive) {
    if (platform::GameObject* go = o.Get()) go->SetActive(!active);
  }
}
