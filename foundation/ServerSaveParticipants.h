#pragma once
// The classes taking part in the server save exchange; see ParticipantRegistry. It lives below
// server/ so that every folder's models can take part.
#include "foundation/IServerSave.h"
#include "foundation/ParticipantRegistry.h"

template <>
const std::vector<std::string>& ParticipantOrder<IServerSave>();

using ServerSaveParticipants = ParticipantRegistry<IServerSave>;

// In one .cpp of the participant class, at namespace scope:
//   SKYREND_SERVER_SAVE_PARTICIPANT(PlayerModel)
// The class needs a static `instance()` returning its live singleton or nullptr.
#define SKYREND_SERVER_SAVE_PARTICIPANT(Class)                              \
  static const ServerSaveParticipants::Registrar skyrendServerSave_##Class( \
      #Class, []() -> IServerSave* { return Class::instance(); })
