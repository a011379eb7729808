#include "pets/ui/PetPanels.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "pets/PetModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "player/bonus/BonusModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

using platform::GameObject;
using platform::Handle;

namespace {

using PanelKit::AddText;

constexpr const char* kGreyText = "<#B7B7B7>";
constexpr const char* kRedText = "<#F27D73>";
constexpr const char* kLevelColour = "<#52B8F0>";
constexpr platform::Color kButtonTint{0.2f, 0.45f, 0.85f, 1};

std::string Localized(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

std::string PetName(PetID id) {
  return Localized("PET_NAME_" + std::string(EnumName(id)));
}

platform::Button* MakeButton(GameObject* parent, const std::string& name, platform::Vector3 at,
                             platform::Vector2 size, Handle<RichTextLabel>* caption = nullptr) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, kButtonTint);
  if (caption) *caption = go->GetComponentInChildren<RichTextLabel>();
  return go->GetComponent<platform::Button>();
}

template <typename Panel>
Panel* Frame(GameObject* parent, const char* name, platform::Vector2 size, GameObject*& box) {
  GameObject* root = GameObject::Create(name, parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<Panel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = size;
  PanelTemplates::BuildFrame(root, panel, parts);
  box = panel->panelGO.Get();
  return panel;
}

GameObject* BuildInfoPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* box = nullptr;
  auto* panel = Frame<PetInfoPanelScript>(parent, "PetInfoPanel", {5.4f, 6.4f}, box);
  if (panel == nullptr) return nullptr;
  panel->petName = AddText(box, "PetName", {0, 2.4f, -0.1f}, {4.6f, 0.45f}, 0.28f);
  panel->petLevel = AddText(box, "PetLevel", {0, 1.9f, -0.1f}, {4.6f, 0.35f}, 0.2f);
  panel->typeText = AddText(box, "Type", {0, 1.5f, -0.1f}, {4.6f, 0.35f}, 0.18f);
  panel->activeText = AddText(box, "Active", {0, 0.6f, -0.1f}, {4.6f, 1.2f}, 0.17f);
  panel->passiveText = AddText(box, "Passive", {0, -0.9f, -0.1f}, {4.6f, 1.6f}, 0.17f);
  panel->petXpBarText = AddText(box, "XpBar", {0, -2.2f, -0.1f}, {4.6f, 0.4f}, 0.18f);
  return panel->gameObject();
}

GameObject* BuildQuestPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* box = nullptr;
  auto* panel = Frame<PetQuestPanelScript>(parent, "PetQuestPanel", {5.6f, 8.0f}, box);
  if (panel == nullptr) return nullptr;
  panel->petQuestLevelText = AddText(box, "PetQuestLevel", {0, 3.2f, -0.1f}, {5, 0.4f}, 0.2f);
  panel->refreshTimerText = AddText(box, "RefreshTimer", {-1.1f, 2.75f, -0.1f}, {2.9f, 0.4f}, 0.16f);
  panel->rerollButton = MakeButton(box, "RerollButton", {1.6f, 2.75f, -0.1f}, {2.0f, 0.45f},
                                   &panel->rerollButtonText);
  panel->failedRefreshButton =
      MakeButton(box, "FailedRefreshButton", {0, 2.2f, -0.1f}, {4.6f, 0.5f}, nullptr);
  Handle<RichTextLabel> helpCaption;
  panel->helpButton = MakeButton(box, "HelpButton", {2.4f, 3.2f, -0.1f}, {0.5f, 0.45f}, &helpCaption);
  if (RichTextLabel* t = helpCaption.Get()) t->SetText("?");
  panel->noQuestsText = AddText(box, "NoQuests", {0, 0, -0.1f}, {4.6f, 1.2f}, 0.18f);
  GameObject* content = GameObject::Create("ScrollContent", box);
  content->SetLayer(box->layer());
  content->transform()->SetLocalPosition({0, 1.7f, -0.1f});
  panel->scrollContent = Handle<GameObject>(content);
  return panel->gameObject();
}

