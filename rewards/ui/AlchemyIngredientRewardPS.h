#pragma once
// Reveals the first unlock of an alchemy ingredient with a panel announcing the discovery.
#include <string>
#include <vector>

#include "rewards/ui/RewardPS.h"

class AlchemyIngredientRewardPS : public RewardPS {
 public:
  platform::Handle<platform::GameObject> detailsGroup;
  platform::Handle<RichTextLabel> newIngredientUnlockedText;
  platform::Handle<RichTextLabel> disoveryBottomDesc;
  platform::Handle<platform::Sprite> outwardCircleEscape;
  platform::Handle<platform::Sprite> secondaryFlash;
  // The ingredient's member name; empty until set up from its record.
  std::string ingredientID;

  Dressing SetTypeSpecificData(RewardAnimationType type) override;
  void UpdateLanguage();
  void UpdateVisualData();
  void OnRevealReward();
  void OnPSEnded();

  static platform::GameObject* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
