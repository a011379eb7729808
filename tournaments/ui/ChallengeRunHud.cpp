/*
 * Builds and runs the challenge run's additions to the play scene's HUD: a vertical bar showing
 * progress to the next reward threshold, a dimming overlay with a tooltip on the clan button, and
 * a swapped egg picture. Two scene factories attach these on every play scene; each component then
 * checks IsInChallengeMode itself and, outside a run, destroys the bar, switches the overlay off
 * or leaves the sprite alone. For the bar, control goes from a changed language, max stage or
 * tournament info to UpdateInfo, which takes the thresholds from ChallengeTournamentModel, has
 * Compute turn them into a View and paints that. The builders must set the handles before Start or
 * Awake reads them.
 */
#include "tournaments/ui/ChallengeRunHud.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "foundation/DateTime.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ui/ChallengeProgressionScreens.h"
#include "ui/CurrencyDisplay.h"
#include "ui/HUD.h"
#include "ui/PanelKit.h"
#include "ui/UILocationInfo.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;

namespace {

using PanelKit::L;
using PanelKit::SetText;
using PanelKit::Show;

bool StartDatePassed() {
  DateTime start = DateTime::MinValue;
  // A start date that does not read puts the feature on.
  if (!DateTime::TryParse(ServerVarsModel::challengeTournamentProgressionRewardsStartDate, start)) {
    // Reset in case the failed parse left something in start. With the minimum date the comparison
    // below always holds.
    start = DateTime::MinValue;
  }
  return ZVTime::currentTimeUTC() >= start;
}

}  // namespace

// ---- the progression bar ----

std::string ChallengeTournamentProgressionBar::Thousands(int stage) {
  // Three decimals keep every single stage distinct, then the padding goes: 1250 becomes "1.250"
  // and "1.25K", 1000 becomes "1.000", "1." and "1K". Stripping zeros stops at the decimal point,
  // so 10000 gives "10K" and 0 gives "0K" rather than an empty number.
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(stage) / 1000.0);
  std::string number = text;
  while (!number.empty() && number.back() == '0') number.pop_back();
  if (!number.empty() && number.back() == '.') number.pop_back();
  return ZVTool::Format("{0}K", number);
}

// Pure calculation from the model's numbers to what the bar shows, with no access to the scene.
// maskHeight is the covered part, so 0 means a full bar and MAX_MASK_Y_SIZE an empty one.
ChallengeTournamentProgressionBar::View ChallengeTournamentProgressionBar::Compute(int stage, int level, int next,
                                                                                 int previous, bool completedAll,
                                                                                 int interval) {
  View v;
  // Normal progress towards next begins once the stage is a whole interval past previous. Level 1
  // always comes here, since it has no lower level to show as reached. With previous 1000 and
  // interval 20, stage 1019 still shows the reached threshold and stage 1020 starts the new climb.
  if (stage >= previous + interval || level == 1) {
    v.valueText = Thousands(next);
    // Equal thresholds would divide by zero, so the span becomes 1: with both at 500, stage 530
    // gives 30, which the clamp below turns into a full bar.
    const double span = next == previous ? 1.0 : static_cast<double>(next - previous);
    const double f = static_cast<double>(stage - previous) / span;
    // From 1000 to 2000, stage 1250 gives 0.25, so the mask covers the upper 75 percent. A stage
    // below previous leaves the bar empty, and one beyond next is held at full so the height can't
    // go negative.
    v.maskHeight = f < 0 ? MAX_MASK_Y_SIZE : static_cast<float>((1 - std::min(f, 1.0)) * MAX_MASK_Y_SIZE);
    v.completed = completedAll;
    v.levelShown = level;
  } else {
    // A threshold passed less than the interval ago: it shows reached, full and green.
    v.valueText = Thousands(previous);
    // The level passed in is the one being worked towards, so the threshold just reached belongs
    // to the one before: level 3 shows 2. Once all are completed there is no further level and the
    // number stays as it is.
    v.levelShown = completedAll ? level : level - 1;
    v.completed = true;
    v.maskHeight = 0;
  }
  v.hideCompleted = completedAll;
  return v;
}

