/*
 * Shows how the player's account is linked and offers the actions that fit. BuildDetailsPanel
 * creates every row and button, and InitPanel, called from Start, then shows or hides them
 * according to the links that AccountModel reports. The login button leads to progress import or
 * to the account creation panel, and the password button hands over to AccountModel. Unlinking
 * Google passes through two confirmations before SendUnlink makes the request, and a successful
 * reply clears the local Google id and closes the panel.
 */
#include "startup/account/AccountDetailsPanelScript.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/services/Services.h"
#include "server/ServerResponse.h"
#include "server/api/AccountAPI.h"
#include "startup/account/AccountCreatePanelScript.h"
#include "startup/account/AccountModel.h"
#include "startup/account/AccountPanelKit.h"
#include "ui/PanelFactory.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

namespace Kit = AccountPanelKit;

void AccountDetailsPanelScript::Awake() {
  PanelScript::Awake();
  // The taps capture this directly, which holds only because OnDestroy clears the connections
  // before the panel goes.
  clicks_.push_back(Kit::OnTap(saveButton, [this] { DestroyPanel(); }));
  clicks_.push_back(Kit::OnTap(passwordButton, [] {
    if (AccountModel* account = AccountModel::instance()) account->ChangePassword({}, {});
  }));
  clicks_.push_back(Kit::OnTap(loginButton, [this] { LoginPressed(); }));
  clicks_.push_back(Kit::OnTap(unlinkButton, [this] { UnlinkPressed(); }));
  clicks_.push_back(Kit::OnTap(privacyButton, [] {
    LocalizationModel::OpenLocalizedLink(LocalizationModel::currentLanguage,
                                         ZVConst::PRIVACY_POLICY_URL);
  }));
  clicks_.push_back(Kit::OnTap(tosButton, [] {
    LocalizationModel::OpenLocalizedLink(LocalizationModel::currentLanguage,
                                         ZVConst::TERMS_OF_SERVICE_URL);
  }));
}

void AccountDetailsPanelScript::OnDestroy() {
  // Ends the connections that hold the bare panel pointer, ahead of the base class teardown.
  clicks_.clear();
  PanelScript::OnDestroy();
}

void AccountDetailsPanelScript::Start() {
  PanelScript::Start();
  InitPanel();
}

void AccountDetailsPanelScript::InitPanel() {
  // The texts are set before the account is looked up, so the panel is labelled even when there is
  // no account model and the rest is skipped.
  UpdateLanguage(LocalizationModel::currentLanguage);
  AccountModel* account = AccountModel::instance();
  if (account == nullptr) return;
  Kit::SetPlainText(emailText, account->email);
  // Hidden by default; only the Google branch below turns it on again, as Google is the one link
  // that can be removed here.
  Kit::SetActive(unlinkButton, false);
  // Google is tested first, so an account linked to both Google and Facebook shows only the Google
  // button. The e-mail and password rows appear beside it only if an e-mail address is linked too.
  if (account->isLinkedToGoogle()) {
    Kit::SetActive(emailGO, account->isLinkedToEmail());
    Kit::SetActive(passwordGO, account->isLinkedToEmail());
    Kit::SetActive(fbButton, false);
    Kit::SetActive(googleButton, true);
    Kit::SetActive(unlinkButton, true);
  } else if (account->isLinkedToFacebook() && !account->isLinkedToEmail()) {
    Kit::SetActive(emailGO, false);
    Kit::SetActive(passwordGO, false);
    Kit::SetActive(fbButton, true);
    if (platform::Button* fb = fbButton.Get()) {
      platform::Vector3 at = fb->transform()->localPosition();
      // Moves the button from its built height of 0.7 to below the document links. Those end at
      // -2.05 (centre -1.8, height 0.5), while this 0.6 high button starts at -2.2.
      fb->transform()->SetLocalPosition({at.x, -2.5f, at.z});
    }
    Kit::SetActive(googleButton, false);
  } else {
    // Covers accounts with e-mail, with or without Facebook, and accounts with no link at all. The
    // e-mail and password rows are left as they were built.
    Kit::SetActive(fbButton, false);
    Kit::SetActive(googleButton, false);
  }
}

void AccountDetailsPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  AccountModel* account = AccountModel::instance();
  SetTitle("ACCOUNT");
  SetYesButtonText("OKAY");
  Kit::SetText(emailLabel, "EMAIL");
  Kit::SetText(passwordLabel, "PASSWORD");
  // The link texts are set only for links that exist; InitPanel hides the buttons of the others.
  if (account && account->isLinkedToFacebook()) Kit::SetText(fbButtonText, "FACEBOOK_LINKED");
  if (account && account->isLinkedToGoogle()) {
    Kit::SetText(googleButtonText, "GOOGLE_PLAY_GAMES_LINKED");
    Kit::SetText(unlinkButtonText, "UNLINK");
  }
  // A missing account model counts as having no e-mail. The label must follow the same test as
  // LoginPressed: with e-mail the button reads as a login and opens the import, otherwise it also
  // promises sign-up and opens the creation panel.
  bool hasEmail = account && account->isLinkedToEmail();
  Kit::SetText(loginButtonText, hasEmail ? "LOGIN" : "LOGIN_OR_SIGNUP");
  Kit::SetText(privacyText, "PRIVACY_POLICY");
  Kit::SetText(tosButtonText, "TERMS_OF_SERVICE");
}

void AccountDetailsPanelScript::LoginPressed() {
  AccountModel* account = AccountModel::instance();
  if (account == nullptr) return;
  if (account->isLinkedToEmail()) {
    account->CreateImportProgressPanel({}, {});
  } else {
    PanelFactory::Open<AccountCreatePanelScript>({.path = AccountCreatePanelScript::kTemplatePath});
  }
}

void AccountDetailsPanelScript::UnlinkPressed() {
  AccountModel* account = AccountModel::instance();
  PanelModel* panels = PanelModel::instance();
  if (account == nullptr || panels == nullptr) return;
  // The leading space and the brackets belong to the inserted value, so a missing link adds
  // nothing to the sentence. A display name of Player1 becomes " (Player1)", while no link gives
  // an empty string.
  std::string emailFormat = account->isLinkedToEmail() ? " (" + account->email + ")" : "";
  std::string googleFormat =
      account->isLinkedToGoogle()
          ? " (" + platform::Services::GooglePlayGames().PlayerDisplayName() + ")"
          : "";
  // The dialogs may outlive this panel. Only the last step needs it, so the handle is checked
  // there and nothing is sent if the panel has gone.
  platform::Handle<AccountDetailsPanelScript> self(this);
  panels->CreateConfirmationPanel(
      "UNLINK_GOOGLE_TITLE",
      LocalizationModel::GetLocalizedStringFormat("UNLINK_GOOGLE_DESC", emailFormat, googleFormat),
      [self, emailFormat, googleFormat](PanelScript*) {
        // Looked up again because the callback runs later, when the manager seen above may no
        // longer exist.
        PanelModel* manager = PanelModel::instance();
        if (manager == nullptr) return;
        manager->CreateConfirmationPanel(
            "UNLINK_GOOGLE_CONFIRM_TITLE",
            LocalizationModel::GetLocalizedStringFormat("UNLINK_GOOGLE_CONFIRM_DESC", emailFormat,
                                                        googleFormat),
            [self](PanelScript*) {
              if (AccountDetailsPanelScript* panel = self.Get()) panel->SendUnlink();
            });
      });
}

void AccountDetailsPanelScript::SendUnlink() {
  int block = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<AccountDetailsPanelScript> self(this);
  // No owner: the block goes back and the link is cleared even when the panel went meanwhile.
  ServerAPI::UnlinkAccountGoogle(
      [self, block](const ServerResponse& reply) {
        // Comes first so that the success and error paths both release the screen.
        ScreenBlocker::Remove(block);
        if (!reply.IsSuccess) {
          // On an error the Google id stays in place and the panel is not closed from here, so the
          // shown state still matches the link.
          if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateGenericErrorPanel(reply.ErrorCode);
          }
          return;
        }
        if (AccountModel* account = AccountModel::instance()) account->ClearGoogleId();
        Kit::Alert("SUCCESS", "UNLINK_GOOGLE_SUCCESS_DESC");
        if (AccountDetailsPanelScript* panel = self.Get()) panel->DestroyPanel(true);
      },
      {});
}

