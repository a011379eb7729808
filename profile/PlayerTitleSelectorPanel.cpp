/*
 * Lists the titles in two columns, keeps the id of the chosen one and lets it be confirmed only
 * when it is owned. The factory opens the registered template, whose builder sets the handles, and
 * Init then fills the panel from PlayerTitleModel. A press travels from the entry's button through
 * its event to the panel, which stores the id in SelectedTitleID and refreshes marks, preview,
 * unlock text and confirm button from it. A confirm clears the model's new marks, then runs the
 * base handler, and the caller's callback reads SelectedTitleID.
 */
#include "profile/PlayerTitleSelectorPanel.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Label.h"
#include "profile/AvatarDisplay.h"
#include "profile/AvatarPickerParts.h"
#include "profile/PlayerNameDisplay.h"
#include "profile/PlayerTitleModel.h"
#include "ui/MenuBar.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

using platform::GameObject;

constexpr int kColumns = 2;
constexpr float kEntryWidth = 2.5f;
constexpr float kEntryHeight = 0.32f;
// Row pitch, 0.32 + 0.04 = 0.36. AddEntry places rows by it and FitList sizes the content by it,
// so both must keep using the same value.
constexpr float kRowStep = kEntryHeight + 0.04f;
const platform::Color kGrey{0.625f, 0.625f, 0.625f, 1};
const platform::Color kEnabledFace{0.2f, 0.45f, 0.85f, 1};
const platform::Color kDisabledFace{0.55f, 0.55f, 0.58f, 1};

std::string L(const std::string& id) {
  return LocalizationModel::GetLocalizedString(id);
}

void Show(RichTextLabel* label, const std::string& text, const platform::Color& colour) {
  if (!label) return;
  label->SetText(text);
  label->label()->color = colour;
}

}  // namespace

// ---- one entry ----

void PlayerTitleSelectorPanelListItem::Awake() {
  // Connects only if the button handle is already set, which is why AddEntry defers Awake. TitleID
  // is read at press time, so Init may set it after the connection is made.
  if (platform::Button* b = button.Get()) {
    click_ = b->onClick.Connect([this] { OnSelectionPressed.Invoke(TitleID); });
  }
}

void PlayerTitleSelectorPanelListItem::OnDestroy() {
  // The callback captures this entry, so its connection is let go together with the entry.
  click_ = {};
}

// The no-title id counts as owned even without a model; other ids need one. OnSelectionPressed and
// ConfirmEnabled apply the same rule and must stay in step with it.
bool PlayerTitleSelectorPanelListItem::Unlocked() const {
  PlayerTitleModel* titles = PlayerTitleModel::instance();
  return TitleID == PlayerTitleModel::NO_TITLE_ID || (titles && titles->IsUnlocked(TitleID));
}

// The fields are stored first because the refreshers read them. Selected is not a parameter: the
// value already in the field is applied to the marker, so a caller sets it beforehand.
void PlayerTitleSelectorPanelListItem::Init(int titleID, bool isNew) {
  TitleID = titleID;
  IsNew = isNew;
  UpdateText();
  SetSelected(Selected);
  UpdateNewIcon();
}

void PlayerTitleSelectorPanelListItem::UpdateText() {
  PlayerTitleModel* titles = PlayerTitleModel::instance();
  const PlayerTitleInfo* info = titles ? titles->GetTitleInfo(TitleID) : nullptr;
  // Ownership is tested before the info, so a locked title shows the placeholder even though its
  // real text is known. An owned id without info falls through to the default text, like the
  // no-title id.
  if (!Unlocked()) {
    Show(titleText.Get(), L("PLAYER_TITLE_UNKNOWN"), platform::Color{0, 0, 0, 1});
  } else if (TitleID != PlayerTitleModel::NO_TITLE_ID && info) {
    Show(titleText.Get(), L(info->TitleLocKey), info->TextColor);
  } else {
    Show(titleText.Get(), L("PLAYER_TITLE_TEXT_DEFAULT"), ZVConst::COLOR_UNKNOWN_TEXT);
  }
}

void PlayerTitleSelectorPanelListItem::SetSelected(bool selected) {
  Selected = selected;
  if (GameObject* marker = selectorObj.Get()) marker->SetActive(selected);
}

void PlayerTitleSelectorPanelListItem::UpdateNewIcon() {
  if (GameObject* icon = newIcon.Get()) icon->SetActive(IsNew);
}

