/*
 * Builds the consent panel in code and runs it from opening to acceptance. BuildPrivacyPanel lays
 * out the frame, labels and buttons and fills the panel's handles, and a registration ties it to
 * the template path that CreatePrivacyPanel opens. Awake then connects the clicks, Start writes
 * the texts, and Accept stores the consent before it tells the listeners of AcceptedDelegate.
 */
#include "startup/PrivacyPolicyPanelScript.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Preferences.h"
#include "platform/io/Templates.h"
#include "startup/LoadingScene.h"
#include "startup/StartupServices.h"
#include "ui/PanelFactory.h"
#include "ui/PanelTemplates.h"

// An unset button handle is skipped, leaving that button without a handler. The link handlers
// capture the panel and read systemLanguage at the click, so they use the value that Start assigns
// later, not the English default.
void PrivacyPolicyPanelScript::Awake() {
  PanelScript::Awake();
  if (platform::Button* b = tosButton.Get()) {
    tosClick_ = b->onClick.Connect([this] {
      LocalizationModel::OpenLocalizedLink(systemLanguage, ZVConst::TERMS_OF_SERVICE_URL);
    });
  }
  if (platform::Button* b = privacyButton.Get()) {
    privacyClick_ = b->onClick.Connect([this] {
      LocalizationModel::OpenLocalizedLink(systemLanguage, ZVConst::PRIVACY_POLICY_URL);
    });
  }
  if (platform::Button* b = acceptButton.Get()) {
    acceptClick_ = b->onClick.Connect([this] { Accept(); });
  }
}

void PrivacyPolicyPanelScript::Start() {
  PanelScript::Start();
  // The documents follow the device, whatever language the game is played in.
  systemLanguage = LocalizationModel::GetDefaultLanguage();
  SetTitle("TERMS_OF_SERVICE");
  SetDescription("PRIVACY_POLICY_DESC");
  const std::pair<platform::Handle<RichTextLabel>, const char*> labels[] = {
      {privacyButtonText, "PRIVACY_POLICY"},
      {tosButtonText, "TERMS_OF_SERVICE"},
      {acceptButtonText, "PRIVACY_POLICY_ACCEPT_TRANSLATED"},
      {zezadevudizText, "PRIVACY_POLICY_WELCOME"}};
  for (const auto& [label, id] : labels) {
    RichTextLabel* l = label.Get();
    if (l == nullptr) continue;
    // Without a model instance only the text is set, through the static lookup, and the label
    // keeps the font it has.
    if (LocalizationModel::instance != nullptr) {
      LocalizationModel::instance->SetFontAndText(l, id);
    } else {
      l->SetText(LocalizationModel::GetLocalizedString(id));
    }
  }
}

void PrivacyPolicyPanelScript::OnDestroy() {
  PanelScript::OnDestroy();
  tosClick_.Disconnect();
  privacyClick_.Disconnect();
  acceptClick_.Disconnect();
}

// The flag is written and saved first, so a listener that reads the preference already finds 1.
void PrivacyPolicyPanelScript::Accept() {
  platform::Preferences::SetInt(LoadingScene::kPrivacyAcceptedKey, 1);
  platform::Preferences::Save();
  StartupServices::Get().sendFTUELoadingEvent("privacy_policy_success");
  DestroyPanel();
  AcceptedDelegate.Invoke();
}

namespace {

using platform::GameObject;

// The welcome line and the statement above two document buttons and the accept button.
GameObject* BuildPrivacyPanel(GameObject* parent) {
  // Awake connects only buttons whose handles are set, and these are set at the end of this
  // function, so Awake has to wait until the tree is complete.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("PrivacyPolicyPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<PrivacyPolicyPanelScript>();
  PanelTemplates::Parts parts;
  // With the frame's own yes, no and close buttons off, the accept button added below is the one
  // that answers the panel.
  parts.noButton = false;
  parts.smallClose = false;
  parts.bigClose = false;
  parts.size = {5.4f, 6.0f};
  parts.yesButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->zezadevudizText =
      PanelTemplates::AddLabel(box, "Welcome", {0, 2.0f, -0.1f}, {5.0f, 0.5f}, 0.28f)
          ->GetComponent<RichTextLabel>();
  if (RichTextLabel* text = panel->description.Get()) {
    text->transform()->SetLocalPosition({0, 0.6f, -0.1f});
    text->label()->size = {5.0f, 2.2f};
  }
  // Returns the button and hands its label back through caption, so each call fills two handles.
  // With positions as centres, the document buttons at -1.3 and 1.3, each 2.4 wide, leave a gap of
  // 0.2.
  auto button = [&](const char* name, const char* frame, platform::Vector3 at, platform::Vector2 size,
                    platform::Handle<RichTextLabel>& caption) {
    GameObject* b = PanelTemplates::AddButton(box, name, at, size, platform::Color::White());
    b->GetComponent<platform::Sprite>()->SetSprite(
        platform::SpriteCollection::Get("UICollection"), frame);
    PanelTemplates::FitCaption(b);
    caption = b->GetComponentInChildren<RichTextLabel>();
    return b->GetComponent<platform::Button>();
  };
  panel->tosButton = button("TosButton", "buttonBlue", {-1.3f, -1.2f, -0.1f}, {2.4f, 0.6f},
                            panel->tosButtonText);
  panel->privacyButton = button("PrivacyButton", "buttonBlue", {1.3f, -1.2f, -0.1f},
                                {2.4f, 0.6f}, panel->privacyButtonText);
  panel->acceptButton = button("AcceptButton", "buttonGreen", {0, -2.2f, -0.1f}, {3.0f, 0.7f},
                               panel->acceptButtonText);
  return root;
}

// Registers the builder during static initialization, under the same constant that
// CreatePrivacyPanel passes to Open.
const platform::TemplateRegistration kPrivacyPanel(PrivacyPolicyPanelScript::kTemplatePath,
                                                   BuildPrivacyPanel);

}  // namespace

PrivacyPolicyPanelScript* PanelFactory::CreatePrivacyPanel() {
  return Open<PrivacyPolicyPanelScript>({.path = PrivacyPolicyPanelScript::kTemplatePath});
}
