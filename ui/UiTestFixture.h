#pragma once
// Shared set-up of the interface tests: a headless engine, fresh hooks that record sounds and
// exits, a panel manager, and localisation strings put in place for one test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LocalizationModel.h"
#include "foundation/LoadChain.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "ui/AvatarBadgeHooks.h"
#include "ui/BackKeyHooks.h"
#include "ui/BonusTextHooks.h"
#include "ui/CrateBarHooks.h"
#include "ui/CurrencyHooks.h"
#include "ui/HudLayout.h"
#include "ui/NewContentPanelHooks.h"
#include "ui/PanelBuildInfo.h"
#include "ui/PanelDeferral.h"
#include "ui/PanelModel.h"
#include "ui/UiAudio.h"
#include "ui/UiGameState.h"

class UiTestFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    UiHooks::ResetAll();
    UiAudio::Get().playSound = [this](const std::string& sound, const std::string&, float) {
      sounds.push_back(sound);
    };
    UiGameState& hooks = UiGameState::Get();
    hooks.quitApplication = [this] { ++quits; };
    hooks.gameControllerExists = [] { return true; };
    SetGameLoaded(true);
    savedEnglish_ = LocalizationModel::allLocalizations[0];
    PanelModel::allPanels().clear();
  }

  void TearDown() override {
    LoadChain::Restart();
    savedHooks_.Restore();
    LocalizationModel::allLocalizations[0] = savedEnglish_;
    PanelModel::allPanels().clear();
  }

  PanelModel* MakeModel() {
    model = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    logs.Clear();  // the variant document is missing here, which is logged
    return model;
  }

  void SetStrings(LocalizationModel::Table table) {
    LocalizationModel::allLocalizations[0] = std::move(table);
  }

  // The load chain has run to the game being loaded, or has started again.
  static void SetGameLoaded(bool loaded) {
    LoadChain::Restart();
    if (loaded) LoadChain::Raise(LoadStep::GameLoaded);
  }

  void PressBack() {
    engine.engine().input().FeedBackKey();
    engine.Step();
  }

  testing_support::LogCapture logs;
  testing_support::HeadlessEngine engine;
  PanelModel* model = nullptr;
  std::vector<std::string> sounds;
  int quits = 0;

 private:
  // Every hook struct the interface reads.
  using UiHooks =
      testing_support::HookSnapshot<UiGameState, PanelDeferral, BackKeyHooks,
                                    HudLayout, PanelBuildInfo, UiAudio, NewContentPanelHooks,
                                    CrateBarHooks, CurrencyHooks, BonusTextHooks, AvatarBadgeHooks>;
  UiHooks savedHooks_;
  std::optional<LocalizationModel::Table> savedEnglish_;
};
