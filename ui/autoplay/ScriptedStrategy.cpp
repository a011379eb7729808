/*
 * Keeps the registry of scripted strategies, puts their turns and result groups in order, and
 * gives them the means to find and press things on screen. Strategies register by name; MakeAll
 * builds a set for a run and InOrder merges what they offer into two sorted lists. The screen
 * checks go through the camera that shows an object, since a press only counts where a touch would
 * land. OpenTab and BringIntoView work over several turns: false means not yet, so the caller asks
 * again later. The ScriptedStrategy methods at the end pass calls on to the player.
 */
#include "ui/autoplay/ScriptedStrategy.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/HUD.h"
#include "ui/ScreenBlocker.h"

void ScriptedStrategies::Register(std::string name, Factory factory) {
  auto& entries = Entries();
  if (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; })) {
    platform::LogError("autoplay", "Scripted strategy registered twice: " + name);
    return;
  }
  // Moved only now, because the search above and the error text still read the name.
  entries.push_back(Entry{std::move(name), std::move(factory)});
}

// Runs as the initialiser of the player's strategies_, before the constructor body attaches the
// player, so a strategy's constructor has no player to call yet.
std::vector<std::unique_ptr<ScriptedStrategy>> ScriptedStrategies::MakeAll() {
  std::vector<const Entry*> sorted;
  // Sorting pointers leaves the registry as it is. They point into its vector, so a factory must
  // not register another strategy while the loop below runs: growth could move the entries.
  for (const Entry& e : Entries()) sorted.push_back(&e);
  // By name, so the link order never matters.
  std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return a->name < b->name; });
  std::vector<std::unique_ptr<ScriptedStrategy>> made;
  for (const Entry* e : sorted) made.push_back(e->factory());
  return made;
}

ScriptedStrategies::Order ScriptedStrategies::InOrder(
    const std::vector<std::unique_ptr<ScriptedStrategy>>& strategies) {
  Order order;
  for (const auto& strategy : strategies) {
    for (ScriptedStrategy::Turn& turn : strategy->Turns()) order.turns.push_back(std::move(turn));
    for (ScriptedStrategy::Fields& group : strategy->ResultFields()) order.fields.push_back(std::move(group));
  }
  const auto byPlace = [](const auto& a, const auto& b) {
    return a.place != b.place ? a.place < b.place : a.name < b.name;
  };
  // Turns equal in both place and name keep the order of `strategies`, which MakeAll has already
  // sorted by name.
  std::stable_sort(order.turns.begin(), order.turns.end(), byPlace);
  std::stable_sort(order.fields.begin(), order.fields.end(), byPlace);
  return order;
}

// A local static is built on first use, so registrars running during static initialisation find
// the list ready whichever source file comes first.
std::vector<ScriptedStrategies::Entry>& ScriptedStrategies::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

void ScriptedPlayer::PressPanelButton(platform::Button* button) {
  PressButton(HudCamera(), button);
}

// The turn that presses still returns false, even if the press lands; true comes from a later call
// that finds the tab active. A press that misses is therefore simply tried again.
bool ScriptedPlayer::OpenTab(Tab wanted, platform::Button* tabButton) {
  MenuBar* menu = MenuBar::instance();
  if (menu == nullptr) return false;
  if (menu->activeTab == wanted) return true;
  // The tabs open below the battlefield, so the monster stays in reach. Out of sight (a raid
  // fight on) the tab waits.
  if (tabButton != nullptr && InSight(tabButton->transform())) {
    PressOnScreen(HudCamera(), tabButton->transform()->position());
  }
  return false;
}

platform::Camera* ScriptedPlayer::HudCamera() {
  HUD* hud = HUD::instance();
  return hud ? hud->HUDCamera.Get() : nullptr;
}

platform::Camera* ScriptedPlayer::CameraDrawing(const platform::GameObject& object) {
  platform::Camera* drawing = nullptr;
  // By ascending depth: the last that sees the layer draws over the others.
  for (platform::Camera* camera : platform::Camera::allCameras()) {
    // No early exit: a later match has to overwrite an earlier one. With depths 0 and 1 both
    // seeing the layer, the camera at depth 1 is the answer.
    if (camera->Sees(object.layer())) drawing = camera;
  }
  return drawing;
}

bool ScriptedPlayer::OnScreen(const platform::Camera* camera, const platform::Vector3& world) {
  if (camera == nullptr) return false;
  const platform::Vector3 at = camera->WorldToScreenPoint(world);
  // The upper edges are excluded: on a screen 540 wide, x = 539.5 is inside and x = 540 is not.
  return at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(platform::Screen::width()) &&
         at.y < static_cast<float>(platform::Screen::height());
}

bool ScriptedPlayer::InSight(const platform::Transform* hudObject) {
  return hudObject != nullptr && OnScreen(HudCamera(), hudObject->position());
}

bool ScriptedPlayer::HudInSight() {
  const HUD* hud = HUD::instance();
  return hud != nullptr && InSight(hud->transform());
}

