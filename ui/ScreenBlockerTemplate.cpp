// The screen blocker's stand-in template: full-screen layers in front of every panel and the
// HUD, each catching touches while it is on.
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "platform/ui/Selectable.h"
#include "ui/ScreenBlocker.h"
#include "ui/ZVToolTransform.h"

namespace {

using platform::GameObject;

constexpr int kFront = 1000;
constexpr platform::Vector2 kScreen{40, 40};
constexpr const char* kThemeIcons = "StageTransitionCollection";

// A plain white frame takes its tint as it is: the flash is white and the bars wear the theme.
void Art(platform::Sprite* sprite, const char* frame) {
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), frame);
}

platform::Sprite* Layer(GameObject* parent, const char* name, platform::Color tint, float z,
                        bool catchesTouches) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition({0, 0, z});
  auto* sprite = object->AddComponent<platform::Sprite>();
  Art(sprite, "white");
  sprite->size = kScreen;
  sprite->color = tint;
  sprite->showName = false;
  sprite->sortingOrder = kFront;
  if (catchesTouches) {
    object->AddComponent<platform::Selectable>()->hitSize = kScreen;
    // The battlefield's touches test the HUD layer's colliders, not its widgets.
    object->AddComponent<platform::BoxCollider2D>()->size = kScreen;
  }
  object->SetActive(false);
  return sprite;
}

GameObject* BuildScreenBlocker(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ScreenBlocker", parent);
  if (root == nullptr) return nullptr;
  root->transform()->SetPosition({0, 0, -90});
  auto* blocker = root->AddComponent<ScreenBlocker>();
  blocker->clearBlocker =
      Layer(root, "ClearBlocker", platform::Color::Clear(), 0, true)->gameObject();
  blocker->dimBlocker = Layer(root, "DimBlocker", {0, 0, 0, 0}, 0, true);
  platform::Sprite* spinner = Layer(root, "Spinner", {1, 1, 1, 0}, -0.1f, false);
  Art(spinner, "spinner");
  spinner->size = {0.8f, 0.8f};
  spinner->sortingOrder = kFront + 1;
  blocker->spinner = spinner;
  blocker->whiteBlocker = Layer(root, "WhiteBlocker", platform::Color::White(), -0.2f, true);

  GameObject* theme = GameObject::Create("Theme", root);
  theme->transform()->SetLocalPosition({0, 0, -0.3f});
  theme->SetActive(false);
  blocker->themeGO = theme;
  auto part = [](GameObject* parent, const char* name, platform::Vector2 size, int order,
                 const char* frame = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    auto* sprite = object->AddComponent<platform::Sprite>();
    if (frame == nullptr) {
      Art(sprite, "white");
    } else {
      sprite->SetSprite(platform::SpriteCollection::Get(kThemeIcons), frame);
    }
    sprite->size = size;
    sprite->showName = false;
    sprite->sortingOrder = kFront + order;
    return sprite;
  };
  blocker->themeBar = part(theme, "ThemeBar", {12, 1.6f}, 2);
  blocker->themeBar2 = part(theme, "ThemeBar2", {12, 0.2f}, 2);
  // Each banner loads its icon; the frame behind it and the flash over it turn and move with it.
  blocker->themeIcon = part(theme, "ThemeIcon", {1.4f, 1.4f}, 4, "ThemeIconFlash");
  GameObject* icon = blocker->themeIcon->gameObject();
  blocker->themeIconBack = part(icon, "ThemeIconBack", {1.6f, 1.6f}, 3, "ThemeIconFrame");
  blocker->themeIconFront = part(icon, "ThemeIconFront", {1.4f, 1.4f}, 5, "ThemeIconFlash");
  GameObject* text = GameObject::Create("ThemeText", theme);
  text->transform()->SetLocalPosition({0, 2.8f, -0.1f});
  auto* label = text->AddComponent<RichTextLabel>();
  label->label()->fontSize = 0.45f;
  label->label()->size = {6, 0.8f};
  label->label()->sortingOrder = kFront + 3;
  blocker->themeText = label;
  return root;
}

const platform::TemplateRegistration kScreenBlocker("Prefabs/ScreenBlocker", BuildScreenBlocker);

}  // namespace

// On the HUD camera's layer and in its view: that camera draws after the battlefield's and is
// hit-tested first, so the layers cover the HUD and every panel (which hang under the HUD).
// The template before the game's models; it needs none of them awake. After the asset bundles,
// where it has always come.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("AssetBundleController"), ScreenBlocker,
                      [](platform::Scene&) {
                        GameObject* root =
                            platform::Templates::Instantiate("Prefabs/ScreenBlocker");
                        if (root == nullptr) return;
                        root->transform()->SetPosition({0, ZVConst::HUD_Y, -90});
                        ZVTool::SetLayerRecursively(root, ZVConst::LAYER_HUD);
                      });