GameObject* BuildTeamPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* box = nullptr;
  auto* panel = Frame<PetQuestTeamPanelScript>(parent, "PetQuestTeamPanel", {5.6f, 8.0f}, box);
  if (panel == nullptr) return nullptr;
  panel->powerText = AddText(box, "PetPower", {0, 3.1f, -0.1f}, {5, 0.8f}, 0.17f);
  panel->rewardText = AddText(box, "Reward", {0, 2.5f, -0.1f}, {5, 0.35f}, 0.16f);
  panel->teamLevelText = AddText(box, "TeamLevel", {0, 2.1f, -0.1f}, {5, 0.35f}, 0.16f);
  panel->memberCountText = AddText(box, "MemberCount", {0, 1.75f, -0.1f}, {5, 0.35f}, 0.16f);
  panel->alertText = AddText(box, "Alert", {0, -2.8f, -0.1f}, {5, 0.35f}, 0.15f);
  panel->dispatchButton = MakeButton(box, "DispatchButton", {0, -3.4f, -0.1f}, {2.6f, 0.6f},
                                     &panel->dispatchButtonText);
  GameObject* picker = GameObject::Create("PetSelectorPanel", box);
  picker->SetLayer(box->layer());
  picker->transform()->SetLocalPosition({0, 1.3f, -0.1f});
  panel->pickerRoot = Handle<GameObject>(picker);
  return panel->gameObject();
}

GameObject* BuildHelpPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* box = nullptr;
  auto* panel = Frame<PetQuestHelpPanelScript>(parent, "PetQuestHelpPanel", {5.6f, 8.0f}, box);
  if (panel == nullptr) return nullptr;
  panel->helpText = AddText(box, "Help", {0, 1.2f, -0.1f}, {5.2f, 4.8f}, 0.12f);
  panel->currentLevelText = AddText(box, "CurrentLevel", {-1.3f, -2.6f, -0.1f}, {2.5f, 2.2f}, 0.12f);
  panel->nextLevelText = AddText(box, "NextLevel", {1.3f, -2.6f, -0.1f}, {2.5f, 2.2f}, 0.12f);
  return panel->gameObject();
}

const platform::TemplateRegistration kHelp(PetQuestHelpPanelScript::kTemplatePath, BuildHelpPanel);
const platform::TemplateRegistration kInfo(PetInfoPanelScript::kTemplatePath, BuildInfoPanel);
const platform::TemplateRegistration kQuests(PetQuestPanelScript::kTemplatePath, BuildQuestPanel);
const platform::TemplateRegistration kTeam(PetQuestTeamPanelScript::kTemplatePath, BuildTeamPanel);

void DestroyChildren(GameObject* parent) {
  if (parent == nullptr) return;
  std::vector<GameObject*> children;
  for (platform::Transform* child : parent->transform()->children()) {
    children.push_back(child->gameObject());
  }
  for (GameObject* child : children) GameObject::Destroy(child);
}

}  // namespace

// ---- the detail panel ------------------------------------------------------------------------

void PetInfoPanelScript::Init(PetID id) {
  petID = id;
  SetTitle("PET_NAME_" + std::string(EnumName(id)));
  Redraw();
}

void PetInfoPanelScript::Start() {
  PanelScript::Start();
  if (PetModel* pets = PetModel::instance()) {
    connections_.push_back(pets->PetXpChangedDelegate.Connect([this](PetID id, int) {
      if (id == petID) Redraw();
    }));
    connections_.push_back(pets->CurrentPetChangedDelegate.Connect([this](PetID, PetID) { Redraw(); }));
  }
}

