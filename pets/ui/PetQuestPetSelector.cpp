/*
 * Builds a pet slot and redraws it from three pieces of state: the quest, the pet and the selected
 * flag. The static functions LookOf, BarOf and LevelTextOf work out what to show from their
 * arguments and the models, and the Update methods copy the results to the sprites and labels. A
 * tap is only passed on through OnButtonPressed; the owner decides what it means and calls SetPet
 * or SetSelected. Init clears the pet and the selection, so it has to come before those two. The
 * slot listens only for language changes, so a change in the pet models shows after the owner's
 * next redraw call.
 */
#include "pets/ui/PetQuestPetSelector.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "pets/PetModel.h"
#include "pets/PetQuestModel.h"
#include "pets/ui/PetPanelSprite.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

using platform::GameObject;
using platform::Handle;

namespace {

constexpr const char* kCollection = "PetCollection";
constexpr platform::Color kSlotTint{0.22f, 0.24f, 0.34f, 1};
constexpr platform::Color kGreyOut{0.45f, 0.45f, 0.5f, 1};
constexpr platform::Color kGreyOutBackground{0.16f, 0.16f, 0.2f, 1};
// The quest colours have an alpha of 0.6, which sets the previewed part apart from the solid
// current share. The second pair replaces the first when the reward would raise the pet's level.
constexpr platform::Color kBarCurrent{0.32f, 0.72f, 0.94f, 1}, kBarQuest{0.55f, 0.85f, 1, 0.6f};
constexpr platform::Color kBarLevelUpCurrent{0.65f, 0.89f, 0.0f, 1},
    kBarLevelUpQuest{0.8f, 1, 0.3f, 0.6f};

using pet_ui::AddSprite;

// A filled horizontal sprite shows a share of its width through fillAmount, so UpdateProgressBar
// never has to resize it.
platform::Sprite* AddBar(GameObject* parent, const char* name, platform::Color color, float z) {
  platform::Sprite* bar = AddSprite(parent, name, {0, 0, z}, {1.3f, 0.1f}, color);
  bar->type = platform::SpriteType::Filled;
  bar->fillMethod = platform::FillMethod::Horizontal;
  return bar;
}

bool IsRequired(const PetQuestInfo* quest, PetID id) {
  return quest && std::find(quest->RequiredPets.begin(), quest->RequiredPets.end(), id) !=
                      quest->RequiredPets.end();
}

// False for an empty slot and when there is no quest model, so both are drawn greyed.
bool CanGo(PetID id) {
  PetQuestModel* quests = PetQuestModel::instance();
  return id != PetID::None && quests && quests->CanDispatchPet(id);
}

}  // namespace

