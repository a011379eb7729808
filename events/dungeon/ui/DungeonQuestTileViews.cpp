/*
 * Draws one cell of the dungeon map and turns taps on it into calls on DungeonQuestModel.
 * CreateDungeonQuestTileView builds a view's parts while Awake is held back, and Init then gives
 * it a tile record, draws it and starts a timer that redraws once a time lock has ended.
 * UpdateTile is the common path: it drops a record that no longer exists, then sets the button,
 * the floor and the state, and leaves the tooltip to the next Update. Doors, ladders and rewards
 * override single steps of that path. The views only read the record, and changes to it come from
 * the model.
 */
#include "events/dungeon/ui/DungeonQuestTileViews.h"

#include <algorithm>
#include <charconv>

#include "data/LocalizationModel.h"
#include "events/dungeon/DungeonQuestModel.h"
#include "events/dungeon/DungeonQuestResource.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/HolidayEventVisualData.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "pets/PetID.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "player/SkillIds.h"
#include "profile/AvatarFrameModel.h"
#include "profile/AvatarModel.h"
#include "raid/cards/RaidCardTypes.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;

namespace {

// The names are the keys by which a repeating call is started and cancelled, so both sides must
// use the same constant.
constexpr const char* kCheckTimer = "CheckTimer";
constexpr const char* kTooltipTimer = "UpdateTooltipTimerText";

DungeonQuestModel* Model() { return DungeonQuestModel::instance(); }

// A text that is not a valid colour becomes white, so a typing mistake in a theme shows up without
// stopping the game.
platform::Color Hex(const char* hex) { return platform::Color::FromHex(hex).value_or(platform::Color::White()); }

GameObject* Child(GameObject* parent, const std::string& name, platform::Vector3 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  return go;
}

// Makes a square sprite. With no frame name it gets its collection but no picture, as the content
// icon does, whose name is known only once a tile is drawn.
platform::Sprite* AddSprite(GameObject* parent, const std::string& name, platform::Vector3 at, float size,
                            const std::string& frame = "") {
  GameObject* go = Child(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = {size, size};
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  sprite->SetCollection(platform::SpriteCollection::Get(kDungeonQuestCollection));
  if (!frame.empty()) sprite->SetSprite(frame);
  return sprite;
}

// True only if the whole text is a number: "5" passes, while "5x", an empty text and a number too
// big for int fail. After a failure out may still have been written, as with "5x", so read it only
// when the result is true.
bool IsInteger(const std::optional<std::string>& text, int& out) {
  if (!text || text->empty()) return false;
  const char* end = text->data() + text->size();
  auto [ptr, ec] = std::from_chars(text->data(), end, out);
  return ec == std::errc() && ptr == end;
}

std::string Yellow(const std::string& text) {
  return std::string(ZVConst::COLOR_YELLOW_TEXT) + text + "</color>";
}

// A tooltip text that is a localisation id reads as its text; any other stays as it is.
std::string Text(const std::string& idOrText) {
  return LocalizationModel::HasLocalizationStringID(idOrText) ? LocalizationModel::GetLocalizedString(idOrText)
                                                              : idOrText;
}

}  // namespace

// ---- themes ----------------------------------------------------------------------------------

const std::vector<DungeonQuestVisualData>& DungeonQuestVisualThemes() {
  // Colours by number: 1 floor, 2 fade-out of a counter, 3 marker, 4 reached minimap floors,
  // 5 the rest, 6 to 9 texts and frames.
  static const std::vector<DungeonQuestVisualData> themes = [] {
    // Built once, on the first call, and kept for the life of the program, so references to a
    // theme stay valid.
    std::vector<DungeonQuestVisualData> out(2);
    const char* stone[] = {"#5C5A66", "#3A3346", "#E8D9A8", "#F0B43C", "#4A4858",
                           "#F7F0DC", "#8A7FA8", "#2A2433", "#C9A86A"};
    const char* moss[] = {"#4F6450", "#2C3B30", "#DDEBB4", "#9ED35A", "#3F4C42",
                          "#F1F7E2", "#7F9F78", "#1F2A22", "#B7C77A"};
    // Colour number n lies at index n - 1, and Color(n) is asked for by number.
    for (size_t i = 0; i < 9; ++i) {
      out[0].colors[i] = Hex(stone[i]);
      out[1].colors[i] = Hex(moss[i]);
    }
    // Only the second theme names its own effects. The first keeps the defaults of
    // DungeonQuestVisualData.
    out[1].revealingPS = "fxDQRevealMoss";
    out[1].exploringPS = "fxDQExploreMoss";
    return out;
  }();
  return themes;
}

const DungeonQuestVisualData& GetDungeonQuestVisualData() {
  const auto& themes = DungeonQuestVisualThemes();
  const int last = static_cast<int>(themes.size()) - 1;
  // The index comes from a server variable and is clamped to the list: with two themes -1 gives
  // the first and 7 the second.
  return themes[static_cast<size_t>(std::clamp(ServerVarsModel::dungeonQuestVisualDataIndex, 0, last))];
}

// Tints the sprites assigned to each colour number. List 0 takes colour 1, and the sprite's whole
// colour is replaced, its alpha included.
void DungeonQuestSetVisuals::Awake() {
  const DungeonQuestVisualData& theme = GetDungeonQuestVisualData();
  for (int i = 0; i < 9; ++i) {
    for (const auto& item : colorItems[static_cast<size_t>(i)]) {
      if (platform::Sprite* s = item.Get()) s->color = theme.Color(i + 1);
    }
  }
}

// ---- the base view ---------------------------------------------------------------------------

void DungeonQuestTileBase::Awake() {
  // Both connections capture this, so OnDestroy has to cut them. Awake must also run after the
  // button and the effect holders have been assigned, or the tap is never connected and no effect
  // is made.
  if (DungeonQuestModel* dq = Model()) {
    resources_ = dq->ResourceChangedDelegate.Connect(
        [this](const DungeonQuestResource& resource) { ResourcesChangedHandler(resource); });
  }
  if (platform::Button* b = tileButton.Get()) {
    tap_ = b->onClick.Connect([this] { TileButtonClickedHandler(); });
  }
  const DungeonQuestVisualData& theme = GetDungeonQuestVisualData();
  // An effect is made only when none was assigned and there is a holder for it, and it stays
  // inactive until it is played.
  if (!revealingPS.Get() && revealingPSHolder.Get()) {
    revealingPS = AddSprite(revealingPSHolder.Get(), "RevealingPS", {0, 0, -0.05f}, 0.9f, theme.revealingPS);
    revealingPS->gameObject()->SetActive(false);
  }
  if (!exploringPS.Get() && exploringPSHolder.Get()) {
    exploringPS = AddSprite(exploringPSHolder.Get(), "ExploringPS", {0, 0, -0.05f}, 0.9f, theme.exploringPS);
    exploringPS->gameObject()->SetActive(false);
  }
}

// Without this the model or the button could call into a view that has already been destroyed.
void DungeonQuestTileBase::OnDestroy() {
  resources_.Disconnect();
  tap_.Disconnect();
}

// Destroy takes effect at the end of the frame, so the view lives on for a moment. The cleared
// record makes it act as an empty cell until then, the cancelled timers cannot fire, and rejected_
// keeps later code from drawing it.
void DungeonQuestTileBase::Reject(const std::string& message) {
  platform::LogError("dungeon", message);
  rejected_ = true;
  tileInfo = nullptr;
  CancelInvoke();
  GameObject::Destroy(gameObject());
}

// Call this once for each view. The shift of the tooltip is taken from the box's current place, so
// a second call would move it again.
void DungeonQuestTileBase::Init(DungeonQuestTileInfo* info, int row, int column, int mapWidth) {
  tileInfo = info;
  PanelKit::Show(platform::Handle<GameObject>(contentIcon.Get() ? contentIcon->gameObject() : nullptr), false);
  UpdateQuestionMarkIcon(false);
  UpdateBackground(row, column);
  // Tiles right of the middle get their bubble moved left so that it does not run off the map.
  // With a width of 9 the middle is 4, so columns 5 and up are shifted.
  if (column > mapWidth / 2 && tooltipTextHolder.Get()) {
    platform::Transform* t = tooltipTextHolder->transform();
    platform::Vector3 p = t->localPosition();
    p.x -= tooltipLeftOffset;
    t->SetLocalPosition(p);
    // A laid-out box keeps its place by its anchored position.
    if (auto* rect = tooltipTextHolder->GetComponent<platform::RectTransform>()) rect->anchoredPosition.x -= tooltipLeftOffset;
  }
  UpdateTile();
  CancelInvoke(kCheckTimer);
  // The first check comes without delay and then one follows each second. The old timer is
  // cancelled first so that two never run side by side.
  InvokeRepeating(kCheckTimer, 0, 1, [this] { CheckTimer(); });
}

// The picture depends only on row and column, so a cell keeps its floor through every redraw. With
// 3 variations, row 1, column 4 has index 1 and takes picture 2, and row 2, column 3 has index 0
// and takes picture 3, mirrored.
void DungeonQuestTileBase::UpdateBackground(int row, int column) {
  row = std::max(row, 0);
  column = std::max(column, 0);
  // At least one variation, since zero would divide by zero in the remainder below.
  const int variations = std::max(1, backgroundVariations);
  const int index = column % variations;
  const bool odd = row % 2 == 1;
  const int number = odd ? index + 1 : variations - index;
  backgroundSprite_ = "tileDQFloor" + std::to_string(number) + (ShouldUseDarkBackground() ? "Dark" : "");
  backgroundMirrored_ = !odd;
  if (platform::Sprite* s = background.Get()) {
    s->SetSprite(backgroundSprite_);
    s->flipX = backgroundMirrored_;
  }
}

// Where the record's life is tracked, an expired tileLife_ means that the floor holding it is gone
// and tileInfo would dangle. Call this before reading the record from a timer, a tap or a frame.
// An untracked record is taken as alive as long as the pointer is set.
bool DungeonQuestTileBase::HasLiveTile() {
  if (tracksLife_ && tileLife_.expired()) tileInfo = nullptr;
  return tileInfo != nullptr;
}

// The life check comes first because every later step reads tileInfo. The tooltip is only marked
// as out of date, so several changes in one frame build its texts once.
void DungeonQuestTileBase::UpdateTile() {
  HasLiveTile();
  if (platform::Button* b = tileButton.Get()) b->interactable = CanTapTile();
  UpdateBackground(tileInfo ? tileInfo->Row : 0, tileInfo ? tileInfo->Column : 0);
  UpdateTileState();
  tooltipNeedsUpdate = true;
}

// The record may have gone since the tooltip was marked, so its life is checked again before the
// texts are built.
void DungeonQuestTileBase::Update() {
  if (!tooltipNeedsUpdate) return;
  HasLiveTile();
  tooltipNeedsUpdate = false;
  UpdateTooltip();
}

// Any resource can matter, a torch for exploring or a key for a door, so the view does not look at
// which one changed.
void DungeonQuestTileBase::ResourcesChangedHandler(const DungeonQuestResource&) {
  tooltipNeedsUpdate = true;
}

void DungeonQuestTileBase::SetTooltip(const std::string& title, const std::string& desc, bool enabled) {
  tooltipTitle = title;
  tooltipDesc = desc;
  tooltipEnabled = enabled;
  TooltipButton* tip = tooltipButton.Get();
  if (!tip) return;
  // The button looks both texts up as ids; a formatted description is no id and shows as it is.
  if (tip->titleLoc != title || tip->descLoc != desc) tip->Init(title, desc);
  tip->SetEnabled(enabled);
}

// The torch hint is always written but enabled only on an explorable tile when no torch is left. A
// missing model counts as having none. Overrides call this first and then replace the text for
// their own case.
void DungeonQuestTileBase::UpdateTooltip() {
  DungeonQuestModel* dq = Model();
  const bool noTorch = !dq || dq->GetResourceAmount(DungeonQuestResourceType::Torches) <= 0;
  SetTooltip("DQ_NOT_ENOUGH_TORCHES_TOOLTIP_TITLE",
             LocalizationModel::GetLocalizedStringFormat("DQ_NOT_ENOUGH_TORCHES_TOOLTIP_DESC",
                                                         Yellow(LocalizationModel::GetLocalizedString("REWARD_PET"))),
             CurrentState() == DungeonQuestTileState::Explorable && noTorch);
}

// The base rule allows taps in two states only. It reads tileInfo as it stands, so the record's
// life must have been checked before, as UpdateTile does.
bool DungeonQuestTileBase::CanTapTile() const {
  const DungeonQuestTileState state = CurrentState();
  return CurrentType() != DungeonQuestTileType::None &&
         (state == DungeonQuestTileState::Explorable || state == DungeonQuestTileState::ContentVisible);
}

void DungeonQuestTileBase::SetContentSprite(const std::string& name,
                                            const std::string& collection) {
  platform::Sprite* icon = contentIcon.Get();
  if (!icon) return;
  // A missing picture is logged and the icon is left active, so a wrong name can be found in the
  // log.
  if (!icon->SetSprite(platform::SpriteCollection::Get(collection), name)) {
    platform::LogError("dungeon", "no sprite " + name + " in " + collection);
  }
}

// A plain tile has no content to show. Kinds that do have some override this.
void DungeonQuestTileBase::SetTileContentSprites() {
  if (platform::Sprite* icon = contentIcon.Get()) icon->gameObject()->SetActive(false);
}

bool DungeonQuestTileBase::ShouldUseDarkBackground() const {
  return !tileInfo || tileInfo->State == DungeonQuestTileState::Hidden ||
         tileInfo->TileType == DungeonQuestTileType::None;
}

// Draws by state and compares with the last drawn state, so an effect plays when the tile changes
// and not again on each redraw.
void DungeonQuestTileBase::UpdateTileState() {
  const DungeonQuestTileState state = CurrentState();
  switch (state) {
    case DungeonQuestTileState::Visible:
      // Only the step from hidden to visible plays the reveal. A tile that goes straight from
      // hidden to explorable shows none.
      if (lastUpdatedState == DungeonQuestTileState::Hidden) PlayRevealingParticle();
      UpdateQuestionMarkIcon(true, "tileDQUnknownInactive");
      if (platform::Sprite* icon = contentIcon.Get()) icon->gameObject()->SetActive(false);
      break;
    case DungeonQuestTileState::Explorable:
      UpdateQuestionMarkIcon(true, "tileDQUnknown");
      if (platform::Sprite* icon = contentIcon.Get()) icon->gameObject()->SetActive(false);
      break;
    case DungeonQuestTileState::ContentVisible:
      if (lastUpdatedState == DungeonQuestTileState::Explorable) PlayExploringParticle();
      [[fallthrough]];
    // A visited tile shares this path, and the override of SetTileContentSprites decides what
    // still shows: an open door stays, a collected reward does not.
    case DungeonQuestTileState::Visited:
      UpdateQuestionMarkIcon(false);
      SetTileContentSprites();
      break;
    default:  // Hidden, and a cell without a tile
      UpdateQuestionMarkIcon(false);
      if (platform::Sprite* icon = contentIcon.Get()) icon->gameObject()->SetActive(false);
      break;
  }
  lastUpdatedState = state;
}

// An empty name leaves the marker's picture as it is, which is enough for hiding it.
void DungeonQuestTileBase::UpdateQuestionMarkIcon(bool show, const std::string& spriteName) {
  platform::Sprite* marker = questionMarkIcon.Get();
  if (!marker) return;
  marker->gameObject()->SetActive(show);
  if (!spriteName.empty()) marker->SetSprite(spriteName);
}

void DungeonQuestTileBase::TileButtonClickedHandler() {
  PanelKit::PlayTap();
  if (!HasLiveTile()) return;
  // The state is read once, before the model is called. Exploring may turn the tile to visible
  // content, and the same tap must not go on to open or collect it.
  const DungeonQuestTileState before = CurrentState();
  if (before == DungeonQuestTileState::Explorable) {
    OnExplorableTileClicked();
  } else if (before == DungeonQuestTileState::ContentVisible) {
    OnContentVisibleTileClicked();
  }
  // The tooltip button hears the same tap after this handler: it must judge by what the tap
  // left, not by a tooltip a frame old.
  if (HasLiveTile()) {
    UpdateTooltip();
    tooltipNeedsUpdate = false;
  }
}

void DungeonQuestTileBase::OnExplorableTileClicked() {
  // The model spends the torch only for a tile the floor can explore, so a tap that cannot
  // explore costs nothing.
  if (DungeonQuestModel* dq = Model()) dq->TryExploreWithTorch(tileInfo);
}

// While the lock stands the timer goes on. Once it ends, or at the first check of a tile without a
// lock, the timer stops and the tile is redrawn one last time, so the view changes without a tap.
void DungeonQuestTileBase::CheckTimer() {
  HasLiveTile();
  if (tileInfo && tileInfo->IsTimeLocked() && tileInfo->State != DungeonQuestTileState::Visited) return;
  CancelInvoke(kCheckTimer);
  if (!rejected_) UpdateTile();
}

namespace {
// An effect shows for a moment, then goes.
constexpr float kEffectSeconds = 0.6f;
}  // namespace

void DungeonQuestTileBase::PlayRevealingParticle() {
  platform::Sprite* fx = revealingPS.Get();
  if (!fx) return;
  fx->gameObject()->SetActive(true);
  // The sprite is looked up again through its handle, because it may have been destroyed in the
  // 0.6 seconds between.
  Invoke("HideRevealingParticle", kEffectSeconds, [this] {
    if (platform::Sprite* s = revealingPS.Get()) s->gameObject()->SetActive(false);
  });
}

void DungeonQuestTileBase::PlayExploringParticle() {
  platform::Sprite* fx = exploringPS.Get();
  if (!fx) return;
  fx->gameObject()->SetActive(true);
  Invoke("HideExploringParticle", kEffectSeconds, [this] {
    if (platform::Sprite* s = exploringPS.Get()) s->gameObject()->SetActive(false);
  });
}

// Gives the middle part of the sprite names. A gold tile gives "Gold", a time-locked one without
// any of the three tiers gives "Datetime", and another tier without a lock gives an empty text.
std::string DungeonQuestTileBase::GetTierName() const {
  std::string name;
  switch (CurrentTier()) {
    case DungeonQuestTier::Silver:
    case DungeonQuestTier::Gold:
    case DungeonQuestTier::Special:
      name = std::string(EnumName(CurrentTier()));
      break;
    default:
      break;
  }
  if (tileInfo && tileInfo->IsTimeLocked()) name += "Datetime";
  return name;
}

// A fade still running is stopped first, so a second failure starts again from full white. The
// icon ends at alpha 0 but stays active.
void DungeonQuestTileBase::FlashNoConnection(const platform::Handle<platform::Sprite>& icon) {
  platform::Sprite* s = icon.Get();
  if (!s) return;
  ZVTool::StopAnimation(s->gameObject(), false);
  s->gameObject()->SetActive(true);
  ZVTool::Fade(s->gameObject(), platform::Color::White(), {1, 1, 1, 0}, 1.0f);
}

// ---- doors -----------------------------------------------------------------------------------

std::string DungeonQuestTileDoor::DoorName() const {
  // Gold without a variation gives "DoorGold", and the special tier with variation 2 gives
  // "DoorSpecial2". The same name picks the sprite and the tooltip's title id.
  const int v = tileInfo ? tileInfo->VariationId : 0;
  return "Door" + GetTierName() + (v > 0 ? std::to_string(v) : "");
}

std::string DungeonQuestTileDoor::KeyName() const {
  const int v = tileInfo ? tileInfo->VariationId : 0;
  // The key's name comes from the resource the door asks for and not from the tier, with the
  // variation added when it is above 0, as in "KeySpecial2".
  const DungeonQuestResourceType type = tileInfo ? tileInfo->GetKeyTypeRequired() : DungeonQuestResourceType::None;
  return std::string(EnumName(type)) + (v > 0 ? std::to_string(v) : "");
}

void DungeonQuestTileDoor::Init(DungeonQuestTileInfo* info, int row, int column, int mapWidth) {
  // Both checks come before the base Init, so a rejected view never draws the record or starts its
  // timer.
  if (!info) return Reject("Cannot initialize DungeonQuestTileDoor with null info.");
  if (info->TileType != DungeonQuestTileType::Door) {
    return Reject("Cannot initialize DungeonQuestTileDoor with type " + std::string(EnumName(info->TileType)) + ".");
  }
  DungeonQuestTileBase::Init(info, row, column, mapWidth);
}

// An unlocked door takes no tap of its own, even while its content is visible.
bool DungeonQuestTileDoor::CanTapTile() const {
  return DungeonQuestTileBase::CanTapTile() && tileInfo && !tileInfo->IsUnlocked();
}

void DungeonQuestTileDoor::SetTileContentSprites() {
  platform::Sprite* icon = contentIcon.Get();
  if (!icon || !tileInfo) return;
  const bool visited = tileInfo->State == DungeonQuestTileState::Visited;
  icon->gameObject()->SetActive(visited || tileInfo->State == DungeonQuestTileState::ContentVisible);
  // A door shows as open when it is unlocked or has been visited. Otherwise its own closed picture
  // is used.
  SetContentSprite(tileInfo->IsUnlocked() || visited ? "DoorOpen" : DoorName());
}

void DungeonQuestTileDoor::OnContentVisibleTileClicked() {
  if (!tileInfo) return;
  // A door held by a time lock cannot be opened by a tap, so the model is not asked.
  if (tileInfo->IsTimeLocked() && tileInfo->State != DungeonQuestTileState::Visited) return;
  if (DungeonQuestModel* dq = Model()) dq->TryOpenDoor(tileInfo, true);
}

// There are three cases for a closed door in view: the key is missing and the hint names it, the
// door waits for its time and a countdown runs, or the player holds the key and the tooltip stays
// off.
void DungeonQuestTileDoor::UpdateTooltip() {
  DungeonQuestTileBase::UpdateTooltip();
  if (!tileInfo || tileInfo->State != DungeonQuestTileState::ContentVisible || tileInfo->IsUnlocked()) return;
  DungeonQuestModel* dq = Model();
  const DungeonQuestResourceType key = tileInfo->GetKeyTypeRequired();
  if (key != DungeonQuestResourceType::None && dq && dq->GetResourceAmount(key, tileInfo->VariationId) <= 0) {
    SetTooltip(Text("DQ_DOOR_TOOLTIP_TITLE_" + DoorName()),
               LocalizationModel::GetLocalizedStringFormat(
                   "DQ_DOOR_TOOLTIP_DESC", Yellow(Text("DQ_KEY_" + KeyName()))),
               true);
  } else if (tileInfo->IsTimeLocked()) {
    // Only switches the tooltip on with the texts it has. The timer started next has no delay and
    // writes the real countdown.
    SetTooltip(tooltipTitle, tooltipDesc, true);
    InvokeRepeating(kTooltipTimer, 0, 1, [this] { UpdateTooltipTimerText(); });
  }
}

// Rewrites the remaining time each second. When the lock ends, the door is visited or the record
// is gone, it turns the tooltip off and cancels itself.
void DungeonQuestTileDoor::UpdateTooltipTimerText() {
  HasLiveTile();
  if (tileInfo && tileInfo->IsTimeLocked() && tileInfo->State != DungeonQuestTileState::Visited) {
    SetTooltip("DQ_TIMED_DOOR_TOOLTIP_TITLE",
               LocalizationModel::GetLocalizedStringFormat(
                   "DQ_TIMED_DOOR_TOOLTIP_DESC", ZVTool::ShowTimeSpan(tileInfo->StartDate - ZVTime::currentTimeUTC())),
               true);
    return;
  }
  SetTooltip(tooltipTitle, tooltipDesc, false);
  CancelInvoke(kTooltipTimer);
}

// ---- secret doors ----------------------------------------------------------------------------

void DungeonQuestTileDoorSecret::Init(DungeonQuestTileInfo* info, int row, int column, int mapWidth) {
  if (!info) return Reject("Cannot initialize DungeonQuestTileDoorHidden with null info.");
  // A secret door needs both the door type and the secret mark. An ordinary door belongs in
  // DungeonQuestTileDoor.
  if (info->TileType != DungeonQuestTileType::Door || !info->IsSecret()) {
    return Reject("Cannot initialize DungeonQuestTileDoorHidden with type " + std::string(EnumName(info->TileType)) +
                  " and tier " + std::string(EnumName(info->TileTier)) + ".");
  }
  DungeonQuestTileDoor::Init(info, row, column, mapWidth);
  if (platform::Sprite* marker = questionMarkIcon.Get()) marker->gameObject()->SetActive(false);
}

// Until the door is opened it shows neither a marker nor the reveal effect that would give it
// away. The state is still recorded, so the exploring effect plays when the content appears.
void DungeonQuestTileDoorSecret::UpdateTileState() {
  const DungeonQuestTileState state = CurrentState();
  if (state == DungeonQuestTileState::ContentVisible || state == DungeonQuestTileState::Visited) {
    DungeonQuestTileDoor::UpdateTileState();
    return;
  }
  if (platform::Sprite* icon = contentIcon.Get()) icon->gameObject()->SetActive(false);
  lastUpdatedState = state;
}

// The floor stays dark until the content shows, so an explorable secret door looks like a hidden
// cell. It can be tapped all the same, because CanTapTile is inherited unchanged.
bool DungeonQuestTileDoorSecret::ShouldUseDarkBackground() const {
  const DungeonQuestTileState state = CurrentState();
  return state != DungeonQuestTileState::ContentVisible && state != DungeonQuestTileState::Visited;
}

// Both arguments are ignored: whatever the base asks for, a secret door shows no question mark.
void DungeonQuestTileDoorSecret::UpdateQuestionMarkIcon(bool, const std::string&) {
  if (platform::Sprite* marker = questionMarkIcon.Get()) marker->gameObject()->SetActive(false);
}

// ---- ladders ---------------------------------------------------------------------------------

void DungeonQuestTileLadder::Init(DungeonQuestTileInfo* info, int row, int column, int mapWidth) {
  if (!info) return Reject("Cannot initialize DungeonQuestTileLadder with null info.");
  const DungeonQuestTileType type = info->TileType;
  if (type != DungeonQuestTileType::Start && type != DungeonQuestTileType::Ladder &&
      type != DungeonQuestTileType::LadderUp) {
    return Reject("Cannot initialize DungeonQuestTileLadder with type " + std::string(EnumName(type)) + ".");
  }
  DungeonQuestModel* dq = Model();
  // Must be set before the base Init, which draws at once and needs it to decide whether the
  // ladder can be used.
  isFirstFloor = dq && dq->CurrentMap().IsFirstFloor();
  DungeonQuestTileBase::Init(info, row, column, mapWidth);
}

// A ladder down can be used on any floor. A start tile or a ladder up works only above the first
// floor's level of 0, since the first floor has nothing to go back to.
bool DungeonQuestTileLadder::IsInteractableLadder() const {
  const DungeonQuestTileState state = CurrentState();
  if (state != DungeonQuestTileState::ContentVisible && state != DungeonQuestTileState::Visited) return false;
  return CurrentType() == DungeonQuestTileType::Ladder || !isFirstFloor;
}

// Widens the base rule: a ladder already used stays open to taps, so the player can go back and
// forth.
bool DungeonQuestTileLadder::CanTapTile() const {
  return DungeonQuestTileBase::CanTapTile() || IsInteractableLadder();
}

void DungeonQuestTileLadder::SetTileContentSprites() {
  platform::Sprite* icon = contentIcon.Get();
  if (!icon || !tileInfo) return;
  icon->gameObject()->SetActive(IsInteractableLadder());
  // The lock's picture wins over the direction until the ladder has been visited.
  if (tileInfo->IsTimeLocked() && tileInfo->State != DungeonQuestTileState::Visited) {
    SetContentSprite("LadderDatetime");
  } else {
    SetContentSprite(tileInfo->TileType == DungeonQuestTileType::Ladder ? "LadderDown" : "LadderUp");
  }
}

// The base handler ignores a visited tile, so going through a used ladder again is handled here.
// The record is checked once more because the first call may have led to its loss.
void DungeonQuestTileLadder::TileButtonClickedHandler() {
  DungeonQuestTileBase::TileButtonClickedHandler();
  if (HasLiveTile() && CurrentState() == DungeonQuestTileState::Visited) OnContentVisibleTileClicked();
}

void DungeonQuestTileLadder::OnContentVisibleTileClicked() {
  DungeonQuestModel* dq = Model();
  if (!dq || !dq->CanGoThroughLadder(tileInfo)) return;
  // The server's answer may come after the view is gone, so the callback holds a handle and looks
  // the view up instead of capturing this.
  platform::Handle<DungeonQuestTileLadder> self(this);
  dq->SyncAndGoThroughLadder(
      tileInfo,
      [self](const ServerResponse& response) {
        // A lost connection only flashes the icon on the tile. Any other failure opens an alert,
        // which does not need the view.
        if (response.CouldNotConnectToServer()) {
          if (DungeonQuestTileLadder* view = self.Get()) FlashNoConnection(view->noConnectionIcon);
          return;
        }
        if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "DQ_DISCOVER_ERROR");
      },
      tileInfo->State == DungeonQuestTileState::Visited);
}

