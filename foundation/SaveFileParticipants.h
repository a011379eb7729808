#pragma once
// The classes taking part in the save files' interfaces; see ParticipantRegistry.
#include "foundation/ParticipantRegistry.h"

class ISavableGlobal;
class ISavableSystem;
class ISaveExport;

template <>
const std::vector<std::string>& ParticipantOrder<ISavableGlobal>();
template <>
const std::vector<std::string>& ParticipantOrder<ISavableSystem>();
template <>
const std::vector<std::string>& ParticipantOrder<ISaveExport>();

template <typename Interface>
using SaveFileParticipants = ParticipantRegistry<Interface>;

// In one .cpp of the participant class, at namespace scope:
//   SKYREND_SAVE_PARTICIPANT(ISavableGlobal, PlayerModel)
// The class needs a static `instance()` returning its live singleton or nullptr.
#define SKYREND_SAVE_PARTICIPANT(Interface, Class)           \
  static const SaveFileParticipants<Interface>::Registrar    \
      skyrendSaveParticipant_##Interface##_##Class {         \
#Class, []() -> Interface* { return Class::instance(); } \
  }
