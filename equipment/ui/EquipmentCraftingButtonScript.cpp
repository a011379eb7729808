/*
 * Runs the equipment tab's crafting button: locked with its stage requirement shown until crafting
 * opens, then a way into the set screen with a dot for pending set notifications. Build assembles
 * the parts, stores their handles and ends by calling Listen, which connects the events and draws
 * the first state. From then on events lead to UpdateButton or UpdateNotificationIcon, and both
 * read the models anew and skip parts whose handle is empty. OnDestroy drops the connections,
 * because the callbacks made in Listen hold a bare this.
 */
#include "equipment/ui/EquipmentCraftingButtonScript.h"

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/EquipmentSetPanelScript.h"
#include "foundation/LoadChain.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/screens/ScreenKit.h"
#include "player/screens/TooltipBubble.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"

namespace {

bool Unlocked() {
  const EquipmentModel* model = EquipmentModel::instance();
  return model != nullptr && model->IsEquipmentSetCraftingFeatureUnlocked();
}

}  // namespace

void EquipmentCraftingButtonScript::Listen() {
  if (EquipmentModel* model = EquipmentModel::instance()) {
    for (platform::Event<EquipmentSet>* event :
         {&model->EquipmentSetCompleteDelegate, &model->EquipmentSetMarkedAsSeenDelegate}) {
      connections_.push_back(event->Connect([this](EquipmentSet) { UpdateNotificationIcon(); }));
    }
  }
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(
        localization->LanguageChangedDelegate.Connect([this](Language) { UpdateButton(); }));
  }
  connections_.push_back(
      LoadChain::Join(LoadStep::GameLoaded, [this] { UpdateNotificationIcon(); }));
  UpdateButton();
  UpdateNotificationIcon();
  StageLogicController* stage = StageLogicController::instance();
  // Stage changes matter only until crafting opens, so they are followed only when it is still
  // locked. The connection has its own field so the callback can drop it alone once unlocked,
  // after both updates have drawn the new state.
  if (!Unlocked() && stage != nullptr) {
    stageChanged_ = stage->StageChangedDelegate.Connect([this](StageType) {
      UpdateButton();
      UpdateNotificationIcon();
      if (Unlocked()) stageChanged_.Disconnect();
    });
  }
}

void EquipmentCraftingButtonScript::OnDestroy() {
  connections_.clear();
  stageChanged_.Disconnect();
}

void EquipmentCraftingButtonScript::UpdateButton() {
  const bool unlocked = Unlocked();
  // The sprite is only ever switched to the challenge one here; outside challenge mode the icon is
  // left as it is.
  if (ZVConst::IsInChallengeMode()) {
    if (platform::Sprite* icon = buttonIcon.Get()) {
      icon->SetSprite(platform::SpriteCollection::Get("ChallengeTournamentCollection"), "shardCT");
    }
  }
  if (platform::GameObject* lock = lockGroup.Get()) lock->SetActive(!unlocked);
  if (RichTextLabel* text = lockText.Get()) {
    text->SetText(unlocked
                      ? LocalizationModel::GetLocalizedString("CRAFTING")
                      : LocalizationModel::GetLocalizedStringFormat(
                            "REACH_STAGE_TO_UNLOCK", ServerVarsModel::unlockStageCraftingPower));
  }
  if (TooltipButton* tooltip = tooltipButton.Get()) {
    // The description is composed here, with the stage; the tooltip shows a text that is no
    // id as it is.
    tooltip->Init("CRAFTING",
                  LocalizationModel::GetLocalizedStringFormat(
                      "REACH_STAGE_TO_UNLOCK", ServerVarsModel::unlockStageCraftingPower));
    tooltip->SetEnabled(!unlocked);
  }
}

void EquipmentCraftingButtonScript::UpdateNotificationIcon() {
  const EquipmentModel* model = EquipmentModel::instance();
  if (platform::Sprite* dot = notificationIcon.Get()) {
    // Unlocked has to come first: it is false without a model, and the && then stops before model
    // is dereferenced.
    dot->gameObject()->SetActive(Unlocked() && model->HasPendingEquipmentSetNotifications() &&
                                 !ZVConst::IsInChallengeMode());
  }
}

void EquipmentCraftingButtonScript::OnTap() {
  // The tap sounds even while locked, when nothing opens.
  PanelKit::PlayTap();
  if (Unlocked()) PanelFactory::CreateEquipmentSetPanel();
}

EquipmentCraftingButtonScript* EquipmentCraftingButtonScript::Build(platform::GameObject* parent,
                                                                    platform::Vector3 at,
                                                                    platform::Vector2 size) {
  platform::GameObject* go = ScreenKit::Child(parent, "CraftingButton", at);
  auto* script = go->AddComponent<EquipmentCraftingButtonScript>();
  ScreenKit::Box(go, "UICollection", "white", size, {0.45f, 0.35f, 0.7f, 1});
  platform::GameObject* icon = ScreenKit::Child(go, "Icon", {-size.x / 2 + 0.35f, 0, -0.02f});
  script->buttonIcon =
      ScreenKit::Box(icon, "HUDCollection", "shard", {0.45f, 0.45f}, platform::Color::White());
  // The text is shifted right and narrowed to leave room for the icon: at a width of 3 it spans
  // -0.9 to 1.4, while the icon spans -1.375 to -0.925.
  script->lockText = ScreenKit::Text(go, "Text", {0.25f, 0, -0.02f}, {size.x - 0.7f, size.y - 0.1f},
                                     0.2f, platform::TextAnchor::MiddleCenter);
  platform::GameObject* lock = ScreenKit::Child(go, "Lock", {-size.x / 2 + 0.35f, 0, -0.03f});
  ScreenKit::Box(lock, "HUDCollection", "EquipmentInfoLock", {0.35f, 0.35f},
                 platform::Color::White());
  script->lockGroup = lock;
  platform::GameObject* dot =
      ScreenKit::Child(go, "Notification", {size.x / 2 - 0.1f, size.y / 2 - 0.1f, -0.04f});
  script->notificationIcon = ScreenKit::Box(dot, "HUDCollection", "NotificationIcon",
                                            {0.25f, 0.25f}, platform::Color::White());
  dot->SetActive(false);
  platform::Button* hit = ScreenKit::HitArea(go, size, {0, 0});
  script->button = hit;
  // The click callback holds a handle, not the pointer, so a click after the script is gone does
  // nothing.
  platform::Handle<EquipmentCraftingButtonScript> self(script);
  script->connections_.push_back(hit->onClick.Connect([self] {
    if (EquipmentCraftingButtonScript* b = self.Get()) b->OnTap();
  }));
  // The tooltip opens above the button.
  script->tooltipButton = ScreenKit::AddTooltipBubble(
      go, hit, {{0, size.y / 2 + 0.7f, -0.6f}, {3.6f, 1.2f}, 0.3f, 0.4f, 0.24f, -0.2f, 0.6f, 0.18f});
  // Listen comes last because its first updates write through the handles set above; run earlier,
  // they would skip the parts not yet stored.
  script->Listen();
  return script;
}
