#pragma once
// The count of the wave's kills against the wave size ("3/10"), counting up one kill at a time.
// Visible during a wave, hidden during a boss fight.
#include <vector>

#include "data/TextLabels.h"
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class WaveDisplay : public Singleton<WaveDisplay> {
 public:
  WaveDisplay();

  platform::Handle<TextMeshLabel> waveText;
  // What is shown and hidden; the component's own object stays active so its count-ups run.
  platform::Handle<platform::GameObject> display;
  int previousKillCount = 0;
  const float counterUpdateDelay = 0.04f;

  void EnableDisplay();
  void DisableDisplay();
  // -1 for the controller's current count.
  void UpdateMonsterCounter(int killCount);
  void Refresh();
  bool IsShown() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StartCountUp(int killCount);
  platform::Routine CountUp(int start, int final, std::string suffix);
  void SetText(const std::string& text);

  std::vector<platform::Connection> connections_;
  SlotFill showFill_;
};
