/*
 * Builds the media settings panel and runs its rows. The template builder creates one row for each
 * entry of a fixed table and stores the row and its label and action in two parallel lists; Start
 * later joins the two by index. A tap goes through the stored action to a member function of the
 * panel, which opens a server-provided address or the rating prompt.
 */
#include "ui/MediaPanel.h"

#include <algorithm>

#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "server/ServerVarsModel.h"
#include "ui/GameLinks.h"
#include "ui/OptionsListTemplate.h"
#include "ui/PanelTemplates.h"
#include "ui/ServicesPanelHooks.h"
#include "ui/SettingsTemplates.h"

MediaPanel* PanelFactory::CreateMediaSettingsPanel() {
  return Open<MediaPanel>({.path = MediaPanel::kTemplatePath, .title = "MEDIA_PANEL_TITLE"});
}

void MediaPanel::Start() {
  PanelScript::Start();
  // The shorter list sets the limit, so a row without info, or info without a row, is skipped
  // instead of read out of range.
  const std::size_t count = std::min(optionsListInfo.size(), optionsList.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (OptionsButtonListItem* row = optionsList[i].Get()) row->Init(optionsListInfo[i]);
  }
  // With no hook to open the rating prompt the row is hidden. This comes before the stacking
  // below, which works on the rows that are shown.
  if (platform::GameObject* row = rateGameButton.Get()) {
    row->SetActive(static_cast<bool>(ServicesPanelHooks::Get().createRateGamePanel));
  }
  if (!optionsList.empty()) {
    // The first row's height is the start of the stack, so the template's top position is kept.
    if (OptionsButtonListItem* first = optionsList.front().Get()) {
      OptionsListTemplate::StackShownRows(optionsList, first->transform()->localPosition().y);
    }
  }
}

// The addresses are read at the tap: the server variables may change while the panel is open.
void MediaPanel::OnFacebookButtonPressed() {
  GameLinks::Open(ServerVarsModel::facebookLink, "the Facebook page");
}
void MediaPanel::OnTwitterPressed() {
  GameLinks::Open(ServerVarsModel::twitterLink, "the Twitter page");
}
void MediaPanel::OnInstagramPressed() {
  GameLinks::Open(ServerVarsModel::instagramLink, "the Instagram page");
}
void MediaPanel::OnRedditButtonPressed() {
  GameLinks::Open(ServerVarsModel::redditLink, "the Reddit community");
}
void MediaPanel::OnDiscordButtonPressed() {
  GameLinks::Open(ServerVarsModel::discordLink, "the Discord server");
}
void MediaPanel::OnWebsiteButtonPressed() {
  GameLinks::Open(ServerVarsModel::websiteLink, "the website");
}
void MediaPanel::OnRateGameButtonPressed() {
  // The hook is looked up again at the tap, and an empty one makes the tap do nothing.
  if (const auto& create = ServicesPanelHooks::Get().createRateGamePanel) create();
}

// ---- template ----

namespace {

using platform::GameObject;

// One row of the panel: its object name, label id, icon sprite, the sprite collection that holds
// the icon, and the member function that a tap runs.
struct Entry {
  const char* name;
  const char* labelId;
  const char* icon;
  const char* collection;
  void (MediaPanel::*operation)();
};

constexpr const char* kOptions = "OptionsCollection";
constexpr const char* kUi = "UICollection";
// The order here is the order on screen from top to bottom. The panel's height follows from the
// number of entries, so a new one needs no other change to the layout.
constexpr Entry kEntries[] = {
    {"Facebook", "FACEBOOK", "mediaFacebook", kOptions, &MediaPanel::OnFacebookButtonPressed},
    {"Twitter", "TWITTER", "mediaTwitter", kOptions, &MediaPanel::OnTwitterPressed},
    {"Instagram", "INSTAGRAM", "mediaInstagram", kOptions, &MediaPanel::OnInstagramPressed},
    {"Reddit", "REDDIT", "redditButton", kUi, &MediaPanel::OnRedditButtonPressed},
    {"Discord", "DISCORD", "discordButton", kUi, &MediaPanel::OnDiscordButtonPressed},
    {"Website", "WEBSITE", "mediaWebsite", kOptions, &MediaPanel::OnWebsiteButtonPressed},
    {"RateGame", "RATE_GAME", "mediaRateGame", kOptions, &MediaPanel::OnRateGameButtonPressed},
};

GameObject* BuildMediaPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("MediaSettingsPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<MediaPanel>();
  // Laid out in the settings panels' units, so shown at their scale beside them.
  constexpr float kCount = static_cast<float>(std::size(kEntries));
  const float listHeight = kCount * OptionsListTemplate::kRowStep;
  PanelTemplates::Parts parts;
  parts.noButton = false;
  // The box is 1.3 units taller than the list, which leaves room for the frame around the rows.
  parts.size = {5.0f, 1.3f + listHeight};
  parts.yesButton = false;
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  // BuildFrame has to run first: the box is read from the panel's panelGO after the frame is
  // built.
  GameObject* box = panel->panelGO.Get();

  // The rows scroll inside the box on screens too short for the whole list.
  GameObject* scroll = GameObject::Create("Scroll", box);
  scroll->transform()->SetLocalPosition({0, -0.4f, -0.1f});
  auto* viewport = scroll->AddComponent<platform::RectTransform>();
  viewport->sizeDelta = {OptionsListTemplate::kRowSize.x + 0.2f, listHeight};
  auto* view = scroll->AddComponent<platform::ScrollView>();
  view->hitSize = viewport->sizeDelta;
  view->movementType = platform::ScrollView::MovementType::Clamped;
  GameObject* contentObject = GameObject::Create("Content", scroll);
  auto* content = contentObject->AddComponent<platform::RectTransform>();
  content->sizeDelta = viewport->sizeDelta;
  view->content = content;
  view->viewport = viewport;
  panel->scrollCanvas = view;

  // Rows are placed by their centres around the middle of the content. Seven rows make the list 7
  // steps high, so the first sits at 3.5 - 0.5 = 3 steps and the last at 3 - 6 = -3 steps.
  const float top = listHeight / 2 - OptionsListTemplate::kRowStep / 2;
  // The row actions hold a handle and not the raw pointer, so a tap that comes after the panel is
  // gone finds null and does nothing.
  platform::Handle<MediaPanel> self(panel);
  for (std::size_t i = 0; i < std::size(kEntries); ++i) {
    const Entry& entry = kEntries[i];
    OptionsButtonListItem* row = OptionsListTemplate::AddRow(
        contentObject, entry.name, top - static_cast<float>(i) * OptionsListTemplate::kRowStep,
        entry.icon, true, entry.collection);
    // Row and info are appended in the same pass, which keeps their indices equal; Start relies on
    // that.
    panel->optionsList.emplace_back(row);
    auto operation = entry.operation;
    panel->optionsListInfo.push_back({entry.labelId, {[self, operation] {
                                        if (MediaPanel* p = self.Get()) (p->*operation)();
                                      }}});
    // The rating row is recognised by its operation, so the entry can be moved or renamed without
    // losing it.
    if (entry.operation == &MediaPanel::OnRateGameButtonPressed) {
      panel->rateGameButton = row->gameObject();
    }
  }
  return root;
}

// A constant at namespace scope, so the builder is registered during static initialisation under
// the same path that CreateMediaSettingsPanel opens.
const platform::TemplateRegistration kMediaPanel(MediaPanel::kTemplatePath, BuildMediaPanel);

}  // namespace
