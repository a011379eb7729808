/*
 * Extends the player fixture with an options object, a fixed English text table and a recorder of
 * played sound names. SetUp runs the base first, because the rest uses the player; TearDown undoes
 * the additions and runs the base last. SetGold and SetOption change one input and then refresh
 * the upgrade amounts, so a test reads figures that match it.
 */
#pragma once
// The player model and the options on a headless engine, with the screens' hooks, sounds and
// the English texts the screens show put in place for one test.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerModelTestFixture.h"
#include "player/screens/PlayerScreensHooks.h"
#include "ui/MenuBarEvents.h"
#include "ui/MenuBarHooks.h"
#include "ui/OptionsController.h"
#include "ui/UiAudio.h"
#include "ui/UiGameState.h"

namespace screens_test {

class ScreensFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // The table is static and outlives the test, so the former one is kept for TearDown to put
    // back.
    savedEnglish_ = LocalizationModel::allLocalizations[0];
    LocalizationModel::allLocalizations[0] = LocalizationModel::Table{
        {"TAP_DAMAGE", "Tap Damage"}, {"BUY", "Buy"}, {"MAX", "Max"},
        {"DMG_COLON", "Damage: {0}"}, {"LEVEL_SHORT", "Lv. {0}"}, {"LEVEL_UP", "Level Up"},
        {"LEVEL_UP_MULTIPLE", "Level Up x{0}"}, {"DPS", "DPS"}, {"STAGE", "Stage"},
        {"GOLD", "Gold"}, {"(REGEN_[XXX]/min)", "(Regen {0}/min)"}, {"EMPTY", "Nothing"}};
    // The recorder captures this fixture, so TearDown must restore the hooks before the fixture
    // goes.
    UiAudio::Get().playSound = [this](const std::string& sound, const std::string&, float) {
      sounds.push_back(sound);
    };
    options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
    options->upgradeAmount = UpgradeAmount::Upgrade1;
    player->levels().RefreshUpgradeUIAmounts();
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(options->gameObject());
    LocalizationModel::allLocalizations[0] = savedEnglish_;
    screenHooks_.Restore();
    PlayerFixture::TearDown();
  }
  void SetGold(double amount) {
    player->wallet().gold = ZVDouble(amount);
    player->levels().RefreshUpgradeUIAmounts();
  }
  void SetOption(UpgradeAmount amount) {
    options->upgradeAmount = amount;
    player->levels().RefreshUpgradeUIAmounts();
  }

  OptionsController* options = nullptr;
  std::vector<std::string> sounds;

 private:
  // May be empty, in which case the slot is put back empty.
  std::optional<LocalizationModel::Table> savedEnglish_;
  testing_support::HookSnapshot<PlayerScreensHooks, UiAudio, UiGameState, MenuBarEvents,
                                MenuBarHooks>
      screenHooks_;
};

}  // namespace screens_test
