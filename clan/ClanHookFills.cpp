// What the clans answer the subsystems below them: membership, the ship's damage and shots,
// the player's own crate, the summoned clanmate, the ship's theme, the profile's clan, who may
// post in the inbox's clan tab and a leader's inactivity for the device's notifications.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/BackgroundHooks.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "clan/ClanController.h"
#include "clan/ClanModel.h"
#include "clan/battlefield/ClanPlayer.h"
#include "clan/battlefield/ClanShipController.h"
#include "foundation/HookSlots.h"
#include "foundation/PlayerProfileSources.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "platform/core/Component.h"
#include "player/screens/PlayerScreensHooks.h"
#include "skills/SkillHooks.h"
#include "skilltree/SkillTreeHooks.h"
#include "telemetry/notifications/LocalNotificationController.h"
#include "telemetry/ui/AnnouncementPanelScript.h"

namespace {

// Looked up afresh at each call, never kept. The result may be null, and every caller below
// answers that with its own neutral value.
ClanModel* Model() {
  return ClanModel::instance();
}

bool InClan() {
  ClanModel* m = Model();
  return m && m->myClan;
}

// The delegate passes the clan, but the subsystems' handlers take nothing, so a small wrapper
// drops it. With no model at the time of the call the connection comes back empty and the handler
// is never run.
platform::Connection OnClanChanged(std::function<void()> handler) {
  ClanModel* m = Model();
  if (!m) return {};
  return m->ClanChangedDelegate.Connect([handler](const Clan*) { handler(); });
}

platform::Connection OnJoinedOrLeft(std::function<void()> handler) {
  ClanModel* m = Model();
  if (!m) return {};
  return m->ClanJoinedOrLeftDelegate.Connect([handler](const Clan*) { handler(); });
}

// Awake fills the slots and keeps each returned handle in fills_. The lambdas capture nothing and
// look their singletons up when called, so a fill copes with a ship, clanmate or model that is
// absent at that moment.
class ClanHookFills : public platform::Component {
 public:
  void Awake() override {
    fills_.push_back(FillSlot(&SkillHooks::isInClan, InClan));
    fills_.push_back(FillSlot(&SkillHooks::connectClanJoinedOrLeft, OnJoinedOrLeft));
    fills_.push_back(FillSlot(&SkillHooks::addClanCrate, [] {
      if (ClanShipController* ship = ClanShipController::instance()) ship->AddClanCrate({false, ""});
    }));
    fills_.push_back(FillSlot(&SkillTreeHooks::isInClan, InClan));
    fills_.push_back(FillSlot(&SkillTreeHooks::connectClanChanged, OnClanChanged));
    // The tree's build share goes to the chat as its own kind of line.
    fills_.push_back(FillSlot(&SkillTreeHooks::postClanMessage,
                              [](const std::string& text, int type, std::function<void(bool)> done) {
                                // `done` is optional and hears false at once when nothing can be
                                // posted; otherwise it is moved into the controller, which answers
                                // it. The type arrives as a plain int and is cast unchecked, so
                                // the sender's numbers must match ClanMessageType.
                                ClanController* controller = ClanController::instance();
                                if (!controller || !InClan()) {
                                  if (done) done(false);
                                  return;
                                }
                                controller->ClanPostMessage(text, static_cast<ClanMessageType>(type),
                                                            std::move(done));
                              }));
    fills_.push_back(FillSlot(&PlayerScreensHooks::hasClan, InClan));
    fills_.push_back(FillSlot(&PlayerScreensHooks::clanShipDPS, [] {
      ClanModel* m = Model();
      return m ? m->GetClanShipDPS(true) : ZVDouble();
    }));
    fills_.push_back(FillSlot(&PlayerScreensHooks::clanShipAttackDamage, [] {
      ClanModel* m = Model();
      return m ? m->GetClanShipAttackDamage(true) : ZVDouble();
    }));
    fills_.push_back(FillSlot(&PlayerScreensHooks::connectClanChanged, OnClanChanged));
    fills_.push_back(FillSlot(&PlayerControllerHooks::clanMemberCount, [] {
      ClanModel* m = Model();
      return m && m->myClan ? m->myClan->MemberCount() : 0;
    }));
    // Asks only for the player's own member record, without testing myClan as the fills further
    // down do.
    fills_.push_back(FillSlot(&PlayerControllerHooks::hasClanPlayerRecord, [] {
      ClanModel* m = Model();
      return m && m->player() != nullptr;
    }));
    fills_.push_back(FillSlot(&PlayerControllerHooks::showClanPlayer, [](float attacksPerSecond) {
      if (ClanPlayer* mate = ClanPlayer::instance()) mate->Init(attacksPerSecond);
    }));
    fills_.push_back(FillSlot(&PlayerControllerHooks::clanShipShot, [] {
      if (ClanShipController* ship = ClanShipController::instance()) {
        ship->Attack(DamageType::ClanShipTapped);
      }
    }));
    fills_.push_back(FillSlot(&BackgroundHooks::themeShown, [](BackgroundType type) {
      if (ClanShipController* ship = ClanShipController::instance()) ship->ChangeClanShipTheme(type);
    }));
    // Three answers are possible: nothing without a clan, a clan with an empty role while the own
    // member record is missing, and a clan with its role.
    fills_.push_back(FillSlot(&PlayerProfileSources::myClan, [] {
      std::optional<PlayerProfileSources::Clan> out;
      ClanModel* m = Model();
      if (!m || !m->myClan) return out;
      out = PlayerProfileSources::Clan{m->myClan->clanCode, m->myClan->name,
                                       ClanIcons::SpriteName(m->myClan->clanIconID), std::nullopt};
      if (const ClanMember* me = m->player()) out->role = me->clanRole;
      return out;
    }));
    // The member record is asked for only when a clan is set, so a record without a clan never
    // grants posting.
    fills_.push_back(FillSlot(&InboxClanHooks::canPostAnnouncement, [] {
      ClanModel* m = Model();
      const ClanMember* me = m && m->myClan ? m->player() : nullptr;
      return me != nullptr && me->IsMasterOrLeader();
    }));
    // A leader is warned before an absence costs the lead: the clan's name and how long ago
    // the game last synced with the server.
    fills_.push_back(FillSlot(&NotificationSources::leaderInactivity, [] {
      std::optional<std::pair<std::string, double>> out;
      ClanModel* m = Model();
      const ClanMember* me = m && m->myClan ? m->player() : nullptr;
      if (me == nullptr || me->clanRole != "Leader") return out;
      const DateTime synced = ZVTime::lastSyncedTime;
      // The smallest date-time marks a sync that never happened; subtracting it would report an
      // enormous absence, so it counts as 0 seconds. A clock behind the sync is held at 0 too:
      // synced at 10:00, 10:05 gives 300 and 09:59 gives 0, not -60.
      const double since = synced.Ticks() == DateTime::MinValue.Ticks()
                               ? 0.0
                               : std::max(0.0, (ZVTime::currentTimeUTC() - synced).TotalSeconds());
      out.emplace(m->myClan->name, since);
      return out;
    }));
  }
  void OnDestroy() override { fills_.clear(); }

 private:
  std::vector<SlotFill> fills_;
};

}  // namespace

// The connect slots hand back an empty connection while there is no ClanModel, so this component
// comes after it, and after the ship and the clanmate that other fills look up.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ClanModel", "ClanShipController", "ClanPlayer"),
                        ClanHookFills);
