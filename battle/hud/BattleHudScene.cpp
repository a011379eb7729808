// The battle's pieces of the HUD, laid out under the HUD's top anchor below the gold counter:
// the stage bar with the wave count, the special monsters' effect indicators and the monster
// health bar. Everything here is scene data; the behaviour lives in the scripts.
#include <algorithm>
#include <string>

#include "battle/hud/MonsterHPScript.h"
#include "battle/hud/StageProgressionScript.h"
#include "battle/hud/WaveDisplay.h"
#include "battle/specials/SpecialGorakUIScript.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/HUD.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;
using platform::Sprite;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr char kBattleCollection[] = "BattleCollection";
constexpr char kHudCollection[] = "HUDCollection";
// The menu bar's lists draw at order 0 and cover the battle HUD when a tab opens.
constexpr int kUnderTheLists = -20;
constexpr int kFrameOrder = kUnderTheLists + 10;
constexpr int kIconOrder = kUnderTheLists + 11;
constexpr int kTextOrder = kUnderTheLists + 12;

// Where the pieces sit under the top anchor, in HUD units (the gold counter is at -1.25).
constexpr float kStageBarY = -2.45f;
constexpr float kIconSpacing = 1.2f;
constexpr float kIndicatorRowY = -4.55f;
constexpr float kIndicatorRowX = -1.8f;
// The health bar's holder; the bar itself sits at its own local y, set when the game loads.
constexpr float kHealthBarHolderY = -4.45f;
constexpr Vector2 kBarPixels{520, 58};
constexpr float kPixelsPerUnit = 100.0f;

GameObject* Child(const char* name, GameObject* parent, Vector3 local = {}) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(local);
  return go;
}

Sprite* MakeSprite(GameObject* go, const char* collection, const std::string& frame, Vector2 size,
                   int order) {
  Sprite* sprite = go->AddComponent<Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(collection), frame);
  sprite->size = size;
  sprite->sortingOrder = order;
  return sprite;
}

Sprite* Sliced(GameObject* go, const char* collection, const char* frame, Vector2 pixels,
               int order) {
  Sprite* sprite = MakeSprite(go, collection, frame, {0, 0}, order);
  sprite->type = platform::SpriteType::Sliced;
  sprite->dimensions = pixels;
  return sprite;
}

RichTextLabel* Text(GameObject* go, float fontSize, int order = kTextOrder) {
  auto* label = go->AddComponent<platform::Label>();
  label->fontSize = fontSize;
  label->bold = true;
  label->wordWrap = false;
  label->sortingOrder = order;
  return go->AddComponent<RichTextLabel>();
}

// --- stage bar and wave count ----------------------------------------------------------------

