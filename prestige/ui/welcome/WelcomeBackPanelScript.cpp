/*
 * Turns credited absences into one panel and pays out what it offers. Absences arrive through
 * slots filled at start-up: they update the open panel, replace a waiting one, or queue a new one.
 * Init draws the offer kind and wires the video button, and UpdatePanel merges the walks and
 * redraws. The ways out meet in CollectReward, which first makes sure the clock is fresh, then
 * pays, fires the event and closes. Buttons and messages are worked out again from the current
 * models at each refresh, so whatever changes those inputs must be followed by another refresh.
 */
#include "prestige/ui/welcome/WelcomeBackPanelScript.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <random>

#include "battle/monsters/MonsterModel.h"
#include "battle/stage/StageLogicController.h"
#include "battle/swordmaster/PlayerController.h"
#include "data/LocalizationModel.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolCollections.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "player/model/PlayerModel.h"
#include "prestige/InactiveGameplayHooks.h"
#include "prestige/InactiveGameplayModel.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/ui/welcome/WelcomeBackHooks.h"
#include "prestige/ui/welcome/WelcomeBackLayout.h"
#include "server/ServerVarsModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/passive/PassiveSkillModel.h"
#include "ui/AdsHooks.h"
#include "ui/NotificationModel.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"

namespace {

using PanelKit::SetText;

using PanelKit::L;
using PanelKit::Show;

constexpr float kToastSeconds = 5.0f;

void ShowButton(const platform::Handle<platform::Button>& button, bool show) {
  if (platform::Button* b = button.Get()) b->gameObject()->SetActive(show);
}

// Without a model there is nothing stored, so the panel shows zero instead of failing.
ZVDouble StoredGold(bool video) {
  InactiveGameplayModel* model = InactiveGameplayModel::instance();
  return model ? model->GetUncollectedInactiveGold(video) : ZVDouble::Zero;
}

int CurrentStage() {
  StageLogicController* stages = StageLogicController::instance();
  return stages ? stages->currentStage : 1;
}

// Either object may be absent; the other is still switched.
void BlockAttacks(bool block) {
  if (PlayerController* player = PlayerController::instance()) player->canAttack = !block;
  if (MonsterModel* monster = MonsterModel::instance()) monster->canBeDamaged = !block;
}

// Set by the slot below, not by the factory, so a panel made directly through the factory is not
// found by OpenPanel and gets no further absences.
platform::Handle<WelcomeBackPanelScript> g_openPanel;

// An absence whose panel waits its turn (the game opens it by itself); it opens with the latest
// results. Its turn holds it: once the line is gone, so is it.
struct WaitingWelcome {
  InactiveAdvancementInfo normal, video;
};
// Weak on purpose: the queued callback holds the lasting reference. If the queue drops that
// callback, lock() gives null and the next absence can queue a fresh panel.
std::weak_ptr<WaitingWelcome> g_waiting;

// The offline model's absences come here.
const bool kPanelSlots = [] {
  // The constant exists to run this lambda during static initialisation, which fills the slots
  // before the game reports an absence.
  InactiveGameplayHooks& hooks = InactiveGameplayHooks::Get();
  hooks.showWelcomeBackPanel = [](const InactiveAdvancementInfo& normal,
                                  const InactiveAdvancementInfo& video, bool mayOpen) {
    // The order of the tests matters: an open panel merges the absence, a waiting one takes it
    // over, and mayOpen counts only when there is neither. A panel already marked for destruction
    // counts as gone, so its successor can queue.
    WelcomeBackPanelScript* panel = g_openPanel.Get();
    if (panel != nullptr && !panel->markForDestroy) {
      panel->UpdatePanel(normal, video);
    } else if (std::shared_ptr<WaitingWelcome> waiting = g_waiting.lock()) {
      *waiting = {normal, video};
    } else if (mayOpen) {
      auto opening = std::make_shared<WaitingWelcome>(WaitingWelcome{normal, video});
      g_waiting = opening;
      PanelModel::OpenInTurn([opening] {
        // Compares identity, not just null: after a close, another absence may have queued its own
        // entry, and this older turn must not open in its place.
        if (g_waiting.lock() != opening) return;  // closed before its turn
        g_waiting.reset();
        g_openPanel = PanelFactory::CreateWelcomeBackPanel(opening->normal, opening->video);
      });
    }
  };
  hooks.closeWelcomeBackPanel = [] {
    if (WelcomeBackPanelScript* panel = g_openPanel.Get()) panel->DestroyPanel();
    g_openPanel = {};
    // The queued callback may still run later; with this reset it finds no match and returns
    // without opening.
    g_waiting.reset();
  };
  return true;
}();

}  // namespace

