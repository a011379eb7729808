/*
 * Draws the current monster's health bar with its texts, colours, header icon and honour badge.
 * Awake connects the handlers, measures the sprites and draws everything once; after that, events
 * trigger partial redraws that read health and honour afresh from the model and the hooks. Damage
 * and spawns redraw fill and text, while a modified health value changes the text alone. The sizes
 * measured in Awake must exist before the first fill is drawn, since its width is a share of them.
 */
#include "battle/hud/MonsterHPScript.h"

#include <algorithm>

#include "battle/hud/BattleHudHooks.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/monsters/MonsterModelHooks.h"
#include "data/LocalizationModel.h"
#include "foundation/LoadChain.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolScreen.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Drawable.h"
#include "platform/ui/Label.h"
#include "ui/ZVToolTransform.h"

namespace {

constexpr char kFillBlue[] = "MonsterHPBarBlue";
constexpr char kFillRed[] = "MonsterHPBarRed";
constexpr char kFillPurple[] = "MonsterHPBarPurple";
constexpr char kMonsterIcon[] = "monsterIcon";
constexpr char kDropIcon[] = "dropIcon";

// The health left: never below zero.
ZVDouble CurrentHP() {
  MonsterModel* model = MonsterModel::instance();
  ZVDouble current = model ? model->GetMonsterCurrentHP() : ZVDouble::Zero;
  return current > ZVDouble::Zero ? current : ZVDouble::Zero;
}

std::string HPText(const ZVDouble& current) {
  return ZVTool::ShowDoubleInShortString(current) + " " +
         LocalizationModel::GetLocalizedString("HP");
}

// A sliced sprite is sized by dimensions, other types by size; reading the wrong one would give a
// width that isn't drawn.
float SpriteWidth(const platform::Sprite* sprite) {
  if (sprite == nullptr) return 0;
  return sprite->type == platform::SpriteType::Sliced ? sprite->dimensions.x : sprite->size.x;
}

}  // namespace

// Each handler captures this, so each connection goes into connections_, which OnDestroy empties.
void MonsterHPScript::Awake() {
  BattleHudHooks& hooks = BattleHudHooks::Get();
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { GameLoadedHandler(); }));
  connections_.push_back(hooks.connectDamageDealtToMonster(
      [this](const ZVDouble&, DamageType) { DamageDealtToMonsterHandler(); }));
  connections_.push_back(hooks.connectMonsterSpawn([this] { MonsterSpawnHandler(); }));
  connections_.push_back(hooks.connectCurrentMonsterHPModified([this] { UpdateMonsterHPText(); }));
  // Checked only here: a script that wakes before the localization model exists never hears of a
  // language change.
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(localization->LanguageChangedDelegate.Connect(
        [this](Language) { LanguageChangedHandler(); }));
  }
  connections_.push_back(
      hooks.connectMonsterStunned([this](bool stunned) { MonsterStunnedHandler(stunned); }));
  // Shared by two events, since both a new honour and a tournament's start or end can change what
  // HonourInForce returns.
  auto colours = [this] {
    UpdateHPColors();
    UpdateHonourVisuals();
  };
  connections_.push_back(hooks.connectHonourChanged(colours));
  connections_.push_back(hooks.connectTournamentStatusChanged(colours));
  connections_.push_back(hooks.connectBossTimerStarted([this] { BossTimerStartedHandler(); }));
  connections_.push_back(hooks.connectBossTimerEnded([this] { BossTimerEndedHandler(); }));

  // Recorded before UpdateHonourVisuals runs, because that widens the icon. Measured later, the
  // widened size would pass for the original.
  if (platform::Sprite* icon = honourIcon.Get()) honourOrigPixelDimensions = icon->dimensions;
  BAR_PIXEL_WIDTH = SpriteWidth(barBGSprite.Get());
  if (platform::Sprite* fill = fillSprite.Get()) {
    BAR_PIXEL_HEIGHT = fill->type == platform::SpriteType::Sliced ? fill->dimensions.y
                                                                  : fill->size.y;
  }
  UpdateMonsterHPText();
  UpdateMonsterNameText();
  UpdateHPColors();
  UpdateHonourVisuals();
}

void MonsterHPScript::OnDestroy() {
  connections_.clear();
}

double MonsterHPScript::HonourInForce() const {
  return MonsterModelHooks::Get().tournamentHonour();
}

// Without a localization model the text is still written, in the font the label already has.
void MonsterHPScript::SetText(TextMeshLabel* label, const std::string& text) {
  if (label == nullptr) return;
  if (LocalizationModel* localization = LocalizationModel::instance) {
    localization->SetFontAndText(label, text, false);
  } else {
    label->SetText(text);
  }
}

void MonsterHPScript::SetTextColour(TextMeshLabel* label, const platform::Color& colour) {
  if (label == nullptr) return;
  if (auto* drawable = label->gameObject()->GetComponent<platform::Drawable>()) {
    drawable->SetColor(colour);
  }
}

// Honour wins over the equipment drop: a boss with both gets the purple fill, not the blue one.
void MonsterHPScript::UpdateHPColors() {
  const bool honoured = HonourInForce() >= 1;
  const platform::Color& colour = honoured ? kHonourYellow : kWhite;
  SetTextColour(monsterNameText.Get(), colour);
  SetTextColour(monsterHPText.Get(), colour);
  const char* fill = honoured                                   ? kFillPurple
                     : BattleHudHooks::Get().isEquipmentDropBoss() ? kFillBlue
                                                                   : kFillRed;
  ZVTool::ChangeSprite(fillSprite.Get(), fill);
}

