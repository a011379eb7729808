/*
 * Fills and builds the panel that explains one prestige reward kind. Init stores the kind and
 * UpdateAllInfo rebuilds the text groups from it; stage changes and scheduled-event updates run
 * Init again with the stored kind. Amounts come from PrestigeModel, while event currencies and
 * souls take their data from PrestigeScreenHooks. An empty string from a getter means its label or
 * group is hidden. The seasonal relics multiplier also runs a repeating countdown, started as a
 * side effect of working out its limit line. The lower half builds the two panel templates and
 * registers them under the paths the factory opens.
 */
#include "prestige/ui/PrestigeRewardItemInfoPanel.h"

#include <cmath>

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "foundation/NetFormat.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigeRewardIconScript.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "prestige/ui/PrestigeUiKit.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelTemplates.h"

namespace Kit = PrestigeUiKit;
using T = PrestigeRewardType;

namespace {

// An absolute tolerance, not a relative one. It suits the comparisons with 0 and 1 made here, but
// would be far too strict for large amounts.
constexpr double kTolerance = 2.220446049250313e-16;

bool NearlyEqual(const ZVDouble& a, const ZVDouble& b) {
  return ZVDouble::Abs(a - b) <= ZVDouble(kTolerance);
}

// These kinds get their limit and texts from PrestigeScreenHooks::eventReward, which may have
// nothing to give, so users of this test must handle an empty result.
bool IsEventKind(T type) {
  return type == T::HolidayCurrency || type == T::BombGameEventCurrency ||
         type == T::ClanPrestigeMinigameCurrency || type == T::SoloPrestigeMinigameCurrency ||
         type == T::GorakSouls;
}

// "x2.5" over a small "relic multiplier" caption.
std::string MultiplierLines(const ZVDouble& m) {
  return "<size=130%>x" + ZVTool::ShowDoubleInShortString(m) + "</size>\n<size=65%>" +
         Kit::L("PRESTIGE_RELICS_MULTIPLIER") + "</size>";
}

}  // namespace

// Both signals lead back to Init with the stored kind. A signal that arrives while the kind is
// still None therefore closes the panel.
void PrestigeRewardItemInfoPanel::Awake() {
  PanelScript::Awake();
  if (StageLogicController* stages = StageLogicController::instance()) {
    // The stage passed in is ignored, because the getters read what they need from the model
    // again.
    connections_.push_back(stages->StageChangedDelegate.Connect(
        [this](StageType) { Init(currentRewardType); }));
  }
  connections_.push_back(PrestigeScreenHooks::Get().connectScheduledEventsUpdated(
      [this] { Init(currentRewardType); }));
}

// The handlers and the repeating timer capture a raw `this`, so they are dropped before the base
// class tears the panel down.
void PrestigeRewardItemInfoPanel::OnDestroy() {
  connections_.clear();
  CancelInvoke("UpdateTimer");
  PanelScript::OnDestroy();
}

// Serves both the first fill and later refreshes, so it must stay repeatable. None closes the
// panel and leaves the stored kind as it was.
void PrestigeRewardItemInfoPanel::Init(PrestigeRewardType type) {
  if (type == T::None) {
    DestroyPanel();
    return;
  }
  // Stored before the update, since the getters below take no argument and read the kind from this
  // field.
  currentRewardType = type;
  // The glow is on here whether or not a prestige pays this kind now; the list row ties it to
  // HasReward instead.
  if (PrestigeRewardIconScript* i = icon.Get()) i->Init(type, true);
  UpdateAllInfo();
}

// Also the path taken when the countdown runs out. The last call is virtual, which is how the
// additive multiplier's panel gets its extra line refreshed.
void PrestigeRewardItemInfoPanel::UpdateAllInfo() {
  UpdateTexts();
  UpdateRewardGroup();
  UpdateExtraInfoGroup();
  UpdateCurrentAmountGroup();
}