WelcomeBackPanelScript* WelcomeBackPanelScript::OpenPanel() {
  return g_openPanel.Get();
}

WelcomeBackPanelScript* PanelFactory::CreateWelcomeBackPanel(
    const InactiveAdvancementInfo& advanceInfo, const InactiveAdvancementInfo& videoAdvanceInfo) {
  return Open<WelcomeBackPanelScript>(
      {.path = WelcomeBackPanelScript::kTemplatePath, .variant = true, .title = "WELCOME_BACK"},
      [&](WelcomeBackPanelScript& panel) { panel.Init(advanceInfo, videoAdvanceInfo); });
}

void WelcomeBackPanelScript::Awake() {
  PanelScript::Awake();
  connections_.push_back(
      WelcomeBackHooks::Get().connectEventProgressUpdated([this] { EventProgressUpdated(); }));
}

void WelcomeBackPanelScript::OnDestroy() {
  PanelScript::OnDestroy();
  connections_.clear();
  // Released here and not in CollectReward, so attacks come back however the panel is destroyed.
  BlockAttacks(false);
}

// The all-skills offer needs both a draw at or below the configured chance and more unlocked
// skills than the requirement; exactly the required number still gives the default offer.
WelcomeBackRewardType WelcomeBackPanelScript::GenerateRewardType() const {
  // The number is drawn whatever the skills, so one seed gives one sequence.
  const float draw = std::uniform_real_distribution<float>(0.0f, 1.0f)(ZVTool::SharedRandom());
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  const int unlocked = skills ? skills->numSkillsUnlocked : 0;
  return draw <= ServerVarsModel::welcomeBackSkillsChance &&
                 unlocked > ServerVarsModel::videoAllSkillsUnlockRequirement
             ? WelcomeBackRewardType::ActivateAllSkills
             : WelcomeBackRewardType::Default;
}

void WelcomeBackPanelScript::Init(const InactiveAdvancementInfo& normal,
                                  const InactiveAdvancementInfo& video) {
  // Must come first: the log flag, the buttons and the messages all depend on the offer kind. It
  // is drawn once per panel, so later merges do not change the offer.
  rewardType = GenerateRewardType();
  SetTitle("WELCOME_BACK");
  SetNoButtonText("COLLECT");
  if (RewardedVideoButton* button = videoButton.Get()) {
    // The first callback redraws the panel, the second collects.
    button->Init(
        AdsPlacement::WelcomeBackPanel,
        [this] {
          UpdateButtons();
          UpdateMessages();
        },
        [this] { CollectReward(); });
    connections_.push_back(
        button->DatawarehouseButtonPressedUpdate.Connect([this] { VideoButtonPressed(); }));
  }
  // Logged before the records are filled: only the offer kind and the gold decide the flag.
  WelcomeBackHooks::Get().logWelcomePanel(!ShouldHideVideoBonuses(), false);
  UpdatePanel(normal, video);
  ShowSeasonPassBanner();
  BlockAttacks(true);
  connections_.push_back(AdsHooks::Get().connectVideoRewardReceived([this](AdsPlacement placement) {
    // The event reports rewards of other placements too, and those must not touch this panel.
    if (placement != AdsPlacement::WelcomeBackPanel) return;
    UpdateButtons();
    UpdateMessages();
  }));
}

// Elapsed time adds up and the furthest stage wins, while the start stage and both counts come
// from the newest absence. Two hours that reach 105 and then 110 give 7200 seconds, a start of 105
// and a reach of 110. The first absence is copied whole, so no default values mix in.
void WelcomeBackPanelScript::Merge(InactiveAdvancementInfo& into,
                                   const InactiveAdvancementInfo& from, bool first) {
  if (first) {
    into = from;
    return;
  }
  into.TimeElapsed += from.TimeElapsed;
  into.InitialStage = from.InitialStage;
  into.SneakCount = from.SneakCount;
  into.StageKillCount = from.StageKillCount;
  into.StageReached = std::max(into.StageReached, from.StageReached);
}

