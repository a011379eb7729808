/*
 * Runs the prestige dialog: fills the panel, decides whether its button can be pressed, and sends
 * the prestige to PrestigeModel. Init serves both the opener and later refreshes; the events
 * connected in Awake reach it through Refresh with empty arguments. A press goes through
 * YesButtonHandler, CreatePrestigeConfirmationPanel and RunPrestige, and the reply lands in
 * OnPrestigeSuccess or OnPrestigeFail. panelType steers the button caption, the stage check and
 * the route a press takes. The second half builds the object tree and registers it under
 * kTemplatePath, the path CreatePrestigePanel opens before it calls Init.
 */
#include "prestige/ui/PrestigePanelScript.h"

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "player/bonus/BonusModel.h"
#include "prestige/ui/PrestigeInfoPanel.h"
#include "prestige/ui/PrestigeRewardGroup.h"
#include "prestige/ui/PrestigeRewardListItem.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "prestige/ui/PrestigeUiKit.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

namespace Kit = PrestigeUiKit;
using Type = PrestigePanelType;

namespace {
constexpr const char* kLog = "prestige";
}

// infoButton has to be set by now, or the tap is left unconnected. The stage and bonus models may
// be absent, and then the panel simply does not follow their events.
void PrestigePanelScript::Awake() {
  PanelScript::Awake();
  if (platform::Button* b = infoButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { InfoButtonHandler(); }));
  }
  if (StageLogicController* stages = StageLogicController::instance()) {
    connections_.push_back(stages->StageChangedDelegate.Connect([this](StageType) { Refresh(); }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    // Bonus updates of other types are ignored, so they do not cost a full Init.
    connections_.push_back(
        bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, const ZVDouble&) {
          if (type == BonusType::AdvancedStart) Refresh();
        }));
  }
  const PrestigeScreenHooks& hooks = PrestigeScreenHooks::Get();
  connections_.push_back(hooks.connectScheduledEventsUpdated([this] { Refresh(); }));
  connections_.push_back(hooks.connectHolidayInfoUpdated([this] { Refresh(); }));
  connections_.push_back(hooks.connectClanChanged([this] { Refresh(); }));
  // Holiday progress can move the button and the stage requirement, so this skips the full refresh
  // and leaves the reward rows alone.
  connections_.push_back(hooks.connectHolidayProgressUpdated([this] { UpdateStageRequirement(); }));
}

// The connected lambdas and the repeating call hold a raw this, so both are dropped before the
// base class tears the panel down.
void PrestigePanelScript::OnDestroy() {
  connections_.clear();
  CancelInvoke("UpdateTimeSinceLastPrestige");
  PanelScript::OnDestroy();
}

// Can run many times on one panel: the type and the two callbacks are taken while still unset, and
// everything after them is recomputed. Opened as SkillTreeReset, a panel later refreshed with
// Default fails the first test and stays SkillTreeReset, so its caption and confirmation survive a
// stage change.
void PrestigePanelScript::Init(PrestigePanelType type, CustomConfirmation customConfirmation,
                               std::function<void()> onSuccess) {
  // A refresh passes the empty values and keeps what the opener set.
  if (panelType == Type::Default) panelType = type;
  if (!createCustomConfirmationPanelDelegate) {
    createCustomConfirmationPanelDelegate = std::move(customConfirmation);
  }
  if (!onPrestigeSuccessDelegate) onPrestigeSuccessDelegate = std::move(onSuccess);

  SetTitle("PRESTIGE");
  SetDescription("PRESTIGE_DESCRIPTION");

  // Each refresh comes through here, so the earlier repeat is cancelled first; otherwise timers
  // could pile up on one panel.
  CancelInvoke("UpdateTimeSinceLastPrestige");
  PrestigeModel* model = PrestigeModel::instance();
  // MinValue marks a player with no prestige yet. The time row is then hidden and no timer
  // started, as a span counted from that date would mean nothing.
  const bool prestiged = model && model->lastPrestigeTime != DateTime::MinValue;
  Kit::SetActive(timeGroup, prestiged);
  if (prestiged) {
    // The repeat first fires after its delay, so this direct call keeps the row from standing
    // empty until then.
    UpdateTimeSinceLastPrestige();
    InvokeRepeating("UpdateTimeSinceLastPrestige", 1, 1, [this] { UpdateTimeSinceLastPrestige(); });
  }

  // These three carry a pending change along with the prestige, so the caption says both. A
  // tournament join keeps the plain caption.
  const bool apply = panelType == Type::SkillTreeReset || panelType == Type::ArtifactSalvage ||
                     panelType == Type::ArtifactDisenchant;
  SetYesButtonText(apply ? "PRESTIGE_AND_APPLY" : "PRESTIGE");

  // A hook may supply another picture name; with no value the default is used. The name is stored
  // even when there is no sprite to show it on.
  mainPictureName = PrestigeScreenHooks::Get().prestigePanelPicture().value_or(kDefaultPicture);
  if (platform::Sprite* picture = mainPicture.Get()) {
    picture->SetSprite(platform::SpriteCollection::Get("PrestigeCollection"), mainPictureName);
  }

  if (PrestigeRewardGroup* group = rewardGroup.Get()) group->Init();
  UpdateMilestoneCollectGroup();
  UpdateStageRequirement();
}

