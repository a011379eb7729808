/*
 * Shows queued rewards in waves on one screen object that destroys itself at the end. Records are
 * added and sorted first, then DoAnimation starts PlayRoutine, which has CreateWave build the
 * reveals, starts them one after another and waits for doNextAnimation. The reveals report back
 * through OnRewardPSEnded, and the last one clears the wave and sets that flag. Taps and skips run
 * beside this loop and share the queue, the slot list and ended_, which PlayRoutine checks after
 * its waits. Finish and Discard are the two ways out, and the first to run wins.
 */
#include "rewards/ui/MultiAnimationScreen.h"

#include <algorithm>
#include <map>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "rewards/ui/RevealKit.h"
#include "rewards/ui/RewardAnimationController.h"
#include "rewards/ui/RewardPS.h"
#include "ui/HudLayout.h"
#include "ui/NotificationModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;
using platform::WaitForSeconds;

namespace {

constexpr const char* kLog = "rewards";

std::string CountMessage(int count) {
  return "numberOfRewardsPerScreen must be in between 1 and " +
         std::to_string(MultiAnimationScreen::MAX_NUMBER_OF_REWARDS_PER_SCREEN) +
         " inclusive, numberOfRewardsPerScreen was " + std::to_string(count);
}

void PlayEndSounds() {
  UiAudio::Get().playSound("Upgrade", "Special", 1);
}

}  // namespace

// These types get a wave of their own; CreateWave uses this both to show one alone and to cut a
// mixed wave short before one.
bool MultiAnimationScreen::IsSpecial(RewardAnimationType type) {
  using T = RewardAnimationType;
  return type == T::Artifact || type == T::SeasonalArtifact || type == T::PetUnlock ||
         type == T::PlayerRaidXPLevelUp || type == T::AlchemyIngredientUnlock ||
         type == T::GorakCard || type == T::Title;
}

// Fails before touching any state, so a false return leaves the queue, the wave size and the end
// actions as they were. On success the latest perScreen applies to the whole queue, and records
// that are null or of type None are left out without failing the call.
bool MultiAnimationScreen::AddRewardAnimation(const RewardAnimationInfoList* list,
                                              Action entireAnimationEndedAction, int perScreen) {
  if (list == nullptr) {
    platform::LogError(kLog, "RewardAnimationInfoList is null");
    return false;
  }
  if (list->empty()) {
    platform::LogError(kLog, "RewardAnimationInfoList is empty");
    return false;
  }
  if (perScreen < 1 || perScreen > MAX_NUMBER_OF_REWARDS_PER_SCREEN) {
    platform::LogError(kLog, CountMessage(perScreen));
    return false;
  }
  numberOfRewardsPerScreen = perScreen;
  for (const RewardAnimationInfoPtr& record : *list) {
    if (record && record->rewardAnimationType != RewardAnimationType::None) {
      rewardsToDisplay.push_back(record);
    }
  }
  SortRecords(rewardsToDisplay);
  if (entireAnimationEndedAction) endActions_.push_back(std::move(entireAnimationEndedAction));
  return true;
}

bool MultiAnimationScreen::AddRewardAnimation(RewardAnimationInfoPtr record,
                                              Action entireAnimationEndedAction) {
  if (!record) {
    platform::LogError(kLog, "RewardAnimationInfo is null");
    return false;
  }
  RewardAnimationInfoList list{std::move(record)};
  return AddRewardAnimation(&list, std::move(entireAnimationEndedAction),
                            MAX_NUMBER_OF_REWARDS_PER_SCREEN);
}

bool MultiAnimationScreen::AddRewardAnimation(RewardAnimationType type, const std::string& name,
                                              const std::string& imageName, Action psEndedAction,
                                              int rewardValue, Action entireAnimationEndedAction) {
  return AddRewardAnimation(std::make_shared<RewardAnimationInfo>(
                                type, name, imageName, std::move(psEndedAction), rewardValue),
                            std::move(entireAnimationEndedAction));
}