void MonsterHPScript::UpdateHonourVisuals() {
  const double honour = HonourInForce();
  platform::GameObject* badge = honourVisuals.Get();
  if (badge != nullptr) badge->SetActive(honour > 0);
  if (!(honour > 0)) return;  // also a NaN
  TextMeshLabel* text = honourAmountText.Get();
  // A bad or huge honour from outside saturates instead of overflowing the cast.
  int level = honour >= 1.0e6 ? 1000000 : static_cast<int>(honour);
  if (text != nullptr) text->SetText(ZVTool::GetRomanNumerals(level));
  platform::Sprite* icon = honourIcon.Get();
  if (icon == nullptr) return;
  float textWidth = 0;
  if (text != nullptr) {
    // Measured after SetText above, so the width is that of the new numeral.
    if (auto* label = text->gameObject()->GetComponent<platform::Label>()) {
      textWidth = label->preferredWidth();
    }
  }
  // Always computed from the original width, so repeated calls don't add up. With an original of
  // 40, a text of 30 and a factor of 0.5 it becomes 55; a negative factor leaves 40.
  icon->dimensions = {std::max(honourOrigPixelDimensions.x,
                               honourOrigPixelDimensions.x + textWidth * honourTextSizeOffet),
                      honourOrigPixelDimensions.y};
}

// Redraws fill and text from the model, not from the damage dealt, so spawns can use it too.
// Health 150 of 200 on a bar 520 wide gives 0.75 and a fill of 390.
void MonsterHPScript::DamageDealtToMonsterHandler() {
  MonsterModel* model = MonsterModel::instance();
  ZVDouble current = CurrentHP();
  ZVDouble total = model ? model->GetMonsterTotalHP() : ZVDouble::Zero;
  // No total (no monster, or a bad one) draws an empty bar rather than dividing by zero.
  double ratio = total > ZVDouble::Zero ? static_cast<double>(current / total) : 0.0;
  // Written as a negated comparison because NaN fails every comparison, and the clamp below can't
  // be relied on to turn it into a number.
  if (!(ratio >= 0)) ratio = 0;  // NaN
  ratio = std::clamp(ratio, 0.0, 1.0);
  if (platform::Sprite* fill = fillSprite.Get()) {
    float width = static_cast<float>(ratio) * BAR_PIXEL_WIDTH;
    if (fill->type == platform::SpriteType::Sliced) {
      fill->dimensions = {width, BAR_PIXEL_HEIGHT};
    } else {
      fill->size = {width, BAR_PIXEL_HEIGHT};
    }
  }
  // Sets only the text; the font stays as UpdateMonsterHPText last chose it.
  if (TextMeshLabel* text = monsterHPText.Get()) text->SetText(HPText(current));
}

void MonsterHPScript::UpdateMonsterHPText() {
  SetText(monsterHPText.Get(), HPText(CurrentHP()));
}

void MonsterHPScript::UpdateMonsterNameText() {
  MonsterModel* model = MonsterModel::instance();
  const MonsterInfo* monster = model ? model->GetCurrentMonster() : nullptr;
  if (monster == nullptr) {
    SetText(monsterNameText.Get(), std::string());
    return;
  }
  std::pair<int, int> key{static_cast<int>(monster->monsterType), monster->ID};
  auto it = nameCache_.find(key);
  // The name is fetched only for a type and ID not met since the last language change.
  if (it == nameCache_.end()) it = nameCache_.emplace(key, model->GetMonsterCurrentName()).first;
  SetText(monsterNameText.Get(), it->second);
}

// Colours are redone too, as the new monster may differ from the last in whether it drops
// equipment.
void MonsterHPScript::MonsterSpawnHandler() {
  UpdateMonsterNameText();
  DamageDealtToMonsterHandler();
  UpdateHPColors();
}

void MonsterHPScript::LanguageChangedHandler() {
  // Cleared even before the game has loaded, so a name cached in the old language can't turn up
  // later.
  nameCache_.clear();
  if (!LoadChain::Reached(LoadStep::GameLoaded)) return;
  UpdateMonsterHPText();
  UpdateMonsterNameText();
}

void MonsterHPScript::MonsterStunnedHandler(bool stunned) {
  if (platform::GameObject* effect = electricity.Get()) effect->SetActive(stunned);
}

void MonsterHPScript::BossTimerStartedHandler() {
  ZVTool::ChangeSprite(headerIcon.Get(),
                       BattleHudHooks::Get().isEquipmentDropBoss() ? kDropIcon : kMonsterIcon);
  UpdateHPColors();
}

// The header always goes back to the plain icon, but the fill asks the hook again and leaves blue
// only once that says no.
void MonsterHPScript::BossTimerEndedHandler() {
  ZVTool::ChangeSprite(headerIcon.Get(), kMonsterIcon);
  UpdateHPColors();
}

void MonsterHPScript::GameLoadedHandler() {
  platform::Transform* t = transform();
  float scale = ZVTool::ConvertBaseOnAspect(1.0f, 0.8f);
  t->SetLocalScale({scale, scale, 1});
  // Read first so that x and z are kept; only the height depends on the aspect.
  platform::Vector3 local = t->localPosition();
  local.y = ZVTool::ConvertBaseOnAspect(-1.68f, -1.63f);
  t->SetLocalPosition(local);
}
