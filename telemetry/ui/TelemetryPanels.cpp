/*
 * Builds and runs four panels: the rating prompt, the update history, the new-content panel and
 * the start-up message. The registrations at the end tie a template path to a builder that creates
 * the frame and parts and stores handles to them in the panel script. The script's Start or Init
 * then fills in texts, sets the first visible state and connects clicks. Texts, links and amounts
 * come from LocalizationModel, ServerVarsModel and UpdateHistoryModel when a panel is filled.
 * Callbacks that may outlive a panel hold a Handle to it and check it before use, since a reply,
 * picture or timer can arrive after the panel is gone.
 */
#include "telemetry/ui/TelemetryPanels.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolCallbacks.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/services/Services.h"
#include "platform/gfx/Sprite.h"
#include "server/ImageDownloader.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarHooks.h"
#include "server/ServerVarsModel.h"
#include "server/api/ProfileAPI.h"
#include "telemetry/datawarehouse/TelemetrySources.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "telemetry/support/UpdateHistoryModel.h"
#include "ui/GameLinks.h"
#include "ui/HUD.h"
#include "ui/NotificationModel.h"
#include "ui/PanelModel.h"
#include "platform/ui/RectTransform.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

namespace {

using platform::GameObject;
constexpr const char* kLog = "TelemetryPanels";
// The game's own deep links.
constexpr std::string_view kDeepLinkScheme = "skyrend://";

std::string Text(const char* id) { return LocalizationModel::GetLocalizedString(id); }

// Takes null, so the result of a lookup or builder can be passed straight in; null also comes back
// for an object without a RichTextLabel.
RichTextLabel* Label(GameObject* object) {
  return object ? object->GetComponent<RichTextLabel>() : nullptr;
}

void SetLabel(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

}  // namespace

// Sends the game's own links to the deep link service and every other address to GameLinks. True
// for a deep link means only that it was handed over, not that it led anywhere. `what` is used on
// the GameLinks path alone.
bool OpenMessageLink(const std::string& url, std::string_view what) {
  if (url.rfind(kDeepLinkScheme, 0) == 0 && url.size() <= 4096) {
    platform::Services::Links().Deliver(url);
    return true;
  }
  return GameLinks::Open(url, what);
}

// ---- rating prompt ----

RateGamePanelScript* PanelFactory::CreateRateGamePanel() {
  return Open<RateGamePanelScript>({.path = RateGamePanelScript::kTemplatePath,
                                    .title = "RATE_GAME",
                                    .hiddenDuringCriticalTutorial = true});
}

void RateGamePanelScript::Start() {
  PanelScript::Start();
  // -1 stands for no star chosen yet; RateButtonHandler refuses to send while the value is below
  // 1.
  currentStar = -1;
  if (RichTextLabel* hint = tapStarText.Get()) hint->gameObject()->SetActive(false);
  if (GameObject* highlight = selectedStarBackground.Get()) highlight->SetActive(false);
  for (auto& star : starImages) {
    if (platform::Sprite* sprite = star.Get()) sprite->color = darkColor;
  }
  // The reward line is not filled by the builder, so it gets its first text here.
  UpdateLanguage(LocalizationModel::currentLanguage);
  platform::Handle<RateGamePanelScript> self(this);
  for (int i = 0; i < 5; ++i) {
    if (platform::Button* button = starButtons[static_cast<std::size_t>(i)].Get()) {
      // `i` is captured by value because each button needs its own number. Buttons count from 0
      // and ratings from 1, so the button at index 2 reports 3 stars.
      clicks_.push_back(button->onClick.Connect([self, i] {
        if (RateGamePanelScript* panel = self.Get()) panel->GeneralStarHandler(i + 1);
      }));
    }
  }
  if (platform::Button* rate = rateButton.Get()) {
    clicks_.push_back(rate->onClick.Connect([self] {
      if (RateGamePanelScript* panel = self.Get()) panel->RateButtonHandler();
    }));
  }
}

// Also called from Start, so it must work on a freshly built panel. The diamond amount is read
// from the server variables on each call, and the sprite tag puts the icon before the number.
void RateGamePanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  SetLabel(rateGameText, LocalizationModel::GetLocalizedStringFormat(
                             "RATE_GAME_TEXT_DIAMONDS",
                             "<sprite name=diamond>" + std::to_string(ServerVarsModel::rateGameDiamonds)));
}

