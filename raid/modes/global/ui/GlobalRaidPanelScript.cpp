/*
 * Builds and runs the global raid's main panel, the help panel it opens and the side-bar button
 * that leads to it. The raid's state lives in the model; Init and UpdateButton read it afresh and
 * run again when GlobalRaidInfoUpdatedDelegate fires. Two clocks run beside that: the panel's
 * Update refreshes its texts about once a second, and the button repeats RunTimer while the raid's
 * end is near. The builders near the end are registered under the panels' paths and fill the
 * fields that Init later draws into. The last registrations send a global attack's result to the
 * model and reopen the panel when a global fight closes.
 */
#include "raid/modes/global/ui/GlobalRaidPanelScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/LocalizationModel.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "raid/ClanDungeonScript.h"
#include "raid/battle/RaidAttackSubmission.h"
#include "raid/battle/ui/RaidAttackSummaryPanel.h"
#include "raid/modes/clan/ui/ClanAttackPageHooks.h"
#include "raid/modes/global/GlobalRaidActivityFeed.h"
#include "raid/modes/global/GlobalRaidActivityFeedListItem.h"
#include "raid/modes/global/GlobalRaidHooks.h"
#include "raid/modes/global/GlobalRaidModel.h"
#include "raid/modes/global/ui/GlobalRaidRewardListItem.h"
#include "raid/modes/global/ui/GlobalRaidSoloContributionRewardPanel.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelKit.h"
#include "ui/PanelSlider.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;
using PanelKit::L;
using PanelKit::SetText;
using PanelKit::Show;

namespace {

using Phase = GlobalRaidPhase;
constexpr const char* kCollection = "GlobalRaidCollection";
// The button's repeating countdown is started and cancelled under this one name; a different name
// in either place would leave the timer running.
constexpr const char* kTimer = "RunTimer";

// Looked up at each use and not kept, since the model may not exist; a null answer makes the
// methods below do nothing or hide what they would show.
GlobalRaidModel* Model() {
  return GlobalRaidModel::instance();
}

// The pattern groups the digits and drops decimals, as in 1,234,567.
std::string Grouped(int64_t value) {
  return ZVTool::Format("{0:N0}", value);
}

void NotificationDot(GameObject* holder) {
  if (holder != nullptr) PanelKit::AddNotificationMark(holder, {0, 0, 0});
}

}  // namespace

// ---- the panel ----

void GlobalRaidPanelScript::Start() {
  PanelScript::Start();
  if (GlobalRaidModel* model = Model()) {
    // An update from the model redraws the whole panel, so no handler has to know which value
    // changed.
    connections_.push_back(model->GlobalRaidInfoUpdatedDelegate.Connect([this] { Init(); }));
  }
  if (platform::Button* b = fightButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { FightButtonHandler(); }));
  }
  if (platform::Button* b = helpButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { HelpButtonClickedHandler(); }));
  }
  if (platform::Button* b = contributionInfoButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ContributionInfoButtonHandler(); }));
  }
}

// The handlers hold a bare pointer to the panel, so they are cut before the base class takes it
// down.
void GlobalRaidPanelScript::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void GlobalRaidPanelScript::Update() {
  PanelScript::Update();
  // Unscaled time keeps the countdowns moving while the game's time scale is zero or changed. The
  // counter is set back to 1 and not raised by 1, so a frame of five seconds causes one tick and
  // not five.
  untilTick_ -= platform::Time::unscaledDeltaTime();
  if (untilTick_ > 0) return;
  untilTick_ = 1;
  UpdateGlobalRaidTimer();
  UpdateAttackTexts();
}

// Draws everything from the model's present state and keeps nothing from the last call, the
// currency sticker aside. It can therefore run again at will: on opening, on a model update, once
// when the raid's end passes, and after a failed forced refresh.
void GlobalRaidPanelScript::Init() {
  GlobalRaidModel* model = Model();
  if (!model) return;
  SetTitle("GLOBAL_RAIDS");
  untilTick_ = 1;
  UpdateGlobalRaidTimer();
  const Phase phase = model->CurrentPhase;
  const bool victory = model->IsVictory();
  const bool ended = model->IsEnded();
  // Victory is tested before the end, here and in the texts below, because a won raid may count as
  // ended too. Ended without victory is what means defeat.
  SetText(goalTitleText, L(victory ? "CONGRATULATIONS" : ended ? "DEFEAT" : "GLOBAL_RAID_PANEL_GOAL_TITLE"));
  SetText(goalDescText, victory ? L("GLOBAL_RAID_PANEL_GOAL_VICTORY")
                        : ended ? L("GLOBAL_RAID_PANEL_GOAL_DEFEAT")
                                : model->GetBattleGoalString(phase));
  InitImage();
  InitProgressBar();
  InitScrollPosition();
  SetText(goraksDefeatedText,
          victory ? L("GLOBAL_RAID_PANEL_GORAKS_DEFEATED_SUCCESS")
          : ended ? L("GLOBAL_RAID_PANEL_GORAKS_DEFEATED_FAILURE")
                  : LocalizationModel::GetLocalizedStringFormat(
                        "GLOBAL_RAID_PANEL_GORAKS_DEFEATED", Grouped(model->GetGoraksDefeated()),
                        Grouped(model->GetTotalGoraks())));
  UpdateAttackTexts();
  SetText(fightButtonText, L("FIGHT"));
  UpdateFightButton();
  InitCurrencySticker();
  Show(rewardsTabNotification, model->HasCollectibleRewards());
  InitRewardTexts();
  InitContribution();
}

