// The clan panel's raid tab: the attack page while the clan's raid runs, the map while none
// does. The raid is asked for first when the game has not heard of it since it started.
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

platform::GameObject* BuildRaidTab(platform::GameObject* parent, std::function<void()> rebuild) {
  ClanRaidModel* raid = ClanRaidModel::instance();
  ClanRaidController* controller = ClanRaidController::instance();
  if (!raid || !controller) return nullptr;
  if (!raid->HasRefreshedRaidData) {
    controller->RefreshRaidInfo(
        [rebuild](bool ok) {
          if (ok) rebuild();
        },
        {}, true);
    return nullptr;
  }
  if (raid->GetRaidState() == RaidState::Inactive)
    return Linked(ClanRaidScreens::CreateClanRaidMapSubPanel(parent), std::move(rebuild));
  return Linked(ClanRaidScreens::CreateClanAttackSubPanel(parent), std::move(rebuild));
}

const bool kFilled = [] {
  ClanHooks::Get().buildRaidTab = &BuildRaidTab;
  return true;
}();

}  // namespace
