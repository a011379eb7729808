/*
 * Runs the two dialogs of account deletion and connects them to the code that opens them. The
 * last-chance panel keeps its confirm button disabled until a box is ticked, with
 * isConfirmationSelected as the one state behind the tick, the button and its sprite. The warning
 * panel redraws a countdown every second and, once the time has passed, switches to asking the
 * server at intervals. Its buttons cancel the deletion or quit the game. Static initializers at
 * the end register both builders and fill the slots through which the server client and the
 * services panel reach the PanelFactory functions.
 */
#include "startup/account/AccountDeletionPanels.h"

#include "data/LocalizationModel.h"
#include "foundation/DateTime.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "server/ServerAPI.h"
#include "server/ServerReplyInterface.h"
#include "server/ServerResponse.h"
#include "server/api/AccountAPI.h"
#include "server/api/SessionAPI.h"
#include "startup/GameController.h"
#include "startup/account/AccountModel.h"
#include "startup/account/AccountPanelKit.h"
#include "ui/PanelFactory.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/ServicesPanelHooks.h"
#include "ui/UiGameState.h"
#include "ui/ZVToolTransform.h"

namespace Kit = AccountPanelKit;

// ---- last chance ----

void AccountDeletionLastChancePanelScript::Init() {
  SetNoButtonText("RETURN_TO_GAME");
  SetYesButtonText("DELETE_ACCOUNT_BUTTON");
  SetTitle("ACCOUNT_DELETION_LAST_CHANCE_PANEL_TITLE");
  SetDescription("ACCOUNT_DELETION_LAST_CHANCE_PANEL_DESC");
  // Applies the unticked state straight away, so the panel opens with its confirm button disabled
  // and drawn as such.
  UpdateInfo();
  UpdateLanguage(LocalizationModel::currentLanguage);
}

void AccountDeletionLastChancePanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  Kit::SetText(redDescription, "ACCOUNT_DELETION_LAST_CHANCE_PANEL_DESC_RED");
  Kit::SetText(checkboxDescription, "ACCOUNT_DELETION_LAST_CHANCE_CHECKBOX_DESCRIPTION");
}

void AccountDeletionLastChancePanelScript::Start() {
  PanelScript::Start();
  if (platform::Button* box = checkboxSelection.Get()) {
    // Capturing the bare this pointer relies on OnDestroy disconnecting the click before the panel
    // goes.
    checkboxClick_ = box->onClick.Connect([this] { OnCheckBoxSelected(); });
  }
}

void AccountDeletionLastChancePanelScript::OnDestroy() {
  checkboxClick_.Disconnect();
  PanelScript::OnDestroy();
}

void AccountDeletionLastChancePanelScript::OnCheckBoxSelected() {
  // The flag is flipped first and UpdateInfo then derives the whole display from it, so tick,
  // button and sprite cannot disagree. One tap enables the confirm button, a second disables it
  // again.
  isConfirmationSelected = !isConfirmationSelected;
  UpdateInfo();
}

void AccountDeletionLastChancePanelScript::UpdateInfo() {
  if (CheckBoxScript* box = checkbox.Get()) box->SetChecked(isConfirmationSelected);
  // The handles are tested one by one, so a panel built without one of these parts still updates
  // the others.
  if (platform::Button* yes = yesButton.Get()) yes->interactable = isConfirmationSelected;
  if (platform::Sprite* sprite = yesButtonSprite.Get()) {
    ZVTool::ChangeSprite(
        sprite, isConfirmationSelected ? ZVConst::BUTTON_ORANGE_2 : "buttonDisable-9slice");
  }
}

void AccountDeletionLastChancePanelScript::YesButtonHandler() {
  // Checks the flag itself and does not rely on the button being disabled, so a call that arrives
  // by another route also stops here before the base class runs the confirm action.
  if (!isConfirmationSelected) return;
  PanelScript::YesButtonHandler();
}

// ---- countdown ----

void AccountDeletionWarningPanel::Awake() {
  PanelScript::Awake();
  yes_ = yesButtonDelegate.Connect([this](PanelScript*) { OnCancelDeletionButtonPressed(); });
  no_ = noButtonDelegate.Connect([this](PanelScript*) { OnCloseButtonPressed(); });
  // The first tick is due at once and the rest follow every second. The name is the key that
  // CancelInvoke uses later, so the strings must match.
  InvokeRepeating("RunCountdownTimer", 0, 1, [this] { RunCountdownTimer(); });
}