void WelcomeBackPanelScript::UpdatePanel(const InactiveAdvancementInfo& normal,
                                         const InactiveAdvancementInfo& video) {
  Merge(advanceInfo, normal, !merged_);
  Merge(videoAdvanceInfo, video, !merged_);
  // Set after both merges, so that the two records treat the same absence as the first.
  merged_ = true;
  SetText(stagesAdvancedText, L("WELCOME_BACK_STAGES_ADVANCED"));
  SetText(stagesAdvancedCountText, std::to_string(advanceInfo.StageReached));
  // The video figure is never shown below the normal one, even if its own record reaches less far.
  SetText(videoStagesAdvancedCountText,
          std::to_string(std::max(videoAdvanceInfo.StageReached, advanceInfo.StageReached)));
  SetText(goldText, L("WELCOME_BACK_GOLD_EARNED"));
  SetText(goldCountText, ZVTool::ShowDoubleInShortString(StoredGold(false)));
  SetText(videoGoldCountText, ZVTool::ShowDoubleInShortString(StoredGold(true)));
  SetText(offlineText,
          LocalizationModel::GetLocalizedStringFormat(
              "WELCOME_BACK_OFFLINE",
              ZVTool::ShowTimeSpanShort(TimeSpan::FromSeconds(advanceInfo.TimeElapsed), 2)));
  UpdateButtons();
  UpdateMessages();
}

// Hidden only when the video's gold is less than the gold held and its walk ends no further than
// the current stage. At stage 100 with a huge purse, a video walk to 100 hides the offer and one
// to 101 keeps it. Equal gold is not less, so it shows. The all-skills offer never hides, since
// its value is not in gold or stages.
bool WelcomeBackPanelScript::ShouldHideVideoBonuses() const {
  if (rewardType == WelcomeBackRewardType::ActivateAllSkills) return false;
  PlayerModel* player = PlayerModel::instance();
  const ZVDouble held = player ? player->wallet().gold : ZVDouble::Zero;
  return StoredGold(true) < held && videoAdvanceInfo.StageReached <= CurrentStage();
}

bool WelcomeBackPanelScript::IsVideoCollectible() const {
  const RewardedVideoButton* button = videoButton.Get();
  return button != nullptr && button->IsCollectible();
}

void WelcomeBackPanelScript::UpdateButtons() {
  const bool hidden = ShouldHideVideoBonuses();
  Show(videoStagesAdvancedHolder, !hidden);
  Show(videoGoldHolder, !hidden);
  // Tested before the hidden case: a video already watched must stay claimable even if its bonus
  // rows no longer show. When neither case holds, the buttons keep their present state.
  if (IsVideoCollectible()) {
    // The watched video is the only way out: it pays the longer walk.
    ShowButton(noButton, false);
    ShowButton(smallCloseButton, false);
    Show(videoButtonHolder, true);
    WelcomeBackLayout::CentreVideoButton(*this);
  } else if (hidden) {
    Show(videoButtonHolder, false);
    ShowButton(smallCloseButton, false);
    ShowButton(noButton, true);
    WelcomeBackLayout::CentreCollectButton(*this);
  }
}

void WelcomeBackPanelScript::ShowPicture(const Picture& picture) {
  // Recorded before the sprite is looked up, so it is right even when the template has no image.
  shownPicture = picture.frame;
  if (platform::Sprite* sprite = image.Get()) {
    sprite->SetSprite(platform::SpriteCollection::Get(picture.collection), picture.frame);
  }
}

// One message wins, in fixed order: the all-skills offer, the hint for an unlearned Silent March,
// the tournament, then the default. Each match returns early, so a new message's place decides
// what it can displace.
void WelcomeBackPanelScript::UpdateMessages() {
  const bool skills = rewardType == WelcomeBackRewardType::ActivateAllSkills;
  Show(activateAllSkillsTextHolder, skills);
  if (skills) {
    ShowPicture(activateAllSkillsSprite);
    SetText(messageText, L("WELCOME_BACK_SKILL_FAIRY"));
    SetText(activateAllSkillsText, L("WELCOME_BACK_SKILL_FAIRY_VIDEO_TEXT"));
    return;
  }
  PassiveSkillModel* passives = PassiveSkillModel::instance();
  if (passives && passives->GetPassiveSkillLevel(PassiveSkillID::SilentMarch) == 0) {
    const PassiveSkillInfo* info = passives->GetPassiveSkillInfo(PassiveSkillID::SilentMarch);
    ShowPicture(silentMarchSprite);
    SetText(messageText,
            LocalizationModel::GetLocalizedStringFormat(
                "WELCOME_BACK_NO_SILENT_MARCH", ZVConst::COLORHEX_LEGENDARY, "</color>",
                std::to_string(passives->GetPassiveSkillUpgradeCost(info, 0))));
    return;
  }
  const std::optional<int> reported = PrestigeHooks::Get().activeTournamentProgress();
  // An empty value means there is no progress to compare. Otherwise the normal walk counts, not
  // the video one: a reach of 105 matches a reported 105 but not 200.
  if (reported && advanceInfo.StageReached >= *reported) {
    ShowPicture(tournamentSprite);
    SetText(messageText, L("WELCOME_BACK_TOURNAMENT"));
    return;
  }
  ShowPicture(defaultSprite);
  SetText(messageText, L("WELCOME_BACK_DEFAULT"));
}

