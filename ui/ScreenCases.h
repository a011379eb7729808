#pragma once
// The screens the screen check and the gallery open: each panel or view of the game as a player
// meets it, with the data that fills it. A subsystem lists its own screens in its ui/ folder:
//
//   SKYREND_SCREEN_CASE(pets, "pet-tab", [] { return PanelFactory::OpenPetTab() != nullptr; });
//
// A case runs in a play scene loaded for it alone (a new game past the intro, no server
// answering), one at a time: the open panels are closed after each. It may set up the models it
// shows (give the player an item, a clan, an event) the way play would; what lives beyond the
// scene (a static, a process-wide setting) its close puts back. No server answers, unless the case gives the
// reply a screen's own request waits for (Answer).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Json.h"
#include "ui/MenuBar.h"

struct ScreenCase {
  std::string folder;  // the owner, which groups its pictures
  std::string name;    // unique among all cases; the picture's file name
  // Opens the screen; false when it could not (a failure of the check).
  std::function<bool()> open;
  // Game seconds run after opening, past its opening animation.
  double settleSeconds = 0.7;
  // Undoes what the panels' closing does not (a scene or mode it entered); may be empty.
  std::function<void()> close = {};
};

namespace ScreenCases {

// At static initialisation; a second case of one name is refused with a logged error.
bool Register(ScreenCase screen);
// By folder, then name.
std::vector<ScreenCase> All();

// Opens a tab of the menu bar as a finger on its tab button would; a new game hides the bar
// until its tutorials bring it, so it is shown with the tab as they show it. CloseTab (a
// case's close) puts the bar back as it was.
bool OpenTab(Tab tab);
void CloseTab();

// While the case stands, each request whose address contains `path` is answered with `body`, as
// the server would send it, on the next frame: a panel that asks for its list on opening shows
// what the answer brings instead of its waiting screen.
void Answer(const std::string& path, platform::Json body);
// For the check's transport: the reply the standing case gives a request's address, if any.
std::optional<std::string> AnswerFor(const std::string& url);
// Between two cases: the answers given are forgotten, and the replies still due belong to a
// round gone by (the transport drops them).
void ForgetAnswers();
int AnswerRound();

}  // namespace ScreenCases

#define SKYREND_SCREEN_CASE_CAT2(a, b) a##b
#define SKYREND_SCREEN_CASE_CAT(a, b) SKYREND_SCREEN_CASE_CAT2(a, b)
// SKYREND_SCREEN_CASE(folder, "name", open [, settleSeconds])
#define SKYREND_SCREEN_CASE(folder, name, ...)                                   \
  [[maybe_unused]] static const bool SKYREND_SCREEN_CASE_CAT(screenCase_, __LINE__) = \
      ::ScreenCases::Register(::ScreenCase{#folder, name, __VA_ARGS__})
