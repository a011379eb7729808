/*
 * Connects the battle display switches to the options store. The builder creates one selector row
 * for each handle, and Start then gives every row its stored value and a callback that stores a
 * new choice at once, so closing needs no extra work. Rows that depend on the game mode or on an
 * unlock are shown or hidden afterwards, and the list is laid out last.
 */
#include "ui/GraphicsSettingsPanel.h"

#include "foundation/ZVConst.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "ui/OptionsController.h"
#include "ui/SettingsRows.h"
#include "ui/SettingsTemplates.h"

void GraphicsSettingsPanel::Start() {
  PanelScript::Start();
  SetUpRows();
}

void GraphicsSettingsPanel::SetUpRows() {
  // With no store there is nothing to read or write, so the rows keep the state the builder gave
  // them.
  OptionsController* o = SettingsRows::StoreFor("the graphics settings");
  if (o == nullptr) return;
  using SettingsRows::SetUpOnOff;
  using O = OptionsController;
  // The row speaks of high quality while the store keeps a low mode, so the value is turned around
  // both ways: a stored true shows OFF, and choosing ON calls SetLowSettings(false). The frame
  // rate row does the same.
  SetUpOnOff(highQualityAnimation.Get(), "ANIMATION_QUALITY", !o->lowSettingsMode,
             [](O& s, bool on) { s.SetLowSettings(!on); });
  SetUpOnOff(highQualityFramerate.Get(), "FRAMERATE_QUALITY", !o->lowFramerateMode,
             [](O& s, bool on) { s.SetLowFramerate(!on); });
  // Here only the reading is negated. The field is an "off" flag, but its setter takes the "on"
  // value; negating in the callback as well would store the opposite of the choice.
  SetUpOnOff(stageEnterBossText.Get(), "SHOW_STAGEBOSSENTER_TEXT", !o->stageBossEnterTextOff,
             [](O& s, bool on) { s.SetStageBossEnterText(on); });
  SetUpOnOff(multiSpawnText.Get(), "SHOW_MULTISPAWNAMOUNT_TEXT", !o->multiSpawnAmountTextOff,
             [](O& s, bool on) { s.SetWMultiSpawnText(on); });
  SetUpOnOff(splashText.Get(), "SHOW_SPLASHAMOUNT_TEXT", !o->splashAmountTextOff,
             [](O& s, bool on) { s.SetSplashAmountText(on); });
  SetUpOnOff(screenShake.Get(), "SHOW_SCREENSHAKE", !o->screenShakeOff,
             [](O& s, bool on) { s.SetScreenShake(on); });
  SetUpOnOff(raidHealthbar.Get(), "SHOW_RAID_HEALTH_BARS", !o->raidHealthBarsOff,
             [](O& s, bool on) { s.SetHealthBars(on); });
  SetUpOnOff(raidPartFlash.Get(), "SHOW_RAID_PART_FLASH", !o->raidPartFlashOff,
             [](O& s, bool on) { s.SetRaidPartFlash(on); });
  SetUpOnOff(heroProjectiles.Get(), "HELPER_PROJECTILES", o->helperProjectilesEnabled,
             [](O& s, bool on) { s.SetHeroProjectiles(on); });
  SetUpOnOff(oneCoinMode.Get(), "ONE_COIN_MODE", o->oneCoinModeEnabled,
             [](O& s, bool on) { s.SetOneCoinMode(on); });
  SetUpOnOff(buildGuide.Get(), "BUILD_GUIDE_ENABLED", o->buildGuideEnabled,
             [](O& s, bool on) { s.SetBuildGuideEnabled(on); });
  // The row offers the occasional transition or none; a stored "always" shows as ON.
  SetUpOnOff(stageTransition.Get(), "STAGE_LOCKED_UNLOCKED_LABEL",
             o->stageTransition != StageTransition::Off, [](O& s, bool on) {
               // Choosing ON stores Occasional, so a player who had "always" and switches OFF and
               // ON again ends with Occasional.
               s.SetStageTransition(on ? StageTransition::Occasional : StageTransition::Off);
             });

  // Raid rows and the stage transition are hidden in challenge mode. The transition also needs its
  // unlock, so outside a challenge it can still be missing.
  const bool challenge = ZVConst::IsInChallengeMode();
  SettingsRows::Show(raidHealthbar, !challenge);
  SettingsRows::Show(raidPartFlash, !challenge);
  const OptionsController* options = OptionsController::instance();
  SettingsRows::Show(stageTransition,
                     !challenge && options && options->hasUnlockedBackgroundLocking);
  // Must follow the Show calls, which change how many rows take up room.
  SettingsTemplates::Relayout(gameObject());
}

GraphicsSettingsPanel* PanelFactory::CreateGraphicsSettingsPanel() {
  return Open<GraphicsSettingsPanel>(
      {.path = "Prefabs/OptionsPanel/GraphicsSettingsPanelPrefab", .title = "GRAPHICS_PANEL_TITLE"});
}

namespace {

using platform::GameObject;

GameObject* BuildGraphics(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GraphicsSettingsPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<GraphicsSettingsPanel>();
  GameObject* content = SettingsTemplates::BuildFrame(root, panel).content;
  using Row = platform::Handle<OptionSelectorButton> GraphicsSettingsPanel::*;
  // The rows are added in this order. A handle left out here stays empty, and its switch would be
  // missing from the panel.
  const std::pair<Row, const char*> rows[] = {
      {&GraphicsSettingsPanel::highQualityAnimation, "highQualityAnimation"},
      {&GraphicsSettingsPanel::highQualityFramerate, "highQualityFramerate"},
      {&GraphicsSettingsPanel::stageEnterBossText, "stageEnterBossText"},
      {&GraphicsSettingsPanel::multiSpawnText, "multiSpawnText"},
      {&GraphicsSettingsPanel::splashText, "splashText"},
      {&GraphicsSettingsPanel::screenShake, "screenShake"},
      {&GraphicsSettingsPanel::raidHealthbar, "raidHealthbar"},
      {&GraphicsSettingsPanel::raidPartFlash, "raidPartFlash"},
      {&GraphicsSettingsPanel::heroProjectiles, "heroProjectiles"},
      {&GraphicsSettingsPanel::oneCoinMode, "oneCoinMode"},
      {&GraphicsSettingsPanel::buildGuide, "buildGuide"},
      {&GraphicsSettingsPanel::stageTransition, "stageTransition"},
  };
  for (const auto& [field, name] : rows) {
    panel->*field = SettingsTemplates::AddSelectorRow(content, name, name);
  }
  return root;
}

// Makes the builder available under the path used by CreateGraphicsSettingsPanel; a change to one
// string needs the other changed too.
const platform::TemplateRegistration kGraphics("Prefabs/OptionsPanel/GraphicsSettingsPanelPrefab",
                                               BuildGraphics);

}  // namespace
