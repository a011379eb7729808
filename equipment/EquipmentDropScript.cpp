/*
 * Shows one chest on the ground for farmed equipment not yet collected, and turns a tap on it into
 * a collect. DropEquipment instantiates the registered template and calls Play, after which Update
 * carries the chest through rise, fall and idle. A tap on the idle chest takes the static
 * serverLock, syncs the server time and then asks EquipmentController to collect. The controller's
 * finished signal either removes the drop or shows the no connection icon and frees the lock
 * later. Play has to come after the template has filled in the fields, since Awake runs before
 * that.
 */
#include "equipment/EquipmentDropScript.h"

#include <algorithm>
#include <cmath>

#include "battle/BackgroundModel.h"
#include "battle/input/TouchableButton.h"
#include "battle/stage/StageLogicController.h"
#include "equipment/EquipmentController.h"
#include "equipment/EquipmentModel.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Label.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;

namespace {

// Over the monsters, under the fairies.
constexpr int kChestOrder = 31;

// The script is added last and its fields are set after that, so Awake sees them empty. Code that
// needs the button or the label belongs in Play or later.
GameObject* MakeDrop(GameObject* parent) {
  GameObject* root = GameObject::Create("EquipmentDrop", parent);
  auto* area = root->AddComponent<platform::CircleCollider2D>();
  area->radius = 0.8f;
  // The touch area belongs to the root at the resting height, so it does not follow the chest as
  // it rises and falls.
  area->offset = {0, EquipmentDropScript::kRestY};
  auto* button = root->AddComponent<TouchableButton>();
  GameObject* look = GameObject::Create("Chest", root);
  auto* sprite = look->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("EquipmentCollection"), "equipmentChest");
  sprite->showName = false;
  sprite->size = {1.3f, 1.1f};
  sprite->sortingOrder = kChestOrder;
  GameObject* flash = GameObject::Create("Flash", root);
  auto* particles = flash->AddComponent<platform::ParticleSystem>();
  particles->emitter.loop = false;
  particles->emitter.burstCount = 14;
  particles->emitter.lifetime = 0.45f;
  particles->emitter.speed = 2.2f;
  particles->emitter.size = 0.16f;
  particles->SetColor({1, 0.95f, 0.7f, 1});
  particles->sortingOrder = kChestOrder + 2;
  GameObject* offline = GameObject::Create("NoConnection", root);
  offline->transform()->SetLocalPosition({0.55f, EquipmentDropScript::kRestY + 0.45f, 0});
  auto* icon = offline->AddComponent<platform::Sprite>();
  icon->SetSprite(platform::SpriteCollection::Get("SkillTreeCollection"), "noConnection");
  icon->showName = false;
  icon->size = {0.5f, 0.5f};
  icon->sortingOrder = kChestOrder + 2;
  // Alpha 0 keeps the icon invisible until ShowNoConnection fades it.
  icon->SetColor({1, 1, 1, 0});
  GameObject* count = GameObject::Create("Count", root);
  count->transform()->SetLocalPosition({0, EquipmentDropScript::kRestY - 0.7f, 0});
  auto* label = count->AddComponent<platform::Label>();
  label->fontSize = 0.3f;
  label->bold = true;
  label->sortingOrder = kChestOrder + 1;
  count->SetActive(false);
  auto* drop = root->AddComponent<EquipmentDropScript>();
  drop->touchableButton = button;
  drop->numberLabel = label;
  drop->look = look;
  drop->flashPS = particles;
  drop->noConnectionIcon = icon;
  return root;
}

// Registers the builder during static initialisation, under the name that DropEquipment
// instantiates.
const platform::TemplateRegistration dropTemplate(EquipmentDropScript::kTemplate, MakeDrop);

}  // namespace

// At most one drop exists: with one already out the call does nothing, not even replay the
// animation. Further items show up in the count on the label.
void EquipmentDropScript::DropEquipment(bool doAnimation) {
  if (instance()) return;
  START_Y = BackgroundModel::GetGroundPos().y + 3.1f;
  GameObject* go = platform::Templates::Instantiate(kTemplate);
  if (go == nullptr) return;
  go->transform()->SetPosition({0, START_Y, -9});
  if (auto* drop = go->GetComponent<EquipmentDropScript>()) drop->Play(doAnimation);
}

void EquipmentDropScript::RemoveAfterAdd() {
  // Freed even when the drop is already gone, because the lock is static and would block the next
  // chest.
  serverLock = false;
  if (EquipmentDropScript* drop = instance()) GameObject::Destroy(drop->gameObject());
}

void EquipmentDropScript::AddFailed() {
  EquipmentDropScript* drop = instance();
  if (drop == nullptr) {
    serverLock = false;
    return;
  }
  // The lock is held for the five seconds the icon takes to fade, so taps in that time are
  // ignored.
  drop->ShowNoConnection(5.0f);
  drop->Invoke("ReleaseLock", 5.0f, [] { serverLock = false; });
}

