#pragma once
// The daily collectible rows of the achievement panel's daily page: diamond fairies and perk
// fairies caught today and equipment farmed today, each tied to one daily achievement. While the
// alchemy event runs (and the server allows it) a finished row pays ingredients through that
// achievement's collect; otherwise a finished row only looks finished.
#include <vector>

#include "achievements/AchievementTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"

namespace platform {
class Button;
class Sprite;
}  // namespace platform
class RichTextLabel;

class DailyCollectibleListItem : public platform::Component {
 public:
  DailyAchievementType type = DailyAchievementType::None;
  platform::Handle<platform::Sprite> mainIcon;
  platform::Handle<RichTextLabel> descText, progressText, rewardText;
  platform::Handle<platform::Sprite> background;
  platform::Color inProgressBackgroundColor{0.25f, 0.27f, 0.35f, 1};
  platform::Color completedBackgroundColor{0.16f, 0.17f, 0.2f, 1};
  platform::Handle<platform::Button> collectButton;
  platform::Handle<platform::GameObject> checkmark, spinner, collectRewardContainer;
  platform::Handle<platform::GameObject> currencyStickerHolderRewardButton;
  platform::Handle<platform::GameObject> holidayEventCurrencySticker;
  float progress = 0;
  bool serverProcessing = false;
  bool isCollected = false;
  bool isComplete = false;

  void SetText(const std::string& text);
  void SetText(const std::string& title, const std::string& description);
  virtual void SetProgress(int current, int total);
  // The row's own texts and counts; each kind overrides it.
  virtual void UpdateListItem();
  void UpdateBackgroundColor();
  void UpdateCollectButtonVisibility();
  void CollectButtonHandler();
  void ShowServerProcessing();
  void HideServerProcessing();
  static bool HasAdditionalEventReward();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  // Subscribes `refresh` to the events the kind follows (each runs its UpdateListItem).
  virtual void SubscribeKind() {}
  void Follow(platform::Connection connection) { kindConnections_.push_back(std::move(connection)); }
  void UpdateCommon();

 private:
  std::vector<platform::Connection> kindConnections_;
  std::vector<platform::Connection> commonConnections_;
};

class DailyCollectibleDiamondFairyListItem : public DailyCollectibleListItem {
 public:
  void UpdateListItem() override;

 protected:
  void SubscribeKind() override;
};

class DailyCollectibleFatFairyListItem : public DailyCollectibleListItem {
 public:
  void UpdateListItem() override;

 protected:
  void SubscribeKind() override;
};

class DailyCollectibleEquipmentListItem : public DailyCollectibleListItem {
 public:
  void UpdateListItem() override;

 protected:
  void SubscribeKind() override;
};
