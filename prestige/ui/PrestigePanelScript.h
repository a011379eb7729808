#pragma once
// The dialog a prestige starts from: the stage the player is at and the one the next run starts
// from, what a prestige now pays, the time since the last one, a milestone notice and the
// prestige button. The same dialog confirms what only a prestige may apply: a skill-tree reset,
// an artifact salvage or disenchant, and a tournament join.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "prestige/PrestigeModel.h"
#include "prestige/PrestigePanelType.h"
#include "ui/PanelScript.h"

class PrestigeRewardGroup;

class PrestigePanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PrestigePanel";
  static constexpr const char* kEnabledButtonSprite = "buttonBlue-9slice";
  static constexpr const char* kDisabledButtonSprite = "buttonDisable-9slice";
  static constexpr const char* kDefaultPicture = "prestigePanelPicture";

  using Continuation = std::function<void(PanelScript* confirmationPanel)>;
  using CustomConfirmation = std::function<void(Continuation)>;

  PrestigePanelType panelType = PrestigePanelType::Default;
  CustomConfirmation createCustomConfirmationPanelDelegate;
  std::function<void()> onPrestigeSuccessDelegate;

  platform::Handle<PrestigeRewardGroup> rewardGroup;
  platform::Handle<platform::GameObject> timeGroup, requirementGroup, requirementArrow;
  platform::Handle<RichTextLabel> timeText, requirementText;
  platform::Handle<platform::Sprite> prestigeButtonSprite, mainPicture;
  // Laid over the button while it is disabled.
  platform::Handle<platform::GameObject> disabledButtonCover;
  platform::Handle<platform::Button> infoButton;
  // What the screen shows, for the tests: the button's sprite and the main picture's name.
  std::string buttonSpriteName, mainPictureName;

  void Init(PrestigePanelType type, CustomConfirmation customConfirmation,
            std::function<void()> onSuccess);
  void YesButtonHandler() override;
  void UpdateLanguage(Language language) override;
  void UpdateStageRequirement();
  void UpdateMilestoneCollectGroup();
  void UpdateTimeSinceLastPrestige();
  void CreatePrestigeConfirmationPanel(PrestigeModel::PrestigeBonus bonus);
  void OnPrestigeSuccess();
  void OnPrestigeFail(const std::string& errorCode);
  bool IsPrestigeButtonEnabled() const;
  void InfoButtonHandler();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh() { Init(PrestigePanelType::Default, {}, {}); }
  void RunPrestige(PrestigeModel::PrestigeBonus bonus, bool canPrestigeCheck);
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
PrestigePanelScript* CreatePrestigePanel(
    PrestigePanelType type = PrestigePanelType::Default,
    PrestigePanelScript::CustomConfirmation customConfirmation = {},
    std::function<void()> onSuccess = {});
}  // namespace PanelFactory
