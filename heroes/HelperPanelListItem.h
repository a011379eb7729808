#pragma once
// One row of the hero tab: one hero at one ascension level, with its name, level, damage and a
// buy button whose meaning follows the hero's state. It buys only through the roster and draws
// itself again from the roster's events.
#include <vector>

#include "heroes/HelperTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {
class Button;
class Label;
}  // namespace platform
class HelperInfo;

class HelperPanelListItem : public platform::Component {
 public:
  enum class State { Locked, Ascend, MaxLevelRequired, Hire, UnlockSkill, Evolve, LevelUp, MaxLevel };

  // Set by the tab before the first frame.
  platform::Label* nameText = nullptr;
  platform::Label* levelText = nullptr;
  platform::Label* dpsText = nullptr;
  platform::Label* buttonPromptText = nullptr;
  platform::Label* costButtonText = nullptr;
  platform::Button* buyButton = nullptr;

  void Initialize(HelperID id, int ascensionLevel);
  HelperID helperID() const { return helperID_; }
  int ascensionLevel() const { return ascensionLevel_; }
  bool isAscensionUI() const { return isAscensionUI_; }

  State GetState() const;
  void SetHelperStats();
  void FormatBuyButton();
  void OnBuyButtonPressed();
  void OnUpgraded() { Redraw(); }
  void Redraw();
  // Whether the button is offered (gold and state allow it).
  bool IsBuyEnabled() const { return buyEnabled_; }

 protected:
  void OnDestroy() override;

 private:
  HelperInfo* Record() const;
  bool TryUnlockHelperSkills();

  HelperID helperID_ = HelperID::None;
  int ascensionLevel_ = 0;
  bool isAscensionUI_ = false;
  bool buyEnabled_ = false;
  std::vector<platform::Connection> connections_;
};
