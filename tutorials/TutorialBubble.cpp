/*
 * Builds the tutorial bubble in code, a pointer and a paper body under one root, and keeps it laid
 * out. CreateTutorialBubble instantiates the registered template, moves it to the HUD camera and
 * calls Init, which chooses the body's side from the point's place in the view. Lines added
 * afterwards mark the layout dirty, and LateUpdate rebuilds it once for the frame. A tap or the
 * optional timer ends in OnTap, which destroys the root.
 */
#include "tutorials/TutorialBubble.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "battle/swordmaster/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/gfx/Texture.h"
#include "platform/ui/RectTransform.h"
#include "ui/HUD.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

constexpr float kWidth = 4.0f;
constexpr float kLineHeight = 0.45f;
// A body of one line is 0.45 + 2 * 0.2 = 0.85 high, with 4 - 2 * 0.2 = 3.6 of width for its text.
constexpr float kPadding = 0.2f;
constexpr int kSorting = PanelTemplates::kPanelSortingOrder + 40;
constexpr platform::Color kPaper{0.96f, 0.94f, 0.86f, 1};
constexpr platform::Color kInk{0.16f, 0.12f, 0.1f, 1};

}  // namespace

namespace {

// One white texel, stretched and tinted: the bubble's plain pointer and background.
void Plain(platform::Sprite* sprite, platform::Color tint) {
  // Built on first use, then shared by every sprite passed here.
  static const std::shared_ptr<const platform::Texture> white = [] {
    auto texel = std::make_shared<platform::Texture>();
    texel->width = texel->height = 1;
    texel->rgba = {255, 255, 255, 255};
    return texel;
  }();
  sprite->texture = white;
  sprite->color = tint;
  sprite->showName = false;
  sprite->sortingOrder = kSorting;
}

}  // namespace

TutorialBubble* TutorialBubble::Create(platform::GameObject* parent) {
  platform::GameObject* root = platform::GameObject::Create("TutorialBubble", parent);
  platform::GameObject* pointer = platform::GameObject::Create("Pointer", root);
  auto* tip = pointer->AddComponent<platform::Sprite>();
  tip->size = {0.4f, 0.4f};
  Plain(tip, kPaper);
  platform::GameObject* body = platform::GameObject::Create("Body", root);
  auto* bodyRect = body->AddComponent<platform::RectTransform>();
  bodyRect->sizeDelta = {kWidth, kLineHeight + 2 * kPadding};
  // The background stretches over the body's rectangle; its adjustor refits it as the body grows.
  platform::GameObject* background = platform::GameObject::Create("Background", body);
  auto* backRect = background->AddComponent<platform::RectTransform>();
  backRect->anchorMin = {0, 0};
  backRect->anchorMax = {1, 1};
  backRect->sizeDelta = {0, 0};
  background->transform()->SetLocalPosition({0, 0, 0.01f});
  auto* back = background->AddComponent<platform::Sprite>();
  back->size = {1, 1};
  Plain(back, kPaper);
  auto* fit = background->AddComponent<RectSpriteAdjustor>();
  // The body is much wider than high, so the square texel must stretch freely on both axes.
  fit->preserveAspect = false;
  fit->adjustCollider = false;
  auto* bubble = root->AddComponent<TutorialBubble>();
  bubble->pointerTransform = pointer;
  bubble->bubbleTransform = body;
  bubble->bubbleBackground = fit;
  if (parent) {
    for (platform::GameObject* go : {root, pointer, body, background}) {
      go->SetLayer(parent->layer());
    }
  }
  return bubble;
}

// A half-height of 9.6 and an aspect of 0.5625 make a view 19.2 high and 10.8 wide. Around the
// origin, the point (2.7, 4.8) gives u = (2.7 + 5.4) / 10.8 = 0.75 and v = (4.8 + 9.6) / 19.2 =
// 0.75, so e = 1. Points outside the view clamp to its edge. Both sizes are divisors and must be
// above 0.
TutorialBubble::Placement TutorialBubble::Place(platform::Vector3 point, platform::Vector3 cameraPos,
                                                float halfHeight, float aspect) {
  const float h = 2 * halfHeight;
  const float w = h * aspect;
  Placement p;
  p.u = std::clamp((point.x - (cameraPos.x - w / 2)) / w, 0.0f, 1.0f);
  p.v = std::clamp((point.y - (cameraPos.y - h / 2)) / h, 0.0f, 1.0f);
  // Halves to even: exactly at the middle the body goes above its pointer.
  p.e = static_cast<int>(std::nearbyint(p.v));
  return p;
}

void TutorialBubble::Awake() {
  if (PlayerController* player = PlayerController::instance()) {
    tap_ = player->PlayerTapDelegate.Connect([this](platform::Vector3) { OnTap(); });
  }
}

// The tap handler captures this, so it must not outlive the bubble.
void TutorialBubble::OnDestroy() { tap_.Disconnect(); }

void TutorialBubble::Init(platform::Vector3 worldPosition, float duration, float zOffset) {
  HUD* hud = HUD::instance();
  platform::Camera* camera = hud ? hud->HUDCamera.Get() : nullptr;
  const platform::Vector3 cameraPos = camera ? camera->transform()->position() : platform::Vector3{};
  placement = Place(worldPosition, cameraPos, camera ? camera->orthographicSize : 9.6f,
                    camera ? camera->aspect() : 0.5625f);
  if (platform::GameObject* pointer = pointerTransform.Get()) {
    pointer->transform()->SetEulerAngles({0, 0, placement.e == 1 ? 180.0f : 0.0f});
    pointer->transform()->SetPosition({worldPosition.x, worldPosition.y, worldPosition.z + zOffset});
  }
  // Laid out at once, so the body sits by its pointer before any line exists. ClearChildren leaves
  // the bubble dirty, so the next LateUpdate lays it out again with the lines added by then.
  ClearChildren();
  RefreshLayout();
  if (duration > 0) {
    Invoke("DestroyBubble", duration, [this] { OnTap(); });
  }
}

