// How the account model plugs into the game: its place in the play scene, and the slots it
// answers for as long as it lives (the ids and token every request carries, the registration
// event, the test group of panel variants and game-data documents).
#include "data/InfoDocs.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequestIdentity.h"
#include "prestige/PrestigeHooks.h"
#include "startup/account/AccountModel.h"
#include "ui/OptionsMenuHooks.h"
#include "ui/PanelBuildInfo.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::Play::kAccountModel, AccountModel);

namespace {

template <typename Field>
std::string AccountField(Field field) {
  AccountModel* account = AccountModel::instance();
  return account ? account->*field : std::string();
}

}  // namespace

// Filled on construction: models built before it in the same scene may ask in their Awake.
AccountModel::AccountModel() {
  // A prestige the server refused for a count that was off is followed by a forced sync.
  hookFills_.push_back(FillSlot(&PrestigeHooks::syncPlayer, [] {
    if (AccountModel* account = instance()) account->SyncPlayer(true, {});
  }));
  hookFills_.push_back(FillSlot(&ServerRequestIdentity::accountAdID,
                                [] { return AccountField(&AccountModel::adID); }));
  hookFills_.push_back(FillSlot(&ServerRequestIdentity::accountPlayerID,
                                [] { return AccountField(&AccountModel::playerID); }));
  hookFills_.push_back(FillSlot(&ServerRequestIdentity::accountAuthToken,
                                [] { return AccountField(&AccountModel::authToken); }));
  hookFills_.push_back(FillSlot(&ServerLoadState::connectAccountRegistered,
                                [](std::function<void()> handler) -> platform::Connection {
                                  AccountModel* account = instance();
                                  if (!account) return {};
                                  return account->accountRegisteredDelegate.Connect(
                                      std::move(handler));
                                }));
  auto group = [] { return AccountField(&AccountModel::playerGroup); };
  hookFills_.push_back(FillSlot(&PanelBuildInfo::playerGroup, group));
  hookFills_.push_back(FillSlot(&OptionsMenuHooks::supportCode, [] {
    AccountModel* account = instance();
    return account ? account->supportCode() : std::string();
  }));
  hookFills_.push_back(FillSlot(&OptionsMenuHooks::showAccountPanel, [](bool prompted) {
    if (AccountModel* account = instance()) account->ShowAccountPanel(prompted);
  }));
  // The documents' source is a plain function of a lower folder; it reads no model once this
  // one is gone, as before it existed.
  InfoDocs::SetPlayerGroupSource(group);
}
