/*
 * Builds and runs the dialog that asks whether to send down a shared clan crate. The template
 * registered here lays out the frame and two extra text rows; the factory opens it, fills the
 * title and the question, then calls Init, which writes the two rows and subscribes to stage
 * changes. From then on a stage change rewrites the gold row, until OnDestroy drops the
 * connection. A yes goes to the ship controller first and to the base panel's handler second.
 */
#include "clan/ui/ClanCratePanel.h"

#include "clan/battlefield/ClanShipController.h"
#include "clan/ui/ClanMessageText.h"
#include "data/LocalizationModel.h"
#include "foundation/GameEvents.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "skills/perks/PerkModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;

namespace {

GameObject* BuildCratePanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("CrateConfirmationPanel", parent);
  auto* panel = root->AddComponent<ClanCrateConfirmationScript>();
  PanelTemplates::Parts parts;
  parts.size = {5.0f, 4.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // The question under the title, the sharer and the gold under it.
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, 1.0f, -0.1f});
    description->label()->size = {4.6f, 0.6f};
    description->label()->fontSize = 0.16f;
  }
  panel->confirmationText = PanelKit::AddText(box, "Confirmation", {0, 0.2f, -0.1f}, {4.6f, 0.4f}, 0.16f);
  panel->goldText = PanelKit::AddText(box, "Gold", {0, -0.35f, -0.1f}, {4.6f, 0.4f}, 0.16f);
  return root;
}

const platform::TemplateRegistration kCrate(ClanCrateConfirmationScript::kTemplatePath, &BuildCratePanel);

// The coin sprite followed by the shortened amount. Without a perk model the amount reads "0", so
// the sentence built around it still has a number.
std::string SharedGold() {
  const PerkModel* perks = PerkModel::instance();
  return std::string(ZVConst::TEXT_SPRITE_COIN()) +
         (perks ? ZVTool::ShowDoubleInShortString(perks->GetSharedClanCrateGold()) : std::string("0"));
}

}  // namespace

void ClanCrateConfirmationScript::Init(const std::string& name) {
  // Stored before the texts are written, because SetConfirmationText reads crateName and not the
  // argument.
  crateName = ZVTool::RemoveAngleBrackets(name);
  SetConfirmationText();
  SetGoldText();
  // The gold follows the stage.
  stage_ = GameEvents::StageChanged().Connect([this](int) { SetGoldText(); });
}

void ClanCrateConfirmationScript::OnDestroy() {
  // The stage handler captures this, so it is disconnected before the base class takes the panel
  // down.
  stage_ = {};
  PanelScript::OnDestroy();
}

void ClanCrateConfirmationScript::SetConfirmationText() {
  PanelKit::SetText(confirmationText,
                    LocalizationModel::GetLocalizedStringFormat(
                        "CRATE_CONFIRMATION_NAME",
                        "<color=#F18829>" + ClanMessageText::Verbatim(crateName) + "</color>"));
}

void ClanCrateConfirmationScript::SetGoldText() {
  PanelKit::SetText(goldText, LocalizationModel::GetLocalizedStringFormat("CRATE_CONFIRMATION_GOLD", SharedGold()));
}

void ClanCrateConfirmationScript::YesButtonHandler() {
  // Without a ship controller nothing is launched, but the press still reaches the base handler.
  if (ClanShipController* ship = ClanShipController::instance()) ship->LaunchClanCrate();
  PanelScript::YesButtonHandler();
}

ClanCrateConfirmationScript* PanelFactory::CreateClanCrateConfirmationPanel(const std::string& userName) {
  // This copy serves the question only; Init gets the raw userName and strips the brackets itself.
  const std::string name = ClanMessageText::Verbatim(ZVTool::RemoveAngleBrackets(userName));
  return Open<ClanCrateConfirmationScript>(
      {.path = ClanCrateConfirmationScript::kTemplatePath},
      [&](ClanCrateConfirmationScript& panel) {
        panel.SetTitle("CRATE_CONFIRM_TITLE");
        if (RichTextLabel* d = panel.description.Get()) {
          d->SetText(LocalizationModel::GetLocalizedStringFormat(
              "CRATE_CONFIRM_BODY", "<#F18829>" + name + "</color>", SharedGold()));
        }
        panel.Init(userName);
      });
}
