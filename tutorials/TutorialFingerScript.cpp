#include "tutorials/TutorialFingerScript.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"

namespace {
constexpr const char* kCollection = "TutorialCollection";
}

TutorialFingerScript* TutorialFingerScript::Create(platform::GameObject* parent) {
  platform::GameObject* go = platform::GameObject::Create("TutorialFinger", parent);
  platform::GameObject* sprite = platform::GameObject::Create("FingerSprite", go);
  auto* drawn = sprite->AddComponent<platform::Sprite>();
  drawn->size = {0.9f, 1.2f};
  // The fingertip (the drawing's bottom) is the finger's point: a finger placed at a button and
  // turned points at it from that side, its hand clear of it, and bobs away and back.
  drawn->anchor = {0.5f, 0};
  drawn->showName = false;
  drawn->sortingOrder = 600;
  // Without the art folder (tests) the finger is a plain box.
  if (platform::SpriteCollection* art = platform::SpriteCollection::Get(kCollection)) {
    drawn->SetSprite(art, "tutorialFinger");
  } else {
    drawn->color = {1, 0.85f, 0.6f, 1};
  }
  auto* finger = go->AddComponent<TutorialFingerScript>();
  finger->fingerSprite = sprite;
  finger->startPos = sprite->transform()->localPosition();
  return finger;
}

float TutorialFingerScript::Offset(float seconds, float speed, float distance) {
  return std::fabs(distance * std::sin(seconds * std::numbers::pi_v<float> * speed));
}

void TutorialFingerScript::Awake() {
  if (platform::GameObject* sprite = fingerSprite.Get()) {
    startPos = sprite->transform()->localPosition();
  }
}

void TutorialFingerScript::Update() { Step(platform::Time::deltaTime()); }

void TutorialFingerScript::Step(float deltaTime) {
  if (platform::GameObject* sprite = fingerSprite.Get()) {
    const float out = Offset(timer, movementSpeed, movementDistance);
    sprite->transform()->SetLocalPosition({startPos.x, startPos.y + out, startPos.z});
  }
  timer += deltaTime;
}

void TutorialFingerScript::Destroy() { platform::GameObject::Destroy(gameObject()); }