void GlobalRaidPanelScript::InitImage() {
  const GlobalRaidModel* model = Model();
  if (!model) return;
  const bool victory = model->IsVictory();
  const bool defeat = model->IsEnded() && !victory;
  Show(victoryGroup, victory);
  Show(defeatGroup, defeat);
  SetText(victoryText, L("VICTORY"));
  SetText(defeatText, L("DEFEAT"));
  if (platform::Sprite* image = mainImage.Get()) {
    image->SetSprite(platform::SpriteCollection::Get(kCollection),
                     victory ? "GlobalRaidScrollImageGray" : "GlobalRaidScrollImage");
    // Set in both cases, so a redraw also takes away an earlier red.
    image->SetColor(defeat ? platform::Color{1, 0, 0, 1} : platform::Color::White());
  }
}

void GlobalRaidPanelScript::InitScrollPosition() {
  const GlobalRaidModel* model = Model();
  platform::ScrollView* view = scrollRect.Get();
  if (!model || !view) return;
  // The player can move the picture while the raid runs; once it has ended the view stays at the
  // phase reached.
  view->interactable = !model->IsEnded();
  // The area is laid out first, so the view reads where its content really stands.
  platform::UiLayout::Rebuild(view->gameObject());
  // Position 0 is the picture's bottom and 1 its top, so the view climbs with the raid: army 0,
  // elite 0.5, boss 1. Another phase value leaves the view where it stands.
  switch (model->CurrentPhase) {
    case Phase::Army:
      view->SetVerticalNormalizedPosition(0);
      break;
    case Phase::Elite:
      view->SetVerticalNormalizedPosition(0.5f);
      break;
    case Phase::Boss:
      view->SetVerticalNormalizedPosition(1);
      break;
    default:
      break;
  }
  // Movement left over from a drag would carry the view away from the position just set.
  view->StopMovement();
}

void GlobalRaidPanelScript::InitProgressBar() {
  const GlobalRaidModel* model = Model();
  if (!model) return;
  const bool defeat = model->IsEnded() && !model->IsVictory();
  if (PanelSlider* bar = progressSlider.Get()) {
    if (platform::Slider* slider = bar->slider.Get()) slider->SetValue(model->ProgressPercent(), false);
    if (platform::Sprite* fill = bar->fill.Get()) {
      fill->SetSprite(platform::SpriteCollection::Get(kCollection),
                      defeat ? "GlobalRaidBarBGDefeated" : "GlobalRaidBarBG");
      fill->SetColor(platform::Color::White());
    }
    bar->SyncFill();
  }
  // The percent pattern multiplies by 100, so the value is a fraction in spite of its name: 0.42
  // reads as 42%. It is the share still left, which is why the word for remaining follows it.
  SetText(progressBarText, ZVTool::Format("{0:0%}", model->ProgressPercent()) + " " + L("REMAINING"));
}

void GlobalRaidPanelScript::InitRewardTexts() {
  const GlobalRaidModel* model = Model();
  if (!model) return;
  const bool ended = model->IsEnded();
  SetText(topText, L(ended ? "LAST_PHASE" : "CURRENT_PHASE") + ": " + model->GetRewardGoalString(model->CurrentPhase));
  // The two overlay texts differ because a player who has not attacked can still do so while the
  // raid runs, but not after its end.
  Show(overlayGroup, !model->HasAttacked);
  if (!model->HasAttacked)
    SetText(overlayText, L(ended ? "GLOBAL_RAID_REWARD_BOTTOM_TEXT_ENDED_NO_ATTACKS"
                                 : "GLOBAL_RAID_REWARD_BOTTOM_TEXT_NO_ATTACKS"));
  for (std::size_t i = 0; i < rewardLines.size(); ++i) {
    Show(rewardLines[i], static_cast<int>(i) < static_cast<int>(model->CurrentPhase) - 1);
  }
  // The reminder needs an attack as well as the collection phase, since a player who never
  // attacked sees the overlay instead.
  const bool remind = model->IsRewardCollectionPhase() && model->HasAttacked;
  if (RichTextLabel* text = rewardCollectionText.Get()) text->gameObject()->SetActive(remind);
  if (remind) SetText(rewardCollectionText, L("GLOBAL_RAID_REWARD_COLLECTION_REMINDER"));
}

// Runs from Init and, through UpdateAttackTexts, about once a second, so a change in CanAttack
// shows without waiting for an update from the server.
void GlobalRaidPanelScript::UpdateFightButton() {
  const GlobalRaidModel* model = Model();
  if (!model) return;
  const bool can = model->CanAttack();
  if (platform::Button* b = fightButton.Get()) b->interactable = can;
  Show(attacksRemainingNotification, can);
  // Faded, not hidden, while no attack can be made.
  const float alpha = can ? 1.0f : 0.2f;
  if (platform::Sprite* sprite = fightButtonSprite.Get()) {
    // The colour is read back and only its alpha replaced, which keeps the button's tint. The
    // caption below is always white, so its colour is written whole.
    platform::Color c = sprite->GetColor();
    c.a = alpha;
    sprite->SetColor(c);
  }
  if (RichTextLabel* text = fightButtonText.Get()) text->label()->color = {1, 1, 1, alpha};
}

