#pragma once
// Small shared parts of the account panels: localised labels, the tap sound, one-button alerts,
// and the template parts (option buttons, labelled input fields) their builders share.
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ZVInputFieldScript;

namespace AccountPanelKit {

// The label shows the text of `id` in the current language's font; a missing label is skipped.
void SetText(const platform::Handle<RichTextLabel>& label, const std::string& id);
// A finished text, not an id.
void SetPlainText(const platform::Handle<RichTextLabel>& label, const std::string& text);
void PlayTap();
// An alert with its single OK button; `onOk` runs on OK only. Null without a panel
// manager (the texts are logged instead).
PanelScript* Alert(const std::string& title, const std::string& text,
                   std::function<void()> onOk = {});
void SetActive(const platform::Handle<platform::Button>& button, bool active);
void SetActive(const platform::Handle<platform::GameObject>& object, bool active);
// Connects a tap (sound first) to `action`; an absent button gives an empty connection.
[[nodiscard]] platform::Connection OnTap(const platform::Handle<platform::Button>& button,
                                         std::function<void()> action);

// Template parts.
platform::Button* AddOption(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 at, platform::Vector2 size, const char* sprite,
                            platform::Handle<RichTextLabel>* caption);
RichTextLabel* AddText(platform::GameObject* parent, const std::string& name, platform::Vector3 at,
                       platform::Vector2 size, float fontSize = 0.24f);
// The part of a button of `button`'s size that its words may cover: the whole but its rounded
// ends (half its height each) and a margin above and below.
platform::Vector2 Face(platform::Vector2 button);
// Keeps the text to its box, wrapped, smaller rather than spilling.
void FitInBox(RichTextLabel* text, float smallest);
// Keeps the text to its box on one line, smaller rather than spilling (an address, a long
// word in another language).
void FitOnOneLine(RichTextLabel* text, float smallest);
// A caption, a hint and a tappable text field; `password` shows stars.
ZVInputFieldScript* AddField(platform::GameObject* parent, const std::string& name,
                             platform::Vector3 at, bool password);

}  // namespace AccountPanelKit
