#include "startup/LoadingScenePanelScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVToolScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NamedTextures.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "startup/LoadingTextScript.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "ui/PanelFactory.h"

using namespace platform;

namespace {

constexpr const char* kLog = "startup";
constexpr const char* kUiCollection = "UICollection";
constexpr float kBarWidth = 8.0f;
constexpr float kBarY = -6.0f;
// Stand-in sizes until the art lands: a 1080 x 1920 picture at 100 pixels a unit.
constexpr Vector2 kBackgroundSize{10.8f, 19.2f};
constexpr float kGradientHeight = 9.0f;
// The scenes' own art sits below the panels' sorting order.
constexpr int kBackgroundOrder = 8;
constexpr int kGradientOrder = 9;
constexpr int kBarOrder = 10;
constexpr int kTextOrder = 12;

Sprite* AddSprite(GameObject* parent, const char* name, Vector3 position, Vector2 size,
                  int order) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  Sprite* sprite = go->AddComponent<Sprite>();
  sprite->size = size;
  sprite->sortingOrder = order;
  sprite->showName = false;
  return sprite;
}

// A whole texture when it is built in; else a stand-in box of the expected size and tint.
Sprite* AddWholeTexture(GameObject* parent, const char* name, const char* textureName,
                        Vector3 position, Vector2 standInSize, Color standInTint, int order) {
  Sprite* sprite = AddSprite(parent, name, position, standInSize, order);
  if (auto texture = LoadingScenePanelScript::LoadWholeTexture(textureName)) {
    sprite->texture = texture;
    sprite->size = {0, 0};
  } else {
    sprite->color = standInTint;
  }
  return sprite;
}

Sprite* AddUiSprite(GameObject* parent, const char* name, const char* frame, Vector3 position,
                    Vector2 size, int order) {
  Sprite* sprite = AddSprite(parent, name, position, size, order);
  sprite->SetSprite(SpriteCollection::Get(kUiCollection), frame);
  return sprite;
}

Label* AddText(GameObject* parent, const char* name, Vector3 position, float fontSize) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  Label* label = go->AddComponent<Label>();
  label->size = {10, 0};
  label->fontSize = fontSize;
  label->sortingOrder = kTextOrder;
  return label;
}

// Until the gradient art lands: white fading from opaque at the bottom to clear at the top,
// which the mode's colour tints. A plain box would cut the background in two.
std::shared_ptr<const Texture> MakeStandInGradient() {
  constexpr int kRows = 64;
  auto texture = std::make_shared<Texture>();
  texture->width = 1;
  texture->height = kRows;
  texture->rgba.resize(4 * kRows);
  for (int row = 0; row < kRows; ++row) {  // rows from the top
    float opacity = static_cast<float>(row) / (kRows - 1);
    uint8_t* px = &texture->rgba[4 * row];
    px[0] = px[1] = px[2] = 255;
    px[3] = static_cast<uint8_t>(255 * opacity * opacity);
  }
  return texture;
}

}  // namespace

std::shared_ptr<const Texture> LoadingScenePanelScript::LoadWholeTexture(const std::string& name) {
  return platform::NamedTextures::Find(name);
}

