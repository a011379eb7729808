// The owners of the reward kinds: which folder grants each kind, and the owners that declared
// themselves or registered for a while.
#include <array>
#include <map>
#include <utility>

#include "platform/core/Log.h"
#include "rewards/RewardHooks.h"

namespace {

// Maps a reward kind to the function that grants it, from two tables. Declare fills the lasting
// one and accepts an owner only from the folder that kOwnerFolders names for the kind; Register
// fills the other for as long as the returned Fill lives. Find asks the registered table first, so
// a registration overrides a declared owner and uncovers it again when it ends.
constexpr const char* kLog = "rewards";

// The kinds a server reply can carry that the pipeline hands on, with the folder whose code
// grants them. Every other kind the pipeline grants itself, or no grant exists for it.
constexpr std::array<std::pair<RewardID, std::string_view>, 20> kOwnerFolders = {{
    {RewardID::Avatar, "profile"},
    {RewardID::Frame, "profile"},
    {RewardID::Pet, "pets"},
    {RewardID::PetXP, "pets"},
    {RewardID::SeasonalPet, "pets"},
    {RewardID::Equipment, "equipment"},
    {RewardID::Perk, "skills"},
    {RewardID::RaidTicket, "achievements"},
    {RewardID::RaidCard, "raid"},
    {RewardID::PlayerRaidXP, "raid"},
    {RewardID::ProfileBackground, "profile"},
    {RewardID::Alchemy, "events"},
    {RewardID::EquipmentSalvage, "equipment"},
    {RewardID::NumEquipmentSalvage, "equipment"},
    {RewardID::GorakSouls, "tome"},
    {RewardID::GorakCard, "tome"},
    {RewardID::Title, "profile"},
    {RewardID::BombGameCurrency, "events"},
    {RewardID::MinigameQuestCurrency, "events"},
    {RewardID::Sticker, "clan"},
}};

// A static inside a function is built on first use, so owners can be added during the static
// initialisation of other files, whatever order those run in.
std::map<RewardID, RewardOwners::Grant>& Registered() {
  static std::map<RewardID, RewardOwners::Grant> owners;
  return owners;
}

struct DeclaredOwner {
  std::string_view folder;
  RewardOwners::GrantFunction function = nullptr;
  RewardOwners::Grant grant;
};
std::map<RewardID, DeclaredOwner>& DeclaredTable() {
  static std::map<RewardID, DeclaredOwner> owners;
  return owners;
}

}  // namespace

RewardOwners::Fill& RewardOwners::Fill::operator=(Fill&& other) noexcept {
  // Without this test a self-move would erase the entry and leave the Fill empty.
  if (this != &other) {
    if (id_ != RewardID::None) Registered().erase(id_);
    id_ = other.id_;
    // The source gives up its id so that only one Fill erases the entry. If this one held Pet and
    // `other` held Title, Pet is unregistered and Title stays, now owned here.
    other.id_ = RewardID::None;
  }
  return *this;
}

RewardOwners::Fill::~Fill() {
  if (id_ != RewardID::None) Registered().erase(id_);
}

RewardOwners::Fill RewardOwners::Register(RewardID id, Grant grant) {
  // Nothing is stored for None or an empty grant, and the empty Fill erases nothing later.
  if (id == RewardID::None || !grant) return Fill();
  Registered()[id] = std::move(grant);
  // The caller has to keep this object; dropping it ends the registration at once.
  return Fill(id);
}

const RewardOwners::Grant* RewardOwners::Find(RewardID id) {
  // The pointer refers into the map. Adding other kinds does not move it, but it dangles once this
  // entry's Fill is gone.
  if (auto found = Registered().find(id); found != Registered().end()) return &found->second;
  if (auto found = DeclaredTable().find(id); found != DeclaredTable().end()) {
    return &found->second.grant;
  }
  return nullptr;
}

std::string_view RewardOwners::OwnerFolder(RewardID id) {
  for (const auto& [kind, folder] : kOwnerFolders) {
    if (kind == id) return folder;
  }
  return {};
}

std::vector<RewardID> RewardOwners::OwnedKinds() {
  std::vector<RewardID> kinds;
  // Relies on the kinds being numbered from 0 without gaps; the result follows that order.
  for (int i = 0; i < kRewardIDCount; ++i) {
    const auto id = static_cast<RewardID>(i);
    if (!OwnerFolder(id).empty()) kinds.push_back(id);
  }
  return kinds;
}

bool RewardOwners::Declare(RewardID id, std::string_view folder, GrantFunction grant) {
  const std::string_view expected = OwnerFolder(id);
  const std::string name(EnumName(id));
  if (grant == nullptr || expected.empty() || expected != folder) {
    platform::LogError(kLog, "Reward owner " + std::string(folder) + " refused for " + name +
                                 (expected.empty() ? ", which has no owner"
                                                   : ", owned by " + std::string(expected)));
    return false;
  }
  // The first declaration wins, and a later one is logged and leaves it unchanged.
  if (DeclaredTable().count(id)) {
    platform::LogError(kLog, "A second owner of " + name + " refused");
    return false;
  }
  // The folder is kept as a view, so its text must outlive the table, as a literal does. The
  // function is stored twice: as the callable that Find returns and as the plain pointer that
  // DeclaredOwners reports.
  DeclaredTable()[id] = {folder, grant, grant};
  return true;
}

std::vector<RewardOwners::Declared> RewardOwners::DeclaredOwners() {
  std::vector<Declared> owners;
  for (const auto& [id, owner] : DeclaredTable()) {
    owners.push_back({id, owner.folder, owner.function});
  }
  return owners;
}
