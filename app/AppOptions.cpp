/*
 * Reads the command line into an AppOptions value in one pass from left to right, then checks the
 * flags that depend on one another, and prints the help text. Reading does not print or exit: a
 * bad value fills error and ends the pass at once, so a caller looks at error before it uses the
 * rest. Arguments the chain does not know are kept in extra, in order, for other tools. The number
 * readers accept a text only when all of it is the number.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// from_chars stops at the first character it cannot use, so comparing end with the end of the text
// is what refuses "10x". An empty text or a value beyond long long fails through ec, and "-3"
// reads as a number and is refused by the sign test.
std::optional<long long> ParseCount(std::string_view s) {
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
  return v;
}

std::optional<double> ParseSeconds(std::string_view s) {
  double v = 0;
  // from_chars also reads "nan" and "inf" as numbers, hence the isfinite test. "2.5" passes; "1s"
  // stops before the s and is refused.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < 0) {
    return std::nullopt;
  }
  return v;
}

// "WIDTHxHEIGHT", each side 100 to 4096 pixels.
bool ParseWindowSize(std::string_view s, int& width, int& height) {
  // The first x splits the text: "720x960" gives 720 and 960, while "720x9x0" leaves "9x0" for the
  // height, which is not a number. The outputs are written after both sides pass, so a refused
  // size leaves the caller's values as they were.
  size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  auto w = ParseCount(s.substr(0, x));
  auto h = ParseCount(s.substr(x + 1));
  if (!w || !h || *w < 100 || *h < 100 || *w > 4096 || *h > 4096) return false;
  width = static_cast<int>(*w);
  height = static_cast<int>(*h);
  return true;
}

}  // namespace

std::string AppOptions::DefaultIdentityKeyFile() {
  // A variable set to an empty text counts as unset; otherwise the path would begin at the root
  // folder.
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state) return std::string(state) + "/skyrend/identity-key";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/state/skyrend/identity-key";
  return "";
}

AppOptions AppOptions::Parse(int argc, const char* const* argv) {
  AppOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view value;
    bool hasInline = false;
    // The first equals sign splits flag from value, so "--screen=a=b" gives --screen and "a=b".
    // The value is cut out before arg is shortened, because shortening drops it.
    if (arg.starts_with("--") && arg.find('=') != std::string_view::npos) {
      value = arg.substr(arg.find('=') + 1);
      arg = arg.substr(0, arg.find('='));
      hasInline = true;
    }
    // Gives the inline value, or takes the following argument and moves i past it so the loop does
    // not read it as a flag. That argument is taken whatever it looks like, which is how "--frames
    // -3" reaches the sign test. An inline value may be empty, so flags that need a text also test
    // v.empty().
    auto next = [&](std::string_view& out) {
      if (hasInline) return out = value, true;
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--frames") {
      // An absent value and an unreadable one both end as nullopt here, so one test reports both.
      // The comma in the return sets error first and then returns o.
      auto n = next(v) ? ParseCount(v) : std::nullopt;
      if (!n) return o.error = "--frames needs a whole number of frames", o;
      o.frames = n;
    } else if (arg == "--seconds") {
      auto s = next(v) ? ParseSeconds(v) : std::nullopt;
      if (!s) return o.error = "--seconds needs a number of seconds", o;
      o.seconds = s;
    } else if (arg == "--fake-ads") {
      auto s = next(v) ? ParseSeconds(v) : std::nullopt;
      if (!s) return o.error = "--fake-ads needs a number of seconds", o;
      o.fakeAdsSeconds = s;
    } else if (arg == "--test-store") {
      // The mode is optional, so it is read from the inline form alone and next is not called: in
      // "--test-store --fast" the second argument stays a flag of its own.
      std::string mode = hasInline ? std::string(value) : "sell";
      if (mode != "sell" && mode != "cancel" && mode != "fail" && mode != "rereport")
        return o.error = "--test-store takes sell, cancel, fail or rereport", o;
      o.testStore = mode;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--fast") {
      o.fast = true;
    } else if (arg == "--seed") {
      auto n = next(v) ? ParseCount(v) : std::nullopt;
      // The seed is narrowed to unsigned below; the cap keeps 4294967296 from wrapping to 0.
      if (!n || *n > 0xFFFFFFFFLL) return o.error = "--seed needs a whole number", o;
      o.seed = static_cast<unsigned>(*n);
    } else if (arg == "--autoplay-prestige-stage") {
      auto n = next(v) ? ParseCount(v) : std::nullopt;
      // Zero is refused because 0 in the field stands for never, and the cap is the largest int,
      // so the cast keeps the number.
      if (!n || *n < 1 || *n > 2147483647LL) {
        return o.error = "--autoplay-prestige-stage needs a stage number", o;
      }
      o.autoplayPrestigeStage = static_cast<int>(*n);
    } else if (arg == "--clock-start") {
      auto n = next(v) ? ParseCount(v) : std::nullopt;
      if (!n || *n > 253402300799LL) return o.error = "--clock-start needs a Unix time in seconds", o;
      o.clockStart = n;
    } else if (arg == "--quit-when-loaded") {
      o.quitWhenLoaded = true;
    } else if (arg == "--list-seams") {
      o.listSeams = true;
    } else if (arg == "--check-screens") {
      o.checkScreens = true;
    } else if (arg == "--check-screens-every") {
      auto n = next(v) ? ParseSeconds(v) : std::nullopt;
      if (!n || *n <= 0) return o.error = "--check-screens-every needs a number of seconds", o;
      o.checkScreensEvery = n;
    } else if (arg == "--screen") {
      // An empty screenFilter means no filter, so "--screen=" is an error rather than a run over
      // all screens.
      if (!next(v) || v.empty()) return o.error = "--screen needs a part of a screen's name", o;
      o.screenFilter = std::string(v);
    } else if (arg == "--gallery") {
      if (!next(v) || v.empty()) return o.error = "--gallery needs a folder", o;
      o.galleryDir = std::string(v);
    } else if (arg == "--server") {
      if (!next(v) || v.empty()) return o.error = "--server needs a URL", o;
      o.server = std::string(v);
    } else if (arg == "--window") {
      if (!next(v) || !ParseWindowSize(v, o.windowWidth, o.windowHeight)) {
        return o.error = "--window needs a size such as 720x960", o;
      }
    } else if (arg == "--link") {
      if (!next(v) || v.empty()) return o.error = "--link needs an address", o;
      o.link = std::string(v);
    } else if (arg == "--data-dir") {
      if (!next(v) || v.empty()) return o.error = "--data-dir needs a folder", o;
      o.dataDir = std::string(v);
    } else if (arg == "--identity-key-file") {
      if (!next(v) || v.empty()) return o.error = "--identity-key-file needs a file", o;
      o.identityKeyFile = std::string(v);
    } else if (arg == "--art-dir") {
      if (!next(v) || v.empty()) return o.error = "--art-dir needs a folder", o;
      o.artDir = std::string(v);
    } else {
      // argv[i] is stored rather than arg, which has lost its inline value by now: "--level=3" is
      // kept whole. A value given separately matches no flag on the next round and follows as an
      // entry of its own.
      o.extra.emplace_back(argv[i]);
    }
  }
  // The checks on pairs of flags wait until the loop is done, so the order of the flags does not
  // matter: "--check-screens-every 5 --autoplay" passes both ways round. When several fail, the
  // last message stands.
  if (o.checkScreensEvery && !o.autoplay) o.error = "--check-screens-every goes with --autoplay";
  if ((!o.screenFilter.empty() || !o.galleryDir.empty()) && !o.checkScreens) {
    o.error = "--screen and --gallery go with --check-screens";
  }
  // A window keeps the machine's own time.
  if (o.clockStart && !o.headless) o.error = "--clock-start needs --headless";
  return o;
}

// The list is written by hand, so a flag added to Parse needs its line here too. The text is
// broken around kDefaultServer so that the default shown follows the constant. The dump and save
// tools at the end are unknown to Parse and travel through extra.
void AppOptions::PrintHelp(std::ostream& out) {
  out << "Usage: skyrend [flags]\n"
         "  --headless         run without a window or sound\n"
         "  --frames N         run N frames, then quit\n"
         "  --seconds N        run N seconds, then quit\n"
         "  --quit-when-loaded quit once the game has loaded (start-up timing)\n"
         "  --list-seams       load the scenes headless, print every hook slot with its owner\n"
         "                     folder and whether it is filled; exit 1 when one is missing\n"
         "  --check-screens    open every screen headless (540x960 and 1536x2048), print what\n"
         "                     the screen check finds; exit 1 on a finding\n"
         "  --check-screens-every SECONDS\n"
         "                     with --autoplay: the screen check on a frame every SECONDS of\n"
         "                     game time; prints each finding and, after the run's line,\n"
         "                     \"screen findings: N\"\n"
         "  --screen PART      with --check-screens: only screens whose name contains PART\n"
         "  --gallery DIR      with --check-screens: also draw each screen into DIR, with an\n"
         "                     index.html that shows them by subsystem\n"
         "  --autoplay         a scripted player taps and levels up; with --seconds N it plays\n"
         "                     N seconds of game time once loaded and prints a JSON line\n"
         "  --fast             skip drawing (headless runs as fast as the machine allows)\n"
         "  --seed N           the seed of every random draw (default 1)\n"
         "  --fake-ads SECONDS stand-in rewarded videos, each watched to its end after SECONDS\n"
         "  --test-store[=MODE] a store for test play: test prices, receipts the local server\n"
         "                     checks; MODE sell (default), cancel, fail or rereport\n"
         "  --autoplay-prestige-stage N\n"
         "                     the scripted player prestiges once it reaches stage N and spends\n"
         "                     its relics on artifacts\n"
         "  --clock-start UNIX (headless) the game's date starts at UNIX seconds and follows the\n"
         "                     game clock; requests carry it for skyrend-server\n"
         "                     --follow-client-clock\n"
         "  --server URL       game server address (default "
      << kDefaultServer
      << ")\n"
         "  --data-dir DIR     folder for saves, preferences and downloads\n"
         "  --identity-key-file FILE\n"
         "                     the local server's sign-in key, kept beside its database\n"
         "                     (default ~/.local/state/skyrend/identity-key, as scripts/run\n"
         "                     places it; SKYREND_IDENTITY_KEY, when set, is used instead)\n"
         "  --window WxH       window size in pixels (default 540x960)\n"
         "  --art-dir DIR      folder of sprite sheets and pictures (default: the build's)\n"
         "  --link ADDRESS     open the game with this deep link (as a phone would)\n"
         "  --help             show this list\n"
         "Support tools (print, then exit without starting the game):\n"
         "  --dump-document NAME   the named game-data document as the game reads it\n"
         "  --dump-server-vars     every server variable as name=value, overrides applied\n"
         "  --decrypt-save FILE    the decrypted record of a save file as JSON\n"
         "  --raid-sim --type practice --tier T --level L --deck Card:level,... --taps N --seed S\n"
         "                         one raid fight on a stepped clock, its totals and log as JSON\n";
}