// ---- the panel ----

void PlayerTitleSelectorPanel::OnDestroy() {
  // These callbacks capture the panel, so they are dropped before the base class tears down.
  entryPresses_.clear();
  PanelScript::OnDestroy();
}

void PlayerTitleSelectorPanel::Init(int selectedTitleID, AvatarID avatarID, AvatarFrameId frameID,
                                    const std::string& name) {
  SetTitle("PLAYER_TITLE_SELECTOR_PANEL_TITLE");
  SetYesButtonText("CONFIRM");
  // Kept because each later press fills the preview again and needs the name.
  name_ = name;
  if (PlayerNameDisplay* display = nameDisplay.Get()) display->Init(name, selectedTitleID);
  if (AvatarDisplay* display = avatarDisplay.Get()) display->Init(avatarID, frameID);
  // Must be set before RefreshList: AddEntry compares each id with it to mark the chosen entry,
  // and the two updates below read it too.
  SelectedTitleID = selectedTitleID;
  RefreshList();
  UpdateUnlockedText();
  UpdateConfirmButton();
}

PlayerTitleSelectorPanelListItem* PlayerTitleSelectorPanel::AddEntry(int titleID, bool isNew) {
  GameObject* holder = listContentHolder.Get();
  if (!holder) return nullptr;
  // The next free slot is the current list size, so the entry is appended only after its place is
  // worked out. Index 3 gives column 1, row 1: x = 0.5 * 2.6 = 1.3 and y = -0.36 * 1.5 = -0.54.
  // The 0.5 in x centres exactly two columns; another kColumns needs another offset.
  const int index = static_cast<int>(listItems.size());
  const float x = (static_cast<float>(index % kColumns) - 0.5f) * (kEntryWidth + 0.1f);
  const float y = -kRowStep * (0.5f + static_cast<float>(index / kColumns));
  // Holds Awake back until the handles below are set; otherwise the entry would find no button to
  // connect to.
  platform::DeferAwakeScope defer;
  GameObject* go = PanelTemplates::AddButton(holder, "Title" + std::to_string(titleID),
                                             {x, y, -0.05f}, {kEntryWidth, kEntryHeight},
                                             {0.26f, 0.3f, 0.4f, 1});
  auto* item = go->AddComponent<PlayerTitleSelectorPanelListItem>();
  item->button = go->GetComponent<platform::Button>();
  item->titleText = go->GetComponentInChildren<RichTextLabel>();
  if (RichTextLabel* text = item->titleText.Get()) text->label()->fontSize = 0.18f;
  GameObject* marker = GameObject::Create("Selector", go);
  marker->SetLayer(go->layer());
  marker->transform()->SetLocalPosition({0, 0, 0.01f});
  auto* outline = marker->AddComponent<platform::Sprite>();
  outline->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  // Larger than the row by 0.08 each way, so a rim of 0.04 shows on every side while the entry is
  // selected.
  outline->size = {kEntryWidth + 0.08f, kEntryHeight + 0.08f};
  outline->sortingOrder = PanelTemplates::kPanelSortingOrder;
  outline->SetColor({0.95f, 0.8f, 0.3f, 1});
  outline->showName = false;  // a frame of colour behind the row, not a picture
  item->selectorObj = marker;
  GameObject* icon =
      PanelTemplates::AddLabel(go, "NewIcon", {kEntryWidth / 2 - 0.25f, 0.08f, -0.06f},
                               {0.5f, 0.2f}, 0.14f);
  if (RichTextLabel* text = icon->GetComponent<RichTextLabel>()) text->SetText("NEW");
  item->newIcon = icon;
  // Goes before Init, which passes the stored flag on to the marker.
  item->Selected = titleID == SelectedTitleID;
  item->Init(titleID, isNew);
  entryPresses_.push_back(
      item->OnSelectionPressed.Connect([this](int id) { OnSelectionPressed(id); }));
  listItems.emplace_back(item);
  return item;
}

