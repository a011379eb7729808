/*
 * Parses the flags, builds an engine on a hand-driven clock, creates and loads the models in it,
 * then runs the game's own fight scene frame by frame while feeding it taps. The result is one
 * JSON line written after the loop. The load chain, the base damage query and the shared random
 * generator are borrowed on the way, and small guard objects put each back on return. The models
 * have to be loaded before the raid is built, and the generator seeded before the scene is
 * created, so that the fight's draws start from the seed.
 */
#include "raid/RaidSimulation.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>

#include "foundation/EnumNames.h"
#include "foundation/LoadChain.h"
#include "foundation/NetFormat.h"
#include "platform/core/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusModel.h"
#include "raid/ClanDungeonScript.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidAreaModel.h"
#include "raid/RaidCombatEventLogger.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "foundation/SaveDict.h"
#include "foundation/ZVToolCollections.h"

namespace {

using Json = platform::Json;
constexpr double kFrame = 1.0 / 60.0;
// Long enough for any ladder fight: entrances, every lord change and the end panel.
constexpr int kMaxFrames = 60 * 600;

// Time moves only through Advance, so a fight doesn't depend on how fast the machine runs.
class SteppedClock final : public platform::IClock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

struct SimOptions {
  int tier = 1, level = 1;
  int64_t taps = 0;
  uint32_t seed = 0;
  // Sorted by card ID, so the order of the cards in --deck doesn't reach the fight; a card named
  // twice keeps the later level.
  std::map<RaidCardID, int> deck;
};

bool ParseInt(const std::string& text, int64_t min, int64_t max, int64_t& out) {
  return NetFormat::TryParseInteger(text, out, min, max);
}

// Flags come in pairs. A number outside its range makes its branch false and falls through to the
// last else, so --tier 0 is reported as a bad flag. On a false return, o may be partly filled.
bool ParseOptions(const std::vector<std::string>& args, SimOptions& o, std::ostream& err) {
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string& flag = args[i];
    if (i + 1 >= args.size()) {
      err << "skyrend: " << flag << " takes a value\n";
      return false;
    }
    const std::string& value = args[i + 1];
    int64_t n = 0;
    if (flag == "--type") {
      if (value != "practice") {
        err << "skyrend: --raid-sim fights practice raids only\n";
        return false;
      }
    } else if (flag == "--tier" && ParseInt(value, 1, 1000, n)) {
      o.tier = static_cast<int>(n);
    } else if (flag == "--level" && ParseInt(value, 1, 1000, n)) {
      o.level = static_cast<int>(n);
    } else if (flag == "--taps" && ParseInt(value, 0, 1000000, n)) {
      o.taps = n;
    } else if (flag == "--seed" && ParseInt(value, 0, UINT32_MAX, n)) {
      o.seed = static_cast<uint32_t>(n);
    } else if (flag == "--deck") {
      std::size_t start = 0;
      // For "A:1,B:2" the items run from 0 to 3 and from 4 to 7; start then becomes 8, past the
      // size of 7, and the loop ends. A trailing comma leaves one empty item, which is refused,
      // while an empty value means no cards.
      while (start <= value.size() && !value.empty()) {
        const std::size_t end = std::min(value.find(',', start), value.size());
        const std::string item = value.substr(start, end - start);
        const std::size_t colon = item.find(':');
        const RaidCardID card = ParseEnum<RaidCardID>(item.substr(0, colon), false, false, RaidCardID::None);
        if (card == RaidCardID::None || colon == std::string::npos ||
            !ParseInt(item.substr(colon + 1), 1, 1000, n)) {
          err << "skyrend: --deck takes Card:level pairs, not \"" << item << "\"\n";
          return false;
        }
        o.deck[card] = static_cast<int>(n);
        start = end + 1;
      }
    } else {
      err << "skyrend: bad --raid-sim flag " << flag << " " << value << "\n";
      return false;
    }
  }
  return true;
}

// The outermost living layer under a random position of the lord.
RaidEnemyPart DrawTarget(const GorakLordInfo& lord, std::mt19937& random) {
  std::vector<RaidEnemyPart> targets;
  for (const RaidEnemyPartInfo* part : lord.MonsterParts()) {
    // The skeleton part stands for its position, so a position is listed once however many layers
    // it has left.
    if (part->PartType != RaidEnemyPartType::Skeleton) continue;
    const RaidEnemyPartInfo* outer = lord.GetOutermostPart(part->Part, true);
    if (outer && outer->State != RaidEnemyPartState::Defeated) targets.push_back(outer->Part);
  }
  if (targets.empty()) return RaidEnemyPart::None;
  // A modulo on the generator's raw output gives the same draw with every standard library, which
  // uniform_int_distribution doesn't promise.
  return targets[random() % targets.size()];
}

}  // namespace

