#include "platform/input/Keyboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/input/SdlInput.h"
#include "testing/HeadlessEngine.h"

namespace platform {
namespace {

// What one key reads on each frame: d(own), h(eld), u(p), '-' for none.
std::string Read(const Keyboard& k, KeyCode key) {
  std::string s;
  s += k.GetKeyDown(key) ? 'd' : '-';
  s += k.GetKey(key) ? 'h' : '-';
  s += k.GetKeyUp(key) ? 'u' : '-';
  return s;
}

TEST(KeyboardTest, OneEdgeAFrameAndRepeatsAreNoPresses) {
  struct Case {
    const char* name;
    std::vector<std::vector<bool>> frames;  // the events fed before each frame
    std::vector<std::string> reads;
  };
  const std::vector<Case> cases = {
      {"held over frames", {{true}, {}, {false}, {}}, {"dh-", "-h-", "--u", "---"}},
      {"tapped between two frames", {{true, false}, {}, {}}, {"dh-", "--u", "---"}},
      {"auto-repeat while held", {{true}, {true, true}, {false}}, {"dh-", "-h-", "--u"}},
      {"two taps in one gap",
       {{true, false, true, false}, {}, {}, {}},
       {"dh-", "--u", "dh-", "--u"}},
      {"a release never pressed", {{false}, {}}, {"---", "---"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Keyboard k;
    std::vector<std::string> reads;
    for (size_t f = 0; f < c.reads.size(); ++f) {
      if (f < c.frames.size()) {
        for (bool down : c.frames[f]) k.Feed(KeyCode::Space, down);
      }
      k.BeginFrame();
      reads.push_back(Read(k, KeyCode::Space));
    }
    EXPECT_EQ(reads, c.reads);
  }
}

TEST(KeyboardTest, HotkeysNeedExactlyTheirModifiers) {
  const Hotkey shiftD{KeyCode::D, KeyModifier::Shift};
  struct Case {
    const char* name;
    KeyModifiers held;
    bool fires;
  };
  const Case cases[] = {
      {"shift", KeyModifier::Shift, true},
      {"none", KeyModifier::None, false},
      {"shift and control", KeyModifier::Shift | KeyModifier::Control, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Keyboard k;
    k.FeedTap(KeyCode::D, c.held);
    k.BeginFrame();
    EXPECT_EQ(k.GetHotkeyDown(shiftD), c.fires);
    EXPECT_EQ(k.modifiers(), c.held);
    k.BeginFrame();
    EXPECT_TRUE(k.GetKeyUp(KeyCode::D));
    EXPECT_EQ(k.modifiers(), KeyModifier::None);
  }
  Keyboard k;  // the right-hand shift counts as well
  k.Feed(KeyCode::RightShift, true);
  k.Feed(KeyCode::D, true);
  k.BeginFrame();
  EXPECT_TRUE(k.GetHotkeyDown(shiftD));
  k.ReleaseAll();
  k.BeginFrame();
  EXPECT_TRUE(k.GetKeyUp(KeyCode::RightShift));
  EXPECT_FALSE(k.GetKey(KeyCode::D));
}

TEST(KeyboardTest, NamesRoundTrip) {
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
    KeyCode key = static_cast<KeyCode>(i);
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
  EXPECT_EQ(KeyFromName("Hyper"), KeyCode::None);
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  return e;
}

TEST(KeyboardTest, WindowEventsReachTheEnginesKeyboard) {
  testing_support::HeadlessEngine headless;
  InputSystem& input = headless.engine().input();
  struct Case {
    SDL_Keycode sym;
    KeyCode key;
  };
  const Case cases[] = {{SDLK_d, KeyCode::D},          {SDLK_7, KeyCode::Alpha7},
                        {SDLK_F5, KeyCode::F5},        {SDLK_KP_3, KeyCode::Keypad3},
                        {SDLK_KP_0, KeyCode::Keypad0}, {SDLK_LSHIFT, KeyCode::LeftShift},
                        {SDLK_ESCAPE, KeyCode::Escape}};
  for (const Case& c : cases) {
    SCOPED_TRACE(KeyName(c.key));
    FeedSdlEvent(input, KeyEvent(SDL_KEYDOWN, c.sym));
    headless.Step();
    EXPECT_TRUE(Input::GetKeyDown(c.key));
    FeedSdlEvent(input, KeyEvent(SDL_KEYUP, c.sym));
    headless.Step();
    EXPECT_TRUE(Input::GetKeyUp(c.key));
  }
  EXPECT_EQ(KeyFromSdl(SDLK_VOLUMEUP), KeyCode::None);

  FeedSdlEvent(input, KeyEvent(SDL_KEYDOWN, SDLK_LCTRL));
  headless.Step();
  EXPECT_EQ(Input::keyModifiers(), KeyModifier::Control);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;  // its release will never come
  FeedSdlEvent(input, focus);
  headless.Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));

  input.FeedMouseMove({5, 5});
  EXPECT_TRUE(input.mouseInWindow());
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  FeedSdlEvent(input, leave);
  EXPECT_FALSE(input.mouseInWindow());
}

}  // namespace
}  // namespace platform