void PlayerTitleSelectorPanel::RefreshList() {
  // Connections go first, so no entry can call into the panel while the entries are being
  // destroyed.
  entryPresses_.clear();
  for (auto it = listItems.rbegin(); it != listItems.rend(); ++it) {
    if (PlayerTitleSelectorPanelListItem* item = it->Get()) {
      GameObject::DestroyImmediate(item->gameObject());
    }
  }
  // Emptying the list also restarts the layout, since AddEntry takes its slot from the list's
  // size.
  listItems.clear();
  PlayerTitleModel* titles = PlayerTitleModel::instance();
  if (!titles) {
    AddEntry(PlayerTitleModel::NO_TITLE_ID, false);
    FitList();
    return;
  }
  // Added by hand only when the model holds no info for this id; otherwise the loop below lists
  // it, and it would appear twice.
  if (!titles->GetTitleInfo(PlayerTitleModel::NO_TITLE_ID)) {
    AddEntry(PlayerTitleModel::NO_TITLE_ID, false);
  }
  // Holds pointers into the model's own data, so they are good only while TitleInfoData stays
  // unchanged; they do not outlive this call.
  std::vector<const PlayerTitleInfo*> sorted;
  for (const auto& [id, info] : titles->TitleInfoData) sorted.push_back(&info);
  // Owned titles come first, then lower Ordering. The stable sort keeps titles with equal keys in
  // the order the model iterates them.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [titles](const PlayerTitleInfo* a, const PlayerTitleInfo* b) {
                     const bool ownedA = titles->IsUnlocked(a->TitleID);
                     const bool ownedB = titles->IsUnlocked(b->TitleID);
                     if (ownedA != ownedB) return ownedA;
                     return a->Ordering < b->Ordering;
                   });
  for (const PlayerTitleInfo* info : sorted) {
    // An unowned title is listed only if it may tell how it is won. Skipped titles take no slot,
    // so the grid has no gaps.
    if (!titles->IsUnlocked(info->TitleID) && !info->ShowUnlockTypeWhenUnowned) continue;
    AddEntry(info->TitleID, info->IsNew);
  }
  FitList();
}

void PlayerTitleSelectorPanel::FitList() {
  // Rounds up so a half-filled last row counts: 41 entries give (41 + 1) / 2 = 21 rows, a height
  // of 21 * 0.36 = 7.56.
  const int rows = (static_cast<int>(listItems.size()) + kColumns - 1) / kColumns;
  AvatarPickerParts::SetContentHeight(listContentHolder.Get(), kRowStep * static_cast<float>(rows));
}

// Unowned titles can be selected too: the entry is marked and its unlock text shown, but the
// preview gets LOCKED_TITLE_ID and the confirm button is switched off.
void PlayerTitleSelectorPanel::OnSelectionPressed(int titleID) {
  SelectedTitleID = titleID;
  // One pass over all entries sets the new mark and clears the old one.
  for (const auto& handle : listItems) {
    if (PlayerTitleSelectorPanelListItem* item = handle.Get()) {
      item->SetSelected(item->TitleID == titleID);
    }
  }
  PlayerTitleModel* titles = PlayerTitleModel::instance();
  const bool owned = titleID == PlayerTitleModel::NO_TITLE_ID || (titles && titles->IsUnlocked(titleID));
  if (PlayerNameDisplay* display = nameDisplay.Get()) {
    display->Init(name_, owned ? titleID : PlayerTitleModel::LOCKED_TITLE_ID);
  }
  UpdateUnlockedText();
  UpdateConfirmButton();
}

void PlayerTitleSelectorPanel::UpdateUnlockedText() {
  RichTextLabel* label = unlockDescrText.Get();
  if (!label) return;
  if (SelectedTitleID == PlayerTitleModel::NO_TITLE_ID) {
    label->SetText(L("PLAYER_TITLE_DEFAULT_UNLOCK"));
    return;
  }
  PlayerTitleModel* titles = PlayerTitleModel::instance();
  const PlayerTitleInfo* info = titles ? titles->GetTitleInfo(SelectedTitleID) : nullptr;
  // A non-null info implies a non-null titles, so the model needs no second check here.
  if (info && (titles->IsUnlocked(SelectedTitleID) || info->ShowUnlockTypeWhenUnowned)) {
    label->SetText(info->GetUnlockTypeString());
  } else {
    label->SetText(L("PLAYER_TITLE_UNKNOWN"));
  }
}

bool PlayerTitleSelectorPanel::ConfirmEnabled() const {
  PlayerTitleModel* titles = PlayerTitleModel::instance();
  return SelectedTitleID == PlayerTitleModel::NO_TITLE_ID ||
         (titles && titles->IsUnlocked(SelectedTitleID));
}

