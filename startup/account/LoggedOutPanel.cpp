/*
 * Runs the logged-out dialog and builds its template. Live panels are counted from Awake to
 * OnDestroy, and Start uses the count to drop the other-logins button from a panel that opens
 * while another one is alive. That button opens the import panel through the account model.
 */
#include "startup/account/LoggedOutPanel.h"

#include "data/LocalizationModel.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "startup/account/AccountModel.h"
#include "startup/account/AccountPanelKit.h"
#include "ui/PanelTemplates.h"

namespace Kit = AccountPanelKit;

void LoggedOutPanel::Awake() {
  // Counted in Awake, so by the time Start runs the panel has included itself.
  ++panelCount;
  counted_ = true;
  otherLoginsClick_ = Kit::OnTap(otherLoginsButton, [] {
    if (AccountModel* account = AccountModel::instance()) {
      account->CreateImportProgressPanel({}, {});
    }
  });
  PanelScript::Awake();
}

void LoggedOutPanel::OnDestroy() {
  // Undoes only a count that Awake really made, and clearing the flag prevents a second decrement.
  if (counted_) --panelCount;
  counted_ = false;
  otherLoginsClick_.Disconnect();
  PanelScript::OnDestroy();
}

void LoggedOutPanel::Start() {
  PanelScript::Start();
  // A count of 1 is this panel alone. When a second one opens the count is 2, and the newcomer
  // hides its button; a panel that has already started keeps its own.
  if (panelCount > 1) HideOtherLogins();
  UpdateLanguage(LocalizationModel::currentLanguage);
}

void LoggedOutPanel::HideOtherLogins() {
  Kit::SetActive(otherLoginsButton, false);
  if (platform::Button* yes = yesButton.Get()) {
    platform::Vector3 at = yes->transform()->localPosition();
    yes->transform()->SetLocalPosition({0, at.y, at.z});
  }
}

void LoggedOutPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  Kit::SetText(otherLoginsButtonText, "OTHER_LOGINS");
}

namespace {

using platform::GameObject;

GameObject* BuildLoggedOutPanel(GameObject* parent) {
  // Holds Awake back until otherLoginsButton exists, since Awake connects its tap.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("LoggedOutPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<LoggedOutPanel>();
  PanelTemplates::Parts parts;
  parts.size = {5.2f, 5.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // Two rows: the other logins beside yes, and no under them, so yes can take the middle of
  // its row once the other logins go.
  const float rowY = -parts.size.y / 2 + 1.45f;
  if (RichTextLabel* text = panel->description.Get()) {
    text->transform()->SetLocalPosition({0, 0.55f, -0.1f});
    // For the 5.2 by 5.6 panel this leaves a text area of 4.8 by 2.5.
    text->label()->size = {parts.size.x - 0.4f, parts.size.y - 3.1f};
  }
  if (platform::Button* yes = panel->yesButton.Get()) {
    platform::Vector3 at = yes->transform()->localPosition();
    yes->transform()->SetLocalPosition({at.x, 0.85f, at.z});
  }
  if (platform::Button* no = panel->noButton.Get()) {
    platform::Vector3 at = no->transform()->localPosition();
    no->transform()->SetLocalPosition({0, at.y, at.z});
  }
  panel->otherLoginsButton =
      Kit::AddOption(panel->panelGO.Get(), "OtherLoginsButton", {-1.2f, rowY, -0.1f}, {2.0f, 0.7f},
                     "buttonBlue", &panel->otherLoginsButtonText);
  return root;
}

const platform::TemplateRegistration kLoggedOutPanel(LoggedOutPanel::kTemplatePath,
                                                     BuildLoggedOutPanel);

}  // namespace
