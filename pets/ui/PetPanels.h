#pragma once
// The pets' panels: a pet's detail panel, the pet quest list, the pet team screen of one quest
// (its power card, a slot per team member and the pet picker) and the quest help. They read the
// pet and quest models and send through them; none talks to the server.
#include <memory>
#include <string>
#include <vector>

#include "pets/PetID.h"
#include "pets/PetQuestModel.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/PanelScript.h"

class PetPowerInfoItem;
class PetQuestPetSelector;
class PetQuestPetSelectorPanel;
class PetQuestRarityListItem;
class PetQuestTeamPetPreview;
class RichTextLabel;
namespace platform {
class Button;
class Sprite;
}  // namespace platform

class PetInfoPanelScript final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath =
      "Prefabs/PetPrefabs/PetScrollList/PetInfoPanelPrefab";
  platform::Handle<RichTextLabel> petName, petLevel, activeTitle, activePetDamage, activePetBonus,
      passiveTitle, passivePetDamage, passivePetBonus, passiveBonusLevelRequirement,
      improvementBonusLevelRequirement, petXpBarText, typeText;
  platform::Handle<platform::Sprite> petImage, activeBackground, passiveBackground, petXpBar,
      typeIcon;
  platform::Handle<platform::GameObject> typeHolder;
  PetID petID = PetID::None;

  void Initialize(PetID id);
  void UpdateLanguage(Language language) override;
  // The passive title's percentage: the share at a level, in whole percent, halves to even.
  static int PassivePercentText(float share);
  // The next milestone's share in whole percent: rounded to two decimals (halves to even) first.
  static int MilestonePercentText(float share);

 private:
  void UpdateText();
  void UpdateBonusBoxes();
  void UpdateXpBar();
};

// One quest row of the quest list: its texts and its action button.
struct PetQuestRow {
  PetQuestModel::Quest quest;
  platform::Handle<RichTextLabel> text, rewardText, progressBarText;
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Sprite> buttonSprite, icon, progressBarSlider;
  // One line with the button's top and bottom texts, or its centred one.
  platform::Handle<RichTextLabel> buttonText;
  platform::Handle<platform::GameObject> rewardContainer, progressBarGroup;
  std::vector<platform::Handle<PetQuestTeamPetPreview>> teamPetPreviews;
  std::vector<platform::Handle<platform::Sprite>> stars;
};
using PetQuestListItem = PetQuestRow;

// The button of a quest row in one state: whether it can be tapped, its sprite and its texts
// (a centred one when `centred`, else top and bottom).
struct PetQuestRowButton {
  bool enabled = false;
  std::string sprite;
  bool centred = false;
  std::string top, bottom;
};

enum class PetQuestRowState { Offered, InProgress, Finished, PowerRunning, PowerOver };

class PetQuestPanelScript final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PetQuestPanelPrefab";
  platform::Handle<RichTextLabel> petQuestLevelText, refreshTimerText, noQuestsText,
      rerollButtonText;
  platform::Handle<platform::Button> rerollButton, failedRefreshButton, helpButton;
  platform::Handle<platform::GameObject> scrollContent, promoGroup;
  // On the retry button: it shows and fades out when a retry fails.
  platform::Handle<platform::GameObject> noInternetIcon;
  platform::Handle<platform::Sprite> petQuestLevelProgressBarSlider;
  platform::Handle<RichTextLabel> petQuestLevelBarLeftText, petQuestLevelBarRightText, promoText;

  void Init();
  // The level bar's fill: the share of the way from this quest level's total to the next's,
  // full at the highest level.
  static float LevelBarValue(int total, int previous, int next);
  void OnDestroy() override;
  const std::vector<PetQuestRow>& Rows() const { return rows_; }
  static PetQuestRowState StateOf(const PetQuestInfo& quest);
  static PetQuestRowButton ButtonOf(const PetQuestInfo& quest);
  // The team a row shows: the sent team, or the required pets padded to the team's size.
  static std::vector<PetID> TeamShown(const PetQuestInfo& quest);
  void RowButtonHandler(std::size_t row);
  void RerollButtonHandler();
  void FailedRefreshButtonHandler();
  void FadeNoInternetIcon();
  void UpdateTimers();

 private:
  void Connect();
  void DrawRow(PetQuestRow& row);
  std::vector<PetQuestRow> rows_;
  std::vector<platform::Connection> connections_;
  std::vector<platform::Connection> rowConnections_;
};

class PetQuestTeamPanelScript final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PetQuestTeamPanelPrefab";
  platform::Handle<PetPowerInfoItem> petPowerInfoItem;
  platform::Handle<RichTextLabel> teamSelectHeaderText, teamLevelText, teamMemberCounter,
      teamRewardTitleText, teamRewardDescText, dispatchButtonTopText, dispatchButtonBottomText,
      requirementsAlertText;
  platform::Handle<platform::GameObject> petSelectorGroup, requirementsAlertGroup;
  std::vector<platform::Handle<PetQuestPetSelector>> petSelectors;
  platform::Handle<PetQuestPetSelectorPanel> petSelectorSubPanel;
  platform::Handle<platform::Button> dispatchButton;
  platform::Handle<platform::Sprite> dispatchButtonSprite;
  bool wasDispatchSuccessful = false;
  bool showDispatchErrors = false;

  void Init(PetQuestModel::Quest quest);
  void OnDestroy() override;
  void UpdateLanguage(Language language) override;
  const PetQuestModel::Quest& Quest() const { return quest_; }
  void HandleSelectorClicked(PetQuestPetSelector* slot);
  void OnPetSelectionChanged(PetID id);
  void DispatchButtonHandler();
  // The first problem of the chosen team, or empty.
  std::string AlertTextId() const;

 private:
  void RedrawRequirements();
  void UpdateTeamLevelText();
  void UpdateDispatchButton();
  void UpdateAlert();
  void UpdateMemberCounter();
  PetQuestModel::Quest quest_;
  std::vector<platform::Connection> connections_;
  std::vector<platform::Connection> questConnections_;
};

// The quest help: six explanations and the rarity chances of this quest level and the next.
class PetQuestHelpPanelScript final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PetQuestHelpPanelPrefab";
  platform::Handle<RichTextLabel> helpText, currentLevelText, currentRaritiesText, nextLevelText,
      nextRaritiesText, maxLevelText, maxRaritiesText;
  platform::Handle<platform::GameObject> arrowOverlayGroup;
  // One row per rarity, in rarity order.
  std::vector<platform::Handle<PetQuestRarityListItem>> rarityListItems;

  void Init();
  void Start() override;
  void OnDestroy() override;
  // One line per rarity the level column can offer: its name and chance.
  static std::string RarityList(const PetQuestModel& quests, int column);

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
PetInfoPanelScript* CreatePetInfoPanel(PetID id);
PetQuestPanelScript* CreatePetQuestPanel();
PetQuestTeamPanelScript* CreatePetQuestTeamPanel(PetQuestModel::Quest quest);
PetQuestHelpPanelScript* CreatePetQuestHelpPanel();
}  // namespace PanelFactory
