#pragma once
// One clan member's contribution to the clan's event currency. The name is shown as written,
// never read as markup.
#include <string>

#include "platform/net/JsonFwd.h"

class HolidayClanLeaderboardData {
 public:
  HolidayClanLeaderboardData() = default;
  explicit HolidayClanLeaderboardData(const platform::Json& dict);
  void Init(std::string name, std::string playerCode, int currentContributionAmount);
  platform::Json GetDict() const;

  std::string Name;
  std::string PlayerCode;
  int CurrentContributionAmount = 0;
};