void PlayerTitleSelectorPanel::UpdateConfirmButton() {
  const bool enabled = ConfirmEnabled();
  if (platform::Button* button = yesButton.Get()) {
    // Stops the presses; the face and text colours below only make that state visible.
    button->interactable = enabled;
    if (auto* face = button->gameObject()->GetComponent<platform::Sprite>()) {
      face->SetColor(enabled ? kEnabledFace : kDisabledFace);
    }
  }
  if (RichTextLabel* text = yesButtonText.Get()) {
    text->label()->color = enabled ? platform::Color::White() : kGrey;
  }
}

void PlayerTitleSelectorPanel::YesButtonHandler() {
  // An unowned title is never taken, whatever reached the handler.
  if (!ConfirmEnabled()) return;
  if (PlayerTitleModel* titles = PlayerTitleModel::instance()) {
    // The count has to be read before MarkTitlesAsSeen resets it. With two new titles the tab's
    // badge drops by 2, whichever title was chosen.
    if (MenuBar* menu = MenuBar::instance()) {
      menu->DecreaseNotificationCount(Tab::TabPlayer, titles->GetNumberOfNewTitles());
    }
    titles->MarkTitlesAsSeen();
  }
  // Runs last, after the guard above: it leads to the caller's callback, which must not hear of an
  // unowned title.
  PanelScript::YesButtonHandler();
}

// ---- template and factory ----

namespace {

GameObject* BuildTitleSelectorPanel(GameObject* parent) {
  // Keeps Awake from running until the frame and the handles are in place.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("PlayerTitleSelectorPanel", parent);
  auto* panel = root->AddComponent<PlayerTitleSelectorPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.6f, 9.0f};
  // Must come before the parts below, which hang under the panelGO that it fills in.
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  GameObject* avatarAt = GameObject::Create("AvatarHolder", box);
  avatarAt->SetLayer(box->layer());
  avatarAt->transform()->SetLocalPosition({-1.9f, 3.3f, -0.05f});
  panel->avatarDisplay =
      AvatarDisplay::Build(avatarAt, 0.9f, PanelTemplates::kPanelSortingOrder);
  GameObject* nameAt = GameObject::Create("NameHolder", box);
  nameAt->SetLayer(box->layer());
  nameAt->transform()->SetLocalPosition({0.5f, 3.45f, -0.05f});
  panel->nameDisplay = PlayerNameDisplay::Build(nameAt, 3.6f, 0.28f);
  // The titles scroll in a window between the preview and the unlock text.
  const AvatarPickerParts::ScrollArea list =
      AvatarPickerParts::AddScrollArea(box, "ListScroll", {0, -0.05f, -0.02f}, {5.4f, 5.7f});
  panel->listContentHolder = list.content;
  panel->listScroll = list.view;
  panel->unlockDescrText =
      PanelTemplates::AddLabel(box, "UnlockDescription", {0, -3.2f, -0.05f}, {5.0f, 0.5f}, 0.18f)
          ->GetComponent<RichTextLabel>();
  return root;
}

// Constructed at program start, which ties the builder to the path that the factory opens.
const platform::TemplateRegistration kTitleSelectorPanel(PlayerTitleSelectorPanel::kTemplatePath,
                                                         BuildTitleSelectorPanel);

}  // namespace

PlayerTitleSelectorPanel* PanelFactory::CreateTitlePanelSelectorPanel(
    int selectedTitleID, AvatarID avatarID, AvatarFrameId frameID, const std::string& name,
    std::function<void(int)> confirmed) {
  // The last lambda borrows this function's arguments by reference, so it has to run before Open
  // returns. The yes callback lives on with the panel and therefore owns its copy of confirmed.
  return Open<PlayerTitleSelectorPanel>(
      {.path = PlayerTitleSelectorPanel::kTemplatePath,
       .yes = [confirmed = std::move(confirmed)](PanelScript* panel) {
         // The callback receives the base type, hence the cast. An empty confirmed is allowed and
         // simply not called.
         auto* picker = dynamic_cast<PlayerTitleSelectorPanel*>(panel);
         if (picker && confirmed) confirmed(picker->SelectedTitleID);
       }},
      [&](PlayerTitleSelectorPanel& panel) { panel.Init(selectedTitleID, avatarID, frameID, name); });
}
