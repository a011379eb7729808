/*
 * Gives each background test a new BackgroundModel and hooks that answer from plain fields, so a
 * test sets the stage or tournament state by assignment. SetUp resets the hooks before installing
 * its own, and TearDown puts the saved ones back. Load parses the two documents into the model.
 */
#pragma once
// Shared set-up of the background tests: a headless engine, fresh hooks, captured logs and a
// model fed with documents written in the test.
#include <gtest/gtest.h>

#include <string>

#include "battle/BackgroundController.h"
#include "battle/BackgroundHooks.h"
#include "battle/BackgroundModel.h"
#include "data/InfoDocs.h"
#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "ui/OptionsController.h"
#include "ui/PlayfieldLayout.h"

class BackgroundTestFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::HookSnapshot<BackgroundHooks, PlayfieldLayout, GameFacts>::ResetAll();
    // The hooks capture the fixture and read its fields at each call, so a change made in mid-test
    // counts at once. They must not outlive the fixture, hence the restore in TearDown.
    GameFacts::Get().currentStage = [this] { return stage; };
    GameFacts::Get().maxStageReached = [this] { return highestStage; };
    BackgroundHooks::Get().isChallengeTournament = [this] { return challenge; };
    model = platform::GameObject::Create("BackgroundModel")->AddComponent<BackgroundModel>();
  }
  void TearDown() override { savedHooks_.Restore(); }

  void Load(const std::string& info, const std::string& cycle) {
    model->LoadDocuments(InfoDocs::ParseInfoDoc("BackgroundInfo", info),
                         InfoDocs::ParseInfoDoc("BackgroundCycleInfo", cycle));
  }
  void Options(StageTransition transition) {
    // Made on first use, then reused by later calls.
    if (options == nullptr) {
      options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
    }
    options->stageTransition = transition;
  }

  // Declared first, so it is built before the other members here and destroyed after them.
  testing_support::HeadlessEngine engine;
  testing_support::LogCapture logs;
  BackgroundModel* model = nullptr;
  OptionsController* options = nullptr;
  int stage = 1;
  int highestStage = 0;
  bool challenge = false;

 private:
  // Built with the fixture, and so before SetUp resets the hooks.
  testing_support::HookSnapshot<BackgroundHooks, PlayfieldLayout, GameFacts> savedHooks_;
};
