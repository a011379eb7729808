/*
 * Adds up the rate of each counted frame and shows the sum divided by the number of frames.
 */
#include "devtools/AverageFPSCounter.h"

#include <cstdio>

#include "platform/core/Time.h"

float AverageFPSCounter::GetAverageFPS() const {
  return frameCount_ < 1 ? 0 : totalFrames_ / static_cast<float>(frameCount_);
}

void AverageFPSCounter::Update() {
  if (paused_) return;
  float scaled = platform::Time::deltaTime();
  // Stopped time would divide by zero below; written this way, the test also turns away NaN.
  if (!(scaled > 0)) return;
  // Scaled time over the scale is the frame's real duration.
  totalFrames_ += platform::Time::timeScale() / scaled;
  ++frameCount_;
  if (platform::Label* label = fpsText.Get()) {
    char text[48];
    std::snprintf(text, sizeof text, "AVG FPS: %.2f", GetAverageFPS());
    label->SetText(text);
  }
}
