// The pets' screens for the screen check and the gallery, as a player meets them once pet quests
// open: a few pets of several levels, one of them new, and two quests offered.
#include "foundation/ZVTime.h"
#include "pets/PetModel.h"
#include "pets/PetQuestModel.h"
#include "pets/ui/PetIntroPanelScript.h"
#include "pets/ui/PetPanels.h"
#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "server/ServerVarsModel.h"
#include "ui/MenuBar.h"
#include "ui/ScreenCases.h"

namespace {

using platform::Json;

Json Offer(const std::string& id, int pets, const char* power, const char* bonus) {
  return {{"quest_id", id},
          {"difficulty", 2},
          {"dispatch_requirements",
           {{"num_pets", pets}, {"total_level", 3}, {"specific_pets", Json::array()}}},
          {"pet_power",
           {{"power_id", power},
            {"bonus_type", bonus},
            {"bonus_amount", 2},
            {"duration_in_seconds", 600},
            {"level", 0},
            {"base_xp_reward", 10}}},
          {"quest_duration_in_seconds", 300}};
}

// Given once: later cases find the same pets and quests.
PetModel* Fill() {
  PetModel* pets = PetModel::instance();
  if (pets == nullptr) return nullptr;
  // Given once a game: each screen size loads the game anew.
  if (pets->totalPetLevels < ServerVarsModel::petQuestsTotalPetsRequired) {
    // Past the total the quests open at, short of the second quest level.
    pets->AddPetLevels(PetID::Pet2, 48);
    pets->AddPetLevels(PetID::Pet3, 30);
    pets->AddPetLevels(PetID::Pet5, 16);
    pets->AddPetLevels(PetID::Pet7, 12);
  }
  PetQuestModel* quests = PetQuestModel::instance();
  // The quest levels are read once the player is signed in, which a run without a server never
  // is: without them the quest screen offers no slot and names no next level.
  if (quests && !quests->didFirstInit) quests->Init();
  if (quests && quests->InactivePetQuestList.empty()) {
    quests->ParsePetQuestResponse(
        {{"dispatched_quests", Json::array()},
         {"inactive_quests",
          Json::array({Offer("screen-q1", 1, "TapFury", "TapDamage"),
                       Offer("screen-q2", 2, "TapFury", "TapDamage")})},
         {"dispatched_pet_ids", Json::array()},
         {"refresh_at", ZVTime::currentTimeUTC().AddHours(4)},
         {"refresh_count", 0}});
    quests->NeedsRefresh = false;  // as after the pull that brought them
  }
  return pets;
}

// Every field of a case is given: an aggregate left short warns.
constexpr double kSettle = 0.7;

}  // namespace

SKYREND_SCREEN_CASE(pets, "pet-tab", [] {
  return Fill() != nullptr && ScreenCases::OpenTab(Tab::TabPet);
}, kSettle, ScreenCases::CloseTab);
// A player the server gives ad eggs, with the day's two: the video stands in the egg button's
// place.
SKYREND_SCREEN_CASE(pets, "pet-tab-ad-eggs", [] {
  PetModel* pets = Fill();
  if (pets == nullptr) return false;
  pets->isInABGroup = true;
  pets->SetNumberOfAdEggs(2);
  return ScreenCases::OpenTab(Tab::TabPet);
}, kSettle, [] {
  if (PetModel* pets = PetModel::instance()) pets->isInABGroup = false;
  ScreenCases::CloseTab();
});
// The introduction at its tap prompt; closed as its tap would.
SKYREND_SCREEN_CASE(pets, "pet-intro", [] {
  return Fill() != nullptr && PetIntroOverlay::Create({}) != nullptr;
}, PetIntroOverlay::kFadeSeconds * 2 + PetIntroOverlay::kIntroSeconds + 0.3, [] {
  if (PetIntroOverlay* intro = platform::GameObject::FindObjectOfType<PetIntroOverlay>()) {
    intro->ButtonTapped();
  }
});
SKYREND_SCREEN_CASE(pets, "pet-info", [] {
  return Fill() != nullptr && PanelFactory::CreatePetInfoPanel(PetID::Pet2) != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(pets, "pet-quests", [] {
  return Fill() != nullptr && PanelFactory::CreatePetQuestPanel() != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(pets, "pet-quest-team", [] {
  PetQuestModel* quests = Fill() ? PetQuestModel::instance() : nullptr;
  return quests && !quests->InactivePetQuestList.empty() &&
         PanelFactory::CreatePetQuestTeamPanel(quests->InactivePetQuestList.back()) != nullptr;
}, kSettle, {});
SKYREND_SCREEN_CASE(pets, "pet-quest-help", [] {
  return Fill() != nullptr && PanelFactory::CreatePetQuestHelpPanel() != nullptr;
}, kSettle, {});
