/*
 * Builds the argument dialog and its rows from two templates registered at static initialisation,
 * then collects what was typed. CreateParamInputPanel opens the panel and InitPanel adds one row
 * per parameter to the holder. Awake ties the bottom button to Submit, which closes the panel and
 * passes the texts to the callback. Through all of this inputFields has one entry per parameter,
 * so a text's index is its parameter's index.
 */
#include "devtools/ParamInputPanel.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/InputField.h"
#include "ui/PanelTemplates.h"

namespace {

using platform::GameObject;

constexpr float kRowHeight = 0.65f;

GameObject* BuildField(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* row = GameObject::Create("ParamInputField", parent);
  if (row == nullptr) return nullptr;
  auto* input = row->AddComponent<HorizontalInputField>();
  input->inputLabel = PanelTemplates::AddLabel(row, "Caption", {-1.6f, 0, 0}, {1.6f, 0.5f}, 0.22f)
                          ->GetComponent<RichTextLabel>();
  GameObject* fieldObject =
      PanelTemplates::AddLabel(row, "Field", {0.8f, 0, 0}, {3.0f, 0.5f}, 0.22f);
  auto* frame = fieldObject->AddComponent<platform::Sprite>();
  frame->size = {3.1f, 0.55f};
  frame->color = {0.85f, 0.88f, 0.95f, 1};
  frame->sortingOrder = PanelTemplates::kPanelSortingOrder;
  auto* field = fieldObject->AddComponent<platform::InputField>();
  field->hitSize = {3.1f, 0.55f};
  auto* typed = fieldObject->GetComponent<platform::Label>();
  typed->color = {0.08f, 0.1f, 0.16f, 1};
  field->textComponent = typed;
  input->inputField = field;
  return row;
}

GameObject* BuildPanel(GameObject* parent) {
  // The panel's Awake connects to submitButton, which is filled in only after BuildFrame, so Awake
  // has to wait until this scope ends.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ParamInputPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<ParamInputPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.4f, 6.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // The bottom button submits; the panel's own yes handling would close it without the texts.
  panel->submitButton = panel->yesButton;
  panel->yesButton = {};
  // The caption is changed before its handle is cleared on the next line, since afterwards the
  // panel no longer knows the label.
  if (RichTextLabel* caption = panel->yesButtonText.Get()) caption->SetText("OK");
  panel->yesButtonText = {};
  GameObject* holder = GameObject::Create("InputFields", panel->panelGO.Get());
  holder->transform()->SetLocalPosition({0, 1.8f, -0.1f});
  panel->inputFieldHolder = holder;
  return root;
}

const platform::TemplateRegistration kPanel("Prefabs/ParamInputPanelPrefab", BuildPanel);
const platform::TemplateRegistration kField(ParamInputPanel::kFieldTemplate, BuildField);

}  // namespace

ParamInputPanel* PanelFactory::CreateParamInputPanel(
    const ParamInputMethod& method, const std::vector<std::string>& defaultParamStrings,
    ParamInputPanel::SubmissionCallback submissionCallback) {
  // The lambda holds the arguments by reference and moves the callback out, so it is good for one
  // run, during this call.
  return Open<ParamInputPanel>(
      {.path = "Prefabs/ParamInputPanelPrefab"}, [&](ParamInputPanel& panel) {
        panel.InitPanel(method, defaultParamStrings, std::move(submissionCallback));
      });
}

void ParamInputPanel::Awake() {
  PanelScript::Awake();
  if (platform::Button* button = submitButton.Get()) {
    submit_ = button->onClick.Connect([this] { Submit(); });
  }
}

void ParamInputPanel::OnDestroy() {
  PanelScript::OnDestroy();
  submit_.Disconnect();
}

// Rows are appended to inputFields and nothing is cleared first, so call this once per panel.
void ParamInputPanel::InitPanel(const ParamInputMethod& method,
                                const std::vector<std::string>& defaultParamStrings,
                                SubmissionCallback callback) {
  submissionCallback = std::move(callback);
  SetTitle(method.name);
  GameObject* holder = inputFieldHolder.Get();
  for (size_t i = 0; i < method.parameters.size(); ++i) {
    GameObject* row = platform::Templates::Instantiate(inputFieldTemplate, holder);
    auto* field = row ? row->GetComponent<HorizontalInputField>() : nullptr;
    if (field == nullptr) {
      platform::LogError("ParamInputPanel", inputFieldTemplate + " gives no input field for " +
                                                method.parameters[i].name);
      // Keeps the texts in step with the parameters.
      inputFields.emplace_back();
      continue;
    }
    row->SetActive(true);
    // Rows run downwards from the holder: the third parameter (i = 2) sits at y = -1.3.
    row->transform()->SetLocalPosition({0, -kRowHeight * static_cast<float>(i), 0});
    field->SetLabel(method.parameters[i].name);
    field->SetInputText(i < defaultParamStrings.size() ? defaultParamStrings[i] : std::string());
    inputFields.emplace_back(field);
  }
}

void ParamInputPanel::Submit() {
  if (submitted_) return;
  // Set before anything else, so a second press, or one made from inside the callback, returns at
  // once.
  submitted_ = true;
  DestroyPanel();
  if (!submissionCallback) return;
  std::vector<std::string> texts;
  texts.reserve(inputFields.size());
  for (const auto& field : inputFields) {
    const HorizontalInputField* f = field.Get();
    // A row that was never built, or is gone by now, gives an empty text instead of shifting the
    // later ones.
    texts.push_back(f ? f->GetInputString() : std::string());
  }
  submissionCallback(texts);
}
