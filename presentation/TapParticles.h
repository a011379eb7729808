#pragma once
// The small particle burst near every tap on the battlefield: a pool of bursts, each of which
// goes back to the pool 0.6 seconds after it played. When all are out the oldest is taken back.
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class ParticleSystem;
}

class TapPsScript : public platform::Component {
 public:
  static constexpr float REMOVE_TIME = 0.6f;
  platform::ParticleSystem* TapPS = nullptr;
  bool isOut() const { return out_; }

  // Plays at a point jittered by up to 0.8 on x and y, at depth -55.
  void PlayPs(const platform::Vector3& position);
  void Recycle();

 protected:
  void Update() override;

 private:
  float removeTimer_ = 0;
  bool out_ = false;
};

class TapPsQueue : public Singleton<TapPsQueue> {
 public:
  static constexpr int kPoolSize = 12;

  // The tap path: the next burst at scale (1.5, 1.5, 1).
  static void PlayPs(const platform::Vector3& position);
  // The next burst, the oldest out one when none is idle; null without a pool.
  TapPsScript* GetRecycled();
  int played() const { return played_; }

 protected:
  void Awake() override;

 private:
  std::vector<platform::Handle<TapPsScript>> pool_;
  size_t next_ = 0;
  int played_ = 0;
};
