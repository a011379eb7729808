// The back key in the game's own window, pressed as a player would (Escape through the window
// system, in a virtual screen): once the game has loaded it asks whether to quit, a second press
// takes the question away and the game plays on, and the question's YES quits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/io/BuildPaths.h"
#include "platform/services/IdentityToken.h"
#include "testing/CommandRun.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"

namespace {

bool HasProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs the game in a 540x960 window for `frames` frames; once its play scene has loaded, the
// shell lines `presses` act on the window $W.
testing_support::CommandRun RunWindow(const testing_support::TempDir& dir, int port,
                                      int frames, const std::string& presses) {
  const std::string log = (dir.path() / "window.log").string();
  const std::string key = (dir.path() / platform::IdentityToken::kKeyFileName).string();
  const std::string script = (dir.path() / "press.sh").string();
  std::ofstream(script) << "G='" << platform::BuildPaths::BinaryDir() << "/app/skyrend'\n"
                        << "\"$G\" --frames " << frames << " --server http://127.0.0.1:" << port
                        << " --identity-key-file '" << key << "' --data-dir '" << (dir.path() / "game").string() << "' > '" << log
                        << "' 2>&1 &\n"
                        << "P=$!\n"
                        << "W=$(xdotool search --sync --name Skyrend | head -1)\n"
                        << "until grep -q 'play scene loaded' '" << log
                        << "' || ! kill -0 $P 2>/dev/null; do sleep 0.2; done\n"
                        << "sleep 2\n"
                        << presses << "\n"
                        << "wait $P\n"
                        << "cat '" << log << "'\n";
  return testing_support::RunCommand(
      "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 540x960x24' sh '" + script + "' 2>&1");
}

TEST(BackKeyTest, AsksToQuitThenPlaysOnOrQuitsAsAnswered) {
  if (!HasProgram("xvfb-run") || !HasProgram("xdotool")) GTEST_SKIP() << "no virtual screen";
  testing_support::TempDir dir;
  testing_support::ServerProcess server(dir.path() / "server.db");
  ASSERT_GT(server.port(), 0) << server.firstLine();
  // A short first game first, so that no introduction holds the back key.
  const testing_support::CommandRun first = testing_support::RunCommand(
      platform::BuildPaths::BinaryDir() +
      "/app/skyrend --headless --autoplay --fast --seconds 60 --seed 3 --server "
      "http://127.0.0.1:" +
      std::to_string(server.port()) + " --identity-key-file '" +
      (dir.path() / platform::IdentityToken::kKeyFileName).string() + "' --data-dir '" +
      (dir.path() / "game").string() +
      "' 2>&1");
  ASSERT_EQ(first.exitCode, 0) << first.output;

  // Frames count from the start, loading included, which a loaded machine stretches: the window
  // that must quit by YES is given time to spare (it quits at the press, not at the count).
  constexpr int kFrames = 1200;
  constexpr int kFramesUntilYes = 3600;
  const std::string allFrames = "quit after " + std::to_string(kFrames) + " frames";
  {
    SCOPED_TRACE("Escape twice: the question, then the game again");
    const testing_support::CommandRun ran = RunWindow(
        dir, server.port(), kFrames,
        "xdotool key --window $W Escape; sleep 1; xdotool key --window $W Escape");
    EXPECT_EQ(ran.exitCode, 0) << ran.output;
    EXPECT_NE(ran.output.find(allFrames), std::string::npos) << ran.output;
  }
  {
    SCOPED_TRACE("Escape, then YES where the question shows it on a phone");
    const testing_support::CommandRun ran = RunWindow(
        dir, server.port(), kFramesUntilYes,
        "xdotool key --window $W Escape; sleep 1; xdotool mousemove --window $W 384 612 click 1");
    EXPECT_EQ(ran.exitCode, 0) << ran.output;
    EXPECT_NE(ran.output.find("startup: quit: saved"), std::string::npos) << ran.output;
    EXPECT_EQ(ran.output.find("quit after " + std::to_string(kFramesUntilYes) + " frames"),
              std::string::npos)
        << ran.output;
  }
}

}  // namespace
