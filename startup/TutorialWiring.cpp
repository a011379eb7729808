// The game controller opens the intro of a new game through its start-up slot; the intro is a
// screen of the tutorials, which sit below start-up, so the slot is connected here.
#include "startup/StartupServices.h"
#include "tutorials/ui/GameIntroScript.h"

namespace {

const bool kIntro = [] {
  StartupServices::Get().createGameIntro = [] { GameIntroScript::Create(); };
  return true;
}();

}  // namespace
