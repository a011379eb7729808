/*
 * Runs the fixed and the expandable pool on a headless engine and checks which object each request
 * hands out, how the queues are ordered afterwards and what the counters show. Pools are
 * configured while their object is inactive and become usable on activation. Where an object is
 * destroyed, the test steps the engine before it looks at the effect. The last two tests exercise
 * UniqueQueue alone, on whose order and refusal of duplicates the fixed pool relies.
 */
#include "foundation/RecycleQueue.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "foundation/ExpandableRecycleQueue.h"
#include "foundation/UniqueQueue.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/io/Templates.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

namespace {

struct Coin : Recyclable {};

// Registered during static initialisation, so the path is known before a test asks for it. The
// name CoinClone stays on an object unless the pool renames it, which shows whether a container
// was used.
const platform::TemplateRegistration coinTemplate("Prefabs/Test/Coin",
                                                  [](platform::GameObject* parent) {
                                                    platform::GameObject* object =
                                                        platform::GameObject::Create("CoinClone",
                                                                                     parent);
                                                    object->AddComponent<Coin>();
                                                    return object;
                                                  });

// Dereferences each handle unchecked, so every object in the queue must still be alive.
std::vector<std::string> Names(const RecycleQueue<Coin>::Queue& queue) {
  std::vector<std::string> names;
  for (const auto& handle : queue) names.push_back(handle.Get()->gameObject()->name());
  return names;
}

class PoolTest : public testing::Test {
 protected:
  template <typename Pool>
  Pool* MakePool(bool withContainer, std::function<void(Pool&)> configure = {}) {
    platform::GameObject* object = platform::GameObject::Create("Pool");
    // Inactive while the fields are set: Awake reads objectCount and instantiateAllObjectsOnAwake,
    // so it must not run before configure has.
    object->SetActive(false);
    Pool* pool = object->AddComponent<Pool>();
    pool->spawnTemplate = "Prefabs/Test/Coin";
    if (withContainer) pool->objectContainer = platform::GameObject::Create("Container");
    if (configure) configure(*pool);
    object->SetActive(true);
    return pool;
  }
  testing_support::HeadlessEngine engine_;
  testing_support::LogCapture log_;
};

TEST_F(PoolTest, FixedPoolNamesItsObjectsAndTakesBackTheOldestWhenFull) {
  auto* pool = MakePool<RecycleQueue<Coin>>(true, [](auto& p) { p.objectCount = 3; });
  Coin* first = pool->GetRecycled();
  Coin* second = pool->GetRecycled();
  Coin* third = pool->GetRecycled();
  EXPECT_EQ(first->gameObject()->name(), "Coin0");
  EXPECT_EQ(third->gameObject()->name(), "Coin2");
  EXPECT_EQ(first->recycleState, RecycleState::Spawned);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->transform()->parent(), pool->objectContainer->transform());

  int recycledEvents = 0;
  auto connection = pool->OnObjectRecycled.Connect([&](Coin*) { ++recycledEvents; });
  // With three created and none ready, the pool dequeues the oldest, Coin0, and recycles it. Its
  // OnRecycle handler puts it in the ready queue, from where the same call takes it, spawns it and
  // enqueues it at the back, leaving Coin1, Coin2, Coin0.
  EXPECT_EQ(pool->GetRecycled(), first);
  EXPECT_EQ(recycledEvents, 1);
  EXPECT_EQ(pool->objectsSpawned, 3);
  EXPECT_EQ(Names(pool->usedObjects), (std::vector<std::string>{"Coin1", "Coin2", "Coin0"}));
  EXPECT_EQ(pool->GetRecycled(), second);
}

TEST_F(PoolTest, SelfRecycledObjectKeepsItsPlaceInTheUsedQueue) {
  auto* pool = MakePool<RecycleQueue<Coin>>(true, [](auto& p) { p.objectCount = 3; });
  Coin* first = pool->GetRecycled();
  pool->GetRecycled();
  pool->GetRecycled();
  // The handler adds the coin to the ready queue but does not take it out of the used queue. When
  // it is handed out again, its enqueue there is ignored as a duplicate, so Coin0 stays at the
  // front and remains the next to be taken back.
  first->Recycle();
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->transform()->position().x, ZVConst::POS_OFF_SCREEN.x);
  EXPECT_EQ(pool->GetRecycled(), first);
  EXPECT_EQ(Names(pool->usedObjects), (std::vector<std::string>{"Coin0", "Coin1", "Coin2"}));
}

TEST_F(PoolTest, RecycleAllRecyclesEveryObjectInUse) {
  auto* pool = MakePool<RecycleQueue<Coin>>(true, [](auto& p) { p.objectCount = 5; });
  std::vector<Coin*> coins;
  for (int i = 0; i < 5; ++i) coins.push_back(pool->GetRecycled());
  // These two returns happen before the counter is connected, so the five events below all come
  // from RecycleAll, which recycles both coins a second time. The ready queue ignores their second
  // enqueue and ends with five entries, not seven.
  coins[1]->Recycle();
  coins[3]->Recycle();
  int events = 0;
  auto connection = pool->OnObjectRecycled.Connect([&](Coin*) { ++events; });
  pool->RecycleAll();
  EXPECT_EQ(events, 5);
  EXPECT_TRUE(pool->usedObjects.empty());
  EXPECT_EQ(pool->readyObjects.Count(), 5u);
  for (Coin* coin : coins) EXPECT_EQ(coin->recycleState, RecycleState::Recycled);
}

