#pragma once
// The scripted player of headless runs (`skyrend --autoplay`) plays each subsystem's screens
// through a strategy that subsystem keeps beside its interface code, so its play changes where
// its screens change. A strategy offers turns, each with its place among every strategy's turns
// (once the game has drawn, the first turn that takes the screen ends the search), and the keys
// it adds to the run's result line, each group with its own place. It registers at static
// initialisation in its .cpp:
//
//   SKYREND_SCRIPTED_STRATEGY(FairiesAutoplay);
//
// and each run makes one of each, so no state lasts from run to run. A place is a number (the
// lists below); two equal places go by the turn's name. A strategy reads another's state by
// asking the player for it (`player().Strategy<PrestigeAutoplay>()`), only for one of a folder it
// may include; what a folder above would answer comes through a slot of a lower folder.
//
// The turns today, in order: 100 ended raid fight, 200 tutorials, 300 bundle popup, 400 profile,
// 500 fairy offer, 600 holiday notices, 700 ad chest, 800 messages, 900 challenge,
// 1000 tournament, 1100 prestige, 1200 skill tree, 1300 equipment, 1350 shard crates, 1400 pets,
// 1500 tome, 1600 practice raid, 1700 raid cards, 1800 solo raid, 1900 seasons, 2000 holiday,
// 2100 alchemy, 2200 bomb board, 2300 dungeon, 2400 achievements, 2500 clan raid, 2600 clan,
// 2700 global raid, 2800 shop, 2900 spell cast, 3000 spell unlock, 3050 perk use, 3100 levelling.
// The result line's groups: 100 prestige, 200 skill tree, 300 fairies, 400 equipment,
// 450 shard crates, 500 pets, 600 tome, 700 raid cards, 800 solo raid, 900 practice raid,
// 1000 seasons, 1100 holiday, 1200 dungeon, 1300 messages, 1400 presentation, 1500 clan,
// 1600 clan raid, 1700 global raid, 1800 profile, 1900 shop, 2000 achievements, 2100 tutorials,
// 2200 challenge, 2300 tournament, 2400 spells.
// app/Autoplay_test.cpp holds both orders: a run's line depends on them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector3.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"

namespace platform {
class Button;
class Camera;
class GameObject;
class ScrollView;
class Transform;
}  // namespace platform

class ScriptedPlayer;

class ScriptedStrategy {
 public:
  struct Turn {
    int place;
    std::string name;
    // True when it took this screen turn.
    std::function<bool()> take;
  };
  struct Fields {
    int place;
    std::string name;
    // Its keys of the result line, each ending with a comma.
    std::function<std::string()> write;
  };

  // A count of a model, which a prestige's new play scene starts again at 0: summed over the
  // run's scenes as each frame follows it.
  struct RunCount {
    long long total = 0;
    long long seen = 0;
    void Follow(long long now) {
      if (now > seen) total += now - seen;
      seen = now;
    }
    // With the model's count now, which the last frame may not have followed yet.
    long long With(long long now) const { return total + (now >= seen ? now - seen : now); }
  };

  virtual ~ScriptedStrategy() = default;
  virtual std::vector<Turn> Turns() { return {}; }
  virtual std::vector<Fields> ResultFields() const { return {}; }
  // Once the game has loaded, before the first turn.
  virtual void Start() {}
  // Each frame that presses nothing left over from the frame before, loaded or not.
  virtual void NewFrame() {}
  // Whether the battle's taps wait: a screen of its own stands over the monster.
  virtual bool HoldsBattleTaps() const { return false; }
  // A tap on the battle that goes before the monster's; true when it tapped.
  virtual bool TapBattle() { return false; }

  // The player whose run it plays, set when the run makes it.
  void Attach(ScriptedPlayer& player) { player_ = &player; }

 protected:
  // A turn spent waiting on the screens gives up after this many, so a lost reply or a panel that
  // never came cannot stall the run.
  static constexpr int kMaxWaitTurns = 40;
  ScriptedPlayer& player() const { return *player_; }
  // The player's services under their own names, so that a turn reads as the player's own.
  bool PressOnScreen(const platform::Camera* camera, const platform::Vector3& world);
  bool PressButton(const platform::Camera* camera, const platform::Button* button);
  void PressPanelButton(platform::Button* button);
  bool OpenTab(Tab wanted, platform::Button* tabButton);
  double Now() const;
  double StartTime() const;
  static platform::Camera* HudCamera();
  static platform::Camera* CameraDrawing(const platform::GameObject& object);
  static bool OnScreen(const platform::Camera* camera, const platform::Vector3& world);
  static bool InSight(const platform::Transform* hudObject);
  static bool HudInSight();
  static bool OnBattlefield(const platform::GameObject& object);
  static platform::ScrollView* TabList(Tab tab);
  static bool BringIntoView(platform::ScrollView* view, const platform::Transform* target);
  static bool Blocked();
  template <typename P>
  static P* OpenPanel();

