#pragma once
// The points shop as the server offers it: looks (avatars, frames, backgrounds, titles) for the
// main player's challenge points. Fetched when its page asks, in the main game and in a run; a
// purchase takes its balance and its grants from the reply. Not saved: each play scene starts it
// empty. Main thread only.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/JsonFwd.h"
#include "shop/ShopProductInfo.h"

class ServerResponse;

class ChallengeTournamentPointsShopModel : public Singleton<ChallengeTournamentPointsShopModel> {
 public:
  using Section = ShopSectionInfo<TimedShopProductInfo>;
  using ReplyCallback = std::function<void(const ServerResponse&)>;

  static constexpr const char* CHALLENGE_TOURNAMENT_SHOP_SECTION_AVATARS = "section_avatars";
  static constexpr const char* CHALLENGE_TOURNAMENT_SHOP_SECTION_AVATAR_FRAMES = "section_avatar_frames";
  static constexpr const char* CHALLENGE_TOURNAMENT_SHOP_SECTION_PROFILE_BACKGROUNDS =
      "section_profile_backgrounds";
  static constexpr const char* CHALLENGE_TOURNAMENT_SHOP_SECTION_TITLES = "section_titles";

  platform::Event<> ShopUpdatedDelegate;
  // Every section of the last reply, in the reply's order.
  std::vector<std::pair<std::string, Section>> ShopSectionInfos;
  bool ShopLoaded = false;
  bool IsRefreshing = false;
  // The next fetch passes the reply cache: set after a failed fetch and after every purchase reply.
  static bool needForceUpdate;

  void UpdateShop();
  void UpdateShop(const platform::Json& body);
  void Purchase(const std::string& sectionId, const std::string& productId, int cost,
                ReplyCallback callback = {});
  const Section* FindSection(const std::string& sectionId) const;

 private:
  // The server's count of the main player's points, less the points its rewards are about to
  // credit; false when the reply holds none.
  static bool TakeBalance(const platform::Json& body);
};
