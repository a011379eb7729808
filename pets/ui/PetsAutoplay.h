#pragma once
// The scripted player's pets: the eggs hatched from the HUD button, the day's ad eggs taken, the
// strongest damage pet equipped, and pet quests sent and used from their screens.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "pets/PetID.h"
#include "platform/core/Event.h"
#include "ui/autoplay/ScriptedStrategy.h"

class PetModel;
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
  bool PetTabOpen(bool& took);
  bool SwitchPetTurn(PetID id);
  std::string PetFields() const;

  int adEggTries_ = 0;
  // The UTC day and the ad egg count of the last look: a new day or a refilled allowance is
  // pressed for again.
  int64_t adEggDay_ = -1;
  int adEggsSeen_ = 0;
  int switchTries_ = 0;
  double switchRestUntil_ = 0;
  int adEggOpenTries_ = 0;
  // The quest whose dispatch or collection was pressed, until its reply shows, and the offers
  // left this round because no team of the free pets meets them.
  std::string petQuestWaitId_;
  int petQuestWaitTurns_ = 0;
  int petQuestScreenTurns_ = 0;
  int petQuestOpenTries_ = 0;
  double petQuestRestUntil_ = 0;
  std::set<std::string> petQuestsSkipped_;
  RunCount eggsOpened_, petAttacks_, questsCollected_;
  // The game seconds into the run of the first quest sent and collected; -1 until then.
  double firstQuestSentAt_ = -1;
  double firstQuestCollectedAt_ = -1;
  int questsSent_ = 0;
  platform::Connection questStarted_;
  // The pet on the battlefield, and how often the player chose another.
  const PetModel* petModel_ = nullptr;
  PetID visiblePet_ = PetID::None;
  int petSwitches_ = 0;
};
