/*
 * Shows health as sprites scaled between 0 and 1 and animates a loss in two rounds.
 * RefreshMonsterBar works out the new share and the share to start from, then either sets both
 * bars at once or calls BeginHealthBarAnim. From there Update runs the animation frame by frame: a
 * delay, the front bar's move, a second delay, the trailing bar's move. The two methods share
 * oldDim, newDim, roundOne and the two counters, and playHealthAnim tells whether a run is under
 * way.
 */
#include "raid/modes/clan/ui/ClanAttackPanelHealthBar.h"

#include <algorithm>
#include <cmath>

#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/SpriteCollection.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidData.h"
#include "ui/PanelKit.h"

namespace {

constexpr char kCollection[] = "RaidFightCollection";
constexpr float kHeight = 0.14f;

// The share of `total`, kept within 0..1: 30 of 120 gives 0.25 and 150 of 100 gives 1. The negated
// test also turns away a NaN total, and a result that is not finite counts as 0.
float Share(double part, double total) {
  if (!(total > 0)) return 0;
  const double share = part / total;
  return std::isfinite(share) ? static_cast<float>(std::clamp(share, 0.0, 1.0)) : 0.0f;
}

platform::Sprite* AddBar(platform::GameObject* parent, const char* name, const char* frame, float width,
                         platform::Color tint, float z) {
  // Placed at the left end and anchored there, so scaling x moves only the right end. A bar 4 wide
  // at scale 0.25 spans -2 to -1.
  platform::GameObject* go = PanelKit::AddGroup(parent, name, {-width / 2, 0, z});
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kCollection), frame);
  sprite->anchor = {0, 0.5f};
  sprite->size = {width, kHeight};
  sprite->showName = false;
  sprite->SetColor(tint);
  return sprite;
}

}  // namespace

void ClanAttackPanelHealthBar::SetScaleX(platform::Sprite* sprite, float x) {
  if (!sprite) return;
  platform::Vector3 scale = sprite->transform()->localScale();
  scale.x = x;
  sprite->transform()->SetLocalScale(scale);
}

void ClanAttackPanelHealthBar::RefreshMonsterBar(double monsterHealthOld, double currentHP, double totalHP,
                                                 double enchantCurrentHP, bool isHP, bool showDefeatedString) {
  // During a run oldDim keeps the share it began from, so a refresh that still finds a difference
  // restarts the animation from there towards the new share.
  if (!playHealthAnim) oldDim = 1;
  newDim = Share(currentHP, totalHP);
  const std::string unit = PanelKit::L(isHP ? "HP" : "AP");
  // A share of 0 also arises when totalHP is 0, so "DEFEATED" can appear then too if the caller
  // allows it.
  SetHealthText(newDim > 0 || !showDefeatedString
                    ? ZVTool::ShowDoubleInShortString(std::nearbyint(currentHP)) + " " + unit
                    : PanelKit::L("DEFEATED"));
  UpdateExtraHealthRatio(totalHP, enchantCurrentHP);
  if (!playHealthAnim) {
    // Starting at the new share means no animation. That stands unless the clan model's memory is
    // of this clan and this raid.
    float start = newDim;
    const ClanModel* clans = ClanModel::instance();
    const ClanRaidModel* raid = ClanRaidModel::instance();
    if (clans && clans->myClan && raid && raid->ClanRaidData && clans->myClan->clanCode == clans->monsterClan &&
        clans->lastSeenRaidID == raid->RaidID()) {
      const bool sameLord = clans->monsterInSequence == raid->ClanRaidData->GorakLordIndex;
      if (!sameLord) {
        start = 1;
      } else if (std::abs(monsterHealthOld - currentHP) >= 0.001) {
        // With 80 of 100 remembered and 50 left, the bars start at 0.8 and move to 0.5. A
        // difference under 0.001 health leaves the start at the new share.
        start = totalHP > 0 ? static_cast<float>(std::max(monsterHealthOld / totalHP, 0.0)) : newDim;
      }
    }
    // A remembered health above the total is cut to a full bar, and a value that is not finite
    // falls back to no animation.
    oldDim = std::isfinite(start) ? std::clamp(start, 0.0f, 1.0f) : newDim;
  }
  if (std::abs(oldDim - newDim) > 0.001f) {
    BeginHealthBarAnim();
  } else {
    SetScaleX(oldHPSprite.Get(), oldDim);
    SetScaleX(currentHPSprite.Get(), newDim);
  }
}

void ClanAttackPanelHealthBar::BeginHealthBarAnim() {
  healthAnimCurrentTime = 0;
  healthAnimCurrentDelay = 0;
  // Both bars go to the old share first, so nothing appears lost until the delay has passed.
  SetScaleX(oldHPSprite.Get(), oldDim);
  SetScaleX(currentHPSprite.Get(), oldDim);
  roundOne = true;
  playHealthAnim = true;
}

