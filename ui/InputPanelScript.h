#pragma once
// A small dialog with a labelled one-line text field. Whatever closes it, its destruction
// reports the field's text once to the subscribers.
#include <string>

#include "platform/ui/InputField.h"
#include "ui/PanelScript.h"

class InputPanelScript : public PanelScript {
 public:
  platform::Event<const std::string&> InputPanelClosedDelegate;
  platform::Handle<platform::InputField> inputField;
  platform::Handle<RichTextLabel> inputLabel;

  void SetLabel(const std::string& label);
  std::string GetInputString() const;

 protected:
  void OnDestroy() override;
};
