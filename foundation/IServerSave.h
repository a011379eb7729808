#pragma once
// A model that the game server also keeps. Dictionaries use the server's snake_case keys.
#include "platform/net/JsonFwd.h"

class IServerSave {
 public:
  virtual ~IServerSave() = default;
  // Updates the model from the reply of the periodic player sync (data flows from the server).
  virtual void SyncToServer(const platform::Json& saveDict) = 0;
  // Writes the state the server keeps into the empty object given; may write nothing.
  virtual void SaveToServer(platform::Json& saveDict) = 0;
  // Replaces the model's state with the server's.
  virtual void LoadFromServer(const platform::Json& saveDict) = 0;
};
