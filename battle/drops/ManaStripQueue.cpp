/*
 * Shows gained mana as strips flying to the mana bar and grants it on a timer. Awake fills hook
 * slots through which the player and stage code ask for strips, and through which SpawnManaStrips
 * finds and flashes the bar. SpawnManaStrips launches pooled strips and starts one GrantAfterDelay
 * routine for the whole amount. The grant therefore does not depend on how many strips fly or when
 * they land.
 */
#include "battle/drops/ManaStripQueue.h"

#include <algorithm>

#include "battle/drops/DropsHooks.h"
#include "battle/stage/StageLogicHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "player/screens/StatsDisplayScript.h"
#include "server/ServerVarsModel.h"


using platform::Vector3;

void ManaStripDroppedItem::Fly(const Vector3& from, const Vector3& target, bool forceFly) {
  if (platform::ParticleSystem* ps = trail.Get()) ps->Stop(true);
  DroppedItem::Fly(from, target, forceFly);
}

// Swaps the mesh for the collected effect and resets the flight state here. SpawnManaStrips
// reverses the swap when it takes the strip from the pool again.
void ManaStripDroppedItem::OnFlyCompletedAction() {
  if (platform::GameObject* effect = collectedPS.Get()) effect->SetActive(true);
  if (meshRenderer) meshRenderer->SetEnabled(false);
  // A strip is not handed back on arrival; the pool reuses it once it is full.
  isFlying = false;
  onGround = false;
  autoCollectTimer = AUTO_COLLECT_TIME;
  bounceCount = 0;
}

void ManaBottleDroppedItem::OnFlyCompletedAction() {
  platform::GameObject::Destroy(gameObject());
}

void ManaStripQueue::Awake() {
  if (spawnTemplate.empty()) spawnTemplate = kTemplate;
  DroppedItemQueue::Awake();
  SetInstance(this);
  // The queue is looked up at call time, not captured. False tells the caller that no active queue
  // took the request and that no mana was granted here.
  flyFill_ = FillSlot(&PlayerHooks::flyManaStrips, [](float amount) {
    ManaStripQueue* queue = ManaStripQueue::instance();
    if (!queue || !queue->isActiveAndEnabled()) return false;
    queue->SpawnManaStrips(DropsHooks::Get().playerSpritePosition(), amount);
    return true;
  });
  // A mana monster's mana flies as strips too.
  stageFill_ = FillSlot(&StageLogicHooks::spawnManaStrips, [](float amount) {
    ManaStripQueue* queue = ManaStripQueue::instance();
    if (queue && queue->isActiveAndEnabled()) {
      queue->SpawnManaStrips(DropsHooks::Get().playerSpritePosition(), amount);
    } else if (PlayerModel* player = PlayerModel::instance()) {
      player->mana().AddMana(amount);
    }
  });
  // The strips end their flight at the statistics strip's mana bar.
  barFill_ = FillSlot(&DropsHooks::manaBarPosition, [] {
    StatsDisplayScript* stats = StatsDisplayScript::instance();
    platform::Sprite* bar = stats ? stats->manaBarWhiteSprite.Get() : nullptr;
    return bar ? std::optional<Vector3>(bar->transform()->position()) : std::optional<Vector3>();
  });
  flashFill_ = FillSlot(&DropsHooks::flashManaBar, [] {
    if (StatsDisplayScript* stats = StatsDisplayScript::instance()) stats->FlashManaBar();
  });
}

// Gives up the four slots filled in Awake before the base class tears the queue down.
void ManaStripQueue::OnDestroy() {
  flyFill_.Reset();
  barFill_.Reset();
  flashFill_.Reset();
  stageFill_.Reset();
  DroppedItemQueue::OnDestroy();
}

void ManaStripQueue::SpawnManaStrips(const Vector3& startPosition, float manaGained) {
  PlayerModel* player = PlayerModel::instance();
  // A cap of zero must not reach the division below.
  if (!player || !(player->mana().currentManaCap > 0)) return;
  // One strip stands for one percent of the cap: 30 mana with a cap of 200 gives 15, before
  // clamping. The inner max keeps the upper bound from falling below the lower one, which
  // std::clamp does not allow.
  const int n =
      std::clamp(static_cast<int>(manaGained * 100 / player->mana().currentManaCap),
                 ServerVarsModel::minManaStrips,
                 std::max(ServerVarsModel::minManaStrips, ServerVarsModel::maxManaStrips));
  const std::optional<Vector3> bar = DropsHooks::Get().manaBarPosition();
  const Vector3 end = bar ? *bar : Vector3{0, 9, -20};
  for (int i = 0; i < n; ++i) {
    auto* strip = dynamic_cast<ManaStripDroppedItem*>(GetRecycled());
    // A missing or foreign pool item costs one strip on screen, not any mana.
    if (!strip) continue;
    if (strip->meshRenderer) strip->meshRenderer->SetEnabled(true);
    if (platform::ParticleSystem* ps = strip->trail.Get()) ps->sortingOrder = -1;
    if (platform::GameObject* effect = strip->collectedPS.Get()) effect->SetActive(false);
    strip->value = ZVDouble(0);
    // The start takes the end's z, so both ends of the flight lie at the same depth.
    strip->Fly({startPosition.x, startPosition.y, end.z}, end, true);
  }
  StartRoutine(GrantAfterDelay(manaGained));
}

platform::Routine ManaStripQueue::GrantAfterDelay(float manaGained) {
  co_await platform::WaitForSeconds{flyDelay};
  // The player is looked up again because it may have gone during the wait.
  if (PlayerModel* player = PlayerModel::instance()) player->mana().AddMana(manaGained);
  DropsHooks::Get().flashManaBar();
}
