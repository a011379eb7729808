#pragma once
// One row of the prestige panel's reward list: the reward's icon, its name ("No ..." when this
// prestige would not pay it), the amount, an extra line, the daily limit with its refresh timer,
// and an info button that opens the reward's detail panel.
#include <string>

#include "foundation/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "prestige/PrestigeRewardType.h"
#include "ui/RichTextLabel.h"

class PrestigeRewardIconScript;

class PrestigeRewardListItem : public platform::Component {
 public:
  static constexpr float kWidth = 5.3f;
  static constexpr float kHeight = 0.95f;

  PrestigeRewardType currentRewardType = PrestigeRewardType::None;
  std::string timerString;
  DateTime nextRewardTime = DateTime::MinValue;

  platform::Handle<PrestigeRewardIconScript> icon;
  platform::Handle<RichTextLabel> nameText, amountText, extraText, limitText, timerText;
  platform::Handle<platform::GameObject> topSpacer, limitSpacer;
  platform::Handle<platform::Button> infoButton;

  void Init(PrestigeRewardType type);
  bool HasReward() const;
  void UpdateListItem();
  void UpdateTexts();
  void UpdateParticles();
  void SetRewardTexts(const std::string& nameId, const std::string& extraText,
                      const std::string& alertText, const std::string& rewardColour,
                      const std::string& nameColour);
  std::string GetRewardAmountString(const std::string& colour) const;
  std::string GetRewardDailyLimitString();
  void SetupNextRewardTimer(bool hasReachedLimit, DateTime time);
  void UpdateTimer();
  void InfoButtonHandler();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection infoClick_;
};

// A row under `parent` (the list's content), laid out by the list.
PrestigeRewardListItem* BuildPrestigeRewardListItem(platform::GameObject* parent);
