#pragma once
// The UI layout pass: content-size fitters bottom-up, then rectangles and layout groups top-down.
namespace platform {

class GameObject;

class UiLayout {
 public:
  // Every loaded scene; installed as the scene renderer's pre-pass by Install().
  static void RebuildAll();
  // One subtree now, e.g. after code changed sizes and reads them in the same frame.
  static void Rebuild(GameObject* root);
  static void Install();
};

}  // namespace platform