void ChallengeTournamentProgressionBar::Start() {
  if (LocalizationModel* loc = LocalizationModel::instance) {
    connections_.push_back(loc->LanguageChangedDelegate.Connect([this](Language) { SetTexts(); }));
  }
  if (StageLogicController* stages = StageLogicController::instance()) {
    connections_.push_back(stages->MaxStageChangedDelegate.Connect([this](int) { UpdateInfo(); }));
  }
  if (ChallengeTournamentModel* model = ChallengeTournamentModel::instance()) {
    connections_.push_back(model->InfoUpdatedDelegate.Connect([this](const ChallengeTournamentInfo*) { UpdateInfo(); }));
  }
  if (platform::Button* b = chestIcon.Get()) {
    // The handler captures nothing and looks the model up on each tap, so the panel opens with the
    // record current at that moment, and a tap without a record does nothing more than its sound.
    connections_.push_back(b->onClick.Connect([] {
      PanelKit::PlayTap();
      ChallengeTournamentModel* model = ChallengeTournamentModel::instance();
      if (model && model->CurrentInfo) {
        PanelFactory::CreateChallengeTournamentPrizesPanel(*model->CurrentInfo,
                                                           ChallengeTournamentPrizesPanel::PrizeTab::Progression);
      }
    }));
  }
  // The bar is built on every play scene, so this is where it removes itself outside a run or
  // before the start date. The subscriptions made above are released in OnDestroy.
  if (!ChallengeTournamentModel::IsInChallengeMode || !StartDatePassed()) {
    GameObject::Destroy(gameObject());
    return;
  }
  Show(uiContainer, true);
  SetTexts();
}

void ChallengeTournamentProgressionBar::OnDestroy() {
  // The model and language handlers capture this component, so they must be disconnected before it
  // goes away.
  connections_.clear();
}

void ChallengeTournamentProgressionBar::SetTexts() {
  SetText(stageText, L("STAGE_CAPTION"));
  // UpdateInfo formats the level into this string, so it must be loaded before the call below;
  // that call also redraws the level after a language change.
  levelString = L("PROGRESSIVE_REWARD_LEVEL");
  UpdateInfo();
}

void ChallengeTournamentProgressionBar::UpdateInfo() {
  ChallengeTournamentModel* model = ChallengeTournamentModel::instance();
  if (!model || !model->CurrentInfo) {
    // Only the container is hidden, not the root with this component, and the subscriptions stay,
    // so a later info update can bring the bar back.
    Show(uiContainer, false);
    return;
  }
  Show(uiContainer, true);
  PlayerModel* player = PlayerModel::instance();
  // Without a player model the bar counts from stage 1.
  const int stage = player ? player->GetMaxStageReached() : 1;
  int level = 1, next = 0, previous = 0;
  bool completedAll = false;
  // Fills level, next, previous and completedAll, which Compute then reads together.
  model->GetNextReward(stage, level, next, previous, completedAll);
  shown = Compute(stage, level, next, previous, completedAll,
                  ServerVarsModel::challengeTournamentProgressionCompletedBarStagesInterval);
  SetText(stageValueText, shown.valueText);
  SetText(levelText, ZVTool::Format(levelString, shown.levelShown));
  // Only the height changes; the width set in Build is kept.
  if (platform::Sprite* m = mask.Get()) m->size = {m->size.x, shown.maskHeight};
  if (shown.hideCompleted) {
    for (const auto& go : hideIfCompleted) Show(go, false);
  }
  if (platform::Sprite* t = triangleSprite.Get()) t->SetColor(shown.completed ? completedColor : fillColor);
  Show(checkmark, shown.completed);
  if (platform::Sprite* f = fillSprite.Get()) {
    f->SetSprite(platform::SpriteCollection::Find(CurrencySprites::kChallengeCollection),
                 shown.completed ? kGreenFill : kPinkFill);
  }
}

