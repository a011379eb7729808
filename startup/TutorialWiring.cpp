// The game controller opens the intro of a new game through its start-up slot; the intro is a
// screen of the tutorials, which sit below start-up, so the slot is connected here. The account's
// profile tells the tournament tutorial how many tournaments the player has played.
#include "startup/StartupServices.h"
#include "startup/account/AccountModel.h"
#include "tutorials/TutorialTournamentHooks.h"
#include "tutorials/ui/GameIntroScript.h"

namespace {

const bool kIntro = [] {
  StartupServices::Get().createGameIntro = [] { GameIntroScript::Create(); };
  TutorialTournamentHooks::Get().profileTournamentCount = [] {
    const AccountModel* account = AccountModel::instance();
    return account ? account->playerProfileData.totalTournamentsCount : 0;
  };
  return true;
}();

}  // namespace
