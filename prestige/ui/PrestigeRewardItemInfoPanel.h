#pragma once
// The detail of one prestige reward kind, opened from a reward row's info button: what it is,
// what a prestige now pays and why, its daily limit and what the player has of it. The
// additive relic multiplier's panel also shows the relic bonus the multiplier gives now.
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "prestige/PrestigeRewardType.h"
#include "ui/PanelScript.h"

class PrestigeRewardIconScript;

class PrestigeRewardItemInfoPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PrestigeRewardItemInfoPanel";
  static constexpr const char* kAdditiveTemplatePath =
      "Prefabs/PrestigeAdditiveRelicMultInfoPanel";

  PrestigeRewardType currentRewardType = PrestigeRewardType::None;
  std::string baseTimerString;
  DateTime nextRewardTime = DateTime::MinValue;
  platform::Color availableColor{0.2f, 0.42f, 0.3f, 1};
  platform::Color unavailableColor{0.45f, 0.2f, 0.2f, 1};

  platform::Handle<PrestigeRewardIconScript> icon;
  platform::Handle<RichTextLabel> nameText, descText, rewardCaption, rewardText, secondaryText,
      limitText, currentAmountText;
  platform::Handle<platform::GameObject> rewardGroup, extraInfoGroup, secondaryGroup, limitGroup,
      currentAmountGroup;
  platform::Handle<platform::Sprite> rewardBackground, limitBackground;

  void Init(PrestigeRewardType type);
  void UpdateAllInfo();
  void UpdateTexts();
  void UpdateRewardGroup();
  void UpdateExtraInfoGroup();
  virtual void UpdateCurrentAmountGroup();
  std::string GetRewardString() const;
  std::string GetRewardTextIcon() const;
  std::string GetRewardNameLocKey() const;
  std::string GetSecondaryInfoString() const;
  std::string GetRewardDailyLimitString(bool& hasReachedLimit);
  std::string GetCurrentAmountString() const;
  std::string GetSeasonalRelicsMultiplierTimerString() const;
  void UpdateTimer();
  bool ShouldAlwaysDisplayExtraInfo() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class PrestigeAdditiveRelicMultInfoPanel : public PrestigeRewardItemInfoPanel {
 public:
  platform::Handle<RichTextLabel> relicBonusText;
  void UpdateCurrentAmountGroup() override;
};

namespace PanelFactory {
PrestigeRewardItemInfoPanel* CreatePrestigeRewardItemInfoPanel(const std::string& titleId,
                                                               PrestigeRewardType type);
}  // namespace PanelFactory
