#pragma once
// Draws the loaded scenes through every camera onto a renderer: the first camera clears, each
// camera then draws the drawables of the layers it sees. Runs the UI layout pass first.
namespace platform {

class Renderer;

class SceneRenderer {
 public:
  static void Render(Renderer& renderer);
  // Called before drawing; the UI registers its layout pass here.
  using PrePass = void (*)();
  static void SetPrePass(PrePass pass);
};

}  // namespace platform
