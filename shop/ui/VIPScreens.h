#pragma once
// The VIP standing on screen: the progress panel with the six levels (a tier item each), the
// player's points on the track and each level's benefits, the information panel with every benefit marked unlocked
// or available from its level, the points a store product grants, the shop's VIP note and the
// shop tab's strip. Each refreshes on the VIP model's point changes. Main thread only.
#include <string>
#include <vector>

#include "formulas/ShopFormulas.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/PanelScript.h"

class RichTextLabel;
namespace platform {
class Button;
class Sprite;
}

namespace VIPScreens {
// The share of the track (0 to 1) at `points`, along markers at `markerY` (one per level from
// 0) and the level thresholds `thresholds`; 1 at or beyond the last threshold.
float MapPointsToProgress(const std::vector<int>& thresholds, const std::vector<float>& markerY, int points);
// The shop strip's line: the level badges and the points towards the next level, or the top.
std::string StripText();
// The shop's note on the VIP discount.
std::string NoteText();
// The points a product grants, as its badge shows them ("" when it shows none), and the badge's
// holder width.
std::string RewardText(IAPItem item);
int RewardHolderWidth(int points);
// The benefit rows of the information panel, in display order.
struct BenefitRow {
  const char* stem;
  int level;
  bool (*unlocked)();
};
const std::vector<BenefitRow>& BenefitRows();
// What a level's tier item lists: the text id and the icon of each benefit it brings.
struct TierBenefit {
  std::string localizationID, iconID;
};
std::vector<TierBenefit> TierBenefits(int tier);
}  // namespace VIPScreens

// One level on the progress panel's track: its mark, its badge with the level, the points it
// takes and up to three benefits, in the colours of a level reached or one still ahead. A blank
// second or third text id leaves that benefit out.
class VIPTierItem final : public platform::Component {
 public:
  platform::Handle<RichTextLabel> pointsToTier;
  platform::Handle<platform::Sprite> markBackground, markBorder;
  platform::Handle<RichTextLabel> tierLevelText;
  platform::Handle<platform::Sprite> badgeIcon, tierBackground, tierBorder;
  platform::Handle<platform::GameObject> completedCheck;
  platform::Handle<platform::GameObject> firstBenefitTextHolder;
  platform::Handle<RichTextLabel> firstBenefitText;
  platform::Handle<platform::Sprite> firstBenefitIcon;
  platform::Handle<platform::GameObject> secondBenefitTextHolder;
  platform::Handle<RichTextLabel> secondBenefitText;
  platform::Handle<platform::Sprite> secondBenefitIcon;
  platform::Handle<platform::GameObject> thirdBenefitTextHolder;
  platform::Handle<RichTextLabel> thirdBenefitText;
  platform::Handle<platform::Sprite> thirdBenefitIcon;
  std::string firstBenefitLocalizationID, firstIconID, secondBenefitLocalizationID, secondIconID,
      thirdBenefitLocalizationID, thirdIconID;
  int tierLevel = 1;

  void Init(int tier);
  // The benefits' texts in the language, then the level again.
  void OnLanguageChanged();

  // An item under `parent` for `tier`, its benefits those the level brings.
  static VIPTierItem* Build(platform::GameObject* parent, int tier, platform::Vector3 at);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection language_;
};

class VIPProgressPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/VIPProgressPanel";
  platform::Handle<RichTextLabel> currentPoints, headerText;
  // One per level from 1, each at its level's mark.
  std::vector<platform::Handle<VIPTierItem>> vipItemsList;
  platform::Handle<platform::Button> infoButton;
  // The track's two bars, scaled vertically from the track's top: the part above the points and
  // the part above the next level.
  platform::Handle<platform::GameObject> currentPointsProgress, nextTierProgress;
  // The heights of the level marks along the track, from level 0.
  std::vector<float> vipLvlMarkers;

  void Init();
  void OnVipLevelChanged();
  // The share of the track at `points`, along the marks and the model's level thresholds.
  float MapPointsToProgress(int points) const;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class VIPInfoPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/VIPInfoPanel";
  platform::Handle<RichTextLabel> introText, benefitsText;

  void Init();
  void OnVipLevelChanged();
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
VIPProgressPanel* CreateVIPProgressPanel();
VIPInfoPanel* CreateVIPInfoPanel();
}  // namespace PanelFactory