// Orders by lowest DisplayPriority, then by type in order of first appearance, then by highest
// RewardRarity; the stable sort keeps ties in the order added. Grouping by type matters to
// CreateWave, which ends a bulk row at the first other type.
void MultiAnimationScreen::SortRecords(std::deque<RewardAnimationInfoPtr>& records) {
  std::map<RewardAnimationType, int> firstSeen;
  for (const RewardAnimationInfoPtr& r : records) {
    // Ranks count from 1 and emplace keeps the first: types A, B, A give A = 1 and B = 2.
    firstSeen.emplace(r->rewardAnimationType, static_cast<int>(firstSeen.size()) + 1);
  }
  std::stable_sort(records.begin(), records.end(),
                   [&](const RewardAnimationInfoPtr& a, const RewardAnimationInfoPtr& b) {
                     if (a->DisplayPriority != b->DisplayPriority) {
                       return a->DisplayPriority < b->DisplayPriority;
                     }
                     if (a->rewardAnimationType != b->rewardAnimationType) {
                       return firstSeen[a->rewardAnimationType] < firstSeen[b->rewardAnimationType];
                     }
                     return a->RewardRarity > b->RewardRarity;
                   });
}

void MultiAnimationScreen::AddRewardMessage(const std::string& message) {
  RichTextLabel* label = rewardMessageText.Get();
  if (!label) return;
  if (GameObject* hud = HudLayout::Get().hud()) {
    // The HUD's local y is added here and taken off again below, so the label ends up 0.5 under
    // the top anchor, measured from the HUD's world position: HUD at 0 and anchor at 5 give 4.5.
    // Without a HUD the label stays where it is.
    const float y = hud->transform()->localPosition().y + HudLayout::Get().hudTopAnchorLocalY() -
                    0.5f;
    const float z = transform()->localPosition().z - 1.5f;
    const platform::Vector3 at = hud->transform()->position();
    label->transform()->SetPosition({at.x, at.y + y - hud->transform()->localPosition().y, z});
  }
  RevealKit::SetText(label, message);
  label->gameObject()->SetActive(true);
}

void MultiAnimationScreen::SetDarkScreenDisplay(bool show) {
  RevealKit::Show(darkScreenDisplay, show);
}

// Needs the handles that Build fills in, which is why Build defers Awake.
void MultiAnimationScreen::Awake() {
  if (platform::Button* b = darkScreen.Get()) {
    connections_.push_back(b->onClick.Connect([this] { OnDarkScreenClicked(); }));
  }
  if (platform::Button* b = skipButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { OnSkipClicked(); }));
  }
  RevealKit::SetText(skipButtonText,
                     LocalizationModel::GetLocalizedString("SKIP") + "<sprite name=fast_forward>");
}

void MultiAnimationScreen::OnDestroy() {
  connections_.clear();
  slotConnections_.clear();
}

void MultiAnimationScreen::DoAnimation() {
  // -1 stands for no size chosen; a successful add replaces it.
  if (numberOfRewardsPerScreen == -1) numberOfRewardsPerScreen = MAX_NUMBER_OF_REWARDS_PER_SCREEN;
  gameObject()->SetActive(true);
  playing_ = true;
  StartRoutine(PlayRoutine());
}

platform::Routine MultiAnimationScreen::PlayRoutine() {
  UiAudio::Get().playSound("RewardSoundBG", "Special", 1);
  UiAudio::Get().playSound("Upgrade", "Special", 1);
  for (;;) {
    if (ended_) co_return;
    if (rewardsToDisplay.empty()) {
      Finish(false);
      co_return;
    }
    // While this is set, SkipToMustWatchRoutine holds off, so it does not end reveals that have
    // yet to start.
    rewardBeingAddedFlag = true;
    const int n = CreateWave(std::min(static_cast<int>(rewardsToDisplay.size()),
                                      numberOfRewardsPerScreen));
    if (n == 0) {
      Finish(false);
      co_return;
    }
    bool mustWatch = false;
    // One must-watch reveal hides the skip button for the whole wave.
    for (auto& slot : rewardPSSlots) mustWatch = mustWatch || (slot.Get() && slot->IsMustWatch());
    RevealKit::Show(skipButton, !mustWatch);
    for (int i = 0; i < static_cast<int>(rewardPSSlots.size()); ++i) {
      RewardPS* ps = rewardPSSlots[i].Get();
      if (!ps || rewardsToDisplay.empty()) continue;
      ps->gameObject()->SetActive(true);
      // Connected before the reveal starts, so one that ends at once is still counted.
      slotConnections_.push_back(ps->RewardPSEndedDelegate.Connect([this](int s) {
        OnRewardPSEnded(s);
      }));
      RewardAnimationInfoPtr record = rewardsToDisplay.front();
      rewardsToDisplay.pop_front();
      ps->DoRewardPSAnimation(i);
      dequeuedRewards.push_back(std::move(record));
      co_await WaitForSeconds(hasClicked ? secondsBetweenPSClicked : secondsBetweenPSSlow);
      if (ended_) co_return;
    }
    rewardBeingAddedFlag = false;
    // The flag is polled, so it is not lost when EndWave sets it before this loop begins.
    while (!doNextAnimation) {
      co_await WaitForSeconds(hasClicked ? secondsBetweenPSClicked : secondsBetweenPSSlow);
      if (ended_) co_return;
    }
    doNextAnimation = false;
    hasClicked = false;
  }
}

