#include "startup/account/LoggedOutPanel.h"

#include "data/LocalizationModel.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "startup/account/AccountModel.h"
#include "startup/account/AccountPanelKit.h"
#include "ui/PanelTemplates.h"

namespace Kit = AccountPanelKit;

void LoggedOutPanel::Awake() {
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
  if (counted_) --panelCount;
  counted_ = false;
  otherLoginsClick_.Disconnect();
  PanelScript::OnDestroy();
}

void LoggedOutPanel::Start() {
  PanelScript::Start();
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
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("LoggedOutPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<LoggedOutPanel>();
  PanelTemplates::Parts parts;
  parts.size = {5.2f, 4.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  panel->otherLoginsButton =
      Kit::AddOption(panel->panelGO.Get(), "OtherLoginsButton", {0, -1.0f, -0.1f}, {3.0f, 0.5f},
                     "buttonBlue", &panel->otherLoginsButtonText);
  return root;
}

const platform::TemplateRegistration kLoggedOutPanel(LoggedOutPanel::kTemplatePath,
                                                     BuildLoggedOutPanel);

}  // namespace
