/*
 * Fills a pop-up grid with one slot per available pet and turns taps on them into changes of the
 * quest's team. Create builds the hidden frame once; Init stores the quest and rebuilds the
 * entries, and SetActive shows or hides the panel. The quest holds the real selection, and the
 * entries' frames mirror it. After a tap changes the team, OnPetSelectionChanged tells the
 * listeners which pet it was. The quest is not owned here and has to stay alive while the panel
 * uses it.
 */
#include "pets/ui/PetQuestPetSelectorPanel.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "pets/PetModel.h"
#include "pets/PetQuestModel.h"
#include "pets/ui/PetQuestPetSelector.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

using platform::GameObject;

namespace {

constexpr int kColumns = 3;
constexpr float kColumnStep = 1.6f, kRowStep = 1.55f;

// A button with its caption blanked, used as a plain coloured area that can be tapped.
platform::Button* AddBar(GameObject* parent, const char* name, platform::Vector3 at,
                         platform::Vector2 size, platform::Color tint) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  if (auto* caption = go->GetComponentInChildren<RichTextLabel>()) caption->SetText("");
  return go->GetComponent<platform::Button>();
}

bool Requires(const PetQuestInfo& quest, PetID id) {
  return std::find(quest.RequiredPets.begin(), quest.RequiredPets.end(), id) !=
         quest.RequiredPets.end();
}

}  // namespace

PetQuestPetSelectorPanel* PetQuestPetSelectorPanel::Create(GameObject* parent) {
  GameObject* root = PanelKit::AddGroup(parent, "PetQuestPetSelectorPanel", {0, 0, -0.5f});
  auto* picker = root->AddComponent<PetQuestPetSelectorPanel>();
  picker->darkScreen = AddBar(root, "DarkScreen", {0, 0, 0}, {5.6f, 8.0f}, {0, 0, 0, 0.7f});
  picker->topBar = AddBar(root, "TopBar", {0, 2.9f, -0.05f}, {5.4f, 0.6f}, {0.18f, 0.2f, 0.3f, 1});
  picker->bottomBar =
      AddBar(root, "BottomBar", {0, -3.5f, -0.05f}, {5.4f, 0.5f}, {0.18f, 0.2f, 0.3f, 1});
  picker->headerText = PanelKit::AddText(root, "Header", {0, 2.9f, -0.1f}, {5, 0.5f}, 0.2f);
  picker->petContainer = PanelKit::AddGroup(root, "PetContainer", {0, 1.9f, -0.1f});
  // A tap on the dark screen or on either bar closes the picker. The entries lie in front of the
  // dark screen, at a lower z.
  for (platform::Button* bar :
       {picker->darkScreen.Get(), picker->topBar.Get(), picker->bottomBar.Get()}) {
    picker->connections_.push_back(bar->onClick.Connect([picker] { picker->SetActive(false); }));
  }
  if (LocalizationModel::instance) {
    // Only the header needs this; each entry redraws its own texts when the language changes.
    picker->connections_.push_back(
        LocalizationModel::instance->LanguageChangedDelegate.Connect([picker](Language) {
          PanelKit::SetText(picker->headerText, PanelKit::L("PET_SELECTOR_HEADER"));
        }));
  }
  root->SetActive(false);
  return picker;
}

void PetQuestPetSelectorPanel::OnDestroy() {
  // The handlers capture this panel and its entries, so they are disconnected before either goes
  // away.
  entryConnections_.clear();
  connections_.clear();
}

// Required pets come first, then those free to go, then those on a quest or equipped. Each group
// keeps the order of the model's list: from A, B, C, D with A equipped and C required, the result
// is C, B, D, A. A required pet that is not in the model's list gets no entry.
std::vector<PetID> PetQuestPetSelectorPanel::GetSortedPets(const PetQuestInfo& quest) {
  std::vector<PetID> required, free, rest;
  PetModel* pets = PetModel::instance();
  PetQuestModel* quests = PetQuestModel::instance();
  if (pets == nullptr) return {};
  for (const PetInfo* info : pets->GetAvailablePetsInfoListByLevel(true)) {
    const PetID id = info->ID;
    if (Requires(quest, id)) {
      required.push_back(id);
    } else if (!(quests && quests->HasDispatchedPet(id)) && !pets->IsEquippedPet(id)) {
      free.push_back(id);
    } else {
      rest.push_back(id);
    }
  }
  required.insert(required.end(), free.begin(), free.end());
  required.insert(required.end(), rest.begin(), rest.end());
  return required;
}

