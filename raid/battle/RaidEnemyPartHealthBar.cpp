/*
 * Builds a small bar out of sprites and keeps its width, colours and text in step with one layer
 * of a lord's part. UpdateHealth pulls the numbers from the bound lord; nothing is pushed here, so
 * SetActive refreshes them before it decides whether the bar shows. Fading runs in two stages: a
 * delayed call to FadeOut starts the clock in fadeTime_, and Update then lowers both alphas frame
 * by frame. Awake has to run before the bar can appear, and the null checks let the other methods
 * be called without its objects. DisableHealthBar overrides later requests to show the bar.
 */
#include "raid/battle/RaidEnemyPartHealthBar.h"

#include <algorithm>

#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "ui/OptionsController.h"

namespace {

constexpr char kFadeOut[] = "FadeOut";
constexpr char kCollection[] = "RaidFightCollection";

// The colour constants are tags, "<#RRGGBB>"; the parse takes the brackets off.
platform::Color Hex(const char* tagged) { return ZVTool::TryParseHtmlString(tagged); }

}  // namespace

// A function-local static is built on the first call, so a maker can be registered during static
// initialisation whatever the order of the source files. The reference lets the caller assign the
// maker; until then it is empty and tests false.
RaidEnemyPartHealthBar::DebuffListMaker& RaidEnemyPartHealthBar::DebuffListFactory() {
  static DebuffListMaker maker;
  return maker;
}

void RaidEnemyPartHealthBar::Awake() {
  // Background, fill and highlight all hang under this one object, so showing or hiding the bar
  // means switching a single object.
  healthBarGO = platform::GameObject::Create("HealthBar", gameObject());
  platform::GameObject* background = platform::GameObject::Create("Background", healthBarGO);
  healthBarBG = background->AddComponent<platform::Sprite>();
  healthBarBG->SetSprite(platform::SpriteCollection::Get(kCollection), "RaidPartHealthBarBG");
  platform::GameObject* fill = platform::GameObject::Create("Fill", healthBarGO);
  healthBarFill = fill->AddComponent<platform::Sprite>();
  healthBarFill->SetSprite(platform::SpriteCollection::Get(kCollection), "RaidPartHealthBarFill");
  highlight = platform::GameObject::Create("Highlight", healthBarGO);
  highlight->AddComponent<platform::Sprite>()->SetSprite(platform::SpriteCollection::Get(kCollection),
                                                        "RaidPartHighlight");
  highlight->SetActive(false);
  healthBarGO->SetActive(false);
}

void RaidEnemyPartHealthBar::SetGorakLord(const GorakLordInfo* lord) {
  gorakLord = lord;
  UpdateHealth();
}

void RaidEnemyPartHealthBar::UpdateHealth() {
  // Without a lord, or without a layer to show, the last percent, colours and text stand
  // unchanged.
  if (!gorakLord) return;
  const RaidEnemyPartInfo* outer = gorakLord->GetOutermostPart(part, true);
  if (!outer) return;
  // A layer with no total health counts as empty, which avoids a division by zero. With 250 of
  // 1000 left, percent is 0.25 and the fill is drawn at a quarter of its width.
  percent = outer->TotalHP > 0 ? static_cast<float>(outer->CurrentHP / outer->TotalHP) : 0.0f;
  if (healthBarFill) {
    platform::Vector3 scale = healthBarFill->transform()->localScale();
    scale.x = percent;
    healthBarFill->transform()->SetLocalScale(scale);
  }
  const bool armor = outer->PartType == RaidEnemyPartType::Armor;
  platform::Color fill = Hex(ZVConst::COLORHEX_RAID_HEALTH_BODY);
  // Enchanted armour takes its colour from the lord, plain armour has a fixed one, and everything
  // else keeps the body colour set above.
  if (armor && outer->IsEnchanted) {
    const std::string mapped = gorakLord->EnchantedBonusColor();
    fill = Hex(mapped.c_str());
  } else if (armor) {
    fill = Hex(ZVConst::COLORHEX_RAID_HEALTH_ARMOR);
  }
  // The parsed colour brings its own alpha. Putting the current one back keeps a health update in
  // the middle of a fade from making the fill opaque again.
  fill.a = fillAlpha_;
  if (healthBarFill) healthBarFill->SetColor(fill);
  // Enchanted armour shares the body's text colour; only plain armour has its own. Text and colour
  // are just stored here for whoever draws them.
  textColor = Hex(armor && !outer->IsEnchanted ? ZVConst::COLORHEX_RAID_HEALTH_ARMOR_TEXT
                                               : ZVConst::COLORHEX_RAID_HEALTH_BODY_TEXT);
  healthText = ZVTool::ShowDoubleInShortString(outer->CurrentHP, DecimalFormat::twoDigits);
}