// Builds the next wave from the front of the queue and returns the number of slots made. It only
// looks at the records; PlayRoutine takes them off as it starts the reveals.
int MultiAnimationScreen::CreateWave(int n) {
  if (n < 1) {
    platform::LogError(kLog, "Did not add any rewards to animation");
    return 0;
  }
  if (n > MAX_NUMBER_OF_REWARDS_PER_SCREEN) {
    platform::LogError(kLog, "Can only animate at most " +
                                 std::to_string(MAX_NUMBER_OF_REWARDS_PER_SCREEN) +
                                 " new items at a time");
    return 0;
  }
  const Pattern* pattern = nullptr;
  const RewardAnimationType first = rewardsToDisplay.front()->rewardAnimationType;
  if (IsSpecial(first)) {
    n = 1;
    pattern = &SingleSpecialRewardPattern;
  } else if (first == RewardAnimationType::ArtifactBulk) {
    const int bulk = static_cast<int>(std::count_if(
        rewardsToDisplay.begin(), rewardsToDisplay.end(), [](const RewardAnimationInfoPtr& r) {
          return r->rewardAnimationType == RewardAnimationType::ArtifactBulk;
        }));
    // Bulk records are counted over the whole queue, then the row is cut at the first other type.
    // With bulk, bulk, plain, bulk and n = 4, the count gives 3 and the loop brings n down to 2.
    n = std::min(n, bulk);
    // A row holds bulk records only.
    for (int k = 1; k < n; ++k) {
      if (rewardsToDisplay[k]->rewardAnimationType != RewardAnimationType::ArtifactBulk) n = k;
    }
    pattern = &BulkRowRewardPattern[n - 1];
  } else {
    // Two plain records followed by a Title give a wave of two; the Title waits for its own.
    for (int k = 1; k < n; ++k) {
      const RewardAnimationType t = rewardsToDisplay[k]->rewardAnimationType;
      if (IsSpecial(t) || t == RewardAnimationType::ArtifactBulk) {
        n = k;
        break;
      }
    }
    pattern = &RewardPattern[n - 1];
  }
  const int layer = gameObject()->layer();
  for (int i = 0; i < n && i < static_cast<int>(pattern->size()); ++i) {
    const RewardAnimationInfoPtr& record = rewardsToDisplay[i];
    std::string path = RewardPS::TemplatePath(record->rewardAnimationType);
    if (!platform::Templates::Has(path)) {
      platform::LogWarning(kLog, "No reveal template " + path + "; the plain reveal shows it");
      path = RewardPS::kPath;
    }
    GameObject* go = platform::Templates::Instantiate(path, gameObject());
    RewardPS* ps = go ? go->GetComponent<RewardPS>() : nullptr;
    if (!ps) {
      platform::LogError(kLog, "The reveal template " + path + " has no reveal");
      if (go) GameObject::Destroy(go);
      continue;
    }
    go->SetActive(false);
    ZVTool::SetLayerRecursively(go, layer);
    ps->SetRewardAnimInfo(record);
    // The pattern shifts the template's own position in x and y and leaves z alone, so the depth
    // set by the template survives.
    const platform::Vector3 at = go->transform()->localPosition();
    go->transform()->SetLocalPosition({at.x + (*pattern)[i].x, at.y + (*pattern)[i].y, at.z});
    rewardPSSlots.emplace_back(ps);
  }
  return static_cast<int>(rewardPSSlots.size());
}

// The live count includes slots not yet started, since CreateWave makes them all beforehand, so an
// early end cannot close the wave while others wait. Slots whose reveal has been destroyed are
// left out and do not hold it open.
void MultiAnimationScreen::OnRewardPSEnded(int) {
  ++numAnimationsEnded;
  int live = 0;
  for (auto& slot : rewardPSSlots) live += slot.Get() ? 1 : 0;
  if (numAnimationsEnded >= live) EndWave();
}

