#include "tutorials/TutorialBubble.h"

#include <algorithm>
#include <cmath>

#include "battle/swordmaster/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Sprite.h"
#include "ui/HUD.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

constexpr float kWidth = 4.0f;
constexpr float kLineHeight = 0.45f;
constexpr float kPadding = 0.2f;
constexpr int kSorting = PanelTemplates::kPanelSortingOrder + 40;

}  // namespace

TutorialBubble* TutorialBubble::Create(platform::GameObject* parent) {
  platform::GameObject* root = platform::GameObject::Create("TutorialBubble", parent);
  platform::GameObject* pointer = platform::GameObject::Create("Pointer", root);
  auto* tip = pointer->AddComponent<platform::Sprite>();
  tip->size = {0.4f, 0.4f};
  tip->color = {0.96f, 0.94f, 0.86f, 1};
  tip->showName = false;
  tip->sortingOrder = kSorting;
  platform::GameObject* body = platform::GameObject::Create("Body", root);
  auto* back = body->AddComponent<platform::Sprite>();
  back->size = {kWidth, kLineHeight + 2 * kPadding};
  back->color = tip->color;
  back->showName = false;
  back->sortingOrder = kSorting;
  auto* bubble = root->AddComponent<TutorialBubble>();
  bubble->pointerTransform = pointer;
  bubble->bubbleTransform = body;
  if (parent) {
    for (platform::GameObject* go : {root, pointer, body}) go->SetLayer(parent->layer());
  }
  return bubble;
}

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
  ClearChildren();
  RefreshLayout();
  if (duration > 0) {
    Invoke("DestroyBubble", duration, [this] { OnTap(); });
  }
}

RichTextLabel* TutorialBubble::AddText(const std::string& text, float fontSize,
                                       platform::TextAnchor alignment) {
  platform::GameObject* body = bubbleTransform.Get();
  if (!body) return nullptr;
  auto* line = PanelTemplates::AddLabel(body, "Line", {}, {kWidth - 2 * kPadding, kLineHeight},
                                        fontSize)
                   ->GetComponent<RichTextLabel>();
  line->gameObject()->SetLayer(body->layer());
  line->label()->alignment = alignment;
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
  const float height = std::max<std::size_t>(spawnedChildren.size(), 1) * kLineHeight + 2 * kPadding;
  if (auto* back = body->GetComponent<platform::Sprite>()) back->size = {kWidth, height};
  // The pointer's box, then the body anchored at (u, e) on its edge.
  const platform::Vector3 tip = pointer->transform()->position();
  const float half = 0.2f;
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