void RateGamePanelScript::GeneralStarHandler(int star) {
  PlayClickSound();
  // The clamp keeps the value within 1 to 5, which makes currentStar - 1 a valid index into the
  // five buttons below.
  currentStar = std::clamp(star, 1, 5);
  for (int i = 0; i < 5; ++i) {
    if (platform::Sprite* sprite = starImages[static_cast<std::size_t>(i)].Get()) {
      // Stars up to the chosen one turn white and the rest go dark, so choosing a lower rating
      // also undoes a higher one. With 3 chosen, indexes 0 to 2 are white and 3 and 4 are dark.
      sprite->color = i < currentStar ? platform::Color::White() : darkColor;
    }
  }
  GameObject* highlight = selectedStarBackground.Get();
  platform::Button* chosen = starButtons[static_cast<std::size_t>(currentStar - 1)].Get();
  if (highlight && chosen) {
    // Only x follows the chosen star, so the highlight keeps the height and depth the builder gave
    // it. Both are children of the same box, which makes their local positions comparable: star 4
    // moves it to x = 0.8.
    platform::Vector3 at = highlight->transform()->localPosition();
    at.x = chosen->transform()->localPosition().x;
    highlight->transform()->SetLocalPosition(at);
    highlight->SetActive(true);
  }
}

void RateGamePanelScript::RateButtonHandler() {
  PlayClickSound();
  // Without a chosen star nothing is sent; the hint appears and the panel stays open.
  if (currentStar < 1) {
    if (RichTextLabel* hint = tapStarText.Get()) hint->gameObject()->SetActive(true);
    return;
  }
  // The blocker's id travels with the request, and each way through the reply has to remove it
  // once: HandleRateReply while the panel lives, the callback itself when it does not. A path that
  // skipped this would leave the screen blocked.
  const int block = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<RateGamePanelScript> self(this);
  ServerAPI::RateGame(
      currentStar,
      [self, block](const ServerResponse& response) {
        if (RateGamePanelScript* panel = self.Get()) {
          panel->HandleRateReply(response, block);
        } else {
          // With the panel gone there is nobody to show the result, but the blocker belongs to the
          // screen and must still go.
          ScreenBlocker::Remove(block);
        }
      },
      {});
}

namespace {

// Used both for an accepted rating and for the server's answer that the player has already rated.
// Stores the app version next to the flag; without a HUD nothing is recorded.
void MarkRated() {
  if (HUD* hud = HUD::instance()) {
    hud->ratedGameVersion = ServerRequestIdentity::Get().appVersion();
    hud->hasRatedGame = true;
  }
}

}  // namespace

// Takes over the blocker from RateButtonHandler. On success the rating page opens at once, while
// the reward, the unblocking and the closing follow two seconds later. On failure the blocker goes
// immediately, an alert names the reason and the panel closes.
void RateGamePanelScript::HandleRateReply(const ServerResponse& response, int block) {
  if (response.IsSuccess) {
    // The slot may hold no function, so it is tested before the call.
    if (const auto& page = ServerVarHooks::Get().showRateGamePage) page();
    const int diamonds = response.GetValueOrDefault<int>("diamonds_received", 0);
    platform::Handle<RateGamePanelScript> self(this);
    ZVTool::ScheduleCallback(
        [self, block, diamonds] {
          // `block` and `diamonds` are captured by value, so unblocking, marking and paying out
          // happen even if the panel was destroyed during the two seconds. Only the closing at the
          // end needs the panel.
          ScreenBlocker::Remove(block);
          MarkRated();
          // A reply without "diamonds_received" counts as 0 and lands here too: the error is
          // logged, no reward or toast is shown, and the panel still closes.
          if (diamonds < 1) {
            platform::LogError(kLog,
                               "Did not receive diamonds from rating game -- check server constants.");
          } else {
            // The server paid: the diamonds arrive through the reward path as its grant.
            ServerResponse grant(platform::Json{
                {"rewards", platform::Json::array(
                                {{{"item_type", "diamonds"}, {"data", {{"count", diamonds}}}}})}});
            // For 50 diamonds the grant holds one entry under "rewards", with item_type "diamonds"
            // and a count of 50 in its data.
            InboxHooks::Get().processRewards(grant, nullptr);
            if (NotificationModel* toasts = NotificationModel::instance()) {
              toasts->ShowNotification(
                  LocalizationModel::GetLocalizedStringFormat("DIAMOND_REWARDED",
                                                              std::to_string(diamonds)) +
                      "<sprite name=diamond>",
                  5.0f);
            }
          }
          if (RateGamePanelScript* panel = self.Get()) panel->DestroyPanel(true);
        },
        2.0f);
    return;
  }
  ScreenBlocker::Remove(block);
  PanelModel* panels = PanelModel::instance();
  // 406 means the player has rated before, so the HUD is marked just as after a success. The
  // version errors 412 and 422 and everything else leave the mark alone.
  if (response.ErrorCode == "406") {
    if (panels) panels->CreateAlertPanel(Text("OOPS"), Text("RATE_GAME_ERROR_ALREADY_RATED"));
    MarkRated();
  } else if (response.ErrorCode == "412" || response.ErrorCode == "422") {
    if (panels) panels->CreateAlertPanel(Text("ERROR"), Text("RATE_GAME_ERROR_VERSION"));
  } else if (panels) {
    panels->CreateAlertPanel(Text("ERROR"), Text("ERROR_GENERIC"));
  }
  DestroyPanel(true);
}

