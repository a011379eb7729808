/*
 * Builds the panel of ON/OFF rows for how numbers and floating texts show, and ties each row to
 * one switch in OptionsController. BuildNumbers creates the rows and stores their handles in the
 * panel; when the panel starts, SetUpRows gives them their label, current value and a callback
 * that writes the setting. Unlike the notification rows, no row here affects another, so the
 * callbacks touch the store alone and nothing is refreshed afterwards. Rows about raids are hidden
 * in challenge mode.
 */
#include "ui/NumbersSettingsPanel.h"

#include "foundation/ZVConst.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "ui/OptionsController.h"
#include "ui/SettingsRows.h"
#include "ui/SettingsTemplates.h"

void NumbersSettingsPanel::Start() {
  PanelScript::Start();
  SetUpRows();
}

// Runs once from Start, after the builder has filled the row handles. It reads the store only
// here, so a setting changed elsewhere while the panel is open does not move a highlight.
void NumbersSettingsPanel::SetUpRows() {
  OptionsController* o = SettingsRows::StoreFor("the numbers settings");
  // With no store there is nothing to show or write, so the rows stay without choices and the
  // hiding and layout below are skipped too.
  if (o == nullptr) return;
  using SettingsRows::SetUpOnOff;
  using O = OptionsController;
  // These lambdas capture nothing: the store arrives as an argument, so they hold no reference to
  // the panel and need no handle to it.
  SetUpOnOff(scientificNotation.Get(), "OPTIONS_SCIENTIFIC_NOTATION", o->showScientific,
             [](O& s, bool on) { s.SetScientificNotation(on); });
  SetUpOnOff(roundingLevels.Get(), "LEVEL_ROUNDING", o->roundUpgrades,
             [](O& s, bool on) { s.SetRoundingUpgrades(on); });
  SetUpOnOff(gorakCounterAnimation.Get(), "OPTIONS_GORAK_COUNTER", o->gorakCounterAnimationEnabled,
             [](O& s, bool on) { s.SetGorakCounterAnimationEnabled(on); });
  // From here on most switches are stored the other way round, as "off" flags, so the value is
  // negated for the row while the setter receives the row's own sense. With coinTextOff true the
  // row gets false and shows OFF; tapping ON calls SetCoinText(true).
  SetUpOnOff(coinText.Get(), "SHOW_COIN_TEXT", !o->coinTextOff,
             [](O& s, bool on) { s.SetCoinText(on); });
  SetUpOnOff(x10GoldText.Get(), "SHOW_X10GOLD_TEXT", !o->x10GoldTextOff,
             [](O& s, bool on) { s.Setx10GoldText(on); });
  SetUpOnOff(jackpotGoldStatus.Get(), "SHOW_JACKPOTGOLD_TEXT", !o->jackpotGoldTextOff,
             [](O& s, bool on) { s.SetJackpotGoldText(on); });
  SetUpOnOff(zezadEvudizDamageText.Get(), "SHOW_ZEZADEVUDIZDAMAGE_TEXT",
             !o->zezadEvudizDamageTextOff, [](O& s, bool on) { s.SetZezadEvudizDamageText(on); });
  SetUpOnOff(clanShipDamageText.Get(), "SHOW_CLANSHIPDAMAGE_TEXT", !o->clanShipDamageTextOff,
             [](O& s, bool on) { s.SetClanShipDamageText(on); });
  SetUpOnOff(petDamageText.Get(), "SHOW_PETDAMAGE_TEXT", !o->petDamageTextOff,
             [](O& s, bool on) { s.SetPetDamageText(on); });
  SetUpOnOff(shadowCloneDamageText.Get(), "SHOW_SHADOWCLONEDAMAGE_TEXT",
             !o->shadowCloneDamageTextOff, [](O& s, bool on) { s.SetShadowCloneDamageText(on); });
  SetUpOnOff(heavenlyStrikeDamageText.Get(), "SHOW_HEAVENLYSTRIKEDAMAGE_TEXT",
             !o->heavenlyStrikeDamageTextOff,
             [](O& s, bool on) { s.SetHeavenlyStrikeDamageText(on); });
  SetUpOnOff(daggerDamageText.Get(), "SHOW_DAGGERDAMAGE_TEXT", !o->daggerDamageTextOff,
             [](O& s, bool on) { s.SetDaggerDamageText(on); });
  SetUpOnOff(goldGunDamageText.Get(), "SHOW_GOLDGUNDAMAGE_TEXT", !o->goldGunDamageTextOff,
             [](O& s, bool on) { s.SetGoldGunDamageText(on); });
  SetUpOnOff(specialAttackDamageText.Get(), "SHOW_SPECIALATTACKDAMAGE_TEXT",
             !o->specialAttackDamageTextOff,
             [](O& s, bool on) { s.SetSpecialAttackDamageText(on); });
  SetUpOnOff(raidTapDamageText.Get(), "SHOW_RAID_TAP_DAMAGE_TEXT", !o->raidTapDamageTextOff,
             [](O& s, bool on) { s.SetRaidTapDamageText(on); });
  SetUpOnOff(raidCardDamageText.Get(), "SHOW_RAID_CARD_DAMAGE_TEXT", !o->raidCardDamageTextOff,
             [](O& s, bool on) { s.SetRaidCardDamageText(on); });
  // Stored as an "on" flag again, so it is passed without the negation used by the rows just
  // above.
  SetUpOnOff(showAfflictionStacksText.Get(), "SHOW_AFFLICTION_STACKS_TEXT",
             o->showAfflictionStacksEnabled, [](O& s, bool on) { s.SetShowAfflictionStacks(on); });

  // The mode is read once, so the three raid rows keep their visibility for as long as this panel
  // lives. They are set up above in either mode; hiding them leaves their stored settings as they
  // are.
  const bool challenge = ZVConst::IsInChallengeMode();
  SettingsRows::Show(raidTapDamageText, !challenge);
  SettingsRows::Show(raidCardDamageText, !challenge);
  SettingsRows::Show(showAfflictionStacksText, !challenge);
  // Comes after the rows are shown or hidden, so that the layout works from the final set of
  // visible rows.
  SettingsTemplates::Relayout(gameObject());
}