void PrestigeRewardItemInfoPanel::UpdateTexts() {
  // The key is empty for GorakSouls, and for the event currencies while their event data is
  // absent; the label is then switched off rather than left blank.
  const std::string nameId = GetRewardNameLocKey();
  if (RichTextLabel* n = nameText.Get()) {
    n->gameObject()->SetActive(!nameId.empty());
    if (!nameId.empty()) n->SetText(Kit::L(nameId));
  }
  // The key ends in the enum name, so renaming an enumerator also changes the localization key
  // that is looked up.
  std::string desc =
      Kit::L("PRESTIGE_REWARD_INFO_DESC_" + std::string(EnumName(currentRewardType)));
  // An event currency may bring its own description with two arguments, which replaces the general
  // one. GorakSouls counts as an event kind but keeps the general text.
  if (IsEventKind(currentRewardType) && currentRewardType != T::GorakSouls) {
    const auto reward = PrestigeScreenHooks::Get().eventReward(currentRewardType);
    if (reward && !reward->descriptionId.empty()) {
      desc = LocalizationModel::GetLocalizedStringFormat(reward->descriptionId,
                                                         reward->descriptionArg0,
                                                         reward->descriptionArg1);
    }
  }
  Kit::SetText(descText, desc);
}

void PrestigeRewardItemInfoPanel::UpdateRewardGroup() {
  PrestigeModel* model = PrestigeModel::instance();
  Kit::SetActive(rewardGroup, true);
  // Judged by the total value, so a kind worth 0 gets the unavailable colour, as does every kind
  // when there is no model.
  const bool available = model && model->GetTotalPrestigeRewardValue(currentRewardType) > ZVDouble::Zero;
  if (platform::Sprite* bg = rewardBackground.Get()) {
    bg->color = available ? availableColor : unavailableColor;
  }
  Kit::SetText(rewardText, GetRewardString());
  std::string caption = Kit::L("DOING_PRESTIGE_NOW");
  // For relics the amount above is the base before multipliers, and the caption has to say so.
  // With a base of 100 and a total of 250, this group shows 100 and the secondary line shows x2.5.
  if (currentRewardType == T::Artifact) {
    caption = Kit::L("BASE_PRESTIGE_RELICS");
    if (model && model->IsPastMaxStageRelics()) {
      caption += " <color=yellow>(" + Kit::L("MAX") + ")</color>";
    }
  }
  Kit::SetText(rewardCaption, caption);
}

void PrestigeRewardItemInfoPanel::UpdateExtraInfoGroup() {
  const std::string secondary = GetSecondaryInfoString();
  Kit::SetText(secondaryText, secondary);
  Kit::SetActive(secondaryGroup, !secondary.empty());
  // Filled in by the limit getter, so the background colour below must be set after that call. The
  // same call restarts the countdown for the seasonal multiplier.
  bool reached = false;
  const std::string limit = GetRewardDailyLimitString(reached);
  Kit::SetText(limitText, limit);
  Kit::SetActive(limitGroup, !limit.empty());
  if (platform::Sprite* bg = limitBackground.Get()) {
    bg->color = reached ? unavailableColor : availableColor;
  }
  // The outer group holds both inner ones, so it can go only when both are empty, and not even
  // then for the kinds that ask to keep it.
  Kit::SetActive(extraInfoGroup,
                 !secondary.empty() || !limit.empty() || ShouldAlwaysDisplayExtraInfo());
}

void PrestigeRewardItemInfoPanel::UpdateCurrentAmountGroup() {
  const std::string amount = GetCurrentAmountString();
  Kit::SetText(currentAmountText, amount);
  Kit::SetActive(currentAmountGroup, !amount.empty());
}

// GorakSouls without event data has neither a secondary text nor a limit, yet its group stays
// visible because of this.
bool PrestigeRewardItemInfoPanel::ShouldAlwaysDisplayExtraInfo() const {
  return currentRewardType == T::SeasonalRelicsMultiplier || currentRewardType == T::GorakSouls;
}

std::string PrestigeRewardItemInfoPanel::GetRewardNameLocKey() const {
  switch (currentRewardType) {
    case T::Artifact: return "RELICS";
    case T::SkillPoint: return "SKILL_POINT";
    case T::FirstTimePrestige: return "EQUIPMENT";
    case T::AdditiveRelicMultiplier: return "ADDITIVE_RELIC_MULTIPLIER";
    case T::SeasonalRelics: return "SEASONAL_RELICS";
    case T::SeasonalRelicsMultiplier: return "SEASONAL_RELICS_MULTIPLIER";
    case T::HolidayCurrency:
    case T::BombGameEventCurrency:
    case T::ClanPrestigeMinigameCurrency:
    case T::SoloPrestigeMinigameCurrency: {
      const auto reward = PrestigeScreenHooks::Get().eventReward(currentRewardType);
      return reward ? reward->nameId : std::string();
    }
    default: return "";
  }
}

