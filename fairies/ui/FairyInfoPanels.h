#pragma once
// Two small fairy dialogs: the odds of a fairy's gold or diamond gift being multiplied, one row a
// multiplier, and a dialog around one video button that closes itself once its reward is earned.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Handle.h"
#include "ui/AdsPlacement.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RewardedVideoButton.h"
#include "ui/RichTextLabel.h"

class FairyGamifyRewardInfoPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Fairy/FairyGamifyRewardInfoPanelPrefab";
  enum class GamifyRewardType { NONE = 0, DIAMONDS = 1, COINS = 2 };
  // One row of the list: a multiplier and the share of outcomes that give it.
  using Chance = std::pair<int, float>;

  platform::Handle<RichTextLabel> panelDescrText;
  platform::Handle<platform::GameObject> listHolder;
  std::vector<Chance> rewardChance;
  GamifyRewardType rewardType = GamifyRewardType::NONE;

  void Init(bool diamondPanelRewardVer);
  void RecalculateChances();
  // Each distinct multiplier of the equally likely outcomes with its share, highest first.
  static std::vector<Chance> ChancesOf(const std::vector<int>& outcomes);
  // A row's text: the currency's sprite, the multiplier (diamonds times the fairy's diamond
  // count), the chance with one decimal.
  static std::string RowText(GamifyRewardType type, const Chance& chance);

  void UpdateLanguage(Language language) override;

 private:
  void Refresh();
  std::vector<platform::Handle<platform::GameObject>> rows_;
};

class VideoConfirmationPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/VideoConfirmationPanelPrefab";

  platform::Handle<RewardedVideoButton> videoButton;

  // The button plays the placement's video; once its reward is earned `onMadeCollectible` runs
  // and the panel goes.
  void Init(AdsPlacement adsPlacement, std::function<void()> onMadeCollectible);
};

namespace PanelFactory {
FairyGamifyRewardInfoPanel* CreateFairyGamifyInfoPanel(bool showDiamondRewards);
VideoConfirmationPanelScript* CreateVideoConfirmationPanel(const std::string& titleKey,
                                                           const std::string& descriptionKey,
                                                           AdsPlacement adsPlacement,
                                                           std::function<void()> onMadeCollectible);
}  // namespace PanelFactory