// The same countdown as on timed doors, shown only while the ladder is in view and still locked.
// The base texts serve until the timer's first call.
void DungeonQuestTileLadder::UpdateTooltip() {
  DungeonQuestTileBase::UpdateTooltip();
  if (tileInfo && tileInfo->State == DungeonQuestTileState::ContentVisible && tileInfo->IsTimeLocked()) {
    SetTooltip(tooltipTitle, tooltipDesc, true);
    InvokeRepeating(kTooltipTimer, 0, 1, [this] { UpdateTooltipTimerText(); });
  }
}

void DungeonQuestTileLadder::UpdateTooltipTimerText() {
  HasLiveTile();
  if (tileInfo && tileInfo->State == DungeonQuestTileState::ContentVisible && tileInfo->IsTimeLocked()) {
    SetTooltip("DQ_TIMED_LADDER_TOOLTIP_TITLE",
               LocalizationModel::GetLocalizedStringFormat(
                   "DQ_TIMED_LADDER_TOOLTIP_DESC", ZVTool::ShowTimeSpan(tileInfo->StartDate - ZVTime::currentTimeUTC())),
               true);
    return;
  }
  SetTooltip(tooltipTitle, tooltipDesc, false);
  CancelInvoke(kTooltipTimer);
}

// ---- rewards and keys ------------------------------------------------------------------------

