#pragma once
// The card of a quest's pet power on the team screen: the power's icon in a frame of its rarity's
// colours, the rarity, name, bonus and duration. Main thread only.
#include <vector>

#include "pets/PetQuestModel.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"

class RichTextLabel;
namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

// The colours a card of one rarity is painted with.
struct PetPowerVisualData {
  platform::Color iconBorderColor, glowColor, titleBackgroundColor, bottomBackgroundColor,
      dividerColor, centerBackgroundColor, borderColor;
};

class PetPowerInfoItem final : public platform::Component {
 public:
  platform::Handle<platform::Sprite> iconImage, iconBorderImage, glowImage, titleBackgroundImage,
      bottomBackgroundImage, dividerImage, centerBackgroundImage, borderImage;
  platform::Handle<RichTextLabel> rarityText, nameText, descriptionText, durationText;

  static PetPowerInfoItem* Create(platform::GameObject* parent, platform::Vector3 at);
  // The colours of a rarity, from its text colour.
  static PetPowerVisualData VisualDataOf(PetQuestRarity rarity);

  void Awake() override;
  void OnDestroy() override;
  void Init(const PetQuestInfo* quest);

 private:
  void UpdateText();
  const PetQuestInfo* quest_ = nullptr;
  std::vector<platform::Connection> connections_;
};