namespace {

using platform::GameObject;

GameObject* BuildDetailsPanel(GameObject* parent) {
  // Awake connects to buttons that are created below, so it is held back until the builder is
  // done.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("AccountDetailsPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<AccountDetailsPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.4f, 7.4f};
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  // The frame's yes button becomes the save button, which Awake connects to closing the panel.
  // Emptying yesButton leaves saveButton as the panel's handle to it.
  panel->saveButton = panel->yesButton;
  panel->yesButton = {};
  GameObject* box = panel->panelGO.Get();
  // Label and value hang under one row object, so InitPanel can hide both with a single call.
  GameObject* emailRow = GameObject::Create("EmailRow", box);
  emailRow->transform()->SetLocalPosition({0, 2.3f, -0.1f});
  panel->emailGO = emailRow;
  panel->emailLabel = Kit::AddText(emailRow, "EmailLabel", {-1.5f, 0, 0}, {1.8f, 0.4f});
  // The label spans -2.4 to -0.6 and this text -0.5 to 2.5, which leaves 0.1 between them. A long
  // address is fitted to one line so that it keeps to this space.
  panel->emailText = Kit::AddText(emailRow, "EmailText", {1.0f, 0, 0}, {3.0f, 0.4f});
  Kit::FitOnOneLine(panel->emailText.Get(), 0.14f);
  GameObject* passwordRow = GameObject::Create("PasswordRow", box);
  passwordRow->transform()->SetLocalPosition({0, 1.6f, -0.1f});
  panel->passwordGO = passwordRow;
  panel->passwordLabel = Kit::AddText(passwordRow, "PasswordLabel", {-1.5f, 0, 0}, {1.8f, 0.4f});
  // Drawn as the sign-in form's fields, whose light text it shows: on white the stars were lost.
  platform::Handle<RichTextLabel> stars;
  panel->passwordButton = Kit::AddOption(passwordRow, "PasswordButton", {1.0f, 0, 0}, {3.0f, 0.5f},
                                         "inputField", &stars);
  // A fixed placeholder of six stars; it says nothing about the real password or its length.
  if (RichTextLabel* s = stars.Get()) s->SetText("******");
  panel->fbButton = Kit::AddOption(box, "FacebookButton", {0, 0.7f, -0.1f}, {4.4f, 0.6f},
                                   "buttonBlue", &panel->fbButtonText);
  // Shares its place with the Facebook button. This works because InitPanel, given an account,
  // leaves at most one of the two visible.
  panel->googleButton = Kit::AddOption(box, "GoogleButton", {0, 0.7f, -0.1f}, {4.4f, 0.6f},
                                       "buttonGreen", &panel->googleButtonText);
  panel->unlinkButton = Kit::AddOption(box, "UnlinkButton", {0, -0.1f, -0.1f}, {2.4f, 0.5f},
                                       "buttonRed", &panel->unlinkButtonText);
  panel->loginButton = Kit::AddOption(box, "LoginButton", {0, -0.9f, -0.1f}, {4.4f, 0.6f},
                                      "buttonYellow", &panel->loginButtonText);
  // The two documents' links: light text, so on a dark button.
  panel->privacyButton = Kit::AddOption(box, "PrivacyButton", {-1.3f, -1.8f, -0.1f}, {2.4f, 0.5f},
                                        "buttonGrey", &panel->privacyText);
  panel->tosButton = Kit::AddOption(box, "TosButton", {1.3f, -1.8f, -0.1f}, {2.4f, 0.5f},
                                    "buttonGrey", &panel->tosButtonText);
  return root;
}

// Registers the builder under kTemplatePath during static initialization, so the panel can be
// opened by its path.
const platform::TemplateRegistration kDetailsPanel(AccountDetailsPanelScript::kTemplatePath,
                                                   BuildDetailsPanel);

}  // namespace
