/*
 * Builds and drives the dungeon's screens: resource counters, the floor map, the minimap, the
 * event panel, and the completion and help panels. DungeonQuestModel holds the data; the views
 * connect to its delegates in Awake, redraw from it, and pass taps back to it as requests. The
 * event panel creates the map view and tells it which floor to show, and the map signals the begin
 * and end of a floor change so that the panel can block input meanwhile. Tile views are built from
 * the model's floor records, so when a record is replaced its views have to be rebuilt.
 */
#include "events/dungeon/ui/DungeonQuestScreens.h"

#include <algorithm>
#include <cmath>

#include "data/LocalizationModel.h"
#include "events/holiday/HolidayEventModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "rewards/RewardModel.h"
#include "rewards/ui/RewardAnimationController.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;
using platform::Handle;

namespace {

constexpr const char* kUpdateTimer = "UpdateTimer";
constexpr const char* kNotificationTimer = "TimedTileNotificationTimer";

DungeonQuestModel* Model() { return DungeonQuestModel::instance(); }

void Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}

GameObject* Child(GameObject* parent, const std::string& name, platform::Vector3 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  return go;
}

platform::Sprite* AddSprite(GameObject* parent, const std::string& name, platform::Vector3 at,
                            platform::Vector2 size, const std::string& frame = "") {
  GameObject* go = Child(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  sprite->SetCollection(platform::SpriteCollection::Get(kDungeonQuestCollection));
  // An empty frame leaves the sprite unset for now: the counter's icons get theirs in InitSprites,
  // once the resource is known.
  if (!frame.empty()) sprite->SetSprite(frame);
  return sprite;
}

void SetActive(platform::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

// Looks at the object's own switch, not at its parents', so a part still counts as shown while the
// panel around it is hidden.
bool Active(const platform::Component* c) { return c && c->gameObject()->activeSelf(); }

void SetTextColor(const Handle<RichTextLabel>& text, platform::Color color) {
  if (RichTextLabel* t = text.Get()) {
    if (platform::Label* drawn = t->label()) drawn->color = color;
  }
}

void Destroy(platform::Component* c) {
  if (c) GameObject::Destroy(c->gameObject());
}

}  // namespace

// ---- resource counters -----------------------------------------------------------------------

DungeonQuestResourceListItem* DungeonQuestResourceListItem::Create(GameObject* parent, platform::Vector3 at) {
  platform::DeferAwakeScope defer;
  GameObject* go = Child(parent, "ResourceCounter", at);
  auto* item = go->AddComponent<DungeonQuestResourceListItem>();
  item->background = AddSprite(go, "Background", {0, 0, 0}, {0.56f, 0.62f}, "counterDQBackground");
  item->background->color = GetDungeonQuestVisualData().Color(8);
  item->mainIcon = AddSprite(go, "Icon", {0, 0.1f, -0.02f}, {0.4f, 0.4f});
  item->resourceAmountText = PanelKit::AddText(go, "Amount", {0, -0.2f, -0.04f}, {0.56f, 0.22f}, 0.16f);
  // The glows lie over the icon and the background while the counter fades in.
  item->backgroundGlow =
      AddSprite(go, "BackgroundGlow", {0, 0, -0.01f}, {0.56f, 0.62f}, "counterDQGlow");
  item->iconGlow = AddSprite(go, "IconGlow", {0, 0.1f, -0.03f}, {0.4f, 0.4f});
  item->ShowIconGlow(false);
  return item;
}

void DungeonQuestResourceListItem::ShowIconGlow(bool show) {
  SetActive(iconGlow.Get(), show);
  SetActive(backgroundGlow.Get(), show);
}

void DungeonQuestResourceListItem::SetGlowColor(platform::Color color) {
  for (platform::Sprite* glow : {iconGlow.Get(), backgroundGlow.Get()}) {
    if (glow) glow->color = color;
  }
}

void DungeonQuestResourceListItem::ShowParts(bool shown) {
  SetActive(mainIcon.Get(), shown);
  SetActive(background.Get(), shown);
  SetActive(resourceAmountText.Get(), shown);
}

void DungeonQuestResourceListItem::PlayFadeInAnimation(float delay) {
  // Both fades write the scale and switch parts on or off, so neither may go on running beside the
  // other. The same holds in PlayFadeOutAnimation.
  StopRoutine(fadeOut_);
  fadeOut_ = {};
  StopRoutine(fadeIn_);
  // A counter a fade-out hid comes back first: routines run only on shown objects.
  gameObject()->SetActive(true);
  fadeIn_ = StartRoutine(FadeInAnimation(delay));
}

void DungeonQuestResourceListItem::PlayFadeOutAnimation(std::function<void()> onComplete) {
  StopRoutine(fadeOut_);
  StopRoutine(fadeIn_);
  fadeIn_ = {};
  fadeOut_ = StartRoutine(FadeOutAnimation(std::move(onComplete)));
}

// Hides everything, waits out the delay, then shows the parts under white glows at the enlarged or
// reduced start scale. The glows fade while the scale runs to 1. The delay lets several counters
// come in one after another.
platform::Routine DungeonQuestResourceListItem::FadeInAnimation(float delay) {
  ShowParts(false);
  ShowIconGlow(false);
  if (delay > 0) co_await platform::WaitForSeconds{delay};
  platform::Transform* t = transform();
  t->SetLocalScale({fadeInScaleMult, fadeInScaleMult, fadeInScaleMult});
  SetGlowColor(platform::Color::White());
  ShowIconGlow(true);
  ShowParts(true);
  co_await platform::EndOfFrame{};
  float elapsed = 0;
  while (elapsed < fadeInTime) {
    const float p = std::clamp(elapsed / fadeInTime, 0.0f, 1.0f);
    SetGlowColor({1, 1, 1, 1 - p});
    // Linear from the start factor to 1: with a factor of 1.5, p = 0 gives 1.5, p = 0.5 gives 1.25
    // and p = 1 would give 1.
    const float scale = fadeInScaleMult + (1 - fadeInScaleMult) * p;
    t->SetLocalScale({scale, scale, scale});
    co_await platform::NextFrame{};
    elapsed += platform::Time::deltaTime();
  }
  // The loop ends before p reaches 1, so the final scale is set here and the glows are switched
  // off.
  t->SetLocalScale({1, 1, 1});
  ShowIconGlow(false);
}

// Stops a running pulse first, since that would write the scale too, and resets the colours so
// that the fade starts from full strength. Then colour, alpha and size shrink together until the
// object is switched off.
platform::Routine DungeonQuestResourceListItem::FadeOutAnimation(std::function<void()> onComplete) {
  const platform::Color from = GetDungeonQuestVisualData().Color(2);
  co_await platform::EndOfFrame{};
  ZVTool::StopAnimation(gameObject(), true);
  if (platform::Sprite* s = background.Get()) s->color = from;
  if (platform::Sprite* s = mainIcon.Get()) s->color = platform::Color::White();
  SetTextColor(resourceAmountText, platform::Color::White());
  co_await platform::EndOfFrame{};
  platform::Transform* t = transform();
  float elapsed = 0;
  while (elapsed < fadeOutTime) {
    const float p = std::clamp(elapsed / fadeOutTime, 0.0f, 1.0f);
    // All four channels fall together, so at p = 0.25 the icon and text stand at 0.75 in red,
    // green, blue and alpha.
    const platform::Color fading{1 - p, 1 - p, 1 - p, 1 - p};
    if (platform::Sprite* s = mainIcon.Get()) s->color = fading;
    SetTextColor(resourceAmountText, fading);
    if (platform::Sprite* s = background.Get()) {
      s->color = {from.r * (1 - p), from.g * (1 - p), from.b * (1 - p), from.a * (1 - p)};
    }
    t->SetLocalScale({1 - p, 1 - p, 1 - p});
    co_await platform::NextFrame{};
    elapsed += platform::Time::deltaTime();
  }
  // Cleared before the callback runs: if the callback starts a fade-in, PlayFadeInAnimation must
  // not find this still running routine in fadeOut_ and stop it. The object is switched off first
  // as well, so such a fade-in can switch it on again.
  fadeOut_ = {};
  gameObject()->SetActive(false);
  if (onComplete) onComplete();
}

void DungeonQuestResourceListItem::Awake() {
  if (DungeonQuestModel* dq = Model()) {
    changed_ = dq->ResourceChangedDelegate.Connect(
        [this](const DungeonQuestResource& resource) { ResourceChangedHandler(resource); });
  }
}

void DungeonQuestResourceListItem::OnDestroy() { changed_.Disconnect(); }

// Keeps a copy of the resource, so callers may pass the address of a local. Null gives a default
// resource rather than leaving the old one in place.
void DungeonQuestResourceListItem::Init(const DungeonQuestResource* info) {
  resourceInfo = info ? *info : DungeonQuestResource();
  InitSprites();
  SetResourceText();
}

void DungeonQuestResourceListItem::InitSprites() {
  // Variation 0 uses the type's name alone and any other variation is appended as a number, so
  // variation 2 ends in "2" and its glow in "2_white". The sprite collection has to hold frames
  // under both names.
  const std::string name = std::string(EnumName(resourceInfo.Type)) +
                           (resourceInfo.Variation != 0 ? std::to_string(resourceInfo.Variation) : "");
  if (platform::Sprite* icon = mainIcon.Get()) icon->SetSprite(name);
  if (platform::Sprite* glow = iconGlow.Get()) glow->SetSprite(name + "_white");
}

void DungeonQuestResourceListItem::SetResourceText() {
  PanelKit::SetText(resourceAmountText, std::to_string(resourceInfo.Amount));
}

void DungeonQuestResourceListItem::ResourceChangedHandler(const DungeonQuestResource& resource) {
  // The delegate reports changes of all resources to each counter, so a counter has to pick out
  // its own.
  if (resource.IsSameType(resourceInfo)) UpdateResourceWithAnimation(resource);
}

void DungeonQuestResourceListItem::UpdateResourceWithAnimation(const DungeonQuestResource& resource) {
  resourceInfo = resource;
  SetResourceText();
  RichTextLabel* text = resourceAmountText.Get();
  if (!text) return;
  ++pulses;
  GameObject* go = text->gameObject();
  // A change that comes during a pulse restarts it from scale 1; two animations on one object
  // would fight over the scale.
  ZVTool::StopAnimation(go, false);
  // Grows to 1.1 in a tenth of a second and shrinks back in another. The text can be destroyed
  // between the two halves, so the callback holds a handle and not the pointer.
  ZVTool::Scale(go, {1, 1, 1}, {1.1f, 1.1f, 1}, 0.1f, 0, platform::Ease::OutCubic, {}, [h = Handle<GameObject>(go)] {
    if (GameObject* g = h.Get()) ZVTool::Scale(g, {1.1f, 1.1f, 1}, {1, 1, 1}, 0.1f, 0, platform::Ease::OutCubic);
  });
}

// ---- the floor map ---------------------------------------------------------------------------

DungeonQuestMapSubPanel* DungeonQuestMapSubPanel::Create(GameObject* parent, platform::Vector3 at) {
  platform::DeferAwakeScope defer;
  GameObject* go = Child(parent, "DungeonQuestMap", at);
  auto* map = go->AddComponent<DungeonQuestMapSubPanel>();
  map->gridGroup = Child(go, "Grid", {0, 0, 0});
  // The cover spans nine cells each way and lies in front of the grid. Its text is its child, so
  // hiding the cover hides the text with it.
  const float side = map->cellSize * 9;
  auto* cover = AddSprite(go, "BlackScreen", {0, 0, -0.5f}, {side, side}, "coverDQ");
  cover->color = {0, 0, 0, 0};
  cover->gameObject()->SetActive(false);
  map->blackScreenPanel = cover;
  map->blackScreenText = PanelKit::AddText(cover->gameObject(), "NoMap", {0, 0, -0.05f}, {side - 0.4f, 1.0f}, 0.22f);
  map->blackScreenText->gameObject()->SetActive(false);
  return map;
}

void DungeonQuestMapSubPanel::Awake() {
  if (DungeonQuestModel* dq = Model()) {
    connections_.push_back(dq->TileStateChangedDelegate.Connect(
        [this](int floor, int row, int column) { TileStatusChangedHandler(floor, row, column); }));
  }
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(texts->LanguageChangedDelegate.Connect([this](Language) { UpdateTexts(); }));
  }
}