void GlobalRaidPanelScript::InitCurrencySticker() {
  const GlobalRaidModel* model = Model();
  GameObject* holder = holidayEventCurrencyStickerHolder.Get();
  if (!model || !holder) return;
  // The hook is asked only while no sticker is held. Later calls of Init then just show or hide
  // the one already made, where a second request would stack another on the holder.
  if (!holidayEventCurrencySticker.Get() &&
      ClanAttackPageHooks::Get().tryInitCurrencySticker(holder, model->GetHolidayCurrencyAmount())) {
    // The hook reports success but does not hand over the object, so the holder's last child is
    // taken as the sticker. A success that left no child keeps the handle empty, and the next Init
    // asks again.
    const int made = holder->transform()->childCount();
    if (made > 0) {
      GameObject* sticker = holder->transform()->GetChild(made - 1)->gameObject();
      // Made after the panel opened: drawn by the panel's camera, over its box.
      ZVTool::SetLayerRecursively(sticker, holder->layer());
      PanelTemplates::DrawWithPanel(sticker);
      holidayEventCurrencySticker = sticker;
    }
  }
  Show(holidayEventCurrencySticker, !model->IsEnded());
}

void GlobalRaidPanelScript::HelpButtonClickedHandler() {
  PanelKit::PlayTap();
  PanelFactory::CreateGlobalRaidHelpPanel();
}

void GlobalRaidPanelScript::ContributionInfoButtonHandler() {
  PanelKit::PlayTap();
  PanelFactory::CreateGlobalRaidSoloContributionRewardPanel();
}

void GlobalRaidPanelScript::InitContribution() {
  GlobalRaidModel* model = Model();
  if (!model) return;
  // Either may be null: current before the first reward is reached, next after the last one.
  const GlobalRaidSoloContributionRewardInfo* current = model->GetCurrentSoloContributionRewardInfo();
  const GlobalRaidSoloContributionRewardInfo* next = model->GetNextSoloContributionRewardInfo();
  SetText(contributionTitleText, L("GLOBAL_RAID_SOLO_QUEST_PROGRESS_TITLE"));
  // rewardIndex counts from 0 and the label from 1, so index 2 reads as level 3. Level 0 is left
  // for a player with no reward reached.
  SetText(contributionLevelText, LocalizationModel::GetLocalizedStringFormat(
                                     "LEVEL", std::to_string(current ? current->rewardIndex + 1 : 0)));
  const int64_t damage = model->PlayerDamage;
  // The goal is the next reward's damage. With no reward left to reach, the current one's stays as
  // the goal, so the bar remains full and does not drop to nothing.
  const int64_t required = next ? next->globalRaidDamageRequired
                           : current ? current->globalRaidDamageRequired
                                     : 0;
  SetText(contributionProgressText,
          damage >= required ? L("GLOBAL_RAID_SOLO_CONTRIBUTION_GOAL_ACHIEVED")
                             : Grouped(damage) + " / " + Grouped(required));
  if (PanelSlider* bar = contributionProgressSlider.Get()) {
    // The test keeps a zero goal out of the division, and the clamp holds damage beyond the goal
    // at a full bar: 250 of 1000 gives 0.25, 1500 of 1000 gives 1.
    const double share =
        required > 0 ? std::clamp(static_cast<double>(damage) / static_cast<double>(required), 0.0, 1.0)
                     : 0.0;
    if (platform::Slider* slider = bar->slider.Get()) slider->SetValue(static_cast<float>(share), false);
    bar->SyncFill();
  }
}

// Goes through the raid's three spans. After the close it raises the alert and takes the panel
// down; after a victory or the end time it counts down to the close; before that it counts down to
// the end.
void GlobalRaidPanelScript::UpdateGlobalRaidTimer() {
  GlobalRaidModel* model = Model();
  if (!model) return;
  if (model->IsClosed()) {
    if (model->showAlert) model->showAlert("EVENT_ENDED_ALERT_TITLE_GLOBAL_RAID", "EVENT_ENDED_ALERT_DESC_GLOBAL_RAID");
    DestroyPanel(true);
    return;
  }
  const DateTime now = ZVTime::currentTimeUTC();
  if (model->IsVictory() || (model->EventEndTime - now).TotalSeconds() <= 0) {
    SetText(raidTimerText, LocalizationModel::GetLocalizedStringFormat(
                               "GLOBAL_RAID_PANEL_TIMER_REWARD_PHASE",
                               ZVTool::ShowTimeSpan(model->EventCloseTime - now)));
    if (!didUpdateAfterTimerEnded) {
      // Set before Init, because Init calls this method again; the other way round the two would
      // call each other without end. The one redraw changes the goal, picture and reward texts to
      // the outcome as the end time passes, without an answer from the server.
      didUpdateAfterTimerEnded = true;
      Init();
    }
    return;
  }
  SetText(raidTimerText, LocalizationModel::GetLocalizedStringFormat(
                             "GLOBAL_RAID_PANEL_TIMER", ZVTool::ShowTimeSpan(model->EventEndTime - now)));
}

