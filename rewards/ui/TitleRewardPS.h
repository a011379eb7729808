/*
 * Start fills titleInfo through SetupTitleInfo and GetTitleInfo, the update methods read it, and
 * the two On handlers switch the panel with the base's delegates.
 */
#pragma once
// Reveals a newly unlocked player title with a panel that names it in its colour.
#include <optional>
#include <vector>

#include "rewards/RewardRevealHooks.h"
#include "rewards/ui/RewardPS.h"

class TitleRewardPS : public RewardPS {
 public:
  platform::Handle<platform::GameObject> titleDetailsGroup;
  platform::Handle<platform::Sprite> titleOutwardCircleEscape;
  platform::Handle<platform::Sprite> titleSecondaryFlash;
  platform::Handle<RichTextLabel> titleHeaderText;
  platform::Handle<RichTextLabel> titleText;
  // Empty until Start finds the title, and still empty afterwards if it does not.
  std::optional<RewardRevealHooks::Title> titleInfo;

  Dressing SetTypeSpecificData(RewardAnimationType type) override;
  virtual std::optional<RewardRevealHooks::Title> GetTitleInfo(int titleId);
  virtual bool SetupTitleInfo();
  virtual void UpdateLanguage();
  virtual void UpdateVisualData();
  void OnRevealReward();
  void OnPSEnded();

  static platform::GameObject* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Callbacks into this object, held from Awake to OnDestroy.
  std::vector<platform::Connection> connections_;
};
