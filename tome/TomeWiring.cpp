/*
 * Answers questions from the lower folders out of the tome's models, so that those folders need
 * not include the tome. Awake fills each slot with a lambda that looks its model up at the moment
 * of the call, through Ask, and gives a fixed fallback when there is no instance. The fills are
 * held in `fills_` until OnDestroy clears them. Soul rewards take a separate way in, registered at
 * namespace scope and not tied to the component's life.
 */
#include "tome/TomeWiring.h"

#include "foundation/PlayerProfileSources.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "player/screens/PlayerScreensHooks.h"
#include "prestige/PrestigeHooks.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardRevealHooks.h"
#include "server/ServerGameState.h"
#include "tome/GorakCardModel.h"
#include "tome/GorakGachaModel.h"
#include "tome/GorakResearchModel.h"
#include "tome/GorakSoulsModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("GorakGachaModel"), TomeWiring);

namespace {

// A grant below 1, or one made while no souls model exists, adds nothing. The result is the
// default one in each case, so the caller cannot tell the difference.
RewardGrantResult GrantGorakSouls(const RewardGrant& grant) {
  if (GorakSoulsModel* souls = GorakSoulsModel::instance(); souls && grant.amount >= 1) {
    souls->AddGorakSouls(grant.amount);
  }
  return {};
}

// The type of `otherwise` comes from what `read` returns, so a plain 0 is converted to that type
// and both branches of the conditional agree.
template <typename Model, typename F>
auto Ask(F read, decltype(read(std::declval<Model&>())) otherwise) {
  Model* model = Model::instance();
  return model ? read(*model) : otherwise;
}

}  // namespace

SKYREND_REWARD_OWNER(GorakSouls, tome, &GrantGorakSouls);

void TomeWiring::Awake() {
  fills_.push_back(FillSlot(&ServerGameState::gorakSoulsForCurrentStage, [] {
    return Ask<GorakSoulsModel>([](GorakSoulsModel& m) { return m.GetGorakSoulsForCurrentStage(); }, 0);
  }));
  fills_.push_back(FillSlot(&PrestigeHooks::syncGorakSouls, [](const platform::Json& body) {
    // `body` is captured by reference because Ask runs the reader before this call returns.
    return Ask<GorakSoulsModel>([&body](GorakSoulsModel& m) { return m.SyncFromPrestige(body); }, 0);
  }));
  fills_.push_back(FillSlot(&RewardRevealHooks::useFastSummon, [] {
    return Ask<GorakGachaModel>([](GorakGachaModel& m) { return m.UseFastSummon; }, false);
  }));
  fills_.push_back(FillSlot(&RewardRevealHooks::isAutoSummon, [] {
    return Ask<GorakGachaModel>([](GorakGachaModel& m) { return m.IsAutoSummon; }, false);
  }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::gorakSummonLevel, [] {
    return Ask<GorakGachaModel>([](GorakGachaModel& m) { return m.SummonLevel; }, 0);
  }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::gorakCardsLevel, [] {
    return Ask<GorakCardModel>([](GorakCardModel& m) { return m.GetTotalCardsLevel(); }, 0);
  }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::gorakSoulsCollected, [] {
    return Ask<GorakSoulsModel>([](GorakSoulsModel& m) { return m.GorakSoulsCollected(); }, 0);
  }));
  // What a prestige pays in souls: the run's pending souls. The other event kinds keep the answer
  // their owner gave before.
  auto otherKinds = PrestigeHooks::Get().eventPrestigeReward;
  // `otherKinds` is a copy taken before this fill. Reading the slot inside the lambda instead
  // would find the lambda itself and recurse without end.
  fills_.push_back(FillSlot(&PrestigeHooks::eventPrestigeReward,
                            [otherKinds](PrestigeRewardType type) {
    if (type != PrestigeRewardType::GorakSouls) return otherKinds ? otherKinds(type) : ZVDouble();
    // Pending souls count as 0 while the feature is disabled, even if the model holds some.
    return Ask<GorakSoulsModel>(
        [](GorakSoulsModel& m) { return ZVDouble(m.IsFeatureEnabled() ? m.GetPendingGorakSouls() : 0); },
        ZVDouble());
  }));
  // The same SummonLevel as in gorakSummonLevel above, but without a model the profile shows 1 and
  // not 0.
  fills_.push_back(FillSlot(&PlayerProfileSources::summonLevel, [] {
    return Ask<GorakGachaModel>([](GorakGachaModel& m) { return m.SummonLevel; }, 1);
  }));
}

void TomeWiring::OnDestroy() {
  fills_.clear();
}
