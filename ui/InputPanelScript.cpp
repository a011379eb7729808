/*
 * Puts a localised text on the dialog's label and, on destruction, hands the typed text to the
 * subscribers, or an empty string when the field is gone.
 */
#include "ui/InputPanelScript.h"

#include "data/LocalizationModel.h"

void InputPanelScript::SetLabel(const std::string& label) {
  if (RichTextLabel* l = inputLabel.Get()) l->SetText(LocalizationModel::GetLocalizedString(label));
}

std::string InputPanelScript::GetInputString() const {
  const platform::InputField* field = inputField.Get();
  return field ? field->text() : std::string();
}

void InputPanelScript::OnDestroy() {
  PanelScript::OnDestroy();
  if (!InputPanelClosedDelegate.Empty()) InputPanelClosedDelegate.Invoke(GetInputString());
  // Without subscribers left, nothing can be reported twice.
  InputPanelClosedDelegate.Clear();
}
