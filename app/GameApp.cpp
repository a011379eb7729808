#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "app/Autoplay.h"
#include "app/ScreenCheckCommand.h"
#include "foundation/GameCalendar.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SdlAudioSink.h"
#include "platform/engine/Engine.h"
#include "platform/core/FrameLimiter.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/ParticleSimulation.h"
#include "platform/gfx/RedrawFilter.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInput.h"
#include "platform/io/FileSystem.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/services/DesktopIdentity.h"
#include "platform/services/FakeRewardedAds.h"
#include "platform/services/Services.h"
#include "platform/services/TestStoreBilling.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "server/ServerSettings.h"
#include "startup/GameController.h"
#include "startup/InlineIconSheets.h"
#include "startup/ScreenReview.h"
#include "startup/SeamReport.h"

using namespace platform;

namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
// A stalled window (dragged, suspended) resumes with at most this much game time in one frame.
constexpr double kMaximumDeltaSeconds = 1.0 / 3.0;

// Headless frames advance the clock by a fixed step, so runs repeat exactly.
class SteppingClock : public IClock {
 public:
  double Now() const override { return now_; }
  void Tick() { now_ += kHeadlessFrameSeconds; }

 private:
  double now_ = 0;
};

struct Window {
  const sdl::Core* sdl = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  bool closed = false;
  bool escapePressed = false;
  // Uncovered, resized or restored: the next frame is drawn even when nothing in it changed.
  bool needsRedraw = false;
  // A minimised window stands for the phone app going to the background.
  enum class PauseChange { None, Pause, Resume } pauseChange = PauseChange::None;
};

Vector2 ToScreen(float x, float y) {
  return {x, static_cast<float>(Screen::height()) - y};
}

void PollEvents(Window& window, InputSystem& input) {
  SDL_Event e;
  while (window.sdl->SDL_PollEvent(&e)) {
    FeedSdlEvent(input, e);  // keys, and the mouse leaving the window
    switch (e.type) {
      case SDL_QUIT: window.closed = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          window.pauseChange = Window::PauseChange::Pause;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED)
          window.pauseChange = Window::PauseChange::Resume;
        window.needsRedraw = true;
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
          input.FeedBackKey();
          window.escapePressed = true;
        } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
          UiEventSystem::Backspace();
        } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
          UiEventSystem::Submit();
        }
        break;
      case SDL_TEXTINPUT: UiEventSystem::TextInput(e.text.text); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fed as touches below
        input.FeedMouseButton(e.button.button - 1, e.type == SDL_MOUSEBUTTONDOWN,
                              ToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          input.FeedMouseMove(ToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        input.FeedTouch(static_cast<int>(e.tfinger.fingerId), phase,
                        ToScreen(e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()));
        break;
      }
      default: break;
    }
  }
}

void ApplyOptions(const AppOptions& options) {
  if (!options.dataDir.empty()) FileSystem::SetDataRoot(options.dataDir);
  DesktopIdentity::SetKeyFile(options.identityKeyFile);
  ServerSettings::Get().baseAddress = options.server;
  if (options.fakeAdsSeconds) {
    auto ads = std::make_unique<FakeRewardedAds>();
    ads->stepSeconds = *options.fakeAdsSeconds;
    Services::Install(std::move(ads));
  }
  if (options.testStore) {
    auto store = std::make_unique<TestStoreBilling>();
    TestStoreBilling::ParseMode(*options.testStore, store->mode);
    Services::Install(std::move(store));
  }
  while (!ServerSettings::Get().baseAddress.empty() &&
         ServerSettings::Get().baseAddress.back() == '/') {
    ServerSettings::Get().baseAddress.pop_back();
  }
}

bool LimitReached(const AppOptions& options, long long frames, double seconds) {
  if (options.frames && frames >= *options.frames) return true;
  return options.seconds && seconds + 1e-9 >= *options.seconds;  // 120 steps of 1/60 are 2 s
}

}  // namespace