void GlobalRaidPanelScript::UpdateAttackTexts() {
  GlobalRaidModel* model = Model();
  if (!model) return;
  const double cooldown = model->TimeSpanUntilNextAttack().TotalSeconds();
  std::string attacks;
  // Tested before the cooldown, so a player with no attacks left is not shown a wait that would
  // lead to none.
  if (model->CurrentAttacks < 1 || model->IsEnded()) {
    attacks = L("RAID_ATTACKS_NONE_REMAINING");
  } else if (cooldown > 0) {
    attacks = L("RAID_ATTACK_COOLDOWN") + ": " +
              ZVTool::ShowTimeSpanShort(model->TimeSpanUntilNextAttack(), 2);
  } else {
    // Singular and plural are separate keys: 1 attack takes RAID_ATTACK_REMAINING, 2 or more the
    // other.
    attacks = LocalizationModel::GetLocalizedStringFormat(
        model->CurrentAttacks > 1 ? "RAID_ATTACKS_REMAINING" : "RAID_ATTACK_REMAINING",
        std::to_string(model->CurrentAttacks));
  }
  SetText(attacksRemainingText, attacks);
  const DateTime now = ZVTime::currentTimeUTC();
  // The reset line has four cases, tested in this order: the raid has ended; the reset is still
  // ahead; it has passed and a forced refresh may be made; it has passed but the last forced
  // refresh was too recent, so the wait for the next one is shown.
  if (model->IsEnded()) {
    SetText(attacksResetText, L("RAID_ATTACKS_RESET_IN") + " --.--.--");
  } else if (model->AttackResetTime > now) {
    SetText(attacksResetText, L("RAID_ATTACKS_RESET_IN") + " " + ZVTool::ShowTimeSpan(model->AttackResetTime - now));
  } else if (model->TimeSinceLastForceRefresh().TotalSeconds() >= ServerVarsModel::globalRaidRefreshCooldown) {
    SetText(attacksResetText, L("REFRESHING_ELIPSES"));
    // This method runs about once a second, so without the test a slow answer would meet a new
    // request and a new block at each tick.
    if (!model->IsRefreshing) {
      // The forced refresh waits behind a dimming block; a success redraws through the update.
      const int block = ScreenBlocker::Add(true, 0.5f);
      // The answer may come after the panel is gone. The block's id is copied into the callback
      // and the block lifted in any case, while the panel is reached through a handle that then
      // gives null.
      const platform::Handle<GlobalRaidPanelScript> handle(this);
      model->PullFromServer(true, [block, handle](bool ok) {
        ScreenBlocker::Remove(block);
        if (GlobalRaidPanelScript* self = handle.Get(); self && !ok) self->Init();
      });
    }
  } else {
    // Rounded up below, so a started second counts as whole: with a cooldown of 30 and 12.4
    // seconds gone, 17.6 are left and 18 are shown.
    const double left = ServerVarsModel::globalRaidRefreshCooldown - model->TimeSinceLastForceRefresh().TotalSeconds();
    SetText(attacksResetText, L("SERVER_ERROR_REFRESHING_IN") + " " +
                                  ZVTool::ShowTimeSpanShort(TimeSpan::FromSeconds(std::ceil(left)), 2));
  }
  UpdateFightButton();
}

void GlobalRaidPanelScript::FightButtonHandler() {
  GlobalRaidModel* model = Model();
  // Asked again at the tap, because the button's state was set by the last redraw and can be about
  // a second old.
  if (!model || !model->CanAttack()) return;
  PanelKit::PlayTap();
  // A start that fails leaves the panel open. After a fight that did start, GlobalRaidScreenFills
  // opens a new panel when the fight closes.
  if (model->StartGlobalRaid()) DestroyPanel(true);
}

GlobalRaidPanelScript* PanelFactory::CreateGlobalRaidPanel() {
  // Start only connects handlers and draws nothing, so the first Init has to be made here.
  return Open<GlobalRaidPanelScript>({.path = GlobalRaidPanelScript::kPath},
                                     [](GlobalRaidPanelScript& panel) { panel.Init(); });
}

// ---- the help panel ----

void GlobalRaidHelpPanel::Start() {
  PanelScript::Start();
  SetTexts();
}

// SetText stores the translated words and not their keys, so a new language has to write all the
// texts again.
void GlobalRaidHelpPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  SetTexts();
}

void GlobalRaidHelpPanel::SetTexts() {
  SetTitle("GLOBAL_RAID_HELP");
  SetHelpText(summaryText.Get(), "GLOBAL_RAID_HELP_SUMMARY_TITLE", "GLOBAL_RAID_HELP_SUMMARY_DESC");
  SetHelpText(attackText.Get(), "GLOBAL_RAID_HELP_ATTACKS_TITLE", "GLOBAL_RAID_HELP_ATTACKS_DESC");
  SetHelpText(targetingText.Get(), "GLOBAL_RAID_HELP_TARGETING_TITLE", "GLOBAL_RAID_HELP_TARGETING_DESC");
  SetHelpText(specialRewardsText.Get(), "GLOBAL_RAID_HELP_SPECIAL_REWARDS_TITLE",
              "GLOBAL_RAID_HELP_SPECIAL_REWARDS_DESC");
}

void GlobalRaidHelpPanel::SetHelpText(RichTextLabel* text, const std::string& titleKey, const std::string& descKey) {
  if (!text) return;
  // The pattern closes a colour that it does not itself open: the opening comes in with
  // COLORHEX_GRAYTEXT, placed just before the description. A replacement for that constant must
  // therefore be a whole opening tag and not a bare colour value.
  text->SetText(ZVTool::Format("<size=140%>{0}</size>\n{1}{2}</color>", L(titleKey), ZVConst::COLORHEX_GRAYTEXT,
                               L(descKey)));
}

GlobalRaidHelpPanel* PanelFactory::CreateGlobalRaidHelpPanel() {
  return Open<GlobalRaidHelpPanel>({.path = GlobalRaidHelpPanel::kPath});
}

// ---- the side-bar button ----