// Clears the HUD's open flag before the base class takes the panel down, so a close that goes
// through here does not leave the flag set.
void RateGamePanelScript::DestroyPanel(bool forceDestroy) {
  if (HUD* hud = HUD::instance()) hud->isRateGamePanelOpened = false;
  PanelScript::DestroyPanel(forceDestroy);
}

// ---- update history ----

UpdateHistoryPanelScript* PanelFactory::CreateUpdateHistoryPanel() {
  return Open<UpdateHistoryPanelScript>({.path = UpdateHistoryPanelScript::kTemplatePath},
                                        [](UpdateHistoryPanelScript& panel) { panel.Init(); });
}

void UpdateHistoryPanelScript::Init() {
  SetTitle("UPDATE_HISTORY");
  // Emptied first because the branch for other languages appends; a repeated call would otherwise
  // add its line again.
  rows.clear();
  // The history exists in English only. Other languages get a single row that says so, laid out by
  // the same loop as a real version.
  if (LocalizationModel::currentLanguage == Language::English) {
    rows = UpdateHistoryModel::GetUpdatesDict();
  } else {
    rows.emplace_back(Text("SORRY"), Text("UPDATE_HISTORY_ONLY_ENGLISH"));
  }
  GameObject* parent = contentParent.Get();
  if (parent == nullptr) return;
  const int layer = parent->layer();
  // y is the centre of the next version label and runs downwards from the top of the content.
  float y = -0.25f;
  for (const auto& [version, change] : rows) {
    GameObject* row = PanelTemplates::AddLabel(parent, "Version", {0, y, -0.1f}, {4.4f, 0.4f}, 0.3f);
    Label(row)->SetText(version);
    // Lines are line feeds plus one, so an empty change still takes one line of 0.3.
    const float lines = 1.0f + static_cast<float>(std::count(change.begin(), change.end(), '\n'));
    // The text's centre lies half its height below a top edge at y - 0.25. With y = -0.25 and two
    // lines, the centre is -0.8 and the text spans -0.5 to -1.1.
    GameObject* text = PanelTemplates::AddLabel(parent, "Change", {0, y - 0.25f - lines * 0.15f, -0.1f},
                                                {4.4f, lines * 0.3f}, 0.22f);
    Label(text)->SetText(change);
    row->SetLayer(layer);
    text->SetLayer(layer);
    // Moves on by the text's height plus 0.5 for the version label and gaps. After the two-line
    // entry above, the next version sits at -1.35. This step and the text position must change
    // together or the rows overlap.
    y -= 0.5f + lines * 0.3f;
  }
  if (auto* rect = parent->GetComponent<platform::RectTransform>()) {
    // The content ends where the next version label's top edge would have been, 0.2 above its
    // centre. With y at -1.35 the height is 1.15, just past the last text's end at -1.1.
    rect->sizeDelta = {rect->sizeDelta.x, -y - 0.2f};
  }
}

// ---- new content ----

