#pragma once
// Draws the loaded scenes through every camera onto a renderer: the first camera clears, each
// camera then draws the drawables of the layers it sees. Runs the UI layout pass first.
namespace platform {

class GameObject;
class Renderer;

class SceneRenderer {
 public:
  static void Render(Renderer& renderer);
  // Called before drawing; the UI registers its layout pass here.
  using PrePass = void (*)();
  static void SetPrePass(PrePass pass);
  // A parked object and everything under it is left out of drawing while its scripts and its
  // layout run on, as a list kept out of sight until it is shown again. Destroyed objects leave
  // the set by themselves.
  static void SetParked(const GameObject* object, bool parked);
  static bool IsParked(const GameObject* object);
};

}  // namespace platform
