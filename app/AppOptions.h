#pragma once
// Command-line flags of the game program.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct AppOptions {
  static constexpr const char* kDefaultServer = "http://127.0.0.1:8780";

  bool headless = false;
  std::optional<long long> frames;  // run this many frames, then quit
  std::optional<double> seconds;    // or this long (game-clock seconds when headless)
  bool quitWhenLoaded = false;      // or as soon as the load chain has loaded the game
  bool listSeams = false;           // print the hook slots of the loaded scenes, then quit
  // Open every screen headless at a phone's and a tablet's size, print what the screen check
  // finds, then quit; with a gallery folder, also draw each into it with an index page.
  bool checkScreens = false;
  std::string screenFilter;  // only the screens whose name contains this
  std::string galleryDir;
  // With the scripted player: the screen check on a frame every this many game seconds once the
  // game has loaded; each finding is printed, and their count after the run's line.
  std::optional<double> checkScreensEvery;
  // The scripted player (headless): plays --seconds of game time once loaded, then prints a
  // line of JSON. --fast skips drawing; --seed fixes every random draw of the run.
  bool autoplay = false;
  bool fast = false;
  unsigned seed = 1;
  // With the scripted player: prestige through the screens once the stage reaches this (0: never),
  // then spend the relics on artifacts.
  int autoplayPrestigeStage = 0;
  // Headless: the game's calendar starts at this Unix time and runs on the game clock, and every
  // request names it, so a server started with --follow-client-clock keeps the same time.
  std::optional<long long> clockStart;
  // Stand-in rewarded videos, each watched to its end this many seconds of game time after it
  // is shown; none: the desktop's ad service, whose loads fail.
  std::optional<double> fakeAdsSeconds;
  // The test store: products at test prices with receipts the local server checks; the value is
  // what the next purchases do ("sell", "cancel", "fail" or "rereport"). None: the desktop's
  // store, which sells nothing.
  std::optional<std::string> testStore;
  std::string server = kDefaultServer;
  std::string dataDir;  // empty: the platform's default data folder
  // The key file of the local skyrend-server the stand-in sign-ins sign with (unless
  // SKYREND_IDENTITY_KEY is set): the server keeps it beside its database.
  std::string identityKeyFile = DefaultIdentityKeyFile();
  int windowWidth = 540;   // the window's size in pixels (a phone held upright by default)
  int windowHeight = 960;
  std::string artDir;   // empty: the folder the build drew the art into
  // An address the game is opened with, handed to the deep-link receiver at start.
  std::string link;
  bool help = false;
  std::vector<std::string> extra;  // flags for tools wired in elsewhere, kept in order

  // Beside the database scripts/run gives the server: $XDG_STATE_HOME/skyrend/identity-key,
  // else ~/.local/state/skyrend/identity-key; empty with neither set.
  static std::string DefaultIdentityKeyFile();

  // A bad value sets `error` and leaves the defaults; unknown flags go to `extra`.
  static AppOptions Parse(int argc, const char* const* argv);
  static void PrintHelp(std::ostream& out);
  std::string error;
};