void DungeonQuestMapSubPanel::OnDestroy() { connections_.clear(); }

// Gives null for a place outside the grid as well as for a view that is gone, so callers need just
// one check.
DungeonQuestTileBase* DungeonQuestMapSubPanel::TileView(int row, int column) const {
  return IsInGrid(row, column) ? allTiles[static_cast<size_t>(row)][static_cast<size_t>(column)].Get() : nullptr;
}

bool DungeonQuestMapSubPanel::IsInGrid(int row, int column) const {
  return row >= 0 && row < GridHeight() && column >= 0 && column < GridWidth();
}

// Builds the whole floor within the call, with no fade. It serves the first showing and the
// rebuild after a replaced record; changes between floors go through SwitchFloorsWithAnimation,
// which builds one row per frame.
void DungeonQuestMapSubPanel::Init(int floor) {
  DungeonQuestMap* record = nullptr;
  DungeonQuestModel* dq = Model();
  if (dq && dq->TryGetFloorMapInfo(floor, record)) {
    if (GameObject* grid = gridGroup.Get()) grid->SetActive(true);
    InitGrid(record);
  } else {
    ShowNoMap();
  }
  UpdateTexts();
}

// Has to run before BuildRow: it sizes allTiles, which BuildRow writes into by index, and names
// the record that BuildRow reads. Old views are dropped from the table here but not destroyed;
// that is ClearGrid's work.
void DungeonQuestMapSubPanel::BeginGrid(DungeonQuestMap* info) {
  currentMapInfo = info;
  shownFloor_ = info->Floor;
  allTiles.assign(static_cast<size_t>(info->MapHeight()),
                  std::vector<Handle<DungeonQuestTileBase>>(static_cast<size_t>(info->MapWidth())));
}

void DungeonQuestMapSubPanel::BuildRow(int r) {
  DungeonQuestMap* info = currentMapInfo;
  if (!info || r >= GridHeight()) return;
  const int columns = std::min(info->MapWidth(), GridWidth());
  for (int c = 0; c < columns; ++c) {
    // Grid places count the padding around the layout, layout places don't. With a top padding of
    // 1, grid row 0 asks for layout row -1 and grid row 1 for layout row 0. CreateTile takes a
    // null tile, so places without one still get a plain view.
    DungeonQuestTileInfo* tile = info->GetTileInLayout(r - info->PaddingTop, c - info->PaddingLeft);
    DungeonQuestTileBase* view = CreateTile(tile);
    allTiles[static_cast<size_t>(r)][static_cast<size_t>(c)] = view;
    if (!view) continue;
    // The token belongs to the record that the tile comes from, and the view gets it before Init
    // hands over the tile pointer.
    view->SetTileLife(info->LifeToken());
    view->Init(tile, r, c, columns);
  }
}

void DungeonQuestMapSubPanel::InitGrid(DungeonQuestMap* info) {
  if (!info) return;
  BeginGrid(info);
  for (int r = 0; r < info->MapHeight(); ++r) BuildRow(r);
  LayoutGrid();
}

