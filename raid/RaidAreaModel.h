#pragma once
// The raid areas: their look (overlay, fog and border colours, icon count) and up to five bonuses
// that hold for a whole fight, read from "RaidAreaInfo".
#include <array>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/gfx/Color.h"
#include "raid/RaidBonusInfo.h"
#include "raid/RaidEnemyTypes.h"

class InfoDoc;

struct ParsedRaidAreaInfo {
  RaidArea AreaID = RaidArea::None;
  std::string BorderColor = "#FFFFFF00";
  std::string OverlayColor = "#FFFFFF00";
  std::string FogBackColorMin = "#FFFFFF00";
  std::string FogBackColorMax = "#FFFFFF00";
  std::string FogFrontColorMin = "#FFFFFF00";
  std::string FogFrontColorMax = "#FFFFFF00";
  std::array<BonusType, 5> BonusTypes{};  // slots A to E
  std::array<double, 5> BonusAmounts{};
  int IconCount = 0;

  static ParsedRaidAreaInfo Parse(const InfoDoc& doc, int row);
};

struct RaidAreaInfo : ParsedRaidAreaInfo {
  std::vector<RaidBonusInfo> Bonuses() const;
};

class RaidAreaModel final : public Singleton<RaidAreaModel> {
 public:
  void Awake() override;
  void OnDestroy() override;

  void ParseAreaInfo(const InfoDoc& doc);
  void OnGameLoaded();

  const RaidAreaInfo* GetRaidAreaInfo(RaidArea area) const;
  platform::Color GetRaidAreaOverlayColor(RaidArea area) const;
  // The template path of the area's background, "Prefabs/RaidAreas/RaidArea2BG".
  static std::string GetRaidAreaBackgroundPath(RaidArea area);
  std::vector<RaidBonusInfo> GetAllAreaBonuses(bool includeNone) const;

  // Both in document order.
  std::vector<ParsedRaidAreaInfo> allParsedRaidAreaInfo;
  std::vector<RaidAreaInfo> allRaidAreaInfo;
  bool isInit = false;

 private:
  platform::Connection gameLoaded_;
};