void PetInfoPanelScript::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void PetInfoPanelScript::Redraw() {
  PetModel* pets = PetModel::instance();
  const PetInfo* info = pets ? pets->FindPetInfo(petID) : nullptr;
  BonusModel* bonus = BonusModel::instance();
  if (info == nullptr || bonus == nullptr) return;
  const bool equipped = pets->ActiveVisiblePet == petID || pets->ActiveSecondaryPet() == petID;
  if (RichTextLabel* t = petName.Get()) t->SetText(PetName(petID));
  if (RichTextLabel* t = petLevel.Get()) {
    t->SetText(ZVTool::Format(Localized("LEVEL_SHORT"),
                              std::string(kLevelColour) + std::to_string(info->Level()) + "</color>"));
  }
  if (RichTextLabel* t = typeText.Get()) {
    t->SetText("<#A5A5B2>" + Localized("PET_TYPE_" + std::string(EnumName(info->equipType))) +
               "</color>");
  }
  // The box that does not apply to the pet now is faded.
  const std::string fadeOpen = "<alpha=#40>", fadeClose = "<alpha=#FF>";
  if (RichTextLabel* t = activeText.Get()) {
    t->SetText((equipped ? "" : fadeOpen) + Localized("ACTIVE") + "\n" +
               bonus->GetBonusDisplayString(info->GetActiveDamage(), BonusType::PetIndividualDamage, "") +
               "\n" + bonus->GetBonusDisplayString(info->GetActiveBonus(), info->bonusType, "") +
               (equipped ? "" : fadeClose));
  }
  if (RichTextLabel* t = passiveText.Get()) {
    int nextLevel = 0;
    float nextPercent = 0;
    info->GetNextLevelPassiveBonusMilestone(nextLevel, nextPercent);
    std::string text = (equipped ? fadeOpen : std::string("<#F8B515>")) + Localized("PASSIVE") +
                       (equipped ? "" : "</color>") + "\n" +
                       bonus->GetBonusDisplayString(info->GetPassiveDamage(), BonusType::PetIndividualDamage, "") +
                       "\n" + bonus->GetBonusDisplayString(info->GetPassiveBonus(), info->bonusType, "");
    if (nextLevel > info->Level()) {
      text += "\n" + LocalizationModel::GetLocalizedStringFormat(
                         "PASSIVE_BONUS_LEVEL_REQUIREMENT", nextLevel,
                         ZVTool::ShowDoubleInShortString(static_cast<double>(nextPercent) * 100) + "%");
    }
    t->SetText(text + (equipped ? fadeClose : ""));
  }
  if (RichTextLabel* t = petXpBarText.Get()) {
    t->SetText(Localized("PET_XP") + " " + std::to_string(info->LevelXp()) + "/" +
               std::to_string(PetInfo::XpPerLevel()));
  }
}

// ---- the quest list --------------------------------------------------------------------------

PetQuestRowState PetQuestPanelScript::StateOf(const PetQuestInfo& quest) {
  if (quest.StartTime == DateTime::MinValue) return PetQuestRowState::Offered;
  if (quest.IsInProgress()) return PetQuestRowState::InProgress;
  if (quest.PowerStartTime == DateTime::MinValue) return PetQuestRowState::Finished;
  if (quest.IsPowerActive()) return PetQuestRowState::PowerRunning;
  return PetQuestRowState::PowerOver;
}

void PetQuestPanelScript::Connect() {
  if (!connections_.empty()) return;
  if (platform::Button* b = rerollButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { RerollButtonHandler(); }));
  }
  if (platform::Button* b = failedRefreshButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { FailedRefreshButtonHandler(); }));
  }
  if (platform::Button* b = helpButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayClickSound();
      PanelFactory::CreatePetQuestHelpPanel();
    }));
  }
  if (PetQuestModel* quests = PetQuestModel::instance()) {
    connections_.push_back(quests->PetQuestsRefreshedDelegate.Connect([this] { Init(); }));
    connections_.push_back(quests->PetPowerFinishedDelegate.Connect([this](const PetQuestInfo&) { Init(); }));
    auto redraw = [this](const PetQuestInfo&) {
      for (PetQuestRow& row : rows_) DrawRow(row);
    };
    connections_.push_back(quests->PetQuestStartedDelegate.Connect(redraw));
    connections_.push_back(quests->PetPowerStartedDelegate.Connect(redraw));
  }
  if (PetModel* pets = PetModel::instance()) {
    connections_.push_back(pets->TotalPetLevelsChangedDelegate.Connect([this](int) { Init(); }));
  }
}

