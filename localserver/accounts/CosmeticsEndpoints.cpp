// The profile's looks: the avatar and frame, the title and the backgrounds a player shows, each
// changed only to what the server's record owns, and the cheater reports.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/accounts/ProfileServer.h"
#include "localserver/core/ServerContext.h"

namespace {

using Json = platform::Json;

// The type picks the rule by which Owner::OwnsAvatar reads value: a whole number for "Stage", a
// pet and a level parted by a comma for "PetLevel". For other types the value is not read.
struct AvatarRow {
  std::string type;
  std::string value;
  bool incremental = false;
};

// The catalogues the client reads, from the same documents.
struct Catalogue {
  // The ids in the document's row order, each once. The map below sorts by id, so lists that must
  // follow the document walk this instead.
  std::vector<std::string> avatarOrder;
  std::map<std::string, AvatarRow> avatars;
  std::map<std::string, std::string> frames;  // id -> unlock type
  // Never holds 0, which stands for no title at all.
  std::set<long long> titles;
  std::map<std::string, std::string> backgrounds;  // id -> "Player" or "Raid"
};

std::shared_ptr<const InfoDoc> ReadDoc(DocumentStore& documents, const char* name) {
  return documents.Table(name);
}

// Wraps the text in a one-field object so that table cells and request fields go through the same
// number reading. Empty when that finds no whole number.
std::optional<long long> Whole(const std::string& text) {
  return PlayerCurrencies::WholeField(Json{{"v", text}}, "v");
}

// A document that is not there leaves its part of the catalogue empty, and the ids of that kind
// are then unknown instead of causing a failure.
Catalogue BuildCatalogue(DocumentStore& documents) {
  Catalogue c;
  if (std::shared_ptr<const InfoDoc> doc = ReadDoc(documents, "AvatarInfo")) {
    for (int r = 0; r < doc->GetRowCount(); ++r) {
      const std::string id = doc->GetCellString(r, "AvatarID", false);
      if (id.empty() || id == "None") continue;
      AvatarRow row{doc->GetCellString(r, "AvatarUnlockType", false),
                    doc->GetCellString(r, "UnlockValue", false),
                    !doc->GetCellString(r, "IncrementBgColor", false).empty()};
      // Tested before the assignment below, which would make every id look present. With rows A,
      // B, A the order is A, B, while the data kept for A comes from the third row.
      if (!c.avatars.count(id)) c.avatarOrder.push_back(id);
      c.avatars[id] = row;
    }
  }
  if (std::shared_ptr<const InfoDoc> doc = ReadDoc(documents, "AvatarFrameInfo")) {
    for (int r = 0; r < doc->GetRowCount(); ++r) {
      const std::string id = doc->GetCellString(r, "AvatarFrameID", false);
      // "None" is not stored because Owner::OwnsFrame answers for it without the catalogue.
      if (!id.empty() && id != "None") c.frames[id] = doc->GetCellString(r, "UnlockType", false);
    }
  }
  if (std::shared_ptr<const InfoDoc> doc = ReadDoc(documents, "PlayerTitleInfo")) {
    for (int r = 0; r < doc->GetRowCount(); ++r) {
      if (auto id = Whole(doc->GetCellString(r, "TitleID", false)); id && *id != 0) {
        c.titles.insert(*id);
      }
    }
  }
  if (std::shared_ptr<const InfoDoc> doc = ReadDoc(documents, "ProfileBackgroundInfo")) {
    for (int r = 0; r < doc->GetRowCount(); ++r) {
      const std::string id = doc->GetCellString(r, "ProfileBackgroundID", false);
      if (!id.empty()) c.backgrounds[id] = doc->GetCellString(r, "ProfileBackgroundType", false);
    }
  }
  return c;
}

// Built once for the documents' texts: every sync reads it, and building it from four tables
// was a sixth of a sync's time.
std::shared_ptr<const Catalogue> ReadCatalogue(DocumentStore& documents) {
  // Must name every document BuildCatalogue reads, since the result is kept for the texts of
  // these. The builder ignores the texts it is handed and reads the parsed tables.
  static const std::string kNames[] = {"AvatarInfo", "AvatarFrameInfo", "PlayerTitleInfo",
                                       "ProfileBackgroundInfo"};
  return documents.Derived<Catalogue>(kNames, [&](std::span<const DocumentStore::Text>) {
    return std::make_shared<const Catalogue>(BuildCatalogue(documents));
  });
}

// The ids of every kind are compared as text, titles too, so a title's number has to be turned
// into text before asking. A kind with no entry has no grants.
bool Granted(const PlayerStore::LooksRecord& looks, const char* kind, const std::string& id) {
  auto it = looks.granted.find(kind);
  return it != looks.granted.end() && std::find(it->second.begin(), it->second.end(), id) !=
                                          it->second.end();
}

// What the server's own rules give: the starting avatars, the stages it believes and the pet
// levels of the experience it keeps.
struct Owner {
  // Only a reference: whoever makes an Owner must hold the catalogue's shared pointer for as long
  // as the Owner is used.
  const Catalogue& catalogue;
  std::map<std::string, int64_t> petLevels;

