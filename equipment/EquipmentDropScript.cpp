#include "equipment/EquipmentDropScript.h"

#include "battle/BackgroundModel.h"
#include "battle/input/TouchableButton.h"
#include "battle/stage/StageLogicController.h"
#include "equipment/EquipmentController.h"
#include "equipment/EquipmentModel.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "platform/ui/Label.h"

using platform::GameObject;

namespace {

// Over the monsters, under the fairies.
constexpr int kChestOrder = 31;

GameObject* MakeDrop(GameObject* parent) {
  GameObject* root = GameObject::Create("EquipmentDrop", parent);
  root->AddComponent<platform::CircleCollider2D>()->radius = 0.8f;
  auto* button = root->AddComponent<TouchableButton>();
  GameObject* look = GameObject::Create("Chest", root);
  auto* sprite = look->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("EquipmentCollection"), "equipmentChest");
  sprite->showName = false;
  sprite->size = {1.3f, 1.1f};
  sprite->sortingOrder = kChestOrder;
  GameObject* count = GameObject::Create("Count", root);
  count->transform()->SetLocalPosition({0, -0.7f, 0});
  auto* label = count->AddComponent<platform::Label>();
  label->fontSize = 0.3f;
  label->bold = true;
  label->sortingOrder = kChestOrder + 1;
  count->SetActive(false);
  auto* drop = root->AddComponent<EquipmentDropScript>();
  drop->touchableButton = button;
  drop->numberLabel = label;
  return root;
}

const platform::TemplateRegistration dropTemplate(EquipmentDropScript::kTemplate, MakeDrop);

}  // namespace

void EquipmentDropScript::DropEquipment(bool doAnimation) {
  if (instance()) return;
  START_Y = BackgroundModel::GetGroundPos().y + 3.1f;
  GameObject* go = platform::Templates::Instantiate(kTemplate);
  if (go == nullptr) return;
  go->transform()->SetPosition({0, START_Y, -9});
  if (auto* drop = go->GetComponent<EquipmentDropScript>()) drop->Play(doAnimation);
}

void EquipmentDropScript::RemoveAfterAdd() {
  serverLock = false;
  if (EquipmentDropScript* drop = instance()) GameObject::Destroy(drop->gameObject());
}

void EquipmentDropScript::AddFailed() {
  EquipmentDropScript* drop = instance();
  if (drop == nullptr) {
    serverLock = false;
    return;
  }
  drop->Invoke("ReleaseLock", 5.0f, [] { serverLock = false; });
}

void EquipmentDropScript::Awake() {
  instance_ = platform::Handle<EquipmentDropScript>(this);
  if (StageLogicController* stage = StageLogicController::instance()) {
    connections_.push_back(
        stage->StageChangedDelegate.Connect([this](StageType) { RefreshLabel(); }));
  }
  if (EquipmentModel* model = EquipmentModel::instance()) {
    connections_.push_back(model->NumFarmedUncollectedEquipmentChangedDelegate.Connect(
        [this](int) { RefreshLabel(); }));
  }
  if (EquipmentController* controller = EquipmentController::instance()) {
    connections_.push_back(controller->CollectFinishedDelegate.Connect([](bool collected) {
      if (collected) {
        RemoveAfterAdd();
      } else {
        AddFailed();
      }
    }));
  }
}

void EquipmentDropScript::OnDestroy() {
  connections_.clear();
  if (instance_.Get() == this) instance_ = {};
}

void EquipmentDropScript::Play(bool doAnimation) {
  // The template sets the button after the script has woken.
  if (touchableButton && !buttonJoined_) {
    buttonJoined_ = true;
    connections_.push_back(touchableButton->OnClick.Connect([this] { OnClickHandler(); }));
  }
  if (!doAnimation) {
    current = EquipmentDropAnimations::Idle;
    RefreshLabel();
    return;
  }
  current = EquipmentDropAnimations::Rise;
  RefreshLabel();
  Invoke("Fall", kRiseSeconds, [this] {
    current = EquipmentDropAnimations::Fall;
    RefreshLabel();
    Invoke("Idle", kFallSeconds, [this] {
      current = EquipmentDropAnimations::Idle;
      RefreshLabel();
    });
  });
}

void EquipmentDropScript::OnClickHandler() {
  if (current != EquipmentDropAnimations::Idle || serverLock) return;
  EquipmentController* controller = EquipmentController::instance();
  if (controller == nullptr) return;
  serverLock = true;
  controller->CollectEquipment();
}

void EquipmentDropScript::RefreshLabel() {
  EquipmentModel* model = EquipmentModel::instance();
  const int count = model ? model->GetUncollectedEquipments() : 0;
  const bool shown = current == EquipmentDropAnimations::Idle && count > 1;
  numberText = shown ? "x" + std::to_string(count) : "";
  if (numberLabel != nullptr) {
    numberLabel->SetText(numberText);
    numberLabel->gameObject()->SetActive(shown);
  }
}