// Each call takes one kLineHeight whatever the font size or length of the text, because the layout
// counts lines and does not measure them. Returns null once the body is gone.
RichTextLabel* TutorialBubble::AddText(const std::string& text, float fontSize,
                                       platform::TextAnchor alignment) {
  platform::GameObject* body = bubbleTransform.Get();
  if (!body) return nullptr;
  auto* line = PanelTemplates::AddLabel(body, "Line", {}, {kWidth - 2 * kPadding, kLineHeight},
                                        fontSize)
                   ->GetComponent<RichTextLabel>();
  // Copied now, so the body's layer has to be set before lines are added.
  line->gameObject()->SetLayer(body->layer());
  line->label()->alignment = alignment;
  line->label()->color = kInk;
  line->label()->sortingOrder = kSorting + 1;
  line->SetText(text);
  spawnedChildren.emplace_back(line);
  isDirty = true;
  return line;
}

void TutorialBubble::ClearChildren() {
  for (const auto& child : spawnedChildren) {
    if (RichTextLabel* line = child.Get()) platform::GameObject::Destroy(line->gameObject());
  }
  spawnedChildren.clear();
  isDirty = true;
}

void TutorialBubble::LateUpdate() {
  if (!isDirty) return;
  isDirty = false;
  RefreshLayout();
}

void TutorialBubble::RefreshLayout() {
  ++layoutRefreshes;
  platform::GameObject* body = bubbleTransform.Get();
  platform::GameObject* pointer = pointerTransform.Get();
  if (!body || !pointer) return;
  // An empty bubble keeps the height of one line; two lines give 2 * 0.45 + 0.4 = 1.3.
  const float height = std::max<std::size_t>(spawnedChildren.size(), 1) * kLineHeight + 2 * kPadding;
  if (auto* rect = body->GetComponent<platform::RectTransform>()) {
    rect->SetSize(kWidth, height);
    rect->Apply();
    // The background gets its size from the body through its anchors, so it is reapplied after the
    // resize and before its sprite is refitted.
    for (platform::Transform* child : rect->transform()->children()) {
      if (auto* childRect = child->gameObject()->GetComponent<platform::RectTransform>()) {
        childRect->Apply();
      }
    }
  }
  if (RectSpriteAdjustor* fit = bubbleBackground.Get()) fit->RefreshSpriteSize();
  // The pointer's box, then the body anchored at (u, e) on its edge.
  const platform::Vector3 tip = pointer->transform()->position();
  // Half the pointer's size of 0.4 from Create; the two must change together.
  const float half = 0.2f;
  // With u = 0.75 the anchor lies 0.1 right of the tip and the body's centre 1 left of the anchor.
  // With e = 1 the anchor is on the pointer's lower edge and the body hangs from it; with e = 0 it
  // is on the upper edge and the body stands on it.
  const float x = (tip.x - half) + placement.u * 2 * half;
  const float y = (tip.y - half) + 2 * half * (1 - placement.e);
  const float centreX = x + (0.5f - placement.u) * kWidth;
  const float centreY = y + (placement.e == 1 ? -height / 2 : height / 2);
  body->transform()->SetPosition({centreX, centreY, tip.z});
  float lineY = height / 2 - kPadding - kLineHeight / 2;
  for (const auto& child : spawnedChildren) {
    if (RichTextLabel* line = child.Get()) {
      line->transform()->SetLocalPosition({0, lineY, -0.1f});
      lineY -= kLineHeight;
    }
  }
}

void TutorialBubble::OnTap() { platform::GameObject::Destroy(gameObject()); }

TutorialBubble* PanelFactory::CreateTutorialBubble(platform::Vector3 position,
                                                   float durationInSeconds, float zOffset) {
  platform::GameObject* root = platform::Templates::Instantiate(TutorialBubble::kTemplatePath);
  TutorialBubble* bubble = root ? root->GetComponent<TutorialBubble>() : nullptr;
  if (bubble == nullptr) {
    platform::LogError("Tutorial", std::string("no bubble in ") + TutorialBubble::kTemplatePath);
    if (root != nullptr) platform::GameObject::Destroy(root);
    return nullptr;
  }
  HUD* hud = HUD::instance();
  if (platform::Camera* camera = hud ? hud->HUDCamera.Get() : nullptr) {
    // The root moves before Init places the pointer in world space; moving it later would carry
    // the pointer off its point.
    root->transform()->SetPosition(camera->transform()->position());
    // Drawn by the HUD's camera, like the view it points into.
    const int layer = hud->HudLayer();
    root->SetLayer(layer);
    for (const auto& part : {bubble->pointerTransform, bubble->bubbleTransform}) {
      if (platform::GameObject* go = part.Get()) go->SetLayer(layer);
    }
    if (RectSpriteAdjustor* fit = bubble->bubbleBackground.Get()) {
      fit->gameObject()->SetLayer(layer);
    }
  }
  bubble->Init(position, durationInSeconds, zOffset);
  return bubble;
}

namespace {

const platform::TemplateRegistration kTutorialBubble(
    TutorialBubble::kTemplatePath,
    [](platform::GameObject* parent) { return TutorialBubble::Create(parent)->gameObject(); });

}  // namespace