GameObject* ChallengeTournamentProgressionBar::Build(GameObject* parent) {
  // In the HUD's units (19.2 high). Its parts draw on the side columns' orders: under the menu
  // bar's lists (order 0), which cover it when expanded, and under any panel.
  constexpr int kBarOrder = -10, kIconOrder = -9, kTextOrder = -8;
  constexpr float kWidth = 0.5f;
  constexpr float kTop = MAX_MASK_Y_SIZE / 2;
  GameObject* root = GameObject::Create("ChallengeTournamentProgressionBar", parent);
  root->transform()->SetLocalPosition({0, 0, -1});
  root->transform()->SetLocalScale({0.8f, 0.8f, 1});
  // On the right column under its buttons, where no button of the run comes: the place is in
  // halves of the top band's width, so it keeps to the edge on every screen.
  auto* place = root->AddComponent<UILocationInfo>();
  place->Pos_IN = {0.87f, -16.2f};
  place->Pos_OUT = {1.3f, -16.2f};
  place->animDuration = 0;
  place->Reposition();
  // The handles are filled in after the component is added, so Start, which connects the chest
  // button and paints the parts, must not run until Build has finished.
  auto* bar = root->AddComponent<ChallengeTournamentProgressionBar>();
  GameObject* box = PanelKit::AddGroup(root, "Container");
  bar->uiContainer = box;
  // Flat parts are the interface's white tinted; the fill takes its bar picture as it updates.
  auto part = [&](const char* name, platform::Vector3 at, platform::Vector2 size, platform::Color tint, int order) {
    auto* s = PanelKit::AddGroup(box, name, at)->AddComponent<platform::Sprite>();
    s->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
    s->size = size;
    s->color = tint;
    s->showName = false;
    s->sortingOrder = order;
    return s;
  };
  auto text = [&](const char* name, float y, float fontSize) {
    RichTextLabel* label = PanelKit::AddText(box, name, {0, y, -0.1f}, {1.4f, fontSize * 1.25f}, fontSize);
    if (label) label->label()->sortingOrder = kTextOrder;
    return label;
  };
  // The fill's picture carries its own colour.
  bar->fillSprite = part("Fill", {0, 0, -0.1f}, {kWidth, MAX_MASK_Y_SIZE}, {1, 1, 1, 1}, kBarOrder);
  // The mask hangs from the bar's top: its height hides the part not yet filled.
  bar->mask = part("Mask", {0, kTop, -0.15f}, {kWidth, MAX_MASK_Y_SIZE}, {0.1f, 0.08f, 0.14f, 1}, kIconOrder);
  // Anchored at its top edge, the mask shrinks upwards as its height drops, so the fill appears
  // from the bottom. It needs a higher sorting order than the fill to cover it.
  bar->mask->anchor = {0.5f, 1};
  bar->triangleSprite = part("Triangle", {0, -kTop - 0.12f, -0.1f}, {kWidth + 0.1f, 0.2f}, bar->fillColor, kBarOrder);
  bar->stageText = text("StageCaption", kTop + 0.72f, 0.26f);
  bar->stageValueText = text("StageValue", kTop + 0.33f, 0.32f);
  bar->levelText = text("Level", -kTop - 0.5f, 0.28f);
  GameObject* check = PanelKit::AddGroup(box, "Checkmark", {0, kTop - 0.3f, -0.2f});
  RichTextLabel* mark = PanelKit::AddText(check, "Mark", {0, 0, 0}, {0.5f, 0.5f}, 0.42f);
  mark->SetText("<sprite name=checkmark>");
  mark->label()->sortingOrder = kTextOrder;
  check->SetActive(false);
  bar->checkmark = check;
  GameObject* chest = PanelKit::AddGroup(box, "ChestIcon", {0, -kTop - 1.2f, -0.2f});
  auto* icon = chest->AddComponent<platform::Sprite>();
  icon->size = {0.8f, 0.72f};
  icon->sortingOrder = kIconOrder;
  icon->SetSprite(platform::SpriteCollection::Find(CurrencySprites::kChallengeCollection), "ct_progressive_chest");
  auto* hit = chest->AddComponent<platform::Button>();
  hit->hitSize = {0.8f, 0.72f};
  bar->chestIcon = hit;
  bar->hideIfCompleted.emplace_back(bar->stageText.Get() ? bar->stageText->gameObject() : nullptr);
  // Hidden until Start has decided whether the bar applies, so unfilled texts don't show.
  box->SetActive(false);
  // Drawn by the HUD's camera, as the top it hangs on.
  ZVTool::SetLayerRecursively(root, parent != nullptr ? parent->layer() : root->layer());
  return root;
}

namespace {

// On the HUD of every play scene; outside a run it goes at its start.
void BuildProgressionBar(platform::Scene&) {
  HUD* hud = HUD::instance();
  // The bar hangs on the top anchor; without a HUD or that anchor none is built.
  GameObject* parent = hud ? hud->topAnchor.Get() : nullptr;
  if (!parent) return;
  ChallengeTournamentProgressionBar::Build(parent);
}

}  // namespace

// Hangs on the HUD's top and reads the challenge model and the battle's stages.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("Hud", "ChallengeTournamentModel"),
                      ChallengeTournamentProgressionBar, BuildProgressionBar);

// ---- the run's overlays ----

void ChallengeTournamentObjectToggle::Start() {
  TooltipButton::Start();
  platform::Button* b = button.Get();
  GameObject* target = b ? b->gameObject() : gameObject();
  if (!ChallengeTournamentModel::IsInChallengeMode) {
    // Outside a run the whole overlay is switched off, its invisible button included, so taps
    // reach the feature's own button again.
    target->SetActive(false);
    return;
  }
  target->SetActive(true);
  Init("DISABLED", "CHALLENGE_TOURNAMENT_DISABLED_TOOL_TIP");
  // Halves the opacity of the pictures and texts that Attach collected from the feature; the
  // overlay's own parts are not among them.
  for (const auto& s : dimSprites) {
    if (platform::Sprite* sprite = s.Get()) {
      platform::Color c = sprite->color;
      c.a = 0.5f;
      sprite->SetColor(c);
    }
  }
  for (const auto& t : dimTexts) {
    if (RichTextLabel* text = t.Get()) text->label()->color.a = 0.5f;
  }
}