void RaidEnemyPartHealthBar::SetActive(bool isActive, bool shouldFade, bool showZeroHealth) {
  if (alwaysDisabled) {
    if (healthBarGO) healthBarGO->SetActive(false);
    return;
  }
  UpdateHealth();
  // Relies on the percent refreshed just above. A bar at 0 comes up only when the caller asks for
  // it with showZeroHealth.
  if (healthBarGO) healthBarGO->SetActive(isActive && (showZeroHealth || percent > 0));
  SetAlphas(1, kBackgroundAlpha);
  if (!shouldFade) return;
  // Each fading call restarts the wait and stops a fade already under way. With hits at 0 and 2
  // seconds, the fade starts at 5 seconds, not at 3.
  CancelInvoke(kFadeOut);
  fadeTime_ = -1;
  Invoke(kFadeOut, healthBarFadeDelaySecs, [this] { FadeOut(); });
}

void RaidEnemyPartHealthBar::Toggle(bool shouldFade) { SetActive(!IsShown(), shouldFade, false); }

// Zero marks a fade as running; the next Update begins to advance it.
void RaidEnemyPartHealthBar::FadeOut() { fadeTime_ = 0; }

void RaidEnemyPartHealthBar::Update() {
  if (fadeTime_ < 0) return;
  fadeTime_ += platform::Time::deltaTime();
  // At 0.05 seconds into the 0.2 second fade, left is 0.75 and the background alpha 0.6. The floor
  // at 0 covers a frame that oversteps the end.
  const float left = std::max(0.0f, 1.0f - fadeTime_ / healthBarFadeTime);
  SetAlphas(left, kBackgroundAlpha * left);
  if (left > 0) return;
  fadeTime_ = -1;
  // A bar at 0 stays switched on, fully transparent.
  if (percent > 0 && healthBarGO) healthBarGO->SetActive(false);
}

// The fill's alpha is also remembered, because UpdateHealth replaces the whole colour and needs it
// again.
void RaidEnemyPartHealthBar::SetAlphas(float fill, float background) {
  fillAlpha_ = fill;
  if (healthBarFill) {
    platform::Color c = healthBarFill->GetColor();
    c.a = fill;
    healthBarFill->SetColor(c);
  }
  if (healthBarBG) {
    platform::Color c = healthBarBG->GetColor();
    c.a = background;
    healthBarBG->SetColor(c);
  }
}

void RaidEnemyPartHealthBar::ToggleHighlight(bool isEnabled) {
  if (highlight) highlight->SetActive(isEnabled);
}

void RaidEnemyPartHealthBar::DisableHealthBar() {
  // Nothing in this class clears the flag again. The pending call and the running fade are stopped
  // as well, so no timer goes on working on a hidden bar.
  alwaysDisabled = true;
  CancelInvoke(kFadeOut);
  fadeTime_ = -1;
  if (healthBarGO) healthBarGO->SetActive(false);
}

void RaidEnemyPartHealthBar::SetDebuffList(const std::vector<RaidSkillScript*>& equippedSkills) {
  // Clearing comes before the early return, so an empty skill list leaves no old icons behind.
  ClearDebuffList();
  // Made on first use: the part is known by then.
  if (!debuffList && healthBarGO && DebuffListFactory()) debuffList = DebuffListFactory()(*healthBarGO, part);
  RaidPartDebuffList* list = debuffList.Get();
  if (!list || equippedSkills.empty()) return;
  const OptionsController* options = OptionsController::instance();
  // With no options object the list stays hidden, yet it is still filled by Init below.
  list->gameObject()->SetActive(options && options->showAfflictionStacksEnabled);
  list->Init(equippedSkills);
}

void RaidEnemyPartHealthBar::ClearDebuffList() {
  if (RaidPartDebuffList* list = debuffList.Get()) list->ClearDebuffIcons();
}

bool RaidEnemyPartHealthBar::IsShown() const { return healthBarGO && healthBarGO->activeSelf(); }
