#include "presentation/TapParticles.h"

#include <random>

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "presentation/PresentationRandom.h"

void TapPsScript::PlayPs(const platform::Vector3& position) {
  StopCounted();
  removeTimer_ = REMOVE_TIME;
  std::uniform_real_distribution<float> jitter(-0.8f, 0.8f);
  float u = jitter(PresentationRandom());
  float v = jitter(PresentationRandom());
  gameObject()->SetActive(true);
  transform()->SetPosition({position.x + u, position.y + v, -55});
  out_ = true;
  if (TapPS != nullptr) TapPS->Play();
}

void TapPsScript::Recycle() {
  StopCounted();
  out_ = false;
  if (TapPS != nullptr) TapPS->Stop();
  gameObject()->SetActive(false);
}

void TapPsScript::Update() {
  if (out_ && removeTimer_ <= 0) Recycle();
  removeTimer_ -= platform::Time::deltaTime();
  // Its pool's object holds it, so the pool's Update runs in the same frames as its own.
  if (out_ && queue_ && queue_->isActiveAndEnabled()) queue_->Count(this);
}

void TapPsScript::OnDestroy() {
  StopCounted();
}

void TapPsScript::StopCounted() {
  if (countSlot_ >= 0 && queue_) queue_->StopCounting(this);
}

void TapPsQueue::Count(TapPsScript* burst) {
  if (!counted_.Add(burst, burst ? burst->removeTimer_ : 0)) return;
  burst->SetUpdateIdle(true);
  SetUpdateIdle(false);
}

void TapPsQueue::StopCounting(TapPsScript* burst) {
  if (!burst || burst->countSlot_ < 0) return;
  burst->removeTimer_ = counted_.Remove(burst);
  burst->SetUpdateIdle(false);
}

void TapPsQueue::Update() {
  // The burst's own step while it stays out: `timer -= dt`. Due (0 or below), the burst takes
  // this frame's step itself, going back in its turn later in this pass.
  const float dt = platform::Time::deltaTime();
  for (size_t i = 0; i < counted_.size();) {
    if (counted_[i].timer <= 0) {
      StopCounting(counted_[i].item);
      continue;
    }
    counted_[i].timer -= dt;
    ++i;
  }
  if (counted_.empty()) SetUpdateIdle(true);
}

void TapPsQueue::OnDisable() {
  while (!counted_.empty()) StopCounting(counted_.back().item);
}

void TapPsQueue::Awake() {
  SetUpdateIdle(true);  // until a burst is out
  for (int i = 0; i < kPoolSize; ++i) {
    platform::GameObject* go = platform::GameObject::Create("TapPS", gameObject());
    auto* ps = go->AddComponent<platform::ParticleSystem>();
    ps->emitter.loop = false;
    auto* burst = go->AddComponent<TapPsScript>();
    burst->TapPS = ps;
    burst->queue_ = this;
    go->SetActive(false);
    pool_.push_back(burst);
  }
}

TapPsScript* TapPsQueue::GetRecycled() {
  // Round the ring: an idle burst first; with none idle the next in turn is the oldest out.
  for (size_t tries = 0; tries < pool_.size(); ++tries) {
    TapPsScript* burst = pool_[(next_ + tries) % pool_.size()].Get();
    if (burst != nullptr && !burst->isOut()) {
      next_ = (next_ + tries + 1) % pool_.size();
      return burst;
    }
  }
  if (pool_.empty()) return nullptr;
  TapPsScript* oldest = pool_[next_].Get();
  next_ = (next_ + 1) % pool_.size();
  return oldest;
}

void TapPsQueue::PlayPs(const platform::Vector3& position) {
  TapPsQueue* queue = instance();
  TapPsScript* burst = queue ? queue->GetRecycled() : nullptr;
  if (burst == nullptr) return;
  burst->transform()->SetLocalScale({1.5f, 1.5f, 1});
  burst->PlayPs(position);
  ++queue->played_;
}