  // An id outside the catalogue is not owned even if it was granted. A grant is looked at before
  // the unlock rule, so a "Stage" avatar can be owned below its stage.
  bool OwnsAvatar(const PlayerStore::LooksRecord& looks, const std::string& id) const {
    auto it = catalogue.avatars.find(id);
    if (it == catalogue.avatars.end()) return false;
    const AvatarRow& row = it->second;
    if (row.type == "Auto" || Granted(looks, "avatar", id)) return true;
    if (row.type == "Stage") {
      // A value that is no whole number leaves the avatar locked. With the value "300", a believed
      // stage of 300 owns it and 299 does not.
      std::optional<long long> stage = Whole(row.value);
      return stage && looks.believedStage >= *stage;
    }
    if (row.type == "PetLevel") {
      // "PetA,50" splits into the pet "PetA" and the level 50. A pet with no entry in petLevels
      // fails even when the level asked for is 0.
      const size_t comma = row.value.find(',');
      if (comma == std::string::npos) return false;
      auto pet = petLevels.find(row.value.substr(0, comma));
      std::optional<long long> level = Whole(row.value.substr(comma + 1));
      return pet != petLevels.end() && level && pet->second >= *level;
    }
    return false;
  }
  bool OwnsFrame(const PlayerStore::LooksRecord& looks, const std::string& id) const {
    // Both spellings mean no frame, so a player can always take the frame off.
    if (id.empty() || id == "None") return true;
    auto it = catalogue.frames.find(id);
    return it != catalogue.frames.end() && (it->second == "Auto" || Granted(looks, "frame", id));
  }
  bool OwnsTitle(const PlayerStore::LooksRecord& looks, long long id) const {
    // Title 0 takes the title off and needs no grant. Any other title needs both a catalogue entry
    // and a grant, as titles have no unlock rule of their own here.
    return id == 0 || (catalogue.titles.count(id) && Granted(looks, "title", std::to_string(id)));
  }
  bool OwnsBackground(const PlayerStore::LooksRecord& looks, const std::string& kind,
                      const std::string& id) const {
    // An empty id clears the slot. Otherwise the catalogue's type must match the slot, so a
    // granted "Raid" background is still refused as the "Player" one.
    if (id.empty()) return true;
    auto it = catalogue.backgrounds.find(id);
    return it != catalogue.backgrounds.end() && it->second == kind &&
           Granted(looks, "background", id);
  }
  // The count an incremental avatar shows: the owned avatars of its unlock type.
  int64_t Achievement(const PlayerStore::LooksRecord& looks, const std::string& avatar) const {
    auto it = catalogue.avatars.find(avatar);
    if (it == catalogue.avatars.end() || !it->second.incremental) return 0;
    // The avatar itself is counted if owned, and so are avatars of its type that are not
    // incremental. With five "Stage" avatars of which three are owned, the count is 3.
    int64_t count = 0;
    for (const auto& [id, row] : catalogue.avatars) {
      if (row.type == it->second.type && OwnsAvatar(looks, id)) ++count;
    }
    return count;
  }
};

// The pet levels are worked out here once, so the Owner does not see experience gained after it
// was made.
Owner OwnerFor(ServerContext& context, const Catalogue& catalogue, const std::string& playerId) {
  Owner owner{catalogue, {}};
  // The floor of 1 keeps a zero or negative setting from becoming the divisor below.
  const double xpPerLevel = std::max(
      1.0, PlayerCurrencies::ServerVar(context.documents, "petXpRequiredToLevel", 100));
  for (const auto& [pet, xp] : context.players.Pets(playerId).xp) {
    // The cast drops the fraction: at 100 experience a level, 250 gives level 2 and 99 gives level
    // 0.
    owner.petLevels[pet] = static_cast<int64_t>(static_cast<double>(xp) / xpPerLevel);
  }
  return owner;
}

// The titles come out in rising order, as the set holds them, and without 0.
Json OwnedTitles(const Owner& owner, const PlayerStore::LooksRecord& looks) {
  Json titles = Json::array();
  for (long long id : owner.catalogue.titles) {
    if (owner.OwnsTitle(looks, id)) titles.push_back(id);
  }
  return titles;
}

EndpointReply ChangeAvatar(ServerContext& context, const EndpointRequest& request) {
  // The default makes a missing field read as empty text, so an empty optional here means a field
  // of the wrong type. Whether the field was sent at all is asked separately below.
  const std::optional<std::string> avatar = TextField(request.body, "avatar", "");
  const std::optional<std::string> frame = TextField(request.body, "avatar_frame", "");
  if (!avatar || !frame) return FailedReply({400, "avatar and avatar_frame must be texts", {}});
  const bool changeAvatar = request.body.contains("avatar");
  const bool changeFrame = request.body.contains("avatar_frame");
  if (!changeAvatar && !changeFrame) return FailedReply({400, "nothing to change", {}});
  // Held in a local until the handler returns, because both the reference below and the Owner
  // point into it.
  const std::shared_ptr<const Catalogue> held = ReadCatalogue(context.documents);
  const Catalogue& catalogue = *held;
  const std::string& playerId = request.player->playerId;
  const Owner owner = OwnerFor(context, catalogue, playerId);
  std::optional<ErrorReply> refusal;
  int64_t achievement = 0;
  // The grants and the stage are judged on the record handed to the callback, the same one the
  // change is built from. Both checks come before any change, so an owned avatar sent with a frame
  // that is not owned changes neither.
  context.players.ChangeLooks(playerId, [&](const PlayerStore::LooksRecord& looks)
                                            -> std::optional<PlayerStore::LooksRecord> {
    // Clears what an earlier run of the callback may have left, so the answer matches the last
    // run.
    refusal.reset();
    // Unlike an empty frame, an empty avatar is refused, since the catalogue has no such id.
    if (changeAvatar && !owner.OwnsAvatar(looks, *avatar)) {
      refusal = ErrorReply{403, "the avatar is not owned", {}};
      return std::nullopt;
    }
    if (changeFrame && !owner.OwnsFrame(looks, *frame)) {
      refusal = ErrorReply{403, "the avatar frame is not owned", {}};
      return std::nullopt;
    }
    PlayerStore::LooksRecord next = looks;
    if (changeAvatar) next.avatar = *avatar;
    // No frame is stored as empty text only; the replies turn it back into "None".
    if (changeFrame) next.frame = *frame == "None" ? std::string() : *frame;
    // Counted for the avatar that will be worn, so a request that changes only the frame also
    // brings the count up to date. It is 0 for an avatar that is not incremental.
    next.avatarAchievement = owner.Achievement(looks, next.avatar);
    achievement = next.avatarAchievement;
    return next;
  });
  if (refusal) return FailedReply(*refusal);
  return {200, Json{{"avatar_achievement", achievement}}};
}

EndpointReply ListUnlockTypeAchievements(ServerContext& context, const EndpointRequest& request) {
  const std::shared_ptr<const Catalogue> held = ReadCatalogue(context.documents);
  const Catalogue& catalogue = *held;
  const std::string& playerId = request.player->playerId;
  const Owner owner = OwnerFor(context, catalogue, playerId);
  const PlayerStore::LooksRecord looks = context.players.Looks(playerId);
  Json counts = Json::object();
  for (const std::string& id : catalogue.avatarOrder) {
    // The lookup cannot throw: BuildCatalogue gives every id in avatarOrder a row in the map.
    const std::string& type = catalogue.avatars.at(id).type;
    if (type.empty()) continue;
    // The type is entered before ownership is asked, so a type of which the player owns nothing is
    // still listed with 0.
    if (!counts.contains(type)) counts[type] = 0;
    if (owner.OwnsAvatar(looks, id)) counts[type] = counts[type].get<int64_t>() + 1;
  }
  return {200, counts};
}

// Works as ChangeAvatar does, but a refusal also carries the owned titles and the current one,
// both taken from the record that was judged.
EndpointReply ChangeTitle(ServerContext& context, const EndpointRequest& request) {
  const std::optional<long long> title = PlayerCurrencies::WholeField(request.body, "title_id");
  if (!title) return FailedReply({400, "title_id must be a whole number", {}});
  const std::shared_ptr<const Catalogue> held = ReadCatalogue(context.documents);
  const Catalogue& catalogue = *held;
  const std::string& playerId = request.player->playerId;
  const Owner owner = OwnerFor(context, catalogue, playerId);
  std::optional<ErrorReply> refusal;
  context.players.ChangeLooks(playerId, [&](const PlayerStore::LooksRecord& looks)
                                            -> std::optional<PlayerStore::LooksRecord> {
    refusal.reset();
    if (!owner.OwnsTitle(looks, *title)) {
      // The refusal tells the client what the server holds, so it can put itself right.
      refusal = ErrorReply{406, "the title is not owned",
                           Json{{"titles", OwnedTitles(owner, looks)}, {"title_id", looks.title}}};
      return std::nullopt;
    }
    PlayerStore::LooksRecord next = looks;
    next.title = *title;
    return next;
  });
  // In the body: the client reads a refusal's "extra" only there.
  if (refusal) return FailedReplyInBody(*refusal);
  return {200, Json{{"title_id", *title}}};
}

EndpointReply ChangeBackground(ServerContext& context, const EndpointRequest& request) {
  // A missing field reads as empty text, and both slots are written below. A request that names
  // only one background therefore clears the other.
  const std::optional<std::string> player = TextField(request.body, "player_background_id", "");
  const std::optional<std::string> raid = TextField(request.body, "raid_background_id", "");
  if (!player || !raid) return FailedReply({400, "background ids must be texts", {}});
  const std::shared_ptr<const Catalogue> held = ReadCatalogue(context.documents);
  const Catalogue& catalogue = *held;
  const std::string& playerId = request.player->playerId;
  const Owner owner = OwnerFor(context, catalogue, playerId);
  std::optional<ErrorReply> refusal;
  context.players.ChangeLooks(playerId, [&](const PlayerStore::LooksRecord& looks)
                                            -> std::optional<PlayerStore::LooksRecord> {
    refusal.reset();
    // Both slots are judged before either is written, so one refused background leaves the two as
    // they were.
    if (!owner.OwnsBackground(looks, "Player", *player) ||
        !owner.OwnsBackground(looks, "Raid", *raid)) {
      refusal = ErrorReply{403, "the background is not owned", {}};
      return std::nullopt;
    }
    PlayerStore::LooksRecord next = looks;
    next.playerBackground = *player;
    next.raidBackground = *raid;
    return next;
  });
  if (refusal) return FailedReply(*refusal);
  return {200, Json{{"player_background_id", *player}, {"raid_background_id", *raid}}};
}

EndpointReply ReportCheater(ServerContext& context, const EndpointRequest& request) {
  // A missing field, one that is not text and an empty one all end up as empty text and get the
  // same 400.
  const std::string code = TextField(request.body, "cheater_id").value_or("");
  if (code.empty() || code == request.player->playerCode) {
    return FailedReply({400, "cheater_id must name another player", {}});
  }
  // Looked up before the report is stored, so a code that belongs to no player leaves no report
  // behind.
  if (!context.players.LooksByCode(code)) return FailedReply({404, "no such player", {}});
  if (!context.players.AddCheaterReport(request.player->playerId, code, context.NowUnix())) {
    return FailedReply({409, "the player was reported already", {}});
  }
  return {200, Json{{"reported", code}}};
}

}  // namespace

