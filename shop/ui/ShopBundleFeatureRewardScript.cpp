/*
 * Builds a badge with one icon sprite and picks its drawing from the reward. SetRewardImage turns
 * the reward into a frame number, keeps that as a share of the sheet, and turns the share back
 * into a tile whose frame name it sets.
 */
#include "shop/ui/ShopBundleFeatureRewardScript.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "ui/PanelKit.h"
#include "ui/ZVToolTransform.h"

namespace {
constexpr const char* kShopSheet = "ShopCollection";

const platform::TemplateRegistration kBadge{
    ShopBundleFeatureRewardScript::kTemplate,
    [](platform::GameObject* parent) { return ShopBundleFeatureRewardScript::Build(parent, 0.5f); }};
}  // namespace

platform::GameObject* ShopBundleFeatureRewardScript::Build(platform::GameObject* parent, float size) {
  platform::DeferAwakeScope defer;
  platform::GameObject* go = PanelKit::AddGroup(parent, "ShopBundleFeatureReward");
  auto* badge = go->AddComponent<ShopBundleFeatureRewardScript>();
  auto* icon = PanelKit::AddGroup(go, "Icon", {0, 0, -0.02f})->AddComponent<platform::Sprite>();
  icon->size = {size, size};
  icon->showName = false;
  icon->SetCollection(platform::SpriteCollection::Find(kShopSheet));
  badge->iconPS = icon;
  ZVTool::SetLayerRecursively(go, parent != nullptr ? parent->layer() : go->layer());
  return go;
}

// Rewards not listed here get the default frame, so a new seasonal reward needs its own case.
int ShopBundleFeatureRewardScript::MapRewardToFeatureIconStartFrame(RewardID reward) {
  switch (reward) {
    case RewardID::SeasonalPet:
    case RewardID::SeasonalPetsLvl1:
    case RewardID::SeasonalPetsLvl5: return SEASONAL_EGG_ICON_START_FRAME;
    default: return DEFAULT_START_FRAME;
  }
}

void ShopBundleFeatureRewardScript::SetRewardImage(RewardID reward) {
  const int frame = MapRewardToFeatureIconStartFrame(reward);
  // For a seasonal pet, frame 5 of 4 x 2 tiles gives 0.625. The share is stored even when the icon
  // is gone.
  startFrame = static_cast<float>(frame) / static_cast<float>(std::max(1, kTilesX * kTilesY));
  platform::Sprite* icon = iconPS.Get();
  if (icon == nullptr) return;
  // The tile the start frame falls on.
  const int tile = static_cast<int>(std::lround(startFrame * kTilesX * kTilesY));
  icon->SetSprite(platform::SpriteCollection::Get(kShopSheet), kTileFramePrefix + std::to_string(tile));
}
