#pragma once
// The scripted player's pets: the eggs hatched from the HUD button, the day's ad eggs taken, the
// strongest damage pet equipped, and pet quests sent and used from their screens.
#include <set>
#include <string>
#include <vector>

#include "ui/autoplay/ScriptedStrategy.h"

class PetQuestPanelScript;
class PetQuestTeamPanelScript;

class PetsAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;
  bool HoldsBattleTaps() const override;
  void NewFrame() override;

 private:
  // Hatches the eggs from the HUD button, takes the day's ad eggs, equips the strongest damage
  // pet, and sends and uses pet quests; true when it pressed something on the screen.
  bool PetsTurn();
  bool PetQuestTurn();
  bool AdEggTurn();
  bool PetQuestListTurn(PetQuestPanelScript* list);
  bool PetQuestTeamTurn(PetQuestTeamPanelScript* team);
  bool PetQuestWaiting();
  std::string PetFields() const;

  int adEggTries_ = 0;
  int adEggOpenTries_ = 0;
  // The quest whose dispatch or collection was pressed, until its reply shows, and the offers
  // left this round because no team of the free pets meets them.
  std::string petQuestWaitId_;
  int petQuestWaitTurns_ = 0;
  int petQuestScreenTurns_ = 0;
  int petQuestOpenTries_ = 0;
  double petQuestRestUntil_ = 0;
  std::set<std::string> petQuestsSkipped_;
  // The game seconds into the run of the first quest collected; -1 until then.
  double firstQuestCollectedAt_ = -1;
};
