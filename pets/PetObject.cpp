#include "pets/PetObject.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/input/TouchableButton.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "pets/PetController.h"
#include "pets/PetModel.h"
#include "pets/PetQuestPetAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/Collider2D.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PetController"), PetObject);

namespace {

constexpr const char* kCollection = "PetCollection";
// Over the monsters, below the fairies.
constexpr int kPetOrder = 30;
// The pet's home at the sword master's shoulder, clear of the monster, and the dual pet's at
// his feet.
constexpr platform::Vector3 kHome{-4.1f, 0.7f, -11.0f};
constexpr platform::Vector3 kDualHome{-3.5f, -1.3f, -11.0f};

platform::Sprite* Figure(platform::GameObject* parent, const char* name, const char* frame,
                         platform::Vector2 size, int order) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kCollection), frame);
  sprite->showName = false;
  sprite->size = size;
  sprite->sortingOrder = order;
  return sprite;
}

}  // namespace

void PetObject::Awake() {
  platform::GameObject* pet = platform::GameObject::Create("PetObject", gameObject());
  pet->transform()->SetPosition(kHome);
  pet->AddComponent<platform::CircleCollider2D>()->radius = 0.8f;
  auto* button = pet->AddComponent<TouchableButton>();
  button->triggerType = TouchType::Began;
  connections_.push_back(button->OnClick.Connect([this] { PetFigureTapped(); }));
  petGO = platform::Handle<platform::GameObject>(pet);
  petFigure = Figure(pet, "PetFigure", "Pet1", {1.3f, 1.3f}, kPetOrder);
  pet->AddComponent<PetQuestPetAnimator>()->sprite = petFigure;
  // The orbs stand on a circle over the pet and light one by one as the mash charge fills.
  for (int i = 0; i < kOrbs; ++i) {
    platform::Sprite* orb = Figure(pet, "PetOrb", "petOrb", {0.32f, 0.32f}, kPetOrder + 1);
    const float t = static_cast<float>(i) / (kOrbs - 1);
    orb->transform()->SetLocalPosition(
        {-0.8f + 1.6f * t, 1.0f + 0.25f * (1 - (2 * t - 1) * (2 * t - 1)), -0.1f});
    orbs[static_cast<std::size_t>(i)] = platform::Handle<platform::GameObject>(orb->gameObject());
    orb->gameObject()->SetActive(false);
  }
  platform::Sprite* glow = Figure(pet, "GoldQTEActive", "petGoldGlow", {1.8f, 1.8f}, kPetOrder - 1);
  goldGlowGO = platform::Handle<platform::GameObject>(glow->gameObject());
  glow->gameObject()->SetActive(false);
  platform::GameObject* dual = platform::GameObject::Create("DualPetObject", gameObject());
  dual->transform()->SetPosition(kDualHome);
  dualPetGO = platform::Handle<platform::GameObject>(dual);
  dualPetFigure = Figure(dual, "DualPetFigure", "Pet1", {1.1f, 1.1f}, kPetOrder);
  dual->SetActive(false);
  if (PetController* controller = PetController::instance()) {
    connections_.push_back(
        controller->PetAttackedDelegate.Connect([this] { lunge_ = kLungeSeconds; }));
  }
}

void PetObject::OnDestroy() {
  connections_.clear();
}

void PetObject::PetFigureTapped() {
  if (PetController* controller = PetController::instance();
      controller && !controller->IsHidden()) {
    controller->PetTapped();
  }
}

void PetObject::Dress(platform::Sprite* figure, PetID id, Frames& frames) {
  if (figure == nullptr || id == PetID::None) return;
  platform::SpriteCollection* collection = platform::SpriteCollection::Get(kCollection);
  figure->SetSprite(collection, EnumName(id));
  // Looked up once per dressing, so the frames of the loop set no names.
  const std::string name(EnumName(id));
  frames.rest = figure->spriteId();
  frames.breath = collection->GetSpriteIdByName(name + "_Idle2");
  frames.attack = collection->GetSpriteIdByName(name + "_Attack");
}

void PetObject::Pose(platform::Sprite* figure, const Frames& frames, bool attacking, float clock) {
  if (figure == nullptr || frames.rest < 0) return;
  int frame = frames.rest;
  if (attacking && frames.attack >= 0) {
    frame = frames.attack;
  } else if (frames.breath >= 0 && std::fmod(clock, 2 * kIdleFrameSeconds) >= kIdleFrameSeconds) {
    frame = frames.breath;
  }
  if (figure->spriteId() != frame && figure->collection() &&
      frame < figure->collection()->Count()) {
    figure->SetSprite(frame);
  }
}

void PetObject::LateUpdate() {
  PetController* controller = PetController::instance();
  PetModel* pets = PetModel::instance();
  platform::GameObject* pet = petGO.Get();
  if (controller == nullptr || pets == nullptr || pet == nullptr) return;
  // Dressed again only when the pet changes, so a frame sets no sprite names.
  const bool shown = !controller->IsHidden() && pets->ActiveVisiblePet != PetID::None;
  if (pet->activeSelf() != shown) pet->SetActive(shown);
  if (shown && pets->ActiveVisiblePet != shownPet_) {
    shownPet_ = pets->ActiveVisiblePet;
    Dress(petFigure.Get(), shownPet_, petFrames_);
  }
  int lit = 0;
  if (controller->currentPetState == PetState::MashQTE) {
    const int taps = std::max(1, controller->mashQTENumTaps);
    lit = controller->mashQTEburstReady
              ? kOrbs
              : std::min(kOrbs, controller->currentQTETapCount * kOrbs / taps);
  }
  if (lit != litOrbs_) {
    litOrbs_ = lit;
    for (int i = 0; i < kOrbs; ++i) {
      if (platform::GameObject* orb = orbs[static_cast<std::size_t>(i)].Get())
        orb->SetActive(i < lit);
    }
  }
  if (platform::GameObject* glow = goldGlowGO.Get();
      glow && glow->activeSelf() != controller->goldQTEOn) {
    glow->SetActive(controller->goldQTEOn);
  }
  // A short step toward the monster on each attack.
  lunge_ = std::max(0.0f, lunge_ - platform::Time::deltaTime());
  idleClock_ = std::fmod(idleClock_ + platform::Time::deltaTime(), 2 * kIdleFrameSeconds);
  if (platform::Sprite* figure = petFigure.Get()) {
    figure->transform()->SetLocalPosition({0.6f * (lunge_ / kLungeSeconds), 0, 0});
    Pose(figure, petFrames_, lunge_ > 0, idleClock_);
  }
  if (platform::GameObject* dual = dualPetGO.Get()) {
    const bool dualShown = controller->dualPetShown && controller->dualPetID != PetID::None;
    if (dual->activeSelf() != dualShown) dual->SetActive(dualShown);
    if (dualShown && controller->dualPetID != shownDualPet_) {
      shownDualPet_ = controller->dualPetID;
      Dress(dualPetFigure.Get(), shownDualPet_, dualFrames_);
    }
    if (dualShown) Pose(dualPetFigure.Get(), dualFrames_, false, idleClock_ + kIdleFrameSeconds);
  }
}
