#pragma once
// Object templates ("Prefabs/..." paths) registered in code as factories that build a
// GameObject. Registration may happen during static initialisation; an unknown path is a
// logged error and a null object, never a crash.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

class Templates {
 public:
  // Builds the object under parent (which may be null) and returns its root.
  using Factory = std::function<GameObject*(GameObject* parent)>;

  // Replaces an earlier factory of the same path.
  static void Register(std::string path, Factory factory);
  static void Unregister(std::string_view path);
  static bool Has(std::string_view path);
  static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
  // Registered paths in name order.
  static std::vector<std::string> Paths();
};

// Registers a template at static-initialisation time:
//   static platform::TemplateRegistration reg("Prefabs/Panels/AlertPanel", &MakeAlertPanel);
struct TemplateRegistration {
  TemplateRegistration(std::string path, Templates::Factory factory) {
    Templates::Register(std::move(path), std::move(factory));
  }
};

}  // namespace platform
