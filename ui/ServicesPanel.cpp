/*
 * Builds the services panel from a table of entries and carries out what each row asks for. The
 * template fills optionsList and optionsListInfo side by side; Start then joins them, hides rows
 * that have no owner or are switched off, and closes the gaps. Taps reach the member operations
 * through a handle to the panel. Account deletion and the API link first ask in a dialog, then go
 * on in static functions that hold a screen block until the server replies.
 */
#include "ui/ServicesPanel.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "data/SaveModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/services/Services.h"
#include "server/ServerAPI.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/AccountAPI.h"
#include "server/api/ProfileAPI.h"
#include "ui/AlertPanelScript.h"
#include "ui/GameLinks.h"
#include "ui/NotificationModel.h"
#include "ui/OptionsListTemplate.h"
#include "ui/PanelModel.h"
#include "platform/gfx/Sprite.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/ServicesPanelHooks.h"
#include "ui/SettingsTemplates.h"
#include "ui/UiGameState.h"

namespace {
constexpr const char* kLog = "UI";
}

ServicesPanel* PanelFactory::CreateServiceSettingsPanel() {
  return Open<ServicesPanel>(
      {.path = ServicesPanel::kTemplatePath, .title = "SERVICES_PANEL_TITLE"});
}

void ServicesPanel::Start() {
  PanelScript::Start();
  // Row i takes info i. The shorter list sets the limit, so a surplus row or info is left alone
  // instead of being read out of range.
  const std::size_t count = std::min(optionsListInfo.size(), optionsList.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (OptionsButtonListItem* row = optionsList[i].Get()) row->Init(optionsListInfo[i]);
  }
  if (platform::GameObject* api = apiButton.Get()) {
    api->SetActive(ServerVarsModel::displayPlayerAPITokenOption);
  }
  const ServicesPanelHooks& hooks = ServicesPanelHooks::Get();
  if (platform::GameObject* row = updateHistoryButton.Get()) {
    // An empty slot converts to false, so a row is shown only if a tap on it has something to
    // call. The slots are read once, when the panel starts.
    row->SetActive(static_cast<bool>(hooks.createUpdateHistoryPanel));
  }
  if (platform::GameObject* row = deleteAccountButton.Get()) {
    row->SetActive(static_cast<bool>(hooks.createLastChanceAccountDeletionPanel));
  }
  // This must follow the SetActive calls above, because the stacking goes by which rows are shown.
  // The first row's own height is the starting point, so the list keeps the top that the template
  // gave it.
  if (!optionsList.empty()) {
    if (OptionsButtonListItem* first = optionsList.front().Get()) {
      OptionsListTemplate::StackShownRows(optionsList, first->transform()->localPosition().y);
    }
  }
  // The callback holds a handle instead of this, so a change reported after the panel is gone
  // finds null and does nothing.
  platform::Handle<ServicesPanel> self(this);
  unread_ = hooks.connectSupportUnreadChanged([self](int count) {
    if (ServicesPanel* panel = self.Get()) panel->SetUnreadSupportMessageCount(count);
  });
  // The connection tells of changes; the count that already stands is fetched here, so the badge
  // is right from the start.
  SetUnreadSupportMessageCount(hooks.supportUnreadCount());
}

void ServicesPanel::OnDestroy() {
  unread_.Disconnect();
  PanelScript::OnDestroy();
}

void ServicesPanel::SetUnreadSupportMessageCount(int count) {
  CircleCountScript* circle = supportCircleCount.Get();
  if (circle == nullptr) return;
  circle->Set(count);
  // 0 hides the badge, and so would a negative count; 1 is the first number shown.
  circle->gameObject()->SetActive(count > 0);
}

// ---- support ----

// A device without a help screen of the support chat gets the help centre in the browser, as
// Google Play Games for PC always does: a support entry that does nothing would leave the
// player without help.
void ServicesPanel::SupportButtonPressed() {
  ServicesPanelHooks& hooks = ServicesPanelHooks::Get();
  if (hooks.isGooglePlayGamesPC()) {
    OpenHelpshiftURL();
    return;
  }
  // showFAQ both tries to open the screen and reports whether it could, so it is called once and
  // the browser is opened only on false.
  if (!hooks.showFAQ()) {
    platform::LogInfo(kLog, "No support chat help screen; opening the help centre instead");
    OpenHelpshiftURL();
  }
}

void ServicesPanel::OpenHelpshiftURL() {
  // A format that does not take the argument is logged by Format and opened as it is.
  const std::string url = ZVTool::Format(ServerVarsModel::helpshiftUrlFormat,
                                         LocalizationModel::GetShortLanguageCode());
  GameLinks::Open(url, "the help centre");
}