// Same result as InitGrid, spread over frames so that a large floor doesn't stall one of them.
// Positions are set after the last row, so the black cover has to stay opaque until this is done.
platform::Routine DungeonQuestMapSubPanel::InitGridRoutine(DungeonQuestMap* info) {
  if (!info) co_return;
  BeginGrid(info);
  for (int r = 0; r < info->MapHeight(); ++r) {
    // A reply that replaced the floor's record while rows were being built ends the build.
    if (currentMapInfo != info) co_return;
    BuildRow(r);
    co_await platform::NextFrame{};
  }
  LayoutGrid();
}

// Centres the grid on its parent, with row 0 at the top. With nine columns, column 0 lies at -4
// cells, column 4 at 0 and column 8 at +4; row 0 of nine lies at +4 cells.
void DungeonQuestMapSubPanel::LayoutGrid() {
  const int rows = GridHeight(), columns = GridWidth();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (DungeonQuestTileBase* view = TileView(r, c)) {
        view->transform()->SetLocalPosition({(static_cast<float>(c) - static_cast<float>(columns - 1) / 2) * cellSize,
                                             (static_cast<float>(rows - 1) / 2 - static_cast<float>(r)) * cellSize,
                                             0});
      }
    }
  }
}

DungeonQuestTileBase* DungeonQuestMapSubPanel::CreateTile(DungeonQuestTileInfo* tileInfo) {
  GameObject* grid = gridGroup.Get();
  if (!grid) return nullptr;
  // A missing tile is treated as None and falls to the default case, so the door case can use
  // tileInfo without a check of its own.
  const DungeonQuestTileType type = tileInfo ? tileInfo->TileType : DungeonQuestTileType::None;
  switch (type) {
    case DungeonQuestTileType::Start:
    case DungeonQuestTileType::Ladder:
    case DungeonQuestTileType::LadderUp:
      return CreateDungeonQuestTileView<DungeonQuestTileLadder>(grid, cellSize);
    case DungeonQuestTileType::Reward:
    case DungeonQuestTileType::Key:
      return CreateDungeonQuestTileView<DungeonQuestTileReward>(grid, cellSize);
    case DungeonQuestTileType::Door:
      if (tileInfo->IsSecret()) return CreateDungeonQuestTileView<DungeonQuestTileDoorSecret>(grid, cellSize);
      return CreateDungeonQuestTileView<DungeonQuestTileDoor>(grid, cellSize);
    default:
      return CreateDungeonQuestTileView<DungeonQuestTileBase>(grid, cellSize);
  }
}

void DungeonQuestMapSubPanel::ClearGrid() {
  allTiles.clear();
  if (GameObject* grid = gridGroup.Get()) {
    // The children are copied to a list of their own first, so destroying them can't disturb the
    // list being walked.
    std::vector<GameObject*> children;
    for (platform::Transform* t : grid->transform()->children()) children.push_back(t->gameObject());
    for (GameObject* child : children) GameObject::Destroy(child);
  }
}

void DungeonQuestMapSubPanel::UpdateCurrentMap() {
  for (auto& row : allTiles) {
    for (auto& view : row) {
      if (DungeonQuestTileBase* v = view.Get()) v->UpdateTile();
    }
  }
}

void DungeonQuestMapSubPanel::SetCover(float alpha, bool shown) {
  platform::Sprite* cover = blackScreenPanel.Get();
  if (!cover) return;
  cover->color = {0, 0, 0, alpha};
  cover->gameObject()->SetActive(shown);
}

// The end state for a floor without a record: an opaque cover with its text, no tiles and no
// current record. It also signals the end of a floor change, because the panel's input blocker
// would otherwise stay up after a change that found no map.
void DungeonQuestMapSubPanel::ShowNoMap() {
  StopRoutine(currentFloorChangeAnimation);
  currentFloorChangeAnimation = {};
  if (GameObject* grid = gridGroup.Get()) grid->SetActive(false);
  SetCover(1, true);
  SetActive(blackScreenText.Get(), true);
  ClearGrid();
  currentMapInfo = nullptr;
  OnFloorChangedEndDelegate.Invoke();
}

void DungeonQuestMapSubPanel::UpdateTexts() {
  PanelKit::SetText(blackScreenText, PanelKit::L("DQ_NO_MAP_DESC"));
}

void DungeonQuestMapSubPanel::SwitchFloorsWithAnimation(int floor) {
  if (floor == CurrentFloor()) {
    // The same floor downloaded again has a new record: its views are rebuilt at once, as
    // after a discover, so none keeps a tile of the record that went.
    if (!IsChangingFloor()) DiscoverFloor();
    return;
  }
  // A new target replaces a change still under way. The stopped routine never signals its end, but
  // the new one signals begin again and later its own end, so the input blocker stays up in
  // between and then goes.
  StopRoutine(currentFloorChangeAnimation);
  StopOwnRoutinesWithTag("BuildFloor");
  currentFloorChangeAnimation = StartRoutine(FloorChangeAnimation(floor));
}

// The last step of the loop can stop short of full black, for example at 0.95, so
// FloorChangeAnimation sets the cover to 1 afterwards. A duration of 0 skips the loop altogether.
platform::Routine DungeonQuestMapSubPanel::BlackScreenFadeIn() {
  SetActive(blackScreenText.Get(), false);
  SetCover(0, true);
  double t = 0;
  while (t < floorFadeDuration) {
    SetCover(static_cast<float>(std::clamp(t / floorFadeDuration, 0.0, 1.0)), true);
    co_await platform::NextFrame{};
    t += platform::Time::deltaTime();
  }
}

platform::Routine DungeonQuestMapSubPanel::BlackScreenFadeOut() {
  SetActive(blackScreenText.Get(), false);
  SetCover(1, true);
  double t = 0;
  while (t < floorFadeDuration) {
    SetCover(static_cast<float>(1 - std::clamp(t / floorFadeDuration, 0.0, 1.0)), true);
    co_await platform::NextFrame{};
    t += platform::Time::deltaTime();
  }
  SetCover(0, false);
}

platform::Routine DungeonQuestMapSubPanel::BuildFloorRoutine(int floor) {
  DungeonQuestMap* record = nullptr;
  DungeonQuestModel* dq = Model();
  if (dq && dq->TryGetFloorMapInfo(floor, record)) {
    if (GameObject* grid = gridGroup.Get()) grid->SetActive(true);
    co_await InitGridRoutine(record);
  } else {
    ShowNoMap();
  }
  UpdateTexts();
}

// The order matters: the screen goes black, the old tiles are destroyed, the new ones are built
// row by row, and then the cover lifts. Clearing earlier would show an empty grid, and lifting
// earlier a half-built one.
platform::Routine DungeonQuestMapSubPanel::FloorChangeAnimation(int floor) {
  OnFloorChangedBeginDelegate.Invoke();
  co_await BlackScreenFadeIn();
  SetCover(1, true);
  ClearGrid();
  DungeonQuestMap* record = nullptr;
  DungeonQuestModel* dq = Model();
  if (!dq || !dq->TryGetFloorMapInfo(floor, record)) {
    // ShowNoMap stops this routine: it is the last step.
    ShowNoMap();
    UpdateTexts();
    co_return;
  }
  co_await BuildFloorRoutine(floor);
  // Signalled before the fade-out, so the player can tap as soon as the tiles are ready instead of
  // waiting for the cover to clear.
  OnFloorChangedEndDelegate.Invoke();
  co_await BlackScreenFadeOut();
  SetCover(0, false);
}

// Brings the shown floor up to date. The same record means its tiles changed in place, and
// refreshing the views is enough; another record means the views belong to tiles of the old one
// and are rebuilt. Without a record the present view stays as it is.
void DungeonQuestMapSubPanel::DiscoverFloor() {
  DungeonQuestMap* record = nullptr;
  DungeonQuestModel* dq = Model();
  const int floor = CurrentFloor();
  if (!dq || !dq->TryGetFloorMapInfo(floor, record)) return;
  if (record == currentMapInfo) {
    UpdateCurrentMap();
    return;
  }
  // Emptied before the rebuild. Init then sets the new record, and an InitGridRoutine still
  // working on the old one sees the difference at its next row and ends.
  currentMapInfo = nullptr;
  ClearGrid();
  Init(floor);
}

