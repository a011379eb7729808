#pragma once
// One equipped card in the raid fight's card bar: the card's picture, the stack count a card
// script shows on it, and a short pulse when the card acts.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "raid/cards/RaidCardTypes.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform
class RichTextLabel;
class RaidCardInfo;

class ClanDungeonRaidCardIcon final : public platform::Component {
 public:
  static constexpr const char* kCollection = "RaidCardCollection";
  static constexpr platform::Vector2 kSize{0.72f, 0.86f};
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseDuration = 0.2f;
  // Drawn under the panels that open over the fight.
  static constexpr int kOrder = 90;

  platform::Handle<platform::Sprite> cardImage;
  platform::Handle<RichTextLabel> stackCountText;

  // An icon with its picture and stack text under `parent`.
  static ClanDungeonRaidCardIcon* Create(platform::GameObject* parent, platform::Vector3 localPosition);

  // Shows the card's picture (the frame named after the card) with no stacks.
  void Init(const RaidCardInfo& card);
  // The count in decimal when above 0 or when zero is asked for; a blank otherwise.
  void SetStacks(int count, bool showZeroStacks);
  // Grows to kPulseScale and back once, from scale 1 however often it is called.
  void Pulse();
  RaidCardID Card() const { return card_; }

 private:
  RaidCardID card_ = RaidCardID::None;
};
