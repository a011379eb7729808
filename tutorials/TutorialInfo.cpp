/*
 * Moves a tutorial through its statuses and tells the model, the listeners and analytics of each
 * change. Init arms it, a trigger queues it through the model, and the model activates it once it
 * heads the critical queue. Complete drops its subscriptions, clears its presentation, raises the
 * event and leaves the queue, which starts the next one. The status guards make a repeated
 * Activate or Complete do nothing.
 */
#include "tutorials/TutorialInfo.h"

#include <random>

#include "heroes/HelperField.h"
#include "heroes/HelperInfo.h"
#include "heroes/HelperModel.h"
#include "platform/core/Log.h"
#include "presentation/PresentationRandom.h"
#include "rewards/ui/RewardAnimationController.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "tutorials/TutorialModel.h"

namespace {

constexpr const char* kLog = "tutorials";

void ReportChange(TutorialID id, TutorialStatus status) {
  AnalyticsController::LogTutorialChanged(std::string(EnumName(id)), std::string(EnumName(status)));
}

}  // namespace

TutorialModel* TutorialInfo::model() { return TutorialModel::instance(); }

void TutorialInfo::Init() { tutorialStatus = TutorialStatus::Incomplete; }

void TutorialInfo::CleanUp() {
  chain_.Disconnect();
  triggers_.clear();
  steps_.clear();
}

// Only an Incomplete tutorial can start. The status changes before NoteStarted raises its event,
// so listeners already see it as Active.
bool TutorialInfo::Activate() {
  if (tutorialStatus != TutorialStatus::Incomplete) return false;
  tutorialStatus = TutorialStatus::Active;
  const TutorialID id = tutorialID();
  if (TutorialModel* m = model()) m->NoteStarted(id);
  ReportChange(id, TutorialStatus::Active);
  return true;
}

// An Incomplete tutorial may complete without ever having been shown.
bool TutorialInfo::Complete() {
  if (tutorialStatus != TutorialStatus::Incomplete && tutorialStatus != TutorialStatus::Active) {
    return false;
  }
  tutorialStatus = TutorialStatus::Completed;
  const TutorialID id = tutorialID();
  // A tutorial may end from inside one of its own handlers: the connections go after the
  // handler has returned to its event, which keeps running the rest of its list safely.
  triggers_.clear();
  steps_.clear();
  TutorialModel* m = model();
  if (m) {
    // The order matters: the dequeue below may activate the next tutorial at once, so this one's
    // presentation must be gone and its listeners told before that.
    m->ReleasePresentation(id);
    ++m->tutorialsCompletedThisScene;
    m->TutorialCompleteDelegate.Invoke(id);
    if (TutorialModel::IsTutorialCritical(id)) m->DequeueCriticalTutorial(id);
  }
  ReportChange(id, TutorialStatus::Completed);
  return true;
}

void TutorialInfo::QueueAfterRewardAnimation(bool onlyWhilePlaying) {
  RewardAnimationController* rewards = RewardAnimationController::instance();
  if (!rewards || (onlyWhilePlaying && !rewards->IsPlayingAnimation())) {
    QueueTutorial();
    return;
  }
  triggers_.push_back(rewards->RewardAnimationEndedDelegate.Connect([this] {
    // Dropping the subscription makes this a one-time trigger; later reward animations don't queue
    // the tutorial again.
    triggers_.clear();
    QueueTutorial();
  }));
}

void TutorialInfo::QueueTutorial() {
  if (TutorialModel* m = model()) m->QueueCriticalTutorial(tutorialID());
}

void TutorialInfo::InitOnTutorialComplete(TutorialID other) {
  TutorialModel* m = model();
  if (!m) return;
  // There is one chain slot, so a later call replaces the tutorial being waited for.
  chain_ = m->TutorialCompleteDelegate.Connect([this, other](TutorialID done) {
    if (done != other) return;
    // Init re-arms the chain when it has to wait again, so the old connection goes first.
    platform::Connection finished = std::move(chain_);
    (void)finished;
    Init();
  });
}

std::vector<HelperInfo*> TutorialInfo::GetTutorialHelperInfo() const {
  std::vector<HelperInfo*> out;
  HelperModel* helpers = HelperModel::instance();
  if (!helpers) return out;
  for (HelperID id : {HelperID::H18, HelperID::H21, HelperID::H24, HelperID::H26}) {
    HelperInfo* info = helpers->GetHelperInfo(id);
    if (info && info->isUnlocked()) out.push_back(info);
  }
  return out;
}

HelperInfo* TutorialInfo::GetRandomHelperInfo() const {
  std::vector<HelperInfo*> heroes = GetTutorialHelperInfo();
  if (heroes.empty()) return nullptr;
  // Only who says it is drawn: from the presentation's numbers, not the game's.
  std::uniform_int_distribution<std::size_t> pick(0, heroes.size() - 1);
  return heroes[pick(PresentationRandom())];
}

void TutorialInfo::TryShowTutorialHelperBubble(const std::string& text) const {
  HelperInfo* hero = GetRandomHelperInfo();
  HelperController* controller = HelperController::instance();
  if (!hero || !controller) return;
  controller->QueueHelperBubble(hero->ID, text, 1.0f, 5.0f);
}

void TutorialInfo::Abandon(const std::string& reason) {
  platform::LogError(kLog, std::string(EnumName(tutorialID())) + " cannot go on: " + reason);
  // Released here as well because Complete returns early, without releasing, when the status is
  // None or already Completed.
  if (TutorialModel* m = model()) m->ReleasePresentation(tutorialID());
  Complete();
}
