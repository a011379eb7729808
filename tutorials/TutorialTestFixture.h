/*
 * Gives each test a fresh tutorial model and scripted tutorials that record what the model does to
 * them. SetUp creates the model, Register hands it the fakes and keeps plain pointers to them, and
 * the test then drives either side and reads statuses and counters. The model owns the fakes.
 * Server variables and hook slots outlive a test, so they are captured when the fixture is built
 * and put back after the model is gone.
 */
#pragma once
// The tutorial model on a headless engine with the player model, and a tutorial of the test's
// own for any id: its trigger, its feature and what it did are the test's to set and read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerVarsModel.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "tutorials/TutorialInfo.h"
#include "tutorials/TutorialModel.h"
#include "ui/PanelDeferral.h"

namespace tutorials_test {

class FakeTutorial : public TutorialInfo {
 public:
  explicit FakeTutorial(TutorialID id) : id_(id) {}
  TutorialID tutorialID() const override { return id_; }
  // The paths exclude each other: completing at once comes first, then waiting, then firing. With
  // waitFor set, the named completion calls Init again, and a waitFor still set by then makes it
  // wait once more.
  void Init() override {
    TutorialInfo::Init();
    ++inits;
    if (completeOnInit) {
      Complete();
      return;
    }
    if (waitFor != TutorialID::None) {
      InitOnTutorialComplete(waitFor);
      return;
    }
    if (trigger) Fire();
  }
  bool ShouldTrigger() override { return trigger; }
  bool IsFeaturePresent() const override { return present; }
  bool Activate() override {
    if (!TutorialInfo::Activate()) return false;
    ++activations;
    return true;
  }
  void SaveToSaveDict(SaveDict<ISavableGlobal>& data) override {
    if (!note.empty()) data.Set("note", note);
  }
  void LoadFromSaveDict(const SaveDict<ISavableGlobal>& data) override {
    note = data.GetValueOrDefault<std::string>("note", "");
  }
  // The trigger fires: critical ones queue, the others activate themselves.
  void Fire() {
    if (TutorialModel::IsTutorialCritical(id_)) {
      QueueTutorial();
    } else {
      Activate();
    }
  }

  bool trigger = false;
  bool present = true;
  bool completeOnInit = false;
  TutorialID waitFor = TutorialID::None;
  int inits = 0;
  int activations = 0;
  std::string note;

 private:
  TutorialID id_;
};

class TutorialFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    model = platform::GameObject::Create("TutorialModel")->AddComponent<TutorialModel>();
  }
  void TearDown() override {
    // The model goes first, while the variables, hooks and player state are still those it ran
    // with.
    if (model) platform::GameObject::DestroyImmediate(model->gameObject());
    vars_.Restore();
    hooks_.Restore();
    PlayerFixture::TearDown();
  }
  // A registry of fakes for `ids`, in that order.
  void Register(std::initializer_list<TutorialID> ids) {
    std::vector<std::unique_ptr<TutorialInfo>> made;
    // The old pointers must not outlive the registry that is replaced below.
    fakes.clear();
    for (TutorialID id : ids) {
      auto fake = std::make_unique<FakeTutorial>(id);
      fakes.push_back(fake.get());
      made.push_back(std::move(fake));
    }
    model->BuildRegistry(std::move(made));
  }
  FakeTutorial* Fake(TutorialID id) const {
    // Null for an id without a fake, so call it on registered ids.
    return dynamic_cast<FakeTutorial*>(model->GetTutorial(id));
  }
  TutorialStatus Status(TutorialID id) const { return model->GetTutorialStatus(id); }

  testing_support::HeadlessEngine engine;
  TutorialModel* model = nullptr;
  std::vector<FakeTutorial*> fakes;

 private:
  // The members take the current values when the fixture is constructed, before SetUp or a test
  // body can change them. A test that sets a further variable needs it added both here and in
  // Restore.
  struct Vars {
    bool player = ServerVarsModel::enablePlayerTabTutorial;
    bool helper = ServerVarsModel::enableHelperTabTutorial;
    float tapDelay = ServerVarsModel::tutorialTapToContinueDelaySecs;
    int fingerSeconds = ServerVarsModel::tutorialFingerDuration;
    int minimumPrestigeStage = ServerVarsModel::minimumPrestigeStage;
    void Restore() const {
      ServerVarsModel::enablePlayerTabTutorial = player;
      ServerVarsModel::enableHelperTabTutorial = helper;
      ServerVarsModel::tutorialTapToContinueDelaySecs = tapDelay;
      ServerVarsModel::tutorialFingerDuration = fingerSeconds;
      ServerVarsModel::minimumPrestigeStage = minimumPrestigeStage;
    }
  } vars_;
  testing_support::HookSnapshot<GameFacts, PanelDeferral> hooks_;
};

}  // namespace tutorials_test