void DungeonQuestMapSubPanel::TileStatusChangedHandler(int floor, int row, int column) {
  // Changes on floors not shown need no work, as their views are built from the record when they
  // are next opened. Row and column count the padding here, as in allTiles.
  if (allTiles.empty() || !currentMapInfo || floor != shownFloor_ || !IsInGrid(row, column)) return;
  if (DungeonQuestTileBase* view = TileView(row, column)) view->UpdateTile();
}

// ---- the minimap -----------------------------------------------------------------------------

DungeonQuestMinimapItem* DungeonQuestMinimapItem::Create(GameObject* parent) {
  // Awake connects to floorSwitchButton, which is assigned at the very end, so Awake has to be
  // held back until then or the taps would go nowhere.
  platform::DeferAwakeScope defer;
  GameObject* go = Child(parent, "MinimapItem", {0, 0, 0});
  auto* item = go->AddComponent<DungeonQuestMinimapItem>();
  item->unknownSprite = AddSprite(go, "Unknown", {0, 0, 0}, {0.6f, 0.6f}, "minimapDQUnknown");
  item->floorSprite = AddSprite(go, "Floor", {0, 0, 0}, {0.6f, 0.6f}, "minimapDQFloor");
  item->cloudSprite = AddSprite(go, "Cloud", {0, 0, -0.02f}, {0.7f, 0.5f}, "minimapDQCloud");
  item->checkMarkSprite = AddSprite(go, "CheckMark", {0.2f, -0.2f, -0.03f}, {0.3f, 0.3f}, "minimapDQCheck");
  item->petIcon = AddSprite(go, "Pet", {0, 0, -0.03f}, {0.45f, 0.45f}, "minimapDQPet");
  item->notificationIcon = AddSprite(go, "Notification", {0.22f, 0.22f, -0.04f}, {0.18f, 0.18f}, "minimapDQNotification");
  item->noConnectionIcon = AddSprite(go, "NoConnection", {0, 0.3f, -0.05f}, {0.3f, 0.3f}, "iconNoConnection");
  item->noConnectionIcon->color = {1, 1, 1, 0};
  item->floorNumberText = PanelKit::AddText(go, "Number", {0, 0, -0.03f}, {0.5f, 0.3f}, 0.2f);
  item->timerText = PanelKit::AddText(go, "Timer", {0, -0.45f, -0.03f}, {1.2f, 0.35f}, 0.1f);
  item->timerText->gameObject()->SetActive(false);
  GameObject* tap = Child(go, "Button", {0, 0, -0.06f});
  auto* button = tap->AddComponent<platform::Button>();
  button->hitSize = {0.6f, 0.6f};
  item->floorSwitchButton = button;
  return item;
}

void DungeonQuestMinimapItem::Awake() {
  if (DungeonQuestModel* dq = Model()) {
    connections_.push_back(dq->MapDiscoveredDelegate.Connect([this](const ServerResponse& response) {
      if (!response.IsSuccess) return;
      UpdateCheckMark();
      UpdateNotification();
    }));
    connections_.push_back(dq->DungeonQuestInfoUpdatedDelegate.Connect([this](bool success, const ServerResponse*) {
      if (!success) return;
      UpdateCheckMark();
      UpdateNotification();
    }));
    connections_.push_back(dq->EventPanelVisibilityChangedDelegate.Connect([this](bool isOpen) {
      if (isOpen) UpdateNotification();
    }));
    connections_.push_back(dq->TimedTileNotificationChangedDelegate.Connect([this](int targetFloor, bool wasAdded) {
      if (targetFloor != floor) return;
      if (wasAdded) {
        UpdateNotification();
      } else {
        // Removal just stops the poll and hides the dot. Calling UpdateNotification here could
        // lead back to this handler, since for the current floor that method itself asks the model
        // to remove notifications.
        CancelInvoke(kNotificationTimer);
        SetActive(notificationIcon.Get(), false);
      }
    }));
  }
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(texts->LanguageChangedDelegate.Connect([this](Language) { UpdateText(); }));
  }
  if (platform::Button* b = floorSwitchButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { FloorSwitchButtonHandler(); }));
  }
}

void DungeonQuestMinimapItem::OnDestroy() { connections_.clear(); }

bool DungeonQuestMinimapItem::HasActiveCloud() const { return Active(cloudSprite.Get()); }
bool DungeonQuestMinimapItem::IsTimerShown() const { return Active(timerText.Get()); }

// Sets the whole look from one floor's info. A floor is available once it is unlocked and has been
// visited; the current one then shows the pet and any other its number. Just the available floors
// other than the current one can be tapped. May be called again on the same item, as the minimap
// does on each update.
void DungeonQuestMinimapItem::Init(const DungeonQuestMinimapFloorInfo& floorInfo, bool showCloud,
                                   DateTime availableDate, bool showTimer) {
  DungeonQuestModel* dq = Model();
  floor = floorInfo.FloorNumber;
  const int current = dq ? dq->CurrentFloor : -1;
  const bool available = floor >= 0 && dq && dq->HighestFloorUnlocked >= floor && floorInfo.HasVisitedOnce;
  SetActive(unknownSprite.Get(), !available);
  SetActive(floorSprite.Get(), available);
  SetActive(petIcon.Get(), available && floor == current);
  SetActive(floorNumberText.Get(), available && floor != current);
  SetActive(cloudSprite.Get(), !available && showCloud);
  UpdateCheckMark();
  if (available) {
    if (platform::Sprite* s = floorSprite.Get()) s->SetSprite(floor == current ? "minimapFloorActive" : "minimapDQFloor");
    if (platform::Button* b = floorSwitchButton.Get()) b->interactable = floor != current;
  } else if (platform::Button* b = floorSwitchButton.Get()) {
    b->interactable = false;
  }
  showTimeUntilAvailable = showTimer;
  dateAvailable = availableDate;
  SetTimedFloor();
  // Has to follow the switching above, because UpdateText writes the number only while its label
  // is active.
  UpdateText();
  SetActive(notificationIcon.Get(), false);
  UpdateNotification();
}

void DungeonQuestMinimapItem::UpdateCheckMark() {
  DungeonQuestModel* dq = Model();
  // The current floor shows no check mark even when complete, so the mark appears once the player
  // has moved to another floor.
  const bool complete = dq && dq->GetMinimapFloorInfo(floor).IsComplete && floor != dq->CurrentFloor;
  SetActive(checkMarkSprite.Get(), complete);
}

void DungeonQuestMinimapItem::SetTimedFloor() {
  // A date already past shows no countdown and stops one left over from an earlier Init.
  if (showTimeUntilAvailable && ZVTime::currentTimeUTC() < dateAvailable) {
    SetActive(timerText.Get(), true);
    InvokeRepeating("UpdateTimer", 0, 1, [this] { UpdateTimer(); });
  } else {
    StopTimer();
  }
}

void DungeonQuestMinimapItem::UpdateTimer() {
  const DateTime now = ZVTime::currentTimeUTC();
  if (now > dateAvailable) {
    StopTimer();
    return;
  }
  PanelKit::SetText(timerText, PanelKit::L("DQ_MINIMAP_UNLOCKS_IN") + "\n" + ZVTool::ShowTimeSpan(dateAvailable - now));
}

void DungeonQuestMinimapItem::StopTimer() {
  CancelInvoke("UpdateTimer");
  SetActive(timerText.Get(), false);
}

void DungeonQuestMinimapItem::UpdateText() {
  // Floors count from 0 in the data and from 1 on screen: floor 0 shows "1".
  if (Active(floorNumberText.Get())) PanelKit::SetText(floorNumberText, std::to_string(floor + 1));
}

