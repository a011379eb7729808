#pragma once
// A caption beside a text field that opens for typing when its button is tapped.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "ui/RichTextLabel.h"

class HorizontalInputField : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> inputLabel;
  platform::Handle<platform::InputField> inputField;

  // Shown as given, not looked up.
  void SetLabel(const std::string& text);
  void SetInputText(const std::string& text);
  std::string GetInputString() const;
  [[nodiscard]] platform::Connection AddOnValueChangedListener(
      std::function<void(const std::string&)> handler);
  void RemoveOnValueChangedListener(platform::Connection& listener) { listener.Disconnect(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection click_;
};