RewardID DungeonQuestTileReward::DisplayableRewardID() const {
  // Only the first type of a reward is shown. A tile with no reward, or with an empty list, gives
  // None.
  const RewardClass* reward = CurrentReward();
  return reward && !reward->RewardTypes.empty() ? reward->RewardTypes.front() : RewardID::None;
}

void DungeonQuestTileReward::Init(DungeonQuestTileInfo* info, int row, int column, int mapWidth) {
  if (!info) return Reject("Cannot initialize DungeonQuestTileReward with null info.");
  if (info->TileType != DungeonQuestTileType::Reward && info->TileType != DungeonQuestTileType::Key) {
    return Reject("Cannot initialize DungeonQuestTileReward with type " + std::string(EnumName(info->TileType)) + ".");
  }
  DungeonQuestTileBase::Init(info, row, column, mapWidth);
  // The base Init has already drawn the tile. The count is hidden again here and appears with the
  // first timer check, which calls UpdateTile.
  if (!rejected_ && rewardCountText.Get()) rewardCountText->gameObject()->SetActive(false);
}

float DungeonQuestTileReward::GetRewardScale() const {
  // Keys are settled first because they carry no reward type to choose by.
  if (CurrentType() == DungeonQuestTileType::Key) return keyIconScale;
  switch (DisplayableRewardID()) {
    case RewardID::SkillResetToken:
      return skillResetIconScale;
    case RewardID::Frame:
      return avatarFrameIconScale;
    default:
      return defaultRewardIconScale;
  }
}

