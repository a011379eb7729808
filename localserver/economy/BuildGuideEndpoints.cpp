// The build guides' server side: which recommended items each player has been paid for, and
// collecting a section. Each id must be in that guide's row of "BuildGuideInfo", owned by the
// server's own records (a confirmed talent, a discovered or salvaged artifact, an equipment look
// ever owned) and not paid before; the row's reward is paid per item. Anything else is refused with 400 and the server's view of the guide, nothing written.
#include <algorithm>
#include <set>
#include <sstream>

#include "data/InfoDocs.h"
#include "localserver/core/DecimalNumber.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/economy/SkillTreeServer.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kLog = "buildguide";

// Ties the category a request names to its two columns in the guide document. The category string
// is also the key in the reply's dictionary and the value CollectSection's ownership branches
// compare with, so it has to stay the same in all three places.
struct Section {
  const char* category;  // the server key
  const char* idsColumn;
  const char* rewardColumn;
};
// A category added here is read and listed at once, but its items stay refused until
// CollectSection gets an ownership branch for it, because `owned` starts out false there.
constexpr Section kSections[] = {
    {"equipment_collection", "EquipmentCollection", "EquipmentCollectionReward"},
    {"talent_id_collection", "TalentIDCollection", "TalentIDCollectionReward"},
    {"artifact_id_collection", "ArtifactIDCollection", "ArtifactIDCollectionReward"},
};

// Empty pieces are dropped, so "a,,b" gives a and b, and an empty cell gives an empty list. Spaces
// are kept: "a, b" yields " b", which does not match an id "b".
std::vector<std::string> SplitIds(const std::string& text) {
  std::vector<std::string> ids;
  std::istringstream pieces(text);
  std::string piece;
  while (std::getline(pieces, piece, ',')) {
    if (!piece.empty()) ids.push_back(piece);
  }
  return ids;
}

// The diamonds a reward string pays ("Diamonds:20"); other kinds are not paid by this server.
double RewardDiamonds(const std::string& reward) {
  double diamonds = 0;
  std::istringstream elements(reward);
  std::string element;
  // Elements add up, so "Diamonds:20;Diamonds:5" pays 25. One without a colon is skipped silently,
  // one of another kind is logged and skipped.
  while (std::getline(elements, element, ';')) {
    const size_t colon = element.find(':');
    if (colon == std::string::npos) continue;
    if (element.substr(0, colon) != "Diamonds") {
      platform::LogError(kLog, "reward not paid by this server: " + element);
      continue;
    }
    // An amount that does not parse adds nothing and a negative one counts as 0, so a reward
    // string cannot take diamonds away.
    if (std::optional<double> amount = DecimalNumber::Parse(element.substr(colon + 1))) {
      diamonds += std::max(0.0, *amount);
    }
  }
  return diamonds;
}

// ReadGuide fills both maps with one entry per section, which is why CollectSection can use at()
// on either once it has found the category in `ids`.
struct GuideRow {
  std::map<std::string, std::vector<std::string>> ids;  // category -> ids
  std::map<std::string, std::string> rewards;           // category -> reward string
};

std::optional<GuideRow> ReadGuide(DocumentStore& documents, const std::string& guide) {
  const std::optional<std::string> text = documents.Read("BuildGuideInfo");
  if (!text) return std::nullopt;
  const InfoDoc doc = InfoDocs::ParseInfoDoc("BuildGuideInfo", *text);
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    // The first row with the guide's id wins. "None" is never accepted as a guide, even if a row
    // carries it.
    if (doc.GetCellString(row, "GuideID", false) != guide || guide == "None") continue;
    GuideRow out;
    for (const Section& section : kSections) {
      out.ids[section.category] = SplitIds(doc.GetCellString(row, section.idsColumn, false));
      out.rewards[section.category] = doc.GetCellString(row, section.rewardColumn, false);
    }
    return out;
  }
  return std::nullopt;
}

platform::Json GuideDictionary(const std::string& guide,
                               const std::vector<PlayerStore::GuideItem>& collected) {
  platform::Json dict = {{"guide_id", guide}};
  // The arrays are made before the items are sorted in, so a section with nothing collected still
  // answers with an empty list instead of a missing key.
  for (const Section& section : kSections) dict[section.category] = platform::Json::array();
  for (const PlayerStore::GuideItem& item : collected) {
    if (item.guide == guide) dict[item.category].push_back(item.item);
  }
  return dict;
}

EndpointReply Get(ServerContext& context, const EndpointRequest& request) {
  platform::Json reply = platform::Json::object();
  reply["build_guide"] = SkillTreeServer::BuildGuideJson(context, request.player->playerId);
  return {200, reply};
}

