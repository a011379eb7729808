/*
 * Runs a ring of spinning coins that moves outwards, snaps back and bursts into a coin drop. The
 * sword master's hook instantiates the template and calls Init, which must come before Start
 * because Start reads the coin count. Start switches off the spare coins and animates the others,
 * and the first coin's last tween calls Burst. Burst hands the amount to CoinsQueue and destroys
 * the object. Meanwhile MegaCoinSpinScript turns the coins frame by frame, and UpdateLook picks
 * their sprites again when the stage changes or a chest monster dies.
 */
#include "battle/drops/MegaCoinParentScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/drops/CoinDroppedItem.h"
#include "battle/drops/CoinsQueue.h"
#include "battle/drops/DropsHooks.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/GameEvents.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "ui/UiAudio.h"

using platform::GameObject;
using platform::Vector3;

void MegaCoinSpinScript::Update() {
  Step(platform::Time::deltaTime());
}

// Fakes the turn with a sine on the x scale: width is 0 at t = 0, full at pi/2, 0 again at pi,
// then negative, which mirrors the sprite. At spinSpeed 3 a full turn takes about 2.1 seconds.
void MegaCoinSpinScript::Step(float dt) {
  coinTimer += dt * spinSpeed;
  const float t = coinTimer;
  if (mainSprite) {
    platform::Transform* main = mainSprite->transform();
    main->SetLocalScale({2 * std::sin(t), curScale.y, curScale.z});
    // Within each half turn the offset slides from 0.125 to -0.125, then jumps back. The jump
    // falls where sin(t) is 0, so the coin has no width at that moment and the jump does not show.
    curPosSprite = {0.125f * std::cos(std::fmod(t, std::numbers::pi_v<float>)), 0, 0};
    main->SetLocalPosition(curPosSprite);
  }
  if (thicknessSprite) {
    // The x scale runs from 8 with the coin face on to 9 with it edge on.
    thicknessSprite->transform()->SetLocalScale({std::fabs(std::cos(t)) + 8, 81, 1});
  }
  if (thickness2Sprite) {
    thickness2Sprite->transform()->SetLocalScale({2 * std::sin(t), 2, 1});
    // Shifts against the main sprite and 0.1 along z: a main offset of 0.125 gives {-0.125, 0,
    // 0.1}.
    thickness2Sprite->transform()->SetLocalPosition(Vector3{0, 0, 0.1f} - curPosSprite);
  }
}

void MegaCoinParentScript::Awake() {
  DropsHooks& hooks = DropsHooks::Get();
  connections_.push_back(GameEvents::StageChanged().Connect([this](int) { UpdateLook(); }));
  connections_.push_back(hooks.connectChestMonsterDeath([this] { UpdateLook(); }));
}

void MegaCoinParentScript::OnDestroy() {
  // The handlers hold this object's pointer, so the connections must not outlast it.
  connections_.clear();
}

void MegaCoinParentScript::Init(const ZVDouble& amount, int count) {
  coinAmount = amount;
  // Asking for 10 coins with six in the ring gives 6; the amount stays whole.
  megaCoinCount = std::min(count, static_cast<int>(megaCoins.size()));
}

void MegaCoinParentScript::Start() {
  for (int i = 0; i < static_cast<int>(megaCoins.size()); ++i) {
    MegaCoinSpinScript* coin = megaCoins[static_cast<size_t>(i)];
    if (!coin) continue;
    platform::Transform* parent = coin->transform()->parent();
    const bool used = i < megaCoinCount;
    if (parent) parent->gameObject()->SetActive(used);
    // A used coin implies a count of at least 1, so the modulo never divides by zero. Six coins
    // get places 1, 2, 3, 4, 5, 0. Only the first is marked, so the sound and the burst happen
    // once for the ring.
    if (used) Animate(coin, (i + 1) % megaCoinCount, i == 0);
  }
  // Without a coin to carry it the amount still bursts out.
  if (megaCoinCount < 1) Burst();
  UpdateLook();
}

void MegaCoinParentScript::Animate(MegaCoinSpinScript* coin, int instance, bool spawnCoin) {
  if (spawnCoin) UiAudio::Get().playSound("BigCoin", "SoundEffects", 1);
  if (platform::Transform* parent = coin->transform()->parent()) {
    // The arm is turned, not the coin, so the same local x move sends each coin its own way. With
    // six coins, place 2 stands at 120 degrees. The division is in whole degrees.
    parent->SetLocalEulerAngles({0, 0, static_cast<float>((360 / megaCoinCount) * instance)});
  }
  GameObject* go = coin->gameObject();
  go->transform()->SetLocalPosition({0, 0, 0});
  go->transform()->SetLocalScale({0, 0, 0});
  platform::TweenService& tweens = platform::TweenService::Instance();
  // The three moves run back to back: out to distX by 3 s, one unit further by 3.3 s, back to the
  // centre by 3.4 s. The delays must stay in step with kOutTime.
  tweens.MoveLocal(go, {distX, 0, 0}, kOutTime).SetEase(platform::Ease::OutCubic);
  tweens.MoveLocal(go, {distX + 1, 0, 0}, 0.3f).SetDelay(kOutTime);
  platform::TweenRef back = tweens.MoveLocal(go, {0, 0, 0}, 0.1f).SetDelay(kOutTime + 0.3f);
  // Growth takes 4 s but the burst comes at 3.4 s, so the coins reach roughly 0.98 of full size.
  tweens.Scale(go, {1, 1, 1}, 4).SetEase(platform::Ease::OutQuad);
  if (spawnCoin) back.SetOnComplete([this] { Burst(); });
}