GlobalRaidButton* GlobalRaidButton::Attach(GameObject* go) {
  platform::Button* press = go ? go->GetComponent<platform::Button>() : nullptr;
  if (!press) return nullptr;
  // A second call on the same entry gets the script made first, so the icon, bar and dot are not
  // built twice.
  if (auto* existing = go->GetComponent<GlobalRaidButton>()) return existing;
  // Holds back Awake during the build, so that it runs with the fields below already set.
  platform::DeferAwakeScope defer;
  auto* script = go->AddComponent<GlobalRaidButton>();
  script->button = press;
  auto* icon = PanelKit::AddGroup(go, "Icon", {0, 0.16f, -0.05f})->AddComponent<platform::Sprite>();
  icon->SetSprite(platform::SpriteCollection::Get(kCollection), "globalRaidButton");
  icon->size = {0.56f, 0.56f};
  icon->showName = false;
  icon->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // Icon, bar and countdown one under the other within the entry's box.
  script->progressSlider =
      PanelSlider::Create(go, "ProgressSlider", {0, -0.16f, -0.1f}, {0.8f, 0.08f},
                          platform::Color{0.45f, 0.78f, 0.3f, 1});
  if (platform::Slider* slider = script->progressSlider.Get()->slider.Get()) {
    // The bar only shows progress; left interactable with its knob, it could be dragged inside an
    // entry that is meant to be tapped.
    slider->interactable = false;
    if (platform::RectTransform* knob = slider->handleRect.Get()) knob->gameObject()->SetActive(false);
  }
  script->timerText = PanelKit::AddText(go, "Timer", {0, -0.32f, -0.1f}, {1.2f, 0.22f}, 0.13f);
  // The countdown and the dot start hidden; UpdateButton, first called from Start, decides whether
  // they show.
  script->timerText.Get()->gameObject()->SetActive(false);
  GameObject* dot = PanelKit::AddGroup(go, "Notification", {0.4f, 0.4f, -0.1f});
  NotificationDot(dot);
  dot->SetActive(false);
  script->notificationIcon = dot;
  return script;
}

// A true answer also proves that the model exists. UpdateButton relies on this when it uses the
// model without a test of its own, so the null check must stay part of the result.
bool GlobalRaidButton::ShouldShowButton() {
  const GlobalRaidModel* model = Model();
  return model && model->IsEventRunning() && !ZVConst::IsInChallengeMode();
}

bool GlobalRaidButton::ShouldShowNotification() {
  const GlobalRaidModel* model = Model();
  if (!model) return false;
  const DateTime now = ZVTime::currentTimeUTC();
  // Two things light the dot: rewards to collect, for a player who has attacked and until the raid
  // closes; or an attack left in a raid neither won nor past its end time. After a victory,
  // attacks left over no longer count.
  return (now < model->EventCloseTime && model->HasCollectibleRewards() && model->HasAttacked) ||
         (!model->IsVictory() && model->CurrentAttacks >= 1 && now < model->EventEndTime);
}

void GlobalRaidButton::Start() {
  // Fetched before UpdateButton is first called, because Toggle and the notification report go
  // through it. It may be null, and the button then switches its own object on and off.
  entry_ = GlobalRaidHooks::Get().sideBarEntry(gameObject());
  if (platform::Button* b = button.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ButtonHandler(); }));
  }
  connections_.push_back(GlobalRaidHooks::Get().connectHolidayInfoUpdated([this] { UpdateButton(); }));
  if (GlobalRaidModel* model = Model()) {
    connections_.push_back(model->GlobalRaidInfoUpdatedDelegate.Connect([this] {
      // Comes first because it may hide the entry, and the test below then opens no panel from a
      // hidden button.
      UpdateButton();
      if (gameObject()->activeSelf() && openPanelAfterRefresh) {
        // The flag is set by a tap made during a running refresh. It is cleared before the panel
        // opens, so later updates of the model do not open another.
        openPanelAfterRefresh = false;
        ShowGlobalRaidPanel();
      }
    }));
  }
  UpdateButton();
}

void GlobalRaidButton::OnDestroy() {
  connections_.clear();
  CancelInvoke(kTimer);
  // A tap still waiting for its answer holds a block, which would outlast the button and keep the
  // screen covered. The value -1 means that none is held.
  if (blockerId != -1) ScreenBlocker::Remove(blockerId);
  blockerId = -1;
}

void GlobalRaidButton::Toggle(bool shown) {
  if (entry_ && entry_->toggle) {
    entry_->toggle(shown);
  } else {
    gameObject()->SetActive(shown);
  }
}

void GlobalRaidButton::UpdateButton() {
  const bool shown = ShouldShowButton();
  Toggle(shown);
  if (!shown) {
    // A hidden entry needs no countdown; UpdateTimerText starts it again when the entry returns.
    CancelInvoke(kTimer);
    return;
  }
  const GlobalRaidModel* model = Model();
  if (PanelSlider* bar = progressSlider.Get()) {
    bar->gameObject()->SetActive(!model->IsEnded());
    if (platform::Slider* slider = bar->slider.Get()) slider->SetValue(model->ProgressPercent(), false);
    bar->SyncFill();
  }
  if (GameObject* icon = notificationIcon.Get()) {
    const bool notify = ShouldShowNotification();
    // Compared before SetActive overwrites the old state, so the bar is told of real changes and
    // not of each redraw.
    const bool changed = icon->activeSelf() != notify;
    icon->SetActive(notify);
    if (changed && entry_ && entry_->notificationChanged) entry_->notificationChanged();
  }
  UpdateTimerText();
}

