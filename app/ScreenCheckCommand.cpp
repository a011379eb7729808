/*
 * Loads the game, lets ScreenReview open the chosen screens, prints what it found and turns the
 * verdict into an exit code. The server transport, the services and the text measuring are
 * replaced before loading, since loading already steps frames. With a gallery folder, a callback
 * draws each result it is given into a PNG, and an index page is written once the run is over.
 * GalleryPicture names the file for both the callback and the page, which keeps the links and the
 * files in step.
 */
#include "app/ScreenCheckCommand.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "platform/gfx/ImageFile.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/gfx/Texture.h"
#include "platform/services/Services.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiLayout.h"
#include "server/ServerRequest.h"

namespace {

// Works in one pass over the characters, so an ampersand it has just written is not escaped again.
// Single quotes pass through unchanged, so attributes filled with this text must stay in double
// quotes.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

// Folder "shop", screen "Bag" and a size named "phone" give shop/Bag-phone.png. The path is
// relative and uses forward slashes, because it serves as a link as well as a file path. Results
// that agree in all three parts share one file.
std::string GalleryPicture(const ScreenReviewResult& result) {
  return result.folder + "/" + result.screen + "-" + result.size.Name() + ".png";
}

// The folder must exist already, as opening the stream does not create it. The map sorts folders
// by name, while results within a folder keep the order of the run. It holds pointers into
// `results`, which stays unchanged throughout.
bool WriteGalleryIndex(const std::string& dir, const std::vector<ScreenReviewResult>& results) {
  std::map<std::string, std::vector<const ScreenReviewResult*>> byFolder;
  for (const ScreenReviewResult& r : results) byFolder[r.folder].push_back(&r);
  std::ofstream html(std::filesystem::path(dir) / "index.html");
  html << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Skyrend screens</title>\n"
          "<style>body{font-family:sans-serif;background:#222;color:#eee;margin:16px}"
          "h2{border-bottom:1px solid #555}nav a{color:#9cf;margin-right:10px}"
          ".grid{display:flex;flex-wrap:wrap;gap:14px}figure{margin:0;width:272px}"
          "figure img{width:270px;border:1px solid #555;background:#000}"
          "figcaption{font-size:12px}.bad{color:#f88}.ok{color:#8d8}</style></head><body>\n"
          "<h1>Skyrend: every screen</h1>\n<nav>";
  for (const auto& [folder, list] : byFolder) html << "<a href=\"#" << Escape(folder) << "\">" << Escape(folder) << "</a>";
  html << "</nav>\n";
  for (const auto& [folder, list] : byFolder) {
    html << "<h2 id=\"" << Escape(folder) << "\">" << Escape(folder) << "</h2>\n<div class=\"grid\">\n";
    for (const ScreenReviewResult* r : list) {
      const std::string picture = GalleryPicture(*r);
      html << "<figure><a href=\"" << Escape(picture) << "\"><img loading=\"lazy\" src=\"" << Escape(picture)
           << "\"></a><figcaption>" << Escape(r->screen) << " " << r->size.Name();
      if (!r->opened) html << "<div class=\"bad\">could not open</div>";
      // A screen that never opened may have no findings either, so the good mark needs both
      // conditions.
      if (r->findings.empty() && r->opened) html << " <span class=\"ok\">clean</span>";
      for (const platform::ScreenFinding& f : r->findings) {
        html << "<div class=\"bad\">" << Escape(f.Describe()) << "</div>";
      }
      html << "</figcaption></figure>\n";
    }
    html << "</div>\n";
  }
  html << "</body></html>\n";
  // A stream that failed to open stays failed and ignores the writes above, so one test here is
  // enough to report it.
  return static_cast<bool>(html);
}

int RunScreenCheck(const AppOptions& options, const std::function<void()>& frame, std::ostream& out) {
  auto transport = std::make_shared<ScreenReview::CaseTransport>();
  ServerRequest::SetTransport(transport);
  platform::Services::Install(std::make_unique<ScreenReview::PricedStore>());
  // Delivery comes before the frame, so the frame can already react to what was handed over. The
  // lambda refers to locals and to the caller's `frame`, so it must not be kept beyond this call.
  const std::function<void()> stepFrame = [&] {
    transport->Deliver();
    frame();
  };
  // Texts are measured with the window's font, as a person would see them.
  ScreenReview::FontMeasure font;
  // Returning 1 here gives a failed load the same exit code as a run with findings; the log line
  // tells them apart.
  if (!ScreenReview::LoadGame(stepFrame)) {
    platform::LogError("app", "the game did not load: no screen was checked");
    return 1;
  }
  ScreenReview::Options run;
  run.stepFrame = stepFrame;
  run.frameSeconds = 1.0 / 60.0;
  run.filter = options.screenFilter;
  run.folder = options.screenFolder;
  if (!options.galleryDir.empty()) {
    // Draws the scene as it stands when the review calls back, into a separate renderer of the
    // result's own size. A folder that cannot be created is not reported at that point; it shows
    // up as a failed save. Trouble with a picture leaves the findings untouched.
    run.drawn = [&](const ScreenReviewResult& result) {
      const std::filesystem::path path = std::filesystem::path(options.galleryDir) / GalleryPicture(result);
      std::error_code ec;
      std::filesystem::create_directories(path.parent_path(), ec);
      platform::SdlRenderer picture("gallery", result.size.width, result.size.height);
      platform::Texture image;
      if (!picture.IsOpen()) return;
      platform::SceneRenderer::Render(picture);
      if (!picture.ReadPixels(image) || !platform::SavePng(image, path.string())) {
        platform::LogError("app", "could not write " + path.string());
      }
    };
  }
  const std::vector<ScreenReviewResult> results = ScreenReview::Run(run);
  const bool clean = ScreenReview::Print(out, results);
  if (!options.galleryDir.empty()) {
    if (!WriteGalleryIndex(options.galleryDir, results)) {
      platform::LogError("app", "could not write the gallery's index in " + options.galleryDir);
    }
    out << "gallery: " << (std::filesystem::path(options.galleryDir) / "index.html").string() << "\n";
  }
  // Only the printed verdict decides the exit code; a picture or index that could not be written
  // is logged and changes nothing here.
  return clean ? 0 : 1;
}
