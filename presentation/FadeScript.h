#pragma once
// Fades the colour of whatever on its object has one (sprite, label, animation) from a start to
// a target colour between two times; loops back and forth or removes itself at the end.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/gfx/Color.h"

class FadeScript : public platform::Component {
 public:
  using Callback = std::function<void()>;

  // Starts delay seconds from now and lasts duration; callbacks add to those already held.
  void Fade(const platform::Color& startColor, const platform::Color& targetColor, float duration,
            float delay, bool looped, Callback onStart = {}, Callback onComplete = {});

  const platform::Color& startColor() const { return startColor_; }
  const platform::Color& targetColor() const { return targetColor_; }
  bool looped() const { return looped_; }

 protected:
  void Update() override;

 private:
  void ApplyColor(const platform::Color& color);
  static void RunAndClear(std::vector<Callback>& callbacks);

  platform::Color startColor_;
  platform::Color targetColor_;
  double startTime_ = 0;
  double endTime_ = 0;
  bool looped_ = false;
  bool started_ = false;
  bool finished_ = false;
  std::vector<Callback> onStart_;
  std::vector<Callback> onComplete_;
};