// GorakSouls falls to the empty default, and GetRewardString adds no icon for it: the event's
// amount text is shown as it comes.
std::string PrestigeRewardItemInfoPanel::GetRewardTextIcon() const {
  switch (currentRewardType) {
    case T::Artifact: return ZVConst::TEXT_SPRITE_RELIC_OUTLINE();
    case T::SkillPoint: return "<sprite name=skill_point>";
    case T::FirstTimePrestige: return "<sprite name=equipment>";
    case T::AdditiveRelicMultiplier: return "<sprite name=additive_advanced_start>";
    case T::SeasonalRelics: return ZVConst::TEXT_SPRITE_SEASONAL_RELIC();
    case T::SeasonalRelicsMultiplier: return ZVConst::TEXT_SPRITE_SEASONAL_RELIC_MULTIPLIER();
    case T::HolidayCurrency:
    case T::BombGameEventCurrency:
    case T::ClanPrestigeMinigameCurrency:
    case T::SoloPrestigeMinigameCurrency: {
      const auto reward = PrestigeScreenHooks::Get().eventReward(currentRewardType);
      return reward ? reward->textIcon : std::string();
    }
    default: return "";
  }
}

// Relics and seasonal relics show GetPrestigeRewardAmount without a plus sign, leaving the
// multiplier to the secondary line. Other kinds show the total with a plus, except GorakSouls,
// whose text the event supplies.
std::string PrestigeRewardItemInfoPanel::GetRewardString() const {
  PrestigeModel* model = PrestigeModel::instance();
  if (model == nullptr || currentRewardType == T::None) return "";
  std::string text;
  switch (currentRewardType) {
    case T::Artifact:
      text = ZVTool::ShowDoubleInShortString(model->GetPrestigeRewardAmount(T::Artifact), false) +
             " " + GetRewardTextIcon();
      break;
    case T::SeasonalRelics:
      text = ZVTool::ShowDoubleInShortString(model->GetPrestigeRewardAmount(T::SeasonalRelics),
                                             true) +
             " " + GetRewardTextIcon();
      break;
    case T::GorakSouls: {
      const auto reward = PrestigeScreenHooks::Get().eventReward(T::GorakSouls);
      // Missing event data and a reached daily limit look the same here: a prestige now pays "+0".
      text = !reward || reward->limitReached ? std::string("+0") : reward->amountText;
      break;
    }
    default:
      text = "+" +
             ZVTool::ShowDoubleInShortString(model->GetTotalPrestigeRewardValue(currentRewardType),
                                             false) +
             " " + GetRewardTextIcon();
      break;
  }
  return ZVTool::Format(text);
}

std::string PrestigeRewardItemInfoPanel::GetSecondaryInfoString() const {
  PrestigeModel* model = PrestigeModel::instance();
  if (model == nullptr) return "";
  switch (currentRewardType) {
    case T::Artifact: {
      const ZVDouble amount = model->GetPrestigeRewardAmount(T::Artifact);
      const ZVDouble total = model->GetTotalPrestigeRewardValue(T::Artifact);
      // With no base relics there is nothing to multiply: the ratio counts as 1.
      const ZVDouble m = NearlyEqual(amount, ZVDouble::Zero) ? ZVDouble(1) : total / amount;
      // A multiplier of 1 says nothing, so its line is left out. Base 100 and total 250 give 2.5
      // and a line; base 100 and total 100 give 1 and an empty string.
      return NearlyEqual(m, ZVDouble(1)) ? std::string() : MultiplierLines(m);
    }
    case T::SkillPoint: {
      const int next = model->GetNextStageLevelForSkillPoints();
      // A next stage equal to the maximum is still announced; one beyond it gives no text, which
      // hides the secondary group.
      return next <= ServerVarsModel::skillPointsPrestigeMax
                 ? LocalizationModel::GetLocalizedStringFormat("SKILLPT_NEXT_UNLOCK", next)
                 : std::string();
    }
    case T::FirstTimePrestige: return Kit::L("FIRST_TIME_PRESTIGE_LABEL");
    case T::AdditiveRelicMultiplier: return model->GetAdditiveRelicMultiplierIncAtStageString();
    case T::SeasonalRelics: {
      const ZVDouble m = model->GetSeasonalRelicMultiplier(true);
      return m > ZVDouble(1) ? MultiplierLines(m) : std::string();
    }
    case T::SeasonalRelicsMultiplier:
      // The hint about the required stage appears only while the multiplier can't be received yet
      // and is still below its maximum. In the other cases the secondary text stays empty.
      if (!model->CanReceiveSeasonalRelicMultiplier() &&
          model->SeasonalRelicMultiplier < model->GetMaxSeasonalRelicsMultiplier()) {
        return LocalizationModel::GetLocalizedStringFormat(
            "ADDITIVE_ADVANCED_START_AT_LEVEL", ServerVarsModel::seasonalRelicMultiplierFarmIncrBy,
            model->GetRequiredStageForSeasonalRelicMultiplier());
      }
      return "";
    case T::GorakSouls:
    case T::HolidayCurrency:
    case T::BombGameEventCurrency:
    case T::ClanPrestigeMinigameCurrency:
    case T::SoloPrestigeMinigameCurrency: {
      const auto reward = PrestigeScreenHooks::Get().eventReward(currentRewardType);
      return reward ? reward->secondaryText : std::string();
    }
    default: return "";
  }
}