void WelcomeBackPanelScript::VideoButtonPressed() {
  // The button also sends this event for the click that starts a video; the reward is reported
  // just for a click that pays.
  if (!IsVideoCollectible()) return;
  WelcomeBackHooks::Get().sendAdDisplayRewarded(videoAdvanceInfo.StageReached -
                                                advanceInfo.StageReached);
}

void WelcomeBackPanelScript::NoButtonHandler() {
  StandardRewardCollect();
}

void WelcomeBackPanelScript::SmallCloseButtonHandler() {
  StandardRewardCollect();
}

// The close button pays exactly as the collect button does, so leaving the panel costs the player
// nothing.
void WelcomeBackPanelScript::StandardRewardCollect() {
  WelcomeBackHooks::Get().sendAdDisplayNotAccepted();
  CollectReward();
}

void WelcomeBackPanelScript::CollectReward() {
  // collecting_ refuses taps while a sync is pending, and markForDestroy refuses a second tap
  // after payment, before the panel is gone.
  if (collecting_ || markForDestroy) return;
  InactiveGameplayModel* model = InactiveGameplayModel::instance();
  if (model && model->NeedsClockSync()) {
    // The claim is paid whole or not at all: with a stale clock nothing moves until the clock
    // is synced, and a failed sync leaves the panel open with its walk and gold.
    collecting_ = true;
    // The sync may answer after the panel is destroyed; the handle then gives null, where a
    // captured this would dangle.
    platform::Handle<WelcomeBackPanelScript> self(this);
    model->WithFreshClock(
        [self] {
          if (WelcomeBackPanelScript* panel = self.Get()) {
            // Cleared before the repeat call, which would otherwise return at its own guard.
            panel->collecting_ = false;
            panel->CollectReward();
          }
        },
        [self] {
          if (WelcomeBackPanelScript* panel = self.Get()) panel->collecting_ = false;
        });
    return;
  }
  // Read once, so that the stage, gold, Gorak count and event all follow the same answer.
  const bool video = IsVideoCollectible();
  if (video) {
    // Checked before anything is paid, because the payment changes the stored and held gold that
    // the check compares.
    if (!ShouldHideVideoBonuses()) WelcomeBackHooks::Get().logWelcomePanel(true, true);
    GrantVideoReward();
  }
  if (model) {
    model->CollectInactiveGold(video);
    model->ApplyInactiveSpecialGorakEffects(video ? videoAdvanceInfo.SneakCount
                                                  : advanceInfo.SneakCount);
  }
  // Fired after payment, so listeners see the new balance, and before the panel closes.
  RewardCollectedDelegate.Invoke(video);
  // The base version is named explicitly; this class's own override would lead back into
  // CollectReward.
  PanelScript::SmallCloseButtonHandler();
}

// The longer walk is granted for both offer kinds; casting the skills and the notice come on top
// for the all-skills offer.
void WelcomeBackPanelScript::GrantVideoReward() {
  if (InactiveGameplayModel* model = InactiveGameplayModel::instance()) {
    model->AdvanceToTargetStage(videoAdvanceInfo.StageReached, videoAdvanceInfo.StageKillCount);
  }
  if (rewardType != WelcomeBackRewardType::ActivateAllSkills) return;
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) skills->ActivateAllSkills(true);
  if (NotificationModel* toasts = NotificationModel::instance()) {
    toasts->ShowNotification(L("ACTIVATED_ALL_SKILLS"), kToastSeconds);
  }
}

void WelcomeBackPanelScript::EventProgressUpdated() {
  const bool skip = AdsHooks::Get().canSkipPlacement(AdsPlacement::WelcomeBackPanel);
  if (skip) {
    // Done before UpdateButtons below, which then switches the panel to its video-only layout.
    if (RewardedVideoButton* button = videoButton.Get()) button->SetIsCollectible(true);
  }
  ShowSeasonPassBanner();
  UpdateButtons();
  UpdateMessages();
}

// It stands under the panel at one place whatever the reward: the panel keeps its height for
// both.
void WelcomeBackPanelScript::ShowSeasonPassBanner() {
  if (platform::GameObject* banner = seasonPassBanner.Get()) {
    // Worked out afresh at each event change, so the offer can appear or vanish while the panel is
    // open.
    banner->SetActive(WelcomeBackHooks::Get().isHolidayEventRunning() &&
                      !AdsHooks::Get().canSkipPlacement(AdsPlacement::WelcomeBackPanel));
  }
}