void ServicesPanel::UpdateHistoryButtonPressed() {
  if (const auto& create = ServicesPanelHooks::Get().createUpdateHistoryPanel) create();
}

// ---- support export ----

void ServicesPanel::ExportButtonPressed() {
  // The export is made from the save in whatever language the player uses, but the English texts
  // have to be parsed before it is built. A session in another language may not have them yet.
  if (!LocalizationModel::HasFullyParsedLanguage(Language::English)) {
    LocalizationModel::ParseLocalizationInfoDocFromJSON(Language::English);
  }
  const std::string exported = SaveModel::GetExportString();
  ZVTool::CopyToClipboard(exported);
  // The clipboard may refuse the text; telling the player it was copied would send them to
  // support with nothing to paste.
  if (platform::Services::Clipboard().GetText() != exported) {
    platform::LogError(kLog, "The support export did not reach the clipboard");
    if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel();
    return;
  }
  // By now the text is known to be on the clipboard; without a notification model the copy still
  // stands and just goes unannounced.
  if (NotificationModel* toasts = NotificationModel::instance()) {
    toasts->ShowNotification(LocalizationModel::GetLocalizedString("COPIED_TO_CLIPBOARD"), 5.0f);
  }
}

// ---- account deletion ----

void ServicesPanel::DeleteAccountPressed() {
  PanelModel* panels = PanelModel::instance();
  if (panels == nullptr) return;
  // The buttons are used the other way round: yes returns to the game and has an empty callback,
  // while no goes on towards deletion. Even then nothing is sent; the last-chance panel must
  // confirm before SendAccountDeletion runs.
  AlertPanelScript* dialog = panels->CreateConfirmationPanel(
      "ACCOUNT_DELETE_TITLE", "ACCOUNT_DELETE_DESCRIPTION", {}, [](PanelScript*) {
        const auto& lastChance = ServicesPanelHooks::Get().createLastChanceAccountDeletionPanel;
        if (lastChance) lastChance([] { SendAccountDeletion(); });
      });
  if (dialog == nullptr) return;
  dialog->SetYesButtonText("RETURN_TO_GAME");
  dialog->SetNoButtonText("DELETE_ACCOUNT_BUTTON");
  if (platform::Sprite* sprite = dialog->noButtonSprite.Get()) {
    // The warning colour of the art (the template's button has no collection of its own); art
    // without it falls back to red, and no art keeps the template's button.
    platform::SpriteCollection* ui = platform::SpriteCollection::Get("UICollection");
    // The second name is tried only if the first fails, and the tint is set only when one of them
    // was found. White leaves the art in its own colours.
    if (sprite->SetSprite(ui, ZVConst::BUTTON_ORANGE_2) || sprite->SetSprite(ui, "buttonRed")) {
      sprite->SetColor(platform::Color::White());
    }
  }
}

// The reply always comes back here (the request has no owner), so the block is given back and
// a scheduled deletion restarts the game even when the panels have gone meanwhile.
void ServicesPanel::SendAccountDeletion() {
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::AccountDeletionRequest(
      [block](const ServerResponse& reply) {
        // The block goes first, ahead of both outcomes, so neither the error return nor the
        // restart can leave the screen blocked. Its id is captured by value because this function
        // has usually ended when a reply arrives.
        ScreenBlocker::Remove(block);
        if (!reply.IsSuccess) {
          if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateAlertPanel("OOPS", "DELETE_ACCOUNT_ERROR");
          }
          return;
        }
        // The next reply that reports the scheduled deletion opens its countdown panel again.
        ServerAPI::isAccountDeleting = false;
        UiGameState::Get().restartGame(true, true);
      },
      {});
}

// ---- API link ----

void ServicesPanel::APILinkPressed() {
  PanelModel* panels = PanelModel::instance();
  if (panels == nullptr) return;
  // The colour tag opened after the line break covers only the second sentence and must be closed
  // by the last piece.
  const std::string description = LocalizationModel::GetLocalizedString("API_LINK_DESCRIPTION1") +
                                  "\n" + ZVConst::COLORHEX_RICHTEXT_ORANGE +
                                  LocalizationModel::GetLocalizedString("API_LINK_DESCRIPTION2") +
                                  "</color>";
  // Here yes is the button that acts and no has the empty callback, the reverse of the account
  // dialog.
  AlertPanelScript* dialog = panels->CreateConfirmationPanel(
      "API_LINK_TITLE", description, [](PanelScript*) { SendAPILinkRequest(); }, {});
  if (dialog != nullptr) dialog->ChangeHeaderIcon(optionsCollection, "IconAPILink");
}