void AccountDeletionWarningPanel::OnDestroy() {
  yes_.Disconnect();
  no_.Disconnect();
  CancelInvoke("RunCountdownTimer");
  // AskServer may have scheduled its next round, and that callback holds a bare panel pointer, so
  // it has to be cancelled here along with the countdown.
  CancelInvoke("AskServer");
  PanelScript::OnDestroy();
}

void AccountDeletionWarningPanel::Init(const DateTime& endTime) {
  // Must be set before the countdown runs below: the field starts as DateTime::MinValue, which
  // counts as already passed and would lead straight to AskServer.
  accountDeletionEndTime = endTime;
  SetTitle("ACCOUNT_DELETION_PANEL_TITLE");
  SetDescription("ACCOUNT_DELETION_PANEL_DESC");
  SetYesButtonText("CANCEL_DELETION");
  SetNoButtonText("CLOSE_GAME");
  // Draws the remaining time at once, so the text does not wait for the next tick.
  RunCountdownTimer();
}

void AccountDeletionWarningPanel::RunCountdownTimer() {
  DateTime now = ZVTime::currentTimeUTC();
  // Clamped at zero so that no negative time is shown. Ninety seconds before the end it gives 1
  // minute 30 seconds; at the end time or five seconds after it, an empty TimeSpan.
  TimeSpan left = accountDeletionEndTime > now ? accountDeletionEndTime - now : TimeSpan();
  Kit::SetPlainText(countdownText, LocalizationModel::GetLocalizedString(
                                       "ACCOUNT_DELETION_PANEL_COUNTDOWN_PREFIX") +
                                       ":\n" + ZVTool::ShowTimeSpanDaysHoursMinutesSeconds(left));
  if (accountDeletionEndTime > now) return;
  // The device clock may be wrong or set ahead; only the server decides that the account is
  // gone, and its reply to this request is what wipes the local data.
  CancelInvoke("RunCountdownTimer");
  AskServer();
}

void AccountDeletionWarningPanel::AskServer() {
  // Allows one request at a time; the flag is cleared only when the reply arrives.
  if (asking_) return;
  asking_ = true;
  platform::Handle<AccountDeletionWarningPanel> self(this);
  // Runs after success and failure alike and ignores the result: if the panel still exists when
  // the reply comes, the question is asked again after kAskAgainSeconds, which is 60. The handle
  // covers a panel destroyed while the request was under way.
  auto done = [self](bool) {
    AccountDeletionWarningPanel* panel = self.Get();
    if (panel == nullptr) return;
    panel->asking_ = false;
    panel->Invoke("AskServer", kAskAgainSeconds, [panel] { panel->AskServer(); });
  };
  // With an account model the question goes out as a player sync; without one a plain server time
  // request takes its place. Both end in the same callback, so the asking continues either way.
  if (AccountModel* account = AccountModel::instance()) {
    account->SyncPlayer(true, done);
  } else {
    ServerAPI::ServerTime([done](const ServerResponse& reply) { done(reply.IsSuccess); });
  }
}

void AccountDeletionWarningPanel::OnCancelDeletionButtonPressed() {
  // The block's number is captured by the reply, which removes it before looking at the result, so
  // a failed request does not leave the screen blocked.
  int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::AccountDeletionCancelRequest(
      [block](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        if (!reply.IsSuccess) {
          Kit::Alert("OOPS", "DELETE_ACCOUNT_CANCEL_ERROR");
          return;
        }
        // Cleared before the restart, so the game does not start again with the deletion still
        // marked as pending. The reply uses nothing of the panel, so it works even if the panel
        // has gone.
        ServerAPI::isAccountDeleting = false;
        GameController::RestartGame(true, true);
      },
      {});
}

void AccountDeletionWarningPanel::OnCloseButtonPressed() {
  UiGameState::Get().quitApplication();
}

// ---- templates and factories ----

