// The skill tree's server side: collecting the skill points earned by the stages reached.
#include "localserver/EndpointGroups.h"
#include "localserver/PlayerCurrencies.h"
#include "localserver/PlayerStore.h"

namespace {

EndpointReply Collect(ServerContext& context, const EndpointRequest& request) {
  // A missing or non-whole stage comes back empty and gets the same 400 reply as a negative one; 0
  // is accepted.
  const std::optional<long long> stage = PlayerCurrencies::WholeField(request.body, "stage");
  if (!stage || *stage < 0) {
    return FailedReply({400, "stage must be a whole number of at least 0", {}});
  }
  return {200, PlayerCurrencies::CollectSkillPoints(context, request.player->playerId, *stage)};
}

}  // namespace

// Declared ahead of its definition because the macro below already names it.
void AddSkillTreeEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(SkillTree, AddSkillTreeEndpoints);

void AddSkillTreeEndpoints(EndpointTable& table, ServerContext& context) {
  // The handler keeps a reference to context, so context must outlive the table. Collect reads
  // request.player unchecked, relying on AuthPolicy::Required.
  table.Add("POST", "/skilltree/collect", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Collect(context, r); });
}
