#pragma once
// The small particle burst near every tap on the battlefield: a pool of bursts, each of which
// goes back to the pool 0.6 seconds after it played. When all are out the oldest is taken back.
#include <vector>

#include "foundation/CountdownList.h"
#include "foundation/Singleton.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class ParticleSystem;
}

class TapPsQueue;

class TapPsScript : public platform::Component {
 public:
  static constexpr float REMOVE_TIME = 0.6f;
  platform::ParticleSystem* TapPS = nullptr;
  bool isOut() const { return out_; }
  // Whether its pool counts its timer down for it now.
  bool isCounted() const { return countSlot_ >= 0; }

  // Plays at a point jittered by up to 0.8 on x and y, at depth -55.
  void PlayPs(const platform::Vector3& position);
  void Recycle();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  friend class TapPsQueue;
  // Back from its pool's count into the update pass, with its timer.
  void StopCounted();

  float removeTimer_ = 0;
  bool out_ = false;
  TapPsQueue* queue_ = nullptr;
  int countSlot_ = -1;  // its place in its pool's count, -1 when it counts itself
};

class TapPsQueue : public Singleton<TapPsQueue> {
 public:
  static constexpr int kPoolSize = 12;

  // The tap path: the next burst at scale (1.5, 1.5, 1).
  static void PlayPs(const platform::Vector3& position);
  // The next burst, the oldest out one when none is idle; null without a pool.
  TapPsScript* GetRecycled();
  int played() const { return played_; }
  // A burst out for a frame hands its timer to the pool, whose Update (before its bursts' in the
  // pass) counts it down as the burst did and wakes the burst in the frame it is due, so the
  // burst goes back in its own turn as before.
  void Count(TapPsScript* burst);
  void StopCounting(TapPsScript* burst);

 protected:
  void Awake() override;
  void Update() override;
  // Switched off, it hands the timers back.
  void OnDisable() override;

 private:
  CountdownList<TapPsScript, &TapPsScript::countSlot_> counted_;
  std::vector<platform::Handle<TapPsScript>> pool_;
  size_t next_ = 0;
  int played_ = 0;
};