void GlobalRaidButton::UpdateTimerText() {
  const GlobalRaidModel* model = Model();
  // Without a model the value is -1, which fails the range test below just as a passed end time
  // does.
  const double left = model ? (model->EventEndTime - ZVTime::currentTimeUTC()).TotalSeconds() : -1;
  // The countdown shows in the last eventTimerDisplayMin seconds before the end. With a limit of
  // 3600, for example, 3000 seconds left shows it, while 4000 or -1 hides it.
  const bool shown = left >= 0 && left <= ServerVarsModel::eventTimerDisplayMin;
  // Cancelled before it may start again, so any number of updates leaves a single repeating timer.
  // The first run comes at once, so the label does not show an old text for a second.
  CancelInvoke(kTimer);
  if (RichTextLabel* text = timerText.Get()) text->gameObject()->SetActive(shown);
  if (shown) InvokeRepeating(kTimer, 0, 1, [this] { RunTimer(); });
}

void GlobalRaidButton::RunTimer() {
  const GlobalRaidModel* model = Model();
  const TimeSpan left = model ? model->EventEndTime - ZVTime::currentTimeUTC() : TimeSpan::FromSeconds(-1);
  // Past the end the check hides the countdown and stops it.
  if (left.TotalSeconds() < 0) {
    UpdateTimerText();
    return;
  }
  SetText(timerText, ZVTool::ShowTimeSpanShortWithSimpleDays(left, 2));
}

void GlobalRaidButton::ButtonHandler() {
  GlobalRaidModel* model = Model();
  if (!model) return;
  // A folded entry stands behind the bar's first button.
  if (entry_ && entry_->collapsed && entry_->collapsed()) return;
  PanelKit::PlayTap();
  // Taps wait behind the block until the panel opens, whatever the refresh's answer.
  if (blockerId == -1) blockerId = ScreenBlocker::Add(true, 0.5f);
  // A tap reaches the panel in one of two ways. If a refresh is already running, the flag is left
  // for the handler connected in Start; otherwise the request below opens the panel from its own
  // callback, whether it succeeded or not.
  if (model->IsRefreshing) {
    openPanelAfterRefresh = true;
    return;
  }
  model->PullFromServer(false, [handle = platform::Handle<GlobalRaidButton>(this)](bool) {
    if (GlobalRaidButton* self = handle.Get()) self->ShowGlobalRaidPanel();
  });
}

// Both ways from a tap end here, so the block is lifted in one place, before the panel opens.
// Resetting the id lets the next tap add a new block.
void GlobalRaidButton::ShowGlobalRaidPanel() {
  if (blockerId != -1) {
    ScreenBlocker::Remove(blockerId);
    blockerId = -1;
  }
  PanelFactory::CreateGlobalRaidPanel();
}

