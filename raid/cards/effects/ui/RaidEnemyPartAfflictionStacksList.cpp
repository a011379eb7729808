/*
 * Hangs a row of affliction icons under every part's health bar and keeps it in step with the
 * debuff cards. A factory registered at start-up makes the list for a bar; Init then builds a
 * hidden icon for each debuff script and listens to that script's events. A stack change on the
 * layer the list watches updates the icon, shows or hides it and lays out the row again. Between
 * events each icon moves its own ring on every frame. The list holds plain pointers to the icons,
 * so its map and its ordered vector must be filled and cleared together.
 */
#include "raid/cards/effects/ui/RaidEnemyPartAfflictionStacksList.h"

#include <algorithm>
#include <string>

#include "foundation/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "player/screens/ScreenKit.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/cards/effects/DebuffSkillScript.h"
#include "ui/CircleMask.h"
#include "ui/RichTextLabel.h"

namespace {

constexpr char kCards[] = "RaidCardCollection";
constexpr char kFight[] = "RaidFightCollection";
// The list's place under its bar, and the step between icons.
constexpr platform::Vector3 kListOffset{0, -0.34f, -0.02f};
// 0.42 * 1.08 = 0.4536, which leaves a gap of 0.0336 between neighbours.
constexpr float kIconStep = RaidEnemyPartDebuffIcon::kSize * 1.08f;

// Every bar of the fight gets its list here.
const bool kRegistered = [] {
  RaidEnemyPartHealthBar::DebuffListFactory() = [](platform::GameObject& bar, RaidEnemyPart part) {
    platform::GameObject* object = ScreenKit::Child(&bar, "AfflictionStacks", kListOffset);
    auto* list = object->AddComponent<RaidEnemyPartAfflictionStacksList>();
    // The part and the sorting order have to be set before the list's Init, which hands both on to
    // the icons.
    list->enemyPart = part;
    if (const auto* sprite = bar.GetComponentInChildren<platform::Sprite>()) list->sortingOrder = sprite->sortingOrder + 2;
    return static_cast<RaidPartDebuffList*>(list);
  };
  return true;
}();

}  // namespace

// The icon takes four sorting orders from `order` up: disc, picture, ring and count. With order 12
// they are 12, 13, 14 and 15, so whatever has to cover an icon needs at least order + 4.
RaidEnemyPartDebuffIcon* RaidEnemyPartDebuffIcon::Create(platform::GameObject* parent, const std::string& name,
                                                         int order) {
  platform::GameObject* root = ScreenKit::Child(parent, name, {0, 0, 0});
  auto* icon = root->AddComponent<RaidEnemyPartDebuffIcon>();
  // A dark disc, the card's picture in it, the ring of the time gone over its edge.
  platform::GameObject* back = ScreenKit::Child(root, "Back", {0, 0, 0});
  ScreenKit::Box(back, kFight, "RaidDebuffIconBack", {kSize, kSize}, platform::Color::White())->sortingOrder = order;
  platform::GameObject* picture = ScreenKit::Child(root, "CardImage", {0, 0, -0.01f});
  // The empty slot is a placeholder until Init puts the card's picture in.
  platform::Sprite* image = ScreenKit::Box(picture, kCards, "EmptyCardSlot", {kSize * 0.72f, kSize * 0.86f},
                                           platform::Color::White());
  image->sortingOrder = order + 1;
  image->circleCrop = true;
  icon->cardImages.emplace_back(image);
  icon->progressMask = BuildCircleMask(root, "ProgressMask", {0, 0, -0.02f},
                                       {kFight, "RaidDebuffRing", {kSize, kSize}, platform::Color::White(), order + 2});
  RichTextLabel* count = ScreenKit::Text(root, "StackCount", {kSize * 0.32f, -kSize * 0.3f, -0.03f},
                                         {kSize * 0.6f, kSize * 0.45f}, 0.26f, platform::TextAnchor::MiddleCenter);
  count->label()->bold = true;
  count->label()->sortingOrder = order + 3;
  icon->stackCountText = count;
  return icon;
}

// Without a part or a card the icon keeps its placeholder, and with no card set Update leaves the
// ring alone.
void RaidEnemyPartDebuffIcon::Init(const DebuffSkillScript* skill, RaidEnemyPart part) {
  if (part == RaidEnemyPart::None || !skill) return;
  debuffSkill = skill;
  for (const auto& handle : cardImages) {
    if (platform::Sprite* image = handle.Get()) image->SetSprite(platform::SpriteCollection::Get(kCards), EnumName(skill->raidCardID));
  }
  if (CircleMask* mask = progressMask.Get()) mask->SetPercent(0);
}

// The count shown is capped while growth is judged by the raw stacks. With a maximum of 5, going
// from 5 to 6 stacks still shows 5 but starts the ring again.
void RaidEnemyPartDebuffIcon::SetDebuffStacks(const AfflictedDebuff& debuff) {
  const int effective = std::min(debuff.Stacks(), debuff.MaxStacks);
  if (RichTextLabel* text = stackCountText.Get()) text->SetText(std::to_string(effective));
  if (debuff.Stacks() > currentStacks) {
    currentProgressTime = 0;
    UpdateTotalProgress(debuff);
  } else if (effective < 0) {
    if (CircleMask* mask = progressMask.Get()) mask->SetPercent(1);
  }
  currentStacks = debuff.Stacks();
  currentEffectiveStacks = effective;
}

