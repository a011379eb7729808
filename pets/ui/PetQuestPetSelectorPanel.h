#pragma once
// The pet picker of a quest's team screen: the player's pets in a fixed order (the quest's
// required pets, then the free ones, then those away or equipped), each a slot that toggles the
// pet in and out of the quest's team. Every accepted tap is reported through
// OnPetSelectionChanged; a tap on the dimmed backdrop or either bar hides the picker. Main
// thread only.
#include <vector>

#include "pets/PetID.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class PetQuestInfo;
class PetQuestPetSelector;
class RichTextLabel;
namespace platform {
class Button;
class GameObject;
}  // namespace platform

class PetQuestPetSelectorPanel final : public platform::Component {
 public:
  platform::Handle<platform::GameObject> petContainer;
  platform::Handle<platform::Button> darkScreen, topBar, bottomBar;
  platform::Handle<RichTextLabel> headerText;
  platform::Event<PetID> OnPetSelectionChanged;

  // A hidden picker with its parts, under `parent`.
  static PetQuestPetSelectorPanel* Create(platform::GameObject* parent);

  void OnDestroy() override;
  void Init(PetQuestInfo* quest);
  void SetActive(bool shown);
  bool IsActive() const;
  void DeselectPet(PetID id);
  const std::vector<platform::Handle<PetQuestPetSelector>>& Selectors() const { return selectors_; }
  // The entry of a pet, or null.
  PetQuestPetSelector* FindSelector(PetID id) const;
  void HandlePetSelected(PetQuestPetSelector* entry);

  // The picker's order for a quest.
  static std::vector<PetID> GetSortedPets(const PetQuestInfo& quest);

 private:
  void CreateItems();
  PetQuestInfo* quest_ = nullptr;
  std::vector<platform::Handle<PetQuestPetSelector>> selectors_;
  std::vector<platform::Connection> connections_;
  std::vector<platform::Connection> entryConnections_;
};