void MegaCoinParentScript::Burst() {
  // Burst is public and also called by Start and the tween; a second run would drop the amount
  // again.
  if (burst_) return;
  burst_ = true;
  if (CoinsQueue* coins = CoinsQueue::instance()) {
    // Six mega coins ask for 30 dropped coins, which share coinAmount.
    coins->DropInGame(coinAmount, CoinDropSource::MegaCoin, megaCoinCount * 5, true);
  }
  DropsHooks::Get().shakeCamera(0.4f, 0.02f);
  if (!explosionPS.empty()) {
    if (GameObject* effect = platform::Templates::Instantiate(explosionPS)) {
      effect->transform()->SetPosition(transform()->position());
    }
  }
  GameObject::Destroy(gameObject());
}

void MegaCoinParentScript::UpdateLook() {
  static const char* const kSpecial[] = {"DropCoins1", "DropCoins2", "DropCoins3",
                                         "DropCoins4", "DropCoins5", "DropCoins6",
                                         "DropCoins7", "DropCoins8", "DropCoins9"};
  const CoinDroppedItem::CoinDisplayType type = CoinDroppedItem::GetCoinDisplayType();
  for (MegaCoinSpinScript* coin : megaCoins) {
    if (!coin || !coin->mainSprite) continue;
    switch (type) {
      case CoinDroppedItem::CoinDisplayType::CT:
        coin->mainSprite->SetSprite(platform::SpriteCollection::Get(ctCollection), "coinIconCT");
        break;
      case CoinDroppedItem::CoinDisplayType::Special:
        coin->mainSprite->SetSprite(platform::SpriteCollection::Get(hdHudCollection),
                                    kSpecial[ZVTool::RandomIndex(9)]);
        break;
      case CoinDroppedItem::CoinDisplayType::Radeduvoze:
        coin->mainSprite->SetSprite(platform::SpriteCollection::Get(hdHudCollection),
                                    "coinIconRadeduvoze");
        break;
      default:
        coin->mainSprite->SetSprite(platform::SpriteCollection::Get(hdHudCollection), "coinIcon");
        break;
    }
  }
}

namespace {

constexpr int kMegaCoinSprites = 6;

// Six coins, each under its own parent that turns it to its place on the ring.
GameObject* MakeMegaCoin(GameObject* parent) {
  GameObject* go = GameObject::Create("MegaCoin", parent);
  auto* mega = go->AddComponent<MegaCoinParentScript>();
  for (int i = 0; i < kMegaCoinSprites; ++i) {
    // The arm is the parent that Start switches on or off and Animate rotates. The thickness
    // sprites are not set here, so Step skips them for these coins.
    GameObject* arm = GameObject::Create("Arm", go);
    GameObject* coinObject = GameObject::Create("Coin", arm);
    auto* spin = coinObject->AddComponent<MegaCoinSpinScript>();
    spin->spinSpeed = 3;
    spin->mainSprite = GameObject::Create("Main", coinObject)->AddComponent<platform::Sprite>();
    spin->mainSprite->showName = false;
    spin->mainSprite->size = {0.3f, 0.3f};
    spin->mainSprite->sortingOrder = 32;
    mega->megaCoins.push_back(spin);
  }
  return go;
}

const platform::TemplateRegistration megaCoinTemplate(MegaCoinParentScript::kTemplate,
                                                      MakeMegaCoin);

// The sword master's Hand of Midas makes its mega coin above the battlefield.
const bool kFilled = [] {
  // Assigned during static initialisation; the template is instantiated only when the hook is
  // called.
  PlayerControllerHooks::Get().spawnMegaCoin = [](const ZVDouble& amount, int coins) {
    GameObject* go = platform::Templates::Instantiate(MegaCoinParentScript::kTemplate);
    MegaCoinParentScript* mega = go ? go->GetComponent<MegaCoinParentScript>() : nullptr;
    if (mega == nullptr) return;
    go->transform()->SetPosition({0, 4, 0});
    mega->Init(amount, coins);
  };
  return true;
}();

}  // namespace