void ProfileServer::AddSyncKeys(ServerContext& context, const std::string& playerId, Json& reply) {
  const std::shared_ptr<const Catalogue> held = ReadCatalogue(context.documents);
  const Catalogue& catalogue = *held;
  const Owner owner = OwnerFor(context, catalogue, playerId);
  // Read once, so the looks and the grant lists in the reply all describe the same record.
  const PlayerStore::LooksRecord looks = context.players.Looks(playerId);
  reply["current_avatar"] = looks.avatar;
  reply["current_avatar_achievement"] = looks.avatarAchievement;
  // Each kind's grants found once: a sync walks every avatar, frame and background of the
  // catalogue, and looking each up by its kind again was most of this part's time.
  static const std::vector<std::string> kNone;
  // Returns a reference into looks, or to the static empty list when the kind has no grants, so no
  // ids are copied. The results may not outlive looks.
  auto grantedOf = [&looks](const char* kind) -> const std::vector<std::string>& {
    auto it = looks.granted.find(kind);
    return it == looks.granted.end() ? kNone : it->second;
  };
  auto holds = [](const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  const std::vector<std::string>& grantedAvatars = grantedOf("avatar");
  Json avatars = Json::array();
  // Only granted avatars are listed here; those owned just through "Auto", "Stage" or "PetLevel"
  // are left out. Walking the catalogue keeps its order and drops grants whose id it does not
  // have.
  if (!grantedAvatars.empty()) {
    for (const std::string& id : catalogue.avatarOrder) {
      if (holds(grantedAvatars, id)) avatars.push_back(id);
    }
  }
  reply["extra_player_avatars"] = std::move(avatars);
  // As Owner::OwnsFrame answers for each frame of the catalogue.
  const std::vector<std::string>& grantedFrames = grantedOf("frame");
  Json frames = Json::array();
  for (const auto& [id, type] : catalogue.frames) {
    // States the rule of Owner::OwnsFrame a second time, so a change to one has to be made in the
    // other.
    if (id.empty() || id == "None" || type == "Auto" || holds(grantedFrames, id)) {
      frames.push_back(Json{{"avatar_frame_id", id}});
    }
  }
  reply["unlocked_frames"] = std::move(frames);
  reply["avatar_frame_id"] = looks.frame.empty() ? std::string("None") : looks.frame;
  reply["titles"] = OwnedTitles(owner, looks);
  reply["current_title"] = looks.title;
  const std::vector<std::string>& grantedBackgrounds = grantedOf("background");
  Json backgrounds = Json::array();
  for (const auto& [id, type] : catalogue.backgrounds) {
    // Both types go into one list, without saying which slot a background fits.
    if (holds(grantedBackgrounds, id)) backgrounds.push_back(Json{{"background_id", id}});
  }
  reply["unlocked_backgrounds"] = std::move(backgrounds);
  reply["player_background_id"] = looks.playerBackground;
  reply["raid_background_id"] = looks.raidBackground;
}

// Finds the player by code instead of id and gives only what is worn, under the same keys as the
// sync. For an unknown code the reply is left untouched.
void ProfileServer::AddPublicLooks(ServerContext& context, const std::string& playerCode,
                                   Json& reply) {
  std::optional<PlayerStore::LooksRecord> looks = context.players.LooksByCode(playerCode);
  if (!looks) return;
  reply["current_avatar"] = looks->avatar;
  reply["current_avatar_achievement"] = looks->avatarAchievement;
  reply["avatar_frame_id"] = looks->frame.empty() ? std::string("None") : looks->frame;
  reply["current_title"] = looks->title;
  reply["player_background_id"] = looks->playerBackground;
  reply["raid_background_id"] = looks->raidBackground;
}

namespace {

// A kind other than these four is never known. A title's text must read as a whole number before
// it is looked up. The title "0" and the frame "None" are not known here, though a player may
// choose them.
bool InCatalogue(const Catalogue& catalogue, const std::string& kind, const std::string& itemId) {
  return (kind == "avatar" && catalogue.avatars.count(itemId)) ||
         (kind == "frame" && catalogue.frames.count(itemId)) ||
         (kind == "background" && catalogue.backgrounds.count(itemId)) ||
         (kind == "title" && Whole(itemId) && catalogue.titles.count(*Whole(itemId)));
}

}  // namespace

bool ProfileServer::IsKnown(ServerContext& context, const std::string& kind, const std::string& itemId) {
  return InCatalogue(*ReadCatalogue(context.documents), kind, itemId);
}

// The catalogue is asked first, so an unknown item never reaches the store. False can therefore
// mean an unknown item or a grant the store did not make.
bool ProfileServer::Grant(ServerContext& context, const std::string& playerId,
                          const std::string& kind, const std::string& itemId) {
  return InCatalogue(*ReadCatalogue(context.documents), kind, itemId) &&
         context.players.GrantCosmetic(playerId, kind, itemId, context.NowUnix());
}

struct ProfileServer::Ownership::Impl {
  // Must stay declared before owner: members are initialised in the order of declaration, and
  // owner is built from this pointer and keeps a reference to what it points at.
  std::shared_ptr<const Catalogue> catalogue;
  Owner owner;
  // A copy taken when the object is made; grants that come later are not seen through it.
  PlayerStore::LooksRecord looks;
  Impl(ServerContext& context, const std::string& playerId)
      : catalogue(ReadCatalogue(context.documents)),
        owner(OwnerFor(context, *catalogue, playerId)),
        looks(context.players.Looks(playerId)) {}
};

// Reads the catalogue, pets and looks once, so that many items can be asked about without reading
// them again.
ProfileServer::Ownership::Ownership(ServerContext& context, const std::string& playerId)
    : impl_(std::make_unique<Impl>(context, playerId)) {}

// Defined here because the unique pointer can delete Impl only where the whole type is visible.
ProfileServer::Ownership::~Ownership() = default;

bool ProfileServer::Ownership::Known(const std::string& kind, const std::string& itemId) const {
  return InCatalogue(*impl_->catalogue, kind, itemId);
}

bool ProfileServer::Ownership::Owns(const std::string& kind, const std::string& itemId) const {
  // Comes first because the title branch below dereferences the parsed number without a check, and
  // because it leaves "background" as the only kind for the last line. It also makes the frame
  // "None" count as not owned here.
  if (!Known(kind, itemId)) return false;
  const Owner& owner = impl_->owner;
  const PlayerStore::LooksRecord& looks = impl_->looks;
  if (kind == "avatar") return owner.OwnsAvatar(looks, itemId);
  if (kind == "frame") return owner.OwnsFrame(looks, itemId);
  if (kind == "title") return owner.OwnsTitle(looks, *Whole(itemId));
  // No slot is named in the question, so the grant decides alone, without the type check of
  // OwnsBackground.
  return Granted(looks, "background", itemId);
}

// Declared ahead of the macro, which names the function before its definition below.
void AddCosmeticsEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Cosmetics, AddCosmeticsEndpoints);

void AddCosmeticsEndpoints(EndpointTable& table, ServerContext& context) {
  auto add = [&](const char* path, EndpointReply (*handler)(ServerContext&, const EndpointRequest&)) {
    // The handlers use request.player without checking it, so these paths rely on the required
    // sign-in.
    table.Add("POST", path, AuthPolicy::Required,
              [&context, handler](const EndpointRequest& r) { return handler(context, r); });
  };
  add("/player/change_avatar", ChangeAvatar);
  add("/player/list_unlock_type_achievements", ListUnlockTypeAchievements);
  add("/player/change_title", ChangeTitle);
  add("/player/change_background", ChangeBackground);
  add("/player/report_cheater", ReportCheater);
}
