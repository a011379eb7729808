#pragma once
// The server save exchange: hands a sync reply to every IServerSave model, collects their state
// into the "save_string" text, and loads them from a downloaded progress reply. Init, run when
// the component wakes, takes the participant classes; each call reaches their live instance
// afresh, so a scene reload never leaves a pointer to a destroyed model behind.
#include <string>
#include <utility>
#include <vector>

#include "foundation/ServerSaveParticipants.h"
#include "platform/core/Component.h"
#include "platform/net/JsonFwd.h"

class ServerSave : public platform::Component {
 public:
  // Takes the live instance of every participant, in visit order.
  static void Init();
  // Every participant reads the same reply.
  static void SyncToServer(const platform::Json* data);
  // The "save_string" text: one object per participant that wrote something.
  static std::string GetServerSave();
  // Loads every participant; "save_string" is removed from the reply and merged per class,
  // the reply's own keys winning.
  static void LoadServerSave(platform::Json* allSaveDicts);

 protected:
  void Awake() override { Init(); }

 private:
  struct Participant {
    std::string className;
    ServerSaveParticipants::Accessor instance;
  };
  // The live instances, in visit order; classes with no instance now are left out.
  static std::vector<std::pair<const std::string*, IServerSave*>> LiveParticipants();
  static std::vector<Participant>& Participants();
};
