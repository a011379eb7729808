/*
 * Shows one prestige reward kind as a row with icon, name, amount, extra line and daily limit, and
 * opens the detail panel from its info button. Init stores the kind and UpdateListItem refreshes
 * everything from it. UpdateTexts picks the wording for the kind and hands it to SetRewardTexts,
 * which fills the labels and asks for the limit line. Working out that line also resets the
 * countdown, spacer and repeat, and the countdown calls it again when its time is up. The builder
 * at the end creates the row's objects and wires them to the component.
 */
#include "prestige/ui/PrestigeRewardListItem.h"

#include <optional>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigeRewardIconScript.h"
#include "prestige/ui/PrestigeRewardItemInfoPanel.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "prestige/ui/PrestigeUiKit.h"
#include "server/ServerVarsModel.h"

namespace Kit = PrestigeUiKit;
using T = PrestigeRewardType;

namespace {

// May be null, so each caller checks it before use and falls back to an empty text, "no reward" or
// no change.
PrestigeModel* Model() {
  return PrestigeModel::instance();
}

std::string Format(std::string_view id, const FormatArg& arg) {
  return LocalizationModel::GetLocalizedStringFormat(id, arg);
}

}  // namespace

// The connection is kept in a member so that OnDestroy can drop it; the handler captures a raw
// `this`.
void PrestigeRewardListItem::Awake() {
  if (platform::Button* b = infoButton.Get()) {
    infoClick_ = b->onClick.Connect([this] { InfoButtonHandler(); });
  }
}

void PrestigeRewardListItem::OnDestroy() {
  infoClick_ = {};
  CancelInvoke();
}

// A row without a kind has nothing to show, so None destroys the whole row object, and the pointer
// must not be used afterwards.
void PrestigeRewardListItem::Init(PrestigeRewardType type) {
  if (type == T::None) {
    platform::GameObject::Destroy(gameObject());
    return;
  }
  currentRewardType = type;
  UpdateListItem();
}

// Decides the icon's glow, whether the amount is visible and whether the name gets the "no"
// prefix, so these agree within one refresh.
bool PrestigeRewardListItem::HasReward() const {
  PrestigeModel* model = Model();
  return model && model->CanEarnReward(currentRewardType);
}

void PrestigeRewardListItem::UpdateListItem() {
  if (platform::Button* b = infoButton.Get()) b->interactable = currentRewardType != T::None;
  if (PrestigeRewardIconScript* i = icon.Get()) i->Init(currentRewardType, HasReward());
  UpdateTexts();
  UpdateParticles();
}