// Restarts the wait for this floor's next timed tile. An unlocked floor other than the current one
// polls each second until its date; the dot itself is left as it was. For the current or a locked
// floor the dot goes out and the model drops that floor's notifications.
void DungeonQuestMinimapItem::UpdateNotification() {
  CancelInvoke(kNotificationTimer);
  DungeonQuestModel* dq = Model();
  if (!dq) return;
  if (floor != dq->CurrentFloor && dq->HighestFloorUnlocked >= floor) {
    notificationDate = dq->GetMinTimedTileNotificationDate(floor);
    if (notificationDate < DateTime::MaxValue) {
      InvokeRepeating(kNotificationTimer, 0, 1, [this] { TimedTileNotificationTimer(); });
    }
    return;
  }
  SetActive(notificationIcon.Get(), false);
  dq->RemoveTimedTileNotificationsForFloor(floor);
}

void DungeonQuestMinimapItem::TimedTileNotificationTimer() {
  if (ZVTime::currentTimeUTC() < notificationDate) return;
  SetActive(notificationIcon.Get(), true);
  CancelInvoke(kNotificationTimer);
}

void DungeonQuestMinimapItem::FloorSwitchButtonHandler() {
  PanelKit::PlayTap();
  DungeonQuestModel* dq = Model();
  // Checked again at the tap, although Init disables the button of a floor that can't be entered,
  // because the model can have changed since then.
  if (!dq || floor < 0 || dq->HighestFloorUnlocked < floor) {
    Alert("ERROR", "DQ_CANNOT_GET_FLOOR");
    return;
  }
  // The reply can come after Clear has destroyed this item, so the callback holds a handle and
  // flashes the icon only if the item is still there.
  dq->SyncAndGoToFloor(floor, [self = Handle<DungeonQuestMinimapItem>(this)](const ServerResponse& response) {
    if (!response.CouldNotConnectToServer()) {
      Alert("ERROR", "DQ_DISCOVER_ERROR");
      return;
    }
    if (DungeonQuestMinimapItem* item = self.Get()) DungeonQuestTileBase::FlashNoConnection(item->noConnectionIcon);
  });
}

DungeonQuestMinimapSubPanel* DungeonQuestMinimapSubPanel::Create(GameObject* parent, platform::Vector3 at) {
  platform::DeferAwakeScope defer;
  GameObject* go = Child(parent, "DungeonQuestMinimap", at);
  auto* minimap = go->AddComponent<DungeonQuestMinimapSubPanel>();
  GameObject* window = Child(go, "ScrollWindow", {0, 0, 0});
  window->AddComponent<platform::RectTransform>()->sizeDelta = {minimap->viewWidth, 1.4f};
  minimap->scrollCanvas = window->AddComponent<platform::Mask>();
  minimap->contentGroup = Child(window, "Content", {0, 0, 0});
  return minimap;
}

void DungeonQuestMinimapSubPanel::Awake() {
  if (DungeonQuestModel* dq = Model()) {
    connections_.push_back(dq->DungeonQuestInfoUpdatedDelegate.Connect([this](bool, const ServerResponse*) { UpdateMinimap(); }));
    connections_.push_back(dq->MapDiscoveredDelegate.Connect([this](const ServerResponse& response) {
      if (response.IsSuccess) UpdateMinimap();
    }));
    connections_.push_back(dq->ProgressReSyncedDelegate.Connect([this] {
      Clear();
      Init();
    }));
    // Of the tile changes just those of a down ladder touch the minimap, since they can alter the
    // timer and the look of the next floor. The padding is taken off because the event counts grid
    // places and the record is asked for layout places.
    connections_.push_back(dq->TileStateChangedDelegate.Connect([this](int floor, int row, int column) {
      DungeonQuestModel* model = Model();
      DungeonQuestMap* record = nullptr;
      if (!model || !model->TryGetFloorMapInfo(floor, record)) return;
      const DungeonQuestTileInfo* tile = record->GetTileInLayout(row - record->PaddingTop, column - record->PaddingLeft);
      if (tile && tile->TileType == DungeonQuestTileType::Ladder) UpdateMinimap();
    }));
  }
}

void DungeonQuestMinimapSubPanel::Start() { Init(); }

void DungeonQuestMinimapSubPanel::OnDestroy() { connections_.clear(); }

void DungeonQuestMinimapSubPanel::Clear() {
  for (auto& c : allConnectors) Destroy(c.Get());
  for (auto& i : allMinimapItems) Destroy(i.Get());
  allConnectors.clear();
  allMinimapItems.clear();
}

void DungeonQuestMinimapSubPanel::Init() {
  Clear();
  totalMinimapSize = GetTargetMinimapSize();
  AddItemsToMinimap(totalMinimapSize);
  UpdateMinimapItems();
}

// Shows the visited floors plus a margin ahead, cut off at the last floor and never fewer than the
// path size. With a margin of 2, a path size of 5 and a last floor of 7: last visited 6 gives 6 +
// 1 + 1 = 8 items, last visited 1 gives 4 and is raised to 5.
int DungeonQuestMinimapSubPanel::GetTargetMinimapSize() const {
  DungeonQuestModel* dq = Model();
  if (!dq) return dungeonPathSize;
  const int last = dq->GetLastVisitedFloor();
  const int ahead = std::min(forwardMargin, dq->MaxFloor - last);
  return std::max(last + ahead + 1, dungeonPathSize);
}

// Appends items so that there is one connector more than items, which Relayout and
// UpdateMinimapItems rely on. From empty, 5 items bring 6 connectors. Adding 2 more brings 2
// connectors, because the old last connector now leads to the first new item: 7 items, 8
// connectors.
void DungeonQuestMinimapSubPanel::AddItemsToMinimap(int amount) {
  GameObject* content = contentGroup.Get();
  if (!content) return;
  const bool empty = allMinimapItems.empty();
  auto connector = [&] {
    allConnectors.emplace_back(AddSprite(content, "Connector", {0, 0, 0}, {connectorWidth, 0.12f}, "minimapDQConnector"));
  };
  for (int i = 0; i < amount; ++i) {
    if (empty || i > 0) connector();
    allMinimapItems.emplace_back(DungeonQuestMinimapItem::Create(content));
  }
  connector();
  Relayout();
}

float DungeonQuestMinimapSubPanel::ContentWidth() const {
  return static_cast<float>(allMinimapItems.size()) * itemWidth + static_cast<float>(allConnectors.size()) * connectorWidth;
}

void DungeonQuestMinimapSubPanel::Relayout() {
  // Left to right: connector 0, item 0, connector 1, ..., item n - 1, connector n.
  float x = -viewWidth / 2;
  // The first connector starts at the view's left edge, and each part is placed by its centre,
  // hence the half widths. The last pass has a connector but no item.
  for (size_t i = 0; i < allConnectors.size(); ++i) {
    if (platform::Sprite* c = allConnectors[i].Get()) c->transform()->SetLocalPosition({x + connectorWidth / 2, 0, 0});
    x += connectorWidth;
    if (i < allMinimapItems.size()) {
      if (DungeonQuestMinimapItem* item = allMinimapItems[i].Get()) {
        item->transform()->SetLocalPosition({x + itemWidth / 2, 0, -0.01f});
      }
      x += itemWidth;
    }
  }
}

