#pragma once
// The player fixture with every skill model on top, built as the play scene builds them (all
// made before any wakes), each loaded from an empty save as a new game. The skill hooks and the
// process-wide reset flags come back after each test.
#include <gtest/gtest.h>

#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "heroes/HelperField.h"
#include "heroes/HelperHooks.h"
#include "platform/core/SceneManager.h"
#include "player/model/PlayerModelTestFixture.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/active/GuidedCooldownModel.h"
#include "skills/passive/PassiveSkillModel.h"
#include "skills/perks/ActivePerkModel.h"
#include "skills/perks/PerkModel.h"
#include "ui/UiAudio.h"

namespace skills_test {

class SkillsFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    ActiveSkillModel::needResetTimers = true;
    ActiveSkillModel::needResetTimersChallenge = true;
    MakeModels();
    LoadAll(SaveDict<ISavableGlobal>());
  }
  void TearDown() override {
    DestroyModels();
    ActiveSkillModel::needResetTimers = resetTimers_;
    ActiveSkillModel::needResetTimersChallenge = resetTimersChallenge_;
    skillHooks_.Restore();
    PlayerFixture::TearDown();
  }

  void MakeModels() {
    platform::DeferAwakeScope defer;
    guided = platform::GameObject::Create("Guided")->AddComponent<GuidedCooldownModel>();
    skills = platform::GameObject::Create("Skills")->AddComponent<ActiveSkillModel>();
    timedPerks = platform::GameObject::Create("TimedPerks")->AddComponent<ActivePerkModel>();
    perks = platform::GameObject::Create("Perks")->AddComponent<PerkModel>();
    passiveController =
        platform::GameObject::Create("PassiveController")->AddComponent<PassiveSkillController>();
    passives = platform::GameObject::Create("Passives")->AddComponent<PassiveSkillModel>();
  }
  void DestroyModels() {
    for (platform::Component* c : std::initializer_list<platform::Component*>{
             passives, passiveController, perks, timedPerks, skills, guided}) {
      if (c) platform::GameObject::DestroyImmediate(c->gameObject());
    }
    passives = nullptr;
    passiveController = nullptr;
    perks = nullptr;
    timedPerks = nullptr;
    skills = nullptr;
    guided = nullptr;
  }
  // Loads every skill model from one save, in the save file's visiting order.
  void LoadAll(SaveDict<ISavableGlobal> save) {
    SaveDict<ISavableGlobal> a(save.AsJson()), b(save.AsJson()), c(save.AsJson()),
        d(save.AsJson()), e(save.AsJson());
    timedPerks->LoadFromSaveDict(a);
    skills->LoadFromSaveDict(b);
    guided->LoadFromSaveDict(c);
    perks->LoadFromSaveDict(d);
    passives->LoadFromSaveDict(e);
    skills->SaveFileLoadedHandler();
    timedPerks->SaveFileLoadedHandler();
  }
  // Every model's part of one save file, keyed by model.
  struct Saved {
    SaveDict<ISavableGlobal> skills, guided, timedPerks, perks, passives;
  };
  Saved SaveAll() {
    Saved s;
    skills->SaveToSaveDict(s.skills);
    guided->SaveToSaveDict(s.guided);
    timedPerks->SaveToSaveDict(s.timedPerks);
    perks->SaveToSaveDict(s.perks);
    passives->SaveToSaveDict(s.passives);
    return s;
  }

  // The sword master has bought `levels` of the skill and it is equipped.
  void Learn(ActiveSkillID id, int levels = 1) {
    player->levels().level = std::max(player->levels().level, skills->GetSkillInfo(id).unlockLevel);
    skills->UpgradeSkill(id, levels);
    if (!skills->IsSkillEquipped(id)) {
      std::vector<ActiveSkillID> equipped = skills->CurrentActiveSkills();
      equipped.push_back(id);
      skills->SetActiveSkills(equipped);
    }
  }
  void StartTicking() { skills->GameLoadedHandler(); }
  // Runs the engine in 0.2-second frames, one skill tick per frame.
  void Run(double seconds) { engine_.RunFor(seconds, 0.2); }

  GuidedCooldownModel* guided = nullptr;
  ActiveSkillModel* skills = nullptr;
  ActivePerkModel* timedPerks = nullptr;
  PerkModel* perks = nullptr;
  PassiveSkillController* passiveController = nullptr;
  PassiveSkillModel* passives = nullptr;

 private:
  bool resetTimers_ = ActiveSkillModel::needResetTimers;
  bool resetTimersChallenge_ = ActiveSkillModel::needResetTimersChallenge;
  testing_support::HookSnapshot<SkillHooks, GameFacts, UiAudio, HelperHooks, HelperFieldHooks>
      skillHooks_;
};

}  // namespace skills_test
