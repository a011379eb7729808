#include "pets/ui/PetsAutoplay.h"

#include "battle/stage/StageLogicController.h"
#include "foundation/DateTime.h"
#include "foundation/ZVTime.h"
#include "pets/EggsButton.h"
#include "pets/PetController.h"
#include "pets/PetModel.h"
#include "pets/PetObject.h"
#include "pets/PetQuestModel.h"
#include "pets/ui/PetPanels.h"
#include "pets/ui/PetQuestPetSelector.h"
#include "pets/ui/PetQuestPetSelectorPanel.h"
#include "pets/ui/PetTabScript.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/HUD.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/RewardedVideoButton.h"

SKYREND_SCRIPTED_STRATEGY(PetsAutoplay);

std::vector<ScriptedStrategy::Turn> PetsAutoplay::Turns() {
  return {
      {1400, "pets", [this] { return PetsTurn(); }},
  };
}

std::vector<ScriptedStrategy::Fields> PetsAutoplay::ResultFields() const {
  return {
      {500, "pets", [this] { return PetFields(); }},
  };
}

// The pet quest screens' slots and rows stand over the monster.
bool PetsAutoplay::HoldsBattleTaps() const {
  return PanelModel::FindOpenPanel<PetQuestPanelScript>() ||
         PanelModel::FindOpenPanel<PetQuestTeamPanelScript>();
}

bool PetsAutoplay::PetsTurn() {
  PetModel* pets = PetModel::instance();
  if (pets == nullptr || !pets->StartedGivingPets()) return false;
  if (PetQuestTurn()) return true;
  // A full mash charge and the gold glow wait for a tap on the pet, where it stands.
  if (PetController* controller = PetController::instance();
      controller && !controller->IsHidden() &&
      (controller->mashQTEburstReady || controller->goldQTEOn)) {
    PetObject* figures = PetObject::instance();
    platform::GameObject* pet = figures ? figures->petGO.Get() : nullptr;
    if (pet != nullptr && OnBattlefield(*pet) &&
        PressOnScreen(CameraDrawing(*pet), pet->transform()->position())) {
      return true;
    }
  }
  if (pets->CollectionInFlight()) return false;
  HUD* hud = HUD::instance();
  platform::GameObject* eggs = hud ? hud->eggsButton.Get() : nullptr;
  EggsButton* eggsButton = eggs ? eggs->GetComponent<EggsButton>() : nullptr;
  if (pets->NumberOfEggs() > 0 && eggsButton && eggsButton->IsShown() &&
      PressButton(HudCamera(), eggs->GetComponent<platform::Button>())) {
    return true;
  }
  // The day's ad eggs come from the pet tab's video button, whose video the desktop's ad service
  // plays at once; a refusal leaves the count as it was, so each is pressed for once a day: the
  // allowance that comes back after midnight is pressed for again.
  const int64_t day = ZVTime::currentTimeUTC().Ticks() / TimeSpan::TicksPerDay;
  if (day != adEggDay_ || pets->NumberOfAdEggs() > adEggsSeen_) {
    adEggDay_ = day;
    adEggTries_ = 0;
  }
  adEggsSeen_ = pets->NumberOfAdEggs();
  if (pets->NumberOfAdEggs() > 0 && adEggTries_ < pets->GetMaxAdPetEggs() && AdEggTurn()) {
    return true;
  }
  // The strongest damage pet fights, chosen by its cell's switch button in the pet tab; one away
  // on a quest is chosen once it is back.
  const PetQuestModel* quests = PetQuestModel::instance();
  for (const PetInfo* info : pets->GetAvailablePetsInfoListByLevel(true)) {
    if (info->equipType != PetEquipType::Damage) continue;
    if (info->ID != pets->ActiveVisiblePet && !(quests && quests->HasDispatchedPet(info->ID)) &&
        Now() >= switchRestUntil_) {
      return SwitchPetTurn(info->ID);
    }
    break;
  }
  switchTries_ = 0;
  return false;
}

