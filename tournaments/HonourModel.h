#pragma once
// The honour level of the current tournament as the server last told it ("tournament_glory").
// While a tournament is active it makes every stage monster as tough as one further on; the
// lights of the battlefield show it. Main thread only.
#include <vector>

#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"

class HonourModel final : public Singleton<HonourModel>, public ISavableGlobal, public IServerSave {
 public:
  int HonourAmount = 0;
  platform::Event<> HonourAmountChangedDelegate;

  // HonourAmount while a tournament is active, else 0: what every reader that changes the game
  // uses.
  int ActiveHonourAmount() const;
  void SetHonour(int honour);
  void IncrementHonour();
  void ResetHonour();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override { LoadFromServer(dict); }
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// The honour lights at one level: how many of `lightCount` lights show and their opacity. Each
// of the first lights adds one more at 0.1; the levels beyond raise the opacity of all of them
// until `maxExpected` is reached.
struct HonourLights {
  bool groupShown = false;
  int shown = 0;
  float alpha = 0;
  static HonourLights At(int intensity, int lightCount, int maxExpected = 10);
};