// The ring's full length is the lifetime still left: a maximum of 10 with 4 already gone gives 6.
// With no effective stack it is 0, which Progress reads as an empty ring.
void RaidEnemyPartDebuffIcon::UpdateTotalProgress(const AfflictedDebuff& debuff) {
  totalProgressTime = debuff.EffectiveStacks() >= 1 ? debuff.MaxEffectiveLifetime - debuff.Lifetime : 0.0f;
}

// 1.5 gone out of 6 gives 0.25. The result stops at 1 when the time runs over, and a total of 0 is
// never divided by.
float RaidEnemyPartDebuffIcon::Progress() const {
  return totalProgressTime > 0 ? std::min(1.0f, currentProgressTime / totalProgressTime) : 0.0f;
}

void RaidEnemyPartDebuffIcon::Update() {
  if (currentEffectiveStacks <= 0 || !debuffSkill) return;
  currentProgressTime += platform::Time::deltaTime();
  if (CircleMask* mask = progressMask.Get()) mask->SetPercent(Progress());
}

// Adds to what is already there, so ClearDebuffIcons has to run before a second call. The depth
// uses the index among all scripts: a debuff card at index 2 sits at z = -0.9 even if it gets the
// first icon.
void RaidEnemyPartAfflictionStacksList::Init(const std::vector<RaidSkillScript*>& raidSkills) {
  for (std::size_t i = 0; i < raidSkills.size(); ++i) {
    auto* script = dynamic_cast<DebuffSkillScript*>(raidSkills[i]);
    if (!script) continue;
    afflictedSkills.push_back(script);
    RaidEnemyPartDebuffIcon* icon =
        RaidEnemyPartDebuffIcon::Create(gameObject(), std::string(EnumName(script->raidCardID)), sortingOrder);
    icon->Init(script, enemyPart);
    icon->transform()->SetLocalPosition({0, 0, static_cast<float>(i) * Z_VALUE_ITEMS_DIST});
    debuffIconsDict[script->raidCardID] = icon;
    order_.push_back(icon);
    icon->gameObject()->SetActive(false);
    // The handlers capture this list, so their connections are dropped both when the icons are
    // cleared and when the list is destroyed.
    connections_.push_back(script->OnDebuffStackChangedDelegate.Connect(
        [this](AfflictedDebuff& d, GorakLordInfo* lord) { OnStacksChanged(d, lord); }));
    connections_.push_back(script->OnDebuffMaxLifetimeChangedDelegate.Connect(
        [this](AfflictedDebuff& d, GorakLordInfo* lord) { OnMaxLifetimeChanged(d, lord); }));
  }
}

RaidEnemyPartDebuffIcon* RaidEnemyPartAfflictionStacksList::Icon(RaidCardID card) const {
  const auto it = debuffIconsDict.find(card);
  return it == debuffIconsDict.end() ? nullptr : it->second;
}

// Compares the very part object: the debuff counts if it sits on the outermost layer now standing
// over this list's part. Once that layer breaks, the next one in becomes the match.
bool RaidEnemyPartAfflictionStacksList::Watches(const AfflictedDebuff& debuff, GorakLordInfo* lord) const {
  if (!lord || !debuff.AffectedPartInfo) return false;
  const RaidEnemyPartInfo* outer = lord->GetOutermostPart(enemyPart, true);
  return outer == debuff.AffectedPartInfo;
}

void RaidEnemyPartAfflictionStacksList::OnStacksChanged(AfflictedDebuff& debuff, GorakLordInfo* lord) {
  if (!Watches(debuff, lord)) return;
  RaidEnemyPartDebuffIcon* icon = Icon(debuff.CardID());
  if (!icon) return;
  icon->SetDebuffStacks(debuff);
  // Has to come before Arrange, which places only the active icons.
  icon->gameObject()->SetActive(debuff.EffectiveStacks() > 0);
  Arrange();
}

void RaidEnemyPartAfflictionStacksList::OnMaxLifetimeChanged(AfflictedDebuff& debuff, GorakLordInfo* lord) {
  if (!Watches(debuff, lord)) return;
  if (RaidEnemyPartDebuffIcon* icon = Icon(debuff.CardID())) icon->UpdateTotalProgress(debuff);
}

// Centres the shown icons: three stand at -0.4536, 0 and 0.4536, two at -0.2268 and 0.2268. The
// max keeps the start at 0 when none is shown. Only x changes, so each icon keeps the depth given
// in Init.
void RaidEnemyPartAfflictionStacksList::Arrange() {
  const auto shown = std::count_if(order_.begin(), order_.end(),
                                   [](const RaidEnemyPartDebuffIcon* icon) { return icon->gameObject()->activeSelf(); });
  float x = -kIconStep * static_cast<float>(std::max<std::ptrdiff_t>(shown - 1, 0)) / 2;
  for (RaidEnemyPartDebuffIcon* icon : order_) {
    if (!icon->gameObject()->activeSelf()) continue;
    platform::Vector3 p = icon->transform()->localPosition();
    p.x = x;
    icon->transform()->SetLocalPosition(p);
    x += kIconStep;
  }
}

void RaidEnemyPartAfflictionStacksList::ClearDebuffIcons() {
  // The map is the way to the icon objects here, so they are destroyed before it is emptied.
  for (auto& [card, icon] : debuffIconsDict) platform::GameObject::Destroy(icon->gameObject());
  debuffIconsDict.clear();
  order_.clear();
  connections_.clear();
  afflictedSkills.clear();
}

// Unlike ClearDebuffIcons it only forgets the icons and does not destroy their objects.
void RaidEnemyPartAfflictionStacksList::OnDestroy() {
  connections_.clear();
  afflictedSkills.clear();
  debuffIconsDict.clear();
  order_.clear();
}