// Init stores finished, localized strings in the labels, so they have to be built again in the new
// language.
void PrestigePanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  Refresh();
}

// Takes the span afresh from the UTC clock instead of counting ticks, so a late or missed call
// does not make the shown time drift.
void PrestigePanelScript::UpdateTimeSinceLastPrestige() {
  PrestigeModel* model = PrestigeModel::instance();
  if (model == nullptr) return;
  Kit::SetText(timeText, Kit::L("TIME_SINCE_LAST_PRESTIGE") + ": " +
                             ZVTool::ShowTimeSpan(ZVTime::currentTimeUTC() - model->lastPrestigeTime));
}

// Salvage, disenchant and tournament join are open at any stage. Other types, SkillTreeReset among
// them, follow the model's CanPrestige, and without a model the answer is no.
bool PrestigePanelScript::IsPrestigeButtonEnabled() const {
  if (panelType == Type::ArtifactSalvage || panelType == Type::ArtifactDisenchant ||
      panelType == Type::JoinTournament) {
    return true;
  }
  PrestigeModel* model = PrestigeModel::instance();
  return model && model->CanPrestige();
}

// One answer drives the sprite name, the cover, the interactable flag and the requirement row, so
// they cannot disagree: either the button can be pressed or the player sees which stage is needed.
// The text is written even while its row is hidden.
void PrestigePanelScript::UpdateStageRequirement() {
  const bool enabled = IsPrestigeButtonEnabled();
  buttonSpriteName = enabled ? kEnabledButtonSprite : kDisabledButtonSprite;
  Kit::SetActive(disabledButtonCover, !enabled);
  if (platform::Button* yes = yesButton.Get()) yes->interactable = enabled;
  PrestigeModel* model = PrestigeModel::instance();
  Kit::SetText(requirementText, LocalizationModel::GetLocalizedStringFormat(
                                    "REACH_STAGE_X", model ? model->GetPrestigeStage() : 0));
  Kit::SetActive(requirementGroup, !enabled);
  Kit::SetActive(requirementArrow, !enabled);
}

// The description and the milestone button occupy the same spot, so the one flag is applied to
// them in opposite senses.
void PrestigePanelScript::UpdateMilestoneCollectGroup() {
  const bool collectable = PrestigeScreenHooks::Get().isMilestoneCollectable();
  if (RichTextLabel* d = description.Get()) d->gameObject()->SetActive(!collectable);
  if (PrestigeRewardGroup* group = rewardGroup.Get()) group->ShowUncollectedMilestone(collectable);
}

// The code after the base handler still uses this panel, so it depends on pressButtonDestroyPanel
// being false, as the template builder sets it.
void PrestigePanelScript::YesButtonHandler() {
  PanelScript::YesButtonHandler();
  CreatePrestigeConfirmationPanel(PrestigeModel::PrestigeBonus::None);
}

