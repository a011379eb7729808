/*
 * Shows or hides the check mark; an empty handle is skipped.
 */
#include "ui/CheckBoxScript.h"

void CheckBoxScript::SetChecked(bool isChecked) {
  if (platform::GameObject* mark = checkmark.Get()) mark->SetActive(isChecked);
}