// Opens the pet tab from its menu button: true once it is open; else `took` says whether the
// turn pressed the menu button (a locked tab takes no press, it opens with the pets'
// introduction).
bool PetsAutoplay::PetTabOpen(bool& took) {
  took = false;
  MenuBar* menu = MenuBar::instance();
  if (menu == nullptr) return false;
  if (menu->activeTab != Tab::TabPet) {
    platform::Button* tabButton = menu->tab4TabButton.Get();
    const platform::Camera* camera = HudCamera();
    if (tabButton == nullptr || camera == nullptr) return false;
    const platform::Vector3 at = camera->WorldToScreenPoint(tabButton->transform()->position());
    const platform::Selectable* top = platform::UiEventSystem::Raycast({at.x, at.y});
    if (top == nullptr || top->gameObject() != tabButton->gameObject()) return false;
  }
  if (OpenTab(Tab::TabPet, menu->tab4TabButton.Get())) return true;
  took = true;
  return false;
}

// The pet's cell brought into view in the pet tab and its switch button pressed.
bool PetsAutoplay::SwitchPetTurn(PetID id) {
  PetTabScript* tab = PetTabScript::instance();
  if (tab == nullptr) return false;
  if (++switchTries_ > kMaxWaitTurns) {
    // The cell stayed out of reach: the choice waits a while, so the other turns go on.
    switchTries_ = 0;
    switchRestUntil_ = Now() + 120;
    return false;
  }
  bool took = false;
  if (!PetTabOpen(took)) return took;
  // A new pet's cell comes with the tab's next rebuild.
  const PetCell* cell = tab->FindCell(id);
  platform::Button* button = cell ? cell->switchPetButton.Get() : nullptr;
  if (button == nullptr || !button->gameObject()->activeInHierarchy() || !button->interactable) {
    return true;
  }
  if (BringIntoView(TabList(Tab::TabPet), button->transform())) PressButton(HudCamera(), button);
  return true;
}

namespace {

// Whether the free pets make a team for an offer: its required pets, then the best free ones.
bool CanTeamUp(const PetQuestInfo& quest) {
  PetModel* pets = PetModel::instance();
  PetQuestModel* quests = PetQuestModel::instance();
  if (pets == nullptr || quests == nullptr) return false;
  std::vector<PetID> team;
  for (PetID id : quest.RequiredPets) {
    if (!quests->CanDispatchPet(id)) return false;
    team.push_back(id);
  }
  int level = 0;
  for (PetID id : team) level += pets->GetPetInfo(id) ? pets->GetPetInfo(id)->Level() : 0;
  for (const PetInfo* info : pets->GetAvailablePetsInfoListByLevel(true)) {
    if (static_cast<int>(team.size()) >= quest.RequiredNumPets) break;
    if (std::find(team.begin(), team.end(), info->ID) != team.end() ||
        !quests->CanDispatchPet(info->ID))
      continue;
    team.push_back(info->ID);
    level += info->Level();
  }
  return static_cast<int>(team.size()) == quest.RequiredNumPets && level >= quest.RequiredTeamLevel;
}

bool CanCollect(const PetQuestInfo& quest) {
  return quest.IsComplete() && quest.PowerStartTime == DateTime::MinValue;
}

}  // namespace

// A press on a quest's dispatch or collection waits for the reply that shows it, so nothing is
// sent twice; a reply that never comes is given up on.
bool PetsAutoplay::PetQuestWaiting() {
  if (petQuestWaitId_.empty()) return false;
  PetQuestModel* quests = PetQuestModel::instance();
  PetQuestModel::Quest sent = quests ? quests->GetDispatchedQuestById(petQuestWaitId_) : nullptr;
  const bool answered =
      quests == nullptr || (sent && !CanCollect(*sent)) ||
      (!sent &&
       std::none_of(quests->InactivePetQuestList.begin(), quests->InactivePetQuestList.end(),
                    [&](const auto& q) { return q && q->QuestID == petQuestWaitId_; }));
  if (answered || ++petQuestWaitTurns_ > kMaxWaitTurns) {
    petQuestWaitId_.clear();
    return false;
  }
  return true;
}

