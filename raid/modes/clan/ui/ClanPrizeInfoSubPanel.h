#pragma once
// The raid prize page: what each player receives for the clan's raid level, in rows of two, and
// the levels beating the raid unlocks (the next one, and the bonus levels of a fast completion,
// each with its time left); while the raid finalizes, what was unlocked.
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "raid/battle/RaidLevelModel.h"
#include "ui/RichTextLabel.h"

enum class ClanPrizeType { None = 0, Item = 1, Level = 2 };

class ClanPrizeListItem : public platform::Component {
 public:
  static constexpr float expiredAlpha = 0.2f;
  static constexpr float kWidth = 2.4f;
  static constexpr float kHeight = 0.8f;

  platform::Handle<platform::Sprite> background, rewardSprite, rewardSpriteBG;
  platform::Handle<RichTextLabel> upperLeftText, lowerLeftText, upperRightText, lowerRightText;
  bool hasTimer = false;
  DateTime endTime = DateTime::MinValue;
  ClanPrizeType prizeType = ClanPrizeType::None;
  double rewardQuantity = 0;
  bool showBonus = false;
  int tier = 0, level = 0;
  std::string nextLevelNameKey, rewardNameKey, timerTextKey;
  bool hideOnExpire = false;
  bool expired = false, completed = false;
  platform::Color firstTimeBonusBG, firstTimeBonusText, normalBonusBG;
  // Raised when the item's time ends: by completion (true) or expiry (false).
  platform::Event<ClanPrizeType, bool> ClanPrizeTimerStoppedDelegate;

  void InitPrizeItem(const std::string& spriteId, double quantity, const std::string& nameId,
                     DateTime end, bool bonus = false);
  void InitLevelItem(const RaidLevelInfo& record, DateTime end = DateTime::MinValue);
  void InitEmptyItem();
  void InitTimer();
  void ReinitializeTimer();
  void SetHideOnExpire(bool hide);
  void SetRightText(const std::string& id);
  void SetLargeRightText(const std::string& text);
  void UpdateText();
  void UpdateTimer();
  void ExpireItem();
  void CompleteItem();
  void CheckCompletedOrExpired();
  void InitNoEndTime();
  static ClanPrizeListItem* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool HasEndTime() const { return endTime.Ticks() != DateTime::MinValue.Ticks(); }
  void SetAlpha(float alpha);
};

class ClanPrizeInfoSubPanel : public platform::Component {
 public:
  static constexpr int prizeColumns = 2;

  platform::Handle<platform::GameObject> allRewardsHolder, playerRewardHolder, nextLevelHolder;
  platform::Handle<RichTextLabel> playerRewardsText, playerRewardsDescText, unlockNextLevelText,
      unlockNextLevelDescText;
  std::string playerRewardsTextKey = "PLAYER_REWARDS";
  std::string playerRewardsDescTextKey = "PLAYER_REWARDS_DESC";
  std::string unlockNextLevelTextKey = "UNLOCK_NEXT_LEVEL";
  std::string unlockNextLevelDescTextKey = "UNLOCK_NEXT_LEVEL_DESC";
  bool initializeOnEnable = false;
  int tier = 0, level = 0;
  std::vector<platform::Handle<ClanPrizeListItem>> listItems, timerListItems;
  // The rows of two the player rewards sit in.
  std::vector<platform::Handle<platform::GameObject>> rewardRows;

  void Init(int tierValue, int levelValue);
  void Init();
  int GetNumLevelsUnlocked() const;
  bool ShouldHideUnlocks(const RaidLevelInfo& record) const;
  void UpdateText();
  static ClanPrizeInfoSubPanel* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void InitPlayerRewards(const std::vector<RaidPrizeData::Prize>& prizes);
  void InitLevelUnlockRewards(const RaidLevelInfo& record);
  ClanPrizeListItem* InitLevelTimerItem(const RaidLevelInfo& record, DateTime end);
  std::vector<platform::Connection> connections_;
};