// Connections are dropped before the reveals are destroyed; the flag comes last, so PlayRoutine
// goes on from a cleared wave.
void MultiAnimationScreen::EndWave() {
  numAnimationsEnded = 0;
  slotConnections_.clear();
  for (auto& slot : rewardPSSlots) {
    if (RewardPS* ps = slot.Get()) GameObject::Destroy(ps->gameObject());
  }
  rewardPSSlots.clear();
  doNextAnimation = true;
}

void MultiAnimationScreen::OnDarkScreenClicked() {
  if (ended_ || !playing_) return;
  hasClicked = true;
  StartRoutine(ClickRoutine());
}

// Works on a copy because a tap can end the wave, and EndWave empties rewardPSSlots. Each handle
// is asked only when its turn comes, so a reveal destroyed during a pause is passed over.
platform::Routine MultiAnimationScreen::ClickRoutine() {
  const std::vector<platform::Handle<RewardPS>> slots = rewardPSSlots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (RewardPS* ps = slots[i].Get()) ps->DarkScreenClickedHandler();
    if (i + 1 < slots.size()) co_await WaitForSeconds(secondsBetweenDarkScreenClicks);
  }
}

// Skips everything when no queued record must be watched, and otherwise runs ahead to the first
// that must. The full skip still calls OnPSEnded for started and waiting records alike, so what
// hangs on the end of a reveal is carried out.
void MultiAnimationScreen::OnSkipClicked() {
  if (ended_ || !playing_) return;
  const bool mustWatchQueued =
      std::any_of(rewardsToDisplay.begin(), rewardsToDisplay.end(),
                  [](const RewardAnimationInfoPtr& r) { return r->MustWatchAnimation; });
  if (!mustWatchQueued) {
    if (NotificationModel* toasts = NotificationModel::instance()) {
      toasts->ShowNotification(LocalizationModel::GetLocalizedString("SKIPPED_REWARD_ANIMATION"),
                               5);
    }
    if (RewardAnimationController* controller = RewardAnimationController::instance()) {
      controller->SkipCurrentAnimation = true;
    }
    for (const RewardAnimationInfoPtr& r : dequeuedRewards) r->OnPSEnded();
    for (const RewardAnimationInfoPtr& r : rewardsToDisplay) r->OnPSEnded();
    rewardsToDisplay.clear();
    Finish(true);
    return;
  }
  if (skipRoutine_) StopRoutine(skipRoutine_);
  skipRoutine_ = StartRoutine(SkipToMustWatchRoutine());
}

platform::Routine MultiAnimationScreen::SkipToMustWatchRoutine() {
  while (rewardBeingAddedFlag) co_await WaitForSeconds(0.1f);
  const std::vector<platform::Handle<RewardPS>> slots = rewardPSSlots;
  for (const auto& slot : slots) {
    if (RewardPS* ps = slot.Get(); ps && !ps->HasEnded()) ps->RunEnd();
  }
  // There is no wait between ending the reveals and trimming the queue, so PlayRoutine cannot
  // build a wave from records about to be dropped. With plain, plain, must-watch, plain waiting,
  // the first two go with their OnPSEnded called, the must-watch record leads the next wave, and
  // the last stays.
  while (!rewardsToDisplay.empty() && !rewardsToDisplay.front()->MustWatchAnimation) {
    RewardAnimationInfoPtr r = rewardsToDisplay.front();
    rewardsToDisplay.pop_front();
    r->OnPSEnded();
    dequeuedRewards.push_back(std::move(r));
  }
}

// The list is moved out first, so an action that adds another end action does not change the
// vector being walked.
void MultiAnimationScreen::RunEndActions() {
  std::vector<Action> actions = std::move(endActions_);
  endActions_.clear();
  for (Action& action : actions) {
    if (action) action();
  }
}

// ended_ is set before any callback, so an action that calls back into Finish or Discard returns
// at once. The object is destroyed last, after the end actions and the delegate's listeners have
// run.
void MultiAnimationScreen::Finish(bool) {
  if (ended_) return;
  ended_ = true;
  RunEndActions();
  animationEndedDelegate.Invoke();
  PlayEndSounds();
  GameObject::Destroy(gameObject());
}

// Ends quietly: waiting records and end actions are still served, but animationEndedDelegate is
// not invoked and no sound plays.
void MultiAnimationScreen::Discard() {
  if (ended_) return;
  ended_ = true;
  for (const RewardAnimationInfoPtr& r : rewardsToDisplay) r->OnPSEnded();
  rewardsToDisplay.clear();
  RunEndActions();
  GameObject::Destroy(gameObject());
}

