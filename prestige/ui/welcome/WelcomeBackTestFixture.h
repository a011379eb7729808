#pragma once
// The offline model and the panel manager on the prestige fixture, with ten monsters a stage, a
// boss worth ten of them, a kill count the test owns, and the ad, welcome-back and offline-panel
// slots restored after each test.
#include <vector>

#include "platform/core/GameObject.h"
#include "player/model/PlayerHooks.h"
#include "prestige/InactiveGameplayHooks.h"
#include "prestige/InactiveGameplayModel.h"
#include "prestige/PrestigeTestFixture.h"
#include "prestige/ui/welcome/WelcomeBackHooks.h"
#include "prestige/ui/welcome/WelcomeBackPanelScript.h"
#include "testing/HookSnapshot.h"
#include "ui/AdsHooks.h"
#include "ui/HudHooks.h"
#include "ui/PanelModel.h"

namespace prestige_test {

class WelcomeBackFixture : public PrestigeFixture {
 protected:
  void SetUp() override {
    PrestigeFixture::SetUp();
    // The boss pays the stage's largest gold: ten monsters' worth.
    PlayerHooks::Get().bossGoldDrop = [](int stage) {
      return PlayerWallet::GetStageScaleGoldAmount(stage) * ZVDouble(10);
    };
    prestige->maxPrestigeStageCount = 5000;
    stages->currentStage = 100;
    PanelModel::allPanels().clear();
    panelModel = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    inactive = platform::GameObject::Create("InactiveGameplayModel")
                   ->AddComponent<InactiveGameplayModel>();
    // In place of the battle the model reads when it is made.
    inactive->monsterCountPerStage = [](int) { return 10; };
    inactive->enemyKillCount = [this] { return kills; };
    inactive->setKillCount = [this](int k) { kills = k; };
  }
  void TearDown() override {
    for (const auto& panel : PanelModel::allPanels()) {
      if (PanelScript* p = panel.Get()) platform::GameObject::DestroyImmediate(p->gameObject());
    }
    PanelModel::allPanels().clear();
    if (inactive) platform::GameObject::DestroyImmediate(inactive->gameObject());
    platform::GameObject::DestroyImmediate(panelModel->gameObject());
    welcomeHooks_.Restore();
    PrestigeFixture::TearDown();
  }
  // The open panels of a kind, closing ones left out.
  template <typename T>
  std::vector<T*> Open() const {
    std::vector<T*> found;
    for (const auto& panel : PanelModel::allPanels()) {
      if (auto* p = dynamic_cast<T*>(panel.Get()); p && !p->markForDestroy) found.push_back(p);
    }
    return found;
  }
  WelcomeBackPanelScript* WelcomePanel() const {
    std::vector<WelcomeBackPanelScript*> open = Open<WelcomeBackPanelScript>();
    return open.size() == 1 ? open[0] : nullptr;
  }

  InactiveGameplayModel* inactive = nullptr;
  PanelModel* panelModel = nullptr;
  int kills = 0;

 private:
  testing_support::HookSnapshot<WelcomeBackHooks, AdsHooks, HudHooks, InactiveGameplayHooks>
      welcomeHooks_;
};

}  // namespace prestige_test