// Picks one of three routes. JoinTournament goes to the hook and does not reach RunPrestige;
// another non-Default type with a custom confirmation waits for its continuation; the rest
// prestige at once. A Default panel ignores a custom confirmation even if one was given. For
// ArtifactSalvage, withArtifact is true, so RunPrestige receives canPrestigeCheck = false on
// either remaining route.
void PrestigePanelScript::CreatePrestigeConfirmationPanel(PrestigeModel::PrestigeBonus bonus) {
  // A salvage or disenchant rides on the next prestige whatever the stage (its button is always
  // enabled), so neither path may refuse it for being below the prestige stage.
  const bool withArtifact =
      panelType == Type::ArtifactSalvage || panelType == Type::ArtifactDisenchant;
  if (panelType == Type::JoinTournament) {
    platform::Handle<PrestigePanelScript> self(this);
    // A false result is logged and the panel stays open; otherwise closing it is left to the
    // callback.
    if (!PrestigeScreenHooks::Get().joinTournament([self] {
          if (PrestigePanelScript* panel = self.Get()) panel->DestroyPanel();
        })) {
      platform::LogError(kLog, "No tournament to join with a prestige");
    }
    return;
  }
  if (panelType != Type::Default && createCustomConfirmationPanelDelegate) {
    platform::Handle<PrestigePanelScript> self(this);
    // The continuation may run long after this method has returned, so it copies bonus and
    // withArtifact and reaches the panel through a handle. The confirmation panel it is handed
    // goes unused.
    createCustomConfirmationPanelDelegate([self, bonus, withArtifact](PanelScript*) {
      if (PrestigePanelScript* panel = self.Get()) panel->RunPrestige(bonus, !withArtifact);
    });
    return;
  }
  RunPrestige(bonus, !withArtifact);
}

// Shared end of the direct and the confirmed route. With no model nothing is sent and the panel
// stays open.
void PrestigePanelScript::RunPrestige(PrestigeModel::PrestigeBonus bonus, bool canPrestigeCheck) {
  PrestigeModel* model = PrestigeModel::instance();
  if (model == nullptr) {
    platform::LogError(kLog, "No prestige model to prestige with");
    return;
  }
  // The reply may come after the panel went (a prestige closes every panel).
  platform::Handle<PrestigePanelScript> self(this);
  model->Prestige(
      [self] {
        if (PrestigePanelScript* panel = self.Get()) panel->OnPrestigeSuccess();
      },
      [self](const std::string& code) {
        if (PrestigePanelScript* panel = self.Get()) panel->OnPrestigeFail(code);
      },
      bonus, true, canPrestigeCheck);
}

// The callback is a member of this panel, so it has to run before the panel is destroyed.
void PrestigePanelScript::OnPrestigeSuccess() {
  if (onPrestigeSuccessDelegate) onPrestigeSuccessDelegate();
  DestroyPanel();
}

// Unlike a success, a failure leaves the panel open, so the player can press again.
void PrestigePanelScript::OnPrestigeFail(const std::string& errorCode) {
  // The model already told the player about most refusals; a second, generic alert over its
  // accurate one would only confuse. Only the codes it keeps quiet about get one here.
  if (PrestigeModel::FailureShowsAlert(errorCode)) return;
  if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel(errorCode);
}

void PrestigePanelScript::InfoButtonHandler() {
  Kit::PlayTap();
  PanelFactory::CreatePrestigeInfoPanel();
}

// ---- the template ----

