/*
 * Registers small factories and checks what Templates builds from them, with an Engine alive in
 * each test that creates objects. The registry is static and shared by all tests, so a test
 * removes the working templates it adds, while the one registered during static initialisation
 * stays for the whole run.
 */
#include "platform/io/Templates.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "testing/LogCapture.h"

namespace platform {
namespace {

// Has no behaviour; finding it on an object proves that MakeMarked built that object.
class Marker : public Component {};

GameObject* MakeMarked(GameObject* parent) {
  GameObject* object = GameObject::Create("Marked", parent);
  if (object) object->AddComponent<Marker>();
  return object;
}

// Its constructor registers the template during static initialisation, before any test body runs.
TemplateRegistration markedRegistration("Prefabs/Test/Marked", &MakeMarked);

TEST(TemplatesTest, StaticRegistrationBuildsUnderParent) {
  Engine engine;
  ASSERT_TRUE(Templates::Has("Prefabs/Test/Marked"));
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = Templates::Instantiate("Prefabs/Test/Marked", parent);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->parent(), parent);
  EXPECT_NE(child->GetComponent<Marker>(), nullptr);
  GameObject* root = Templates::Instantiate("Prefabs/Test/Marked");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->parent(), nullptr);
}

TEST(TemplatesTest, UnknownOrFailingTemplatesGiveNullAndLog) {
  testing_support::LogCapture log;
  Engine engine;
  EXPECT_EQ(Templates::Instantiate("Prefabs/Nope"), nullptr);
  // This factory is callable and so is accepted; the error comes only when Instantiate gets null
  // from it. The null factory below is already turned away at Register.
  Templates::Register("Prefabs/Test/Empty", [](GameObject*) { return nullptr; });
  EXPECT_EQ(Templates::Instantiate("Prefabs/Test/Empty"), nullptr);
  Templates::Register("Prefabs/Test/NoFactory", nullptr);
  EXPECT_FALSE(Templates::Has("Prefabs/Test/NoFactory"));
  Templates::Unregister("Prefabs/Test/Empty");
  EXPECT_FALSE(Templates::Has("Prefabs/Test/Empty"));
  // One error each for the unknown path, the factory that built nothing and the empty factory;
  // Unregister logs none.
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST(TemplatesTest, ReRegisteringReplacesTheFactory) {
  Engine engine;
  int built = 0;
  // The lambda holds a reference to the local counter, so the path must be unregistered before
  // this test returns.
  Templates::Register("Prefabs/Test/Counted", [&](GameObject* p) {
    ++built;
    return GameObject::Create("A", p);
  });
  Templates::Register("Prefabs/Test/Counted", [&](GameObject* p) {
    built += 10;
    return GameObject::Create("B", p);
  });
  Templates::Instantiate("Prefabs/Test/Counted");
  // The steps differ to tell the cases apart: 1 would mean the old factory ran, 11 both, and 10
  // only the new one.
  EXPECT_EQ(built, 10);
  Templates::Unregister("Prefabs/Test/Counted");
  const auto paths = Templates::Paths();
  EXPECT_NE(std::find(paths.begin(), paths.end(), "Prefabs/Test/Marked"), paths.end());
}

// A factory sets its fields after AddComponent; Awake must already see them.
class Configured : public Component {
 public:
  int value = 0;
  // Stays -1 if Awake never ran, and would be 0 if it ran before the factory set the field.
  int seenInAwake = -1;

 protected:
  void Awake() override { seenInAwake = value; }
};

GameObject* MakeConfigured(GameObject* parent) {
  GameObject* object = GameObject::Create("Configured", parent);
  // The assignment follows AddComponent, so an Awake run inside that call would miss it.
  // Instantiate holds a DeferAwakeScope around the factory, which puts Awake off until the 7 is in
  // place.
  object->AddComponent<Configured>()->value = 7;
  return object;
}

TEST(TemplatesTest, FieldsSetByTheFactoryAreInPlaceBeforeAwake) {
  Engine engine;
  Templates::Register("Prefabs/Test/Configured", &MakeConfigured);
  GameObject* object = Templates::Instantiate("Prefabs/Test/Configured", nullptr);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetComponent<Configured>()->seenInAwake, 7);
  Templates::Unregister("Prefabs/Test/Configured");
}

}  // namespace
}  // namespace platform