// The quests as a person runs them: the quest button of the pet tab opens the list; a finished
// quest's power is used from its row; an offer the free pets can meet opens its team screen,
// whose empty slots are filled from the picker before the team is sent.
bool PetsAutoplay::PetQuestTurn() {
  PetQuestModel* quests = PetQuestModel::instance();
  PetTabScript* tab = PetTabScript::instance();
  MenuBar* menu = MenuBar::instance();
  if (quests == nullptr || tab == nullptr || menu == nullptr) return false;

  if (PetQuestWaiting()) return true;
  auto* team = OpenPanel<PetQuestTeamPanelScript>();
  auto* list = OpenPanel<PetQuestPanelScript>();
  // The screens stand over the monster, whose taps wait while they are open: a boss fight is
  // fought first, and one that comes while they are open closes them.
  StageLogicController* stages = StageLogicController::instance();
  const bool bossFight = stages && stages->isBossBattle;
  if (bossFight && (team || list)) {
    PetQuestPetSelectorPanel* picker = team ? team->petSelectorSubPanel.Get() : nullptr;
    PressPanelButton(picker && picker->IsActive() ? picker->darkScreen.Get()
                     : team                       ? team->smallCloseButton.Get()
                                                  : list->smallCloseButton.Get());
    return true;
  }
  if (bossFight) return false;
  petQuestScreenTurns_ = team || list ? petQuestScreenTurns_ + 1 : 0;
  // A screen that takes more turns than a team needs is given up on: its offer is left.
  if (team && petQuestScreenTurns_ > kMaxWaitTurns && team->Quest())
    petQuestsSkipped_.insert(team->Quest()->QuestID);
  if (team || list) petQuestOpenTries_ = 0;
  if (team) return PetQuestTeamTurn(team);
  if (list) return PetQuestListTurn(list);
  bool work =
      std::any_of(quests->DispatchedPetQuestList.begin(), quests->DispatchedPetQuestList.end(),
                  [](const auto& q) { return q && CanCollect(*q); });
  if (quests->GetNumVisibleInactiveQuests() > 0) {
    for (const PetQuestModel::Quest& quest : quests->GetPetQuestsToDisplay()) {
      if (quest && quest->StartTime == DateTime::MinValue &&
          !petQuestsSkipped_.count(quest->QuestID) && CanTeamUp(*quest)) {
        work = true;
      }
    }
  }
  const double now = Now();
  if (!work || !tab->ShowPetQuestButton() || now < petQuestRestUntil_) return false;
  // The tab or its button may not be there yet (a tutorial holds the tab's header back): a
  // few tries, then the quests wait a while, so the other turns go on.
  if (++petQuestOpenTries_ > kMaxWaitTurns) {
    petQuestOpenTries_ = 0;
    petQuestRestUntil_ = now + 120;
    return false;
  }
  bool took = false;
  if (!PetTabOpen(took)) return took;
  platform::Button* button = tab->petQuestButton.Get();
  if (button == nullptr || !button->gameObject()->activeInHierarchy()) return false;
  if (BringIntoView(TabList(Tab::TabPet), button->transform())) {
    PressOnScreen(HudCamera(), button->transform()->position());
  }
  return true;
}

// The pet tab opened by its menu button, then the ad egg button pressed where it shows: the
// video button in its place while videos cannot be skipped, whose video is watched to its end.
bool PetsAutoplay::AdEggTurn() {
  MenuBar* menu = MenuBar::instance();
  PetTabScript* tab = PetTabScript::instance();
  PetModel* pets = PetModel::instance();
  if (menu == nullptr || tab == nullptr || pets == nullptr) return false;
  const RewardedVideoButton* video = tab->rewardedVideoButton.Get();
  if (video != nullptr && video->isWaitingForVideo()) return true;
  if (++adEggOpenTries_ > kMaxWaitTurns) {
    // The button stayed out of reach: the day's ad eggs are left for now.
    adEggOpenTries_ = 0;
    adEggTries_ = pets->GetMaxAdPetEggs();
    return false;
  }
  bool took = false;
  if (!PetTabOpen(took)) return took;
  platform::Button* button = tab->adEggVideoButton.Get();
  if (button == nullptr || !button->gameObject()->activeInHierarchy()) button = tab->adEggButton.Get();
  if (button == nullptr || !button->gameObject()->activeInHierarchy() || !button->interactable) {
    return false;
  }
  if (BringIntoView(TabList(Tab::TabPet), button->transform()) &&
      PressButton(HudCamera(), button)) {
    ++adEggTries_;
    adEggOpenTries_ = 0;
  }
  return true;
}

bool PetsAutoplay::PetQuestListTurn(PetQuestPanelScript* list) {
  for (const PetQuestRow& row : list->Rows()) {
    if (row.quest && row.quest->StartTime != DateTime::MinValue && CanCollect(*row.quest)) {
      petQuestWaitId_ = row.quest->QuestID;
      petQuestWaitTurns_ = 0;
      PressPanelButton(row.button.Get());
      return true;
    }
  }
  for (const PetQuestRow& row : list->Rows()) {
    if (row.quest && PetQuestPanelScript::StateOf(*row.quest) == PetQuestRowState::Offered &&
        !petQuestsSkipped_.count(row.quest->QuestID) && CanTeamUp(*row.quest)) {
      PressPanelButton(row.button.Get());
      return true;
    }
  }
  PressPanelButton(list->smallCloseButton.Get());
  return true;
}

