#pragma once
// One team place of a quest row: the pet's icon, the empty look for a place still open, and a
// dimming layer for a quest already done. Main thread only.
#include "pets/PetID.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class PetQuestTeamPetPreview final : public platform::Component {
 public:
  platform::Handle<platform::GameObject> noPetContainer, petContainer, fadeOverlay;
  platform::Handle<platform::Sprite> petSprite;

  static PetQuestTeamPetPreview* Create(platform::GameObject* parent, platform::Vector3 at);

  void SetPet(PetID id, bool showWhenEmpty, bool fade);
  void Hide();
  PetID petID() const { return petID_; }

 private:
  PetID petID_ = PetID::None;
};
