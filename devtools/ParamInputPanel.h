#pragma once
// The dialog that asks for the arguments of a developer method: one labelled field per
// parameter, filled with its default text. Submitting closes it and hands the texts over.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/MethodRegistry.h"
#include "platform/ui/Button.h"
#include "ui/HorizontalInputField.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

// A method as the dialog shows it: its name and its parameters in order.
struct ParamInputMethod {
  std::string name;
  std::vector<platform::MethodParameter> parameters;
};

class ParamInputPanel : public PanelScript {
 public:
  using SubmissionCallback = std::function<void(const std::vector<std::string>&)>;
  static constexpr const char* kFieldTemplate = "Prefabs/ParamInputField";

  platform::Handle<platform::Button> submitButton;
  platform::Handle<platform::GameObject> inputFieldHolder;
  std::string inputFieldTemplate = kFieldTemplate;
  std::vector<platform::Handle<HorizontalInputField>> inputFields;
  SubmissionCallback submissionCallback;

  // A parameter without a default starts empty.
  void InitPanel(const ParamInputMethod& method,
                 const std::vector<std::string>& defaultParamStrings, SubmissionCallback callback);
  // Closes the dialog, then reports the fields' texts in order (once, however often pressed).
  void Submit();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool submitted_ = false;
  platform::Connection submit_;
};

namespace PanelFactory {
ParamInputPanel* CreateParamInputPanel(const ParamInputMethod& method,
                                       const std::vector<std::string>& defaultParamStrings,
                                       ParamInputPanel::SubmissionCallback submissionCallback);
}  // namespace PanelFactory
