#pragma once
// The pets' panels: a pet's detail panel, the pet quest list and the pet team screen of one
// quest. They read the pet and quest models and send through them; none talks to the server.
#include <memory>
#include <string>
#include <vector>

#include "pets/PetID.h"
#include "pets/PetQuestModel.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/PanelScript.h"

class RichTextLabel;
namespace platform {
class Button;
}

class PetInfoPanelScript final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PetInfoPanelPrefab";
  platform::Handle<RichTextLabel> petName, petLevel, typeText, activeText, passiveText, petXpBarText;
  PetID petID = PetID::None;

  void Init(PetID id);
  void Start() override;
  void OnDestroy() override;
  void Redraw();

 private:
  std::vector<platform::Connection> connections_;
};

// One quest row of the quest list: its texts and its action button.
struct PetQuestRow {
  PetQuestModel::Quest quest;
  platform::Handle<RichTextLabel> text;
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> buttonText;
};

enum class PetQuestRowState { Offered, InProgress, Finished, PowerRunning, PowerOver };

class PetQuestPanelScript final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PetQuestPanelPrefab";
  platform::Handle<RichTextLabel> petQuestLevelText, refreshTimerText, noQuestsText, rerollButtonText;
  platform::Handle<platform::Button> rerollButton, failedRefreshButton, helpButton;
  platform::Handle<platform::GameObject> scrollContent;

  void Init();
  void OnDestroy() override;
  const std::vector<PetQuestRow>& Rows() const { return rows_; }
  static PetQuestRowState StateOf(const PetQuestInfo& quest);
  void RowButtonHandler(std::size_t row);
  void RerollButtonHandler();
  void FailedRefreshButtonHandler();
  void UpdateTimers();

 private:
  void Connect();
  void DrawRow(PetQuestRow& row);
  std::vector<PetQuestRow> rows_;
  std::vector<platform::Connection> connections_;
  std::vector<platform::Connection> rowConnections_;
};

// One pet of the team screen's picker.
struct PetPickerEntry {
  PetID petID = PetID::None;
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> text;
};

class PetQuestTeamPanelScript final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PetQuestTeamPanelPrefab";
  platform::Handle<RichTextLabel> powerText, rewardText, teamLevelText, memberCountText, alertText,
      dispatchButtonText;
  platform::Handle<platform::Button> dispatchButton;
  platform::Handle<platform::GameObject> pickerRoot;

  void Init(PetQuestModel::Quest quest);
  void OnDestroy() override;
  const PetQuestModel::Quest& Quest() const { return quest_; }
  const std::vector<PetPickerEntry>& Picker() const { return picker_; }
  // A tap on a picker pet: toggles it on the quest unless it is required or cannot go.
  void PickerTapped(PetID id);
  void DispatchButtonHandler();
  void Redraw();
  bool showErrors = false;
  bool wasDispatchSuccessful = false;
  // The first problem of the chosen team, or empty.
  std::string AlertTextId() const;

 private:
  PetQuestModel::Quest quest_;
  std::vector<PetPickerEntry> picker_;
  std::vector<platform::Connection> connections_;
};

// The quest help: six explanations and the rarity chances of this quest level and the next.
class PetQuestHelpPanelScript final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PetQuestHelpPanelPrefab";
  platform::Handle<RichTextLabel> helpText, currentLevelText, nextLevelText;

  void Init();
  // One line per rarity the level column can offer: its name and chance.
  static std::string RarityList(const PetQuestModel& quests, int column);
};

namespace PanelFactory {
PetInfoPanelScript* CreatePetInfoPanel(PetID id);
PetQuestPanelScript* CreatePetQuestPanel();
PetQuestTeamPanelScript* CreatePetQuestTeamPanel(PetQuestModel::Quest quest);
PetQuestHelpPanelScript* CreatePetQuestHelpPanel();
}  // namespace PanelFactory
