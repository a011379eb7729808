#include "pets/ui/PetsAutoplay.h"

#include "battle/stage/StageLogicController.h"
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
  // A full mash charge and the gold glow wait for a tap on the pet.
  if (PetController* controller = PetController::instance();
      controller && !controller->IsHidden() &&
      (controller->mashQTEburstReady || controller->goldQTEOn)) {
    if (PetObject* pet = PetObject::instance()) {
      pet->PetFigureTapped();
    } else {
      controller->PetTapped();
    }
    return true;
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
  // plays at once; a refusal leaves the count as it was, so each is pressed for once.
  if (pets->NumberOfAdEggs() > 0 && adEggTries_ < pets->GetMaxAdPetEggs() && AdEggTurn()) {
    return true;
  }
  // The strongest damage pet fights, chosen as its cell in the pet tab chooses it.
  for (const PetInfo* info : pets->GetAvailablePetsInfoListByLevel(true)) {
    if (info->equipType != PetEquipType::Damage) continue;
    if (info->ID != pets->ActiveVisiblePet) {
      if (PetTabScript* tab = PetTabScript::instance()) {
        tab->SwitchPetButtonHandler(info->ID);
      } else if (PetController* controller = PetController::instance()) {
        controller->SetPet(info->ID);
      }
    }
    break;
  }
  return false;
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
  if (menu->activeTab != Tab::TabPet) {
    // A locked tab takes no press: its tab opens with the pets' introduction.
    platform::Button* tabButton = menu->tab4TabButton.Get();
    const platform::Camera* camera = HudCamera();
    if (tabButton == nullptr || camera == nullptr) return false;
    const platform::Vector3 at = camera->WorldToScreenPoint(tabButton->transform()->position());
    const platform::Selectable* top = platform::UiEventSystem::Raycast({at.x, at.y});
    if (top == nullptr || top->gameObject() != tabButton->gameObject()) return false;
  }
  if (!OpenTab(Tab::TabPet, menu->tab4TabButton.Get())) return true;
  platform::Button* button = tab->petQuestButton.Get();
  if (button == nullptr || !button->gameObject()->activeInHierarchy()) return false;
  if (BringIntoView(TabList(Tab::TabPet), button->transform())) {
    PressOnScreen(HudCamera(), button->transform()->position());
  }
  return true;
}

// The pet tab opened by its menu button, then the ad egg button pressed where it shows.
bool PetsAutoplay::AdEggTurn() {
  MenuBar* menu = MenuBar::instance();
  PetTabScript* tab = PetTabScript::instance();
  PetModel* pets = PetModel::instance();
  platform::Button* button = tab ? tab->adEggButton.Get() : nullptr;
  if (menu == nullptr || button == nullptr || pets == nullptr) return false;
  if (++adEggOpenTries_ > kMaxWaitTurns) {
    // The button stayed out of reach: the day's ad eggs are left for now.
    adEggOpenTries_ = 0;
    adEggTries_ = pets->GetMaxAdPetEggs();
    return false;
  }
  if (menu->activeTab != Tab::TabPet) {
    // A locked tab takes no press: its tab opens with the pets' introduction.
    platform::Button* tabButton = menu->tab4TabButton.Get();
    const platform::Camera* camera = HudCamera();
    if (tabButton == nullptr || camera == nullptr) return false;
    const platform::Vector3 at = camera->WorldToScreenPoint(tabButton->transform()->position());
    const platform::Selectable* top = platform::UiEventSystem::Raycast({at.x, at.y});
    if (top == nullptr || top->gameObject() != tabButton->gameObject()) return false;
  }
  if (!OpenTab(Tab::TabPet, menu->tab4TabButton.Get())) return true;
  if (!button->gameObject()->activeInHierarchy() || !button->interactable) return false;
  if (BringIntoView(TabList(Tab::TabPet), button->transform()) &&
      PressOnScreen(HudCamera(), button->transform()->position())) {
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
  PetController* controller = PetController::instance();
  PetQuestModel* quests = PetQuestModel::instance();
  return "\"petLevels\":" + std::to_string(pets ? pets->totalPetLevels : 0) +
         ",\"eggsOpened\":" + std::to_string(pets ? pets->eggsOpened : 0) +
         ",\"petAttacks\":" + std::to_string(controller ? controller->petAttacks : 0) +
         ",\"petQuestsCollected\":" + std::to_string(quests ? quests->questsCollected : 0) +
         ",\"petQuestFirstCollectedSeconds\":" +
         std::to_string(static_cast<long long>(firstQuestCollectedAt_)) + ",";
}

void PetsAutoplay::NewFrame() {
  const PetQuestModel* quests = PetQuestModel::instance();
  if (firstQuestCollectedAt_ < 0 && quests != nullptr && quests->questsCollected > 0)
    firstQuestCollectedAt_ = Now() - StartTime();
}
