#pragma once
// One row of a chest panel's contents: the kind's icon, how many the chest gives at its level
// (with a running promotion's bonus) and the kind's name.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "shop/ShopChestInfo.h"

class RichTextLabel;
namespace platform {
class Sprite;
}  // namespace platform

class ShopChestInfoListItemScript : public platform::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Shop/ShopChestInfoListItem";
  static constexpr float kHeight = 0.5f;

  platform::Handle<platform::Sprite> BG, iconSprite;
  platform::Handle<RichTextLabel> countText, descriptionText;

  void Init(ShopChestContentType kind, int count, int chestLevel);
  static void SetIconSprite(platform::Sprite* sprite, ShopChestContentType kind);
  // The picture of a kind in the shop's icons; empty for the kinds that keep theirs.
  static const char* IconName(ShopChestContentType kind);
};
