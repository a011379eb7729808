#pragma once
// The rising "passes / passes for a storm" number shown where a dagger passed a target, and its
// pool. Main thread only.
#include <functional>

#include "foundation/Recyclable.h"
#include "foundation/RecycleQueue.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

namespace platform {
class Label;
class Sprite;
}  // namespace platform

class UltraDaggerComboCountScript : public Recyclable {
 public:
  platform::Label* textDisplay = nullptr;
  platform::Sprite* glow = nullptr;
  float animTime = 3;

  void Init(const platform::Vector3& position, int comboCount, std::function<void()> action);
  bool IsAnimating() const { return running_; }

 protected:
  void Update() override;

 private:
  platform::Vector3 from_;
  platform::Color glowColour_;
  float time_ = 0;
  bool running_ = false;
  std::function<void()> done_;
};

class UltraDaggerComboRecycleQueue : public RecycleQueue<UltraDaggerComboCountScript> {};