void PrestigeRewardListItem::UpdateTexts() {
  PrestigeModel* model = Model();
  // Without a model the labels keep whatever they showed before.
  if (model == nullptr) return;
  const PrestigeScreenHooks& hooks = PrestigeScreenHooks::Get();
  const std::string weekendAmount = ZVConst::COLORHEX_PRESTIGE_WEEKEND_RELICS_AMOUNT;
  const std::string weekendName = ZVConst::COLORHEX_PRESTIGE_WEEKEND_TOTAL_RELICS;
  switch (currentRewardType) {
    case T::Artifact: {
      const std::optional<std::string> event = hooks.bonusRelicsEventText();
      std::string extra = event ? Kit::L("BONUS") + ": " + *event : std::string();
      // While a prestige isn't possible yet, the stage that unlocks it matters more than a running
      // event, so it replaces the bonus text set just above.
      if (!model->CanPrestige()) extra = Format("RELICS_NEXT_UNLOCK", model->GetPrestigeStage());
      SetRewardTexts("RELICS", extra, "", event ? weekendAmount : "", event ? weekendName : "");
      break;
    }
    case T::SkillPoint: {
      const int next = model->GetNextStageLevelForSkillPoints();
      // The unlock hint disappears once the next stage lies beyond the configured maximum, the
      // same rule the detail panel follows.
      SetRewardTexts("SKILL_POINT",
                     next <= ServerVarsModel::skillPointsPrestigeMax
                         ? Format("SKILLPT_NEXT_UNLOCK", next)
                         : std::string(),
                     "", "", "");
      break;
    }
    case T::FirstTimePrestige:
      SetRewardTexts("EQUIPMENT", Kit::L("FIRST_TIME_PRESTIGE_LABEL"), "", "", "");
      break;
    case T::AdditiveRelicMultiplier: {
      std::string extra;
      // The extra line has three levels: a multiplier that can't be received yet shows the stage
      // hint, one at its cap shows the maximum text, and otherwise an active bonus is shown. With
      // none of these the line is empty and hidden.
      if (model->CanReceiveAdditiveRelicMultipler()) {
        bool capped = false;
        // Called for the `capped` flag alone; the returned multiplier isn't needed here.
        model->GetNextAdditiveRelicMultiplier(capped);
        if (capped) {
          extra = std::string(ZVConst::COLORHEX_PRESTIGE_ADVANCED_START_YELLOW) +
                  Kit::L("MAX_ACHIEVED") + "</color>";
        } else if (model->HasAdditiveRelicMultiplerBonus()) {
          extra = Kit::L("BONUS") + ": " + model->GetAdditiveAdvancedStartBonusString();
        }
      } else {
        extra = model->GetAdditiveRelicMultiplierIncAtStageString();
      }
      // The highlight depends on the bonus only, so a capped multiplier with an active bonus shows
      // the maximum text and still has coloured name and amount.
      const bool bonus = model->HasAdditiveRelicMultiplerBonus();
      SetRewardTexts("ADDITIVE_RELIC_MULTIPLIER", extra, "", bonus ? weekendAmount : "",
                     bonus ? weekendName : "");
      break;
    }
    case T::SeasonalRelics: {
      const std::optional<std::string> event = hooks.seasonalRelicsEventText();
      SetRewardTexts("SEASONAL_RELICS", event ? Kit::L("BONUS") + ": " + *event : std::string(),
                     "", event ? weekendAmount : "", event ? weekendName : "");
      break;
    }
    case T::SeasonalRelicsMultiplier: {
      const bool belowMax = !model->HasReachedMaxSeasonalRelicMultiplier();
      SetRewardTexts("SEASONAL_RELICS_MULTIPLIER",
                     belowMax && !model->CanReceiveSeasonalRelicMultiplier()
                         ? model->GetSeasonalRelicMultiplierIncAtStageString()
                         : std::string(),
                     "", "", "");
      break;
    }
    case T::GorakSouls:
    case T::HolidayCurrency:
    case T::BombGameEventCurrency:
    case T::ClanPrestigeMinigameCurrency:
    case T::SoloPrestigeMinigameCurrency: {
      // Without the event's data the row keeps its texts.
      const auto reward = hooks.eventReward(currentRewardType);
      if (!reward) break;
      // GorakSouls has a fixed name key; the other event kinds take theirs from the event, and an
      // empty one leaves the row's texts alone.
      const std::string nameId = currentRewardType == T::GorakSouls ? "GORAK_SOULS" : reward->nameId;
      if (nameId.empty()) break;
      SetRewardTexts(nameId, reward->extraText, "", "", "");
      break;
    }
    default: break;
  }
}

void PrestigeRewardListItem::UpdateParticles() {
  PrestigeRewardIconScript* i = icon.Get();
  if (i == nullptr) return;
  PrestigeModel* model = Model();
  // Either cause is enough, and the kind isn't looked at here. The stop call in the other branch
  // is needed because a refreshed row may still have sparkles from an event that has ended.
  if (PrestigeScreenHooks::Get().isScheduledEventActiveAndRunning() ||
      (model && model->HasNewPlayerBonus())) {
    i->ShowScheduledEventParticle();
  } else {
    i->StopScheduledEventParticles();
  }
}

// Common end of every case in UpdateTexts. The colours are opening tags, with an empty string
// meaning no colour; the closing tag is added where they are used.
void PrestigeRewardListItem::SetRewardTexts(const std::string& nameId,
                                            const std::string& extra, const std::string& alertText,
                                            const std::string& rewardColour,
                                            const std::string& nameColour) {
  (void)alertText;  // the alert line is not shown in the row
  std::string name = Kit::L(nameId);
  const bool reward = HasReward();
  // A kind that pays nothing gets the "no" prefix and loses its highlight, even if the caller
  // passed a colour for a running event.
  if (!reward) {
    name = Kit::L("NO") + " " + name;
  } else if (!nameColour.empty()) {
    name = nameColour + name + "</color>";
  }
  Kit::SetText(nameText, name);
  if (RichTextLabel* amount = amountText.Get()) {
    amount->gameObject()->SetActive(reward);
    amount->SetText(GetRewardAmountString(rewardColour));
  }
  // The exact opposite of the amount label: one of the two is active at any time.
  Kit::SetActive(topSpacer, !reward);
  if (RichTextLabel* e = extraText.Get()) {
    e->gameObject()->SetActive(!extra.empty());
    e->SetText(extra);
  }
  // Must run on each refresh even if the text were not needed, since it also hides or restarts the
  // countdown.
  const std::string limit = GetRewardDailyLimitString();
  if (RichTextLabel* l = limitText.Get()) {
    l->gameObject()->SetActive(!limit.empty());
    l->SetText(limit);
  }
}

