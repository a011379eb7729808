#pragma once
// The scripted player's equipment: the chest tapped when one waits, items the equipment tab marks
// higher put on from there, and sell-all pressed (and its question answered by its buttons) once
// a few spares wait with nothing better among them, or when the backpack's room runs low. Once
// crafting opens and the shards pay for it, the set nearest completion is crafted from the set
// screen, piece by piece.
#include <set>
#include <string>
#include <vector>

#include "equipment/EquipmentSet.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/autoplay/ScriptedStrategy.h"

class PanelScript;

class EquipmentAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;
  void Start() override;
  void NewFrame() override;
  // The set screen stands over the monster.
  bool HoldsBattleTaps() const override;
  // The shards still missing for the next craft, once crafting is open; 0 when none are.
  int ShardsWanted() const;

 private:
  // The equipment chest, when it waits to be collected; true when it was tapped.
  bool TapChest();
  // Puts on items marked higher from the equipment tab, and sells all when room runs low.
  bool EquipmentTurn();
  // Crafts from the set screen, opened by the tab's crafting button; true when it took the turn.
  bool CraftTurn();
  // The set to craft next: not complete, its stage reached, most pieces first; with `paid`, only
  // one whose price the shards held pay.
  EquipmentSet CraftTarget(bool paid) const;
  std::string EquipmentFields() const;

  platform::Connection collected_;
  long long equipmentCollected_ = 0;
  // Equipment turns since the last equip or sale; past a few the turn rests a while, so a press
  // that cannot land never holds up the levelling.
  int equipmentTries_ = 0;
  int equipmentProgress_ = 0;
  double equipmentRestUntil_ = 0;
  // Set screen turns since the last craft, and the rest after a screen given up on.
  int craftTries_ = 0;
  int craftedSeen_ = 0;
  double craftRestUntil_ = 0;
  bool craftAsked_ = false;  // the craft button was pressed: its question is answered yes
  platform::Handle<PanelScript> craftNotice_;  // the refusal's notice last read
  double craftAnsweredBy_ = 0;  // a craft's reply, and its notice, come before this time
  std::set<EquipmentSet> craftSkipped_;  // sets the screen showed no row for
  // The game seconds into the run of the first salvage, craft and completed set; -1 until then.
  double firstSalvageAt_ = -1;
  double firstCraftAt_ = -1;
  double firstSetAt_ = -1;
};
