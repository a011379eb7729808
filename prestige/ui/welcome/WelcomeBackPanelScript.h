#pragma once
// The panel a returning player sees: how far the battle went while away and the gold that
// waits, with a collect button and a rewarded video that claims the longer walk and its gold
// (or, as the second kind of offer, also casts every active skill). It opens for an absence the
// offline model credited, and each further absence while it is open merges into it.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "prestige/InactiveAdvancementInfo.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RewardedVideoButton.h"

enum class WelcomeBackRewardType { Default = 0, ActivateAllSkills = 1 };

class WelcomeBackPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/WelcomeBackPanel";

  // A picture of the panel: its collection and frame.
  struct Picture {
    std::string collection;
    std::string frame;
  };

  InactiveAdvancementInfo advanceInfo;
  InactiveAdvancementInfo videoAdvanceInfo;
  WelcomeBackRewardType rewardType = WelcomeBackRewardType::Default;
  platform::Handle<RewardedVideoButton> videoButton;
  platform::Handle<platform::GameObject> videoButtonHolder;
  // Fired after a collection, with whether the video bonus was taken.
  platform::Event<bool> RewardCollectedDelegate;

  platform::Handle<platform::Sprite> image;
  Picture defaultSprite, silentMarchSprite, tournamentSprite, activateAllSkillsSprite;
  // The picture on show (for tests and the layout check).
  std::string shownPicture;
  platform::Handle<RichTextLabel> messageText, offlineText, stagesAdvancedText,
      stagesAdvancedCountText, videoStagesAdvancedCountText, goldText, goldCountText,
      videoGoldCountText, activateAllSkillsText;
  platform::Handle<platform::GameObject> videoStagesAdvancedHolder, videoGoldHolder,
      activateAllSkillsTextHolder, seasonPassBanner;

  // The panel of the credited absences while it is open, else null.
  static WelcomeBackPanelScript* OpenPanel();

  // Called by the factory right after the panel is made.
  void Init(const InactiveAdvancementInfo& advanceInfo,
            const InactiveAdvancementInfo& videoAdvanceInfo);
  // Each further absence while the panel is open.
  void UpdatePanel(const InactiveAdvancementInfo& advanceInfo,
                   const InactiveAdvancementInfo& videoAdvanceInfo);
  bool ShouldHideVideoBonuses() const;
  WelcomeBackRewardType GenerateRewardType() const;
  void CollectReward();
  void StandardRewardCollect();
  void GrantVideoReward();
  void UpdateButtons();
  void UpdateMessages();

  void NoButtonHandler() override;
  void SmallCloseButtonHandler() override;

  // Whether the video button pays out on its next click.
  bool IsVideoCollectible() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowPicture(const Picture& picture);
  void VideoButtonPressed();
  void EventProgressUpdated();
  // The season pass offer shows while a holiday event runs and the panel's ad cannot be skipped.
  void ShowSeasonPassBanner();
  static void Merge(InactiveAdvancementInfo& into, const InactiveAdvancementInfo& from, bool first);

  bool merged_ = false;
  bool collecting_ = false;
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
// "Prefabs/WelcomeBackPanel" (or its test-group variant), initialised with both walks.
WelcomeBackPanelScript* CreateWelcomeBackPanel(const InactiveAdvancementInfo& advanceInfo,
                                               const InactiveAdvancementInfo& videoAdvanceInfo);
}  // namespace PanelFactory
