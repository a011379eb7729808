#pragma once
// The tutorials' identifiers (their names are also their save keys), their statuses and the
// portraits of the dialogue box.
#include "foundation/EnumNames.h"

// clang-format off
#define TUTORIAL_ID_MEMBERS(X)                                                                  \
  X(None, 0) X(PlayerTab, 1) X(HelperTab, 2) X(EquipmentTab, 3) X(PetTab, 4) X(ArtifactTab, 5) \
  X(Shop, 6) X(PowerOfSwipe, 7) X(AdrenalineRush, 8) X(MakeItRain, 9) X(ManaPotion, 10)         \
  X(Doom, 11) X(RemindHelperUpgrade, 12) X(RemindHeroUpgrade, 13) X(RemindPrestigeTutorial, 14) \
  X(ActiveSkill, 15) X(BossBattle, 16) X(SkillPoint, 17) X(Clan, 18) X(InactiveGold, 19)         \
  X(Transmorph, 20) X(ClanMaster, 21) X(Tournament, 22) X(JoinAClan, 23) X(PetEggCollect, 24)    \
  X(SecondPrestige, 25) X(GorakGacha, 26) X(GorakResearch, 27)
// clang-format on
ZV_ENUM(TutorialID, TUTORIAL_ID_MEMBERS)

#define TUTORIAL_STATUS_MEMBERS(X) X(None, 0) X(Incomplete, 1) X(Active, 2) X(Completed, 3)
ZV_ENUM(TutorialStatus, TUTORIAL_STATUS_MEMBERS)

#define TUTORIAL_DIALOG_PORTRAIT_MEMBERS(X) X(PLAYER, 0) X(SUMMON_BEAR, 1)
ZV_ENUM(TutorialDialogPortrait, TUTORIAL_DIALOG_PORTRAIT_MEMBERS)

// The ids registration walks, in the order tutorials are initialised.
inline constexpr TutorialID kTutorialRegistrationOrder[] = {
    TutorialID::PlayerTab,      TutorialID::HelperTab,
    TutorialID::PetTab,         TutorialID::EquipmentTab,
    TutorialID::ArtifactTab,    TutorialID::Shop,
    TutorialID::PowerOfSwipe,   TutorialID::AdrenalineRush,
    TutorialID::MakeItRain,     TutorialID::ManaPotion,
    TutorialID::Doom,           TutorialID::Tournament,
    TutorialID::ActiveSkill,    TutorialID::BossBattle,
    TutorialID::SkillPoint,     TutorialID::Clan,
    TutorialID::InactiveGold,   TutorialID::Transmorph,
    TutorialID::ClanMaster,     TutorialID::RemindHelperUpgrade,
    TutorialID::RemindPrestigeTutorial, TutorialID::SecondPrestige,
    TutorialID::PetEggCollect,  TutorialID::JoinAClan,
    TutorialID::GorakGacha,     TutorialID::GorakResearch,
};