void RewardScreenScript::Start() {
  if (platform::Button* b = darkScreen.Get()) {
    connection_ = b->onClick.Connect([this] { darkScreenClickedDelegate.Invoke(); });
  }
}

void RewardScreenScript::OnDestroy() {
  connection_.Disconnect();
}

namespace {

// A touch goes by the draw order of the widget's own object: a clear sheet at the reveal's order
// keeps the panel the reveal stands over from taking the taps meant for the reveal's buttons.
void ClearSheet(GameObject* widget, platform::Vector2 size) {
  auto* sheet = widget->AddComponent<platform::Sprite>();
  sheet->size = size;
  sheet->color = {0, 0, 0, 0};
  sheet->showName = false;
  sheet->sortingOrder = RevealKit::kSortingOrder;
}

}  // namespace

GameObject* MultiAnimationScreen::Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("MultiAnimationScreen", parent);
  root->transform()->SetLocalScale({PanelTemplates::kHudScale, PanelTemplates::kHudScale, 1});
  auto* screen = root->AddComponent<MultiAnimationScreen>();
  GameObject* dark = RevealKit::Child(root, "DarkScreen", {0, 0, 1});
  screen->darkScreenDisplay =
      RevealKit::AddSprite(root, "DarkScreenDisplay", {0, 0, 1}, {20, 20}, "darkScreen",
                           {0, 0, 0, 0.86f});
  dark->AddComponent<platform::BoxCollider2D>()->size = {20, 20};
  ClearSheet(dark, {20, 20});
  auto* darkButton = dark->AddComponent<platform::Button>();
  darkButton->hitSize = {20, 20};
  screen->darkScreen = darkButton;
  screen->rewardMessageText =
      RevealKit::AddText(root, "RewardMessageText", {0, 3.9f, -1.5f}, {5.2f, 0.8f}, 0.3f);
  RevealKit::Show(screen->rewardMessageText, false);
  GameObject* skip = RevealKit::Child(root, "SkipButton", {1.85f, -4.35f, -1});
  RevealKit::AddSprite(skip, "Back", {0, 0, 0}, {1.6f, 0.55f}, "skipButton");
  skip->AddComponent<platform::BoxCollider2D>()->size = {1.6f, 0.55f};
  ClearSheet(skip, {1.6f, 0.55f});
  auto* skipButton = skip->AddComponent<platform::Button>();
  skipButton->hitSize = {1.6f, 0.55f};
  screen->skipButton = skipButton;
  screen->skipButtonText = RevealKit::AddText(skip, "Text", {0, 0, -0.1f}, {1.5f, 0.5f}, 0.22f);
  RevealKit::Show(screen->skipButton, false);
  // The patterns, in the 10-unit-high layout of the panels: rows of three above rows of two.
  screen->RewardPattern = {
      {{0, 0.3f}},
      {{-1.25f, 0.3f}, {1.25f, 0.3f}},
      {{-1.8f, 0.3f}, {0, 0.3f}, {1.8f, 0.3f}},
      {{-1.25f, 1.5f}, {1.25f, 1.5f}, {-1.25f, -1.3f}, {1.25f, -1.3f}},
      {{-1.8f, 1.5f}, {0, 1.5f}, {1.8f, 1.5f}, {-0.95f, -1.3f}, {0.95f, -1.3f}},
  };
  screen->SingleSpecialRewardPattern = {{0, 0.3f}};
  // CreateWave picks a pattern by n - 1, so there must be one for each wave size up to the
  // maximum; the same holds for RewardPattern above.
  for (int n = 1; n <= MAX_NUMBER_OF_REWARDS_PER_SCREEN; ++n) {
    Pattern rows;
    // Rows are 1.3 apart and centred on y = 0.3: two rows sit at 0.95 and -0.35, three at 1.6, 0.3
    // and -1.0.
    const float top = 0.3f + 1.3f * static_cast<float>(n - 1) / 2;
    for (int i = 0; i < n; ++i) rows.push_back({0, top - 1.3f * static_cast<float>(i)});
    screen->BulkRowRewardPattern.push_back(rows);
  }
  return root;
}

namespace {
const platform::TemplateRegistration kScreen(MultiAnimationScreen::kPath,
                                             MultiAnimationScreen::Build);
}  // namespace
