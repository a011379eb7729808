/*
 * Puts together a simple play scene from engine objects: a camera, two backdrop sprites, two
 * texts, two looping characters, a particle emitter and a button that counts its taps. The local
 * helpers create a named object, place it, attach one component and return that component, so the
 * builder can adjust it afterwards. Registration hands the builder to the scene manager as a
 * function pointer under the name "PlayScene".
 */
#include "app/PlaceholderPlayScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/VectorAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

// The name does double duty: it names the object and picks the sprite, so renaming an object here
// also changes its picture.
Sprite* Box(const char* name, Vector3 position, Vector2 size, Color tint, int order) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  Sprite* s = go->AddComponent<Sprite>();
  s->SetSprite(name);
  s->size = size;
  s->color = tint;
  s->sortingOrder = order;
  return s;
}

Label* Text(const char* name, const char* text, Vector3 position, float size, int order) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  Label* label = go->AddComponent<Label>();
  label->size = {10, 0};
  label->fontSize = size;
  label->SetText(text);
  label->sortingOrder = order;
  return label;
}

VectorAnimation* Character(const char* name, Vector3 position, const char* clip) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  auto* anim = go->AddComponent<VectorAnimation>();
  // Both clips are added before Play, which picks one by name, so a caller's clip has to be "idle"
  // or "attack". The "hit" event sits at 0.2, halfway through the 0.4 attack.
  anim->player.AddClip({"idle", 1.2f, {}});
  anim->player.AddClip({"attack", 0.4f, {{0.2f, "hit"}}});
  anim->Play(clip, true);
  anim->sortingOrder = 2;
  anim->size = {2.6f, 3.0f};
  return anim;
}

}  // namespace

void BuildPlaceholderPlayScene(Scene&) {
  GameObject* cameraGo = GameObject::Create("Main Camera");
  cameraGo->SetTag("MainCamera");
  cameraGo->transform()->SetPosition({0, 0, -10});
  Camera* camera = cameraGo->AddComponent<Camera>();
  camera->orthographicSize = 9.6f;
  camera->backgroundColor = {0.08f, 0.09f, 0.16f, 1};

  // Sky and ground meet without a gap: the sky is centred at 4 and 11.2 high, so it spans -1.6 to
  // 9.6, and the ground is centred at -5.6 and 8 high, so it spans -9.6 to -1.6. Together they
  // reach the camera's 9.6 both ways; change one number and the others have to follow.
  Box("background_sky", {0, 4, 5}, {10.8f, 11.2f}, {0.55f, 0.75f, 1.0f, 1}, 0)->showName = false;
  Box("bg_ground", {0, -5.6f, 5}, {10.8f, 8}, {0.8f, 1.0f, 0.7f, 1}, 0)->showName = false;
  Text("Title", "<b>Skyrend</b>", {0, 7.6f, 0}, 1.4f, 5);
  Text("Stage", "Stage <color=#F9D224>1</color> <sprite name=coin> 0", {0, 6.2f, 0}, 0.6f, 5);
  Character("SwordMaster", {-2.6f, -0.6f, 1}, "idle");
  Character("Monster", {2.4f, -0.4f, 1}, "attack");
  auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  sparks->transform()->SetPosition({2.4f, 1.6f, 0});
  sparks->emitter.color = {1, 0.85f, 0.3f, 1};
  sparks->sortingOrder = 3;
  sparks->playOnAwake = true;

  GameObject* buttonGo = GameObject::Create("TapButton");
  buttonGo->transform()->SetPosition({0, -7.4f, 0});
  Sprite* face = buttonGo->AddComponent<Sprite>();
  face->type = SpriteType::Sliced;
  face->dimensions = {400, 120};
  face->SetSprite("button_tap");
  face->sortingOrder = 4;
  face->showName = false;
  auto* button = buttonGo->AddComponent<Button>();
  // The caption is an object of its own, not attached to the button here, so its position repeats
  // the button's and the two must be moved together. Its order 6 keeps it above the face at 4.
  Label* caption = Text("TapLabel", "TAP", {0, -7.4f, 0}, 0.7f, 6);
  // The click handler outlives this function, so it keeps a handle and looks the label up on every
  // tap; if the label is gone, the tap is neither shown nor counted.
  Handle<Label> captionHandle(caption);
  button->onClick.ConnectForever([captionHandle] {
    // Being static, the count carries on when the scene is built again: the new caption starts as
    // "TAP", but the next tap continues from the old number.
    static int taps = 0;
    if (Label* l = captionHandle.Get()) l->SetText("TAP x" + std::to_string(++taps));
  });
}

// Call this after the scenes that should win are registered, because the check sees only what is
// there at that moment.
void RegisterPlaceholderScenes() {
  if (!SceneManager::IsRegistered("PlayScene")) {
    SceneManager::Register("PlayScene", &BuildPlaceholderPlayScene);
  }
}