platform::Color DungeonQuestTileReward::GetRewardColor() const {
  const RewardID id = DisplayableRewardID();
  // The first matching entry wins, and a kind without an entry is drawn in white.
  for (const RewardToColorEntry& entry : rewardCountColors) {
    if (entry.rewardID == id) return entry.color;
  }
  return platform::Color::White();
}

// Looks for a number in the first value and then in the second. "Reward:Diamonds:50" gives 50, and
// "Reward:RaidCard:ImpactAttack:3" skips the card's name and gives 3. A number below 1 counts as
// 1, as does a reward without any number. A key returns its own amount unchanged.
int DungeonQuestTileReward::GetRewardAmount() const {
  if (!tileInfo) return 0;
  if (tileInfo->TileType == DungeonQuestTileType::Key) return tileInfo->Amount;
  if (DisplayableRewardID() == RewardID::None) return 0;
  if (tileInfo->TileType != DungeonQuestTileType::Reward) return 1;
  const RewardClass& reward = tileInfo->Reward;
  int value = 0;
  if (!reward.RewardValues.empty() && IsInteger(reward.RewardValues[0], value)) return std::max(value, 1);
  if (reward.RewardValues.size() > 1 && IsInteger(reward.RewardValues[1], value)) return std::max(value, 1);
  return 1;
}