// Depends on its arguments alone. The clips join without a jump: the rise ends at kPeak, where the
// fall starts, and the fall ends at kRestY, where the idle starts. Halfway through the rise
// OutQuad gives 0.75, so the height is kRestY + 2.2 and the scale 0.8375.
EquipmentDropScript::Pose EquipmentDropScript::PoseAt(EquipmentDropAnimations clip,
                                                      float seconds) {
  constexpr float kStart = kRestY + 1.0f;  // in the boss's body
  constexpr float kPeak = kRestY + 2.6f;   // above its head
  switch (clip) {
    case EquipmentDropAnimations::Rise: {
      const float u = platform::EaseValue(platform::Ease::OutQuad,
                                          std::clamp(seconds / kRiseSeconds, 0.0f, 1.0f));
      return {kStart + (kPeak - kStart) * u, 0.35f + 0.65f * u};
    }
    case EquipmentDropAnimations::Fall: {
      const float u = platform::EaseValue(platform::Ease::OutBounce,
                                          std::clamp(seconds / kFallSeconds, 0.0f, 1.0f));
      return {kPeak + (kRestY - kPeak) * u, 1};
    }
    case EquipmentDropAnimations::Idle:
      return {kRestY + 0.06f * std::sin(seconds / kIdleSeconds * 6.2831853f), 1};
    default:
      return {kRestY, 1};
  }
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
    // Captures no pointer to the drop; the two static functions look up the current one
    // themselves.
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
  // Cleared only if it still points here, so a drop destroyed late cannot wipe the entry of a
  // newer one.
  if (instance_.Get() == this) instance_ = {};
}

void EquipmentDropScript::Play(bool doAnimation) {
  // The template sets the button after the script has woken.
  if (touchableButton && !buttonJoined_) {
    buttonJoined_ = true;
    connections_.push_back(touchableButton->OnClick.Connect([this] { OnClickHandler(); }));
  }
  StartClip(doAnimation ? EquipmentDropAnimations::Rise : EquipmentDropAnimations::Idle);
}

void EquipmentDropScript::StartClip(EquipmentDropAnimations clip) {
  current = clip;
  clipSeconds_ = 0;
  ApplyPose();
  RefreshLabel();
}

// Rise plays once, then the fall, then the wait loops.
void EquipmentDropScript::Update() {
  if (current == EquipmentDropAnimations::None) return;
  clipSeconds_ += platform::Time::deltaTime();
  if (current == EquipmentDropAnimations::Rise && clipSeconds_ >= kRiseSeconds) {
    // StartClip sets the clock to 0, so the surplus is read before it and put back after. The
    // checks run in clip order, which lets one long frame pass through the fall into the idle.
    const float over = clipSeconds_ - kRiseSeconds;
    StartClip(EquipmentDropAnimations::Fall);
    clipSeconds_ = over;
  }
  if (current == EquipmentDropAnimations::Fall && clipSeconds_ >= kFallSeconds) {
    const float over = clipSeconds_ - kFallSeconds;
    StartClip(EquipmentDropAnimations::Idle);
    clipSeconds_ = over;
  }
  if (current == EquipmentDropAnimations::Idle) {
    // The idle sine repeats after kIdleSeconds, so wrapping causes no jump and keeps the clock
    // small.
    clipSeconds_ = std::fmod(clipSeconds_, kIdleSeconds);
  }
  ApplyPose();
}

void EquipmentDropScript::ApplyPose() {
  if (look == nullptr) return;
  const Pose pose = PoseAt(current, clipSeconds_);
  look->transform()->SetLocalPosition({0, pose.y, 0});
  look->transform()->SetLocalScale({pose.scale, pose.scale, 1});
}

// The collect is sent only on a clock the server has just confirmed.
void EquipmentDropScript::OnClickHandler() {
  if (current != EquipmentDropAnimations::Idle || serverLock) return;
  // Taken before the sync starts, so a second tap while waiting is dropped. Each way out must free
  // it: a failed sync, a missing drop or controller, or the end of the collect.
  serverLock = true;
  ZVTime* clock = ZVTime::instance();
  if (clock == nullptr) {
    TimeSyncFailed();
    return;
  }
  // The drop may be destroyed before the sync answers, so the callbacks hold a handle, which then
  // gives null, and not a bare pointer.
  platform::Handle<EquipmentDropScript> self(this);
  clock->SyncServerTime(
      true,
      [self](const DateTime&) {
        EquipmentDropScript* drop = self.Get();
        EquipmentController* controller = EquipmentController::instance();
        if (drop == nullptr || controller == nullptr) {
          serverLock = false;
          return;
        }
        if (drop->flashPS != nullptr) drop->flashPS->Play();
        controller->CollectEquipment();
      },
      [self] {
        if (EquipmentDropScript* drop = self.Get()) {
          drop->TimeSyncFailed();
        } else {
          serverLock = false;
        }
      });
}

// Frees the lock at once, so the player can tap again while the icon is still fading.
void EquipmentDropScript::TimeSyncFailed() {
  serverLock = false;
  ShowNoConnection(1.0f);
}

void EquipmentDropScript::ShowNoConnection(float seconds) {
  if (noConnectionIcon == nullptr) return;
  ZVTool::Fade(noConnectionIcon->gameObject(), {1, 1, 1, 1}, {1, 1, 1, 0}, seconds);
}

void EquipmentDropScript::RefreshLabel() {
  EquipmentModel* model = EquipmentModel::instance();
  const int count = model ? model->GetUncollectedEquipments() : 0;
  // A single item shows no number: a count of 1 hides the label, 3 gives "x3". It is also hidden
  // while the chest moves, which is why StartClip refreshes it.
  const bool shown = current == EquipmentDropAnimations::Idle && count > 1;
  numberText = shown ? "x" + std::to_string(count) : "";
  if (numberLabel != nullptr) {
    numberLabel->SetText(numberText);
    numberLabel->gameObject()->SetActive(shown);
  }
}