bool ScriptedPlayer::OnBattlefield(const platform::GameObject& object) {
  const platform::Camera* camera = CameraDrawing(object);
  const platform::Vector3 world = object.transform()->position();
  // OnScreen is false for a null camera, so the camera can be used from here on.
  if (!OnScreen(camera, world)) return false;
  const platform::Vector3 at = camera->WorldToScreenPoint(world);
  return platform::UiEventSystem::Raycast({at.x, at.y}) == nullptr;
}

// Null while another tab is open. BringIntoView answers true for a null view, so callers have to
// make sure of the tab first.
platform::ScrollView* ScriptedPlayer::TabList(Tab tab) {
  MenuBar* menu = MenuBar::instance();
  return menu && menu->activeTab == tab ? menu->scrollRect.Get() : nullptr;
}

// True means there is nothing left to scroll, also when there is no view, target or viewport;
// false means the list was moved in this call.
bool ScriptedPlayer::BringIntoView(platform::ScrollView* view, const platform::Transform* target) {
  if (view == nullptr || target == nullptr) return true;
  platform::RectTransform* viewport = view->viewport.Get();
  if (viewport == nullptr) viewport = view->gameObject()->GetComponent<platform::RectTransform>();
  if (viewport == nullptr) return true;
  constexpr float kMargin = 0.5f;
  const platform::LayoutRect bounds = view->ViewBounds();
  // Taken in the viewport's own space, where it can be compared with the view and content bounds.
  const float y = viewport->transform()->InverseTransformPoint(target->position()).y;
  if (y >= bounds.y + kMargin && y <= bounds.yMax() - kMargin) return true;
  const platform::LayoutRect content = view->ContentBounds();
  // How far the content can travel. At 0 or less it all fits, and this also keeps the division
  // below from a zero range.
  const float range = content.height - bounds.height;
  if (range <= 0) return true;
  // The content's lower edge that puts the target in the middle, as a normalised position.
  const float wantMin = content.y + (bounds.y + bounds.height / 2 - y);
  // With a view from -4 to 4, content from -16 to 4 and a target at -10, wantMin is -16 + 10 = -6
  // and the position (-4 + 6) / 12, about 0.17. The clamp matters for the first and last rows:
  // they cannot reach the middle, and an unclamped value would never match the list's position, so
  // the caller would wait for ever.
  const float wanted = std::clamp((bounds.y - wantMin) / range, 0.0f, 1.0f);
  // At either end of the list the row stands as far in as it can.
  if (std::fabs(wanted - view->verticalNormalizedPosition()) < 1e-3f) return true;
  // Speed left from an earlier scroll would otherwise carry the list away from the position set
  // next.
  view->StopMovement();
  view->SetVerticalNormalizedPosition(wanted);
  return false;
}

bool ScriptedPlayer::Blocked() {
  return !ScreenBlocker::clearBlockers.empty() || !ScreenBlocker::dimBlockers.empty();
}

// Needs the player set by Attach, as do the other methods here that go through player_.
bool ScriptedStrategy::PressOnScreen(const platform::Camera* camera, const platform::Vector3& world) {
  return player_->PressOnScreen(camera, world);
}

bool ScriptedStrategy::PressButton(const platform::Camera* camera, const platform::Button* button) {
  return player_->PressButton(camera, button);
}

void ScriptedStrategy::PressPanelButton(platform::Button* button) { player_->PressPanelButton(button); }

bool ScriptedStrategy::OpenTab(Tab wanted, platform::Button* tabButton) {
  return player_->OpenTab(wanted, tabButton);
}

double ScriptedStrategy::Now() const { return player_->Now(); }

double ScriptedStrategy::StartTime() const { return player_->StartTime(); }

// The static services need no attached player. The class name is required: a bare HudCamera()
// would find this method again and recurse.
platform::Camera* ScriptedStrategy::HudCamera() { return ScriptedPlayer::HudCamera(); }

platform::Camera* ScriptedStrategy::CameraDrawing(const platform::GameObject& object) {
  return ScriptedPlayer::CameraDrawing(object);
}

bool ScriptedStrategy::OnScreen(const platform::Camera* camera, const platform::Vector3& world) {
  return ScriptedPlayer::OnScreen(camera, world);
}

bool ScriptedStrategy::InSight(const platform::Transform* hudObject) { return ScriptedPlayer::InSight(hudObject); }

bool ScriptedStrategy::HudInSight() { return ScriptedPlayer::HudInSight(); }

bool ScriptedStrategy::OnBattlefield(const platform::GameObject& object) {
  return ScriptedPlayer::OnBattlefield(object);
}

platform::ScrollView* ScriptedStrategy::TabList(Tab tab) { return ScriptedPlayer::TabList(tab); }

bool ScriptedStrategy::BringIntoView(platform::ScrollView* view, const platform::Transform* target) {
  return ScriptedPlayer::BringIntoView(view, target);
}

bool ScriptedStrategy::Blocked() { return ScriptedPlayer::Blocked(); }