void InitNewContentPanel(PanelScript* panel) {
  // Works on a plain PanelScript and fills whatever parts it finds; a missing description or
  // picture skips only that part.
  if (panel == nullptr) return;
  panel->SetTitle("NEW_CONTENT_PANEL_TITLE");
  if (RichTextLabel* text = panel->description.Get()) {
    text->SetText("<size=140%>" + Text("NEW_CONTENT_TEXT_TITLE") + "</size>\n<#BFBFBF>" +
                  Text("NEW_CONTENT_TEXT_DESC") + "</color>");
  }
  // The picture has no field in PanelScript, so it is found by the object name
  // BuildNewContentPanel gives it. Renaming it in one place only would leave the panel without its
  // picture.
  platform::Transform* picture =
      panel->panelGO.Get() ? panel->panelGO.Get()->transform()->Find("MainSprite") : nullptr;
  if (picture == nullptr) return;
  auto* sprite = picture->gameObject()->GetComponent<platform::Sprite>();
  // A texture that is already there is kept. The size is set only after SetTexture succeeds, so
  // the order of the tests matters.
  if (sprite != nullptr && !sprite->texture && sprite->SetTexture("NewContentPanelImage")) {
    sprite->size = {4.4f, 2.4f};
  }
}

// ---- start-up message ----

StartupMessagePanelScript* PanelFactory::CreateStartupMessagePanel() {
  return Open<StartupMessagePanelScript>({.path = StartupMessagePanelScript::kTemplatePath});
}

void StartupMessagePanelScript::Start() {
  PanelScript::Start();
  SetTitle("START_UP_TITLE");
  SetDescription("START_UP_DESC");
  SetYesButtonText("START_UP_BUTTON");
  if (GameObject* image = headerImage.Get()) {
    // The header starts hidden and is shown only by DownloadImage once a picture has arrived.
    image->SetActive(false);
    upsized = !ServerVarsModel::startMessageHeaderLink.empty();
    if (upsized) DownloadImage();
  }
  if (platform::Button* check = checkButton.Get()) {
    platform::Handle<StartupMessagePanelScript> self(this);
    check_ = check->onClick.Connect([self] {
      if (StartupMessagePanelScript* panel = self.Get()) panel->CheckButtonHandler();
    });
  }
  if (GameObject* mark = checkImage.Get()) mark->SetActive(false);
  if (!ServerVarsModel::startMessageCanClose) MakePanelNotClosable();
  // The button stays if there is a link to open or if the message may be closed. It goes only when
  // neither holds.
  if (ServerVarsModel::startMessageButtonLink.empty() && !ServerVarsModel::startMessageCanClose) {
    HideYesButton();
  }
}

void StartupMessagePanelScript::DownloadImage() {
  platform::Handle<StartupMessagePanelScript> self(this);
  // Serves every outcome: a picture, a failed download, and no downloader at all. It may run after
  // the panel closed, hence the handle.
  auto arrived = [self](const ImageDownloader::TexturePtr& texture) {
    StartupMessagePanelScript* panel = self.Get();
    if (panel == nullptr) return;
    GameObject* image = panel->headerImage.Get();
    if (texture && image != nullptr) {
      if (auto* sprite = image->GetComponent<platform::Sprite>()) sprite->texture = texture;
      image->SetActive(true);
    }
    // Scheduled even without a picture; ResizeLayouts then finds no texture and returns. The
    // handle is checked again because the panel can close during this quarter second.
    ZVTool::ScheduleCallback(
        [self] {
          if (StartupMessagePanelScript* p = self.Get()) p->ResizeLayouts();
        },
        0.25f);
  };
  // The downloader fetches https addresses only and keeps each picture under a hash of its
  // address; a refused or failed one arrives as none and the header stays hidden.
  ImageDownloader* downloader = ImageDownloader::instance();
  if (downloader == nullptr) {
    // Having no downloader takes the same path as a failed download, so the header stays hidden.
    arrived(nullptr);
    return;
  }
  downloader->GetImage(ServerVarsModel::startMessageHeaderLink, gameObject(), arrived, true);
}

void StartupMessagePanelScript::ResizeLayouts() {
  GameObject* image = headerImage.Get();
  auto* sprite = image ? image->GetComponent<platform::Sprite>() : nullptr;
  // The width test also guards the division below against zero.
  if (sprite == nullptr || !sprite->texture || sprite->texture->width <= 0) return;
  // The picture spans the box's width and keeps its proportions, within the room above the text.
  const float width = 4.4f;
  // A 1024 by 256 picture gets 4.4 * 256 / 1024 = 1.1. A square one would come to 4.4 and is
  // limited to 2.2.
  const float height = std::clamp(width * static_cast<float>(sprite->texture->height) /
                                      static_cast<float>(sprite->texture->width),
                                  0.2f, 2.2f);
  sprite->size = {width, height};
  // The centre is placed half the height below 2.3, which pins the top edge there for any height.
  // A height of 1.1 puts the centre at 1.75.
  image->transform()->SetLocalPosition({0, 2.3f - height / 2, -0.1f});
}

