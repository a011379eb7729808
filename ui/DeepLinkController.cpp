#include "ui/DeepLinkController.h"

#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "ui/DeepLinkHooks.h"
#include "ui/MenuBar.h"
#include "ui/PanelDeferral.h"
#include "ui/ScreenBlocker.h"

// Made with the loading scene and kept from then on; the play scene's copy only matters for a
// game started straight into the play scene, and otherwise removes itself.
// Listens for the address from the first frame on and acts only once the game has loaded, so it
// needs nothing awake; after the panels, where it has always come.
SKYREND_SCENE_COMPONENT(LoadingScene, SceneOrder::After("PanelModel"), DeepLinkController);
// Needs nothing awake: it acts from its timer once the game has loaded. After the menu bar, where
// it has always come.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("MenuBar"), DeepLinkController);

namespace {

constexpr const char* kLog = "DeepLinkController";
constexpr size_t kLoggedLength = 200;

platform::Handle<DeepLinkController>& Registered() {
  static platform::Handle<DeepLinkController> registered;
  return registered;
}

// The address as the log shows it: an outside text, so control characters cannot start lines
// of their own and a long one does not flood the log.
std::string Printable(std::string_view address) {
  std::string out;
  for (char c : address.substr(0, kLoggedLength)) {
    auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (address.size() > kLoggedLength) out += "...";
  return out;
}

bool Contains(std::string_view address, std::string_view keyword) {
  return address.find(keyword) != std::string_view::npos;
}

}  // namespace

void DeepLinkHooks::LogMissing(const std::string& screen) {
  platform::LogInfo(kLog, "No " + screen + " in this build to open");
}

void DeepLinkController::Awake() {
  DeepLinkController* live = Registered().Get();
  if (live != nullptr && live != this && !live->IsBeingDestroyed()) {
    platform::GameObject::Destroy(gameObject());
    return;
  }
  Registered() = this;
  registered_ = true;
  if (gameObject()->parent() == nullptr) platform::GameObject::DontDestroyOnLoad(gameObject());
}

void DeepLinkController::Start() {
  if (!registered_) return;
  platform::DeepLinks& links = platform::Services::Links();
  linkActivated_ = links.onOpened().Connect(
      [this](const std::string& address) { Instance_LinkActivated(address); });
  InvokeRepeating(kTryHandleDeepLink, kRetrySeconds, kRetrySeconds,
                  [this] { TryHandleDeepLink(); });
  // An address that came before anyone listened (the command line, a cold start).
  if (std::optional<std::string> pending = links.TakePending()) Instance_LinkActivated(*pending);
}

void DeepLinkController::OnDestroy() {
  linkActivated_.Disconnect();
  CancelInvoke(kTryHandleDeepLink);
  ++refreshGeneration_;
  if (registered_ && Registered().Get() == this) Registered() = {};
}

void DeepLinkController::Instance_LinkActivated(const std::string& address) {
  if (address.size() > kMaxAddressLength) {
    platform::LogError(kLog, "Deep link refused: the address has " +
                                 std::to_string(address.size()) + " characters, more than " +
                                 std::to_string(kMaxAddressLength));
    return;
  }
  platform::LogInfo(kLog, "[DeepLinkController] Deep Link Opened, Uri: " + Printable(address));
  needHandleDeepLink_ = true;
  deepLinkInfo_ = address;
  TryHandleDeepLink();
}

void DeepLinkController::TryHandleDeepLink() {
  if (!needHandleDeepLink_ || !deepLinkInfo_) return;
  if (!LoadChain::Reached(LoadStep::GameLoaded)) return;
  if (PanelDeferral::Get().isCriticalTutorialRunning()) return;
  // The handling may open panels whose callbacks deliver a newer address; only drop this one.
  std::string address = *deepLinkInfo_;
  if (Handle(address) == Outcome::Wait) return;
  if (deepLinkInfo_ == address) {
    needHandleDeepLink_ = false;
    deepLinkInfo_.reset();
  }
}

DeepLinkController::Outcome DeepLinkController::Handle(const std::string& address) {
  DeepLinkHooks& hooks = DeepLinkHooks::Get();
  if (Contains(address, "skilltree")) {
    if (!hooks.isSkillTreePanelOpen()) hooks.openSkillTreePanel();
    return Outcome::Done;
  }
  if (Contains(address, "eventbundle")) return OpenShopTab();
  if (Contains(address, "chestwood") || Contains(address, "diamonds")) {
    if (!hooks.isAnnouncementPanelOpen()) hooks.openAnnouncementPanel();
    return Outcome::Done;
  }
  if (Contains(address, "event")) return OpenHolidayEventRewards();
  return Outcome::Done;
}

DeepLinkController::Outcome DeepLinkController::OpenShopTab() {
  if (!DeepLinkHooks::Get().isShopSynced()) return Outcome::Wait;
  MenuBar* bar = MenuBar::instance();
  if (bar == nullptr) {
    platform::LogWarning(kLog, "No menu bar to open the shop tab on");
    return Outcome::Done;
  }
  // Switching to the open tab would close it.
  if (bar->activeTab != Tab::TabPerk) bar->SwitchTab(Tab::TabPerk, true);
  return Outcome::Done;
}

DeepLinkController::Outcome DeepLinkController::OpenHolidayEventRewards() {
  DeepLinkHooks& hooks = DeepLinkHooks::Get();
  if (hooks.isUpdatingHolidayEventInfo()) return Outcome::Wait;
  if (hooks.isHolidayEventRewardPanelOpen()) return Outcome::Done;
  int block = ScreenBlocker::Add(true, 0.5f);
  int generation = ++refreshGeneration_;
  platform::Handle<DeepLinkController> self(this);
  hooks.updateHolidayEventInfo(false, [block, generation, self](bool) {
    // The block is ours whoever is left to open the panel.
    ScreenBlocker::Remove(block);
    DeepLinkController* controller = self.Get();
    if (controller == nullptr || controller->refreshGeneration_ != generation) return;
    DeepLinkHooks::Get().openHolidayEventRewardPanel();
  });
  return Outcome::Done;
}