// Shows the total, multipliers included, whereas the detail panel shows the base amount for
// relics. A total of 250 reads "+250", wrapped in the colour if one is given.
std::string PrestigeRewardListItem::GetRewardAmountString(const std::string& colour) const {
  PrestigeModel* model = Model();
  if (model == nullptr || currentRewardType == T::None) return "";
  const std::string s =
      ZVTool::ShowDoubleInShortString(model->GetTotalPrestigeRewardValue(currentRewardType), false);
  if (currentRewardType == T::GorakSouls) {
    const auto reward = PrestigeScreenHooks::Get().eventReward(T::GorakSouls);
    // The event's own text wins and is returned without plus sign or colour; the model's number
    // stands in when the text is missing.
    return reward && !reward->amountText.empty() ? reward->amountText : s;
  }
  if (colour.empty()) return "+" + s;
  return colour + "+" + s + "</color>";
}

std::string PrestigeRewardListItem::GetRewardDailyLimitString() {
  // Countdown and repeat are switched off first for every kind. Only a seasonal multiplier at its
  // limit turns them on again, so nothing lingers after a limit lifts or the kind changes.
  if (RichTextLabel* t = timerText.Get()) t->gameObject()->SetActive(false);
  CancelInvoke("UpdateTimer");
  PrestigeModel* model = Model();
  if (model == nullptr) return "";
  // Builds the line for both groups of kinds: 3 of 5 gives a white "3/5", and 5 of 5, when
  // reached, a red one. The alert sprite is added only if the limit is reached and the caller
  // wants it.
  auto limitLine = [](int count, int limit, bool reached, bool alertSprite) {
    std::string text = reached ? ZVConst::PRESTIGE_ALERT_RED_TEXT : ZVConst::COLORHEX_WHITE;
    if (reached && alertSprite) text += "<sprite name=alert> ";
    text += LocalizationModel::GetLocalizedStringFormat(
        "PRESTIGE_REWARD_DAILY_LIMIT", std::to_string(count) + "/" + std::to_string(limit));
    return text + "</color>";
  };
  switch (currentRewardType) {
    case T::HolidayCurrency:
    case T::BombGameEventCurrency:
    case T::ClanPrestigeMinigameCurrency:
    case T::SoloPrestigeMinigameCurrency:
    case T::GorakSouls: {
      const auto reward = PrestigeScreenHooks::Get().eventReward(currentRewardType);
      if (!reward || reward->dailyLimit <= 0) return "";
      // The spacer is shown only below the limit. Event kinds get no countdown in the row, even
      // when their limit is reached.
      Kit::SetActive(limitSpacer, !reward->limitReached);
      return limitLine(reward->dailyCount, reward->dailyLimit, reward->limitReached, true);
    }
    case T::SeasonalRelicsMultiplier: {
      const int count = model->SeasonalRelicMultiplier;
      const int limit = model->GetMaxSeasonalRelicsMultiplier();
      const bool reached = count >= limit;
      Kit::SetActive(limitSpacer, !reached);
      // The countdown matters only at the limit, where it tells when more can be earned. At a
      // count of 5 with a limit of 5 it starts; at 4 it stays hidden.
      if (reached) SetupNextRewardTimer(true, model->GetNextSeasonalRelicMultiplierRefresh());
      return limitLine(count, limit, reached, false);
    }
    default: return "";
  }
}

// Relies on the caller having cancelled the previous repeat, as GetRewardDailyLimitString does at
// its start; called on its own it would add a second one.
void PrestigeRewardListItem::SetupNextRewardTimer(bool hasReachedLimit, DateTime time) {
  nextRewardTime = time;
  if (!hasReachedLimit) return;
  timerString = Kit::L("PRESTIGE_REWARD_MORE_REWARDS_IN");
  if (RichTextLabel* t = timerText.Get()) t->gameObject()->SetActive(true);
  // The text and end time must be in place by now, because the first tick is due without delay and
  // reads both.
  InvokeRepeating("UpdateTimer", 0, 1, [this] { UpdateTimer(); });
}

void PrestigeRewardListItem::UpdateTimer() {
  const DateTime now = ZVTime::currentTimeUTC();
  if (now < nextRewardTime) {
    Kit::SetText(timerText, ZVTool::Format(timerString, ZVTool::ShowTimeSpanShortWithSimpleDays(
                                                            nextRewardTime - now, 2)));
    return;
  }
  // The limit may have lifted: its state (timer, repeat, spacer) is worked out again.
  const std::string limit = GetRewardDailyLimitString();
  Kit::SetText(limitText, limit);
}