// Puts all parts back to a known look before the kind draws itself. A redraw would otherwise keep
// the smaller scale of a wildcard or the half alpha of an owned avatar.
void DungeonQuestTileReward::SetTileContentSprites() {
  DungeonQuestTileBase::SetTileContentSprites();
  const bool shown = CurrentState() == DungeonQuestTileState::ContentVisible;
  for (platform::Sprite* s : {contentIcon.Get(), rewardPS.Get(), rewardShadowIcon.Get()}) {
    if (s) s->gameObject()->SetActive(shown);
  }
  if (platform::Sprite* icon = contentIcon.Get()) {
    const float s = GetRewardScale() * iconBaseSize;
    icon->size = {s, s};
    icon->transform()->SetLocalScale({1, 1, 1});
    icon->color.a = 1;
  }
  // Off for each kind at first. Only SetRewardAsFrame turns it on again.
  if (platform::Sprite* shadow = backgroundShadow.Get()) shadow->gameObject()->SetActive(false);
  if (RichTextLabel* count = rewardCountText.Get()) {
    count->gameObject()->SetActive(shown);
    if (platform::Label* drawn = count->label()) drawn->color.a = 1;
  }
  // The methods called from here also run for collected tiles. They may choose pictures and hide
  // parts, but must not switch a part on unless the content is visible, or it would come back
  // after collecting.
  if (CurrentType() == DungeonQuestTileType::Key) {
    SetKeyReward();
  } else {
    SetReward();
  }
}