EndpointReply CollectSection(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const std::optional<std::string> guide = TextField(request.body, "guide_id");
  const std::optional<std::string> category = TextField(request.body, "category");
  const platform::Json ids = request.body.value("collection_ids", platform::Json());
  if (!guide || !category || !ids.is_array()) {
    return FailedReply({400, "guide_id, category and collection_ids are needed", {}});
  }
  const std::optional<GuideRow> row = ReadGuide(context.documents, *guide);
  if (!row || !row->ids.count(*category)) {
    return FailedReply({400, "no such guide section", {}});
  }
  std::vector<PlayerStore::GuideItem> items;
  std::set<std::string> named;
  for (const platform::Json& id : ids) {
    // insert() reports a repeated name through `second`. Repeats must stop here: the decision
    // below compares items only with those collected earlier, so ["a","a"] would otherwise be paid
    // twice.
    if (!id.is_string() || !named.insert(id.get<std::string>()).second) {
      return FailedReplyInBody(
          {400, "collection_ids must be distinct names",
           GuideDictionary(*guide, context.players.BuildGuideCollected(playerId))});
    }
    items.push_back({*guide, *category, id.get<std::string>()});
  }
  if (items.empty()) return FailedReply({400, "nothing to collect", {}});
  const std::vector<std::string>& listed = row->ids.at(*category);
  const double perItem = RewardDiamonds(row->rewards.at(*category));
  std::vector<PlayerStore::GuideItem> seen;
  // The store hands its own records to the callback, which either refuses or returns the counter
  // changes to make with the new items. One refused item refuses the whole request.
  const bool paid = context.players.CollectBuildGuide(
      playerId, items,
      [&](const std::vector<PlayerStore::GuideItem>& collected,
          const std::map<std::string, int>& tree,
          const std::vector<PlayerStore::ArtifactRow>& artifacts,
          const std::vector<std::string>& looks) -> std::optional<std::map<std::string, double>> {
        // Copied before the first check, so that a refusal can answer with the collected items the
        // decision was based on.
        seen = collected;
        for (const PlayerStore::GuideItem& item : items) {
          // For this return type {} is an empty optional, which means refused. It is not an empty
          // map of counter changes.
          if (std::find(listed.begin(), listed.end(), item.item) == listed.end()) return {};
          if (std::find(collected.begin(), collected.end(), item) != collected.end()) return {};
          bool owned = false;
          if (item.category == "talent_id_collection") {
            // A talent present in the tree at level 0 does not count as owned.
            auto it = tree.find(item.item);
            owned = it != tree.end() && it->second > 0;
          } else if (item.category == "artifact_id_collection") {
            owned = std::any_of(artifacts.begin(), artifacts.end(),
                                [&item](const auto& a) { return a.artifactId == item.item; });
          } else if (item.category == "equipment_collection") {
            owned = std::find(looks.begin(), looks.end(), item.item) != looks.end();
          }
          if (!owned) return {};
        }
        // The section's reward is paid once per item: three items at "Diamonds:20" add 60.
        return std::map<std::string, double>{
            {"diamond_received_server", perItem * static_cast<double>(items.size())}};
      });
  if (!paid) {
    return FailedReplyInBody(
        {400, "those items cannot be collected", GuideDictionary(*guide, seen)});
  }
  platform::Json reply = PlayerCurrencies::CounterJson(context, playerId);
  platform::Json rewards = platform::Json::array();
  const int diamonds = static_cast<int>(perItem * static_cast<double>(items.size()));
  if (diamonds > 0) {
    rewards.push_back({{"item_type", "diamonds"}, {"data", {{"count", diamonds}}}});
  }
  reply["rewards"] = rewards;
  // Read again after the write, so the dictionary already holds the items just paid for.
  reply["single_build_guide"] =
      GuideDictionary(*guide, context.players.BuildGuideCollected(playerId));
  return {200, reply};
}

}  // namespace

namespace SkillTreeServer {

platform::Json BuildGuideJson(ServerContext& context, const std::string& playerId) {
  const std::vector<PlayerStore::GuideItem> collected =
      context.players.BuildGuideCollected(playerId);
  // Gathers each guide once, in sorted order. A guide with nothing collected does not appear in
  // the list.
  std::set<std::string> guides;
  for (const PlayerStore::GuideItem& item : collected) guides.insert(item.guide);
  platform::Json list = platform::Json::array();
  for (const std::string& guide : guides) list.push_back(GuideDictionary(guide, collected));
  return list;
}

}  // namespace SkillTreeServer

// Declared ahead because the macro on the next line names the function before its definition.
void AddBuildGuideEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(BuildGuide, AddBuildGuideEndpoints);

// The handlers dereference request.player, so both routes need AuthPolicy::Required. The lambdas
// hold `context` by reference, so it must outlive the table.
void AddBuildGuideEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/build_guide/get", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Get(context, r); });
  table.Add("POST", "/build_guide/collect", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return CollectSection(context, r); });
}
