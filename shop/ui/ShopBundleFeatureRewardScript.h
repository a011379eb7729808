#pragma once
// A bundle's feature badge: an icon standing out on the bundle's picture for a reward the bundle
// is made to sell (a seasonal pet). The icons are tiles of one sheet, read row by row.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "rewards/RewardID.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class ShopBundleFeatureRewardScript : public platform::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/ShopBundleFeatureRewardPrefab";
  static constexpr int DEFAULT_START_FRAME = 4;
  static constexpr int SEASONAL_EGG_ICON_START_FRAME = 5;
  // The sheet's tiles across and down, and the frames its tiles are named by (prefix + index).
  static constexpr int kTilesX = 4;
  static constexpr int kTilesY = 2;
  static constexpr const char* kTileFramePrefix = "BundleFeatureIcon";

  platform::Handle<platform::Sprite> iconPS;
  // Where on the sheet the icon starts, as a share of its tiles.
  float startFrame = 0;

  void SetRewardImage(RewardID reward);
  static int MapRewardToFeatureIconStartFrame(RewardID reward);
  // The badge, `size` across, centred on the object's origin.
  static platform::GameObject* Build(platform::GameObject* parent, float size);
};