void PetQuestPetSelectorPanel::Init(PetQuestInfo* quest) {
  quest_ = quest;
  PanelKit::SetText(headerText, PanelKit::L("PET_SELECTOR_HEADER"));
  CreateItems();
}

void PetQuestPetSelectorPanel::CreateItems() {
  // Entry handlers hold raw entry pointers, so they are disconnected before the entries are
  // destroyed.
  entryConnections_.clear();
  for (const auto& entry : selectors_) {
    if (PetQuestPetSelector* s = entry.Get()) GameObject::Destroy(s->gameObject());
  }
  selectors_.clear();
  GameObject* container = petContainer.Get();
  // The old entries are already gone by now, so Init with null leaves an empty picker.
  if (quest_ == nullptr || container == nullptr) return;
  int i = 0;
  for (PetID id : GetSortedPets(*quest_)) {
    // Fills rows from left to right, with the middle column at x 0. Entry 5 has column 2 and row
    // 1, which puts it at x 1.6 and y -1.55.
    const platform::Vector3 at{kColumnStep * static_cast<float>(i % kColumns - 1),
                               -kRowStep * static_cast<float>(i / kColumns), 0};
    PetQuestPetSelector* entry = PetQuestPetSelector::Create(container, at);
    // Init resets the pet to None, so SetPet has to follow it; the quest is also needed first for
    // the badge and the reward preview.
    entry->Init(quest_);
    entry->SetPet(id);
    entryConnections_.push_back(
        entry->OnButtonPressed.Connect([this, entry] { HandlePetSelected(entry); }));
    selectors_.emplace_back(entry);
    // Required pets show selected with the locked frame; the team screen adds them to the team.
    if (Requires(*quest_, id)) entry->SetSelected(true);
    ++i;
  }
}

void PetQuestPetSelectorPanel::SetActive(bool shown) {
  gameObject()->SetActive(shown);
}

bool PetQuestPetSelectorPanel::IsActive() const {
  return gameObject()->activeSelf();
}

// Returns null when no live entry shows the pet. The pointer is good only until the next Init,
// which destroys the entries.
PetQuestPetSelector* PetQuestPetSelectorPanel::FindSelector(PetID id) const {
  for (const auto& entry : selectors_) {
    if (PetQuestPetSelector* s = entry.Get(); s && s->petID() == id) return s;
  }
  return nullptr;
}

// Takes the pet out of the quest as well as clearing its frame, but only if it has an entry here
// and is selected. It does not raise OnPetSelectionChanged, so the caller has to refresh whatever
// depends on the team.
void PetQuestPetSelectorPanel::DeselectPet(PetID id) {
  if (quest_ == nullptr) return;
  for (const auto& entry : selectors_) {
    PetQuestPetSelector* s = entry.Get();
    if (s == nullptr || s->petID() != id || !quest_->IsPetSelected(id)) continue;
    quest_->DeselectPet(id);
    s->SetSelected(false);
  }
}

void PetQuestPetSelectorPanel::HandlePetSelected(PetQuestPetSelector* entry) {
  PetQuestModel* quests = PetQuestModel::instance();
  if (entry == nullptr || quest_ == nullptr || quests == nullptr) return;
  const PetID id = entry->petID();
  // Required pets cannot be toggled by a tap, and neither can pets that may not be dispatched;
  // such a tap changes nothing and raises no event.
  if (!quests->CanDispatchPet(id) || Requires(*quest_, id)) return;
  if (quest_->IsPetSelected(id)) {
    quest_->DeselectPet(id);
  } else {
    quest_->SelectPet(id);
  }
  // The frame is set from what the quest now reports, not from the tap, so the two agree even if
  // the quest did not take the change. Listeners are told last, when both are up to date.
  entry->SetSelected(quest_->IsPetSelected(id));
  OnPetSelectionChanged.Invoke(id);
}