// Returns 2 also when the ladder has no such level, and 1 when the level exists but can't be
// fought. Reaching the frame limit still prints the line and returns 0.
int RunRaidSimulation(const std::vector<std::string>& args, unsigned seed, std::ostream& out,
                      std::ostream& err) {
  SimOptions options;
  options.seed = seed;
  if (!ParseOptions(args, options, err)) return 2;

  auto clock = std::make_unique<SteppedClock>();
  // The engine takes the clock over; this pointer stays usable as long as the engine lives.
  SteppedClock* time = clock.get();
  platform::Engine engine(std::move(clock));
  auto step = [&] {
    time->Advance(kFrame);
    engine.Step();
  };
  LoadChain::Raise(LoadStep::BonusModelLoaded);
  // The load stands where it stood before on every way out.
  struct RestartLoad {
    ~RestartLoad() { LoadChain::Restart(); }
  } restartLoad;
  platform::GameObject::Create("BonusModel")->AddComponent<BonusModel>();
  // The deck's cards at the levels asked: their bonuses go up when the fight starts.
  auto* traits = platform::GameObject::Create("RaidTraitModel")->AddComponent<RaidTraitModel>();
  auto* cards = platform::GameObject::Create("RaidCardModel")->AddComponent<RaidCardModel>();
  SaveDict<ISavableGlobal> newGame;
  traits->LoadFromSaveDict(newGame);
  cards->LoadFromSaveDict(newGame);
  Json held{{"cards", Json::array()}};
  for (const auto& [card, cardLevel] : options.deck) {
    held["cards"].push_back(Json{{"skill_name", std::string(EnumName(card))},
                                 {"level", cardLevel},
                                 {"quantity_received", 1},
                                 {"quantity_spent", 0}});
  }
  cards->LoadCardsFromDict(held, true);
  // A tap hits for the raid level's base damage, as in the game.
  struct BaseDamage {
    // Copied before the query is replaced below. The replacement uses traits, which belongs to the
    // engine's objects; this guard is declared after the engine, so it is destroyed first and the
    // old query is back in time.
    std::function<double()> kept = ClanDungeonModel::PlayerBaseDamageQuery();
    ~BaseDamage() { ClanDungeonModel::PlayerBaseDamageQuery() = kept; }
  } baseDamage;
  ClanDungeonModel::PlayerBaseDamageQuery() = [traits] {
    return traits->GetPlayerTraitValue(RaidPlayerTraitID::BaseDamage);
  };
  auto* enemies = platform::GameObject::Create("RaidEnemyModel")->AddComponent<RaidEnemyModel>();
  auto* areas = platform::GameObject::Create("RaidAreaModel")->AddComponent<RaidAreaModel>();
  auto* levels = platform::GameObject::Create("RaidLevelModel")->AddComponent<RaidLevelModel>();
  enemies->OnGameLoaded();
  areas->OnGameLoaded();
  levels->OnGameLoaded();
  step();

  const RaidLevelInfo* level = levels->GetRaidLevelInfo(options.tier, options.level, false);
  if (!level) {
    err << "skyrend: no raid level " << options.tier << "." << options.level << "\n";
    return 2;
  }
  std::unique_ptr<RaidData> raid = ClanRaidModel::BuildLocalRaidData(*level, RaidType::Practice);
  if (!raid->IsFightable()) {
    err << "skyrend: raid level " << options.tier << "." << options.level << " cannot be fought\n";
    return 1;
  }
  RaidDeckCards deck;
  for (const auto& [card, cardLevel] : options.deck) deck.push_back(card);

  // One generator for the fight: the targets drawn here and the cards' proc rolls.
  std::mt19937& random = ZVTool::SharedRandom();
  const std::mt19937 keptRandom = random;
  struct RestoreRandom {
    std::mt19937& random;
    std::mt19937 kept;
    ~RestoreRandom() { random = kept; }
  } restoreRandom{random, keptRandom};
  // Seeded after the models have loaded, so whatever they may have drawn doesn't shift the fight.
  random.seed(options.seed);
  int lordsDefeated = 0;
  bool panel = false;
  ClanDungeonScript* scene = ClanDungeonModel::CreateClanDungeon(*raid, deck, -1);
  // Stands in for showing the panel: the flag ends the loop below. The handler refers to a local,
  // so the scene is destroyed before this function returns.
  scene->ShowEndPanel = [&](ClanDungeonScript&) { panel = true; };
  platform::Connection defeats =
      scene->GorakLordMomentOfDefeatEvent.Connect([&] { ++lordsDefeated; });
  int64_t tapsLeft = options.taps;
  // The limit is 60 * 600 = 36000 frames, ten minutes of fight time.
  for (int frame = 0; frame < kMaxFrames && !panel; ++frame) {
    // One tap a frame while a lord can be attacked, as a finger on the part buttons would.
    if (tapsLeft > 0 && scene->IsMonsterAttackable() && scene->GorakLord()) {
      const RaidEnemyPart target = DrawTarget(*scene->GorakLord(), random);
      // With nothing to hit, the tap is kept for a later frame.
      if (target != RaidEnemyPart::None) {
        // On the part's box, where flying card hits look for their part.
        const RaidEnemyPartButton* button = scene->GetRaidEnemyButtonFromPart(target);
        const platform::Vector3 at = button ? button->GetBounds().center : platform::Vector3{};
        scene->OnPlayerTappedMonsterPart({at.x, at.y}, target);
        --tapsLeft;
      }
    }
    // Fixed taps spent: the rest of the attack runs out on the clock.
    step();
  }

  // An object from the start, so an empty deck prints {} and not null.
  Json procs = Json::object();
  for (const auto& [card, cardLevel] : options.deck) {
    int count = 0;
    // Procs are counted per index; the card's number is their sum, and 0 when there are no
    // entries.
    for (const auto& [index, n] : RaidCombatEventLogger::GetCardEventSummary(card).procCountDict) count += n;
    procs[std::string(EnumName(card))] = count;
  }
  Json line{{"taps", scene->GetTapCount()},
            {"totalDamage", scene->TotalDamageDealt()},
            {"lordsDefeated", lordsDefeated},
            {"procs", procs},
            {"attacks", RaidCombatEventLogger::GetAttackLog()},
            {"event_log", RaidCombatEventLogger::GetEventLogJSON()}};
  out << line.dump() << "\n";
  // This comes after the line is written, since the totals are read from the scene.
  scene->CleanUpAndDestroy(false);
  step();
  return 0;
}
