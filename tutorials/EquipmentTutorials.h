#pragma once
// The equipment's two tutorials. The equipment tab's (critical) waits for the hero tab's with
// its tab closed, then for the first item to arrive: at the end of the reward animation that
// shows it, the dark screen leads into the tab, to the item's slot when another one is
// selected, and to its equip button. The transmorph one (switched off unless the server
// switches it on), far into the game, leads to the look selector of a worn item.
#include <memory>

#include "platform/core/Handle.h"
#include "tutorials/TutorialInfo.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform
class TutorialFingerScript;

struct EquipmentRow;

class EquipmentTabTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::EquipmentTab; }
  void Init() override;
  bool Activate() override;
  bool Complete() override;
  static constexpr const char* kDialogue = "TUTORIAL_DIALOGUE_EQUIPMENTTAB";

 private:
  void OnTabSwitchEnded();
  // Points at the first unworn item: its slot first when another slot is shown, else its row.
  void PointAtItem();
  void PointAtSlot(int category);
  void PointAtRow(const EquipmentRow& row);
  // The item is on: the hero's word, and done.
  void Finish();
  // Takes the current pointer down: its finger, and what it lifted.
  void DropPointer();
  // The step's own subscriptions, apart from the tab's rebuild watch kept in steps_.
  std::vector<platform::Connection> pointing_;
  platform::Handle<TutorialFingerScript> finger_;
  platform::Handle<platform::GameObject> lifted_;
  platform::Handle<platform::Button> blockedInfo_;
};

class TransmorphTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::Transmorph; }
  void Init() override;
  bool Activate() override;

 private:
  void EquipmentStep();
};