// Clone raises objectsSpawned only when it has a container. Without one the counter stays 0,
// creation stays allowed, and four requests give four objects although objectCount is 2.
TEST_F(PoolTest, FixedPoolWithoutContainerNeverReachesItsCount) {
  auto* pool = MakePool<RecycleQueue<Coin>>(false, [](auto& p) { p.objectCount = 2; });
  std::set<Coin*> distinct;
  for (int i = 0; i < 4; ++i) distinct.insert(pool->GetRecycled());
  EXPECT_EQ(distinct.size(), 4u);
  EXPECT_EQ(pool->objectsSpawned, 0);
  EXPECT_EQ((*distinct.begin())->gameObject()->name(), "CoinClone");
}

TEST_F(PoolTest, EdgesOfTheFixedPool) {
  auto* empty = MakePool<RecycleQueue<Coin>>(true, [](auto& p) { p.objectCount = 0; });
  // A count of 0 forbids creation, and both queues are empty, so there is nothing to take back
  // either.
  EXPECT_EQ(empty->GetRecycled(), nullptr);
  auto* eager = MakePool<RecycleQueue<Coin>>(true, [](auto& p) {
    p.objectCount = 4;
    p.instantiateAllObjectsOnAwake = true;
  });
  // Clone recycles each coin before the pool connects to its event, so Awake has to enqueue the
  // coins itself; they are then handed out in creation order.
  EXPECT_EQ(eager->readyObjects.Count(), 4u);
  EXPECT_EQ(eager->GetRecycled()->gameObject()->name(), "Coin0");
  auto* broken = MakePool<RecycleQueue<Coin>>(true, [](auto& p) { p.spawnTemplate = "Nope"; });
  EXPECT_EQ(broken->GetRecycled(), nullptr);
}

TEST_F(PoolTest, ObjectDestroyedFromOutsideIsSkipped) {
  auto* pool = MakePool<RecycleQueue<Coin>>(true, [](auto& p) { p.objectCount = 2; });
  Coin* first = pool->GetRecycled();
  Coin* second = pool->GetRecycled();
  platform::GameObject::Destroy(first->gameObject());
  engine_.Step();
  // The destroyed coin still counts as created, so with two of two spawned no new one is made. Its
  // dead handle at the front of the used queue is skipped and the second coin is taken back.
  EXPECT_EQ(pool->GetRecycled(), second);
}

TEST_F(PoolTest, ExpandablePoolReusesOrDestroys) {
  auto* pool = MakePool<ExpandableRecycleQueue<Coin>>(true);
  Coin* a = pool->GetInstance();
  Coin* b = pool->GetInstance();
  EXPECT_EQ(b->gameObject()->name(), "Coin1");
  // Moved out of the container so that the check after Recycle() shows the pool putting it back.
  a->transform()->SetParent(nullptr);
  a->Recycle();
  EXPECT_EQ(a->transform()->parent(), pool->objectContainer->transform());
  EXPECT_EQ(pool->GetInstance(), a);
  EXPECT_EQ(a->recycleState, RecycleState::Spawned);

  auto* destroying =
      MakePool<ExpandableRecycleQueue<Coin>>(true, [](auto& p) { p.disableRecycling = true; });
  Coin* c = destroying->GetInstance();
  // The raw pointer must not be used once the object is destroyed; the handle can still be asked
  // and then gives nothing.
  platform::Handle<Coin> handle(c);
  c->Recycle();
  engine_.Step();
  EXPECT_FALSE(handle.Get());
  EXPECT_NE(destroying->GetInstance(), nullptr);
  // The count covers both instances made, although the first is gone.
  EXPECT_EQ(destroying->instancesCount, 2);
}

TEST(UniqueQueueTest, SecondEnqueueIsIgnoredUntilDequeued) {
  UniqueQueue<int> queue(4);
  queue.Enqueue(1);
  queue.Enqueue(2);
  // Ignored without moving 1 to the back, so the queue is still 1, 2.
  queue.Enqueue(1);
  EXPECT_EQ(queue.Count(), 2u);
  EXPECT_EQ(queue.Dequeue(), 1);
  queue.Enqueue(1);
  EXPECT_EQ(queue.Dequeue(), 2);
  EXPECT_EQ(queue.Dequeue(), 1);
  EXPECT_TRUE(queue.empty());
}

TEST(UniqueQueueTest, KeepsOrderAndMembershipAcrossWrapsAndGrowth) {
  UniqueQueue<int> queue(3);
  std::vector<int> expected;
  // Many rounds past the first capacity, with the ring wrapping and erased entries piling up.
  for (int round = 0; round < 200; ++round) {
    queue.Enqueue(round);
    queue.Enqueue(round);  // ignored
    expected.push_back(round);
    // Three go in for each one taken out. After 200 rounds 66 have left, so 134 remain, 66 to 199
    // in order.
    if (round % 3 == 2) {
      EXPECT_EQ(queue.Dequeue(), expected.front());
      expected.erase(expected.begin());
    }
  }
  EXPECT_EQ(queue.Count(), expected.size());
  EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), expected);
  EXPECT_TRUE(queue.Contains(expected.front()));
  EXPECT_FALSE(queue.Contains(0)) << "a dequeued element is no member";
  queue.Enqueue(0);
  EXPECT_EQ(*std::prev(std::vector<int>(queue.begin(), queue.end()).end()), 0)
      << "it queues again at the back";
  // Clear has to forget membership as well as order, or a later enqueue of a former element would
  // be ignored.
  queue.Clear();
  EXPECT_TRUE(queue.empty());
  EXPECT_FALSE(queue.Contains(expected.back()));
  queue.Enqueue(7);
  EXPECT_EQ(queue.Peek(), 7);
}

}  // namespace
