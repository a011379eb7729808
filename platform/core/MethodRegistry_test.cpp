/*
 * Exercises the method registry end to end: small components record their calls, a static
 * initialiser registers their methods, and the tests call by name and compare both the returned
 * result and the record. Checking both shows that a refused call did not reach the method. Plain
 * registrations are tried through Invoke, Send and MethodTarget, described ones mainly through
 * Parameters and InvokeWith. The fixture gives each test its own engine, object and panel, while
 * the registrations are shared by the whole program.
 */
#include "platform/core/MethodRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

namespace platform {
namespace {

// Records what it was called with.
class Panel : public Component {
 public:
  std::vector<std::string> calls;
  void Close() { calls.push_back("Close"); }
  void Open(std::string tab) { calls.push_back("Open " + tab); }
  void SetLevel(int level) { calls.push_back("Level " + std::to_string(level)); }
  // to_string gives six decimals, "0.500000" for 0.5; the first three characters leave "0.5".
  void Fade(float seconds) { calls.push_back("Fade " + std::to_string(seconds).substr(0, 3)); }
  void Show(bool on) { calls.push_back(on ? "Show" : "Hide"); }
};
// Has no registration of its own, so calls on it show a base type's entries at work.
class ShopPanel : public Panel {};
// The values differ from the list positions, so confusing the two would show: Blue is 4 but sits
// at index 1.
enum class Colour { Red = 1, Blue = 4 };
// Found by argument-dependent lookup, so it has to live in Colour's namespace; without it Colour
// would be described as Unsupported.
std::vector<std::pair<std::string, int>> MethodEnumValues(Colour) {
  return {{"Red", 1}, {"Blue", 4}};
}
// Matches none of the supported parameter kinds; being default constructible, it still compiles as
// a described parameter.
struct Opaque {
  int value = 0;
};
// Described methods of several parameters.
class Workshop : public Component {
 public:
  std::vector<std::string> calls;
  void Paint(Colour colour, double coats, std::string label) {
    calls.push_back("Paint " + std::to_string(static_cast<int>(colour)) + " " +
                    std::to_string(coats).substr(0, 4) + " " + label);
  }
  void Weigh(Opaque item, bool exact) {
    calls.push_back("Weigh " + std::to_string(item.value) + (exact ? " exact" : ""));
  }
  void Reset() { calls.push_back("Reset"); }
};
class CountingComponent : public Component {
 public:
  int closes = 0;
  void Close() { ++closes; }
};
// Hears from a sender of one type.
class Listener : public Component {
 public:
  std::vector<const CountingComponent*> heard;
  void OnCounted(CountingComponent* sender) { heard.push_back(sender); }
};

// Initialising this constant performs the registrations before any test runs. CountingComponent
// goes in as "Counter", so the type-name filter is seen to compare registered names, not class
// names.
const bool kRegistered = [] {
  MethodRegistry::Register<Panel>("Panel", "Close", &Panel::Close);
  MethodRegistry::Register<Panel>("Panel", "Open", &Panel::Open);
  MethodRegistry::Register<Panel>("Panel", "SetLevel", &Panel::SetLevel);
  MethodRegistry::Register<Panel>("Panel", "Fade", &Panel::Fade);
  MethodRegistry::Register<Panel>("Panel", "Show", &Panel::Show);
  MethodRegistry::Register<CountingComponent>("Counter", "Close", &CountingComponent::Close);
  MethodRegistry::Register<Listener>("Listener", "OnCounted", &Listener::OnCounted);
  MethodRegistry::RegisterDescribed<Workshop>("Workshop", "Paint", &Workshop::Paint,
                                              {"colour", "coats", "label"});
  MethodRegistry::RegisterDescribed<Workshop>("Workshop", "Weigh", &Workshop::Weigh,
                                              {"item", "exact"});
  MethodRegistry::RegisterDescribed<Workshop>("Workshop", "Reset", &Workshop::Reset, {});
  return true;
}();

class MethodRegistryTest : public ::testing::Test {
 protected:
  testing_support::HeadlessEngine engine;
  // Members initialise in declaration order, so the engine exists before the object and the object
  // before its component.
  GameObject* go = GameObject::Create("Shop");
  ShopPanel* panel = go->AddComponent<ShopPanel>();
};

TEST_F(MethodRegistryTest, CallsTakeOnlyArgumentsThatFit) {
  ASSERT_TRUE(kRegistered);
  struct Case {
    const char* method;
    MethodArgument argument;
    const char* call;  // null: refused
  };
  // The type the variant holds decides: 1 is an int, so Show refuses it, and 7.5f is not cut down
  // to 7 for SetLevel. The one conversion here is from int to float, for Fade. Empty braces give
  // the monostate, which stands for no argument.
  const std::vector<Case> cases = {
      {"Close", {}, "Close"},
      {"Close", 3, nullptr},
      {"Open", std::string("heroes"), "Open heroes"},
      {"Open", {}, nullptr},
      {"SetLevel", 7, "Level 7"},
      {"SetLevel", 7.5f, nullptr},
      {"SetLevel", std::string("7"), nullptr},
      {"Fade", 0.5f, "Fade 0.5"},
      {"Fade", 2, "Fade 2.0"},  // a whole number is a fine float
      {"Show", false, "Hide"},
      {"Show", 1, nullptr},
      {"Missing", {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    panel->calls.clear();
    EXPECT_EQ(MethodRegistry::Invoke(*panel, c.method, c.argument), c.call != nullptr);
    EXPECT_EQ(panel->calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
  }
  EXPECT_TRUE(MethodRegistry::Answers(*panel, "Open")) << "a derived type answers to its base's";
  EXPECT_FALSE(MethodRegistry::Answers(*go->AddComponent<CountingComponent>(), "Open"));
}

TEST_F(MethodRegistryTest, AComponentArgumentMustBeOfTheTypeTheMethodTakes) {
  auto* listener = go->AddComponent<Listener>();
  CountingComponent* counter = GameObject::Create("Sender")->AddComponent<CountingComponent>();
  struct Case {
    const char* name;
    MethodArgument argument;
    bool taken;
    const CountingComponent* heard;
  };
  // A null Component* fits and reaches the method as null, so heard then holds one null entry,
  // while a refused call leaves it empty. The casts make the variant hold a Component*, the type
  // the stored caller looks for.
  const Case cases[] = {
      {"the sender", static_cast<Component*>(counter), true, counter},
      {"no sender", static_cast<Component*>(nullptr), true, nullptr},
      {"a component of another type", static_cast<Component*>(panel), false, nullptr},
      {"no argument", {}, false, nullptr},
      {"a number", 3, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    listener->heard.clear();
    EXPECT_EQ(MethodRegistry::Send(*go, "OnCounted", c.argument), c.taken ? 1 : 0);
    EXPECT_EQ(listener->heard, c.taken ? std::vector<const CountingComponent*>{c.heard}
                                       : std::vector<const CountingComponent*>{});
  }
}

TEST_F(MethodRegistryTest, ASendReachesEveryComponentThatAnswersOrOnlyTheNamedType) {
  CountingComponent* counter = go->AddComponent<CountingComponent>();
  // Both components on go answer: the panel through its base type's entry, the counter through its
  // own.
  EXPECT_EQ(MethodRegistry::Send(*go, "Close"), 2);
  EXPECT_EQ(counter->closes, 1);
  EXPECT_EQ(panel->calls.size(), 1u);
  EXPECT_EQ(MethodRegistry::Send(*go, "Close", {}, "Counter"), 1);
  EXPECT_EQ(counter->closes, 2);
  EXPECT_EQ(panel->calls.size(), 1u);
  EXPECT_EQ(MethodRegistry::Send(*go, "Close", {}, "Unknown"), 0);
}

TEST_F(MethodRegistryTest, ATargetWarnsWhenNothingAnswersOrItsObjectIsGone) {
  testing_support::LogCapture logs;
  // The component field takes the registered name, "Panel", although the object carries a
  // ShopPanel.
  MethodTarget open{Handle<GameObject>(go), "Panel", "Open", std::string("relics")};
  EXPECT_TRUE(open.Invoke());
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"Open relics"}));
  MethodTarget typo{Handle<GameObject>(go), "", "Opne", {}};
  EXPECT_FALSE(typo.Invoke());
  EXPECT_TRUE(logs.Contains("nothing on Shop answers to Opne"));
  // open keeps its handle, which no longer yields an object. panel lived on go, so nothing after
  // this may use it.
  GameObject::DestroyImmediate(go);
  EXPECT_FALSE(open.Invoke());
  EXPECT_TRUE(logs.Contains("gone"));
}

TEST_F(MethodRegistryTest, ADescribedMethodTellsItsParametersAndTakesOneArgumentEach) {
  auto* shop = go->AddComponent<Workshop>();
  const std::vector<MethodParameter>* paint = MethodRegistry::Parameters(*shop, "Paint");
  ASSERT_NE(paint, nullptr);
  ASSERT_EQ(paint->size(), 3u);
  EXPECT_EQ((*paint)[0].name, "colour");
  EXPECT_EQ((*paint)[0].kind, ParameterKind::Enum);
  EXPECT_EQ((*paint)[0].enumValues[1], (std::pair<std::string, int>{"Blue", 4}));
  EXPECT_EQ((*paint)[1].kind, ParameterKind::Double);
  EXPECT_EQ((*paint)[2].kind, ParameterKind::String);
  EXPECT_EQ((*MethodRegistry::Parameters(*shop, "Weigh"))[0].kind, ParameterKind::Unsupported);
  EXPECT_EQ(MethodRegistry::Parameters(*shop, "Missing"), nullptr);
  EXPECT_EQ(MethodRegistry::Parameters(*panel, "Paint"), nullptr) << "not a workshop";
  EXPECT_EQ(MethodRegistry::Parameters(*panel, "Open"), nullptr) << "registered undescribed";

  struct Case {
    const char* name;
    const char* method;
    std::vector<MethodArgument> arguments;
    const char* call;  // null: refused
  };
  // The 3 for coats is widened to a double and prints as "3.00". A colour has to be an int, since
  // names are not looked up here. Two arguments for three parameters fail on the count, before any
  // conversion. The conversions all finish before the method is called, so a refusal records
  // nothing. An empty argument for Opaque becomes a value-initialised one, hence "Weigh 0 exact".
  const std::vector<Case> cases = {
      {"every argument fits", "Paint", {4, 2.5, std::string("hull")}, "Paint 4 2.50 hull"},
      {"a whole number of coats", "Paint", {1, 3, std::string("")}, "Paint 1 3.00 "},
      {"one argument short", "Paint", {4, 2.5}, nullptr},
      {"a text for the colour", "Paint", {std::string("Red"), 2.5, std::string("x")}, nullptr},
      {"an unsupported kind takes an empty one", "Weigh", {{}, true}, "Weigh 0 exact"},
      {"and nothing else", "Weigh", {7, true}, nullptr},
      {"no parameters", "Reset", {}, "Reset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shop->calls.clear();
    EXPECT_EQ(MethodRegistry::InvokeWith(*shop, c.method, c.arguments), c.call != nullptr);
    EXPECT_EQ(shop->calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
  }
  // A plain call reaches a described method of no parameter.
  EXPECT_EQ(MethodRegistry::Send(*go, "Reset"), 1);
}

}  // namespace
}  // namespace platform
