#pragma once
// The raid XP preview of the card info panel: the raid level, the XP bar, and how far the shown
// card's next upgrade would fill it (the bars turn to the full colour when it would complete the
// level). Written again when the raid XP or the language changes.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "raid/cards/RaidCardTypes.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform
class RichTextLabel;

class RaidXPUpgradeDisplayScript final : public platform::Component {
 public:
  platform::Handle<RichTextLabel> currentRaidLevelText, nextRaidLevelText, raidTotalText, arrowText;
  platform::Handle<platform::Sprite> currentRaidLevelSprite, nextRaidLevelSprite;
  // The bars are filled sprites; the marker is an object moved along the bar.
  platform::Handle<platform::Sprite> currentRaidLevelSlider, nextRaidLevelSlider;
  platform::Handle<platform::GameObject> nextRaidArrowSlider;
  float barWidth = 3.6f;

  void Awake() override;
  void OnDestroy() override;
  void Init(RaidCardID card);
  void UpdateDisplay();

  float CurrentFill() const { return currentFill_; }
  float NextFill() const { return nextFill_; }
  bool ArrowShown() const;
  bool BarsFull() const { return nextFill_ >= 1; }

 private:
  RaidCardID card_ = RaidCardID::None;
  float currentFill_ = 0, nextFill_ = 0;
  std::vector<platform::Connection> connections_;
};