void DungeonQuestMinimapSubPanel::UpdateMinimapItems() {
  // Also guards the indexing below: if the content group was missing, nothing was created and the
  // lists are empty.
  if (static_cast<int>(allMinimapItems.size()) != totalMinimapSize || totalMinimapSize == 0) return;
  DungeonQuestModel* dq = Model();
  if (!dq) return;
  // Each item depends on the one before it: the ladder on floor i - 1 says when floor i opens. So
  // the items are set from left to right, and the item before has already been updated in this
  // pass when it is asked.
  DungeonQuestMinimapFloorInfo previous;
  const DungeonQuestVisualData& theme = GetDungeonQuestVisualData();
  bool showTimer = false;
  for (int i = 0; i < totalMinimapSize; ++i) {
    const DungeonQuestMinimapFloorInfo info = dq->GetMinimapFloorInfo(i);
    const bool available = info.FloorNumber >= 0 && dq->HighestFloorUnlocked >= info.FloorNumber && info.HasVisitedOnce;
    if (platform::Sprite* c = allConnectors[static_cast<size_t>(i)].Get()) c->color = theme.Color(available ? 4 : 5);
    bool showCloud = false;
    if (i > 0) {
      DungeonQuestMinimapItem* before = allMinimapItems[static_cast<size_t>(i - 1)].Get();
      // Clouds lie on every second unavailable floor: with floors 0 to 2 available, 3 gets one, 4
      // none, 5 one again.
      showCloud = before && !before->HasActiveCloud();
      // The countdown belongs to the floor right behind a reachable ladder that is still locked by
      // time. If the item before already has one, this floor gets none.
      showTimer = previous.IsLadderTimedLocked() && previous.HasAccessibleLadder && !(before && before->showTimeUntilAvailable);
    } else {
      showTimer = false;
    }
    if (DungeonQuestMinimapItem* item = allMinimapItems[static_cast<size_t>(i)].Get()) {
      item->Init(info, showCloud, previous.LadderStartTime, showTimer);
    }
    previous = info;
  }
  // The connector behind the last item has no floor of its own, so its colour tells whether deeper
  // floors are still locked.
  if (platform::Sprite* last = allConnectors.back().Get()) {
    last->color = theme.Color(dq->HighestFloorUnlocked < dq->MaxFloor ? 5 : 4);
  }
  StopRoutine(scroll_);
  // A hidden minimap can't run routines, so it updates its items without scrolling.
  if (gameObject()->activeInHierarchy()) scroll_ = StartRoutine(ScrollToPosition());
}

// Growing appends items and keeps the existing ones. Shrinking rebuilds the lot, since nothing
// here removes single items. The total is raised before UpdateMinimapItems, which does nothing
// while it differs from the number of items.
void DungeonQuestMinimapSubPanel::UpdateMinimap() {
  const int target = GetTargetMinimapSize();
  if (target < totalMinimapSize) {
    Init();
    return;
  }
  if (target > totalMinimapSize) {
    AddItemsToMinimap(target - totalMinimapSize);
    totalMinimapSize = target;
  }
  UpdateMinimapItems();
}

// Slides the content so that the current floor comes into view with some floors before and after
// it. Nothing moves while the content fits the view.
platform::Routine DungeonQuestMinimapSubPanel::ScrollToPosition() {
  co_await platform::NextFrame{};
  const float contentWidth = ContentWidth();
  if (contentWidth - viewWidth <= 0 || allConnectors.empty() || allMinimapItems.empty()) co_return;
  DungeonQuestModel* dq = Model();
  const float step = connectorWidth + itemWidth;
  const int lead = std::max(0, dungeonPathSize - forwardMargin - 1);
  // A fraction of the hidden width, not a distance. With steps of 1, a hidden width of 4 and a
  // current floor 2 past the lead, the target is 0.5, and the content moves by 0.5 * 4 = 2 steps.
  const float target = step * static_cast<float>(std::max(0, (dq ? dq->CurrentFloor : 0) - lead)) / (contentWidth - viewWidth);
  float t = 0;
  while (t < 0.25f) {
    t += platform::Time::deltaTime();
    // The share of the remaining way taken per frame grows with time and reaches 1 at a quarter
    // second, when the loop ends.
    scrollPosition += (target - scrollPosition) * std::clamp(4 * t, 0.0f, 1.0f);
    if (GameObject* content = contentGroup.Get()) {
      content->transform()->SetLocalPosition({-scrollPosition * (contentWidth - viewWidth), 0, 0});
    }
    co_await platform::NextFrame{};
  }
  scrollPosition = target;
  if (GameObject* content = contentGroup.Get()) {
    content->transform()->SetLocalPosition({-scrollPosition * (contentWidth - viewWidth), 0, 0});
  }
}

// ---- the event panel -------------------------------------------------------------------------

DungeonQuestMap& DungeonQuestEventPanel::CurrentMapInfo() const {
  // Needs a live model. Replies can replace floor records, so callers ask again each time instead
  // of keeping the reference.
  return Model()->CurrentMap();
}

void DungeonQuestEventPanel::Awake() {
  PanelScript::Awake();
  SetActive(reDownloadProgressButton.Get(), false);
  if (platform::Button* b = rewardsButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { CollectRewardsButtonHandler(); }));
  }
  if (platform::Button* b = infoButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { InfoButtonClickedHandler(); }));
  }
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(texts->LanguageChangedDelegate.Connect([this](Language) { UpdateTexts(); }));
  }
  DungeonQuestModel* dq = Model();
  if (!dq) return;
  connections_.push_back(dq->DungeonQuestInfoUpdatedDelegate.Connect([this](bool success, const ServerResponse*) {
    // While a reward animation plays, the floor isn't switched here; the handler for the
    // animation's end does it afterwards. A failed update closes the panel only if the event is
    // over, and otherwise leaves the screen as it was.
    if (success && !isWaitingRewardAnim) {
      SwitchFloor(Model()->CurrentFloor);
    } else if (!Model()->IsEventRunning()) {
      EventEnded();
    }
  }));
  connections_.push_back(dq->MapDiscoveredDelegate.Connect([this](const ServerResponse& response) {
    if (!response.IsSuccess) return;
    RewardAnimationController* animations = RewardAnimationController::instance();
    // Noted before anything is redrawn, so an info update that follows during the animation is
    // held back.
    isWaitingRewardAnim = animations && animations->IsPlayingAnimation();
    if (DungeonQuestMapSubPanel* map = currentMapSubPanel.Get()) map->DiscoverFloor();
    UpdateRewardProgress();
    UpdateTexts();
    CheckForCompletion();
  }));
  connections_.push_back(dq->TileStateChangedDelegate.Connect([this](int floor, int, int) {
    if (floor == CurrentMapInfo().Floor) UpdateRewardButton();
  }));
  connections_.push_back(dq->ProgressReSyncedDelegate.Connect([this] {
    // The map view is dropped because its tiles come from records that the re-sync may have
    // replaced. Init then finds no map and SwitchFloor creates a new one. A pending animation no
    // longer holds back floor changes.
    isWaitingRewardAnim = false;
    DropMap();
    Init();
  }));
  if (HolidayEventModel* holiday = HolidayEventModel::instance()) {
    connections_.push_back(holiday->EventInfoUpdatedDelegate.Connect([this] {
      HolidayEventModel* h = HolidayEventModel::instance();
      // The panel belongs to the event it was opened for: another event id closes it even if that
      // is a running dungeon event too. HasEventId comes first because the id is dereferenced
      // right after it.
      const bool stays = h && h->HasEventId() && *h->CurrentEventId == currentEventID &&
                         h->EventTypeID == HolidayEventType::DungeonQuest && h->IsEventRunning();
      if (!stays) EventEnded();
    }));
  }
  if (RewardAnimationController* animations = RewardAnimationController::instance()) {
    connections_.push_back(animations->RewardAnimationEndedDelegate.Connect([this] {
      // Catches up with updates held back meanwhile by going to the floor the model holds now.
      SwitchFloor(Model()->CurrentFloor);
      isWaitingRewardAnim = false;
    }));
  }
}

void DungeonQuestEventPanel::Start() {
  PanelScript::Start();
  if (DungeonQuestModel* dq = Model()) dq->SetEventPanelOpened(true);
}

void DungeonQuestEventPanel::OnDestroy() {
  connections_.clear();
  mapConnections_.clear();
  PanelScript::OnDestroy();
  if (DungeonQuestModel* dq = Model()) dq->SetEventPanelOpened(false);
}