void ServicesPanel::SendAPILinkRequest() {
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::GetPlayerAPILink(
      [block](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        if (!reply.IsSuccess) {
          if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateGenericErrorPanel(reply.ErrorCode);
          }
          return;
        }
        // A missing url and an empty one both end up as the empty default and open nothing,
        // without an error panel.
        const std::string url = reply.GetString("url", "");
        if (!url.empty()) GameLinks::Open(url, "the API link");
      },
      {});
}

// ---- template ----

namespace {

using platform::GameObject;

// One row of the panel. The member pointer is both what a tap runs and what BuildServicesPanel
// compares to recognise the rows that need extra wiring.
struct Entry {
  const char* name;
  const char* labelId;
  const char* icon;
  void (ServicesPanel::*operation)();
};

// The order here is the order on screen from top to bottom, and the number of entries sets the
// panel's height.
constexpr Entry kEntries[] = {
    {"Support", "SUPPORT", "servicesSupport", &ServicesPanel::SupportButtonPressed},
    {"UpdateHistory", "UPDATE_HISTORY", "servicesUpdateHistory",
     &ServicesPanel::UpdateHistoryButtonPressed},
    {"Export", "EXPORT_FOR_SUPPORT", "servicesExport", &ServicesPanel::ExportButtonPressed},
    {"DeleteAccount", "DELETE_ACCOUNT", "servicesDeleteAccount", &ServicesPanel::DeleteAccountPressed},
    {"APILink", "API_LINK_TITLE", "servicesApiLink", &ServicesPanel::APILinkPressed},
};

GameObject* BuildServicesPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ServiceSettingsPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<ServicesPanel>();
  // Laid out in the settings panels' units, so shown at their scale beside them.
  constexpr float kCount = static_cast<float>(std::size(kEntries));
  PanelTemplates::Parts parts;
  parts.noButton = false;
  // The height grows by one step per entry. With n rows the first lies 1.2 below the top edge, and
  // the last lies one step plus 0.1 above the bottom edge: h/2 - 1.2 - (n - 1) steps, where h is
  // 1.3 + n steps.
  parts.size = {5.0f, 1.3f + kCount * OptionsListTemplate::kRowStep};
  parts.yesButton = false;
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  panel->optionsCollection = platform::SpriteCollection::Get("UICollection");
  GameObject* box = panel->panelGO.Get();
  const float top = parts.size.y / 2 - 1.2f;
  platform::Handle<ServicesPanel> self(panel);
  for (std::size_t i = 0; i < std::size(kEntries); ++i) {
    const Entry& entry = kEntries[i];
    OptionsButtonListItem* row = OptionsListTemplate::AddRow(
        box, entry.name, top - static_cast<float>(i) * OptionsListTemplate::kRowStep, entry.icon,
        true, "OptionsCollection");
    panel->optionsList.emplace_back(row);
    // Copied into a local so that the callback holds the pointer itself, not a reference to the
    // table entry.
    auto operation = entry.operation;
    // Pushed in the same pass as the row above, which keeps both lists at equal indices for Start.
    panel->optionsListInfo.push_back({entry.labelId, {[self, operation] {
                                        if (ServicesPanel* p = self.Get()) (p->*operation)();
                                      }}});
    // Rows are told apart by operation, not by position or name, so the table can be reordered
    // without touching these lines.
    if (entry.operation == &ServicesPanel::APILinkPressed) panel->apiButton = row->gameObject();
    if (entry.operation == &ServicesPanel::UpdateHistoryButtonPressed) {
      panel->updateHistoryButton = row->gameObject();
    }
    if (entry.operation == &ServicesPanel::DeleteAccountPressed) {
      panel->deleteAccountButton = row->gameObject();
    }
    if (entry.operation == &ServicesPanel::SupportButtonPressed) {
      // A red circle with the count, above the row's right end; it takes no taps.
      GameObject* badge = PanelTemplates::AddLabel(row->gameObject(), "SupportMessagesNotification",
                                                   {2.0f, 0.15f, -0.2f}, {0.36f, 0.36f}, 0.22f);
      auto* dot = badge->AddComponent<platform::Sprite>();
      dot->size = {0.36f, 0.36f};
      dot->color = {0.88f, 0.21f, 0.19f, 1};
      dot->showName = false;
      dot->sortingOrder = PanelTemplates::kPanelSortingOrder;
      auto* circle = badge->AddComponent<CircleCountScript>();
      circle->numberText = badge->GetComponent<RichTextLabel>();
      panel->supportCircleCount = circle;
      // Hidden until Start reads the unread count and decides.
      badge->SetActive(false);
    }
  }
  return root;
}

// Registered during static initialisation under the same path that CreateServiceSettingsPanel
// opens; the two must stay equal.
const platform::TemplateRegistration kServicesPanel(ServicesPanel::kTemplatePath,
                                                    BuildServicesPanel);

}  // namespace
