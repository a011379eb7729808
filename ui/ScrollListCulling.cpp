/*
 * Moves its own transform between the local origin and an off-screen position in answer to
 * menu-bar events, through connections made in Awake and dropped in OnDestroy, since their
 * callbacks hold a bare this.
 */
#include "ui/ScrollListCulling.h"

#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "ui/MenuBarEvents.h"

void ScrollListCulling::Awake() {
  MenuBarEvents& events = MenuBarEvents::Get();
  switchStart_ = events.connectTabSwitchStart([this](int tab) {
    if (tab == MenuBarEvents::kTabClosed || tab == MenuBarEvents::kTabNone) ShowAtOrigin();
  });
  closing_ = events.connectScrollListClosedStart([this] { ShowAtOrigin(); });
  switchEnd_ = events.connectTabSwitchEnd(
      [this](int) { transform()->SetLocalPosition(ZVConst::POS_OFF_SCREEN); });
}

void ScrollListCulling::OnDestroy() {
  switchStart_.Disconnect();
  switchEnd_.Disconnect();
  closing_.Disconnect();
}

void ScrollListCulling::ShowAtOrigin() {
  transform()->SetLocalPosition({0, 0, 0});
}