// More than a getter: for the seasonal multiplier it stores the countdown's text and end time and
// starts the repeat, which is why it isn't const. The flag is cleared first, so every early return
// reports "not reached".
std::string PrestigeRewardItemInfoPanel::GetRewardDailyLimitString(bool& hasReachedLimit) {
  hasReachedLimit = false;
  PrestigeModel* model = PrestigeModel::instance();
  if (model == nullptr) return "";
  if (IsEventKind(currentRewardType)) {
    const auto reward = PrestigeScreenHooks::Get().eventReward(currentRewardType);
    // A daily limit of 0 or less means there is no limit line. With a count of 3 and a limit of
    // 10, the line ends in "3/10".
    if (!reward || reward->dailyLimit <= 0) return "";
    hasReachedLimit = reward->limitReached;
    return Kit::L("DAILY") + ": " + std::to_string(reward->dailyCount) + "/" +
           std::to_string(reward->dailyLimit);
  }
  if (currentRewardType == T::SeasonalRelicsMultiplier) {
    hasReachedLimit = model->SeasonalRelicMultiplier >= model->GetMaxSeasonalRelicsMultiplier();
    // This text and the refresh time must be set before the return below, because the timer string
    // is built from both fields.
    baseTimerString = Kit::L("PRESTIGE_REWARD_SEASONAL_RELICS_MULTIPLIER_TIMER");
    nextRewardTime = model->GetNextSeasonalRelicMultiplierRefresh();
    // Each refresh of the panel comes through here, so the previous repeat is cancelled first;
    // otherwise the repeats would pile up.
    CancelInvoke("UpdateTimer");
    InvokeRepeating("UpdateTimer", 0, 1, [this] { UpdateTimer(); });
    return GetSeasonalRelicsMultiplierTimerString();
  }
  return "";
}

std::string PrestigeRewardItemInfoPanel::GetSeasonalRelicsMultiplierTimerString() const {
  PrestigeModel* model = PrestigeModel::instance();
  std::string text;
  if (model && model->HasReachedMaxSeasonalRelicMultiplier()) {
    text = std::string(ZVConst::COLORHEX_CLAN_CHAT_HIGHLIGHT) + Kit::L("MAX_REACHED") +
           "\n</color>";
  }
  TimeSpan left = nextRewardTime - ZVTime::currentTimeUTC();
  // The refresh time may already have passed when the text is built, and the clamp keeps the
  // countdown from going below zero.
  if (left < TimeSpan::Zero) left = TimeSpan::Zero;
  // The first argument is the step per gain times the daily number of gains: a step of 2 with 5 a
  // day gives 10. The second is the time left.
  return text + ZVTool::Format(baseTimerString,
                               ServerVarsModel::seasonalRelicMultiplierFarmIncrBy *
                                   ServerVarsModel::seasonalRelicMultiplierPrestigeMaxDaily,
                               ZVTool::ShowTimeSpanShortWithSimpleDays(left, 2));
}

