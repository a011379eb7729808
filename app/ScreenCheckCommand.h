#pragma once
// `skyrend --check-screens [--screen PART] [--gallery DIR]`: every screen of the game opened
// headless, with no server answering, and checked as a person would look at it; with a
// gallery folder each is also drawn there, beside an index page that shows them by subsystem.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "startup/ScreenReview.h"

// Runs in the engine the caller made; the exit code: 0 when nothing is found.
int RunScreenCheck(const AppOptions& options, const std::function<void()>& stepFrame, std::ostream& out);

// Writes DIR/index.html: a grid of the pictures by folder, each with its findings.
bool WriteGalleryIndex(const std::string& dir, const std::vector<ScreenReviewResult>& results);
// The picture's path within the gallery folder.
std::string GalleryPicture(const ScreenReviewResult& result);