void PetQuestPanelScript::OnDestroy() {
  CancelInvoke();
  rowConnections_.clear();
  connections_.clear();
  PanelScript::OnDestroy();
}

void PetQuestPanelScript::Init() {
  // Heard from the first init on: a reply may come before the panel's first frame.
  Connect();
  SetTitle("PET_QUESTS");
  PetQuestModel* quests = PetQuestModel::instance();
  GameObject* content = scrollContent.Get();
  rowConnections_.clear();
  rows_.clear();
  DestroyChildren(content);
  if (quests && content) {
    float y = 0;
    std::size_t index = 0;
    for (const PetQuestModel::Quest& quest : quests->GetPetQuestsToDisplay()) {
      if (!quest) continue;
      GameObject* rowGO = GameObject::Create("PetQuestListItem", content);
      rowGO->SetLayer(content->layer());
      rowGO->transform()->SetLocalPosition({0, y, -0.1f});
      y -= 1.15f;
      PetQuestRow row;
      row.quest = quest;
      row.text = AddText(rowGO, "Text", {-0.9f, 0, 0}, {3.6f, 1.05f}, 0.13f);
      row.button = MakeButton(rowGO, "Button", {1.9f, 0, 0}, {1.5f, 0.8f}, &row.buttonText);
      rowConnections_.push_back(row.button.Get()->onClick.Connect([this, index] {
        RowButtonHandler(index);
      }));
      rows_.push_back(row);
      DrawRow(rows_.back());
      ++index;
    }
  }
  if (RichTextLabel* t = noQuestsText.Get()) {
    t->gameObject()->SetActive(rows_.empty());
    t->SetText("<size=130%>" + Localized("PET_QUEST_PANEL_NO_QUESTS_HEADER") + "</size>\n" +
               kGreyText + Localized("PET_QUEST_PANEL_NO_QUESTS_BODY") + "</color>");
  }
  if (quests) {
    if (RichTextLabel* t = petQuestLevelText.Get()) {
      t->SetText(ZVTool::Format(Localized("LEVEL_SHORT"), std::string(kLevelColour) +
                                                              std::to_string(quests->PetQuestLevel()) +
                                                              "</color>") +
                 "  " + std::to_string(PetModel::instance() ? PetModel::instance()->totalPetLevels : 0) +
                 "/" + std::to_string(quests->GetNextTotalPetLevelToLevelUp()) + " " +
                 Localized("TOTAL_PET_LEVELS"));
    }
    const bool fresh = !quests->NeedsRefresh;
    if (platform::Button* b = rerollButton.Get()) {
      b->gameObject()->SetActive(fresh);
      b->interactable = quests->GetNumVisibleInactiveQuests() > 0;
    }
    if (RichTextLabel* t = rerollButtonText.Get()) {
      t->SetText(quests->GetNumVisibleInactiveQuests() > 0
                     ? ZVTool::Format("{0} {1}{2}", Localized("REROLL"), ZVConst::TEXT_SPRITE_DIAMOND(),
                                      quests->RerollCost())
                     : Localized("REROLL"));
    }
    if (platform::Button* b = failedRefreshButton.Get()) {
      b->gameObject()->SetActive(!fresh);
      if (auto* t = b->gameObject()->GetComponentInChildren<RichTextLabel>()) {
        t->SetText("<#F45734><size=120%>" + Localized("PET_QUEST_REFRESH_FAILED_HEADER") +
                   "</size></color>\n" + Localized("PET_QUEST_REFRESH_FAILED_BODY"));
      }
    }
  }
  InvokeRepeating("UpdateResetTimerText", 0, 1, [this] { UpdateTimers(); });
}