void ClanAttackPanelHealthBar::Update() {
  if (!playHealthAnim) return;
  const float dt = platform::Time::deltaTime();
  // Frames spent in the delay do not advance the movement. With the default times a full run takes
  // about two seconds: two delays and two moves of 0.5 each.
  if (healthAnimCurrentDelay < healthAnimDelay) {
    healthAnimCurrentDelay += dt;
    return;
  }
  platform::Sprite* moving = roundOne ? currentHPSprite.Get() : oldHPSprite.Get();
  // A duration of 0 or less gives t = 1, which avoids the division and jumps to the end. Halfway
  // from 0.8 to 0.5 the scale is 0.65.
  const float t = healthAnimTime > 0 ? std::clamp(healthAnimCurrentTime / healthAnimTime, 0.0f, 1.0f) : 1.0f;
  SetScaleX(moving, oldDim + (newDim - oldDim) * t);
  healthAnimCurrentTime += dt;
  if (healthAnimCurrentTime <= healthAnimTime) return;
  if (roundOne) {
    // The last step drawn may fall short of t = 1, so the exact share is written as the round
    // ends.
    SetScaleX(currentHPSprite.Get(), newDim);
    healthAnimCurrentTime = 0;
    // The delay counter is reset as well, which is what makes the trailing bar wait before it
    // follows.
    healthAnimCurrentDelay = 0;
    roundOne = false;
  } else {
    SetScaleX(oldHPSprite.Get(), newDim);
    playHealthAnim = false;
  }
}

void ClanAttackPanelHealthBar::UpdateEnchantedBarColor(const platform::Color& colour) {
  if (platform::Sprite* sprite = enchantedBarSprite.Get()) sprite->SetColor(colour);
}

void ClanAttackPanelHealthBar::SetNameText(const std::string& text) {
  PanelKit::SetText(nameText, text);
  PanelKit::SetText(enchantNameText, text);
}

void ClanAttackPanelHealthBar::SetHealthText(const std::string& text) {
  PanelKit::SetText(healthText, text);
  PanelKit::SetText(enchantHealthText, text);
}

void ClanAttackPanelHealthBar::UpdateFonts() {
  LocalizationModel* texts = LocalizationModel::instance;
  if (!texts) return;
  for (const platform::Handle<RichTextLabel>* text : {&nameText, &healthText, &enchantNameText, &enchantHealthText})
    if (RichTextLabel* label = text->Get()) texts->SetFont(label);
}

void ClanAttackPanelHealthBar::UpdateExtraHealthRatio(double totalHP, double enchantedHP) {
  // Bars made without the enchanted share leave here, with enchantedValue untouched.
  if (!enchantedBar.Get()) return;
  // Measured against the same total as the health, so both shares are on one scale.
  enchantedValue = Share(enchantedHP, totalHP);
  SetScaleX(enchantedBar.Get(), enchantedValue);
}

ClanAttackPanelHealthBar* ClanAttackPanelHealthBar::Create(platform::GameObject* parent, const std::string& name,
                                                           platform::Vector3 at, float width,
                                                           platform::Color front, bool withEnchant) {
  platform::GameObject* root = PanelKit::AddGroup(parent, name, at);
  auto* bar = root->AddComponent<ClanAttackPanelHealthBar>();
  AddBar(root, "Background", "RaidPartHealthBarBG", width, {0.1f, 0.1f, 0.12f, 1}, 0);
  // Each layer is 0.01 nearer than the one before. The front bar covers the trailing one, which
  // therefore shows only over the part just lost.
  bar->oldHPSprite = AddBar(root, "OldHP", "RaidPartHealthBarFill", width, {0.95f, 0.9f, 0.85f, 1}, -0.01f);
  bar->currentHPSprite = AddBar(root, "CurrentHP", "RaidPartHealthBarFill", width, front, -0.02f);
  if (withEnchant) {
    platform::Sprite* enchanted = AddBar(root, "Enchanted", "RaidPartHealthBarFill", width, {1, 1, 1, 1}, -0.03f);
    // Two handles to one sprite: the first is used for its scale, the second for its colour. It
    // starts at scale 0, so nothing shows until a share is set.
    bar->enchantedBar = enchanted;
    bar->enchantedBarSprite = enchanted;
    SetScaleX(enchanted, 0);
  }
  // Each text takes half the bar: with a width of 4 both are 2 wide, placed at -1 and 1.
  bar->nameText = PanelKit::AddText(root, "Name", {-width / 4, 0.16f, -0.05f}, {width / 2, 0.18f}, 0.12f);
  bar->healthText = PanelKit::AddText(root, "Health", {width / 4, 0.16f, -0.05f}, {width / 2, 0.18f}, 0.12f);
  return bar;
}
