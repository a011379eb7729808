#pragma once
// Small quest widgets. A rarity row of the quest help: the rarity's coloured name, its stars and
// a background striped by the rarity's number. A required-pet icon: the pet's picture and a check
// mark while the pet is on the quest's team. Main thread only.
#include <memory>
#include <vector>

#include "pets/PetID.h"
#include "pets/PetQuestModel.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class RichTextLabel;
namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class PetQuestRarityListItem final : public platform::Component {
 public:
  static constexpr int kStars = 10;
  platform::Handle<RichTextLabel> rarityText;
  platform::Handle<platform::Sprite> background;
  std::vector<platform::Handle<platform::Sprite>> stars;
  PetQuestRarity rarity = PetQuestRarity::Common;

  static PetQuestRarityListItem* Create(platform::GameObject* parent, platform::Vector3 at,
                                        platform::Vector2 size);
  void Awake() override;
  void OnDestroy() override;
  void Init(PetQuestRarity value);

 private:
  void UpdateText();
  std::vector<platform::Connection> connections_;
};

class PetQuestRequirementIcon final : public platform::Component {
 public:
  platform::Handle<platform::Sprite> petIcon;
  platform::Handle<platform::GameObject> checkmarkIcon;
  PetID petID = PetID::None;

  static PetQuestRequirementIcon* Create(platform::GameObject* parent, platform::Vector3 at);
  void OnDestroy() override;
  void Init(PetQuestModel::Quest quest, PetID id);
  const PetQuestModel::Quest& petQuestInfo() const { return quest_; }

 private:
  PetQuestModel::Quest quest_;
  std::vector<platform::Connection> connections_;
};