namespace {

using platform::GameObject;

GameObject* BuildLastChancePanel(GameObject* parent) {
  // Holds Awake back until the handles below are assigned.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("AccountDeletionLastChancePanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<AccountDeletionLastChancePanelScript>();
  PanelTemplates::Parts parts;
  parts.size = {5.4f, 6.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  if (RichTextLabel* text = panel->description.Get()) {
    text->transform()->SetLocalPosition({0, 1.4f, -0.1f});
    text->label()->size = {5.0f, 1.6f};
  }
  if (platform::Button* yes = panel->yesButton.Get()) {
    // UpdateInfo swaps this sprite between the enabled and disabled look, so it is taken from the
    // frame's yes button once that exists.
    panel->yesButtonSprite = yes->GetComponent<platform::Sprite>();
  }
  GameObject* box = panel->panelGO.Get();
  panel->redDescription = Kit::AddText(box, "RedDescription", {0, 0.1f, -0.1f}, {5.0f, 0.8f});
  platform::Handle<RichTextLabel> unused;
  panel->checkboxSelection = Kit::AddOption(box, "CheckboxSelection", {0, -1.0f, -0.1f},
                                            {5.0f, 0.7f}, "rowFrame", &unused);
  GameObject* row = panel->checkboxSelection->gameObject();
  // The tick's box shows before it is ticked, inside the row's rounded end.
  GameObject* boxObject = GameObject::Create("CheckBox", row);
  // The box is 0.45 wide and spans -2.025 to -1.575 within the row. The description, 3.6 wide
  // around 0.3, starts at -1.5, so the two stay 0.075 apart.
  boxObject->transform()->SetLocalPosition({-1.8f, 0, -0.1f});
  auto* frame = boxObject->AddComponent<platform::Sprite>();
  frame->SetSprite(platform::SpriteCollection::Get("UICollection"), "checkBox");
  frame->size = {0.45f, 0.45f};
  auto* check = boxObject->AddComponent<CheckBoxScript>();
  GameObject* mark = GameObject::Create("CheckMark", boxObject);
  mark->transform()->SetLocalPosition({0, 0, -0.05f});
  mark->AddComponent<platform::Sprite>()->SetSprite(platform::SpriteCollection::Get("UICollection"),
                                                    "checkMark");
  // The mark is a separate child object, so the tick can be shown or hidden while the box's frame
  // stays visible.
  check->checkmark = mark;
  PanelTemplates::DrawWithPanel(boxObject);
  panel->checkbox = check;
  panel->checkboxDescription =
      Kit::AddText(row, "CheckboxDescription", {0.3f, 0, -0.1f}, {3.6f, 0.56f}, 0.2f);
  Kit::FitInBox(panel->checkboxDescription.Get(), 0.14f);
  return root;
}

GameObject* BuildWarningPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("AccountDeletionWarningPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<AccountDeletionWarningPanel>();
  PanelTemplates::Parts parts;
  // No small close button, in keeping with the notClosable option that the factory passes when it
  // opens this panel.
  parts.smallClose = false;
  parts.size = {5.4f, 5.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  if (RichTextLabel* text = panel->description.Get()) {
    text->transform()->SetLocalPosition({0, 1.0f, -0.1f});
    text->label()->size = {5.0f, 1.4f};
  }
  panel->countdownText =
      Kit::AddText(panel->panelGO.Get(), "CountdownText", {0, -0.4f, -0.1f}, {5.0f, 0.9f}, 0.28f);
  return root;
}

const platform::TemplateRegistration kLastChancePanel(
    AccountDeletionLastChancePanelScript::kTemplatePath, BuildLastChancePanel);
const platform::TemplateRegistration kWarningPanel(AccountDeletionWarningPanel::kTemplatePath,
                                                   BuildWarningPanel);

// The server client and the services panel open these through their slots, for the whole run.
const bool kSlotsFilled = [] {
  ServerReplyInterface::Get().createAccountDeletionWarning = [](const DateTime& endDate) {
    // The server client can report a pending deletion while no panel manager exists; the warning
    // is then logged and dropped instead of opened.
    if (PanelModel::instance() == nullptr) {
      platform::LogWarning("account", "No panel manager for the account deletion countdown");
      return;
    }
    PanelFactory::CreateAccountDeletionWarning(endDate);
  };
  ServicesPanelHooks::Get().createLastChanceAccountDeletionPanel =
      [](std::function<void()> confirm) {
        PanelFactory::CreateLastChanceAccountDeletionConfirmationPanel([confirm](PanelScript*) {
          // Adapts a callback without arguments to the delegate that takes a panel. The test
          // matters because calling an empty std::function throws.
          if (confirm) confirm();
        });
      };
  return true;
}();

}  // namespace

AccountDeletionLastChancePanelScript*
PanelFactory::CreateLastChanceAccountDeletionConfirmationPanel(
    std::function<void(PanelScript*)> confirmButtonDelegate) {
  return Open<AccountDeletionLastChancePanelScript>(
      {.path = AccountDeletionLastChancePanelScript::kTemplatePath,
       .yes = std::move(confirmButtonDelegate)},
      [](AccountDeletionLastChancePanelScript& panel) { panel.Init(); });
}

AccountDeletionWarningPanel* PanelFactory::CreateAccountDeletionWarning(const DateTime& endDate) {
  return Open<AccountDeletionWarningPanel>(
      {.path = AccountDeletionWarningPanel::kTemplatePath, .notClosable = true},
      [&](AccountDeletionWarningPanel& panel) { panel.Init(endDate); });
}
