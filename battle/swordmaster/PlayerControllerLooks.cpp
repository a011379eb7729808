// The sword master's looks, the contract effects and the clan ship's coordinated offensive.
#include <string>

#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// Dresses the sword master, puts the contract effects on him and takes the clan ship's offensive
// from its ready event to the shot. Backpack and look events end in SetEquipment or SetDefault,
// which send a slash to the state handler, an aura to an object of its own and the rest to the
// sprite. Auras and contract effects are template copies held by handles, and a new one replaces
// the old. The offensive runs on two flags: clanPlayerButtonEnabled lets one click through, and
// that click sets shipQTEReadyToAttack, which lets one shot through.
constexpr char kLog[] = "PlayerController";
constexpr char kAuraFolder[] = "Prefabs/AuraPrefabs/";
constexpr char kForbiddenFolder[] = "Prefabs/SkillTree/ForbiddenContract/";
constexpr char kRoyalFolder[] = "Prefabs/SkillTree/RoyalContract/";

PlayerControllerHooks& Hooks() {
  return PlayerControllerHooks::Get();
}

}  // namespace

// --- looks -------------------------------------------------------------------------------------

void PlayerController::UpdatedBackpackHandler(EquipmentAction action, const EquippedItem* item) {
  switch (action) {
    case EquipmentAction::Init:
      // The first Init dresses every listed slot, with the default look where nothing is equipped.
      // Later ones are ignored, so they cannot undo looks set since.
      if (equipmentInited) return;
      equipmentInited = true;
      for (EquipmentCategory category :
           {EquipmentCategory::Weapon, EquipmentCategory::Hat, EquipmentCategory::Suit,
            EquipmentCategory::Aura, EquipmentCategory::Slash}) {
        if (std::optional<EquippedItem> equipped = Hooks().equippedItem(category)) {
          SetEquipment(&*equipped);
        } else {
          SetDefault(category);
        }
      }
      break;
    case EquipmentAction::Equip:
      SetEquipment(item);
      // The item may be null here; SetEquipment ignores that by itself, but this read needs its
      // own check.
      if (item && item->PrimaryBonus == BonusType::JackpotGold) skipNextJackpot = true;
      break;
    // Hide puts on the item it is given, just as Equip does, but leaves skipNextJackpot alone.
    case EquipmentAction::Hide: SetEquipment(item); break;
    default: break;
  }
}

// The slot is read again and the look passed in is not used. An empty slot keeps the present look.
void PlayerController::UpdateLookHandler(EquipmentCategory category, EquipmentID) {
  if (std::optional<EquippedItem> equipped = Hooks().equippedItem(category)) {
    SetEquipment(&*equipped);
  }
}

void PlayerController::SetEquipment(const EquippedItem* item) {
  if (item) SetEquipment(item->Category, item->Look);
}

// Weapon, hat and suit all take the default branch to the sprite. When the state handler or the
// sprite is missing, the look is dropped without a log.
void PlayerController::SetEquipment(EquipmentCategory category, EquipmentID look) {
  switch (category) {
    case EquipmentCategory::Slash:
      if (stateHandler) stateHandler->SetSlash(look);
      break;
    case EquipmentCategory::Aura: SetAura(look); break;
    default:
      if (playerSprite) playerSprite->SetEquipment(category, look);
      break;
  }
}

void PlayerController::SetDefault(EquipmentCategory category) {
  switch (category) {
    case EquipmentCategory::Slash:
      if (stateHandler) stateHandler->SetSlash(EquipmentID::SlashDefault);
      break;
    case EquipmentCategory::Aura: SetAura(EquipmentID::AuraDefault); break;
    default:
      if (playerSprite) playerSprite->SetDefaultEquipment(category);
      break;
  }
}

// An empty result means there is no aura to load: the default look, None, or a number that no look
// has. Since the path is built from the enum's own name, a value from outside cannot put other
// text into it; Aura_Fire gives Prefabs/AuraPrefabs/Aura_Fire.
std::string PlayerController::AuraResourcePath(EquipmentID look) {
  if (look == EquipmentID::AuraDefault || look == EquipmentID::None) return {};
  std::string_view name = EnumName(look);
  if (name.empty()) return {};
  return kAuraFolder + std::string(name);
}