void DungeonQuestEventPanel::EventEnded() {
  // Init, the info updates and the holiday event can each report the end, so the flag keeps it to
  // one alert and one closing.
  if (ended_) return;
  ended_ = true;
  Alert("ERROR", "DQ_EVENT_ENDED");
  DestroyPanel();
}

void DungeonQuestEventPanel::DropMap() {
  mapConnections_.clear();
  if (DungeonQuestMapSubPanel* map = currentMapSubPanel.Get()) GameObject::Destroy(map->gameObject());
  // Emptied at once so that the next SwitchFloor creates a new map instead of using the one being
  // destroyed.
  currentMapSubPanel = {};
}

// Closes the panel instead of filling it when no event runs. Otherwise the event id is kept for
// the later check in the holiday handler, and the floor is shown last. Runs again after a re-sync,
// so each step has to bear repeating.
void DungeonQuestEventPanel::Init() {
  DungeonQuestModel* dq = Model();
  if (!dq || dq->CurrentEventId.empty() || !dq->IsEventRunning()) {
    EventEnded();
    return;
  }
  currentEventID = dq->CurrentEventId;
  CheckForCompletion();
  InitResources();
  SwitchFloor(dq->CurrentFloor);
}

void DungeonQuestEventPanel::CheckForCompletion() {
  DungeonQuestModel* dq = Model();
  // Called at opening and after each discover; the flag lets the congratulations open once per
  // panel.
  if (didShowRewardPanel || !dq || !dq->IsDungeonComplete()) return;
  PanelFactory::CreateDungeonQuestCongratulationsPanel();
  didShowRewardPanel = true;
}

void DungeonQuestEventPanel::InitResources() {
  DungeonQuestModel* dq = Model();
  if (!dq) return;
  // Locals are enough here, since each counter copies the resource it is given.
  const DungeonQuestResource torches = dq->GetResourceInfo(DungeonQuestResourceType::Torches, 0);
  const DungeonQuestResource gold = dq->GetResourceInfo(DungeonQuestResourceType::KeyGold, 0);
  const DungeonQuestResource silver = dq->GetResourceInfo(DungeonQuestResourceType::KeySilver, 0);
  if (auto* c = torchesHolder.Get()) c->Init(&torches);
  if (auto* c = goldKeyHolder.Get()) c->Init(&gold);
  if (auto* c = silverKeyHolder.Get()) c->Init(&silver);
  ClearSpecialResources();
  // Special keys are counted from variation 1; variation 0 is the plain form used for torches,
  // gold and silver.
  for (int v = 1; v <= ServerVarsModel::dungeonQuestSpecialKeyVariations; ++v) {
    const DungeonQuestResource key = dq->GetResourceInfo(DungeonQuestResourceType::KeySpecial, v);
    AddSpecialKey(&key);
  }
}

void DungeonQuestEventPanel::ClearSpecialResources() {
  for (auto& [variation, holder] : allSpecialKeyHolders) Destroy(holder.Get());
  allSpecialKeyHolders.clear();
}

void DungeonQuestEventPanel::AddSpecialKey(const DungeonQuestResource* info) {
  GameObject* list = specialKeyList.Get();
  // A negative amount marks a key that gets no counter, while 0 still gets one. A variation
  // already listed is skipped, so the map never loses track of a counter on screen.
  if (!info || !list || info->Amount < 0 || info->Type != DungeonQuestResourceType::KeySpecial ||
      allSpecialKeyHolders.count(info->Variation)) {
    return;
  }
  // Counters sit in the order of their variations, one step apart.
  const float x = static_cast<float>(info->Variation - 1) * 0.6f;
  DungeonQuestResourceListItem* counter = DungeonQuestResourceListItem::Create(list, {x, 0, 0});
  counter->Init(info);
  allSpecialKeyHolders[info->Variation] = counter;
}

void DungeonQuestEventPanel::SwitchFloor(int floor) {
  if (!currentMapSubPanel.Get()) {
    GameObject* group = mapGroup.Get();
    if (!group) return;
    DungeonQuestMapSubPanel* map = DungeonQuestMapSubPanel::Create(group, {0, 0, 0});
    currentMapSubPanel = map;
    map->Init(floor);
    // Connected after the first Init, so an end signal sent by ShowNoMap inside it isn't heard,
    // while those of SwitchFloorsWithAnimation below are. The connections are kept apart from the
    // panel's own because DropMap ends them together with the map.
    mapConnections_.push_back(map->OnFloorChangedBeginDelegate.Connect([this] {
      if (GameObject* blocker = inputBlocker.Get()) blocker->SetActive(true);
    }));
    mapConnections_.push_back(map->OnFloorChangedEndDelegate.Connect([this] {
      if (GameObject* blocker = inputBlocker.Get()) blocker->SetActive(false);
    }));
  }
  currentMapSubPanel->SwitchFloorsWithAnimation(floor);
  // The progress comes before the texts, because UpdateTexts prints the rewardProgress computed
  // here.
  UpdateRewardProgress();
  UpdateTexts();
}

void DungeonQuestEventPanel::UpdateRewardProgress() {
  const DungeonQuestMap& map = CurrentMapInfo();
  // A floor that requires nothing counts as complete, which also avoids dividing by 0. Otherwise 3
  // of 8 gives 0.375. The bar is clamped to 0 to 1, the stored value is not.
  rewardProgress = map.totalTitlesRequiredForCompletion == 0
                       ? 1.0f
                       : static_cast<float>(map.collectedRequireTilesAmount) /
                             static_cast<float>(map.totalTitlesRequiredForCompletion);
  if (GameObject* fill = progressBarFiller.Get()) {
    fill->transform()->SetLocalScale({std::clamp(rewardProgress, 0.0f, 1.0f), 1, 1});
  }
  UpdateRewardButton();
}

void DungeonQuestEventPanel::UpdateRewardButton() {
  const bool enabled = CurrentMapInfo().HasPendingReward;
  if (platform::Button* b = rewardsButton.Get()) b->interactable = enabled;
  if (platform::Sprite* s = rewardButtonSprite.Get()) {
    s->SetSprite(enabled ? "buttonBlueSmall-9slice" : "buttonDisable-9slice");
  }
}

void DungeonQuestEventPanel::UpdateTexts() {
  SetTitle("DUNGEON_QUEST");
  PanelKit::SetText(rewardButtonText, PanelKit::L("DQ_PANEL_COLLECT_BUTTON"));
  const DungeonQuestMap& map = CurrentMapInfo();
  if (currentMapSubPanel.Get() && map.Floor >= 0) {
    // Single precision, halves to the even neighbour: 12.5 shows 12.
    const float percent = rewardProgress * 100.0f;
    const int shown = static_cast<int>(std::nearbyint(percent));
    PanelKit::SetText(progressText, LocalizationModel::GetLocalizedStringFormat("DQ_EVENT_PROGRESS", shown));
    PanelKit::SetText(floorText, LocalizationModel::GetLocalizedStringFormat("DQ_CURRENT_FLOOR", map.Floor + 1));
  }
  // Restarted with no delay, so the countdown is redrawn at once, in the new language after a
  // language change, and never runs twice.
  CancelInvoke(kUpdateTimer);
  InvokeRepeating(kUpdateTimer, 0, 1, [this] { UpdateTimer(); });
}

void DungeonQuestEventPanel::UpdateTimer() {
  DungeonQuestModel* dq = Model();
  const DateTime now = ZVTime::currentTimeUTC();
  // Without a model the end is MinValue, so the first half of the test fails and dq is not
  // touched.
  const DateTime end = dq ? dq->EndDate() : DateTime::MinValue;
  if (now < end && dq->IsEventRunning()) {
    PanelKit::SetText(timerText, LocalizationModel::GetLocalizedStringFormat("DQ_EVENT_TIMER", ZVTool::ShowTimeSpan(end - now)));
    return;
  }
  PanelKit::SetText(timerText, PanelKit::L("DQ_EVENT_TIMER_ENDED"));
  CancelInvoke(kUpdateTimer);
}

