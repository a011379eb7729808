#pragma once
// Touches, mouse buttons, keys and the back key for the frame being run. The app (from SDL) or a
// test feeds raw events between frames; BeginFrame, at the start of each Step, turns them into this
// frame's state: a finger that did not move is Stationary, an ended finger is reported Ended for
// one frame, and a finger that begins and ends between two frames is reported Began, then Ended
// on the next frame, so no tap is lost. The back key raises backKeyPressed during BeginFrame.
#include <vector>

#include "platform/core/Event.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Touch.h"

namespace platform {

class InputSystem {
 public:
  static constexpr int kMouseButtons = 3;

  void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
  void FeedMouseButton(int button, bool down, Vector2 position);
  // A move puts the mouse in the window; it stays there until it leaves.
  void FeedMouseMove(Vector2 position);
  void FeedMouseLeave() { mouseInWindow_ = false; }
  void FeedBackKey();
  void FeedKey(KeyCode key, bool down) { keyboard_.Feed(key, down); }
  // On desktops: the left mouse button and its drags also arrive as finger kMouseFingerId.
  static constexpr int kMouseFingerId = 0;
  void SetMouseAsTouch(bool enabled) { mouseAsTouch_ = enabled; }
  bool mouseAsTouch() const { return mouseAsTouch_; }
  // Drops every finger, button and pending event (e.g. when the app loses focus).
  void Reset();

  void BeginFrame();
  // The running engine's input, which Input reads; the engine names it (none without one).
  static void SetCurrent(InputSystem* input);

  int touchCount() const { return static_cast<int>(touches_.size()); }
  // A default Touch for an index out of range.
  Touch GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector2 mousePosition() const { return mousePosition_; }
  bool mouseInWindow() const { return mouseInWindow_; }

  Keyboard& keyboard() { return keyboard_; }
  const Keyboard& keyboard() const { return keyboard_; }

  bool backKeyDown() const { return backDown_; }
  Event<>& backKeyPressed() { return backKeyPressed_; }

 private:
  struct RawTouch {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
  };
  struct RawButton {
    int button;
    bool down;
    Vector2 position;
  };
  void ApplyTouch(const RawTouch& raw, std::vector<RawTouch>& carry);
  void ApplyButton(const RawButton& raw, std::vector<RawButton>& carry);

  std::vector<RawTouch> rawTouches_, touchCarry_;
  std::vector<RawButton> rawButtons_, buttonCarry_;
  // Scratch of BeginFrame, kept so that a frame with input allocates nothing.
  std::vector<RawTouch> pendingTouches_;
  std::vector<RawButton> pendingButtons_;
  std::vector<Touch> touches_;
  bool held_[kMouseButtons] = {};
  bool down_[kMouseButtons] = {};
  bool up_[kMouseButtons] = {};
  Vector2 mousePosition_;
  bool mouseAsTouch_ = false;
  bool mouseInWindow_ = false;
  bool leftFedDown_ = false;
  Keyboard keyboard_;
  int backPending_ = 0;
  bool backDown_ = false;
  Event<> backKeyPressed_;
};

// Static access to the running engine's input, as game code reads it.
class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  static bool GetBackKeyDown();
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetHotkeyDown(const Hotkey& hotkey);
  static KeyModifiers keyModifiers();
  static bool anyKeyDown();
  // Null without an engine.
  static Event<>* backKeyPressed();
};

}  // namespace platform
