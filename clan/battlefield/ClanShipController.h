#pragma once
// The clan ship over the battlefield: present while the player is in a clan (or plays a
// challenge tournament), one sailor per five further members, a cannon shot at the current
// monster every `clanShipAttackDuration` / `CompanionAttackRate` seconds of game time through
// the stage's attack queue, the Thunder Volley battery charged by ship hits and fired at its
// target, and the queue of clan crates, a shared one spent on the server once before it falls.
#include <optional>
#include <string>
#include <vector>

#include "battle/BackgroundTypes.h"
#include "battle/stage/DamageType.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

struct Crate {
  bool fromClan = false;
  std::string userName;
};

enum class ClanShipStates {
  EXITED = 0, EXITING = 1, ENTERING = 2, ENTERED = 3, THUNDER_VOLLEY_EQUIPPING = 4,
  THUNDER_VOLLEY_EQUIPPED = 5, THUNDER_VOLLEY_UNEQUIPPING = 6, THUNDER_VOLLEY_UNEQUIPPED = 7,
  THUNDER_VOLLEY_FIRING = 8, THUNDER_VOLLEY_FIRED = 9
};

class CrateButtonScript;

class ClanShipController final : public Singleton<ClanShipController>, public ISavableGlobal {
 public:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // ---- presence and shots ----
  void SetNumSailorsFromNumClanMembers(int numInClan);
  void EnterShip();
  void ExitShip();
  void SetAttackDuration();
  // Seconds between timed shots; never divides by a zero or negative attack rate.
  float AttackInterval() const;
  void Attack() { Attack(DamageType::ClanShip); }
  void Attack(DamageType damageType);
  bool shipEntered = false;
  int GetNumSailorsOnShip() const { return numSailors_; }
  ClanShipStates state = ClanShipStates::EXITED;
  bool canAttack = true;
  // The texture suffix of a background's theme.
  static std::string GetClanShipColor(BackgroundType type);
  void ChangeClanShipTheme(BackgroundType type);
  std::string themeSuffix;
  void SetClanShipAnimEnabled(bool enabled) { animEnabled_ = enabled; }

  // ---- Thunder Volley ----
  void ChargeShip();
  // Clamps to the battery and shows it on the HUD's filler (full when the battery is below 1).
  void SetThunderVolleyChargeAmount(float amount);
  void ResetShipCharge();
  // The save carried an active Thunder Volley across a challenge-run restart.
  bool ResumesThunderVolley() const { return loadThunderVolley_; }
  float ThunderVolleyCharge() const { return charge_; }
  bool IsTargetShown() const { return targetShown_; }
  void OnThunderVolleyButtonPressed();

  // ---- crates ----
  void AddClanCrate(const Crate& crate);
  void LaunchClanCrate();
  void ShipCratesSyncedHandler();
  int GetCrateCount() const { return static_cast<int>(clanCrates.size()); }
  Crate GetNextCrate() const { return clanCrates.empty() ? Crate{} : clanCrates.front(); }
  bool IsWaitingForCrateResponse() const { return waitingForCrate_; }
  // A press on the resting ship: with a crate queued, none on its way and none falling or
  // bursting, asks for the crate's confirmation (the screens open it).
  void OnClanShipPressed();
  // The crate fired and not yet burst: it falls from the cannon, lands and bursts by itself.
  platform::Handle<CrateButtonScript> launchedCrate;
  bool HasLaunchedCrate() const;
  // A fired crate bursting open at a point on the ground: its gold as coins, and the notice.
  void OnCrateBurst(const Crate& crate, const platform::Vector3& at);
  // Where the cannon is on the battlefield (world, the battlefield's camera); the ship's view
  // tells it while it shows the ship.
  platform::Vector3 GetCannonPos() const;
  void SetCannonPos(const platform::Vector3& world) { cannonPos_ = world; }
  platform::Event<const Crate&> CrateConfirmationRequestedDelegate;
  std::vector<Crate> clanCrates;

  // Counts of this session (the scripted player's summary).
  int shipShots = 0;
  int cratesOpened = 0;
  int thunderVolleyShots = 0;

  platform::Event<ClanShipStates> ClanShipStateChangedDelegate;

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

 private:
  void SetState(ClanShipStates next);
  void SpawnClanCrate(const Crate& crate);
  bool ThunderVolleyActive() const;

  int numSailors_ = 0;
  float untilShot_ = 0;
  float charge_ = 0;
  bool targetShown_ = false;
  bool waitingForCrate_ = false;
  bool animEnabled_ = true;
  bool shipMade_ = false;
  bool loadThunderVolley_ = false;
  std::optional<platform::Vector3> cannonPos_;
  std::vector<platform::Connection> connections_;
};
// The ship's scene object is driven by the controller itself.
using ClanShipScript = ClanShipController;
