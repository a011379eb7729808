#include "clan/ui/ClanShipView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "clan/battlefield/ClanShipController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "server/ServerVarsModel.h"
#include "ui/HUD.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

constexpr const char* kCollection = "ClanCollection";
// Below the panels, so any panel covers the ship; the target over the hull.
constexpr int kHullOrder = PanelTemplates::kPanelSortingOrder - 8;
// Right of the left column, under the top bar: over the sky, clear of the monster.
constexpr platform::Vector3 kVisible{-2.65f, -4.6f, 0};
// Thunder Volley brings the ship further onto the screen.
constexpr float kThunderVolleyShift = 0.9f;
// Where the cannon ball lands: towards the monster below and right of the ship.
constexpr platform::Vector3 kBallTarget{0.1f, -9.3f, 0};
constexpr float kBallSeconds = 0.35f;

platform::GameObject* Child(platform::GameObject* parent, const char* name, platform::Vector3 at) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  return go;
}

platform::Sprite* Look(platform::GameObject* go, const std::string& sprite, platform::Vector2 size,
                       int order) {
  auto* look = go->AddComponent<platform::Sprite>();
  look->SetSprite(platform::SpriteCollection::Get(kCollection), sprite);
  look->size = size;
  look->showName = false;
  look->sortingOrder = order;
  return look;
}

// Where the cannon's mouth is, in the ship's own place.
constexpr platform::Vector3 kCannonMouth{1.0f, -0.1f, 0};

// The cannon's mouth as the battlefield's camera sees it: from the HUD's camera to the screen,
// then back into the battlefield.
platform::Vector3 CannonOnBattlefield(const platform::GameObject& ship) {
  HUD* hud = HUD::instance();
  const platform::Camera* hudCamera = hud ? hud->HUDCamera.Get() : nullptr;
  const platform::Camera* world = platform::Camera::main();
  const platform::Vector3 mouth = ship.transform()->TransformPoint(kCannonMouth);
  if (!hudCamera || !world || hudCamera == world) return {mouth.x, mouth.y, 0};
  const platform::Vector3 screen = hudCamera->WorldToScreenPoint(mouth);
  const platform::Vector3 there = world->ScreenToWorldPoint(screen);
  return {there.x, there.y, 0};
}

bool ThunderVolleyPlace(ClanShipStates state) {
  return state == ClanShipStates::THUNDER_VOLLEY_EQUIPPING ||
         state == ClanShipStates::THUNDER_VOLLEY_EQUIPPED ||
         state == ClanShipStates::THUNDER_VOLLEY_FIRING || state == ClanShipStates::THUNDER_VOLLEY_FIRED;
}

}  // namespace

ClanShipView* ClanShipView::AttachToHud() {
  HUD* hud = HUD::instance();
  platform::GameObject* top = hud ? hud->topAnchor.Get() : nullptr;
  if (!top) return nullptr;
  if (auto* existing = top->GetComponentInChildren<ClanShipView>(true)) return existing;
  platform::GameObject* root = Child(top, "ClanShipView", {0, 0, 0});
  auto* view = root->AddComponent<ClanShipView>();
  platform::GameObject* ship = Child(root, "ClanShip", kVisible);
  view->ship = ship;
  view->hull = Look(ship, "ClanShip_sheet", {2.0f, 1.2f}, kHullOrder);
  auto* tap = ship->AddComponent<platform::Button>();
  tap->hitSize = {2.0f, 1.2f};
  tap->onClick.ConnectForever([] {
    if (ClanShipController* controller = ClanShipController::instance()) controller->OnClanShipPressed();
  });
  view->tapButton = tap;
  for (int i = 0; i < kSailors; ++i) {
    // Two rows of five along the deck, the back row a little higher.
    const float x = -0.62f + 0.26f * static_cast<float>(i % 5);
    const float y = 0.42f + (i < 5 ? 0.0f : 0.12f);
    platform::GameObject* sailor =
        Child(ship, ("Sailor" + std::to_string(i + 1)).c_str(), {x, y, i < 5 ? -0.02f : 0.01f});
    view->sailors[static_cast<size_t>(i)] =
        Look(sailor, "Sailor" + std::to_string(i + 1), {0.24f, 0.32f}, kHullOrder + (i < 5 ? 1 : -1));
    sailor->SetActive(false);
  }
  // The crate on the deck's stern; a press on it asks for the crate as a press on the hull does.
  platform::GameObject* crate = Child(ship, "ClanShipCrate", {0.62f, 0.5f, -0.03f});
  Look(crate, "clanCrate", {0.6f, 0.6f}, kHullOrder + 2);
  auto* crateButton = crate->AddComponent<platform::Button>();
  crateButton->hitSize = {0.6f, 0.6f};
  crateButton->onClick.ConnectForever([] {
    if (ClanShipController* controller = ClanShipController::instance()) controller->OnClanShipPressed();
  });
  view->crateButton = crateButton;
  platform::GameObject* badge = Child(crate, "Count", {0.26f, 0.24f, -0.01f});
  view->crateCount = PanelKit::AddText(badge, "Text", {0, 0, -0.01f}, {0.4f, 0.26f}, 0.2f);
  crate->SetActive(false);
  // The target floats ahead of the cannon, over the sky.
  platform::GameObject* target = Child(ship, "ThunderVolleyTarget", {1.5f, -0.15f, -0.05f});
  Look(target, "thunderVolleyTarget", {0.9f, 0.9f}, kHullOrder + 5);
  auto* targetButton = target->AddComponent<platform::Button>();
  targetButton->hitSize = {0.9f, 0.9f};
  targetButton->onClick.ConnectForever([] {
    if (ClanShipController* controller = ClanShipController::instance()) {
      controller->OnThunderVolleyButtonPressed();
    }
  });
  view->thunderVolleyTargetButton = targetButton;
  target->SetActive(false);
  platform::GameObject* ball = Child(root, "CannonBall", kVisible);
  view->cannonBall = Look(ball, "clanShipCannonBall", {0.3f, 0.3f}, kHullOrder + 1);
  ball->SetActive(false);
  ship->SetActive(false);
  return view;
}

