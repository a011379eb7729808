#pragma once
// A label with the frame rate averaged since it started, as real frames per second whatever
// the game's time scale. It stands still while paused or while game time stands still.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"

class AverageFPSCounter : public platform::Component {
 public:
  platform::Handle<platform::Label> fpsText;

  float TotalFrames() const { return totalFrames_; }
  int FrameCount() const { return frameCount_; }
  bool Paused() const { return paused_; }
  void Paused(bool paused) { paused_ = paused; }
  // 0 before the first counted frame.
  float GetAverageFPS() const;

 protected:
  void Update() override;

 private:
  float totalFrames_ = 0;
  int frameCount_ = 0;
  bool paused_ = false;
};
