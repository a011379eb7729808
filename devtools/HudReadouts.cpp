/*
 * Frame rates are summed every frame and shown as a mean once per interval, while the server
 * address is written a single time at start.
 */
#include "devtools/HudReadouts.h"

#include <cstdio>

#include "devtools/DeveloperBuild.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "server/ServerSettings.h"

void HUDFPS::Start() {
  if (!DeveloperBuild::enabled) {
    platform::GameObject::Destroy(gameObject());
    return;
  }
  timeleft = updateInterval;
}

void HUDFPS::Update() {
  float real = platform::Time::unscaledDeltaTime();
  timeleft -= real;
  // A zero-length frame would divide by zero. Frames of 0.01 s and 0.03 s show (100 + 33.3) / 2 =
  // 66.7.
  if (real > 0) {
    accum += 1.0f / real;
    ++frames;
  }
  if (timeleft > 0) return;
  if (platform::Label* label = FPSText.Get(); label != nullptr && frames > 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f FPS", accum / static_cast<float>(frames));
    label->SetText(text);
  }
  timeleft = updateInterval;
  accum = 0;
  frames = 0;
}

void HUDServer::Start() {
  if (!DeveloperBuild::enabled) {
    platform::GameObject::Destroy(gameObject());
    return;
  }
  if (platform::Label* label = text.Get()) label->SetText(ServerSettings::Get().baseAddress);
}
