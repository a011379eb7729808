#pragma once
// The battle screen's indicator of one special monster's stage effect: shown exactly while the
// effect is active, with a counter of the boss defeats passed out of the effect's length and a
// tooltip that explains it.
#include <string>
#include <vector>

#include "battle/monsters/MonsterTypes.h"
#include "battle/specials/SpecialGorakScript.h"
#include "data/TextLabels.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "ui/TooltipButton.h"

class SpecialGorakUIScript : public platform::Component {
 public:
  platform::Handle<platform::GameObject> uiObject;
  platform::Handle<TextMeshLabel> textDisplay;
  platform::Handle<TooltipButton> toolTip;
  // Found at creation; stays empty when no kind matches.
  platform::Handle<SpecialGorakScript> specialGorak;

  virtual MonsterClass associatedClass() const = 0;
  void UpdateUIVisibility(bool forceShow);
  virtual void UpdateText();
  virtual void UpdateToolTip() = 0;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void SetText(const std::string& text);
  // Subscriptions of a kind's own, removed at destruction with the base ones.
  std::vector<platform::Connection> connections_;
};

class RadeduvozeUIScript : public SpecialGorakUIScript {
 public:
  MonsterClass associatedClass() const override { return MonsterClass::Radeduvoze; }
  void UpdateToolTip() override;

 protected:
  void Awake() override;
};

class HaystUIScript : public SpecialGorakUIScript {
 public:
  MonsterClass associatedClass() const override { return MonsterClass::Hayst; }
  void UpdateToolTip() override;
};

class KratosUIScript : public SpecialGorakUIScript {
 public:
  MonsterClass associatedClass() const override { return MonsterClass::Kratos; }
  void UpdateText() override;
  void UpdateToolTip() override;

 protected:
  void Awake() override;
};

// The MegaBomb's indicator.
class SnapUIScript : public SpecialGorakUIScript {
 public:
  MonsterClass associatedClass() const override { return MonsterClass::MegaBomb; }
  void UpdateToolTip() override;

 protected:
  void Awake() override;
};
