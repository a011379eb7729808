// What the scripted player asks of the account screens.
#include "platform/ui/Button.h"
#include "startup/account/PromptAccountPanelScript.h"
#include "ui/autoplay/ScriptedPlayerHooks.h"
#include "ui/autoplay/ScriptedStrategy.h"

namespace {

// The offer to make an account is declined: the run plays as a guest, and the panel stood over
// the clan's screens for minutes.
const bool kAccountOfferDeclined = [] {
  ScriptedPlayerHooks::Get().declineAccountOffer = [](ScriptedPlayer& player) {
    PromptAccountPanelScript* prompt = ScriptedPlayer::OpenPanel<PromptAccountPanelScript>();
    if (prompt == nullptr) return false;
    player.PressPanelButton(prompt->smallCloseButton.Get());
    return true;
  };
  return true;
}();

}  // namespace
