// The clan panel's raid tab: the attack page while the clan's raid runs, the map while none
// does, each built once the raid is fresh.
#include <functional>
#include <utility>

#include "clan/ClanHooks.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "raid/ClanRaidController.h"
#include "raid/ClanRaidModel.h"
#include "raid/modes/clan/ui/ClanAttackSubPanel.h"
#include "raid/modes/clan/ui/ClanRaidMapSubPanel.h"

namespace {

// Keeps the host's rebuild connected for as long as the page lives.
class RaidTabLink : public platform::Component {
 public:
  platform::Connection connection;

 protected:
  void OnDestroy() override { connection.Disconnect(); }
};

template <typename Page>
platform::GameObject* Linked(Page* page, std::function<void()> rebuild) {
  if (!page) return nullptr;
  auto* link = page->gameObject()->template AddComponent<RaidTabLink>();
  link->connection = page->DestroyMainPanelDelegate.Connect(std::move(rebuild));
  return page->gameObject();
}

// What the game knows of the raid is used while fresh; a stale raid is asked for again unless
// its cool-down holds (the tab then shows what is known), and one never asked for since the
// start is asked for whatever the cool-down.
void ReadyRaidTab(std::function<void(bool)> done) {
  ClanRaidModel* raid = ClanRaidModel::instance();
  ClanRaidController* controller = ClanRaidController::instance();
  if (!raid || !controller) {
    done(false);
    return;
  }
  if (!raid->HasRefreshedRaidData) {
    controller->RefreshRaidInfo(done, {}, true);
  } else if (!controller->RaidInfoIsStale()) {
    done(true);
  } else {
    controller->RefreshRaidInfo(done, [done] { done(true); }, false);
  }
}

void RefreshRaid(std::function<void(bool)> done) {
  ClanRaidController* controller = ClanRaidController::instance();
  if (!controller) {
    done(false);
    return;
  }
  controller->RefreshRaidInfo(done, {}, true);
}

platform::GameObject* BuildRaidTab(platform::GameObject* parent, std::function<void()> rebuild) {
  ClanRaidModel* raid = ClanRaidModel::instance();
  if (!raid || !raid->HasRefreshedRaidData) return nullptr;
  switch (raid->GetRaidState()) {
    case RaidState::None: return nullptr;
    case RaidState::Inactive:
      return Linked(ClanRaidScreens::CreateClanRaidMapSubPanel(parent), std::move(rebuild));
    default: return Linked(ClanRaidScreens::CreateClanAttackSubPanel(parent), std::move(rebuild));
  }
}

const bool kFilled = [] {
  ClanHooks::Get().readyRaidTab = &ReadyRaidTab;
  ClanHooks::Get().refreshRaid = &RefreshRaid;
  ClanHooks::Get().buildRaidTab = &BuildRaidTab;
  return true;
}();

}  // namespace
