#pragma once
// One pet slot of a quest's team: a slot of the team screen or an entry of its picker. It shows
// the pet's icon, its level (or that it is equipped), an experience bar that previews the quest's
// reward, and the frames and badges that say whether the pet is chosen, required or cannot go.
// Main thread only.
#include <string>
#include <vector>

#include "pets/PetID.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class PetQuestInfo;
class RichTextLabel;
namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform

// What a slot shows for its pet, worked out from the quest and the models alone.
struct PetSelectorLook {
  bool iconShown = false;
  bool greyed = false;
  bool emptyShown = false;
  bool backgroundShown = false;
  bool selectedFrame = false;
  bool lockedFrame = false;
  bool requiredBadge = false;
  // The badge of a required pet that cannot go ("IN_QUEST", "NOT_OWNED", "EQUIPPED"), or empty.
  std::string errorId;
  bool operator==(const PetSelectorLook&) const = default;
};

// The experience bar: the pet's present share of its level and the share after the reward.
struct PetSelectorBar {
  bool shown = false;
  bool levelsUp = false;
  float current = 0;
  float quest = 0;
};

class PetQuestPetSelector final : public platform::Component {
 public:
  static constexpr platform::Vector2 kSize{1.5f, 1.45f};

  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> petLevelText, petErrorText, requiredPetMessageText;
  platform::Handle<platform::Sprite> petSprite, bgSprite, selectedFrameSprite,
      lockedSelectedFrameSprite, progressBarCurrent, progressBarQuest;
  platform::Handle<platform::GameObject> emptySlotRoot, petErrorRoot, requiredPetMessageRoot,
      progressBarContainer;
  platform::Event<> OnButtonPressed;

  // A slot with its parts, under `parent` at `at`.
  static PetQuestPetSelector* Create(platform::GameObject* parent, platform::Vector3 at);

  void Awake() override;
  void OnDestroy() override;
  void Init(const PetQuestInfo* quest);
  void SetPet(PetID id);
  void SetSelected(bool selected);
  void UpdateSprites();
  PetID petID() const { return petID_; }
  bool IsSelected() const { return isSelected_; }
  const PetQuestInfo* questInfo() const { return quest_; }

  static PetSelectorLook LookOf(const PetQuestInfo* quest, PetID id, bool selected);
  static PetSelectorBar BarOf(const PetQuestInfo* quest, PetID id);
  // "EQUIPPED" for an equipped pet, else the level (0 for an empty slot).
  static std::string LevelTextOf(PetID id);

 private:
  void UpdateText();
  void UpdateProgressBar();
  const PetQuestInfo* quest_ = nullptr;
  PetID petID_ = PetID::None;
  bool isSelected_ = false;
  platform::Connection tap_;
  std::vector<platform::Connection> connections_;
};
