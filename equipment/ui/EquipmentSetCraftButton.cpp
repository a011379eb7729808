/*
 * Shows one set's price and state on a button and turns a tap into a craft request. Build makes
 * the object and its parts, Init ties it to a set and decides whether it shows, and events for
 * language, shards and crafts then refresh it. UpdateButton handles colour and enabling,
 * UpdateText the wording, and the two can run apart. A tap goes through CraftButtonHandler, which
 * asks for confirmation or opens the piece selection; the craft itself is EquipmentModel's work.
 */
#include "equipment/ui/EquipmentSetCraftButton.h"

#include "equipment/ui/EquipmentSetInfoPanels.h"

#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "player/screens/ScreenKit.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"

namespace {

using PanelKit::SetText;

// Null when there is no model or no record for the set; the callers here check for it.
const EquipmentSetInfo* SetInfo(EquipmentSet set) {
  const EquipmentModel* model = EquipmentModel::instance();
  return model ? model->GetEquipmentSetInfo(set) : nullptr;
}

// A cost of 25 becomes the shard sprite's tag, a space and "25".
std::string CostText(int cost) {
  return std::string(ZVConst::TEXT_SPRITE_SHARD()) + " " + std::to_string(cost);
}

}  // namespace

// Shard changes touch only the button's state, while language changes and crafts rewrite the
// texts. The callbacks compare or read setID when they run, so a later Init with another set needs
// no new subscriptions.
void EquipmentSetCraftButton::Awake() {
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(
        localization->LanguageChangedDelegate.Connect([this](Language) { UpdateText(); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(
        player->currencies().ShardChangedDelegate.Connect([this](int, int) { UpdateButton(); }));
  }
  if (EquipmentModel* model = EquipmentModel::instance()) {
    connections_.push_back(
        model->EquipmentCraftedDelegate.Connect([this](EquipmentSet set, EquipmentID) {
          if (set == setID) UpdateText();
        }));
  }
}

void EquipmentSetCraftButton::OnDestroy() {
  // The callbacks hold a raw this, so their connections must not outlive the component.
  connections_.clear();
}

// Call this after Build for the set to show. Without a record or a model it stores the set and
// returns, leaving visibility and texts as they were.
void EquipmentSetCraftButton::Init(EquipmentSet set) {
  setID = set;
  const EquipmentSetInfo* info = SetInfo(set);
  const EquipmentModel* model = EquipmentModel::instance();
  if (info == nullptr || model == nullptr) return;
  const int cost = info->GetCurrentCraftCost();
  // A negative craft cost means there is nothing to buy, so the button is hidden.
  bool hidden = cost < 0;
  // Outside challenge mode a unique set's button stays hidden until the look of its first piece is
  // owned. The tests for a missing or empty list come first in the chain, so front() is reached
  // only when there is a piece.
  if (!ZVConst::IsInChallengeMode() && info->setType == EquipmentSetType::Unique) {
    const auto* pieces = model->GetEquipmentsFromSet(set);
    hidden = hidden || pieces == nullptr || pieces->empty() ||
             !model->OwnedLookID(pieces->front()->EquipmentId);
  }
  gameObject()->SetActive(!hidden);
  if (!hidden) SetText(shardCostText, CostText(cost));
  UpdateButton();
  UpdateText();
}

// Picks the sprite and the enabled flag from the same CanCraft answer, so a green button is also
// one that takes taps.
void EquipmentSetCraftButton::UpdateButton() {
  const EquipmentSetInfo* info = SetInfo(setID);
  if (info == nullptr) {
    platform::LogError("EquipmentSetCraftButton",
                       "Equipment Set " + std::string(EnumName(setID)) + "does not exist");
    return;
  }
  const bool can = info->CanCraft();
  if (platform::Sprite* sprite = craftButtonSprite.Get()) {
    sprite->SetSprite(can ? GREEN_BUTTON : GREY_BUTTON);
  }
  if (platform::Button* b = craftButton.Get()) b->interactable = can;
}

// Tests the blocks in a fixed order: a unique set's crafting power, then the stage, then ready to
// craft. A unique set short of both therefore names the power. With a stage requirement of 500, a
// best stage of 499 shows the unlock text and 500 shows "CRAFT".
void EquipmentSetCraftButton::UpdateText() {
  const EquipmentSetInfo* info = SetInfo(setID);
  const PlayerModel* player = PlayerModel::instance();
  if (info == nullptr) return;
  const bool challenge = ZVConst::IsInChallengeMode();
  // In challenge mode the stage requirement is waived, and the crafting power has its own
  // threshold.
  const bool stageReached =
      challenge || (player != nullptr && player->GetMaxStageReached() >= info->stageReq);
  const int needed = challenge ? ServerVarsModel::craftingPowerForUniqueCraftingInCT
                               : ServerVarsModel::craftingPowerForUniqueCrafting;
  if (info->setType == EquipmentSetType::Unique && EquipmentSetInfo::CraftingPower() < needed) {
    SetText(craftText, LocalizationModel::GetLocalizedStringFormat("UNLOCK_AT_CRAFT_POWER", needed));
  } else if (stageReached) {
    // The price is read again here because this also runs after a craft. The two locked branches
    // leave the price label alone.
    SetText(shardCostText, CostText(info->GetCurrentCraftCost()));
    SetText(craftText, LocalizationModel::GetLocalizedString("CRAFT"));
  } else {
    SetText(craftText, LocalizationModel::GetLocalizedStringFormat("UNLOCK_AT_STAGE", info->stageReq));
  }
}

void EquipmentSetCraftButton::CraftButtonHandler() {
  EquipmentModel* model = EquipmentModel::instance();
  PanelModel* panels = PanelModel::instance();
  const EquipmentSetInfo* info = SetInfo(setID);
  if (model == nullptr || panels == nullptr || info == nullptr) return;
  // Hands the previewed category to the model, where the selection panel reads which piece to
  // start on. At -1 the model keeps its earlier choice.
  if (CategorySelected != -1) {
    model->equipmentCategorySelected = static_cast<EquipmentCategory>(CategorySelected);
  }
  // Checked before any question, so the player is not asked to confirm a craft that has no place
  // to go.
  if (model->GetRoomLeftInBackpack() < 1) {
    panels->CreateSmallConfirmationPanel("CRAFT_BACKPACK_FULL_TITLE", "CRAFT_BACKPACK_FULL_BODY",
                                         {}, {}, true);
    return;
  }
  const EquipmentSet set = setID;
  const std::string name = model->GetEquipmentSetName(set, true);
  if (info->setType == EquipmentSetType::Unique) {
    panels->CreateSmallConfirmationPanel(
        "CRAFT_UNIQUE_EQUIPMENT_TITLE",
        LocalizationModel::GetLocalizedStringFormat("CRAFT_UNIQUE_EQUIPMENT_DESC", name),
        [set](PanelScript*) {
          // The answer may come after this button is gone, so the callback carries only the set
          // and looks everything up again. If the set no longer checks out, an error panel opens
          // instead of a craft.
          EquipmentModel* m = EquipmentModel::instance();
          const EquipmentSetInfo* i = m ? m->GetEquipmentSetInfo(set) : nullptr;
          const auto* pieces = m ? m->GetEquipmentsFromSet(set) : nullptr;
          if (i == nullptr || i->setType != EquipmentSetType::Unique || pieces == nullptr ||
              pieces->empty()) {
            if (PanelModel* p = PanelModel::instance()) p->CreateGenericErrorPanel();
            return;
          }
          m->CraftEquipment(set, pieces->front()->EquipmentId);
        });
    return;
  }
  if (!model->IsSetComplete(set) || !ServerVarsModel::selectiveCraftingEnabled) {
    panels->CreateSmallConfirmationPanel(
        "CRAFT_EQUIPMENT_TITLE",
        LocalizationModel::GetLocalizedStringFormat("CRAFT_EQUIPMENT_DESC", name),
        [set](PanelScript*) {
          // EquipmentID::None names no piece: the player has not chosen one on this path.
          if (EquipmentModel* m = EquipmentModel::instance()) m->CraftEquipment(set, EquipmentID::None);
        });
    return;
  }
  // A complete set: the player chooses the piece.
  PanelFactory::CreateCraftingSelectionPanel(set);
}

EquipmentSetCraftButton* EquipmentSetCraftButton::Build(platform::GameObject* parent,
                                                        platform::Vector3 at) {
  platform::GameObject* go = ScreenKit::Child(parent, "CraftButton", at);
  auto* button = go->AddComponent<EquipmentSetCraftButton>();
  // Starts grey; UpdateButton sets the real state once Init has given the set.
  button->craftButtonSprite =
      ScreenKit::Sliced(go, "UICollection", GREY_BUTTON, {2.0f, 0.7f}, {0.5f, 0.5f});
  platform::Button* hit = ScreenKit::HitArea(go, {2.0f, 0.7f}, {0, 0});
  button->craftButton = hit;
  button->craftText = ScreenKit::Text(go, "Craft", {0, 0.12f, -0.02f}, {1.9f, 0.3f}, 0.2f,
                                      platform::TextAnchor::MiddleCenter);
  button->shardCostText = ScreenKit::Text(go, "Cost", {0, -0.16f, -0.02f}, {1.9f, 0.26f}, 0.16f,
                                          platform::TextAnchor::MiddleCenter);
  // The click goes through a handle, so a tap that arrives after the button is destroyed does
  // nothing.
  platform::Handle<EquipmentSetCraftButton> self(button);
  button->connections_.push_back(hit->onClick.Connect([self] {
    if (EquipmentSetCraftButton* b = self.Get()) b->CraftButtonHandler();
  }));
  return button;
}
