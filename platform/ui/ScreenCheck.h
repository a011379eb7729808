#pragma once
// Looks at a drawn frame as a person would and reports what no finished screen shows: a text
// hidden under something drawn after it, a text that spills out of its box or over another
// text or a caption past its button's face, a text or widget partly or wholly off the screen,
// text that is not for a person (an id shown as itself, an unfilled format mark, a dump of
// names and amounts, a picture standing as its name), a picture lost under the box it sits in,
// and a widget drawn on the screen that no touch on it reaches. It reads the
// draw list of a NullRenderer, whose commands name the drawable that made them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector3.h"

namespace platform {

class GameObject;
class Drawable;
class NullRenderer;
class Selectable;

enum class ScreenFindingKind { Hidden, Overflow, Overlap, OffScreen, RawText, Unreachable, StackedPanels, Waiting };
const char* ScreenFindingKindName(ScreenFindingKind kind);

struct ScreenFinding {
  ScreenFindingKind kind = ScreenFindingKind::Hidden;
  std::string widget;  // the object's path from its root
  std::string other;   // what covers or overlaps it, when something does
  std::string text;    // the text concerned, shortened
  std::string detail;  // what was measured
  // "overflow  Canvas/Panel/Title  "Some text"  (text 212 px wide in a box of 180)"
  std::string Describe() const;
};

namespace ScreenCheck {

// The screen an object belongs to (a panel, a list, a bar). A text hidden by its own screen's
// drawing is a fault; one under another screen is only covered by it, as the HUD is by a panel.
// Default: the object's ancestor just below its root.
using ScreenOf = std::function<const GameObject*(const GameObject*)>;
const GameObject* BelowRoot(const GameObject* object);

struct Options {
  ScreenOf screenOf = BelowRoot;
  // Whether a screen must show all of itself (an open panel). Elsewhere a text wholly past the
  // edge is parked there (a bar slid out of sight); one cut by the edge is a fault anywhere.
  std::function<bool(const GameObject* screen)> showsWhole = [](const GameObject*) { return false; };
  // Texts that fly and fade over everything (damage numbers): they cross each other and the
  // screens by design, so only what they say is checked. A cover of this kind (a flash) hides
  // nothing.
  std::function<bool(const GameObject* object)> isFleeting = [](const GameObject*) { return false; };
};

// Draws the loaded scenes onto the renderer (with the labels' own text measure) and checks the
// frame.
std::vector<ScreenFinding> Run(NullRenderer& renderer, const Options& options = {});
// Checks the frame the renderer drew last.
std::vector<ScreenFinding> CheckFrame(const NullRenderer& renderer, const Options& options = {});

// Why a shown text is not for a person, or none: "unfilled format mark {0}", "id
// SOME_KEY_NAME", "dump Diamonds:10 |", "enum name AllRaidDamage".
std::optional<std::string> RawTextReason(std::string_view text);

// What a finger at the widget's place would find instead of it, or none when a touch there
// reaches it: off the screen, clipped away, another widget taking the touch, or something opaque
// drawn over it (from the renderer's last frame). `screen` gets the point, in pixels from the
// lower-left corner.
std::optional<std::string> WhyNotPressable(const Selectable& widget, const NullRenderer& frame,
                                           Vector2& screen);

// "Root/Child/Grandchild".
std::string PathOf(const GameObject* object);

}  // namespace ScreenCheck
}  // namespace platform
