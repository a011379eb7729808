/*
 * Shows or hides the retire button and leads a press through two dialogs to ClanRaidController.
 * Start listens to the button, the raid's state and the clan role, and sets the first visibility
 * itself; later changes come through UpdateButton. A press opens the first dialog, whose refusal
 * opens the last chance, and that second dialog's callback retires the raid.
 */
#include "raid/modes/master/ui/ClanRaidRetireButton.h"

#include "clan/ClanMember.h"
#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "raid/ClanRaidController.h"
#include "raid/ClanRaidModel.h"
#include "raid/modes/master/ui/RaidRetireLastChancePanelScript.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"

namespace {

std::string Text(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

}  // namespace

void ClanRaidRetireButton::Start() {
  if (platform::Button* b = button.Get()) connections_.push_back(b->onClick.Connect([this] { OnPressed(); }));
  if (ClanRaidModel* raid = ClanRaidModel::instance()) {
    connections_.push_back(raid->OnRaidStateChanged.Connect([this](RaidState state) {
      // Only these states change who may retire; None and Inactive are passing states.
      if (state == RaidState::Preparation || state == RaidState::Active || state == RaidState::Finalization)
        UpdateButton();
    }));
  }
  if (ClanModel* clan = ClanModel::instance())
    connections_.push_back(clan->ClanRoleChangedDelegate.Connect([this] { UpdateButton(); }));
  UpdateButton();
}

void ClanRaidRetireButton::OnDestroy() {
  // The handlers capture this, so no connection may outlive the component.
  connections_.clear();
}

void ClanRaidRetireButton::UpdateButton() {
  const ClanModel* clan = ClanModel::instance();
  const ClanMember* me = clan ? clan->player() : nullptr;
  const ClanRaidModel* raid = ClanRaidModel::instance();
  // Without a clan member or a raid model the button is hidden. The state is read anew because a
  // role change can arrive in any state.
  const bool shown = me && me->IsMasterOrLeader() && raid && raid->GetRaidState() != RaidState::Finalization;
  if (platform::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

void ClanRaidRetireButton::OnPressed() {
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  const std::string description = Text("RETIRE_RAID_CONFIRMATION_1") + "\n\n" +
                                  Text("RETIRE_RAID_CONFIRMATION_2") + "\n\n" + Text("RETIRE_RAID_CONFIRMATION_3");
  // The usual sides are swapped: yes returns to the raid and has an empty callback, no surrenders.
  // Neither callback captures this, so the dialog does not depend on the button still being there.
  AlertPanelScript* confirm =
      panels->CreateConfirmationPanel("ARE_YOU_SURE", description, {}, [](PanelScript*) { OpenLastChance(); });
  if (confirm) {
    confirm->SetYesButtonText("RETURN_TO_RAID");
    confirm->SetNoButtonText("SURRENDER");
  }
}

void ClanRaidRetireButton::OpenLastChance() {
  const std::string description = std::string(ZVConst::COLORHEX_TEXT_RED_02) + Text("RETIRE_RAID_CONFIRMATION_4") +
                                  "</color>\n\n" + Text("RETIRE_RAID_CONFIRMATION_3");
  PanelFactory::CreateLastChanceRaidRetireConfirmationPanel("LAST_CHANCE", description, [] {
    // Looked up at the moment of confirming; without a controller nothing is retired.
    if (ClanRaidController* controller = ClanRaidController::instance()) controller->RetireRaid();
  });
}