void DungeonQuestTileReward::SetKeyReward() {
  const int v = tileInfo ? tileInfo->VariationId : 0;
  // A variation of 0 adds nothing: gold with 0 gives "KeyGold", and special with 2 gives
  // "KeySpecial2".
  SetContentSprite("Key" + GetTierName() + (v >= 1 ? std::to_string(v) : ""), dqCollection);
  SetRewardAmount();
}

// True when the reward names a rarity instead of a certain item. The comparison is exact, so upper
// and lower case count.
bool DungeonQuestTileReward::IsRewardStringEquipmentRarity() const {
  const RewardClass* reward = CurrentReward();
  if (DisplayableRewardID() != RewardID::Equipment || !reward || reward->RewardValues.empty()) return false;
  const std::string value = reward->RewardValues[0].value_or("");
  return value == "Common" || value == "Rare" || value == "Event" || value == "Legendary" || value == "Mythic";
}

void DungeonQuestTileReward::SetRewardAsEquipment() {
  const RewardClass* reward = CurrentReward();
  const std::string value = reward && !reward->RewardValues.empty() ? reward->RewardValues[0].value_or("") : "";
  // "Legendary" gives "iconEquipmentLegendaryOutlined". "Mythic", "Event" and any text that is no
  // rarity fall back to the treasure picture.
  if (IsRewardStringEquipmentRarity() && value != "Mythic" && value != "Event") {
    SetContentSprite("iconEquipment" + value + "Outlined", shopCollection);
  } else {
    SetContentSprite("iconDQTreasure", dqCollection);
  }
  SetRewardAmount();
}

void DungeonQuestTileReward::SetRewardDefault() {
  // The sprite's name comes from the reward kind's own enumeration name, never from server text.
  SetContentSprite("icon" + std::string(EnumName(DisplayableRewardID())) + "Outlined",
                   shopCollection);
  SetRewardAmount();
}

namespace {
std::string FirstValue(const RewardClass* reward) {
  // A value may itself be empty, so both a missing list and a missing first value read as an empty
  // text.
  return reward && !reward->RewardValues.empty() ? reward->RewardValues[0].value_or("") : "";
}
}  // namespace

void DungeonQuestTileReward::HideCount() {
  if (RichTextLabel* count = rewardCountText.Get()) count->gameObject()->SetActive(false);
}

// Dims icon and label and replaces the count with the word. It does not switch the label on, so a
// collected tile stays bare.
void DungeonQuestTileReward::ShowOwned() {
  if (platform::Sprite* icon = contentIcon.Get()) icon->color.a = 0.5f;
  RichTextLabel* count = rewardCountText.Get();
  if (!count) return;
  count->SetText(LocalizationModel::GetLocalizedString("OWNED"));
  if (platform::Label* drawn = count->label()) drawn->color = {1, 1, 1, 0.5f};
}

void DungeonQuestTileReward::SetRewardAsAvatar() {
  // The picture is looked up only under a known avatar's own name; any other value draws none.
  const AvatarID id =
      ZVTool::GetEnum<AvatarID>(FirstValue(CurrentReward()), true, false, AvatarID::None);
  if (id != AvatarID::None) SetContentSprite(std::string(EnumName(id)), avatarCollection);
  AvatarModel* avatars = AvatarModel::instance();
  // Without an avatar model a known avatar counts as not owned. A name that is no avatar skips
  // this branch and is shown as owned.
  if (id != AvatarID::None && !(avatars && avatars->IsUnlocked(id))) {
    HideCount();
    return;
  }
  ShowOwned();
}