void PrestigeRewardListItem::InfoButtonHandler() {
  Kit::PlayTap();
  PanelFactory::CreatePrestigeRewardItemInfoPanel("PRESTIGE_REWARD_INFO_PANEL_TITLE",
                                                  currentRewardType);
}

// Returns a row whose kind is still None and whose labels are empty; the caller has to run Init to
// fill it.
PrestigeRewardListItem* BuildPrestigeRewardListItem(platform::GameObject* parent) {
  using platform::TextAnchor;
  // Awake connects the click through infoButton, which is assigned near the end of this function.
  // Without the delay it would find no button and the click would do nothing.
  platform::DeferAwakeScope defer;
  platform::GameObject* row = platform::GameObject::Create("PrestigeRewardListItem", parent);
  auto* rect = row->AddComponent<platform::RectTransform>();
  // Anchored to the top centre of the parent with the pivot in the middle, so the row's position
  // gives its centre, measured from the parent's top edge.
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = {PrestigeRewardListItem::kWidth, PrestigeRewardListItem::kHeight};
  auto* item = row->AddComponent<PrestigeRewardListItem>();
  // Slightly smaller than the row, leaving 0.04 free above and below, so that stacked rows show a
  // gap between them.
  platform::Sprite* bg = Kit::AddSprite(row, "Background", {0, 0, 0.05f},
                                        {PrestigeRewardListItem::kWidth - 0.05f,
                                         PrestigeRewardListItem::kHeight - 0.08f},
                                        "UICollection", "white", {0.1f, 0.13f, 0.2f, 1});
  bg->showName = false;
  constexpr float kLeft = -2.65f;
  item->icon = BuildPrestigeRewardIcon(row, {kLeft + 0.42f, 0, -0.05f}, 0.6f);
  // The texts start right of the icon; a long name shrinks to one line.
  constexpr float kTextLeft = kLeft + 0.9f;
  // Positions are box centres, so half the width is added to make the left edge land on kTextLeft:
  // 1.45 for a width of 2.9, and 1.75 for the 3.5 wide lines below. Changing a width means
  // changing its offset too.
  item->nameText = Kit::AddText(row, "NameText", {kTextLeft + 1.45f, 0.24f, -0.1f}, {2.9f, 0.36f},
                                0.22f, TextAnchor::MiddleLeft);
  if (platform::Label* label = item->nameText->label()) {
    label->wordWrap = false;
    label->enableAutoSizing = true;
    label->fontSizeMin = 0.13f;
    label->fontSizeMax = 0.22f;
  }
  item->amountText = Kit::AddText(row, "AmountText", {1.35f, 0.24f, -0.1f}, {1.4f, 0.36f}, 0.24f,
                                  TextAnchor::MiddleRight);
  item->extraText = Kit::AddText(row, "ExtraText", {kTextLeft + 1.75f, -0.08f, -0.1f},
                                 {3.5f, 0.3f}, 0.17f, TextAnchor::MiddleLeft);
  // A long bonus name shrinks to its line.
  if (platform::Label* label = item->extraText.Get()->label()) {
    // The upper bound is the size the label was built with, so autosizing can shrink the text but
    // never enlarge it.
    label->fontSizeMax = label->fontSize;
    label->enableAutoSizing = true;
  }
  item->limitText = Kit::AddText(row, "LimitText", {kTextLeft + 1.75f, -0.32f, -0.1f},
                                 {3.5f, 0.26f}, 0.15f, TextAnchor::MiddleLeft);
  item->timerText = Kit::AddText(row, "TimerText", {1.0f, -0.32f, -0.1f}, {1.8f, 0.26f}, 0.15f,
                                 TextAnchor::MiddleRight);
  // Hidden until SetupNextRewardTimer shows it.
  item->timerText->gameObject()->SetActive(false);
  platform::GameObject* spacer = platform::GameObject::Create("TopSpacer", row);
  // Starts off, matching a row that has an amount to show; SetRewardTexts switches it from then
  // on.
  spacer->SetActive(false);
  item->topSpacer = spacer;
  platform::GameObject* limitSpacer = platform::GameObject::Create("LimitSpacer", row);
  item->limitSpacer = limitSpacer;
  platform::Handle<RichTextLabel> caption;
  // AddButton hands back the button's caption through the last argument, so the text and styling
  // below can be applied only after this call.
  item->infoButton = Kit::AddButton(row, "InfoButton", {2.35f, 0.0f, -0.1f}, {0.45f, 0.45f},
                                    {0.25f, 0.5f, 0.85f, 1}, &caption);
  Kit::SetText(caption, "i");
  Kit::DressAsInfoButton(item->infoButton.Get(), caption);
  return item;
}
