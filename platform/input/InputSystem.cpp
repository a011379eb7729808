#include "platform/input/InputSystem.h"

#include <algorithm>

namespace platform {

void InputSystem::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
  if (phase == TouchPhase::Stationary) return;  // derived, never fed
  rawTouches_.push_back({fingerId, phase, position});
}

void InputSystem::FeedMouseButton(int button, bool down, Vector2 position) {
  if (button < 0 || button >= kMouseButtons) return;
  rawButtons_.push_back({button, down, position});
  if (button == 0 && mouseAsTouch_ && down != leftFedDown_) {
    FeedTouch(kMouseFingerId, down ? TouchPhase::Began : TouchPhase::Ended, position);
  }
  if (button == 0) leftFedDown_ = down;
}

void InputSystem::FeedMouseMove(Vector2 position) {
  mousePosition_ = position;
  mouseInWindow_ = true;
  if (mouseAsTouch_ && leftFedDown_) FeedTouch(kMouseFingerId, TouchPhase::Moved, position);
}

void InputSystem::FeedBackKey() {
  ++backPending_;
}

void InputSystem::Reset() {
  rawTouches_.clear();
  touchCarry_.clear();
  rawButtons_.clear();
  buttonCarry_.clear();
  touches_.clear();
  std::fill(std::begin(held_), std::end(held_), false);
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  backPending_ = 0;
  backDown_ = false;
  leftFedDown_ = false;
  keyboard_.ReleaseAll();
}

void InputSystem::ApplyTouch(const RawTouch& raw, std::vector<RawTouch>& carry) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Touch& t) { return t.fingerId == raw.fingerId; });
  bool endPhase = raw.phase == TouchPhase::Ended || raw.phase == TouchPhase::Canceled;
  if (raw.phase == TouchPhase::Began) {
    if (it != touches_.end()) {
      carry.push_back(raw);  // the same finger ended this frame; it begins again next frame
      return;
    }
    touches_.push_back({raw.fingerId, raw.position, {}, TouchPhase::Began, 1});
    return;
  }
  if (it == touches_.end()) return;  // moves or ends of a finger we never saw begin
  if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {
    carry.push_back(raw);
    return;
  }
  it->deltaPosition = it->deltaPosition + (raw.position - it->position);
  it->position = raw.position;
  if (endPhase) {
    if (it->phase == TouchPhase::Began) {
      carry.push_back(raw);  // report Began this frame, the end on the next
      return;
    }
    it->phase = raw.phase;
  } else if (it->phase != TouchPhase::Began) {
    it->phase = TouchPhase::Moved;
  }
}

void InputSystem::ApplyButton(const RawButton& raw, std::vector<RawButton>& carry) {
  int b = raw.button;
  mousePosition_ = raw.position;
  if (down_[b] || up_[b]) {
    carry.push_back(raw);  // one edge per button per frame
    return;
  }
  if (raw.down && !held_[b]) {
    held_[b] = true;
    down_[b] = true;
  } else if (!raw.down && held_[b]) {
    held_[b] = false;
    up_[b] = true;
  }
}

void InputSystem::BeginFrame() {
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  pendingTouches_.clear();
  pendingTouches_.swap(touchCarry_);
  pendingTouches_.insert(pendingTouches_.end(), rawTouches_.begin(), rawTouches_.end());
  rawTouches_.clear();
  for (const RawTouch& raw : pendingTouches_) ApplyTouch(raw, touchCarry_);

  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  pendingButtons_.clear();
  pendingButtons_.swap(buttonCarry_);
  pendingButtons_.insert(pendingButtons_.end(), rawButtons_.begin(), rawButtons_.end());
  rawButtons_.clear();
  for (const RawButton& raw : pendingButtons_) ApplyButton(raw, buttonCarry_);

  keyboard_.BeginFrame();

  backDown_ = backPending_ > 0;
  int presses = backPending_;
  backPending_ = 0;
  for (int i = 0; i < presses; ++i) backKeyPressed_.Invoke();
}

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return {};
  return touches_[index];
}

bool InputSystem::GetMouseButton(int b) const {
  return b >= 0 && b < kMouseButtons && held_[b];
}
bool InputSystem::GetMouseButtonDown(int b) const {
  return b >= 0 && b < kMouseButtons && down_[b];
}
bool InputSystem::GetMouseButtonUp(int b) const {
  return b >= 0 && b < kMouseButtons && up_[b];
}

namespace {
InputSystem* g_current = nullptr;
InputSystem* Current() { return g_current; }
}  // namespace

void InputSystem::SetCurrent(InputSystem* input) {
  g_current = input;
}

int Input::touchCount() {
  return Current() ? Current()->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
  return Current() ? Current()->GetTouch(index) : Touch{};
}
bool Input::GetMouseButton(int b) {
  return Current() && Current()->GetMouseButton(b);
}
bool Input::GetMouseButtonDown(int b) {
  return Current() && Current()->GetMouseButtonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
  return Current() && Current()->GetMouseButtonUp(b);
}
Vector2 Input::mousePosition() {
  return Current() ? Current()->mousePosition() : Vector2{};
}
bool Input::GetBackKeyDown() {
  return Current() && Current()->backKeyDown();
}
bool Input::GetKey(KeyCode key) {
  return Current() && Current()->keyboard().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
  return Current() && Current()->keyboard().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  return Current() && Current()->keyboard().GetKeyUp(key);
}
bool Input::GetHotkeyDown(const Hotkey& hotkey) {
  return Current() && Current()->keyboard().GetHotkeyDown(hotkey);
}
KeyModifiers Input::keyModifiers() {
  return Current() ? Current()->keyboard().modifiers() : KeyModifier::None;
}
bool Input::anyKeyDown() {
  return Current() && Current()->keyboard().anyKeyDown();
}
Event<>* Input::backKeyPressed() {
  return Current() ? &Current()->backKeyPressed() : nullptr;
}

}  // namespace platform
