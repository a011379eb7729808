#pragma once
// The classes taking part in the server save exchange; see ParticipantRegistry. It lives below
// server/ so that every folder's models can take part. Their order is the one the server
// expects the server save's classes in.
#include "foundation/IServerSave.h"
#include "foundation/ParticipantRegistry.h"

using ServerSaveParticipants = ParticipantRegistry<IServerSave>;

// In one .cpp of the participant class, at namespace scope:
//   SKYREND_SERVER_SAVE_PARTICIPANT(PlayerModel)
// or, with a place of its own: SKYREND_SERVER_SAVE_PARTICIPANT(X, SaveOrder::After("Y")).
// The class needs a static `instance()` returning its live singleton or nullptr.
#define SKYREND_SERVER_SAVE_PARTICIPANT(Class, ...)                         \
  static const ServerSaveParticipants::Registrar skyrendServerSave_##Class( \
      #Class, []() -> IServerSave* { return Class::instance(); },           \
      DeclaredOrder::PlaceOf(__VA_ARGS__))