void PrestigeRewardItemInfoPanel::UpdateTimer() {
  // Switching to another kind doesn't cancel the repeat, so this check keeps a leftover tick from
  // overwriting that kind's limit text.
  if (currentRewardType != T::SeasonalRelicsMultiplier) return;
  if (ZVTime::currentTimeUTC() >= nextRewardTime) {
    // Once the time is up the whole panel is rebuilt. That reads the next refresh time from the
    // model and starts a new repeat in place of this one. Earlier ticks change only the limit
    // text.
    UpdateAllInfo();
    return;
  }
  Kit::SetText(limitText, GetSeasonalRelicsMultiplierTimerString());
}

std::string PrestigeRewardItemInfoPanel::GetCurrentAmountString() const {
  PrestigeModel* model = PrestigeModel::instance();
  if (model == nullptr) return "";
  if (currentRewardType == T::SeasonalRelicsMultiplier) {
    const int n = model->SeasonalRelicMultiplier;
    const int max = model->GetMaxSeasonalRelicsMultiplier();
    // With a maximum of 5, a count of 3 gives "3/5", and a count of 5 gives a highlighted "5("
    // followed by the word for maximum and ")".
    const std::string count =
        n == max ? std::string(ZVConst::COLORHEX_CLAN_CHAT_HIGHLIGHT) + std::to_string(n) + "(" +
                       Kit::L("MAX") + ")</color>"
                 : std::to_string(n) + "/" + std::to_string(max);
    // The effect shown is the base raised to the count: a base of 1.5 with a count of 2 gives
    // 2.25, and a count of 0 gives 1.00. The last two arguments open and close a colour, so the
    // localized text decides which part is dimmed.
    return LocalizationModel::GetLocalizedStringFormat(
        "PRESTIGE_REWARD_CURRENT_AMOUNT_SeasonalRelicsMultiplier", count,
        NetFormat::FormatDouble(std::pow(ServerVarsModel::seasonalRelicMultiplierBase, n), "F2"),
        ZVConst::COLOR_TEXT_60_ALPHA, "</color>");
  }
  if (currentRewardType == T::AdditiveRelicMultiplier) {
    return Kit::L("PRESTIGE_REWARD_CURRENT_AMOUNT_AdditiveRelicMultiplier") + ": " +
           std::to_string(model->AdditiveRelicMultiplier);
  }
  return "";
}

void PrestigeAdditiveRelicMultInfoPanel::UpdateCurrentAmountGroup() {
  // The base version fills the ordinary amount line first; the bonus is an additional label, not a
  // replacement.
  PrestigeRewardItemInfoPanel::UpdateCurrentAmountGroup();
  PrestigeModel* model = PrestigeModel::instance();
  // Without a model the bonus reads as the neutral factor 1, shown as "1.000".
  const double bonus =
      model ? static_cast<double>(model->GetCurrentAdditiveRelicMultiplierBonus()) : 1.0;
  Kit::SetText(relicBonusText, LocalizationModel::GetLocalizedStringFormat(
                                   "PRESTIGE_REWARD_CURRENT_AMOUNT_RELIC_MULT_BONUS",
                                   NetFormat::FormatDouble(static_cast<float>(bonus), "N3")));
}

// ---- the templates ----

namespace {

using platform::GameObject;

// Width and height of the frame. Positions in the builder are measured from its top or bottom
// edge, so a new height moves both sets apart or together.
constexpr platform::Vector2 kSize{5.4f, 7.4f};

// An empty object whose children are placed relative to it, so switching it off hides them all
// together.
GameObject* Group(GameObject* parent, const char* name, float y) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({0, y, -0.05f});
  return go;
}