void PlayerController::SetAura(EquipmentID look) {
  // The old aura goes before the new look is examined, so the default, an unknown look or a
  // missing template all leave him without one.
  if (GameObject* aura = currentAura.Get()) GameObject::Destroy(aura);
  currentAura = {};
  if (look == EquipmentID::AuraDefault) return;
  const std::string path = AuraResourcePath(look);
  if (path.empty()) {
    platform::LogError(kLog, "No aura for look " + std::to_string(static_cast<int>(look)) + ".");
    return;
  }
  // A known look without a template is no error, unlike a look without a name above.
  if (!platform::Templates::Has(path)) return;
  GameObject* copy = platform::Templates::Instantiate(path);
  if (copy == nullptr) return;
  copy->transform()->SetPosition(SpritePosition());
  currentAura = platform::Handle<GameObject>(copy);
  // Called last, when the aura already stands at the sprite's position and is held by the handle.
  Hooks().dressAura(copy, look);
}

// --- contracts ---------------------------------------------------------------------------------

void PlayerController::StartForbiddenContractActiveAnimation() {
  if (playerSprite) {
    GameObject* go = playerSprite->gameObject();
    // Measured from the start scale and not the present one, so a second start does not make him
    // grow again. When he already has this size, no tween is started.
    const Vector3 target{playerSpriteStartScale.x * 4.0f / 3.0f,
                         playerSpriteStartScale.y * 4.0f / 3.0f, playerSpriteStartScale.z};
    if (!(go->transform()->localScale() == target)) {
      platform::TweenService::Instance().Scale(go, target, 0.5f).SetEase(platform::Ease::InBounce);
    }
  }
  ConfigureForbiddenContractPS(true);
  SetPlayerSpriteMaterialColor(platform::Color{0, 0, 0, 1});
}

void PlayerController::EndForbiddenContractActiveAnimation() {
  if (playerSprite) {
    platform::TweenService::Instance()
        .Scale(playerSprite->gameObject(), playerSpriteStartScale, 0.5f)
        .SetEase(platform::Ease::OutBounce);
  }
  // The effect is hidden, not destroyed; the handle keeps it until ConfigureContractPS replaces
  // it.
  SetActive(forbiddenContractPS, false);
  SetPlayerSpriteMaterialColor(platform::Color{1, 1, 1, 1});
}

void PlayerController::StartRoyalContractParticle() {
  ConfigureRoyalContractPS(true);
}

void PlayerController::EndRoyalContractParticle() {
  SetActive(royalContractPS, false);
}

// The talent is looked up on each call, so an effect made before the talent was unlocked keeps its
// old form until it is configured again.
void PlayerController::ConfigureForbiddenContractPS(bool active) {
  const bool pact = TalentUnlocked(TalentID::TerrifyingPact);
  ConfigureContractPS(
      forbiddenContractPS,
      std::string(kForbiddenFolder) +
          (pact ? "ForbiddenContractPSTerrifyingPactVariant" : "ForbiddenContractPS"),
      active);
}

void PlayerController::ConfigureRoyalContractPS(bool active) {
  const bool pact = TalentUnlocked(TalentID::TerrifyingPact);
  ConfigureContractPS(royalContractPS,
                      std::string(kRoyalFolder) +
                          (pact ? "RoyalContractPSTerrifyingPactVariant" : "RoyalContractPS"),
                      active);
}

// Replaces the effect in the slot. An empty path is logged and keeps the old effect, while a path
// without a template removes the old one and leaves the slot empty. With active false the new
// effect is made but stays hidden.
void PlayerController::ConfigureContractPS(platform::Handle<GameObject>& slot,
                                           std::string_view resourcePath, bool active) {
  if (resourcePath.empty()) {
    platform::LogError(
        kLog, "Cannot configure contract particle system. Resource path is null or empty.");
    return;
  }
  if (GameObject* old = slot.Get()) {
    if (auto* particles = old->GetComponent<platform::ParticleSystem>()) particles->Stop(true);
    GameObject::Destroy(old);
  }
  slot = {};
  // Without the player transform the effect hangs on the controller's own object.
  GameObject* parent = skrPlayerTransform ? skrPlayerTransform->gameObject() : gameObject();
  GameObject* copy = platform::Templates::Has(resourcePath)
                         ? platform::Templates::Instantiate(resourcePath, parent)
                         : nullptr;
  if (copy == nullptr) return;
  slot = platform::Handle<GameObject>(copy);
  copy->SetActive(active);
}

void PlayerController::SetPlayerSpriteMaterialColor(const platform::Color& color) {
  platform::Sprite* sprite = playerSprite ? playerSprite->sprite : nullptr;
  if (sprite == nullptr) {
    platform::LogError(kLog, "Player material not found.");
    return;
  }
  sprite->SetColor(color);
}

// --- the coordinated offensive -----------------------------------------------------------------

