// The skill tree's server side: collecting the skill points earned by the stages reached.
#include <cmath>

#include "localserver/EndpointGroups.h"
#include "localserver/PlayerCurrencies.h"
#include "localserver/PlayerStore.h"

namespace {

EndpointReply Collect(ServerContext& context, const EndpointRequest& request) {
  const platform::Json& body = request.body;
  double stage = 0;
  bool readable = false;
  if (body.contains("stage")) {
    const platform::Json& value = body["stage"];
    if (value.is_number()) {
      stage = value.get<double>();
      readable = true;
    } else if (value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      char* end = nullptr;
      stage = std::strtod(text.c_str(), &end);
      readable = !text.empty() && end == text.c_str() + text.size();
    }
  }
  if (!readable || !std::isfinite(stage) || stage != std::floor(stage) || stage < 0 ||
      stage > 2e9) {
    return FailedReply({400, "stage must be a whole number of at least 0", {}});
  }
  return {200, PlayerCurrencies::CollectSkillPoints(context, request.player->playerId,
                                                    static_cast<int>(stage))};
}

}  // namespace

void AddSkillTreeEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(SkillTree, AddSkillTreeEndpoints);

void AddSkillTreeEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/skilltree/collect", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Collect(context, r); });
}
