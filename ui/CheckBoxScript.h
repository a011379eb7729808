#pragma once
// A check box whose check mark is shown exactly while it is checked. The cross is laid out by
// the template and not driven here.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class CheckBoxScript : public platform::Component {
 public:
  platform::Handle<platform::GameObject> checkmark;
  platform::Handle<platform::GameObject> cross;

  void SetChecked(bool isChecked);
};
