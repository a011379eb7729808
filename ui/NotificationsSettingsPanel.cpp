/*
 * Builds the panel that turns local notifications on and off, and keeps its rows in step with
 * OptionsController, which holds the actual switches. One table, kKindRows, drives building,
 * set-up and refresh, so a kind's row, label, switch and setter stay together. The template
 * builder makes the rows without choices, and Start later fills them from the store. A tap then
 * travels from the row's callback to the store's setter, after which the panel reads the store
 * again and moves the highlights that no longer match.
 */
#include "ui/NotificationsSettingsPanel.h"

#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "ui/OptionsController.h"
#include "ui/SettingsRows.h"
#include "ui/SettingsTemplates.h"

namespace {

using Row = platform::Handle<OptionSelectorButton> NotificationsSettingsPanel::*;
using Setter = void (OptionsController::*)(bool);

// The per-kind rows in panel order, with their label, switch and setter.
struct KindRow {
  // A member pointer instead of a handle, because one static table serves whichever panel is open;
  // `this->*kind.row` picks that panel's own row.
  Row row;
  const char* name;
  const char* labelId;
  bool OptionsController::*option;
  Setter setter;
};

using P = NotificationsSettingsPanel;
using O = OptionsController;
// The switches are all bool and the setters share one signature, so the compiler accepts an entry
// that pairs a row with another kind's switch. Check all five columns together when adding or
// moving an entry.
const KindRow kKindRows[] = {
    {&P::specialNotifications, "specialNotifications", "NOTIFICATION_TOGGLE_SPECIAL_NOTIFICATIONS",
     &O::specialNotifications, &O::SetSpecialNotifications},
    {&P::tournamentStart, "tournamentStart", "NOTIFICATION_TOGGLE_TOURNAMENT_START",
     &O::tournamentStartNotifications, &O::SetTournamentStartNotifications},
    {&P::atStart, "atStart", "NOTIFICATION_TOGGLE_AT_START", &O::atStartNotifications,
     &O::SetATStartNotifications},
    {&P::silentMarch, "silentMarch", "NOTIFICATION_TOGGLE_SILENT_MARCH",
     &O::silentMarchNotifications, &O::SetSilentMarchNotifications},
    {&P::eventStart, "eventStart", "NOTIFICATION_TOGGLE_EVENT_START", &O::eventStartNotifications,
     &O::SetEventStartNotifications},
    {&P::eggCollection, "eggCollection", "NOTIFICATION_TOGGLE_EGG_COLLECTION",
     &O::eggCollectionNotifications, &O::SetEggCollectionNotification},
    {&P::raidAttacksAvailable, "raidAttacksAvailable", "NOTIFICATION_TOGGLE_RAID_ATTACKS",
     &O::raidAttacksNotifications, &O::SetRaidAttacksNotifications},
    {&P::adChestRefreshed, "adChestRefreshed", "NOTIFICATION_TOGGLE_AD_CHEST",
     &O::adChestRefreshedNotifications, &O::SetAdChestRefreshedNotifications},
    {&P::raidAttacksIncomplete, "raidAttacksIncomplete", "NOTIFICATION_TOGGLE_RAID_INCOMPLETE",
     &O::raidAttacksIncompleteNotifications, &O::SetRaidAttacksIncompleteNotifications},
    {&P::tournamentNotJoined, "tournamentNotJoined", "NOTIFICATION_TOGGLE_TOURNAMENT_NOT_JOINED",
     &O::tournamentNotJoinedNotifications, &O::SetTournamentNotJoinedNotifications},
    {&P::atNotJoined, "atNotJoined", "NOTIFICATION_TOGGLE_AT_NOT_JOINED",
     &O::atNotJoinedNotifications, &O::SetATNotJoinedNotifications},
    {&P::soloRaidNotJoined, "soloRaidNotJoined", "NOTIFICATION_TOGGLE_SOLO_RAID_NOT_JOINED",
     &O::soloRaidNotJoinedNotifications, &O::SetSoloRaidNotJoinedNotifications},
    {&P::heroGoldFarmed, "heroGoldFarmed", "NOTIFICATION_TOGGLE_HERO_GOLD_FARMED",
     &O::heroGoldFarmedNotifications, &O::SetHeroGoldFarmedNotifications},
    {&P::gorakTakeoverInfo, "gorakTakeoverInfo", "NOTIFICATION_TOGGLE_GORAK_TAKEOVER",
     &O::gorakTakeoverInfoNotifications, &O::SetGorakTakeoverInfoNotifications},
    {&P::clanInactivityWarning, "clanInactivityWarning", "NOTIFICATION_TOGGLE_CLAN_INACTIVITY",
     &O::clanInactivityWarningNotifications, &O::SetClanInactivityWarningNotifications},
    {&P::bearShopReset, "bearShopReset", "NOTIFICATION_TOGGLE_BEAR_SHOP_RESET",
     &O::bearShopResetNotifications, &O::SetBearShopResetNotifications},
};

}  // namespace

