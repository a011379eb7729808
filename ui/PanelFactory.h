#pragma once
// The frame of the panel factories. A factory opens one kind of panel with its data; it lives
// with the panel's class, in the owner's own header and .cpp, inside namespace PanelFactory, so
// no central list grows with every screen:
//
//   // myfeature/PetQuestPanel.h
//   namespace PanelFactory {
//   PetQuestPanel* CreatePetQuestPanel(int questId);
//   }
//   // myfeature/PetQuestPanel.cpp
//   PetQuestPanel* PanelFactory::CreatePetQuestPanel(int questId) {
//     return Open<PetQuestPanel>({.path = "Prefabs/PetQuestPanel", .title = "PET_QUEST"},
//                                [&](PetQuestPanel& panel) { panel.Init(questId); });
//   }
//
// Open does the common steps: it finds the template, asks the panel manager to create the panel
// (PanelModel::CreatePanel stays the only place that does), takes the panel class from the new
// root, runs the init and then applies the options. Every failure is a logged error and null.
#include <functional>
#include <string>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"
#include "ui/PanelScript.h"

class PanelModel;

namespace PanelFactory {

using PanelCallback = std::function<void(PanelScript*)>;

struct Options {
  std::string path{};  // "Prefabs/..."
  // The template of the player's test group when there is one (PanelModel::LoadVariantOrDefault).
  bool variant = false;
  // The path as the resource overrides give it, so an event may hand out its own template.
  bool resourceOverrides = false;
  platform::Vector2 offset{0, 0};
  std::string title{};
  std::string description{};
  PanelCallback yes{};
  PanelCallback no{};
  PanelCallback close{};
  // Added to the close callbacks after the init.
  PanelCallback addedClose{};
  bool notClosable = false;                   // MakePanelNotClosable
  bool hiddenDuringCriticalTutorial = false;  // DisableUntilAllTutorialsDone
};

namespace detail {
// Steps 1 and 2: the root's panel, or null. `model` null means the running panel manager.
PanelScript* Create(PanelModel* model, const Options& options);
// A template whose root lacks the wanted class: the panel goes again and the fault is logged.
void Reject(PanelScript* panel, const Options& options, const std::type_info& wanted);
// The options that follow the init.
void Finish(PanelModel* model, PanelScript* panel, Options& options);
}  // namespace detail

// The panel of class T, initialised by `init` (which may be empty), or null.
template <typename T>
T* Open(PanelModel* model, Options options, const std::function<void(T&)>& init = {}) {
  PanelScript* base = detail::Create(model, options);
  if (base == nullptr) return nullptr;
  T* panel = base->gameObject()->GetComponent<T>();
  if (panel == nullptr) {
    detail::Reject(base, options, typeid(T));
    return nullptr;
  }
  if (init) init(*panel);
  detail::Finish(model, panel, options);
  return panel;
}

template <typename T>
T* Open(Options options, const std::function<void(T&)>& init = {}) {
  return Open<T>(nullptr, std::move(options), init);
}

}  // namespace PanelFactory