void PetQuestPanelScript::UpdateTimers() {
  PetQuestModel* quests = PetQuestModel::instance();
  if (quests == nullptr) return;
  if (RichTextLabel* t = refreshTimerText.Get()) {
    const TimeSpan left = quests->GetRefreshTimeSpan();
    t->SetText(left.TotalSeconds() > 0
                   ? std::string(kGreyText) +
                         LocalizationModel::GetLocalizedStringFormat("PET_QUEST_REFRESH_IN",
                                                                     ZVTool::ShowTimeSpan(left)) +
                         "</color>"
                   : Localized("REFRESHING_ELIPSES"));
  }
  for (PetQuestRow& row : rows_) DrawRow(row);
}

void PetQuestPanelScript::DrawRow(PetQuestRow& row) {
  const PetQuestInfo* quest = row.quest.get();
  RichTextLabel* text = row.text.Get();
  platform::Button* button = row.button.Get();
  RichTextLabel* caption = row.buttonText.Get();
  if (quest == nullptr || text == nullptr || button == nullptr || caption == nullptr) return;
  const PetQuestRowState state = StateOf(*quest);
  std::string line = PetQuestModel::GetColoredRarityString(quest->Rarity) + "\n" +
                     quest->GetPetPowerNameString() + "\n" + kGreyText +
                     quest->GetPetPowerBonusDescString() + "</color>";
  if (state == PetQuestRowState::Offered || state == PetQuestRowState::InProgress ||
      state == PetQuestRowState::Finished) {
    line += "\n" + Localized("TEAM_REWARD") + ": " + std::to_string(quest->GetXpReward()) + " " +
            Localized("PET_XP");
  }
  text->SetText(line);
  switch (state) {
    case PetQuestRowState::Offered:
      button->interactable = true;
      caption->SetText(ZVTool::ShowTimeSpan(TimeSpan::FromSeconds(quest->Duration)) + "\n" +
                       Localized("DISPATCH"));
      break;
    case PetQuestRowState::InProgress:
      button->interactable = false;
      caption->SetText(Localized("PET_QUEST_IN_PROGRESS") + "\n" +
                       ZVTool::ShowTimeSpan(quest->GetRemainingTimeSpan()));
      break;
    case PetQuestRowState::Finished:
      button->interactable = true;
      caption->SetText(Localized("PET_POWER") + "\n" + Localized("USE"));
      break;
    case PetQuestRowState::PowerRunning:
      button->interactable = false;
      caption->SetText(std::string(kGreyText) + Localized("PET_POWER") + "\n" + Localized("ACTIVE") +
                       "\n" + ZVTool::ShowTimeSpan(quest->GetRemainingPowerTimeSpan()) + "</color>");
      break;
    case PetQuestRowState::PowerOver:
      button->interactable = false;
      caption->SetText(Localized("COMPLETE"));
      break;
  }
}

void PetQuestPanelScript::RowButtonHandler(std::size_t index) {
  if (index >= rows_.size() || !rows_[index].quest) return;
  PetQuestModel::Quest quest = rows_[index].quest;
  const PetQuestRowState state = StateOf(*quest);
  PetQuestModel* quests = PetQuestModel::instance();
  if (quests == nullptr) return;
  if (state == PetQuestRowState::Finished) {
    PlayClickSound();
    quests->ActivatePower(*quest, {});
  } else if (state == PetQuestRowState::Offered) {
    PlayClickSound();
    PanelFactory::CreatePetQuestTeamPanel(quest);
  }
}