// Changes only the panel's own flag and its mark. The choice is recorded by YesButtonHandler, so
// leaving the panel another way does not store it.
void StartupMessagePanelScript::CheckButtonHandler() {
  PlayClickSound();
  dontShowAgain = !dontShowAgain;
  if (GameObject* mark = checkImage.Get()) mark->SetActive(dontShowAgain);
}

// Besides what the base class does, this takes away the tick box, so a click can no longer turn
// dontShowAgain on.
void StartupMessagePanelScript::MakePanelNotClosable() {
  PanelScript::MakePanelNotClosable();
  if (platform::Button* check = checkButton.Get()) check->gameObject()->SetActive(false);
}

void StartupMessagePanelScript::YesButtonHandler() {
  // Recorded before the link opens and before the base handler runs, while the panel and its flag
  // are still in place.
  if (dontShowAgain) TelemetrySources::Get().addIgnoredStartupMessage(ServerVarsModel::startMessageId);
  if (!ServerVarsModel::startMessageButtonLink.empty()) {
    OpenMessageLink(ServerVarsModel::startMessageButtonLink, "the start-up message");
  }
  PanelScript::YesButtonHandler();
}

// ---- templates ----

namespace {

// Reuses the object's sprite when it has one, as the star buttons do, and adds one for the bare
// places behind them. The size is fixed here so that the dark and white stars cover each other
// exactly.
void StarSprite(GameObject* object, const char* name) {
  auto* sprite = object->GetComponent<platform::Sprite>();
  if (sprite == nullptr) sprite = object->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kInboxCollection), name);
  sprite->size = {0.7f, 0.7f};
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
}

GameObject* BuildRateGamePanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("RateGamePanel", parent);
  auto* panel = root->AddComponent<RateGamePanelScript>();
  PanelTemplates::Parts parts;
  // The standard buttons and description are left out because the panel brings its own rate button
  // and reward line.
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  // The reward line stands between the title and the stars.
  parts.size = {5.0f, 4.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // Serves as a marker, not a control: no click is connected to it. Start hides it and
  // GeneralStarHandler moves it to the chosen star.
  GameObject* highlight = PanelTemplates::AddButton(box, "SelectedStar", {0, 0.3f, -0.05f},
                                                    {0.8f, 0.8f}, {1, 0.85f, 0.3f, 0.5f});
  panel->selectedStarBackground = highlight;
  for (int i = 0; i < 5; ++i) {
    // Five places 0.8 apart, from x = -1.6 to 1.6, centre the row on the box.
    const platform::Vector3 at{-1.6f + 0.8f * static_cast<float>(i), 0.3f, -0.1f};
    // The dark star is the empty place; the white one over it takes the chosen tint.
    GameObject* place = GameObject::Create("EmptyStar" + std::to_string(i + 1), box);
    place->transform()->SetLocalPosition({at.x, at.y, -0.08f});
    StarSprite(place, "rateStarDark");
    GameObject* star = PanelTemplates::AddButton(box, "Star" + std::to_string(i + 1), at,
                                                 {0.7f, 0.7f}, platform::Color::White());
    panel->starButtons[static_cast<std::size_t>(i)] = star->GetComponent<platform::Button>();
    platform::Sprite* image = star->GetComponentInChildren<platform::Sprite>();
    if (image != nullptr) StarSprite(image->gameObject(), "rateStarWhite");
    // This must be the very sprite that shows the white star, since the script tints it to mark
    // the rating.
    panel->starImages[static_cast<std::size_t>(i)] = image;
  }
  panel->rateGameText = Label(PanelTemplates::AddLabel(box, "RewardText", {0, 1.0f, -0.1f},
                                                       {4.4f, 0.7f}, 0.28f));
  if (RichTextLabel* reward = panel->rateGameText.Get()) {
    platform::Label* label = reward->label();
    // The upper limit is taken from the size the label was created with, so auto-sizing can only
    // shrink the text, down to 0.18, when a translation is too long for the box.
    label->fontSizeMax = label->fontSize;
    label->fontSizeMin = 0.18f;
    label->enableAutoSizing = true;
  }
  panel->tapStarText = Label(PanelTemplates::AddLabel(box, "TapStarText", {0, -0.4f, -0.1f},
                                                      {4.4f, 0.4f}, 0.24f));
  if (RichTextLabel* hint = panel->tapStarText.Get()) hint->SetText(Text("RATE_GAME_TAP_STAR"));
  GameObject* rate = PanelTemplates::AddButton(box, "RateButton", {0, -1.2f, -0.1f}, {2.0f, 0.6f},
                                               {0.3f, 0.75f, 0.3f, 1});
  if (RichTextLabel* caption = rate->GetComponentInChildren<RichTextLabel>()) caption->SetText(Text("RATE"));
  panel->rateButton = rate->GetComponent<platform::Button>();
  return root;
}

GameObject* BuildUpdateHistoryPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("UpdateHistoryPanel", parent);
  auto* panel = root->AddComponent<UpdateHistoryPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.0f, 6.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // The versions scroll between the title and the button: a long history ran under the button
  // and past the panel.
  const PanelKit::ScrollList list =
      PanelKit::AddVerticalScrollList(panel->panelGO.Get(), "History", {0, 0.08f, -0.1f}, {4.6f, 3.9f});
  // Init puts the version labels under this object and sets its height, which gives the list its
  // scrolling range.
  panel->contentParent = list.content;
  return root;
}

GameObject* BuildNewContentPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("NewContentPanel", parent);
  // A plain PanelScript is enough, as InitNewContentPanel sets the title, text and picture from
  // outside.
  auto* panel = root->AddComponent<PanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  // The picture under the title, the text under the picture, the button under the text.
  parts.size = {5.0f, 6.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  if (RichTextLabel* text = panel->description.Get()) {
    // The picture is centred at 1.2 and 2.4 high, so it ends at y = 0. The text, 1.5 high around
    // -1.05, runs from -0.3 to -1.8 and stays clear of it.
    text->transform()->SetLocalPosition({0, -1.05f, -0.1f});
    text->label()->size = {4.6f, 1.5f};
  }
  GameObject* picture = GameObject::Create("MainSprite", panel->panelGO.Get());
  picture->transform()->SetLocalPosition({0, 1.2f, -0.1f});
  // Left without a texture on purpose: InitNewContentPanel loads one only where none is set.
  auto* art = picture->AddComponent<platform::Sprite>();
  art->showName = false;
  art->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return root;
}

GameObject* BuildStartupMessagePanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("StartupMessagePanel", parent);
  auto* panel = root->AddComponent<StartupMessagePanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.0f, 5.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->headerImage = GameObject::Create("HeaderImage", box);
  auto* header = panel->headerImage.Get()->AddComponent<platform::Sprite>();
  header->showName = false;
  header->sortingOrder = PanelTemplates::kPanelSortingOrder;
  GameObject* check = PanelTemplates::AddButton(box, "CheckButton", {-1.6f, -1.4f, -0.1f},
                                                {0.4f, 0.4f}, platform::Color::White());
  panel->checkButton = check->GetComponent<platform::Button>();
  // The mark is a child of the button, so hiding the button in MakePanelNotClosable hides the mark
  // with it.
  GameObject* mark = PanelTemplates::AddLabel(check, "Check", {0, 0, -0.1f}, {0.4f, 0.4f}, 0.3f);
  Label(mark)->SetText("<sprite name=check>");
  panel->checkImage = mark;
  Label(PanelTemplates::AddLabel(box, "CheckLabel", {0.3f, -1.4f, -0.1f}, {3.4f, 0.4f}, 0.24f))
      ->SetText(Text("START_UP_CHECK"));
  return root;
}

// These objects are constructed during static initialisation and pair a path with its builder. The
// paths come from the same constants the Create functions open, so the two sides cannot drift
// apart.
const platform::TemplateRegistration kRate(RateGamePanelScript::kTemplatePath, BuildRateGamePanel);
const platform::TemplateRegistration kHistory(UpdateHistoryPanelScript::kTemplatePath,
                                              BuildUpdateHistoryPanel);
// This panel has no script class of its own to hold a path constant, so the path is written out
// and must match the one used to open it.
const platform::TemplateRegistration kNewContent("Prefabs/NewContentPanelPrefab",
                                                 BuildNewContentPanel);
const platform::TemplateRegistration kStartup(StartupMessagePanelScript::kTemplatePath,
                                              BuildStartupMessagePanel);

}  // namespace