void AddStageBar(GameObject* top) {
  GameObject* bar = Child("StageProgression", top, {0, kStageBarY, 0});
  StageProgressionScript* script = bar->AddComponent<StageProgressionScript>();
  GameObject* row = Child("Icons", bar);
  script->animator = row;
  script->animatorSlide = kIconSpacing;
  struct Slot {
    const char* name;
    float x;
    float size;
    platform::Handle<Sprite> StageProgressionScript::*icon;
    platform::Handle<TextMeshLabel> StageProgressionScript::*text;
  };
  const Slot slots[] = {
      {"PrevPrevStage", -2 * kIconSpacing, 0.8f, &StageProgressionScript::prevPrevStageIcon,
       &StageProgressionScript::prevPrevStageText},
      {"PrevStage", -kIconSpacing, 0.8f, &StageProgressionScript::prevStageIcon,
       &StageProgressionScript::prevStageText},
      {"CurrentStage", 0, 1.1f, &StageProgressionScript::currentStageIcon,
       &StageProgressionScript::currentStageText},
      {"NextStage", kIconSpacing, 0.8f, &StageProgressionScript::nextStageIcon,
       &StageProgressionScript::nextStageText},
  };
  for (const Slot& slot : slots) {
    GameObject* icon = Child(slot.name, row, {slot.x, 0, 0});
    script->*slot.icon = MakeSprite(icon, kBattleCollection, "StageIcon0_0",
                                    {slot.size, slot.size}, kIconOrder);
    script->*slot.text = Text(Child("Number", icon, {0, -slot.size * 0.62f, 0}), 0.3f);
  }
  // The lock fillers under the current and the next icon.
  Sprite* lock = MakeSprite(Child("BGLockTimer", row, {0, -0.05f, 0}), kHudCollection,
                            "badgeCircle", {1.3f, 1.3f}, kFrameOrder);
  lock->type = platform::SpriteType::Filled;
  lock->fillMethod = platform::FillMethod::Radial360;
  lock->color = {1, 1, 1, 0.55f};
  lock->gameObject()->SetActive(false);
  script->bgLockTimerFiller = lock;
  Sprite* next = MakeSprite(Child("BGLockNextTimer", row, {kIconSpacing, -0.05f, 0}),
                            kHudCollection, "badgeCircle", {1.0f, 1.0f}, kFrameOrder);
  next->color = {1, 1, 1, 0.55f};
  next->gameObject()->SetActive(false);
  script->bgLockNextTimerFiller = next;
  // Three dots left of the icons: stages further back.
  GameObject* dots = Child("DotsLeft", bar, {-2.95f * kIconSpacing, 0, 0});
  script->dotsLeft = MakeSprite(dots, kHudCollection, "badgeCircle", {0.22f, 0.22f}, kIconOrder);
  for (float dx : {-0.3f, 0.3f}) {
    MakeSprite(Child("Dot", dots, {dx, 0, 0}), kHudCollection, "badgeCircle", {0.22f, 0.22f},
               kIconOrder);
  }
  // The fillers take the stage icons' theme colours.
  script->stageFillerColors = {
      {0.59f, 0.43f, 0.9f, 1}, {0.24f, 0.78f, 0.9f, 1}, {0.31f, 0.71f, 0.35f, 1},
      {0.67f, 0.75f, 0.24f, 1}, {0.94f, 0.39f, 0.16f, 1}, {0.75f, 0.63f, 0.43f, 1},
      {0.59f, 0.82f, 0.98f, 1}, {0.9f, 0.75f, 0.27f, 1},  {0.59f, 0.59f, 0.67f, 1},
      {0.31f, 0.35f, 0.75f, 1}, {0.9f, 0.63f, 0.27f, 1},  {0.86f, 0.35f, 0.47f, 1},
      {0.51f, 0.82f, 0.43f, 1}, {0.78f, 0.43f, 0.27f, 1}, {0.78f, 0.16f, 0.24f, 1}};

  GameObject* wave = Child("WaveDisplay", top, {0, kStageBarY - 1.3f, 0});
  WaveDisplay* display = wave->AddComponent<WaveDisplay>();
  GameObject* shown = Child("WaveCount", wave);
  display->display = shown;
  display->waveText = Text(shown, 0.36f);
}

// --- special monster indicators --------------------------------------------------------------

template <typename Indicator>
void AddIndicator(GameObject* row, const char* name, const char* sprite, float x) {
  GameObject* holder = Child(name, row, {x, 0, 0});
  Indicator* script = holder->AddComponent<Indicator>();
  GameObject* shown = Child("Indicator", holder);
  MakeSprite(shown, kBattleCollection, sprite, {0.62f, 0.62f}, kIconOrder);
  script->uiObject = shown;
  script->textDisplay = Text(Child("Counter", shown, {0, -0.45f, 0}), 0.24f);
  auto* collider = shown->AddComponent<platform::BoxCollider2D>();
  collider->size = {0.7f, 0.7f};
  auto* button = shown->AddComponent<platform::Button>();
  auto* tip = shown->AddComponent<TooltipButton>();
  tip->button = button;
  // The bubble stays on the screen above the indicators nearest its edges.
  constexpr float kBubbleWidth = 4.2f;
  constexpr float kBubbleReach = 3.0f;
  const float along = kIndicatorRowX + x;
  GameObject* bubble =
      Child("Bubble", shown, {std::clamp(along, -kBubbleReach, kBubbleReach) - along, -1.4f, -1});
  auto* bubbleRect = bubble->AddComponent<platform::RectTransform>();
  bubbleRect->sizeDelta = {kBubbleWidth, 1.4f};
  Sliced(bubble, kHudCollection, "counterFrame", {420, 140}, kTextOrder + 1);
  tip->tooltipRoot = bubbleRect;
  GameObject* box = Child("TextBox", bubble);
  auto* boxRect = box->AddComponent<platform::RectTransform>();
  boxRect->sizeDelta = {4, 1.2f};
  tip->textContainer = boxRect;
  tip->titleText = Text(Child("Title", box, {0, 0.3f, 0}), 0.26f, kTextOrder + 2);
  tip->descText = Text(Child("Desc", box, {0, -0.2f, 0}), 0.2f, kTextOrder + 2);
  bubble->SetActive(false);
  script->toolTip = tip;
}