void PetQuestPanelScript::RerollButtonHandler() {
  PetQuestModel* quests = PetQuestModel::instance();
  PanelModel* panels = PanelModel::instance();
  if (quests == nullptr || panels == nullptr || !quests->CanReroll()) return;
  PlayClickSound();
  panels->CreateSmallConfirmationPanel(
      "PET_QUEST_PANEL_REROLL_CONFIRM_TITLE",
      LocalizationModel::GetLocalizedStringFormat(
          "PET_QUEST_PANEL_REROLL_CONFIRM_DESC",
          ZVTool::Format("{0}{1}", ZVConst::TEXT_SPRITE_DIAMOND(), quests->RerollCost())),
      [](PanelScript*) {
        if (PetQuestModel* q = PetQuestModel::instance()) q->RerollQuests();
      });
}

void PetQuestPanelScript::FailedRefreshButtonHandler() {
  if (PetQuestModel* quests = PetQuestModel::instance()) {
    quests->PullPetQuestListFromServer([](bool) {}, true);
  }
}

// ---- the pet team screen ---------------------------------------------------------------------

void PetQuestTeamPanelScript::Init(PetQuestModel::Quest quest) {
  quest_ = std::move(quest);
  SetTitle("PET_QUEST");
  connections_.clear();
  picker_.clear();
  DestroyChildren(pickerRoot.Get());
  if (!quest_) return;
  connections_.push_back(quest_->PetSelectedDelegate.Connect([this](PetID) { Redraw(); }));
  connections_.push_back(quest_->PetDeselectedDelegate.Connect([this](PetID) { Redraw(); }));
  for (PetID id : quest_->RequiredPets) quest_->SelectPet(id);
  PetModel* pets = PetModel::instance();
  GameObject* root = pickerRoot.Get();
  if (pets && root) {
    // The picker: the owned pets, best level first, as the tab orders them.
    int i = 0;
    for (const PetInfo* info : pets->GetAvailablePetsInfoListByLevel(false)) {
      const float x = -1.9f + 1.9f * static_cast<float>(i % 3);
      const float y = -0.6f * static_cast<float>(i / 3);
      PetPickerEntry entry;
      entry.petID = info->ID;
      entry.button = MakeButton(root, "PetQuestPetSelector", {x, y, 0}, {1.8f, 0.55f}, &entry.text);
      const PetID id = info->ID;
      connections_.push_back(entry.button.Get()->onClick.Connect([this, id] { PickerTapped(id); }));
      picker_.push_back(entry);
      ++i;
    }
  }
  if (platform::Button* b = dispatchButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { DispatchButtonHandler(); }));
  }
  Redraw();
}

void PetQuestTeamPanelScript::OnDestroy() {
  // A team not sent is forgotten, so the next visit starts from the required pets.
  if (quest_ && !wasDispatchSuccessful) quest_->SelectedPets.clear();
  connections_.clear();
  PanelScript::OnDestroy();
}

void PetQuestTeamPanelScript::PickerTapped(PetID id) {
  PetQuestModel* quests = PetQuestModel::instance();
  if (!quest_ || quests == nullptr) return;
  if (std::find(quest_->RequiredPets.begin(), quest_->RequiredPets.end(), id) !=
      quest_->RequiredPets.end()) {
    return;
  }
  if (quest_->IsPetSelected(id)) {
    quest_->DeselectPet(id);
  } else if (quests->CanDispatchPet(id)) {
    quest_->SelectPet(id);
  }
  if (static_cast<int>(quest_->SelectedPets.size()) >= quest_->RequiredNumPets) showErrors = true;
  Redraw();
}

std::string PetQuestTeamPanelScript::AlertTextId() const {
  if (!quest_) return "";
  if (static_cast<int>(quest_->SelectedPets.size()) != quest_->RequiredNumPets) {
    return "PET_QUEST_PANEL_INVALID_NUM_PETS";
  }
  if (!quest_->HasRequiredTeamLevel()) return "PET_QUEST_PANEL_INVALID_LEVELS";
  PetModel* pets = PetModel::instance();
  PetQuestModel* quests = PetQuestModel::instance();
  bool equipped = false, notOwned = false, away = false;
  for (PetID id : quest_->SelectedPets) {
    const PetInfo* info = pets ? pets->FindPetInfo(id) : nullptr;
    if (pets && pets->IsEquippedPet(id)) equipped = true;
    if (info == nullptr || !info->IsUnlocked()) notOwned = true;
    if (quests && quests->HasDispatchedPet(id)) away = true;
  }
  if (equipped) return "PET_QUEST_PANEL_INVALID_EQUIPPED";
  if (notOwned) return "PET_QUEST_PANEL_INVALID_NOT_OWNED";
  if (away) return "PET_QUEST_PANEL_INVALID_DISPATCHED";
  return "";
}