PetQuestPetSelector* PetQuestPetSelector::Create(GameObject* parent, platform::Vector3 at) {
  GameObject* root = PanelTemplates::AddButton(parent, "PetQuestPetSelector", at, kSize, kSlotTint);
  auto* slot = root->AddComponent<PetQuestPetSelector>();
  slot->button = root->GetComponent<platform::Button>();
  // The handler captures the slot, so the connection is kept in tap_ and dropped in OnDestroy.
  slot->tap_ = slot->button.Get()->onClick.Connect([slot] {
    PanelKit::PlayTap();
    slot->OnButtonPressed.Invoke();
  });
  // The button's caption is the level line, under the icon.
  if (auto* caption = root->GetComponentInChildren<RichTextLabel>()) {
    caption->transform()->SetLocalPosition({0, -0.42f, -0.05f});
    slot->petLevelText = caption;
  }
  slot->bgSprite =
      AddSprite(root, "Background", {0, 0, -0.01f}, {1.4f, 1.35f}, {0.3f, 0.33f, 0.46f, 1});
  slot->petSprite = AddSprite(root, "PetSprite", {0, 0.12f, -0.03f}, {0.8f, 0.8f}, {1, 1, 1, 1});
  slot->selectedFrameSprite =
      AddSprite(root, "SelectedFrame", {0, 0, -0.02f}, {1.5f, 1.45f}, {0.65f, 0.89f, 0, 0.5f});
  slot->lockedSelectedFrameSprite = AddSprite(root, "LockedSelectedFrame", {0, 0, -0.02f},
                                              {1.5f, 1.45f}, {0.97f, 0.71f, 0.08f, 0.5f});
  GameObject* empty = PanelKit::AddGroup(root, "EmptySlot", {0, 0.12f, -0.03f});
  PanelKit::AddText(empty, "Plus", {0, 0, 0}, {0.8f, 0.6f}, 0.4f)->SetText("+");
  slot->emptySlotRoot = empty;
  GameObject* error = PanelKit::AddGroup(root, "PetError", {0, 0.5f, -0.06f});
  slot->petErrorText = PanelKit::AddText(error, "Text", {0, 0, 0}, {1.4f, 0.3f}, 0.12f);
  slot->petErrorRoot = error;
  GameObject* required = PanelKit::AddGroup(root, "RequiredPetMessage", {0, -0.2f, -0.06f});
  slot->requiredPetMessageText =
      PanelKit::AddText(required, "Text", {0, 0, 0}, {1.4f, 0.3f}, 0.12f);
  slot->requiredPetMessageRoot = required;
  GameObject* bar = PanelKit::AddGroup(root, "ProgressBar", {0, -0.62f, -0.04f});
  AddSprite(bar, "Track", {0, 0, 0}, {1.3f, 0.1f}, {0.1f, 0.1f, 0.14f, 1});
  // Both fills start from the same edge, and the quest fill counts from the start of the level.
  // The current fill sits in front at -0.02, so only the gain from the reward shows beyond it.
  slot->progressBarQuest = AddBar(bar, "Quest", kBarQuest, -0.01f);
  slot->progressBarCurrent = AddBar(bar, "Current", kBarCurrent, -0.02f);
  slot->progressBarContainer = bar;
  // Puts the slot in its empty state, which hides the frames, badges and bar built above. It has
  // to follow the creation of the parts, since the redraw reaches them through their handles.
  slot->Init(nullptr);
  return slot;
}

void PetQuestPetSelector::Awake() {
  if (LocalizationModel::instance) {
    connections_.push_back(LocalizationModel::instance->LanguageChangedDelegate.Connect(
        [this](Language) { UpdateText(); }));
  }
}

void PetQuestPetSelector::OnDestroy() {
  tap_ = {};
  connections_.clear();
}

// SetPet already redraws, but with the old selected flag; the last UpdateSprites draws the slot
// again once the flag is cleared.
void PetQuestPetSelector::Init(const PetQuestInfo* quest) {
  quest_ = quest;
  SetPet(PetID::None);
  isSelected_ = false;
  UpdateSprites();
}

void PetQuestPetSelector::SetPet(PetID id) {
  petID_ = id;
  // The enum name doubles as the sprite name, so a renamed PetID needs its sprite renamed too. For
  // None the old sprite stays set, and UpdateSprites hides it.
  if (platform::Sprite* s = petSprite.Get(); s && id != PetID::None) {
    s->SetSprite(platform::SpriteCollection::Get(kCollection), EnumName(id));
  }
  UpdateText();
  UpdateSprites();
  UpdateProgressBar();
}

// Changes only this slot's look; the quest's own selection is left to the caller.
void PetQuestPetSelector::SetSelected(bool selected) {
  isSelected_ = selected;
  UpdateSprites();
}

// Works without a slot or any sprites. An empty slot that is not selected shows the plus sign and
// no background; in every other case the background shows and the plus does not. A selected pet
// gets exactly one frame, the locked one if the quest requires it.
PetSelectorLook PetQuestPetSelector::LookOf(const PetQuestInfo* quest, PetID id, bool selected) {
  PetSelectorLook look;
  const bool empty = id == PetID::None;
  look.iconShown = !empty;
  look.greyed = !CanGo(id);
  look.emptyShown = empty && !selected;
  look.backgroundShown = !empty || selected;
  const bool required = IsRequired(quest, id);
  look.selectedFrame = selected && !required;
  look.lockedFrame = selected && required;
  look.requiredBadge = required && !selected;
  // Only the first matching reason is shown: being on a quest comes before not being owned, and
  // that before being equipped. A required pet that is selected gets no error and no badge, just
  // the locked frame.
  if (required && !selected) {
    PetModel* pets = PetModel::instance();
    PetQuestModel* quests = PetQuestModel::instance();
    const PetInfo* info = pets ? pets->FindPetInfo(id) : nullptr;
    if (quests && quests->HasDispatchedPet(id)) {
      look.errorId = "IN_QUEST";
    } else if (info && !info->IsUnlocked()) {
      look.errorId = "NOT_OWNED";
    } else if (pets && pets->IsEquippedPet(id)) {
      look.errorId = "EQUIPPED";
    }
  }
  return look;
}

