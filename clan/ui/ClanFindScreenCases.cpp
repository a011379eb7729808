// The clan's small dialogs for the screen check: the find-by-code dialog as a player without a
// clan opens it from the search, with a code typed, the pass code a private clan asks, and the
// note to a new leader.
#include "clan/ui/ClanFindPanels.h"
#include "platform/ui/InputField.h"
#include "ui/ScreenCases.h"
#include "ui/ZVInputFieldScript.h"

SKYREND_SCREEN_CASE(clan, "clan-find-by-code", [] {
  ClanFindPanel* panel = PanelFactory::CreateClanFindPanel();
  if (!panel || !panel->codeInput.Get()) return false;
  if (platform::InputField* field = panel->codeInput.Get()->InputField()) field->SetText("SKY42R");
  return true;
});
SKYREND_SCREEN_CASE(clan, "clan-pass-code", [] {
  ClanPasswordPanel* panel = PanelFactory::CreateClanPasswordPanel();
  if (!panel || !panel->codeInput.Get()) return false;
  if (platform::InputField* field = panel->codeInput.Get()->InputField()) field->SetText("SECRET7");
  return true;
});
SKYREND_SCREEN_CASE(clan, "clan-new-leader", [] { return PanelFactory::CreateClanPromotionPanel() != nullptr; });
