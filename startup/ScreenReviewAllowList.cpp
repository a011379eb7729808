#include "startup/ScreenReview.h"

// Findings kept on purpose, each with its reason. Keep it short: a finding is mended, not
// listed, unless what it reports is what the screen means to show.
const std::vector<AllowedFinding>& ScreenReview::AllowList() {
  static const std::vector<AllowedFinding> allowed = {};
  return allowed;
}