void DungeonQuestTileReward::SetRewardAsFrame() {
  const AvatarFrameId id =
      ZVTool::GetEnum<AvatarFrameId>(FirstValue(CurrentReward()), true, false, AvatarFrameId::None);
  if (id != AvatarFrameId::None) SetContentSprite(std::string(EnumName(id)), frameCollection);
  if (platform::Sprite* shadow = backgroundShadow.Get()) {
    shadow->gameObject()->SetActive(CurrentState() == DungeonQuestTileState::ContentVisible);
  }
  AvatarFrameModel* frames = AvatarFrameModel::instance();
  const AvatarFrameInfo* info =
      frames && id != AvatarFrameId::None ? frames->GetAvatarFrameInfo(id) : nullptr;
  // Frames differ from avatars here: an unknown name, a missing model or a missing record all
  // count as not owned, so only a frame known to be unlocked is dimmed.
  if (!info || !info->IsUnlocked) {
    HideCount();
    return;
  }
  ShowOwned();
}

template <typename T>
void DungeonQuestTileReward::SetTypedRewardIcon(const std::string& collection) {
  const RewardClass* reward = CurrentReward();
  if (collection.empty() || !reward || DisplayableRewardID() == RewardID::None) {
    if (platform::Sprite* icon = contentIcon.Get()) icon->gameObject()->SetActive(false);
    return;
  }
  const T specific = RewardModel::GetSpecificRewardType<T>(*reward);
  // A default value means that the reward names no certain kind, so the general icon is used.
  // "Reward:Perk:5" gives "iconPerkOutlined", while "Reward:Perk:MakeItRain" gives "MakeItRain"
  // from the collection passed in.
  if (specific == T{}) {
    SetContentSprite("icon" + std::string(EnumName(DisplayableRewardID())) + "Outlined",
                     shopCollection);
  } else {
    SetContentSprite(std::string(EnumName(specific)), collection);
  }
}

void DungeonQuestTileReward::SetRewardAsPerk() {
  SetTypedRewardIcon<PerkID>(shopCollection);
  SetRewardAmount();
}

void DungeonQuestTileReward::SetRewardAsPet() {
  SetTypedRewardIcon<PetID>(petCollection);
  SetRewardAmount();
}

void DungeonQuestTileReward::SetRewardAsRaidCard() {
  SetTypedRewardIcon<RaidCardID>(raidCardCollection);
  SetRewardAmount();
}

void DungeonQuestTileReward::SetRaidWildcardReward() {
  SetContentSprite("iconRaidWildcardOutlined", shopCollection);
  SetRewardAmount();
  // The wildcard is drawn at 0.6 of the usual size. SetTileContentSprites sets the scale back to 1
  // before each draw, so the factor does not build up.
  if (platform::Sprite* icon = contentIcon.Get())
    icon->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
}

void DungeonQuestTileReward::SetRewardAsHolidayCurrency() {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  const HolidayEventVisualData* look = holiday ? holiday->LoadVisualData() : nullptr;
  // Without visual data for the event there is no picture to name, so the icon and the count both
  // go.
  if (!look) {
    if (platform::Sprite* icon = contentIcon.Get()) icon->gameObject()->SetActive(false);
    HideCount();
    return;
  }
  SetContentSprite(look->currencySpriteName, look->spriteCollection);
  SetRewardAmount();
}

// Each kind ends by settling its own count label: it shows an amount, hides it or writes the owned
// text. A new kind that needs more than the general icon and an amount gets a case here.
void DungeonQuestTileReward::SetReward() {
  const RewardID id = DisplayableRewardID();
  switch (id) {
    case RewardID::None:
      if (platform::Sprite* icon = contentIcon.Get()) icon->gameObject()->SetActive(false);
      if (RichTextLabel* count = rewardCountText.Get()) count->gameObject()->SetActive(false);
      return;
    case RewardID::Avatar: SetRewardAsAvatar(); return;
    case RewardID::Frame: SetRewardAsFrame(); return;
    case RewardID::Pet:
    case RewardID::SeasonalPet: SetRewardAsPet(); return;
    case RewardID::Equipment:
      SetRewardAsEquipment();
      return;
    case RewardID::Perk: SetRewardAsPerk(); return;
    case RewardID::RaidCard: SetRewardAsRaidCard(); return;
    case RewardID::RaidWildcard: SetRaidWildcardReward(); return;
    case RewardID::HolidayCurrency: SetRewardAsHolidayCurrency(); return;
    // Backgrounds are single items, so they take the general icon and never a number.
    case RewardID::ProfileBackground:
    case RewardID::ProfileBackgroundPlayer:
    case RewardID::ProfileBackgroundRaid:
      SetContentSprite("icon" + std::string(EnumName(id)) + "Outlined", shopCollection);
      HideCount();
      return;
    default:
      SetRewardDefault();
      return;
  }
}

void DungeonQuestTileReward::SetRewardAmount() {
  RichTextLabel* count = rewardCountText.Get();
  if (!count) return;
  const int n = GetRewardAmount();
  // A single item needs no number, so 0 and 1 hide the label.
  if (n < 2) {
    count->gameObject()->SetActive(false);
    return;
  }
  count->SetText(std::to_string(n));
  // Replaces the whole colour, alpha included, so the tint depends on the reward kind alone.
  if (platform::Label* drawn = count->label()) drawn->color = GetRewardColor();
}

void DungeonQuestTileReward::OnContentVisibleTileClicked() {
  DungeonQuestModel* dq = Model();
  if (!dq) return;
  platform::Handle<DungeonQuestTileReward> self(this);
  // No tile is passed: one tap asks the model to collect all rewards, not just this one. The
  // handle covers a view that is gone by the time the answer comes, and this view reacts only to a
  // failed connection.
  dq->CollectAllRewards([self](const ServerResponse& response) {
    if (!response.CouldNotConnectToServer()) return;
    if (DungeonQuestTileReward* view = self.Get()) FlashNoConnection(view->noConnectionIcon);
  });
}

// ---- building the views ----------------------------------------------------------------------