void ClanShipView::Update() {
  platform::GameObject* shipObject = ship.Get();
  if (!shipObject) return;
  ClanShipController* controller = ClanShipController::instance();
  const bool shown = controller && controller->state != ClanShipStates::EXITED && controller->canAttack;
  if (shipObject->activeSelf() != shown) shipObject->SetActive(shown);
  platform::GameObject* ball = cannonBall.Get() ? cannonBall.Get()->gameObject() : nullptr;
  if (!shown) {
    if (ball && ball->activeSelf()) ball->SetActive(false);
    seenShots_ = controller ? controller->shipShots : -1;
    return;
  }
  const float dt = platform::Time::deltaTime();
  // The ship eases towards its place and bobs about it.
  const float wanted = ThunderVolleyPlace(controller->state) ? kThunderVolleyShift : 0.0f;
  xOffset_ += (wanted - xOffset_) * std::min(1.0f, dt * 4);
  bob_ += dt * 2.0f;
  const platform::Vector3 at{kVisible.x + xOffset_, kVisible.y + 0.08f * std::cos(bob_), kVisible.z};
  shipObject->transform()->SetLocalPosition(at);
  for (int i = 0; i < kSailors; ++i) {
    platform::Sprite* sailor = sailors[static_cast<size_t>(i)].Get();
    const bool aboard = i < controller->GetNumSailorsOnShip();
    if (sailor && sailor->gameObject()->activeSelf() != aboard) sailor->gameObject()->SetActive(aboard);
  }
  if (platform::Sprite* look = hull.Get()) {
    const std::string sheet =
        "ClanShip_sheet" + (ThunderVolleyPlace(controller->state) ? std::string("_thunderVolley")
                                                                  : controller->themeSuffix);
    if (look->spriteName() != sheet) look->SetSprite(platform::SpriteCollection::Get(kCollection), sheet);
  }
  if (platform::Button* crate = crateButton.Get()) {
    const int crates = controller->GetCrateCount();
    const bool hasCrate = crates > 0;
    if (crate->gameObject()->activeSelf() != hasCrate) crate->gameObject()->SetActive(hasCrate);
    if (RichTextLabel* count = crateCount.Get(); count && hasCrate) {
      // The deck shows at most its limit: a crate above it is already going out.
      const int shownCount = std::min(crates, std::max(1, ServerVarsModel::clanCrateMaxCount));
      const std::string text = shownCount > 1 ? "x" + std::to_string(shownCount) : "";
      if (count->GetText() != text) count->SetText(text);
    }
  }
  // The crates it fires start at the cannon, wherever the HUD puts the ship on this screen.
  const platform::Vector3 cannon = CannonOnBattlefield(*shipObject);
  if (std::isfinite(cannon.x) && std::isfinite(cannon.y)) controller->SetCannonPos(cannon);
  if (platform::Button* target = thunderVolleyTargetButton.Get()) {
    const bool aiming = controller->IsTargetShown();
    if (target->gameObject()->activeSelf() != aiming) target->gameObject()->SetActive(aiming);
    if (aiming) {
      const float pulse = 1.0f + 0.08f * std::sin(bob_ * 3.0f);
      target->transform()->SetLocalScale({pulse, pulse, 1});
    }
  }
  // Each shot sends a ball from the cannon to the monster.
  if (seenShots_ >= 0 && controller->shipShots > seenShots_) ballFlight_ = 0;
  seenShots_ = controller->shipShots;
  if (!ball) return;
  if (ballFlight_ < 0) {
    if (ball->activeSelf()) ball->SetActive(false);
    return;
  }
  ballFlight_ += dt / kBallSeconds;
  if (ballFlight_ >= 1) {
    ballFlight_ = -1;
    ball->SetActive(false);
    return;
  }
  if (!ball->activeSelf()) ball->SetActive(true);
  const platform::Vector3 from{at.x + kCannonMouth.x, at.y + kCannonMouth.y, at.z - 0.05f};
  const float f = ballFlight_;
  ball->transform()->SetLocalPosition({from.x + (kBallTarget.x - from.x) * f,
                                       from.y + (kBallTarget.y - from.y) * f + 0.8f * f * (1 - f),
                                       from.z});
}
