#pragma once
// The health bar above the battlefield: the monster's name, a fill in proportion to the health
// left, the health as text, a header icon that tells whether the boss drops equipment, a spark
// effect while the monster is stunned and, in a tournament, the honour badge. It only listens
// and reads the monster model; it changes nothing in the battle.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/TextLabels.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"

class MonsterHPScript : public Singleton<MonsterHPScript> {
 public:
  static constexpr platform::Color kWhite{1, 1, 1, 1};
  static constexpr platform::Color kHonourYellow{1, 0.92156863f, 0.015686275f, 1};

  platform::Handle<platform::Sprite> barBGSprite;
  platform::Handle<platform::Sprite> fillSprite;
  platform::Handle<platform::Sprite> headerIcon;
  platform::Handle<TextMeshLabel> monsterNameText;
  platform::Handle<TextMeshLabel> monsterHPText;
  platform::Handle<platform::GameObject> electricity;
  platform::Handle<platform::GameObject> honourVisuals;
  platform::Handle<TextMeshLabel> honourAmountText;
  platform::Handle<platform::Sprite> honourIcon;

  int honourTextSizeOffet = 70;
  platform::Vector2 honourOrigPixelDimensions;
  float BAR_PIXEL_WIDTH = 0;
  float BAR_PIXEL_HEIGHT = 0;

  void UpdateHPColors();
  void UpdateHonourVisuals();
  void DamageDealtToMonsterHandler();
  void UpdateMonsterHPText();
  void UpdateMonsterNameText();
  void MonsterSpawnHandler();
  void LanguageChangedHandler();
  void MonsterStunnedHandler(bool stunned);
  void BossTimerStartedHandler();
  void BossTimerEndedHandler();
  void GameLoadedHandler();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  double HonourInForce() const;
  void SetText(TextMeshLabel* label, const std::string& text);
  void SetTextColour(TextMeshLabel* label, const platform::Color& colour);

  std::vector<platform::Connection> connections_;
  // The localized name of each monster shown, by its type and number, so a spawn builds no
  // text; emptied when the language changes.
  std::map<std::pair<int, int>, std::string> nameCache_;
};