void NotificationsSettingsPanel::Start() {
  PanelScript::Start();
  SetUpRows();
}

void NotificationsSettingsPanel::SetUpRows() {
  OptionsController* o = SettingsRows::StoreFor("the notification settings");
  // Without a store the rows get no label, value or callback, and the layout is left alone.
  if (o == nullptr) return;
  // The callbacks hold a handle instead of `this`: once the panel is gone a choice still reaches
  // the store, and just the refresh is skipped.
  platform::Handle<NotificationsSettingsPanel> self(this);
  SettingsRows::SetUpOnOff(allNotifications.Get(), "NOTIFICATION_TOGGLE_ALL_NOTIFICATIONS",
                           o->optionNotification, [self](OptionsController& s, bool on) {
                             // Store first, refresh second: UpdateButtonsInfo copies from the
                             // store, so the other order would set the rows by the old values.
                             s.SetLocalNotifications(on);
                             if (auto* panel = self.Get()) panel->UpdateButtonsInfo();
                           });
  for (const KindRow& kind : kKindRows) {
    Setter setter = kind.setter;
    SettingsRows::SetUpOnOff((this->*kind.row).Get(), kind.labelId, o->*kind.option,
                             [self, setter](OptionsController& s, bool on) {
                               (s.*setter)(on);
                               // Switching a kind off can turn the master off too, so the master's
                               // highlight is read again; the other kinds are not touched.
                               if (auto* panel = self.Get()) panel->UpdateAllNotificationsSelector();
                             });
  }
  SettingsTemplates::Relayout(gameObject());
}

// Moving a highlight here calls that row's choice, which finds the store already agreeing.
void NotificationsSettingsPanel::UpdateAllNotificationsSelector() {
  const OptionsController* o = OptionsController::instance();
  OptionSelectorButton* row = allNotifications.Get();
  if (o == nullptr || row == nullptr) return;
  // A nested refresh of this row ends at once, because SelectPos records the new position before
  // it calls back. When a kind has switched the master off, PositionOf gives 1 (OFF), the row
  // moves from 0 to 1, and a further SelectPos(1) does nothing.
  row->SelectPos(SettingsRows::PositionOf(o->optionNotification));
}

void NotificationsSettingsPanel::UpdateButtonsInfo() {
  UpdateAllNotificationsSelector();
  const OptionsController* o = OptionsController::instance();
  if (o == nullptr) return;
  // Rows already at the stored position ignore the call, so only those that differ move their
  // highlight and run their callback.
  for (const KindRow& kind : kKindRows) {
    if (OptionSelectorButton* row = (this->*kind.row).Get()) {
      row->SelectPos(SettingsRows::PositionOf(o->*kind.option));
    }
  }
}

NotificationsSettingsPanel* PanelFactory::CreateNotificationsSettingsPanel(PanelCallback onClose) {
  // Must stay equal to the path that kNotifications registers below, which ties this panel to its
  // builder.
  return Open<NotificationsSettingsPanel>({.path = "Prefabs/OptionsPanel/NotificationsSettingsPrefab",
                                           .title = "NOTIFICATION_OPTIONS",
                                           .addedClose = std::move(onClose)});
}

namespace {

using platform::GameObject;

// The awake scope spans the whole build, so the panel wakes with its handles set. The rows still
// have no choices here; SetUpRows supplies them from Start.
GameObject* BuildNotifications(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("NotificationsSettingsPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<NotificationsSettingsPanel>();
  SettingsTemplates::Frame frame = SettingsTemplates::BuildFrame(root, panel);
  panel->scrollCanvas = frame.scroll;
  panel->allNotifications =
      SettingsTemplates::AddSelectorRow(frame.content, "allNotifications", "allNotifications");
  // Rows are added under the frame's content in table order, so reordering the table reorders the
  // panel.
  for (const KindRow& kind : kKindRows) {
    panel->*kind.row = SettingsTemplates::AddSelectorRow(frame.content, kind.name, kind.name);
  }
  return root;
}

const platform::TemplateRegistration kNotifications(
    "Prefabs/OptionsPanel/NotificationsSettingsPrefab", BuildNotifications);

}  // namespace