void PetQuestPetSelector::UpdateSprites() {
  const PetSelectorLook look = LookOf(quest_, petID_, isSelected_);
  if (platform::Sprite* s = petSprite.Get()) {
    s->gameObject()->SetActive(look.iconShown);
    s->color = look.greyed ? kGreyOut : platform::Color{1, 1, 1, 1};
  }
  if (platform::Sprite* s = bgSprite.Get()) {
    s->gameObject()->SetActive(look.backgroundShown);
    s->color = look.greyed ? kGreyOutBackground : platform::Color{0.3f, 0.33f, 0.46f, 1};
  }
  PanelKit::Show(emptySlotRoot, look.emptyShown);
  if (platform::Sprite* s = selectedFrameSprite.Get())
    s->gameObject()->SetActive(look.selectedFrame);
  if (platform::Sprite* s = lockedSelectedFrameSprite.Get())
    s->gameObject()->SetActive(look.lockedFrame);
  PanelKit::Show(requiredPetMessageRoot, look.requiredBadge);
  PanelKit::SetText(requiredPetMessageText, PanelKit::L("REQUIRED"));
  PanelKit::Show(petErrorRoot, !look.errorId.empty());
  if (!look.errorId.empty()) {
    PanelKit::SetText(petErrorText, "<#F27D73>" + PanelKit::L(look.errorId) + "</color>");
  }
  // The level line is grey or plain by the same CanGo test as the icon, so it is redrawn along
  // with the sprites.
  UpdateText();
}

std::string PetQuestPetSelector::LevelTextOf(PetID id) {
  PetModel* pets = PetModel::instance();
  if (pets && id != PetID::None && pets->IsEquippedPet(id)) return PanelKit::L("EQUIPPED");
  const PetInfo* info = pets && id != PetID::None ? pets->FindPetInfo(id) : nullptr;
  // A pet the model has no info for also reads as level 0.
  return LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", info ? info->Level() : 0);
}

void PetQuestPetSelector::UpdateText() {
  const std::string text = LevelTextOf(petID_);
  PanelKit::SetText(petLevelText, CanGo(petID_) ? text : "<#A5A5B2>" + text + "</color>");
}

// Returns a hidden bar when the pet is None or has no info. Without a quest the reward counts as
// 0.
PetSelectorBar PetQuestPetSelector::BarOf(const PetQuestInfo* quest, PetID id) {
  PetSelectorBar bar;
  PetModel* pets = PetModel::instance();
  const PetInfo* info = pets && id != PetID::None ? pets->FindPetInfo(id) : nullptr;
  if (info == nullptr) return bar;
  bar.shown = true;
  const long long r = PetInfo::XpPerLevel();
  const long long t = info->TotalXp;
  const long long x = quest ? quest->GetXpReward() : 0;
  const long long level = info->Level();
  // Integer division gives the level the new total reaches. If a level took 100 XP, a level 2 pet
  // with 250 XP and a reward of 80 would have 330, which reaches 3, so it levels up; a reward of
  // 30 gives 280, which stays at 2.
  bar.levelsUp = level < (t + x) / r;
  bar.current = static_cast<float>(info->LevelXp()) / static_cast<float>(r);
  // Measured from the start of the present level and capped at a full bar. In the same example,
  // 280 XP fills 0.8 of the bar, while 330 would give 1.3 and is cut to 1.
  bar.quest = std::min(1.0f, static_cast<float>(t + x - r * level) / static_cast<float>(r));
  return bar;
}

void PetQuestPetSelector::UpdateProgressBar() {
  const PetSelectorBar bar = BarOf(quest_, petID_);
  PanelKit::Show(progressBarContainer, bar.shown);
  // The fills keep their old values while hidden; they are set again before the bar is next shown.
  if (!bar.shown) return;
  if (platform::Sprite* s = progressBarCurrent.Get()) {
    s->fillAmount = bar.current;
    s->color = bar.levelsUp ? kBarLevelUpCurrent : kBarCurrent;
  }
  if (platform::Sprite* s = progressBarQuest.Get()) {
    s->fillAmount = bar.quest;
    s->color = bar.levelsUp ? kBarLevelUpQuest : kBarQuest;
  }
}