 private:
  ScriptedPlayer* player_ = nullptr;
};

class ScriptedStrategies {
 public:
  using Factory = std::function<std::unique_ptr<ScriptedStrategy>()>;
  // A second registration of a name is ignored with a logged error.
  static void Register(std::string name, Factory factory);
  // One of each registered strategy, by name.
  static std::vector<std::unique_ptr<ScriptedStrategy>> MakeAll();
  // Their turns and result groups, each list by place, then by name: no link or registration
  // order decides.
  struct Order {
    std::vector<ScriptedStrategy::Turn> turns;
    std::vector<ScriptedStrategy::Fields> fields;
  };
  static Order InOrder(const std::vector<std::unique_ptr<ScriptedStrategy>>& strategies);

  struct Registrar {
    Registrar(const char* name, Factory factory) { Register(name, std::move(factory)); }
  };

 private:
  struct Entry {
    std::string name;
    Factory factory;
  };
  static std::vector<Entry>& Entries();
};

#define SKYREND_SCRIPTED_STRATEGY(Class)                                                     \
  static const ScriptedStrategies::Registrar skyrendScriptedStrategy_##Class(                \
      #Class, [] { return std::unique_ptr<ScriptedStrategy>(std::make_unique<Class>()); })

// What the strategies use of the scripted player: its presses, which only land where a touch at
// the object's place would, the clock and the run's figures.
class ScriptedPlayer {
 public:
  ScriptedPlayer() {
    for (const auto& strategy : strategies_) strategy->Attach(*this);
  }
  ScriptedPlayer(const ScriptedPlayer&) = delete;
  ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;
  virtual ~ScriptedPlayer() = default;
  virtual bool PressOnScreen(const platform::Camera* camera, const platform::Vector3& world) = 0;
  // Presses the button only when a touch at its place would reach it.
  virtual bool PressButton(const platform::Camera* camera, const platform::Button* button) = 0;
  // A press on a button of the open screens; one covered or out of sight is tapped as such.
  void PressPanelButton(platform::Button* button);
  // True once the tab is open; else presses its button where it shows (false).
  bool OpenTab(Tab wanted, platform::Button* tabButton);
  // Whether this frame's touch is down (a press was made this frame).
  virtual bool TouchDown() const = 0;
  virtual double Now() const = 0;
  // The game time the run started at.
  virtual double StartTime() const = 0;
  virtual std::uint32_t Seed() const = 0;
  // The prestige stage asked for; 0: never prestige.
  virtual int PrestigeStage() const = 0;
  // The counters of the result line's head.
  virtual void CountTap() = 0;
  virtual void CountSkillCast() = 0;

  // The run's strategy of that class, or null.
  template <typename S>
  S* Strategy() const {
    for (const auto& strategy : strategies_) {
      if (auto* found = dynamic_cast<S*>(strategy.get())) return found;
    }
    return nullptr;
  }

  static platform::Camera* HudCamera();
  // The camera that draws the object: the last drawn of those that see its layer; null when
  // none does (its layer hidden).
  static platform::Camera* CameraDrawing(const platform::GameObject& object);
  // Whether the world point, as the camera shows it, stands within the screen.
  static bool OnScreen(const platform::Camera* camera, const platform::Vector3& world);
  // Whether an object of the HUD stands on the screen: a raid fight turns the cameras to its
  // own place, away from the HUD, until it ends.
  static bool InSight(const platform::Transform* hudObject);
  // Whether the HUD's middle stands on the screen, as it does but in a raid fight.
  static bool HudInSight();
  // Whether the object of the battlefield stands on the screen where a touch reaches it, with
  // no widget over it: a fairy flying in under the side buttons is tapped once it is clear.
  static bool OnBattlefield(const platform::GameObject& object);
  // The menu's one scroll view, while it shows the tab's list.
  static platform::ScrollView* TabList(Tab tab);
  // Scrolls the list so that `target` stands in the middle of its view, as a swipe would; true
  // when it was in view already (with room for a row around it), so it can be pressed now.
  static bool BringIntoView(platform::ScrollView* view, const platform::Transform* target);
  // A claim's block: the screen takes no press until its reply.
  static bool Blocked();
  template <typename P>
  static P* OpenPanel() {
    for (const auto& handle : PanelModel::allPanels()) {
      PanelScript* panel = handle.Get();
      if (panel == nullptr || panel->markForDestroy) continue;
      if (auto* found = dynamic_cast<P*>(panel)) return found;
    }
    return nullptr;
  }

 protected:
  std::vector<std::unique_ptr<ScriptedStrategy>> strategies_ = ScriptedStrategies::MakeAll();
};

template <typename P>
P* ScriptedStrategy::OpenPanel() {
  return ScriptedPlayer::OpenPanel<P>();
}