void PetQuestTeamPanelScript::Redraw() {
  if (!quest_) return;
  PetModel* pets = PetModel::instance();
  PetQuestModel* quests = PetQuestModel::instance();
  if (RichTextLabel* t = powerText.Get()) {
    t->SetText(PetQuestModel::GetColoredRarityString(quest_->Rarity) + "  " +
               quest_->GetPetPowerNameString() + "\n" + kGreyText +
               quest_->GetPetPowerBonusDescString() + "</color>");
  }
  if (RichTextLabel* t = rewardText.Get()) {
    t->SetText(Localized("TEAM_REWARD") + ": " + std::to_string(quest_->GetXpReward()) + " " +
               Localized("PET_XP"));
  }
  const bool levelOk = quest_->HasRequiredTeamLevel();
  if (RichTextLabel* t = teamLevelText.Get()) {
    const std::string level =
        !showErrors || levelOk
            ? std::to_string(quest_->GetTeamLevel()) + "<#8889A4>/" +
                  std::to_string(quest_->RequiredTeamLevel) + "</color> " +
                  (levelOk ? "<sprite name=correct_check>" : "")
            : std::string(kRedText) + std::to_string(quest_->GetTeamLevel()) + "/" +
                  std::to_string(quest_->RequiredTeamLevel) + "</color> <sprite name=incorrect_red_x>";
    t->SetText(LocalizationModel::GetLocalizedStringFormat("PET_QUEST_TEAM_LEVEL", level));
  }
  const int selected = static_cast<int>(quest_->SelectedPets.size());
  const bool countOk = selected == quest_->RequiredNumPets;
  if (RichTextLabel* t = memberCountText.Get()) {
    std::string x = LocalizationModel::GetLocalizedStringFormat(
        "X_PETS", std::to_string(selected) + "/" + std::to_string(quest_->RequiredNumPets));
    if (showErrors && !countOk) x = std::string(kRedText) + x + "<sprite name=incorrect_red_x>";
    if (countOk) x += "<sprite name=correct_check>";
    t->SetText(x);
  }
  if (RichTextLabel* t = dispatchButtonText.Get()) {
    t->SetText(ZVTool::ShowTimeSpan(TimeSpan::FromSeconds(quest_->Duration)) + "\n" +
               Localized("DISPATCH"));
  }
  if (RichTextLabel* t = alertText.Get(); t && showErrors) {
    const std::string id = AlertTextId();
    t->gameObject()->SetActive(!id.empty());
    if (!id.empty()) t->SetText(std::string(kRedText) + Localized(id) + "</color>");
  } else if (t) {
    t->gameObject()->SetActive(false);
  }
  for (PetPickerEntry& entry : picker_) {
    RichTextLabel* t = entry.text.Get();
    const PetInfo* info = pets ? pets->FindPetInfo(entry.petID) : nullptr;
    if (t == nullptr || info == nullptr) continue;
    const bool chosen = quest_->IsPetSelected(entry.petID);
    const bool canGo = quests && quests->CanDispatchPet(entry.petID);
    std::string label = PetName(entry.petID) + " ";
    label += pets->IsEquippedPet(entry.petID) ? Localized("EQUIPPED")
                                              : ZVTool::Format(Localized("LEVEL_SHORT"), info->Level());
    if (chosen) label = "<#A7E400>" + label + "</color>";
    else if (!canGo) label = "<#A5A5B2>" + label + "</color>";
    t->SetText(label);
  }
}

