/*
 * Carries save data between the server and the registered IServerSave instances. Init keeps their
 * accessors in one static list, and syncing, collecting and loading ask that list for live
 * pointers at the start of a call. Until Init has run the list is empty, so those calls reach
 * nobody. Loading first splits the "save_string" text off the reply, then gives a participant the
 * reply merged with its own part.
 */
#include "server/ServerSave.h"

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Log.h"
#include "platform/net/JsonRead.h"
#include "server/ServerLogMask.h"
#include "server/ServerRequest.h"

// Collects the scene's server-save participants in its Awake: after every one of them.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::Last(), ServerSave);

std::vector<ServerSave::Participant>& ServerSave::Participants() {
  static std::vector<Participant> participants;
  return participants;
}

void ServerSave::Init() {
  auto& participants = Participants();
  // Clearing first lets Init run again without listing a participant twice. An entry with no
  // instance at this moment stays out until the next Init.
  participants.clear();
  for (const auto& entry : ServerSaveParticipants::All()) {
    IServerSave* instance = entry.instance ? entry.instance() : nullptr;
    if (instance != nullptr) participants.push_back({entry.className, entry.instance});
  }
}

// The name pointers lead into the static list, so they hold only until Init rebuilds it.
std::vector<std::pair<const std::string*, IServerSave*>> ServerSave::LiveParticipants() {
  std::vector<std::pair<const std::string*, IServerSave*>> live;
  for (const Participant& p : Participants()) {
    if (IServerSave* instance = p.instance()) live.emplace_back(&p.className, instance);
  }
  return live;
}

void ServerSave::SyncToServer(const platform::Json* data) {
  if (data == nullptr) return;
  for (auto [name, instance] : LiveParticipants()) instance->SyncToServer(*data);
}

std::string ServerSave::GetServerSave() {
  platform::Json all = platform::Json::object();
  for (auto [name, instance] : LiveParticipants()) {
    platform::Json dict = platform::Json::object();
    instance->SaveToServer(dict);
    if (dict.is_object() && !dict.empty()) all[*name] = std::move(dict);
  }
  return ServerRequest::WriteJson(std::move(all));
}

namespace {

platform::Json TakePerClassMap(platform::Json& allSaveDicts) {
  platform::Json perClass = platform::Json::object();
  auto it = allSaveDicts.find("save_string");
  if (it == allSaveDicts.end()) return perClass;
  if (it->is_null()) {
    platform::LogError("server", "LoadServerSave: save_string is null in " +
                                     ServerLogMask::MaskedText(allSaveDicts));
    // Returns before the erase, so a null "save_string" stays in the reply that the participants
    // load.
    return perClass;
  }
  if (it->is_string() && !it->get<std::string>().empty()) {
    std::string error;
    std::optional<platform::Json> parsed = platform::ReadJson(it->get<std::string>(), &error);
    if (parsed && parsed->is_object()) {
      perClass = std::move(*parsed);
    } else {
      // The reply's own keys still load; only the per-class part is lost.
      platform::LogWarning("server", "LoadServerSave: save_string ignored: " +
                                         (parsed ? std::string("not a dictionary") : error));
    }
  }
  allSaveDicts.erase("save_string");
  return perClass;
}

}  // namespace

void ServerSave::LoadServerSave(platform::Json* allSaveDicts) {
  if (allSaveDicts == nullptr || !allSaveDicts->is_object()) return;
  platform::Json perClass = TakePerClassMap(*allSaveDicts);
  for (auto [name, instance] : LiveParticipants()) {
    auto own = perClass.find(*name);
    if (own == perClass.end() || !own->is_object()) {
      instance->LoadFromServer(*allSaveDicts);
      continue;
    }
    // The merge works on a copy, so one class's keys do not reach the next participant. With gold
    // 5 in the reply and gold 1, level 7 in the class part, the model loads gold 5, level 7.
    platform::Json merged = *allSaveDicts;
    for (const auto& [key, value] : own->items()) {
      if (!merged.contains(key)) merged[key] = value;
    }
    instance->LoadFromServer(merged);
  }
}
