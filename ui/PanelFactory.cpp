/*
 * Does the part of opening a panel that does not depend on its class. Create settles the manager
 * and the template path and yields the root's panel; the typed Open then calls either Reject, when
 * the wanted class is absent, or its init followed by Finish. The three share one Options object,
 * which Finish may change.
 */
#include "ui/PanelFactory.h"

#include <cxxabi.h>

#include <cstdlib>

#include "data/ResourceOverrideModel.h"
#include "platform/core/Log.h"
#include "ui/PanelModel.h"

namespace PanelFactory::detail {

namespace {
constexpr const char* kLog = "UI";

PanelModel* Manager(PanelModel* model) {
  return model != nullptr ? model : PanelModel::instance();
}

// The demangler allocates its result with malloc, so it is released with free; if demangling fails
// the raw type name is used.
std::string ClassName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = status == 0 && name != nullptr ? name : type.name();
  std::free(name);
  return result;
}
}  // namespace

PanelScript* Create(PanelModel* given, const Options& options) {
  PanelModel* model = Manager(given);
  if (model == nullptr) {
    platform::LogError(kLog, "No panel manager to open " + options.path);
    return nullptr;
  }
  if (options.path.empty()) {
    platform::LogError(kLog, "A panel factory was given no template path");
    return nullptr;
  }
  std::string path = options.path;
  if (options.resourceOverrides) {
    if (ResourceOverrideModel* overrides = ResourceOverrideModel::instance()) {
      path = overrides->ResolvePath(path);
    }
  }
  // Runs after the overrides, so the variant is looked up for the replaced path, not for the one
  // in options.
  if (options.variant) path = model->LoadVariantOrDefault(path);
  platform::GameObject* root =
      model->CreatePanel(path, options.offset, options.title, options.description, options.yes,
                         options.no, options.close);
  return root != nullptr ? root->GetComponent<PanelScript>() : nullptr;
}

void Reject(PanelScript* panel, const Options& options, const std::type_info& wanted) {
  platform::LogError(
      kLog, "The template " + options.path + " has no " + ClassName(wanted) + " on its root");
  PanelModel::RemovePanel(panel);
  panel->DestroyPanel(true);
}

void Finish(PanelModel* given, PanelScript* panel, Options& options) {
  // Moves the callback out, so options.addedClose must not be used after this.
  if (options.addedClose) panel->closeButtonDelegate.ConnectForever(std::move(options.addedClose));
  if (options.notClosable) panel->MakePanelNotClosable();
  if (options.hiddenDuringCriticalTutorial) {
    if (PanelModel* model = Manager(given))
      model->DisableUntilAllTutorialsDone(panel->gameObject());
  }
}

}  // namespace PanelFactory::detail