void PetQuestTeamPanelScript::DispatchButtonHandler() {
  showErrors = false;
  PetQuestModel* quests = PetQuestModel::instance();
  if (!quest_ || quests == nullptr) return;
  if (!quest_->AreRequirementsMet()) {
    showErrors = true;
    Redraw();
    return;
  }
  PlayClickSound();
  Handle<PetQuestTeamPanelScript> self(this);
  quests->StartPetQuest(*quest_, [self](bool ok) {
    PetQuestTeamPanelScript* panel = self.Get();
    if (panel == nullptr || !ok) return;
    panel->wasDispatchSuccessful = true;
    panel->DestroyPanel();
  });
}

// ---- the help screen ------------------------------------------------------------------------

std::string PetQuestHelpPanelScript::RarityList(const PetQuestModel& quests, int column) {
  std::string lines;
  for (const auto& [rarity, chance] : quests.GetRarityChancePairs(column)) {
    lines += PetQuestModel::GetColoredRarityString(rarity) + " " +
             PetQuestModel::GetPetQuestColorHex(rarity) +
             ZVTool::ShowDoubleInShortString(static_cast<double>(chance) * 100) + "%</color>\n";
  }
  return lines;
}

void PetQuestHelpPanelScript::Init() {
  SetTitle("HELP");
  static constexpr const char* kBlocks[] = {"DIFFICULTY", "AUTO_REFRESH", "REROLL", "REQUIREMENT",
                                            "PET_POWERS", "PET_XP"};
  std::string help;
  for (const char* block : kBlocks) {
    const std::string stem = std::string("PET_QUEST_HELP_PANEL_") + block;
    help += ZVTool::Format("<size=140%>{0}</size>\n{1}{2}</color>\n", Localized(stem + "_TITLE"),
                           kGreyText, Localized(stem + "_DESC"));
  }
  if (RichTextLabel* t = helpText.Get()) t->SetText(help);
  PetQuestModel* quests = PetQuestModel::instance();
  if (quests == nullptr) return;
  const int level = quests->PetQuestLevel();
  const bool max = quests->IsMaxPetQuestLevel();
  if (RichTextLabel* t = currentLevelText.Get()) {
    t->SetText(LocalizationModel::GetLocalizedStringFormat("PET_QUEST_HELP_PANEL_QUEST_LEVELS", level) +
               "\n" + RarityList(*quests, level - 1));
  }
  if (RichTextLabel* t = nextLevelText.Get()) {
    t->gameObject()->SetActive(!max);
    t->SetText(LocalizationModel::GetLocalizedStringFormat("PET_QUEST_HELP_PANEL_QUEST_LEVELS", level + 1) +
               "\n" + RarityList(*quests, level));
  }
}

// ---- factories -------------------------------------------------------------------------------

PetInfoPanelScript* PanelFactory::CreatePetInfoPanel(PetID id) {
  return Open<PetInfoPanelScript>({.path = PetInfoPanelScript::kTemplatePath},
                                  [&](PetInfoPanelScript& panel) { panel.Init(id); });
}

PetQuestPanelScript* PanelFactory::CreatePetQuestPanel() {
  return Open<PetQuestPanelScript>({.path = PetQuestPanelScript::kTemplatePath},
                                   [](PetQuestPanelScript& panel) { panel.Init(); });
}

PetQuestTeamPanelScript* PanelFactory::CreatePetQuestTeamPanel(PetQuestModel::Quest quest) {
  return Open<PetQuestTeamPanelScript>(
      {.path = PetQuestTeamPanelScript::kTemplatePath},
      [&](PetQuestTeamPanelScript& panel) { panel.Init(std::move(quest)); });
}

PetQuestHelpPanelScript* PanelFactory::CreatePetQuestHelpPanel() {
  return Open<PetQuestHelpPanelScript>({.path = PetQuestHelpPanelScript::kTemplatePath},
                                       [](PetQuestHelpPanelScript& panel) { panel.Init(); });
}
