/*
 * Fetches the points shop, keeps its sections in the reply's order, and carries out purchases made
 * with challenge points. A fetch and a successful purchase both end in UpdateShop(body), which
 * rebuilds the sections and tells the listeners. A purchase must take the server's balance first,
 * then grant the rewards, then update the shop, since the balance is set without the points that
 * the grant is about to add. Replies can outlive the model, so the callbacks reach it through a
 * handle and check it first.
 */
#include "tournaments/ChallengeTournamentPointsShopModel.h"

#include <algorithm>

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "player/model/PlayerModel.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/api/ChallengeAPI.h"
#include "tournaments/TournamentHooks.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Grants through the rewards and reads the player's points, so it comes after the player.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ChallengeTournamentModel", "PlayerModel"),
                        ChallengeTournamentPointsShopModel);

bool ChallengeTournamentPointsShopModel::needForceUpdate = false;

namespace {

constexpr const char* kLog = "tournaments";
constexpr const char* kMainAccount = "challenge_tournament_main_account_data";

// Shows nothing when there is no panel model; the callers have already logged the error.
void Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}

}  // namespace

void ChallengeTournamentPointsShopModel::UpdateShop() {
  if (IsRefreshing) return;
  IsRefreshing = true;
  platform::Handle<ChallengeTournamentPointsShopModel> self(this);
  ServerAPI::ChallengeTournamentPointsShop(
      [self](const ServerResponse& r) {
        ChallengeTournamentPointsShopModel* model = self.Get();
        if (!model) return;
        // Cleared before the reply is handled, so a listener of ShopUpdatedDelegate can start
        // another fetch right away.
        model->IsRefreshing = false;
        if (r.IsSuccess) {
          model->UpdateShop(r.data);
        } else {
          platform::LogError(kLog, r.ErrorMessage);
          needForceUpdate = true;
          // The sections are unchanged, but the page still hears that the fetch is over and can
          // stop waiting.
          model->ShopUpdatedDelegate.Invoke();
        }
      },
      this, needForceUpdate);
}

void ChallengeTournamentPointsShopModel::UpdateShop(const platform::Json& body) {
  if (!body.is_object()) {
    platform::LogError(kLog, "the points shop reply is not a record");
    return;
  }
  // Built aside and moved in once the whole reply is read. One section that does not parse costs
  // only itself, and a body that is no record leaves the old sections standing.
  std::vector<std::pair<std::string, Section>> sections;
  for (auto it = body.begin(); it != body.end(); ++it) {
    // The balance and the rewards ride beside the sections; a value that is no record is none.
    if (it.key() == "rewards" || it.key() == kMainAccount || !it->is_object()) continue;
    std::optional<Section> parsed;
    if (Section::TryParse(it.key(), body, parsed) && parsed) {
      sections.emplace_back(it.key(), std::move(*parsed));
    } else {
      platform::LogError(kLog, "the points shop section " + it.key() + " does not read; left out");
    }
  }
  ShopSectionInfos = std::move(sections);
  // A body with rewards comes from Purchase, which has already taken the balance and granted them.
  // With a balance of 45 that includes 5 granted points, a second call would set 40 again and lose
  // the 5.
  if (!body.contains("rewards")) TakeBalance(body);
  ShopLoaded = true;
  ShopUpdatedDelegate.Invoke();
}

// A linear search; null when the id is absent. The pointer goes into ShopSectionInfos and is good
// only until the next reply replaces the list.
const ChallengeTournamentPointsShopModel::Section* ChallengeTournamentPointsShopModel::FindSection(
    const std::string& sectionId) const {
  for (const auto& [id, section] : ShopSectionInfos) {
    if (id == sectionId) return &section;
  }
  return nullptr;
}

bool ChallengeTournamentPointsShopModel::TakeBalance(const platform::Json& body) {
  PlayerModel* player = PlayerModel::instance();
  auto main = body.find(kMainAccount);
  if (!player || main == body.end() || !main->is_object()) return false;
  // The default of -1 marks a missing count, so a true balance of 0 is still accepted.
  int balance = ZVTool::GetValueOrDefault<int>("current_challenge_points", *main, -1);
  if (balance < 0) return false;
  auto rewards = body.find("rewards");
  if (rewards != body.end() && rewards->is_array()) {
    for (const platform::Json& item : *rewards) {
      if (!item.is_object() || ZVTool::GetValueOrDefault<std::string>("item_type", item, "") != "challenge_points") {
        continue;
      }
      auto data = item.find("data");
      // The server's count already includes these points, and ProcessRewards will add them again:
      // 45 with a reward of 5 is set as 40 and ends at 45.
      if (data != item.end() && data->is_object()) balance -= ZVTool::GetValueOrDefault<int>("count", *data, 0);
    }
  }
  player->currencies().SetChallengePoints(std::max(0, balance));
  return true;
}

void ChallengeTournamentPointsShopModel::Purchase(const std::string& sectionId, const std::string& productId,
                                                  int cost, ReplyCallback callback) {
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ChallengeTournamentPointsShopModel> self(this);
  ServerAPI::ChallengeTournamentPointsShopPurchase(
      sectionId, productId,
      [self, blocker, cost, callback](const ServerResponse& r) {
        // Removed before anything else, so the screen is freed whether the purchase went through
        // or not.
        ScreenBlocker::Remove(blocker);
        if (r.IsSuccess) {
          // The server's balance when it sends one; the price otherwise.
          if (!TakeBalance(r.data)) {
            if (PlayerModel* player = PlayerModel::instance()) player->currencies().SpendChallengePoints(cost);
          }
          // The grant does not depend on the model: if the scene has gone in the meantime, the
          // player still receives the rewards and only the shop update is skipped.
          RewardModel::ProcessRewards(r, "Unknown", "", "", "rewards", true, nullptr);
          if (ChallengeTournamentPointsShopModel* model = self.Get()) model->UpdateShop(r.data);
        } else {
          platform::LogError(kLog, r.ErrorMessage);
          if (r.ErrorCode == "404") {
            Alert("OOPS", "CHALLENGE_TOURNAMENT_STORE_PRODUCT_UNAVAILABLE");
          } else if (r.ErrorCode == "406") {
            // No alert here: the client and the server disagree about the player, so a sync is
            // asked for instead.
            TournamentHooks::Get().syncPlayerExplicit();
          } else {
            Alert("ERROR", "ERROR_GENERIC");
          }
        }
        // Set before the callback runs, so a fetch started from the callback already passes the
        // cache.
        needForceUpdate = true;
        if (callback) callback(r);
      },
      this);
}