namespace {

GameObject* BuildGlobalRaidPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GlobalRaidPanel", parent);
  auto* panel = root->AddComponent<GlobalRaidPanelScript>();
  PanelTemplates::Parts parts;
  parts.size = {5.6f, 9.0f};
  parts.yesButton = false;
  parts.description = false;
  // Closed by its corner; a cancel button would stand over the contribution.
  parts.noButton = false;
  // Must come before anything is added, because it makes panelGO, the parent of nearly all that
  // follows.
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* body = panel->panelGO.Get();
  using PanelKit::AddText;
  panel->raidTimerText = AddText(body, "RaidTimer", {0, 3.2f, -0.1f}, {5, 0.3f}, 0.2f);
  panel->goalTitleText = AddText(body, "GoalTitle", {0, 2.7f, -0.1f}, {5, 0.35f}, 0.26f);
  panel->goalDescText = AddText(body, "GoalDesc", {0, 2.25f, -0.1f}, {5, 0.5f}, 0.2f);
  // The horde's picture on the left of the battle's texts, the won or lost word across it: a
  // picture of the three phases, two and a half times the area's height, army at its bottom.
  const platform::Vector2 area{0.8f, 1.6f};
  PanelKit::ScrollList scroll = PanelKit::AddVerticalScrollList(body, "ScrollCanvas", {-2.1f, 2.0f, -0.1f}, area);
  scroll.view->inertia = false;
  // 1.6 times 2.5 gives a picture 4.0 tall behind a window of 1.6, which leaves 2.4 to scroll; the
  // elite phase's position of 0.5 thus stands 1.2 from either end.
  const float tall = area.y * 2.5f;
  scroll.contentRect->sizeDelta = {area.x, tall};
  panel->scrollRect = scroll.view;
  // The sprite is placed by its centre, so it is moved down by half its height, 2.0, to hang from
  // the content's origin.
  auto* image = PanelKit::AddGroup(scroll.content, "MainImage", {0, -tall / 2, 0})->AddComponent<platform::Sprite>();
  image->SetSprite(platform::SpriteCollection::Get(kCollection), "GlobalRaidScrollImage");
  image->size = {area.x, tall};
  image->showName = false;
  image->sortingOrder = PanelTemplates::kPanelSortingOrder;
  panel->mainImage = image;
  // The two words share one place over the picture. InitImage shows at most one of them, since
  // defeat requires that there is no victory.
  GameObject* victory = PanelKit::AddGroup(body, "VictoryGroup", {-2.1f, 2.0f, -0.15f});
  panel->victoryText = AddText(victory, "VictoryText", {0, 0, 0}, {1.2f, 0.4f}, 0.2f);
  panel->victoryGroup = victory;
  GameObject* defeat = PanelKit::AddGroup(body, "DefeatGroup", {-2.1f, 2.0f, -0.15f});
  panel->defeatText = AddText(defeat, "DefeatText", {0, 0, 0}, {1.2f, 0.4f}, 0.2f);
  panel->defeatGroup = defeat;
  panel->progressSlider = PanelSlider::Create(body, "ProgressSlider", {0.3f, 1.75f, -0.1f}, {3.6f, 0.3f},
                                              platform::Color::White());
  // A bar that only shows: no handle to take.
  if (platform::Slider* slider = panel->progressSlider.Get()->slider.Get()) {
    slider->interactable = false;
    if (platform::RectTransform* knob = slider->handleRect.Get()) knob->gameObject()->SetActive(false);
  }
  panel->progressBarText = AddText(body, "Progress", {0.3f, 1.75f, -0.15f}, {3.4f, 0.3f}, 0.16f);
  panel->goraksDefeatedText = AddText(body, "GoraksDefeated", {0, 1.4f, -0.1f}, {5, 0.3f}, 0.18f);
  panel->attacksRemainingText = AddText(body, "Attacks", {0, 1.0f, -0.1f}, {5, 0.3f}, 0.2f);
  panel->attacksResetText = AddText(body, "AttacksReset", {0, 0.65f, -0.1f}, {5, 0.3f}, 0.18f);
  GameObject* fight = PanelTemplates::AddButton(body, "FightButton", {0, 0.05f, -0.1f}, {2.2f, 0.7f},
                                                platform::Color{0.3f, 0.75f, 0.3f, 1});
  panel->fightButton = fight->GetComponent<platform::Button>();
  panel->fightButtonSprite = fight->GetComponent<platform::Sprite>();
  panel->attacksRemainingNotification = PanelKit::AddGroup(fight, "AttacksNotification", {1.0f, 0.3f, -0.1f});
  panel->holidayEventCurrencyStickerHolder = PanelKit::AddGroup(body, "CurrencyStickerHolder", {1.6f, 0.05f, -0.12f});
  NotificationDot(panel->attacksRemainingNotification.Get());
  GameObject* help = PanelTemplates::AddButton(body, "HelpButton", {2.35f, 3.2f, -0.1f}, {0.5f, 0.5f},
                                               platform::Color{0.32f, 0.56f, 0.86f, 1});
  if (auto* caption = help->GetComponentInChildren<RichTextLabel>()) caption->SetText("?");
  panel->helpButton = help->GetComponent<platform::Button>();
  // The caption was made by AddButton. If no child of this name is found, the field stays empty
  // and UpdateFightButton skips the caption's fading.
  if (platform::Transform* text = fight->transform()->Find("Text")) {
    panel->fightButtonText = text->gameObject()->GetComponent<RichTextLabel>();
  }
  panel->contributionTitleText = AddText(body, "ContributionTitle", {0, -3.75f, -0.1f}, {5, 0.3f}, 0.18f);
  GameObject* info = PanelTemplates::AddButton(body, "ContributionInfoButton", {2.35f, -3.75f, -0.1f}, {0.4f, 0.4f},
                                               platform::Color{0.32f, 0.56f, 0.86f, 1});
  if (auto* caption = info->GetComponentInChildren<RichTextLabel>()) caption->SetText("i");
  panel->contributionInfoButton = info->GetComponent<platform::Button>();
  panel->contributionLevelText = AddText(body, "ContributionLevel", {-1.6f, -4.1f, -0.1f}, {1.6f, 0.3f}, 0.18f);
  panel->contributionProgressSlider = PanelSlider::Create(body, "ContributionProgressSlider", {0.8f, -4.1f, -0.1f},
                                                         {3.2f, 0.3f}, platform::Color{0.95f, 0.72f, 0.2f, 1});
  if (platform::Slider* slider = panel->contributionProgressSlider.Get()->slider.Get()) {
    slider->interactable = false;
    if (platform::RectTransform* knob = slider->handleRect.Get()) knob->gameObject()->SetActive(false);
  }
  panel->contributionProgressText =
      AddText(body, "ContributionProgress", {0.8f, -4.1f, -0.15f}, {3.2f, 0.3f}, 0.16f);
  // The strip of what other players just did, under the fight button: two messages, newest on
  // top.
  GameObject* strip = PanelKit::AddGroup(body, "ActivityFeed", {0, -0.44f, -0.1f});
  GameObject* messages = PanelKit::AddGroup(strip, "MessageList");
  auto* pool = strip->AddComponent<GlobalRaidRecycleActivityFeed>();
  // Goes with the message height of 0.25 set below: two messages take 0.5, so raising either value
  // needs more room around the strip. Pool and feed are given the same list object, so that the
  // feed works on the items the pool puts there.
  pool->objectCount = 2;
  pool->objectContainer = messages;
  pool->spawnTemplate = GlobalRaidActivityFeedListItem::kTemplatePath;
  auto* feed = strip->AddComponent<GlobalRaidActivityFeed>();
  feed->messageList = messages;
  feed->displayedMessage = pool;
  feed->messageHeight = 0.25f;
  panel->topText = AddText(body, "RewardsTop", {0, -0.88f, -0.1f}, {5, 0.26f}, 0.16f);
  panel->rewardCollectionText = AddText(body, "RewardCollection", {0, -3.45f, -0.1f}, {5, 0.28f}, 0.14f);
  // Over the phase rows while the player has not attacked: the rows' prizes need an attack.
  GameObject* overlay = PanelKit::AddGroup(body, "RewardsOverlay", {0, -2.03f, -0.3f});
  auto* shade = overlay->AddComponent<platform::Sprite>();
  shade->size = {5.3f, 2.3f};
  shade->color = {0, 0, 0, 0.65f};
  shade->showName = false;
  shade->sortingOrder = PanelTemplates::kPanelSortingOrder;
  panel->overlayText = AddText(overlay, "OverlayText", {0, 0, 0}, {4.6f, 0.6f}, 0.18f);
  panel->overlayGroup = overlay;
  panel->rewardsTabNotification = PanelKit::AddGroup(body, "RewardsNotification", {2.4f, -0.6f, -0.1f});
  NotificationDot(panel->rewardsTabNotification.Get());
  for (int i = 0; i < 3; ++i) {
    // The rows step down by 0.72, to -1.3, -2.02 and -2.74, and a connector sits half a step,
    // 0.36, below its row. The overlay above, 2.3 tall around -2.03, reaches from -0.88 to -3.18
    // and so covers them all; a change of the step or start must move it too.
    const float y = -1.3f - 0.72f * static_cast<float>(i);
    panel->rewardRows[static_cast<size_t>(i)] =
        GlobalRaidRewardListItem::Create(body, static_cast<GlobalRaidPhase>(i + 1), {0, y, -0.1f});
    // Three rows have two gaps, so the last row gets no connector and rewardLines is filled at 0
    // and 1 only.
    if (i == 2) break;
    // The connector from this phase's picture down to the next one's.
    GameObject* line =
        PanelKit::AddGroup(body, "RewardLine" + std::to_string(i), {-2.28f, y - 0.36f, -0.12f});
    auto* bar = line->AddComponent<platform::Sprite>();
    bar->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
    bar->size = {0.08f, 0.2f};
    bar->color = {0.96f, 0.78f, 0.28f, 1};
    bar->showName = false;
    bar->sortingOrder = PanelTemplates::kPanelSortingOrder;
    panel->rewardLines[static_cast<size_t>(i)] = line;
  }
  return root;
}

