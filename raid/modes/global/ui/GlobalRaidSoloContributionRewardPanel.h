#pragma once
// The player's own contribution tiers in the global raid: the tier reached with its reward and
// the next one, or the last tier as completed, under the event currency's icon and the texts
// that explain the tiers. Read once when the panel opens.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "rewards/RewardClass.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

namespace platform {
class Sprite;
}  // namespace platform

// One tier row: its title over the tier's reward icons, or over an empty holder for a tier not
// reached; the highlighted row is the one that counts now.
class GlobalRaidContributionRewardRow : public platform::Component {
 public:
  static constexpr platform::Color kTitleColor{1, 1, 1, 1};
  static constexpr platform::Color kDimTitleColor{185 / 255.0f, 185 / 255.0f, 192 / 255.0f, 1};
  static constexpr platform::Color kCompletedTitleColor{1, 0.92156863f, 0.015686275f, 1};

  platform::Handle<RichTextLabel> titleText;
  platform::Handle<platform::GameObject> listHolder;
  platform::Handle<platform::GameObject> highlight;
  platform::Handle<platform::GameObject> emptyRewardHolder;

  static GlobalRaidContributionRewardRow* Create(platform::GameObject* parent, platform::Vector3 at);

  // The title is a text id (an already written text shows itself).
  void Init(const std::string& title, const RewardClass& rewards, bool highlighted);
  void InitEmpty(int index, bool highlighted);
  void SetHighlight(bool highlighted);
  void UpdateTextToCompleteFormat();
  // The reward icons the row holds.
  int RewardCount() const;
};

class GlobalRaidSoloContributionRewardPanel : public PanelScript {
 public:
  static constexpr const char* kPath = "Prefabs/GlobalRaidSoloContributionRewardPanel";

  platform::Handle<platform::Sprite> holidayCurrencyIcon;
  platform::Handle<RichTextLabel> infoTitleText, infoDescText;
  platform::Handle<platform::GameObject> rewardListHolder;
  std::vector<platform::Handle<GlobalRaidContributionRewardRow>> rows;

  void Start() override;
  void InitIcon();
  void InitText();
  void InitRewards();

 private:
  GlobalRaidContributionRewardRow* AddRow();
};

namespace PanelFactory {
GlobalRaidSoloContributionRewardPanel* CreateGlobalRaidSoloContributionRewardPanel();
}  // namespace PanelFactory