bool PetsAutoplay::PetQuestTeamTurn(PetQuestTeamPanelScript* team) {
  const PetQuestModel::Quest& quest = team->Quest();
  PetQuestPetSelectorPanel* picker = team->petSelectorSubPanel.Get();
  PetQuestModel* quests = PetQuestModel::instance();
  if (!quest || picker == nullptr || quests == nullptr || petQuestsSkipped_.count(quest->QuestID)) {
    // The picker is put away by a tap beside it, then the screen closed.
    PressPanelButton(picker && picker->IsActive() ? picker->darkScreen.Get()
                                                  : team->smallCloseButton.Get());
    return true;
  }
  if (quest->AreRequirementsMet()) {
    petQuestWaitId_ = quest->QuestID;
    petQuestWaitTurns_ = 0;
    PressPanelButton(team->dispatchButton.Get());
    return true;
  }
  if (picker->IsActive()) {
    // The picker lists the best free pets first, after the required ones.
    for (const auto& handle : picker->Selectors()) {
      PetQuestPetSelector* entry = handle.Get();
      if (entry && !entry->IsSelected() && quests->CanDispatchPet(entry->petID())) {
        PressPanelButton(entry->button.Get());
        return true;
      }
    }
  } else {
    for (const auto& handle : team->petSelectors) {
      PetQuestPetSelector* slot = handle.Get();
      if (slot && slot->petID() == PetID::None) {
        PressPanelButton(slot->button.Get());
        return true;
      }
    }
  }
  // No pet left to add and the team still falls short: this offer waits for stronger pets.
  petQuestsSkipped_.insert(quest->QuestID);
  return true;
}

std::string PetsAutoplay::PetFields() const {
  PetModel* pets = PetModel::instance();
  return "\"petLevels\":" + std::to_string(pets ? pets->totalPetLevels : 0) +
         ",\"eggsOpened\":" + std::to_string(eggsOpened_.total) +
         ",\"petAttacks\":" + std::to_string(petAttacks_.total) +
         ",\"petSwitches\":" + std::to_string(petSwitches_) +
         ",\"petQuestsSent\":" + std::to_string(questsSent_) +
         ",\"petQuestFirstSentSeconds\":" +
         std::to_string(static_cast<long long>(firstQuestSentAt_)) +
         ",\"petQuestsCollected\":" + std::to_string(questsCollected_.total) +
         ",\"petQuestFirstCollectedSeconds\":" +
         std::to_string(static_cast<long long>(firstQuestCollectedAt_)) + ",";
}

void PetsAutoplay::NewFrame() {
  PetQuestModel* quests = PetQuestModel::instance();
  const PetController* controller = PetController::instance();
  questsCollected_.Follow(quests ? quests->questsCollected : 0);
  petAttacks_.Follow(controller ? controller->petAttacks : 0);
  if (const PetModel* pets = PetModel::instance()) eggsOpened_.Follow(pets->eggsOpened);
  if (firstQuestCollectedAt_ < 0 && questsCollected_.total > 0)
    firstQuestCollectedAt_ = Now() - StartTime();
  // A prestige loads the play scene anew, with models of its own: the count follows the one
  // there is.
  if (quests != nullptr && !questStarted_.IsConnected()) {
    questStarted_ = quests->PetQuestStartedDelegate.Connect([this](const PetQuestInfo&) {
      if (firstQuestSentAt_ < 0) firstQuestSentAt_ = Now() - StartTime();
      ++questsSent_;
    });
  }
  // A choice counts once the game has loaded: a load sets the saved pet.
  const PetModel* pets = PetModel::instance();
  if (pets == nullptr || !pets->petBonusesLoaded || pets != petModel_) {
    petModel_ = pets;
    visiblePet_ = pets ? pets->ActiveVisiblePet : PetID::None;
    return;
  }
  if (visiblePet_ != pets->ActiveVisiblePet) {
    ++petSwitches_;
    visiblePet_ = pets->ActiveVisiblePet;
  }
}