NumbersSettingsPanel* PanelFactory::CreateNumbersSettingsPanel() {
  // The path must match the one kNumbers registers at the end, or this panel would not be tied to
  // BuildNumbers.
  return Open<NumbersSettingsPanel>(
      {.path = "Prefabs/OptionsPanel/NumbersSettingsPanelPrefab", .title = "NUMBERS_PANEL_TITLE"});
}

namespace {

using platform::GameObject;

// Returns null when the root cannot be created. Otherwise it fills each handle before the awake
// scope closes, so nothing wakes to a half-wired panel.
GameObject* BuildNumbers(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("NumbersSettingsPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<NumbersSettingsPanel>();
  SettingsTemplates::Frame frame = SettingsTemplates::BuildFrame(root, panel);
  panel->scrollCanvas = frame.scroll;
  using Row = platform::Handle<OptionSelectorButton> NumbersSettingsPanel::*;
  // The order here is the order on the panel. SetUpRows lists the rows separately, so a new one
  // needs an entry in both: with an entry here alone it would be built without label or value, and
  // with one there alone its handle would be empty.
  const std::pair<Row, const char*> rows[] = {
      {&NumbersSettingsPanel::scientificNotation, "scientificNotation"},
      {&NumbersSettingsPanel::roundingLevels, "roundingLevels"},
      {&NumbersSettingsPanel::gorakCounterAnimation, "gorakCounterAnimation"},
      {&NumbersSettingsPanel::coinText, "coinText"},
      {&NumbersSettingsPanel::x10GoldText, "x10GoldText"},
      {&NumbersSettingsPanel::jackpotGoldStatus, "jackpotGoldStatus"},
      {&NumbersSettingsPanel::zezadEvudizDamageText, "zezadEvudizDamageText"},
      {&NumbersSettingsPanel::clanShipDamageText, "clanShipDamageText"},
      {&NumbersSettingsPanel::petDamageText, "petDamageText"},
      {&NumbersSettingsPanel::shadowCloneDamageText, "shadowCloneDamageText"},
      {&NumbersSettingsPanel::heavenlyStrikeDamageText, "heavenlyStrikeDamageText"},
      {&NumbersSettingsPanel::daggerDamageText, "daggerDamageText"},
      {&NumbersSettingsPanel::goldGunDamageText, "goldGunDamageText"},
      {&NumbersSettingsPanel::specialAttackDamageText, "specialAttackDamageText"},
      {&NumbersSettingsPanel::raidTapDamageText, "raidTapDamageText"},
      {&NumbersSettingsPanel::raidCardDamageText, "raidCardDamageText"},
      {&NumbersSettingsPanel::showAfflictionStacksText, "showAfflictionStacksText"},
  };
  // `field` is a member pointer, so `panel->*field` assigns the new row to the matching handle of
  // this panel.
  for (const auto& [field, name] : rows) {
    panel->*field = SettingsTemplates::AddSelectorRow(frame.content, name, name);
  }
  return root;
}

const platform::TemplateRegistration kNumbers("Prefabs/OptionsPanel/NumbersSettingsPanelPrefab",
                                              BuildNumbers);

}  // namespace
