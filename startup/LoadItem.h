#pragma once
// One weighted share of the loading bar.
struct LoadItem {
  float progress = 0;
  float weight = 0;
  // Stores the progress and redraws the loading bar while the loading scene exists.
  void UpdateProgress(float newProgress);
};
