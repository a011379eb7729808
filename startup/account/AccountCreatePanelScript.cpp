/*
 * Builds and runs the panel that offers e-mail sign-up, Apple sign-up or the import of existing
 * progress. BuildCreatePanel creates the objects and fills the panel's handles; Awake then
 * connects the taps, hides the Apple option if the server variables say so, and lets StackOptions
 * place what is left. The account taps hand their work to AccountModel, whose callbacks close the
 * panel. Texts are set in UpdateLanguage, which Start calls once with the current language.
 * Whoever hides an option must call StackOptions afterwards, because positions are worked out only
 * there.
 */
#include "startup/account/AccountCreatePanelScript.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "server/ServerVarsModel.h"
#include "startup/account/AccountModel.h"
#include "startup/account/AccountPanelKit.h"
#include "ui/PanelTemplates.h"

namespace Kit = AccountPanelKit;

void AccountCreatePanelScript::Awake() {
  PanelScript::Awake();
  // The account callbacks can arrive after the panel has gone, so they hold this handle instead of
  // a bare pointer and do nothing when Get() returns null.
  platform::Handle<AccountCreatePanelScript> self(this);
  clicks_.push_back(Kit::OnTap(createAccountEmailButton, [self] {
    AccountModel* account = AccountModel::instance();
    if (account == nullptr) return;
    // The callback passes its result on to DestroyPanel, so the panel closes on failure as well as
    // on success, with the flag telling the two apart.
    account->CreateAccountWithEmail(LoginPanelType::CreateAccount, [self](bool success) {
      if (AccountCreatePanelScript* panel = self.Get()) panel->DestroyPanel(success);
    });
  }));
  clicks_.push_back(Kit::OnTap(createAccountAppleButton, [self] {
    if (AccountModel* account = AccountModel::instance()) {
      account->CreateAccountWitApple([self] {
        if (AccountCreatePanelScript* panel = self.Get()) panel->DestroyPanel();
      });
    }
  }));
  clicks_.push_back(Kit::OnTap(importProgressButton, [self] {
    if (AccountModel* account = AccountModel::instance()) {
      account->CreateImportProgressPanel(
          [self] {
            if (AccountCreatePanelScript* panel = self.Get()) panel->DestroyPanel();
          },
          {});
    }
  }));
  clicks_.push_back(Kit::OnTap(privacyButton, [] {
    LocalizationModel::OpenLocalizedLink(LocalizationModel::currentLanguage,
                                         ZVConst::PRIVACY_POLICY_URL);
  }));
  clicks_.push_back(Kit::OnTap(tosButton, [] {
    LocalizationModel::OpenLocalizedLink(LocalizationModel::currentLanguage,
                                         ZVConst::TERMS_OF_SERVICE_URL);
  }));
  // Must come before StackOptions, which skips inactive buttons; hidden afterwards, the Apple
  // button would leave a gap in the column.
  if (ServerVarsModel::hideAppleSignInOnAndroid) Kit::SetActive(createAccountAppleButton, false);
  StackOptions();
}

void AccountCreatePanelScript::StackOptions() {
  constexpr float kStep = 1.15f;
  auto* frame = GetComponent<platform::BoxCollider2D>();
  // The first option sits 2.3 below the top edge of the collider. A height of 6.7 gives 3.35 - 2.3
  // = 1.05, so three options land at 1.05, -0.1 and -1.25. Without a collider, 3.5 stands in for
  // the half height and the column starts at 1.2.
  float y = (frame ? frame->size.y / 2 : 3.5f) - 2.3f;
  for (platform::Button* option :
       {createAccountEmailButton.Get(), createAccountAppleButton.Get(), importProgressButton.Get()}) {
    // A skipped option does not lower y, so the next one takes its place. Only y is changed; x and
    // z stay as built.
    if (option == nullptr || !option->gameObject()->activeSelf()) continue;
    platform::Vector3 at = option->transform()->localPosition();
    option->transform()->SetLocalPosition({at.x, y, at.z});
    y -= kStep;
  }
  // Both links share one row under the last shown option, since y is not lowered between them.
  // After three options starting at 1.05, y is -2.4 and the links go to -2.45; with one option
  // hidden they move up to -1.3.
  for (platform::Button* link : {privacyButton.Get(), tosButton.Get()}) {
    if (link == nullptr) continue;
    platform::Vector3 at = link->transform()->localPosition();
    link->transform()->SetLocalPosition({at.x, y - 0.05f, at.z});
  }
}

void AccountCreatePanelScript::OnDestroy() {
  // Drops the tap connections before the base class tears down, so no tap reaches a panel that is
  // being destroyed.
  clicks_.clear();
  PanelScript::OnDestroy();
}

void AccountCreatePanelScript::Start() {
  PanelScript::Start();
  UpdateLanguage(LocalizationModel::currentLanguage);
}

void AccountCreatePanelScript::ShowPromptVersion() {
  // The frame keeps its size; only the column closes up, so the links rise by one step of 1.15.
  Kit::SetActive(importProgressButton, false);
  StackOptions();
}

void AccountCreatePanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  SetTitle("ACCOUNT_CREATE_TITLE");
  SetDescription("ACCOUNT_CREATE_DESC");
  Kit::SetText(createAccountEmailDesc, "ACCOUNT_CREATE_EMAIL");
  int reward = ServerVarsModel::createAccountEmailReward;
  // The reward line depends on a server variable. Below 1 it is hidden and the description moves
  // from its built height of 0.15 to 0, the middle of the button. A reward of 50 keeps both lines
  // and shows the localized word followed by ": 50" and the diamond sprite.
  if (RichTextLabel* line = createAccountEmailReward.Get()) {
    if (reward < 1) {
      line->gameObject()->SetActive(false);
      if (RichTextLabel* desc = createAccountEmailDesc.Get()) {
        platform::Vector3 at = desc->transform()->localPosition();
        desc->transform()->SetLocalPosition({at.x, 0, at.z});
      }
    } else {
      // This text is put together from a translated word and a number, so it goes in as finished
      // text, unlike the neighbouring lines, which pass a localization key.
      Kit::SetPlainText(createAccountEmailReward, LocalizationModel::GetLocalizedString("REWARD") +
                                                      ": " + std::to_string(reward) +
                                                      ZVConst::TEXT_SPRITE_DIAMOND());
    }
  }
  Kit::SetText(createAccountAppleDesc, "ACCOUNT_CREATE_APPLE");
  Kit::SetText(importProgressDesc, "ACCOUNT_IMPORT");
  Kit::SetText(importProgressDesc2, "ACCOUNT_IMPORT_DESC");
  Kit::SetText(privacyText, "PRIVACY_POLICY");
  Kit::SetText(tosButtonText, "TERMS_OF_SERVICE");
}

namespace {

using platform::GameObject;

GameObject* BuildCreatePanel(GameObject* parent) {
  // Awake reads the button handles that are assigned further down, so it has to wait until this
  // function has filled them.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("AccountCreatePanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<AccountCreatePanelScript>();
  PanelTemplates::Parts parts;
  // The options themselves are the choices, so the frame gets neither a no button nor, below, a
  // yes button.
  parts.noButton = false;
  // Tall enough for the options the panel will show.
  parts.size = {5.2f, ServerVarsModel::hideAppleSignInOnAndroid ? 5.6f : 6.7f};
  parts.yesButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  if (RichTextLabel* text = panel->description.Get()) {
    text->transform()->SetLocalPosition({0, parts.size.y / 2 - 1.25f, -0.1f});
    text->label()->size = {4.95f, 0.9f};
  }
  GameObject* box = panel->panelGO.Get();
  platform::Handle<RichTextLabel> unused;
  // The heights given to the options and links here are provisional: StackOptions replaces them in
  // Awake and keeps only x and z. The label handle goes to a throwaway because this button carries
  // two lines of its own.
  panel->createAccountEmailButton =
      Kit::AddOption(box, "EmailButton", {0, 1.2f, -0.1f}, {4.4f, 0.9f}, "buttonGreen", &unused);
  // The two lines on the big buttons keep to the button's face.
  const float faceWidth = Kit::Face({4.4f, 0.9f}).x;
  GameObject* email = panel->createAccountEmailButton->gameObject();
  panel->createAccountEmailDesc =
      Kit::AddText(email, "EmailDesc", {0, 0.15f, -0.1f}, {faceWidth, 0.4f});
  Kit::FitOnOneLine(panel->createAccountEmailDesc.Get(), 0.16f);
  panel->createAccountEmailReward =
      Kit::AddText(email, "EmailReward", {0, -0.2f, -0.1f}, {faceWidth, 0.35f}, 0.2f);
  Kit::FitOnOneLine(panel->createAccountEmailReward.Get(), 0.14f);
  panel->createAccountAppleButton =
      Kit::AddOption(box, "AppleButton", {0, 0.1f, -0.1f}, {4.4f, 0.8f}, "buttonGrey",
                     &panel->createAccountAppleDesc);
  panel->importProgressButton =
      Kit::AddOption(box, "ImportButton", {0, -1.1f, -0.1f}, {4.4f, 0.9f}, "buttonBlue", &unused);
  GameObject* import = panel->importProgressButton->gameObject();
  panel->importProgressDesc =
      Kit::AddText(import, "ImportDesc", {0, 0.2f, -0.1f}, {faceWidth, 0.34f});
  Kit::FitOnOneLine(panel->importProgressDesc.Get(), 0.16f);
  // The longer line may take two.
  panel->importProgressDesc2 =
      Kit::AddText(import, "ImportDesc2", {0, -0.18f, -0.1f}, {faceWidth, 0.4f}, 0.2f);
  Kit::FitInBox(panel->importProgressDesc2.Get(), 0.12f);
  // The two documents' links: light text, so on a dark button.
  panel->privacyButton = Kit::AddOption(box, "PrivacyButton", {-1.27f, -2.2f, -0.1f}, {2.44f, 0.5f},
                                        "buttonGrey", &panel->privacyText);
  // The two links mirror each other around the centre: each is 2.44 wide at 1.27 to its side,
  // which leaves a gap of 0.1 between them and reaches 2.49 outwards, inside the half width of
  // 2.6.
  panel->tosButton = Kit::AddOption(box, "TosButton", {1.27f, -2.2f, -0.1f}, {2.44f, 0.5f},
                                    "buttonGrey", &panel->tosButtonText);
  return root;
}

// A namespace-scope constant, so the builder is tied to kTemplatePath during static initialization
// and needs no explicit call.
const platform::TemplateRegistration kCreatePanel(AccountCreatePanelScript::kTemplatePath,
                                                  BuildCreatePanel);

}  // namespace
