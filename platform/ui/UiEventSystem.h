#pragma once
// Routes pointers and typed text to widgets. A press goes to the topmost widget under it (the
// camera of highest depth first, then the widget drawn last); the widget keeps the finger until
// release. A press that turns into a drag is handed to the scroll view around a plain widget.
#include <cstdint>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Vector3.h"

namespace platform {

class Engine;
class Selectable;
class InputField;

class UiEventSystem {
 public:
  static constexpr float kDragThresholdPixels = 10.0f;

  // Screen pixels from the lower-left corner. Returns true when a widget took the press.
  static bool PointerDown(int fingerId, Vector2 screen);
  static void PointerMove(int fingerId, Vector2 screen);
  static void PointerUp(int fingerId, Vector2 screen);
  // The mouse is at this point, or has left the window: hover moves to the topmost widget
  // there, with exit and enter calls.
  static void PointerHover(Vector2 screen);
  static void PointerLeft();
  static Selectable* hovered();
  // Ends every press (and the hover) without clicks.
  static void CancelAll();
  // Raised at every press with the widget that took it, or null for a press on none, so that a
  // pop-up can close at a press elsewhere.
  static Event<Selectable*>& AnyPressed();
  // The frame (Time::frameCount) of the latest press or release that a widget took, or -1: what
  // opens then answers the player.
  static int64_t LastPressFrame();

  // Feeds the engine's touches (and the left mouse button, as finger -1, and its hover) to the
  // widgets every frame before Update; the connection detaches it.
  [[nodiscard]] static Connection Attach(Engine& engine);
  static void DispatchInput();

  static Selectable* Raycast(Vector2 screen);
  static bool IsPointerOverWidget(Vector2 screen) { return Raycast(screen) != nullptr; }

  // Keyboard input for the focused text field.
  static void TextInput(std::string_view utf8);
  static void Backspace();
  static void Submit();
  static InputField* focused();
  static void SetFocused(InputField* field);
};

}  // namespace platform