void AddIndicators(GameObject* top) {
  // Left of the middle: the new player's objective box stands right of it on the same band.
  GameObject* row = Child("SpecialGorakIndicators", top, {kIndicatorRowX, kIndicatorRowY, 0});
  AddIndicator<RadeduvozeUIScript>(row, "RadeduvozeIndicator", "radeduvozeIndicator", -1.8f);
  AddIndicator<HaystUIScript>(row, "HaystIndicator", "haystIndicator", -0.6f);
  AddIndicator<KratosUIScript>(row, "KratosIndicator", "kratosIndicator", 0.6f);
  AddIndicator<SnapUIScript>(row, "SnapIndicator", "snapIndicator", 1.8f);
}

// --- monster health bar ----------------------------------------------------------------------

void AddHealthBar(GameObject* top) {
  GameObject* holder = Child("MonsterHPBarHolder", top, {0, kHealthBarHolderY, 0});
  GameObject* bar = Child("MonsterHPBar", holder, {0, -1.68f, 0});
  MonsterHPScript* script = bar->AddComponent<MonsterHPScript>();
  script->barBGSprite =
      Sliced(Child("BarBG", bar), kBattleCollection, "MonsterHPBarBG", kBarPixels, kFrameOrder);
  // The fill grows from the bar's left inner edge.
  const float inset = 6;
  GameObject* fillObject =
      Child("Fill", bar, {-(kBarPixels.x / 2 - inset) / kPixelsPerUnit, 0.02f, 0});
  Sprite* fill = Sliced(fillObject, kBattleCollection, "MonsterHPBarRed",
                        {kBarPixels.x - 2 * inset, kBarPixels.y - 12}, kIconOrder);
  fill->anchor = {0, 0.5f};
  script->fillSprite = fill;
  script->headerIcon = MakeSprite(Child("HeaderIcon", bar, {-kBarPixels.x / 2 / kPixelsPerUnit, 0.1f, 0}),
                                  kBattleCollection, "monsterIcon", {0.62f, 0.62f}, kTextOrder);
  script->monsterNameText = Text(Child("Name", bar, {0, 0.55f, 0}), 0.32f);
  script->monsterHPText = Text(Child("HP", bar, {0, 0.02f, 0}), 0.28f, kTextOrder + 1);
  GameObject* sparks = Child("Electricity", bar);
  auto* particles = sparks->AddComponent<platform::ParticleSystem>();
  particles->emitter.color = {0.6f, 0.85f, 1, 1};
  particles->sortingOrder = kTextOrder + 2;
  particles->playOnAwake = true;
  sparks->SetActive(false);
  script->electricity = sparks;
  GameObject* honour = Child("Honour", bar, {kBarPixels.x / 2 / kPixelsPerUnit + 0.35f, 0, 0});
  script->honourIcon = Sliced(honour, kHudCollection, "counterFrame", {60, 50}, kTextOrder);
  script->honourAmountText = Text(Child("Amount", honour), 0.26f, kTextOrder + 1);
  script->honourVisuals = honour;
  honour->SetActive(false);
}

void AddBattleHud(platform::Scene&) {
  // The scripts wake once their scene data is set, as when the scene builds them.
  platform::DeferAwakeScope defer;
  HUD* hud = HUD::instance();
  GameObject* top = hud ? hud->topAnchor.Get() : nullptr;
  GameObject* root = GameObject::Create("BattleHud", top);
  AddStageBar(root);
  AddIndicators(root);
  AddHealthBar(root);
  ZVTool::SetLayerRecursively(root, ZVConst::LAYER_HUD);
}

}  // namespace

// The health bar, stage bar, wave count and special-monster indicators go on the HUD, so after it,
// and find the special monster kinds in their Awake, so after those; after the quick-time events,
// where they have always come.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("Hud", "SpecialGoraks", "QuickTimeEvents"),
                      BattleHud, AddBattleHud);