// Builds either panel class with the same layout. The class is a template argument because the
// component added to the root must be of the exact type the factory's path stands for.
template <typename Panel>
GameObject* BuildInfoPanel(GameObject* parent, const char* name) {
  // Opened before the root exists, so that Awake waits until the fields below have been assigned.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create(name, parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<Panel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = kSize;
  parts.yesButton = false;
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // Half the height, 3.7: the top edge is at 3.7 and the bottom at -3.7. The icon thus sits at 3.7
  // - 1.45 = 2.25, and the current amount group at -3.7 + 0.75 = -2.95.
  const float h = kSize.y / 2;
  panel->icon = BuildPrestigeRewardIcon(box, {0, h - 1.45f, -0.05f}, 1.0f);
  panel->nameText = Kit::AddText(box, "NameText", {0, h - 2.2f, -0.1f}, {5.0f, 0.4f}, 0.26f);
  panel->descText = Kit::AddText(box, "DescText", {0, h - 2.95f, -0.1f}, {5.0f, 0.9f}, 0.18f);

  GameObject* reward = Group(box, "RewardGroup", h - 4.05f);
  // The colour is just a starting value; UpdateRewardGroup picks the real one on each refresh.
  panel->rewardBackground = Kit::AddSprite(reward, "Background", {0, 0, 0.02f}, {4.8f, 0.95f},
                                           "UICollection", "white", panel->availableColor);
  panel->rewardBackground->showName = false;
  panel->rewardCaption = Kit::AddText(reward, "Caption", {0, 0.22f, -0.05f}, {4.6f, 0.3f}, 0.17f);
  panel->rewardText = Kit::AddText(reward, "RewardText", {0, -0.15f, -0.05f}, {4.6f, 0.42f}, 0.28f);
  panel->rewardGroup = reward;

  // Its two children sit 0.3 above and below its centre and are switched separately, so either
  // line can show without the other.
  GameObject* extra = Group(box, "ExtraInfoGroup", h - 5.35f);
  GameObject* secondary = Group(extra, "SecondaryGroup", 0.3f);
  panel->secondaryText = Kit::AddText(secondary, "Text", {0, 0, -0.05f}, {4.8f, 0.55f}, 0.18f);
  panel->secondaryGroup = secondary;
  GameObject* limit = Group(extra, "LimitGroup", -0.3f);
  panel->limitBackground = Kit::AddSprite(limit, "Background", {0, 0, 0.02f}, {4.8f, 0.5f},
                                          "UICollection", "white", panel->availableColor);
  panel->limitBackground->showName = false;
  panel->limitText = Kit::AddText(limit, "Text", {0, 0, -0.05f}, {4.6f, 0.45f}, 0.16f);
  panel->limitGroup = limit;
  panel->extraInfoGroup = extra;

  GameObject* current = Group(box, "CurrentAmountGroup", -h + 0.75f);
  panel->currentAmountText = Kit::AddText(current, "Text", {0, 0.1f, -0.05f}, {5.0f, 0.35f}, 0.18f);
  panel->currentAmountGroup = current;
  // Must be `if constexpr`, since the base class has no relicBonusText and a plain `if` wouldn't
  // compile for it. The label hangs on the box, not on the current amount group, so hiding that
  // group leaves it visible.
  if constexpr (std::is_same_v<Panel, PrestigeAdditiveRelicMultInfoPanel>) {
    panel->relicBonusText =
        Kit::AddText(box, "RelicBonusText", {0, -h + 0.35f, -0.1f}, {5.0f, 0.3f}, 0.17f);
  }
  return root;
}

// Runs during static initialization and ties the path to its builder. The factory below must use
// the same path constants.
const platform::TemplateRegistration kGeneral(PrestigeRewardItemInfoPanel::kTemplatePath,
                                              [](GameObject* p) {
                                                return BuildInfoPanel<PrestigeRewardItemInfoPanel>(
                                                    p, "PrestigeRewardItemInfoPanel");
                                              });
const platform::TemplateRegistration kAdditive(
    PrestigeRewardItemInfoPanel::kAdditiveTemplatePath, [](GameObject* p) {
      return BuildInfoPanel<PrestigeAdditiveRelicMultInfoPanel>(
          p, "PrestigeAdditiveRelicMultInfoPanel");
    });

}  // namespace

// The additive multiplier needs its own template for the bonus label, but both are handled through
// the base class. The callback captures `type` by reference and so may be used only while this
// call is running. Passing None makes Init close the new panel.
PrestigeRewardItemInfoPanel* PanelFactory::CreatePrestigeRewardItemInfoPanel(
    const std::string& titleId, PrestigeRewardType type) {
  const bool additive = type == T::AdditiveRelicMultiplier;
  return Open<PrestigeRewardItemInfoPanel>(
      {.path = additive ? PrestigeRewardItemInfoPanel::kAdditiveTemplatePath
                        : PrestigeRewardItemInfoPanel::kTemplatePath,
       .title = titleId},
      [&](PrestigeRewardItemInfoPanel& panel) { panel.Init(type); });
}
