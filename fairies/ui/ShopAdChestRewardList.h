#pragma once
// The rewards one tier of an ad chest may pay, as the chest panels list them: one row per reward
// category, in the order of each category's least likely entry, with its icon, the amounts it
// ranges over, its chance and its name. Categories that are not on offer now (the seasonal pets
// outside a season, the ingredients outside an alchemy event, an event currency without an
// event) make no row.
#include <string>
#include <vector>

#include "fairies/AdChestTypes.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "rewards/RewardID.h"

class RichTextLabel;
namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class ShopAdChestInfoListItemScript : public platform::Component {
 public:
  platform::Handle<platform::Sprite> iconSprite;
  platform::Handle<RichTextLabel> countText, chanceText, descriptionText;
  ZVDouble minValue = ZVDouble::MaxValue;
  ZVDouble maxValue = ZVDouble::MinValue;
  float totalChance = 0;
  RewardID rewardType = RewardID::None;
  bool isInit = false;

  void Init(RewardID category, int tier, VideoAdChestType type);
  void SetIconSprite(RewardID category);
  void UpdateLanguage();
  void PlayPulseAnimation();
  // "x5", or "x5 - 50" where the short forms differ.
  static std::string CountText(const ZVDouble& least, const ZVDouble& most);
  // The chance in percent, green when the category is certain.
  static std::string ChanceText(float chance);

  static ShopAdChestInfoListItemScript* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  platform::Connection language_;
};

class ShopAdChestRewardListSubPanel : public platform::Component {
 public:
  // The rows stand under it, one below the other.
  platform::Handle<platform::GameObject> grid;
  std::vector<platform::Handle<ShopAdChestInfoListItemScript>> listItems;
  float rowHeight = 0.42f;

  void Init(VideoAdChestType type, int tier);
  void DestroyRewardList();
  static bool CanShowReward(RewardID category);

  static ShopAdChestRewardListSubPanel* Build(platform::GameObject* parent);
};
