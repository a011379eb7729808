#pragma once
// One entry of the masteries panel's grids: an icon with its level and the ribbon that marks an
// entry counted in the current full set. The weapon kind shows a hero's weapon level, the scroll
// kind a scroll's level; each redraws when the roster or the scroll model reports its entry.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace platform {
class Button;
class Sprite;
}  // namespace platform
class RichTextLabel;
class HelperWeaponPanelScript;

class HelperUpgradePanelSlot : public platform::Component {
 public:
  int ID = 0;  // a HelperID or a ScrollID value
  platform::Handle<platform::Sprite> icon;
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> numberText;
  platform::Handle<platform::GameObject> ribbonObject;
  platform::Handle<HelperWeaponPanelScript> panel;

  virtual void Init(int id, HelperWeaponPanelScript* owner);
  virtual void ChangeSprite() {}
  virtual void FormatIcon() {}
  void MoveCursor();

 protected:
  void Start() override;
  void OnDestroy() override;
  // The common look for a level L and a set count S.
  void FormatLevel(int level, int setCount);

  platform::Connection click_, levelChanged_, setChanged_;
};

class HelperWeaponPanelSlot : public HelperUpgradePanelSlot {
 public:
  void ChangeSprite() override;
  void FormatIcon() override;

 protected:
  void Start() override;
  void OnDestroy() override;
};

class HelperScrollPanelSlot : public HelperUpgradePanelSlot {
 public:
  void ChangeSprite() override;
  void FormatIcon() override;

 protected:
  void Start() override;
  void OnDestroy() override;
};
