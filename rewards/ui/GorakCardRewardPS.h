#pragma once
// Reveals a Gorak card summon: each card flies from the spawn point into its slot on a board,
// the ordinary cards turn face up one by one, and the two rarest rarities get a pause and a
// reveal of their own. Fast summons shorten every step and turn all cards at once; automatic
// summons fade the cards out and end by themselves.
#include <map>
#include <vector>

#include "rewards/ui/RewardPS.h"

// One card slot of the board: the card's picture from the tome's sheet (named by its id) under
// its white silhouette, which fades away as the card is revealed; the two rarest rarities pulse.
// Without the drawn art a slot shows the card's id on a back tinted by rarity.
class GorakCardRewardItem : public platform::Component {
 public:
  static constexpr const char* kCollection = "GorakCardCollection";
  platform::Handle<platform::Sprite> cardBack;
  platform::Handle<platform::Sprite> cardFace;
  platform::Handle<platform::Sprite> sprite;
  platform::Handle<platform::Sprite> spriteSilhouette;
  platform::Handle<RichTextLabel> cardName;
  platform::Vector3 revealRareScaleTo{1.3f, 1.3f, 1};
  float revealRareScaleDur = 0.1f;
  GorakCardRewardInfo card;
  bool revealed = false;

  void Init(const GorakCardRewardInfo& info);
  void Reveal(float duration);
  void FadeOut(float duration);

  static GorakCardRewardItem* Create(platform::GameObject* parent, int slot);
};

class GorakCardRewardPS : public RewardPS {
 public:
  static constexpr int kRareRarity3 = 3;
  static constexpr int kRareRarity4 = 4;

  std::vector<platform::Handle<platform::GameObject>> rewardRows;
  std::vector<platform::Handle<GorakCardRewardItem>> listItems;
  std::map<int, std::vector<platform::Handle<GorakCardRewardItem>>> cardsByRarity;
  bool didFinish = false;

  float startDelay = 0.2f, spawnDuration = 0.45f, spawnStagger = 0.3f, revealDelay = 0.2f,
        revealDuration = 0.25f, endDelay = 0.3f, fadeOutDuration = 0.4f;
  float startDelayFast = 0.05f, spawnDurationFast = 0.2f, spawnStaggerFast = 0.1f,
        revealDelayFast = 0.05f, revealDurationFast = 0.15f, endDelayFast = 0.1f,
        fadeOutDurationFast = 0.2f;
  float revealRareDelay = 0.5f, revealRareDuration = 0.6f;

  float StartDelay() const;
  float SpawnDuration() const;
  float SpawnStagger() const;
  float RevealDelay() const;
  float RevealDuration() const;
  float EndDelay() const;
  float FadeOutDuration() const;

  void RunRewardAnimation() override;
  void DarkScreenClickedHandler() override;
  platform::Vector3 GetSpawnPosition() const;
  static bool ShouldPlayRareAnimation(int rarity);
  // How many board rows n cards light: rows of 6 and 7 alternately, until they hold more than n.
  static int RowsFor(int n);

  static platform::GameObject* Build(platform::GameObject* parent);

 private:
  platform::Routine RevealRoutine();
  platform::RoutineHandle routine_;
};
