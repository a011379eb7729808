#include "raid/cards/effects/ui/RaidEnemyPartAfflictionStacksList.h"

#include <string>

#include "foundation/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/cards/effects/DebuffSkillScript.h"

void RaidEnemyPartDebuffIcon::SetDebuffStacks(const AfflictedDebuff& debuff) {
  const int shown = debuff.EffectiveStacks();
  if (shown > stacks) UpdateTotalProgress(debuff);
  stacks = shown;
}

void RaidEnemyPartDebuffIcon::UpdateTotalProgress(const AfflictedDebuff& debuff) {
  countdown = debuff.EffectiveStacks() > 0 ? debuff.MaxEffectiveLifetime - debuff.Lifetime : 0.0f;
}

void RaidEnemyPartAfflictionStacksList::Init(const std::vector<RaidSkillScript*>& raidSkills) {
  for (std::size_t i = 0; i < raidSkills.size(); ++i) {
    auto* script = dynamic_cast<DebuffSkillScript*>(raidSkills[i]);
    if (!script) continue;
    afflictedSkills.push_back(script);
    platform::GameObject* object =
        platform::GameObject::Create(std::string(EnumName(script->raidCardID)), gameObject());
    auto* icon = object->AddComponent<RaidEnemyPartDebuffIcon>();
    icon->Init(*script, enemyPart);
    platform::Vector3 p = object->transform()->localPosition();
    p.z = static_cast<float>(i) * Z_VALUE_ITEMS_DIST;
    object->transform()->SetLocalPosition(p);
    debuffIconsDict[script->raidCardID] = icon;
    object->SetActive(false);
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
  icon->gameObject()->SetActive(debuff.EffectiveStacks() > 0);
}

void RaidEnemyPartAfflictionStacksList::OnMaxLifetimeChanged(AfflictedDebuff& debuff, GorakLordInfo* lord) {
  if (!Watches(debuff, lord)) return;
  if (RaidEnemyPartDebuffIcon* icon = Icon(debuff.CardID())) icon->UpdateTotalProgress(debuff);
}

void RaidEnemyPartAfflictionStacksList::ClearDebuffIcons() {
  for (auto& [card, icon] : debuffIconsDict) platform::GameObject::Destroy(icon->gameObject());
  debuffIconsDict.clear();
  connections_.clear();
  afflictedSkills.clear();
}

void RaidEnemyPartAfflictionStacksList::OnDestroy() {
  connections_.clear();
  afflictedSkills.clear();
  debuffIconsDict.clear();
}