namespace {

using platform::GameObject;
using platform::TextAnchor;

// Positions in the box are measured from its centre, so the top and bottom edges lie at 4.8 and
// -4.8.
constexpr platform::Vector2 kSize{5.8f, 9.6f};
// Height of the visible window; the content inside may grow taller and then scrolls.
constexpr float kListHeight = 3.9f;

// Creates the group's objects and fills the handles that PrestigeRewardGroup works through. Most
// texts stay blank here until its Init writes them.
void BuildRewardGroup(GameObject* box, PrestigePanelScript* panel) {
  GameObject* groupGo = GameObject::Create("PrestigeRewardGroup", box);
  groupGo->transform()->SetLocalPosition({0, 0, -0.05f});
  auto* group = groupGo->AddComponent<PrestigeRewardGroup>();
  panel->rewardGroup = group;
  // The two stages side by side with an arrow between.
  for (bool current : {true, false}) {
    // The current stage stands on the left at -1.45, the next run's on the right at 1.45.
    const float x = current ? -1.45f : 1.45f;
    auto label = Kit::AddText(groupGo, current ? "CurrentStageLabel" : "NextStageLabel",
                              {x, 3.0f, -0.1f}, {2.5f, 0.3f}, 0.18f);
    // StageIcon0_0 is a starting picture that UpdateIcons replaces.
    platform::Sprite* icon =
        Kit::AddSprite(groupGo, current ? "CurrentStageIcon" : "NextStageIcon", {x, 2.4f, -0.05f},
                       {1.4f, 0.8f}, "BattleCollection", "StageIcon0_0");
    auto stage = Kit::AddText(groupGo, current ? "CurrentStageText" : "NextStageText",
                              {x, 1.8f, -0.1f}, {2.5f, 0.34f}, 0.24f);
    if (current) {
      group->currentStageLabel = label;
      group->currentStageIcon = icon;
      group->currentStageText = stage;
    } else {
      group->nextStageLabel = label;
      group->nextStageIcon = icon;
      group->nextStageText = stage;
    }
  }
  Kit::SetText(Kit::AddText(groupGo, "StageArrow", {0, 2.4f, -0.1f}, {0.5f, 0.5f}, 0.34f), ">");
  group->titleText = Kit::AddText(groupGo, "RewardsTitle", {0, 1.35f, -0.1f}, {5.2f, 0.34f}, 0.24f);

  const float top = 1.1f;
  // The list is placed by its centre: 1.1 - 3.9 / 2 = -0.85, so it reaches from 1.1 down to -2.8
  // and ends just above the time row at -3.05. Changing kListHeight moves the lower edge.
  group->listContent =
      PanelKit::AddVerticalScrollList(groupGo, "Scroll", {0, top - kListHeight / 2, -0.05f},
                                      {PrestigeRewardListItem::kWidth, kListHeight}, platform::ScrollView::MovementType::Elastic)
          .content;

  // In the description's place while a milestone waits.
  GameObject* milestone = GameObject::Create("MilestoneButtonGroup", groupGo);
  // Close to the height given to the description, 4.8 - 1.15 = 3.65, so showing both would make
  // them overlap.
  milestone->transform()->SetLocalPosition({0, 3.55f, -0.1f});
  platform::Handle<RichTextLabel> caption;
  group->milestoneButton = Kit::AddButton(milestone, "MilestoneButton", {0, 0, 0}, {5.0f, 0.5f},
                                          {0.75f, 0.5f, 0.15f, 1}, &caption);
  Kit::SetText(caption, Kit::L("MILESTONES"));
  // Stays hidden until UpdateMilestoneCollectGroup finds something to collect.
  milestone->SetActive(false);
  group->milestoneButtonGroup = milestone;
}

GameObject* BuildPrestigePanel(GameObject* parent) {
  // Holds Awake back while the tree is being built. Both Awake methods connect to buttons through
  // handles filled further down, and run at AddComponent they would find those handles empty.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("PrestigePanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<PrestigePanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = kSize;
  // Has to come before the rest: it supplies the box, description and yes button that the lines
  // below move and resize.
  PanelTemplates::BuildFrame(root, panel, parts);
  // The panel stays while the prestige runs; a success or the prestige itself closes it.
  panel->pressButtonDestroyPanel = false;
  GameObject* box = panel->panelGO.Get();
  const float h = kSize.y / 2;
  if (RichTextLabel* d = panel->description.Get()) {
    d->transform()->SetLocalPosition({0, h - 1.15f, -0.1f});
    d->label()->size = {5.3f, 0.6f};
    d->label()->fontSize = 0.19f;
  }
  panel->mainPicture = Kit::AddSprite(box, "MainPicture", {-2.35f, h - 0.5f, -0.05f},
                                      {0.7f, 0.7f}, "PrestigeCollection",
                                      PrestigePanelScript::kDefaultPicture);
  platform::Handle<RichTextLabel> infoCaption;
  panel->infoButton = Kit::AddButton(box, "InfoButton", {-1.7f, h - 0.5f, -0.1f}, {0.45f, 0.45f},
                                     {0.25f, 0.5f, 0.85f, 1}, &infoCaption);
  Kit::SetText(infoCaption, "?");
  Kit::DressAsInfoButton(panel->infoButton.Get(), infoCaption);
  BuildRewardGroup(box, panel);

  GameObject* time = GameObject::Create("TimeSinceLastPrestige", box);
  // Counted up from the bottom edge: the time row lies at -4.8 + 1.75 = -3.05 and the requirement
  // row at -4.8 + 1.3 = -3.5. Each has its own parent object, so it can be hidden as a whole.
  time->transform()->SetLocalPosition({0, -h + 1.75f, -0.1f});
  panel->timeText = Kit::AddText(time, "Text", {0, 0, 0}, {5.3f, 0.3f}, 0.18f);
  panel->timeGroup = time;
  GameObject* requirement = GameObject::Create("StageRequirement", box);
  requirement->transform()->SetLocalPosition({0, -h + 1.3f, -0.1f});
  panel->requirementText = Kit::AddText(requirement, "Text", {0.2f, 0, 0}, {4.4f, 0.34f}, 0.22f);
  // The object is kept rather than the label because UpdateStageRequirement switches it on and
  // off; the label is fetched back once to write its sign.
  panel->requirementArrow = Kit::AddText(requirement, "Arrow", {-1.9f, 0, 0}, {0.4f, 0.34f}, 0.24f)
                                ->gameObject();
  Kit::SetText(panel->requirementArrow.Get()->GetComponent<RichTextLabel>(), "!");
  panel->requirementGroup = requirement;
  if (platform::Button* yes = panel->yesButton.Get()) {
    yes->transform()->SetLocalPosition({0, 0, 0});
    // Hit area, sprite and cover share one size, so what the player sees is what can be tapped.
    // Change them together.
    yes->hitSize = {3.2f, 0.75f};
    if (auto* sprite = yes->GetComponent<platform::Sprite>()) {
      sprite->size = {3.2f, 0.75f};
      sprite->color = Kit::ButtonTint(PrestigePanelScript::kEnabledButtonSprite);
      panel->prestigeButtonSprite = sprite;
    }
    // The disabled look is a tinted sheet over the button, toggled by UpdateStageRequirement; the
    // sprite beneath keeps its enabled tint.
    platform::Sprite* cover =
        Kit::AddSprite(yes->gameObject(), "DisabledCover", {0, 0, -0.05f}, {3.2f, 0.75f},
                       "UICollection", "white",
                       Kit::ButtonTint(PrestigePanelScript::kDisabledButtonSprite));
    cover->showName = false;
    panel->disabledButtonCover = cover->gameObject();
    if (RichTextLabel* caption = panel->yesButtonText.Get()) {
      caption->label()->size = {3.1f, 0.65f};
    }
  }
  return root;
}

// Registered during static initialisation, which ties the path to the builder before a panel is
// opened.
const platform::TemplateRegistration kPrestigePanel(PrestigePanelScript::kTemplatePath,
                                                    BuildPrestigePanel);

}  // namespace

PrestigePanelScript* PanelFactory::CreatePrestigePanel(
    PrestigePanelType type, PrestigePanelScript::CustomConfirmation customConfirmation,
    std::function<void()> onSuccess) {
  // The lambda captures the parameters by reference and moves from them, so Open must run it
  // before returning, and no more than once.
  return Open<PrestigePanelScript>(
      {.path = PrestigePanelScript::kTemplatePath, .resourceOverrides = true},
      [&](PrestigePanelScript& panel) {
        panel.Init(type, std::move(customConfirmation), std::move(onSuccess));
      });
}
