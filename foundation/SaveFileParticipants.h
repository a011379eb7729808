#pragma once
// The classes taking part in the save files' interfaces; see ParticipantRegistry.
#include "foundation/ParticipantRegistry.h"

class ISavableGlobal;
class ISavableSystem;
class ISaveExport;

template <typename Interface>
using SaveFileParticipants = ParticipantRegistry<Interface>;

// In one .cpp of the participant class, at namespace scope:
//   SKYREND_SAVE_PARTICIPANT(ISavableGlobal, PlayerModel)
// or, for a class that does not come by its name:
//   SKYREND_SAVE_PARTICIPANT(ISavableGlobal, GameModel, SaveOrder::Before("ZVTime"))
// The class needs a static `instance()` returning its live singleton or nullptr.
#define SKYREND_SAVE_PARTICIPANT(Interface, Class, ...)             \
  static const SaveFileParticipants<Interface>::Registrar           \
      skyrendSaveParticipant_##Interface##_##Class(                 \
          #Class, []() -> Interface* { return Class::instance(); }, \
          DeclaredOrder::PlaceOf(__VA_ARGS__))