bool PlayerController::isQTEValid() const {
  return Hooks().clanMemberCount() >= QTE_MIN_MEMBER_REQUIREMENT || Hooks().isChallengeMode();
}

// Looser than isQTEValid on the clan's size, since one member will do, but it also asks for the
// player's own record. A challenge needs neither.
bool PlayerController::CanDoCoordinatedOffensive() const {
  return Hooks().isChallengeMode() ||
         (Hooks().clanMemberCount() > 0 && Hooks().hasClanPlayerRecord());
}

bool PlayerController::IsAutoCoordActivateEnabled() const {
  OptionsController* options = OptionsController::instance();
  BonusModel* bonuses = BonusModel::instance();
  if (options == nullptr || bonuses == nullptr || !options->autoClanPlayerQTE) return false;
  // A total equal to the identity means that no bonus has changed it, so the automatic click is
  // not owned.
  return bonuses->GetBonus(BonusType::AutoActivateWarlordQTE) !=
         bonuses->GetBonusIdentity(BonusType::AutoActivateWarlordQTE);
}

Vector3 PlayerController::CoordinatedOffensiveButtonPosition() const {
  if (GameObject* marker = clanPlayerAvailableMarker.Get()) return marker->transform()->position();
  return transform()->position();
}

void PlayerController::OnQTEReady(QTEType type) {
  if (type != QTEType::ClanShip || !isQTEValid()) return;
  if (Hooks().playLoopSound) {
    coordinatedOffensiveAudio = Hooks().playLoopSound("ClanShipLoop", 0.2f);
  } else {
    platform::Audio::PlaySound("ClanShipLoop", 0.2f);
    // The platform call gives no handle to fade; zero tells OnQTEExpired to leave the sound alone.
    coordinatedOffensiveAudio = 0;
  }
  SetActive(clanPlayerAvailableMarker, true);
  clanPlayerButtonEnabled = true;
  if (IsAutoCoordActivateEnabled()) {
    // A repeated ready event must not leave two clicks waiting. If the player clicks first, the
    // waiting one finds the button disabled and does nothing.
    CancelInvoke("OnQTEClicked");
    Invoke("OnQTEClicked", 0.1f, [this] { OnQTEClicked(); });
  }
}

// Closes the button and fades the loop. A shot already clicked is not called off, because
// shipQTEReadyToAttack stays as it is.
void PlayerController::OnQTEExpired(QTEType type) {
  if (type != QTEType::ClanShip) return;
  SetActive(clanPlayerAvailableMarker, false);
  clanPlayerButtonEnabled = false;
  if (coordinatedOffensiveAudio != 0) Hooks().fadeOutSound(coordinatedOffensiveAudio, 0.75f);
  coordinatedOffensiveAudio = 0;
}

void PlayerController::OnQTEClicked() {
  if (!clanPlayerButtonEnabled) return;
  SetActive(clanPlayerAvailableMarker, false);
  // Cleared before anything is scheduled or reported, so a second click on the same event returns
  // at the top.
  clanPlayerButtonEnabled = false;
  shipQTEReadyToAttack = true;
  Invoke("HandleShipAttack", 0.5f, [this] { HandleShipAttack(); });
  ShowClanPlayer(static_cast<float>(ServerVarsModel::tapsPerSecond));
  Hooks().qteFinished(QTEType::ClanShip);
}

void PlayerController::SwipeAttackedHandler(const Vector3& position) {
  if (!clanPlayerButtonEnabled) return;
  const Vector3 button = CoordinatedOffensiveButtonPosition();
  const float dx = position.x - button.x;
  const float dy = position.y - button.y;
  // Squared distance in x and y, so the reach is just under 1.41 units and depth does not count.
  // One unit off on both axes gives exactly 2 and misses.
  if (dx * dx + dy * dy < 2.0f) OnQTEClicked();
}

void PlayerController::ShowClanPlayer(float attacksPerSecond) {
  // Written as a negated comparison, so a rate that is not a number is turned away along with zero
  // and negative ones.
  if (!(attacksPerSecond > 0) || !CanDoCoordinatedOffensive()) return;
  SetActive(clanPlayerObject, true);
  Hooks().showClanPlayer(attacksPerSecond);
}

void PlayerController::HandleShipAttack() {
  // The method may also be called ahead of its timer. Cancelling drops the scheduled call, and the
  // flag keeps one click from firing twice.
  CancelInvoke("HandleShipAttack");
  if (!shipQTEReadyToAttack) return;
  shipQTEReadyToAttack = false;
  PlaySound("CrateLaunch", 1.0f);
  Hooks().clanShipShot();
}
