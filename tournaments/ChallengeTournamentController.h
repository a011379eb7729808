#pragma once
// Puts the challenge environment effects over the battlefield once a challenge run has loaded.
// The effects object is a template; its script, a ChallengeTournamentEffects, lives with the
// screens.
#include <string>

#include "foundation/Singleton.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// What the controller starts on the effects object it made.
class ChallengeTournamentEffects : public platform::Component {
 public:
  virtual void Init() = 0;
};

class ChallengeTournamentController : public Singleton<ChallengeTournamentController> {
 public:
  static constexpr const char* kEffectsPath = "Prefabs/ChallengeTournament/EnvironmentEffects";
  std::string envPSRef = kEffectsPath;
  platform::Handle<platform::GameObject> psInstance;

  void OnGameLoaded();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection loaded_;
};