// Made while the program's statics are set up, so the path is tied to its builder before
// CreateGlobalRaidPanel asks for it.
const platform::TemplateRegistration kPanel(GlobalRaidPanelScript::kPath, BuildGlobalRaidPanel);

GameObject* BuildGlobalRaidHelpPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GlobalRaidHelpPanel", parent);
  auto* panel = root->AddComponent<GlobalRaidHelpPanel>();
  PanelTemplates::Parts parts;
  parts.size = {5.4f, 8.0f};
  parts.noButton = false;
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* body = panel->panelGO.Get();
  // This array and the names below run in step by index, so an entry added to one needs its
  // partner in the other and a higher loop limit. The blocks stand 1.5 apart, at 2.6, 1.1, -0.4
  // and -1.9.
  platform::Handle<RichTextLabel>* texts[] = {&panel->summaryText, &panel->attackText, &panel->targetingText,
                                              &panel->specialRewardsText};
  const char* names[] = {"Summary", "Attack", "Targeting", "SpecialRewards"};
  for (int i = 0; i < 4; ++i) {
    RichTextLabel* text = PanelKit::AddText(body, names[i], {0, 2.6f - 1.5f * static_cast<float>(i), -0.1f},
                                            {4.9f, 1.4f}, 0.16f);
    // The descriptions vary in length with the language, so the type may shrink from 0.16 to half
    // that to stay in its box.
    text->label()->enableAutoSizing = true;
    text->label()->fontSizeMax = 0.16f;
    text->label()->fontSizeMin = 0.08f;
    *texts[i] = platform::Handle<RichTextLabel>(text);
  }
  return root;
}

const platform::TemplateRegistration kHelpPanel(GlobalRaidHelpPanel::kPath, BuildGlobalRaidHelpPanel);

// The delegate reports fights of all modes, both as they appear and as they go, so the handler
// tests for a global one that has gone. The connection is kept as a field so that OnDestroy can
// end it; otherwise the handler would still open panels after this component is destroyed.
class GlobalRaidScreenFills : public platform::Component {
 public:
  void Awake() override {
    // A global attack's fight closing brings the panel back.
    closed_ = ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Connect(
        [](bool exists, const RaidDeckCards&, RaidType type) {
          if (!exists && type == RaidType::Global) PanelFactory::CreateGlobalRaidPanel();
        });
  }
  void OnDestroy() override { closed_.Disconnect(); }

 private:
  platform::Connection closed_;
};

// The attack summary sends a global attack's tap damage and taps through the model.
const bool kSender = [] {
  // Set as a side effect of making kSender, whose own value carries nothing. The tables are keyed
  // by raid type, so these entries serve global attacks and leave other modes alone.
  RaidAttackSubmission::ModeSenders()[RaidType::Global] =
      [](const RaidAttackSummaryData& record, std::function<void(const ServerResponse&)> done) {
        GlobalRaidModel* model = GlobalRaidModel::instance();
        if (!model) {
          // With no model the caller still gets an answer, a failed one, and is not left waiting
          // for a call that never comes.
          ServerResponse none;
          none.IsSuccess = false;
          if (done) done(none);
          return;
        }
        // The callback is moved away here, so it must not be used after this line.
        model->SubmitAttack(record.DamageFromTaps, record.TapCount, std::move(done));
      };
  // Fought again with taps only, no deck.
  RaidAttackSummaryPanel::ModeRetries()[RaidType::Global] =
      [](const RaidAttackSummaryData&, int, std::function<void(const std::string&)> failed) {
        GlobalRaidModel* model = GlobalRaidModel::instance();
        // The order of the tests matters: the fight is started whether or not a failure callback
        // was given, and the callback is looked at only after there was no model or the start was
        // refused.
        if ((!model || !model->StartGlobalRaid()) && failed) failed("");
      };
  return true;
}();

}  // namespace

// Ordered after the model and the Hud, because the panel that this component opens reads the model
// as soon as it is made.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("GlobalRaidModel", "Hud"), GlobalRaidScreenFills);