LoadingScenePanelScript* LoadingScenePanelScript::Build(GameObject* root) {
  DeferAwakeScope defer;
  root->AddComponent<RectTransform>();
  GameObject* main = GameObject::Create("MainRoot", root);
  GameObject* challenge = GameObject::Create("ChallengeRoot", root);
  Sprite* mainBg = AddWholeTexture(main, "MainBackground", "loadingSceneBG", {0, 0, 5},
                                   kBackgroundSize, {0.12f, 0.16f, 0.3f, 1}, kBackgroundOrder);
  Sprite* challengeBg =
      AddWholeTexture(challenge, "ChallengeBackground", "loadingSceneChallengeBG", {0, 0, 5},
                      kBackgroundSize, {0.3f, 0.1f, 0.14f, 1}, kBackgroundOrder);
  // Grows up from the bottom edge, which Awake places on the bottom of the view.
  // The gradient is stretched over its box, so its size stays set.
  Sprite* shade =
      AddSprite(root, "Gradient", {0, 0, 4}, {kBackgroundSize.x, kGradientHeight}, kGradientOrder);
  shade->texture = LoadWholeTexture("gradient");
  if (!shade->texture) shade->texture = MakeStandInGradient();
  shade->anchor = {0.5f, 0};
  Sprite* barBg = AddUiSprite(root, "LoadingBarBg", "progressBarFrame", {0, kBarY, 1},
                              {kBarWidth + 0.2f, 0.6f}, kBarOrder);
  // The fill's anchor is its left end, so scaling it grows the bar from the left.
  Sprite* fill = AddUiSprite(root, "LoadingBarFill", "progressBarFill",
                             {-kBarWidth / 2, kBarY, 0.5f}, {kBarWidth, 0.4f}, kBarOrder + 1);
  fill->anchor = {0, 0.5f};

  auto* panel = root->AddComponent<LoadingScenePanelScript>();
  panel->playAwakeAnimation = false;
  panel->mainRoot = main;
  panel->challengeRoot = challenge;
  panel->mainBackground = mainBg;
  panel->challengeBackground = challengeBg;
  panel->gradient = shade;
  panel->loadingBarBg = barBg;
  panel->loadingBarFill = fill;
  panel->loadingText = AddText(root, "LoadingText", {0, -4.8f, 0}, 0.5f);
  panel->progressText = AddText(root, "ProgressText", {0, -7.0f, 0}, 0.34f);
  Label* word = AddText(root, "LoadingWord", {0, -3.9f, 0}, 0.8f);
  word->gameObject()->AddComponent<LoadingTextScript>()->text = word;
  // This screen's colours: light text over a dark shade, a gold bar on a dark frame.
  panel->mainLoadingBarBgColor = {0.16f, 0.17f, 0.22f, 1};
  panel->mainLoadingBarFillColor = {0.98f, 0.78f, 0.22f, 1};
  panel->mainGradientColor = {0, 0, 0, 0.85f};
  panel->ctLoadingBarBgColor = {0.2f, 0.12f, 0.14f, 1};
  panel->ctLoadingBarFillColor = {0.9f, 0.32f, 0.3f, 1};
  panel->ctGradientColor = {0.12f, 0, 0.03f, 0.85f};
  panel->mainSubtextColor = {0.85f, 0.87f, 0.92f, 1};
  panel->ctSubtextColor = {0.95f, 0.85f, 0.85f, 1};
  panel->SetFill(0);
  return panel;
}

bool LoadingScenePanelScript::InChallengeMode() {
  return ChallengeTournamentModel::IsInChallengeMode ||
         ChallengeTournamentModel::PrevWasInChallengeMode;
}

// Not the panel base's creation: this screen has no standard buttons, no language texts to
// re-apply and is never closed by the player.
void LoadingScenePanelScript::Awake() {
  SetHeadline(LocalizationModel::GetLocalizedString("INITIALIZING"));
  bool challenge = InChallengeMode();
  if (GameObject* go = challengeRoot.Get()) go->SetActive(challenge);
  if (GameObject* go = mainRoot.Get()) go->SetActive(!challenge);

  if (Camera* camera = Camera::main()) {
    float height = 2 * camera->orthographicSize;
    float width = height * camera->aspect();
    if (auto* rect = GetComponent<RectTransform>()) rect->SetSize(width, height);
    // The shade spans the view's bottom edge whatever the screen's shape.
    if (Sprite* shade = gradient.Get()) {
      Vector3 p = shade->transform()->localPosition();
      shade->transform()->SetLocalPosition({0, -height / 2, p.z});
      shade->size.x = width;
    }
  } else {
    LogError(kLog, "the loading screen found no main camera to fit");
  }

  if (Sprite* s = loadingBarBg.Get()) s->color = challenge ? ctLoadingBarBgColor : mainLoadingBarBgColor;
  if (Sprite* s = loadingBarFill.Get()) {
    s->color = challenge ? ctLoadingBarFillColor : mainLoadingBarFillColor;
  }
  if (Label* l = loadingText.Get()) l->color = challenge ? ctTextColor : mainTextColor;
  if (Label* l = progressText.Get()) l->color = challenge ? ctSubtextColor : mainSubtextColor;
  if (Sprite* s = gradient.Get()) {
    s->gameObject()->SetActive(challenge ? enableChallengeGradient : enableMainGradient);
    s->color = challenge ? ctGradientColor : mainGradientColor;
  }
}