void DungeonQuestEventPanel::CollectRewardsButtonHandler() {
  PanelKit::PlayTap();
  DungeonQuestModel* dq = Model();
  if (!dq) return;
  // The panel can be closed before the reply comes, hence the handle. Only a lost connection is
  // shown here, by flashing the icon beside the button.
  dq->CollectAllRewards([self = Handle<DungeonQuestEventPanel>(this)](const ServerResponse& response) {
    if (!response.CouldNotConnectToServer()) return;
    if (DungeonQuestEventPanel* panel = self.Get()) DungeonQuestTileBase::FlashNoConnection(panel->rewardButtonNoConnectionIcon);
  });
}

void DungeonQuestEventPanel::InfoButtonClickedHandler() {
  PanelKit::PlayTap();
  PanelFactory::CreateDungeonQuestHelpPanel();
}

// ---- completion prize, congratulations and help ----------------------------------------------

void DungeonQuestCompletionRewardListItem::SetIcon() {
  RewardListItem::SetIcon();
  if (rewardID == RewardID::Frame) {
    if (platform::Sprite* icon = rewardIcon.Get()) icon->transform()->SetLocalScale({FRAME_SPRITE_SCALE, FRAME_SPRITE_SCALE, 0});
  }
}

void DungeonQuestCompletionRewardListItem::UpdateText() {
  RewardListItem::UpdateText();
  // These rewards are single items, so a name takes the place of the count. The text key is put
  // together from the prefix and the reward's enum name, so each of the three needs its own entry.
  if (rewardID == RewardID::Avatar || rewardID == RewardID::Frame || rewardID == RewardID::Title) {
    SetRewardCountVisible(false);
    PanelKit::SetText(rewardNameText, PanelKit::L("DQCompletionReward_" + std::string(EnumName(rewardID))));
  }
}

void DungeonQuestCompletionRewardList::Clear() {
  for (auto& row : rewardList) Destroy(row.Get());
  rewardList.clear();
}

void DungeonQuestCompletionRewardList::Init() {
  Clear();
  DungeonQuestModel* dq = Model();
  GameObject* parent = rewardListTransform.Get();
  if (!dq || !dq->CompletionReward || !parent) return;
  std::vector<RewardID> ids;
  std::vector<std::string> values, itemIds;
  RewardModel::CombineRewards(*dq->CompletionReward, ids, values, itemIds);
  for (size_t i = 0; i < ids.size(); ++i) {
    platform::DeferAwakeScope defer;
    // Centres the row: two rewards lie at -0.7 and 0.7, three at -1.4, 0 and 1.4.
    const float x = (static_cast<float>(i) - static_cast<float>(ids.size() - 1) / 2) * 1.4f;
    GameObject* go = Child(parent, "CompletionReward", {x, 0, 0});
    auto* row = go->AddComponent<DungeonQuestCompletionRewardListItem>();
    row->rewardIcon = AddSprite(go, "RewardIcon", {0, 0.15f, 0}, {0.6f, 0.6f});
    row->rewardCountText = PanelKit::AddText(go, "RewardCount", {0, -0.3f, -0.05f}, {1.2f, 0.3f}, 0.2f);
    row->rewardNameText = PanelKit::AddText(go, "RewardName", {0, -0.55f, -0.05f}, {1.4f, 0.3f}, 0.16f);
    row->shopCollection = kDungeonQuestCollection;
    // Item ids may be fewer than the rewards and are then passed as empty. Values are read without
    // such a check, so CombineRewards has to give one per id.
    row->Init(ids[i], values[i], i < itemIds.size() ? itemIds[i] : "", true);
    rewardList.emplace_back(row);
  }
}

void DungeonQuestCongratulationsPanel::Awake() {
  PanelScript::Awake();
  if (LocalizationModel* texts = LocalizationModel::instance) {
    language_ = texts->LanguageChangedDelegate.Connect([this](Language) { UpdateTexts(); });
  }
}

void DungeonQuestCongratulationsPanel::Start() {
  PanelScript::Start();
  Init();
  // Asks the inbox for new messages when the congratulations open, without waiting for the answer.
  if (AnnouncementModel* inbox = AnnouncementModel::instance()) inbox->PullFromServer();
}

void DungeonQuestCongratulationsPanel::OnDestroy() {
  language_.Disconnect();
  PanelScript::OnDestroy();
}

void DungeonQuestCongratulationsPanel::Init() {
  SetTitle("EVENT_CONGRATULATIONS_PANEL_TITLE_DungeonQuest");
  SetDescription("EVENT_CONGRATULATIONS_PANEL_DESC_DungeonQuest");
  UpdateTexts();
}

void DungeonQuestCongratulationsPanel::UpdateTexts() {
  PanelKit::SetText(specialRewardTitle, PanelKit::L("EVENT_COMPLETE_TITLE_DungeonQuest"));
  PanelKit::SetText(specialRewardDesc, PanelKit::L("EVENT_COMPLETE_DESC_DungeonQuest"));
}

void DungeonQuestHelpPanel::InitListItem(int index, const std::string& titleKey, const std::string& descKey,
                                         const HelpPanelItemScript::Args& descArgs) {
  // An index beyond the template's list is ignored, so a template with fewer entries shows fewer
  // topics.
  if (index < 0 || index >= static_cast<int>(listItems.size())) return;
  if (HelpPanelItemScript* item = listItems[static_cast<size_t>(index)].Get()) {
    item->InitText(titleKey, descKey, std::nullopt, descArgs);
  }
}

void DungeonQuestHelpPanel::Start() {
  PanelScript::Start();
  SetTitle("EVENT_HELP_PANEL_TITLE_DungeonQuest");
  InitListItem(0, "EVENT_HELP_TITLE_EXPLORE_DungeonQuest", "EVENT_HELP_DESC_EXPLORE_DungeonQuest",
               std::vector<FormatArg>{FormatArg(ServerVarsModel::dungeonQuestPetToTorchesMult)});
  InitListItem(1, "EVENT_HELP_TITLE_KEYS_DungeonQuest", "EVENT_HELP_DESC_KEYS_DungeonQuest");
  InitListItem(2, "EVENT_HELP_TITLE_REWARDS_DungeonQuest", "EVENT_HELP_DESC_REWARDS_DungeonQuest");
  InitListItem(3, "EVENT_HELP_TITLE_TIMED_FLOORS_DungeonQuest", "EVENT_HELP_DESC_TIMED_FLOORS_DungeonQuest");
  InitListItem(4, "EVENT_HELP_TITLE_COMPLETIONIST_DungeonQuest", "EVENT_HELP_DESC_COMPLETIONIST_DungeonQuest");
}

// ---- factories -------------------------------------------------------------------------------

DungeonQuestEventPanel* PanelFactory::CreateDungeonQuestEventPanel() {
  // Init runs through the callback, unlike in the two panels below, which fill themselves in
  // Start. It can already close the panel if the event has ended.
  return Open<DungeonQuestEventPanel>({.path = DungeonQuestEventPanel::kTemplatePath},
                                      [](DungeonQuestEventPanel& panel) { panel.Init(); });
}

DungeonQuestHelpPanel* PanelFactory::CreateDungeonQuestHelpPanel() {
  return Open<DungeonQuestHelpPanel>({.path = DungeonQuestHelpPanel::kTemplatePath});
}

DungeonQuestCongratulationsPanel* PanelFactory::CreateDungeonQuestCongratulationsPanel() {
  return Open<DungeonQuestCongratulationsPanel>({.path = DungeonQuestCongratulationsPanel::kTemplatePath});
}