// The icons that texts name (<sprite name=diamond>) are the HUD's and the panels' own, then
// the reward reveals' (the skip and level-rise arrows), then the timed features' (the event,
// quest and race icons), the challenge run's (its tournament button's states), the sheet of the
// texts' own small icons, the clans', fairies', achievements' and dungeon's sheets, whose ranks,
// video marks, ticks and treasure texts name too, and last the shop's, whose reward icons the
// bundles' content rows name.
const std::vector<std::string>& InlineIconCollections() {
  return InlineIconSheets::Names();
}

int RunGame(const AppOptions& options) {
  ApplyOptions(options);
  // Cheap: layouts and picture headers only; the pixels wait until something draws them.
  SpriteSheetFolder::RegisterAll(options.artDir.empty() ? SpriteSheetFolder::DefaultFolder()
                                                        : std::filesystem::path(options.artDir));
  InlineIconSheets::Use();
  Window window;
  SteppingClock* steppingClock = nullptr;
  std::unique_ptr<IClock> clock;
  if (options.headless) {
    auto stepping = std::make_unique<SteppingClock>();
    steppingClock = stepping.get();
    clock = std::move(stepping);
  } else {
    window.sdl = sdl::LoadCore();
    if (!window.sdl) {
      LogError("app", "no window could be opened; try --headless");
      return 1;
    }
    window.sdl->SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    window.renderer =
        std::make_unique<SdlRenderer>("Skyrend", options.windowWidth, options.windowHeight);
    if (!window.renderer->IsOpen()) {
      LogError("app", "no window could be opened; try --headless");
      return 1;
    }
    Audio::SetSink(std::make_unique<SdlAudioSink>());
    TextLayout::SetMeasuringRenderer(window.renderer.get());
    window.sdl->SDL_StartTextInput();
  }
  NullRenderer nullRenderer(options.windowWidth, options.windowHeight);
  // A window draws a frame only when it differs from the one on show.
  std::optional<RedrawFilter> redraw;
  if (window.renderer) redraw.emplace(*window.renderer);
  Renderer& renderer = redraw ? static_cast<Renderer&>(*redraw) : nullRenderer;

  Engine engine(std::move(clock));
  if (options.clockStart) {
    // The run's dates repeat with its frames, and a server that follows them keeps the same.
    GameCalendar::Follow(engine.clock(), *options.clockStart);
    ServerSettings::Get().sendGameClock = true;
  }
  if (!options.headless) engine.SetMaximumDeltaTime(kMaximumDeltaSeconds);
  // On a desktop the left button is the player's finger, for the battlefield as for the screens.
  engine.input().SetMouseAsTouch(true);
  Connection ui = UiEventSystem::Attach(engine);
  UiLayout::Install();
  // Kept by the receiver until the game's controller listens.
  if (!options.link.empty()) Services::Links().Deliver(options.link);
  if (options.listSeams) {
    SeamReport::LoadScenes([&] {
      if (steppingClock) steppingClock->Tick();
      engine.Step();
    });
    const std::vector<SeamLine> seams = SeamReport::Collect();
    SeamReport::Print(std::cout, seams);
    const std::vector<RewardOwnerLine> rewardOwners = SeamReport::CollectRewardOwners();
    SeamReport::PrintRewardOwners(std::cout, rewardOwners);
    engine.Shutdown();
    return SeamReport::Missing(seams).empty() &&
                   SeamReport::MissingRewardOwners(rewardOwners).empty()
               ? 0
               : 1;
  }
  if (options.checkScreens) {
    const int code = RunScreenCheck(options, [&] {
      if (steppingClock) steppingClock->Tick();
      engine.Step();
    }, std::cout);
    engine.Shutdown();
    return code;
  }
  const char* first = SceneManager::IsRegistered("LoadingScene") ? "LoadingScene" : "PlayScene";
  SceneManager::LoadScene(first);

  long long frames = 0;
  double started = engine.clock().Now();
  std::optional<Autoplay> autoplay;
  if (options.autoplay) {
    autoplay.emplace(engine, options.seconds.value_or(60), options.seed);
    autoplay->SetPrestigeStage(options.autoplayPrestigeStage);
  }
  // The screen check during a scripted run: texts measured with the window's font, a frame
  // checked every so many game seconds once loaded.
  std::optional<ScreenReview::FontMeasure> checkFont;
  if (options.checkScreensEvery) checkFont.emplace();
  double nextScreenCheck = 0;
  int screenFindings = 0;
  std::vector<platform::ScreenFinding> unconfirmed;
  constexpr double kScreenLookAgain = 0.5;
  const bool draw = !(options.fast && options.headless);
  SetParticlesSimulated(draw);
  // Without a blocking vertical sync (software or virtual displays) the loop would spin.
  FrameLimiter limiter;
  while (!engine.quitRequested()) {
    if (window.renderer) PollEvents(window, engine.input());
    if (window.needsRedraw && redraw) redraw->Invalidate();
    window.needsRedraw = false;
    if (window.closed) break;
    if (window.pauseChange != Window::PauseChange::None) {
      engine.SetApplicationPaused(window.pauseChange == Window::PauseChange::Pause);
      window.pauseChange = Window::PauseChange::None;
    }
    if (steppingClock) steppingClock->Tick();
    Screen::SetSize(renderer.Width(), renderer.Height());
    if (autoplay) autoplay->BeforeFrame();
    engine.Step();
    const bool requested = autoplay && autoplay->TakeDrawRequest();
    if (draw) {
      SceneRenderer::Render(renderer);
    } else if (requested) {
      // Nothing is shown: the screens are only laid out where a drawn frame would put them.
      UiLayout::RebuildAll();
    }
    ++frames;
    if (options.checkScreensEvery && GameController::isGameLoaded() &&
        engine.clock().Now() - started >= nextScreenCheck) {
      // What a frame shows for a moment (a panel on its way in, a row before its list places
      // it) is no fault a person sees: a finding counts when a look a moment later shows it too.
      std::vector<platform::ScreenFinding> seen;
      for (platform::ScreenFinding& f : ScreenReview::CheckNow(renderer.Width(), renderer.Height())) {
        if (!ScreenReview::IsAllowed("first-game", f)) seen.push_back(std::move(f));
      }
      const bool confirming = !unconfirmed.empty();
      for (const platform::ScreenFinding& f : seen) {
        const bool again = std::any_of(unconfirmed.begin(), unconfirmed.end(), [&f](const platform::ScreenFinding& u) {
          return u.kind == f.kind && u.widget == f.widget;
        });
        if (!again) continue;
        ++screenFindings;
        std::fprintf(stderr, "screen check at %.1f s: %s\n", engine.clock().Now() - started,
                     f.Describe().c_str());
      }
      unconfirmed = confirming ? std::vector<platform::ScreenFinding>{} : std::move(seen);
      nextScreenCheck = engine.clock().Now() - started +
                        (unconfirmed.empty() ? *options.checkScreensEvery : kScreenLookAgain);
    }
    // The back key quits only when nothing in the game listens for it.
    if (window.escapePressed && engine.input().backKeyPressed().Empty()) break;
    window.escapePressed = false;
    if (autoplay) {
      if (autoplay->Done()) break;
    } else if (LimitReached(options, frames, engine.clock().Now() - started)) {
      break;
    }
    if (options.quitWhenLoaded && GameController::isGameLoaded()) break;
    if (window.renderer) limiter.Wait();
  }
  // Printed before the shutdown takes the scene and its models.
  if (autoplay) std::printf("%s\n", autoplay->ResultLine().c_str());
  if (options.checkScreensEvery) std::printf("screen findings: %d\n", screenFindings);
  engine.Shutdown();
  if (options.clockStart) GameCalendar::Release();
  TextLayout::SetMeasuringRenderer(nullptr);
  SetParticlesSimulated(true);
  Audio::SetSink(nullptr);
  if (window.renderer) window.sdl->SDL_StopTextInput();
  window.renderer.reset();
  LogInfo("app", "quit after " + std::to_string(frames) + " frames");
  if (autoplay && autoplay->NeverLoaded()) {
    LogError("app", "the scripted run ended at the loading screen: the game never loaded");
    return 1;
  }
  return 0;
}