void LoadingScenePanelScript::Start() {
  PanelScript::Start();
  if (Sprite* s = mainBackground.Get()) loadingSceneBGCollectionData = s->texture;
  if (Sprite* s = challengeBackground.Get()) loadingSceneChallengeBGCollectionData = s->texture;
}

void LoadingScenePanelScript::OnDestroy() {
  // The backgrounds are large and never shown again once the game runs.
  const std::pair<Handle<Sprite>, std::shared_ptr<const Texture>*> backgrounds[] = {
      {mainBackground, &loadingSceneBGCollectionData},
      {challengeBackground, &loadingSceneChallengeBGCollectionData}};
  for (const auto& [sprite, texture] : backgrounds) {
    if (Sprite* s = sprite.Get(); s != nullptr && s->texture == *texture) s->texture.reset();
    texture->reset();
  }
  PanelScript::OnDestroy();
}

void LoadingScenePanelScript::AutoResizePanel() {
  if (!limitPanelHeightToScreen) return;
  bool inChallenge = ChallengeTournamentModel::IsInChallengeMode;
  bool leavingChallenge = ChallengeTournamentModel::PrevWasInChallengeMode && !inChallenge;
  if (inChallenge || leavingChallenge) {
    FitCentered(challengeBackground.Get(), leavingChallenge);
  } else if (centerMainBgImage) {
    FitCentered(mainBackground.Get(), false);
  } else {
    ScaleToWidth(mainBackground.Get());
  }
}

// Width of the clamped view (at most kMaxCenteredWidth), top edge on the top of the view.
void LoadingScenePanelScript::FitCentered(Sprite* sprite, bool flip) {
  Camera* camera = Camera::main();
  if (sprite == nullptr || camera == nullptr) {
    LogError(kLog, "the loading screen has no background or camera to fit");
    return;
  }
  sprite->scale = {1, 1, 1};
  float ortho = camera->orthographicSize;
  float width = std::min(2 * ortho * ZVTool::GetClampedAspect(camera), kMaxCenteredWidth);
  Vector2 bounds = sprite->LocalSize();
  if (bounds.x <= 0 || bounds.y <= 0) {
    LogError(kLog, "the loading screen's background has no size to fit");
    return;
  }
  float s = width / bounds.x;
  sprite->scale = {s, s, 1};
  sprite->flipY = flip;
  // A flipped sprite mirrors about its centre, so it keeps the same box: top edge on the top.
  Vector3 p = sprite->transform()->localPosition();
  sprite->transform()->SetLocalPosition({p.x, ortho - s * bounds.y / 2, p.z});
}

void LoadingScenePanelScript::ScaleToWidth(Sprite* sprite) {
  Camera* camera = Camera::main();
  if (sprite == nullptr || camera == nullptr) {
    LogError(kLog, "the loading screen has no background or camera to fit");
    return;
  }
  sprite->scale = {1, 1, 1};
  Vector2 bounds = sprite->LocalSize();
  if (bounds.x <= 0) {
    LogError(kLog, "the loading screen's background has no size to fit");
    return;
  }
  float s = 2 * camera->orthographicSize * ZVTool::GetClampedAspect(camera) / bounds.x;
  sprite->scale = {s, s, 1};
  sprite->flipY = false;
}

void LoadingScenePanelScript::SetFill(float progress) {
  if (Sprite* s = loadingBarFill.Get()) s->transform()->SetLocalScale({progress, 1, 1});
}

float LoadingScenePanelScript::Fill() const {
  Sprite* s = loadingBarFill.Get();
  return s ? s->transform()->localScale().x : 0;
}

void LoadingScenePanelScript::SetHeadline(const std::string& text) {
  headline_ = text;
  if (Label* label = loadingText.Get()) label->SetText(text);
}

void LoadingScenePanelScript::SetProgressLine(const std::string& text) {
  progressLine_ = text;
  if (Label* label = progressText.Get()) label->SetText(text);
}

namespace {

const platform::TemplateRegistration kLoadingScenePanel(
    "Prefabs/LoadingScenePanelPrefab", [](GameObject* parent) {
      GameObject* root = GameObject::Create("LoadingScenePanel", parent);
      LoadingScenePanelScript::Build(root);
      return root;
    });

}  // namespace

LoadingScenePanelScript* PanelFactory::CreateLoadingScenePanel() {
  return Open<LoadingScenePanelScript>({.path = "Prefabs/LoadingScenePanelPrefab"});
}