namespace {

// The parts are layered by z, from the floor at 0 through marker, content and effects to the
// button at -0.08, with the tooltip in front at -0.3. Sizes follow from the cell, so a view scales
// with the map.
void BuildBase(DungeonQuestTileBase* view, GameObject* go, float cell) {
  view->background = AddSprite(go, "Background", {0, 0, 0}, cell, "tileDQFloor1");
  view->questionMarkIcon = AddSprite(go, "QuestionMark", {0, 0, -0.02f}, cell * 0.8f, "tileDQUnknown");
  view->contentIcon = AddSprite(go, "Content", {0, 0, -0.04f}, cell * 0.8f);
  view->revealingPSHolder = Child(go, "RevealingHolder", {0, 0, -0.06f});
  view->exploringPSHolder = Child(go, "ExploringHolder", {0, 0, -0.06f});
  GameObject* tap = Child(go, "TileButton", {0, 0, -0.08f});
  // A touch ranks widgets by their pictures' order: a clear box in the tile's order keeps the
  // tile's button over the panel's box (with none it ranked under it and took no tap).
  auto* clear = tap->AddComponent<platform::Sprite>();
  clear->size = {cell, cell};
  clear->color = {0, 0, 0, 0};
  clear->showName = false;
  if (platform::Sprite* floor = view->background.Get()) clear->sortingOrder = floor->sortingOrder;
  auto* button = tap->AddComponent<platform::Button>();
  button->hitSize = {cell, cell};
  view->tileButton = button;
  // The bubble: its tip on the tile, its text box above and to the right; tiles in the right
  // half move the box left by tooltipLeftOffset.
  GameObject* root = Child(go, "Tooltip", {0, 0, -0.3f});
  auto* rootRect = root->AddComponent<platform::RectTransform>();
  rootRect->sizeDelta = {cell, cell};
  AddSprite(root, "Tip", {0, cell * 0.55f, 0}, cell * 0.3f, "tooltipDQTip");
  // The place given here and the anchored position below hold the same offsets, and Init later
  // moves both by the same amount to keep them in step.
  GameObject* box = Child(root, "TooltipText", {cell * 2.0f, cell * 1.6f, 0});
  auto* boxRect = box->AddComponent<platform::RectTransform>();
  boxRect->sizeDelta = {cell * 5.0f, cell * 1.8f};
  // The layout places a rectangle by its anchored position.
  boxRect->anchoredPosition = {cell * 2.0f, cell * 1.6f};
  AddSprite(box, "Bubble", {0, 0, 0}, cell * 5.0f, "tooltipDQBubble")->size = {cell * 5.0f,
                                                                               cell * 1.8f};
  // The tooltip button sits on the tile's own object and not on the bubble's, because the bubble
  // is inactive while it is hidden.
  auto* tip = go->AddComponent<TooltipButton>();
  tip->button = button;
  tip->tooltipRoot = rootRect;
  tip->textContainer = boxRect;
  tip->titleText = PanelKit::AddText(box, "Title", {0, cell * 0.45f, -0.02f},
                                     {cell * 4.8f, cell * 0.5f}, cell * 0.3f);
  tip->descText = PanelKit::AddText(box, "Desc", {0, -cell * 0.3f, -0.02f},
                                    {cell * 4.8f, cell * 1.0f}, cell * 0.24f);
  tip->autoHideDuration = 3;
  // Starts off and hidden. UpdateTooltip switches the button on when there is something to tell.
  tip->SetEnabled(false);
  root->SetActive(false);
  view->tooltipButton = tip;
  // The text box and not the whole bubble, so the shift in Init moves the text while the tip stays
  // on the tile.
  view->tooltipTextHolder = box;
}

platform::Sprite* NoConnectionIcon(GameObject* go, float cell) {
  platform::Sprite* icon = AddSprite(go, "NoConnection", {cell * 0.3f, cell * 0.3f, -0.07f}, cell * 0.4f,
                                     "iconNoConnection");
  // Transparent until FlashNoConnection shows it.
  icon->color = {1, 1, 1, 0};
  return icon;
}

// Kinds without extra parts end up here. The choice goes by the exact view type, so a class
// derived from a specialised one needs its own specialisation.
template <typename T>
void BuildExtra(T*, GameObject*, float) {}

template <>
void BuildExtra(DungeonQuestTileLadder* view, GameObject* go, float cell) {
  view->noConnectionIcon = NoConnectionIcon(go, cell);
}

template <>
void BuildExtra(DungeonQuestTileReward* view, GameObject* go, float cell) {
  view->rewardShadowIcon = AddSprite(go, "RewardShadow", {0, -cell * 0.25f, -0.03f}, cell * 0.7f, "rewardDQShadow");
  view->backgroundShadow = AddSprite(go, "BackgroundShadow", {0, 0, -0.03f}, cell * 0.9f, "rewardDQShadow");
  view->rewardPS = AddSprite(go, "RewardPS", {0, 0, -0.035f}, cell, "fxDQReward");
  // The content's parts show once the tile is opened.
  for (platform::Sprite* part : {view->rewardShadowIcon.Get(), view->backgroundShadow.Get(), view->rewardPS.Get()}) {
    part->gameObject()->SetActive(false);
  }
  // Half a cell is the base that GetRewardScale multiplies: with a cell of 0.5 the base is 0.25.
  view->iconBaseSize = cell * 0.5f;
  GameObject* label = PanelTemplates::AddLabel(go, "Count", {cell * 0.2f, -cell * 0.3f, -0.05f},
                                               {cell * 0.6f, cell * 0.3f}, cell * 0.25f);
  view->rewardCountText = label->GetComponent<RichTextLabel>();
  view->noConnectionIcon = NoConnectionIcon(go, cell);
  // Kinds not listed here are counted in white.
  view->rewardCountColors = {{RewardID::Diamonds, {0.6f, 0.9f, 1.0f, 1}},
                             {RewardID::EquipmentShards, {1.0f, 0.8f, 0.4f, 1}},
                             {RewardID::SkillPoint, {0.7f, 1.0f, 0.6f, 1}}};
}

}  // namespace

template <typename T>
T* CreateDungeonQuestTileView(GameObject* parent, float cellSize) {
  // Holds Awake back until the parts below are assigned. Run inside AddComponent, it would find no
  // button to connect and no holders for the effects.
  platform::DeferAwakeScope defer;
  GameObject* go = Child(parent, "Tile", {0, 0, 0});
  auto* view = go->AddComponent<T>();
  BuildBase(view, go, cellSize);
  BuildExtra(view, go, cellSize);
  return view;
}

// The template's body is in this file, so each view type that callers create needs its own
// instantiation here, or the program does not link.
template DungeonQuestTileBase* CreateDungeonQuestTileView<DungeonQuestTileBase>(GameObject*, float);
template DungeonQuestTileDoor* CreateDungeonQuestTileView<DungeonQuestTileDoor>(GameObject*, float);
template DungeonQuestTileDoorSecret* CreateDungeonQuestTileView<DungeonQuestTileDoorSecret>(GameObject*, float);
template DungeonQuestTileLadder* CreateDungeonQuestTileView<DungeonQuestTileLadder>(GameObject*, float);
template DungeonQuestTileReward* CreateDungeonQuestTileView<DungeonQuestTileReward>(GameObject*, float);