// Lays a tappable overlay with a hidden tooltip over a feature and returns its toggle, or null
// when there is no feature. Whether it stays on is decided later, in Start.
ChallengeTournamentObjectToggle* ChallengeTournamentObjectToggle::Attach(GameObject* feature,
                                                                         platform::Vector2 size) {
  if (!feature) return nullptr;
  platform::DeferAwakeScope defer;
  std::vector<platform::Handle<platform::Sprite>> sprites;
  // Collected before the overlay is created, and inactive children count too. If the overlay's
  // face were in the list, dimming would raise its alpha from 0 to 0.5 and show a black square
  // over the button.
  for (platform::Sprite* sprite : feature->GetComponentsInChildren<platform::Sprite>(true)) {
    sprites.emplace_back(sprite);
  }
  std::vector<platform::Handle<RichTextLabel>> texts;
  for (RichTextLabel* text : feature->GetComponentsInChildren<RichTextLabel>(true)) texts.emplace_back(text);
  int order = 0;
  // The highest order among the feature's sprites, at least 0. With sprites at 3 and 7 the face
  // gets 8 and the tooltip's background 9, so both lie above the feature.
  for (const auto& s : sprites) order = std::max(order, s.Get()->sortingOrder);
  GameObject* overlay = PanelKit::AddGroup(feature, "ChallengeTournamentObjectToggle", {0, 0, -0.2f});
  // An invisible face above the feature's own pictures: the overlay's button takes the tap.
  auto* face = overlay->AddComponent<platform::Sprite>();
  face->size = size;
  face->showName = false;
  face->color = {0, 0, 0, 0};
  face->sortingOrder = order + 1;
  auto* hit = overlay->AddComponent<platform::Button>();
  hit->hitSize = size;
  auto* toggle = overlay->AddComponent<ChallengeTournamentObjectToggle>();
  toggle->button = hit;
  toggle->dimSprites = std::move(sprites);
  toggle->dimTexts = std::move(texts);
  GameObject* tip = PanelKit::AddGroup(overlay, "Tooltip", {1.4f, -1.0f, -0.4f});
  auto* tipRect = tip->AddComponent<platform::RectTransform>();
  tipRect->sizeDelta = {3.4f, 1.1f};
  auto* back = tip->AddComponent<platform::Sprite>();
  back->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  back->size = {3.4f, 1.1f};
  back->showName = false;
  back->color = {0.08f, 0.08f, 0.12f, 0.95f};
  back->sortingOrder = order + 2;
  toggle->titleText = PanelKit::AddText(tip, "Title", {0, 0.25f, -0.05f}, {3.2f, 0.36f}, 0.22f);
  toggle->descText = PanelKit::AddText(tip, "Desc", {0, -0.2f, -0.05f}, {3.2f, 0.56f}, 0.16f);
  toggle->tooltipRoot = tipRect;
  tip->SetActive(false);
  return toggle;
}

ChallengeTournamentSpriteSwapper* ChallengeTournamentSpriteSwapper::Attach(platform::Sprite* sprite,
                                                                           std::string ctSpriteName) {
  if (!sprite) return nullptr;
  // Awake reads ctSprite and ctSpriteName, which are set only after AddComponent, so it has to be
  // held back until this function is done.
  platform::DeferAwakeScope defer;
  auto* swapper = sprite->gameObject()->AddComponent<ChallengeTournamentSpriteSwapper>();
  swapper->ctSprite = sprite;
  swapper->ctSpriteName = std::move(ctSpriteName);
  return swapper;
}

namespace {

// The HUD's parts the run changes: the clan button leads to the main game's clan, which the
// run does not reach, so it is dimmed and says so; the egg button shows the run's egg.
void BuildRunHudLooks(platform::Scene&) {
  HUD* hud = HUD::instance();
  if (!hud) return;
  // Attach accepts a null button, while the egg button needs its own check because its sprite is
  // fetched here first.
  ChallengeTournamentObjectToggle::Attach(hud->clanButton.Get(), {1.05f, 1.05f});
  if (GameObject* eggs = hud->eggsButton.Get()) {
    ChallengeTournamentSpriteSwapper::Attach(eggs->GetComponent<platform::Sprite>(), "eggIconCT");
  }
}

}  // namespace

// On the HUD's buttons, which the HUD has built.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("Hud"), ChallengeTournamentHudLooks, BuildRunHudLooks);

void ChallengeTournamentSpriteSwapper::Awake() {
  if (!ChallengeTournamentModel::IsInChallengeMode) return;
  platform::Sprite* sprite = ctSprite.Get();
  platform::SpriteCollection* set = platform::SpriteCollection::Find(CurrencySprites::kChallengeCollection);
  // If the sprite is gone or the challenge collection isn't found, the button keeps its usual
  // picture.
  if (sprite && set) sprite->SetSprite(set, ctSpriteName);
}
